/*
 * Drives the two windows that solve systems of nonlinear equations, Newton-Raphson and Brown,
 * through their own controls, and checks what the user would then see: grid cells, status caption,
 * buttons and dialogs. Each test opens its window through the shell fixture, edits the count or
 * the cells, and clicks Passo. Dialogs and exceptions raised by those clicks land in a recorder
 * that lasts for the whole test, so a test that counts them clears it between runs. Grid cells are
 * addressed column first, then row, with labels in column 0.
 */
#include "CellInk.h"
#include "ShellFixture.h"
#include "TextFits.h"
#include "methods/roots/UBrown.h"
#include "methods/roots/UNewtonRaphson.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "numeric/TableSink.h"
#include <QMdiSubWindow>
#include <QPointer>
#include <cmath>
#include <string>
#include <vector>

namespace {

class SystemWindowTest : public ShellTest {
protected:
    static Extended Num(const TStringGrid* g, int c, int r)
    {
        // Starting from NaN means that a cell whose text leaves the value unset also fails the
        // caller's EXPECT_NEAR, since no comparison with NaN holds.
        Extended v = NAN;
        EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v)) << c << "," << r << ": " << g->CellUtf8(c, r);
        return v;
    }
    std::vector<QString> Exceptions() { return dialogs->Exceptions(); }

    TDialogRecorderScope dialogs;
};

constexpr const char* kNewtonRaphson = "NtododeNewtonRaphsonSistemasNoLineares1";
constexpr const char* kBrown = "MtododeBrownSistemasNoLineares1";

TEST_F(SystemWindowTest, NewtonRaphsonDefaultConvergesAtIterationFive)
{
    // The same result has to come from one click that runs to the end and from five clicks that
    // advance one iteration each.
    for (bool stepByStep : {false, true}) {
        auto* w = OpenWindow<TfrmNewtonRaphson>(kNewtonRaphson);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->cBPasso->Checked());
        EXPECT_FALSE(w->Reiniciar->isEnabled());
        w->cBPasso->SetChecked(stepByStep);
        for (int clique = 0; clique < (stepByStep ? 5 : 1); ++clique) w->Passo->Click();
        EXPECT_TRUE(Exceptions().empty());
        // Column 0 holds the names and column 1 the starting values, so iteration n stands in
        // column n + 1: five iterations give 7 columns, the last being column 6.
        ASSERT_EQ(w->It->ColCount(), 7) << stepByStep;
        EXPECT_EQ(w->It->CellUtf8(1, 0), " 0 - ");
        EXPECT_EQ(w->It->CellUtf8(2, 0), " 1 - ");
        EXPECT_EQ(w->It->CellUtf8(6, 0), " 5 - ");
        EXPECT_EQ(w->It->CellUtf8(1, 3), "3");
        EXPECT_NEAR(static_cast<double>(Num(w->It, 6, 1)), 1.20003, 1e-5);
        EXPECT_NEAR(static_cast<double>(Num(w->It, 6, 2)), 2.499996, 1e-6);
        EXPECT_NEAR(static_cast<double>(Num(w->It, 6, 3)), 3.6999997, 1e-7);
        EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Iteracao=5 <<FIM.>> "));
        EXPECT_FALSE(w->Passo->isEnabled());
        EXPECT_TRUE(w->Parado);
        // "&Reiniciar" returns to Ready with the same inputs.
        w->Reiniciar->Click();
        EXPECT_TRUE(w->Passo->isEnabled());
        EXPECT_EQ(w->It->ColCount(), 2);
        EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Inicio"));
        EXPECT_EQ(w->Va->CellUtf8(0, 2), "y");
    }
}

