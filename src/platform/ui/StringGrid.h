// String grid: a table of texts with fixed (header) rows and columns, shown
// by a QTableView over a model of our own. Every cell's text, fixed cells
// included, lives in one TGridStore; cell (c, r) counts the fixed rows and
// columns (row 0 is the header row of a grid with one fixed row). Fixed rows
// and columns are painted in the view's headers, so they do not scroll.
//
// Changes of size and text are applied to the store at once and shown by the
// view at the next pass of the event loop, in one batch, so that a run that
// appends a million rows between two pumps costs one view update.
#pragma once
#include "platform/GridLimits.h"
#include "platform/ui/GridOptions.h"
#include "platform/ui/GridSizes.h"
#include "platform/ui/GridStore.h"
#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QPointer>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TStringGrid;
class TStringGridModel;

using TDrawCellEvent = std::function<void(TStringGrid* sender, int col, int row, const QRect& rect,
                                          TGridDrawState state, QPainter* canvas)>;
using TSelectCellEvent = std::function<void(TStringGrid* sender, int col, int row, bool& canSelect)>;
using TGetEditEvent = std::function<void(TStringGrid* sender, int col, int row, QString& value)>;
using TSetEditEvent = std::function<void(TStringGrid* sender, int col, int row, const QString& value)>;
// A typed character (printable or backspace); set it to a null QChar to
// discard it, or change it to type another.
using TGridKeyPressEvent = std::function<void(TStringGrid* sender, QChar& key)>;
// A key going down; set key to 0 to swallow it.
using TGridKeyEvent = std::function<void(TStringGrid* sender, int& key, Qt::KeyboardModifiers shift)>;
using TGridNotifyEvent = std::function<void(TStringGrid* sender)>;

class TStringGrid : public QTableView {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Cells. Reads outside the grid give ""; writes outside are dropped,
    // unless the grid keeps hidden texts (then they are kept for when the
    // grid grows over them).
    QString Cells(int col, int row) const;
    std::string CellUtf8(int col, int row) const;
    std::string_view CellView(int col, int row) const;
    // The cells of a column that hold a text (hidden ones kept past the
    // grid's rows included); answered without reading the column.
    long long TextsInColumn(int col) const { return store_.TextsInColumn(col); }
    void SetCells(int col, int row, const QString& text);
    void SetCells(int col, int row, std::string_view utf8);
    void SetCells(int col, int row, const char* utf8) { SetCells(col, row, std::string_view(utf8)); }
    void SetCells(int col, int row, const std::string& utf8) { SetCells(col, row, std::string_view(utf8)); }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Columns or rows that go take their texts with them (unless hidden texts
    // are kept); new ones are empty and of the default size. More cells than
    // kMaxGridCells raise an Exception.
    void SetColCount(int n);
    void SetRowCount(int n);
    void SetSize(int cols, int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);

    // Texts that leave the grid when it shrinks stay in the store and come
    // back when it grows again; writes outside the grid are kept too.
    bool KeepHiddenTexts() const { return keepHidden_; }
    void SetKeepHiddenTexts(bool on);

    int DefaultColWidth() const { return defaultColWidth_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    // Setting a default size gives it to every column (row).
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    int ColWidths(int col) const;
    int RowHeights(int row) const;
    void SetColWidths(int col, int w);
    void SetRowHeights(int row, int h);
    // Every column (row) back to the default size; costs what the columns
    // (rows) of another size cost.
    void ResetColWidths();
    void ResetRowHeights();

    // The grid as a newly made window left it, noted when the window has
    // been made: the columns and rows that held texts, the column and row
    // counts and the default sizes. A workspace reader that applies a saved
    // grid to such a new grid finds every cell outside those texts empty and
    // every column or row past those counts at the default size, so the
    // writer leaves out the cells and sizes the reader gets anyway. Without
    // a mark everything is saved.
    void MarkBaseline();
    bool SavesCell(int col, int row) const
    {
        return !baseline_ || (col < baseTextCols_ && row < baseTextRows_) || !CellView(col, row).empty();
    }
    bool SavesColWidth(int col) const
    {
        return !baseline_ || col < baseCols_ || ColWidths(col) != baseColWidth_;
    }
    bool SavesRowHeight(int row) const
    {
        return !baseline_ || row < baseRows_ || RowHeights(row) != baseRowHeight_;
    }

    // Current cell and selection (grid coordinates, fixed ones counted).
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col);
    void SetRow(int row);
    void SetCurrent(int col, int row);
    TGridRect Selection() const { return selection_; }
    void SetSelection(const TGridRect& r);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool HasOption(TGridOption o) const { return (options_ & o) != 0; }
    void SetOption(TGridOption o, bool on) { SetOptions(on ? (options_ | o) : (options_ & ~o)); }

    // Columns widen to fit their texts (measured in the grid's font when a
    // text is written, when widths or the font change and when cells scroll
    // into view), never inside painting. A column out of view is measured
    // when it comes into view, against every text written to it meanwhile,
    // so that filling a million columns measures only the few shown. Set by
    // the painters that right-align.
    bool WidenToFit() const { return widenToFit_; }
    void SetWidenToFit(bool on);
    // The widest a column grows to fit its texts: a text wider than that
    // shows from its start as far as the column goes.
    static constexpr int kWidestFit = 1 << 16;

    // Cells drawn in the "Symbol" font (their letters shown as Greek letters).
    void SetSymbolCells(std::function<bool(int col, int row)> predicate);
    bool IsSymbolCell(int col, int row) const { return symbolCells_ && symbolCells_(col, row); }

    QString FontName() const;
    int FontHeight() const;
    void SetFontName(const QString& name);
    void SetFontHeight(int h);

    // Scrolling: the first scrollable column and row shown, and the numbers
    // of fully visible scrollable columns and rows.
    int LeftCol() const;
    int TopRow() const;
    int VisibleColCount() const;
    int VisibleRowCount() const;
    void SetLeftCol(int col);
    void SetTopRow(int row);

    // An object attached to a cell (not owned); null when none. Attached
    // objects do not move with texts and are dropped with their cells.
    QObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, QObject* o);

