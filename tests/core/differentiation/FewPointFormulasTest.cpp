// The few-point formula set as built (texts written out from the records,
// the listing order, the moment identities in exact integer arithmetic, the
// mirror structure), the evaluation both formula windows share, and the texts
// of the formula-table window.
#include "methods/differentiation/FewPointFormulas.h"
#include "methods/differentiation/FormulaTableTexts.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using UDerivadaPouco::FewPointFormulaSet;
using UDerivadaPouco::TFormulas;

// The set is built at the first call and shared as const by the tests. A test that evaluates
// formulas takes its own copy, because evaluation writes its results into the records.
const FewPointFormulaSet& FormulaSet()
{
    static const FewPointFormulaSet c = [] {
        FewPointFormulaSet k;
        k.CarregaFormulasPoucos();
        return k;
    }();
    return c;
}

// Pins slots 0 to 45 character by character, signs, omitted unit coefficients and repeated factors
// of h included. The text of slot 16 is left empty in the map and replaced in the loop, where C2
// B4 is the UTF-8 form of the accent.
TEST(FewPointFormulas, TextsAsWrittenOutFromTheRecords)
{
    // The display texts the set shows; slot 16 follows the rule.
    const std::map<int, std::string> texts = {
    {0, "F´(Xi) = [F(Xi+1)-F(Xi)] / h"},
    {1, "F´(Xi) = [F(Xi)-F(Xi-1)] / h"},
    {2, "F´(Xi) = [F(Xi+1)-F(Xi-1)] / (2*h)"},
    {3, "F´(Xi) = [-F(Xi+2)+4*F(Xi+1)-3*F(Xi)] / (2*h)"},
    {4, "F´(Xi) = [3*F(Xi)-4*F(Xi-1)+F(Xi-2)] / (2*h)"},
    {5, "F´(Xi) = [-F(Xi+2)+8*F(Xi+1)-8*F(Xi-1)+F(Xi-2)] / (12*h)"},
    {6, "F´(Xi) = [-3*F(Xi+4)+16*F(Xi+3)-36*F(Xi+2)+48*F(Xi+1)-25*F(Xi)] / (12*h)"},
    {7, "F´(Xi) = [25*F(Xi)-48*F(Xi-1)+36*F(Xi-2)-16*F(Xi-3)+3*F(Xi-4)] / (12*h)"},
    {8, "F´´(Xi) = [F(Xi+2)-2*F(Xi+1)+F(Xi)] / (h*h)"},
    {9, "F´´(Xi) = [F(Xi)-2*F(Xi-1)+F(Xi-2)] / (h*h)"},
    {10, "F´´(Xi) = [F(Xi+1)-2*F(Xi)+F(Xi-1)] / (h*h)"},
    {11, "F´´(Xi) = [-F(Xi+3)+4*F(Xi+2)-5*F(Xi+1)+2*F(Xi)] / (h*h)"},
    {12, "F´´(Xi) = [2*F(Xi)-5*F(Xi-1)+4*F(Xi-2)-F(Xi-3)] / (h*h)"},
    {13, "F´´(Xi) = [-F(Xi+2)+16*F(Xi+1)-30*F(Xi)+16*F(Xi-1)-F(Xi-2)] / (12*h*h)"},
    {14, "F´´´(Xi) = [F(Xi+3)-3*F(Xi+2)+3*F(Xi+1)-F(Xi)] / (h*h*h)"},
    {15, "F´´´(Xi) = [F(Xi)-3*F(Xi-1)+3*F(Xi-2)-F(Xi-3)] / (h*h*h)"},
    {16, ""},
    {17, "F´´´(Xi) = [-3*F(Xi+4)+14*F(Xi+3)-24*F(Xi+2)+18*F(Xi+1)-5*F(Xi)] / (2*h*h*h)"},
    {18, "F´´´(Xi) = [5*F(Xi)-18*F(Xi-1)+24*F(Xi-2)-14*F(Xi-3)+3*F(Xi-4)] / (2*h*h*h)"},
    {19, "F´´´(Xi) = [-F(Xi+3)+8*F(Xi+2)-13*F(Xi+1)+13*F(Xi-1)-8*F(Xi-2)+F(Xi-3)] / (8*h*h*h)"},
    {20, "F´´´´(Xi) = [F(Xi+4)-4*F(Xi+3)+6*F(Xi+2)-4*F(Xi+1)+F(Xi)] / (h*h*h*h)"},
    {21, "F´´´´(Xi) = [F(Xi)-4*F(Xi-1)+6*F(Xi-2)-4*F(Xi-3)+F(Xi-4)] / (h*h*h*h)"},
    {22, "F´´´´(Xi) = [F(Xi+2)-4*F(Xi+1)+6*F(Xi)-4*F(Xi-1)+F(Xi-2)] / (h*h*h*h)"},
    {23, "F´´´´(Xi) = [-2*F(Xi+5)+11*F(Xi+4)-24*F(Xi+3)+26*F(Xi+2)-14*F(Xi+1)+3*F(Xi)] / (h*h*h*h)"},
    {24, "F´´´´(Xi) = [3*F(Xi)-14*F(Xi-1)+26*F(Xi-2)-24*F(Xi-3)+11*F(Xi-4)-2*F(Xi-5)] / (h*h*h*h)"},
    {25, "F´´´´(Xi) = [-F(Xi+3)+12*F(Xi+2)-39*F(Xi+1)+56*F(Xi)-39*F(Xi-1)+12*F(Xi-2)-F(Xi-3)] / (6*h*h*h*h)"},
    {26, "F´(Xi) = [F(Xi+3)-6*F(Xi+2)+18*F(Xi+1)-10*F(Xi)-3*F(Xi-1)] / (12*h)"},
    {27, "F´(Xi) = [3*F(Xi+1)+10*F(Xi)-18*F(Xi-1)+6*F(Xi-2)-F(Xi-3)] / (12*h)"},
    {28, "F´(Xi) = [-10*F(Xi+6)+72*F(Xi+5)-225*F(Xi+4)+400*F(Xi+3)-450*F(Xi+2)+360*F(Xi+1)-147*F(Xi)] / (60*h)"},
    {29, "F´(Xi) = [147*F(Xi)-360*F(Xi-1)+450*F(Xi-2)-400*F(Xi-3)+225*F(Xi-4)-72*F(Xi-5)+10*F(Xi-6)] / (60*h)"},
    {30, "F´(Xi) = [F(Xi+3)-9*F(Xi+2)+45*F(Xi+1)-45*F(Xi-1)+9*F(Xi-2)-F(Xi-3)] / (60*h)"},
    {31, "F´(Xi) = [2*F(Xi+5)-15*F(Xi+4)+50*F(Xi+3)-100*F(Xi+2)+150*F(Xi+1)-77*F(Xi)-10*F(Xi-1)] / (60*h)"},
    {32, "F´(Xi) = [-F(Xi+4)+8*F(Xi+3)-30*F(Xi+2)+80*F(Xi+1)-35*F(Xi)-24*F(Xi-1)+2*F(Xi-2)] / (60*h)"},
    {33, "F´(Xi) = [10*F(Xi+1)+77*F(Xi)-150*F(Xi-1)+100*F(Xi-2)-50*F(Xi-3)+15*F(Xi-4)-2*F(Xi-5)] / (60*h)"},
    {34, "F´(Xi) = [-2*F(Xi+2)+24*F(Xi+1)+35*F(Xi)-80*F(Xi-1)+30*F(Xi-2)-8*F(Xi-3)+F(Xi-4)] / (60*h)"},
    {35, "F´´(Xi) = [-10*F(Xi+5)+61*F(Xi+4)-156*F(Xi+3)+214*F(Xi+2)-154*F(Xi+1)+45*F(Xi)] / (12*h*h)"},
    {36, "F´´(Xi) = [F(Xi+4)-6*F(Xi+3)+14*F(Xi+2)-4*F(Xi+1)-15*F(Xi)+10*F(Xi-1)] / (12*h*h)"},
    {37, "F´´(Xi) = [45*F(Xi)-154*F(Xi-1)+214*F(Xi-2)-156*F(Xi-3)+61*F(Xi-4)-10*F(Xi-5)] / (12*h*h)"},
    {38, "F´´(Xi) = [10*F(Xi+1)-15*F(Xi)-4*F(Xi-1)+14*F(Xi-2)-6*F(Xi-3)+F(Xi-4)] / (12*h*h)"},
    {39, "F´´(Xi) = [2*F(Xi+3)-27*F(Xi+2)+270*F(Xi+1)-490*F(Xi)+270*F(Xi-1)-27*F(Xi-2)+2*F(Xi-3)] / (180*h*h)"},
    {40, "F´´(Xi) = [-126*F(Xi+7)+1019*F(Xi+6)-3618*F(Xi+5)+7380*F(Xi+4)-9490*F(Xi+3)+7911*F(Xi+2)-4014*F(Xi+1)+938*F(Xi)] / (180*h*h)"},
    {41, "F´´(Xi) = [11*F(Xi+6)-90*F(Xi+5)+324*F(Xi+4)-670*F(Xi+3)+855*F(Xi+2)-486*F(Xi+1)-70*F(Xi)+126*F(Xi-1)] / (180*h*h)"},
    {42, "F´´(Xi) = [-2*F(Xi+5)+16*F(Xi+4)-54*F(Xi+3)+85*F(Xi+2)+130*F(Xi+1)-378*F(Xi)+214*F(Xi-1)-11*F(Xi-2)] / (180*h*h)"},
    {43, "F´´(Xi) = [938*F(Xi)-4014*F(Xi-1)+7911*F(Xi-2)-9490*F(Xi-3)+7380*F(Xi-4)-3618*F(Xi-5)+1019*F(Xi-6)-126*F(Xi-7)] / (180*h*h)"},
    {44, "F´´(Xi) = [126*F(Xi+1)-70*F(Xi)-486*F(Xi-1)+855*F(Xi-2)-670*F(Xi-3)+324*F(Xi-4)-90*F(Xi-5)+11*F(Xi-6)] / (180*h*h)"},
    {45, "F´´(Xi) = [-11*F(Xi+2)+214*F(Xi+1)-378*F(Xi)+130*F(Xi-1)+85*F(Xi-2)-54*F(Xi-3)+16*F(Xi-4)-2*F(Xi-5)] / (180*h*h)"},
    };
    const FewPointFormulaSet& c = FormulaSet();
    ASSERT_EQ(c.NFormulas, 50);
    ASSERT_EQ(c.MaxTermos, 10);
    for (const auto& [slot, text] : texts) {
        const std::string expected = slot == 16
            ? "F\xC2\xB4\xC2\xB4\xC2\xB4(Xi) = [F(Xi+2)-2*F(Xi+1)+2*F(Xi-1)-F(Xi-2)] / (2*h*h*h)"
            : text;
        EXPECT_EQ(c.LeFormula(slot).TextoFormula, expected) << "slot " << slot;
    }
    // The last four slots hold no formula. Order 0 marks them, and Apply relies on that to pass
    // over them.
    for (int slot = 46; slot < 50; ++slot) {
        const TFormulas f = c.LeFormula(slot);
        EXPECT_EQ(f.OrdemDerivada, 0);
        EXPECT_EQ(f.TipoFormula, ' ');
        EXPECT_TRUE(f.TextoFormula.empty());
        ASSERT_EQ(f.TermosFormula.size(), 10u);
        for (const auto& t : f.TermosFormula) EXPECT_TRUE(t.DeslocamentoTermo == 0 && t.ConstanteTermo == 0);
    }
    EXPECT_EQ(UDerivadaPouco::ErrorTermText(1), "0(h)");
    EXPECT_EQ(UDerivadaPouco::ErrorTermText(4), "0(h^4)");
}

