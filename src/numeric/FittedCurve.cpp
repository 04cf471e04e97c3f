/*
 * Turns table points and formula pieces into the abscissas of a chart and passes each to a
 * callback. Points must be sorted before CompleteCurveSampling, which may take its limits from the
 * first and last, and before SampleCurve, which walks them with one forward index. SampleCurve
 * also needs the completed step and count.
 */
#include "numeric/FittedCurve.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include <utility>

std::vector<TTrechoGrafico> ChartPieces(const std::vector<ChartSentence>& sentences)
{
    std::vector<TTrechoGrafico> pieces;
    pieces.reserve(sentences.size());
    for (const ChartSentence& s : sentences) pieces.push_back({s.Formula, s.LimiteInferior, s.LimiteSuperior});
    return pieces;
}

// Points with equal X are not swapped with each other, but swaps with others can still change
// their order.
void SortChartPoints(std::vector<TPontoGrafico>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (points[j].X < points[i].X) std::swap(points[i], points[j]);
}

bool CompleteCurveSampling(CurveSampling& s, const std::vector<TPontoGrafico>& points)
{
    int count = 2;
    if (s.hgraf > 0) ++count;
    if (s.ngraf > 1) ++count;
    if (count < 3) return false;
    if (s.AInf == 0 && s.ASup == 0) {
        if (points.empty()) return false;
        s.AInf = points.front().X;
        s.ASup = points.back().X;
    }
    if (s.ngraf < static_cast<Extended>(points.size()) && s.hgraf == 0)
        s.ngraf = static_cast<Extended>(points.size());
    faultguard::Region([&] {
        if (s.hgraf == 0) {
            s.hgraf = (s.ASup - s.AInf) / (s.ngraf - 1);
        } else if (s.ngraf > 1) {
            // A zero AInf counts as not given when ASup is nonzero: ASup = 10, ngraf = 5, hgraf =
            // 2 give AInf = 2.
            if (s.AInf == 0 && s.AInf != s.ASup) s.AInf = s.ASup - (s.ngraf - 1) * s.hgraf;
            else s.ASup = s.AInf + (s.ngraf - 1) * s.hgraf;
        } else {
            s.ngraf = static_cast<Extended>(RoundToInt64((s.ASup - s.AInf) / s.hgraf) + 1);
        }
        if (s.ngraf < 2) s.ngraf = 2;
        // The rounded count may not fit the step: limits 0 and 10 with hgraf = 3 give ngraf = 4,
        // so hgraf becomes 10/3.
        s.hgraf = (s.ASup - s.AInf) / (s.ngraf - 1);
    });
    return true;
}

std::string PieceText(const std::string& expression)
{
    std::string t;
    for (char c : expression)
        if (c != ' ') t += c;
    return t.empty() ? std::string("0") : t;
}

void SampleCurve(const CurveSampling& s, const std::vector<TPontoGrafico>& points,
                 const std::vector<TTrechoGrafico>& pieces,
                 const std::function<void(std::size_t piece, Extended x)>& sample)
{
    const long long count = RoundToInt64(s.ngraf);
    const std::size_t np = points.size();
    const std::size_t none = static_cast<std::size_t>(-1);
    std::size_t k = none;
    Extended x = s.AInf;
    for (long long c = 0; c < count; ++c) {
        // Kept so that a table point replacing this sample does not shift the later ones: from 0
        // with step 1, a point at 0.4 gives 0, 0.4, 2.
        const Extended nominal = x;
        if (k == none && np > 0 && points[0].X <= x) k = 0;
        if (k != none && k < np && points[k].X < x + s.hgraf) {
            x = points[k].X;
            ++k;
        }
        if (x < s.AInf) x = s.AInf;
        // Accumulated rounding or a table point beyond the limits could otherwise pass ASup.
        if (x > s.ASup) x = s.ASup;
        std::size_t piece = 0;
        if (pieces.size() > 1) {
            const std::size_t last = pieces.size() - 1;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const TTrechoGrafico& t = pieces[i];
                // An abscissa shared by two pieces goes to the earlier one: with 0 to 2 and 2 to
                // 5, x = 2 uses piece 0.
                if ((i == 0 && x <= t.Fim) || (t.Inicio <= x && x <= t.Fim) || (i == last && t.Inicio <= x)) {
                    piece = i;
                    break;
                }
            }
        }
        sample(piece, x);
        x = nominal + s.hgraf;
    }
}
