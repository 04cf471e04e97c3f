// Complex determinant, inverse, operations and characteristic polynomial.
#include "methods/linear/ComplexMatrix.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

namespace {

// The texts are written by the format the kernel is handed: the program's
// defaults (general, 19 digits, decimal comma), and two decimals with a
// decimal point, which the program's settings never give here.
const NumberFormat kGeneral{NumberFormatSettings{}, TFormatSettings{}};
NumberFormat FixedTwoWithPoint()
{
    TFormatSettings point;
    point.DecimalSeparator = ".";
    point.ThousandSeparator = ",";
    return NumberFormat(NumberFormatSettings{true, 2, 19, 2}, point);
}

CMatrix C(int r, int c, std::initializer_list<TComplexo> v)
{
    CMatrix m(r, c);
    int k = 0;
    for (TComplexo x : v) {
        m(k / c, k % c) = x;
        ++k;
    }
    return m;
}

std::vector<TComplexo> Ascending(const CMatrix& a)
{
    const int n = a.Rows();
    CMatrix m(n + 1, n + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m(i + 1, j + 1) = a(i, j);
    std::vector<TComplexo> c(static_cast<size_t>(n) + 2);
    PolinomioCaracteristicoComplexo(n, m, c);
    std::vector<TComplexo> up;
    for (int p = 0; p <= n; ++p) up.push_back(c[static_cast<size_t>(n + 1 - p)]);
    return up;
}

}  // namespace

TEST(ComplexMatrix, Determinants)
{
    EXPECT_EQ(DeterminanteMatrizCompl(C(2, 2, {{0, 0}, {1, 0}, {1, 0}, {0, 0}})), (TComplexo{-1, 0}));
    EXPECT_EQ(DeterminanteMatrizCompl(C(2, 2, {{0, 1}, {0, 0}, {0, 0}, {0, 1}})), (TComplexo{-1, 0}));
    EXPECT_EQ(DeterminanteMatrizCompl(C(2, 2, {{1, 0}, {2, 0}, {2, 0}, {4, 0}})), (TComplexo{}));
    EXPECT_EQ(DeterminanteMatrizCompl(C(1, 1, {{2, -3}})), (TComplexo{2, -3}));
    EXPECT_EQ(DeterminanteMatrizCompl(C(1, 1, {{1e-25L, 0}})), (TComplexo{}));
    EXPECT_EQ(ComplexDeterminantText({3, -2}, kGeneral), "3  -2 i");
    EXPECT_EQ(ComplexDeterminantText({0, 2}, kGeneral), " +2 i");
    EXPECT_EQ(ComplexDeterminantText({0, 0}, kGeneral), "0");
    EXPECT_EQ(ComplexDeterminantText({-1, 0}, kGeneral), "-1");
    EXPECT_EQ(ComplexDeterminantText({3, -2}, FixedTwoWithPoint()), "3.00  -2.00 i");
}

namespace {

// The working square of the decompositions: 1-based, row and column 0 unused.
CMatrix Working(const CMatrix& a)
{
    const int n = a.Rows();
    CMatrix w(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) w(i, j) = a(i - 1, j - 1);
    return w;
}

}  // namespace

// The complete-pivoting elimination on its own: its flag, its pivots, the
// factors it leaves in the working square, and the determinant from them.
TEST(ComplexMatrix, CompletePivotingEliminationOnItsOwn)
{
    struct Case {
        const char* name;
        CMatrix a;
        bool ok;
        int rowPivot, colPivot;  // step 1
        TComplexo det;
    };
    const Extended eps = MachineEpsilon();
    const Case cases[] = {
        // The 1 of row 1, column 2 is met first; the equal one of row 2 does
        // not replace it: one column exchange.
        {"exchange", C(2, 2, {{0, 0}, {1, 0}, {1, 0}, {0, 0}}), true, 1, 2, {-1, 0}},
        // 3 and 2 + i have the same measure |Re| + |Im|: the first stays.
        {"equal measures", C(2, 2, {{3, 0}, {0, 0}, {2, 1}, {1, 0}}), true, 1, 1, {3, 0}},
        // The 4 is the pivot; the second pivot is exactly 0.
        {"singular", C(2, 2, {{1, 0}, {2, 0}, {2, 0}, {4, 0}}), false, 2, 2, {}},
        {"order 1", C(1, 1, {{2, -3}}), true, 0, 0, {2, -3}},
        {"order 1 below eps", C(1, 1, {{1e-25L, 0}}), false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const int n = c.a.Rows();
        CMatrix w = Working(c.a);
        std::vector<int> r, q;
        EXPECT_EQ(DecomposicaoLUCompl(n, w, eps, r, q), c.ok) << c.name;
        ASSERT_EQ(r.size(), size_t(n) + 1) << c.name;
        ASSERT_EQ(q.size(), size_t(n) + 1) << c.name;
        if (n > 1) {
            EXPECT_EQ(r[1], c.rowPivot) << c.name;
            EXPECT_EQ(q[1], c.colPivot) << c.name;
        }
        CMatrix v = Working(c.a);
        EXPECT_EQ(DeterminanteCompl(n, v, eps), c.det) << c.name;
        EXPECT_EQ(DeterminanteMatrizCompl(c.a), c.det) << c.name;
    }
    // The factors in place: the multiplier (2 + i) / 3 under the pivot 3,
    // and the row below it less that multiple of the pivot row.
    CMatrix w = Working(C(2, 2, {{3, 0}, {0, 3}, {2, 1}, {1, 0}}));
    std::vector<int> r, q;
    ASSERT_TRUE(DecomposicaoLUCompl(2, w, eps, r, q));
    const TComplexo m = DivideComplexa({2, 1}, {3, 0});
    EXPECT_EQ(w(2, 1), m);
    EXPECT_EQ(w(2, 2), ((TComplexo{1, 0}) - m * TComplexo{0, 3}));
    EXPECT_EQ(w(1, 2), (TComplexo{0, 3}));
    // A quotient that overflows is the caller's fault to see.
    CMatrix big = Working(C(2, 2, {{1e4000L, 0}, {0, 0}, {1, 0}, {1e4000L, 0}}));
    EXPECT_THROW(DecomposicaoLUCompl(2, big, eps, r, q), EOverflow);
}

// Crout's decomposition and its substitution on their own: the failure of a
// row below eps, and a system solved with the factors.
TEST(ComplexMatrix, CroutDecompositionAndSubstitutionOnTheirOwn)
{
    auto flat = [](const CMatrix& a) {
        const int n = a.Rows();
        std::vector<TComplexo> f(static_cast<size_t>(n + 1) * (n + 1));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) f[static_cast<size_t>(i) * (n + 1) + j] = a(i - 1, j - 1);
        return f;
    };
    std::vector<int> indx;
    std::vector<TComplexo> zeros = flat(C(2, 2, {{1, 0}, {2, 0}, {0, 0}, {0, 0}}));
    EXPECT_TRUE(DecomposicaoCroutCompl(zeros, 2, indx));
    // (i 0; 0 2) x = (1, 1) gives x = (-i, 0,5).
    std::vector<TComplexo> a = flat(C(2, 2, {{0, 1}, {0, 0}, {0, 0}, {2, 0}}));
    ASSERT_FALSE(DecomposicaoCroutCompl(a, 2, indx));
    ASSERT_EQ(indx.size(), 3u);
    std::vector<TComplexo> b{{}, {1, 0}, {1, 0}};
    SubstituicaoLUCompl(a, 2, indx, b);
    EXPECT_EQ(b[1], (TComplexo{0, -1}));
    EXPECT_EQ(b[2], (TComplexo{0.5L, 0}));
    // Rows that must change places: (0 1; 1 0) x = (2, 3) gives x = (3, 2).
    std::vector<TComplexo> p = flat(C(2, 2, {{0, 0}, {1, 0}, {1, 0}, {0, 0}}));
    ASSERT_FALSE(DecomposicaoCroutCompl(p, 2, indx));
    EXPECT_EQ(indx[1], 2);
    std::vector<TComplexo> y{{}, {2, 0}, {3, 0}};
    SubstituicaoLUCompl(p, 2, indx, y);
    EXPECT_EQ(y[1], (TComplexo{3, 0}));
    EXPECT_EQ(y[2], (TComplexo{2, 0}));
}

TEST(ComplexMatrix, InverseAndItsFailure)
{
    CMatrix r(2, 2);
    EXPECT_TRUE(InverteMatrizCompl(C(2, 2, {{1, 0}, {2, 0}, {0, 0}, {0, 0}}), r));
    EXPECT_EQ(r, CMatrix(2, 2));
    EXPECT_FALSE(InverteMatrizCompl(C(2, 2, {{1, 0}, {2, 0}, {2, 0}, {4, 0}}), r));
    EXPECT_GT(Hipotenusa(r(0, 0)), 1e18L);
    // (i 0; 0 2) has the inverse (-i 0; 0 0,5).
    EXPECT_FALSE(InverteMatrizCompl(C(2, 2, {{0, 1}, {0, 0}, {0, 0}, {2, 0}}), r));
    EXPECT_EQ(r(0, 0), (TComplexo{0, -1}));
    EXPECT_EQ(r(1, 1), (TComplexo{0.5L, 0}));
    // A product with the inverse gives the identity.
    const CMatrix a = C(2, 2, {{1, 2}, {0, -1}, {3, 0}, {2, 2}});
    EXPECT_FALSE(InverteMatrizCompl(a, r));
    CMatrix p(2, 2);
    MultiplicaMatrizCompl(a, r, p);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(static_cast<double>(p(i, j).Re), i == j ? 1 : 0, 1e-18);
            EXPECT_NEAR(static_cast<double>(p(i, j).Im), 0, 1e-18);
        }
}

