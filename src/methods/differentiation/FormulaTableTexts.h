// The texts the formula-table window shows for a formula of the derivative
// formula table: the formula in X, its numerator, its terms from the highest
// offset down and its divisor ("F´(Xi)=[F(Xi)-F(Xi-1)]/(h)"), and the
// headings of the columns of the point offsets.
#pragma once
#include "numeric/NumberFormat.h"
#include "tables/DerivativeFormulaTable.h"
#include <string>

// The constants and the divisor are written by `format`.
std::string FormulaTableText(const UDerivadaPouco2::TFormulas& f, const NumberFormat& format);
// "Constante de F(Xi-15):" ... "Constante de F(Xi):" ... "Constante de F(Xi+15):".
std::string OffsetTitle(int j);
