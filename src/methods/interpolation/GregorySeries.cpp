/*
 * Evaluates one of three equal-step series at an abscissa and builds the texts that report the
 * result. FindGregoryBases supplies the base points and term counts, ChooseGregoryFormula picks a
 * formula from the counts, and TableOfFormula tells which kind of difference table must be
 * computed for it. GregoryInterpolate takes that table as given, so the choice and the table come
 * before it. The arithmetic of bases and series runs inside faultguard regions, while the texts
 * depend only on their arguments.
 */
#include "methods/interpolation/GregorySeries.h"
#include "numeric/NumberFormat.h"
#include "numeric/Factorial.h"
#include "numeric/FaultGuard.h"
#include <algorithm>

namespace interpolation {

// For xi = 0, h = 1, n = 5 and u = 1.5 the nodes are 0..4, so R = 2 and V = 3, s = 0.5 and t =
// -0.5, F = 4, B = 3 and S = 2 min(1, 3) + 1 = 3. When u falls on a node both bases meet there and
// s = t = 0.
GregoryBases FindGregoryBases(Extended xi, Extended h, int n, Extended u)
{
    GregoryBases b;
    return faultguard::Region([&] {
        auto x = [&](int i) { return xi + static_cast<Extended>(i - 1) * h; };
        b.R = 1;
        // Scanning down from n makes the first hit the last node not above u; the upward scan
        // below does the opposite for V. The values set before the loops remain when no node
        // qualifies.
        for (int i = n; i >= 1; --i)
            if (x(i) <= u) {
                b.R = i;
                break;
            }
        b.V = n;
        for (int i = 1; i <= n; ++i)
            if (x(i) >= u) {
                b.V = i;
                break;
            }
        b.s = faultguard::Quotient(u - x(b.R), h);
        b.t = faultguard::Quotient(u - x(b.V), h);
        b.F = n - b.R + 1;
        b.B = b.V;
        b.S = 2 * std::min(b.R - 1, n - b.R) + 1;
        return b;
    });
}

GregoryFormula ChooseGregoryFormula(int choice, int S, int F, int B)
{
    switch (choice) {
    case 1: return GregoryFormula::Forward;
    case 2: return GregoryFormula::Backward;
    case 3: return GregoryFormula::Stirling;
    default: break;
    }
    // Any choice other than 1, 2 or 3 ends here. With S = 3, F = 4, B = 3 Stirling falls short of
    // F, and F >= B selects Forward; ties favour Stirling, then Forward.
    if (S >= F && S >= B) return GregoryFormula::Stirling;
    return F >= B ? GregoryFormula::Forward : GregoryFormula::Backward;
}

DifferenceKind TableOfFormula(GregoryFormula f)
{
    switch (f) {
    case GregoryFormula::Forward: return DifferenceKind::Forward;
    case GregoryFormula::Backward: return DifferenceKind::Backward;
    case GregoryFormula::Stirling: break;
    }
    return DifferenceKind::Central;
}

Extended GregoryForward(const DifferenceTable& forward, int base, Extended s, int terms)
{
    return faultguard::Region([&] {
        Extended sum = 0, product = 1;
        for (int k = 0; k < terms; ++k) {
            // The product grows by one factor per term instead of being rebuilt: k = 1 multiplies
            // by s, k = 2 by s - 1. Term 0 keeps the factor 1 and is the tabulated value itself.
            if (k > 0) product = product * (s - static_cast<Extended>(k - 1));
            sum = sum + forward.At(k, base) * product / Fatorial(k);
        }
        return sum;
    });
}

Extended GregoryBackward(const DifferenceTable& backward, int base, Extended t, int terms)
{
    return faultguard::Region([&] {
        Extended sum = 0, product = 1;
        for (int k = 0; k < terms; ++k) {
            // Same running product with rising factors t, t + 1, and so on. Since t is measured
            // from V, it is zero or negative inside an ascending table.
            if (k > 0) product = product * (t + static_cast<Extended>(k - 1));
            sum = sum + backward.At(k, base) * product / Fatorial(k);
        }
        return sum;
    });
}

Extended StirlingValue(const DifferenceTable& central, int base, Extended s, int S, int nT)
{
    return faultguard::Region([&] {
        Extended sum = nT >= 1 ? central.At(0, base) : 0;
        // Each p adds a pair of orders, 2p - 1 and 2p, so S = 5 gives p = 1, 2 and reaches order
        // 4. The tests against nT can cut a pair in half: nT = 4 keeps order 3 and drops order 4.
        for (int p = 1; p <= (S - 1) / 2; ++p) {
            // g is the product of s + m for m from p - 1 down to -(p - 1): s for p = 1, (s + 1) s
            // (s - 1) for p = 2.
            Extended g = 1;
            for (int m = p - 1; m >= -(p - 1); --m) g = g * (s + static_cast<Extended>(m));
            if (2 * p - 1 < nT) sum = sum + g * central.At(2 * p - 1, base) / Fatorial(2 * p - 1);
            // Dividing by 2p and by (2p - 1)! together gives the (2p)! of the even term, which
            // lets both terms share g.
            if (2 * p < nT)
                sum = sum + (s * central.At(2 * p, base) / static_cast<Extended>(2 * p)) * g
                                / Fatorial(2 * p - 1);
        }
        return sum;
    });
}

GregoryResult GregoryInterpolate(const DifferenceTable& table, const GregoryBases& b,
                                 GregoryFormula formula, int nT)
{
    GregoryResult r;
    r.formula = formula;
    switch (formula) {
    case GregoryFormula::Stirling:
        r.terms = std::min(nT, b.S);
        // Stirling receives b.S and nT uncapped because StirlingValue limits the orders itself;
        // the other two series receive the capped count.
        r.value = StirlingValue(table, b.R, b.s, b.S, nT);
        break;
    case GregoryFormula::Forward:
        r.terms = std::min(nT, b.F);
        r.value = GregoryForward(table, b.R, b.s, r.terms);
        break;
    case GregoryFormula::Backward:
        r.terms = std::min(nT, b.B);
        r.value = GregoryBackward(table, b.V, b.t, r.terms);
        break;
    }
    return r;
}

const std::string& GregoryMethodText(GregoryFormula f)
{
    static const std::string s = "  Usando o método de Stirling com ";
    static const std::string fw = "  Usando o método de Gregory-Newton Ascendente com ";
    static const std::string bw = "  Usando o método de Gregory-Newton Descendente com ";
    return f == GregoryFormula::Stirling ? s : f == GregoryFormula::Forward ? fw : bw;
}

const std::string& GregoryClosingText(GregoryFormula f)
{
    static const std::string one = " termos. ", two = " termos.  ";
    return f == GregoryFormula::Backward ? two : one;
}

const std::string& GregoryMethodLabel(GregoryFormula f)
{
    static const std::string s = "Método: Stirling.";
    static const std::string fw = "Método: Gregory-Newton Ascendente.";
    static const std::string bw = "Método: Gregory-Newton Descendente.";
    return f == GregoryFormula::Stirling ? s : f == GregoryFormula::Forward ? fw : bw;
}

const std::string& GregoryListingHeading()
{
    static const std::string s = "Valor de X onde se vai Interpolar" + std::string(10, ' ')
                                 + "Valor Interpolado" + std::string(20, ' ') + "Método Usado";
    return s;
}

const std::string& GregoryListingRule()
{
    static const std::string s(132, '-');
    return s;
}

std::string GregoryListingLine(int row, Extended u, Extended value, const std::string& method,
                               int terms, const std::string& closing,
                               const std::function<std::string(Extended)>& number)
{
    // No separator is put between the value and the method text, so `method` must bring its own
    // leading spaces, as the strings of GregoryMethodText do.
    return std::to_string(row) + ")  X = " + number(u) + "              Valor Interpolado Y = " + number(value)
           + method + std::to_string(terms) + closing;
}

}  // namespace interpolation