TEST_F(SystemWindowTest, NewtonRaphsonRefusals)
{
    auto* w = OpenWindow<TfrmNewtonRaphson>(kNewtonRaphson);
    ASSERT_TRUE(w);
    w->SE1->SetValue(1);
    // The handler is called directly after the value is set. The refusal leaves the derivative
    // grid at 4 columns, one for labels and three for variables.
    w->SE1Exit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis do Sistema deve ser maior que 1."));
    EXPECT_EQ(w->Der->ColCount(), 4);
    w->SE1->SetValue(3);
    struct Case {
        const char* name1;
        const char* name3;
        const char* message;
    } cases[] = {
        {"X", "x", "Nome da variável duplicada.(X)"},
        {"1a", "z", "Nome da variável inválida.(1a)"},
    };
    // Row 2 keeps its default name throughout. "X" against "x" shows that names differing only in
    // case count as duplicates. The recorder is not cleared between cases, hence the look at the
    // last exception only.
    for (const Case& c : cases) {
        w->Va->SetCells(0, 1, c.name1);
        w->Va->SetCells(0, 3, c.name3);
        w->Passo->Click();
        ASSERT_FALSE(Exceptions().empty());
        EXPECT_EQ(Exceptions().back(), U(c.message));
        EXPECT_EQ(w->Run().NumIteracao(), 0);
    }
    // An all-zero row of the Jacobian.
    w->Va->SetCells(0, 1, "x");
    w->Va->SetCells(0, 3, "z");
    // The column index runs over the variables while row 2 stays fixed, so the second equation has
    // no slope in any variable and the linear system is singular whatever the starting point.
    for (int j = 1; j <= 3; ++j) w->Der->SetCells(j, 2, "0");
    w->Passo->Click();
    EXPECT_EQ(Exceptions().back(), U("Não foi possível resolver o sistema."));
    EXPECT_EQ(w->It->ColCount(), 3);  // the new column stays, empty
    // A size whose grids would pass the cap is refused before they change.
    w->SE1->SetValue(5000);
    // Called directly, the handler lets the exception reach the test; the same kind of refusal
    // during a click is read from the recorder instead.
    EXPECT_THROW(w->SE1Exit(), Exception);
    EXPECT_EQ(w->Der->ColCount(), 4);
}

// A count typed and not left (the button pressed by its key) gets the
// refusals leaving the field gives; it used to size the run's arrays, and a
// negative count reached the user as the library's text.
TEST_F(SystemWindowTest, NewtonRaphsonRefusesACountTypedButNotLeft)
{
    auto* w = OpenWindow<TfrmNewtonRaphson>(kNewtonRaphson);
    ASSERT_TRUE(w);
    for (const char* text : {"-5", "1"}) {
        SCOPED_TRACE(text);
        dialogs->Clear();
        // Only the text changes here. DoExit is left out on purpose, so the click itself has to
        // find the bad count.
        w->SE1->SetText(QString::fromLatin1(text));
        w->Passo->Click();
        EXPECT_TRUE(Exceptions().empty());
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis do Sistema deve ser maior que 1."));
        EXPECT_EQ(w->Run().NumIteracao(), 0);
        EXPECT_TRUE(w->SE1->isEnabled());
        EXPECT_TRUE(w->Passo->isEnabled());
        EXPECT_EQ(w->It->ColCount(), 2);
    }
    dialogs->Clear();
    w->SE1->SetText(QStringLiteral("5000"));
    w->Passo->Click();
    // 5000 passes the "greater than 1" check and is stopped by the table cap, which arrives as an
    // exception and not as a message.
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(Exceptions()[0], U(kTableCapMessage));
    EXPECT_EQ(w->Run().NumIteracao(), 0);
    // The default system still converges once the count is back and left.
    dialogs->Clear();
    w->SE1->SetText(QStringLiteral("3"));
    w->SE1->DoExit();
    w->Passo->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Iteracao=5 <<FIM.>> "));
}

