// The fitted-curve chart of the interpolation, least-squares derivative and
// fitting windows: table points drawn with an expression made of one or
// several pieces. The plain part lives here: the chart data the windows hand
// over, the points' order, the completion of the sampling fields and the
// abscissas of the curve's samples with the piece each one uses.
#pragma once
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

// A table point of the chart.
struct TPontoGrafico {
    Extended X = 0;
    Extended Y = 0;
};

// One piece of the fitted expression, applying from Inicio to Fim.
struct TTrechoGrafico {
    std::string Expressao;
    Extended Inicio = 0;
    Extended Fim = 0;
};

// One formula of the chart data with the abscissas it is drawn over (the
// limits are not read when there is a single sentence).
struct ChartSentence {
    Extended LimiteInferior = 0;
    Extended LimiteSuperior = 0;
    std::string Formula;
};

// The chart data of the fitting windows and of the least-squares derivative
// window: the points and the formula sentences. TextoGrafico is carried for
// the windows that keep a text beside them; the drawing does not read it.
struct TGrafInterpol {
    std::vector<TPontoGrafico> Pontos;
    std::vector<ChartSentence> Sentencas;
    std::string TextoGrafico;
};

// The sentences as the pieces the sampling works on, in their order.
std::vector<TTrechoGrafico> ChartPieces(const std::vector<ChartSentence>& sentences);

// Sorts by X ascending by exchanging i and j (j > i) when X_j < X_i.
void SortChartPoints(std::vector<TPontoGrafico>& points);

// The abscissa fields of the chart.
struct CurveSampling {
    Extended AInf = 0;
    Extended ASup = 0;
    Extended hgraf = 0;
    Extended ngraf = 0;
};
// Completes the fields from the sorted points: false when neither a step nor
// more than one sample is given (nothing can be drawn), or when there is no
// point and both limits are 0. Faults of the arithmetic throw.
bool CompleteCurveSampling(CurveSampling& s, const std::vector<TPontoGrafico>& points);

// The expression of a piece as the chart compiles it: blanks removed, "0"
// when nothing is left.
std::string PieceText(const std::string& expr);

// Calls sample(piece, x) for the Round(ngraf) abscissas of the curve: a
// nominal step from AInf, each table abscissa taking the place of one
// nominal sample (at most one per sample), clamped into [AInf, ASup]; the
// piece is the first whose range holds x (the first piece also below its
// end, the last also above its start), else the first.
void SampleCurve(const CurveSampling& s, const std::vector<TPontoGrafico>& points,
                 const std::vector<TTrechoGrafico>& pieces,
                 const std::function<void(std::size_t piece, Extended x)>& sample);
