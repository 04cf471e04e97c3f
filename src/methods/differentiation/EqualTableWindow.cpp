/*
 * Takes in an equally spaced table, keeps its grid and point list in step with the four values,
 * and hands Y values and a table point to a calculation. Entering the grid completes the four
 * values, writes them back and rebuilds the columns, with a hook for derived windows on either
 * side. A calculation instead takes the fields as they stand: check, size limit, Y cells, then the
 * point, in that order. The point list is refilled both on focus and at a calculation, and its
 * shown text, not its selected item, decides the point.
 */
#include "methods/differentiation/EqualTableWindow.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTable.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

// Items of the point list drawn right-aligned, a margin of about ten blanks
// kept free on the right for the drop-down button.
class RightAlignedItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // Only the style option used for drawing is padded; the item's own text stays without the
        // blanks, so it can still be shown in the text box and read as a number.
        option->text += QStringLiteral("          ");
    }
};

// The list widens itself until its widest item, with the margin, fits.
void WidenToItems(TComboBox* u)
{
    const QFontMetrics fm(u->font());
    int largest = 0;
    for (int i = 0; i < u->count(); ++i)
        largest = std::max(largest, fm.horizontalAdvance(QStringLiteral(" ") + u->itemText(i) + QStringLiteral("          ")));
    // The list only grows here; shorter items later leave the width as it is.
    if (largest >= u->width()) u->resize(largest + 1, u->height());
}

}  // namespace

EqualTableWindow::EqualTableWindow(const WindowShape& shape, QWidget* parent) : MethodWindow(shape, parent) {}

void EqualTableWindow::MakeTableInput(QWidget* parent, const QRect& group, int gridHeight)
{
    GroupBox1 = MakeGroup(parent, U("Entre com a &Tabela:"), group, "GroupBox1");
    SetControlHint(GroupBox1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    const int w = (group.width() - 16) / 4;
    // Field k takes the k-th of four equal slots, with its label above it. For a group 416 wide, w
    // is 100, so the fields start at 8, 108, 208 and 308 and are 94 wide.
    auto field = [&](int k, const char* labelText, const char* fieldName, bool whole) {
        MakeLabel(GroupBox1, U(labelText), QRect(8 + k * w, 16, w - 6, 16));
        return whole ? MakeIntegerField(GroupBox1, fieldName, QRect(8 + k * w, 33, w - 6, 21))
                       : MakeRealField(GroupBox1, fieldName, QRect(8 + k * w, 33, w - 6, 21));
    };
    xi = field(0, "X inicial:", "xi", false);
    xf = field(1, "X final:", "xf", false);
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    n = field(2, "Número de Pontos:", "n", true);
    h = field(3, "Passo(h):", "h", false);
    n->SetZeroEmpty(true);
    h->SetZeroEmpty(true);

    y = MakeInputGrid(GroupBox1, "y", QRect(8, 60, group.width() - 16, gridHeight));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goColMoving | goTabs | goEditing);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
}

void EqualTableWindow::MakePointList(QWidget* parent, const QString& caption, const QRect& label, const QRect& list)
{
    MakeLabel(parent, caption, label, "Label5");
    u = new TComboBox(parent);
    u->setObjectName(QStringLiteral("u"));
    u->setGeometry(list);
    // The user picks an item; the shown text is the window's to set.
    u->lineEdit()->setReadOnly(true);
    u->lineEdit()->setAlignment(Qt::AlignRight);
    // With u as its parent the delegate is destroyed together with the list.
    u->setItemDelegate(new RightAlignedItems(u));
    // Both widgets are watched because the focus can land on the list itself or on its text box.
    u->installEventFilter(this);
    u->lineEdit()->installEventFilter(this);
    connect(u, QOverload<int>::of(&QComboBox::activated), u, [this](int) { WidenToItems(u); });
}

void EqualTableWindow::OpeningTableState()
{
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, n, h, y, u}) w->setEnabled(true);
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    u->clear();
    u->setEditText(QString());
    y->SetRowCount(3);
    y->SetColCount(6);
    y->SetFixedCols(1);
    y->SetFixedRows(2);
    y->SetCells(0, 0, "Funcao:");
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    for (int p = 1; p <= 5; ++p) {
        y->SetCells(p, 0, "  " + std::to_string(p));
        y->SetCells(p, 1, " X" + std::to_string(p) + " = ");
        y->SetCells(p, 2, "");
    }
    y->SetCurrent(1, 2);
}

