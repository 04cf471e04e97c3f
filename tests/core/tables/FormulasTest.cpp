/*
 * Checks the finite-difference formulas that CarregaTabelaFormulas puts into a
 * DerivativeFormulaTable: integer coefficients over a common denominator, for derivative orders 1
 * to 15 on 2 to 16 consecutive points. Tests of construction, copying and the count setters build
 * their own tables, while the others read one shared table. Indice turns an order, a point count
 * and a first offset into a record index, and Terms reduces a record to its nonzero terms so that
 * records can be compared. Spot values are backed by identities run over all 1360 records, in
 * integer arithmetic and therefore without tolerances.
 */
#include "tables/DerivativeFormulaTable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

using namespace UDerivadaPouco2;

namespace {

using Int = __int128;

// Compares bytes because == would also accept -0. Only the first 10 bytes of an x87 extended value
// carry data; the rest is padding with no fixed content, so it stays out of the comparison.
bool PositiveZero(Extended x)
{
    const Extended z = 0;
    return std::memcmp(&x, &z, 10) == 0;
}

// The listed terms of a record: (offset, coefficient) of the nonzero slots.
std::vector<std::pair<int, long long>> Terms(const TFormulas& f)
{
    // Filler slots also hold offset 0, so only the coefficient tells filler from a real term at
    // offset 0. A point of zero weight yields no entry, so the result can be shorter than
    // NumeroTermos.
    std::vector<std::pair<int, long long>> v;
    for (int s = 0; s < f.TermosFormula.Length(); ++s)
        if (f.TermosFormula[s].ConstanteTermo != 0)
            v.push_back({f.TermosFormula[s].DeslocamentoTermo, static_cast<long long>(f.TermosFormula[s].ConstanteTermo)});
    return v;
}

// Index of the record of order k on n points with first offset a.
int Indice(int k, int n, int a)
{
    // S counts the records of all lower orders. Order k has n records for each n from k + 1 to 16,
    // which makes 136 - k (k + 1) / 2, and S is that count summed over orders 1 to k - 1.
    int S = 136 * (k - 1) - (k - 1) * k * (k + 1) / 6;
    // Adds the records of order k on fewer points, then the position of a, which starts at -(n -
    // 1). For k = 3, n = 16, a = -15 this is 268 + (120 - 6) + 0 = 382.
    return S + (n - 1) * n / 2 - k * (k + 1) / 2 + (a + n - 1);
}

Int Factorial(int k)
{
    Int f = 1;
    for (int i = 2; i <= k; ++i) f *= i;
    return f;
}

// GoogleTest runs SetUpTestSuite once before the first test of the suite and TearDownTestSuite
// after the last, so the records are built a single time. Tests on this fixture must leave t
// unchanged, or their results would depend on the order they run in.
class FormulasTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        t = new DerivativeFormulaTable;
        t->CarregaTabelaFormulas();
    }
    static void TearDownTestSuite()
    {
        delete t;
        t = nullptr;
    }
    static DerivativeFormulaTable* t;
};
DerivativeFormulaTable* FormulasTable::t = nullptr;

// The suite name differs from the fixture's because GoogleTest does not allow TEST and TEST_F in
// one suite. These tests use local tables, which they are free to modify.
TEST(FormulasTableObject, StartsEmptyAndIsSizedAndClearedByTheConstruction)
{
    DerivativeFormulaTable t;
    EXPECT_TRUE(t.Formulas.empty());
    EXPECT_EQ(t.NFormulas, 0);
    EXPECT_EQ(t.MaxTermos, 0);
    t.CarregaTabelaFormulas();
    // n points have n placements and allow orders 1 to n - 1, so the total is the sum of n (n - 1)
    // for n = 2 to 16, which is 1360.
    EXPECT_EQ(t.NFormulas, 1360);
    EXPECT_EQ(t.MaxTermos, 16);
    ASSERT_EQ(t.Formulas.size(), 1360u);
    for (const TFormulas& f : t.Formulas) {
        ASSERT_EQ(f.TermosFormula.Length(), 16);
        EXPECT_EQ(f.FormulaAplicavel, 0);
        EXPECT_TRUE(PositiveZero(f.ValorFormula));
        EXPECT_EQ(f.NumeradorFormula, 1);
        EXPECT_TRUE(f.OrdemDerivada >= 1 && f.OrdemDerivada <= 15);
    }
    // Records do not share term lists.
    EXPECT_FALSE(t.Formulas[0].TermosFormula.SameList(t.Formulas[1].TermosFormula));
}

