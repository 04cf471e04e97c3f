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
        if (const char* screen = std::getenv("QZ_TEXT_SCREEN")) {
            const QStringList parts = QString::fromLatin1(screen).split(QLatin1Char(' '));
            ASSERT_EQ(parts.size(), 2) << screen;
            ASSERT_EQ(QGuiApplication::platformName(), parts[0]);
            ASSERT_DOUBLE_EQ(mainWindow->devicePixelRatioF(), parts[1].toDouble());
        }
    }

    // The main window as large as a maximised one on a screen of that many
    // device pixels (less a title bar: 30 pixels on a common desktop, 19
    // under openbox), in the program's own pixels.
    void SetScreen(int width, int height, int titleBar = 30)
    {
        const qreal scale = mainWindow->devicePixelRatioF();
        mainWindow->resize(qRound(width / scale), qRound((height - titleBar) / scale));
        // The grids widen their columns once their views have caught up.
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    }
};
