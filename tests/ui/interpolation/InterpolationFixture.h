// An interpolation window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include <string>
#include <vector>

template <class W>
class InterpolationTest : public MenuWindowTest<W> {
protected:
    using MenuWindowTest<W>::form;
    static void SetField(TRxCalcEdit* f, Extended v) { f->SetValue(v); }
    // The four table fields.
    void Table(Extended a, Extended b, Extended points, Extended step)
    {
        SetField(form->xi, a);
        SetField(form->xf, b);
        SetField(form->n, points);
        SetField(form->h, step);
    }
    // Y values typed into row `row` of `y` (the grid widened as needed).
    void Ys(const std::vector<const char*>& ys, int row = 2)
    {
        if (form->y->ColCount() < static_cast<int>(ys.size()) + 1)
            form->y->SetColCount(static_cast<int>(ys.size()) + 1);
        for (std::size_t i = 0; i < ys.size(); ++i) form->y->SetCells(static_cast<int>(i) + 1, row, ys[i]);
    }
    // Rows `first` to `last` of column `c` of the result grid.
    std::vector<std::string> ResultColumn(int c, int first, int last)
    {
        std::vector<std::string> r;
        for (int j = first; j <= last; ++j) r.push_back(CellString(form->d, c, j));
        return r;
    }
    // The lines of a memo.
    std::vector<QString> Lines(const TMemo* m)
    {
        const QStringList lines = m->Text().split('\n');
        return std::vector<QString>(lines.begin(), lines.end());
    }
};
