// What the two spline windows share: the natural-conditions grid `z` with
// its check boxes and the degree routine, and the hint of their listings.
#pragma once
#include "methods/interpolation/SplineSystem.h"
#include <QString>

class CellCheckBoxes;
class QWidget;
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

}  // namespace interpolation
