/*
 * Paints one grid cell into a small off-screen image and judges the result by counting pixels of
 * exact colours. A test starts from a look with known colours, changes the part under test,
 * renders it through a fresh painter, then counts over the cell, over the whole image or along a
 * one-pixel ring. Comparing the count in the cell with the count in the image shows whether
 * anything leaked outside. Two tests skip the counting: one checks that the caller's painter gets
 * its state back, the other that a palette and a grid state yield the right colours.
 */
#include "platform/ui/CellPainter.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The counting helpers tell page, fill, text and focus apart by exact colour match alone, so these
// four must stay different from each other.
const QColor kWhite(255, 255, 255);
const QColor kFill(200, 30, 30);
const QColor kInk(0, 0, 0);
const QColor kFocus(20, 20, 220);
// The cell inside a larger image, only that anything painted outside it shows.
const QRect kCell(10, 6, 100, 20);

// Text drawn without smoothing, only that its pixels are the text colour.
QFont PlainFont(int pixels = 0)
{
    QFont f = QApplication::font();
    // Zero keeps the size of the application font; Qt accepts only pixel sizes above zero.
    if (pixels > 0) f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Renders the look on a white page of 130 by 34 pixels. The default cell covers x 10 to 109 and y
// 6 to 25, which leaves a white margin on all four sides where stray paint would show. The 32-bit
// format keeps each colour exact, as the comparisons need.
QImage Paint(const CellLook& look, const QRect& cell = kCell)
{
    QImage img(130, 34, QImage::Format_RGB32);
    img.fill(kWhite);
    QPainter p(&img);
    p.setFont(PlainFont());
    PaintCellLook(&p, cell, look);
    // Painting ends before the return, which may move the image away from under a painter still
    // open on it.
    p.end();
    return img;
}

// Sets the fill, the text and the two colours; everything else keeps the defaults of CellLook, so
// a test states just what it changes.
CellLook Look(const QString& text = QString())
{
    CellLook look;
    look.fill = kFill;
    look.text = text;
    look.textColor = kInk;
    look.focusColor = kFocus;
    return look;
}

// Both loops include their upper bound, because QRect counts bottom() and right() as part of the
// rectangle: for the cell, bottom() is 6 + 20 - 1 = 25. The area must lie within the image.
int Count(const QImage& img, const QRect& area, const QColor& c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Pixels that are neither the fill nor the page: the text's ink.
int Ink(const QImage& img, const QRect& area)
{
    // Found by subtraction, so it works for any text colour but would also count focus dots or an
    // over-fill as ink. Use it for looks that have neither.
    return area.width() * area.height() - Count(img, area, kFill) - Count(img, area, kWhite);
}

// The one-pixel ring `in` pixels inside the cell (its outermost pixels when 0).
QRect Ring(int in) { return kCell.adjusted(in, in, -in, -in); }

// The rows take in the corners and the columns leave them out, so no pixel is counted twice. For
// the ring one pixel inside the cell, 98 by 18, that is 2 * 98 + 2 * 16 = 228 pixels.
int CountOnRing(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x) n += (img.pixelColor(x, r.top()) == c) + (img.pixelColor(x, r.bottom()) == c);
    for (int y = r.top() + 1; y < r.bottom(); ++y) n += (img.pixelColor(r.left(), y) == c) + (img.pixelColor(r.right(), y) == c);
    return n;
}

} // namespace

TEST(CellPainter, FillsExactlyTheCell)
{
    const QImage img = Paint(Look());
    EXPECT_EQ(Count(img, kCell, kFill), kCell.width() * kCell.height());
    // The same 2000 pixels over the whole image: with the cell already full, none can lie outside
    // it.
    EXPECT_EQ(Count(img, img.rect(), kFill), kCell.width() * kCell.height());
}

TEST(CellPainter, TextInItsColourAndKeptInsideTheCell)
{
    CellLook look = Look(QStringLiteral(" 8888"));
    QImage img = Paint(look);
    EXPECT_GT(Count(img, kCell, kInk), 0);
    // Equal counts for image and cell mean that no text pixel fell in the margin.
    EXPECT_EQ(Count(img, img.rect(), kInk), Count(img, kCell, kInk));
    look.textColor = QColor(0, 160, 0);
    img = Paint(look);
    // No black is left once the text colour changes, so the ink counted before came from textColor
    // and nothing else.
    EXPECT_EQ(Count(img, kCell, kInk), 0);
    EXPECT_GT(Count(img, kCell, look.textColor), 0);
    // A text wider than its cell is cut at the cell's edge.
    look = Look(QString(60, QLatin1Char('W')));
    img = Paint(look);
    EXPECT_GT(Ink(img, kCell), 0);
    EXPECT_EQ(Ink(img, img.rect()), Ink(img, kCell));
    // An empty text leaves the fill alone.
    img = Paint(Look());
    EXPECT_EQ(Ink(img, kCell), 0);
}

