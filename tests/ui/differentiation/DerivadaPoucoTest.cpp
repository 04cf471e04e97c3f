// The few-point and formula-table derivative windows from the menu: their
// catalogues, the formulas that fit a table at a point with their values,
// a stop during the one pump, refusals and faults, and a workspace round trip.
#include "TableWindowFixture.h"
#include "methods/differentiation/UDerivadaPouco.h"
#include "methods/differentiation/UDerivadaPouco2.h"
#include "numeric/FourValueRule.h"
#include "shell/Workspace.h"

namespace {

// D(column, row) reads the formula grid, whose column 4 holds the values. Expected formula texts
// are taken from the window's own catalogue by slot, so these tests check which formula lands in
// which row.
class DerivadaPoucoTest : public TableWindowTest<TfrmDerivadaPouco> {
protected:
    const char* Item() const override { return "DerivaoNumricaporDiferenasFinitasPoucosPontos1"; }
    // Row 0 is the heading, so the list starts at row 1 and its index 0 is the first formula.
    std::vector<std::string> Values() const
    {
        std::vector<std::string> v;
        for (int r = 1; r < form->d->RowCount(); ++r) v.push_back(D(4, r));
        return v;
    }
    std::string Texto(int slot) const { return form->LeFormula(slot).TextoFormula; }
};

TEST_F(DerivadaPoucoTest, NewWindowListsTheCatalogue)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmDerivadaPouco"));
    EXPECT_TRUE(form->windowTitle().endsWith(U("Derivação Numérica usando Diferenças Finitas - Poucos Pontos")));
    ASSERT_EQ(form->d->ColCount(), 5);
    ASSERT_EQ(form->d->RowCount(), 47);
    const char* heading[] = {"Seq.:", "Tipo:", "Derivada:", "Erro:", "Valor:"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(D(c, 0), heading[c]);
    EXPECT_EQ(D(0, 1), " 1 )");
    EXPECT_EQ(D(1, 1), "Ascendente");
    EXPECT_EQ(D(2, 1), "F\xC2\xB4(Xi) = [F(Xi+1)-F(Xi)] / h");
    EXPECT_EQ(D(3, 1), "0(h)");
    EXPECT_EQ(D(0, 46), " 46 )");
    // Row numbers do not follow slot numbers: the last row, 46, shows slot 24.
    EXPECT_EQ(D(2, 46), Texto(24));
    EXPECT_EQ(D(1, 46), "Descendente");
    for (const std::string& v : Values()) EXPECT_TRUE(v.empty());
}

TEST_F(DerivadaPoucoTest, FormulasThatFitAtTheMiddleOfFivePoints)
{
    // The catalogue slots expected in rows 1 to 12, in that order: row 1 shows slot 0, row 2 slot
    // 3, row 3 slot 8.
    const int positions[] = {0, 3, 8, 2, 5, 10, 13, 16, 22, 1, 4, 9};
    EnterTable(0, 4, 5, 1, {"0", "1", "8", "27", "64"});
    Point(2);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    // For x^3 at 2 the exact first derivative is 12, but the short formulas miss it: forward (27 -
    // 8) / 1 = 19, central (27 - 1) / 2 = 13, backward (8 - 1) / 1 = 7. These differing errors
    // reveal a formula placed in the wrong row.
    EXPECT_EQ(Values(), (std::vector<std::string>{"19", "10", "18", "13", "12", "12", "12", "6", "0", "7", "10", "6"}));
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(D(2, r), Texto(positions[r - 1])) << r;
    EXPECT_EQ(D(0, 12), " 12 )");
    EXPECT_EQ(D(1, 4), "Central");
    EXPECT_EQ(D(3, 5), "0(h^4)");
    EXPECT_EQ(form->d->Col(), 4);
    // Parado is true after a run that finished as well as after one that was stopped, so it does
    // not tell the two apart.
    EXPECT_TRUE(form->Parado);
    // Squares on the same rows.
    for (int p = 1; p <= 5; ++p) form->y->SetCells(p, 2, std::to_string((p - 1) * (p - 1)));
    Calcula();
    // Formulas of second order are exact on squares, so just the two-point ones are off the slope
    // 4: forward 9 - 4 = 5 and backward 4 - 1 = 3.
    EXPECT_EQ(Values(), (std::vector<std::string>{"5", "4", "2", "4", "4", "2", "2", "0", "0", "3", "4", "2"}));
    // The first point: the eight forward formulas.
    Point(0);
    Calcula();
    // At the first point nothing lies to the left, so central and backward formulas drop out.
    const int front[] = {0, 3, 6, 8, 11, 14, 17, 20};
    ASSERT_EQ(form->d->RowCount(), 9);
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(D(2, r), Texto(front[r - 1])) << r;
    // Entering the table grid empties the values only.
    form->yEnter();
    EXPECT_EQ(form->d->RowCount(), 9);
    EXPECT_EQ(D(2, 1), Texto(0));
    for (const std::string& v : Values()) EXPECT_TRUE(v.empty());
}

TEST_F(DerivadaPoucoTest, HalfStepAndTwoPoints)
{
    // The step is given as 0 and worked out from the limits: (2 - 0) / (5 - 1) = 0.5. A step other
    // than 1 also shows a wrong power of h in a divisor, which a step of 1 would hide.
    EnterTable(0, 2, 5, 0, {"0", "0,125", "1", "3,375", "8"});
    EXPECT_EQ(form->h->Value(), 0.5L);
    // Point takes an index counted from 0, not an abscissa: index 2 is x = 1 here, where the slope
    // of x^3 is 3.
    Point(2);
    Calcula();
    EXPECT_EQ(D(4, 5), "3");   // slot 5
    EXPECT_EQ(D(2, 5), Texto(5));
    // The third derivative: (8 - 2 * 3.375 + 2 * 0.125 - 0) / (2 * 0.5^3) = 1.5 / 0.25 = 6.
    EXPECT_EQ(D(4, 8), "6");   // slot 16
    EXPECT_EQ(D(2, 8), Texto(16));
    // With two points one formula fits at each end, forward at the first and backward at the last,
    // and both give (3 - 1) / 1 = 2.
    EnterTable(0, 1, 2, 0, {"1", "3"});
    Point(0);
    Calcula();
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(D(2, 1), Texto(0));
    Point(1);
    Calcula();
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(D(2, 1), Texto(1));
    EXPECT_EQ(D(4, 1), "2");
}

TEST_F(DerivadaPoucoTest, RefusalsAndAZeroStep)
{
    Calcula();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(FourValueMessage(FourValueAxis::Points)));
    // A refusal replaces the catalogue with the heading and one blank row numbered 1.
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(D(0, 1), " 1 )");
    EXPECT_EQ(D(2, 1), "");
    EXPECT_TRUE(form->Calcula->isEnabled());
    // n rounded to 0 with a step: no point to read.
    dialogs->Clear();
    Table(0, 1, 0, 0.5L);
    Calcula();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    // A zero step that reaches the formulas.
    dialogs->Clear();
    Table(0, 1, 2, 0);
    // Different values over a zero step give 2 / 0, a division by zero. Equal values, set further
    // down, give 0 / 0, which is reported as an invalid operation although no root is taken.
    form->y->SetCells(1, 2, "1");
    form->y->SetCells(2, 2, "3");
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    EXPECT_EQ(D(0, 1), " 1 )");
    dialogs->Clear();
    form->y->SetCells(2, 2, "1");
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Operação Inválida. Tipo raiz quadrada de números negativos."));
}

