// The complex eigen-solver: order, normalisation and residuals of the
// eigenpairs on the worked and awkward matrices, non-convergence and stop.
#include "methods/linear/ComplexEigen.h"
#include "numeric/Complex.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

namespace {

// Runs the eigen-solver in its constructor; the methods then only read the result. Matrices and
// vectors are 1-based, so they get n + 1 places per dimension. ar0 and ai0 keep the input from
// before the call, because residuals must be measured against it and not against what the solver
// leaves in ar and ai.
struct CEigen {
    int n;
    pMAT ar, ai, zr, zi;
    pMAT ar0, ai0;
    pVEC wr, wi, scale;
    // Starts at -1 so that a solver which never set it could not pass for the expected 0.
    int error = -1;
    CEigen(int order, std::vector<TComplexo> a, int limit = kComplexSweepLimit,
           RunControl& hook = UnwatchedRun())
        : n(order), ar(n + 1, n + 1), ai(n + 1, n + 1), zr(n + 1, n + 1), zi(n + 1, n + 1),
          wr(static_cast<size_t>(n) + 1), wi(static_cast<size_t>(n) + 1), scale(static_cast<size_t>(n) + 1)
    {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                ar(i, j) = a[static_cast<size_t>((i - 1) * n + j - 1)].Re;
                ai(i, j) = a[static_cast<size_t>((i - 1) * n + j - 1)].Im;
            }
        ar0 = ar;
        ai0 = ai;
        AutoValoresComplexos(ar, ai, n, true, wr, wi, zr, zi, scale, error, hook, limit);
    }
    TComplexo A(int i, int j) const { return {ar0(i, j), ai0(i, j)}; }
    TComplexo Z(int i, int k) const { return {zr(i, k), zi(i, k)}; }
    TComplexo W(int k) const { return {wr[static_cast<size_t>(k)], wi[static_cast<size_t>(k)]}; }
    // The length of A z - w z is held against the Frobenius norm of A times the length of z, so
    // the limit follows the scale of both.
    void ExpectResiduals() const
    {
        Extended na = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) na += Hipotenusa(A(i, j)) * Hipotenusa(A(i, j));
        na = std::sqrt(na);
        for (int k = 1; k <= n; ++k) {
            Extended res = 0, nv = 0;
            for (int p = 1; p <= n; ++p) {
                TComplexo s;
                for (int q = 1; q <= n; ++q) s = s + A(p, q) * Z(q, k);
                s = s - W(k) * Z(p, k);
                res += s.Re * s.Re + s.Im * s.Im;
                nv += Z(p, k).Re * Z(p, k).Re + Z(p, k).Im * Z(p, k).Im;
            }
            // A zero vector would have residual 0 and pass the next check.
            EXPECT_GT(nv, 0);
            EXPECT_LE(std::sqrt(res), n * 1e-15L * na * std::sqrt(nv) + 1e-300L) << "pair " << k;
        }
    }
    // Ascending moduli and a largest component of exactly 1 + 0i.
    void ExpectOrderedAndNormalised() const
    {
        for (int k = 2; k <= n; ++k) EXPECT_LE(Hipotenusa(W(k - 1)), Hipotenusa(W(k)));
        for (int k = 1; k <= n; ++k) {
            Extended big = 0;
            int p = 0;
            for (int j = 1; j <= n; ++j)
                if (Hipotenusa(Z(j, k)) >= big) {
                    big = Hipotenusa(Z(j, k));
                    p = j;
                }
            // The cast rounds first. Doubles next to 1 are about 1e-16 away, so the real part must
            // round to exactly 1; for the imaginary part 1e-18 is a true bound.
            EXPECT_NEAR(static_cast<double>(Z(p, k).Re), 1, 1e-18);
            EXPECT_NEAR(static_cast<double>(Z(p, k).Im), 0, 1e-18);
        }
    }
};

std::vector<TComplexo> Real(std::initializer_list<Extended> v)
{
    std::vector<TComplexo> r;
    for (Extended x : v) r.push_back({x, 0});
    return r;
}

// The example matrix of the window: every imaginary part 1.
std::vector<TComplexo> Example()
{
    const Extended re[25] = {1, 5, 3, -7, 12, 2, 4, 7, 3, -1, 3, 7, 10, 8, 4, -7, 3, 8, -0.75L, -9, 12, -1, 4, -9, 10};
    std::vector<TComplexo> r;
    for (Extended x : re) r.push_back({x, 1});
    return r;
}

// A run control that answers no to the first n stop requests and yes from then on: with n = 3 the
// fourth request stops the run. This places the stop by count, not by time.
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

