/*
 * Runs a recurrence of one variable from its initial values, lists the requested indices and
 * accumulates their sum and product. The formula reads its arguments through the bound n and
 * history, so a pass sets n, evaluates, records the value and shifts the history last. The naming
 * helpers produce the headers and variable names that belong to the history slots, and the index
 * check comes before anything is written.
 */
#include "methods/equations/DifferenceEquation.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

const char* const kDifferenceIndexMessage = "Número Inteiro fora da Faixa.";

namespace {

std::string Number(long long v)
{
    // 24 characters hold any 64-bit number with its sign (20 at most). to_chars writes no
    // terminator, so the returned end pointer sets the string's length.
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

bool Int32(long long v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// The underscore replaces the minus sign because a name may not contain one: -2 gives "_2".
std::string DifferenceSuffix(long long s) { return s >= 0 ? Number(s) : "_" + Number(-s); }

// With m = 5 and j = 3 the result is " n=3  |  Xn-2 :".
std::string DifferenceColumnHeader(long long m, int j)
{
    std::string s = " n=" + Number(m - j + 1) + "  |  Xn";
    if (j > 1) s += "-" + Number(j - 1);
    return s + " :";
}

std::string DifferenceVariableName(long long m, int j)
{
    return "X" + DifferenceSuffix(m - j + 1);
}

std::string DifferenceRowCaption(long long i) { return "  i = " + Number(i) + " - "; }

bool DifferenceNameValid(std::string_view name)
{
    if (name.empty() || name.size() > 25 || name == "N" || name == "n") return false;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!isLetter(name[0])) return false;
    for (char c : name)
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// A new total is stored only if it is finite, so a failed one keeps its last finite value and
// ignores later values, while the other goes on.
void DifferenceTotals::Add(Extended v)
{
    if (!SumFailed) {
        const Extended s = Sum + v;
        if (std::isfinite(s)) Sum = s;
        else SumFailed = true;
    }
    if (!ProductFailed) {
        const Extended q = Product * v;
        if (std::isfinite(q)) Product = q;
        else ProductFailed = true;
    }
}

void CheckDifferenceIndices(long long m, long long first, long long last)
{
    if (!Int32(m) || !Int32(first) || !Int32(last)) throw ERangeError(kDifferenceIndexMessage);
}

// Passes start at the smaller of first and m, because indices between m and first must be computed
// even though they are not listed: m = 1, first = 5, last = 6 computes 2 to 6 and lists 5 and 6.
// An index before m - p + 1 has no value; its row gets an empty cell and the totals skip it.
DifferenceResult RunDifferenceEquation(const DifferenceInput& in, Extended& n, std::vector<Extended>& history,
                                       const std::function<Extended()>& f, TableSink& table, RunControl& hook)
{
    CheckDifferenceIndices(in.m, in.first, in.last);
    DifferenceResult r;
    DifferenceTotals& t = r.Totals;
    const long long p = static_cast<long long>(in.Initial.size());
    std::copy(in.Initial.begin(), in.Initial.end(), history.begin());
    long long row = 1;
    DifferenceCadence cadence;
    // 64-bit indices: the loop ends at the last index without wrapping.
    for (long long k = std::min(in.first, in.m); k <= in.last; ++k) {
        n = static_cast<Extended>(k);
        Extended v = 0;
        bool defined = true;
        const bool computed = k >= in.m + 1;
        if (computed) v = f();
        else if (in.m - k <= p - 1) v = in.Initial[static_cast<size_t>(in.m - k)];
        else defined = false;
        const bool listed = k >= in.first && in.List;
        if (k >= in.first) {
            if (in.List) {
                CheckTableCells(3, row + 1);
                table.SetRowCount(static_cast<int>(row + 1));
                table.SetText(0, static_cast<int>(row), DifferenceRowCaption(row));
                table.SetNumber(1, static_cast<int>(row), n);
                if (defined) table.SetNumber(2, static_cast<int>(row), v);
                else table.SetEmpty(2, static_cast<int>(row));
                ++row;
            }
            if (defined) t.Add(v);
        }
        // The shift follows the evaluation, since the formula must still see the values before n.
        // With p = 2, {X4, X3} becomes {X5, X4}. An empty history has no slot to write, hence the
        // test on p.
        if (computed && p > 0) {
            std::copy_backward(history.begin(), history.end() - 1, history.end());
            history[0] = v;
        }
        // Asked on every pass, listed or not, because Due also counts the indices handled.
        if (cadence.Due(listed, row)) hook.PumpAndCheck();
    }
    return r;
}
