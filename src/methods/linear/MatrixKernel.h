// The matrix routines of the matrix-operations windows written once for the
// real matrix (Matrix of Extended) and the complex one (CMatrix of
// TComplexo): the identity, the product, the determinant by Gaussian
// elimination with complete pivoting, the inverse by Crout's decomposition
// with implicit row scaling, and the sixteen operations on two matrices.
// The arithmetic is the scalar type's own (its +, - and *), in the order
// both methods give, so each kernel computes exactly what it did when it was
// written for its scalar alone. Where the two methods differ (how a pivot is
// measured and compared, how a quotient is taken, what stands in for a tiny
// pivot) a pivoting rule, RealPivoting or ComplexPivoting, says it.
//
// Matrices are 0-based r x s values; the decompositions work on 1-based
// squares of side n + 1 whose row and column 0 are unused. The product, the
// elimination and the inversion pass their RunControl once per row (faults
// so far, pump, stop check).
#pragma once
#include "methods/linear/LinearCommon.h"
#include "methods/linear/RealMatrix.h"
#include "numeric/Complex.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace linear {

// The element type of a matrix type.
template <class M>
using ScalarOf = std::decay_t<decltype(std::declval<const M&>()(0, 0))>;

// The one of each scalar type.
inline Extended UnitOf(Extended) { return 1; }
inline TComplexo UnitOf(TComplexo) { return {1, 0}; }

template <class M>
M IdentityMatrix(int n)
{
    M m(n, n);
    for (int i = 0; i < n; ++i) m(i, i) = UnitOf(ScalarOf<M>{});
    return m;
}

// A value made to exist in memory before the next flag test (both parts of a
// complex one).
inline Extended SettleScalar(Extended v) { return faultguard::Settle(v); }
inline TComplexo SettleScalar(TComplexo z) { return {faultguard::Settle(z.Re), faultguard::Settle(z.Im)}; }

// The real scalar: a pivot is measured by |x| and so is a modulus; the
// quotient is the plain one; a row's scale is 1 / |largest|, and a Crout
// pivot candidate weighs scale * |sum|; a tiny Crout pivot becomes eps.
struct RealPivoting {
    using Scalar = Extended;
    using Scale = Extended;
    static Extended PivotMeasure(Extended x) { return std::fabs(x); }
    static Extended Modulus(Extended x) { return std::fabs(x); }
    static Extended Divide(Extended a, Extended b) { return a / b; }
    static Scale RowScale(Extended largest) { return 1 / std::fabs(largest); }
    static Extended PivotWeight(Scale scale, Extended sum) { return scale * std::fabs(sum); }
    static Extended TinyPivot(Extended eps) { return eps; }
};

// The complex scalar: the complete-pivoting search measures |Re| + |Im|
// while every other test takes the modulus sqrt(Re^2 + Im^2) unscaled; the
// quotient is a times the conjugate of b scaled by 1 / |b|^2; a row's scale
// is the complex reciprocal of its element of largest modulus, and a Crout
// pivot candidate weighs the modulus of that scale times the modulus of the
// sum; a tiny Crout pivot becomes eps + i.eps.
struct ComplexPivoting {
    using Scalar = TComplexo;
    using Scale = TComplexo;
    static Extended PivotMeasure(TComplexo z) { return std::fabs(z.Re) + std::fabs(z.Im); }
    static Extended Modulus(TComplexo z) { return DirectModulus(z); }
    static TComplexo Divide(TComplexo a, TComplexo b) { return DivideComplexa(a, b); }
    static Scale RowScale(TComplexo largest) { return DivideComplexa({1, 0}, largest); }
    static Extended PivotWeight(Scale scale, TComplexo sum) { return DirectModulus(DirectModulus(sum) * scale); }
    static TComplexo TinyPivot(Extended eps) { return {eps, eps}; }
};

// The pivoting rule of a matrix type.
template <class M>
using PivotingOf = std::conditional_t<std::is_same_v<ScalarOf<M>, TComplexo>, ComplexPivoting, RealPivoting>;

// R := P x Q (R sized by the caller): every element summed from 0 in
// increasing order of the inner index.
template <class M>
void MatrixProduct(const M& p, const M& q, M& r, RunControl& hook)
{
    using S = ScalarOf<M>;
    const int rows = p.Rows();
    const int inner = q.Rows();
    const int cols = q.Cols();
    faultguard::Begin();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            S sum{};
            for (int k = 0; k < inner; ++k) sum = sum + p(i, k) * q(k, j);
            r(i, j) = sum;
        }
        RowTick(hook);
    }
    faultguard::Check();
}

