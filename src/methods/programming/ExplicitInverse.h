// An explicit inverse of a basis matrix, kept up to date by product-form
// updates and rebuilt from the basic columns by Gauss-Jordan elimination.
// Matrices and vectors are indexed from 1 (row and element 0 unused); BI's
// row r is basis position r, its column i a constraint row.
#pragma once
#include "methods/programming/TableauSimplex.h"

#include <functional>
#include <vector>

namespace programming {

// The update on pivot row `ir` with the entering column's updated column
// `alpha` (B^-1 times the column): eta_r = -alfa_r / p, eta_ir = 1 / p; every
// other row r gets row ir times eta_r added, then row ir is scaled by eta_ir.
// `eta` is a work vector of m + 1 elements.
void UpdateExplicitInverse(tMatriz& bi, int m, const std::vector<Extended>& alpha, int ir, std::vector<Extended>& eta);

// Rebuilds `bi` from the identity for the columns basis[1..m]: for each
// position r, `updatedColumn(column, alpha)` gives the column times the
// inverse built so far; a pivot whose magnitude is not above `tolerance`
// sends that column to the last position (the later ones move up by one)
// and tries again, m tries at most. Returns false when a position finds no
// pivot (bi and basis stay as they are then).
bool RebuildExplicitInverse(tMatriz& bi, int m, std::vector<int>& basis, Extended tolerance,
                            const std::function<void(int column, std::vector<Extended>& alpha)>& updatedColumn,
                            std::vector<Extended>& alpha);

}  // namespace programming