TEST_F(DerivadaPoucoTest, SairDuringThePumpStopsAndASecondOneCloses)
{
    EnterTable(0, 4, 5, 1, {"0", "1", "8", "27", "64"});
    Point(2);
    // The click arrives while the run is pumping events, so it asks for a stop and the window
    // survives.
    form->OnPump = [this] { form->Sair->Click(); };
    Calcula();
    ASSERT_FALSE(form.isNull());
    // The stop comes before any formula is listed, which leaves the blank grid of one row.
    EXPECT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(D(0, 1), " 1 )");
    EXPECT_TRUE(form->Parado);
    // With the hook gone and no run going, the next click on Sair closes the window.
    form->OnPump = nullptr;
    form->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(DerivadaPoucoTest, WorkspaceRoundTripAfterACalculation)
{
    EnterTable(0, 4, 5, 1, {"0", "1", "8", "27", "64"});
    Point(2);
    Calcula();
    const std::vector<std::string> values = Values();
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmDerivadaPouco*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->n->Value(), 5);
    EXPECT_EQ(CellString(form->y, 4, 2), "27");
    EXPECT_EQ(Shown(), U("2"));
    // The values are compared before any new calculation, so they must come from the saved grid.
    // The calculation after it then shows that the table and the point came back too.
    EXPECT_EQ(Values(), values);
    Calcula();
    EXPECT_EQ(Values(), values);
}

