/*
 * Fits a Chebyshev series to a function on [A, B] and turns it into an ordinary polynomial in x.
 * AjusteChebyshev samples the function and yields the coefficients, ChebParaPolinomio rewrites
 * them as powers of a variable on [-1, 1], DeslocaPolinomio changes that variable to x in place,
 * and MontaTextoPolinomio writes the result out. The coefficient vectors count from 1, with
 * element 0 unused, so element i belongs to power i - 1. For a function given piecewise,
 * CheckSentences validates the limits and FuncaoSentencas picks the piece for each x. Long loops
 * pump the RunControl.
 */
#include "methods/fitting/Chebyshev.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace fitting {

namespace {

// Pi as the window's routines write it.
constexpr Extended kPiChebyshev = 3.1415926535897932385L;
constexpr std::size_t kSearchSteps = 65536;

// Counts the terms of a run and pumps it after every kRunCadence of them.
class Cadence {
public:
    explicit Cadence(RunControl& run) : run_(run) {}
    void Term()
    {
        // The count runs on across the loops of one routine, so short inner loops still add up to
        // a pump.
        if (++count_ % kRunCadence == 0) run_.PumpAndCheck(count_);
    }

private:
    RunControl& run_;
    long long count_ = 0;
};

// Expects i >= 0; a negative value would wrap to a huge index.
std::size_t Index(int64_t i) { return static_cast<std::size_t>(i); }

}  // namespace

// Returns the first sentence that contains x, so a shared limit belongs to the earlier one. The
// first sentence also takes everything below it and the last everything above it: with [0, 1] and
// [1, 2], x = 1 and x = -3 give 0, and x = 5 gives 1.
std::size_t SentenceOf(const std::vector<Sentence>& s, Extended x, RunControl& run)
{
    if (s.size() <= 1) return 0;
    const std::size_t last = s.size() - 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool inside = s[i].LimiteInferior <= x && x <= s[i].LimiteSuperior;
        if (inside || (i == 0 && x <= s[i].LimiteSuperior) || (i == last && x >= s[i].LimiteInferior)) return i;
        if ((i + 1) % kSearchSteps == 0) run.PumpAndCheck();
    }
    // Reached when x falls in a gap between sentences, such as 1.5 with [0, 1] and [2, 3], or
    // compares false with every limit, as a NaN does.
    return 0;
}

// Needs at least one sentence, because SentenceOf answers 0 for an empty list too.
Extended FuncaoSentencas(const std::vector<Sentence>& sentences, Extended x,
                         const std::function<Extended(int, Extended)>& evaluate, RunControl& run)
{
    return evaluate(sentences[SentenceOf(sentences, x, run)].Indice, x);
}

void AjusteChebyshev(std::vector<Extended>& c, int64_t N, Extended A, Extended B,
                     const std::function<Extended(Extended)>& f, RunControl& run)
{
    Cadence cadence(run);
    // The arrays grow with the nodes and the coefficients, so that their
    // memory is touched between the pumps and not all before the first.
    c.assign(1, 0);
    c.reserve(Index(N) + 1);
    std::vector<Extended> values(1, 0);
    values.reserve(Index(N) + 1);
    faultguard::Begin();
    // Half the width and the midpoint of [A, B] carry a node from [-1, 1] to x. For A = 0, B = 2,
    // N = 2 both are 1, and the nodes are about 1.707 and 0.293, running from B towards A.
    const Extended bma = faultguard::Checked((B - A) * 0.5L);
    const Extended bpa = faultguard::Checked((A + B) * 0.5L);
    for (int64_t k = 1; k <= N; ++k) {
        faultguard::Begin();
        const Extended x = faultguard::Checked(
            ExtendedMath::Cos(kPiChebyshev * (static_cast<Extended>(k) - 0.5L) / static_cast<Extended>(N)) * bma + bpa);
        // Each node is evaluated once and kept, since every coefficient below sums over all the
        // nodes.
        values.push_back(f(x));
        // A value may cost a search through millions of sentences: the run
        // pumps after every node.
        run.PumpAndCheck(k);
    }
    faultguard::Begin();
    const Extended fac = faultguard::Checked(2.0L / static_cast<Extended>(N));
    for (int64_t j = 1; j <= N; ++j) {
        Extended sum = 0;
        for (int64_t k = 1; k <= N; ++k) {
            sum = sum + values[Index(k)]
                              * ExtendedMath::Cos(static_cast<Extended>(j - 1) * kPiChebyshev
                                                  * ((static_cast<Extended>(k) - 0.5L) / static_cast<Extended>(N)));
            cadence.Term();
        }
        // The first coefficient comes out as twice the constant term, which ChebParaPolinomio
        // halves. For f(x) = x on [-1, 1] with N = 2 the sums give 0 and 1.
        c.push_back(faultguard::Checked(fac * sum));
    }
    faultguard::Check();
}

