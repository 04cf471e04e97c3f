/*
 * Evaluates a composite Newton-Cotes formula and lists its coefficients for display. The table is
 * read by number of points for open formulas, s - 1, and by number of sub-intervals for closed
 * ones, s. NewtonCotesSum walks the panels from xi with one running abscissa, reports each
 * evaluated point to the CotesPoints observer and adds it to the sum. Integer coefficients come as
 * texts and need the formula's fraction afterwards; real weights are used as they are.
 */
#include "methods/integration/NewtonCotesRule.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "tables/NewtonCotesTables.h"
#include <charconv>

using faultguard::Finite;

namespace {

// A coefficient text of the exact table ("-12345...") as Extended. The texts
// are plain decimal integers, so the conversion does not depend on any
// separator.
Extended IntegerText(const std::string& t)
{
    Extended v = 0;
    TryStrToFloat(t, v);
    return v;
}

std::string CoefficientLabel(int i) { return "Coef.:" + IntToStr(i) + " = "; }

}  // namespace

std::pair<int, int> CotesFormulaLimits(bool open, bool wholeNumbers)
{
    // An open formula uses s - 1 interior points, so s = 2 is the smallest that has one.
    return {open ? 2 : 1, wholeNumbers ? NMaxCoefInteiros : NMaxCoefReais};
}

Extended ClampCotesFormula(Extended value, bool open, bool wholeNumbers)
{
    auto [lo, hi] = CotesFormulaLimits(open, wholeNumbers);
    if (value > hi) value = hi;
    if (value < lo) value = lo;
    return value;
}

std::vector<std::pair<std::string, std::string>> CotesFormulaLines(const NewtonCotesTables& t,
                                                                   const TFormulaCotes& f,
                                                                   std::string (*format)(Extended))
{
    std::vector<std::pair<std::string, std::string>> r;
    const int s = f.s;
    if (f.Open && f.Integers) {
        r.emplace_back("Numerador:", t.NumeradorAberta(s - 1));
        r.emplace_back("Denominador:", t.DenominadorAberta(s - 1));
        for (int k = 1; k <= s - 1; ++k) r.emplace_back(CoefficientLabel(k), t.CoefAberta(s - 1, k));
    } else if (!f.Open && f.Integers) {
        r.emplace_back("Numerador:", t.NumeradorFechada(s));
        r.emplace_back("Denominador:", t.DenominadorFechada(s));
        // Closed coefficients are stored from 0 but labelled from 1, giving s + 1 rows.
        for (int i = 0; i <= s; ++i) r.emplace_back(CoefficientLabel(i + 1), t.CoefFechada(s, i));
    } else if (f.Open) {
        for (int k = 1; k <= s - 1; ++k) r.emplace_back(CoefficientLabel(k), format(t.PesoAberta(s - 1, k)));
    } else {
        for (int i = 0; i <= s; ++i) r.emplace_back(CoefficientLabel(i + 1), format(t.PesoFechada(s, i)));
    }
    return r;
}

Extended NewtonCotesSum(const NewtonCotesTables& t, const TFormulaCotes& f, Extended countValue, Extended xi, Extended xf,
                         FunctionRef func, CotesPoints& points, Extended* hOut)
{
    const int s = f.s;
    const int64_t N = RoundToInt64(countValue);
    // The loop runs to the rounded N while h divides by countValue itself, so countValue must be
    // whole for the last panel to end at xf.
    const Extended h = Finite((xf - xi) / (static_cast<Extended>(s) * countValue));
    if (hOut) *hOut = h;
    Extended x = xi, S = 0;
    int64_t k = 0;
    for (int64_t j = 1; j <= N; ++j) {
        if (f.Open) {
            for (int i = 1; i <= s - 1; ++i) {
                ++k;
                x = x + h;
                const Extended y = func(x);
                const Extended c = f.Integers ? IntegerText(t.CoefAberta(s - 1, i)) : t.PesoAberta(s - 1, i);
                points.Point(k, y, c, j, false);
                S = Finite(c * y + S);
            }
            // Steps over the panel's end, which an open formula does not evaluate but k still
            // counts. With s = 4 and N = 2 the reported k are 1, 2, 3, 5, 6, 7.
            ++k;
            x = x + h;
        } else {
            // Later panels start at 1 because their first point was already evaluated as the
            // previous panel's last.
            for (int i = j == 1 ? 0 : 1; i <= s; ++i) {
                const Extended y = func(x);
                Extended c = f.Integers ? IntegerText(t.CoefFechada(s, i)) : t.PesoFechada(s, i);
                const bool shared = j != N && i == s;
                // The shared point stands for the end of one panel and the start of the next,
                // whose coefficients are equal by symmetry. Coefficients 1, 4, 1 over two panels
                // thus become 1, 4, 2, 4, 1.
                if (shared) c = 2 * c;
                points.Point(k, y, c, j, shared);
                S = Finite(c * y + S);
                ++k;
                x = x + h;
            }
        }
    }
    // Integer coefficients share one fraction, so it is applied once to the finished sum, before
    // the factor h.
    if (f.Integers) {
        const Extended num = IntegerText(f.Open ? t.NumeradorAberta(s - 1) : t.NumeradorFechada(s));
        const Extended den = IntegerText(f.Open ? t.DenominadorAberta(s - 1) : t.DenominadorFechada(s));
        S = Finite(num * S / den);
    }
    return Finite(S * h);
}
