// A derivative window over an equally spaced table, opened from the menu:
// the four values, the Y cells, the point picked from the list as the user
// picks it.
#pragma once
#include "IntegrationFixture.h"
#include "platform/ui/Controls.h"
#include <QLineEdit>
#include <vector>

template <class W>
class TableWindowTest : public IntegrationTest<W> {
protected:
    using IntegrationTest<W>::form;
    void Table(Extended a, Extended b, Extended points, Extended step)
    {
        form->xi->SetValue(a);
        form->xf->SetValue(b);
        form->n->SetValue(points);
        form->h->SetValue(step);
    }
    // The table entered, its Y values typed.
    void EnterTable(Extended a, Extended b, Extended points, Extended step, const std::vector<const char*>& ys)
    {
        Table(a, b, points, step);
        form->yEnter();
        for (size_t p = 0; p < ys.size(); ++p) form->y->SetCells(static_cast<int>(p) + 1, 2, ys[p]);
    }
    // Picks item k of the point list.
    void Point(int k)
    {
        form->uEnter();
        form->u->setCurrentIndex(k);
    }
    QString Shown() const { return form->u->lineEdit()->text(); }
    std::string D(int c, int r) const { return form->d->CellUtf8(c, r); }
    void Calcula() { form->Calcula->Click(); }
};
