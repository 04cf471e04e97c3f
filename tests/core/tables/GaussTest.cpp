/*
 * Checks the Gauss-Legendre nodes and weights for rules of 1 to 250 points, both as stored by
 * StoreGaussTables and as read back from TConstantes. One test records the raw sequence of stores
 * and compares it with the shared table bit by bit. The others test the values themselves: known
 * small rules, printed digits of the largest one, order and symmetry, and the integrals of powers.
 * Sums go through a compensated accumulator, so the tolerances can stay close to the rounding of
 * the entries.
 */
#include "tables/GaussFill.h"
#include "GaussFixture.h"
#include "tables/UConstantes.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Unlike ==, this tells -0 from +0. It stops at 10 bytes because the rest of an x87 extended value
// is padding.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Distance from |x| to the next larger value, which is the spacing used as the unit for
// tolerances.
Extended Ulp(Extended x)
{
    x = std::fabs(x);
    return std::nextafter(x, INFINITY) - x;
}

// Sum with Neumaier's compensation, so that the error of the additions does
// not hide the error of the entries.
struct Sum {
    // c gathers the low part that each addition loses, computed from the larger operand. Adding
    // 2^70 to s = 1 gives t = 2^70, and (x - t) + s recovers the lost 1. abs adds up magnitudes to
    // scale an error bound when the terms cancel.
    Extended s = 0, c = 0, abs = 0;
    void Add(Extended x)
    {
        Extended t = s + x;
        c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
        s = t;
        abs += std::fabs(x);
    }
    Extended Value() const { return s + c; }
};

class GaussTable : public WithGaussTable<::testing::Test> {};

TEST(GaussTableObject, StartsEmptyStoresEveryBitAndKeepsSizes)
{
    // Uses its own table because it overwrites entries that the fixture's tests rely on.
    TConstantes t;
    EXPECT_EQ(t.NGauss, 0);
    t.CarregaTabelaGauss();
    EXPECT_EQ(t.NGauss, 250);
    // The values next to 1 and 3 need the last bit of the 64-bit significand, -0 needs its sign
    // kept, and 2^-16400 is subnormal in this format. Storage as double would alter them.
    const Extended values[] = {std::nextafter(1.0L, 2.0L), std::nextafter(3.0L, 0.0L), -0.0L,
                               -std::nextafter(1e300L, INFINITY), 0x1p-16400L};
    for (Extended v : values) {
        t.DefineRaizGauss(250, 249, v);
        t.DefinePesoGauss(7, 3, v);
        EXPECT_TRUE(SameBits(t.RaizGauss(250, 249), v));
        EXPECT_TRUE(SameBits(t.PesoGauss(7, 3), v));
    }
    // DefineNGauss sets the field and nothing else: the rows keep their sizes.
    t.DefineNGauss(10);
    EXPECT_EQ(t.NGauss, 10);
    // Entries 248 and 1 mirror each other in a row of 250, so this reads known contents well
    // beyond the new NGauss of 10.
    EXPECT_EQ(t.PesoGauss(250, 248), t.PesoGauss(250, 1));
    t.DefinePesoGauss(250, 248, 5);
    EXPECT_EQ(t.PesoGauss(250, 248), 5);
}

// The fill stores node then weight, n = 1..250 and i = 0..n-1 ascending, once
// each: 31,375 pairs, the same values the table then returns.
TEST_F(GaussTable, FillStoresEachPairOnceInOrder)
{
    // Offers just the two setters that the fill calls and logs the calls, which makes their order
    // visible.
    struct Record {
        struct Store {
            bool root;
            int n, i;
            Extended v;
        };
        std::vector<Store> s;
        void DefineRaizGauss(int n, int i, Extended v) { s.push_back({true, n, i, v}); }
        void DefinePesoGauss(int n, int i, Extended v) { s.push_back({false, n, i, v}); }
    } r;
    StoreGaussTables(r);
    // 250 * 251 / 2 = 31375 pairs, two stores each.
    ASSERT_EQ(r.s.size(), 62750u);
    std::size_t k = 0;
    for (int n = 1; n <= 250; ++n)
        for (int i = 0; i < n; ++i) {
            const auto& a = r.s[k++];
            const auto& b = r.s[k++];
            ASSERT_TRUE(a.root && a.n == n && a.i == i) << k;
            ASSERT_TRUE(!b.root && b.n == n && b.i == i) << k;
            ASSERT_TRUE(SameBits(a.v, table->RaizGauss(n, i)));
            ASSERT_TRUE(SameBits(b.v, table->PesoGauss(n, i)));
        }
}

