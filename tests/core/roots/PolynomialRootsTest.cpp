#include "methods/roots/PolynomialRoots.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>

using namespace polyroots;

namespace {

using Complexes = std::vector<TComplexo>;

// The numbers of the residual texts as the windows write them.
std::string Formatted(Extended v) { return FormataNumero(v); }

// A run watched through one callable that pumps and answers whether to stop.
class PumpThatStops final : public RunControl {
public:
    explicit PumpThatStops(std::function<bool()> pump) : pump_(std::move(pump)) {}

protected:
    void Cadence(long long) override { stop_ = pump_(); }
    bool StopRequested() override { return stop_; }

private:
    std::function<bool()> pump_;
    bool stop_ = false;
};

void ExpectNear(TComplexo got, TComplexo want, Extended tol, const char* what)
{
    EXPECT_NEAR(static_cast<double>(got.Re), static_cast<double>(want.Re), static_cast<double>(tol)) << what;
    EXPECT_NEAR(static_cast<double>(got.Im), static_cast<double>(want.Im), static_cast<double>(tol)) << what;
}

// |P(z)| relative to the size of the polynomial's terms at z.
Extended RelativeResidual(const Complexes& c, TComplexo z)
{
    Extended scale = 0;
    const Extended mz = Hipotenusa(z);
    for (const TComplexo& k : c) scale = scale * mz + Hipotenusa(k);
    return DirectModulus(ResidualAt(c, z)) / scale;
}

TEST(PolynomialRoots, LimitIsTheExtendedEpsilon)
{
    EXPECT_EQ(ExtendedEpsilon(), std::ldexp(1.0L, -64));
    EXPECT_EQ(LaguerreMinimumError(), std::ldexp(1.0L, -63));
}

TEST(PolynomialRoots, DivisionGivesQuotientAndRemainder)
{
    tPol q, r;
    // (x^3 - 6x^2 + 11x - 6) / (x - 1) = x^2 - 5x + 6.
    DividePolynomial({-6, 11, -6, 1}, 3, {-1, 1}, 1, q, r);
    EXPECT_EQ(q, (tPol{6, -5, 1, 0}));
    EXPECT_EQ(r, (tPol{0, 0, 0, 0}));
    // (2x^3 + x + 3) / (x^2 + 1) = 2x, remainder -x + 3.
    DividePolynomial({3, 1, 0, 2}, 3, {1, 0, 1}, 2, q, r);
    EXPECT_EQ(q, (tPol{0, 2, 0, 0}));
    EXPECT_EQ(r, (tPol{3, -1, 0, 0}));
}

TEST(PolynomialRoots, QuadraticRootsBySignOfDiscriminant)
{
    struct Case {
        Extended a0, a1, a2;
        TComplexo first, second;
    } cases[] = {
        {2, -3, 1, {2, 0}, {1, 0}},      // D > 0: larger root first
        {1, 0, 1, {0, 1}, {0, -1}},      // D < 0: positive imaginary part first
        {1, -2, 1, {1, 0}, {1, 0}},      // D = 0
        {5, -4, 2, {1, std::sqrt(1.5L)}, {1, -std::sqrt(1.5L)}},
    };
    for (const Case& c : cases) {
        const QuadraticRoots r = SolveQuadratic(c.a0, c.a1, c.a2);
        EXPECT_EQ(r.First, c.first) << c.a0 << " " << c.a1 << " " << c.a2;
        EXPECT_EQ(r.Second, c.second) << c.a0 << " " << c.a1 << " " << c.a2;
    }
}

TEST(PolynomialRoots, ResidualTextsOfRealAndComplexPolynomials)
{
    EXPECT_EQ(ResidualText(ResidualAt(tPol{2, -3, 1}, {2, 0}), Formatted), "0+0i   |0|");
    EXPECT_EQ(ResidualText(ResidualAt(tPol{1, 0, 1}, {1, 0}), Formatted), "2+0i   |2|");
    // x^2 + x at i and -i: -1 + i and -1 - i; the sign of the imaginary part
    // is the number's own.
    const TComplexo more = ResidualAt(tPol{0, 1, 1}, {0, 1});
    EXPECT_EQ(more, (TComplexo{-1, 1}));
    EXPECT_EQ(ResidualText({3, -4}, Formatted), "3-4i   |5|");
    // The complex Horner steps from the leading coefficient give the same.
    EXPECT_EQ(ResidualAt(Complexes{{1, 0}, {1, 0}, {0, 0}}, {0, 1}), more);
    EXPECT_EQ(ResidualAt(Complexes{{1, 1}, {2, 0}}, {-1, 1}), (TComplexo{0, 0}));
}

TEST(PolynomialRoots, BairstowWorkedExamples)
{
    const Extended eps = 1e-8L;
    const Extended r2 = std::sqrt(0.5L);
    struct Case {
        const char* name;
        tPol a;
        Complexes roots;
        Extended tol;
    } cases[] = {
        {"x^2 - 3x + 2", {2, -3, 1}, {{2, 0}, {1, 0}}, 0},
        {"x^2 + 1", {1, 0, 1}, {{0, 1}, {0, -1}}, 0},
        {"x^3 - x^2 + x - 1", {-1, 1, -1, 1}, {{0, 1}, {0, -1}, {1, 0}}, 1e-12L},
        {"x^4 + 1", {1, 0, 0, 0, 1}, {{r2, r2}, {r2, -r2}, {-r2, r2}, {-r2, -r2}}, 1e-12L},
    };
    for (const Case& c : cases) {
        BairstowResult r;
        BairstowRoots(c.a, eps, UnwatchedRun(), r);
        ASSERT_EQ(r.Roots.size(), c.roots.size()) << c.name;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            if (c.tol == 0) {
                EXPECT_EQ(r.Roots[k], c.roots[k]) << c.name << " root " << k + 1;
            } else {
                // The factors come out in some order; each root must be one of
                // the expected ones and a root of the polynomial.
                bool found = false;
                for (const TComplexo& z : c.roots)
                    found = found || (std::fabs(r.Roots[k].Re - z.Re) < c.tol && std::fabs(r.Roots[k].Im - z.Im) < c.tol);
                EXPECT_TRUE(found) << c.name << " root " << k + 1 << " " << r.Roots[k].Re << " " << r.Roots[k].Im;
            }
        }
        if (c.a.size() > 3) {
            EXPECT_GT(r.Passes, 0) << c.name;
        }
    }
}

