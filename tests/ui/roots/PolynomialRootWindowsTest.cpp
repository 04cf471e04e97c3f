/*
 * Drives the Bairstow, Newton and Laguerre polynomial root windows through their controls and
 * compares grids, captions and fields with known roots. A typical test opens a window by its menu
 * item, sets the degree, calls yEnter to size the grids, writes the coefficients with Coefs,
 * clicks Calcula and reads the root grid through Row, Num or ExpectRoot. The order matters,
 * because yEnter fits the grids to the degree before coefficients go in. Numbers travel as cell
 * text with a decimal comma. The fixture's dialog recorder shows whether a run raised a message or
 * an exception.
 */
#include "ShellFixture.h"
#include "TextFits.h"
#include "methods/roots/URaizPol.h"
#include "methods/roots/URaizPolLaguerre.h"
#include "methods/roots/URaizPolNewton.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include <QMdiSubWindow>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class PolynomialRootWindowTest : public ShellTest {
protected:
    // Takes in every column, so comparing the result with a Texts list checks the number of
    // columns as well as their contents.
    static Texts Row(const TStringGrid* g, int r)
    {
        Texts v;
        for (int c = 0; c < g->ColCount(); ++c) v.push_back(g->CellUtf8(c, r));
        return v;
    }
    // A cell that does not parse fails the check without ending the test; a v still at NAN then
    // fails EXPECT_NEAR too, where a start of 0 could pass for a root.
    static Extended Num(const TStringGrid* g, int c, int r)
    {
        Extended v = NAN;
        EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v)) << c << "," << r << ": " << g->CellUtf8(c, r);
        return v;
    }
    // Row r of the root grid is near re + im·i.
    static void ExpectRoot(const TStringGrid* d, int r, Extended re, Extended im, double tol)
    {
        EXPECT_EQ(d->CellUtf8(0, r), " X" + std::to_string(r) + " = ");
        EXPECT_NEAR(static_cast<double>(Num(d, 1, r)), static_cast<double>(re), tol) << "row " << r;
        EXPECT_NEAR(static_cast<double>(Num(d, 2, r)), static_cast<double>(im), tol) << "row " << r;
    }
    // The coefficients from the highest power down, real parts in row 1 and
    // imaginary parts (when given) in row 2.
    static void Coefs(TStringGrid* y, std::initializer_list<const char*> re, std::initializer_list<const char*> im = {})
    {
        // Column 0 holds the row's caption, so coefficients start at column 1. Cells beyond the
        // given lists keep their old text, and with im left out row 2 is not touched.
        int c = 1;
        for (const char* t : re) y->SetCells(c++, 1, t);
        c = 1;
        for (const char* t : im) y->SetCells(c++, 2, t);
    }
    // Checks the state at once and pumps no events, so it belongs after Click has returned: the
    // run must have ended and taken its override cursor off again.
    void WaitUntilIdle(MethodWindow* w) const
    {
        EXPECT_TRUE(w->Parado);
        EXPECT_FALSE(w->Calculating());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Googletest builds a new fixture for each test. The tests here do not clear the record, so a
    // late check for emptiness covers the earlier clicks too.
    TDialogRecorderScope dialogs;
};

// These strings select the window in OpenWindow, so their spelling has to stay as it is, missing
// letters included.
constexpr const char* kBairstow = "RazesdePolinmios1";
constexpr const char* kNewton = "RazesdePolinmiosCoeficientesComplexosNewton1";
constexpr const char* kLaguerre = "RazesdePolinmiosCoeficientesComplexosLaguerre1";

