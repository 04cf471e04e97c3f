/*
 * Provides the shared parts of windows that work on equally spaced tables: building the fields and
 * grids, completing the four table values, reading the Y cells and showing the differences.
 * Control runs from the fields to a checked point count, from there to the grid layout, and then
 * from the Y cells through a DifferenceTable into the grid d. The interpolation class adds the
 * result labels and the listing on top. The build methods must run before the others, which use
 * the controls without checking them.
 */
#include "methods/interpolation/EqualStepWindow.h"
#include "framework/AxisFields.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/AxisCompletion.h"
#include "methods/interpolation/GregorySeries.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <cmath>

namespace interpolation {

WindowShape NoChartPage()
{
    WindowShape shape;
    shape.ChartPage = false;
    shape.ChartButton = false;
    return shape;
}

namespace {
const char* const kTableHint =
    "Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
    "Basta entrar com 3 valores, o quarto é calculado automáticamente.";
}  // namespace

EqualStepWindow::EqualStepWindow(const WindowShape& shape, QWidget* parent) : MethodWindow(shape, parent) {}

void EqualStepWindow::BuildTableFields(QWidget* page, const QRect& group, int top)
{
    GroupBox1 = MakeGroup(page, U("Entre com a &Tabela:"), group, "GroupBox1");
    SetControlHint(GroupBox1, U(kTableHint));
    SetControlShowHint(GroupBox1, true);
    const int w = group.width();
    const int slot = (w - 16) / 4;
    auto makeField = [&](int k, const char* name, const char* caption, bool integer) {
        const int x = 8 + k * slot;
        // The third caption is longer, so its label is wider and its field narrower: with a slot
        // of 190 the field is 190 - 112 - 10 = 68 wide instead of 118.
        const int lw = k == 2 ? 112 : 62;
        MakeLabel(GroupBox1, U(caption), QRect(x, top + 3, lw, 18));
        const QRect g(x + lw + 2, top, slot - lw - 10, 22);
        TRxCalcEdit* f = integer ? MakeIntegerField(GroupBox1, name, g) : MakeRealField(GroupBox1, name, g);
        f->SetZeroEmpty(false);
        return f;
    };
    xi = makeField(0, "xi", "X inicial:", false);
    xf = makeField(1, "xf", "X final:", false);
    n = makeField(2, "n", "Número de Pontos:", true);
    h = makeField(3, "h", "Passo(h):", false);
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
}

void EqualStepWindow::BuildDifferenceGrid(QWidget* parent, const QRect& geom)
{
    d = MakeResultGrid(parent, "d", geom);
    d->SetOption(goEditing, false);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    // Column 0 of the header row is left out because it holds the plain text "Tabela:", which the
    // operator letters' font would garble.
    d->SetSymbolCells([](int col, int row) { return row == 0 && col > 0; });
}

void EqualStepWindow::dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                QPainter* canvas)
{
    DesenhaCelula(grid, col, row, rect, state, canvas);
}

bool EqualStepWindow::CompleteTable(TableRule rule, bool message, bool focusOnRefusal)
{
    const AxisFields axis{xi, xf, n, h};
    // The rule works on a copy of the four values, so a refusal leaves the fields as the user
    // typed them; they are written only after the rule accepts.
    FourValues v = axis.Read();
    bool ok = false;
    switch (rule) {
    case TableRule::V2: ok = FourValueRuleV2(v); break;
    case TableRule::V3: ok = FourValueRuleV3(v); break;
    case TableRule::V3WithoutTolerance: {
        // Without the two tolerances, values close to the computed ones are not accepted as they
        // stand.
        FourValueOptions exact;
        exact.EndTolerance = false;
        exact.StepTolerance = false;
        ok = CompletaQuatroValores(v, exact);
        break;
    }
    case TableRule::V4: ok = FourValueRuleV4(v); break;
    }
    if (!ok) {
        // Refuse handles both the focus and the message; without focus the message is shown here,
        // and with neither the caller learns of the refusal only from the result.
        if (focusOnRefusal) axis.Refuse(FourValueAxis::Points, message);
        else if (message) ShowMessage(U(FourValueMessage(FourValueAxis::Points)));
        return false;
    }
    axis.Write(v);
    return true;
}

