#include "platform/ui/StringGrid.h"
#include "platform/ui/QtText.h"
#include "platform/Exceptions.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/ui/Fonts.h"
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The view scrolls by whole columns, which cannot bring into view the part of
// a column that is wider than the view: a result column widened to a long
// number hides the short numbers drawn at its right edge, and a single body
// column gets no scroll bar at all. While a column in view, or the last one,
// is wider than the view, the view scrolls by pixels; it goes back to whole
// columns once all its columns fit beside each other.
void KeepEveryColumnReachable(QTableView* view)
{
    const QHeaderView* h = view->horizontalHeader();
    const int n = h->count();
    const int room = view->viewport()->width();
    if (n == 0 || room <= 0)
        return;
    bool wider = h->sectionSize(h->logicalIndex(n - 1)) > room;
    const int first = std::max(view->columnAt(0), 0);
    for (int j = first; !wider && j < n && j < first + 2048 && h->sectionViewportPosition(j) < room; ++j)
        wider = h->sectionSize(j) > room;
    const QAbstractItemView::ScrollMode mode = view->horizontalScrollMode();
    if (wider && mode == QAbstractItemView::ScrollPerItem)
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    else if (!wider && mode == QAbstractItemView::ScrollPerPixel && h->length() <= room)
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
}

} // namespace

// ---------------------------------------------------------------------------
// The model the view sees: the body cells (below the fixed rows and right of
// the fixed columns), in the shape the view was last told about.

class TStringGridModel : public QAbstractTableModel {
public:
    explicit TStringGridModel(TStringGrid* g) : QAbstractTableModel(g), grid_(g) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : bodyRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : bodyCols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return grid_->Cells(index.column() + fixedCols, index.row() + fixedRows);
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        grid_->SetCells(index.column() + fixedCols, index.row() + fixedRows, value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_->HasOption(goEditing))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

    void Reset(int fc, int fr, int bc, int br)
    {
        beginResetModel();
        fixedCols = fc;
        fixedRows = fr;
        bodyCols = bc;
        bodyRows = br;
        endResetModel();
    }

    void SetBodyCols(int n)
    {
        if (n > bodyCols) {
            beginInsertColumns({}, bodyCols, n - 1);
            bodyCols = n;
            endInsertColumns();
        } else if (n < bodyCols) {
            beginRemoveColumns({}, n, bodyCols - 1);
            bodyCols = n;
            endRemoveColumns();
        }
    }

    void SetBodyRows(int n)
    {
        if (n > bodyRows) {
            beginInsertRows({}, bodyRows, n - 1);
            bodyRows = n;
            endInsertRows();
        } else if (n < bodyRows) {
            beginRemoveRows({}, n, bodyRows - 1);
            bodyRows = n;
            endRemoveRows();
        }
    }

    void Changed(int l, int t, int r, int b) { emit dataChanged(index(t, l), index(b, r), {Qt::DisplayRole}); }

    int fixedCols = 0;
    int fixedRows = 0;
    int bodyCols = 0;
    int bodyRows = 0;

private:
    TStringGrid* grid_;
};

namespace {

// Headers that paint the fixed rows (horizontal) or fixed columns (vertical)
// of every body column (row).
class TGridHeader : public QHeaderView {
public:
    TGridHeader(Qt::Orientation o, TStringGrid* g) : QHeaderView(o, g), grid_(g)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setMinimumSize(0, 0);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (orientation() == Qt::Horizontal)
            s.setHeight(grid_->FixedRowsHeight());
        else
            s.setWidth(grid_->FixedColsWidth());
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        grid_->PaintHeaderSection(painter, orientation(), rect, logical);
    }

private:
    TStringGrid* grid_;
};

