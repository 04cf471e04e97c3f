// The chart page of the method windows ("&Gráfico"): the chart, the abscissa
// group (choice of abscissa column, lower and upper limit, and where the
// window plots a formula its step and number of points), the ordinate group
// (one tick box and colour button per curve, lower and upper limit, the
// background colour) and the buttons "&Traça", "P&adrão" and "&Volta".
//
// A window declares its page in ChartPageDesign (WindowShape::Chart): which
// abscissa fields it has, the captions of the limits, its curves, a legend,
// the zoom hint. The page lays the controls out from that declaration; a
// window never moves the page's controls.
//
// Two ways of drawing: PlotGrid draws the ticked curves from columns of a
// result grid (the function-table window); PlotFormula samples a formula over
// the abscissa fields (the root windows), completing them first.
#pragma once
#include "numeric/ChartRange.h"
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include "platform/ui/Colors.h"
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class TBitBtn;
class TChart;
class TChartSeries;
class TCheckBox;
class TColorButton;
class TComboBox;
class TLabel;
class MethodWindow;
class TRxCalcEdit;
class TStringGrid;
class TTabSheet;

// A check box's caption drawn in a colour (its "font colour").
void PaintBoxCaption(TCheckBox* box, const QColor& color);

// One curve of the page.
struct ChartCurve {
    const char* Box = nullptr;          // object name of its tick box; null: always drawn, no box
    const char* Caption = "";           // caption of the box (UTF-8)
    const char* ColorButton = nullptr;  // object name of its colour button "Cores"
    int Tag = 0;                        // the colour button's tag
    QColor Color;                       // colour of the curve and its button at creation and after "P&adrão"
    bool Ticked = true;                 // ticked at creation and after "P&adrão"
    const char* Title = nullptr;        // title of its series (null: the caption)
    bool PaintBox = true;               // the box's caption shows the curve's colour
    int Column = 0;                     // ordinate column when drawn from a grid
    bool Sorted = false;                // its series keeps its points in x order
    const char* Label = nullptr;        // with CurveLabels: object name of the caption beside its button
};

// A curve with its tick box `box` captioned `caption` and its colour button
// `button`, drawn in `color`, ticked or not at creation and after "P&adrão";
// the other fields keep their defaults for the window to set.
ChartCurve BoxedCurve(const char* box, const char* caption, const char* button, const QColor& color, bool ticked);

struct ChartPageDesign {
    bool AbscissaChoice = true;          // `CB` with "X" and "Y" (abscissa column = index + 1)
    const char* LowerCaption = "Infer.:";
    const char* UpperCaption = "Sup.:";
    bool StepAndCount = false;           // `h` "Passo:" and `n` "N.o Pontos:" (digits only)
    const char* StepName = "h";          // object names of those two fields, where a window
    const char* CountName = "n";         // uses its own (the main page may hold an `n` too)
    // The curves, in drawing order; the standard page has "Y" (column 2, red)
    // and "X" (column 1, green, unticked, its colour button disabled).
    std::vector<ChartCurve> Curves = StandardCurves();
    const char* ColorLabel = nullptr;    // label over the colour buttons ("Ordenada Y:")
    bool Legend = false;
    bool ZoomHint = false;               // the chart's hint on zooming
    bool DefaultsClearAbscissa = true;   // "P&adrão" also sets `CB`, `AInf` and `ASup` back
    bool ButtonsInRow = false;           // "&Traça", "P&adrão", "&Volta" in a row under the boxes
    // Each curve's caption stands beside its colour button (curves without
    // a box), instead of ColorLabel over the buttons.
    bool CurveLabels = false;
    // Object names the window's design gives the groups and labels (null:
    // a label without a name).
    const char* AbscissaGroup = "GroupBox20";
    const char* OrdinateGroup = "GroupBox21";
    const char* AbscissaLimitsLabel = nullptr;  // "Limites:" of "Abscissa:"
    const char* OrdinateLimitsLabel = nullptr;  // "Limites:" of "Ordenadas:"
    const char* BackgroundLabel = nullptr;      // "Fundo:"

