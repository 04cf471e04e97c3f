/*
 * Lays out the windows of the integrals over two or three axes, and fills, reads, checks and
 * paints their node grids. An axis goes from its four entry fields into a FourValues, is accepted
 * and completed there, and is written back to the fields; BuildNodeFrame takes the same values for
 * the coordinates and headers. The grid's text is shared state: the digit that ends a header is
 * what CoefficientsX and CoefficientsY return, so changing a header changes the coefficients read.
 * The constructor makes the controls, and LayOut has to follow it to give the labels and buttons
 * below the grid their places.
 */
#include "methods/integration/NodeGridWindow.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>

void PrepareNodeGrid(TStringGrid* g, bool editing)
{
    g->SetDefaultColWidth(44);
    g->SetDefaultRowHeight(18);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    g->SetOptions(DefaultGridOptions | goRangeSelect | goDrawFocusSelected | goRowSizing | goColSizing | goRowMoving
                  | goColMoving | goTabs | goThumbTracking | (editing ? goEditing : TGridOptions{}));
    g->SetWidenToFit(true);
}

void NodeGridCorners(TStringGrid* g)
{
    g->SetCells(0, 0, "Pontos:");
    g->SetCells(1, 0, " X = ");
    g->SetCells(0, 1, " Y = ");
    g->SetCells(1, 1, "Cy \\ Cx");
}

// Node i stands in column i + 1 and node j in row j + 1, because columns and rows 0 and 1 hold the
// coordinates and the headers. With xi = 0, h = 0.5 and Nx = 3, columns 2, 3 and 4 read 0, 0.5 and
// 1.
void BuildNodeFrame(TStringGrid* g, const FourValues& x, const FourValues& y, bool trapezoidsOnly,
                        TLabel* metodo, TLabel* metodo1, bool yLast)
{
    const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
    g->SetRowCount(static_cast<int>(Ny + 2));
    g->SetColCount(static_cast<int>(Nx + 2));
    for (int64_t i = 1; i <= Nx; ++i) {
        const int c = static_cast<int>(i + 1);
        g->SetCells(c, 0, FormataNumero(x.xi + static_cast<Extended>(i - 1) * x.h));
        g->SetCells(c, 1, CoefficientHeading('x', i));
    }
    // The end is shown from xf itself, so that rounding in the step cannot show in the last
    // coordinate. With a single node both writes meet in column 2 and xf stays.
    g->SetCells(2, 0, FormataNumero(x.xi));
    g->SetCells(static_cast<int>(Nx + 1), 0, FormataNumero(x.xf));
    for (int64_t j = 1; j <= Ny; ++j) {
        const int r = static_cast<int>(j + 1);
        g->SetCells(0, r, FormataNumero(y.xi + static_cast<Extended>(j - 1) * y.h));
        g->SetCells(1, r, CoefficientHeading('y', j));
    }
    g->SetCells(0, 2, FormataNumero(y.xi));
    g->SetCells(0, static_cast<int>(Ny + 1), FormataNumero(y.xf));
    // The rule is chosen from the point count and the step, and its digit must be the last
    // character of the header, where HeadingCoefficient looks for it.
    const AxisRule rx = RegraDoEixo(Nx, x.h, trapezoidsOnly);
    for (int64_t i = 1; i <= Nx; ++i)
        g->SetCells(static_cast<int>(i + 1), 1, HeadingWithCoefficient('x', i, rx.Coefficient(i)));
    // A caller may pass a null label: the rule text is then dropped, while the digits are still
    // written.
    if (metodo) metodo->SetCaption(U(AxisRuleText(rx, 'X', false)));
    const AxisRule ry = RegraDoEixo(Ny, y.h, trapezoidsOnly);
    for (int64_t j = 1; j <= Ny; ++j)
        g->SetCells(1, static_cast<int>(j + 1), HeadingWithCoefficient('y', j, ry.Coefficient(j)));
    if (metodo1) metodo1->SetCaption(U(AxisRuleText(ry, 'Y', yLast)));
}

