// Simpson over sentences, the refinement, the series text and the chart's
// sampling rules.
#include "methods/integration/FourierSeries.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace {

// Stands in for the parsed sentences: k picks the function, and seen keeps the abscissas of all
// sentences in order of evaluation.
class Functions : public SentenceValues {
public:
    std::vector<std::function<Extended(Extended)>> f;
    std::vector<Extended> seen;
    Extended Value(int k, Extended x) override
    {
        seen.push_back(x);
        return f[static_cast<size_t>(k)](x);
    }
};

// Raises idle at the cadence numbered stopAfter, and StopRequested then reports it. The count is
// raised before the comparison, so the default -1 never matches and such a run is not stopped.
class Hook : public RunControl {
public:
    bool idle = false;
    int64_t cadences = 0, stopAfter = -1;

protected:
    bool StopRequested() override { return idle; }
    void Cadence(long long) override
    {
        if (++cadences == stopAfter) idle = true;
    }
};

// The triangular pulse of the window's example: 0, -x, x, 0 on [-3, 3].
std::vector<SentenceLimits> Pulse() { return {{-3, -2}, {-2, 0}, {0, 2}, {2, 3}}; }

TEST(SimpsonSentencas, WeightsAndTheExactLastPoint)
{
    Functions f;
    f.f = {[](Extended) { return Extended{1}; }};
    const std::vector<SentenceLimits> s{{0, 0.7L}};
    const Extended t = SimpsonSentencas(s, 4, f, UnwatchedRun());
    EXPECT_NEAR(static_cast<double>(t), 0.7, 1e-18);
    ASSERT_EQ(f.seen.size(), 5u);
    EXPECT_EQ(f.seen.back(), 0.7L);
    EXPECT_EQ(f.seen[2], 0.7L / 4 + 0.7L / 4);
}

// The pulse is even, so its sine coefficients vanish. Its area is 2 * 2 = 4, which gives the mean
// 4 / 6 = 2/3 for k = 0; the other harmonics take 2 / T instead of 1 / T. At k = 3 the cosine goes
// through a whole turn on [0, 2], and the integral of x * cos(Pi * x) is 0 there.
TEST(RefineSimpson, PulseCoefficientsConvergeAtTheFirstDoubling)
{
    const Extended T = 6, prec = 0.00001L;
    auto coef = [&](int64_t k, bool sine) {
        Functions f;
        const Extended w = 2 * 3.141592653589793238462643383279502884L * k / T;
        auto trig = [=](Extended x) { return sine ? std::sin(w * x) : std::cos(w * x); };
        f.f = {[](Extended) { return Extended{0}; }, [=](Extended x) { return -x * trig(x); },
               [=](Extended x) { return x * trig(x); }, [](Extended) { return Extended{0}; }};
        Refinement r = RefineSimpson(Pulse(), prec, f, UnwatchedRun());
        EXPECT_EQ(r.N, 64);
        return k == 0 ? r.I / T : 2 * r.I / T;
    };
    EXPECT_NEAR(static_cast<double>(coef(0, false)), 2.0 / 3, 1e-6);
    EXPECT_NEAR(static_cast<double>(coef(1, false)), 0.19077, 1e-5);
    EXPECT_NEAR(static_cast<double>(coef(2, false)), -0.77930, 1e-5);
    EXPECT_LT(std::fabs(static_cast<double>(coef(3, false))), 0.00001);
    EXPECT_LT(std::fabs(static_cast<double>(coef(1, true))), 0.00001);
}

TEST(RefineSimpson, StopInsideALongSum)
{
    Functions f;
    f.f = {[](Extended x) { return std::sqrt(x); }};
    Hook h;
    h.stopAfter = 40;
    // With a precision of 0 and the steep start of the square root the refinement goes on long
    // enough to reach 40 cadences. The count staying at 40 shows that no further cadence follows
    // the stop.
    EXPECT_THROW(RefineSimpson({{0, 1}}, 0, f, h), RunStopped);
    EXPECT_TRUE(h.idle);
    EXPECT_EQ(h.cadences, 40);
}