bool EqualTableWindow::CheckFourValues(bool withMessage)
{
    const Extended vn = n->Value(), vh = h->Value();
    // The spacing must be obtainable: either h is given, or there are at least 2 points and
    // distinct ends. With xi = 0, xf = 2, n = 5 and h = 0 the check passes; with xi = xf and h = 0
    // it fails whatever n is.
    const bool ok = (vn >= 2 || vh != 0) && (xi->Value() != xf->Value() || vh != 0) && vn >= 0;
    if (!ok) {
        if (withMessage) ShowMessage(U(FourValueMessage(FourValueAxis::Points)));
        xi->setFocus();
    }
    return ok;
}

bool EqualTableWindow::CompleteFourValues(FourValueRule rule, bool withMessage)
{
    // The rule works on a copy, so a refusal leaves the four fields as the user typed them.
    FourValues v{xi->Value(), xf->Value(), n->Value(), h->Value()};
    if (!rule(v)) {
        if (withMessage) ShowMessage(U(FourValueMessage(FourValueAxis::Points)));
        xi->setFocus();
        return false;
    }
    // Every value is written back at once, as the completion computes it.
    xi->SetValue(v.xi);
    xf->SetValue(v.xf);
    n->SetValue(v.n);
    h->SetValue(v.h);
    return true;
}

bool EqualTableWindow::StartFormulaRun(TStringGrid* d, int64_t& N, tvet& yv, int64_t& I)
{
    // Going back to two rows drops the result lines of an earlier run before the new one starts.
    d->SetRowCount(2);
    d->SetCells(0, 1, " 1 )");
    for (int c = 1; c < d->ColCount(); ++c) d->SetCells(c, 1, "");
    WindowRun run(*this, [this](long long) {
        if (OnPump) OnPump();
    }, EventPumping::EveryCadence);
    // The table is read only after the pump, so a value changed while events are handled is the
    // one the calculation uses.
    if (run.PumpAndAsk()) return false;
    return ReadTableAtPoint(N, yv, I);
}

void EqualTableWindow::EndFormulaRun(TStringGrid* y, TStringGrid* d, int col)
{
    if (d->RowCount() > 1 && d->ColCount() > 1) d->SetCol(col);
    for (TStringGrid* g : {y, d}) {
        g->ResetColWidths();
        g->ResetRowHeights();
    }
}

bool EqualTableWindow::ReadTableAtPoint(int64_t& N, tvet& yv, int64_t& I)
{
    if (!CheckFourValues(true)) return false;
    N = RoundToInt64(n->Value());
    // CheckFourValues lets n = 0 through when h is not 0, since three values suffice there.
    // Nothing is completed on this path, so a table without points has to be stopped here.
    if (N < 1) {
        ShowMessage(U(FourValueMessage(FourValueAxis::Points)));
        xi->setFocus();
        return false;
    }
    // This must come before ReadYValues, which allocates N + 1 values and casts each index to int.
    RefuseOversizedTable(N);
    yv = ReadYValues(N);
    I = ChooseTablePoint(N, xi->Value(), h->Value());
    return true;
}

void EqualTableWindow::RefuseOversizedTable(int64_t N)
{
    if (!DifferenceTableFits(N)) throw Exception(kTableCapMessage);
}

void EqualTableWindow::yEnter()
{
    // On refusal the grid keeps its old columns and contents.
    if (!CompleteFourValues(EnterRule(), false)) return;
    const int64_t N = RoundToInt64(n->Value());
    if (N < 1) {
        xi->setFocus();
        return;
    }
    // The limit is tested before any column is made, and the exception leaves the grid untouched.
    RefuseOversizedTable(N);
    // This hook sees the completed fields but still the old grid; AfterTableGrid can count on the
    // N new columns.
    BeforeTableGrid(N);
    RebuildTableGrid(N);
    AfterTableGrid(N);
}

