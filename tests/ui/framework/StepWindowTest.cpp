// The step-window base on a small kernel that counts passes up to an end:
// one pass per click in step mode, a whole run otherwise, the finished run
// keeping "&Calcula >>" disabled until "R&einicia", a stop during a run, and a
// fault that leaves the pass undone.
#include "framework/StepWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class JanelaPassos : public TStepWindow {
public:
    JanelaPassos() : TStepWindow(WindowShape{false, false, {}})
    {
        d = MakeResultGrid(TabPrincipal, "t", QRect(0, 40, 300, 200));
        d->SetColCount(2);
        d->SetRowCount(2);
        PlaceStepControl(BBOrigem, TabPrincipal, QRect(100, 0, 90, 24));
        PlaceStepControl(cBPasso, TabPrincipal, QRect(200, 0, 160, 20));
    }
    int feitos = 0;        // passes done
    int fim = 5;           // the run ends at this pass
    int falhaEm = 0;       // this pass divides by zero (0: none)
    int comecos = 0;
    std::string rotulo;

protected:
    void StepBeginClick() override { ++comecos; }
    bool StepPass() override
    {
        if (feitos + 1 == falhaEm) throw EZeroDivide();
        ++feitos;
        d->SetRowCount(feitos + 1);
        d->SetCells(1, feitos, FormataNumero(feitos));
        return feitos < fim;
    }
    bool StepFinished() const override { return feitos >= fim; }
    void StepRestart() override
    {
        feitos = 0;
        d->SetRowCount(2);
    }
    void ShowStepLabels() override { rotulo = "passos: " + std::to_string(feitos); }
    int StepNumber() const override { return feitos; }
};

TEST(TStepWindow, StepModeRunsOnePassPerClickAndAFinishedRunWaitsForRestart)
{
    JanelaPassos j;
    EXPECT_EQ(j.Passo, j.Calcula);
    EXPECT_EQ(j.Passo->objectName(), QStringLiteral("Passo"));
    EXPECT_EQ(j.BBOrigem->Caption(), QStringLiteral("R&einicia"));
    EXPECT_FALSE(j.BBOrigem->isEnabled());
    EXPECT_EQ(j.cBPasso->Caption(), QString::fromUtf8("Execução Passo a Passo"));

    j.cBPasso->SetChecked(true);
    j.Passo->Click();
    j.Passo->Click();
    EXPECT_EQ(j.feitos, 2);
    EXPECT_EQ(j.comecos, 2);
    EXPECT_EQ(j.rotulo, "passos: 2");
    EXPECT_TRUE(j.BBOrigem->isEnabled());
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_TRUE(j.Parado);

    j.cBPasso->SetChecked(false);
    j.Passo->Click();
    EXPECT_EQ(j.feitos, 5);
    EXPECT_FALSE(j.Passo->isEnabled()) << "a finished run cannot go on";
    j.Passo->Click();
    EXPECT_EQ(j.feitos, 5);
    EXPECT_EQ(j.d->CellUtf8(1, 5), "5");

    j.BBOrigem->Click();
    EXPECT_EQ(j.feitos, 0);
    EXPECT_FALSE(j.BBOrigem->isEnabled());
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_EQ(j.rotulo, "passos: 0");
}

TEST(TStepWindow, AStopEndsTheClickAfterItsPassAndAFaultLeavesThePassUndone)
{
    TDialogRecorderScope dialogos;
    JanelaPassos j;
    j.fim = 1000;
    j.OnPasso = [&j](int passo) {
        if (passo == 3) j.SairClick();  // while running: only a stop request
    };
    j.Passo->Click();
    EXPECT_EQ(j.feitos, 3);
    EXPECT_TRUE(j.Parado);
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    j.OnPasso = nullptr;
    j.falhaEm = 5;
    try {
        j.CalculaClick();
        ADD_FAILURE() << "the fault was not raised";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message, MensagemErroMat(TErroMat::ZeroDivide));
    }
    EXPECT_EQ(j.feitos, 4) << "the pass that faulted did not happen";
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_TRUE(j.Parado);
    EXPECT_FALSE(j.Calculating());
    EXPECT_EQ(j.rotulo, "passos: 4");
}

}  // namespace
