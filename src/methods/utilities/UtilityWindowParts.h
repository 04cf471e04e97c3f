// Pieces the utility windows share: the summation and product signs beside
// their total labels, the result grid's settings, the captions of the totals
// and the reset of a grid's sizes at the end of a calculation.
#pragma once
#include "platform/ui/QtText.h"
#include "framework/AxisFields.h"
#include "framework/MethodWindow.h"
#include "methods/utilities/CombinatoricsRuns.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QRect>
#include <QString>
#include <initializer_list>
#include <vector>

class TRxCalcEdit;

namespace utilitywindow {

// A label in the Symbol font of height -21 whose letter ("S", "P") shows the
// summation or product sign.
TLabel* MakeSign(QWidget* parent, const char* letter, const char* name, const QRect& geom);

// The settings of a result or input grid (framework/MethodWindow.h).
using ::SetUpGrid;

// "<caption>" followed by `between` and the total, or the bare caption when
// the total was dropped.
QString TotalCaption(const char* caption, bool dropped, Extended value, const char* between = "  ");

using ::AxisFields;
// The four-value rule without its leading step (a given number of points is
// kept) on a copy of the axis's values: true with the completed values in `v`; false after the axis's message, with the focus on its first
// field. Nothing is written into the fields (AxisFields::Write does that), so
// a window tests every axis before any field changes.
bool TestAxis(const AxisFields& a, FourValueAxis message, FourValues& v);

// The count in a field, as the nearest integer, kept within what a grid can
// show (beyond it the grid's own cap refuses the size anyway).
int CountOf(const TRxCalcEdit* f);

// The values of column `col` of `grid`, rows 1 to values.size(), into
// `values`; a cell that is not a number reads 0 and is written "0".
void ReadColumnValues(TStringGrid* grid, int col, std::vector<Extended>& values);

// Gives every column and row of the grids its default size when it goes out
// of scope, also when a calculation ends with a fault.
class SizeReset {
public:
    SizeReset(std::initializer_list<TStringGrid*> grids, bool rows = true);
    ~SizeReset();
    SizeReset(const SizeReset&) = delete;
    SizeReset& operator=(const SizeReset&) = delete;

private:
    TStringGrid* grids_[4] = {};
    int count_ = 0;
    bool rows_;
};

} // namespace utilitywindow
