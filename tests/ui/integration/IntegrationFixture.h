// An integration window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QPointer>
#include <string>

template <class W>
class IntegrationTest : public ShellTest {
protected:
    // The menu item's component name.
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        form = OpenWindow();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        form = nullptr;
        ShellTest::TearDown();
    }
    W* OpenWindow()
    {
        if (!mainWindow->FireItem(QString::fromLatin1(Item()))) return nullptr;
        QCoreApplication::processEvents();
        auto* j = qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        return j;
    }
    static void SetField(TRxCalcEdit* f, Extended v) { f->SetValue(v); }
    static std::string Cel(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    static QString U(const char* s) { return QString::fromUtf8(s); }
    static QString U(const std::string& s) { return QString::fromStdString(s); }
    static std::string F(Extended x) { return FormataNumero(x); }

    TDialogRecorderScope dialogs;
    QPointer<W> form;
};
