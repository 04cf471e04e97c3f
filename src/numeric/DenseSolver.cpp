/*
 * Solves dense linear systems by elimination and back substitution, working directly on the
 * caller's arrays. The class owns such arrays: Reset sizes and clears them, the caller fills
 * matrix and right-hand side, and Solve overwrites both. The solution is meaningful only when the
 * status is Solved.
 */
#include "numeric/DenseSolver.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/GridLimits.h"
#include <cmath>
#include <utility>

const std::string& DenseSystemTooLargeMessage()
{
    static const std::string text = kSystemCapMessage;
    return text;
}

bool DenseSystemFits(std::size_t n)
{
    // n * n <= cap without overflowing the product.
    return n == 0 || n <= kMaxDenseCoefficients / n;
}

DenseSolveStatus SolveDenseSystem(Extended* m, Extended* b, Extended* c, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        Extended* rowI = m + i * n;
        std::size_t r = i;
        Extended best = std::fabs(rowI[i]);
        // Checked before comparing, because a NaN makes every comparison false and would pass
        // unnoticed through the pivot search.
        CheckNotNaN(best);
        for (std::size_t k = i + 1; k < n; ++k) {
            Extended v = std::fabs(m[k * n + i]);
            CheckNotNaN(v);
            if (v > best) {
                best = v;
                r = k;
            }
        }
        if (best == 0) return DenseSolveStatus::ZeroPivot;
        if (r != i) {
            Extended* rowR = m + r * n;
            for (std::size_t j = 0; j < n; ++j) std::swap(rowI[j], rowR[j]);
            std::swap(b[i], b[r]);
        }
        const Extended pivot = rowI[i];
        const Extended bi = b[i];
        for (std::size_t k = i + 1; k < n; ++k) {
            Extended* rowK = m + k * n;
            // For rows (1 2 | 5) and (3 4 | 11) the exchange makes 3 the pivot, so f = -1/3 leaves
            // (0 2/3 | 4/3), and back substitution gives c = (1, 2).
            const Extended f = -rowK[i] / pivot;
            for (std::size_t j = i; j < n; ++j) rowK[j] = rowK[j] + f * rowI[j];
            b[k] = b[k] + f * bi;
            rowK[i] = 0;
        }
    }
    // The test comes before the decrement, so the unsigned index stops after row 0 and n = 0 skips
    // the loop.
    for (std::size_t i = n; i-- > 0;) {
        const Extended* rowI = m + i * n;
        if (rowI[i] == 0) return DenseSolveStatus::ZeroPivot;
        Extended s = b[i];
        for (std::size_t j = i + 1; j < n; ++j) s = s - c[j] * rowI[j];
        c[i] = s / rowI[i];
    }
    return DenseSolveStatus::Solved;
}

void DenseSystem::Reset(std::size_t n)
{
    if (!DenseSystemFits(n)) throw Exception(DenseSystemTooLargeMessage());
    n_ = n;
    m_.assign(n * n, 0);
    b_.assign(n, 0);
    c_.assign(n, 0);
}

DenseSolveStatus DenseSystem::Solve()
{
    return SolveDenseSystem(m_.data(), b_.data(), c_.data(), n_);
}