TEST(FormulasTableObject, LeFormulaCopiesFieldsAndSharesTheTermList)
{
    // Declared outside the block so that it outlives the table it is read from.
    TFormulas copy;
    {
        DerivativeFormulaTable t;
        t.CarregaTabelaFormulas();
        copy = t.LeFormula(382);
        EXPECT_TRUE(copy.TermosFormula.SameList(t.Formulas[382].TermosFormula));
        // The calculation writes its two fields into the table, not the copy.
        t.Formulas[382].FormulaAplicavel = 1;
        t.Formulas[382].ValorFormula = 2.5L;
        EXPECT_EQ(copy.FormulaAplicavel, 0);
        EXPECT_EQ(copy.ValorFormula, 0);
        // A second read sees the new value, so LeFormula reads the current record and not a state
        // saved when the table was filled.
        EXPECT_EQ(t.LeFormula(382).ValorFormula, 2.5L);
    }
    // The copy keeps the list alive after the table is gone.
    EXPECT_EQ(copy.TermosFormula[8].DeslocamentoTermo, -7);
    EXPECT_EQ(copy.TermosFormula[8].ConstanteTermo, -35575236239400.0L);
}

TEST(FormulasTableObject, DefinersSetTheCountsOnly)
{
    // On a table that was not filled, a setter that also resized the records would show up as a
    // non-empty Formulas.
    DerivativeFormulaTable t;
    t.DefineNFormulas(7);
    t.DefineMaxTermos(3);
    EXPECT_EQ(t.NFormulas, 7);
    EXPECT_EQ(t.MaxTermos, 3);
    EXPECT_TRUE(t.Formulas.empty());
}

