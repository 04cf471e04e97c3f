// The difference equation of one variable (menu 6.11): X(n) = f(n, X(n-1),
// ..., X(n-p)) by recursion from p initial values that end at index m, the
// values listed for the indices first to last with their sum and product.
//
// The history holds the last p values, newest first; the window binds slot j
// to the name of column j of its grid, so that name stands for X(n - j)
// while X(n) is computed, and binds the index under "n".
#pragma once
#include "methods/equations/EquationHook.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

// Column j (from 1) of the initial values holds X(m - j + 1): its header
// " n=" k "  |  Xn" ["-" (j - 1)] " :" and its name "X" k, or "X_" -k for a
// negative k.
std::string DifferenceColumnHeader(long long m, int j);
std::string DifferenceVariableName(long long m, int j);
// "  i = " i " - ": the caption of result row i.
std::string DifferenceRowCaption(long long i);

struct DifferenceInput {
    long long m = 0, first = 0, last = 0;   // within the 32-bit range
    std::vector<Extended> Initial;          // element j - 1 holds X(m - j + 1)
    bool List = true;                       // "Calcula Valores"
};

struct DifferenceTotals {
    Extended Sum = 0, Product = 1;
    bool SumFailed = false, ProductFailed = false;
};

struct DifferenceResult {
    DifferenceTotals Totals;
    bool Stopped = false;
};

// The message of an index outside the 32-bit range.
extern const char* const kDifferenceIndexMessage;

// The run: `n` and `history` are the bound Extendeds (history sized p and
// filled by the run), `f` evaluates the formula at the current bindings. Rows
// go to `table` (3 columns) when listing; a table that would pass the cell
// cap ends the run with kTableCapMessage. The hook is pumped when the next
// row number is a multiple of 1024 and after every 1024 indices, and asked
// whether to stop at the same points.
DifferenceResult RunDifferenceEquation(const DifferenceInput& in, Extended& n, std::vector<Extended>& history,
                                       const std::function<Extended()>& f, TableSink& table, EquationHook& hook);