    static std::vector<ChartCurve> StandardCurves();
    // The page of one typed function between "Inferior:" and "Superior:"
    // with a step and a point count: one red curve "Y", always drawn (no
    // box), its colour button `CBY` under "Ordenada Y:", the zoom hint, and
    // "P&adrão" leaving the limits as they are.
    static ChartPageDesign OneFunction();
    // The page of a function given by sentences beside its approximation:
    // "Aproximação:" (red, `CBY`) and "Funções:" (green, `CBF`), always
    // drawn, each caption beside its colour button, with the step `hgraf` and the
    // count `ngraf` between "Inferior:" and "Superior:"; its buttons in a row
    // under the boxes, which leave no room beside them.
    static ChartPageDesign SentencesAndApproximation();
};

class TChartPage {
public:
    // Builds the page on `sheet`; the controls belong to the sheet.
    TChartPage(MethodWindow& owner, TTabSheet* sheet, const ChartPageDesign& design);

    const ChartPageDesign& Design() const { return design_; }

    TChart* Chart1 = nullptr;
    TComboBox* CB = nullptr;             // null without the abscissa choice
    TRxCalcEdit* AInf = nullptr;
    TRxCalcEdit* ASup = nullptr;
    TRxCalcEdit* h = nullptr;            // null without step and count
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* OInf = nullptr;
    TRxCalcEdit* OSup = nullptr;
    TColorButton* CBFundo = nullptr;
    TBitBtn* BBTraca = nullptr;
    TBitBtn* BBPadrao = nullptr;
    TBitBtn* BBVolta = nullptr;

    int CurveCount() const { return static_cast<int>(design_.Curves.size()); }
    const ChartCurve& Curve(int i) const { return design_.Curves[static_cast<size_t>(i)]; }
    TCheckBox* Box(int i) const { return boxes_[static_cast<size_t>(i)]; }
    TColorButton* ColorButton(int i) const { return buttons_[static_cast<size_t>(i)]; }
    // True when curve i is to be drawn (ticked, or it has no box).
    bool Drawn(int i) const;
    // The title of curve i's series.
    QString Title(int i) const;

    // The shared part of the window's creation: the design series titled and
    // coloured, the buttons showing their colours, the left axis automatic.
    void Prepare();
    // "P&adrão": boxes, colour buttons and limits as at creation; the chart
    // itself changes at the next drawing.
    void Defaults();
    // The colour dialog of curve i's button: on OK the button (and, where the
    // curve paints it, its box) and the curve's series on the chart take it.
    void ChooseColor(int i);
    // The background colour button: on OK the chart takes the colour at once.
    void ChooseBackground();
    // A box released: its colour button is enabled exactly when it is ticked.
    void BoxReleased(int i);

    // Shows the page, frees every series and sets the background: the start
    // of a drawing that rebuilds its curves.
    void BeginDrawing();
    // A new series for curve i in its colour.
    TChartSeries* AddSeries(int i);
    // The left axis from `OInf`/`OSup`, the bottom axis from the given limits:
    // both 0 leaves an axis automatic, otherwise it runs from the smaller to
    // the larger.
    void SetAxes(Extended bottomLow, Extended bottomHigh);

    // "G&ráfico" of a window with start fields: when `lower` or `upper` is
    // not 0, the abscissa becomes that range with the step 0,01 and no count
    // (the drawing then counts the points); otherwise the fields stay.
    void PresetAbscissa(Extended lower, Extended upper);

    // The ticked curves drawn from the grid: abscissa column `CB` + 1, each
    // curve's own ordinate column; rows that do not read as numbers and values
    // of 1e300 or more left out.
    void PlotGrid(const TStringGrid* grid);
    // A formula (blanks removed, its own parser with "x") sampled on `series`
    // over the abscissa fields completed by CompleteChartRange (`preset`: the
    // window's start fields, or null); the completed values are written back.
    // False (focus on `AInf`, the series left as it was) when nothing can be
    // plotted; a formula that does not compile throws the parser's error.
    // The sampling pumps `run` every 65,536 points and stops (keeping the
    // points found so far) once the user stopped it.
    bool PlotFormula(TChartSeries* series, const QString& formula, const ChartRange* preset,
                     RunControl& run = UnwatchedRun());

private:
    MethodWindow& owner_;
    TTabSheet* sheet_;
    ChartPageDesign design_;
    std::vector<TCheckBox*> boxes_;
    std::vector<TColorButton*> buttons_;
};
