/*
 * Interpolates in equally spaced tables by the Gregory-Newton forward and backward series and by
 * Stirling's central series. The path is fixed: find the base rows and the number of terms each
 * series can use at u, choose a formula, build the difference table of the matching kind, then sum
 * the terms. A table of another kind would hold its differences in other rows, so the formula must
 * be known before the table is built. The last test covers the text lines that list the results.
 */
#include "methods/interpolation/GregorySeries.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace interpolation;

namespace {
// The table x = 0, 1, 2, 3, 4 (xi = 0, h = 1).
DifferenceTable Table(DifferenceKind kind, const std::vector<Extended>& y)
{
    DifferenceTable t;
    t.Reset(kind, static_cast<int>(y.size()));
    for (std::size_t j = 0; j < y.size(); ++j) t.Y(static_cast<int>(j) + 1) = y[j];
    // The callback does nothing because the series read the differences from the table itself.
    t.Compute([](int, int, Extended) {});
    return t;
}

const std::vector<Extended> kSquares{0, 1, 4, 9, 16};
const std::vector<Extended> kCubes{0, 1, 8, 27, 64};

// The tolerance is relative for large values and absolute near 0. Both numbers are compared as
// doubles.
void ExpectClose(Extended got, Extended want, const char* what)
{
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-15 * (1 + std::fabs((double)want)))
        << what;
}
}  // namespace

TEST(GregorySeries, BasesAndAvailableTerms)
{
    struct Case {
        Extended u;
        int R, V, F, B, S;
    };
    // With x = 0 to 4 in rows 1 to 5, u = 2.5 lies between rows 3 and 4. Forward from row 3 there
    // are 3 values, backward from row 4 there are 4, and centred on row 3 there are 5. At u = 0.5
    // the centre would be row 1, which leaves a single central term.
    const Case cases[] = {
        {2.5L, 3, 4, 3, 4, 5}, {2, 3, 3, 3, 3, 5}, {0.5L, 1, 2, 5, 2, 1},
        {3.5L, 4, 5, 2, 5, 3}, {4, 5, 5, 1, 5, 1}, {0, 1, 1, 5, 1, 1},
        {1.5L, 2, 3, 4, 3, 3},
        // Outside the table the ends are the bases.
        {-1, 1, 1, 5, 1, 1},   {6, 5, 5, 1, 5, 1},
    };
    for (const Case& c : cases) {
        GregoryBases b = FindGregoryBases(0, 1, 5, c.u);
        EXPECT_EQ(b.R, c.R) << (double)c.u;
        EXPECT_EQ(b.V, c.V) << (double)c.u;
        EXPECT_EQ(b.F, c.F) << (double)c.u;
        EXPECT_EQ(b.B, c.B) << (double)c.u;
        EXPECT_EQ(b.S, c.S) << (double)c.u;
    }
    GregoryBases out = FindGregoryBases(0, 1, 5, -1);
    // Outside the table the distance is taken from the end row: (-1 - 0) / 1 = -1, and (6 - 4) / 1
    // = 2 on the next line.
    EXPECT_EQ(out.s, -1);
    EXPECT_EQ(FindGregoryBases(0, 1, 5, 6).t, 2);
    // The second argument is the spacing, and a spacing of 0 ends in a division by zero.
    EXPECT_THROW(FindGregoryBases(1, 0, 3, 2), EZeroDivide);
}

TEST(GregorySeries, ChoiceFavoursStirlingThenForward)
{
    // Choice 0 is automatic and takes the series with the most terms. On a tie Stirling wins, then
    // forward.
    EXPECT_EQ(ChooseGregoryFormula(0, 5, 3, 4), GregoryFormula::Stirling);
    EXPECT_EQ(ChooseGregoryFormula(0, 3, 3, 3), GregoryFormula::Stirling);
    EXPECT_EQ(ChooseGregoryFormula(0, 1, 5, 5), GregoryFormula::Forward);
    EXPECT_EQ(ChooseGregoryFormula(0, 3, 2, 5), GregoryFormula::Backward);
    // Choices 1 to 3 force a formula even when another has more terms.
    EXPECT_EQ(ChooseGregoryFormula(1, 5, 1, 1), GregoryFormula::Forward);
    EXPECT_EQ(ChooseGregoryFormula(2, 5, 5, 1), GregoryFormula::Backward);
    EXPECT_EQ(ChooseGregoryFormula(3, 1, 5, 5), GregoryFormula::Stirling);
}

