/*
 * Differentiates a table of points through Newton's divided differences. CalculaClick brings the
 * fields into range, reads X and Y from grid y, shows the difference table in grid d and lists the
 * interpolated value and the derivatives in l. Orders above the first come from repetition: the
 * derivative is evaluated at each table point, and those values become the Y of a new difference
 * table. The number of points, the base point and the degree are tied together by LargestDegree,
 * and the field handlers reapply that bound as values change. Grid d draws its own column headers
 * with the divided-difference sign.
 */
#include "methods/differentiation/UDerDifDiv.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTable.h"
#include "methods/differentiation/PointTableGrid.h"
#include "methods/differentiation/PolynomialDerivatives.h"
#include "platform/GridLimits.h"
#include "platform/ui/QtText.h"
#include "numeric/InterpolatingPolynomial.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "framework/DividedDifferenceSign.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Builds the page, connects the events and sets up a table of 5 points. The starting values come
// after the handlers are attached and agree with what those would compute.
TfrmDerDifDiv::TfrmDerDifDiv(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmderdifdiv"));
    setWindowTitle(U("Derivação Numérica por Diferenças Divididas - Método de Newton"));
    SetHelpContext(140);
    SetClientSize(675, 440);
    PageControl1->setTabBarAutoHide(true);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com a &Tabela:"), QRect(6, 4, 657, 141), "GroupBox1");
    struct FieldSpec {
        const char* caption;
        const char* labelName;
        const char* name;
        int x;
    };
    const FieldSpec fields[] = {{"Número de Pontos:", "Label3", "SpinEdit1", 8},
                            {"Ordem da Derivada:", "Label4", "nDer", 170},
                            {"Fórmula até a Potência:", "Label6", "nTer", 332},
                            {"Ponto Base Inicial:", "Label2", "iInicial", 494}};
    // Runs parallel to fields: entry k receives the control described by fields[k], so the two
    // arrays must keep the same order.
    TRxCalcEdit** targets[] = {&SpinEdit1, &nDer, &nTer, &iInicial};
    for (int k = 0; k < 4; ++k) {
        MakeLabel(GroupBox1, U(fields[k].caption), QRect(fields[k].x, 17, 156, 16), fields[k].labelName);
        *targets[k] = MakeIntegerField(GroupBox1, fields[k].name, QRect(fields[k].x, 34, 150, 21));
        (*targets[k])->SetZeroEmpty(false);
    }
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 60, 641, 74));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(20);
    y->SetFontName(QStringLiteral("Arial"));
    y->SetFontHeight(9);
    y->SetOptions(DefaultGridOptions | goEditing | goTabs | goRowSizing | goColSizing | goRowMoving | goColMoving);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    // Tabbing goes from the order into the table and only then to the degree and the base point.
    setTabOrder(SpinEdit1, nDer);
    setTabOrder(nDer, y);
    setTabOrder(y, nTer);
    setTabOrder(nTer, iInicial);

    MakeLabel(p, U("Valor de x onde se vai derivar:"), QRect(8, 156, 180, 18), "Label5");
    u = MakeRealField(p, "u", QRect(190, 153, 140, 22));
    u->SetZeroEmpty(false);
    interpolado = MakeResultLabel(p, "interpolado", U("Valor interpolado:"), QRect(340, 156, 326, 18));
    // Calculo is the base window's own button under another name, so no second button is made.
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->setGeometry(8, 181, 104, 26);
    Novo->setGeometry(118, 181, 104, 26);
    Sair->setGeometry(228, 181, 104, 26);
    Label1 = MakeLabel(p, U("Tabela de Diferenças Divididas:"), QRect(8, 215, 190, 18), "Label1");
    Image1 = new QLabel(p);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(200, 214, 20, 20);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(DividedDifferenceSign()));
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    d = MakeResultGrid(p, "d", QRect(6, 236, 657, 112));
    d->SetOption(goEditing, false);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    // Cell painting goes through dDrawCell because the difference headers contain a drawn sign
    // that cell text alone does not provide.
    d->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        dDrawCell(g, c, r, rc, st, pt);
    };
    l = new TMemo(p);
    l->setObjectName(QStringLiteral("l"));
    // The listing starts clear below the table, whose rows fill its height
    // to the pixel.
    l->setGeometry(6, 350, 657, 86);
    l->setFont(MakeFont(QStringLiteral("Arial"), -9));
    l->setLineWrapMode(QPlainTextEdit::NoWrap);

    SpinEdit1->OnChange = [this](QObject*) { SpinEdit1Change(); };
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    nTer->OnEnter = [this](QObject*) { nTerEnter(); };
    iInicial->OnExit = [this](QObject*) { iInicialExit(); };
    nDer->OnExit = [this](QObject*) { nDerExit(); };

    // Creation (nDer and iInicial keep the 1 of the window's design).
    nDer->SetValue(1);
    // Set before the number of points, since a change of that number derives the degree from both:
    // 5 points from base 1 give the 4 set below.
    iInicial->SetValue(1);
    SpinEdit1->SetValue(5);
    nTer->SetValue(4);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    DefineNCalculos(0);
    l->Clear();
    l->Add(U("Valor de X onde se vai Derivar" + std::string(17, ' ') + "Valor Interpolado" + std::string(15, ' ')));
    l->Add(U(std::string(100, '-')));
    // Five points need a heading column plus orders 1 to 4, and a header row plus Y1 to Y5.
    // CalculaClick applies the same rule as n columns by n + 1 rows.
    d->SetSize(5, 6);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    y->SetCells(0, 0, "Funcao:");
    y->SetSize(6, 3);
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int c = 1; c <= 5; ++c) y->SetCells(c, 0, "  " + std::to_string(c));
    EmptyPointCells(y, 1, 5);
    for (int c = 1; c <= 4; ++c) {
        // The header of column c is its order. Order 1 has no number, so dDrawCell shows the sign
        // alone there.
        d->SetCells(c, 0, c == 1 ? std::string() : std::to_string(c));
        for (int k = 1; k <= 4; ++k) d->SetCells(k, c, "");
    }
    for (int c = 1; c <= 5; ++c) d->SetCells(0, c, " Y" + std::to_string(c));
    y->MarkBaseline();
    d->MarkBaseline();
}

