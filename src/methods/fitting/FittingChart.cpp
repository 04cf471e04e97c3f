#include "methods/fitting/FittingChart.h"
#include "methods/fitting/PeriodicFits.h"
#include "methods/interpolation/PointTableWindow.h"
#include "platform/ui/Controls.h"

namespace fitting {

void CollectChartData(TGrafInterpol& dados, const TStringGrid* d, int N, const std::string& formula)
{
    dados.Pontos = interpolation::ReadChartPoints(d, N);
    dados.Sentencas.assign(1, TSentencaGrafico{0, 0, formula});
}

void DrawChartData(interpolation::FittedCurveWindow& w, const TGrafInterpol& dados)
{
    w.PontosGrafico = dados.Pontos;
    w.TrechosGrafico = interpolation::ChartPieces(dados.Sentencas);
    w.Grafico2();
}

std::string PeriodicFormulaOfMemo(const TMemo* memo)
{
    const QStringList lines = memo->Lines();
    if (lines.isEmpty()) return {};
    const std::string line = lines.front().toStdString();
    if (line.rfind(kPeriodicFirstWords, 0) != 0) return {};
    return PeriodicChartFormula(line);
}

}  // namespace fitting