TEST(PolynomialRoots, BairstowCubicListsTheFactorFirst)
{
    // x^3 - x^2 + x - 1 = (x^2 + 1)(x - 1): the pair ±i from the factor, then 1.
    BairstowResult r;
    BairstowRoots({-1, 1, -1, 1}, 1e-8L, UnwatchedRun(), r);
    ASSERT_EQ(r.Roots.size(), 3u);
    ExpectNear(r.Roots[0], {0, 1}, 1e-12L, "first");
    ExpectNear(r.Roots[1], {0, -1}, 1e-12L, "second");
    ExpectNear(r.Roots[2], {1, 0}, 1e-12L, "third");
}

TEST(PolynomialRoots, BairstowStopKeepsTheRootsFound)
{
    // x^5 - 1: the first factor is found, the pump before the second search
    // asks to stop.
    int calls = 0;
    BairstowResult r;
    PumpThatStops secondStops([&] { return ++calls == 2; });
    EXPECT_THROW(BairstowRoots({-1, 0, 0, 0, 0, 1}, 1e-8L, secondStops, r), RunStopped);
    EXPECT_EQ(r.Roots.size(), 2u);
    for (const TComplexo& z : r.Roots) EXPECT_NEAR(static_cast<double>(Hipotenusa(z)), 1.0, 1e-12);

    // A search that can never converge pumps every 1024 passes and after
    // every start; the pump ends it.
    calls = 0;
    PumpThatStops fourth([&] { return ++calls == 4; });
    EXPECT_THROW(BairstowRoots({-1, 1, -1, 1}, -1, fourth, r), RunStopped);
    EXPECT_TRUE(r.Roots.empty());
    EXPECT_EQ(r.Passes, 3001);  // the first start's 3000 passes plus one
}

