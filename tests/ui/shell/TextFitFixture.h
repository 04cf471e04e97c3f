// A main window as the program shows it on a screen of a given size, at the
// scale factor the test program runs with (the suite runs the text tests at 1
// and at 1,5).
#pragma once
#include "ShellFixture.h"
#include "platform/ui/Dialogs.h"
#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>

class TextFitTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;

    // The menu, the status bar and the dialogs take the scale of the screen,
    // as the program sets them.
    void SetUp() override
    {
        ShellTest::SetUp();
        mainWindow->ScaleTextsWithArea(true);
        // The platform and the scale the suite runs this program for
        // ("xcb 1.5"): a setting lost on the way fails here instead of
        // passing on another platform or at another scale.
        if (const char* tela = std::getenv("QZ_TEXT_SCREEN")) {
            const QStringList partes = QString::fromLatin1(tela).split(QLatin1Char(' '));
            ASSERT_EQ(partes.size(), 2) << tela;
            ASSERT_EQ(QGuiApplication::platformName(), partes[0]);
            ASSERT_DOUBLE_EQ(mainWindow->devicePixelRatioF(), partes[1].toDouble());
        }
    }

    // The main window as large as a maximised one on a screen of that many
    // device pixels (less a title bar: 30 pixels on a common desktop, 19
    // under openbox), in the program's own pixels.
    void SetScreen(int largura, int altura, int barra = 30)
    {
        const qreal escala = mainWindow->devicePixelRatioF();
        mainWindow->resize(qRound(largura / escala), qRound((altura - barra) / escala));
        // The grids widen their columns once their views have caught up.
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    }
};
