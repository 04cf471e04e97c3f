/*
 * Lets the user choose which columns of a result table are drawn as curves, through a grid with
 * one row per variable and a check box and a colour button lying over its cells. Rebuild fits the
 * rows and their controls to the current variables, Place keeps the controls above their cells,
 * and Plot turns the ticked rows into chart series. The controls are children of the chart page,
 * while the grid's object slots tell which cell each belongs to. Their names encode column and
 * row, so a control made ahead of its row, or lost from its slot, can be found again.
 */
#include "methods/equations/SelectionChart.h"
#include "platform/ui/CellNumber.h"
#include "numeric/ChartLimit.h"
#include "framework/MethodWindow.h"
#include "framework/UFuncoes.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QBoxLayout>
#include <QEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

// Row r takes entry (r - 1) % 19: row 1 is red, row 19 black and row 20 red again. The 19 is
// repeated wherever the palette is indexed and must change with its length.
const QColor PaletaSeries[19] = {
    {255, 0, 0},     {0, 255, 255},   {255, 255, 0},   {0, 0, 255},     {0, 128, 0},
    {255, 0, 255},   {128, 128, 128}, {128, 0, 0},     {0, 255, 0},     {192, 220, 192},
    {166, 202, 240}, {0, 0, 128},     {128, 128, 0},   {128, 0, 128},   {255, 251, 240},
    {192, 192, 192}, {0, 128, 128},   {255, 255, 255}, {0, 0, 0},
};

namespace {

// The most rows a selection grid is asked to hold by a workspace file.
constexpr int kMaxSelectionRows = 100000;

// The grid as wide as its columns and a scroll bar, so that every cell
// control stands inside it.
int ColumnsWidth(const TStringGrid* z)
{
    int width = 2 * z->frameWidth() + z->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, z);
    for (int c = 0; c < z->ColCount(); ++c) width += z->ColWidths(c);
    return width;
}

}  // namespace

SelectionChart::SelectionChart(MethodWindow& owner, const QString& prefix, DefaultKind defaults)
    : QObject(&owner), owner_(owner), prefix_(prefix), defaults_(defaults), host_(owner.ChartTab)
{
    // The Taylor windows give a row its default when its control is made;
    // the others when AplicaPadrao says so, first at creation.
    AplicaPadrao = defaults == DefaultKind::WhenApplied;
    QWidget* sheet = owner.ChartTab;
    z = new TStringGrid(sheet);
    z->setObjectName(QStringLiteral("z"));
    z->SetColCount(3);
    z->SetRowCount(2);
    z->SetFixedCols(1);
    z->SetFixedRows(1);
    z->SetDefaultColWidth(90);
    z->SetDefaultRowHeight(20);
    z->SetOptions(DefaultGridOptions | goRowSizing | goColSizing | goRowMoving | goColMoving | goTabs);
    // Cells are not edited as text; the space bar and X reach zKeyPress and act on the control
    // over the cell.
    z->SetOption(goEditing, false);
    z->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        DesenhaCelula(g, c, r, rc, st, p, QColor(), false);
    };
    // The columns keep widths that hold their headers, so that the cell
    // controls stay inside the grid beside the chart.
    z->SetWidenToFit(false);
    z->SetColWidths(0, 80);
    z->SetColWidths(1, 124);
    z->SetColWidths(2, 64);
    // Scrolling moves the cells but not the controls, which are not children of the grid, so they
    // are placed again.
    z->OnTopLeftChanged = [this](TStringGrid*) { Place(); };
    z->OnKeyPress = [this](TStringGrid*, QChar& k) { zKeyPress(k); };
    z->setFixedWidth(ColumnsWidth(z));
    z->SetCells(0, 0, QString::fromUtf8(" Variáveis "));
    z->SetCells(1, 0, QString::fromUtf8(" Coloca no Gráfico "));
    z->SetCells(2, 0, QString::fromUtf8("     Cor  "));
    // The grid stands beside the chart.
    if (auto* lay = qobject_cast<QVBoxLayout*>(sheet->layout())) {
        // The chart leaves the page's vertical layout and returns inside a row with the grid. Its
        // stretch of 1 gives it all spare width, while the grid keeps its fixed width. On a page
        // with another kind of layout nothing is moved.
        lay->removeWidget(owner.Chart1);
        auto* rowLayout = new QHBoxLayout;
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(2);
        rowLayout->addWidget(owner.Chart1, 1);
        rowLayout->addWidget(z);
        lay->insertLayout(0, rowLayout, 1);
    }
    // This box and the button below are never shown: they are patterns from which Style and Ensure
    // take the size of the boxes and the caption of the buttons.
    CheckBox1 = new TCheckBox(QString(), sheet);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(0, 0, 16, 16);
    CheckBox1->hide();
    CheckBox1->setEnabled(false);
    CBX = new TColorButton(QStringLiteral("Cores"), sheet);
    CBX->setObjectName(QStringLiteral("CBX"));
    CBX->hide();
    CBX->setEnabled(false);
    // The grid's geometry changes move the cells under their controls.
    z->installEventFilter(this);
    // Paint events of a scrolling widget go to its viewport, resize and show events to the widget
    // itself, so eventFilter has to watch both.
    z->viewport()->installEventFilter(this);
    // The grid belongs to the page and may be destroyed before this object. The null pointer is
    // what Place, FreeAll, RowsShown and eventFilter test for.
    connect(z, &QObject::destroyed, this, [this] { z = nullptr; });
}

