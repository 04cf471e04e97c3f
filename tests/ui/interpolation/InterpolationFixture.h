// An interpolation window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QPointer>
#include <string>
#include <vector>

template <class W>
class InterpolationTest : public ShellTest {
protected:
    // The menu item's component name.
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!mainWindow->FireItem(QString::fromLatin1(Item()))) FAIL() << "menu item " << Item();
        QCoreApplication::processEvents();
        form = qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        form = nullptr;
        ShellTest::TearDown();
    }
    static void SetField(TRxCalcEdit* f, Extended v) { f->SetValue(v); }
    static std::string Cel(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    static QString U(const char* s) { return QString::fromUtf8(s); }
    static QString U(const std::string& s) { return QString::fromStdString(s); }
    // The four table fields.
    void Table(Extended a, Extended b, Extended pontos, Extended passo)
    {
        SetField(form->xi, a);
        SetField(form->xf, b);
        SetField(form->n, pontos);
        SetField(form->h, passo);
    }
    // Y values typed into row `row` of `y` (the grid widened as needed).
    void Ys(const std::vector<const char*>& ys, int row = 2)
    {
        if (form->y->ColCount() < static_cast<int>(ys.size()) + 1)
            form->y->SetColCount(static_cast<int>(ys.size()) + 1);
        for (std::size_t i = 0; i < ys.size(); ++i) form->y->SetCells(static_cast<int>(i) + 1, row, ys[i]);
    }
    std::vector<std::string> Coluna(int c, int first, int last)
    {
        std::vector<std::string> r;
        for (int j = first; j <= last; ++j) r.push_back(Cel(form->d, c, j));
        return r;
    }
    std::vector<QString> Linhas(const TMemo* m) { return std::vector<QString>(m->Text().split('\n').begin(), m->Text().split('\n').end()); }

    TDialogRecorderScope dialogs;
    QPointer<W> form;
};