// Body cells: painted by the grid, edited in a frameless line edit whose
// keys go through the grid's key hooks and whose every change reaches the
// cell at once.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TStringGrid* g) : QStyledItemDelegate(g), grid_(g) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* m = static_cast<const TStringGridModel*>(index.model());
        const int c = index.column() + m->fixedCols;
        const int r = index.row() + m->fixedRows;
        TGridDrawState st = 0;
        const bool current = c == grid_->Col() && r == grid_->Row();
        if (option.state & QStyle::State_Selected)
            st |= gdSelected;
        if (current) {
            if (grid_->hasFocus())
                st |= gdFocused;
            if (!grid_->HasOption(goDrawFocusSelected) && !grid_->HasOption(goRowSelect))
                st &= ~gdSelected;
        }
        grid_->PaintCell(painter, c, r, option.rect, st);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setFont(grid_->font());
        e->installEventFilter(const_cast<TGridDelegate*>(this));
        auto* m = static_cast<const TStringGridModel*>(index.model());
        const int c = index.column() + m->fixedCols;
        const int r = index.row() + m->fixedRows;
        TStringGrid* g = grid_;
        QObject::connect(e, &QLineEdit::textEdited, g,
                         [g, e, c, r](const QString& t) { g->EditorTextEdited(e, c, r, t); });
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* m = static_cast<const TStringGridModel*>(index.model());
        const int c = index.column() + m->fixedCols;
        const int r = index.row() + m->fixedRows;
        QString text = grid_->Cells(c, r);
        if (grid_->OnGetEditText)
            grid_->OnGetEditText(grid_, c, r, text);
        auto* e = static_cast<QLineEdit*>(editor);
        if (e->text() != text)
            e->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString t = static_cast<QLineEdit*>(editor)->text();
        if (model->data(index, Qt::EditRole).toString() != t)
            model->setData(index, t, Qt::EditRole);
    }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // A check's box takes the focus from the editor while the editor is
        // still handling its key: the editor stays open.
        if (ev->type() == QEvent::FocusOut && grid_->CheckingEditText())
            return false;
        if (ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (!grid_->FilterKeyDown(ke->key(), ke->modifiers()))
                return true;
            const QString t = ke->text();
            if (t.size() == 1 && (t[0].isPrint() || t[0] == QChar(8))) {
                QChar k = t[0];
                if (!grid_->FilterKeyPress(k))
                    return true;
                if (k != t[0]) {
                    if (auto* e = qobject_cast<QLineEdit*>(obj)) {
                        if (k == QChar(8))
                            e->backspace();
                        else
                            e->insert(QString(k)); // reaches the cell through textEdited
                    }
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    TStringGrid* grid_;
};

// Sizes given to many sections of a header at once: with its updates off a
// header takes each size without working out where the section lies on
// screen (which walks every section before it), so a million columns of
// their own widths cost a million steps, not a million squared.
class HeaderBatch {
public:
    explicit HeaderBatch(QHeaderView* h) : h_(h), was_(h->updatesEnabled())
    {
        if (was_)
            h_->setUpdatesEnabled(false);
    }
    ~HeaderBatch()
    {
        if (was_)
            h_->setUpdatesEnabled(true);
    }
    HeaderBatch(const HeaderBatch&) = delete;
    HeaderBatch& operator=(const HeaderBatch&) = delete;

private:
    QHeaderView* h_;
    bool was_;
};

// A size or a sum of sizes as a widget can take it.
int WidgetExtent(long long s) { return int(std::min<long long>(s, QWIDGETSIZE_MAX)); }

} // namespace

// ---------------------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new TStringGridModel(this))
{
    StampCreation(this);
    setHorizontalHeader(new TGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TGridHeader(Qt::Vertical, this));
    setItemDelegate(new TGridDelegate(this));
    setModel(model_);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (syncing_)
            return;
        const int c = logical + model_->fixedCols;
        if (c >= 0 && c < colCount_) {
            colWidths_.Set(c, size);
            ForgetView();
            if (size_t(c) < fitted_.size())
                fitted_[size_t(c)] = 0;
            if (widenToFit_) {
                recheckWidths_ = true;
                Schedule();
            }
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (syncing_)
            return;
        const int r = logical + model_->fixedRows;
        if (r >= 0 && r < rowCount_)
            rowHeights_.Set(r, size);
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int logical, int oldVisual, int newVisual) {
        if (syncing_)
            return;
        // Moving a column moves its texts: the view's order is put back and
        // the store moves the column.
        ++syncing_;
        horizontalHeader()->moveSection(newVisual, oldVisual);
        --syncing_;
        const int fc = model_->fixedCols;
        const int from = logical + fc;
        const int to = newVisual + fc;
        store_.MoveColumn(from, to);
        colWidths_.Move(from, to);
        ForgetView();
        if (size_t(from) < owed_.size() && size_t(to) < owed_.size()) {
            const unsigned char o = owed_[size_t(from)];
            owed_.erase(owed_.begin() + from);
            owed_.insert(owed_.begin() + to, o);
        }
        ApplyColWidths(std::min(from, to), std::max(from, to) + 1);
        UpdateHeaderGeometry();
        Dirty(0, 0);
        Dirty(colCount_ - 1, rowCount_ - 1);
    });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int logical, int oldVisual, int newVisual) {
        if (syncing_)
            return;
        ++syncing_;
        verticalHeader()->moveSection(newVisual, oldVisual);
        --syncing_;
        const int fr = model_->fixedRows;
        const int from = logical + fr;
        const int to = newVisual + fr;
        store_.MoveRow(from, to);
        rowHeights_.Move(from, to);
        ApplyRowHeights(std::min(from, to), std::max(from, to) + 1);
        UpdateHeaderGeometry();
        Dirty(0, 0);
        Dirty(colCount_ - 1, rowCount_ - 1);
    });
    auto topLeft = [this] {
        const int l = LeftCol(), t = TopRow();
        if (l == lastLeft_ && t == lastTop_)
            return;
        lastLeft_ = l;
        lastTop_ = t;
        if (OnTopLeftChanged)
            OnTopLeftChanged(this);
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, topLeft);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, topLeft);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (widenToFit_) {
            recheckWidths_ = true;
            Schedule();
        }
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        ForgetView();
        KeepEveryColumnReachable(this);
        if (widenToFit_) {
            recheckWidths_ = true;
            Schedule();
        }
    });
    connect(qApp, &QApplication::focusChanged, this, &TStringGrid::FocusChanged);

    SetFixedCols(1);
    SetFixedRows(1);
    SetSize(5, 5);
    SetFixedCols(1);
    SetFixedRows(1);
    ApplyOptions();
    Flush();
}

TStringGrid::~TStringGrid()
{
    // Nothing of this class may run while the view's parts go.
    QObject::disconnect(verticalScrollBar(), nullptr, this, nullptr);
    QObject::disconnect(horizontalScrollBar(), nullptr, this, nullptr);
    QObject::disconnect(horizontalHeader(), nullptr, this, nullptr);
    QObject::disconnect(verticalHeader(), nullptr, this, nullptr);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    OnTopLeftChanged = nullptr;
    OnExit = nullptr;
    OnEnter = nullptr;
    if (corner_)
        corner_->removeEventFilter(this);
}

// --- cells ------------------------------------------------------------------

std::string_view TStringGrid::CellView(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    return store_.Get(col, row);
}

QString TStringGrid::Cells(int col, int row) const { return U(CellView(col, row)); }
std::string TStringGrid::CellUtf8(int col, int row) const { return std::string(CellView(col, row)); }

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    const QByteArray u = text.toUtf8();
    SetCells(col, row, std::string_view(u.constData(), size_t(u.size())));
}

