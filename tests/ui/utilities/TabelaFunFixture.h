// The function-table window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "methods/utilities/UTabelaFun.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"

class TabelaFunTest : public MenuWindowTest<TfrmTabelaFun> {
protected:
    const char* Item() const override { return "TabelarumaFuno1"; }
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        ASSERT_EQ(ChildWindows().size(), 1);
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
};