int SelectionChart::RowsShown() const { return z ? z->RowCount() - 1 : 0; }

// Row 3 gives the prefix followed by "CheckBoxGrade_1_3" for its box and "BitBtnGrade_2_3" for its
// button. CreateCellControl takes the same form apart, so the two must change together.
QString SelectionChart::ControlName(int col, int row) const
{
    return prefix_ + (col == 1 ? QStringLiteral("CheckBoxGrade_") : QStringLiteral("BitBtnGrade_"))
           + QString::number(col) + QLatin1Char('_') + QString::number(row);
}

// Null when the slot is empty or holds another kind of object; Rebuild may use the result untested
// because it has called Ensure for every row before.
TCheckBox* SelectionChart::Box(int row) const { return qobject_cast<TCheckBox*>(z->Objects(1, row)); }
TColorButton* SelectionChart::Button(int row) const { return qobject_cast<TColorButton*>(z->Objects(2, row)); }

QObject* SelectionChart::Find(int col, int row) const
{
    const QString name = ControlName(col, row);
    if (col == 1) return owner_.findChild<TCheckBox*>(name);
    return owner_.findChild<TColorButton*>(name);
}

void SelectionChart::Style(QObject* control, int col, int row)
{
    auto* w = static_cast<QWidget*>(control);
    // Find searches the whole window, so the control may have another parent, whereas Place
    // computes positions in the coordinates of `host_`.
    if (w->parentWidget() != host_) w->setParent(host_);
    if (col == 1) {
        auto* box = static_cast<TCheckBox*>(control);
        box->resize(CheckBox1->size());
        box->SetCaption(QString());
        box->setFocusPolicy(Qt::NoFocus);
    } else {
        auto* b = static_cast<TColorButton*>(control);
        b->resize(z->ColWidths(col), z->RowHeights(row));
        b->SetCaption(CBX->Caption());
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The control stays hidden and disabled until Place finds its cell in view. Its tick or colour
    // is not touched here.
    w->hide();
    w->setEnabled(false);
}

// Looks in the cell's slot first, then for a control of the right name, and makes a new one last.
// `made` is set only in that last case and never cleared, so the caller must pass it in as false.
QObject* SelectionChart::Ensure(int col, int row, bool& made)
{
    QObject* o = z->Objects(col, row);
    const bool right = col == 1 ? qobject_cast<TCheckBox*>(o) != nullptr : qobject_cast<TColorButton*>(o) != nullptr;
    if (right) return o;
    o = Find(col, row);
    if (!o) {
        made = true;
        if (col == 1) {
            auto* box = new TCheckBox(QString(), host_);
            connect(box, &QAbstractButton::clicked, this, [this, box] { CellOf(box); });
            o = box;
        } else {
            auto* b = new TColorButton(CBX->Caption(), host_);
            b->OnClick = [this, b](QObject*) {
                Guarded([&] {
                    b->Choose();
                    CellOf(b);
                });
            };
            o = b;
        }
        o->setObjectName(ControlName(col, row));
    }
    z->SetObjects(col, row, o);
    Style(o, col, row);
    // A control found by its name (the workspace made it) keeps its state.
    if (defaults_ == DefaultKind::WhenPlaced && made) {
        // Without a PlacedChecked function a new box starts unticked.
        if (col == 1) static_cast<TCheckBox*>(o)->SetChecked(PlacedChecked && PlacedChecked(row));
        else static_cast<TColorButton*>(o)->SetFontColor(PaletaSeries[(row - 1) % 19]);
    }
    return o;
}

// The order matters: controls of vanishing rows are freed while their slots still exist, the rows
// are resized, every cell gets its control, and only then are defaults applied and the controls
// placed.
void SelectionChart::Rebuild(const std::vector<Row>& rows, const QStringList& abscissa, bool uncheckFirst)
{
    TComboBox* CB = owner_.CB;
    CB->SetItems(abscissa);
    CB->SetItemIndex(0);
    const int last = static_cast<int>(rows.size());
    // Rows that go free their controls.
    for (int r = last + 1; r < z->RowCount(); ++r)
        for (int c = 1; c <= 2; ++c)
            if (QObject* o = z->Objects(c, r)) {
                // The slot is emptied before the delete, so the grid never holds a pointer to a
                // dead control. Going from five variables to three frees the controls of rows 4
                // and 5.
                z->SetObjects(c, r, nullptr);
                delete o;
            }
    z->SetRowCount(last + 1);
    z->SetCells(0, 0, QString::fromUtf8(" Variáveis "));
    z->SetCells(1, 0, QString::fromUtf8(" Coloca no Gráfico "));
    z->SetCells(2, 0, QString::fromUtf8("     Cor  "));
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= 2; ++c) {
            bool made = false;
            Ensure(c, r, made);
            // One new control is enough to bring the defaults back for the whole grid: growing
            // from three variables to four also resets the ticks and colours of the first three.
            if (made && defaults_ == DefaultKind::WhenApplied) AplicaPadrao = true;
        }
    // A loop of its own, because AplicaPadrao is settled only after the last control has been
    // looked up or made.
    for (int r = 1; r <= last; ++r) {
        z->SetCells(0, r, rows[static_cast<size_t>(r - 1)].Label);
        z->SetCells(1, r, "");
        z->SetCells(2, r, "");
        if (AplicaPadrao) Box(r)->SetChecked(rows[static_cast<size_t>(r - 1)].Checked);
    }
    // Applies even when the defaults do not, and overrides the Checked value of the first row.
    if (uncheckFirst && last >= 1) Box(1)->SetChecked(false);
    owner_.CBFundo->SetFontColor(owner_.Chart1->Color());
    if (AplicaPadrao)
        for (int r = 1; r <= last; ++r) Button(r)->SetFontColor(PaletaSeries[(r - 1) % 19]);
    owner_.Chart1->LeftAxis().Automatic = true;
    // The next call with the same variables keeps the user's ticks and colours, until Defaults or
    // a new control sets the flag again.
    AplicaPadrao = false;
    Place();
}

