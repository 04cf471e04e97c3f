#include "numeric/FittedCurve.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(FittedCurve, DefaultsSampleThePointsExactly)
{
    std::vector<TPontoGrafico> pts{{2, 4}, {0, 0}, {1, 1}};
    SortChartPoints(pts);
    EXPECT_EQ(pts[0].X, 0);
    EXPECT_EQ(pts[2].Y, 4);
    CurveSampling s{0, 0, 0, 1001};
    ASSERT_TRUE(CompleteCurveSampling(s, pts));
    EXPECT_EQ(s.AInf, 0);
    EXPECT_EQ(s.ASup, 2);
    EXPECT_EQ(s.ngraf, 1001);
    EXPECT_EQ(s.hgraf, 2.0L / 1000);
    std::vector<Extended> xs;
    SampleCurve(s, pts, {{"x", 0, 0}}, [&](std::size_t, Extended x) { xs.push_back(x); });
    ASSERT_EQ(xs.size(), 1001u);
    int exact[3] = {0, 0, 0};
    for (Extended x : xs)
        for (int k = 0; k < 3; ++k)
            if (x == k) ++exact[k];
    // Each table abscissa takes one sample's place; the last nominal sample
    // is clamped onto the upper limit as well.
    EXPECT_EQ(exact[0], 1);
    EXPECT_EQ(exact[1], 1);
    EXPECT_EQ(exact[2], 2);
    EXPECT_EQ(xs.back(), 2);
}

TEST(FittedCurve, CompletionCases)
{
    const std::vector<TPontoGrafico> pts{{0, 0}, {3, 1}};
    CurveSampling step{0, 3, 0.5L, 0};
    ASSERT_TRUE(CompleteCurveSampling(step, pts));
    EXPECT_EQ(step.ngraf, 7);
    EXPECT_EQ(step.hgraf, 0.5L);

    CurveSampling nothing{0, 0, 0, 1};
    EXPECT_FALSE(CompleteCurveSampling(nothing, pts));
    CurveSampling zero{0, 0, 0, 0};
    EXPECT_FALSE(CompleteCurveSampling(zero, pts));

    // No point and no limits: nothing to draw; limits alone are enough.
    CurveSampling empty{0, 0, 0, 1001};
    EXPECT_FALSE(CompleteCurveSampling(empty, {}));
    CurveSampling limits{-1, 1, 0, 5};
    ASSERT_TRUE(CompleteCurveSampling(limits, {}));
    EXPECT_EQ(limits.hgraf, 0.5L);

    // A step with samples keeps AInf and moves ASup, or the reverse when
    // only ASup is given.
    CurveSampling fromLow{1, 9, 0.5L, 5};
    ASSERT_TRUE(CompleteCurveSampling(fromLow, pts));
    EXPECT_EQ(fromLow.ASup, 3);
    CurveSampling fromHigh{0, 4, 0.5L, 5};
    ASSERT_TRUE(CompleteCurveSampling(fromHigh, pts));
    EXPECT_EQ(fromHigh.AInf, 2);

    // Fewer samples than points become the point count.
    CurveSampling few{0, 3, 0, 2};
    ASSERT_TRUE(CompleteCurveSampling(few, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(few.ngraf, 4);
    EXPECT_EQ(few.hgraf, 1);
}

TEST(FittedCurve, PiecesByRange)
{
    const std::vector<TTrechoGrafico> pieces{{"a", 0, 1}, {"b", 1, 2}, {"c", 2, 3}};
    CurveSampling s{-1, 4, 1, 6};
    std::vector<std::pair<Extended, std::size_t>> got;
    SampleCurve(s, {}, pieces, [&](std::size_t p, Extended x) { got.emplace_back(x, p); });
    const std::vector<std::pair<Extended, std::size_t>> expected{{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(PieceText(" 1  +2*X "), "1+2*X");
    EXPECT_EQ(PieceText("  "), "0");
}
