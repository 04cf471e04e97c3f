#include "platform/ui/CellPainter.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <algorithm>

namespace {

// Long texts are measured in pieces of this many characters.
constexpr int kPiece = 64;

// The end of the piece of `text` that starts at i: kPiece characters, one
// more when the last would split a pair of surrogates.
int PieceEnd(const QString& text, int i)
{
    int j = std::min<int>(int(text.size()), i + kPiece);
    if (j < text.size() && text[j - 1].isHighSurrogate()) ++j;
    return j;
}

// Draws the part of a long left-aligned text (starting at r's left) that
// falls between the x coordinates `left` and `right`: the pieces that end
// before `left` are only measured, but the one just before the first shown
// is drawn too, so that the first shown letters keep their neighbours; no
// piece past `right` is measured at all.
void DrawShownPart(QPainter* canvas, const QRect& r, int flags, const QString& text, qreal left, qreal right)
{
    const QFontMetricsF fm(canvas->font(), canvas->device());
    const int n = int(text.size());
    int i = 0, before = 0, first = -1;
    qreal x = r.left(), xBefore = x, xFirst = x;
    while (i < n && x <= right) {
        const int j = PieceEnd(text, i);
        const qreal w = fm.horizontalAdvance(text.mid(i, j - i));
        if (first < 0 && x + w >= left) {
            first = before;
            xFirst = xBefore;
        }
        before = i;
        xBefore = x;
        x += w;
        i = j;
    }
    if (first < 0) return;
    canvas->drawText(QRectF(xFirst, r.top(), std::max<qreal>(r.right() + 1 - xFirst, 0), r.height()), flags,
                     text.mid(first, i - first));
}

} // namespace

QString ShownCellText(std::string_view utf8, int width)
{
    if (utf8.size() <= size_t(kLongCellText)) return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const long long most = std::clamp<long long>(width, kLongCellText, kMostShownCharacters);
    // At most four bytes a character; the cut goes back to a character's start.
    size_t n = std::min<size_t>(utf8.size(), size_t(most) * 4);
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    QString text = QString::fromUtf8(utf8.data(), qsizetype(n));
    if (text.size() > most) {
        qsizetype keep = qsizetype(most);
        if (text[keep - 1].isHighSurrogate()) --keep;
        text.truncate(keep);
    }
    return text;
}

qreal TextAdvanceUpTo(const QFont& font, const QString& text, qreal limit, const QPaintDevice* device)
{
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    if (text.size() <= kLongCellText) return fm.horizontalAdvance(text);
    qreal x = 0;
    for (int i = 0, n = int(text.size()); i < n && x <= limit;) {
        const int j = PieceEnd(text, i);
        x += fm.horizontalAdvance(text.mid(i, j - i));
        i = j;
    }
    return x;
}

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
        const QRect r = look.textRect.value_or(cell);
        const int horizontal = look.textFlags & Qt::AlignHorizontal_Mask;
        if (look.text.size() > kLongCellText && (horizontal == 0 || horizontal == Qt::AlignLeft)
            && ((look.textFlags & Qt::TextSingleLine) || !look.text.contains(QLatin1Char('\n')))) {
            // What shows: the cell within the canvas's device and clip.
            QRectF shown = QRectF(cell) & canvas->worldTransform().inverted().mapRect(QRectF(canvas->window()));
            if (canvas->hasClipping()) shown &= canvas->clipBoundingRect();
            if (!shown.isEmpty()) DrawShownPart(canvas, r, look.textFlags, look.text, shown.left(), shown.right());
        } else {
            canvas->drawText(r, look.textFlags, look.text);
        }
    }
    if (look.focusRect) {
        const int in = look.focusInset;
        canvas->setPen(QPen(look.focusColor, 1, Qt::DotLine));
        canvas->setBrush(Qt::NoBrush);
        canvas->drawRect(cell.adjusted(in, in, -1 - in, -1 - in));
    }
    canvas->restore();
}