TEST(GregorySeries, InterpolatesSquaresAndCubes)
{
    struct Case {
        const std::vector<Extended>* y;
        Extended u;
        int choice, nT;
        GregoryFormula formula;
        int terms;
        Extended value;
    };
    // The cubic cases show the cost of missing terms at u = 2.5, where the true value is 15.625.
    // Stirling with three terms gives 8 + 0.5 * 13 + 0.125 * 12 = 16. Forward asks for five terms
    // but has three from row 3: 8 + 0.5 * 19 - 0.125 * 18 = 15.25. Backward has four from row 4,
    // which is enough for a cubic.
    const Case cases[] = {
        {&kSquares, 2.5L, 0, 5, GregoryFormula::Stirling, 5, 6.25L},
        {&kSquares, 2, 0, 5, GregoryFormula::Stirling, 5, 4},
        {&kSquares, 0.5L, 0, 5, GregoryFormula::Forward, 5, 0.25L},
        {&kSquares, 3.5L, 0, 5, GregoryFormula::Backward, 5, 12.25L},
        {&kSquares, 4, 0, 5, GregoryFormula::Backward, 5, 16},
        {&kSquares, 0, 0, 5, GregoryFormula::Forward, 5, 0},
        {&kCubes, 2.5L, 0, 5, GregoryFormula::Stirling, 5, 15.625L},
        {&kCubes, 2.5L, 0, 3, GregoryFormula::Stirling, 3, 16},
        {&kCubes, 1.5L, 0, 5, GregoryFormula::Forward, 4, 3.375L},
        {&kCubes, 2.5L, 1, 5, GregoryFormula::Forward, 3, 15.25L},
        {&kCubes, 2.5L, 2, 5, GregoryFormula::Backward, 4, 15.625L},
        // Beyond the ends: extrapolation from the end points.
        {&kCubes, 6, 2, 5, GregoryFormula::Backward, 5, 216},
        {&kCubes, -1, 1, 5, GregoryFormula::Forward, 5, -1},
    };
    for (const Case& c : cases) {
        GregoryBases b = FindGregoryBases(0, 1, 5, c.u);
        GregoryFormula f = ChooseGregoryFormula(c.choice, b.S, b.F, b.B);
        ASSERT_EQ(f, c.formula) << (double)c.u;
        DifferenceTable t = Table(TableOfFormula(f), *c.y);
        GregoryResult r = GregoryInterpolate(t, b, f, c.nT);
        // The requested count is only an upper limit; the terms available from the base row can
        // lower it.
        EXPECT_EQ(r.terms, c.terms) << (double)c.u;
        ExpectClose(r.value, c.value, "value");
    }
}

TEST(GregorySeries, ForwardFromTheFirstPointAndBackwardFromABase)
{
    const DifferenceTable fw = Table(DifferenceKind::Forward, kCubes);
    ExpectClose(GregoryForward(fw, 1, 2.5L, 5), 15.625L, "u 2.5, 5 terms");
    // Two terms are a straight line through the first two points: 0 + 2.5 * 1.
    ExpectClose(GregoryForward(fw, 1, 2.5L, 2), 2.5L, "u 2.5, 2 terms");
    ExpectClose(GregoryForward(fw, 1, 6, 5), 216, "u 6");
    ExpectClose(GregoryForward(fw, 1, -1, 5), -1, "u -1");

    const DifferenceTable bw = Table(DifferenceKind::Backward, kCubes);
    ExpectClose(GregoryBackward(bw, 5, 1, 5), 125, "base 5, u 5");
    // The distance is measured from the base row, so row 3 (x = 2) plus 0.5 means u = 2.5. The sum
    // is 8 + 0.5 * 7 + 0.375 * 6 = 13.75, and without the last term 11.5.
    ExpectClose(GregoryBackward(bw, 3, 0.5L, 3), 13.75L, "base 3, u 2.5");
    ExpectClose(GregoryBackward(bw, 3, 0.5L, 2), 11.5L, "base 3, 2 terms");
    ExpectClose(GregoryBackward(bw, 5, -5, 5), -1, "base 5, u -1");
}

TEST(GregorySeries, StirlingWithoutTermsIsZero)
{
    const DifferenceTable c = Table(DifferenceKind::Central, kSquares);
    EXPECT_EQ(StirlingValue(c, 3, 0.5L, 5, 0), 0);
    // One term is just the value in the base row, y = 4 in row 3.
    EXPECT_EQ(StirlingValue(c, 3, 0.5L, 5, 1), 4);
}

TEST(GregorySeries, ListingTexts)
{
    EXPECT_EQ(GregoryListingHeading(),
              "Valor de X onde se vai Interpolar          Valor Interpolado                    Método Usado");
    EXPECT_EQ(GregoryListingRule(), std::string(132, '-'));
    RestoreDefaultFormat();
    const std::string line = GregoryListingLine(1, 2.5L, 6.25L, GregoryMethodText(GregoryFormula::Backward),
                                                5, GregoryClosingText(GregoryFormula::Backward),
                                                [](Extended v) { return FormataNumero(v); });
    EXPECT_EQ(line.rfind("1)  X = ", 0), 0u);
    EXPECT_EQ(line.substr(0, 53), "1)  X = 2,5              Valor Interpolado Y = 6,25  ");
    // The 64 counts bytes, not letters: the accented letter in the text takes two bytes in UTF-8.
    EXPECT_EQ(line.substr(line.size() - 64),
              "  Usando o método de Gregory-Newton Descendente com 5 termos.  ");
    // The numbers are written by the formatter the caller gives.
    const std::string mine = GregoryListingLine(2, 1, 3, "", 1, "", [](Extended v) { return v == 1 ? "um" : "três"; });
    EXPECT_EQ(mine, "2)  X = um              Valor Interpolado Y = três1");
}
