// The grids that a method window lays out from the counts in its own fields
// (an order, a degree, a number of points, of variables or of terms) when a
// field changes, when the focus leaves it or when a grid is entered, and the
// cells each of them then holds. A workspace file that gives such a field a
// count makes its reopened window hold those cells as soon as the user works
// in it, so the workspace check counts them before any window changes.
#pragma once
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

// The number that the file gives one of the window's fields, or `def`, the
// window's own value, when it gives none.
using FieldValue = std::function<Extended(const char* field, Extended def)>;

struct FieldGrid {
    std::string grid;  // component name of the grid
    Extended cells;
};

// The grids of a window of the class windowClass that its fields lay out,
// with their cells for the values given; none for a class whose fields lay
// out no grid. The layers of a triple integral are its grids
// "TriplaGrade_<k>".
std::vector<FieldGrid> FieldSizedGrids(const std::string& windowClass, const FieldValue& value);
