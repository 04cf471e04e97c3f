// Determinant, inverse, product, the sixteen operations and the
// characteristic polynomial of real matrices.
#include "methods/linear/RealMatrix.h"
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

// Fills an r x c matrix row by row: with c = 3, the fifth value (k = 4) goes to (1, 1).
Matrix M(int r, int c, std::initializer_list<Extended> v)
{
    Matrix m(r, c);
    int k = 0;
    for (Extended x : v) {
        m(k / c, k % c) = x;
        ++k;
    }
    return m;
}

// Shifts the matrix by one row and column, because the polynomial routine is given its data from
// index 1; row 0 and column 0 stay unused.
Matrix OneBased(const Matrix& m)
{
    Matrix r(m.Rows() + 1, m.Cols() + 1);
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) r(i + 1, j + 1) = m(i, j);
    return r;
}

// Returns the coefficients with the constant term first. The routine stores the highest power at
// index 1 and the constant at n + 1: for n = 2, power 0 is read from c[3] and power 2 from c[1].
std::vector<Extended> Ascending(const Matrix& a)
{
    const int n = a.Rows();
    std::vector<Extended> c(static_cast<size_t>(n) + 2, 0);
    PolinomioCaracteristico(n, OneBased(a), c);
    std::vector<Extended> up;
    for (int p = 0; p <= n; ++p) up.push_back(c[static_cast<size_t>(n + 1 - p)]);
    return up;
}

// Answers false to the first n stop queries and true afterwards.
class StopAfter : public RunControl {
public:
    explicit StopAfter(int n) : left_(n) {}

protected:
    void Cadence(long long) override {}
    bool StopRequested() override { return left_-- <= 0; }

private:
    int left_;
};

}  // namespace

TEST(RealMatrix, EpsilonAndDeterminants)
{
    EXPECT_EQ(MachineEpsilon(), std::ldexp(1.0L, -64));
    EXPECT_EQ(DeterminanteMatriz(M(2, 2, {0, 1, 1, 0})), -1);
    EXPECT_EQ(DeterminanteMatriz(M(2, 2, {1, 2, 2, 4})), 0);
    EXPECT_EQ(DeterminanteMatriz(M(1, 1, {-7.5L})), -7.5L);
    // The value 1e-25 lies below eps, about 5.4e-20, so it counts as a zero pivot and the
    // determinant is exactly 0.
    EXPECT_EQ(DeterminanteMatriz(M(1, 1, {1e-25L})), 0);
    // A pivot of exactly eps is regular, one below it is not.
    const Extended eps = std::ldexp(1.0L, -64);
    EXPECT_EQ(DeterminanteMatriz(M(1, 1, {eps})), eps);
    EXPECT_EQ(DeterminanteMatriz(M(1, 1, {eps / 2})), 0);
    EXPECT_NEAR(static_cast<double>(DeterminanteMatriz(M(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}))), 4, 1e-17);
}

TEST(RealMatrix, InverseFailsOnlyForARowBelowEps)
{
    Matrix r(2, 2);
    // The return value reports failure: true means that no inverse was found.
    EXPECT_TRUE(InverteMatriz(M(2, 2, {1, 2, 0, 0}), r));
    EXPECT_EQ(r, Matrix(2, 2));
    // Singular without a small row: a huge result built with the pivot eps.
    EXPECT_FALSE(InverteMatriz(M(2, 2, {1, 2, 2, 4}), r));
    EXPECT_GT(std::fabs(r(0, 0)), 1e18L);
    const Matrix perm = M(3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0});
    Matrix inv(3, 3);
    EXPECT_FALSE(InverteMatriz(perm, inv));
    // The inverse of a permutation matrix is its transpose, and here it must come out exactly.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(inv(i, j), perm(j, i));
    Matrix two(2, 2);
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is (6, -7; -2, 4) / 10.
    EXPECT_FALSE(InverteMatriz(M(2, 2, {4, 7, 2, 6}), two));
    EXPECT_NEAR(static_cast<double>(two(0, 0)), 0.6, 1e-18);
    EXPECT_NEAR(static_cast<double>(two(0, 1)), -0.7, 1e-18);
    EXPECT_NEAR(static_cast<double>(two(1, 0)), -0.2, 1e-18);
    EXPECT_NEAR(static_cast<double>(two(1, 1)), 0.4, 1e-18);
}