void TStringGrid::SetCells(int col, int row, std::string_view utf8)
{
    if (col < 0 || row < 0)
        return;
    if (col >= colCount_ || row >= rowCount_) {
        if (!keepHidden_)
            return;
        if (col >= store_.Cols() || row >= store_.Rows()) {
            // Nothing to keep where the store reads empty anyway.
            if (utf8.empty())
                return;
            // The store grows by doubling, so that texts written one after
            // another past the grid cost each a share of one layout instead
            // of a layout of the whole store.
            const auto grown = [](int have, int need) { return need < have ? have : std::max(need, 2 * have); };
            int nc = grown(store_.Cols(), col + 1);
            int nr = grown(store_.Rows(), row + 1);
            if (!GridFits(nc, nr)) {
                nc = std::max(store_.Cols(), col + 1);
                nr = std::max(store_.Rows(), row + 1);
                if (!GridFits(nc, nr))
                    return;
            }
            store_.Resize(nc, nr);
        }
        store_.Set(col, row, utf8);
        return;
    }
    if (store_.Get(col, row) == utf8)
        return;
    store_.Set(col, row, utf8);
    Dirty(col, row);
    if (!widenToFit_)
        return;
    if (InView(col))
        Widen(col, row, utf8);
    else
        Owe(col);
}

// --- shape ------------------------------------------------------------------

void TStringGrid::ResizeStore(int cols, int rows)
{
    CheckTableCells(cols, rows);
    const int keepCols = std::max(cols, store_.Cols());
    const int keepRows = std::max(rows, store_.Rows());
    // Hidden texts are kept only while the store stays within the cap.
    if (keepHidden_ && GridFits(keepCols, keepRows))
        store_.Resize(keepCols, keepRows);
    else
        store_.Resize(cols, rows);
}

void TStringGrid::SetSize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == colCount_ && rows == rowCount_)
        return;
    const int oldCols = colCount_;
    const int keptCols = store_.Cols();
    const bool textsComeBack = keepHidden_ && cols > oldCols && keptCols > oldCols;
    ResizeStore(cols, rows);
    colWidths_.Resize(cols);
    if (cols != oldCols) {
        ForgetView();
        if (!owed_.empty() || (textsComeBack && widenToFit_))
            owed_.resize(size_t(cols), 0);
        // Columns whose kept texts come back are measured when they show.
        if (textsComeBack && widenToFit_)
            std::fill(owed_.begin() + oldCols, owed_.begin() + std::min(cols, keptCols), 1);
    }
    rowHeights_.Resize(rows);
    for (auto it = objects_.begin(); it != objects_.end();) {
        const int r = int(it->first >> 32), c = int(it->first & 0xffffffff);
        if (c >= cols || r >= rows)
            it = objects_.erase(it);
        else
            ++it;
    }
    colCount_ = cols;
    rowCount_ = rows;
    fixedCols_ = std::min(fixedCols_, std::max(cols - 1, 0));
    fixedRows_ = std::min(fixedRows_, std::max(rows - 1, 0));
    const int col = std::clamp(col_, std::min(fixedCols_, std::max(cols - 1, 0)), std::max(cols - 1, 0));
    const int row = std::clamp(row_, std::min(fixedRows_, std::max(rows - 1, 0)), std::max(rows - 1, 0));
    // The current cell and the selection change only when they leave the grid.
    if (col != col_ || row != row_ || selection_.Right >= cols || selection_.Bottom >= rows) {
        col_ = col;
        row_ = row;
        selection_ = {col_, row_, col_, row_};
        currentDirty_ = true;
    }
    fixedDirty_ = true;
    Schedule();
}

void TStringGrid::SetColCount(int n) { SetSize(n, rowCount_); }
void TStringGrid::SetRowCount(int n) { SetSize(colCount_, n); }

void TStringGrid::SetFixedCols(int n)
{
    n = std::clamp(n, 0, std::max(colCount_ - 1, 0));
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    ForgetView();
    if (col_ < n)
        col_ = std::min(n, std::max(colCount_ - 1, 0));
    selection_ = {col_, row_, col_, row_};
    currentDirty_ = true;
    Schedule();
}

void TStringGrid::SetFixedRows(int n)
{
    n = std::clamp(n, 0, std::max(rowCount_ - 1, 0));
    if (n == fixedRows_)
        return;
    fixedRows_ = n;
    if (row_ < n)
        row_ = std::min(n, std::max(rowCount_ - 1, 0));
    selection_ = {col_, row_, col_, row_};
    currentDirty_ = true;
    Schedule();
}

void TStringGrid::SetKeepHiddenTexts(bool on)
{
    keepHidden_ = on;
    if (!on)
        store_.Resize(colCount_, rowCount_);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    colWidths_.SetDefault(w);
    fitted_.clear();
    ForgetView();
    ++syncing_;
    horizontalHeader()->setDefaultSectionSize(std::max(w, 0));
    --syncing_;
    ApplyAllSizes();
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    rowHeights_.SetDefault(h);
    ++syncing_;
    verticalHeader()->setDefaultSectionSize(std::max(h, 0));
    --syncing_;
    ApplyAllSizes();
}

int TStringGrid::ColWidths(int col) const
{
    return colWidths_.Get(col);
}

int TStringGrid::RowHeights(int row) const
{
    return rowHeights_.Get(row);
}

void TStringGrid::SetColWidths(int col, int w)
{
    if (col < 0 || col >= colCount_)
        return;
    colWidths_.Set(col, w);
    ForgetView();
    if (!widening_ && size_t(col) < fitted_.size())
        fitted_[size_t(col)] = 0;
    // A fixed column's width reaches the header at the next flush, once for
    // any number of changes.
    ++syncing_;
    if (col >= model_->fixedCols && col - model_->fixedCols < model_->bodyCols && model_->fixedCols == fixedCols_)
        setColumnWidth(col - model_->fixedCols, std::max(w, 0));
    --syncing_;
    fixedDirty_ = true;
    if (widenToFit_)
        recheckWidths_ = true;
    Schedule();
}

