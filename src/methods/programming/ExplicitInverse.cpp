/*
 * Keeps the inverse of a basis usable between pivots: one function applies a single column
 * exchange, the other builds the inverse anew by one elimination per basis position. Both
 * overwrite bi in place, so a caller that may need the old inverse copies it first.
 */
#include "methods/programming/ExplicitInverse.h"

#include "numeric/FaultGuard.h"

#include <cmath>

namespace programming {

void UpdateExplicitInverse(tMatriz& bi, int m, const std::vector<Extended>& alpha, int ir, std::vector<Extended>& eta)
{
    faultguard::Region([&] {
        const Extended p = alpha[static_cast<std::size_t>(ir)];
        for (int r = 1; r <= m; ++r) eta[static_cast<std::size_t>(r)] = -alpha[static_cast<std::size_t>(r)] / p;
        eta[static_cast<std::size_t>(ir)] = 1 / p;
        const Extended* pivot = bi[ir];
        // The other rows need the pivot row as it was, so row ir is scaled last. With alpha = (2,
        // 4) and ir = 1, eta is (0.5, -2): row 2 gets -2 times row 1, then row 1 is halved.
        for (int r = 1; r <= m; ++r) {
            if (r == ir) continue;
            const Extended e = eta[static_cast<std::size_t>(r)];
            Extended* row = bi[r];
            for (int i = 1; i <= m; ++i) row[i] = row[i] + pivot[i] * e;
        }
        Extended* row = bi[ir];
        const Extended e = eta[static_cast<std::size_t>(ir)];
        for (int i = 1; i <= m; ++i) row[i] = row[i] * e;
    });
}

bool RebuildExplicitInverse(tMatriz& bi, int m, std::vector<int>& basis, Extended tolerance,
                            const std::function<void(int column, std::vector<Extended>& alpha)>& updatedColumn,
                            std::vector<Extended>& alpha)
{
    for (int r = 1; r <= m; ++r)
        for (int i = 1; i <= m; ++i) bi[r][i] = r == i ? 1 : 0;
    for (int r = 1; r <= m; ++r) {
        int tries = 1;
        // The rotation moves positions r to m, so the finished ones keep their columns: at r = 2
        // the basis (5, 7, 9, 4) becomes (5, 9, 4, 7). alpha is recomputed for the new column on
        // the next pass.
        for (;;) {
            updatedColumn(basis[static_cast<std::size_t>(r)], alpha);
            const Extended p = alpha[static_cast<std::size_t>(r)];
            if (std::fabs(p) > tolerance) break;
            ++tries;
            const int moved = basis[static_cast<std::size_t>(r)];
            for (int s = r; s < m; ++s) basis[static_cast<std::size_t>(s)] = basis[static_cast<std::size_t>(s + 1)];
            basis[static_cast<std::size_t>(m)] = moved;
            if (tries > m) return false;
        }
        faultguard::Region([&] {
            const Extended p = alpha[static_cast<std::size_t>(r)];
            const Extended* pivot = bi[r];
            for (int s = 1; s <= m; ++s) {
                if (s == r) continue;
                const Extended f = alpha[static_cast<std::size_t>(s)] / p;
                Extended* row = bi[s];
                for (int i = 1; i <= m; ++i) row[i] = row[i] - pivot[i] * f;
            }
            Extended* row = bi[r];
            for (int i = 1; i <= m; ++i) row[i] = row[i] / p;
        });
    }
    return true;
}

}  // namespace programming
