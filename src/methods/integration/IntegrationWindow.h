// What the integration windows share beyond the method-window base: the
// axis fields read and written as four values, the refusal of drawings the
// chart cannot hold, row labels; grids are refused by CheckTableCells.
#pragma once
#include "framework/AxisFields.h"
#include "framework/MethodWindow.h"
#include "numeric/AxisCompletion.h"
#include "methods/integration/Integrand.h"
#include "platform/GridLimits.h"
#include <functional>
#include <string>

class TRxCalcEdit;

// The four-value rule on an axis: refused values show the message (when
// `withMessage`) and put the focus on the start field.
bool CompleteAxis(const AxisFields& axis, const FourValueOptions& options, FourValueAxis kind,
                  bool withMessage);

// A formula field whose text is blank, or that the formula cleaner empties.
bool FormulaIsBlank(const TEdit* formula);
std::string CleanFormula(const TEdit* formula);

// The chart's message for a drawing of more points than it holds.
void RefuseOversizedPlot(long double points);
inline constexpr const char* kChartFull = CapText<"O gráfico não comporta mais de ", " de pontos.">;

// Blanks, the number, " - ": the row labels of the point grids.
std::string RowLabel(int64_t k, int blanks);

// The chart page of the windows that draw the columns 1 (abscissa) and 2 of
// their result grid: the standard curves "Y" and "X", no abscissa choice.
WindowShape GridChartShape();
// The chart page of the windows that plot their formula over a range they
// complete: "Inferior:" and "Superior:", a step and a count field named
// `countName`, one red curve "Y".
WindowShape FormulaPlotShape(const char* countName);
// No chart page and no chart button.
WindowShape NoChartShape();

// The small grids of the integration windows: `cols` columns, `fixedCols`
// fixed columns and one fixed row, cells 44 x 18 in Arial 9.
void StyleSmallGrid(TStringGrid* g, int cols, int fixedCols = 1);
// The decoration "y=" (or `head`) with the integral sign and "f(x) dx"
// beside it, from (x, y) down; `width` is the head's width.
void MakeIntegralSign(QWidget* p, const QString& head, int x, int y, int width);

// Text as the label shows it.
