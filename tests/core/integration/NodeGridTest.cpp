// Texts of the node grids and the two-phase axis check.
#include "methods/integration/NodeGrid.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The 1 added to |b| keeps the tolerance from shrinking to nothing when the expected value is 0.
bool Near(Extended a, Extended b) { return std::fabs(a - b) <= 1e-17L * (1 + std::fabs(b)); }

TEST(NodeGrid, AxisCompletionCasesAtCalculationAndAtGridEntry)
{
    // Row by row: five points on [0, 1] give h = 1 / 4. A step of 0.3 alone fits three times, so n
    // becomes 4 and one end moves: the start when xi is 0, the end when xi is 1. With both n and h
    // given, the end follows, as in 1 + 2 * 0.4 = 1.8. Equal ends with n = 1 become two points
    // with step 0.
    struct {
        FourValues in, out;
    } cases[] = {
        {{0, 1, 5, 0}, {0, 1, 5, 0.25L}},
        {{0, 1, 0, 0.3L}, {0.1L, 1, 4, 0.3L}},
        {{1, 2, 0, 0.3L}, {1, 1.9L, 4, 0.3L}},
        {{1, 2, 3, 0.4L}, {1, 1.8L, 3, 0.4L}},
        {{1, 2, 5, 0.1L}, {1, 1.4L, 5, 0.1L}},
        {{2, 2, 1, 0.5L}, {2, 2, 2, 0}},
    };
    for (bool tolerance : {false, true}) {
        for (const auto& c : cases) {
            // CompleteAxes writes into the array, so a fresh copy is built for each pass. The
            // second axis shows that completion goes on past the first.
            FourValues e[2] = {c.in, {0, 1, 3, 0}};
            ASSERT_EQ(CompleteAxes(e, 2, tolerance), -1);
            EXPECT_TRUE(Near(e[0].xi, c.out.xi));
            EXPECT_TRUE(Near(e[0].xf, c.out.xf)) << static_cast<double>(e[0].xf);
            EXPECT_EQ(e[0].n, c.out.n);
            EXPECT_TRUE(Near(e[0].h, c.out.h));
            EXPECT_EQ(e[1].h, 0.5L);
        }
    }
}

TEST(NodeGrid, EveryAxisIsAcceptedBeforeAnyIsCompleted)
{
    FourValues e[2] = {{0, 1, 5, 0}, {0, 1, 0, 0}};
    // The result is the index of the refused axis, or -1 when all are accepted. Axis 1 has neither
    // a count nor a step.
    EXPECT_EQ(CompleteAxes(e, 2, false), 1);
    EXPECT_EQ(e[0].h, 0);  // x not completed
    const FourValues refused[] = {{0, 1, 0, 0}, {3, 3, 3, 0}, {0, 1, -3, 0.5L}};
    // The loop variable is a copy because CompleteAxes takes a pointer it can write through.
    for (FourValues r : refused) EXPECT_EQ(CompleteAxes(&r, 1, true), 0);
}

TEST(NodeGrid, HeadersAndWeightedTexts)
{
    EXPECT_EQ(CoefficientHeading('x', 3), " Cx(3) = ");
    EXPECT_EQ(HeadingWithCoefficient('x', 10, 1), " Cx(10) =  1");
    EXPECT_EQ(HeadingWithCoefficient('y', 2, 4), " Cy(2) =  4");
    EXPECT_EQ(HeadingCoefficient(" Cy(2) =  4"), 4);
    // A heading with no number after the equals sign reads as 0.
    EXPECT_EQ(HeadingCoefficient("Cx(1)= "), 0);
    EXPECT_EQ(WeightedText(16, "2,5"), "16| 2,5");
    EXPECT_EQ(WeightedText(1, "0"), "01| 0");
    EXPECT_EQ(WeightedText(8, "-1E-5"), "08| -1E-5");
    EXPECT_EQ(LayerLegend("0,5", 1, 4), " Z = 0,5 | Cz(2) = 4 ");
}

TEST(NodeGrid, ReadingBodyCells)
{
    struct {
        const char* text;
        Extended value;
    } cases[] = {
        {"16| 2,5", 2.5L}, {"08| -3", -3}, {" 7 ", 7}, {"", 0}, {"abc", 0}, {"01| ", 0}, {"01|  4,25 ", 4.25L},
        {"12|x", 0},
    };
    // The weight before the bar is dropped, blanks around the number are ignored, and text that is
    // no number reads as 0.
    for (const auto& c : cases) EXPECT_EQ(ReadWeightedValue(c.text), c.value) << c.text;
}

TEST(NodeGrid, CheckOfAWeightedCellBeingTyped)
{
    using V = WeightedCheck;
    // A cell is checked while it is typed, so the beginning of a number, such as a lone sign or an
    // open exponent, has to pass.
    EXPECT_EQ(CheckWeightedText("04| 1E-"), V::Accepted);
    EXPECT_EQ(CheckWeightedText("04| -"), V::Accepted);
    EXPECT_EQ(CheckWeightedText("04| "), V::Accepted);
    EXPECT_EQ(CheckWeightedText("04| 1,5"), V::Accepted);
    EXPECT_EQ(CheckWeightedText("04| 1,5,2"), V::Invalid);
    EXPECT_EQ(CheckWeightedText("1,5,2"), V::NotWeighted);
    EXPECT_EQ(CheckWeightedText("a4| 1"), V::NotWeighted);
}

TEST(NodeGrid, NodeCoordinatesAndSizes)
{
    const FourValues x{0.1L, 0.7L, 7, 0.1L};
    EXPECT_EQ(NodeCoordinate(x, 7, 0), 0.1L);
    // The last node must equal the typed end exactly, hence no tolerance here.
    EXPECT_EQ(NodeCoordinate(x, 7, 6), 0.7L);
    EXPECT_EQ(NodeCoordinate(x, 7, 3), 0.1L + 3 * 0.1L);
    EXPECT_TRUE(LayersFit(3164, 3160, 1));
    EXPECT_FALSE(LayersFit(3165, 3165, 1));
    // 100 * 100 * 1000 is exactly 10,000,000 cells and still fits, while 1000 * 1000 * 11 does
    // not.
    EXPECT_TRUE(LayersFit(100, 100, 1000));
    EXPECT_FALSE(LayersFit(5, 6, 1001));   // more layers than the set holds
    EXPECT_FALSE(LayersFit(1000, 1000, 11));
    EXPECT_TRUE(LayersFit(0, 5, 5000));    // an empty set
}

}  // namespace