TEST_F(PolynomialRootWindowTest, BairstowQuadraticsAndResiduals)
{
    auto* w = OpenWindow<TfrmRaizPol>(kBairstow);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->n->Value(), 4);
    EXPECT_FALSE(w->Grafico->isEnabled());
    // The grid has degree + 2 columns, the caption column and one for each power down to 0, so
    // degree 4 gives 6.
    EXPECT_EQ(Row(w->y, 0), (Texts{"Termo :", "X^4 -> A(4)=  ", "X^3 -> A(3)=  ", "X^2 -> A(2)=  ",
                                   "X -> A(1)=  ", "Indep.-> A(0)= "}));
    EXPECT_EQ(Row(w->d, 0), (Texts{"Raizes:", " Parte Real = ", " Parte Imaginária (i) = ", " Valor P(x) na Raiz "}));
    EXPECT_EQ(w->d->RowCount(), 5);

    w->n->SetValue(2);
    // Called directly, in place of focus entering the grid. Degree 2 gives 2 + 2 = 4 columns here
    // and 2 + 1 = 3 rows in the root grid, header included.
    w->yEnter();
    EXPECT_EQ(w->y->ColCount(), 4);
    EXPECT_EQ(w->d->RowCount(), 3);
    Coefs(w->y, {"1", "-3", "2"});
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Exceptions().empty());
    // The discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1. Both
    // are exact, which allows comparing texts, residual included.
    EXPECT_EQ(Row(w->d, 1), (Texts{" X1 = ", "2", "0", "0+0i   |0|"}));
    EXPECT_EQ(Row(w->d, 2), (Texts{" X2 = ", "1", "0", "0+0i   |0|"}));
    EXPECT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->Iteracao->Caption(), U("0"));
    EXPECT_TRUE(w->Grafico->isEnabled());
    WaitUntilIdle(w);

    // The discriminant -4 gives 0 ± i, positive imaginary part first. The degree is unchanged, so
    // the grids need no second yEnter.
    Coefs(w->y, {"1", "0", "1"});
    w->Calcula->Click();
    EXPECT_EQ(Row(w->d, 1), (Texts{" X1 = ", "0", "1", "0+0i   |0|"}));
    EXPECT_EQ(Row(w->d, 2), (Texts{" X2 = ", "0", "-1", "0+0i   |0|"}));
}

TEST_F(PolynomialRootWindowTest, BairstowFactorsOfCubicAndQuartic)
{
    auto* w = OpenWindow<TfrmRaizPol>(kBairstow);
    ASSERT_TRUE(w);
    // x^4 + 1 at the default degree: ±0,7071068 ± 0,7071068i.
    Coefs(w->y, {"1", "0", "0", "0", "1"});
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Exceptions().empty());
    ASSERT_EQ(w->d->RowCount(), 5);
    // Both parts have the size sqrt(2) / 2. Absolute values leave open the order in which the
    // factors are found.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_NEAR(std::fabs(static_cast<double>(Num(w->d, 1, r))), 0.7071068, 1e-7) << r;
        EXPECT_NEAR(std::fabs(static_cast<double>(Num(w->d, 2, r))), 0.7071068, 1e-7) << r;
    }
    EXPECT_NE(w->Iteracao->Caption(), U("0"));

    // x^3 - x^2 + x - 1: the factor's ±i first, then 1.
    w->n->SetValue(3);
    w->yEnter();
    // This is (x^2 + 1)(x - 1): the quadratic factor fills rows 1 and 2, the remaining linear one
    // row 3.
    Coefs(w->y, {"1", "-1", "1", "-1"});
    w->Calcula->Click();
    ASSERT_EQ(w->d->RowCount(), 4);
    ExpectRoot(w->d, 1, 0, 1, 1e-12);
    ExpectRoot(w->d, 2, 0, -1, 1e-12);
    ExpectRoot(w->d, 3, 1, 0, 1e-12);
}

