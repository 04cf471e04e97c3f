#include "platform/FormatSettings.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "framework/UFuncoes.h"
#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

TEST(CalcEdit, ClampsAsTheRangeSays)
{
    struct Case {
        Extended min, max, v, want;
    };
    const Case cases[] = {
        {0, 0, 5, 5},       {0, 0, -5, -5},    // no range
        {1, 10, 0.5, 1},    {1, 10, 11, 10},   {1, 10, 7, 7},
        {0, 10, -5, -5},    {0, 10, 11, 10},   // minimum 0: only the maximum
        {1, 0, -5, 1},      {1, 0, 100, 100},  // maximum 0: only the minimum
        {5, 5, 1, 1},                          // equal bounds: no range
        {-10, -1, 0, -1},   {-10, -1, -20, -10},
    };
    for (const Case& c : cases) {
        TRxCalcEdit e;
        e.SetMinValue(c.min);
        e.SetMaxValue(c.max);
        e.SetValue(c.v);
        EXPECT_EQ(e.Value(), c.want) << double(c.min) << " " << double(c.max) << " " << double(c.v);
        // The same for a value read from its text.
        e.SetText(QString::number(double(c.v)).replace('.', ','));
        EXPECT_EQ(e.Value(), c.want) << double(c.v);
    }
}

TEST(CalcEdit, SettingTheRangeLeavesTheValueAlone)
{
    TRxCalcEdit e;
    e.SetValue(50);
    e.SetMinValue(1);
    e.SetMaxValue(10);
    EXPECT_EQ(e.Value(), 50);
    e.SetValue(e.Value());
    EXPECT_EQ(e.Value(), 10);
}

TEST(CalcEdit, ChangeEventsAlsoOnProgrammaticSets)
{
    TRxCalcEdit e;
    e.SetZeroEmpty(false);
    e.SetDisplayFormat("0.##");
    int changes = 0;
    e.OnChange = [&](QObject* s) {
        EXPECT_EQ(s, &e);
        ++changes;
    };
    e.SetValue(1.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.Text(), "1,5");
    e.SetValue(1.5); // same text: no change
    EXPECT_EQ(changes, 1);
    e.SetDisplayFormat("0.00");
    EXPECT_EQ(e.Text(), "1,50");
    EXPECT_EQ(changes, 2);
}

TEST(CalcEdit, ShowsThePictureUnfocusedAndThePlainValueWhileEditing)
{
    TRxCalcEdit e;
    e.SetDecimalPlaces(4);
    e.SetDisplayFormat(",0.00");
    e.SetValue(1234.5);
    EXPECT_EQ(e.Text(), "1.234,50");
    e.DoEnter();
    EXPECT_EQ(e.Text(), "1234,5");
    e.SetFormatOnEditing(true);
    EXPECT_EQ(e.Text(), "1.234,50");
    e.SetFormatOnEditing(false);
    EXPECT_TRUE(e.DoExit());
    EXPECT_EQ(e.Text(), "1.234,50");
    // The separator in force is the one read and written.
    SeparatorScope dot(".", ",");
    e.SetText("2.25");
    EXPECT_EQ(e.Value(), 2.25L);
    EXPECT_EQ(e.Text(), "2.25");
}

TEST(CalcEdit, ZeroEmptyShowsZeroAsNothing)
{
    TRxCalcEdit e;
    e.SetDisplayFormat("0");
    e.SetValue(0);
    EXPECT_TRUE(e.ZeroEmpty());
    EXPECT_EQ(e.Text(), "");
    e.SetZeroEmpty(false);
    EXPECT_EQ(e.Text(), "0");
}

TEST(CalcEdit, KeyPressCanChangeOrDiscardKeysAndLettersAreRefused)
{
    TRxCalcEdit e;
    e.SetZeroEmpty(true);
    e.OnKeyPress = [](QObject*, QChar& k) {
        if (k == '7')
            k = QChar();
        else
            FilterNumberKey(k);
    };
    e.show();
    e.setFocus();
    QTest::keyClicks(&e, "17.x5");
    EXPECT_EQ(e.Text(), "1,5");
    EXPECT_EQ(e.Value(), 1.5L);
    e.hide();
}

TEST(CalcEdit, CheckOnExitRefusesValuesOutsideTheRange)
{
    TDialogRecorderScope rec;
    TRxCalcEdit e;
    e.SetMinValue(1);
    e.SetMaxValue(10);
    e.SetCheckOnExit(true);
    int exits = 0;
    e.OnExit = [&](QObject*) { ++exits; };
    e.DoEnter();
    e.SetText("50");
    EXPECT_FALSE(e.DoExit());
    ASSERT_EQ(rec->Messages().size(), 1u);
    EXPECT_EQ(rec->Messages()[0], e.RangeMessage());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(e.Editing());
    e.SetText("5");
    EXPECT_TRUE(e.DoExit());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(e.Value(), 5);
    // Without the check the value is clamped on leaving.
    e.SetCheckOnExit(false);
    e.DoEnter();
    e.SetText("50");
    EXPECT_TRUE(e.DoExit());
    EXPECT_EQ(e.Value(), 10);
    EXPECT_EQ(rec->Messages().size(), 1u);
}