// IndiceFormulas maps a place in the list to a slot. The first block shows the keys at work: slots
// 0, 3, 6 and 26 are first derivatives with error orders 1, 2, 4 and 4, so the group decides
// between the last two. The empty slots 46 to 49 close the list.
TEST(FewPointFormulas, ListingOrderByTypeOrderErrorAndGroup)
{
    const std::vector<int32_t> expected = {0, 3, 6, 26, 28, 31, 32, 8, 11, 35, 36, 40, 41, 42, 14, 17, 20,
                                           23, 2, 5, 30, 10, 13, 39, 16, 19, 22, 25, 1, 4, 7, 27, 29, 33,
                                           34, 9, 12, 37, 38, 43, 44, 45, 15, 18, 21, 24, 46, 47, 48, 49};
    EXPECT_EQ(FormulaSet().IndiceFormulas, expected);
}

// Σ c_j j^m, exact.
long long Moment(const TFormulas& f, int m)
{
    // Fillers need no test here, as their zero constant adds nothing.
    long long s = 0;
    for (const auto& t : f.TermosFormula) {
        // Starting at 1 makes the zeroth power of offset 0 equal to 1, so moment 0 is the plain
        // sum of the coefficients.
        long long p = 1;
        for (int e = 0; e < m; ++e) p *= t.DeslocamentoTermo;
        s += t.ConstanteTermo * p;
    }
    return s;
}