void TStringGrid::SetRowHeights(int row, int h)
{
    if (row < 0 || row >= rowCount_)
        return;
    rowHeights_.Set(row, h);
    ++syncing_;
    if (row >= model_->fixedRows && row - model_->fixedRows < model_->bodyRows && model_->fixedRows == fixedRows_)
        setRowHeight(row - model_->fixedRows, std::max(h, 0));
    --syncing_;
    fixedDirty_ = true;
    Schedule();
}

int TStringGrid::FixedRowsHeight() const
{
    return WidgetExtent(rowHeights_.Sum(0, std::min(model_->fixedRows, rowCount_)));
}

int TStringGrid::FixedColsWidth() const
{
    return WidgetExtent(colWidths_.Sum(0, std::min(model_->fixedCols, colCount_)));
}

void TStringGrid::MarkBaseline()
{
    baseline_ = true;
    baseTextCols_ = store_.TextCols();
    baseTextRows_ = store_.TextRows();
    baseCols_ = colCount_;
    baseRows_ = rowCount_;
    baseColWidth_ = defaultColWidth_;
    baseRowHeight_ = defaultRowHeight_;
}

void TStringGrid::ResetColWidths()
{
    std::vector<int> differing;
    colWidths_.ForEachDiffering([&](int c, int) { differing.push_back(c); });
    if (differing.empty())
        return;
    colWidths_.ResetAll();
    fitted_.clear();
    ForgetView();
    {
        // One batch for all of them: a header whose updates go off and on
        // for each section costs a pass of the event machinery each time.
        HeaderBatch batch(horizontalHeader());
        for (int c : differing)
            ApplyColWidths(c, c + 1);
    }
    fixedDirty_ = true;
    if (widenToFit_)
        recheckWidths_ = true;
    Schedule();
}

void TStringGrid::ResetRowHeights()
{
    std::vector<int> differing;
    rowHeights_.ForEachDiffering([&](int r, int) { differing.push_back(r); });
    if (differing.empty())
        return;
    rowHeights_.ResetAll();
    {
        HeaderBatch batch(verticalHeader());
        for (int r : differing)
            ApplyRowHeights(r, r + 1);
    }
    fixedDirty_ = true;
    Schedule();
}

// --- current cell and selection ---------------------------------------------

void TStringGrid::SetCol(int col) { SetCurrent(col, row_); }
void TStringGrid::SetRow(int row) { SetCurrent(col_, row); }

void TStringGrid::SetCurrent(int col, int row)
{
    if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
        return;
    col_ = col;
    row_ = row;
    selection_ = {col, row, col, row};
    currentDirty_ = true;
    if (!pending_)
        ApplyCurrentToView();
    else
        Schedule();
}

void TStringGrid::SetSelection(const TGridRect& r)
{
    TGridRect s{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                std::max(r.Top, r.Bottom)};
    s.Left = std::max(s.Left, fixedCols_);
    s.Top = std::max(s.Top, fixedRows_);
    s.Right = std::min(s.Right, colCount_ - 1);
    s.Bottom = std::min(s.Bottom, rowCount_ - 1);
    if (s.Left > s.Right || s.Top > s.Bottom)
        return;
    selection_ = s;
    if (col_ < s.Left || col_ > s.Right || row_ < s.Top || row_ > s.Bottom) {
        col_ = s.Left;
        row_ = s.Top;
    }
    currentDirty_ = true;
    if (!pending_)
        ApplyCurrentToView();
    else
        Schedule();
}

void TStringGrid::ApplyCurrentToView()
{
    currentDirty_ = false;
    if (!selectionModel())
        return;
    const int fc = model_->fixedCols, fr = model_->fixedRows;
    const QModelIndex cur = model_->index(row_ - fr, col_ - fc);
    ++syncing_;
    if (cur.isValid()) {
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        const QModelIndex tl = model_->index(selection_.Top - fr, selection_.Left - fc);
        const QModelIndex br = model_->index(selection_.Bottom - fr, selection_.Right - fc);
        if (tl.isValid() && br.isValid())
            selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clear();
    }
    --syncing_;
    viewport()->update();
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    const int c = current.column() + model_->fixedCols;
    const int r = current.row() + model_->fixedRows;
    if (c == col_ && r == row_)
        return;
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, c, r, can);
    if (!can) {
        ApplyCurrentToView();
        return;
    }
    col_ = c;
    row_ = r;
    if (!HasOption(goRangeSelect))
        selection_ = {c, r, c, r};
}

void TStringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (syncing_ || !selectionModel())
        return;
    const QModelIndexList idx = selectionModel()->selectedIndexes();
    if (idx.isEmpty()) {
        selection_ = {col_, row_, col_, row_};
        return;
    }
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    for (const QModelIndex& i : idx) {
        l = std::min(l, i.column());
        t = std::min(t, i.row());
        r = std::max(r, i.column());
        b = std::max(b, i.row());
        if (idx.size() > 100000)
            break;
    }
    const int fc = model_->fixedCols, fr = model_->fixedRows;
    selection_ = {l + fc, t + fr, r + fc, b + fr};
}

// --- options and fonts ------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions o)
{
    options_ = o;
    ApplyOptions();
}

