/*
 * Approximates improper integrals by cutting the range into pieces and applying open rules, which
 * do not evaluate the limits. ImproperPieces maps the infinite tails to finite intervals through
 * the reciprocal of x and shares out the points; TransformedExpression rewrites the formula to
 * match. PontoMedio then integrates over one interval with the rule ChooseOpenRule selects. The
 * remaining functions derive field states from the limits and complete the abscissa settings.
 */
#include "methods/integration/ImproperIntegral.h"
#include "platform/FloatFaults.h"
#include <cmath>

using faultguard::Finite;

OpenRule ChooseOpenRule(int64_t a, const MidpointBoxes& c)
{
    if (a < 1) a = 1;
    OpenRule r;
    // A panel of p sub-intervals has p - 1 interior points, so a must be a multiple of p - 1.
    // Larger panels are tried first: with all boxes ticked, a = 12 skips the 6 sub-interval rule
    // and takes the one with 5.
    if (c.cb6 && a % 5 == 0) return {6, {11, -14, 26, -14, 11}, 3, 10, "(6 Sub-Int.)"};
    if (c.cb5 && a % 4 == 0) return {5, {11, 1, 1, 11, 0}, 5, 24, "(5 Sub-Int.)"};
    if (c.cb4 && a % 3 == 0) return {4, {2, -1, 2, 0, 0}, 4, 3, "(4 Sub-Int.)"};
    if (c.cb3 && a % 2 == 0) return {3, {1, 1, 0, 0, 0}, 3, 2, "(3 Sub-Int.)"};
    // One point per panel fits any a, so no divisibility test is needed.
    if (c.cb2) return {2, {1, 0, 0, 0, 0}, 2, 1, "(Ponto Médio)"};
    return r;
}

ImproperPart PontoMedio(int64_t a, FunctionRef f, Extended lower, Extended upper,
                           const MidpointBoxes& boxes, MidpointPoints& points)
{
    ImproperPart part;
    // A split can round a share down to zero points, as N = 1 over three pieces does for its
    // tails; such a piece still gets one point.
    if (a < 1) a = 1;
    part.Rule = ChooseOpenRule(a, boxes);
    const OpenRule& r = part.Rule;
    if (r.p == 0) return part;
    const int64_t panels = a / (r.p - 1);
    // The step counts sub-intervals, not evaluations: a = 12 with p = 4 gives 4 panels and 16
    // sub-intervals.
    const int64_t m = panels * r.p;
    const Extended e = Finite((upper - lower) / static_cast<Extended>(m));
    Extended x = lower, S = 0;
    for (int64_t j = 0; j < panels; ++j) {
        // The inner loop leaves x on the panel's end, and this step moves past it. Neither the
        // limits nor the panel joints are evaluated, which matters where the transformed integrand
        // divides by x = 0.
        x = x + e;
        for (int q = 1; q <= r.p - 1; ++q) {
            const int w = r.Weights[q - 1];
            const Extended y = f(x);
            S = Finite(S + w * y);
            points.Point(x, y, w, e);
            x = x + e;
        }
    }
    part.Value = Finite(static_cast<Extended>(r.Factor) * e * S / r.Divisor);
    // Cleared only once the whole sum is done; without a matching rule the early return leaves the
    // initial state.
    part.Failed = false;
    return part;
}

std::vector<ImproperPiece> ImproperPieces(ImproperLimit inf, Extended xi, ImproperLimit sup, Extended xf,
                                            Extended Xinti, Extended Xints, Extended N)
{
    return faultguard::Region([&] {
        const int64_t n = RoundToInt64(N);
        auto round = [](Extended v) { return RoundToInt64(v); };
        auto inv = [](Extended v) { return Finite(1 / v); };
        std::vector<ImproperPiece> p;
        const bool minusInf = inf == ImproperLimit::Infinite;
        const bool plusInf = sup == ImproperLimit::Infinite;
        if (minusInf && plusInf) {
            const int64_t t = round(N / 3);
            // With x replaced by 1/x, the tail from minus infinity to Xinti becomes the interval
            // from 1/Xinti to 0, marked by the leading true. This requires Xinti < 0, and likewise
            // Xints > 0 for the upper tail.
            p.push_back({true, inv(Xinti), 0, t});
            // The middle piece absorbs the rounding, so the shares add up to n: N = 100 gives 33,
            // 34 and 33.
            p.push_back({false, Xinti, Xints, n - 2 * t});
            p.push_back({true, 0, inv(Xints), t});
        } else if (minusInf) {
            // A range entirely below zero can be transformed whole; otherwise the reciprocal would
            // have to cross x = 0, so the range is cut at Xinti.
            if (xf < 0) {
                p.push_back({true, inv(xf), 0, n});
            } else {
                const int64_t t = round(N / 2);
                p.push_back({true, inv(Xinti), 0, t});
                p.push_back({false, Xinti, xf, n - t});
            }
        } else if (plusInf) {
            if (xi > 0) {
                p.push_back({true, 0, inv(xi), n});
            } else {
                const int64_t t = round(N / 2);
                p.push_back({true, 0, inv(Xints), t});
                p.push_back({false, xi, Xints, n - t});
            }
        } else {
            p.push_back({false, xi, xf, n});
        }
        return p;
    });
}

