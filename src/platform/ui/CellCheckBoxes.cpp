/*
 * Painting drives everything here: DrawCell paints a cell, has EnsureBox attach its check box to
 * the grid's object slot, and Place puts the box over the cell. That slot is the one record of
 * which box belongs to which cell, and the tick lives in the box itself, so the methods that read
 * or change ticks do nothing for a cell without one. Scrolling places the attached boxes again.
 * Keys and clicks on a cell invert the grid's current cell, while clicks on a box go through
 * eventFilter.
 */
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <algorithm>

CellCheckBoxes::CellCheckBoxes(TStringGrid* grid, QWidget* owner, const QString& prefix, QWidget* templateBox)
    : QObject(grid), grid_(grid), owner_(owner), prefix_(prefix), template_(templateBox)
{
    grid_->SetOption(goEditing, false);
    grid_->OnDrawCell = [this](TStringGrid*, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        DrawCell(c, r, rc, st, p);
    };
    grid_->OnKeyPress = [this](TStringGrid*, QChar& k) { KeyPress(k); };
    grid_->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, const QPoint& pos) { MouseUp(pos); };
    grid_->OnTopLeftChanged = [this](TStringGrid*) { TopLeftChanged(); };
}

// The template pointer turns null when the template is destroyed; boxes are then 12 by 13 pixels.
QSize CellCheckBoxes::BoxSize() const { return template_ ? template_->size() : QSize(12, 13); }

QString CellCheckBoxes::BoxName(int col, int row) const
{
    return prefix_ + QString::number(col) + QLatin1Char('_') + QString::number(row);
}

TCheckBox* CellCheckBoxes::Box(int col, int row) const { return qobject_cast<TCheckBox*>(grid_->Objects(col, row)); }

// Returns null for fixed cells and cells outside the grid. A box already attached comes back
// unchanged; the set-up below runs only on attaching, and leaves the box hidden and disabled until
// Place shows it.
TCheckBox* CellCheckBoxes::EnsureBox(int col, int row)
{
    if (col < grid_->FixedCols() || row < grid_->FixedRows() || col >= grid_->ColCount() || row >= grid_->RowCount())
        return nullptr;
    if (TCheckBox* b = Box(col, row)) return b;
    const QString name = BoxName(col, row);
    TCheckBox* box = owner_->findChild<TCheckBox*>(name);
    if (!box) {
        box = new TCheckBox(grid_);
        box->setObjectName(name);
        MarkWindowComponent(box);
    }
    grid_->SetObjects(col, row, box);
    // A box found by name may sit on another parent, and Place moves boxes in the grid's
    // coordinates.
    if (box->parentWidget() != grid_) box->setParent(grid_);
    box->resize(BoxSize());
    box->SetCaption(QString());
    box->setFocusPolicy(Qt::ClickFocus);
    box->hide();
    box->setEnabled(false);
    box->removeEventFilter(this);
    box->installEventFilter(this);
    return box;
}

// The box made here has no event filter and no cell yet; EnsureBox finds it by name and completes
// it when the cell is first painted, keeping its tick.
bool CellCheckBoxes::CreateNamed(const QString& name, int maxCol, int maxRow)
{
    if (!name.startsWith(prefix_)) return false;
    const QStringList parts = name.mid(prefix_.size()).split(QLatin1Char('_'));
    if (parts.size() != 2) return false;
    bool okc = false, okr = false;
    const int col = parts[0].toInt(&okc), row = parts[1].toInt(&okr);
    // Building the name again refuses other spellings of the same numbers: with prefix "B",
    // "B03_2" reads as 3 and 2 but gives "B3_2", so it is rejected.
    if (!okc || !okr || BoxName(col, row) != name) return false;
    if (col < 1 || row < 1 || col > maxCol || row > maxRow) return false;
    if (!owner_->findChild<TCheckBox*>(name)) {
        auto* box = new TCheckBox(grid_);
        box->setObjectName(name);
        MarkWindowComponent(box);
        box->resize(BoxSize());
        box->hide();
        box->setEnabled(false);
    }
    return true;
}

bool CellCheckBoxes::Checked(int col, int row) const
{
    const TCheckBox* b = Box(col, row);
    return b && b->Checked();
}

void CellCheckBoxes::SetChecked(int col, int row, bool on)
{
    if (TCheckBox* b = Box(col, row)) b->SetChecked(on);
}

void CellCheckBoxes::Invert(int col, int row)
{
    if (TCheckBox* b = Box(col, row)) b->SetChecked(!b->Checked());
}

int CellCheckBoxes::CountTicked(int lastCol, int lastRow) const
{
    int n = 0;
    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= lastRow; ++r)
            if (Checked(c, r)) ++n;
    return n;
}

void CellCheckBoxes::FreeFromColumn(int firstCol)
{
    for (int c = std::max(firstCol, grid_->FixedCols()); c < grid_->ColCount(); ++c)
        for (int r = grid_->FixedRows(); r < grid_->RowCount(); ++r)
            if (TCheckBox* b = Box(c, r)) {
                // Detached before the delete, so that the grid never holds a pointer to a freed
                // box. The ticks are lost with the boxes.
                grid_->SetObjects(c, r, nullptr);
                b->hide();
                delete b;
            }
}

