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
    using IntegrationTest<W>::janela;
    void Table(Extended a, Extended b, Extended pontos, Extended passo)
    {
        janela->xi->SetValue(a);
        janela->xf->SetValue(b);
        janela->n->SetValue(pontos);
        janela->h->SetValue(passo);
    }
    // The table entered, its Y values typed.
    void EnterTable(Extended a, Extended b, Extended pontos, Extended passo, const std::vector<const char*>& ys)
    {
        Table(a, b, pontos, passo);
        janela->yEnter();
        for (size_t p = 0; p < ys.size(); ++p) janela->y->SetCells(static_cast<int>(p) + 1, 2, ys[p]);
    }
    // Picks item k of the point list.
    void Point(int k)
    {
        janela->uEnter();
        janela->u->setCurrentIndex(k);
    }
    QString Shown() const { return janela->u->lineEdit()->text(); }
    std::string D(int c, int r) const { return janela->d->CellUtf8(c, r); }
    void Calcula() { janela->Calcula->Click(); }
};