TEST_F(PolynomialRootWindowTest, BairstowFieldsAndRefusedInput)
{
    auto* w = OpenWindow<TfrmRaizPol>(kBairstow);
    ASSERT_TRUE(w);
    // Degree 0 becomes 1 on entering the grid.
    w->n->SetValue(0);
    w->yEnter();
    EXPECT_EQ(w->n->Value(), 1);
    EXPECT_EQ(w->y->ColCount(), 3);
    // The precision is kept between 2^-63 and 0,1.
    const Extended minimum = std::ldexp(1.0L, -63);
    // All pairs in the list must deduce to one type, hence the L suffixes; they also let the
    // values be compared exactly.
    for (auto [datum, expected] : {std::pair{5.0L, 0.1L}, std::pair{0.0L, minimum}, std::pair{-1.0L, minimum},
                                  std::pair{1e-5L, 1e-5L}}) {
        w->precisao->SetValue(datum);
        w->precisaoExit();
        EXPECT_EQ(w->precisao->Value(), expected) << static_cast<double>(datum);
    }
    // A zero or missing leading coefficient: nothing, no message; an invalid
    // cell elsewhere becomes 0.
    w->n->SetValue(2);
    w->yEnter();
    for (const char* leading : {"0", ""}) {
        Coefs(w->y, {leading, "x", "1"});
        w->Calcula->Click();
        // Without roots the grid holds its header and one blank row, not the 3 rows yEnter gives
        // for degree 2.
        EXPECT_EQ(Row(w->d, 1), (Texts{"", "", "", ""})) << leading;
        EXPECT_EQ(w->d->RowCount(), 2);
    }
    // With "abc" read as 0 this is x^2 - 4, roots 2 and -2. The precision is set without
    // precisaoExit, so Calcula itself has to raise it to the minimum.
    Coefs(w->y, {"1", "abc", "-4"});
    w->precisao->SetValue(0);  // as a workspace may restore it
    w->Calcula->Click();
    EXPECT_EQ(w->y->CellUtf8(2, 1), "0");
    EXPECT_EQ(w->precisao->Value(), minimum);
    EXPECT_EQ(Row(w->d, 1), (Texts{" X1 = ", "2", "0", "0+0i   |0|"}));
    EXPECT_EQ(Row(w->d, 2), (Texts{" X2 = ", "-2", "0", "0+0i   |0|"}));
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_TRUE(dialogs->Exceptions().empty());
    // A degree whose grids would be too large is refused before they change.
    w->n->SetValue(5'000'000);
    // The root grid alone would need 4 * 5,000,001 cells, above the limit of 10,000,000. The 4
    // columns checked next are those of degree 2.
    EXPECT_THROW(w->yEnter(), Exception);
    EXPECT_EQ(w->y->ColCount(), 4);
}

TEST_F(PolynomialRootWindowTest, BairstowStoppedBySairKeepsTheRootsFound)
{
    auto* w = OpenWindow<TfrmRaizPol>(kBairstow);
    ASSERT_TRUE(w);
    w->n->SetValue(5);
    w->yEnter();
    Coefs(w->y, {"1", "0", "0", "0", "0", "-1"});
    int calls = 0;
    // Clicking on the second pump lands inside the run, once the first factor is found. The lambda
    // refers to locals of this test and is removed before the window is closed.
    w->OnPump = [&] {
        if (++calls == 2) w->Sair->Click();
    };
    w->Calcula->Click();
    // A close that the click had queued would take effect here, before the window is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Iteracao->Caption(), U("Interrompido."));
    EXPECT_EQ(ChildWindows().size(), 1);
    ASSERT_EQ(w->d->RowCount(), 3);  // the first factor's two roots
    // The roots of x^5 = 1 all have modulus 1, so the check holds whichever pair was found first.
    for (int r = 1; r <= 2; ++r)
        EXPECT_NEAR(std::hypot(static_cast<double>(Num(w->d, 1, r)), static_cast<double>(Num(w->d, 2, r))), 1, 1e-9);
    WaitUntilIdle(w);
    // Idle, "Sa&ir" closes the window.
    w->OnPump = nullptr;
    w->Sair->Click();
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions, so they are sent explicitly before the
    // windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ChildWindows().isEmpty());
}

TEST_F(PolynomialRootWindowTest, BairstowChartWithDefaults)
{
    auto* w = OpenWindow<TfrmRaizPol>(kBairstow);
    ASSERT_TRUE(w);
    w->n->SetValue(2);
    w->yEnter();
    Coefs(w->y, {"1", "-3", "2"});
    w->Calcula->Click();
    // The button is disabled until a calculation has succeeded, so Calcula comes first.
    w->Grafico->Click();
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(w->AInf->Value(), -30);
    EXPECT_EQ(w->ASup->Value(), 30);
    EXPECT_EQ(w->h->Value(), 0.01L);
    EXPECT_EQ(w->cen->Value(), 6001);
    ASSERT_EQ(w->Chart1->SeriesCount(), 1);
    TChartSeries* s = w->Chart1->Series(0);
    // From -30 to 30 by 0.01 makes 60 / 0.01 + 1 = 6001 points. The first value is 900 + 90 + 2 =
    // 992.
    ASSERT_EQ(s->Count(), 6001);
    EXPECT_EQ(s->XValue(0), -30);
    EXPECT_EQ(s->YValue(0), 992);
    EXPECT_NEAR(static_cast<double>(s->YValue(3000)), 2, 1e-12);  // x = 0 after 3000 steps
    // "P&adrão" clears step and count; the limits stay, only the count follows
    // from a new step.
    w->BBPadraoClick();
    EXPECT_EQ(w->cen->Value(), 0);
    w->h->SetValue(1);
    // The count is derived from the kept limits: 60 / 1 + 1 = 61.
    w->BBTracaClick();
    EXPECT_EQ(w->cen->Value(), 61);
    EXPECT_EQ(w->Chart1->Series(0)->Count(), 61);
}