// Element i - 1 comes from column i + 1 of row 1. A header that does not end in a digit gives 0,
// which takes its whole column out of a weighted sum. Nx must not be negative, as it becomes the
// vector's size.
std::vector<int> CoefficientsX(const TStringGrid* g, int64_t Nx)
{
    std::vector<int> c(static_cast<size_t>(Nx));
    for (int64_t i = 1; i <= Nx; ++i)
        c[static_cast<size_t>(i - 1)] = HeadingCoefficient(std::string(g->CellView(static_cast<int>(i + 1), 1)));
    return c;
}

std::vector<int> CoefficientsY(const TStringGrid* g, int64_t Ny)
{
    std::vector<int> c(static_cast<size_t>(Ny));
    for (int64_t j = 1; j <= Ny; ++j)
        c[static_cast<size_t>(j - 1)] = HeadingCoefficient(std::string(g->CellView(1, static_cast<int>(j + 1))));
    return c;
}

// Weighted texts are recognised by the bar as third character. Fixed cells and plain numbers go to
// the ordinary painter, so one grid may mix both kinds before and after a calculation.
void DrawWeightedCell(TStringGrid* g, int col, int row, const QRect& rect, TGridDrawState state,
                            QPainter* canvas)
{
    const QString cellText = g->Cells(col, row);
    if ((state & gdFixed) || cellText.size() < 3 || cellText[2] != QLatin1Char('|')) {
        DesenhaCelula(g, col, row, rect, state, canvas);
        return;
    }
    CellLook look = StateCellLook(g->palette(), state);
    // "04| 2,5" splits into "04|" and " 2,5"; blanks are then put between the two parts in the
    // painted copy, and the cell's own text stays as it was.
    const QString head = cellText.left(3), rest = cellText.mid(3);
    const QFontMetrics fm(canvas->font());
    // The value ends a blank before the cell's right edge, so that it does
    // not run into the weight of the next cell ("0,25" then "01|").
    const int blanks = BlanksBeforeText(canvas->font(), rest,
                                            g->ColWidths(col) - fm.horizontalAdvance(head)
                                                - fm.horizontalAdvance(QLatin1Char(' ')));
    look.text = head + QString(blanks, QLatin1Char(' ')) + rest;
    PaintCellLook(canvas, rect, look);
}

void ValidateWeightedCell(TStringGrid* g, int col, int row, const QString& cellText)
{
    switch (CheckWeightedText(cellText.toStdString())) {
    case WeightedCheck::Accepted: return;
    case WeightedCheck::Invalid:
        ShowMessage(U("Número inválido. Digite novamente."));
        // The refused cell becomes the current one again, so that the user can retype it; its text
        // is not changed here.
        g->SetCurrent(col, row);
        g->setFocus();
        return;
    case WeightedCheck::NotWeighted: ValidaNumeroCelula(g, col, row, cellText); return;
    }
}

void ConnectNodeGrid(TStringGrid* g)
{
    // The handlers capture nothing and work on the grid they are handed, so they do not depend on
    // the window that connected them.
    g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        DrawWeightedCell(s, c, r, rc, st, p);
    };
    g->OnKeyPress = [](TStringGrid*, QChar& k) { FilterGridKey(k); };
    g->OnSetEditText = [](TStringGrid* s, int c, int r, const QString& v) {
        Guarded([&] { ValidateWeightedCell(s, c, r, v); });
    };
}