TEST_F(FormulasTable, TellingRecordsHoldTheirContent)
{
    struct Case {
        int index, k, a, b, n;
        long long D;
        std::vector<std::pair<int, long long>> terms;
    };
    // Indices 139 and 140 are second-order formulas on four points whose outer weight vanishes, so
    // they list the same three terms as 136. Index 1335 loses its weight at -8 in the same way.
    // Index 382 holds the largest denominator and coefficient, and 0 and 1359 are the two ends of
    // the table.
    const Case cases[] = {
        {0, 1, -1, 0, 2, 1, {{-1, -1}, {0, 1}}},
        {1, 1, 0, 1, 2, 1, {{0, -1}, {1, 1}}},
        {2, 1, -2, 0, 3, 2, {{-2, 1}, {-1, -4}, {0, 3}}},
        {3, 1, -1, 1, 3, 2, {{-1, -1}, {1, 1}}},
        {136, 2, -1, 1, 3, 1, {{-1, 1}, {0, -2}, {1, 1}}},
        {139, 2, -2, 1, 4, 1, {{-1, 1}, {0, -2}, {1, 1}}},
        {140, 2, -1, 2, 4, 1, {{-1, 1}, {0, -2}, {1, 1}}},
        {274, 3, -2, 2, 5, 2, {{-2, -1}, {-1, 2}, {1, -2}, {2, 1}}},
        {382, 3, -15, 0, 16, 1513512000,
         {{-15, -2723311096}, {-14, 43620157800}, {-13, -327551401800}, {-12, 1530701565575},
          {-11, -4982728678200}, {-10, 11980672992288}, {-9, -22012084694600}, {-8, 31526219342475},
          {-7, -35575236239400}, {-6, 31738582275400}, {-5, -22315176171288}, {-4, 12234657359925},
          {-3, -5123728773800}, {-2, 1576150153200}, {-1, -326492602200}, {0, 35118025721}}},
        {1335, 14, -8, 7, 16, 1,
         {{-7, 1}, {-6, -14}, {-5, 91}, {-4, -364}, {-3, 1001}, {-2, -2002}, {-1, 3003}, {0, -3432}, {1, 3003},
          {2, -2002}, {3, 1001}, {4, -364}, {5, 91}, {6, -14}, {7, 1}}},
        {1343, 14, 0, 15, 16, 1,
         {{0, 8}, {1, -119}, {2, 826}, {3, -3549}, {4, 10556}, {5, -23023}, {6, 38038}, {7, -48477}, {8, 48048},
          {9, -37037}, {10, 22022}, {11, -9919}, {12, 3276}, {13, -749}, {14, 106}, {15, -7}}},
        {1359, 15, 0, 15, 16, 1,
         {{0, -1}, {1, 15}, {2, -105}, {3, 455}, {4, -1365}, {5, 3003}, {6, -5005}, {7, 6435}, {8, -6435},
          {9, 5005}, {10, -3003}, {11, 1365}, {12, -455}, {13, 105}, {14, -15}, {15, 1}}},
    };
    for (const Case& c : cases) {
        const TFormulas& f = t->Formulas[c.index];
        EXPECT_EQ(f.OrdemDerivada, c.k) << c.index;
        EXPECT_EQ(f.IndiceMinimo, c.a) << c.index;
        EXPECT_EQ(f.IndiceMaximo, c.b) << c.index;
        EXPECT_EQ(f.NumeroTermos, c.n) << c.index;
        EXPECT_EQ(f.NumeradorFormula, 1) << c.index;
        EXPECT_EQ(f.DenominadorFormula, static_cast<Extended>(c.D)) << c.index;
        EXPECT_EQ(Terms(f), c.terms) << c.index;
        // The listed terms fill the first slots; every later slot is a zero filler.
        for (std::size_t s = 0; s < 16; ++s) {
            const TTermoFormula& term = f.TermosFormula[static_cast<int>(s)];
            // The bound is the number of listed terms, not n: record 139 has n = 4 but three
            // terms, so its fourth slot must already be filler.
            if (s < c.terms.size()) {
                EXPECT_EQ(term.DeslocamentoTermo, c.terms[s].first) << c.index;
            } else {
                EXPECT_EQ(term.DeslocamentoTermo, 0) << c.index;
                EXPECT_TRUE(PositiveZero(term.ConstanteTermo)) << c.index;
            }
        }
    }
}

TEST_F(FormulasTable, RecordsStandInOrderOfOrderPointsAndFirstOffset)
{
    int r = 0;
    std::map<int, std::pair<int, int>> byOrder;  // k -> (first, last) index
    for (int k = 1; k <= 15; ++k)
        for (int n = k + 1; n <= 16; ++n)
            for (int a = -(n - 1); a <= 0; ++a, ++r) {
                ASSERT_EQ(Indice(k, n, a), r);
                const TFormulas& f = t->Formulas[r];
                ASSERT_EQ(f.OrdemDerivada, k) << r;
                ASSERT_EQ(f.NumeroTermos, n) << r;
                ASSERT_EQ(f.IndiceMinimo, a) << r;
                ASSERT_EQ(f.IndiceMaximo, a + n - 1) << r;
                // r only grows, so the first visit to an order fixes its first index and the last
                // overwrite leaves its last one.
                if (!byOrder.count(k)) byOrder[k].first = r;
                byOrder[k].second = r;
            }
    EXPECT_EQ(r, 1360);
    const int first[] = {0, 135, 268, 398, 524, 645, 760, 868, 968, 1059, 1140, 1210, 1268, 1313, 1344};
    const int last[] = {134, 267, 397, 523, 644, 759, 867, 967, 1058, 1139, 1209, 1267, 1312, 1343, 1359};
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(byOrder[k].first, first[k - 1]) << k;
        EXPECT_EQ(byOrder[k].second, last[k - 1]) << k;
        // The right side is the sum of n from k + 1 to 16. For k = 15 it gives 1 * 32 / 2 = 16,
        // matching indices 1344 to 1359.
        EXPECT_EQ(byOrder[k].second - byOrder[k].first + 1, (16 - k) * (17 + k) / 2) << k;
    }
}

