/*
 * Runs several recurrences side by side, with the histories of all variables packed in one array
 * and the newest values in another. Bindings hands out the addresses of these cells under the
 * names used in the equations, and Run moves values through them. Within a pass the equations are
 * evaluated in row order, then the row and totals are recorded, and the histories shift last. The
 * sum and product rows are written after the final index.
 */
#include "methods/equations/DifferenceSystem.h"
#include <algorithm>

std::vector<std::string> DifferenceSystemHeader(const std::vector<std::string>& names)
{
    std::vector<std::string> h{"Pontos:", "  N  "};
    for (const std::string& v : names) h.push_back("  " + v + "  ");
    return h;
}

// Each variable's history starts where the previous one ends: orders 2, 0 and 3 give offsets 0, 2
// and 2 and five cells in total.
DifferenceSystem::DifferenceSystem(const DifferenceSystemInput& in) : in_(in)
{
    long long total = 0;
    for (const std::vector<Extended>& v : in_.Initial) {
        order_.push_back(static_cast<int>(v.size()));
        offset_.push_back(total);
        total += static_cast<long long>(v.size());
    }
    history_.assign(static_cast<size_t>(total), 0);
    new_.assign(in_.Initial.size(), 0);
}

// With m = 4, a variable A of order 2 is bound as A4 and A3, and its new value as A5. The pointers
// lead into this object, so it must outlive their use and stay in place.
std::vector<std::pair<std::string, Extended*>> DifferenceSystem::Bindings(const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, Extended*>> b;
    b.emplace_back("n", &n);
    for (int k = 0; k < Count(); ++k)
        for (int j = 0; j < Order(k); ++j)
            b.emplace_back(names[static_cast<size_t>(k)] + DifferenceSuffix(in_.m - j), &Slot(k, j));
    for (int k = 0; k < Count(); ++k)
        b.emplace_back(names[static_cast<size_t>(k)] + DifferenceSuffix(in_.m + 1), &New(k));
    return b;
}

DifferenceSystemResult DifferenceSystem::Run(SystemEquations& eq, TableSink& table, RunControl& hook)
{
    CheckDifferenceIndices(in_.m, in_.first, in_.last);
    const int count = Count();
    const long long cols = count + 2, m = in_.m;
    DifferenceSystemResult r;
    r.Totals.assign(static_cast<size_t>(count), DifferenceTotals{});
    for (int k = 0; k < count; ++k) {
        // Through an iterator: a variable of order 0 has no slot, and with
        // every variable of order 0 the history is empty.
        const std::vector<Extended>& initial = in_.Initial[static_cast<size_t>(k)];
        std::copy(initial.begin(), initial.end(), history_.begin() + offset_[static_cast<size_t>(k)]);
        // The pass at m replaces this zero with the value at m for a variable of order 1 or more.
        // One of order 0 keeps it until its first evaluation, and that is what an equation in an
        // earlier row reads on the first computed pass.
        New(k) = 0;
    }
    // A variable of order p has values from index m - p + 1 on.
    auto hasValue = [&](int k, long long i) { return i >= m + 1 || m - i <= Order(k) - 1; };
    // row is the next row to write and rows the table's current height; the height starts at 2 for
    // the header and the empty row 1.
    long long row = 1, rows = 2;
    DifferenceCadence cadence;
    // 64-bit indices: the loop ends at the last index without wrapping.
    for (long long i = std::min(in_.first, m); i <= in_.last; ++i) {
        n = static_cast<Extended>(i);
        const bool computed = i >= m + 1;
        for (int k = 0; k < count; ++k) {
            // Stored at once, so the equations in later rows already use this value in the same
            // pass.
            if (computed) New(k) = eq.Evaluate(k);
            else if (hasValue(k, i)) New(k) = Slot(k, static_cast<int>(m - i));
        }
        const bool inRange = i >= in_.first;
        if (inRange) {
            if (in_.List) {
                // Checked before the table grows, so a table over the cap is not enlarged first.
                CheckTableCells(cols, row + 1);
                rows = row + 1;
                const int ro = static_cast<int>(row);
                table.SetRowCount(ro + 1);
                table.SetText(0, ro, DifferenceRowCaption(row));
                table.SetNumber(1, ro, n);
                for (int k = 0; k < count; ++k) {
                    if (hasValue(k, i)) table.SetNumber(k + 2, ro, New(k));
                    else table.SetEmpty(k + 2, ro);
                }
                ++row;
            }
            for (int k = 0; k < count; ++k)
                if (hasValue(k, i)) r.Totals[static_cast<size_t>(k)].Add(New(k));
        }
        // The histories move only after all equations have been evaluated; shifting inside the
        // evaluation loop would give later rows values from the wrong index.
        if (computed)
            for (int k = 0; k < count; ++k) {
                const int p = Order(k);
                // A variable of order 0 owns no cell: its offset points at the next variable's
                // history or past the end.
                if (p == 0) continue;
                Extended* h = &Slot(k, 0);
                // Source and target overlap, so the copy runs from the back: {a, b, c} becomes {a,
                // a, b} and then takes the new value in front.
                std::copy_backward(h, h + p - 1, h + p);
                h[0] = New(k);
            }
        if (cadence.Due(inRange && in_.List, row)) hook.PumpAndCheck();
    }

    // The totals rows: in the rows after the listed ones, or from row 1 on
    // when nothing was listed.
    auto writeRow = [&](const char* caption, bool product) {
        // Writes to the table's last row. After three listed indices the height is 4; the sum
        // raises it to 5 and goes to row 4, the product to row 5. With listing off, the first
        // total uses the empty row 1 without growing the table.
        const int ro = static_cast<int>(rows - 1);
        table.SetText(0, ro, "Valor ");
        table.SetText(1, ro, caption);
        for (int k = 0; k < count; ++k) {
            const DifferenceTotals& t = r.Totals[static_cast<size_t>(k)];
            // The row exists if one variable's total held, so the failed ones beside it are left
            // empty.
            if (product ? t.ProductFailed : t.SumFailed) table.SetEmpty(k + 2, ro);
            else table.SetNumber(k + 2, ro, product ? t.Product : t.Sum);
        }
    };
    const bool anySum = std::any_of(r.Totals.begin(), r.Totals.end(), [](const DifferenceTotals& t) { return !t.SumFailed; });
    const bool anyProduct =
        std::any_of(r.Totals.begin(), r.Totals.end(), [](const DifferenceTotals& t) { return !t.ProductFailed; });
    if (anySum) {
        if (in_.List) {
            CheckTableCells(cols, rows + 1);
            table.SetRowCount(static_cast<int>(++rows));
        }
        writeRow("Soma = ", false);
    }
    if (anyProduct) {
        // The table must also grow when the sum has already taken row 1; otherwise the product
        // would overwrite it.
        if (in_.List || anySum) {
            CheckTableCells(cols, rows + 1);
            table.SetRowCount(static_cast<int>(++rows));
        }
        writeRow("Produto = ", true);
    }
    r.Rows = static_cast<int>(rows);
    return r;
}