TEST_F(PolynomialRootWindowTest, NewtonWorkedExamples)
{
    auto* w = OpenWindow<TfrmRaizPolNewton>(kNewton);
    ASSERT_TRUE(w);
    EXPECT_EQ(Row(w->y, 0), (Texts{"Coef. do Termo:", "X^3 -> C(3)=  ", "X^2 -> C(2)=  ", "X -> C(1)=  ",
                                   "Indep.-> C(0)= "}));
    EXPECT_EQ(Row(w->y, 1), (Texts{"Parte Real (A):", "2,5", "7,5", "-3,75", "4,25"}));
    EXPECT_EQ(Row(w->y, 2), (Texts{"Parte Imag.(B):", "1", "-12", "0,4", "-1"}));
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Exceptions().empty());
    EXPECT_EQ(w->LStatus->Caption(), U("Convergiu: Sim."));
    ASSERT_EQ(w->d->RowCount(), 4);
    // The tolerances follow the digits of the expected values. As a cross-check, the three roots
    // add up to -C(2) / C(3) = -(7.5 - 12i) / (2.5 + i), about -0.93103 + 5.17241i.
    ExpectRoot(w->d, 1, 0.2599674L, -0.3996614L, 5e-7);
    ExpectRoot(w->d, 2, -0.1118457L, 0.6680070L, 5e-7);
    ExpectRoot(w->d, 3, -1.079156L, 4.904068L, 5e-6);
    WaitUntilIdle(w);

    // x^2 + 1: imaginary parts 1 then -1.
    w->n->SetValue(2);
    w->yEnter();
    // Entering the grid clears the verdict of the previous run.
    EXPECT_EQ(w->LStatus->Caption(), U("Converge:"));
    Coefs(w->y, {"1", "0", "1"}, {"0", "0", "0"});
    w->Calcula->Click();
    ExpectRoot(w->d, 1, 0, 1, 1e-15);
    ExpectRoot(w->d, 2, 0, -1, 1e-15);

    // Degree 0 becomes 1; 2x + 4 gives -2 directly.
    w->n->SetValue(0);
    w->yEnter();
    EXPECT_EQ(w->n->Value(), 1);
    Coefs(w->y, {"2", "4"}, {"0", ""});
    w->Calcula->Click();
    // The blank imaginary part of the independent term is read as 0 and written back to its cell.
    EXPECT_EQ(w->y->CellUtf8(2, 2), "0");
    EXPECT_EQ(Row(w->d, 1), (Texts{" X1 = ", "-2", "0", "0+0i   |0|"}));
    EXPECT_EQ(w->LStatus->Caption(), U("Convergiu: Sim."));
    // A too large degree is refused with the grid's message.
    w->n->SetValue(4'000'000);
    // The exception is caught by hand because its text is checked too; ADD_FAILURE reports a call
    // that returns normally.
    try {
        w->yEnter();
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "A grade não comporta mais de 10.000.000 de células.");
    }
    EXPECT_EQ(w->y->ColCount(), 3);
}

