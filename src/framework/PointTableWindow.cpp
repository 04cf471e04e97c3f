/*
 * Keeps a table of points, with abscissas in row 1 and ordinates in row 2 of a grid, and reads it
 * into vectors for interpolation and curve-fitting windows. The count field drives the grid:
 * entering the grid resizes it to the count, and ReadPoints later takes one point from each
 * column. The second class adds the drawing of a fitted expression over the same table. Controls
 * are built by separate methods, which must run before those that use them.
 */
#include "framework/PointTableWindow.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>
#include <cmath>

PointTableWindow::PointTableWindow(const WindowShape& shape, QWidget* parent) : MethodWindow(shape, parent)
{
    pointCountMessage_ = U("Valor do Número de Pontos (n) inválido digite novamente.");
}

void PointTableWindow::BuildPointTable(QWidget* page, const QRect& group, int gridTop, int gridHeight)
{
    GroupBox1 = MakeGroup(page, U("Entre com a &Tabela:"), group, "GroupBox1");
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(8, 25, 120, 18), "Label3");
    SpinEdit1 = MakeIntegerField(GroupBox1, "SpinEdit1", QRect(130, 22, 70, 22));
    SpinEdit1->SetZeroEmpty(false);
    // Guarded keeps an exception from escaping into Qt's event code; the grid's handler below
    // needs it too, as PointCount can throw.
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, gridTop, group.width() - 16, gridHeight));
    y->SetDefaultColWidth(44);
    y->SetOption(goTabs, true);
    y->SetOption(goRowSizing, true);
    y->SetOption(goColSizing, true);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
}

void PointTableWindow::BuildResultPart(QWidget* page, int top, const QRect& listing, const char* heading)
{
    MakeLabel(page, U("Valor de x onde se vai interpolar:"), QRect(8, top + 3, 220, 18), "Label5");
    u = MakeRealField(page, "u", QRect(230, top, 160, 22));
    u->SetZeroEmpty(false);
    interpolado = MakeResultLabel(page, "interpolado", U("Valor Interpolado:"), QRect(400, top + 3, 380, 18));
    l = new TMemo(page);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(listing);
    // Without wrapping, each result stays on one line under the heading and the rule.
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->Add(U(heading));
    l->Add(QString(100, QLatin1Char('-')));
}

void PointTableWindow::LayoutCreation()
{
    // The fixed row and column are taken away before the resize and restored once the grid is 6 by
    // 3: one heading column and five empty points.
    y->SetFixedRows(0);
    y->SetFixedCols(0);
    y->SetCells(0, 0, "Funcao:");
    y->SetSize(6, 3);
    y->SetFixedRows(1);
    y->SetFixedCols(1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int i = 1; i <= 5; ++i) {
        y->SetCells(i, 0, "  " + std::to_string(i));
        y->SetCells(i, 1, "");
        y->SetCells(i, 2, "");
    }
}

// Gives the grid one heading column and N point columns, so N = 5 makes 6 columns. No value cell
// is written here, unlike in LayoutCreation, which blanks them.
void PointTableWindow::LayoutGrid(int N)
{
    y->SetCells(0, 0, "Funcao:");
    y->SetRowCount(3);
    y->SetColCount(N + 1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int i = 1; i <= N; ++i) y->SetCells(i, 0, "  " + std::to_string(i));
}

int PointTableWindow::PointCount() const
{
    // The negated comparison also refuses a NaN, which would pass a plain "v >= limit" test. The
    // limit applies before rounding: 3333331 points make 3 x 3333332 = 9999996 cells. No lower
    // limit is applied here; yEnter turns away counts below 2 before it calls.
    const Extended v = SpinEdit1->Value();
    // Three rows of N + 1 cells under the grid's cap.
    if (!(v < 3333332)) throw Exception(kTableCapMessage);
    return static_cast<int>(RoundToInt64(v));
}

