// The step-window base on a small kernel that counts passes up to an end:
// one pass per click in step mode, a whole run otherwise, the finished run
// keeping "&Calcula >>" disabled until "R&einicia", a stop during a run, and a
// fault that leaves the pass undone. Then the protocol on a group's own base:
// a restart the window enables itself and that stays enabled, a refused
// restart, a pump at the window's cadence and the window's end of a click.
#include "framework/StepWindow.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

class StepsWindow : public StepWindow {
public:
    StepsWindow() : StepWindow(WindowShape{false, false, {}})
    {
        d = MakeResultGrid(MainTab, "t", QRect(0, 40, 300, 200));
        d->SetColCount(2);
        d->SetRowCount(2);
        PlaceStepControl(BBOrigem, MainTab, QRect(100, 0, 90, 24));
        PlaceStepControl(cBPasso, MainTab, QRect(200, 0, 160, 20));
    }
    int doneCount = 0;        // passes done
    int lastPass = 5;           // the run ends at this pass
    int failAt = 0;       // this pass divides by zero (0: none)
    int starts = 0;
    int stops = 0;       // clicks a stop ended
    std::string label;

protected:
    void StepBeginClick() override { ++starts; }
    bool StepPass() override
    {
        if (doneCount + 1 == failAt) throw EZeroDivide();
        ++doneCount;
        d->SetRowCount(doneCount + 1);
        d->SetCells(1, doneCount, FormataNumero(doneCount));
        return doneCount < lastPass;
    }
    bool StepFinished() const override { return doneCount >= lastPass; }
    void StepRestart() override
    {
        doneCount = 0;
        d->SetRowCount(2);
    }
    void ShowStepLabels() override { label = "passos: " + std::to_string(doneCount); }
    int StepNumber() const override { return doneCount; }
    void StepStopped() override { ++stops; }
};

TEST(StepWindow, StepModeRunsOnePassPerClickAndAFinishedRunWaitsForRestart)
{
    StepsWindow j;
    EXPECT_EQ(j.Passo, j.Calcula);
    EXPECT_EQ(j.Passo->objectName(), QStringLiteral("Passo"));
    EXPECT_EQ(j.BBOrigem->Caption(), QStringLiteral("R&einicia"));
    EXPECT_FALSE(j.BBOrigem->isEnabled());
    EXPECT_EQ(j.cBPasso->Caption(), QString::fromUtf8("Execução Passo a Passo"));

    j.cBPasso->SetChecked(true);
    j.Passo->Click();
    j.Passo->Click();
    EXPECT_EQ(j.doneCount, 2);
    EXPECT_EQ(j.starts, 2);
    EXPECT_EQ(j.label, "passos: 2");
    EXPECT_EQ(j.stops, 0) << "the step box ends a click without a stop";
    EXPECT_TRUE(j.BBOrigem->isEnabled());
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_TRUE(j.Parado);

    j.cBPasso->SetChecked(false);
    j.Passo->Click();
    EXPECT_EQ(j.doneCount, 5);
    EXPECT_FALSE(j.Passo->isEnabled()) << "a finished run cannot go on";
    j.Passo->Click();
    EXPECT_EQ(j.doneCount, 5);
    EXPECT_EQ(j.d->CellUtf8(1, 5), "5");

    j.BBOrigem->Click();
    EXPECT_EQ(j.doneCount, 0);
    EXPECT_FALSE(j.BBOrigem->isEnabled());
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_EQ(j.label, "passos: 0");
}

TEST(StepWindow, AStopEndsTheClickAfterItsPassAndAFaultLeavesThePassUndone)
{
    TDialogRecorderScope dialogs;
    StepsWindow j;
    j.lastPass = 1000;
    j.OnStep = [&j](int step) {
        if (step == 3) j.SairClick();  // while running: only a stop request
    };
    j.Passo->Click();
    EXPECT_EQ(j.doneCount, 3);
    EXPECT_EQ(j.stops, 1);
    EXPECT_EQ(j.label, "passos: 3");
    EXPECT_TRUE(j.Parado);
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // "R&einicia" during a run stops it after its pass too.
    j.BBOrigem->Click();
    j.OnStep = [&j](int step) {
        if (step == 2) j.BBOrigem->Click();
    };
    j.Passo->Click();
    EXPECT_EQ(j.stops, 2);
    EXPECT_EQ(j.doneCount, 0);
    EXPECT_TRUE(j.Passo->isEnabled());

    j.OnStep = nullptr;
    j.failAt = 5;
    try {
        j.CalculaClick();
        ADD_FAILURE() << "the fault was not raised";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message, MensagemErroMat(MathError::ZeroDivide));
    }
    EXPECT_EQ(j.doneCount, 4) << "the pass that faulted did not happen";
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_TRUE(j.Parado);
    EXPECT_FALSE(j.Calculating());
    EXPECT_EQ(j.label, "passos: 4");
}