TEST(ComplexMatrix, Operations)
{
    const CMatrix a = C(1, 1, {{1, 2}});
    CMatrixOpResult r;
    ApplyComplexMatrixOp(MatrixOp::Opt21, a, a, {}, 0, r);
    EXPECT_EQ(r.c(0, 0), (TComplexo{1, 2}));
    r = {};
    ApplyComplexMatrixOp(MatrixOp::Opt16, C(1, 2, {{1, 0}, {0, 3}}), a, {0, 1}, 0, r);
    EXPECT_EQ(r.c(0, 0), (TComplexo{0, 1}));
    EXPECT_EQ(r.c(0, 1), (TComplexo{-3, 0}));
    const CMatrix sq = C(2, 2, {{2, 0}, {1, 1}, {0, 0}, {1, 0}});
    CMatrixOpResult id, inv, pm1;
    ApplyComplexMatrixOp(MatrixOp::Opt23, sq, sq, {}, 0, id);
    EXPECT_EQ(id.c, C(2, 2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}));
    ApplyComplexMatrixOp(MatrixOp::Opt25, sq, sq, {}, 0, inv);
    ApplyComplexMatrixOp(MatrixOp::Opt23, sq, sq, {}, -1, pm1);
    EXPECT_EQ(inv.c, pm1.c);
    r = {};
    try {
        ApplyComplexMatrixOp(MatrixOp::Opt25, CMatrix(2, 2), sq, {}, 0, r);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kNoInverseA);
    }
    EXPECT_TRUE(r.noInverse);
}