// By Taylor expansion the sum of c_j F(Xi + j h) is the sum over m of Moment(m) h^m F^(m) / m!.
// For order k the moment k must therefore be k! times the denominator and the others below k + p
// must vanish. Slot 5 has offsets 2, 1, -1, -2 with -1, 8, -8, 1: moment 1 is -2 + 8 + 8 - 2 = 12,
// its denominator, and moments 0, 2, 3 and 4 are 0.
TEST(FewPointFormulas, MomentsMakeEachFormulaExactUpToItsErrorOrder)
{
    const FewPointFormulaSet& c = FormulaSet();
    for (int slot = 0; slot < 46; ++slot) {
        const TFormulas f = c.LeFormula(slot);
        const int k = f.OrdemDerivada, p = f.OrdemErro;
        long long fat = 1;
        for (int e = 2; e <= k; ++e) fat *= e;
        for (int m = 0; m < k + p; ++m)
            EXPECT_EQ(Moment(f, m), m == k ? fat * f.DenominadorFormula : 0) << "slot " << slot << " m " << m;
        // The first moment that does not vanish fixes the error order, so a record that
        // understates its order fails too. For slot 5 moment 5 is -32 + 8 + 8 - 32 = -48, which
        // confirms order 4.
        EXPECT_NE(Moment(f, k + p), 0) << "slot " << slot;
        EXPECT_EQ(f.NumeradorFormula, 1);
        // Terms by descending offset.
        for (int t = 1; t < 10 && f.TermosFormula[t].ConstanteTermo != 0; ++t)
            EXPECT_LT(f.TermosFormula[t].DeslocamentoTermo, f.TermosFormula[t - 1].DeslocamentoTermo) << slot;
    }
}

