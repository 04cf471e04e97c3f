// The periodic-fit windows (9.4, 9.5) opened from the menu.
#include "ShellFixture.h"
#include "methods/fitting/UAjustePeri.h"
#include "methods/fitting/UAjustePeriOPt.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QPointer>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture for one periodic-fit window. It opens the menu item named by the derived class, as a
// user would, and RoundTrip can later replace form with the same window read back from a
// workspace.
template <class W>
class PeriodicTest : public ShellTest {
protected:
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        // FAIL() leaves SetUp at once, and GoogleTest then skips the test body.
        if (!mainWindow->FireItem(QString::fromLatin1(Item()))) FAIL() << "menu item " << Item();
        QCoreApplication::processEvents();
        // Null if the active window is not a W, which the assertion below reports.
        form = qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        // Clears the reference without deleting the window, before the base class tears down.
        form = nullptr;
        ShellTest::TearDown();
    }
    static std::string CellString(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    // Takes text instead of a cell, because the coefficients stand behind a label such as "A(1)= "
    // that the caller cuts off first. Unreadable text is recorded as a failure and the test
    // continues.
    static double Num(const std::string& s)
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(s, v)) << s;
        return static_cast<double>(v);
    }
    // The windows saved to a workspace and opened from it again; the fixture
    // then holds the reopened window.
    void RoundTrip()
    {
        // The workspace is turned into bytes before the opening starts, so the same main window
        // can serve as source and target.
        OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
        QCoreApplication::processEvents();
        // Removes windows waiting for deletion before the active one is looked up. Pointers and
        // texts of the former window must not be used after this; tests copy what they want to
        // compare beforehand.
        DeletePending();
        form = qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
    }
    void Ys(const std::vector<const char*>& ys)
    {
        // Row 1 holds the instants and row 2 the ordinates; column 0 holds the headings, so the
        // first value goes to column 1.
        for (std::size_t i = 0; i < ys.size(); ++i) form->d->SetCells(static_cast<int>(i) + 1, 2, ys[i]);
    }
    TDialogRecorderScope dialogs;
    QPointer<W> form;
};

class PeriTest : public PeriodicTest<TfrmAjustePeri> {
protected:
    const char* Item() const override { return "AjustedeFunesPerodicascomSomadeSenoseCossenos1"; }
};

TEST_F(PeriTest, InstantsHeadersSumsAndCoefficients)
{
    // Three fixed columns and a cosine and sine pair for each harmonic: 3 + 2*2 = 7 with the
    // default of two harmonics.
    const char* headers[] = {"Tabela", " ti ", " Yi ", " Yi Cos( 1 Wo t )=", " Yi Sin( 1 Wo t )=", " Yi Cos( 2 Wo t )=",
                             " Yi Sin( 2 Wo t )="};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(CellString(form->X, c, 0), headers[c]);
    EXPECT_FALSE(form->Grafico->isEnabled());
    // Entering the table fills in the instants, spaced T/n = 8/4 = 2 apart: 0, 2, 4 and 6.
    form->dEnter();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(CellString(form->d, k, 1), std::to_string(2 * (k - 1)));
    // At those instants the angle advances by a quarter turn, so the cosine is 1, 0, -1, 0.
    Ys({"2", "1", "0", "1"});  // 1 + cos(Wo t)
    form->calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // The four points fill rows 1 to 4 of X, the sums row 5 and the coefficients row 6.
    EXPECT_EQ(CellString(form->X, 0, 5), "Soma = ");
    EXPECT_EQ(CellString(form->X, 0, 6), "Termos = ");
    EXPECT_EQ(CellString(form->X, 2, 5), "4");
    // The mean of the ordinates: 4/4 = 1.
    EXPECT_EQ(CellString(form->X, 2, 6), "A(0)= 1");
    EXPECT_EQ(CellString(form->X, 2, 1), "2");
    // rfind with position 0 tests for a prefix. The label has six characters, which substr(6)
    // skips. The value is 2/4 times the cosine sum 2*1 + 0*(-1) = 2, hence 1.
    EXPECT_TRUE(CellString(form->X, 3, 6).rfind("A(1)= ", 0) == 0);
    EXPECT_NEAR(Num(CellString(form->X, 3, 6).substr(6)), 1, 1e-15);
    EXPECT_TRUE(CellString(form->X, 4, 6).rfind("B(1)= ", 0) == 0);
    EXPECT_TRUE(CellString(form->X, 6, 6).rfind("B(2)= ", 0) == 0);
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->Memo1->Text().startsWith(U("A função periódica é : 1  +")));
    // Heading, instants, ordinates, calculated values and residuals make five rows, with the
    // residuals in row 4.
    EXPECT_EQ(form->d->RowCount(), 5);
    EXPECT_EQ(CellString(form->d, 0, 4), "d Resíduo=");
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(Num(CellString(form->d, k, 4)), 0, 1e-15);
    // The formula handed to the chart must not contain the letter t, while it must contain a
    // cosine.
    EXPECT_EQ(form->FormulaAjuste().find('t'), std::string::npos);
    EXPECT_NE(form->FormulaAjuste().find("cos("), std::string::npos);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Series1->Count(), 4);
    ASSERT_GT(form->Series2->Count(), 100);
    for (int i = 0; i < form->Series2->Count(); ++i) {
        const double x = form->Series2->XValue(i);
        // Every curve point is compared, not just those at the four instants, so a formula that
        // fits the data but differs between them would fail.
        EXPECT_NEAR(form->Series2->YValue(i), 1 + std::cos(x * 2 * M_PI / 8), 1e-12);
    }
}