// The points from the base to the end number n - base + 1, and they fix a polynomial of one degree
// less. With 5 points and base 2, points 2 to 5 allow degree 3.
Extended TfrmDerDifDiv::LargestDegree() const { return SpinEdit1->Value() - iInicial->Value(); }

// A degree that is zero, negative or too high becomes the largest possible, not the nearest bound.
// With the last point as base that largest degree is 0.
void TfrmDerDifDiv::DegreeLimits()
{
    const Extended larger = LargestDegree();
    if (nTer->Value() <= 0 || nTer->Value() > larger) nTer->SetValue(larger);
}

// The value is corrected before the field's own range is narrowed to the same limit.
void TfrmDerDifDiv::DegreeLimitsAndRange()
{
    DegreeLimits();
    nTer->SetMinValue(1);
    nTer->SetMaxValue(LargestDegree());
}

void TfrmDerDifDiv::SpinEdit1Change()
{
    AjustaFormatoCampo(SpinEdit1);
    // Each change of the number of points resets the degree to the largest, replacing a smaller
    // one that was typed.
    if (nTer && iInicial) nTer->SetValue(LargestDegree());
}

// Below 2 points there is no difference to form, so the user is sent back to the field; the limits
// are refreshed in either case.
void TfrmDerDifDiv::SpinEdit1Exit()
{
    if (SpinEdit1->Value() < 2) {
        ShowMessage(U("Valor do Número de Pontos (n) inválido digite novamente."));
        SpinEdit1->setFocus();
    }
    DegreeLimitsAndRange();
}