void PointTableWindow::yEnter()
{
    // Sends the focus back without a message, since SpinEdit1Exit shows one when the field is
    // left.
    if (RoundToInt64(SpinEdit1->Value()) < 2) {
        SpinEdit1->setFocus();
        return;
    }
    LayoutGrid(PointCount());
}

void PointTableWindow::SpinEdit1Exit()
{
    // Compares the value as typed, not rounded, so 1.6 is refused.
    if (SpinEdit1->Value() < 2) {
        ShowMessage(pointCountMessage_);
        SpinEdit1->setFocus();
    }
}

// Grid column i goes to index i - 1, so the vectors start at 0 while the columns start at 1. N
// must not be negative, because it is cast to an unsigned size.
void PointTableWindow::ReadPoints(int N, std::vector<Extended>& x, std::vector<Extended>& yv)
{
    x.assign(static_cast<std::size_t>(N), 0);
    yv.assign(static_cast<std::size_t>(N), 0);
    for (int i = 1; i <= N; ++i)
        for (int r = 1; r <= 2; ++r) {
            Extended v = 0;
            if (!CellNumber(y, i, r, v)) {
                // An unreadable cell is also rewritten as "0", so that the table shows the value
                // the calculation uses.
                y->SetCells(i, r, "0");
                v = 0;
            }
            (r == 1 ? x : yv)[static_cast<std::size_t>(i - 1)] = v;
        }
}

void PointTableWindow::ResetGridSizes()
{
    y->ResetColWidths();
    y->ResetRowHeights();
}

// The number at the start of the line is NumeroCalculo as it stands; this method does not advance
// it.
void PointTableWindow::AddResultLine(Extended uValue, Extended value, const char* tail)
{
    l->Add(U(std::to_string(NumeroCalculo) + ")  X = " + FormataNumero(uValue) + "              Valor Interpolado Y = "
             + FormataNumero(value) + tail));
}

namespace {
// Asks the base for the Grafico button without its chart page; BuildChartPage supplies the page
// for fitted curves afterwards.
WindowShape ChartButtonOnly()
{
    WindowShape shape;
    shape.ChartPage = false;
    shape.ChartButton = true;
    return shape;
}

}  // namespace

FittedCurveWindow::FittedCurveWindow(QWidget* parent) : PointTableWindow(ChartButtonOnly(), parent) {}
FittedCurveWindow::FittedCurveWindow(const WindowShape& shape, QWidget* parent) : PointTableWindow(shape, parent) {}

TBitBtn* FittedCurveWindow::PlaceCalculoRow(int top, int height)
{
    // The button is still reached through Calcula; only its object name changes. The row steps by
    // 158, which is a width of 150 and a gap of 8.
    Calcula->setObjectName(QStringLiteral("Calculo"));
    Calcula->setGeometry(8, top, 150, height);
    Grafico->setGeometry(166, top, 150, height);
    Novo->setGeometry(324, top, 150, height);
    Sair->setGeometry(482, top, 150, height);
    return Calcula;
}

void FittedCurveWindow::BuildChartPart(const QRect& memo)
{
    Memo1 = new TMemo(MainTab);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(memo);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BuildChartPage();
}

void FittedCurveWindow::BuildChartPage(const FittedCurveLabelNames& labels)
{
    BuildFittedCurvePage(*this, [this](TColorButton* b) { XClick(b); }, labels);
}

// Call it only once a chart page exists: with the ChartButtonOnly shape the base constructor
// leaves BBTraca null.
void FittedCurveWindow::EnableDrawing(bool on)
{
    Grafico->setEnabled(on);
    BBTraca->setEnabled(on);
}

void FittedCurveWindow::GraficoClick()
{
    // The points are read from the grid at each click, so edits made since the calculation appear,
    // while the curve comes from the stored ExpressaoAjustada.
    PontosGrafico = ReadChartPoints(y, PointCount());
    // assign replaces the earlier pieces, so repeated clicks still leave exactly one. Both lists
    // must be filled before Grafico2 runs.
    TrechosGrafico.assign(1, TTrechoGrafico{ExpressaoAjustada, 0, 0});
    Grafico2();
}
