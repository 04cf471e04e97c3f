// The page "&Gráfico" of the windows that draw table points with a fitted
// curve (the interpolation windows on points, the least-squares derivative
// window and the fitting windows): the chart with the point series "Dados
// Tabelados" and the line "Expressão", the group "Abscissa:" (limits, step,
// number of samples), the group "Ordenadas:" (limits, the three colour
// buttons, the point size) and the buttons "&Traça", "P&adrão" and "&Volta".
// A window derives from FittedCurvePage beside its method-window base, so
// the page's controls are its own fields, and builds and draws through it.
#pragma once
#include "numeric/FittedCurve.h"
#include <array>
#include <functional>
#include <string>
#include <vector>

class TChartSeries;
class TColorButton;
class TGroupBox;
class MethodWindow;
class TRxCalcEdit;
class TStringGrid;

// The object names of the page's labels where a window's design names them,
// in the order they stand: "Limites:", "Inferior:", "Superior:", "Passo:",
// "N.o Pontos:" of the abscissa group, then "Limites:", "Sup.:", "Infer.:",
// "Fundo:", "Pontos:", "Funções:", "Tamanho dos Pontos:" of the ordinate
// group. A null name leaves that label without one.
struct FittedCurveLabelNames {
    std::array<const char*, 12> Names{};
};

class FittedCurvePage {
public:
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TRxCalcEdit* hgraf = nullptr;
    TRxCalcEdit* ngraf = nullptr;
    TColorButton* CBF = nullptr;
    TRxCalcEdit* SETam = nullptr;

protected:
    // Adds the page (TabSheet2) to `owner`, laid out across its client size,
    // in its creation state: series empty, ngraf 1001, point size 4, the
    // colour buttons showing the chart's and the series' colours. The colour
    // buttons call `colour`; the three buttons call the owner's handlers.
    void BuildFittedCurvePage(MethodWindow& owner, std::function<void(TColorButton*)> colour,
                              const FittedCurveLabelNames& labels = {});
    // Shows the page and draws the points and the curve of the pieces: the
    // sampling fields completed and written back; nothing drawn (focus on
    // AInf) when neither a step nor more than one sample is given, or when
    // there is no point and no limit. A piece that does not compile throws
    // the parser's error; samples that fault or pass 1e300 are left out.
    void DrawFittedCurve(std::vector<TPontoGrafico> points, const std::vector<TTrechoGrafico>& pieces);
    // The colour dialog of a colour button; the background changes at once,
    // the series at the next drawing.
    void ChooseFittedCurveColour(TColorButton* button);
    // "P&adrão": limits, step and point size as at creation, the standard
    // colours; nothing is redrawn.
    void FittedCurveDefaults();

private:
    MethodWindow* owner_ = nullptr;
};

// The points of columns 1..N of rows 1 (X) and 2 (Y) of `grid`; a cell that
// is not a number throws the platform's conversion error.
std::vector<TPontoGrafico> ReadChartPoints(const TStringGrid* grid, int N);
