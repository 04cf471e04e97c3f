// The three other calculations of the direct linear-systems window: the
// P.L.U factorisation of A, the normalised determinant with its verdict on
// the conditioning of A.X = B, and one iteration of the refinement of a
// solution by complete pivoting. Each reads a square matrix (n x n, indices
// 0 .. n - 1) and keeps nothing between calls; each checks its hook before
// every elimination step (RunStopped when a stop was requested) and
// pumps at step 0 and at every cadence point of the run contract. Faults throw EInvalidOp, EZeroDivide
// or EOverflow.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "platform/Extended.h"
#include <string>
#include <vector>

namespace linear {

// Pivoting of the factorisation: the first non-zero entry below a zero
// diagonal ("Jordan" and "Gauss") or the largest magnitude ("Pivotação
// Parcial" and "Pivotação Completa").
enum class LuRule { ZeroAvoiding, Partial };

struct LuFactors {
    bool ok = false;        // false: a zero pivot, A is singular
    std::vector<int> perm;  // row k of L.U is row perm[k] of A
    Matrix L, U;            // n x n
};
LuFactors LuFactor(const Matrix& a, LuRule rule, RunControl& hook);

enum class Conditioning { Singular, IllConditioned, Ok };
struct ConditioningResult {
    Extended det = 0;      // det(A) by partial pivoting
    Extended detNorm = 0;  // det(A) over the product of the rows' Euclidean norms
    Conditioning verdict = Conditioning::Singular;
};
// A singular A (a zero pivot, or a zero row) gives det 0, detNorm 0 and
// Singular; |detNorm| below 1E-4 is IllConditioned.
ConditioningResult NormalizedDeterminant(const Matrix& a, RunControl& hook);
// "Conclusão: ..." for a verdict.
std::string ConclusionText(Conditioning verdict);

struct RefinementStep {
    bool ok = false;  // false: a zero pivot; nothing was changed
    std::vector<Extended> x, d, r;
    Extended sumX = 0, sumD = 0, sumR = 0;
    // Nothing left to improve: the increment and the residual are both 0.
    bool Finished() const { return ok && sumD == 0 && sumR == 0; }
};
// Iteration k (from 1) of the refinement of the solution `xRefinado` of
// A.X = B: iteration 1 solves A.X = B, later ones A.D = R for the residual
// of the kept solution and add D. `xRefinado` (n entries) changes only when
// the iteration succeeds.
RefinementStep RefinementIteration(const Matrix& a, const std::vector<Extended>& b,
                                   std::vector<Extended>& xRefinado, int k, RunControl& hook);

}  // namespace linear
