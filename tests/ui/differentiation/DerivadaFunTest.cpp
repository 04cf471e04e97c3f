// The window of derivatives of a typed function by Ridders' extrapolation:
// the defaults, its exit rules, a zero step, the parser's refusals, a long
// calculation stopped with Sair, and a workspace round trip.
#include "IntegrationFixture.h"
#include "methods/differentiation/UDerivadaFun.h"
#include "platform/NumberText.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"

namespace {

// The window is driven as a user would: Calcula() clicks its button, and results are read back as
// text from the memo and the table, so wording and layout are checked along with the numbers.
class DerivadaFunTest : public IntegrationTest<TfrmDerivadaFun> {
protected:
    const char* Item() const override { return "DerivaoNumricadadaaFunohdecrescente1"; }
    QStringList MemoLines() const { return form->l->Lines(); }
    void Calcula() { form->Calcula->Click(); }
    // The value of a derivative line of order k.
    static Extended Valor(const QString& line, int k)
    {
        // The 27 spaces are part of the line's layout. A wrong prefix is only recorded as a
        // failure, and the conversion still runs on whatever follows that length.
        const std::string prefix = std::string(27, ' ') + "Derivada " + std::to_string(k) + ".a:";
        EXPECT_TRUE(line.toStdString().rfind(prefix, 0) == 0) << line.toStdString();
        return StrToFloat(line.toStdString().substr(prefix.size()));
    }
};

TEST_F(DerivadaFunTest, DefaultsOnTheSineAtZero)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmDerivadaFun"));
    EXPECT_EQ(form->funcao->Text(), QStringLiteral("SIN( X )"));
    EXPECT_EQ(form->Calcula->objectName(), QStringLiteral("Calculo"));
    // Two heading lines stand in the memo before any calculation, so the first result line has
    // index 2 and the derivative of order k, in a first run, index 2 + k.
    ASSERT_EQ(MemoLines().size(), 2);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_EQ(form->interpolado->Caption(), U("Valor da Função:0"));
    const QStringList l = MemoLines();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2], U("1)  X = 0              Valor da Função Y = 0   "));
    // The derivatives of the sine at 0 are cos 0 = 1, -sin 0 = 0 and -cos 0 = -1. The tolerance
    // widens with the order because repeated differences lose digits.
    EXPECT_NEAR(static_cast<double>(Valor(l[3], 1)), 1, 1e-7);
    EXPECT_NEAR(static_cast<double>(Valor(l[4], 2)), 0, 1e-5);
    EXPECT_NEAR(static_cast<double>(Valor(l[5], 3)), -1, 1e-4);
    // The tableau of the first derivative: four rows.
    ASSERT_EQ(form->y->RowCount(), 5);
    ASSERT_EQ(form->y->ColCount(), 5);
    EXPECT_EQ(CellString(form->y, 0, 0), "Tabela:");
    EXPECT_EQ(CellString(form->y, 0, 1), "h=0,1");
    EXPECT_EQ(CellString(form->y, 4, 0), "Nível - 4 : ");
    // CellString takes the column first. The tableau is triangular: level 2 has no entry in the
    // row of the first step, while level 4 has one in the fourth row.
    EXPECT_EQ(CellString(form->y, 2, 1), "");
    EXPECT_FALSE(CellString(form->y, 4, 4).empty());
    // The count is exact, 424 in all, so a change in the amount of work fails here even when the
    // derivatives stay within their tolerances.
    EXPECT_EQ(form->Evaluations(), 8 + 32 + 384);
    // A second calculation is numbered 2) and the first stays.
    Calcula();
    // A further run adds four lines, the value and three derivatives: 6 + 4 = 10, with its first
    // line at index 6.
    EXPECT_EQ(MemoLines().size(), 10);
    EXPECT_TRUE(MemoLines()[6].startsWith(U("2)  X = 0")));
    EXPECT_EQ(MemoLines()[2], l[2]);
    for (QWidget* w : std::initializer_list<QWidget*>{form->u, form->funcao, form->passo})
        EXPECT_TRUE(w->isEnabled());
}

TEST_F(DerivadaFunTest, ExitRulesOfTheFields)
{
    // The exit handler is called through a member pointer, so the rule is tested without moving
    // the focus.
    struct Case {
        TRxCalcEdit* field;
        void (TfrmDerivadaFun::*output)();
        Extended before, after;
    };
    // An order below 1 becomes 1, a constant not above 1 becomes 1.4, and a step loses its sign. A
    // zero step is kept, and the calculation has to cope with it.
    const Case cases[] = {
        {form->nDer, &TfrmDerivadaFun::nDerExit, 0, 1},
        {form->nDer, &TfrmDerivadaFun::nDerExit, -2, 1},
        {form->nDer, &TfrmDerivadaFun::nDerExit, 2, 2},
        {form->Constante, &TfrmDerivadaFun::ConstanteExit, 0.5L, 1.4L},
        {form->Constante, &TfrmDerivadaFun::ConstanteExit, 1, 1.4L},
        {form->Constante, &TfrmDerivadaFun::ConstanteExit, 1.0001L, 1.0001L},
        {form->passo, &TfrmDerivadaFun::passoExit, -0.1L, 0.1L},
        {form->passo, &TfrmDerivadaFun::passoExit, 0, 0},
    };
    for (const Case& c : cases) {
        c.field->SetValue(c.before);
        (form->*c.output)();
        EXPECT_EQ(c.field->Value(), c.after) << static_cast<double>(c.before);
    }
}