void TStringGrid::ApplyOptions()
{
    setShowGrid(options_ & (goVertLine | goHorzLine));
    setSelectionMode((options_ & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                : QAbstractItemView::SingleSelection);
    setSelectionBehavior((options_ & goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers((options_ & goEditing) ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              | QAbstractItemView::AnyKeyPressed)
                                           : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(options_ & goTabs);
    // A header's resize mode is given to each of its sections, which in a
    // grid of millions of rows takes milliseconds: it is set only when it
    // changes (a run that turns editing off and on changes none).
    const TGridOptions sizing = options_ & (goColSizing | goRowSizing);
    if (!sizingApplied_ || sizing != appliedSizing_) {
        sizingApplied_ = true;
        appliedSizing_ = sizing;
        horizontalHeader()->setSectionResizeMode((options_ & goColSizing) ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
        verticalHeader()->setSectionResizeMode((options_ & goRowSizing) ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    }
    horizontalHeader()->setSectionsMovable(options_ & goColMoving);
    verticalHeader()->setSectionsMovable(options_ & goRowMoving);
    viewport()->update();
}

void TStringGrid::SetWidenToFit(bool on)
{
    // Texts written while the grid did not widen are measured as their
    // columns show.
    if (on && !widenToFit_)
        owed_.assign(size_t(colCount_), 1);
    widenToFit_ = on;
    if (on) {
        recheckWidths_ = true;
        Schedule();
    }
}

void TStringGrid::SetSymbolCells(std::function<bool(int, int)> predicate)
{
    symbolCells_ = std::move(predicate);
    fixedDirty_ = true;
    Dirty(0, 0);
    Dirty(colCount_ - 1, rowCount_ - 1);
}

QString TStringGrid::FontName() const { return WidgetFontName(this); }
int TStringGrid::FontHeight() const { return WidgetFontHeight(this); }
void TStringGrid::SetFontName(const QString& name) { SetWidgetFontName(this, name); }
void TStringGrid::SetFontHeight(int h) { SetWidgetFontHeight(this, h); }

void TStringGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        metrics_.reset();
        fitted_.clear();
        ForgetView();
        horizontalHeader()->setFont(font());
        verticalHeader()->setFont(font());
        if (widenToFit_)
            recheckWidths_ = true;
        fixedDirty_ = true;
        Schedule();
    }
}

const QFontMetrics& TStringGrid::Metrics() const
{
    if (!metrics_) {
        metrics_ = std::make_unique<QFontMetrics>(font());
        for (int i = 0; i < 128; ++i)
            asciiAdvance_[i] = i >= 32 ? qRound(QFontMetricsF(font()).horizontalAdvance(QChar(i)) * 64) : 0;
    }
    return *metrics_;
}

// --- widening ---------------------------------------------------------------

void TStringGrid::Widen(int col, int row, std::string_view text)
{
    if (!widenToFit_ || col < 0 || col >= colCount_ || colWidths_.Get(col) >= kWidestFit)
        return;
    // A symbol cell is measured as it is drawn (its bytes as the signs and
    // letters they stand for), which is wider than the bytes themselves.
    if (IsSymbolCell(col, row)) {
        WidenQ(col, SymbolText(ShownCellText(text, kWidestFit)));
        return;
    }
    Metrics();
    const int w = colWidths_.Get(col);
    // A quick sum of the advances of ASCII texts decides most cells without
    // shaping. Texts near the column's width are measured exactly, once per
    // new largest sum: a text whose sum does not exceed one already measured
    // and fitted fits too (they differ by kerning at most). The advances are
    // summed in 64ths of a pixel: rounded to whole pixels they fall short of
    // a long number's width by several pixels. The sum stops where the
    // widest column a text can make is passed.
    long long sum = 2 * asciiAdvance_[int{' '}];
    constexpr long long widest = static_cast<long long>(kWidestFit) * 64;
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 128 || u < 32) {
            WidenQ(col, ShownCellText(text, kWidestFit));
            return;
        }
        sum += asciiAdvance_[u];
        if (sum > widest)
            break;
    }
    if (sum + 2 * 64 < static_cast<long long>(w) * 64)
        return;
    if (fitted_.size() != size_t(colCount_))
        fitted_.assign(size_t(colCount_), 0);
    if (sum <= fitted_[size_t(col)])
        return;
    WidenQ(col, ShownCellText(text, kWidestFit));
    fitted_[size_t(col)] = sum;
}

void TStringGrid::WidenQ(int col, const QString& text)
{
    // A blank on either side of the text, and the grid line that closes the
    // cell inside its width: the text's last letter never touches the line.
    // A long text is measured only as far as the widest column it can make.
    const QString blank(QLatin1Char(' '));
    const long long measured =
        text.size() <= kLongCellText
            ? Metrics().horizontalAdvance(blank + text + blank)
            : static_cast<long long>(std::ceil(TextAdvanceUpTo(font(), text, kWidestFit)))
                  + 2 * Metrics().horizontalAdvance(blank);
    const int need = int(std::min<long long>(measured, kWidestFit - 1));
    if (need >= colWidths_.Get(col)) {
        widening_ = true;
        SetColWidths(col, need + 1);
        widening_ = false;
    }
}

void TStringGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    ForgetView();
    KeepEveryColumnReachable(this);
    if (widenToFit_) {
        recheckWidths_ = true;
        Schedule();
    }
}

void TStringGrid::LearnView()
{
    viewKnown_ = true;
    const int fixed = std::min(fixedCols_, colCount_);
    // While the view has yet to take new fixed columns, its left column says
    // nothing: the columns next to the fixed ones are taken.
    const int left = model_->fixedCols == fixedCols_ ? std::max(LeftCol(), fixed) : fixed;
    // The grid's whole width: never less than its viewport, whether or not
    // the grid has been shown and laid out.
    const long long extent = std::max(width(), viewport()->width());
    long long x = colWidths_.Sum(0, fixed);
    const int stop = int(std::min<long long>(colCount_, static_cast<long long>(left) + kViewColsAtMost));
    int c = left;
    while (c < stop && x < extent)
        x += std::max(colWidths_.Get(c++), 0);
    viewLeft_ = left;
    viewEnd_ = c;
}

bool TStringGrid::InView(int col)
{
    if (col < fixedCols_)
        return true;
    if (!viewKnown_)
        LearnView();
    return col >= viewLeft_ && col < viewEnd_;
}

void TStringGrid::Owe(int col)
{
    if (owed_.size() != size_t(colCount_))
        owed_.resize(size_t(colCount_), 0);
    owed_[size_t(col)] = 1;
}

