// A grid whose data cells (outside the fixed first row and column) each carry
// a check box. A cell's box comes into being the first time the cell is
// painted, named prefix + column + "_" + row; a box detached from its cell is
// found again by that name. Boxes sit centred in their cells, are shown only
// inside the visible range, and are inverted by space, "X", "x" and clicks
// (on the cell or on the box), exactly once; the focus stays on the grid.
#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QPainter;
class QRect;
class QWidget;
class TCheckBox;
class TStringGrid;

class CellCheckBoxes : public QObject {
    Q_OBJECT
public:
    // Takes over the grid's painter, key, mouse-release and scroll events.
    // The boxes belong to `owner` (found among its children by name) and are
    // shown on the grid, sized like the template box: as it is when a box is
    // placed, so that boxes follow the template when the window is scaled
    // (the grid places its own children, which scaling leaves alone).
    CellCheckBoxes(TStringGrid* grid, QWidget* owner, const QString& prefix, QWidget* templateBox);

    TStringGrid* Grid() const { return grid_; }
    const QString& Prefix() const { return prefix_; }
    QString BoxName(int col, int row) const;

    // The box attached to a cell (null before its first painting).
    TCheckBox* Box(int col, int row) const;
    // The box of a data cell, attached now when it is not yet: the box of that
    // name when one exists, else a new one.
    TCheckBox* EnsureBox(int col, int row);
    // For the workspace reader: creates the box a name stands for, detached,
    // when the name has this grid's prefix and the numbers of a data cell the
    // grid can hold (columns 1..maxCol, rows 1..maxRow). True when a box of
    // that name exists afterwards.
    bool CreateNamed(const QString& name, int maxCol, int maxRow);

    bool Checked(int col, int row) const;
    void SetChecked(int col, int row, bool on);
    void Invert(int col, int row);
    // Ticked boxes in columns 1..lastCol, rows 1..lastRow.
    int CountTicked(int lastCol, int lastRow) const;

    // Boxes of columns >= firstCol (of every data cell when 1) hidden, freed
    // and detached.
    void FreeFromColumn(int firstCol);

    // The painter of every cell.
    void DrawCell(int col, int row, const QRect& rect, unsigned state, QPainter* canvas);
    // Boxes shown inside the visible range, hidden outside it.
    void TopLeftChanged();
    void KeyPress(QChar& key);
    void MouseUp(const QPoint& pos);
    bool InVisibleRange(int col, int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(int col, int row, TCheckBox* box);
    QSize BoxSize() const;
    bool CellOf(const TCheckBox* box, int& col, int& row) const;
    TStringGrid* grid_;
    QWidget* owner_;
    QString prefix_;
    QPointer<QWidget> template_;
};
