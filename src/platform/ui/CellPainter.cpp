#include "platform/ui/CellPainter.h"
#include <QPainter>
#include <QPalette>
#include <QPen>

CellLook StateCellLook(const QPalette& pal, TGridDrawState state, const QColor& ordinary)
{
    CellLook look;
    const bool selected = (state & gdSelected) != 0;
    look.fill = selected              ? pal.color(QPalette::Highlight)
                : (state & gdFixed)   ? pal.color(QPalette::Button)
                : ordinary.isValid()  ? ordinary
                                      : pal.color(QPalette::Base);
    look.textColor = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
    look.focusRect = (state & gdFocused) != 0;
    look.focusColor = pal.color(QPalette::Text);
    return look;
}

void PaintCellLook(QPainter* canvas, const QRect& cell, const CellLook& look)
{
    canvas->save();
    canvas->setClipRect(cell, Qt::IntersectClip);
    canvas->fillRect(cell, look.fill);
    if (look.overFill)
        look.overFill(canvas);
    if (!look.text.isEmpty()) {
        if (look.font)
            canvas->setFont(*look.font);
        canvas->setPen(look.textColor);
        canvas->drawText(look.textRect.value_or(cell), look.textFlags, look.text);
    }
    if (look.focusRect) {
        const int in = look.focusInset;
        canvas->setPen(QPen(look.focusColor, 1, Qt::DotLine));
        canvas->setBrush(Qt::NoBrush);
        canvas->drawRect(cell.adjusted(in, in, -1 - in, -1 - in));
    }
    canvas->restore();
}