void TStringGrid::RecheckVisibleWidths()
{
    recheckWidths_ = false;
    if (!widenToFit_ || colCount_ == 0 || rowCount_ == 0)
        return;
    std::vector<int> rows;
    for (int r = 0; r < fixedRows_; ++r)
        rows.push_back(r);
    if (model_->bodyRows > 0) {
        int first = rowAt(0);
        int last = rowAt(viewport()->height());
        if (first < 0)
            first = 0;
        if (last < 0)
            last = std::min(model_->bodyRows - 1, first + 100);
        for (int r = first; r <= last; ++r)
            rows.push_back(r + model_->fixedRows);
    }
    // A column that was written to out of view is measured against all its
    // texts; the others against the texts in view (after a reset of the
    // widths, a change of font or a scroll).
    auto measure = [&](int c) {
        if (size_t(c) < owed_.size() && owed_[size_t(c)]) {
            owed_[size_t(c)] = 0;
            for (int r = 0; r < rowCount_; ++r)
                Widen(c, r, store_.Get(c, r));
        } else {
            for (int r : rows)
                Widen(c, r, store_.Get(c, r));
        }
    };
    LearnView();
    const int left = viewLeft_, end = viewEnd_;
    // The current cell, when it is shown whole: a column widened here (one
    // that has just been scrolled to, say) may push it past the edge, and
    // it is brought back into view.
    const QModelIndex cur = model_->index(row_ - model_->fixedRows, col_ - model_->fixedCols);
    auto whole = [&] {
        const QRect r = visualRect(cur);
        return r.left() >= 0 && r.right() < viewport()->width();
    };
    const bool curWhole = cur.isValid() && col_ >= left && col_ < end && whole();
    for (int c = 0; c < std::min(fixedCols_, colCount_); ++c)
        measure(c);
    for (int c = left; c < end; ++c)
        measure(c);
    if (curWhole && !whole()) {
        // The scroll bar's range first takes the wider columns.
        updateGeometries();
        scrollTo(cur, EnsureVisible);
    }
}

// --- batching ---------------------------------------------------------------

void TStringGrid::Schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] { Update(true); }, Qt::QueuedConnection);
}

void TStringGrid::Dirty(int col, int row)
{
    if (col < 0 || row < 0)
        return;
    if (!dirtyAny_) {
        dirtyAny_ = true;
        dirtyL_ = dirtyR_ = col;
        dirtyT_ = dirtyB_ = row;
    } else {
        dirtyL_ = std::min(dirtyL_, col);
        dirtyR_ = std::max(dirtyR_, col);
        dirtyT_ = std::min(dirtyT_, row);
        dirtyB_ = std::max(dirtyB_, row);
    }
    Schedule();
}

void TStringGrid::ApplyAllSizes()
{
    ApplyColWidths(0, colCount_);
    ApplyRowHeights(0, rowCount_);
    UpdateHeaderGeometry();
}

void TStringGrid::ApplyColWidths(int first, int end)
{
    ++syncing_;
    const int fc = model_->fixedCols;
    QHeaderView* h = horizontalHeader();
    HeaderBatch batch(h);
    for (int j = std::max(first - fc, 0); j < model_->bodyCols && j + fc < std::min(end, colCount_); ++j) {
        const int w = std::max(colWidths_.Get(j + fc), 0);
        if (w != h->sectionSize(j))
            setColumnWidth(j, w);
    }
    --syncing_;
}

void TStringGrid::ApplyRowHeights(int first, int end)
{
    ++syncing_;
    const int fr = model_->fixedRows;
    QHeaderView* v = verticalHeader();
    HeaderBatch batch(v);
    for (int i = std::max(first - fr, 0); i < model_->bodyRows && i + fr < std::min(end, rowCount_); ++i) {
        const int h = std::max(rowHeights_.Get(i + fr), 0);
        if (h != v->sectionSize(i))
            setRowHeight(i, h);
    }
    --syncing_;
}

void TStringGrid::UpdateHeaderGeometry()
{
    horizontalHeader()->setVisible(model_->fixedRows > 0);
    verticalHeader()->setVisible(model_->fixedCols > 0);
    horizontalHeader()->setFixedHeight(FixedRowsHeight());
    verticalHeader()->setFixedWidth(FixedColsWidth());
    updateGeometries();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (corner_)
        corner_->update();
}

void TStringGrid::Flush() { Update(false); }

