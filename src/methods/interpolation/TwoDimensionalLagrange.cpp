/*
 * Evaluates a two-way table at one point by combining one-dimensional Lagrange weights along X and
 * along Y. LagrangeBasis gives the weights and InterpolateTwoDimensional sums the table with them,
 * while PlaceAmong works on its own to find where a value belongs among the nodes.
 */
#include "methods/interpolation/TwoDimensionalLagrange.h"
#include "numeric/FaultGuard.h"

namespace interpolation {

std::vector<Extended> LagrangeBasis(const std::vector<Extended>& nodes, Extended t)
{
    std::vector<Extended> L(nodes.size(), 1);
    faultguard::Region([&] {
        // With nodes 0, 1, 2 and t = 1.5, L[0] goes 1, -0.5, -0.125. The nodes must be distinct,
        // since a repeated one makes a divisor zero.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t m = 0; m < nodes.size(); ++m)
                if (m != i) L[i] = (L[i] * (t - nodes[m])) / (nodes[i] - nodes[m]);
    });
    return L;
}

TwoDimensionalLagrange InterpolateTwoDimensional(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                                                 const std::vector<Extended>& z, Extended x, Extended y)
{
    const std::size_t nx = X.size(), ny = Y.size();
    // Each basis value once per calculation: the same operations as building
    // it again for every row and column, so the same values.
    const std::vector<Extended> Lx = LagrangeBasis(X, x);
    const std::vector<Extended> Ly = LagrangeBasis(Y, y);
    TwoDimensionalLagrange r;
    r.R.assign(ny, 0);
    r.C.assign(nx, 0);
    faultguard::Region([&] {
        for (std::size_t k = 0; k < ny; ++k) {
            Extended s = 0;
            for (std::size_t j = 0; j < nx; ++j) s = s + Lx[j] * z[k * nx + j];
            r.R[k] = s;
        }
        for (std::size_t j = 0; j < nx; ++j) {
            Extended s = 0;
            for (std::size_t k = 0; k < ny; ++k) s = s + Ly[k] * z[k * nx + j];
            r.C[j] = s;
        }
        // This sum needs the finished C; R is returned but takes no part in z.
        Extended s = 0;
        for (std::size_t j = 0; j < nx; ++j) s = s + Lx[j] * r.C[j];
        r.z = s;
    });
    return r;
}

InsertPlace PlaceAmong(const std::vector<Extended>& nodes, Extended t)
{
    InsertPlace p;
    // Stands when t is above every node. For nodes 1, 3, 5 a t of 4 gives index 3, and 6 gives 4.
    p.index = static_cast<int>(nodes.size()) + 1;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (t <= nodes[i]) {
            p.index = static_cast<int>(i) + 1;
            break;
        }
    for (Extended v : nodes)
        if (v == t) p.isNew = false;
    return p;
}

}  // namespace interpolation
