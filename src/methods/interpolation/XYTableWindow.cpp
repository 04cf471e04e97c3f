/*
 * Provides the common part of the windows that interpolate on an x-y table: the input grid y, the
 * point fields, the listing and the result grid y1. X values occupy row 0 and Y values column 0,
 * and the corner holds a caption that the handlers keep restoring. Entering the table sizes both
 * grids from the counts; ReadTable turns the cells into vectors and refuses repeated abscissas;
 * WriteResultGrid shows the table again with the interpolated row and column in place. Derived
 * windows build the widgets first, then apply the defaults.
 */
#include "methods/interpolation/XYTableWindow.h"
#include "platform/GridLimits.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "methods/interpolation/TwoDimensionalLagrange.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace interpolation {

const char* const XYTableWindow::kCaption = " Y  \\  X ";

namespace {
const QColor kCream(255, 251, 240);
const QColor kMoneyGreen(192, 220, 192);

// A blank or unreadable cell equals nothing, not even 0. The comparison is exact, so a cell
// matches only if its text reads back as precisely v.
bool CellEquals(const TStringGrid* g, int col, int row, Extended v)
{
    const std::string t = g->CellUtf8(col, row);
    if (QString::fromStdString(t).trimmed().isEmpty()) return false;
    Extended x = 0;
    return TryStrToFloat(QString::fromStdString(t).trimmed().toStdString(), x) && x == v;
}
}  // namespace

// Creates no table widgets; a derived constructor has to call BuildXYTable before it touches them.
XYTableWindow::XYTableWindow(const WindowShape& shape, QWidget* parent) : MethodWindow(shape, parent) {}

// The page is stacked from top to bottom through top. Heights of 180, 90 and 120 put the point
// fields at 250, the buttons at 278, the listing at 310 and the result grid at 406, ending at 526.
void XYTableWindow::BuildXYTable(QWidget* page, int gridHeight, int listingHeight, int resultHeight,
                                 const char* heading, int width, const char* nyLabel, const char* uyLabel)
{
    const int w = width;
    GroupBox1 = MakeGroup(page, U("Entre com a &Tabela:"), QRect(8, 4, w, gridHeight + 60), "GroupBox1");
    MakeLabel(GroupBox1, U("Número de Valores no Eixo X:"), QRect(8, 25, 190, 18), "Label3");
    nx = MakeIntegerField(GroupBox1, "nx", QRect(200, 22, 60, 22));
    MakeLabel(GroupBox1, U("Número de Valores no Eixo Y:"), QRect(290, 25, 190, 18), nyLabel);
    ny = MakeIntegerField(GroupBox1, "ny", QRect(482, 22, 60, 22));
    for (TRxCalcEdit* f : {nx, ny}) f->SetZeroEmpty(false);
    nx->OnExit = [this](QObject*) { Guarded([this] { nxExit(); }); };
    ny->OnExit = [this](QObject*) { Guarded([this] { nyExit(); }); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 52, w - 16, gridHeight));
    // No fixed row or column: the user types the X values into row 0 and
    // the Y values into column 0.
    y->SetFixedCols(0);
    y->SetFixedRows(0);
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->SetOption(goTabs, true);
    y->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        yDrawCell(g, c, r, rc, st, p);
    };
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    y->OnExit = [this](TStringGrid*) { yExit(); };
    // The corner keeps its caption: no key reaches it, and every edit puts it back.
    y->OnKeyPress = [this](TStringGrid* g, QChar& k) {
        // A null character swallows the key.
        if (g->Col() == 0 && g->Row() == 0) k = QChar();
        else yKeyPress(g, k);
    };
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) {
        if (c != 0 || r != 0) ySetEditText(g, c, r, v);
        g->SetCells(0, 0, kCaption);
    };

    int top = gridHeight + 70;
    MakeLabel(page, U("Valor de x onde se vai interpolar:"), QRect(8, top + 3, 220, 18), "Label5");
    ux = MakeRealField(page, "ux", QRect(230, top, 140, 22));
    MakeLabel(page, U("Valor de y onde se vai interpolar:"), QRect(390, top + 3, 220, 18), uyLabel);
    uy = MakeRealField(page, "uy", QRect(w - 132, top, 140, 22));
    for (TRxCalcEdit* f : {ux, uy}) f->SetZeroEmpty(false);
    top += 28;
    interpolado = MakeResultLabel(page, "interpolado", U("Valor Interpolado:"), QRect(8, top + 3, 420, 18));
    // The last button ends at w - 92 + 100 = w + 8, level with the right edge of the group box,
    // which starts at 8 and is w wide.
    Calcula->setGeometry(w - 308, top, 100, 26);
    Novo->setGeometry(w - 200, top, 100, 26);
    Sair->setGeometry(w - 92, top, 100, 26);
    top += 32;
    l = new TMemo(page);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(8, top, w, listingHeight);
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->Add(U(heading));
    l->Add(QString(100, QLatin1Char('-')));
    top += listingHeight + 6;
    y1 = MakeResultGrid(page, "y1", QRect(8, top, w, resultHeight));
    y1->SetFixedCols(0);
    y1->SetFixedRows(0);
    y1->SetOption(goEditing, false);
    y1->SetDefaultColWidth(44);
    y1->SetDefaultRowHeight(18);
    y1->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        y1DrawCell(g, c, r, rc, st, p);
    };
    y1->OnEnter = [this](TStringGrid*) { y1Enter(); };
}

