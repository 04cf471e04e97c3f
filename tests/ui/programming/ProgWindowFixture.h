// A window of the programming menu (10.9 to 10.16) opened from the menu,
// with what its window tests share: the sizes typed and left, a grid cell
// read as a number, the result column, the trace lines, a run that returns
// the text of the error it raised, "Sa&ir" pressed during a run.
#pragma once
#include "support/WindowTest.h"
#include "methods/programming/ProgWindow.h"
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <string>

namespace progtest {

// The signs as the sign grid shows them in the Symbol font.
inline const QString kLe(QChar(0xA3)), kGe(QChar(0xB3)), kEq(QStringLiteral("="));

template <class W>
class ProgWindowTest : public RecordedDialogsTest {
protected:
    // `item`: the object name of the window's menu item.
    explicit ProgWindowTest(const char* item) : item_(item) {}
    void SetUp() override
    {
        RecordedDialogsTest::SetUp();
        w = Open();
        ASSERT_NE(w, nullptr);
    }
    W* Open()
    {
        if (!this->mainWindow->FireItem(QString::fromLatin1(item_))) return nullptr;
        QCoreApplication::processEvents();
        return this->template ActiveWindow<W>();
    }
    void Sizes(int n, int m)
    {
        w->SEn->SetValue(n);
        w->SEm->SetValue(m);
        w->SEnExit();
    }
    double Num(TStringGrid* g, int c, int r) const
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v))
            << g->objectName().toStdString() << " " << c << "," << r << ": " << g->CellUtf8(c, r);
        return static_cast<double>(v);
    }
    // The result grid's value column, "Valor Objetivo:" last.
    QStringList Values() const
    {
        QStringList v;
        for (int r = 1; r < w->X->RowCount(); ++r) v << w->X->Cells(1, r);
        return v;
    }
    bool MemoHas(const QString& line) const { return w->Memo1->Lines().contains(line); }
    // Runs and returns the text of the error raised, empty when none.
    std::string Calculate()
    {
        try {
            w->BBCalculaClick();
        } catch (const Exception& e) {
            return e.Message;
        }
        return {};
    }

    // From now on the `step`-th progress step of a run presses "Sa&ir";
    // Steps() counts the steps seen.
    void PressSairAtStep(int step)
    {
        steps_ = 0;
        w->OnStep = [this, step] {
            if (++steps_ == step) w->BBSair->Click();
        };
    }
    int Steps() const { return steps_; }
    // The open windows saved to a workspace, closed and opened from it
    // again: the reopened window (null when none is active).
    W* Reopened()
    {
        const std::string bytes = WorkspaceBytes(*mainWindow);
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        OpenWorkspaceBytes(*mainWindow, bytes);
        QCoreApplication::processEvents();
        return this->template ActiveWindow<W>();
    }
    // After a stopped run, "Sa&ir" pressed again closes the window.
    void SairCloses()
    {
        ASSERT_FALSE(w.isNull());
        w->OnStep = nullptr;
        w->BBSair->Click();
        QCoreApplication::processEvents();
        DeletePending();
        EXPECT_TRUE(w.isNull());
    }

    QPointer<W> w;

private:
    const char* item_;
    int steps_ = 0;
};

}  // namespace progtest