// Gaussian elimination with complete pivoting on the 1-based working square
// W of order n, in place: at step k the candidate starts at W(k, k) and is
// replaced, row by row and column by column over the rest of the block, by
// an element of strictly greater pivot measure (ties keep the first met);
// true when regular, false once a pivot of modulus below eps is met (for
// n = 1 only the last test decides). rowPivot[k] and colPivot[k] are the
// row and column chosen at step k.
template <class M>
bool CompletePivotingLU(int n, M& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                        RunControl& hook)
{
    using P = PivotingOf<M>;
    using S = ScalarOf<M>;
    bool ok = true;
    int k = 1;
    while (ok && k < n) {
        S p = W(k, k);
        int pr = k, pc = k;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (P::PivotMeasure(W(i, j)) > P::PivotMeasure(p)) {
                    p = W(i, j);
                    pr = i;
                    pc = j;
                }
        rowPivot[static_cast<size_t>(k)] = pr;
        colPivot[static_cast<size_t>(k)] = pc;
        if (P::Modulus(p) < eps) {
            ok = false;
            break;
        }
        // Rows exchange from column k on (the multipliers to the left stay);
        // columns exchange in every row.
        if (pr != k)
            for (int j = k; j <= n; ++j) std::swap(W(k, j), W(pr, j));
        if (pc != k)
            for (int i = 1; i <= n; ++i) std::swap(W(i, k), W(i, pc));
        for (int i = k + 1; i <= n; ++i) {
            W(i, k) = P::Divide(W(i, k), p);
            const S f = W(i, k);
            for (int j = k + 1; j <= n; ++j) W(i, j) = W(i, j) - f * W(k, j);
        }
        ++k;
        RowTick(hook);
    }
    if (ok && P::Modulus(W(n, n)) < eps) ok = false;
    return ok;
}

// The determinant of the working square W (destroyed): exactly zero when the
// elimination meets a pivot below eps, else the product of the diagonal in
// increasing order, its sign changed for an odd count of row and column
// exchanges.
template <class M>
ScalarOf<M> DeterminantOfSquare(int n, M& W, Extended eps, RunControl& hook)
{
    using S = ScalarOf<M>;
    std::vector<int> rowPivot(static_cast<size_t>(n) + 1, 0), colPivot(static_cast<size_t>(n) + 1, 0);
    if (!CompletePivotingLU(n, W, eps, rowPivot, colPivot, hook)) return S{};
    S det = UnitOf(S{});
    for (int i = 1; i <= n; ++i) det = det * W(i, i);
    int count = 0;
    for (int k = 1; k <= n - 1; ++k) {
        if (rowPivot[static_cast<size_t>(k)] != k) ++count;
        if (colPivot[static_cast<size_t>(k)] != k) ++count;
    }
    if (count % 2 != 0) det = -det;
    return det;
}

// The determinant of a square matrix (its row count taken as the order),
// on a 1-based copy; faults throw.
template <class M>
ScalarOf<M> MatrixDeterminant(const M& m, RunControl& hook)
{
    const Extended eps = MachineEpsilon();
    const int n = m.Rows();
    M W(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) W(i, j) = m(i - 1, j - 1);
    faultguard::Begin();
    const ScalarOf<M> det = SettleScalar(DeterminantOfSquare(n, W, eps, hook));
    faultguard::Check();
    return det;
}