TEST(SerieFourier, TermsSeparatorsAndTheExactOnes)
{
    // The expected texts have decimal commas, so the separators are fixed for this test.
    SeparatorScope comma(",", ".");
    const std::string w = ShortestText(kTwoPi / 6);
    // The first entry is the constant term, and the following ones belong to the harmonics 1, 2
    // and so on. Zero coefficients leave no term behind.
    EXPECT_EQ(FourierSeriesText({0.5L, 0.25L, -2}, {0, 0, 0}, 0.001L, 6),
              " 0,5  +0,25 * cos(" + w + " * x)  -2 * cos(2 * " + w + " * x)");
    // A coefficient exactly 1, the harmonic 1, and omega exactly 1 (T = 2 pi).
    EXPECT_EQ(FourierSeriesText({0, 1, 0}, {0, 0, 1}, 0.001L, kTwoPi), "   +cos(x)  +sin(2 * x)");
    // 0.0001 is below the threshold 0.001, so all terms drop out and only the leading blank
    // remains.
    EXPECT_EQ(FourierSeriesText({0.0001L, 0}, {0, 0.0001L}, 0.001L, 6), " ");
    EXPECT_EQ(FourierIntegrand("(X)", false, 2, 6), "(X)*cos(2*2*Pi*x/6)");
    EXPECT_EQ(FourierIntegrand("(X)", true, 1, 0.5L), "(X)*sin(2*1*Pi*x/0,5)");
}

// Whole periods are taken off until the value lies around zero: 7 - 6 = 1, -4 + 6 = 2, 5 - 6 = -1,
// while -3, the lower end, stays.
TEST(FourierChart, ReductionAndSentenceEnds)
{
    EXPECT_EQ(ReduceToPeriod(0.5L, 6), 0.5L);
    EXPECT_EQ(ReduceToPeriod(7, 6), 1);
    EXPECT_EQ(ReduceToPeriod(-4, 6), 2);
    EXPECT_EQ(ReduceToPeriod(5, 6), -1);
    EXPECT_EQ(ReduceToPeriod(-3, 6), -3);
    EXPECT_THROW(ReduceToPeriod(1, 0), EZeroDivide);
    Extended x[3];
    // -2.001 lies before the sentence, but the next step of 0.006 would jump over its start, so
    // the start is the point to draw. In the same way -0.001 gives itself and the end 0, which
    // keeps the curve complete up to the limits.
    ASSERT_EQ(SentencePoints(-2.001L, -2, 0, 0.006L, x), 1);
    EXPECT_EQ(x[0], -2);
    ASSERT_EQ(SentencePoints(-1, -2, 0, 0.006L, x), 1);
    EXPECT_EQ(x[0], -1);
    ASSERT_EQ(SentencePoints(-0.001L, -2, 0, 0.006L, x), 2);
    EXPECT_EQ(x[1], 0);
}

// Missing limits come from the period and the step from the count: 6 / 1000 = 0.006, or 18 / 1000
// for the wider range. A count of 3 is raised to 4, so the step becomes 6 / 3 = 2. The last
// sampling, with a count of 1 and no width, is refused.
TEST(FourierChart, SamplingCompletion)
{
    FourierSampling a;
    ASSERT_TRUE(CompleteFourierSampling(a, -3, 3, 4));
    EXPECT_EQ(a.AInf, -3);
    EXPECT_EQ(a.ASup, 3);
    EXPECT_EQ(a.ngraf, 1001);
    EXPECT_EQ(a.hgraf, 0.006L);
    FourierSampling b{-9, 9, 0, 1001};
    ASSERT_TRUE(CompleteFourierSampling(b, -3, 3, 4));
    EXPECT_EQ(b.hgraf, 0.018L);
    FourierSampling c{-3, 3, 0, 3};
    ASSERT_TRUE(CompleteFourierSampling(c, -3, 3, 4));
    EXPECT_EQ(c.ngraf, 4);
    EXPECT_EQ(c.hgraf, 2);
    FourierSampling d{0, 0, 0, 1};
    EXPECT_FALSE(CompleteFourierSampling(d, -3, 3, 4));
}

}  // namespace