// In this window's grid the value is in column 5 and the formula text in column 6, unlike the
// few-point window with its value in column 4.
class DerivadaPouco2Test : public TableWindowTest<TfrmDerivadaPouco2> {
protected:
    const char* Item() const override { return "DerivaoNumricaporDiferenasFinitasFrmulas1"; }
};

TEST_F(DerivadaPouco2Test, CatalogueOfTheWholeTable)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmDerivadaPouco2"));
    // The total agrees with one formula for each table size n from 2 to 16, each order below n and
    // each place of the point in the table: the sum of n * (n - 1), 2 + 6 + ... + 240 = 1360.
    EXPECT_EQ(form->NFormulas(), 1360);
    EXPECT_EQ(form->MaxTermos(), 16);
    ASSERT_EQ(form->d->RowCount(), 1361);
    // Nine leading columns and 31 coefficients, for offsets -15 to +15; the coefficient of offset
    // k is in column 24 + k.
    ASSERT_EQ(form->d->ColCount(), 40);
    EXPECT_EQ(D(5, 0), "Valor:");
    EXPECT_EQ(D(9, 0), "Constante de F(Xi-15):");
    EXPECT_EQ(D(24, 0), "Constante de F(Xi):");
    EXPECT_EQ(D(39, 0), "Constante de F(Xi+15):");
    const std::vector<std::string> first = {" 1 )", "1", "2", "-1", "0", "", "F\xC2\xB4(Xi)=[F(Xi)-F(Xi-1)]/(h)",
                                            "1", "1"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(D(c, 1), first[static_cast<size_t>(c)]) << c;
    // The backward difference has -1 for F(Xi-1) in column 23 and 1 for F(Xi) in column 24; unused
    // offsets stay empty instead of showing 0.
    for (int c = 9; c < 40; ++c) EXPECT_EQ(D(c, 1), c == 23 ? "-1" : c == 24 ? "1" : "") << c;
    EXPECT_EQ(D(0, 1360), " 1360 )");
    EXPECT_EQ(D(1, 1360), "15");
    EXPECT_EQ(D(2, 1360), "16");
    EXPECT_EQ(D(3, 1360), "0");
    EXPECT_EQ(D(4, 1360), "15");
}

TEST_F(DerivadaPouco2Test, FormulasThatFitAThreePointTable)
{
    EnterTable(0, 2, 3, 1, {"0", "1", "4"});
    Point(1);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(form->d->RowCount(), 7);
    // For squares at 1: backward 1 - 0 = 1, forward 4 - 1 = 3, central (4 - 0) / 2 = 2, then the
    // second derivative 4 - 2 * 1 + 0 = 2 three times.
    const char* values[] = {"1", "3", "2", "2", "2", "2"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(D(5, r), values[r - 1]) << r;
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(D(6, r), "F\xC2\xB4\xC2\xB4(Xi)=[F(Xi+1)-2*F(Xi)+F(Xi-1)]/(h^2)") << r;
    EXPECT_EQ(D(2, 4), "3");
    // Rows 5 and 6 are four-point formulas whose outermost coefficient is zero. They reduce to the
    // three-term formula of row 4, so they fit a table of three points.
    EXPECT_EQ(D(2, 5), "4");
    EXPECT_EQ(D(2, 6), "4");
    EXPECT_EQ(form->d->Col(), 5);
    Point(0);
    Calcula();
    ASSERT_EQ(form->d->RowCount(), 4);
    // At 0 the two-point formula gives 1 - 0 = 1, the three-point one the exact slope (4 * 1 - 4)
    // / 2 = 0, and the second derivative is 2.
    EXPECT_EQ(D(5, 1), "1");
    EXPECT_EQ(D(5, 2), "0");
    EXPECT_EQ(D(5, 3), "2");
    form->yEnter();
    // Entering the table empties the value but keeps the row, whose order 2 is still shown.
    EXPECT_EQ(D(5, 3), "");
    EXPECT_EQ(D(1, 3), "2");
}

TEST_F(DerivadaPouco2Test, StopRefusalAndZeroStep)
{
    EnterTable(0, 2, 3, 1, {"0", "1", "4"});
    Point(1);
    form->OnPump = [this] { form->Sair->Click(); };
    Calcula();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(D(0, 1), " 1 )");
    // The hook must go before the next calculations, or a pump in them would click Sair again.
    form->OnPump = nullptr;
    Table(0, 0, 0, 0);
    Calcula();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(FourValueMessage(FourValueAxis::Points)));
    EXPECT_EQ(form->d->RowCount(), 2);
    dialogs->Clear();
    Table(0, 1, 2, 0);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    form->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