TEST(CalcEdit, ClampOnExitBringsATypedValueWithinTheRangeWithoutAMessage)
{
    TDialogRecorderScope rec;
    TRxCalcEdit e;
    e.SetMinValue(1);
    e.SetMaxValue(250);
    e.SetCheckOnExit(true);
    e.SetClampOnExit(true);
    for (auto [text, value] : {std::pair{"300", 250}, std::pair{"0", 1}, std::pair{"7", 7}}) {
        e.DoEnter();
        e.SetText(QString::fromLatin1(text));
        EXPECT_TRUE(e.DoExit()) << text;
        EXPECT_EQ(e.Value(), value) << text;
    }
    EXPECT_TRUE(rec->Records.empty());
    // A text that is no number is still refused.
    e.DoEnter();
    e.SetText("abc");
    EXPECT_FALSE(e.DoExit());
    EXPECT_EQ(rec->Messages().size(), 1u);
}

TEST(CalcEdit, EnterEventFiresOnFocus)
{
    TRxCalcEdit e;
    TRxCalcEdit other;
    QWidget w;
    e.setParent(&w);
    other.setParent(&w);
    int enters = 0, exits = 0;
    e.OnEnter = [&](QObject*) { ++enters; };
    e.OnExit = [&](QObject*) { ++exits; };
    w.show();
    QApplication::setActiveWindow(&w);
    e.setFocus(Qt::TabFocusReason);
    other.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    e.setParent(nullptr);
    other.setParent(nullptr);
}

TEST(CalcEdit, CalculatorResultBecomesTheValue)
{
    TRxCalcEdit e;
    e.SetMaxValue(100);
    e.SetMinValue(-100);
    e.SetValue(12);
    e.show();
    e.DropDown();
    QFrame* calc = e.Calculator();
    ASSERT_NE(calc, nullptr);
    auto press = [&](const char* k) {
        auto* b = calc->findChild<QPushButton*>(QStringLiteral("Tecla_") + QString::fromUtf8(k));
        ASSERT_NE(b, nullptr) << k;
        b->click();
    };
    press("*");
    press("2");
    press("0");
    press("OK"); // 12 * 20 = 240, clamped to 100
    EXPECT_EQ(e.Value(), 100);
    e.hide();
}

// A field destroyed while its calculator is open takes the calculator with it
// and nothing of the field runs once the field is gone (the checked build
// stops on any member access of a field already destroyed).
TEST(CalcEdit, FieldDestroyedWithItsCalculatorOpen)
{
    auto* e = new TRxCalcEdit;
    e->show();
    e->DropDown();
    QPointer<QFrame> calc = e->Calculator();
    ASSERT_FALSE(calc.isNull());
    delete e;
    EXPECT_TRUE(calc.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two fields that each take the focus back while the other holds a bad
// value used to hand the focus to and fro without end (each handler moving
// the focus runs the other's); now the first check that took the focus keeps
// it, and the user closes a few boxes instead of an endless row of them.
TEST(CalcEdit, FieldsThatTakeTheFocusBackDoNotCallEachOtherWithoutEnd)
{
    TDialogRecorderScope rec;
    QWidget w;
    auto* a = new TRxCalcEdit(&w);
    auto* b = new TRxCalcEdit(&w);
    auto* neutral = new TRxCalcEdit(&w);
    a->setObjectName(QStringLiteral("a"));
    b->setObjectName(QStringLiteral("b"));
    // Entering a checks b, leaving a checks a, leaving b checks b: both hold
    // 0, which neither accepts.
    auto refusal = [](TRxCalcEdit* f, const QString& text) {
        if (f->Value() < 1) {
            ShowMessage(text);
            f->setFocus();
        }
    };
    a->OnEnter = [&](QObject*) { refusal(b, QStringLiteral("b")); };
    a->OnExit = [&](QObject*) { refusal(a, QStringLiteral("a")); };
    b->OnExit = [&](QObject*) { refusal(b, QStringLiteral("b")); };
    w.show();
    QApplication::setActiveWindow(&w);
    neutral->setFocus(Qt::TabFocusReason);
    a->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const std::vector<QString> m = rec->Messages();
    ASSERT_FALSE(m.empty());
    // A few boxes, not one per move of the focus: each of the three
    // handlers runs at most once inside each of the others.
    EXPECT_LE(m.size(), 6u);
    EXPECT_EQ(m.front(), QStringLiteral("b"));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == a || focus == b);
    // The handlers still run on the next move of the focus.
    rec->Clear();
    a->SetValue(2);
    b->SetValue(2);
    neutral->setFocus(Qt::TabFocusReason);
    a->setFocus(Qt::TabFocusReason);
    b->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(rec->Messages().empty());
    b->SetValue(0);
    neutral->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(rec->Messages().size(), 1u);
    EXPECT_EQ(rec->Messages()[0], QStringLiteral("b"));
    EXPECT_EQ(QApplication::focusWidget(), b);
}