// Replacing h by -h negates the offsets and multiplies a derivative of order k by (-1)^k. Slot 0,
// F(Xi+1) - F(Xi), turns into F(Xi) - F(Xi-1), which is slot 1.
TEST(FewPointFormulas, BackwardFormulasMirrorTheForwardOnesAndCentralOnesThemselves)
{
    const FewPointFormulaSet& c = FormulaSet();
    auto mirror = [](const TFormulas& f) {
        // Keyed by offset, so the comparison does not depend on term order, which mirroring
        // reverses. Fillers are left out because their offset 0 would overwrite the real term at
        // Xi.
        std::map<int, long long> m;
        for (const auto& t : f.TermosFormula)
            if (t.ConstanteTermo) m[-t.DeslocamentoTermo] = (f.OrdemDerivada % 2 ? -1 : 1) * t.ConstanteTermo;
        return m;
    };
    auto terms = [](const TFormulas& f) {
        std::map<int, long long> m;
        for (const auto& t : f.TermosFormula)
            if (t.ConstanteTermo) m[t.DeslocamentoTermo] = t.ConstanteTermo;
        return m;
    };
    int pairs = 0;
    for (int a = 0; a < 46; ++a) {
        const TFormulas fa = c.LeFormula(a);
        // A central formula has no partner: its stencil is symmetric, so it must equal its own
        // mirror image.
        if (fa.TipoFormula == 'C') {
            EXPECT_EQ(mirror(fa), terms(fa)) << a;
            continue;
        }
        if (fa.TipoFormula != 'A') continue;
        for (int b = 0; b < 46; ++b) {
            const TFormulas fb = c.LeFormula(b);
            // Order and group alone identify the partner. Denominator and error order stay out of
            // the filter so that a difference in them shows as a failure below.
            if (fb.TipoFormula != 'D' || fb.OrdemDerivada != fa.OrdemDerivada || fb.GrupoFormula != fa.GrupoFormula)
                continue;
            ++pairs;
            EXPECT_EQ(mirror(fa), terms(fb)) << a << " / " << b;
            EXPECT_EQ(fa.DenominadorFormula, fb.DenominadorFormula);
            EXPECT_EQ(fa.OrdemErro, fb.OrdemErro);
        }
    }
    // The count catches a type A formula without a partner, which the inner loop would pass over
    // silently. The 18 pairs are 7 of order 1, 7 of order 2 and 2 each of orders 3 and 4.
    EXPECT_EQ(pairs, 18);
}