void XYTableWindow::nxExit()
{
    if (nx->Value() < 2) {
        ShowMessage(U("Número de Valores no Eixo X (nx) inválido digite novamente."));
        nx->setFocus();
    }
}

void XYTableWindow::nyExit()
{
    if (ny->Value() < 2) {
        ShowMessage(U("Número de Valores no Eixo Y (ny) inválido digite novamente."));
        ny->setFocus();
    }
}

// The negated test refuses a NaN as well as a count too large, and keeps the cast within the range
// of int. There is no lower limit here; callers check for at least 2 first.
int XYTableWindow::CountX() const
{
    if (!(nx->Value() < 3'000'000)) throw Exception(kTableCapMessage);
    return static_cast<int>(RoundToInt64(nx->Value()));
}

int XYTableWindow::CountY() const
{
    if (!(ny->Value() < 3'000'000)) throw Exception(kTableCapMessage);
    return static_cast<int>(RoundToInt64(ny->Value()));
}

// Returns false, with the focus on the first count below 2, before anything is resized. A
// calculation can call it too, to make the grid match the counts before reading.
bool XYTableWindow::yEnter()
{
    if (nx->Value() < 2) {
        nx->setFocus();
        return false;
    }
    if (ny->Value() < 2) {
        ny->setFocus();
        return false;
    }
    const int a = CountX(), b = CountY();
    // Both grids stay within the cap with the inserted row and column.
    CheckTableCells(a + 2, b + 2);
    y->SetCells(0, 0, kCaption);
    y->SetSize(a + 1, b + 1);
    // Moves the cursor off the corner, which is not a cell to type in.
    if (y->Col() == 0 && y->Row() == 0) y->SetCurrent(1, 0);
    y1->SetCells(0, 0, kCaption);
    // Keeps the extra row a result may have inserted: for b = 3, a grid of 4 or 5 rows stays as it
    // is and any other size becomes 4. Columns follow the same rule, so re-entering the table does
    // not cut off the last result.
    const int rows = y1->RowCount() >= b + 1 && y1->RowCount() <= b + 2 ? y1->RowCount() : b + 1;
    const int cols = y1->ColCount() >= a + 1 && y1->ColCount() <= a + 2 ? y1->ColCount() : a + 1;
    y1->SetSize(cols, rows);
    if (y1->Col() == 0 && y1->Row() == 0) y1->SetCurrent(1, 0);
    return true;
}

void XYTableWindow::yExit() { y->SetCells(0, 0, kCaption); }
void XYTableWindow::y1Enter() { y1->SetCells(0, 0, kCaption); }

void XYTableWindow::yDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                              QPainter* canvas)
{
    // A default QColor is invalid; selected cells and the inner value cells are passed on with it,
    // so only the corner and the axis cells get a colour of their own.
    QColor fill;
    if (!(state & gdSelected)) {
        if (col == 0 && row == 0) fill = QGuiApplication::palette().color(QPalette::Button);
        else if (col == 0 || row == 0) fill = kCream;
    }
    DesenhaCelula(grid, col, row, rect, state, canvas, fill);
}

void XYTableWindow::y1DrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                               QPainter* canvas)
{
    QColor fill;
    if (!(state & gdSelected)) {
        if (col == 0 && row == 0) fill = QGuiApplication::palette().color(QPalette::Button);
        else if (col == 0 || row == 0) fill = kCream;
        // Marks the whole column under an X equal to ux and the whole row beside a Y equal to uy,
        // over the cream of the axes. The fields are read while painting, so the marks follow what
        // they hold now, not the last calculation.
        if ((col != 0 && CellEquals(grid, col, 0, ux->Value())) || (row != 0 && CellEquals(grid, 0, row, uy->Value())))
            fill = kMoneyGreen;
    }
    DesenhaCelula(grid, col, row, rect, state, canvas, fill);
}

