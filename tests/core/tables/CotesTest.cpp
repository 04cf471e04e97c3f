/*
 * Checks the loaded Newton-Cotes tables against literal values and against rules that whole rows
 * must obey: signs, symmetry, text sizes, extremes and cancellation. Closed rows use the points
 * 0..n over a length n, open rows the points 1..n over a length n + 1. Rows up to 30 exist both as
 * integer texts and as Extended weights, rows up to 102 as weights, and one test ties the two
 * forms together. The fixture tests read one table loaded once for the suite; the last test
 * writes, so it loads tables of its own.
 */
#include "tables/CotesFill.h"
#include "tables/NewtonCotesTables.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An x87 Extended has 10 significant bytes; the rest of its storage is padding that may differ
// between equal values. Unlike ==, this also tells -0 from +0.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Distance from |x| to the next larger Extended, so the sign of x does not matter. For 1 it is
// 2^-63; at a power of two it is the wider of the two neighbouring gaps.
Extended Ulp(Extended x)
{
    x = std::fabs(x);
    return std::nextafter(x, INFINITY) - x;
}

// Magnitude of a decimal integer text beyond the signed 64-bit range.
bool Beyond64(const std::string& t)
{
    // Digits without leading zeros compare by length first and then as text. The limits differ by
    // one: "-9223372036854775808" still fits, "9223372036854775808" does not.
    std::string d = t[0] == '-' ? t.substr(1) : t;
    const std::string max = t[0] == '-' ? "9223372036854775808" : "9223372036854775807";
    return d.size() > max.size() || (d.size() == max.size() && d > max);
}

// The table is filled once and shared by every test of the fixture, so these tests must only read
// it; a store here would change what later tests see.
class CotesTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        t = new NewtonCotesTables;
        t->CarregaTabelaCotes();
    }
    static void TearDownTestSuite()
    {
        delete t;
        t = nullptr;
    }
    static NewtonCotesTables* t;

    // Coefficient texts of a row in ascending point order.
    static std::vector<std::string> ClosedRows(int n)
    {
        // n + 1 texts, since a closed formula also uses the end point 0.
        std::vector<std::string> v;
        for (int i = 0; i <= n; ++i) v.push_back(t->CoefFechada(n, i));
        return v;
    }
    static std::vector<std::string> OpenRows(int n)
    {
        // Starts at 1, because the entry for point 0 of an open row is never filled; the result
        // has n texts and v[0] belongs to point 1.
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back(t->CoefAberta(n, i));
        return v;
    }
};
NewtonCotesTables* CotesTable::t = nullptr;

using Texts = std::vector<std::string>;

