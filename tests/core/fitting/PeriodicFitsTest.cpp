/*
 * Checks two ways of fitting a periodic function: Fourier sums over equally spaced ordinates, and
 * least squares on a cosine and sine basis at uneven abscissas. FourierSums yields coefficients
 * that FourierResiduals wraps as a model for ListaResiduos, while PeriodicBasis fills a table that
 * takes the usual path through the normal equations and Gauss elimination. The texts of the fitted
 * function are checked separately, from coefficients given by hand. Those texts depend on the
 * program-wide number format.
 */
#include "methods/fitting/PeriodicFits.h"
#include "numeric/ExtendedMath.h"
#include "support/NumberFormats.h"
#include "numeric/Settings.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace fitting;
using V = std::vector<Extended>;

namespace {

// Follows the program-wide format at the moment of the call, so a test that changes the settings
// changes this output too.
std::string F(Extended v) { return FormataNumero(v); }

// The table has a single row, the ordinates, and the coefficient vector is empty: the models
// passed here are built from Fourier coefficients and need none from a solver.
Residuals ResidualsOf(const LeastSquaresModel& model, const V& y)
{
    FitTable t;
    t.Reset(static_cast<int>(y.size()), 1);
    for (int j = 1; j <= t.Points(); ++j) t.At(1, j) = y[static_cast<std::size_t>(j - 1)];
    return ListaResiduos(model, t, {}, static_cast<Extended>(y.size()), [](int, Extended, Extended) {});
}

class PeriodicFits : public ::testing::Test {
protected:
    void SetUp() override { RestoreDefaultFormat(); }
};

}  // namespace

TEST_F(PeriodicFits, FourierColumnsAndCoefficients)
{
    // y = 1 + cos(Wo t) on the default table (n 4, p 2, T 8).
    const V y = {2, 1, 0, 1};
    std::vector<int> order;
    std::vector<Extended> sums;
    // The callback runs once per table column: column 2 holds the ordinates themselves, and the 2
    // harmonics add two columns each, up to column 6.
    const FourierCoefficients f = FourierSums(2, 8, y, [&](int c, const V& terms, Extended S, Extended) {
        order.push_back(c);
        sums.push_back(S);
        EXPECT_EQ(terms.size(), 4u);
        if (c == 2) {
            EXPECT_EQ(terms, y);
        }
    });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(f.dt, 2);
    EXPECT_EQ(f.Wo, kTwoPi / 8);
    EXPECT_EQ(f.A[0], 1);
    // The cosine at the four points is 1, 0, -1, 0, so the products sum to 2, and 2/n times that
    // is 2/4 * 2 = 1. A[0] is the plain mean, 4/4.
    EXPECT_NEAR(static_cast<double>(f.A[1]), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(f.B[1]), 0, 1e-17);
    EXPECT_NEAR(static_cast<double>(f.A[2]), 0, 1e-17);
    const Residuals r = ResidualsOf(FourierResiduals(f, 4), y);
    EXPECT_LT(static_cast<double>(r.SSE), 1e-30);
    EXPECT_NEAR(static_cast<double>(r.R2), 1, 1e-15);
}

TEST_F(PeriodicFits, TheHarmonicAtHalfTheCountCountsEachPointOnce)
{
    const V y = {1, -1, 1, -1};
    const FourierCoefficients f = FourierSums(2, 8, y, [](int, const V&, Extended, Extended) {});
    // The second harmonic's cosine is 1, -1, 1, -1 here, so the products sum to 4. At half the
    // count the factor must be 1/n, giving 1; the usual 2/n would give 2 and double the fitted
    // curve.
    EXPECT_NEAR(static_cast<double>(f.A[2]), 1, 1e-17);
    EXPECT_EQ(F(f.A[2]), "1");
    const Residuals r = ResidualsOf(FourierResiduals(f, 4), y);
    for (Extended e : r.Residual) EXPECT_LT(std::fabs(static_cast<double>(e)), 1e-17);
    EXPECT_NEAR(static_cast<double>(r.R2), 1, 1e-15);
    // An odd count has no such harmonic: 2/n throughout.
    const FourierCoefficients g = FourierSums(1, 3, {1, 1, 1}, [](int, const V&, Extended, Extended) {});
    EXPECT_EQ(g.A[0], 1);
}

TEST_F(PeriodicFits, ZeroAndConstantOrdinates)
{
    const FourierCoefficients z = FourierSums(2, 8, {0, 0, 0, 0}, [](int, const V&, Extended, Extended) {});
    for (Extended a : z.A) EXPECT_EQ(a, 0);
    for (Extended b : z.B) EXPECT_EQ(b, 0);
    // With zero coefficients only the heading remains.
    EXPECT_EQ(PeriodicFunctionText(z.A, z.B, z.A[0], true, true, z.Wo, 0, F), "A função periódica é : ");
    const Residuals r = ResidualsOf(FourierResiduals(z, 4), {0, 0, 0, 0});
    EXPECT_EQ(r.SSE, 0);
    EXPECT_EQ(r.R2, 1);
}