TEST(RealMatrix, OperationsOnTheWorkedMatrices)
{
    // The shapes differ on purpose: A * B is 2 x 2 and B * A is 3 x 3, which tells the two
    // products apart and rules out operations that need square or equal shapes.
    const Matrix a23 = M(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix b32 = M(3, 2, {1, 0, 0, 1, 1, 1});
    MatrixOpResult r;
    ApplyMatrixOp(MatrixOp::Opt14, a23, b32, 0, 0, r);
    EXPECT_EQ(r.c, M(2, 2, {4, 5, 10, 11}));
    // Cleared before each operation so that no result or flag of the previous one can satisfy the
    // next check.
    r = {};
    ApplyMatrixOp(MatrixOp::Opt15, a23, b32, 0, 0, r);
    EXPECT_EQ(r.c.Rows(), 3);
    EXPECT_EQ(r.c.Cols(), 3);
    for (MatrixOp op : {MatrixOp::Opt11, MatrixOp::Opt12, MatrixOp::Opt13, MatrixOp::Opt18, MatrixOp::Opt23,
                        MatrixOp::Opt25, MatrixOp::Opt27})
        EXPECT_FALSE(MatrixOpEnabled(op, 2, 3, 3, 2)) << MatrixOpCaption(op);
    for (MatrixOp op : {MatrixOp::Opt14, MatrixOp::Opt15, MatrixOp::Opt16, MatrixOp::Opt21, MatrixOp::Opt22})
        EXPECT_TRUE(MatrixOpEnabled(op, 2, 3, 3, 2)) << MatrixOpCaption(op);

    const Matrix a = M(2, 2, {2, 1, 1, 3});
    r = {};
    // The last number is the exponent, and exponent 0 gives the identity. For 3, the square (5, 5;
    // 5, 10) times A gives (15, 20; 20, 35).
    ApplyMatrixOp(MatrixOp::Opt23, a, a, 0, 0, r);
    EXPECT_EQ(r.c, M(2, 2, {1, 0, 0, 1}));
    r = {};
    ApplyMatrixOp(MatrixOp::Opt23, a, a, 0, 3, r);
    EXPECT_EQ(r.c, M(2, 2, {15, 20, 20, 35}));
    MatrixOpResult inv, pm1;
    ApplyMatrixOp(MatrixOp::Opt25, a, a, 0, 0, inv);
    ApplyMatrixOp(MatrixOp::Opt23, a, a, 0, -1, pm1);
    // Compared without a tolerance: exponent -1 must give exactly the same values as the inverse
    // operation.
    EXPECT_EQ(inv.c, pm1.c);

    r = {};
    // Expects inverse(A) * B: the rows of B are divided by 2 and by 4, and both become (1, 2, 3).
    ApplyMatrixOp(MatrixOp::Opt27, M(2, 2, {2, 0, 0, 4}), M(2, 3, {2, 4, 6, 4, 8, 12}), 0, 0, r);
    EXPECT_EQ(r.c, M(2, 3, {1, 2, 3, 1, 2, 3}));
    r = {};
    ApplyMatrixOp(MatrixOp::Opt21, a23, b32, 0, 0, r);
    EXPECT_EQ(r.c, M(3, 2, {1, 4, 2, 5, 3, 6}));
    r = {};
    // The number before the exponent is the scalar, here multiplying B by 2.
    ApplyMatrixOp(MatrixOp::Opt17, a23, b32, 2, 0, r);
    EXPECT_EQ(r.c, M(3, 2, {2, 0, 0, 2, 2, 2}));
}

TEST(RealMatrix, MissingInverseAndOverflowAndStop)
{
    MatrixOpResult r;
    try {
        ApplyMatrixOp(MatrixOp::Opt25, M(2, 2, {1, 2, 0, 0}), Matrix(2, 2), 0, 0, r);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kNoInverseA);
    }
    EXPECT_TRUE(r.noInverse);
    r = {};
    // This operation raises B instead of A. A negative exponent needs the inverse, which a zero
    // matrix lacks, and the result is left at the identity.
    EXPECT_THROW(ApplyMatrixOp(MatrixOp::Opt24, Matrix(2, 2), M(2, 2, {0, 0, 0, 0}), 0, -2, r), Exception);
    EXPECT_TRUE(r.noInverse);
    EXPECT_EQ(r.c, M(2, 2, {1, 0, 0, 1}));
    r = {};
    // The power would be 1e30000, beyond the Extended range of about 1e4932.
    EXPECT_THROW(ApplyMatrixOp(MatrixOp::Opt23, M(1, 1, {1e300L}), Matrix(1, 1), 0, 100, r), EOverflow);
    // Powers of the identity cannot overflow, so in this long run nothing but the stop request can
    // raise the exception.
    Matrix id(3, 3);
    for (int i = 0; i < 3; ++i) id(i, i) = 1;
    StopAfter hook(50);
    r = {};
    EXPECT_THROW(ApplyMatrixOp(MatrixOp::Opt23, id, id, 0, 100000000, r, hook), RunStopped);
}

TEST(RealMatrix, CharacteristicPolynomials)
{
    struct Case {
        Matrix a;
        std::vector<Extended> c;
        const char* text;
    };
    // The coefficients are those of det(A - xI), so the leading one is -1 for odd orders: (1, 2;
    // 3, 4) gives x^2 - 5x - 2, while (5) gives 5 - x. In the text zero terms vanish and a
    // coefficient of 1 is dropped before a power, but -1 is written out.
    for (const Case& c : {Case{M(2, 2, {1, 2, 3, 4}), {-2, -5, 1}, "O polinômio característico é : -2  -5*X  +X^2"},
                          Case{M(1, 1, {5}), {5, -1}, "O polinômio característico é : 5  -1*X"},
                          Case{M(1, 1, {0}), {0, -1}, "O polinômio característico é : -1*X"},
                          Case{M(2, 2, {1, 0, 0, 1}), {1, -2, 1}, "O polinômio característico é : 1  -2*X  +X^2"},
                          Case{Matrix(3, 3), {0, 0, 0, -1}, "O polinômio característico é : -1*X^3"},
                          Case{Matrix(0, 0), {1}, "O polinômio característico é : 1"}}) {
        const std::vector<Extended> up = Ascending(c.a);
        EXPECT_EQ(up, c.c) << c.text;
        EXPECT_EQ(PolynomialText(up, kGeneral), c.text);
    }
    // A coefficient of 2 before X, a positive one after another term.
    EXPECT_EQ(PolynomialText({0, 2, 3}, kGeneral), "O polinômio característico é : 2*X  +3*X^2");
    EXPECT_EQ(PolynomialText({-2, -5, 1}, FixedTwoWithPoint()), "O polinômio característico é : -2.00  -5.00*X  +X^2");
    // The constant and the first power have headings without an exponent; the constant's ends in
    // one blank, the others in two.
    EXPECT_EQ(PolynomialHeading(0), "Indep.-> C(0)= ");
    EXPECT_EQ(PolynomialHeading(1), "X -> C(1)=  ");
    EXPECT_EQ(PolynomialHeading(12), "X^12 -> C(12)=  ");
}