// Crout's decomposition with implicit row scaling and partial pivoting on
// the flat 1-based square `a` of side n + 1 (element (i, j) at
// i * (n + 1) + j), in place. singular (and a return at once) only for a row
// whose every element has a modulus below eps; a tiny pivot is replaced
// (TinyPivot) and not reported. Among pivot candidates of equal weight the
// later row wins. indx[j] is the row exchanged with row j at step j, d the
// parity of the exchanges.
template <class P>
void CroutDecomposition(std::vector<typename P::Scalar>& a, int n, std::vector<int>& indx, int& d, bool& singular,
                        RunControl& hook)
{
    using S = typename P::Scalar;
    const Extended eps = MachineEpsilon();
    const size_t s = static_cast<size_t>(n) + 1;
    auto A = [&](int i, int j) -> S& { return a[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    std::vector<typename P::Scale> scale(s);
    d = 1;
    singular = false;
    for (int i = 1; i <= n; ++i) {
        S largest{};
        for (int j = 1; j <= n; ++j)
            if (P::Modulus(A(i, j)) > P::Modulus(largest)) largest = A(i, j);
        if (P::Modulus(largest) < eps) {
            singular = true;
            return;
        }
        scale[static_cast<size_t>(i)] = P::RowScale(largest);
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= j - 1; ++i) {
            S sum = A(i, j);
            for (int k = 1; k <= i - 1; ++k) sum = sum - A(i, k) * A(k, j);
            A(i, j) = sum;
        }
        Extended best = 0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            S sum = A(i, j);
            for (int k = 1; k <= j - 1; ++k) sum = sum - A(i, k) * A(k, j);
            A(i, j) = sum;
            const Extended weight = P::PivotWeight(scale[static_cast<size_t>(i)], sum);
            if (weight >= best) {
                best = weight;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k) std::swap(A(imax, k), A(j, k));
            d = -d;
            scale[static_cast<size_t>(imax)] = scale[static_cast<size_t>(j)];
        }
        indx[static_cast<size_t>(j)] = imax;
        if (P::Modulus(A(j, j)) < eps) A(j, j) = P::TinyPivot(eps);
        if (j != n) {
            const S r = P::Divide(UnitOf(S{}), A(j, j));
            for (int i = j + 1; i <= n; ++i) A(i, j) = A(i, j) * r;
        }
        RowTick(hook);
    }
}