// Runs the Clenshaw recurrence on whole polynomials, with d as the current one and dd as the one
// before. For N = 3 the result is 0.5 c1 - c3, c2 and 2 c3, which matches T2 = 2y^2 - 1. Needs N
// >= 1 and c filled up to element N.
void ChebParaPolinomio(const std::vector<Extended>& c, std::vector<Extended>& d, int64_t N, RunControl& run)
{
    Cadence cadence(run);
    // Pass j reads and writes the terms up to N - j + 2 only, so the arrays
    // grow with the passes (zeros beyond what a pass reaches), their memory
    // touched between the pumps and not all before the first.
    std::vector<Extended> dd;
    d.clear();
    d.reserve(Index(N) + 1);
    dd.reserve(Index(N) + 1);
    const auto reach = [&](int64_t last) {
        const std::size_t size = Index(std::min(last, N)) + 1;
        if (d.size() < size) d.resize(size, 0);
        if (dd.size() < size) dd.resize(size, 0);
    };
    reach(2);
    faultguard::Begin();
    d[1] = c[Index(N)];
    for (int64_t j = N - 1; j >= 2; --j) {
        reach(N - j + 2);
        // k goes downwards because d[k] needs d[k - 1] as the previous pass left it.
        for (int64_t k = N - j + 2; k >= 2; --k) {
            const Extended sv = d[Index(k)];
            d[Index(k)] = 2 * d[Index(k - 1)] - dd[Index(k)];
            dd[Index(k)] = sv;
            cadence.Term();
        }
        const Extended sv = d[1];
        d[1] = c[Index(j)] - dd[1];
        dd[1] = sv;
    }
    reach(N);
    // The last step multiplies by y once and not by 2y, and again goes downwards to read unchanged
    // lower terms.
    for (int64_t j = N; j >= 2; --j) d[Index(j)] = d[Index(j - 1)] - dd[Index(j)];
    d[1] = 0.5L * c[1] - dd[1];
    faultguard::Check();
}

// Replaces y by (2x - A - B) / (B - A) in two stages, first the scale and then the shift. With A =
// 1, B = 5 the polynomial y becomes 0.5x after scaling and 0.5x - 1.5 after the shift by the
// midpoint 3.
void DeslocaPolinomio(std::vector<Extended>& d, int64_t N, Extended A, Extended B, RunControl& run)
{
    Cadence cadence(run);
    faultguard::Begin();
    Extended cnst = faultguard::Checked(2 / faultguard::Checked(B - A));
    Extended fac = cnst;
    for (int64_t j = 2; j <= N; ++j) {
        // Power j - 1 is multiplied by the scale factor j - 1 times; the constant term needs none.
        d[Index(j)] = d[Index(j)] * fac;
        fac = fac * cnst;
    }
    faultguard::Check();
    cnst = (A + B) * 0.5L;
    for (int64_t j = 1; j <= N - 1; ++j)
        for (int64_t k = N - 1; k >= j; --k) {
            // Repeated synthetic division: d[k + 1] must already hold this pass's value, so k goes
            // downwards, and pass j leaves d[j] final.
            d[Index(k)] = d[Index(k)] - cnst * d[Index(k + 1)];
            cadence.Term();
        }
    faultguard::Check();
}