TEST(CellPainter, TextStandsWhereItsRectangleAndFlagsSay)
{
    const QRect left(kCell.left(), kCell.top(), kCell.width() / 2, kCell.height());
    // QRect::right() is the last column inside, hence the + 1: the halves cover x 10 to 59 and 60
    // to 109 without sharing a column.
    const QRect right(left.right() + 1, kCell.top(), kCell.width() - left.width(), kCell.height());
    // Without a textRect the flags place the text in the cell itself. The third case aligns to the
    // left yet expects ink on the right, which happens only if the text's own rectangle is
    // honoured.
    struct Case {
        std::optional<QRect> textRect;
        int flags;
        bool inLeft, inRight;
    } cases[] = {
        {std::nullopt, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, true, false},
        {std::nullopt, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, false, true},
        {right, Qt::AlignLeft | Qt::AlignTop, false, true},
    };
    for (const Case& c : cases) {
        CellLook look = Look(QStringLiteral("88"));
        look.textRect = c.textRect;
        look.textFlags = c.flags;
        const QImage img = Paint(look);
        EXPECT_EQ(Ink(img, left) > 0, c.inLeft) << c.flags;
        EXPECT_EQ(Ink(img, right) > 0, c.inRight) << c.flags;
    }
    // Centred in the height: ink in both halves of a tall cell.
    const QRect tall(10, 0, 100, 34);
    CellLook look = Look(QStringLiteral("88"));
    look.textFlags = Qt::AlignLeft | Qt::AlignVCenter;
    QImage img = Paint(look, tall);
    // The tall cell fills rows 0 to 33, so its halves are rows 0 to 16 and 17 to 33, and a centred
    // line crosses the border between them.
    EXPECT_GT(Ink(img, QRect(10, 0, 100, 17)), 0);
    EXPECT_GT(Ink(img, QRect(10, 17, 100, 17)), 0);
    look.textFlags = Qt::AlignLeft | Qt::AlignTop;
    img = Paint(look, tall);
    // The same text aligned to the top must leave the last ten rows, 24 to 33, without ink. This
    // shows that the vertical flag moved it.
    EXPECT_EQ(Ink(img, QRect(10, 24, 100, 10)), 0);
}

TEST(CellPainter, FocusRectangleOnlyWhenAskedAndAtItsInset)
{
    CellLook look = Look();
    QImage img = Paint(look);
    EXPECT_EQ(Count(img, img.rect(), kFocus), 0);

    look.focusRect = true;
    img = Paint(look);
    // Dotted: some pixels of the edge ring, and nothing else in the cell.
    const int onEdge = CountOnRing(img, Ring(0), kFocus);
    EXPECT_GT(onEdge, 0);
    EXPECT_LT(onEdge, 2 * (kCell.width() + kCell.height()));
    // The image holds as many focus pixels as the ring, so there are none in the cell's interior
    // or in the margin.
    EXPECT_EQ(Count(img, img.rect(), kFocus), onEdge);

    look.focusInset = 1;
    img = Paint(look);
    // An inset of 1 moves the rectangle from x 10 to 109 to x 11 to 108, and the outermost ring
    // must be empty again.
    EXPECT_EQ(CountOnRing(img, Ring(0), kFocus), 0);
    EXPECT_GT(CountOnRing(img, Ring(1), kFocus), 0);
    EXPECT_EQ(Count(img, img.rect(), kFocus), CountOnRing(img, Ring(1), kFocus));
}

TEST(CellPainter, OverFillGoesBetweenFillAndText)
{
    const QColor blue(0, 0, 255);
    CellLook look = Look(QStringLiteral("8888"));
    // Deliberately paints the whole image, so that any blue outside the cell would reveal a
    // missing clip around the callback.
    look.overFill = [&](QPainter* p) { p->fillRect(QRect(0, 0, 130, 34), blue); };
    const QImage img = Paint(look);
    // Over the fill, within the cell only; under the text.
    EXPECT_EQ(Count(img, kCell, kFill), 0);
    EXPECT_EQ(Count(img, img.rect(), blue), Count(img, kCell, blue));
    EXPECT_GT(Count(img, kCell, blue), 0);
    EXPECT_GT(Count(img, kCell, kInk), 0);
}