TEST_F(PeriodicFits, FunctionLines)
{
    EXPECT_EQ(PeriodicFunctionText({2.5L, 1.2L}, {0, -0.3L}, 2.5L, true, true, 0.5L, 0, F),
              "A função periódica é : 2,5  +1,2 * cos(0,5 * t)  -0,3 * sin(0,5 * t)");
    // The constant comes from the third argument, not from index 0 of either vector. Harmonic k is
    // written with the factor k*W, left out when it is 1, and a shift other than 0 puts t in
    // brackets. The zero sine coefficient of the second harmonic drops its term.
    EXPECT_EQ(PeriodicFunctionText({3, 2, 1}, {0, -1, 0}, 3, true, true, 1, 1, F),
              "A função periódica é : 3  +2 * cos((t+1))  -1 * sin((t+1))  +cos(2 * (t+1))");
    EXPECT_EQ(PeriodicFunctionText({0, 1}, {0, 0}, 0, true, true, 2, -0.5L, F),
              "A função periódica é : cos(2 * (t-0,5))");
    // Sines only: the cosine coefficients are not written.
    EXPECT_EQ(PeriodicFunctionText({0, 5}, {4, 2}, 4, false, true, 1, 0, F), "A função periódica é : 4  +2 * sin(t)");
    // A negative coefficient whose text shows no sign gets "  +" alone.
    ProgramFormatSettings().NFormato = 2;
    ProgramFormatSettings().Nd = 0;
    // The term stays because -0.2 is not 0, yet its text is "0" without a minus, so a plus has to
    // separate it from the constant.
    EXPECT_EQ(PeriodicFunctionText({1, -0.2L}, {0, 0}, 1, true, true, 1, 0, F), "A função periódica é : 1  +0 * cos(t)");
    RestoreDefaultFormat();
    // The heading goes up to and including the colon, and T and t both become X, the chart's
    // variable.
    EXPECT_EQ(PeriodicChartFormula("A função periódica é : 3  +cos(Tt)"), " 3  +cos(XX)");
}

TEST_F(PeriodicFits, LeastSquaresRecoversAShiftedSum)
{
    // y = 3 + 2 cos(w (t + d)) - sin(w (t + d)) at eight uneven abscissas.
    const Extended T = 8, d = 0.25L;
    const V t = {-3.7L, -2.5L, -1.1L, -0.2L, 0.9L, 1.4L, 2.6L, 3.3L};
    for (PeriodicKinds kinds : {PeriodicKinds::Both, PeriodicKinds::Cosines, PeriodicKinds::Sines}) {
        const PeriodicBasis basis(kinds, 1, T, d);
        ASSERT_EQ(basis.Functions(), kinds == PeriodicKinds::Both ? 2 : 1);
        FitTable table;
        // One row per basis function, then a last row for the ordinates.
        table.Reset(8, basis.Functions() + 1);
        for (int i = 1; i <= 8; ++i) {
            const Extended arg = basis.W() * (t[i - 1] + d);
            for (int j = 1; j <= basis.Functions(); ++j) table.At(j, i) = basis.Value(j, t[i - 1]);
            // Each kind gets ordinates made only of terms its basis contains. With the other term
            // left in, the fit could not be exact and the checks below would fail.
            table.At(basis.Functions() + 1, i) = kinds == PeriodicKinds::Both      ? 3 + 2 * ExtendedMath::Cos(arg) - ExtendedMath::Sin(arg)
                                                 : kinds == PeriodicKinds::Cosines ? 3 + 2 * ExtendedMath::Cos(arg)
                                                                                   : 3 - ExtendedMath::Sin(arg);
        }
        PeriodicLeastSquares model(basis, t);
        DenseSystem sys;
        // No grids are passed, so only the system is filled.
        MontaEquacoesNormais(model, table, sys);
        V b;
        ASSERT_TRUE(EliminacaoGauss(sys, b));
        EXPECT_NEAR(static_cast<double>(b[0]), 3, 1e-15);
        if (kinds == PeriodicKinds::Both) {
            EXPECT_NEAR(static_cast<double>(b[1]), 2, 1e-15);
            EXPECT_NEAR(static_cast<double>(b[2]), -1, 1e-15);
        } else {
            EXPECT_NEAR(static_cast<double>(b[1]), kinds == PeriodicKinds::Cosines ? 2 : -1, 1e-15);
        }
        const Residuals r = ListaResiduos(model, table, b, 8, [](int, Extended, Extended) {});
        EXPECT_LT(static_cast<double>(r.SSE), 1e-28);
    }
    // With both kinds the functions alternate cosine and sine within each harmonic, so the third
    // is the cosine of harmonic 2. With sines alone, function j is simply harmonic j.
    EXPECT_EQ(PeriodicBasis(PeriodicKinds::Both, 2, 8, 0).Header(3), " Yi Cos( 2 Wo(t+d))=");
    EXPECT_EQ(PeriodicBasis(PeriodicKinds::Sines, 2, 8, 0).Header(1), " Yi Sin( 1 Wo(t+d))=");
}