TEST_F(DerivadaFunTest, HalfOrdersRoundToEven)
{
    form->nDer->SetDecimalPlaces(1);
    // 2.5 goes to the even 2 and 3.5 to the even 4. Rounding halves up would give 3 and 4, so 2.5
    // is the case that tells the two rules apart.
    form->nDer->SetValue(2.5L);
    Calcula();
    // Two headings, one value line and two derivatives make 5; the next run adds one value line
    // and four derivatives.
    EXPECT_EQ(MemoLines().size(), 5);
    form->nDer->SetValue(3.5L);
    Calcula();
    EXPECT_EQ(MemoLines().size(), 5 + 5);
    EXPECT_TRUE(MemoLines().last().startsWith(U(std::string(27, ' ') + "Derivada 4.a:")));
}

TEST_F(DerivadaFunTest, ZeroStepGivesNotANumberAndTheSmallGrid)
{
    form->passo->SetValue(0);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    const QStringList l = MemoLines();
    ASSERT_EQ(l.size(), 6);
    // A zero step raises no message: each order still gets its line, with not-a-number as its
    // value.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(l[2 + k], U(std::string(27, ' ') + "Derivada " + std::to_string(k) + ".a:" + F(NAN)));
    // One heading row and one level remain, and the single inner cell stays empty.
    ASSERT_EQ(form->y->RowCount(), 2);
    ASSERT_EQ(form->y->ColCount(), 2);
    EXPECT_EQ(CellString(form->y, 0, 1), "h=0");
    EXPECT_EQ(CellString(form->y, 1, 0), "Nível - 1 : ");
    EXPECT_EQ(CellString(form->y, 1, 1), "");
}

TEST_F(DerivadaFunTest, FormulasTheParserRefuses)
{
    struct Case {
        const char* formula;
        const char* begin;
    };
    const Case cases[] = {
        {"", "Operação Inválida. Tipo raiz quadrada de números negativos."},
        {"SIN(X", "Parênteses desigual"},
        {"Y*2", "Erro na expressão matemática: "},
    };
    for (const Case& c : cases) {
        // Clearing first makes record 0 belong to the formula of this pass.
        dialogs->Clear();
        form->funcao->SetText(U(c.formula));
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u) << c.formula;
        EXPECT_TRUE(dialogs->Exceptions()[0].startsWith(U(c.begin))) << dialogs->Exceptions()[0].toStdString();
        EXPECT_TRUE(form->funcao->isEnabled());
        EXPECT_TRUE(form->Calcula->isEnabled());
        // A refused formula must leave no parser behind in the window.
        EXPECT_EQ(form->Parser(), nullptr);
    }
    // The records left after the loop are those of the last case, "Y*2", whose message also ends
    // with the reason.
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
}

TEST_F(DerivadaFunTest, LongCalculationStoppedWithSair)
{
    form->nDer->SetValue(12);
    bool asked = false;
    form->OnCadence = [&] {
        // The hook can run again before the calculation has unwound, so the flag keeps Sair to a
        // single click.
        if (!asked) {
            asked = true;
            form->Sair->Click();
        }
    };
    Calcula();
    // During a run Sair asks for a stop and leaves the window open; the same button closes it once
    // no run is going.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(asked);
    EXPECT_EQ(MemoLines().last(), U("Processamento Interrompido."));
    // The orders finished before the stop are listed, no other.
    for (const QString& line : MemoLines()) EXPECT_FALSE(line.contains(U("Derivada 12.a")));
    form->OnCadence = nullptr;
    form->Sair->Click();
    QCoreApplication::processEvents();
    // Closing deletes the window later, so the events and the pending deletions must run before
    // the pointer is seen to be null.
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(DerivadaFunTest, WorkspaceRoundTripAfterACalculation)
{
    form->funcao->SetText(QStringLiteral("X^3"));
    form->u->SetValue(2);
    Calcula();
    const QStringList rows = MemoLines();
    const std::string table = CellString(form->y, 1, 1);
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    // Opening the workspace replaces the window, so form has to be taken again from the active
    // subwindow before it is used.
    form = qobject_cast<TfrmDerivadaFun*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->funcao->Text(), QStringLiteral("X^3"));
    EXPECT_EQ(form->u->Value(), 2);
    EXPECT_EQ(form->passo->Value(), 0.1L);
    EXPECT_EQ(CellString(form->y, 1, 1), table);
    ASSERT_EQ(MemoLines().size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(MemoLines()[i].trimmed(), rows[i].trimmed());
    Calcula();
    // The new run ends with orders 1, 2 and 3, so the first derivative is third from the end. For
    // X^3 at 2 it is 3 * 2^2 = 12.
    EXPECT_NEAR(static_cast<double>(Valor(MemoLines()[MemoLines().size() - 3], 1)), 12, 1e-6);
}

}  // namespace
