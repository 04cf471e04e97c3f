// A main window as the program shows it on a screen of a given size, at the
// scale factor the test program runs with (the suite runs the text tests at 1
// and at 1,5).
#pragma once
#include "ShellFixture.h"
#include "platform/ui/Dialogs.h"

class TextFitTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;

    // The menu, the status bar and the dialogs take the scale of the screen,
    // as the program sets them.
    void SetUp() override
    {
        ShellTest::SetUp();
        mainWindow->ScaleTextsWithArea(true);
    }

    // The main window as large as a maximised one on a screen of that many
    // device pixels (less a title bar), in the program's own pixels.
    void SetScreen(int largura, int altura)
    {
        const qreal escala = mainWindow->devicePixelRatioF();
        mainWindow->resize(qRound(largura / escala), qRound((altura - 30) / escala));
        // The grids widen their columns once their views have caught up.
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    }
};