namespace {
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

bool TStringGrid::DefersRows(int bodyRows) const
{
    // The view lays out every row it has each time rows are added, which
    // costs what the rows already shown cost; a large table growing in small
    // steps is therefore shown in steps of an eighth or after a pause that
    // keeps that work to a small part of the run.
    const int shown = model_->bodyRows;
    return shown >= kRowsShownInSteps && bodyRows > shown && bodyRows - shown < shown / 8 && !currentDirty_
        && NowMs() < nextRowsAt_;
}

void TStringGrid::Update(bool queued)
{
    pending_ = false;
    ForgetView();
    const int bodyCols = std::max(colCount_ - fixedCols_, 0);
    int bodyRows = std::max(rowCount_ - fixedRows_, 0);
    bool stepped = false;
    if (queued && model_->fixedCols == fixedCols_ && model_->fixedRows == fixedRows_ && DefersRows(bodyRows)) {
        bodyRows = model_->bodyRows;
        if (!rowsTimerArmed_) {
            rowsTimerArmed_ = true;
            QTimer::singleShot(int(std::max<int64_t>(nextRowsAt_ - NowMs(), 1)), this, [this] {
                rowsTimerArmed_ = false;
                Schedule();
            });
        }
    } else if (bodyRows > model_->bodyRows && model_->bodyRows >= kRowsShownInSteps) {
        stepped = true;
    }
    const int64_t started = stepped ? NowMs() : 0;
    ++syncing_;
    if (model_->fixedCols != fixedCols_ || model_->fixedRows != fixedRows_) {
        model_->Reset(fixedCols_, fixedRows_, bodyCols, bodyRows);
        --syncing_;
        ApplyAllSizes();
        ++syncing_;
        currentDirty_ = true;
    } else {
        const int oldCols = model_->bodyCols;
        const int oldRows = model_->bodyRows;
        model_->SetBodyCols(bodyCols);
        model_->SetBodyRows(bodyRows);
        const int fc = model_->fixedCols, fr = model_->fixedRows;
        // New sections come at the header's default size; only the
        // differing ones are set.
        if (bodyCols > oldCols) {
            HeaderBatch batch(horizontalHeader());
            colWidths_.ForEachDiffering(
                [&](int c, int w) {
                    if (c - fc < bodyCols)
                        setColumnWidth(c - fc, std::max(w, 0));
                },
                oldCols + fc);
        }
        if (bodyRows > oldRows) {
            HeaderBatch batch(verticalHeader());
            rowHeights_.ForEachDiffering(
                [&](int r, int h) {
                    if (r - fr < bodyRows)
                        setRowHeight(r - fr, std::max(h, 0));
                },
                oldRows + fr);
        }
        if (dirtyAny_) {
            const int l = std::max(dirtyL_ - fc, 0), t = std::max(dirtyT_ - fr, 0);
            const int r = std::min(dirtyR_ - fc, bodyCols - 1), b = std::min(dirtyB_ - fr, bodyRows - 1);
            if (l <= r && t <= b)
                model_->Changed(l, t, r, b);
            if (dirtyL_ < fc || dirtyT_ < fr)
                fixedDirty_ = true;
        }
    }
    --syncing_;
    dirtyAny_ = false;
    if (fixedDirty_) {
        fixedDirty_ = false;
        UpdateHeaderGeometry();
    }
    if (currentDirty_)
        ApplyCurrentToView();
    if (recheckWidths_)
        RecheckVisibleWidths();
    KeepEveryColumnReachable(this);
    if (stepped) {
        // The header lays its rows out here (and not later while painting),
        // so that the pause before the next step can be in proportion to
        // what this one cost.
        if (model_->bodyRows > 0)
            verticalHeader()->sectionPosition(model_->bodyRows - 1);
        nextRowsAt_ = NowMs() + std::max<int64_t>(kRowsStepPause, 8 * (NowMs() - started));
    }
}

// --- painting ---------------------------------------------------------------

void TStringGrid::PaintCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->setFont(font());
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state, painter);
    else
        DefaultDrawCell(painter, col, row, rect, state);
    painter->restore();
}

void TStringGrid::DefaultDrawCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    CellLook look = StateCellLook(palette(), state);
    look.text = ShownCellText(CellView(col, row), rect.width());
    if (IsSymbolCell(col, row))
        look.text = SymbolText(look.text);
    look.textRect = rect.adjusted(2, 2, 0, 0);
    PaintCellLook(painter, rect, look);
}