// Fills X with a values, Y with b values and Z row by row. Both axes are checked before any value
// cell is read, so a refused table has had at most its axis cells altered.
bool XYTableWindow::ReadTable(int a, int b, std::vector<Extended>& X, std::vector<Extended>& Y,
                              std::vector<Extended>& Z)
{
    auto le = [this](int c, int r) {
        Extended v = 0;
        if (!CellNumber(y, c, r, v)) {
            // A cell that gives no number counts as 0 and is rewritten, so the grid shows what was
            // used. Two blank X cells thus become equal zeros and are refused below.
            y->SetCells(c, r, "0");
            v = 0;
        }
        return v;
    };
    X.assign(static_cast<std::size_t>(a), 0);
    Y.assign(static_cast<std::size_t>(b), 0);
    for (int j = 1; j <= a; ++j) X[static_cast<std::size_t>(j - 1)] = le(j, 0);
    for (int k = 1; k <= b; ++k) Y[static_cast<std::size_t>(k - 1)] = le(0, k);
    int i = 0, j = 0;
    if (LastEqualPair(X, i, j)) {
        ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é igual ao X[" + std::to_string(j)
                      + "], troque um dos valores."));
        y->setFocus();
        return false;
    }
    if (LastEqualPair(Y, i, j)) {
        ShowMessage(U("Valores de Y com erro. Y[" + std::to_string(i) + "] é igual ao Y[" + std::to_string(j)
                      + "], troque um dos valores."));
        y->setFocus();
        return false;
    }
    // Row k starts at (k - 1) * a. With a = 4 the cell in column 2, row 3 goes to index 2 * 4 + 1
    // = 9; WriteResultGrid reads with the same formula.
    Z.assign(static_cast<std::size_t>(a) * static_cast<std::size_t>(b), 0);
    for (int k = 1; k <= b; ++k)
        for (int c = 1; c <= a; ++c)
            Z[static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(a) + static_cast<std::size_t>(c - 1)] = le(c, k);
    return true;
}

// R holds one value for each Y, shown in the column of x, and C one for each X, shown in the row
// of yv.
void XYTableWindow::WriteResultGrid(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                                    const std::vector<Extended>& Z, const std::vector<Extended>& R,
                                    const std::vector<Extended>& C, Extended x, Extended yv, Extended z)
{
    const int a0 = static_cast<int>(X.size()), b0 = static_cast<int>(Y.size());
    const InsertPlace pa = PlaceAmong(X, x), pb = PlaceAmong(Y, yv);
    const int a = pa.index, b = pb.index;
    // The grid grows by a column or row only where the point's coordinate is not already in the
    // table.
    y1->SetSize(a0 + 1 + (pa.isNew ? 1 : 0), b0 + 1 + (pb.isNew ? 1 : 0));
    y1->SetCells(0, 0, y->Cells(0, 0));
    y1->SetCells(a, b, FormataNumero(z));
    y1->SetCells(0, b, FormataNumero(yv));
    y1->SetCells(a, 0, FormataNumero(x));
    // Table columns from the insertion place on move one to the right. With three X values and a
    // new column at 3, columns 1 and 2 stay and the third moves to 4; row does the same downwards.
    auto col = [&](int j) { return j >= a && pa.isNew ? j + 1 : j; };
    auto row = [&](int k) { return k >= b && pb.isNew ? k + 1 : k; };
    for (int j = 1; j <= a0; ++j) {
        y1->SetCells(col(j), 0, FormataNumero(X[static_cast<std::size_t>(j - 1)]));
        y1->SetCells(col(j), b, FormataNumero(C[static_cast<std::size_t>(j - 1)]));
    }
    for (int k = 1; k <= b0; ++k) {
        y1->SetCells(0, row(k), FormataNumero(Y[static_cast<std::size_t>(k - 1)]));
        y1->SetCells(a, row(k), FormataNumero(R[static_cast<std::size_t>(k - 1)]));
    }
    // Written last on purpose: where x or yv already has its own column or row, the table's values
    // replace the interpolated ones put there above.
    for (int j = 1; j <= a0; ++j)
        for (int k = 1; k <= b0; ++k)
            y1->SetCells(col(j), row(k),
                         FormataNumero(Z[static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(a0)
                                         + static_cast<std::size_t>(j - 1)]));
}

void XYTableWindow::ResetGridSizes()
{
    for (TStringGrid* g : {y, y1}) {
        g->ResetColWidths();
        g->ResetRowHeights();
    }
}

// The size of 5 by 4 is the 4 X values and 3 Y values set here plus the axis column and row, so
// the numbers have to change together.
void XYTableWindow::ApplyCreationDefaults(std::initializer_list<TStringGrid*> grids)
{
    nx->SetValue(4);
    ny->SetValue(3);
    ux->SetValue(0);
    uy->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    NumeroCalculo = 0;
    for (TStringGrid* g : grids) {
        g->SetCells(0, 0, kCaption);
        g->SetSize(5, 4);
        g->SetCurrent(1, 0);
    }
}

}  // namespace interpolation