    // The rectangle of a cell in the grid's coordinates (empty when hidden).
    QRect CellRect(int col, int row) const;
    // The cell under a point of the grid; false when there is none.
    bool MouseToCell(const QPoint& pos, int& col, int& row) const;
    // Repaints one cell.
    void InvalidateCell(int col, int row);
    bool EditorMode() const;

    // Paints one cell through OnDrawCell, or the plain way without one.
    void PaintCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state);
    void DefaultDrawCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state);

    // Brings the view up to date with the store now (otherwise done at the
    // next pass of the event loop).
    void Flush();
    // Bytes held by the text store, and its largest single allocation.
    size_t StorageBytes() const { return store_.MemoryBytes(); }
    size_t StorageLargestPiece() const { return store_.LargestPiece(); }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TGridKeyPressEvent OnKeyPress;
    TGridKeyEvent OnKeyDown;
    TGridNotifyEvent OnEnter;
    TGridNotifyEvent OnExit;
    TGridNotifyEvent OnClick;
    // The first shown column or row changed (the grid scrolled).
    TGridNotifyEvent OnTopLeftChanged;
    // A mouse button released over the grid, at a point of the grid.
    std::function<void(TStringGrid* sender, Qt::MouseButton button, const QPoint& pos)> OnMouseUp;

    // Used by the model, the headers and the editor.
    void EditorTextEdited(QWidget* editor, int col, int row, const QString& text);
    // The same without an editor (a text taken as an editor would give it).
    void EditorTextEdited(int col, int row, const QString& text) { EditorTextEdited(nullptr, col, row, text); }
    // True while OnSetEditText checks a text the cell editor has just taken:
    // the editor is still handling its key and stays open whatever the check
    // does (a box that takes the focus, a move of the current cell).
    bool CheckingEditText() const { return editChecks_ > 0; }
    bool FilterKeyPress(QChar& key);
    bool FilterKeyDown(int key, Qt::KeyboardModifiers mods);
    void PaintHeaderSection(QPainter* painter, Qt::Orientation o, const QRect& rect, int logical);
    void PaintCorner(QPainter* painter, const QRect& area);
    int FixedRowsHeight() const;
    int FixedColsWidth() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TStringGridModel;
    void Schedule();
    // Brings the view up to date; a queued update may leave rows of a large
    // growing table for a later step (DefersRows).
    void Update(bool queued);
    bool DefersRows(int bodyRows) const;
    static constexpr int kRowsShownInSteps = 65536;
    static constexpr int64_t kRowsStepPause = 200;  // ms
    void Dirty(int col, int row);
    void Widen(int col, int row, std::string_view text);
    void WidenQ(int col, const QString& text);
    void RecheckVisibleWidths();
    // The columns the grid shows, or may show at its present width: the
    // fixed ones and [ViewLeft(), ViewEnd()). Known until a scroll, a
    // resize or a change of widths or of the column count.
    bool InView(int col);
    void ForgetView() { viewKnown_ = false; }
    void LearnView();
    // A text was written to a column out of view: measured when it shows.
    void Owe(int col);
    static constexpr int kViewColsAtMost = 2048;
    void ApplyAllSizes();
    // Puts the sizes of columns (rows) [first, end) into the view.
    void ApplyColWidths(int first, int end);
    void ApplyRowHeights(int first, int end);
    void ApplyOptions();
    void ApplyCurrentToView();
    void UpdateHeaderGeometry();
    void ResizeStore(int cols, int rows);
    void FocusChanged(QWidget* old, QWidget* now);
    bool Owns(const QWidget* w) const;
    const QFontMetrics& Metrics() const;

    TGridStore store_;
    TStringGridModel* model_; // a child of the grid
    int colCount_ = 0;
    int rowCount_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridSizes colWidths_{64};
    TGridSizes rowHeights_{24};
    bool baseline_ = false;
    int baseTextCols_ = 0, baseTextRows_ = 0, baseCols_ = 0, baseRows_ = 0;
    int baseColWidth_ = 0, baseRowHeight_ = 0;
    int col_ = 0;
    int row_ = 0;
    TGridRect selection_;
    TGridOptions options_ = DefaultGridOptions;
    bool sizingApplied_ = false;
    TGridOptions appliedSizing_ = 0;
    bool keepHidden_ = false;
    bool widenToFit_ = false;
    std::function<bool(int, int)> symbolCells_;
    std::unordered_map<long long, QObject*> objects_;
    int lastLeft_ = -1, lastTop_ = -1;

    bool pending_ = false;
    int64_t nextRowsAt_ = 0;
    bool rowsTimerArmed_ = false;
    bool dirtyAny_ = false;
    int dirtyL_ = 0, dirtyT_ = 0, dirtyR_ = 0, dirtyB_ = 0;
    bool fixedDirty_ = false;
    bool currentDirty_ = false;
    bool recheckWidths_ = false;
    int syncing_ = 0;
    bool hadFocus_ = false;
    int editChecks_ = 0;
    // An editor whose closing was asked for during a check; it closes once
    // it has handled its key.
    QPointer<QWidget> closeAfterCheck_;
    QAbstractItemDelegate::EndEditHint closeAfterCheckHint_ = QAbstractItemDelegate::NoHint;
    QWidget* corner_ = nullptr;
    mutable std::unique_ptr<QFontMetrics> metrics_;
    // Per column, the largest quick sum measured exactly and fitted (64ths
    // of a pixel, as asciiAdvance_).
    std::vector<long long> fitted_;
    bool widening_ = false;
    bool viewKnown_ = false;
    int viewLeft_ = 0, viewEnd_ = 0;
    // Per column, whether texts were written to it out of view since it was
    // last measured (empty while none were).
    std::vector<unsigned char> owed_;
    mutable int asciiAdvance_[128] = {};
};

// The grid a widget belongs to (the grid itself or its cell editor); null
// when it belongs to none. The grid commands find the active grid this way
// from the focused widget.
TStringGrid* OwningGrid(QWidget* w);