tvet Table(std::vector<Extended> v)
{
    // Table points count from 1, so a dummy entry takes index 0 and the first value given becomes
    // y[1].
    v.insert(v.begin(), 0);
    return v;
}

// The slots that apply at I with their values, in slot order.
std::map<int, Extended> Apply(const tvet& y, int64_t N, int64_t I, Extended h)
{
    // A copy, because EvaluateFormulaAt writes FormulaAplicavel and ValorFormula into the record
    // it is given.
    FewPointFormulaSet c = FormulaSet();
    std::map<int, Extended> r;
    for (int s = 0; s < c.NFormulas; ++s) {
        TFormulas& f = c.Formulas[static_cast<size_t>(s)];
        if (f.OrdemDerivada <= 0) continue;
        EvaluateFormulaAt(f, c.MaxTermos, I, N, y, h);
        // A formula whose points leave the table must also show the value 0, not only a cleared
        // flag.
        if (f.FormulaAplicavel) r[s] = f.ValorFormula;
        else EXPECT_EQ(f.ValorFormula, 0);
    }
    return r;
}

// A formula applies when its listed points fall within 1..N. For x³ at x = 2 slot 2 gives (27 - 1)
// / 2 = 13, while the four-term slot 5 gives (-64 + 216 - 8 + 0) / 12 = 12, the exact derivative.
// Slot 19 is absent because it needs three points on each side.
TEST(FewPointFormulas, EveryFormulaWhosePointsLieInsideTheTable)
{
    const std::map<int, Extended> cubes = Apply(Table({0, 1, 8, 27, 64}), 5, 3, 1);
    const std::map<int, Extended> expected = {{0, 19}, {3, 10}, {8, 18}, {2, 13}, {5, 12}, {10, 12},
                                              {13, 12}, {16, 6}, {22, 0}, {1, 7}, {4, 10}, {9, 6}};
    EXPECT_EQ(cubes, expected);
    // For x² the two-point slots 0 and 1 still miss the derivative 4, giving 9 - 4 = 5 and 4 - 1 =
    // 3; slot 3 already hits it with (-16 + 36 - 12) / 2 = 4.
    const std::map<int, Extended> squares = Apply(Table({0, 1, 4, 9, 16}), 5, 3, 1);
    const std::map<int, Extended> expected2 = {{0, 5}, {3, 4}, {8, 2}, {2, 4}, {5, 4}, {10, 2},
                                               {13, 2}, {16, 0}, {22, 0}, {1, 3}, {4, 4}, {9, 2}};
    EXPECT_EQ(squares, expected2);
    std::vector<int> begin, end;
    for (const auto& [s, v] : Apply(Table({0, 1, 8, 27, 64}), 5, 1, 1)) begin.push_back(s);
    for (const auto& [s, v] : Apply(Table({0, 1, 8, 27, 64}), 5, 5, 1)) end.push_back(s);
    // At an end of the table only one-sided stencils fit. Slot 26 is missing here because it also
    // reads Xi-1, and slot 23 because it reaches Xi+5.
    EXPECT_EQ(begin, (std::vector<int>{0, 3, 6, 8, 11, 14, 17, 20}));
    EXPECT_EQ(end, (std::vector<int>{1, 4, 7, 9, 12, 15, 18, 21}));
    // h = 0.5 on 0..2, x³ at x = 1.
    const std::map<int, Extended> half = Apply(Table({0, 0.125L, 1, 3.375L, 8}), 5, 3, 0.5L);
    // The sum is -8 + 27 - 1 + 0 = 18 and the divisor 12 * 0.5 = 6. These numbers are exact in
    // binary, so plain equality holds.
    EXPECT_EQ(half.at(5), 3);
    EXPECT_EQ(half.at(16), 6);
    // Two points: one formula each.
    EXPECT_EQ(Apply(Table({1, 2}), 2, 1, 1).size(), 1u);
    EXPECT_EQ(Apply(Table({1, 2}), 2, 2, 1).begin()->first, 1);
}