// Two zeros mean no limits were given and leave the scaling to the chart. The order of the limits
// is free: 5 and -2 give an axis from -2 to 5, and 0 and 10 a fixed one from 0 to 10.
void ApplyAxisLimits(TChartAxis& axis, Extended a, Extended b)
{
    if (a == 0 && b == 0) {
        axis.Automatic = true;
        return;
    }
    axis.Automatic = false;
    axis.Minimum = static_cast<double>(std::min(a, b));
    axis.Maximum = static_cast<double>(std::max(a, b));
}

// Each ticked row becomes one series. The text of the abscissa box names its x column and the
// row's label its y column, both looked up in the table's header row. With `firstMatch` the first
// fitting header wins, otherwise the last one.
void SelectionChart::Plot(const TStringGrid* d, bool firstMatch, const std::function<bool(int row)>& plotted,
                          bool beginsWith)
{
    owner_.PageControl1->SetActivePage(owner_.ChartTab);
    TChart* chart = owner_.Chart1;
    chart->FreeAllSeries();
    chart->SetColor(owner_.CBFundo->FontColor());
    auto matches = [&](const QString& header, const QString& text) {
        // Every string starts with the empty string, so an empty text is excluded or it would
        // match the first header it met.
        return beginsWith ? !text.isEmpty() && header.startsWith(text) : header == text;
    };
    for (int r = 1; r < z->RowCount(); ++r) {
        TCheckBox* box = Box(r);
        if (!box || !box->Checked()) continue;
        const QString label = z->Cells(0, r).trimmed();
        TColorButton* b = Button(r);
        TChartSeries* s = chart->AddSeries(TSeriesKind::FastLine, label, b ? b->FontColor() : QColor(Qt::black));
        // Points stay in table order, so a curve whose abscissa turns back is drawn as it was
        // computed.
        s->SetSorted(false);
        const QString axisName = owner_.CB->Text().trimmed();
        // Column 1 serves as the abscissa when no header matches; the ordinate below has the same
        // fallback.
        int a = 1;
        bool found = false;
        for (int c = 0; c < d->ColCount() && !(firstMatch && found); ++c)
            if (matches(d->Cells(c, 0).trimmed(), axisName)) {
                a = c;
                found = true;
            }
        ApplyAxisLimits(chart->LeftAxis(), owner_.OInf->Value(), owner_.OSup->Value());
        ApplyAxisLimits(chart->BottomAxis(), owner_.AInf->Value(), owner_.ASup->Value());
        int o = 1;
        found = false;
        // An exact search covers columns 1 up to the number of variables, so three variables
        // search columns 1 to 3 and extra columns to the right are not considered. A search by
        // beginning covers the whole table, column 0 included.
        const int firstColumn = beginsWith ? 0 : 1, endColumn = beginsWith ? d->ColCount() : z->RowCount();
        for (int c = firstColumn; c < endColumn && !(firstMatch && found); ++c)
            if (matches(d->Cells(c, 0).trimmed(), label)) {
                o = c;
                found = true;
            }
        for (int i = 1; i < d->RowCount(); ++i) {
            // An empty `plotted` admits every row. A row is also left out when either of its cells
            // does not yield a number.
            if (plotted && !plotted(i)) continue;
            Extended xv, yv;
            if (!TrimmedCellNumber(d, a, i, xv) || !TrimmedCellNumber(d, o, i, yv)) continue;
            if (OnChart(xv, yv)) s->AddXY(xv, yv);
        }
    }
    chart->Refresh();
}