bool CellCheckBoxes::InVisibleRange(int col, int row) const
{
    const int left = grid_->LeftCol(), top = grid_->TopRow();
    // Both ends are included: with LeftCol 3 and VisibleColCount 4, columns 3 to 7 pass, one more
    // than the count.
    return col >= left && col <= left + grid_->VisibleColCount() && row >= top && row <= top + grid_->VisibleRowCount();
}

void CellCheckBoxes::Place(int col, int row, TCheckBox* box)
{
    const QRect r = grid_->CellRect(col, row);
    const bool visible = InVisibleRange(col, row) && !r.isEmpty();
    if (box->size() != BoxSize()) box->resize(BoxSize());
    // In a cell starting at 100 and 60 wide, a box 12 wide goes to 100 + 30 - 6 = 124. An empty
    // rectangle gives no position, so the box stays where it was and is hidden.
    if (!r.isEmpty())
        box->move(r.left() + grid_->ColWidths(col) / 2 - box->width() / 2,
                  r.top() + grid_->RowHeights(row) / 2 - box->height() / 2);
    box->raise();
    box->setVisible(visible);
    box->setEnabled(visible);
}

void CellCheckBoxes::DrawCell(int col, int row, const QRect& rect, unsigned state, QPainter* canvas)
{
    const bool fixed = (state & gdFixed) != 0;
    CellLook look = StateCellLook(grid_->palette(), state);
    const QString text = grid_->Cells(col, row);
    if (!text.isEmpty()) {
        const QFontMetrics fm(canvas->font());
        look.text = QLatin1Char(' ') + text;
        // The column holds a blank on either side of the text (a text that
        // ends in a blank brings its own), so that its last letter never
        // touches the grid line drawn inside the column.
        const int need =
            fm.horizontalAdvance(text.endsWith(QLatin1Char(' ')) ? look.text : look.text + QLatin1Char(' '));
        // One pixel more than needed ends the widening: a need of 50 in a column of 50 sets 51,
        // and the next painting leaves it alone.
        if (need >= grid_->ColWidths(col)) grid_->SetColWidths(col, std::min(need + 1, 4000));
    }
    // The text centred in the cell's height, the focus rectangle one pixel
    // inside the cell.
    look.textFlags = Qt::AlignLeft | Qt::AlignVCenter;
    look.focusInset = 1;
    PaintCellLook(canvas, rect, look);
    if (!fixed && col >= grid_->FixedCols() && row >= grid_->FixedRows()) {
        if (TCheckBox* box = EnsureBox(col, row)) Place(col, row, box);
    }
    // A column widened while painting moves the cells after it: boxes placed
    // earlier may now lie outside the visible range, where they are hidden.
    for (int c = grid_->FixedCols(); c < grid_->ColCount(); ++c)
        for (int r = grid_->FixedRows(); r < grid_->RowCount(); ++r)
            if (TCheckBox* b = Box(c, r); b && b->isVisible() && !InVisibleRange(c, r)) {
                b->hide();
                b->setEnabled(false);
            }
}

void CellCheckBoxes::TopLeftChanged()
{
    for (int c = grid_->FixedCols(); c < grid_->ColCount(); ++c)
        for (int r = grid_->FixedRows(); r < grid_->RowCount(); ++r)
            if (TCheckBox* b = Box(c, r)) Place(c, r, b);
    // Only attached boxes were placed above; cells scrolled into view for the first time get
    // theirs in this repaint.
    grid_->viewport()->update();
}

void CellCheckBoxes::KeyPress(QChar& key)
{
    if (key == QLatin1Char(' ') || key == QLatin1Char('X') || key == QLatin1Char('x')) {
        const int c = grid_->Col(), r = grid_->Row();
        if (c >= grid_->FixedCols() && r >= grid_->FixedRows()) Invert(c, r);
    }
    // Cleared for every key, also for those that invert nothing.
    key = QChar();
}

// The position only rules out the fixed cells and points outside the grid; the cell inverted is
// the current one.
void CellCheckBoxes::MouseUp(const QPoint& pos)
{
    if (pos.x() < grid_->FixedColsWidth() || pos.x() > grid_->width() || pos.y() < grid_->FixedRowsHeight()
        || pos.y() > grid_->height())
        return;
    const int c = grid_->Col(), r = grid_->Row();
    if (c >= grid_->FixedCols() && r >= grid_->FixedRows()) Invert(c, r);
}

// Searches every data cell; col and row stay untouched when the box is attached to none.
bool CellCheckBoxes::CellOf(const TCheckBox* box, int& col, int& row) const
{
    bool found = false;
    for (int c = grid_->FixedCols(); c < grid_->ColCount(); ++c)
        for (int r = grid_->FixedRows(); r < grid_->RowCount(); ++r)
            if (grid_->Objects(c, r) == box) {
                col = c;
                row = r;
                found = true;
            }
    return found;
}

bool CellCheckBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<TCheckBox*>(watched);
    if (!box) return QObject::eventFilter(watched, event);
    int c = 0, r = 0;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (CellOf(box, c, r)) grid_->SetCurrent(c, r);
        grid_->setFocus();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The box's own click handling would invert it a second time.
        return true;
    // The release alone inverts, so a double click, which brings two releases, inverts twice and
    // ends where it began.
    case QEvent::MouseButtonRelease:
        if (CellOf(box, c, r)) {
            box->SetChecked(!box->Checked());
            grid_->SetCurrent(c, r);
        }
        grid_->setFocus();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