// The kind of fault depends on the sum above the zero divisor: 3 - 1 = 2 over 0 is a division by
// zero, whereas 2 - 2 = 0 over 0 is an invalid operation.
TEST(FewPointFormulas, ZeroStepFaultsAtTheFirstApplicableFormula)
{
    FewPointFormulaSet c = FormulaSet();
    const tvet y = Table({1, 3});
    EXPECT_THROW(EvaluateFormulaAt(c.Formulas[0], c.MaxTermos, 1, 2, y, 0), EZeroDivide);
    const tvet equal = Table({2, 2});
    EXPECT_THROW(EvaluateFormulaAt(c.Formulas[0], c.MaxTermos, 1, 2, equal, 0), EInvalidOp);
    // A formula that does not apply faults nothing.
    EvaluateFormulaAt(c.Formulas[2], c.MaxTermos, 1, 2, y, 0);
    EXPECT_EQ(c.Formulas[2].FormulaAplicavel, 0);
}

// This table has its own record type and its own order: record 0 is the backward difference here,
// while slot 0 of the few-point set is the forward one.
TEST(FormulaTable, TextsOfTheFormulaTableWindow)
{
    UDerivadaPouco2::DerivativeFormulaTable t;
    t.CarregaTabelaFormulas();
    const NumberFormat standard = DefaultNumberFormat();
    EXPECT_EQ(FormulaTableText(t.LeFormula(0), standard), "F\xC2\xB4(Xi)=[F(Xi)-F(Xi-1)]/(h)");
    EXPECT_EQ(FormulaTableText(t.LeFormula(1), standard), "F\xC2\xB4(Xi)=[F(Xi+1)-F(Xi)]/(h)");
    int central1 = -1, central2 = -1;
    for (int i = 0; i < t.NFormulas; ++i) {
        const UDerivadaPouco2::TFormulas f = t.LeFormula(i);
        // NumeroTermos counts the stencil points, zero weights included. The central first
        // derivative therefore matches 3 although its text shows two terms, and a minimum of -1
        // with 3 points means offsets -1 to 1.
        if (f.NumeroTermos == 3 && f.IndiceMinimo == -1 && f.OrdemDerivada == 1) central1 = i;
        if (f.NumeroTermos == 3 && f.IndiceMinimo == -1 && f.OrdemDerivada == 2) central2 = i;
    }
    // A failed search leaves -1, which LeFormula does not accept as an index, so the test stops
    // here.
    ASSERT_GE(central1, 0);
    ASSERT_GE(central2, 0);
    EXPECT_EQ(FormulaTableText(t.LeFormula(central1), standard), "F\xC2\xB4(Xi)=[F(Xi+1)-F(Xi-1)]/(2*h)");
    EXPECT_EQ(FormulaTableText(t.LeFormula(central2), standard), "F\xC2\xB4\xC2\xB4(Xi)=[F(Xi+1)-2*F(Xi)+F(Xi-1)]/(h^2)");
    // The constants and the divisor by the format handed over; a constant or
    // divisor of 1 and the numerator are the text's own.
    EXPECT_EQ(FormulaTableText(t.LeFormula(central1), PointFixedFormat(1)), "F\xC2\xB4(Xi)=[F(Xi+1)-F(Xi-1)]/(2.0*h)");
    // Only the inner constant 2 goes through the format and becomes 2.0; the unit constants and
    // the divisor of 1 stay unwritten.
    EXPECT_EQ(FormulaTableText(t.LeFormula(central2), PointFixedFormat(1)),
              "F\xC2\xB4\xC2\xB4(Xi)=[F(Xi+1)-2.0*F(Xi)+F(Xi-1)]/(h^2)");
    // The last record is order 15 on offsets 0 to 15. Its coefficients are the alternating
    // binomials 1, -15, 105 and so on, down to -1 at Xi. The search from position 0 tests the
    // beginning of the text, and the size check keeps substr from starting outside it.
    const std::string last = FormulaTableText(t.LeFormula(t.NFormulas - 1), standard);
    EXPECT_EQ(last.rfind("F(15)(Xi)=[F(Xi+15)-15*F(Xi+14)+105*F(Xi+13)", 0), 0u) << last;
    EXPECT_TRUE(last.size() > 14 && last.substr(last.size() - 14) == "-F(Xi)]/(h^15)") << last;
    EXPECT_EQ(OffsetTitle(-15), "Constante de F(Xi-15):");
    EXPECT_EQ(OffsetTitle(0), "Constante de F(Xi):");
    EXPECT_EQ(OffsetTitle(15), "Constante de F(Xi+15):");
}