int EqualStepWindow::PointCount() const
{
    const Extended v = n->Value();
    // Tested before rounding so that a huge value never reaches the cast to int, and written with
    // a negation so that NaN is refused too. The largest count is 3161, since 3162 * 3162 =
    // 9,998,244 cells fit under the cap and 3163 * 3163 do not.
    if (!(v < 3161.5L)) throw Exception(kTableCapMessage);
    const int N = static_cast<int>(RoundToInt64(v));
    if (!DifferenceGridFits(N)) throw Exception(kTableCapMessage);
    return N;
}

void EqualStepWindow::LayoutTableGrid(int N)
{
    y->SetCells(0, 0, "Funcao:");
    y->SetRowCount(3);
    y->SetColCount(N + 1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 2);
    const Extended a = xi->Value(), b = xf->Value(), p = h->Value();
    for (int i = 1; i <= N; ++i) {
        y->SetCells(i, 0, "  " + std::to_string(i));
        // The ends are taken from the fields rather than computed, so rounding in the step cannot
        // shift X final. The first test wins when N is 1, which then shows X inicial. In between,
        // xi = 0 and h = 0.5 give 1 for point 3.
        const Extended x = i == 1 ? a : i == N ? b : a + p * static_cast<Extended>(i - 1);
        y->SetCells(i, 1, " X" + std::to_string(i) + " = " + FormataNumero(x));
    }
}

void EqualStepWindow::LayoutCreation(DifferenceKind kind)
{
    // The fixed counts go to 0 before the resize and are set again after it, so the new size never
    // has to agree with the counts left from before.
    y->SetFixedRows(0);
    y->SetFixedCols(0);
    y->SetSize(6, 3);
    y->SetFixedRows(2);
    y->SetFixedCols(1);
    y->SetCells(0, 0, "Funcao:");
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 2);
    d->SetSize(6, 6);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    // Five columns are labelled whatever the kind, matching the 6 by 6 size with its label row and
    // column.
    for (int i = 1; i <= 5; ++i) {
        y->SetCells(i, 0, "  " + std::to_string(i));
        y->SetCells(i, 1, " X" + std::to_string(i) + " = ");
        y->SetCells(i, 2, "");
        d->SetCells(i, 0, DifferenceHeader(kind, i, false));
        d->SetCells(0, i, " Y" + std::to_string(i));
    }
}

void EqualStepWindow::ReadYCells(int N, int row, DifferenceTable& table)
{
    for (int i = 1; i <= N; ++i) {
        Extended v = 0;
        // The replacement is also written to the grid, so the user sees the value the calculation
        // used. The table must already have been Reset to at least N points, since Y(i) does not
        // check its index.
        if (!CellNumber(y, i, row, v)) {
            y->SetCells(i, row, "0");
            v = 0;
        }
        table.Y(i) = v;
    }
}

void EqualStepWindow::WriteHeaders(DifferenceKind kind, int from, int to, bool trailingBlanks)
{
    for (int k = from; k <= to; ++k) d->SetCells(k, 0, DifferenceHeader(kind, k, trailingBlanks));
}

void EqualStepWindow::WriteDifferences(DifferenceTable& table)
{
    // Each value is shown as soon as it is stored, so an arithmetic fault leaves the differences
    // before it visible in the grid.
    table.Compute([this](int k, int j, Extended v) { d->SetCells(k, j, FormataNumero(v)); });
}

void EqualStepWindow::WriteStoredDifferences(const DifferenceTable& table)
{
    // Only reads the table, so it does no difference arithmetic and needs Compute to have run
    // first. Cells outside an order's rows are not touched and keep their text.
    for (int k = 1; k <= table.Orders(); ++k)
        for (int j = table.FirstRow(k); j <= table.LastRow(k); ++j) d->SetCells(k, j, FormataNumero(table.At(k, j)));
}

void EqualStepWindow::ClearDifferenceColumns(DifferenceKind kind, int N, int cols)
{
    // Since cols includes the label column, the last column kept is cols - 1; column cols is
    // emptied as well before the count is set.
    for (int k = 1; k <= cols; ++k) {
        d->SetCells(k, 0, DifferenceHeader(kind, k, true));
        for (int j = 1; j <= N; ++j) d->SetCells(k, j, "");
    }
    d->ResetRowHeights();
    d->ResetColWidths();
    d->SetColCount(cols);
}

void EqualStepWindow::ResetTableGridSizes()
{
    y->ResetColWidths();
    y->ResetRowHeights();
}

EqualStepInterpolationWindow::EqualStepInterpolationWindow(const WindowShape& shape, QWidget* parent)
    : EqualStepWindow(shape, parent)
{
}

