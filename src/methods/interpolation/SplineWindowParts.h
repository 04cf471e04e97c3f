// What the two spline windows share: the natural-conditions grid `z` with
// its check boxes and the degree routine, and the hint of their listings.
#pragma once
#include "methods/interpolation/SplineSystem.h"
#include <QString>

class CellCheckBoxes;
class QObject;
class QWidget;
class TCheckBox;
class TRxCalcEdit;
class TStringGrid;

namespace interpolation {

// The 24-line hint of the spline windows.
const QString& SplineHint();
// "Deve-se ter d-1 (k) condições naturais marcadas com X."
QString SplineConditionsMessage(int d);

// The grid for degree d: captions, 3 rows, d + 1 columns, headers; boxes
// beyond column d freed, and every box when the shape changes; the boxes of
// the data cells made (as painting makes them).
void LayoutSplineConditions(TStringGrid* z, CellCheckBoxes* boxes, int d, bool forgetOnChange);
// The ticks of columns 1..d.
SplineConditions ReadSplineConditions(CellCheckBoxes* boxes, int d);
// Step 5 of the degree routine: a count other than d - 1 is replaced by the
// default choice.
void DefaultSplineConditions(CellCheckBoxes* boxes, int d);

// The conditions grid `z` (9 x 3 with a header row and column) and its
// caption inside the group from captionTop; the hidden template box
// CheckBox1 on the page; the cell boxes over z, owned by owner.
struct SplineConditionControls {
    TStringGrid* z = nullptr;
    TCheckBox* box = nullptr;
    CellCheckBoxes* boxes = nullptr;
};
SplineConditionControls MakeSplineConditionControls(QWidget* group, QWidget* page, QWidget* owner, int captionTop,
                                                    int gridHeight, int rowHeight);

// The handlers of the degree field `SpinEdit2` and of z, shared by the two
// spline windows. Leaving the degree lays the grid out for it and ticks the
// default conditions (a degree beyond the dense solver's reach throws);
// entering z lays it out without forgetting the ticks; leaving z asks for
// d - 1 ticked conditions.
void SplineDegreeExit(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes, QObject* sender);
void SplineConditionsEnter(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes);
void SplineConditionsExit(TRxCalcEdit* degree, TStringGrid* z, CellCheckBoxes* boxes);

}  // namespace interpolation