void SelectionChart::Defaults()
{
    // Only the flag is set for the rows; their ticks and colours change at the next Rebuild. The
    // zero limits make both axes automatic when Plot next applies them.
    AplicaPadrao = true;
    for (TRxCalcEdit* f : {owner_.AInf, owner_.ASup, owner_.OInf, owner_.OSup}) f->SetValue(0);
    owner_.CB->SetItemIndex(0);
    owner_.Chart1->SetColor(QColor(192, 192, 192));
    // Must match the chart's colour, since Plot copies the colour of this button back to the
    // chart.
    owner_.CBFundo->SetFontColor(QColor(192, 192, 192));
}

// Makes a control from its name alone, before its row need exist. It stays hidden and in no slot
// until Ensure finds it by that name and keeps its state. False means the name is not one of this
// grid's; true is also returned when the control already exists.
bool SelectionChart::CreateCellControl(const QString& name)
{
    int col = 0;
    QString rest;
    const QString box = prefix_ + QStringLiteral("CheckBoxGrade_"), button = prefix_ + QStringLiteral("BitBtnGrade_");
    if (name.startsWith(box)) {
        col = 1;
        rest = name.mid(box.size());
    } else if (name.startsWith(button)) {
        col = 2;
        rest = name.mid(button.size());
    } else {
        return false;
    }
    const QStringList parts = rest.split(QLatin1Char('_'));
    if (parts.size() != 2 || parts[0] != QString::number(col)) return false;
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    // Building the name again refuses other spellings of a number: "1_03" reads as row 3, but
    // ControlName gives "1_3".
    if (!ok || row < 1 || row > kMaxSelectionRows || ControlName(col, row) != name) return false;
    if (Find(col, row)) return true;
    QObject* o;
    if (col == 1) {
        auto* b = new TCheckBox(QString(), host_);
        connect(b, &QAbstractButton::clicked, this, [this, b] { CellOf(b); });
        o = b;
    } else {
        auto* b = new TColorButton(CBX->Caption(), host_);
        b->OnClick = [this, b](QObject*) {
            Guarded([&] {
                b->Choose();
                CellOf(b);
            });
        };
        o = b;
    }
    o->setObjectName(name);
    static_cast<QWidget*>(o)->hide();
    return true;
}

bool SelectionChart::InView(int col, int row) const
{
    const int c0 = z->LeftCol(), r0 = z->TopRow();
    // Both ends are included, which admits one row and one column more than the visible counts:
    // from top row 1 with five visible rows, rows 1 to 6 pass. Place then decides by the viewport
    // whether anything of the extra cell shows.
    return col >= c0 && col <= c0 + z->VisibleColCount() && row >= r0 && row <= r0 + z->VisibleRowCount();
}