void TStringGrid::PaintHeaderSection(QPainter* painter, Qt::Orientation o, const QRect& rect, int logical)
{
    const QPen line(palette().color(QPalette::Dark));
    // Fixed cells past the grid's own extent are never seen.
    if (o == Qt::Horizontal) {
        const int c = logical + model_->fixedCols;
        int y = rect.top();
        for (int r = 0; r < model_->fixedRows && y < height(); ++r) {
            const int h = WidgetExtent(std::max(RowHeights(r), 0));
            QRect cell(rect.left(), y, rect.width(), h);
            PaintCell(painter, c, r, cell.adjusted(0, 0, -1, -1), gdFixed);
            painter->setPen(line);
            painter->drawLine(cell.topRight(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            y += h;
        }
    } else {
        const int r = logical + model_->fixedRows;
        int x = rect.left();
        for (int c = 0; c < model_->fixedCols && x < width(); ++c) {
            const int w = WidgetExtent(std::max(ColWidths(c), 0));
            QRect cell(x, rect.top(), w, rect.height());
            PaintCell(painter, c, r, cell.adjusted(0, 0, -1, -1), gdFixed);
            painter->setPen(line);
            painter->drawLine(cell.topRight(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            x += w;
        }
    }
}

void TStringGrid::PaintCorner(QPainter* painter, const QRect& area)
{
    const QPen line(palette().color(QPalette::Dark));
    painter->fillRect(area, palette().color(QPalette::Button));
    int y = area.top();
    for (int r = 0; r < model_->fixedRows && y < height(); ++r) {
        const int h = WidgetExtent(std::max(RowHeights(r), 0));
        int x = area.left();
        for (int c = 0; c < model_->fixedCols && x < width(); ++c) {
            const int w = WidgetExtent(std::max(ColWidths(c), 0));
            QRect cell(x, y, w, h);
            PaintCell(painter, c, r, cell.adjusted(0, 0, -1, -1), gdFixed);
            painter->setPen(line);
            painter->drawLine(cell.topRight(), cell.bottomRight());
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            x += w;
        }
        y += h;
    }
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter p(corner_);
        PaintCorner(&p, corner_->rect());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    const int fc = model_->fixedCols, fr = model_->fixedRows;
    const QPoint vp = viewport()->geometry().topLeft();
    int x, y, w, h;
    if (col < fc) {
        x = WidgetExtent(frameWidth() + colWidths_.Sum(0, col));
        w = std::max(ColWidths(col), 0);
    } else {
        x = vp.x() + columnViewportPosition(col - fc);
        w = columnWidth(col - fc);
    }
    if (row < fr) {
        y = WidgetExtent(frameWidth() + rowHeights_.Sum(0, row));
        h = std::max(RowHeights(row), 0);
    } else {
        y = vp.y() + rowViewportPosition(row - fr);
        h = rowHeight(row - fr);
    }
    return QRect(x, y, w, h);
}

bool TStringGrid::MouseToCell(const QPoint& pos, int& col, int& row) const
{
    const QPoint p = viewport()->mapFrom(this, pos);
    const int j = columnAt(p.x()), i = rowAt(p.y());
    if (i < 0 || j < 0)
        return false;
    col = j + model_->fixedCols;
    row = i + model_->fixedRows;
    return true;
}

void TStringGrid::InvalidateCell(int col, int row) { Dirty(col, row); }

bool TStringGrid::EditorMode() const { return state() == QAbstractItemView::EditingState; }

// --- keys, editing, focus ---------------------------------------------------

bool TStringGrid::FilterKeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    return !key.isNull();
}

bool TStringGrid::FilterKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (!OnKeyDown)
        return true;
    int k = key;
    OnKeyDown(this, k, mods);
    return k != 0;
}

void TStringGrid::keyPressEvent(QKeyEvent* e)
{
    if (!FilterKeyDown(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && (t[0].isPrint() || t[0] == QChar(8))) {
        QChar k = t[0];
        if (!FilterKeyPress(k)) {
            e->accept();
            return;
        }
        if (k != t[0]) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(k));
            QTableView::keyPressEvent(&changed);
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    if (OnMouseUp)
        OnMouseUp(this, e->button(), mapFromGlobal(e->globalPosition().toPoint()));
    if (OnClick)
        OnClick(this);
}

int TStringGrid::LeftCol() const
{
    const int j = columnAt(0);
    return (j < 0 ? 0 : j) + model_->fixedCols;
}

int TStringGrid::TopRow() const
{
    const int i = rowAt(0);
    return (i < 0 ? 0 : i) + model_->fixedRows;
}

int TStringGrid::VisibleColCount() const
{
    const int w = viewport()->width();
    int n = 0;
    for (int j = columnAt(0); j >= 0 && j < model_->bodyCols; ++j) {
        if (columnViewportPosition(j) + columnWidth(j) > w)
            break;
        ++n;
    }
    return n;
}

int TStringGrid::VisibleRowCount() const
{
    const int h = viewport()->height();
    int n = 0;
    for (int i = rowAt(0); i >= 0 && i < model_->bodyRows; ++i) {
        if (rowViewportPosition(i) + rowHeight(i) > h)
            break;
        ++n;
    }
    return n;
}

void TStringGrid::SetLeftCol(int col)
{
    Flush();
    const int j = col - model_->fixedCols;
    if (j >= 0 && j < model_->bodyCols)
        horizontalScrollBar()->setValue(horizontalScrollMode() == ScrollPerItem ? j : columnViewportPosition(j)
                                                                                        + horizontalOffset());
}

void TStringGrid::SetTopRow(int row)
{
    Flush();
    const int i = row - model_->fixedRows;
    if (i >= 0 && i < model_->bodyRows)
        verticalScrollBar()->setValue(verticalScrollMode() == ScrollPerItem ? i : rowViewportPosition(i)
                                                                                    + verticalOffset());
}

namespace {
long long CellKey(int col, int row) { return (static_cast<long long>(row) << 32) | static_cast<unsigned>(col); }
} // namespace

QObject* TStringGrid::Objects(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return nullptr;
    auto it = objects_.find(CellKey(col, row));
    return it == objects_.end() ? nullptr : it->second;
}

void TStringGrid::SetObjects(int col, int row, QObject* o)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return;
    if (o)
        objects_[CellKey(col, row)] = o;
    else
        objects_.erase(CellKey(col, row));
}

void TStringGrid::EditorTextEdited(QWidget* editor, int col, int row, const QString& text)
{
    SetCells(col, row, text);
    if (!OnSetEditText)
        return;
    // The check runs while the editor is inside its key handling, so nothing
    // it does may close or destroy the editor (a box it shows runs an event
    // loop in which a closed editor would be deleted under the key).
    QPointer<QWidget> ed(editor);
    struct Checking {
        int& depth;
        explicit Checking(int& d) : depth(d) { ++depth; }
        ~Checking() { --depth; }
    } checking(editChecks_);
    OnSetEditText(this, col, row, text);
    if (editChecks_ > 1)
        return;
    if (closeAfterCheck_) {
        // The check moved the current cell away: the editor closes once it
        // has handled its key.
        QPointer<QWidget> closing = closeAfterCheck_;
        const QAbstractItemDelegate::EndEditHint hint = closeAfterCheckHint_;
        closeAfterCheck_ = nullptr;
        QMetaObject::invokeMethod(
            this,
            [this, closing, hint] {
                if (closing)
                    QTableView::closeEditor(closing, hint);
            },
            Qt::QueuedConnection);
        return;
    }
    // A check that showed a box or gave the grid the focus leaves the user
    // in the editor with the text typed, to correct it. A box may still
    // hold the keyboard here: the window manager gives the window its
    // activation back only after the box has gone, and the window then
    // hands the keyboard to the control it holds as its focus. That control
    // is made the editor, so the next keys reach the refused cell.
    if (ed && ed->isVisible() && col == col_ && row == row_) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != window())
            f = window()->focusWidget();
        if (!f || f == this || f == viewport())
            ed->setFocus(Qt::OtherFocusReason);
    }
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editChecks_ > 0) {
        closeAfterCheck_ = editor;
        closeAfterCheckHint_ = hint;
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool TStringGrid::Owns(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void TStringGrid::FocusChanged(QWidget*, QWidget* now)
{
    // The grid is entered and left as a control of its window: a message
    // box, a drop-down list or another program taking the focus for a while
    // neither leaves it nor enters it again when the focus comes back.
    if (!now || now->window() != window())
        return;
    const bool is = Owns(now);
    if (hadFocus_ == is)
        return;
    hadFocus_ = is;
    if (is && OnEnter)
        RunFocusHandler(this, TFocusHandlerKind::Enter, [this] { OnEnter(this); });
    if (!is && OnExit)
        RunFocusHandler(this, TFocusHandlerKind::Exit, [this] { OnExit(this); });
}

TStringGrid* OwningGrid(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = qobject_cast<TStringGrid*>(w))
            return g;
    return nullptr;
}
