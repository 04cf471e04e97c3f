/*
 * Passes table points and one formula to the window's chart page through a shared record, and can
 * rebuild a periodic formula from the memo's text.
 */
#include "methods/fitting/FittingChart.h"
#include "methods/fitting/PeriodicFits.h"
#include "framework/PointTableWindow.h"
#include "platform/ui/Controls.h"

namespace fitting {

void CollectChartData(TGrafInterpol& data, const TStringGrid* d, int N, const std::string& formula)
{
    data.Pontos = ReadChartPoints(d, N);
    data.Sentencas.assign(1, ChartSentence{0, 0, formula});
}

void DrawChartData(FittedCurveWindow& w, const TGrafInterpol& data)
{
    w.PontosGrafico = data.Pontos;
    w.TrechosGrafico = ChartPieces(data.Sentencas);
    w.Grafico2();
}

std::string PeriodicFormulaOfMemo(const TMemo* memo)
{
    const QStringList lines = memo->Lines();
    if (lines.isEmpty()) return {};
    const std::string line = lines.front().toStdString();
    // Position 0 is required: the words further along the line do not count.
    if (line.rfind(kPeriodicFirstWords, 0) != 0) return {};
    return PeriodicChartFormula(line);
}

}  // namespace fitting
