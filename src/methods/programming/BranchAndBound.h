// Branch and bound for mixed-integer programs (menu 10.15): the linear
// relaxation is solved by the bounded simplex; while its optimum has a
// fractional integer variable, the most fractional one (the first in column
// order among equals) splits the problem into a subproblem with the variable
// at most floor(x) and one with it at least floor(x) + 1. Pending subproblems
// wait on a stack of at most 5 per integer variable and are solved depth
// first, the "at most" one first; a subproblem without solution, or whose
// value does not beat the best integer solution so far, is fathomed.
//
// Values in the search are in the maximising sense (Sinal times the user's
// objective); the report gives the objective in the user's sense.
#pragma once
#include "platform/GridLimits.h"
#include "methods/programming/BoundedSimplex.h"

#include <functional>
#include <string>
#include <vector>

namespace programming {

// What a search whose list of sub-problems would pass the cap says.
inline constexpr const char* kPendingFull =
    CapText<"A lista de sub-problemas passaria de ", " de valores. Diminua o Número de Variáveis.">;

struct BranchBoundResult {
    bool Reported = false;         // the integer optimum was reported
    std::vector<Extended> Values;  // 1..n
    Extended Objective = 0;        // in the user's sense
    std::string Failure;           // why a run ended without a report
};

class BranchAndBound {
public:
    TraceSink* Texto = nullptr;
    // Pumped after every simplex iteration and before every subproblem; a
    // stop there leaves by RunStopped.
    RunControl* RunPump = &UnwatchedRun();

    // Reads the problem and runs the search. Throws Exception with
    // "Aumente o Número Máximo de Sub-problemas(MX)." when the pending list
    // would pass MX entries.
    BranchBoundResult Run(const BoundedSettings& settings, CellGrid& fo, CellGrid& asg, const CellGrid& s,
                          CellGrid& bsg);

    BoundedSimplex LP;

    // The steps of the search.
    void TestaFracionaria();
    void CriaSubproblemas();
    void SelecionaProblema();
    void RelatorioInteiro(BranchBoundResult& result);

    // The search's state.
    Extended CurrentLimit = -1e30L;
    std::vector<Extended> BestSolution;  // 1..n
    bool Found = false;                  // an integer solution has been kept
    int MX = 0;
    struct Pending {
        int Number = 0;
        std::vector<Extended> Lower, Upper;  // 1..n
    };
    std::vector<Pending> PendingList;  // entries 0..PendingCount-1, the last one on top
    int PendingCount = 0, Created = 0, CurrentProblem = 0;
    int Selected = 0;  // position in ListaInteiras of the branching variable

private:
    // A number of the trace, in the settings' format (the solver's).
    std::string F(Extended x) const;
    // A whole number as plain decimal text (through the number format beyond
    // the 64-bit range).
    std::string Whole(Extended k) const;
    void Ln(const std::string& t);
    void NoSolution(BranchBoundResult& result);
};

}  // namespace programming