TEST_F(CotesTable, TellingRowsHoldTheirMultipliersAndCoefficients)
{
    struct Row {
        int n;
        const char *cn, *cd;
        Texts closed;
        const char *on, *od;
        Texts open;
    };
    // Multiplier times the sum of the coefficients is the interval length. Closed row 2: 1/3 * (1
    // + 4 + 1) = 2. Open row 3: 4/3 * (2 - 1 + 2) = 4, which is n + 1.
    const Row rows[] = {
        {1, "1", "2", {"1", "1"}, "2", "1", {"1"}},
        {2, "1", "3", {"1", "4", "1"}, "3", "2", {"1", "1"}},
        {3, "3", "8", {"1", "3", "3", "1"}, "4", "3", {"2", "-1", "2"}},
        {4, "2", "45", {"7", "32", "12", "32", "7"}, "5", "24", {"11", "1", "1", "11"}},
        {5, "5", "288", {"19", "75", "50", "50", "75", "19"}, "3", "10", {"11", "-14", "26", "-14", "11"}},
        {6, "1", "140", {"41", "216", "27", "272", "27", "216", "41"}, "7", "1440",
         {"611", "-453", "562", "562", "-453", "611"}},
        {7, "7", "17280", {"751", "3577", "1323", "2989", "2989", "1323", "3577", "751"}, "8", "945",
         {"460", "-954", "2196", "-2459", "2196", "-954", "460"}},
        {8, "4", "14175", {"989", "5888", "-928", "10496", "-4540", "10496", "-928", "5888", "989"}, "9", "4480",
         {"1787", "-2803", "4967", "-1711", "-1711", "4967", "-2803", "1787"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(t->NumeradorFechada(r.n), r.cn) << r.n;
        EXPECT_EQ(t->DenominadorFechada(r.n), r.cd) << r.n;
        EXPECT_EQ(ClosedRows(r.n), r.closed) << r.n;
        EXPECT_EQ(t->NumeradorAberta(r.n), r.on) << r.n;
        EXPECT_EQ(t->DenominadorAberta(r.n), r.od) << r.n;
        EXPECT_EQ(OpenRows(r.n), r.open) << r.n;
    }
    EXPECT_EQ(t->NumeradorFechada(30), "1");
    EXPECT_EQ(t->DenominadorFechada(30), "33508112773485794476032");
    EXPECT_EQ(t->NumeradorAberta(30), "31");
    EXPECT_EQ(t->DenominadorAberta(30), "2122022878497528469090467840000000");
    EXPECT_EQ(t->CoefAberta(18, 7), "11419549616838153340");
    // Points 13 and 18 mirror each other, as 13 + 18 = 30 + 1; so do 9 and 22 below.
    EXPECT_EQ(t->CoefAberta(30, 13), "516530928704767027615470890639070286185");
    EXPECT_EQ(t->CoefAberta(30, 18), "516530928704767027615470890639070286185");
    EXPECT_EQ(t->CoefAberta(30, 9), t->CoefAberta(30, 22));
}

TEST_F(CotesTable, UnstoredEntriesAreEmptyAndEveryOtherIsFilled)
{
    EXPECT_EQ(t->NumeradorAberta(0), "");
    EXPECT_EQ(t->DenominadorAberta(0), "");
    EXPECT_EQ(t->NumeradorFechada(0), "");
    EXPECT_EQ(t->DenominadorFechada(0), "");
    EXPECT_EQ(t->CoefAberta(0, 0), "");
    EXPECT_EQ(t->CoefFechada(0, 0), "");
    // A bit comparison, so that only +0 passes for an entry that was never stored.
    EXPECT_TRUE(SameBits(t->PesoAberta(0, 0), 0.0L));
    EXPECT_TRUE(SameBits(t->PesoFechada(0, 0), 0.0L));
    for (int n = 1; n <= NMaxCoefInteiros; ++n) {
        EXPECT_EQ(t->CoefAberta(n, 0), "") << n;
        for (int i = 1; i <= n; ++i) EXPECT_NE(t->CoefAberta(n, i), "") << n << ' ' << i;
        for (int i = 0; i <= n; ++i) EXPECT_NE(t->CoefFechada(n, i), "") << n << ' ' << i;
    }
    for (int n = 1; n <= NMaxCoefReais; ++n) {
        EXPECT_TRUE(SameBits(t->PesoAberta(n, 0), 0.0L)) << n;
        // No real weight is 0, which leaves 0 as the mark of an unstored entry, as "" is for the
        // texts.
        for (int i = 1; i <= n; ++i) EXPECT_NE(t->PesoAberta(n, i), 0) << n << ' ' << i;
        for (int i = 0; i <= n; ++i) EXPECT_NE(t->PesoFechada(n, i), 0) << n << ' ' << i;
    }
}

TEST_F(CotesTable, TextsArePlainIntegersOfTheGivenSizes)
{
    // regex_match must cover the whole text, so blanks, a plus sign, leading zeros and a lone "0"
    // are all refused.
    const std::regex positive("[1-9][0-9]*"), integer("-?[1-9][0-9]*");
    std::size_t numMax = 0, denOpen = 0, denClosed = 0;
    std::set<int> oneClosed, oneOpen, coefBeyondOpen, coefBeyondClosed, denBeyondOpen, denBeyondClosed;
    std::set<std::pair<int, int>> longestOpen, longestClosed;
    std::size_t lenOpen = 0, lenClosed = 0;
    for (int n = 1; n <= NMaxCoefInteiros; ++n) {
        for (const std::string& s : {t->NumeradorAberta(n), t->NumeradorFechada(n), t->DenominadorAberta(n),
                                     t->DenominadorFechada(n)})
            ASSERT_TRUE(std::regex_match(s, positive)) << s;
        // The list form of std::max needs one common type, so this compiles only where std::size_t
        // is unsigned long, the result of std::stoul.
        numMax = std::max({numMax, std::stoul(t->NumeradorAberta(n)), std::stoul(t->NumeradorFechada(n))});
        denOpen = std::max(denOpen, t->DenominadorAberta(n).size());
        denClosed = std::max(denClosed, t->DenominadorFechada(n).size());
        if (t->NumeradorFechada(n) == "1") oneClosed.insert(n);
        if (t->NumeradorAberta(n) == "1") oneOpen.insert(n);
        if (Beyond64(t->DenominadorAberta(n))) denBeyondOpen.insert(n);
        if (Beyond64(t->DenominadorFechada(n))) denBeyondClosed.insert(n);
        // Collects for one row which n has a coefficient beyond 64 bits and where the longest
        // coefficients stand. The length and the positions are passed by reference and carry over
        // from row to row. A failed ASSERT in here leaves only the lambda, not the test.
        auto scan = [&](const Texts& row, int first, std::set<int>& beyond, std::size_t& len,
                        std::set<std::pair<int, int>>& at) {
            for (std::size_t k = 0; k < row.size(); ++k) {
                ASSERT_TRUE(std::regex_match(row[k], integer)) << row[k];
                if (Beyond64(row[k])) beyond.insert(n);
                std::size_t d = row[k].size() - (row[k][0] == '-');
                // A longer text discards the positions found so far and raises len; the next line
                // then adds this one as well, so ties are all kept.
                if (d > len) at.clear(), len = d;
                if (d == len) at.insert({n, first + static_cast<int>(k)});
            }
        };
        scan(OpenRows(n), 1, coefBeyondOpen, lenOpen, longestOpen);
        scan(ClosedRows(n), 0, coefBeyondClosed, lenClosed, longestClosed);
    }
    EXPECT_EQ(numMax, 31u);
    EXPECT_EQ(t->NumeradorAberta(30), "31");
    EXPECT_EQ(denOpen, 34u);
    EXPECT_EQ(t->DenominadorAberta(30).size(), 34u);
    EXPECT_EQ(denClosed, 32u);
    EXPECT_EQ(t->DenominadorFechada(29).size(), 32u);
    EXPECT_EQ(oneClosed, (std::set<int>{1, 2, 6, 12, 20, 24, 30}));
    EXPECT_EQ(oneOpen, (std::set<int>{11, 29}));
    std::set<int> open = {18}, closed = {19};
    // The sets are not plain ranges: open row 18 already exceeds 64 bits, while 19 and 20 fit
    // again.
    for (int n = 21; n <= 30; ++n) open.insert(n);
    for (int n = 22; n <= 30; ++n) closed.insert(n);
    EXPECT_EQ(coefBeyondOpen, open);
    EXPECT_EQ(coefBeyondClosed, closed);
    EXPECT_EQ(denBeyondOpen, (std::set<int>{22, 24, 25, 26, 27, 28, 30}));
    EXPECT_EQ(denBeyondClosed, (std::set<int>{22, 23, 25, 26, 27, 28, 29, 30}));
    // The first coefficient beyond 64 bits is open row 18, i = 7.
    for (int n = 1; n < 18; ++n)
        for (int i = 1; i <= n; ++i) EXPECT_FALSE(Beyond64(t->CoefAberta(n, i)));
    // 0 means not found; the loop condition stops the search at the first hit.
    int firstBeyond = 0;
    for (int i = 1; i <= 18 && !firstBeyond; ++i)
        if (Beyond64(t->CoefAberta(18, i))) firstBeyond = i;
    EXPECT_EQ(firstBeyond, 7);
    EXPECT_EQ(lenOpen, 39u);
    std::set<std::pair<int, int>> open39, closed36;
    for (int i = 9; i <= 22; ++i) open39.insert({30, i});
    // The two central points, 14 and 15, are missing: in closed row 29 the longest coefficients
    // stand on either side of the centre.
    for (int i : {10, 11, 12, 13, 16, 17, 18, 19}) closed36.insert({29, i});
    EXPECT_EQ(longestOpen, open39);
    EXPECT_EQ(lenClosed, 36u);
    EXPECT_EQ(longestClosed, closed36);
}

// Signs of the weights: all positive in closed rows 1..7 and 9 and open rows
// 1, 2 and 4; elsewhere they follow the distance m from the nearer end.
TEST_F(CotesTable, SignsFollowTheDistanceFromTheNearerEnd)
{
    const std::set<int> positiveClosed = {1, 2, 3, 4, 5, 6, 7, 9}, positiveOpen = {1, 2, 4};
    for (int n = 1; n <= NMaxCoefReais; ++n) {
        for (int i = 0; i <= n; ++i) {
            int m = std::min(i, n - i);
            // The end points have m = 0 and are positive, though 0 is even. In closed row 8 point
            // 2 is negative, 3 positive and 4 negative.
            bool positive = positiveClosed.count(n) || m == 0 || m % 2 == 1;
            ASSERT_EQ(t->PesoFechada(n, i) > 0, positive) << "closed " << n << ' ' << i;
            if (n <= NMaxCoefInteiros) {
                // The multipliers are positive, so the sign of a weight must show as the first
                // character of its coefficient.
                ASSERT_EQ(t->CoefFechada(n, i)[0] != '-', positive) << n << ' ' << i;
            }
        }
        for (int i = 1; i <= n; ++i) {
            // Open points count from 1, so the nearer end is at distance 1 and there is no m = 0
            // case as in the closed rows.
            int m = std::min(i, n + 1 - i);
            bool positive = positiveOpen.count(n) || m % 2 == 1;
            ASSERT_EQ(t->PesoAberta(n, i) > 0, positive) << "open " << n << ' ' << i;
            if (n <= NMaxCoefInteiros) {
                ASSERT_EQ(t->CoefAberta(n, i)[0] != '-', positive) << n << ' ' << i;
            }
        }
    }
    // The two central points of row 60 both have m = 30, which is even, hence negative; those of
    // row 62 have m = 31, hence positive.
    EXPECT_LT(t->PesoAberta(60, 30), 0);
    EXPECT_LT(t->PesoAberta(60, 31), 0);
    EXPECT_GT(t->PesoAberta(62, 31), 0);
    EXPECT_GT(t->PesoAberta(62, 32), 0);
}

TEST_F(CotesTable, MirrorEntriesAreIdentical)
{
    for (int n = 1; n <= NMaxCoefReais; ++n) {
        for (int i = 0; i <= n; ++i) {
            // Bit equality, not closeness: a fill that rounded the two halves of a row separately
            // could fail here.
            ASSERT_TRUE(SameBits(t->PesoFechada(n, i), t->PesoFechada(n, n - i))) << n << ' ' << i;
            if (n <= NMaxCoefInteiros) {
                ASSERT_EQ(t->CoefFechada(n, i), t->CoefFechada(n, n - i));
            }
        }
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(SameBits(t->PesoAberta(n, i), t->PesoAberta(n, n + 1 - i))) << n << ' ' << i;
            if (n <= NMaxCoefInteiros) {
                ASSERT_EQ(t->CoefAberta(n, i), t->CoefAberta(n, n + 1 - i));
            }
        }
    }
}

// Rows up to 30: numerator times coefficient over denominator, each text
// converted to Extended, is the stored weight up to those three roundings.
TEST_F(CotesTable, TextRowsAndWeightRowsDescribeTheSameFormula)
{
    auto check = [](const std::string& N, const std::string& D, const std::string& C, Extended w) {
        // Coefficients reach 39 digits, while a 64-bit significand holds about 19, so the
        // conversions already round and exact equality cannot be asked for.
        Extended v = std::strtold(N.c_str(), nullptr) * std::strtold(C.c_str(), nullptr) / std::strtold(D.c_str(), nullptr);
        return std::fabs(v - w) <= 3 * Ulp(w);
    };
    for (int n = 1; n <= NMaxCoefInteiros; ++n) {
        for (int i = 0; i <= n; ++i)
            ASSERT_TRUE(check(t->NumeradorFechada(n), t->DenominadorFechada(n), t->CoefFechada(n, i), t->PesoFechada(n, i)))
                << "closed " << n << ' ' << i;
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(check(t->NumeradorAberta(n), t->DenominadorAberta(n), t->CoefAberta(n, i), t->PesoAberta(n, i)))
                << "open " << n << ' ' << i;
    }
}

TEST_F(CotesTable, TellingWeightsAndExtremes)
{
    struct Case {
        bool open;
        int n, i;
        long double w;
    };
    const Case cases[] = {
        {false, 1, 0, 0.5L},
        {false, 2, 1, 1.333333333333333333L},
        {false, 3, 1, 1.125L},
        {false, 4, 0, 0.3111111111111111111L},
        {false, 4, 1, 1.422222222222222222L},
        {false, 4, 2, 0.5333333333333333333L},
        {true, 1, 1, 2.0L},
        {true, 2, 1, 1.5L},
        {true, 3, 1, 2.666666666666666667L},
        {true, 3, 2, -1.333333333333333333L},
        {true, 4, 1, 2.291666666666666667L},
        {true, 4, 2, 0.2083333333333333333L},
        {false, 8, 0, 0.2790828924162257496L},
        {false, 8, 1, 1.661516754850088183L},
        {false, 8, 2, -0.2618694885361552028L},
        {false, 8, 3, 2.961834215167548501L},
        {false, 8, 4, -1.281128747795414462L},
        {false, 9, 2, 0.1084821428571428571L},
        {true, 60, 30, -7.530432167643593201e14L},
        {true, 79, 40, -2.010131261985569784e22L},
        {true, 101, 1, 23.32561471364781243L},
        {true, 101, 2, -1.006459291479813618e3L},
        {true, 101, 51, 7.167292406559473526e28L},
        {true, 102, 46, -8.519811246436077248e27L},
        {false, 102, 0, 0.1782095340872671535L},
        {false, 102, 1, 5.148242236746562769L},
        {false, 102, 2, -88.50198139630051015L},
        {false, 102, 51, 4.588162226458470742e26L},
    };
    for (const Case& c : cases) {
        Extended w = c.open ? t->PesoAberta(c.n, c.i) : t->PesoFechada(c.n, c.i);
        // The literals carry 19 digits and are themselves rounded: 1.333333333333333333 is off by
        // about 2.5e-19 of its value. A relative bound is needed because the magnitudes run from
        // 0.1 to 1e28.
        EXPECT_LE(std::fabs(w - c.w), 1e-18L * std::fabs(c.w)) << (c.open ? "open " : "closed ") << c.n << ' ' << c.i;
    }
    // Exact short fractions are the correctly rounded quotients.
    EXPECT_TRUE(SameBits(t->PesoFechada(2, 0), 1.0L / 3));
    // Both operands are exact, so the division rounds once. The fraction is the reduced text row:
    // 2 * 12 / 45 = 8 / 15.
    EXPECT_TRUE(SameBits(t->PesoFechada(4, 2), 8.0L / 15));
    EXPECT_TRUE(SameBits(t->PesoAberta(4, 1), 55.0L / 24));
    EXPECT_TRUE(SameBits(t->PesoFechada(9, 2), 243.0L / 2240));

    // Smallest and largest magnitudes of the table, and where they stand.
    Extended smallest = INFINITY, largestOpen = 0, largestClosed = 0;
    std::set<std::tuple<bool, int, int>> atSmallest, atOpen, atClosed;
    for (int n = 1; n <= NMaxCoefReais; ++n)
        for (int i = 0; i <= n; ++i) {
            for (bool open : {false, true}) {
                // The unfilled point 0 holds 0 and would otherwise win as the smallest magnitude.
                if (open && i == 0) continue;
                Extended a = std::fabs(open ? t->PesoAberta(n, i) : t->PesoFechada(n, i));
                // A new minimum empties the set and the next line then inserts it, so equal
                // entries are collected together: points 2 and 7 of closed row 9 are mirrors.
                if (a < smallest) smallest = a, atSmallest.clear();
                if (a == smallest) atSmallest.insert({open, n, i});
                Extended& big = open ? largestOpen : largestClosed;
                auto& at = open ? atOpen : atClosed;
                if (a > big) big = a, at.clear();
                if (a == big) at.insert({open, n, i});
            }
        }
    EXPECT_EQ(atSmallest, (std::set<std::tuple<bool, int, int>>{{false, 9, 2}, {false, 9, 7}}));
    // A single position, because point 51 is its own mirror: 101 + 1 - 51 = 51.
    EXPECT_EQ(atOpen, (std::set<std::tuple<bool, int, int>>{{true, 101, 51}}));
    EXPECT_EQ(atClosed, (std::set<std::tuple<bool, int, int>>{{false, 102, 51}}));
    // The largest weights of open row 102 are i = 46 and 57, not the centre.
    Extended top = 0;
    for (int i = 1; i <= 102; ++i) top = std::max(top, std::fabs(t->PesoAberta(102, i)));
    // 46 + 57 = 103 = n + 1, so the two are mirrors and share the maximum.
    EXPECT_EQ(std::fabs(t->PesoAberta(102, 46)), top);
    EXPECT_EQ(std::fabs(t->PesoAberta(102, 57)), top);
    EXPECT_LT(std::fabs(t->PesoAberta(102, 51)), top);
}

// Rows where the sum of |w| over the interval length exceeds 2^64.
TEST_F(CotesTable, CancellationExceedsTheSignificandInTheLargestRows)
{
    // The crossing is not monotonic: open row 73 exceeds the limit and 74 does not; closed rows 81
    // and 83 fall below it again.
    std::set<int> open, closed, expectOpen = {73}, expectClosed = {80, 82};
    for (int n = 75; n <= 102; ++n) expectOpen.insert(n);
    for (int n = 84; n <= 102; ++n) expectClosed.insert(n);
    for (int n = 1; n <= NMaxCoefReais; ++n) {
        Extended so = 0, sc = 0;
        for (int i = 1; i <= n; ++i) so += std::fabs(t->PesoAberta(n, i));
        for (int i = 0; i <= n; ++i) sc += std::fabs(t->PesoFechada(n, i));
        // The weights of an open row add up to n + 1, so this quotient says how far rounding
        // errors are magnified. Above 2^64, relative errors of 2^-64 in the terms can be as large
        // as the result itself.
        if (so / (n + 1) > 0x1p64L) open.insert(n);
        if (sc / n > 0x1p64L) closed.insert(n);
    }
    EXPECT_EQ(open, expectOpen);
    EXPECT_EQ(closed, expectClosed);
}

// The loading stores every filled entry exactly once, in its order, with the
// values that the accessors then return.
TEST_F(CotesTable, LoadingMakesExactlyTheListedStores)
{
    // Takes the place of the table in StoreCotesTables by offering the same Define names. The list
    // s keeps the order of all stores together, while texts and values keep their contents apart.
    // Numerators and denominators have no point, so their i is -1.
    struct Record {
        // (table, n, i) of each store; the table numbers follow the order
        // of the stores.
        std::vector<std::tuple<int, int, int>> s;
        std::vector<std::string> texts;
        std::vector<Extended> values;
        void Texto(int tab, int n, int i, std::string v) { s.push_back({tab, n, i}), texts.push_back(std::move(v)); }
        void Valor(int tab, int n, int i, Extended v) { s.push_back({tab, n, i}), values.push_back(v); }
        void DefineNumeradorAberta(int n, std::string v) { Texto(0, n, -1, v); }
        void DefineDenominadorAberta(int n, std::string v) { Texto(1, n, -1, v); }
        void DefineCoefAberta(int n, int i, std::string v) { Texto(2, n, i, v); }
        void DefineNumeradorFechada(int n, std::string v) { Texto(3, n, -1, v); }
        void DefineDenominadorFechada(int n, std::string v) { Texto(4, n, -1, v); }
        void DefineCoefFechada(int n, int i, std::string v) { Texto(5, n, i, v); }
        void DefinePesoAberta(int n, int i, Extended v) { Valor(6, n, i, v); }
        void DefinePesoFechada(int n, int i, Extended v) { Valor(7, n, i, v); }
    } r;
    StoreCotesTables(r);
    // 120 + 465 + 495 texts and 5253 + 5355 weights. The open texts are 30 * 31 / 2 = 465, the
    // closed ones have one more per row; likewise 102 * 103 / 2 = 5253 and 5253 + 102 = 5355.
    EXPECT_EQ(r.s.size(), 11688u);
    EXPECT_EQ(r.texts.size(), 120u + 465u + 495u);
    EXPECT_EQ(r.values.size(), 5253u + 5355u);
    // A set drops repeats, so equal sizes mean that no entry is stored twice.
    EXPECT_EQ((std::set<std::tuple<int, int, int>>(r.s.begin(), r.s.end()).size()), r.s.size());

    std::vector<std::tuple<int, int, int>> expected;
    std::vector<std::string> texts;
    std::vector<Extended> values;
    // The order matters as well: numerator, denominator and coefficients of one row before the
    // next row, open texts before closed, and the weights after all texts.
    for (int n = 1; n <= 30; ++n) {
        expected.push_back({0, n, -1}), texts.push_back(t->NumeradorAberta(n));
        expected.push_back({1, n, -1}), texts.push_back(t->DenominadorAberta(n));
        for (int i = 1; i <= n; ++i) expected.push_back({2, n, i}), texts.push_back(t->CoefAberta(n, i));
    }
    for (int n = 1; n <= 30; ++n) {
        expected.push_back({3, n, -1}), texts.push_back(t->NumeradorFechada(n));
        expected.push_back({4, n, -1}), texts.push_back(t->DenominadorFechada(n));
        for (int i = 0; i <= n; ++i) expected.push_back({5, n, i}), texts.push_back(t->CoefFechada(n, i));
    }
    for (int n = 1; n <= 102; ++n)
        for (int i = 1; i <= n; ++i) expected.push_back({6, n, i}), values.push_back(t->PesoAberta(n, i));
    for (int n = 1; n <= 102; ++n)
        for (int i = 0; i <= n; ++i) expected.push_back({7, n, i}), values.push_back(t->PesoFechada(n, i));
    EXPECT_EQ(r.s, expected);
    EXPECT_EQ(r.texts, texts);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
    // one.
    ASSERT_EQ(r.values.size(), values.size());
    for (std::size_t k = 0; k < values.size(); ++k) ASSERT_TRUE(SameBits(r.values[k], values[k])) << k;
}

TEST(CotesTableObject, SettersStoreCopiesAndEveryBit)
{
    // Two objects, so that b can show that a store into a leaves other tables alone.
    NewtonCotesTables a, b;
    a.CarregaTabelaCotes();
    b.CarregaTabelaCotes();
    std::string text = "12345";
    a.DefineCoefFechada(30, 30, text);
    // Changing the source after the store shows that the table kept its own characters.
    text[0] = '9';
    EXPECT_EQ(a.CoefFechada(30, 30), "12345");
    // b still has its loaded value, recognised by its mirror entry at point 0.
    EXPECT_EQ(b.CoefFechada(30, 30), b.CoefFechada(30, 0));
    // 7 + 2^-61 has its lowest significand bit set, so a setter or getter passing through double
    // would lose it; the minus sign covers the sign bit.
    const Extended v = -std::nextafter(7.0L, 8.0L);
    a.DefinePesoAberta(102, 102, v);
    EXPECT_TRUE(SameBits(a.PesoAberta(102, 102), v));
    EXPECT_TRUE(SameBits(b.PesoAberta(102, 102), b.PesoAberta(102, 1)));
}

}  // namespace