TEST(PolynomialRoots, BairstowCorrectionByZeroIsAFault)
{
    // x·(x^2 - 0,5x + 0,5)^2: the first start is a double factor, so both
    // remainders vanish and the correction divides by zero.
    BairstowResult r;
    EXPECT_THROW(BairstowRoots({0, 0.25L, -0.5L, 1.25L, -1, 1}, 1e-8L, UnwatchedRun(), r), EZeroDivide);
    EXPECT_TRUE(r.Roots.empty());
}

const Complexes kDefaultCoefficients = {{2.5L, 1}, {7.5L, -12}, {-3.75L, 0.4L}, {4.25L, -1}};
const Complexes kDefaultRoots = {{0.2599674L, -0.3996614L}, {-0.1118457L, 0.6680070L}, {-1.079156L, 4.904068L}};

TEST(PolynomialRoots, NewtonDefaultPolynomialSortedByModulus)
{
    NewtonResult r;
    NewtonRoots(kDefaultCoefficients, UnwatchedRun(), r);
    EXPECT_EQ(r.ErrorIndex, 0);
    ASSERT_EQ(r.Roots.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        ExpectNear(r.Roots[k], kDefaultRoots[k], 5e-7L, "default");
        EXPECT_LT(RelativeResidual(kDefaultCoefficients, r.Roots[k]), 1e-15L);
    }
}

TEST(PolynomialRoots, NewtonSmallCases)
{
    NewtonResult r;
    // x^2 + 1: equal moduli keep the order found.
    NewtonRoots({{1, 0}, {0, 0}, {1, 0}}, UnwatchedRun(), r);
    EXPECT_EQ(r.ErrorIndex, 0);
    ASSERT_EQ(r.Roots.size(), 2u);
    EXPECT_NEAR(static_cast<double>(r.Roots[0].Im), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.Roots[1].Im), -1, 1e-15);
    EXPECT_LT(std::fabs(r.Roots[0].Re) + std::fabs(r.Roots[1].Re), 1e-15L);
    // Degree 1: -4 / 2 directly.
    NewtonRoots({{2, 0}, {4, 0}}, UnwatchedRun(), r);
    ASSERT_EQ(r.Roots.size(), 1u);
    EXPECT_EQ(r.Roots[0], (TComplexo{-2, 0}));
}

TEST(PolynomialRoots, NewtonZeroDerivativeIsAFault)
{
    // x^2 - (2 + 2i)x: P'(1 + i) = 0, so the step is 0/0 (P(1 + i) times the
    // conjugate of P' over |P'|^2).
    NewtonResult r;
    EXPECT_THROW(NewtonRoots({{1, 0}, {-2, -2}, {0, 0}}, UnwatchedRun(), r), EInvalidOp);
    EXPECT_TRUE(r.Roots.empty());
}

TEST(PolynomialRoots, NewtonStopAfterARootKeepsIt)
{
    NewtonResult r;
    PumpThatStops para([] { return true; });
    EXPECT_THROW(NewtonRoots(kDefaultCoefficients, para, r), RunStopped);
    ASSERT_EQ(r.Roots.size(), 1u);
    EXPECT_LT(RelativeResidual(kDefaultCoefficients, r.Roots[0]), 1e-15L);
}