TEST(CellPainter, CanvasStateComesBack)
{
    // Uses its own painter, since Paint() closes the one it makes. The image is not cleared
    // because no pixel of it is read.
    QImage img(130, 34, QImage::Format_RGB32);
    QPainter p(&img);
    QFont f = QApplication::font();
    f.setPixelSize(11);
    p.setFont(f);
    const QPen pen(QColor(1, 2, 3));
    p.setPen(pen);
    // The look brings its own font, text colour and focus rectangle, each of which needs a painter
    // setting that differs from the caller's.
    CellLook look = Look(QStringLiteral("x"));
    QFont big = f;
    big.setPixelSize(20);
    big.setBold(true);
    look.font = big;
    look.focusRect = true;
    PaintCellLook(&p, kCell, look);
    EXPECT_EQ(p.pen(), pen);
    EXPECT_EQ(p.font(), f);
    EXPECT_FALSE(p.hasClipping());
}

TEST(CellPainter, FontOfTheLookIsTheOneDrawn)
{
    // Paint() gives the painter the plain application font, so a difference between the two counts
    // can come only from the look's font.
    CellLook look = Look(QStringLiteral("8888"));
    const QFont small = PlainFont(8);
    QFont big = PlainFont(16);
    big.setBold(true);
    look.font = small;
    const int thin = Count(Paint(look), kCell, kInk);
    look.font = big;
    const int thick = Count(Paint(look), kCell, kInk);
    EXPECT_GT(thin, 0);
    EXPECT_GT(thick, thin);
}

TEST(CellPainter, StateLookFollowsThePalette)
{
    // Each role gets a red value of its own, 1 to 5, so a wrong choice of role shows up in the
    // failure message as a number.
    QPalette pal;
    pal.setColor(QPalette::Highlight, QColor(1, 0, 0));
    pal.setColor(QPalette::HighlightedText, QColor(2, 0, 0));
    pal.setColor(QPalette::Button, QColor(3, 0, 0));
    pal.setColor(QPalette::Base, QColor(4, 0, 0));
    pal.setColor(QPalette::Text, QColor(5, 0, 0));
    const QColor green(192, 220, 192);
    // The cases fix the precedence of the fill: selected wins over fixed, fixed over the ordinary
    // colour, and an invalid ordinary colour falls back to Base. Selected and fixed together give
    // red 1, not 3. The text turns to HighlightedText when selected, and focus changes neither
    // colour.
    struct Case {
        TGridDrawState state;
        QColor ordinary;
        QColor fill, text;
        bool focus;
    } cases[] = {
        {0, QColor(), QColor(4, 0, 0), QColor(5, 0, 0), false},
        {0, green, green, QColor(5, 0, 0), false},
        {gdFixed, green, QColor(3, 0, 0), QColor(5, 0, 0), false},
        {gdSelected, green, QColor(1, 0, 0), QColor(2, 0, 0), false},
        {gdSelected | gdFixed, QColor(), QColor(1, 0, 0), QColor(2, 0, 0), false},
        {gdFocused, QColor(), QColor(4, 0, 0), QColor(5, 0, 0), true},
        {gdFocused | gdSelected, QColor(), QColor(1, 0, 0), QColor(2, 0, 0), true},
    };
    for (const Case& c : cases) {
        const CellLook look = StateCellLook(pal, c.state, c.ordinary);
        EXPECT_EQ(look.fill, c.fill) << c.state;
        EXPECT_EQ(look.textColor, c.text) << c.state;
        EXPECT_EQ(look.focusRect, c.focus) << c.state;
        // The focus colour is the palette's Text in every case, selected ones included, where the
        // text itself has another colour.
        EXPECT_EQ(look.focusColor, QColor(5, 0, 0)) << c.state;
        EXPECT_TRUE(look.text.isEmpty());
    }
}

// A long text is laid out only where it shows: the cell looks as it does
// with a short text that also runs past it, and a text scrolled far to the
// left shows its letters there.
TEST(CellPainter, ALongTextShowsWhatAShortOneShows)
{
    const QString shortText(60, QLatin1Char('8'));
    // 1 << 20 is 1,048,576 characters, against 60 that already overrun the 100-pixel cell. Both
    // must give identical images.
    const QString longText(1 << 20, QLatin1Char('8'));
    EXPECT_EQ(Paint(Look(longText)), Paint(Look(shortText)));
    CellLook look = Look(longText);
    // The rectangle runs from x = 10 - 100000 = -99990, so the cell shows letters from about
    // 100,000 pixels into the text and not its beginning.
    look.textRect = QRect(kCell.left() - 100000, kCell.top(), 200000, kCell.height());
    const QImage img = Paint(look);
    EXPECT_GT(Ink(img, kCell), 0);
    EXPECT_EQ(Ink(img, img.rect()), Ink(img, kCell));
}