void SelectionChart::Place()
{
    if (!z) return;
    // The columns grow when the window is scaled; the grid grows with them.
    const int width = ColumnsWidth(z);
    // Set only when it differs, because a resize of the grid makes eventFilter schedule Place
    // again.
    if (z->width() != width) z->setFixedWidth(width);
    for (int r = 1; r < z->RowCount(); ++r)
        for (int c = 1; c <= 2; ++c) {
            QObject* o = z->Objects(c, r);
            const bool right = c == 1 ? qobject_cast<TCheckBox*>(o) != nullptr
                                      : qobject_cast<TColorButton*>(o) != nullptr;
            if (!right) {
                // The cell lost its control: it comes back by its name.
                bool made = false;
                o = Ensure(c, r, made);
            }
            auto* w = static_cast<QWidget*>(o);
            // Cells in the grid's coordinates, the controls on the page.
            const QPoint off = z->mapTo(host_, QPoint(0, 0));
            const QRect rc = z->CellRect(c, r).translated(off);
            const QRect view = z->viewport()->geometry().translated(off);
            QRect place;
            if (c == 1) {
                // A row lower than the box (a height the user or a file
                // gave it) gets a box that fits.
                const QSize fit = CheckBox1->size().boundedTo(QSize(z->ColWidths(c), z->RowHeights(r)));
                if (w->size() != fit) w->resize(fit);
                // Centres the box in its cell: a 16 by 16 box in a cell 124 wide and 20 high
                // starts 54 to the right (62 - 8) and 2 down (10 - 8).
                place = QRect(rc.left() + z->ColWidths(c) / 2 - w->width() / 2,
                              rc.top() + z->RowHeights(r) / 2 - w->height() / 2, w->width(), w->height());
                // A box that is partly scrolled out is hidden whole, whereas a button is cut to
                // the part of its cell that shows.
                if (!view.contains(place)) place = QRect();
            } else {
                place = QRect(rc.left(), rc.top(), z->ColWidths(c), z->RowHeights(r)).intersected(view);
            }
            if (InView(c, r) && !rc.isEmpty() && !place.isEmpty()) {
                // An unchanged geometry is not set again, since moving a control can repaint the
                // viewport beneath it and so call for another placement.
                if (w->geometry() != place) w->setGeometry(place);
                if (!w->isVisible()) {
                    w->show();
                    w->raise();
                }
                w->setEnabled(true);
            } else {
                w->hide();
                w->setEnabled(false);
            }
        }
}

bool SelectionChart::eventFilter(QObject* watched, QEvent* event)
{
    // A resized or newly shown grid moves its cells under their controls.
    // A repaint of its cells (columns or rows resized by the user) as well.
    const bool grid = z && watched == z && (event->type() == QEvent::Resize || event->type() == QEvent::Show);
    const bool painting = z && watched == z->viewport() && event->type() == QEvent::Paint;
    if ((grid || painting) && !placePending_) {
        placePending_ = true;
        // The placement waits until the current event is finished, so no control is moved in the
        // middle of a paint. `placePending_` folds a burst of events into one call, and it is
        // cleared first so that changes caused by Place itself can schedule another.
        QTimer::singleShot(0, this, [this] {
            placePending_ = false;
            Place();
        });
    }
    return QObject::eventFilter(watched, event);
}

// Must run while the grid still exists, as the slots are the only list of the controls used here;
// with the grid gone it does nothing.
void SelectionChart::FreeAll()
{
    if (!z) return;
    for (int r = 0; r < z->RowCount(); ++r)
        for (int c = 0; c < z->ColCount(); ++c)
            if (QObject* o = z->Objects(c, r)) {
                z->SetObjects(c, r, nullptr);
                delete o;
            }
}

// Makes the cell of a clicked control the current one and gives the grid the focus. The controls
// take no focus themselves, so the keyboard goes on from the cell just clicked.
void SelectionChart::CellOf(QObject* control)
{
    for (int r = 1; r < z->RowCount(); ++r)
        for (int c = 1; c <= 2; ++c)
            if (z->Objects(c, r) == control) {
                z->SetCurrent(c, r);
                break;
            }
    if (z->isVisible()) z->setFocus();
}

// Does from the keyboard what a click does: toggles the box in column 1 or opens the colour choice
// in column 2. The header row and the label column are ignored.
void SelectionChart::ActOn(int col, int row)
{
    if (col < 1 || row < 1) return;
    if (auto* box = qobject_cast<TCheckBox*>(z->Objects(col, row))) box->SetChecked(!box->Checked());
    else if (auto* b = qobject_cast<TColorButton*>(z->Objects(col, row))) b->Choose();
}

void SelectionChart::zKeyPress(QChar& key)
{
    if (key == QLatin1Char(' ') || key == QLatin1Char('X') || key == QLatin1Char('x')) ActOn(z->Col(), z->Row());
    // Every key is cleared, used or not, so none is left for the grid to handle as a typed
    // character.
    key = QChar();
}