// A group's base with a constructor argument of its own.
class GroupBase : public MethodWindow {
public:
    explicit GroupBase(int mark) : MethodWindow(WindowShape{false, false, {}}), Mark(mark) {}
    int Mark;
};

class GroupWindow : public StepWindowOn<GroupBase> {
public:
    GroupWindow()
        : StepWindowOn<GroupBase>(StepControls{"Btn1", "Reinicia", "cBPasso", "&Reinicia", false, false}, 7)
    {
        PlaceStepControl(BBOrigem, MainTab, QRect(100, 0, 90, 24));
        PlaceStepControl(cBPasso, MainTab, QRect(200, 0, 160, 20));
    }
    int doneCount = 0;
    int lastPass = 6;
    bool refusal = false;         // the next pass refuses to start the run
    bool restartMay = true;    // "&Reinicia" may restart now
    int failAtEnd = 0;          // the pass that ends the run faults after it
    int stepEndClicks = 0;
    bool refusedIt = false;

protected:
    bool StepPass() override
    {
        refusedIt = refusal;
        if (refusal) return false;
        ++doneCount;
        BBOrigem->setEnabled(true);  // the run has begun
        if (doneCount >= lastPass && failAtEnd) throw EOverflow();
        return doneCount < lastPass;
    }
    bool StepFinished() const override { return doneCount >= lastPass; }
    bool StepRestartAllowed() override { return restartMay; }
    void StepRestart() override { doneCount = 0; }
    int StepNumber() const override { return doneCount; }
    // A pump after every third pass, none after a refused one.
    bool StepPumpDue() const override { return !refusedIt && doneCount % 3 == 0; }
    TStringGrid* StepGrid() const override { return nullptr; }
    void StepEndClick() override { ++stepEndClicks; }
};

TEST(StepWindowOn, TheProtocolOnAGroupsBaseWithTheWindowsRestartAndCadence)
{
    TDialogRecorderScope dialogs;
    // Every pump lets the events run: the clock moves on a second per look.
    long long now = 0;
    Application::SetPumpClock([&] { return now += 1000; });
    GroupWindow j;
    EXPECT_EQ(j.Mark, 7);
    EXPECT_EQ(j.Passo->objectName(), QStringLiteral("Btn1"));
    EXPECT_EQ(j.BBOrigem->objectName(), QStringLiteral("Reinicia"));
    EXPECT_EQ(j.BBOrigem->Caption(), QStringLiteral("&Reinicia"));
    EXPECT_FALSE(j.BBOrigem->isEnabled());

    // A click the window refuses leaves "&Reinicia" disabled and pumps nothing.
    j.refusal = true;
    bool ran = false;
    QTimer::singleShot(0, &j, [&] { ran = true; });
    j.Passo->Click();
    EXPECT_FALSE(j.BBOrigem->isEnabled());
    EXPECT_FALSE(ran) << "no pump after a refused pass";
    EXPECT_EQ(j.stepEndClicks, 1);

    // Events waiting at a pass run at the next pass that pumps.
    j.refusal = false;
    std::vector<int> ranAt;
    j.OnStep = [&](int) { QTimer::singleShot(0, &j, [&] { ranAt.push_back(j.doneCount); }); };
    j.Passo->Click();
    j.OnStep = nullptr;
    EXPECT_TRUE(ran) << "the refused click's event ran at the first pump";
    EXPECT_EQ(ranAt, (std::vector<int>{3, 3, 3, 6, 6, 6})) << "one pump after passes 3 and 6";
    EXPECT_EQ(j.doneCount, 6);
    EXPECT_FALSE(j.Passo->isEnabled());
    EXPECT_EQ(j.stepEndClicks, 2);

    // A refused restart does nothing; an accepted one leaves the button on.
    j.restartMay = false;
    j.BBOrigem->Click();
    EXPECT_EQ(j.doneCount, 6);
    EXPECT_FALSE(j.Passo->isEnabled());
    j.restartMay = true;
    j.BBOrigem->Click();
    EXPECT_EQ(j.doneCount, 0);
    EXPECT_TRUE(j.Passo->isEnabled());
    EXPECT_TRUE(j.BBOrigem->isEnabled());

    // A run that ends with a fault after its last pass stays finished.
    j.lastPass = 2;
    j.failAtEnd = 1;
    j.Passo->Click();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(j.doneCount, 2);
    EXPECT_FALSE(j.Passo->isEnabled()) << "a finished run cannot go on, also after a fault";
    EXPECT_EQ(j.stepEndClicks, 3);
    Application::SetPumpClock(nullptr);
}

}  // namespace
