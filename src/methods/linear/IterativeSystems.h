// The run of the iterative-methods window: A.X = B by Jacobi, Gauss-Seidel
// or relaxation from an initial X, one column of the iteration table per
// iteration, with the value of the chosen stop criterion under it.
//
// An IterativeRun holds A, B and the last complete iterate between clicks;
// each iteration writes through the window's sinks the column of the table
// `It` it adds (column k + 1 for iteration k, rows 1 .. n the iterate and
// row n + 1 the criterion value: numbers, which the window formats) and the
// cells of `X` it changes, and returns its status. Faults throw EInvalidOp,
// EZeroDivide or EOverflow: the iteration in which one comes is counted, its
// column holds its caption, its "-" and the components computed before the
// fault, and the run keeps the last complete iterate, from which the next
// iteration goes on.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <optional>
#include <string>
#include <vector>

namespace linear {

enum class IterativeMethod { Jacobi = 0, GaussSeidel = 1, Relaxation = 2 };

// The relaxation factor as a click uses it: not above 0 gives 1E-10, 2 or
// more gives 1.9999999999.
Extended ClampRelaxation(Extended w);

// The caption of column k + 1 of `It` (" 0 - " for the initial X).
std::string IterationCaption(int k);

// The refusal of a matrix that fails the convergence test.
extern const char* const kConvergenceTestFailed;  // "Etapa: Teste de Convergencia Falhou. Troque as Linhas."
// A run whose table would pass its cap ends with this message.
extern const char* const kIterationTableFull;

// The grids a run writes: `A`, `B`, `X` and the iteration table `It`.
struct IterativeGrids {
    TableSink& a;
    TableSink& b;
    TableSink& x;
    TableSink& it;
};

struct IterationOutput {
    std::optional<std::string> status;
    bool converged = false;
};

class IterativeRun {
public:
    // The first click: reads A, B and the initial X (texts row after row
    // for A). The initial x(1) is not read (and stays 0) for Gauss-Seidel
    // and relaxation. A text that is not a number counts as 0 and its cell
    // gets "0". Returns false, with the status text of the refusal, when A
    // fails the convergence test; the run then stays fresh.
    bool Start(int n, IterativeMethod method, const std::vector<std::string>& textsA,
               const std::vector<std::string>& textsB, const std::vector<std::string>& textsX,
               const IterativeGrids& grids, IterationOutput& out);
    // One iteration. `precisao` is compared with the criterion's value
    // (less than or equal counts as converged); `w` is the clamped factor.
    // The table may not pass `maxCells` cells (n + 2 rows): a run at the cap
    // throws before the iteration is counted. The iteration first gives
    // `It` its new column (SetColCount), then writes its cells; on a fault
    // the grids and `out` hold what it wrote before it.
    void Iterate(IterativeMethod method, int criterion, Extended precisao, Extended w, const IterativeGrids& grids,
                 IterationOutput& out, long long maxCells = kMaxGridCells);
    void Reset() { Iteracao_ = 0; Concluido_ = false; }

    int Iteracao() const { return Iteracao_; }
    bool Concluido() const { return Concluido_; }
    int Order() const { return n_; }
    Extended XAntigo(int i) const { return xa_[static_cast<size_t>(i)]; }

private:
    int n_ = 0;
    int Iteracao_ = 0;
    bool Concluido_ = false;
    Matrix a_;
    std::vector<Extended> b_, xa_, xn_;
};

}  // namespace linear