TEST_F(PeriTest, NyquistHarmonicZeroDataAndRefusals)
{
    form->dEnter();
    // Alternating signs are the second harmonic, the highest that four points can carry: cos(2 Wo
    // t) is 1, -1, 1, -1 and its sine is 0 at each instant.
    Ys({"1", "-1", "1", "-1"});
    form->calcula->Click();
    // The cosine sum is 4. At this harmonic it is divided by n, giving 1; the factor 2/n used for
    // A(1) would give 2 and leave residuals.
    EXPECT_EQ(CellString(form->X, 5, 6), "A(2)= 1");
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(Num(CellString(form->d, k, 4)), 0, 1e-15);
    EXPECT_EQ(form->Coeficiente->Caption().left(28), U("Coeficiente de Determinação:"));
    // The label is 28 characters long, and the number follows it.
    EXPECT_NEAR(Num(form->Coeficiente->Caption().mid(28).toStdString()), 1, 1e-15);

    Ys({"0", "0", "0", "0"});
    form->calcula->Click();
    // With all ordinates 0 no term is written, and the chart formula is a single space.
    EXPECT_EQ(form->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(form->erro->Caption(), U("Erro Total:0"));
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));
    EXPECT_EQ(form->FormulaAjuste(), " ");

    // Empty y cells in columns 2 and 4: the last becomes current.
    form->d->SetCells(2, 2, "");
    form->d->SetCells(4, 2, "");
    form->calcula->Click();
    EXPECT_EQ(form->d->Col(), 4);
    EXPECT_EQ(form->d->Row(), 2);
    // The refused calculation leaves the previous result line in place.
    EXPECT_EQ(form->Memo1->Text(), U("A função periódica é : "));
    // T of 0, or n changed without entering the table: nothing.
    Ys({"1", "2", "3", "4"});
    // T divides in Wo = 2 pi/T, so a period of 0 cannot be used.
    form->t->SetValue(0);
    form->calcula->Click();
    // T is made valid again, so that the next refusal comes from n = 5 against a table of four
    // points.
    form->t->SetValue(8);
    form->n->SetValue(5);
    form->calcula->Click();
    // Nonzero ordinates are in the table now, so a calculation that did run would have added terms
    // to this line.
    EXPECT_EQ(form->Memo1->Text(), U("A função periódica é : "));
    EXPECT_TRUE(dialogs->Records.empty());
    form->n->SetValue(4);
    form->p->SetValue(0);
    form->pExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valor inválido digite novamente."));
}

TEST_F(PeriTest, GridsPastTheCapAreRefusedBeforeTheyChange)
{
    // Entering the table for 3.000.000 points (5 rows each) passes the cap.
    form->n->SetValue(3000000);
    // The handler is called directly, not through a control; Guarded turns its exception into a
    // recorded dialog that can be compared.
    Guarded([&] { form->dEnter(); });
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->d->ColCount(), 5);
    // 2.000.000 harmonics of a calculated table: X refused, the results kept.
    dialogs->Clear();
    form->n->SetValue(4);
    form->dEnter();
    Ys({"2", "1", "0", "1"});
    form->calcula->Click();
    // Kept as the reference for the check after the refusal.
    const std::string a0 = CellString(form->X, 2, 6);
    form->p->SetValue(2000000);
    // X would need 3 + 2*2000000 columns by 7 rows, about 28 million cells. A click reports the
    // exception by itself, so Guarded is not needed here.
    form->calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->X->ColCount(), 7);
    EXPECT_EQ(CellString(form->X, 2, 6), a0);
}