TEST_F(SystemWindowTest, NewtonRaphsonSairStopsARunThatCannotConverge)
{
    auto* w = OpenWindow<TfrmNewtonRaphson>(kNewtonRaphson);
    ASSERT_TRUE(w);
    // QPointer turns null when the window is destroyed, which lets the test tell a stopped run
    // from a closed window.
    QPointer<TfrmNewtonRaphson> window(w);
    w->SE1->SetValue(2);
    w->SE1Exit();
    w->Va->SetCells(0, 1, "x");
    w->Va->SetCells(1, 1, "0");
    w->Va->SetCells(0, 2, "y");
    w->Va->SetCells(1, 2, "2");
    // From x = 0 the Newton step is 0 - 2/(-2) = 1, and from x = 1 it is 1 - 1/1 = 0, so the
    // iteration repeats for ever. The second equation starts at its root, y = 2, and stays there.
    w->fu->SetCells(1, 1, "x^3 - 2*x + 2");
    w->fu->SetCells(1, 2, "y - 2");
    w->Der->SetCells(1, 1, "3*x^2 - 2");
    w->Der->SetCells(2, 1, "0");
    w->Der->SetCells(1, 2, "0");
    w->Der->SetCells(2, 2, "1");
    int steps = 0;
    w->OnStep = [&](int k) {
        steps = k;
        // This click comes from inside the run started by Passo. It ends the run after step 50 and
        // leaves the window open.
        if (k == 50) w->Sair->Click();
    };
    w->Passo->Click();
    EXPECT_TRUE(Exceptions().empty());
    EXPECT_EQ(steps, 50);
    EXPECT_TRUE(window);
    // Labels, starting values and 50 iterations make 52 columns. Even iterations give 0 and odd
    // ones 1, so column 51 (iteration 50) shows 0 and column 50 shows 1.
    EXPECT_EQ(w->It->ColCount(), 52);
    // x cycles between 0 and 1.
    EXPECT_EQ(w->It->CellUtf8(51, 1), "0");
    EXPECT_EQ(w->It->CellUtf8(50, 1), "1");
    EXPECT_TRUE(w->Passo->isEnabled());
    w->OnStep = nullptr;
    // With no run in progress, the same button closes the window. Pending events and deletions
    // must be processed before the pointer is checked.
    w->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_FALSE(window);
}

TEST_F(SystemWindowTest, BrownDefaultAndSingularSystem)
{
    auto* w = OpenWindow<TfrmBrown>(kBrown);
    ASSERT_TRUE(w);
    w->Passo->Click();
    EXPECT_TRUE(Exceptions().empty());
    const QStringList rows = w->Memo1->Lines();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[rows.size() - 2], U("Número de Iterações:4."));
    EXPECT_EQ(rows.back(), U("Solução Encontrada."));
    EXPECT_EQ(w->LStatus->Caption(), U("Número de Iterações:4. Fim."));
    const double expected[] = {1.04065, 1.97240, 2.74505, 3.97897};
    for (int k = 1; k <= 4; ++k) {
        // Names count from zero while rows count from one: row 1 is x0 and row 4 is x3.
        EXPECT_EQ(w->It->CellUtf8(0, k), "x" + std::to_string(k - 1));
        EXPECT_NEAR(static_cast<double>(Num(w->It, 1, k)), expected[k - 1], 5e-6) << k;
    }
    EXPECT_TRUE(w->Passo->isEnabled());

    // An iteration limit of 1 does nothing.
    w->IterMax->SetValue(1);
    w->Memo1->Clear();
    w->Passo->Click();
    // Joining the lines accepts both no lines at all and a single blank one.
    EXPECT_TRUE(w->Memo1->Lines().join(QString()).isEmpty());

    // A constant first formula with the protocol on.
    w->IterMax->SetValue(25);
    w->cBPasso->SetChecked(true);
    // A constant has zero derivatives in every variable, so the first linearised equation offers
    // no pivot.
    w->fu->SetCells(1, 1, "5");
    w->Passo->Click();
    EXPECT_EQ(w->Memo1->Lines(), (QStringList{QString(), U("Iteração: 1"), U(" Matriz Jacobiana Singular!"),
                                              U("Sistema Linearizado Singular."), U("Sem Solução.")}));
    EXPECT_EQ(w->LStatus->Caption(), U("Sem Solução. Erro."));
    // The first run had put about 1.04065 in this cell; a failed run must not leave it there as if
    // it were a solution.
    EXPECT_EQ(w->It->CellUtf8(1, 1), "");
}

TEST_F(SystemWindowTest, TextsAndCellsFit)
{
    auto* nr = OpenWindow<TfrmNewtonRaphson>(kNewtonRaphson);
    ASSERT_TRUE(nr);
    nr->Passo->Click();
    QCoreApplication::processEvents();
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // texts that are cut. The run comes first so that its results are measured too.
    EXPECT_EQ(textfits::CutTexts(nr), std::vector<std::string>{});
    for (TStringGrid* g : {nr->Va, nr->fu, nr->Der}) EXPECT_EQ(cellink::ClippedCells(g), std::vector<std::string>{});
    auto* b = OpenWindow<TfrmBrown>(kBrown);
    ASSERT_TRUE(b);
    b->Passo->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(textfits::CutTexts(b), std::vector<std::string>{});
    for (TStringGrid* g : {b->Va, b->fu, b->It}) EXPECT_EQ(cellink::ClippedCells(g), std::vector<std::string>{});
}

} // namespace