void EqualTableWindow::RebuildTableGrid(int64_t N)
{
    // Column 0 holds the row captions, so point p sits in column p and N points need N + 1
    // columns.
    const int cols = static_cast<int>(N) + 1;
    y->SetRowCount(3);
    y->SetColCount(cols);
    y->SetCells(0, 0, "Funcao:");
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    const Extended x0 = xi->Value(), step = h->Value();
    for (int64_t p = 1; p <= N; ++p) {
        const int c = static_cast<int>(p);
        y->SetCells(c, 0, "  " + std::to_string(p));
        y->SetCells(c, 1, " X" + std::to_string(p) + " = " + FormataNumero(TablePoint(x0, step, p)));
    }
    // The two ends are rewritten from the fields, because xi + (N - 1) h can differ from xf by
    // rounding. With N = 1 both lines write column 1, and xf is what remains shown.
    y->SetCells(1, 1, " X1 = " + FormataNumero(xi->Value()));
    y->SetCells(static_cast<int>(N), 1, " X" + std::to_string(N) + " = " + FormataNumero(xf->Value()));
    y->SetCurrent(1, 2);
}

tvet EqualTableWindow::ReadYValues(int64_t N)
{
    tvet v(static_cast<size_t>(N) + 1, 0);
    for (int64_t p = 1; p <= N; ++p) {
        const int c = static_cast<int>(p);
        Extended value = 0;
        // Writing the "0" back makes the grid show the very value that the calculation takes for
        // that point.
        if (!CellNumber(y, c, 2, value)) {
            // A column the grid does not have yet reads as an empty cell.
            y->SetCells(c, 2, "0");
            value = 0;
        }
        v[static_cast<size_t>(p)] = value;
    }
    return v;
}

bool EqualTableWindow::Ascending() const
{
    // Gates only the two focus handlers; ChooseTablePoint fills the list for a descending table as
    // well.
    return n->Value() > 1 && h->Value() > 0 && xi->Value() < xf->Value();
}

bool EqualTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (u && (watched == u || watched == u->lineEdit())) {
        // The list and its text box pass the focus between them: only a
        // focus coming from, or going to, another control counts.
        if (event->type() == QEvent::FocusIn) {
            auto* fe = static_cast<QFocusEvent*>(event);
            // The flag makes uEnter run once per visit, although the list and its text box may
            // each report a focus event.
            if (!pointListHasFocus_ && FocusEventMovesWithinWindow(fe)) {
                pointListHasFocus_ = true;
                Guarded([this] { uEnter(); });
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto* fe = static_cast<QFocusEvent*>(event);
            QWidget* now = QApplication::focusWidget();
            // A focus now on u, its text box or another child of u has not left the list, so uExit
            // waits.
            const bool inside = now && (now == u || now == u->lineEdit() || u->isAncestorOf(now));
            if (pointListHasFocus_ && !inside && FocusEventMovesWithinWindow(fe)) {
                pointListHasFocus_ = false;
                Guarded([this] { uExit(); });
            }
        }
    }
    // The filter only watches: the events go on to the base class whether or not a handler ran.
    return MethodWindow::eventFilter(watched, event);
}

void EqualTableWindow::uEnter()
{
    if (!Ascending()) return;
    // Position and text are saved first because clear() loses both.
    const int antes = u->currentIndex();
    const QString shown = u->lineEdit()->text();
    u->clear();
    const int64_t N = RoundToInt64(n->Value());
    if (!DifferenceTableFits(N)) throw Exception(kTableCapMessage);
    const Extended x0 = xi->Value(), step = h->Value();
    QStringList items;
    for (int64_t a = 0; a < N; ++a) items << U(FormataNumero(x0 + static_cast<Extended>(a) * step));
    u->addItems(items);
    // The position is restored, not the value: if xi goes from 0 to 1 with h = 0.5, index 2 showed
    // 1 and now shows 2.
    if (antes >= 0 && antes < u->count()) u->setCurrentIndex(antes);
    else {
        // Filling an emptied combo box can select its first item by itself, so the selection is
        // undone before the old text goes back.
        u->setCurrentIndex(-1);
        u->setEditText(shown);
    }
    if (u->lineEdit()->text().trimmed().isEmpty()) u->setEditText(U(FormataNumero(xi->Value())));
    if (u->currentIndex() < 0) {
        // Selecting an item overwrites the text box, so the text is kept aside and put back: the
        // list gets a current item while the user still sees the same value.
        const QString t = u->lineEdit()->text();
        u->setCurrentIndex(0);
        u->setEditText(t);
    }
    WidenToItems(u);
}