// Builds one row of four fields per axis, 26 units apart. `axes` may be at most 3, the rows of the
// field table; with 2 the z fields and metodo2 stay null, which later code has to allow for.
NodeGridWindow::NodeGridWindow(bool editing, int axes, QWidget* parent)
    : MethodWindow(NoChartShape(), parent), axes_(axes)
{
    SetHelpContext(160);
    SetClientSize(680, 440);
    QWidget* p = MainTab;
    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 664, 20 + 26 * axes + 30), "GroupBox1");
    // The table holds the addresses of the member pointers, so the loop below can store each new
    // control in its member.
    TRxCalcEdit** fields[3][4] = {{&xi, &xf, &nx, &hx}, {&yi, &yf, &ny, &hy}, {&zi, &zf, &nz, &hz}};
    for (int r = 0; r < axes; ++r) {
        const char L = "XYZ"[r], l = "xyz"[r];
        const int y = 20 + 26 * r;
        const std::string s(1, L), t(1, l);
        MakeLabel(GroupBox1, U(s + " inicial:"), QRect(8, y + 2, 62, 18));
        *fields[r][0] = MakeRealField(GroupBox1, (t + "i").c_str(), QRect(72, y, 96, 21));
        MakeLabel(GroupBox1, U(s + " final:"), QRect(174, y + 2, 52, 18));
        *fields[r][1] = MakeRealField(GroupBox1, (t + "f").c_str(), QRect(228, y, 96, 21));
        MakeLabel(GroupBox1, U("Número de Pontos(n" + t + "):"), QRect(330, y + 2, 136, 18));
        *fields[r][2] = MakeIntegerField(GroupBox1, ("n" + t).c_str(), QRect(468, y, 60, 21));
        MakeLabel(GroupBox1, U("Passo(h" + t + "):"), QRect(534, y + 2, 62, 18));
        *fields[r][3] = MakeRealField(GroupBox1, ("h" + t).c_str(), QRect(598, y, 58, 21));
        (*fields[r][0])->SetZeroEmpty(false);
        (*fields[r][1])->SetZeroEmpty(false);
    }
    CBTrapezios = MakeCheckBox(p, "CBTrapezios", U("Só Usar Regra dos Trapézios"), QRect(8, 0, 260, 18), false);
    // The 10 x 10 rectangles are placeholders until LayOut sets the real geometry.
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(0, 0, 10, 10));
    metodo = MakeLabel(p, U("Método Usado:"), QRect(0, 0, 10, 10), "metodo");
    metodo1 = MakeLabel(p, QString(), QRect(0, 0, 10, 10), "metodo1");
    if (axes == 3) metodo2 = MakeLabel(p, QString(), QRect(0, 0, 10, 10), "metodo2");
    somatorio = MakeResultLabel(p, "somatorio", U("Valor do Somatório:"), QRect(0, 0, 10, 10));
    (void)editing;
    // AxisAt copies the member pointers, so this reset has to come after the fields exist.
    for (int k = 0; k < axes; ++k) {
        AxisFields e = AxisAt(k);
        for (TRxCalcEdit* f : {e.xi, e.xf, e.n, e.h}) {
            f->setEnabled(true);
            f->SetValue(0);
        }
    }
}

// These headers end in a blank, so reading them as coefficients gives 0 until BuildNodeFrame has
// written the digits.
void InitialNodeFrame(TStringGrid* d)
{
    d->SetColCount(6);
    d->SetRowCount(6);
    d->SetFixedCols(2);
    d->SetFixedRows(2);
    d->SetCurrent(2, 2);
    NodeGridCorners(d);
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        d->SetCells(k + 1, 0, "X(" + n + ")= ");
        d->SetCells(0, k + 1, "Y(" + n + ")= ");
        d->SetCells(k + 1, 1, "Cx(" + n + ")= ");
        d->SetCells(1, k + 1, "Cy(" + n + ")= ");
    }
}

// Any k other than 0 and 1 gives the z fields, which are null in a window of two axes; k must stay
// below the axis count given to the constructor.
AxisFields NodeGridWindow::AxisAt(int k) const
{
    if (k == 0) return {xi, xf, nx, hx};
    if (k == 1) return {yi, yf, ny, hy};
    return {zi, zf, nz, hz};
}

namespace {
// The order must match the indices of AxisAt, since one k selects both the message and the fields.
const FourValueAxis kAxisTexts[3] = {FourValueAxis::AxisX, FourValueAxis::AxisY,
                                            FourValueAxis::AxisZ};
}  // namespace

bool NodeGridWindow::AcceptAxes(FourValues* v, int count)
{
    // All axes are read before the first check, so v holds the typed values of every one even when
    // an axis is refused.
    for (int k = 0; k < count; ++k) v[k] = AxisAt(k).Read();
    for (int k = 0; k < count; ++k)
        if (!FourValuesAccepted(v[k])) {
            ShowMessage(U(FourValueMessage(kAxisTexts[k])));
            AxisAt(k).xi->setFocus();
            return false;
        }
    return true;
}