TEST(ComplexMatrix, CharacteristicPolynomials)
{
    std::vector<TComplexo> up = Ascending(C(1, 1, {{2, 3}}));
    EXPECT_EQ(up[0], (TComplexo{2, 3}));
    EXPECT_EQ(up[1].Re, -1);
    EXPECT_EQ(up[1].Im, 0);
    EXPECT_EQ(ComplexPolynomialText(up, kGeneral), "O polinômio característico é : (2 +3 i)*X^0  +(-1)*X");
    up = Ascending(C(2, 2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(ComplexPolynomialText(up, kGeneral), "O polinômio característico é : (-2)*X^0  +(-5)*X  +(1)*X^2");
    EXPECT_EQ(ComplexPolynomialText(Ascending(CMatrix(2, 2)), kGeneral), "O polinômio característico é : (1)*X^2");
    EXPECT_EQ(ComplexPolynomialText({{0, 2}}, kGeneral), "O polinômio característico é : ( +2 i)*X^0");
    EXPECT_EQ(ComplexPolynomialText({{0, -2}}, kGeneral), "O polinômio característico é : (  -2 i)*X^0");
    EXPECT_EQ(ComplexPolynomialText({{1, -2}}, kGeneral), "O polinômio característico é : (1  -2 i)*X^0");
    EXPECT_EQ(ComplexPolynomialText({{1, 2}}, kGeneral), "O polinômio característico é : (1 +2 i)*X^0");
    EXPECT_EQ(ComplexPolynomialText({{1, -2}, {0.5L, 0}}, FixedTwoWithPoint()),
              "O polinômio característico é : (1.00  -2.00 i)*X^0  +(0.50)*X");
}