TEST(FormulaTable, FormulasThatFitASmallTable)
{
    UDerivadaPouco2::DerivativeFormulaTable t;
    t.CarregaTabelaFormulas();
    // Works on the table itself, not on a copy. Each evaluation must therefore reset the flag and
    // value left by the previous call, or the count for I = 1 would include formulas that fitted
    // only at I = 2.
    auto apply = [&](int64_t I) {
        std::vector<std::pair<std::string, Extended>> r;
        for (int i = 0; i < t.NFormulas; ++i) {
            UDerivadaPouco2::TFormulas& f = t.Formulas[static_cast<size_t>(i)];
            EvaluateFormulaAt(f, t.MaxTermos, I, 3, Table({0, 1, 4}), 1);
            if (f.FormulaAplicavel) r.emplace_back(FormulaTableText(f, DefaultNumberFormat()), f.ValorFormula);
        }
        return r;
    };
    // The table holds x² at 0, 1 and 2. At the middle point the first derivatives are 1 - 0 = 1, 4
    // - 1 = 3 and (4 - 0) / 2 = 2. Three second derivatives follow: the three-point one, and the
    // four-point ones on offsets -2..1 and -1..2. The outer weight of those two is zero, so their
    // listed terms fit into three points and their texts are the same.
    const auto half = apply(2);
    ASSERT_EQ(half.size(), 6u);
    const Extended values[] = {1, 3, 2, 2, 2, 2};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(half[i].second, values[i]) << i;
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(half[i].first, "F\xC2\xB4\xC2\xB4(Xi)=[F(Xi+1)-2*F(Xi)+F(Xi-1)]/(h^2)");
    // From the first point the values are 1 - 0 = 1, then (-4 + 4 * 1 - 3 * 0) / 2 = 0, and 4 - 2
    // * 1 + 0 = 2 for the second derivative.
    const auto begin = apply(1);
    ASSERT_EQ(begin.size(), 3u);
    EXPECT_EQ(begin[0].second, 1);
    EXPECT_EQ(begin[1].second, 0);
    EXPECT_EQ(begin[2].second, 2);
}

}  // namespace