void TfrmDerDifDiv::nTerEnter()
{
    FormataCampo(nTer);
    DegreeLimitsAndRange();
}

// The base is brought into 1 to n first, because the limit on the degree depends on it. With 5
// points and base 3, a degree of 4 drops to 2. CalculaClick also calls this when the base is out
// of range.
void TfrmDerDifDiv::iInicialExit()
{
    if (iInicial->Value() <= 0) iInicial->SetValue(1);
    if (iInicial->Value() > SpinEdit1->Value()) iInicial->SetValue(SpinEdit1->Value());
    if (nTer->Value() > LargestDegree()) nTer->SetValue(LargestDegree());
    nTer->SetMinValue(1);
    nTer->SetMaxValue(LargestDegree());
}

// Zero is not accepted as an order: the listing of derivatives begins at 1, and the value itself
// has its own line and label.
void TfrmDerDifDiv::nDerExit()
{
    if (nDer->Value() <= 0) nDer->SetValue(1);
}

// Lays out the grid for the current number of points on entry. With fewer than 2 the focus goes
// back to the count and the grid is left untouched.
void TfrmDerDifDiv::yEnter()
{
    if (RoundToInt64(SpinEdit1->Value()) < 2) {
        SpinEdit1->setFocus();
        return;
    }
    LayoutPointGrid(y, PointCount(SpinEdit1));
}

// Paints d. Body cells and the heading column take the ordinary drawing; the headers of the
// difference columns get the sign with the order beside it.
void TfrmDerDifDiv::dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                              QPainter* canvas)
{
    canvas->setFont(grid->font());
    if (row != 0 || col < 1) {
        DesenhaCelula(grid, col, row, rect, state, canvas);
        return;
    }
    // The header of a difference column: the sign in a square 2 pixels
    // inside the cell's top and bottom, centred, then the order at its right.
    const QPalette& pal = grid->palette();
    const bool selected = (state & gdSelected) != 0;
    CellLook look = StateCellLook(pal, state);
    look.fill = pal.color(selected ? QPalette::Highlight : QPalette::Button);
    const int side = std::max(rect.height() - 4, 1);
    // One past the last pixel, unlike QRect::right(), which is one less; the centring sums below
    // rely on it.
    const int right = rect.left() + rect.width();
    // For a cell at left 100, 44 wide and 18 high, side is 14 and the box starts at (100 + 144 -
    // 14) / 2 = 115, ending at 129.
    const QRect box(static_cast<int>(std::nearbyint((rect.left() + right - side) / 2.0)), rect.top() + 2, side,
                       side);
    // The closure refers to box and pal by reference, so look must not be kept beyond this call.
    look.overFill = [&](QPainter* p) {
        p->fillRect(box, pal.color(QPalette::Button));
        DrawDividedDifferenceSign(p, box);
    };
    look.text = grid->Cells(col, row).trimmed();
    look.textColor = pal.color(selected ? QPalette::HighlightedText : QPalette::ButtonText);
    // In the same example the text starts at (100 + 144 + 18) / 2 = 131, 2 pixels after the sign.
    // In a column too narrow for that, the width below is held at 0.
    const int x = static_cast<int>(std::nearbyint((rect.left() + right + rect.height()) / 2.0));
    look.textRect = QRect(x, rect.top(), std::max(right - x, 0), rect.height());
    PaintCellLook(canvas, rect, look);
}

