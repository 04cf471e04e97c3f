// What the windows on tables of arbitrary points share: the point count
// `SpinEdit1` and the grid `y` of X and Y rows with its rebuild and checks,
// the abscissa `u`, the result label and the numbered listing `l`; and, for
// the windows that draw their interpolant, the polynomial memo and the
// fitted-curve chart page (points and a curve of one or several pieces).
#pragma once
#include "framework/MethodWindow.h"
#include "framework/FittedCurvePage.h"
#include <string>
#include <vector>

class TMemo;

class PointTableWindow : public MethodWindow {
    Q_OBJECT
public:
    PointTableWindow(const WindowShape& shape, QWidget* parent);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* SpinEdit1 = nullptr;
    TStringGrid* y = nullptr;
    TRxCalcEdit* u = nullptr;
    TLabel* interpolado = nullptr;
    TMemo* l = nullptr;
    int NumeroCalculo = 0;

    // Rebuild of the grid for the current point count.
    virtual void yEnter();
    // Leaving the point count: a message below 2 points.
    virtual void SpinEdit1Exit();

protected:
    // GroupBox1 with the point count and the grid (count at `countTop`,
    // grid below it), then u and the result label at `uTop`.
    void BuildPointTable(QWidget* page, const QRect& group, int gridTop, int gridHeight);
    void BuildResultPart(QWidget* page, int uTop, const QRect& listing, const char* heading);
    // The creation state of the grid: 3 rows, 6 columns, 5 headers.
    void LayoutCreation();
    // Grid laid out for N points; data cells keep their text.
    void LayoutGrid(int N);
    // Round(SpinEdit1), refused with the grid's cap message beyond it.
    int PointCount() const;
    // Cells (i, 1) then (i, 2) that do not read as numbers become "0"; the values.
    void ReadPoints(int N, std::vector<Extended>& x, std::vector<Extended>& yv);
    // Every row and column of `y` back to the default size.
    void ResetGridSizes();
    // The listing line "k)  X = u              Valor Interpolado Y = v" + tail.
    void AddResultLine(Extended uValue, Extended value, const char* tail);
    QString pointCountMessage_;
};

// The Lagrange, rational and spline windows: the polynomial memo and the
// fitted-curve chart page.
class FittedCurveWindow : public PointTableWindow, public FittedCurvePage {
    Q_OBJECT
public:
    explicit FittedCurveWindow(QWidget* parent);
    // A window of another shape that builds the same chart part.
    FittedCurveWindow(const WindowShape& shape, QWidget* parent);

    TMemo* Memo1 = nullptr;

    // The interpolant as an expression in X, drawn by the chart.
    std::string ExpressaoAjustada;
    std::vector<TPontoGrafico> PontosGrafico;
    std::vector<TTrechoGrafico> TrechosGrafico;

    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override { FittedCurveDefaults(); }
    void Grafico2() { DrawFittedCurve(PontosGrafico, TrechosGrafico); }
    void XClick(TColorButton* button) { ChooseFittedCurveColour(button); }

protected:
    // The chart page and the memo; the chart's buttons enabled with Grafico.
    void BuildChartPart(const QRect& memo);
    // The chart page alone ("&Gráfico", TabSheet2), its labels named as
    // the window's design names them.
    void BuildChartPage(const FittedCurveLabelNames& labels = {});
    void EnableDrawing(bool on);
    // The row of "&Calcula >>", "G&ráfico ", "&Novo" and "Sa&ir", left to
    // right from x = 8 at `top`, each 150 wide and `height` high, 8 apart;
    // the calculate button takes the name these windows' design gives it,
    // `Calculo`. Returns it.
    TBitBtn* PlaceCalculoRow(int top, int height);
};