TEST_F(PeriTest, WorkspaceRoundTripAfterACalculation)
{
    form->t->SetValue(4);
    // With T = 4 the instants are 1 apart, at 0, 1, 2 and 3. T has to be set before the table is
    // entered, because the instants are derived from it.
    form->dEnter();
    Ys({"2", "1", "0", "1"});  // 1 + cos(Wo t) with Wo = pi/2
    form->calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // Copied as text before the round trip replaces the window; afterwards the cells must match to
    // the last digit.
    const std::string a1 = CellString(form->X, 3, 6), residual = CellString(form->d, 2, 4);
    const QString memo = form->Memo1->Text(), error = form->erro->Caption();
    RoundTrip();
    EXPECT_EQ(form->t->Value(), 4);
    // The second instant is 1, not the 2 that the default period would give.
    EXPECT_EQ(CellString(form->d, 2, 1), "1");
    EXPECT_EQ(CellString(form->d, 1, 2), "2");
    EXPECT_EQ(form->d->RowCount(), 5);
    EXPECT_EQ(CellString(form->d, 2, 4), residual);
    EXPECT_EQ(CellString(form->X, 3, 6), a1);
    EXPECT_EQ(form->Memo1->Text(), memo);
    EXPECT_EQ(form->erro->Caption(), error);
    ASSERT_TRUE(form->Grafico->isEnabled());
    // The reopened window draws the fit of its memo line, not a line at 0.
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Series1->Count(), 4);
    ASSERT_GT(form->Series2->Count(), 100);
    for (int i = 0; i < form->Series2->Count(); i += 50) {
        const double x = form->Series2->XValue(i);
        EXPECT_NEAR(form->Series2->YValue(i), 1 + std::cos(x * M_PI / 2), 1e-12) << x;
    }
    // And it calculates again from the restored table.
    form->calcula->Click();
    // Equal text shows that the restored inputs lead to the same coefficient as before saving.
    EXPECT_EQ(CellString(form->X, 3, 6), a1);
}

class PeriOptTest : public PeriodicTest<TfrmAjustePeriOPt> {
protected:
    const char* Item() const override { return "AjustedeFunesPeridicascomOpes1"; }
};

TEST_F(PeriOptTest, DefaultAbscissasAndPeriodCheck)
{
    form->dEnter();
    // With sines and cosines together the eight abscissas cover one period centred near 0, from -4
    // to 3 in steps of T/n = 1.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(CellString(form->d, i, 1), std::to_string(i - 5));
    // A single kind: half a period from 0; typed abscissas stay.
    form->RG1->SetItemIndex(0);
    // Empties the abscissas except the third, which would otherwise be filled with 1.
    for (int i = 1; i <= 8; ++i) form->d->SetCells(i, 1, i == 3 ? "7" : "");
    form->dEnter();
    EXPECT_EQ(CellString(form->d, 1, 1), "0");
    // Half a period over eight points gives steps of 4/8 = 0.5, ending at 3.5.
    EXPECT_EQ(CellString(form->d, 2, 1), "0,5");
    EXPECT_EQ(CellString(form->d, 3, 1), "7");
    EXPECT_EQ(CellString(form->d, 8, 1), "3,5");
    form->dExit();
    EXPECT_TRUE(dialogs->Records.empty());  // 0 to 7 is within T = 8
    form->d->SetCells(3, 1, "-5");  // -5 to 3,5 is wider than T
    form->dExit();
    // The width is 3.5 + 5 = 8.5, more than T = 8. The count of one also shows that the first exit
    // added no message.
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valores de ti devem estar em um período (T)."));
}

