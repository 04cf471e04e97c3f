// 0-1 programs by implicit enumeration (the additive algorithm) of the
// binary-programming window (menu 10.12), in 32-bit integers.
//
// The problem is first converted into a minimisation with non-negative costs
// (a variable with a cost of 0 or less is replaced by its complement) and
// rows of the kinds "<=" and "=" only; then partial solutions that fix some
// variables at 0 or 1 are searched depth first, the value 1 before the value
// 0, under an upper bound on the objective, with tests that close a partial
// solution without looking at its completions. An "=" row counts as the pair
// a.x <= b and -a.x <= -b in every test, so a positive slack of an "=" row
// guides the search as a negative one does.
//
// Every sum is checked: a value leaving 32 bits throws EIntOverflow.
#pragma once
#include "numeric/RunControl.h"
#include "methods/programming/TraceText.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace programming {

struct BinaryProblem {
    int Variables = 0;              // n
    int Constraints = 0;            // m
    int Sense = -1;                 // 1 maximise, -1 minimise
    bool Detail = false;            // the detailed trace
    std::vector<int32_t> A;         // m rows of n
    std::vector<int32_t> B;         // m
    std::vector<int> IBT;           // m: 1 for <=, 0 for =, -1 for >=
    std::vector<int32_t> FO;        // n
};

struct BinaryResult {
    enum class Outcome { Solved, Undetermined };
    Outcome Status = Outcome::Solved;
    int BestNumber = 0;                       // the optimal partial solution's number
    std::vector<std::pair<int, int>> Report;  // (variable, value) in the report's order, n entries
    int32_t Objective = 0;
};

// The sign cells of rows 1..: their kinds and the check of their counts
// against m. Returns the message of a mismatch, or an empty text with IBT
// filled for rows 1..m.
std::string ReadSigns(const std::vector<std::string>& signCells, int m, std::vector<int>& ibt);

// The search. The run is pumped every kRunCadence nodes; a stop there
// abandons the search by RunStopped, nothing reported. Writes the trace and
// the report to `memo`.
BinaryResult AdditiveAlgorithm(BinaryProblem problem, TraceSink& memo, RunControl& run = UnwatchedRun());

}  // namespace programming
