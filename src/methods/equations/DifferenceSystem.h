// A system of difference equations in named variables (menu 6.12), each of
// an order p of its own, by recursion from initial values that end at an
// index m shared by all: the values listed for the indices first to last,
// each variable's sum and product over them.
//
// Naming: variable V's history slot j (newest first, j = 0 .. p - 1) starts
// with its value at m - j and is bound as V + suffix(m - j); its new value
// is bound as V + suffix(m + 1); the index as "n". The names stay while the
// values move, so every equation is written as if n were m + 1. The
// equations are evaluated in row order: a row sees the new values of the
// rows above it at n, and its own and later rows' new values as the previous
// pass left them.
#pragma once
#include "methods/equations/DifferenceEquation.h"
#include "numeric/RunControl.h"
#include "methods/equations/SystemRun.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <string>
#include <utility>
#include <vector>

struct DifferenceSystemInput {
    long long m = 0, first = 0, last = 0;   // within the 32-bit range
    bool List = true;                       // "Calcula Valores"
    // Per variable, in row order: its initial values, element j holding its
    // value at m - j; the count is the variable's order.
    std::vector<std::vector<Extended>> Initial;
};

struct DifferenceSystemResult {
    std::vector<DifferenceTotals> Totals;   // per variable
    int Rows = 0;                           // rows of the table at the end
};

// The header of the result table: "Pontos:", "  N  ", then "  " name "  "
// for each variable (names trimmed).
std::vector<std::string> DifferenceSystemHeader(const std::vector<std::string>& names);

class DifferenceSystem {
public:
    // The histories and the new values are allocated here, once: the
    // addresses the parser is bound to stay fixed for the run.
    explicit DifferenceSystem(const DifferenceSystemInput& in);

    int Count() const { return static_cast<int>(order_.size()); }
    int Order(int k) const { return order_[static_cast<size_t>(k)]; }
    // The index, bound as "n".
    Extended n = 0;
    Extended& Slot(int k, int j) { return history_[static_cast<size_t>(offset_[static_cast<size_t>(k)] + j)]; }
    Extended& New(int k) { return new_[static_cast<size_t>(k)]; }

    // The names and addresses to bind, in the order they are bound: "n";
    // every variable's history slots, newest first, row by row; then the new
    // values row by row. Of two equal names the later binding wins.
    std::vector<std::pair<std::string, Extended*>> Bindings(const std::vector<std::string>& names);

    // The run. `table` starts with its header row and an empty row 1 and has
    // Count() + 2 columns; each listed index writes a row (caption, index,
    // the values, an empty cell where a variable has none), then the sum
    // row and the product row are added where at least one total of their
    // kind did not fail. A table that would pass the cell cap ends the run
    // with kTableCapMessage. The hook is pumped at DifferenceCadence's
    // points; a stop there leaves by RunStopped, before the totals rows.
    DifferenceSystemResult Run(SystemEquations& eq, TableSink& table, RunControl& hook);

private:
    DifferenceSystemInput in_;
    std::vector<int> order_;
    std::vector<long long> offset_;
    std::vector<Extended> history_, new_;
};
