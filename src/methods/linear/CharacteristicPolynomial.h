// The Leverrier-Faddeev recurrence, written once for the real matrix
// (Matrix of Extended) and the complex one (CMatrix of TComplexo):
//   A1 = A, q1 = tr(A1) / 1, B1 = A1 - q1 I,
//   Ak = B(k-1) A, qk = tr(Ak) / k, Bk = Ak - qk I,
// and the coefficient of X^(n - k) is -qk times the leading one, (-1)^n.
// The matrix is 1-based (rows and columns 1 .. n); c has n + 2 entries and
// c[k + 1] goes with X^(n - k). The run passes its RunControl once per row
// of every product and once per k (faults so far, pump, stop check).
#pragma once
#include "methods/linear/LinearCommon.h"
#include "methods/linear/MatrixKernel.h"
#include "numeric/Complex.h"
#include "numeric/FaultGuard.h"
#include <vector>

namespace linear {

// tr(Ak) / k: the real recurrence divides, the complex one multiplies by the
// reciprocal of k, as each method is written (the two round apart).
inline Extended TraceOverOrder(Extended trace, int k) { return trace / k; }
inline TComplexo TraceOverOrder(TComplexo trace, int k) { return (Extended(1) / k) * trace; }

// Sum of the diagonal of the 1-based M (rows and columns 1 .. n).
template <class M>
auto MatrixTrace(int n, const M& m)
{
    decltype(m(0, 0) + m(0, 0)) t{};
    for (int i = 1; i <= n; ++i) t = t + m(i, i);
    return t;
}

template <class M, class S>
void LeverrierFaddeev(int n, const M& m, std::vector<S>& c, RunControl& hook)
{
    M B(n + 1, n + 1), AK(n + 1, n + 1);
    const S one = UnitOf(S{});
    faultguard::Begin();
    c[1] = n % 2 != 0 ? Extended(-1) * one : one;
    for (int k = 1; k <= n; ++k) {
        if (k == 1) {
            AK = m;
        } else {
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    S s{};
                    for (int q = 1; q <= n; ++q) s = s + B(i, q) * m(q, j);
                    AK(i, j) = s;
                }
                RowTick(hook);
            }
        }
        const S q = TraceOverOrder(MatrixTrace(n, AK), k);
        c[static_cast<size_t>(k) + 1] = Extended(-1) * (q * c[1]);
        if (k < n) {
            B = AK;
            for (int i = 1; i <= n; ++i) B(i, i) = AK(i, i) - q;
        }
        RowTick(hook);
    }
    faultguard::Check();
}

}  // namespace linear
