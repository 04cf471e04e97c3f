// The tensor-product Lagrange interpolant of a table Z[k][j] at (X_j, Y_k),
// and where its point goes in the table shown again with the point's row and
// column inserted.
#pragma once
#include "platform/Extended.h"
#include <vector>

namespace interpolation {

// The Lagrange basis values L_i(t) on the nodes, each built as L := 1, then
// L := (L · (t - T_m)) / (T_i - T_m) for every other node m in ascending order.
std::vector<Extended> LagrangeBasis(const std::vector<Extended>& nodes, Extended t);

struct TwoDimensionalLagrange {
    std::vector<Extended> R;  // per table row k: Σ_j L_j(x) Z[k][j]
    std::vector<Extended> C;  // per table column j: Σ_k L_k(y) Z[k][j]
    Extended z = 0;           // Σ_j L_j(x) C[j]
};
// z is row-major: z[k * nx + j] for row k (of Y) and column j (of X), 0-based.
TwoDimensionalLagrange InterpolateTwoDimensional(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                                                 const std::vector<Extended>& z, Extended x, Extended y);

// Where a value goes among the nodes: the first 1-based index with
// t <= T_i, or count + 1; `isNew` unless t equals one of the nodes.
struct InsertPlace {
    int index = 1;
    bool isNew = true;
};
InsertPlace PlaceAmong(const std::vector<Extended>& nodes, Extended t);

}  // namespace interpolation