// Expects the values that AcceptAxes has read and accepted. v is completed in place, so the caller
// goes on with the same numbers that the fields now show.
void NodeGridWindow::CompleteAcceptedAxes(FourValues* v, int count)
{
    for (int k = 0; k < count; ++k) {
        CompleteAcceptedFourValues(v[k], {false, false, false});
        RepeatCountAndStep(v[k]);
        AxisAt(k).Write(v[k]);
    }
}

bool NodeGridWindow::CompleteAxes(int count, bool calculating)
{
    FourValues v[3];
    for (int k = 0; k < count; ++k) v[k] = AxisAt(k).Read();
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    const int refused = ::CompleteAxes(v, count, !calculating);
    if (refused >= 0) {
        if (calculating) ShowMessage(U(FourValueMessage(kAxisTexts[refused])));
        AxisAt(refused).xi->setFocus();
        return false;
    }
    // The fields are written once all axes have passed, so a refusal leaves what the user typed.
    for (int k = 0; k < count; ++k) AxisAt(k).Write(v[k]);
    return true;
}

void NodeGridWindow::InitialLabels()
{
    Integral->SetCaption(U("Valor da Integral:"));
    somatorio->SetCaption(U("Valor do Somatório:"));
    metodo->SetCaption(U("Método Usando:"));
    metodo1->SetCaption(QString());
    if (metodo2) metodo2->SetCaption(QString());
}

// The trapezoid choice is locked along with the calculate button, so that neither can be used
// during a run; the other buttons are left alone.
void NodeGridWindow::SetBusy(bool yes)
{
    CBTrapezios->setEnabled(!yes);
    Calcula->setEnabled(!yes);
}

// Goes by the present column and row counts, so it belongs after a change of the grid's size.
// Widths and heights the user dragged are lost.
void NodeGridWindow::ApplyDefaultSizes(TStringGrid* g)
{
    for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, g->DefaultColWidth());
    for (int r = 0; r < g->RowCount(); ++r) g->SetRowHeights(r, g->DefaultRowHeight());
}

void NodeGridWindow::RefuseGrid(int64_t Nx, int64_t Ny)
{
    // The 2 stands for the coordinate and the header lines: 100 x 50 nodes need 102 x 52 cells.
    // The check belongs before BuildNodeFrame, which narrows these counts to int.
    CheckTableCells(Nx + 2, Ny + 2);
}

// Everything below the grid is placed from base = 314, and the grid takes the height between `top`
// and 6 units above that: top = 110 leaves it 198.
void NodeGridWindow::LayOut(QWidget* grid, int top, int signs, const QString& head, const QString& integrand)
{
    QWidget* p = MainTab;
    const int base = 418 - 104;
    grid->setGeometry(8, top, 664, base - top - 6);
    auto* z = MakeLabel(p, head, QRect(8, base + 8, 24, 20), "Label11");
    z->setFont(MakeFont(QStringLiteral("Arial"), -13));
    for (int k = 0; k < signs; ++k) {
        // In the Symbol font this letter is drawn as an integral sign.
        auto* s = MakeLabel(p, QStringLiteral("ò"), QRect(30 + 14 * k, base - 2, 16, 36), ("Label2" + std::to_string(k)).c_str());
        s->setFont(MakeFont(QStringLiteral("Symbol"), -21));
    }
    // The decoration and the check box end before the result labels begin,
    // so that neither runs into them at any window scale.
    auto* f = MakeLabel(p, integrand, QRect(34 + 14 * signs, base + 8, 162 - 14 * signs, 20), "Label12");
    f->setFont(MakeFont(QStringLiteral("Arial"), -13));
    // The integrand text ends at 196 whatever the number of signs, since 34 + 14 signs + 162 - 14
    // signs = 196; the check box ends there too, at 8 + 188, and the labels begin at 200.
    CBTrapezios->setGeometry(8, base + 44, 188, 18);
    int y = base + 2;
    for (TLabel* l : {Integral, metodo, metodo1, metodo2, somatorio}) {
        // A missing metodo2 takes no line: somatorio then moves up from base + 82 to base + 62.
        if (!l) continue;
        l->setGeometry(200, y, 296, 18);
        y += 20;
    }
    Calcula->setGeometry(500, base + 2, 172, 26);
    Novo->setGeometry(500, base + 34, 172, 26);
    Sair->setGeometry(500, base + 66, 172, 26);
}