TEST(PolynomialRoots, LaguerreWorkedExamples)
{
    LaguerreResult r;
    LaguerreRoots(kDefaultCoefficients, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    EXPECT_TRUE(r.Converged);
    ASSERT_EQ(r.Roots.size(), 3u);
    // Unsorted: position 1 the root found last, position 3 the first.
    ExpectNear(r.Roots[0], kDefaultRoots[2], 5e-7L, "row 1");
    ExpectNear(r.Roots[1], kDefaultRoots[1], 5e-7L, "row 2");
    ExpectNear(r.Roots[2], kDefaultRoots[0], 5e-7L, "row 3");

    // (x - 2)^3: D vanishes at the start and 2 is a root, three times.
    LaguerreRoots({{1, 0}, {-6, 0}, {12, 0}, {-8, 0}}, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    EXPECT_TRUE(r.Converged);
    EXPECT_EQ(r.Roots, (Complexes{{2, 0}, {2, 0}, {2, 0}}));
    EXPECT_EQ(r.Iterations, 0);

    // Degree 1: -(2 / (1 + i)).
    LaguerreRoots({{1, 1}, {2, 0}}, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    EXPECT_TRUE(r.Converged);
    EXPECT_EQ(r.Roots, (Complexes{{-1, 1}}));
}

TEST(PolynomialRoots, LaguerreSettlingAtZeroRunsOutOfTolerances)
{
    // x^2 + x: the search reaches 0 exactly, where no change is below
    // tolerance·|z| = 0.
    LaguerreResult r;
    LaguerreRoots({{1, 0}, {1, 0}, {0, 0}}, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    EXPECT_FALSE(r.Converged);
    EXPECT_TRUE(r.Roots.empty());
    EXPECT_EQ(r.Iterations, 2 * 5001);  // two tolerance levels of 5001 iterations
    // One level when the upper bound is not above ten times the lower.
    LaguerreRoots({{1, 0}, {1, 0}, {0, 0}}, 100, 1e-8L, 1e-7L, UnwatchedRun(), r);
    EXPECT_EQ(r.Iterations, 101);
    // The pump ends it when asked.
    int calls = 0;
    PumpThatStops secondStops([&] { return ++calls == 2; });
    EXPECT_THROW(LaguerreRoots({{1, 0}, {1, 0}, {0, 0}}, 5000, 1e-8L, 1e-6L, secondStops, r), RunStopped);
    EXPECT_FALSE(r.Converged);
}

TEST(PolynomialRoots, LaguerreMends)
{
    LaguerreResult r;
    // x^3 + 1: D is 0 at the start, but 0 is no root, so the search goes on.
    // Each deflation uses the quotient at the point before the last step, so
    // the later roots are as good as the tolerance.
    const Complexes cube = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
    LaguerreRoots(cube, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    EXPECT_TRUE(r.Converged);
    ASSERT_EQ(r.Roots.size(), 3u);
    int reals = 0;
    for (const TComplexo& z : r.Roots) {
        EXPECT_LT(RelativeResidual(cube, z), 1e-7L);
        if (std::fabs(z.Im) < 1e-7L) {
            ++reals;
            EXPECT_NEAR(static_cast<double>(z.Re), -1, 1e-7);
        } else {
            EXPECT_NEAR(static_cast<double>(z.Re), 0.5, 1e-7);
            EXPECT_NEAR(static_cast<double>(std::fabs(z.Im)), static_cast<double>(std::sqrt(0.75L)), 1e-7);
        }
    }
    EXPECT_EQ(reals, 1);

    // A leading coefficient below the quotient's threshold: the root quotient
    // divides plainly.
    LaguerreRoots({{1e-7L, 0}, {1, 0}}, 5000, 1e-8L, 1e-6L, UnwatchedRun(), r);
    ASSERT_EQ(r.Roots.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r.Roots[0].Re), -1e7, 1e-6);
    EXPECT_EQ(r.Roots[0].Im, 0);

    // A lower bound of 0 runs with 2^-63 and ends: the cubic's roots to the
    // last bits.
    LaguerreRoots(kDefaultCoefficients, 5000, 0, 1e-6L, UnwatchedRun(), r);
    EXPECT_TRUE(r.Converged);
    ASSERT_EQ(r.Roots.size(), 3u);
    for (const TComplexo& z : r.Roots) EXPECT_LT(RelativeResidual(kDefaultCoefficients, z), 1e-17L);
}

} // namespace
