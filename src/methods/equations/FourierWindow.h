// What the two discrete Fourier transform windows (menu 6.9 and 6.10) share:
// the single-page shape without chart, the direction group `RG1`, the two
// value grids `y` and `c` of which only the input of the direction is
// editable, the relation labels "F.C=Y" and "F  .Y=C" with the raised "-1",
// and the reading of an input cell (a text that is not a number becomes
// "0" in the grid and counts as 0).
#pragma once
#include "framework/MethodWindow.h"
#include "numeric/Complex.h"

class TRadioGroup;

class FourierWindow : public MethodWindow {
    Q_OBJECT
public:
    explicit FourierWindow(QWidget* parent = nullptr);

    TRadioGroup* RG1 = nullptr;
    TStringGrid* y = nullptr;
    TStringGrid* c = nullptr;

    // The inverse transform is chosen (C -> Y).
    bool Inverse() const;
    TStringGrid* InputGrid() const { return Inverse() ? c : y; }
    TStringGrid* OutputGrid() const { return Inverse() ? y : c; }

protected:
    // The direction group at `geom` and `onExit` run when the focus leaves it.
    void MakeDirection(QWidget* parent, const QRect& geom, std::function<void()> onExit);
    // A value grid with the key filter, the check of typed cells and the
    // trimming of the editor's text, Arial 9, one fixed column and row.
    TStringGrid* MakeValueGrid(QWidget* parent, const char* name, const QRect& geom);
    // The labels "F.C=Y" and "F  .Y=C" with the raised "-1" at (x, yTop).
    void MakeRelationLabels(QWidget* parent, int x, int yTop);
    // y editable exactly for the direct transform, c exactly for the inverse.
    void SetEditableInput();
    // The value of a cell as a transform reads it.
    static Extended ReadValue(TStringGrid* grid, int col, int row);
    // The value of a count field rounded, halves to even.
    static long long FieldCount(const TRxCalcEdit* field);
};
