// The difference equation of one variable (menu 6.11): X(n) = f(n, X(n-1),
// ..., X(n-p)) by recursion from p initial values that end at index m, the
// values listed for the indices first to last with their sum and product.
//
// The history holds the last p values, newest first; the window binds slot j
// to the name of column j of its grid, so that name stands for X(n - j)
// while X(n) is computed, and binds the index under "n".
#pragma once
#include "numeric/RunControl.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The suffix that names a value by its index s: its digits, or "_" and the
// digits of -s for a negative s (X1, X0, X_1).
std::string DifferenceSuffix(long long s);
// Column j (from 1) of the initial values holds X(m - j + 1): its header
// " n=" k "  |  Xn" ["-" (j - 1)] " :" and its name "X" + suffix(k).
std::string DifferenceColumnHeader(long long m, int j);
std::string DifferenceVariableName(long long m, int j);
// "  i = " i " - ": the caption of result row i.
std::string DifferenceRowCaption(long long i);
// A variable name as the grids accept it while it is typed: 1 to 25
// characters, letters, digits or "_", not beginning with a digit, and not
// "N" in either case (the index's name).
bool DifferenceNameValid(std::string_view name);

struct DifferenceInput {
    long long m = 0, first = 0, last = 0;   // within the 32-bit range
    std::vector<Extended> Initial;          // element j - 1 holds X(m - j + 1)
    bool List = true;                       // "Calcula Valores"
};

// A sum and a product over the listed values, each with its own fault flag:
// a total that overflows ends alone and the run goes on.
struct DifferenceTotals {
    Extended Sum = 0, Product = 1;
    bool SumFailed = false, ProductFailed = false;
    void Add(Extended v);
};

struct DifferenceResult {
    DifferenceTotals Totals;
};

// The message of an index outside the 32-bit range.
extern const char* const kDifferenceIndexMessage;
// Refuses indices outside the 32-bit range with kDifferenceIndexMessage.
void CheckDifferenceIndices(long long m, long long first, long long last);

// When a difference run pumps: after a pass that wrote a row whose next row
// number is a multiple of the run cadence, and after every cadence of
// handled indices, so that a run which lists nothing can still be stopped.
class DifferenceCadence {
public:
    bool Due(bool rowWritten, long long nextRow)
    {
        ++indices_;
        return (rowWritten && nextRow % kRunCadence == 0) || indices_ % kRunCadence == 0;
    }

private:
    long long indices_ = 0;
};

// The run: `n` and `history` are the bound Extendeds (history sized p and
// filled by the run), `f` evaluates the formula at the current bindings. Rows
// go to `table` (3 columns) when listing; a table that would pass the cell
// cap ends the run with kTableCapMessage. The hook is pumped at
// DifferenceCadence's points; a stop there leaves by RunStopped.
DifferenceResult RunDifferenceEquation(const DifferenceInput& in, Extended& n, std::vector<Extended>& history,
                                       const std::function<Extended()>& f, TableSink& table, RunControl& hook);
