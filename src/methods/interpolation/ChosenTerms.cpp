/*
 * Builds a two-variable polynomial from monomials picked by the user and fits it exactly to as
 * many filled table values. Terms are offered by degree and named in column headers, from which
 * their powers can be read back. SolveChosenTerms stores the coefficients in the terms themselves,
 * and the text and value functions then work from those same terms.
 */
#include "methods/interpolation/ChosenTerms.h"
#include "numeric/FaultGuard.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include <cctype>

namespace interpolation {

std::vector<TTermoPol> OfferedTerms(long long nx, long long ny)
{
    std::vector<TTermoPol> t{TTermoPol{0, 0, 0}};
    const long long want = nx * ny;
    // The size is tested only between degrees, so the list can exceed nx * ny: a 2 by 2 table
    // wants 4 terms, has 3 after degree 1 and gets 6 after degree 2.
    for (int d = 1; static_cast<long long>(t.size()) < want; ++d)
        for (int a = d; a >= 0; --a) t.push_back(TTermoPol{a, d - a, 0});
    return t;
}

std::string TermHeader(int column, const TTermoPol& t)
{
    if (t.PotX == 0 && t.PotY == 0) return std::to_string(column) + ") Indep.";
    std::string s = std::to_string(column) + ") ";
    if (t.PotX > 0) s += "X";
    if (t.PotX > 1) s += "^" + std::to_string(t.PotX);
    if (t.PotX > 0 && t.PotY > 0) s += "*";
    if (t.PotY > 0) s += "Y";
    if (t.PotY > 1) s += "^" + std::to_string(t.PotY);
    return s + " ";
}

namespace {
int PowerAfter(const std::string& s, char letter)
{
    const std::size_t p = s.find(letter);
    if (p == std::string::npos) return 0;
    if (p + 1 < s.size() && s[p + 1] == '^') {
        int v = 0;
        std::size_t k = p + 2;
        bool any = false;
        // The bound on v stops reading after at most six significant digits, which keeps v * 10 +
        // digit within int.
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])) && v < 100000) {
            v = v * 10 + (s[k] - '0');
            ++k;
            any = true;
        }
        return any ? v : 1;
    }
    return 1;
}
}  // namespace

TTermoPol TermOfHeader(const std::string& header)
{
    // The text after the column number.
    const std::size_t p = header.find(')');
    const std::string body = p == std::string::npos ? header : header.substr(p + 1);
    return TTermoPol{PowerAfter(body, 'X'), PowerAfter(body, 'Y'), 0};
}

void MatchTicks(std::vector<bool>& ticks, const std::vector<bool>& exists, int filled)
{
    int ticked = 0;
    for (bool b : ticks) ticked += b ? 1 : 0;
    // With ticks on, off, on, off and 3 filled values, the second box is ticked and the rest stay.
    // With 1 filled value the first is cleared and the third stays. Ticks on boxes that do not
    // exist still count in the total.
    for (std::size_t c = 0; c < ticks.size(); ++c) {
        if (!exists[c]) continue;
        if (ticked < filled && !ticks[c]) {
            ticks[c] = true;
            ++ticked;
        } else if (ticked > filled && ticks[c]) {
            ticks[c] = false;
            --ticked;
        }
    }
}

namespace {
Extended Power(Extended x, int k)
{
    // A power of 0 gives 1 even for x = 0, which the independent term relies on.
    Extended p = 1;
    for (int q = 0; q < k; ++q) p = p * x;
    return p;
}
}  // namespace

bool SolveChosenTerms(const std::vector<FilledValue>& values, std::vector<TTermoPol>& terms, DenseSystem& system)
{
    const std::size_t n = values.size();
    if (terms.size() != n) return false;
    system.Reset(n);
    const bool ok = faultguard::Region([&] {
        for (std::size_t e = 0; e < n; ++e) {
            // Row e states that the polynomial at point e equals its z, with one unknown per term.
            for (std::size_t k = 0; k < n; ++k)
                system.M(e, k) = Power(values[e].x, terms[k].PotX) * Power(values[e].y, terms[k].PotY);
            system.B(e) = values[e].z;
        }
        return system.Solve() == DenseSolveStatus::Solved;
    });
    // Coefficients are copied only after a successful solve, so a singular system leaves the old
    // ones in place.
    if (ok)
        for (std::size_t k = 0; k < n; ++k) terms[k].Coef = system.C(k);
    return ok;
}

std::string ChosenTermsText(const std::vector<TTermoPol>& terms, const std::function<std::string(Extended)>& number)
{
    std::string s;
    bool first = true;
    for (const TTermoPol& t : terms) {
        const Extended c = t.Coef;
        if (c == 0) continue;
        const std::string f = number(c);
        // The joint depends on `first`, not on the position, so skipped zero terms at the start
        // leave no stray sign.
        if (!first) s += TermJoint(c, f);
        first = false;
        const bool power = t.PotX > 0 || t.PotY > 0;
        // A coefficient of 1 is dropped before a power, giving "X" rather than "1 * X", but is
        // kept for the independent term.
        if (!(c == 1 && power)) s += f + (power ? " * " : "");
        if (t.PotX == 1) s += "X";
        if (t.PotX > 1) s += "X^" + std::to_string(t.PotX);
        if (t.PotX > 0 && t.PotY > 0) s += " * ";
        if (t.PotY == 1) s += "Y";
        if (t.PotY > 1) s += "Y^" + std::to_string(t.PotY);
    }
    return s;
}

Extended ChosenTermsValue(const std::vector<TTermoPol>& terms, Extended x, Extended y)
{
    return faultguard::Region([&] {
        Extended v = 0;
        for (const TTermoPol& t : terms) v = v + t.Coef * Power(x, t.PotX) * Power(y, t.PotY);
        return v;
    });
}

}  // namespace interpolation