std::string MontaTextoPolinomio(const std::vector<Extended>& d, int64_t N,
                                const std::function<std::string(Extended)>& number)
{
    std::string s = "O polinômio de Chebyshev é : ";
    bool written = false;
    for (int64_t i = 1; i <= N; ++i) {
        const Extended v = d[Index(i)];
        // Zero terms are left out, and `written` tells whether a separator is needed. Coefficients
        // 1, -2, 1 give 1  -2*X  +X^2 if `number` returns bare digits.
        if (v == 0) continue;
        const std::string text = number(v);
        if (written) {
            if (v > 0) s += "  +";
            else {
                const std::size_t q = text.find_first_not_of(' ');
                // A negative value may be formatted without its minus sign, for instance when it
                // rounds to zero; a plus then keeps the terms apart.
                if (q == std::string::npos || text[q] != '-') s += "  +";
                s += "  ";
            }
        }
        if (v != 1 && i > 1) s += text + "*";
        if (i == 1) s += text;
        else if (i == 2) s += "X";
        else s += "X^" + std::to_string(i - 1);
        written = true;
    }
    return s;
}

// Returns the message for the first rule broken, or an empty string if the m sentences cover [A,
// B] end to end in rising order. With A = 0, B = 2, the limits 0 to 1 and 1.5 to 2 fail at
// sentence 2, as 1.5 is not the previous upper limit.
std::string CheckSentences(int64_t m, const std::vector<TextLimits>& lines, Extended A, Extended B)
{
    if (m < 1) return "Número de Sentenças deve ser maior ou igual a 1.";
    auto trimmed = [](const std::string& t) {
        const std::size_t a = t.find_first_not_of(' ');
        if (a == std::string::npos) return std::string();
        return t.substr(a, t.find_last_not_of(' ') - a + 1);
    };
    const Extended tolerance = 1e-6L;
    Extended previousLower = 0, previousUpper = 0;
    for (int64_t i = 0; i < m; ++i) {
        const std::string k = std::to_string(i + 1);
        const TextLimits empty;
        // With fewer lines than sentences, the absent ones are checked as blank text.
        const TextLimits& line = Index(i) < lines.size() ? lines[Index(i)] : empty;
        Extended lower = 0, upper = 0;
        if (!TryStrToFloat(trimmed(line.Inferior), lower))
            return "Número inválido do limite inferior na sentença: " + k + ".";
        if (!TryStrToFloat(trimmed(line.Superior), upper))
            return "Número inválido do limite superior na sentença: " + k + ".";
        if (upper < lower) return "Limite Inferior maior que o limite superior na sentença: " + k + ".";
        if (i > 0) {
            // Neighbouring limits may differ by up to the tolerance, so the two tests that follow
            // still have to make sure that both limits really increase.
            if (std::fabs(lower - previousUpper) > tolerance)
                return "Limite Inferior da linha " + k + " deve ser igual ao limite superior da sentença anterior.";
            if (previousLower >= lower)
                return "Limite Inferior da linha " + k + " deve ser maior ao limite inferior da sentença anterior.";
            if (previousUpper >= upper)
                return "Limite Superior da linha " + k + " deve ser maior ao limite superior da sentença anterior.";
        } else if (std::fabs(lower - A) > tolerance) {
            return "Limite Inferior da linha primeira linha deve ser igual ao limite inferior(A).";
        }
        if (i == m - 1 && std::fabs(upper - B) > tolerance)
            return "Limite Superior da linha última linha deve ser igual ao limite superior(B).";
        previousLower = lower;
        previousUpper = upper;
    }
    return {};
}

}  // namespace fitting