void EqualTableWindow::uExit()
{
    if (!Ascending()) return;
    if (u->lineEdit()->text().trimmed().isEmpty()) u->setEditText(U(FormataNumero(xi->Value())));
    // The list may still be empty if it was never filled; then there is no item to select.
    // Otherwise the first item becomes current without changing the shown text.
    if (u->currentIndex() < 0 && u->count() > 0) {
        const QString t = u->lineEdit()->text();
        u->setCurrentIndex(0);
        u->setEditText(t);
    }
}

int64_t EqualTableWindow::ChooseTablePoint(int64_t N, Extended x0, Extended step)
{
    const int antes = u->currentIndex();
    const QString shown = u->lineEdit()->text();
    for (int64_t p = 1; p <= N; ++p) {
        const QString t = U(FormataNumero(TablePoint(x0, step, p)));
        const int i = static_cast<int>(p - 1);
        // Existing items are rewritten in place instead of clearing the list, so only the missing
        // ones are appended.
        if (i < u->count()) u->setItemText(i, t);
        else u->addItem(t);
    }
    // The item selected before stays selected, and the shown text stays
    // what it was (the items under it may have changed).
    if (antes >= 0) u->setCurrentIndex(antes);
    u->setEditText(shown);
    if (u->currentIndex() < 0 && u->count() > 0) {
        u->setCurrentIndex(0);
        u->setEditText(u->itemText(0));
    }
    // An empty text falls back to xi, so that StrToFloat below has a number to convert.
    if (u->lineEdit()->text().trimmed().isEmpty()) u->setEditText(U(FormataNumero(xi->Value())));
    WidenToItems(u);

    // The shown text is snapped to the table. With x0 = 0, step 0.5, N = 5 and "1.2" converted to
    // 1.2, the distance is 0.2 to x_3 = 1 and 0.3 to x_4 = 1.5, so I = 3 and u then shows x_3.
    const Extended x = StrToFloat(u->lineEdit()->text().trimmed().toStdString());
    const int64_t I = NearestTablePoint(x, x0, step, N);
    u->setEditText(U(FormataNumero(TablePoint(x0, step, I))));
    return I;
}

void EqualTableWindow::PowerLimits(TRxCalcEdit* field, Extended m)
{
    // The value is corrected before the range is set. With m = 4, both 0 and 6 become 4, while 3
    // stays.
    if (field->Value() <= 0) field->SetValue(m);
    if (field->Value() > m) field->SetValue(m);
    field->SetMinValue(1);
    field->SetMaxValue(m);
}

void EqualTableWindow::EmptyDifferenceGrid(TStringGrid* d, int64_t N)
{
    // One extra row and column hold the headers: N = 3 gives a 4 by 4 grid headed D, D2, D3 with
    // rows Y1 to Y3. N is not tested here; yEnter checks it against the cap before it calls
    // AfterTableGrid.
    const int S = static_cast<int>(N) + 1;
    d->SetRowCount(S);
    d->SetColCount(S);
    d->SetFixedRows(1);
    d->SetFixedCols(1);
    d->SetCells(0, 0, "Tabela:");
    for (int j = 1; j < S; ++j) d->SetCells(j, 0, "        D" + (j > 1 ? std::to_string(j) : std::string()));
    for (int p = 1; p < S; ++p) {
        d->SetCells(0, p, " Y" + std::to_string(p));
        for (int j = 1; j < S; ++j) d->SetCells(j, p, "");
    }
}

TStringGrid* EqualTableWindow::MakeDifferenceGrid(QWidget* parent, const char* name, const QRect& geom)
{
    TStringGrid* d = MakeResultGrid(parent, name, geom);
    d->SetOption(goEditing, false);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    // The callback gets column, then row. Column 0 is left out so that "Tabela:" stays readable in
    // Arial, while a "D" in the Symbol font shows as Δ.
    d->SetSymbolCells([](int c, int r) { return r == 0 && c >= 1; });
    return d;
}