TEST(ComplexArithmetic, QuotientRootAndHypotenuse)
{
    EXPECT_EQ(Hipotenusa(3, -4), 5);
    EXPECT_EQ(Hipotenusa(0, -2), 2);
    // The root whose real part is not negative is expected: (2 + i)^2 = 3 + 4i and (1 - i)^2 =
    // -2i.
    TComplexo r = RaizComplexa({-4, 0});
    EXPECT_EQ(r, (TComplexo{0, 2}));
    r = RaizComplexa({3, 4});
    EXPECT_EQ(r, (TComplexo{2, 1}));
    r = RaizComplexa({0, -2});
    EXPECT_EQ(r, (TComplexo{1, -1}));
    EXPECT_EQ(QuocienteComplexo({1, 0}, {0, 2}), (TComplexo{0, -0.5L}));
    EXPECT_EQ(QuocienteComplexo({3, 4}, {3, 4}), (TComplexo{1, 0}));
    EXPECT_EQ(DivideComplexa({1, 0}, {2, 0}), (TComplexo{0.5L, 0}));
    EXPECT_EQ(DirectModulus({3, 4}), 5);
}

TEST(ComplexEigen, OrderOne)
{
    CEigen e(1, {{2, 3}});
    EXPECT_EQ(e.error, 0);
    EXPECT_EQ(e.W(1), (TComplexo{2, 3}));
    EXPECT_EQ(e.Z(1, 1), (TComplexo{1, 0}));
}

TEST(ComplexEigen, ExampleMatrixOrderedNormalisedAndExact)
{
    CEigen e(5, Example());
    ASSERT_EQ(e.error, 0);
    e.ExpectOrderedAndNormalised();
    e.ExpectResiduals();
}

TEST(ComplexEigen, RealTwoByTwo)
{
    // Trace 7 and determinant 10 give 2 and 5. For 2, 2x + y = 0 gives (-0.5, 1) once the larger
    // component is 1; for 5, x = y gives (1, 1).
    CEigen e(2, Real({4, 1, 2, 3}));
    ASSERT_EQ(e.error, 0);
    EXPECT_NEAR(static_cast<double>(e.W(1).Re), 2, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.W(2).Re), 5, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.Z(1, 1).Re), -0.5, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.Z(2, 1).Re), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.Z(1, 2).Re), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.Z(2, 2).Re), 1, 1e-17);
}

TEST(ComplexEigen, ZeroTriangularAndEqualModuli)
{
    CEigen zero(3, Real({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(zero.error, 0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(zero.W(k), (TComplexo{}));
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(zero.Z(j, k), (TComplexo{j == k ? 1.0L : 0.0L, 0}));
    }
    // Triangular: isolated by the balancing, sorted by modulus, no sweep
    // (a sweep limit of 0 would stop any).
    CEigen tri(3, {{3, 0}, {1, 1}, {2, 0}, {0, 0}, {-1, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 2}}, 0);
    ASSERT_EQ(tri.error, 0);
    // The diagonal 3, -1, 2i has moduli 3, 1, 2, hence the order -1, 2i, 3.
    EXPECT_EQ(tri.W(1), (TComplexo{-1, 0}));
    EXPECT_EQ(tri.W(2), (TComplexo{0, 2}));
    EXPECT_EQ(tri.W(3), (TComplexo{3, 0}));
    tri.ExpectResiduals();
    // 1 and -1 keep the order the iteration gave them.
    CEigen pm(2, Real({0, 1, 1, 0}));
    ASSERT_EQ(pm.error, 0);
    EXPECT_EQ(Hipotenusa(pm.W(1)), Hipotenusa(pm.W(2)));
    pm.ExpectResiduals();
}

TEST(ComplexEigen, ResidualsOfAwkwardMatrices)
{
    // A defective matrix has fewer independent eigenvectors than its order, so the checks ask for
    // small residuals and nonzero vectors, not for independence. The second case has trace 2 + 2i
    // and determinant 2i, so 1 + i is a double eigenvalue.
    const std::vector<std::vector<TComplexo>> cases{
        {{0, 1}, {1, 0}, {0, 0}, {0, 1}},                        // defective, triangular
        {{2, 1}, {1, 0}, {-1, 0}, {0, 1}},                       // defective, not triangular
        Real({2, 1, 1, 1, 2, 1, 1, 1, 2}),                       // repeated
        Real({1, 0, 0, 0, 1, 0, 0, 0, 1}),                       // the identity
        {{-3, 4}},                                               // 1 x 1
        {{1, 2}, {0, -1}, {3, 0}, {2, 2}, {1, 1}, {0, 1}, {-1, 0}, {4, -2}, {0, 3}},
    };
    for (const auto& a : cases) {
        const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(a.size()))));
        CEigen e(n, a);
        ASSERT_EQ(e.error, 0) << n;
        e.ExpectResiduals();
        e.ExpectOrderedAndNormalised();
    }
}

TEST(ComplexEigen, NonConvergenceAndStop)
{
    // One sweep is too few for this matrix; the failure comes back in error, not as an exception.
    CEigen e(5, Example(), 1);
    EXPECT_NE(e.error, 0);
    StopAfter hook(3);
    // A stop, by contrast, leaves the constructor as RunStopped. The usual limit is passed only to
    // reach the hook parameter.
    EXPECT_THROW(CEigen(5, Example(), kComplexSweepLimit, hook), RunStopped);
}
