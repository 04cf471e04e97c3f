#include <cstdint>
#include "methods/utilities/CombinatorialFunctions.h"
#include "methods/utilities/ExactCounts.h"
#include "numeric/FaultGuard.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include <algorithm>
#include <cstddef>
#include <vector>

Extended FatorialReal(Extended x)
{
    if (x < 0) return -1;
    try {
        // An x too large to round has no value, nor has a factorial past the
        // Extended range (from 1755 on); the others come exact from the table.
        const int64_t n = RoundToInt64(x);
        if (n > exactcounts::kLargestFactorial) return -1;
        return exactcounts::Factorial(n);
    } catch (const EMathError&) {
        faultguard::Discard();
        return -1;
    }
}

Extended FatorialStirling(int64_t n, Extended& Mantissa, Extended& Expoente)
{
    if (n < 0) return -1;
    Mantissa = -1;
    Expoente = 0;
    if (n <= exactcounts::kLargestFactorial) return exactcounts::Factorial(n);
    // log10(n!) by Stirling's formula without its correction series.
    const Extended two_pi = 6.283185307179586477L;
    const Extended nn = static_cast<Extended>(n);
    const Extended ln10 = ExtendedMath::Ln(10);
    const Extended L = (ExtendedMath::Ln(two_pi * nn) / 2 + nn * ExtendedMath::Ln(nn) - nn) / ln10;
    const Extended integer = static_cast<Extended>(static_cast<int64_t>(L));   // L > 0: its floor
    Expoente = integer;
    Mantissa = ExtendedMath::Exp((L - integer) * ln10);
    return 0;
}

Extended Combinacao(int64_t a, int64_t b)
{
    if (a < b) return -1;
    const int64_t k = std::min(b, a - b);
    Extended c = 1;
    for (int64_t i = 0; i < k; ++i) {
        const Extended d = static_cast<Extended>(a - i) / static_cast<Extended>(k - i);
        if (c > kFactorialLimit / d) return -1;
        c *= d;
    }
    // The floating product decides whether there is a value; the digits are
    // those of the exact count.
    if (k < 2) return c;
    const exactcounts::Range num{a - k + 1, a}, den{1, k};
    return exactcounts::Quotient(&num, 1, &den, 1, c);
}

Extended Arranjo(int64_t a, int64_t b)
{
    if (a < b) return -1;
    Extended r = 1;
    for (int64_t j = a - b + 1; j <= a; ++j) {
        const Extended f = static_cast<Extended>(j);
        if (r > kFactorialLimit / f) return -1;
        r *= f;
    }
    if (b < 2) return r;
    const exactcounts::Range num{a - b + 1, a};
    return exactcounts::Quotient(&num, 1, nullptr, 0, r);
}

Extended PowerBySquaring(Extended base, int64_t p)
{
    // |p| as unsigned, so that the most negative count has a magnitude too.
    uint64_t bits = p < 0 ? uint64_t(0) - static_cast<uint64_t>(p) : static_cast<uint64_t>(p);
    Extended r = 1;
    Extended q = base;
    while (bits != 0) {
        if (bits & 1u) r *= q;
        bits >>= 1;
        if (bits != 0) q *= q;
    }
    return p < 0 ? 1 / r : r;
}

