// The window side of the grid cap: a size whose grids would pass it is
// refused in a message box, with the grid's own words unless the window
// gives its own, and the field that asked for the size gets the focus back.
// Runs refuse by throwing instead (CheckTableCells).
#pragma once
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <QString>

class QWidget;

// Shows the refusal: `message` (kTableCapMessage when empty), then the focus
// to `focus` when one is given.
void ShowGridRefusal(QWidget* focus = nullptr, const QString& message = QString());

// True when a grid of cols x rows cells fits the cap; otherwise the refusal
// is shown and the answer is false.
bool GridFitsOrRefuse(Extended cols, Extended rows, QWidget* focus = nullptr, const QString& message = QString());
