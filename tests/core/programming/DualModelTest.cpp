// The dual page's texts built from the primal's cell texts.
#include "methods/programming/DualModel.h"
#include "numeric/NumberFormat.h"
#include "support/NumberFormats.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

using namespace programming;

namespace {

// These texts serve both as input signs and as the expected flip kind, since FlipKind is one of
// the sign texts.
const std::string L = kSignLessText, G = kSignGreaterText, E = kSignEqualText;

// Each row of a needs as many cells as c, and a, s and b need equal lengths; nothing here checks
// it, and a mismatch would shift or drop cells.
PrimalTexts Primal(int sense, std::vector<std::string> c, std::vector<std::vector<std::string>> a,
                   std::vector<std::string> s, std::vector<std::string> b,
                   const NumberFormat& format = DefaultNumberFormat())
{
    PrimalTexts p(format);
    // Both counts are taken before c and s are moved from below; read afterwards, the sizes could
    // no longer be relied on.
    p.Variables = static_cast<int>(c.size());
    p.Constraints = static_cast<int>(s.size());
    p.Sense = sense;
    p.Objective = std::move(c);
    // Rows are laid end to end, so the cell of constraint i and variable j sits at i * Variables +
    // j.
    for (auto& row : a) p.Coefficients.insert(p.Coefficients.end(), row.begin(), row.end());
    p.Signs = std::move(s);
    p.RightSides = std::move(b);
    return p;
}

TEST(DualModel, DefaultModelFlipsTheGreaterEqualRow)
{
    // With the comma as decimal separator, the cell "0,5" reads as one half and can be negated.
    SeparatorScope comma(",", ".");
    const DualTexts d = BuildDual(Primal(0, {"1", "1", "3", "-0,5"},
                                         {{"1", "0", "2", "0"}, {"0", "2", "0", "-7"}, {"0", "1", "-1", "2"},
                                          {"1", "1", "1", "1"}},
                                         {L, L, G, E}, {"740", "0", "0,5", "9"}));
    // Two "<=" rows stand against one ">=" row, so the rarer ">=" kind flips; the "=" row counts
    // for neither.
    EXPECT_EQ(d.FlipKind, G);
    EXPECT_EQ(d.Sense, 1);
    EXPECT_EQ(d.Variables, 4);
    EXPECT_EQ(d.Constraints, 4);
    // Only the "=" row gives a free variable; the flipped third row still gives a non-negative
    // one, as its negation turned it into a "<=" row.
    EXPECT_EQ(d.Names, (std::vector<std::string>{" U1 (Não Negativo)", " U2 (Não Negativo)", " U3 (Não Negativo)",
                                                 " U4 (Qualquer)"}));
    EXPECT_EQ(d.Objective, (std::vector<std::string>{"740", "0", DefaultNumberFormat()(-0.5L), "9"}));
    EXPECT_EQ(DefaultNumberFormat()(-0.5L), "-0,5");
    EXPECT_EQ(d.RightSides, (std::vector<std::string>{"1", "1", "3", "-0,5"}));
    // Column U3 holds the third constraint negated; the others are copied.
    std::vector<std::string> u3, u2;
    // The dual matrix is the primal's transposed: row i belongs to primal variable i and column k
    // to constraint k, so i * 4 + 2 walks down column U3.
    for (int i = 0; i < 4; ++i) {
        u3.push_back(d.Coefficients[static_cast<size_t>(i) * 4 + 2]);
        u2.push_back(d.Coefficients[static_cast<size_t>(i) * 4 + 1]);
    }
    // Negating the cell "0" gives a negative zero, so the expected text comes from the formatter
    // rather than from a literal.
    EXPECT_EQ(u3, (std::vector<std::string>{DefaultNumberFormat()(-0.0L), "-1", "1", "-2"}));
    EXPECT_EQ(u2, (std::vector<std::string>{"0", "2", "0", "-7"}));
}

// A flipped cell is written in the primal's format, whatever the program's
// settings (which the cells are read by).
TEST(DualModel, FlippedCellsAreWrittenInTheFormatTheyAreHanded)
{
    SeparatorScope comma(",", ".");
    const DualTexts d = BuildDual(Primal(0, {"1"}, {{"1234,5"}, {"2"}}, {L, G}, {"3", "0,5"}, PointFixedFormat(2)));
    // A tie flips the "<=" row; the ">=" row's cells are copied as typed.
    EXPECT_EQ(d.FlipKind, L);
    EXPECT_EQ(d.Objective, (std::vector<std::string>{"-3.00", "0,5"}));
    // One primal variable gives one dual row of two cells. "1234,5" is read with the decimal
    // comma, negated, and written with a point and two decimals.
    EXPECT_EQ(d.Coefficients, (std::vector<std::string>{"-1234.50", "2"}));
}

TEST(DualModel, FlipKindAndFreeVariablesByTheCountOfKinds)
{
    // The expected kind is "<=" when its rows are no more than the ">=" rows, else ">=". Two "="
    // rows count 0 against 0 and give "<="; one "<=" beside "x" counts 1 against 0 and gives ">=",
    // which no row matches.
    struct {
        const char* name;
        std::vector<std::string> signs;
        std::string flip;
        std::vector<std::string> objective;
        std::vector<bool> free;
    } cases[] = {
        {"as many <= as >=: the <= rows flip", {L, G}, L, {"-1", "2"}, {false, false}},
        {"only =: <= flips nothing", {E, E}, L, {"1", "2"}, {true, true}},
        {"more <=: the >= rows flip", {L, L, G}, G, {"1", "2", "-3"}, {false, false, false}},
        {"an unknown sign is neither kind nor flipped", {L, "x"}, G, {"1", "2"}, {false, false}},
        {"a text that begins with the flip kind flips", {L, L, " " + G + "x "}, G, {"1", "2", "-3"},
         {false, false, false}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> b;
        std::vector<std::vector<std::string>> a;
        // The right sides are 1, 2, 3, so a minus in the dual objective shows exactly which row
        // flipped.
        for (size_t i = 0; i < c.signs.size(); ++i) {
            b.push_back(std::to_string(i + 1));
            a.push_back({"1"});
        }
        const DualTexts d = BuildDual(Primal(1, {"5"}, a, c.signs, b));
        EXPECT_EQ(d.FlipKind, c.flip);
        EXPECT_EQ(d.Sense, 0);
        EXPECT_EQ(d.Objective, c.objective);
        for (size_t i = 0; i < c.free.size(); ++i)
            EXPECT_EQ(d.Names[i].ends_with(" (Qualquer)"), c.free[i]) << i;
    }
}

TEST(DualModel, NoConstraintAndCellsThatAreNoNumbers)
{
    // Without constraints the dual has no variables, yet it keeps one constraint per primal
    // variable, with the objective cells as right sides.
    const DualTexts none = BuildDual(Primal(0, {"1", "2"}, {}, {}, {}));
    EXPECT_EQ(none.Variables, 0);
    EXPECT_EQ(none.Constraints, 2);
    EXPECT_TRUE(none.Names.empty());
    EXPECT_TRUE(none.Coefficients.empty());
    EXPECT_EQ(none.RightSides, (std::vector<std::string>{"1", "2"}));

    // Row 1 (>=, the minority) flips: its texts that are no numbers become
    // empty; row 2 keeps them as typed.
    const DualTexts d = BuildDual(Primal(0, {"a"}, {{"1E"}, {"1E"}, {"2"}}, {G, L, L}, {"-", "-", "x"}));
    EXPECT_EQ(d.Objective[0], "");
    EXPECT_EQ(d.Objective[1], "-");
    EXPECT_EQ(d.Objective[2], "x");
    EXPECT_EQ(d.Coefficients[0], "");
    EXPECT_EQ(d.Coefficients[1], "1E");
    EXPECT_EQ(d.Coefficients[2], "2");
    // Objective cells pass to the right sides as typed, so even a text that is no number survives.
    EXPECT_EQ(d.RightSides[0], "a");
}

}  // namespace
