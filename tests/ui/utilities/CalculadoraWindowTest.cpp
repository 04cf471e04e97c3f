/*
 * Drives the calculator window through its own widgets and checks what it shows afterwards. The
 * fixture opens a window for each test, and EvaluateText fills the expression box and presses the
 * button, so results, counter and errors come from the same path a user takes. Errors gather in
 * the dialog recorder until it is cleared, which matters when one test counts them twice.
 */
#include "UtilityWindowFixture.h"
#include "methods/utilities/Calc1.h"
#include "platform/ui/Controls.h"
#include <QAction>
#include <QKeyEvent>

namespace {

class CalculadoraTest : public UtilityWindowTest {
protected:
    void SetUp() override
    {
        UtilityWindowTest::SetUp();
        w = OpenWindow<TCalculadora>("Calculadora1");
        // A fatal failure here keeps Google Test from running the test body, so the tests use w
        // without checking it.
        ASSERT_TRUE(w);
    }
    void EvaluateText(const char* text)
    {
        w->ExpressionEdit->SetText(U(text));
        w->Evaluate->Click();
    }
    TCalculadora* w = nullptr;
};

TEST_F(CalculadoraTest, ExpressionsAreNumberedOncePerText)
{
    EvaluateText("2 + 3");
    EXPECT_EQ(w->ResultEdit->Text(), U("5"));
    EXPECT_EQ(w->NEvalLabel->Caption(), U("1"));
    // Evaluating the same text again leaves the counter at 1; the different text below raises it
    // to 2.
    EvaluateText("2 + 3");
    EXPECT_EQ(w->NEvalLabel->Caption(), U("1"));
    w->XEDIT->SetValue(4);
    EvaluateText("x * 2");
    EXPECT_EQ(w->ResultEdit->Text(), U("8"));
    EXPECT_EQ(w->NEvalLabel->Caption(), U("2"));
    // Toggling this option restarts the numbering, so a text already counted gives 1 again, while
    // the 4 set for x survives.
    w->OptimizeCheck->click();
    EvaluateText("x * 2");
    EXPECT_EQ(w->NEvalLabel->Caption(), U("1"));
    EXPECT_EQ(w->XEDIT->Value(), 4);
}

TEST_F(CalculadoraTest, HexadecimalAndErrors)
{
    w->HexCheck->SetChecked(true);
    // 255 is 15·16 + 15, hence $FF. The failed evaluation that follows must leave this result
    // standing.
    EvaluateText("255");
    EXPECT_EQ(w->ResultEdit->Text(), U("$FF"));
    EvaluateText("");
    ASSERT_EQ(Errors().size(), 1u);   // not-a-number has no hexadecimal form
    EXPECT_EQ(w->ResultEdit->Text(), U("$FF"));
    w->HexCheck->SetChecked(false);
    // Without clearing, the error of the empty text would be counted along with that of "2 +".
    dialogs->Clear();
    EvaluateText("2 +");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].startsWith(U("Erro na expressão matemática")));
}

TEST_F(CalculadoraTest, CStyleSwitchesCaptionsAndNames)
{
    w->CStyleCheck->click();
    EXPECT_EQ(w->divButton->Caption(), U("div()"));
    EXPECT_EQ(w->AssignButton->Caption(), U("="));
    EvaluateText("7 % 4");
    EXPECT_EQ(w->ResultEdit->Text(), U("3"));
    w->CStyleCheck->click();
    EXPECT_EQ(w->divButton->Caption(), U("div"));
    EXPECT_EQ(w->AssignButton->Caption(), U(":="));
    EvaluateText("7 mod 4");
    EXPECT_EQ(w->ResultEdit->Text(), U("3"));
}

TEST_F(CalculadoraTest, InsertionWrapsTheSelectionInAFunction)
{
    w->ExpressionEdit->SetText(U("x+1"));
    w->ExpressionEdit->selectAll();
    w->InsereTexto(U("sin()"));
    EXPECT_EQ(w->ExpressionEdit->Text(), U("sin(x+1)"));
    // Position 7 is just before the closing parenthesis, after the wrapped text.
    EXPECT_EQ(w->ExpressionEdit->cursorPosition(), 7);
    w->ExpressionEdit->SetText(QString());
    w->InsereTexto(U("max(;)"));
    EXPECT_EQ(w->ExpressionEdit->Text(), U("max(;)"));
    // With nothing selected the cursor lands between the semicolon and the parenthesis, which is
    // where the blank of the next insertion appears.
    EXPECT_EQ(w->ExpressionEdit->cursorPosition(), 5);
    w->FunctionsCombo->SetItemIndex(-1);
    w->Button32Click();
    EXPECT_EQ(w->ExpressionEdit->Text(), U("max(; )"));
}

TEST_F(CalculadoraTest, UndoAndRedoThroughTheKeys)
{
    w->ExpressionEdit->SetText(U("1"));
    // Each SetText must be an undo step of its own, or Ctrl+Z would not stop at "1".
    w->ExpressionEdit->SetText(U("12"));
    w->ExpressionEdit->setFocus();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QCoreApplication::sendEvent(w->ExpressionEdit, &z);
    EXPECT_EQ(w->ExpressionEdit->Text(), U("1"));
    QKeyEvent y(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19"));
    QCoreApplication::sendEvent(w->ExpressionEdit, &y);
    EXPECT_EQ(w->ExpressionEdit->Text(), U("12"));
    QCoreApplication::sendEvent(w->ExpressionEdit, &y);   // nothing more to redo
    EXPECT_EQ(w->ExpressionEdit->Text(), U("12"));
}

TEST_F(CalculadoraTest, TheFunctionListDescribesItsEntries)
{
    const QStringList items = w->FunctionsCombo->Items();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[0], U("()"));
    const int sin = items.indexOf(U("sin()"));
    // indexOf gives -1 for a missing entry, which must not reach SetItemIndex.
    ASSERT_GE(sin, 0);
    w->FunctionsCombo->SetItemIndex(sin);
    w->FunctionsComboChange();
    EXPECT_FALSE(w->Helplabel->Caption().isEmpty());
}

} // namespace
