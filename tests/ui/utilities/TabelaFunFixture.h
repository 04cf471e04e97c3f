// The function-table window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "methods/utilities/UTabelaFun.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QPointer>

class TabelaFunTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("TabelarumaFuno1")));
        ASSERT_EQ(ChildWindows().size(), 1);
        form = qobject_cast<TfrmTabelaFun*>(ChildWindows().first()->widget());
        ASSERT_NE(form, nullptr);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        form = nullptr;
        ShellTest::TearDown();
    }

    // Values as typed: xi, xf, n, h.
    void Values(Extended xi, Extended xf, Extended n, Extended h)
    {
        form->xi->SetValue(xi);
        form->xf->SetValue(xf);
        form->n->SetValue(n);
        form->h->SetValue(h);
    }
    void Calcula() { form->Calcula->Click(); }
    std::string Cell(int c, int r) const { return form->d->CellUtf8(c, r); }

    TDialogRecorderScope dialogs;
    QPointer<TfrmTabelaFun> form;
};
