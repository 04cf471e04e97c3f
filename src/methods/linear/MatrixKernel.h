// The matrix routines of the matrix-operations windows written once for the
// real matrix (Matrix of Extended) and the complex one (CMatrix of
// TComplexo): the identity, the product and the sixteen operations on two
// matrices. The arithmetic is the scalar type's own (its +, - and *), in the
// order both methods give, so each kernel computes exactly what it did when
// it was written for its scalar alone.
//
// Matrices are 0-based r x s values. The product passes its RunControl once
// per row (faults so far, pump, stop check).
#pragma once
#include "methods/linear/LinearCommon.h"
#include "methods/linear/RealMatrix.h"
#include "numeric/Complex.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include <cstdint>
#include <type_traits>
#include <utility>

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

// The inverse a kernel uses: R := the inverse of the square M, true (R
// untouched) when it reports failure.
template <class M>
using InverseRoutine = bool (*)(const M& m, M& r, RunControl& hook);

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
void Power(const M& x, int64_t n, const char* noInverse, BasicMatrixOpResult<M>& out, RunControl& hook,
           InverseRoutine<M> invert)
{
    const int order = x.Rows();
    out.c = IdentityMatrix<M>(order);
    out.created = true;
    M y(order, order);
    if (n < 0) {
        if (invert(x, y, hook)) MissingInverse(out, noInverse);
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
void Divide(const M& inv, const M& other, const char* noInverse, BasicMatrixOpResult<M>& out, RunControl& hook,
            InverseRoutine<M> invert)
{
    M w(inv.Rows(), inv.Rows());
    if (invert(inv, w, hook)) MissingInverse(out, noInverse);
    out.c = M(inv.Rows(), other.Cols());
    out.created = true;
    MatrixProduct(w, other, out.c, hook);
}

}  // namespace detail

// One of the sixteen operations on A and B with the scalar k (Extended or
// TComplexo) and the power n (a whole number, rounded by the caller).
template <class M, class K>
void ApplyOperation(MatrixOp op, const M& a, const M& b, K k, int64_t n, BasicMatrixOpResult<M>& out,
                    RunControl& hook, InverseRoutine<M> invert)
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
        if (invert(x, out.c, hook)) detail::MissingInverse(out, message);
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
    case MatrixOp::Opt23: detail::Power(a, n, kNoInverseA, out, hook, invert); break;
    case MatrixOp::Opt24: detail::Power(b, n, kNoInverseB, out, hook, invert); break;
    case MatrixOp::Opt25: inverse(a, kNoInverseA); break;
    case MatrixOp::Opt26: inverse(b, kNoInverseB); break;
    case MatrixOp::Opt27: detail::Divide(a, b, kNoInverseA, out, hook, invert); break;
    case MatrixOp::Opt28: detail::Divide(b, a, kNoInverseB, out, hook, invert); break;
    }
}

}  // namespace linear
