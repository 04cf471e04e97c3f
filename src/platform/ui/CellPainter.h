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
#include <string_view>

class QPainter;
class QPalette;

// A cell costs what its visible part costs, whatever the length of its text:
// a text longer than kLongCellText characters is measured and laid out a
// piece at a time, and only as far as it can show.
inline constexpr int kLongCellText = 512;
// The most characters of one text that a cell ever shows or measures (a
// column of any width holds fewer).
inline constexpr int kMostShownCharacters = 1 << 17;

// The characters of a text (UTF-8) that a cell `width` pixels wide can show
// when the text starts at the cell's left: all of a text of up to
// kLongCellText characters; of a longer one its first characters, as many as
// `width` pixels could take at one pixel each and at least kLongCellText,
// never more than kMostShownCharacters and never a broken character.
QString ShownCellText(std::string_view utf8, int width);

// The advance of `text` in `font` (on the canvas's device when given),
// measured a piece at a time and only until it passes `limit`: past the
// limit, some advance above it.
qreal TextAdvanceUpTo(const QFont& font, const QString& text, qreal limit, const QPaintDevice* device = nullptr);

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