TEST_F(PeriOptTest, CombinedSineAndFailureCases)
{
    // y = 3 + 2 cos(w t) - sin(w t) with p = 1.
    form->p->SetValue(1);
    form->dEnter();
    std::vector<std::string> ys;
    for (int i = 1; i <= 8; ++i) {
        // tt repeats the abscissas that entering the table has just filled in, -4 to 3.
        const double tt = i - 5, w = 2 * M_PI / 8;
        // std::to_string writes six decimals, and replace swaps the second character, the decimal
        // point, for a comma. That needs exactly one digit before the point and no sign, which
        // holds here: y stays within 3 plus or minus the square root of 5, about 0.76 to 5.24.
        form->d->SetCells(i, 2, std::to_string(3 + 2 * std::cos(w * tt) - std::sin(w * tt)).replace(1, 1, ","));
    }
    form->calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->X->ColCount(), 5);
    // This window has no row of sums, so the coefficients follow the eight points directly, in row
    // 9.
    EXPECT_EQ(CellString(form->X, 0, 9), "Termos = ");
    EXPECT_EQ(CellString(form->X, 1, 9), "");
    EXPECT_EQ(CellString(form->X, 2, 9).substr(0, 6), "A(0)= ");
    // The ordinates were rounded to six decimals, so the coefficients are compared to 1e-5 rather
    // than 1e-15.
    EXPECT_NEAR(Num(CellString(form->X, 2, 9).substr(6)), 3, 1e-5);
    EXPECT_EQ(CellString(form->X, 3, 9).substr(0, 6), "A(1)= ");
    EXPECT_NEAR(Num(CellString(form->X, 3, 9).substr(6)), 2, 1e-5);
    EXPECT_EQ(CellString(form->X, 4, 9).substr(0, 6), "B(1)= ");
    EXPECT_NEAR(Num(CellString(form->X, 4, 9).substr(6)), -1, 1e-5);
    EXPECT_EQ(CellString(form->X, 3, 0), " Yi Cos( 1 Wo(t+d))=");
    EXPECT_EQ(CellString(form->X, 4, 0), " Yi Sin( 1 Wo(t+d))=");
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_EQ(form->d->RowCount(), 5);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Series1->Count(), 8);

    // Sines only: the constant is B(0), first in the line.
    form->RG1->SetItemIndex(0);
    form->calcula->Click();
    // One kind of function needs one column for the harmonic instead of two.
    EXPECT_EQ(form->X->ColCount(), 4);
    EXPECT_EQ(CellString(form->X, 2, 9).substr(0, 6), "B(0)= ");
    EXPECT_TRUE(form->Memo1->Text().startsWith(U("A função periódica é : ")));

    // All Y 0: the first words alone.
    for (int i = 1; i <= 8; ++i) form->d->SetCells(i, 2, "0");
    // The sines-only choice is still active here.
    form->calcula->Click();
    EXPECT_EQ(form->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));

    // Empty cells at row 1 of point 3 and row 2 of point 5.
    form->d->SetCells(3, 1, "");
    form->d->SetCells(5, 2, "");
    form->calcula->Click();
    // Point 3 is bad as well, but the later bad cell becomes the current one.
    EXPECT_EQ(form->d->Col(), 5);
    EXPECT_EQ(form->d->Row(), 2);
    EXPECT_TRUE(dialogs->Records.empty());

    // Every abscissa equal: the cosine and constant columns coincide.
    form->RG1->SetItemIndex(1);
    // The same angle at every point gives the cosine column one repeated value, which cannot be
    // told apart from the constant, so the equations have no single solution.
    for (int i = 1; i <= 8; ++i) {
        form->d->SetCells(i, 1, "0");
        form->d->SetCells(i, 2, "1");
    }
    form->calcula->Click();
    EXPECT_EQ(form->Memo1->Text(), U("Não foi possível resolvel o sistema."));
    EXPECT_EQ(form->erro->Caption(), U("Não foi possível resolver o sistema."));
    EXPECT_FALSE(form->Grafico->isEnabled());
    // The calculated and residual rows of the previous fit have been removed, leaving the heading
    // and the two input rows.
    EXPECT_EQ(form->d->RowCount(), 3);
}

TEST_F(PeriOptTest, WorkspaceRoundTripAfterACalculation)
{
    // Cosines only with a shift: y = 3 + 2 cos(w (t + 1)), w = pi/4.
    form->p->SetValue(1);
    form->desl->SetValue(1);
    form->RG1->SetItemIndex(1);
    // The kind is chosen before the table is entered, because the default abscissas depend on it:
    // cosines alone get 0 to 3.5 in steps of 0.5.
    form->dEnter();
    for (int i = 1; i <= 8; ++i) {
        const double tt = (i - 1) * 0.5;
        // The values lie between 1 and 5, so the decimal point is again the second character.
        form->d->SetCells(i, 2, std::to_string(3 + 2 * std::cos(M_PI / 4 * (tt + 1))).replace(1, 1, ","));
    }
    form->calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    const std::string a1 = CellString(form->X, 3, 9);
    const QString memo = form->Memo1->Text();
    // indexOf returns -1 when the text is missing. The shift of 1 has to appear in the written
    // function.
    ASSERT_NE(memo.indexOf(U("(t+1))")), -1) << memo.toStdString();
    RoundTrip();
    // The choice of kind and the shift must come back with the table, since the coefficients have
    // no meaning without them.
    EXPECT_EQ(form->RG1->ItemIndex(), 1);
    EXPECT_EQ(form->desl->Value(), 1);
    EXPECT_EQ(form->p->Value(), 1);
    EXPECT_EQ(CellString(form->d, 2, 1), "0,5");
    // Label, abscissa, ordinate and one cosine column.
    EXPECT_EQ(form->X->ColCount(), 4);
    EXPECT_EQ(CellString(form->X, 3, 9), a1);
    EXPECT_EQ(form->Memo1->Text(), memo);
    ASSERT_TRUE(form->Grafico->isEnabled());
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Series1->Count(), 8);
    ASSERT_GT(form->Series2->Count(), 100);
    for (int i = 0; i < form->Series2->Count(); i += 50) {
        const double x = form->Series2->XValue(i);
        // The curve is compared with the function that produced the data, shift included. The
        // tolerance again allows for ordinates typed with six decimals.
        EXPECT_NEAR(form->Series2->YValue(i), 3 + 2 * std::cos(M_PI / 4 * (x + 1)), 1e-5) << x;
    }
}

}  // namespace