TEST_F(GaussTable, SmallRulesHoldTheirExactValues)
{
    const TConstantes& t = *table;
    EXPECT_TRUE(SameBits(t.RaizGauss(1, 0), 0.0L));
    EXPECT_TRUE(SameBits(t.PesoGauss(1, 0), 2.0L));
    // These references are rounded themselves, so the nodes are compared within one unit and not
    // bit by bit.
    const Extended r2 = 1 / std::sqrt(3.0L), r3 = std::sqrt(0.6L);
    EXPECT_LE(std::fabs(t.RaizGauss(2, 0) + r2), Ulp(r2));
    EXPECT_LE(std::fabs(t.RaizGauss(2, 1) - r2), Ulp(r2));
    EXPECT_TRUE(SameBits(t.PesoGauss(2, 0), 1.0L));
    EXPECT_TRUE(SameBits(t.PesoGauss(2, 1), 1.0L));
    EXPECT_LE(std::fabs(t.RaizGauss(3, 0) + r3), Ulp(r3));
    EXPECT_TRUE(SameBits(t.RaizGauss(3, 1), 0.0L));
    // 5/9 and 8/9, correctly rounded by the division.
    EXPECT_TRUE(SameBits(t.PesoGauss(3, 0), 5.0L / 9));
    EXPECT_TRUE(SameBits(t.PesoGauss(3, 1), 8.0L / 9));
    EXPECT_TRUE(SameBits(t.PesoGauss(3, 2), 5.0L / 9));
}

TEST_F(GaussTable, LargestRuleMatchesItsPrintedValues)
{
    // tolNode follows the decimals given: 15 for the outer nodes, 18 for the inner ones.
    struct Case {
        int i;
        long double node, weight, tolNode;
    };
    const Case cases[] = {
        {0, -0.999953919435642L, 1.1825670068171724e-4L, 1e-15L},
        {249, 0.999953919435642L, 1.1825670068171724e-4L, 1e-15L},
        {124, -0.006270590433526903L, 0.012541016489463895L, 1e-18L},
        {125, 0.006270590433526903L, 0.012541016489463895L, 1e-18L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(table->RaizGauss(250, c.i), c.node, c.tolNode) << c.i;
        EXPECT_NEAR(table->PesoGauss(250, c.i), c.weight, c.weight * 1e-16L) << c.i;
    }
    EXPECT_GT(table->RaizGauss(250, 0), -1);
    EXPECT_LT(table->RaizGauss(250, 0), -0.9999539194356L);
}

TEST_F(GaussTable, RowsAreAscendingAndExactlySymmetric)
{
    for (int n = 1; n <= 250; ++n) {
        for (int i = 0; i < n; ++i) {
            Extended x = table->RaizGauss(n, i), w = table->PesoGauss(n, i);
            ASSERT_TRUE(x > -1 && x < 1) << n << ' ' << i;
            ASSERT_GT(w, 0) << n << ' ' << i;
            if (i > 0) {
                ASSERT_LT(table->RaizGauss(n, i - 1), x) << n << ' ' << i;
            }
            // The middle node of an odd row is its own mirror. It is stored as +0 while -x is -0,
            // so the bit comparison would fail; the check after the loop covers it.
            ASSERT_TRUE(SameBits(table->RaizGauss(n, n - 1 - i), -x) || (x == 0 && n % 2 == 1))
                << n << ' ' << i;
            ASSERT_TRUE(SameBits(table->PesoGauss(n, n - 1 - i), w)) << n << ' ' << i;
        }
        if (n % 2 == 1) {
            ASSERT_TRUE(SameBits(table->RaizGauss(n, n / 2), 0.0L)) << n;
        }
    }
}

TEST_F(GaussTable, WeightsOfEveryRowSumToTwo)
{
    for (int n = 1; n <= 250; ++n) {
        Sum s;
        // The weight errors add up to at most 2^-63, a quarter of the tolerance 2 * Ulp(2) =
        // 2^-61.
        for (int i = 0; i < n; ++i) s.Add(table->PesoGauss(n, i));
        // Each weight is within half a unit (2^-64 relative) of its exact value.
        EXPECT_LE(std::fabs(s.Value() - 2), 2 * Ulp(2.0L)) << n;
    }
}

// The n-point rule integrates x^k over [-1, 1] exactly for k <= 2n - 1, up to
// the rounding of the entries and of the powers.
TEST_F(GaussTable, EveryRuleIntegratesPowersUpToDegreeTwoNMinusOne)
{
    const Extended eps = 0x1p-64L;
    for (int n = 1; n <= 250; ++n) {
        // p[i] holds the k-th power of node i. It is used first and multiplied afterwards, so k =
        // 0 sees 1.
        std::vector<Extended> p(n, 1.0L);
        for (int k = 0; k <= 2 * n - 1; ++k) {
            Sum s;
            for (int i = 0; i < n; ++i) {
                s.Add(table->PesoGauss(n, i) * p[i]);
                p[i] *= table->RaizGauss(n, i);
            }
            Extended exact = k % 2 == 0 ? 2.0L / (k + 1) : 0.0L;
            // The bound grows with k because each further power adds a node's rounding and a
            // multiplication's. It scales with s.abs since odd powers cancel to an exact value of
            // 0.
            Extended tol = (2 * k + 4) * eps * s.abs;
            ASSERT_LE(std::fabs(s.Value() - exact), tol) << "n = " << n << ", k = " << k;
        }
        // Degree 2n is no longer exact (a check that the test can fail).
        if (n <= 8) {
            // For n = 2 the rule gives 2/9 for x^4 instead of 2/5. The gap shrinks as n grows, so
            // only small rules are held to 1e-6.
            Sum s;
            for (int i = 0; i < n; ++i) s.Add(table->PesoGauss(n, i) * std::pow(table->RaizGauss(n, i), 2 * n));
            EXPECT_GT(std::fabs(s.Value() - 2.0L / (2 * n + 1)), 1e-6L) << n;
        }
    }
}

}  // namespace