void EqualStepInterpolationWindow::BuildResultPart(QWidget* parent, int top, const QRect& listing,
                                                   const QString& uCaption)
{
    MakeLabel(parent, uCaption, QRect(8, top + 3, 220, 18));
    u = MakeRealField(parent, "u", QRect(230, top, 160, 22));
    u->SetZeroEmpty(false);
    interpolado = MakeResultLabel(parent, "interpolado", U("Valor Interpolado:"), QRect(400, top + 3, 380, 18));
    Metodo = MakeLabel(parent, U("Método:"), QRect(400, top + 23, 380, 18), "Metodo");
    l = new TMemo(parent);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(listing);
    l->SetReadOnly(true);
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->Add(U(GregoryListingHeading()));
    l->Add(U(GregoryListingRule()));
}

void EqualStepInterpolationWindow::ApplyCreationDefaults(DifferenceKind kind)
{
    // Enabling and zeroing come before the layout, and the baseline marks come last so that they
    // take in the finished creation texts.
    for (TRxCalcEdit* f : {xi, xf, h, n, u}) {
        f->setEnabled(true);
        f->SetValue(0);
    }
    y->setEnabled(true);
    l->setEnabled(true);
    d->SetOption(goEditing, false);
    ClearResultLabels();
    NumeroCalculo = 0;
    y->SetOption(goEditing, true);
    LayoutCreation(kind);
    y->MarkBaseline();
    d->MarkBaseline();
}

void EqualStepInterpolationWindow::ClearResultLabels()
{
    interpolado->SetCaption(U("Valor Interpolado:"));
    Metodo->SetCaption(U("Método:"));
}

void EqualStepInterpolationWindow::ShowResult(Extended uValue, Extended value, const std::string& method,
                                              int terms, const std::string& closing, const QString& valueCaption,
                                              const QString& methodLabel)
{
    // Uses NumeroCalculo as it stands, so the caller must have advanced it for this calculation.
    // The listing keeps growing, while the two labels show only the latest result.
    l->Add(U(GregoryListingLine(NumeroCalculo, uValue, value, method, terms, closing,
                                 [](Extended v) { return FormataNumero(v); })));
    interpolado->SetCaption(valueCaption + U(FormataNumero(value)));
    Metodo->SetCaption(methodLabel);
}

void EqualStepInterpolationWindow::PrepareGrids(int N, DifferenceKind kind, bool emptyRows)
{
    LayoutTableGrid(N);
    // The grid has (N + 1) squared cells, so N should come from PointCount, which refuses counts
    // above the cap.
    d->SetSize(N + 1, N + 1);
    d->SetCells(0, 0, "Tabela:");
    for (int i = 1; i <= N; ++i) {
        d->SetCells(i, 0, DifferenceHeader(kind, i, false));
        d->SetCells(0, i, " Y" + std::to_string(i));
        // Without emptyRows the differences of an earlier calculation stay under the new headers.
        if (emptyRows)
            for (int c = 1; c <= N; ++c) d->SetCells(c, i, "");
    }
}

void EqualStepInterpolationWindow::ClampTerms(TRxCalcEdit* field, Extended m)
{
    // Read before the limits change, so the test sees the value the user left and not one the
    // field may have adjusted. With m = 4, both 0 and 6 become 4, while 2 stays.
    const Extended v = field->Value();
    field->SetMinValue(1);
    field->SetMaxValue(m);
    if (v <= 0 || v > m) field->SetValue(m);
}

void EqualStepInterpolationWindow::ComputeDifferenceGrid(int N, DifferenceKind kind, DifferenceTable& table)
{
    // N columns hold the labels and orders 1 to N - 1, which is all that N points can have; a
    // single point still gets two columns.
    const int cols = std::max(N, 2);
    d->SetSize(cols, N + 1);
    d->setEnabled(true);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    // Reset must come before ReadYCells, because it sizes the store and sets every value to 0.
    table.Reset(kind, N);
    ReadYCells(N, 2, table);
    for (int i = 1; i <= N; ++i) d->SetCells(0, i, " Y" + std::to_string(i));
    // Emptied first because the differences fill only a triangle: for 5 forward points, order 4
    // writes row 1 alone, and the other rows would keep old numbers.
    for (int k = 1; k <= cols; ++k) {
        d->SetCells(k, 0, DifferenceHeader(kind, k, true));
        for (int j = 1; j <= N; ++j) d->SetCells(k, j, "");
    }
    WriteDifferences(table);
}

}  // namespace interpolation
