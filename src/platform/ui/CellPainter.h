// The one painter of a grid cell. Every grid draws its cells here: the fill,
// whatever a header puts over it (a sign), the text in one colour and the
// dotted focus rectangle. The grids' own painters only decide what a cell
// looks like (its colours, its text and where the text stands) and hand that
// over as a CellLook.
#pragma once
#include "platform/ui/GridOptions.h"
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QPainter;
class QPalette;

// What one cell shows.
struct CellLook {
    // Fills the whole cell.
    QColor fill;
    // Drawn over the fill and under the text (the sign of a header cell).
    std::function<void(QPainter*)> overFill;
    // Drawn as it is, leading blanks included; nothing when empty.
    QString text;
    QColor textColor;
    // The canvas's own font when not given.
    std::optional<QFont> font;
    // Where the text is laid out (the cell when not given) and how; the text
    // never leaves the cell.
    std::optional<QRect> textRect;
    int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // A dotted rectangle of one pixel, `focusInset` pixels inside the cell.
    bool focusRect = false;
    QColor focusColor;
    int focusInset = 0;
};

// The look of a cell in a draw state, in the colours of the palette: a
// selected cell in the highlight colours, a fixed one on the button face,
// any other on `ordinary` (the window colour when not given); text in the
// text colour (highlighted text when selected); the focus rectangle, in the
// text colour, on the focused cell. The text is left for the caller.
CellLook StateCellLook(const QPalette& pal, TGridDrawState state, const QColor& ordinary = QColor());

// Paints `look` into the cell rectangle `cell` of the canvas. The canvas's
// pen, font and clipping are as they were afterwards.
void PaintCellLook(QPainter* canvas, const QRect& cell, const CellLook& look);