namespace combinatorics {

bool DependsOnP(int kind)
{
    switch (kind) {
    case SimpleArrangement:
    case ArrangementWithRepetition:
    case ConditionalArrangement:
    case SimpleCombination:
    case CombinationWithRepetition:
    case ConditionalCombination:
        return true;
    default:
        return false;
    }
}

Repetitions MakeRepetitions(const std::vector<std::optional<Extended>>& cells, std::vector<bool>* rewrite)
{
    Repetitions r;
    r.values.reserve(cells.size());
    if (rewrite) rewrite->assign(cells.size(), false);
    for (size_t j = 0; j < cells.size(); ++j) {
        Extended v = 0;
        if (cells[j] && !(*cells[j] < 0) && *cells[j] == *cells[j]) {
            v = *cells[j];
        } else if (rewrite) {
            (*rewrite)[j] = true;
        }
        r.values.push_back(v);
        // Strictly greater: the first of several equal largest values counts.
        if (v > r.largest) {
            r.largest = v;
            r.largestAt = static_cast<int>(j);
        }
    }
    return r;
}

Extended PermutationWithRepetitionValue(Extended start, const Repetitions& reps)
{
    Extended limit = reps.largest;
    int skipped = reps.largestAt;
    if (start < reps.largest) {
        limit = 1;
        skipped = -1;
    }
    const int64_t L = RoundToInt64(limit);
    Extended y = start;
    Extended r = 1;
    // The factors as runs of whole numbers, for the exact digits at the end.
    std::vector<exactcounts::Range> num, den;
    faultguard::Begin();
    // The falling product start·(start-1)·... down to the cancelled largest
    // repetition; each factor at least 2, so it overflows (and faults) after
    // a few thousand factors at most.
    while (L < RoundToInt64(y)) {
        const int64_t f = RoundToInt64(y);
        r = faultguard::Checked(r * static_cast<Extended>(f));
        if (!num.empty() && num.back().lo == f + 1) num.back().lo = f;
        else num.push_back({f, f});
        y -= 1;
    }
    for (size_t j = 0; j < reps.values.size(); ++j) {
        if (static_cast<int>(j) == skipped) continue;
        const Extended f = FatorialReal(reps.values[j]);
        if (f > 0) {
            r = faultguard::Step([&] { return r / f; });
            den.push_back({1, RoundToInt64(reps.values[j])});
        } else {
            return -1;
        }
    }
    return exactcounts::Quotient(num.data(), static_cast<int>(num.size()), den.data(), static_cast<int>(den.size()), r);
}

namespace {

CellValue Number(Extended v)
{
    CellValue c;
    c.shape = CellValue::Shape::Number;
    c.value = v;
    return c;
}

CellValue NumberIf(Extended v, bool shown) { return shown ? Number(v) : CellValue{}; }

// The runs of whole numbers of A(a, b) or C(a, b), for a count that has a value.
void AddRanges(bool combination, int64_t a, int64_t b, exactcounts::Range* num, int& nn, exactcounts::Range* den,
               int& nd)
{
    if (combination) {
        const int64_t k = std::min(b, a - b);
        if (k < 1) return;
        num[nn++] = {a - k + 1, a};
        den[nd++] = {1, k};
    } else if (b >= 1) {
        num[nn++] = {a - b + 1, a};
    }
}

CellValue Rule(int kind, const Args& a, const Repetitions* reps)
{
    switch (kind) {
    case Factorial: {
        Extended m = 0, e = 0;
        const Extended v = FatorialStirling(a.n, m, e);
        if (v > 0) return Number(v);
        if (m > 0) {
            CellValue c;
            c.shape = CellValue::Shape::Scientific;
            c.mantissa = m;
            c.exponent = RoundToInt64(e);
            return c;
        }
        return {};
    }
    case SimpleArrangement: {
        const Extended v = Arranjo(a.n, a.p);
        return NumberIf(v, v > 0);
    }
    case ArrangementWithRepetition:
        return Number(exactcounts::Power(a.x, a.p, faultguard::Step([&] { return PowerBySquaring(a.x, a.p); })));
    case ConditionalArrangement:
    case ConditionalCombination: {
        const bool combination = kind == ConditionalCombination;
        auto f = combination ? Combinacao : Arranjo;
        Extended v = f(a.n - a.n1, a.p - a.p1);
        if (v >= 0) {
            const Extended w = f(a.n1, a.p1);
            v = faultguard::Step([&] { return w * v; });
            if (w > 0 && v > 0) {
                // The product of the two exact counts, rounded once.
                exactcounts::Range num[2], den[2];
                int nn = 0, nd = 0;
                AddRanges(combination, a.n1, a.p1, num, nn, den, nd);
                AddRanges(combination, a.n - a.n1, a.p - a.p1, num, nn, den, nd);
                v = exactcounts::Quotient(num, nn, den, nd, v);
            }
        }
        return NumberIf(v, v >= 0);
    }
    case SimplePermutation: {
        const Extended v = FatorialReal(a.x);
        return NumberIf(v, v >= 0);
    }
    case PermutationWithRepetition: {
        static const Repetitions none;
        const Extended v = PermutationWithRepetitionValue(a.x, reps ? *reps : none);
        return NumberIf(v, v >= 0);
    }
    case CircularPermutation: {
        const Extended v = FatorialReal(faultguard::Step([&] { return a.x - 1; }));
        return NumberIf(v, v > 0);
    }
    case SimpleCombination: {
        const Extended v = Combinacao(a.n, a.p);
        return NumberIf(v, v >= 0);
    }
    case CombinationWithRepetition: {
        const Extended v = Combinacao(a.n + a.p - 1, a.p);
        return NumberIf(v, v >= 0);
    }
    default:
        return {};
    }
}

} // namespace

// Whether every whole argument the kind reads lies in the 32-bit signed
// range the counting routines are defined on; a field may hold a larger whole
// value, and that cell is then left empty.
bool ArgumentsInRange(int kind, const Args& a)
{
    auto in = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    switch (kind) {
    case Factorial:
        return in(a.n);
    case SimpleArrangement:
    case SimpleCombination:
        return in(a.n) && in(a.p);
    case CombinationWithRepetition:
        return in(a.n) && in(a.p) && in(a.n + a.p - 1);
    case ArrangementWithRepetition:
        return in(a.p);
    case ConditionalArrangement:
    case ConditionalCombination:
        return in(a.n) && in(a.p) && in(a.n1) && in(a.p1) && in(a.n - a.n1) && in(a.p - a.p1);
    default:
        return true;
    }
}

CellValue Value(int kind, const Args& a, const Repetitions* reps)
{
    if (!ArgumentsInRange(kind, a)) return {};
    try {
        return Rule(kind, a, reps);
    } catch (const EMathError&) {
        faultguard::Discard();
        return {};
    }
}

} // namespace combinatorics