// Sum c_j j^m = k! D for m = k and 0 for every other m below n: with the
// Vandermonde system's unique solution this fixes every coefficient.
TEST_F(FormulasTable, EveryRecordSatisfiesItsMomentIdentities)
{
    for (int r = 0; r < 1360; ++r) {
        const TFormulas& f = t->Formulas[r];
        auto terms = Terms(f);
        const int k = f.OrdemDerivada, n = f.NumeroTermos;
        const Int D = static_cast<long long>(f.DenominadorFormula);
        // The round trip proves that D is a whole number, so the integer arithmetic below loses
        // nothing.
        ASSERT_EQ(static_cast<Extended>(static_cast<long long>(f.DenominadorFormula)), f.DenominadorFormula);
        for (int m = 0; m < n; ++m) {
            // Needs 128 bits: a power can reach 15^15, about 4.4e17, and coefficients go up to
            // about 3.6e13, so a product may far exceed 64 bits.
            Int s = 0;
            for (auto [j, c] : terms) {
                // Starting at 1 makes j^0 equal 1 for offset 0 as well, which the m = 0 sum relies
                // on.
                Int p = 1;
                for (int e = 0; e < m; ++e) p *= j;
                s += c * p;
            }
            ASSERT_TRUE(s == (m == k ? Factorial(k) * D : 0)) << "record " << r << ", m = " << m;
        }
        // Coefficients without a common factor, and D the smallest denominator.
        long long g = 0;
        for (auto [j, c] : terms) {
            ASSERT_EQ(static_cast<Extended>(c), static_cast<Extended>(static_cast<long long>(c)));
            g = std::gcd(g, c);
        }
        EXPECT_EQ(g, 1) << r;
        EXPECT_EQ(std::gcd(g, static_cast<long long>(D)), 1) << r;
    }
}

TEST_F(FormulasTable, ListingLeavesOutExactlyTheZeroWeights)
{
    int zeros = 0, atEnd = 0, atZero = 0, denominatorOne = 0;
    long long largestD = 0, largestC = 0;
    std::vector<int> withLargestD;
    for (int r = 0; r < 1360; ++r) {
        const TFormulas& f = t->Formulas[r];
        auto terms = Terms(f);
        const int n = f.NumeroTermos, a = f.IndiceMinimo, b = f.IndiceMaximo;
        ASSERT_TRUE(static_cast<int>(terms.size()) == n || static_cast<int>(terms.size()) == n - 1) << r;
        // Listed terms without gaps, in ascending offset within the stencil.
        for (std::size_t s = 0; s < terms.size(); ++s) {
            ASSERT_NE(f.TermosFormula[static_cast<int>(s)].ConstanteTermo, 0) << r;
            ASSERT_TRUE(terms[s].first >= a && terms[s].first <= b) << r;
            if (s > 0) {
                ASSERT_LT(terms[s - 1].first, terms[s].first) << r;
            }
        }
        if (static_cast<int>(terms.size()) == n - 1) {
            ++zeros;
            // Walks along the ascending offsets and stops at the first one not listed. Record 3
            // has a = -1 and offsets -1 and 1, so missing moves to 0 and stays there.
            int missing = a;
            for (auto [j, c] : terms)
                if (j == missing) ++missing;
            if (missing == a || missing == b) ++atEnd;
            else if (missing == 0) ++atZero;
        }
        const long long D = static_cast<long long>(f.DenominadorFormula);
        if (D == 1) {
            ++denominatorOne;
            // Checks one direction only; the total of 205 gives the other. There are 135 records
            // with n = k + 1 and 70 with even k and n = k + 2, so all of them must have D = 1.
            EXPECT_TRUE(n == f.OrdemDerivada + 1 || (f.OrdemDerivada % 2 == 0 && n == f.OrdemDerivada + 2)) << r;
        }
        // A new maximum empties the list, and the next line then adds the current record to it.
        if (D > largestD) largestD = D, withLargestD.clear();
        if (D == largestD) withLargestD.push_back(r);
        for (auto [j, c] : terms) largestC = std::max(largestC, std::llabs(c));
    }
    // Since 68 + 34 = 102, a zero weight occurs only at an end of the stencil or at offset 0.
    EXPECT_EQ(zeros, 102);
    EXPECT_EQ(atEnd, 68);
    EXPECT_EQ(atZero, 34);
    EXPECT_EQ(denominatorOne, 205);
    EXPECT_EQ(largestD, 1513512000);
    // Indices 382 to 397 are the sixteen placements of order 3 on 16 points.
    std::vector<int> expected(16);
    std::iota(expected.begin(), expected.end(), 382);
    EXPECT_EQ(withLargestD, expected);
    EXPECT_EQ(largestC, 35575236239400);
}