namespace {
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string TransformedExpression(const std::string& t, char sep)
{
    std::string r = "(";
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        const char c = t[i];
        // Quoted text is copied untouched, up to the end of the formula when the closing quote is
        // absent.
        if (c == '\'') {
            size_t j = t.find('\'', i + 1);
            j = j == std::string::npos ? n : j + 1;
            r.append(t, i, j - i);
            i = j;
        } else if (IsDigit(c) || c == sep) {
            size_t j = i;
            while (j < n && IsDigit(t[j])) ++j;
            if (j < n && t[j] == sep) {
                ++j;
                while (j < n && IsDigit(t[j])) ++j;
            }
            if (j < n && (t[j] == 'e' || t[j] == 'E')) {
                ++j;
                if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
                while (j < n && IsDigit(t[j])) ++j;
            }
            if (j == i) j = i + 1;
            r.append(t, i, j - i);
            i = j;
        } else if (IsLetter(c) || c == '_') {
            size_t j = i + 1;
            while (j < n && (IsLetter(t[j]) || IsDigit(t[j]) || t[j] == '_')) ++j;
            // Names are read whole, so only a lone x is replaced: "exp(x)" becomes
            // "(exp((1/x)))/(x*x)". The parentheses around 1/x keep a following power applied to
            // the whole reciprocal.
            if (j - i == 1 && (c == 'X' || c == 'x')) r += "(1/x)";
            else r.append(t, i, j - i);
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    r += ")/(x*x)";
    return r;
}

ImproperFieldStates ImproperFieldStatesFor(ImproperLimit inf, Extended xi, ImproperLimit sup, Extended xf)
{
    const bool minusInf = inf == ImproperLimit::Infinite;
    const bool plusInf = sup == ImproperLimit::Infinite;
    if (minusInf && plusInf) return {false, false, true, true};
    // The last two states are true exactly where ImproperPieces uses Xinti and Xints, so these
    // sign tests must stay in step with the ones there.
    if (minusInf) return {false, true, xf >= 0, false};
    if (plusInf) return {true, false, false, xi <= 0};
    return {true, true, false, false};
}

bool CompleteImproperAbscissa(ImproperAbscissa& a, Extended presetInf, Extended presetSup)
{
    if (a.AInf == 0 && a.ASup == 0) {
        a.AInf = presetInf;
        a.ASup = presetSup;
        if (a.h == 0 && a.cen <= 1) a.cen = 2001;
    }
    // Tested after the presets, which supply a count of their own when they replace two zero
    // limits.
    if (a.h == 0 && a.cen <= 1) return false;
    faultguard::Region([&] {
        if (a.h == 0) a.h = (a.ASup - a.AInf) / (a.cen - 1);
        else if (a.cen <= 1 || a.AInf != 0 || a.ASup != 0)
            a.cen = static_cast<Extended>(RoundToInt64(std::fabs((a.ASup - a.AInf) / a.h))) + 1;
        else a.ASup = a.AInf + (a.cen - 1) * a.h;
        // A step much longer than the range rounds to a single point, and the next division needs
        // at least two.
        if (a.cen < 2) a.cen = 2;
        // Fits the step to the rounded count so that the last point falls on ASup: 0 to 10 by 3
        // gives 4 points and a step of 10/3.
        a.h = (a.ASup - a.AInf) / (a.cen - 1);
    });
    return true;
}