// Forward and back substitution with the factors and the record of
// CroutDecomposition for one right-hand side b (1-based), overwritten by the
// solution.
template <class P>
void CroutSubstitution(const std::vector<typename P::Scalar>& a, int n, const std::vector<int>& indx,
                       std::vector<typename P::Scalar>& b)
{
    using S = typename P::Scalar;
    const size_t s = static_cast<size_t>(n) + 1;
    auto A = [&](int i, int j) { return a[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    int ii = 0;
    for (int i = 1; i <= n; ++i) {
        const int ip = indx[static_cast<size_t>(i)];
        S sum = b[static_cast<size_t>(ip)];
        b[static_cast<size_t>(ip)] = b[static_cast<size_t>(i)];
        if (ii != 0) {
            for (int j = ii; j <= i - 1; ++j) sum = sum - A(i, j) * b[static_cast<size_t>(j)];
        } else if (P::Modulus(sum) != 0) {
            ii = i;
        }
        b[static_cast<size_t>(i)] = sum;
    }
    for (int i = n; i >= 1; --i) {
        S sum = b[static_cast<size_t>(i)];
        for (int j = i + 1; j <= n; ++j) sum = sum - A(i, j) * b[static_cast<size_t>(j)];
        b[static_cast<size_t>(i)] = P::Divide(sum, A(i, i));
    }
}

// R := the inverse of the square M (R sized by the caller): each column of
// the identity through the substitution. True, with R untouched, when the
// decomposition finds a row below eps.
template <class M>
bool MatrixInverse(const M& m, M& r, RunControl& hook)
{
    using P = PivotingOf<M>;
    using S = ScalarOf<M>;
    const int n = m.Rows();
    const size_t s = static_cast<size_t>(n) + 1;
    std::vector<S> a(s * s), y(s * s), col(s);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            a[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = m(i - 1, j - 1);
            y[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = i == j ? UnitOf(S{}) : S{};
        }
    std::vector<int> indx(s, 0);
    int d = 1;
    bool singular = false;
    faultguard::Begin();
    CroutDecomposition<P>(a, n, indx, d, singular, hook);
    if (singular) return true;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) col[static_cast<size_t>(i)] = y[static_cast<size_t>(i) * s + static_cast<size_t>(j)];
        CroutSubstitution<P>(a, n, indx, col);
        for (int i = 1; i <= n; ++i) y[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = col[static_cast<size_t>(i)];
        RowTick(hook);
    }
    faultguard::Check();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) r(i - 1, j - 1) = y[static_cast<size_t>(i) * s + static_cast<size_t>(j)];
    return false;
}

namespace detail {

template <class M>
void MissingInverse(BasicMatrixOpResult<M>& out, const char* message)
{
    out.noInverse = true;
    throw Exception(message);
}

// X^n by |n| products, one after the other, each into a buffer (the
// inverse's powers for a negative n).
template <class M>
void Power(const M& x, int64_t n, const char* noInverse, BasicMatrixOpResult<M>& out, RunControl& hook)
{
    const int order = x.Rows();
    out.c = IdentityMatrix<M>(order);
    out.created = true;
    M y(order, order);
    if (n < 0) {
        if (MatrixInverse(x, y, hook)) MissingInverse(out, noInverse);
    } else {
        y = x;
    }
    const uint64_t count = n < 0 ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    M buffer(order, order);
    for (uint64_t t = 0; t < count; ++t) {
        MatrixProduct(y, out.c, buffer, hook);
        std::swap(out.c, buffer);
    }
}

// inv^-1 x other: the inverse into a work matrix first (C not made when it
// is missing), then the product.
template <class M>
void Divide(const M& inv, const M& other, const char* noInverse, BasicMatrixOpResult<M>& out, RunControl& hook)
{
    M w(inv.Rows(), inv.Rows());
    if (MatrixInverse(inv, w, hook)) MissingInverse(out, noInverse);
    out.c = M(inv.Rows(), other.Cols());
    out.created = true;
    MatrixProduct(w, other, out.c, hook);
}

}  // namespace detail

// One of the sixteen operations on A and B with the scalar k (Extended or
// TComplexo) and the power n (a whole number, rounded by the caller).
template <class M, class K>
void ApplyOperation(MatrixOp op, const M& a, const M& b, K k, int64_t n, BasicMatrixOpResult<M>& out,
                    RunControl& hook)
{
    auto elementwise = [&](const M& x, auto f) {
        out.c = M(x.Rows(), x.Cols());
        out.created = true;
        faultguard::Begin();
        for (int i = 0; i < x.Rows(); ++i)
            for (int j = 0; j < x.Cols(); ++j) out.c(i, j) = f(i, j);
        faultguard::Check();
    };
    auto transpose = [&](const M& x) {
        out.c = M(x.Cols(), x.Rows());
        out.created = true;
        for (int i = 0; i < x.Rows(); ++i)
            for (int j = 0; j < x.Cols(); ++j) out.c(j, i) = x(i, j);
    };
    auto product = [&](const M& p, const M& q) {
        out.c = M(p.Rows(), q.Cols());
        out.created = true;
        MatrixProduct(p, q, out.c, hook);
    };
    auto inverse = [&](const M& x, const char* message) {
        out.c = M(x.Rows(), x.Rows());
        out.created = true;
        if (MatrixInverse(x, out.c, hook)) detail::MissingInverse(out, message);
    };
    switch (op) {
    case MatrixOp::Opt11: elementwise(a, [&](int i, int j) { return a(i, j) + b(i, j); }); break;
    case MatrixOp::Opt12: elementwise(a, [&](int i, int j) { return a(i, j) - b(i, j); }); break;
    case MatrixOp::Opt13: elementwise(a, [&](int i, int j) { return b(i, j) - a(i, j); }); break;
    case MatrixOp::Opt14: product(a, b); break;
    case MatrixOp::Opt15: product(b, a); break;
    case MatrixOp::Opt16: elementwise(a, [&](int i, int j) { return k * a(i, j); }); break;
    case MatrixOp::Opt17: elementwise(b, [&](int i, int j) { return k * b(i, j); }); break;
    case MatrixOp::Opt18: elementwise(a, [&](int i, int j) { return a(i, j) * b(i, j); }); break;
    case MatrixOp::Opt21: transpose(a); break;
    case MatrixOp::Opt22: transpose(b); break;
    case MatrixOp::Opt23: detail::Power(a, n, kNoInverseA, out, hook); break;
    case MatrixOp::Opt24: detail::Power(b, n, kNoInverseB, out, hook); break;
    case MatrixOp::Opt25: inverse(a, kNoInverseA); break;
    case MatrixOp::Opt26: inverse(b, kNoInverseB); break;
    case MatrixOp::Opt27: detail::Divide(a, b, kNoInverseA, out, hook); break;
    case MatrixOp::Opt28: detail::Divide(b, a, kNoInverseB, out, hook); break;
    }
}

}  // namespace linear
