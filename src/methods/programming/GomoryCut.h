// The cutting-plane window's method (menu 10.14): a pure integer program
// with bounded variables solved by Gomory's fractional cuts.
//
// Every linear relaxation is solved by a two-phase bounded revised simplex on
// an explicit inverse: non-basic columns sit at one of their bounds, an
// entering column either replaces a basic one (two-way ratio test) or just
// moves to its other bound, phase 1 drives the bound violations of the basic
// values to zero and phase 2 maximises the objective (a minimisation is held
// as the maximisation of its negation). While a structural variable of the
// basis has a fractional value, a cut built from its tableau row is appended
// as a new row with a surplus column of its own; since the cut has zeros in
// every basic column, the new inverse is the old one bordered by zeros and
// -1, and the next solve starts from the current basis.
//
// The cut is taken in the distances of the non-basic columns from the bounds
// they sit at, so columns held at an upper bound or at a lower bound other
// than 0 are cut correctly; columns that need not be whole (the slack or
// surplus of a row with a coefficient or right side that is not whole, and
// the surplus of a cut that used such a column) enter with the mixed-integer
// coefficients. Structural bounds are rounded inward to whole numbers.
//
// Rows and columns are numbered from 1 as the trace shows them: columns 1..n
// are X1..Xn, n+1..N2 the slacks and surpluses of the inequality rows, then
// the artificials of the "=" rows, then one surplus per cut.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/TraceText.h"
#include "platform/Extended.h"
#include "platform/GridLimits.h"

#include <functional>
#include <string>
#include <vector>

namespace programming {

// The problem as the window's fields and grids hold it, already read as
// numbers (the signs as their cell texts), and the format the trace writes
// its numbers in.
struct CutProblem {
    explicit CutProblem(const NumberFormat& format) : Format(format) {}
    NumberFormat Format;
    int n = 0, m = 0;
    int Sinal = 1;    // +1 "Maximizar", -1 "Minimizar"
    int Detalhe = 2;  // 2 with the detailed trace, 1 without
    int MX = 20;      // the limit on counted cuts
    // The sign cell of every data row of S (there may be more than m).
    std::vector<std::string> Signs;
    std::vector<Extended> A;  // m rows of n, row by row
    std::vector<Extended> B;  // m right sides
    std::vector<Extended> C;  // n objective coefficients as typed
    std::vector<Extended> LimInf, LimSup;  // n structural bounds
};

// One linear optimum as its report shows it (indexed from 1).
struct CutRelaxation {
    std::vector<Extended> X;       // structural values, n + 1
    Extended Objective = 0;        // in the user's sense
    std::vector<int> JH;           // basic column of each row, nLinha + 1
    std::vector<Extended> XB;      // its value
    std::vector<Extended> Shadow;  // Sinal * PI
};

struct CutResult {
    enum class End {
        IntegerOptimum,
        RelaxationInfeasible,  // the first relaxation has no solution
        IntegerInfeasible,     // the cuts (or the whole bounds) empty the relaxation
        CutLimit,              // "MX é muito pequeno."
        Failure,               // dimensions, unbounded, storage
    };
    End Outcome = End::Failure;
    std::string Message;  // the message that ended the run (empty at the optimum)
    int Cuts = 0;         // cut rows added
    std::vector<Extended> XInteiro;  // n + 1 (at the integer optimum)
    Extended Objective = 0;          // in the user's sense
    std::vector<CutRelaxation> Relaxations;  // every linear optimum, in order
    // Every cut added: coefficients over columns 1..t+1 (index 0 unused) and
    // the right side.
    std::vector<std::vector<Extended>> CutRows;
    std::vector<Extended> CutRightSides;
    long long Iterations = 0;
};

// The messages of the run.
inline constexpr const char* kCutSizeMessage = "Problema com dimensões erradas.";
inline constexpr const char* kCutUnboundedMessage = "O Problema é ilimitado.";
inline constexpr const char* kCutRelaxationInfeasibleMessage =
    "O problema original de programação linear não tem solução (impraticável).";
inline constexpr const char* kCutIntegerInfeasibleMessage =
    "O problema de programação inteira não tem solução (impraticável).";
inline constexpr const char* kCutMX = "MX é muito pequeno.";
inline constexpr const char* kCutStorageMessage = kProblemCapMessage;
// The working storage (the matrix over rows and columns and the inverse)
// never holds more values than this; a cut that would pass it ends the run.
inline constexpr long long kMaxCutValues = kMaxGridCells;

// The run: reads the problem, solves, cuts and reports to `memo`. The run is
// pumped after every iteration of the simplex; a stop there leaves by
// RunStopped with nothing more written. Floating-point faults leave as
// exceptions.
CutResult RunGomoryCut(const CutProblem& problem, TraceSink& memo, RunControl& run = UnwatchedRun());

// True when the sign texts of the first rows give exactly m known signs, as
// the run's dimension check wants them (the window reads the cells only
// then).
bool CutSignsFit(const std::vector<std::string>& signs, int m);

}  // namespace programming
