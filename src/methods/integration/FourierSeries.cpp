/*
 * Computes integrals over a function's sentences by Simpson sums refined by doubling, and builds
 * the texts and sample points that go with a Fourier series. RefineSimpson drives SimpsonSentencas
 * and compares successive totals, with the integrand supplied through SentenceValues.
 * FourierIntegrand and FourierSeriesText write formulas, while the last three functions serve the
 * chart: they complete its sampling fields, fold an abscissa into one period and select the points
 * to draw.
 */
#include "methods/integration/FourierSeries.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <cmath>

using faultguard::Finite;

Extended SimpsonSentencas(const std::vector<SentenceLimits>& sentences, int64_t N, SentenceValues& f,
                          RunControl& run)
{
    Extended total = 0;
    // Counts evaluations across all sentences, so the pumping rhythm does not restart at a new
    // sentence.
    int64_t count = 0;
    for (size_t k = 0; k < sentences.size(); ++k) {
        const Extended L = sentences[k].Inferior, U = sentences[k].Superior;
        const Extended h = Finite((U - L) / static_cast<Extended>(N));
        Extended x = L, sum = 0;
        int c = 1;
        for (int64_t j = 0; j <= N; ++j) {
            // The accumulated x may miss U by rounding, and the alternation would leave weight 2
            // here. For N = 4 the weights run 1, 4, 2, 4, 1.
            if (j == N) {
                x = U;
                c = 1;
            }
            sum = Finite(sum + c * f.Value(static_cast<int>(k), x));
            x = x + h;
            c = c == 4 ? 2 : 4;
            if (++count % kRunCadence == 0) run.PumpAndCheck(count);
        }
        total = Finite(total + h * (sum / 3));
    }
    return total;
}

Refinement RefineSimpson(const std::vector<SentenceLimits>& sentences, Extended precision, SentenceValues& f,
                           RunControl& run)
{
    Refinement r;
    r.N = 32;
    Extended old = SimpsonSentencas(sentences, r.N, f, run);
    for (;;) {
        // Tested before doubling, because a signed overflow could not be detected reliably
        // afterwards.
        if (r.N > INT64_MAX / 2) throw ERangeError();
        r.N *= 2;
        const Extended refined = SimpsonSentencas(sentences, r.N, f, run);
        const bool converged = std::fabs(refined - old) <= precision;
        old = refined;
        r.I = refined;
        run.Pump(0);
        if (converged) return r;
        run.Check();
    }
}

std::string FourierIntegrand(const std::string& expression, bool sine, int64_t r, Extended T)
{
    std::string t = expression;
    t += sine ? "*sin(2*" : "*cos(2*";
    t += IntToStr(r);
    t += "*Pi*x/";
    const std::string period = ShortestText(T);
    // Parentheses keep the minus sign of a negative period from directly following the division
    // sign.
    t += T < 0 ? "(" + period + ")" : period;
    t += ")";
    return t;
}

std::string FourierSeriesText(const std::vector<Extended>& a, const std::vector<Extended>& b, Extended precision,
                              Extended T)
{
    const Extended omega = Finite(kTwoPi / T);
    std::string s = " ";
    auto term = [&](Extended c, const char* funcao, size_t r) {
        const std::string text = ShortestText(c);
        // A negative coefficient brings its own minus sign in the text, so only the others get a
        // plus. With c = 1, r = 2 and omega = 1 the sine term reads "  +sin(2 * x)".
        s += c > 0 ? "  +" : (text.front() == '-' ? "  " : "  +");
        if (c != 1) s += text + " * ";
        s += funcao;
        if (r != 1) s += std::to_string(r) + " * ";
        if (omega != 1) s += ShortestText(omega) + " * ";
        s += "x)";
    };
    for (size_t r = 0; r < a.size(); ++r) {
        const Extended br = r < b.size() ? b[r] : 0;
        if (!(std::fabs(a[r]) > precision || std::fabs(br) > precision)) continue;
        // The constant is written as given, without halving, so a[0] must already be the series'
        // constant term.
        if (r == 0) {
            s += ShortestText(a[0]);
            continue;
        }
        if (std::fabs(a[r]) > precision) term(a[r], "cos(", r);
        if (std::fabs(br) > precision) term(br, "sin(", r);
    }
    return s;
}

Extended ReduceToPeriod(Extended X, Extended T)
{
    // Truncation goes toward zero, so the remainder keeps the sign of X and may need a correction
    // either way. With T = 4, X = 7 leaves 3 and becomes -1, while X = -7 leaves -3 and becomes 1.
    Extended B = X - std::trunc(faultguard::Quotient(X, T)) * T;
    if (B < -T / 2) B = B + T;
    if (B > T / 2) B = B - T;
    return B;
}

int SentencePoints(Extended B, Extended L, Extended U, Extended h, Extended x[3])
{
    int n = 0;
    const Extended ah = std::fabs(h);
    // Adding nearby limits lets the curve reach the ends of a sentence that the samples step over.
    // With L = 0, U = 1 and h = 0.25, B = -0.125 yields only 0, B = 0.125 yields 0 and 0.125, and
    // B = 0 yields 0 twice.
    if (std::fabs(B - L) <= ah) x[n++] = L;
    if (L <= B && B <= U) x[n++] = B;
    if (std::fabs(B - U) <= ah) x[n++] = U;
    return n;
}

bool CompleteFourierSampling(FourierSampling& a, Extended firstLower, Extended lastUpper,
                               int64_t sentences)
{
    int seriesCount = 2 + (a.hgraf > 0 ? 1 : 0) + (a.ngraf > 1 ? 1 : 0);
    if (seriesCount < 3) return false;
    faultguard::Region([&] {
        if (a.AInf == 0 && a.ASup == 0) {
            a.AInf = firstLower;
            a.ASup = lastUpper;
        }
        if (a.ngraf < static_cast<Extended>(sentences)) a.ngraf = static_cast<Extended>(sentences);
        auto count2 = [&] { return static_cast<Extended>(RoundToInt64(std::fabs((a.ASup - a.AInf) / a.hgraf))) + 1; };
        // A step and two nonzero limits override the given count: 1 to 11 by 0.5 makes 21 points.
        if (a.hgraf != 0 && a.ASup != 0 && a.AInf != 0) a.ngraf = count2();
        // The early return guarantees more than one point when the step is zero, so this divisor
        // is positive.
        if (a.hgraf == 0) a.hgraf = (a.ASup - a.AInf) / (a.ngraf - 1);
        else if (a.ngraf <= 1) a.ngraf = count2();
        else if (a.AInf == 0 && a.AInf != a.ASup) a.AInf = a.ASup - (a.ngraf - 1) * a.hgraf;
        else a.ASup = a.AInf + (a.ngraf - 1) * a.hgraf;
        if (a.ngraf < 2) a.ngraf = 2;
        // Recomputed last so that the step agrees with the final limits and count.
        a.hgraf = (a.ASup - a.AInf) / (a.ngraf - 1);
    });
    return true;
}
