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
