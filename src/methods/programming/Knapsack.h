// The knapsack window's methods (menu 10.13): maximise the sum of c_j x_j
// under rows a_i . x <= b_i.
//
// Three greedy heuristics build a 0-1 point under several rows, choosing one
// variable a step among the candidates that still fit: the branching method
// (shares of the residuals, with alternative completions by the largest
// objective coefficient), Toyoda's (penalties weighted by the used fractions
// of the rows) and Loulou and Michaelides' (penalties from the total demands,
// with an optional switch to the largest coefficient). Dynamic programming
// solves the single-row problem exactly, 0-1 or with any whole number of
// units, backwards over one stage per variable and one state per amount of
// resource used.
//
// The problem is read from the grids' cell texts (LeProblemaMochila, which
// also rewrites the cells it reads as the window shows them), solved, and
// reported to a trace sink with the values of the result grid.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "methods/programming/CellReading.h"
#include "methods/programming/TraceText.h"
#include "platform/Extended.h"
#include "platform/GridLimits.h"

#include <functional>
#include <string>
#include <vector>

namespace programming {

// What the window's fields and choosers say, and the format the report
// writes its numbers in.
struct KnapsackChoice {
    explicit KnapsackChoice(const NumberFormat& format) : Format(format) {}
    NumberFormat Format;
    int Method = 3;      // 1 branching, 2 Toyoda, 3 Loulou-Michaelides, 4 0-1 dynamic, 5 general; 0 none
    int Sense = 1;       // sigma: 1 maximise, -1 minimise
    int Detail = 2;      // 2 with the detailed trace, 1 without
    int Variables = 0;   // n
    int Constraints = 0; // m
    Extended Alfa = 0, Beta = 0, OM = 0;
    int ISW = 0;
};

struct KnapsackProblem {
    explicit KnapsackProblem(const KnapsackChoice& choice) : Choice(choice) {}
    KnapsackChoice Choice;
    // Heuristics (codes 0 to 3): m rows of n, the right sides and the
    // objective, signs and sense applied.
    std::vector<Extended> A, B, C;
    // Dynamic programming (codes 4 and 5): capacity, weights and values.
    long long R = 0;
    std::vector<long long> W;
    std::vector<Extended> V;
};

// Reads the problem as the method needs it: coefficients of the heuristic
// rows as whole numbers, right sides and objective as real numbers; the
// capacity and the weights of the first row as real numbers rounded to whole
// ones (their cells then show the rounded number). A cell that does not
// convert reads 0 and shows "0". Sign cells other than "£" negate their row
// (the dynamic programming negates only the weights).
KnapsackProblem LeProblemaMochila(const KnapsackChoice& choice, CellGrid& fo, CellGrid& asg, const CellGrid& s,
                                  CellGrid& bsg);

struct KnapsackResult {
    int N = 0;
    // Values of rows 1..n of the result grid and of its last row.
    std::vector<std::string> Values;
    Extended Objective = 0;
    // Heuristics.
    std::vector<int> Chosen;  // variables, 1-based, in the order taken
    int LastCount = 0;        // candidates of the last rated step
    Extended Zbest = 0;
    int Kbest = 0;
    // Dynamic programming: per stage (0-based vectors, stage s at s - 1).
    std::vector<int> NE, NV;
    std::vector<long long> Units;
    int D0 = 0;
};

// Runs the chosen method and writes its report (code 0: nothing). The run is
// pumped at the cadence of the method's steps; a stop there abandons the run
// by RunStopped, no report. Faults: EZeroDivide and EInvalidOp as the
// methods meet them; an Exception with its message for a problem the
// dynamic programming refuses.
KnapsackResult RunKnapsack(const KnapsackProblem& problem, TraceSink& memo, RunControl& run = UnwatchedRun());

// The dynamic programming holds at most this many states.
constexpr long long kMaxKnapsackStates = kMaxGridCells;
// What a problem that would pass it says.
inline constexpr const char* kKnapsackStatesMessage = CapText<"O problema não comporta mais de ", " de estados.">;

}  // namespace programming
