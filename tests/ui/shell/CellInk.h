// Whether a grid shows the whole text of its cells, judged on the painted
// grid: in each cell with a text, the width of the ink is compared with the
// width the same text has when drawn alone in the grid's font. A text pushed
// past its cell's edge, cut by it or drawn outside it loses ink.
#pragma once
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cellink {

// Left-to-right width of the pixels in `area` that differ clearly from the
// pixel at its bottom-left corner (the cell's background); 0 when none do.
inline int InkWidth(const QImage& img, const QRect& area)
{
    const QRect a = area.intersected(img.rect());
    if (a.isEmpty()) return 0;
    const QRgb bg = img.pixel(a.left(), a.bottom());
    int left = -1, right = -1;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(bg)), std::abs(qGreen(p) - qGreen(bg)),
                                    std::abs(qBlue(p) - qBlue(bg))});
            if (d < 96) continue;
            if (left < 0 || x < left) left = x;
            right = std::max(right, x);
        }
    return left < 0 ? 0 : right - left + 1;
}

inline int InkWidthAlone(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 40, fm.height() + 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(20, 10 + fm.ascent(), text);
    p.end();
    return InkWidth(img, img.rect());
}

// "col,row 'text' shows w of W pixels" for every visible cell whose text
// does not show whole. With allInView, a cell that is not wholly in view
// (the grid would have to scroll to show it) counts as not shown whole.
inline std::vector<std::string> ClippedCells(TStringGrid* g, bool allInView = false)
{
    g->Flush();
    QCoreApplication::processEvents();
    const QImage img = g->grab().toImage();
    std::vector<std::string> out;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c) {
            QString text = g->Cells(c, r).trimmed();
            if (text.isEmpty()) continue;
            const QRect cell = g->CellRect(c, r);
            const bool body = c >= g->FixedCols() && r >= g->FixedRows();
            const QRect view = body ? g->viewport()->geometry() : g->rect();
            const bool inView = !cell.isEmpty() && view.contains(cell.adjusted(0, 0, -1, -1))
                                && !(c >= g->FixedCols() && cell.left() < g->FixedColsWidth())
                                && !(r >= g->FixedRows() && cell.top() < g->FixedRowsHeight());
            if (!inView) {
                // Cells scrolled out of view or under the fixed ones.
                if (allInView)
                    out.push_back(std::to_string(c) + "," + std::to_string(r) + " '" + text.toStdString()
                                  + "' is not wholly in view");
                continue;
            }
            if (g->IsSymbolCell(c, r)) text = SymbolText(text);
            // The grid lines are the last column and row of pixels of a cell.
            const int shown = InkWidth(img, cell.adjusted(1, 1, -2, -2));
            const int whole = InkWidthAlone(g->font(), text);
            if (shown + 1 < whole)
                out.push_back(std::to_string(c) + "," + std::to_string(r) + " '" + text.toStdString() + "' shows "
                              + std::to_string(shown) + " of " + std::to_string(whole) + " pixels");
        }
    return out;
}

} // namespace cellink
