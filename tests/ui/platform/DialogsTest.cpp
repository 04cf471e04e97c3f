/*
 * Checks the services around a running program: message boxes, the event pump, the busy cursor and
 * Qt's own translated texts. Boxes go to a recorder that stores each one and answers from a queue,
 * so nothing waits for a user. The pump tests post zero-delay timers and watch when they run, with
 * a clock the test moves by hand where time matters. Cursor, clock, sink and translators are
 * shared by the whole application, so each test leaves them as later ones need.
 */
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QTimer>
#include <gtest/gtest.h>
#include <cfenv>
#include <stdexcept>

TEST(Dialogs, EveryBoxGoesToTheSinkInUse)
{
    TDialogRecorderScope rec;
    // Answers are used up by questions: the ShowMessage that comes first does not take the mrNo,
    // which goes to the first Confirm.
    rec->Answers = {mrNo};
    ShowMessage("Um");
    EXPECT_FALSE(Confirm("Dois?"));
    EXPECT_TRUE(Confirm("Três?")); // the queue is empty: yes
    EXPECT_EQ(MessageDlg("Quatro", TMsgDlgType::mtWarning, mbOK), mrOk);
    Guarded([] { throw EZeroDivide("Divisão por Zero."); });
    // Guarded turns both the program's own exceptions and standard ones into a recorded box
    // carrying the exception's text.
    Guarded([] { throw std::runtime_error("outro"); });
    ASSERT_EQ(rec->Records.size(), 6u);
    // Of the six records, Messages() picks the one from ShowMessage; the questions, the warning
    // and the two exceptions are not in it.
    EXPECT_EQ(rec->Messages(), std::vector<QString>{"Um"});
    EXPECT_EQ(rec->Records[1].answer, mrNo);
    EXPECT_EQ(rec->Records[2].answer, mrYes);
    EXPECT_EQ(rec->Records[3].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(rec->Exceptions(), (std::vector<QString>{"Divisão por Zero.", "outro"}));
}

TEST(Dialogs, RecordersNestAndRestoreThePreviousSink)
{
    TDialogRecorderScope outer;
    {
        TDialogRecorderScope inner;
        ShowMessage("dentro");
        EXPECT_EQ(inner->Messages().size(), 1u);
    }
    // The inner recorder has ended, so this goes to the outer one, which must not have received
    // the message shown inside.
    ShowMessage("fora");
    EXPECT_EQ(outer->Messages(), std::vector<QString>{"fora"});
}

// A handler run by the pump that raises fault flags (or clears them) leaves
// the flags of the run that pumped as they were.
TEST(Pump, KeepsTheFaultFlagsOfTheRunThatPumps)
{
    // Volatile keeps the compiler from working out 0 / 0 in advance, so the division really runs
    // and raises the invalid flag.
    volatile double zero = 0;
    QTimer::singleShot(0, [&] {
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile double nan = zero / zero;
        (void)nan;
    });
    // Cleared after the timer is set up, so that a flag found later can only come from the pump.
    std::feclearexcept(FE_ALL_EXCEPT);
    Application::ProcessMessagesNow();
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    QTimer::singleShot(0, [] { std::feclearexcept(FE_ALL_EXCEPT); });
    // The opposite case: a flag raised before the pump must survive a handler that clears them
    // all.
    std::feraiseexcept(FE_OVERFLOW);
    Application::ProcessMessagesNow();
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Pump, RunsEventsOnlyAfterTwentyMilliseconds)
{
    int64_t now = 1000;
    // The clock is read in milliseconds from a local variable, which the test advances itself.
    Application::SetPumpClock([&] { return now; });
    int ran = 0;
    auto post = [&] { QTimer::singleShot(0, [&] { ++ran; }); };
    post();
    Application::ProcessMessages(); // first call pumps
    EXPECT_EQ(ran, 1);
    post();
    now += 19;
    Application::ProcessMessages(); // too soon
    // The timer posted above stays pending and is not lost: at 19 ms nothing runs, and at exactly
    // 20 it does.
    EXPECT_EQ(ran, 1);
    now += 1;
    Application::ProcessMessages(); // 20 ms since the last pump
    EXPECT_EQ(ran, 2);
    post();
    // This variant ignores the interval: the clock has not moved since the last pump, yet the
    // event runs.
    Application::ProcessMessagesNow();
    EXPECT_EQ(ran, 3);
    // Must happen before the end of the test, because the clock refers to a local variable.
    Application::SetPumpClock(nullptr);
}

TEST(BusyCursor, ShowsTheHourglassForItsScope)
{
    {
        TBusyCursor busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TBusyCursor nested;
        }
        // The end of the nested scope must not take away the hourglass of the outer one.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Translation, QtsOwnButtonsAndDialogsSpeakPortuguese)
{
    // The program loads Qt's Brazilian Portuguese translation at start-up
    // (the translations are installed with the build's packages).
    const QList<QTranslator*> antes = qApp->findChildren<QTranslator*>();
    ASSERT_TRUE(InstallQtTranslation());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    QFileDialog file;
    // The native dialog would have no Qt widgets to search for texts.
    file.setOption(QFileDialog::DontUseNativeDialog);
    // Saving mode gives the accept button the Save text looked for below.
    file.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (QAbstractButton* b : file.findChildren<QAbstractButton*>()) texts.append(b->text().remove(QLatin1Char('&')));
    for (QLabel* l : file.findChildren<QLabel*>()) texts.append(l->text().remove(QLatin1Char('&')));
    EXPECT_TRUE(texts.contains(QStringLiteral("Salvar"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Save"))) << texts.join(QLatin1Char('|')).toStdString();
    // Removes the translators added here and no earlier ones, so later tests see the texts they
    // expect. findChildren returns a separate list, so deleting inside the loop does not disturb
    // it.
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        if (!antes.contains(t)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
}