// Checks sizes and fields, reads the table, shows the differences and the interpolated value, then
// works up through the orders. The size checks come before the calculation number is taken or a
// grid is changed.
void TfrmDerDifDiv::CalculaClick()
{
    RunCalculation([this] {
        interpolado->SetCaption(U("Valor Interpolado:"));
        if (SpinEdit1->Value() < 2) {
            SpinEdit1->setFocus();
            return;
        }
        const int n = PointCount(SpinEdit1);
        // The table of n + 1 rows and n columns and the lines of the orders
        // must fit.
        CheckTableCells(n, n + 1);
        const int64_t K = RoundToInt64(nDer->Value());
        // One line is listed per order, so K lines must fit.
        if (!DerivativeLinesFit(K)) throw Exception(kTooManyLines);
        // A base point left out of 1..n (the field still focused, or fewer
        // points since) is brought in by the rule of leaving its field.
        if (iInicial->Value() < 1 || iInicial->Value() > SpinEdit1->Value()) iInicialExit();
        DefineNCalculos(NCalculos_ + 1);
        DegreeLimits();
        const int b = static_cast<int>(RoundToInt64(iInicial->Value()));
        int m = static_cast<int>(RoundToInt64(nTer->Value()));
        // A degree held up by the field's range stays within the rows the
        // table has from the base point.
        m = std::clamp(m, 0, n - b + 1);
        // The cells are put in order before PointRow reads them as numbers.
        RepairPointCells(y, n);
        const std::vector<Extended> x = PointRow(y, n, 1);
        int i = 0, j = 0;
        // X must increase strictly. Two equal values would put a zero in the divisor of a
        // difference, so equality is refused along with wrong order.
        if (interpolation::LastUnorderedPair(x, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é maior ou igual ao X["
                          + std::to_string(j) + "], troque um dos valores."));
            y->setFocus();
            return;
        }
        // The grid is resized and its body blanked before the new values arrive, since differences
        // fill only a triangle and old numbers would remain visible in the rest.
        d->SetRowCount(n + 1);
        d->SetColCount(n);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, "Tabela:");
        for (int r = 1; r <= n; ++r) {
            if (r <= n - 1) d->SetCells(r, 0, r == 1 ? std::string() : std::to_string(r));
            d->SetCells(0, r, " Y" + std::to_string(r));
            for (int c = 1; c < n; ++c) d->SetCells(c, r, "");
        }
        interpolation::DividedDifferences T;
        T.Reset(x, PointRow(y, n, 2));
        // Each difference is handed over as it is computed and written to the column of its order,
        // so the grid needs no second pass over T.
        T.Compute([this](int order, int tableRow, Extended v) { d->SetCells(order, tableRow, FormataNumero(v)); });
        const Extended x0 = u->Value();
        // A polynomial of degree m has m + 1 terms, hence the count passed here, while
        // DerivadaNewton below is given m itself.
        const Extended P = T.NewtonValue(b, m + 1, x0);
        l->Add(U(std::to_string(NCalculos_) + ")  X = " + FormataNumero(x0) + std::string(14, ' ')
                 + "Valor Interpolado Y = " + FormataNumero(P) + std::string(9, ' ')
                 + "Usando o método de Newton com potência até " + std::to_string(m) + " da diferenças divididas. "));
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(P)));

        // A long table or order lets the window answer (and be stopped) on
        // the way.
        RunControl& run = RunContract();
        AtRunStop([this] { l->Add(U(RunStopped::kMessage)); });
        // Holds the derivative at each table point, indexed from 0 like x, while the base b counts
        // from 1.
        std::vector<Extended> D(static_cast<std::size_t>(n), 0);
        // Each pass lists order s at x0 from the current T, then prepares T for the next order.
        // For K = 3 that means three lines and two rebuilt tables.
        for (int64_t s = 1; s <= K; ++s) {
            const Extended v = DerivadaNewton(T, b, m, x0, run);
            l->Add(U("     Derivada " + std::to_string(s) + ".a = " + FormataNumero(v)));
            // No order follows the last one, so the n evaluations and the rebuilding of the table
            // are skipped.
            if (s == K) break;
            // D is filled completely before T is rebuilt, because each evaluation still reads the
            // differences of the present order.
            for (int r = 0; r < n; ++r) D[static_cast<std::size_t>(r)] = DerivadaNewton(T, b, m, x[r], run);
            TabelaDifDivididas(T, x, D);
            run.PumpAndCheck();
        }
        // Reached when every order has been listed; the focus returns to x, ready for another
        // point on the same table.
        u->setFocus();
    });
}