TEST_F(FormulasTable, RelatedRecordsAgree)
{
    for (int k = 1; k <= 15; ++k)
        for (int n = k + 1; n <= 16; ++n)
            for (int a = -(n - 1); a <= 0; ++a) {
                const int b = a + n - 1;
                const TFormulas& f = t->Formulas[Indice(k, n, a)];
                // One denominator for every placement of (k, n).
                EXPECT_EQ(f.DenominadorFormula, t->Formulas[Indice(k, n, 0)].DenominadorFormula);
                // Mirror image: (k, n, -b) has c(-j) = (-1)^k c(j).
                const TFormulas& m = t->Formulas[Indice(k, n, -b)];
                EXPECT_EQ(m.DenominadorFormula, f.DenominadorFormula);
                auto tf = Terms(f), tm = Terms(m);
                ASSERT_EQ(tf.size(), tm.size());
                for (std::size_t s = 0; s < tf.size(); ++s) {
                    auto [j, c] = tf[s];
                    // Mirroring reverses the ascending order, so the first term pairs with the
                    // last one of the mirror record.
                    auto [jm, cm] = tm[tm.size() - 1 - s];
                    EXPECT_EQ(jm, -j);
                    EXPECT_EQ(cm, k % 2 ? -c : c);
                }
                // A zero weight at an end: the terms and D of the same order on
                // the other n - 1 points.
                if (static_cast<int>(tf.size()) == n - 1 && n - 1 > k) {
                    // With n - 1 = k there would be too few points for order k and no record to
                    // compare with. A zero weight at offset 0 inside the stencil sets neither
                    // flag.
                    bool lowEnd = tf.front().first != a, highEnd = tf.back().first != b;
                    if (lowEnd || highEnd) {
                        // Dropping the low end moves the first offset up by one, while dropping
                        // the high end keeps it. Record 139 (a = -2) and record 140 (a = -1) both
                        // lead to 136.
                        const TFormulas& g = t->Formulas[Indice(k, n - 1, lowEnd ? a + 1 : a)];
                        EXPECT_EQ(Terms(g), tf) << Indice(k, n, a);
                        EXPECT_EQ(g.DenominadorFormula, f.DenominadorFormula);
                    }
                }
            }
    // Records 229 and 230 list the terms of record 216: offsets -6 to 6, D = 831600.
    EXPECT_EQ(t->Formulas[229].DenominadorFormula, 831600);
    EXPECT_EQ(Terms(t->Formulas[229]), Terms(t->Formulas[216]));
    EXPECT_EQ(Terms(t->Formulas[230]), Terms(t->Formulas[216]));
    EXPECT_EQ(t->Formulas[229].IndiceMinimo, -7);
    EXPECT_EQ(t->Formulas[230].IndiceMaximo, 7);
    EXPECT_EQ(Terms(t->Formulas[216]).front().first, -6);
    EXPECT_EQ(Terms(t->Formulas[216]).back().first, 6);
}

}  // namespace