TEST_F(PolynomialRootWindowTest, LaguerreWorkedExamplesAndMends)
{
    auto* w = OpenWindow<TfrmRaizPolLaguerre>(kLaguerre);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ErroMin->Value(), 1e-8L);
    EXPECT_EQ(w->ErroMax->Value(), 1e-6L);
    EXPECT_EQ(w->IterMax->Value(), 5000);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Exceptions().empty());
    EXPECT_EQ(w->LStatus->Caption(), U("Convergiu: Sim."));
    // The same polynomial and roots as in the Newton test, found in the opposite order.
    ExpectRoot(w->d, 1, -1.079156L, 4.904068L, 5e-6);
    ExpectRoot(w->d, 2, -0.1118457L, 0.6680070L, 5e-7);
    ExpectRoot(w->d, 3, 0.2599674L, -0.3996614L, 5e-7);

    // The cases run in turn in one window. An empty roots list means no convergence is expected.
    // For (1 + i)x + 2 the root is -2 / (1 + i) = -1 + i; the last case checks that a tiny leading
    // coefficient is not taken for 0.
    struct Case {
        const char* name;
        int grau;
        std::initializer_list<const char*> re, im;
        const char* status;
        std::vector<std::pair<Extended, Extended>> roots;
    } cases[] = {
        {"(x - 2)^3", 3, {"1", "-6", "12", "-8"}, {"0", "0", "0", "0"}, "Convergiu: Sim.", {{2, 0}, {2, 0}, {2, 0}}},
        {"x^2 + x", 2, {"1", "1", "0"}, {"0", "0", "0"}, "Convergiu: Não.", {}},
        {"(1 + i)x + 2", 1, {"1", "2"}, {"1", "0"}, "Convergiu: Sim.", {{-1, 1}}},
        {"0,0000001x + 1", 1, {"0,0000001", "1"}, {"0", "0"}, "Convergiu: Sim.", {{-1e7L, 0}}},
    };
    for (const Case& c : cases) {
        w->n->SetValue(c.grau);
        w->yEnter();
        Coefs(w->y, c.re, c.im);
        w->Calcula->Click();
        EXPECT_EQ(w->LStatus->Caption(), U(c.status)) << c.name;
        if (c.roots.empty()) {
            EXPECT_EQ(Row(w->d, 1), (Texts{"", "", "", ""})) << c.name;
        }
        for (size_t k = 0; k < c.roots.size(); ++k)
            ExpectRoot(w->d, static_cast<int>(k) + 1, c.roots[k].first, c.roots[k].second, 1e-9);
    }
    // Reads the grid left by the last case, which must therefore stay last: -1 / 0.0000001 is
    // shown in full, without an exponent.
    EXPECT_EQ(w->d->CellUtf8(1, 1), "-10000000");

    // x^3 + 1: D vanishes at 0, which is no root; the search goes on.
    w->n->SetValue(3);
    w->yEnter();
    // At 0 the value is 1 but the derivatives 3x^2 and 6x are both 0, which leaves a Laguerre step
    // nothing to divide by.
    Coefs(w->y, {"1", "0", "0", "1"}, {"0", "0", "0", "0"});
    w->Calcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Convergiu: Sim."));
    int reals = 0;
    for (int r = 1; r <= 3; ++r) {
        const Extended re = Num(w->d, 1, r), im = Num(w->d, 2, r);
        // The order of the roots -1 and 0.5 ± 0.8660254i is left open, so each row is sorted by
        // its imaginary part and the real ones are counted.
        if (std::fabs(im) < 1e-7L) {
            ++reals;
            EXPECT_NEAR(static_cast<double>(re), -1, 1e-7);
        } else {
            EXPECT_NEAR(static_cast<double>(re), 0.5, 1e-7);
            EXPECT_NEAR(std::fabs(static_cast<double>(im)), 0.8660254037844386, 1e-7);
        }
    }
    EXPECT_EQ(reals, 1);

    // A lower bound of 0 runs with 2^-63, written into the field.
    w->n->SetValue(3);
    w->yEnter();
    // The window's default polynomial, typed in again because the cases above overwrote it.
    Coefs(w->y, {"2,5", "7,5", "-3,75", "4,25"}, {"1", "-12", "0,4", "-1"});
    w->ErroMin->SetValue(0);
    w->Calcula->Click();
    EXPECT_EQ(w->ErroMin->Value(), std::ldexp(1.0L, -63));
    EXPECT_EQ(w->LStatus->Caption(), U("Convergiu: Sim."));
    WaitUntilIdle(w);
}

TEST_F(PolynomialRootWindowTest, TextsFitTheirControls)
{
    for (const char* item : {kBairstow, kNewton, kLaguerre}) {
        auto* w = OpenWindow<MethodWindow>(item);
        ASSERT_TRUE(w);
        // Calculating first puts the result texts into the controls, so they are measured as well.
        w->Calcula->Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(textfits::CutTexts(w), std::vector<std::string>{}) << item;
    }
}

} // namespace
