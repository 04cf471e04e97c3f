// Whether the texts of a window show whole, as the user sees them:
// - every visible label, button, check box and radio button holds its whole
//   text (and a check or radio button its indicator), lies inside its parent,
//   and no other control of its parent covers or meets its text;
// - every control of a group box lies inside the box's frame lines, clear of
//   its title, and every group's title shows whole, clear of its neighbours;
// - every other control of a page, a group or a panel lies inside it;
// - every tab of a tab bar lies inside the bar, with no scroll arrows;
// - every fixed cell of a grid in view holds its text, in the grid's font;
// - no grid shows a scroll bar for less than one row or column, a part of
//   its last row or column that it could as well show;
// - every grid writes in its window's text size, and no other text in a
//   smaller one.
// AllFaults checks a window on every page of every page control.
#pragma once
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace textfits {

inline std::string Name(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n.toStdString();
}

inline std::string Rect(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
        + std::to_string(r.y());
}

inline bool Shown(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The text of a button as it is drawn: the mnemonic's ampersand left out.
inline QString DrawnText(QString t)
{
    t.replace(QLatin1String("&&"), QString(QChar(1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(1), QLatin1Char('&'));
    return t;
}

inline int TextWidth(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The part of a label its text is drawn in, in its parent's coordinates.
inline QRect LabelTextRect(const QLabel* l)
{
    const QRect g = l->geometry();
    const QSize wants = l->sizeHint();
    const int w = std::min(g.width(), wants.width());
    const int h = std::min(g.height(), wants.height());
    int x = g.x();
    if (l->alignment() & Qt::AlignRight) x = g.right() + 1 - w;
    else if (l->alignment() & Qt::AlignHCenter) x = g.x() + (g.width() - w) / 2;
    int y = g.y() + (g.height() - h) / 2;
    if (l->alignment() & Qt::AlignTop) y = g.y();
    else if (l->alignment() & Qt::AlignBottom) y = g.bottom() + 1 - h;
    return QRect(x, y, w, h);
}

// An exponent raised over another caption ("-1" over "F  .Y=C").
inline bool Superscript(const QWidget* w) { return w->property("Superscript").toBool(); }

// The width a check or radio box draws: its indicator, the gap and its text.
inline int BoxWidth(const QAbstractButton* b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyle* s = b->style();
    const int indicator =
        s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &o, b);
    const int gap =
        s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &o, b);
    const QString shown = DrawnText(b->text());
    const int writer = shown.isEmpty() ? 0 : gap + TextWidth(QFontMetrics(b->font()), shown);
    return std::max(b->sizeHint().width(), indicator + writer);
}

inline bool IsBox(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

inline QRect GroupTitle(const QGroupBox* g);
inline QRect GroupFrame(const QGroupBox* g);

// What a control draws, in its parent's coordinates: a label's text, a check
// or radio box's indicator and text, a group's title and frame, the whole of
// any other control.
inline QRect DrawnRect(const QWidget* w)
{
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return GroupFrame(g).united(GroupTitle(g)).translated(g->pos());
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && !l->text().trimmed().isEmpty())
        return LabelTextRect(l);
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && IsBox(b)) {
        // The indicator and the text stand centred in the box's height.
        const QRect g = b->geometry();
        QStyleOptionButton o;
        o.initFrom(b);
        const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
        const int indicator = b->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &o, b);
        const int height = std::min(g.height(), std::max(indicator, QFontMetrics(b->font()).height()));
        return QRect(g.x(), g.y() + (g.height() - height) / 2, std::min(g.width(), BoxWidth(b)), height);
    }
    return w->geometry();
}

// The style's picture of a group box, as the box draws itself.
inline QStyleOptionGroupBox GroupOption(const QGroupBox* g)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = g->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty()) o.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
    o.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return o;
}

// A group box's title as drawn, in the box's coordinates (empty without one).
inline QRect GroupTitle(const QGroupBox* g)
{
    if (g->title().isEmpty()) return {};
    const QStyleOptionGroupBox o = GroupOption(g);
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
}

// A group box's frame as the style places it, in the box's coordinates.
inline QRect GroupFrame(const QGroupBox* g)
{
    const QStyleOptionGroupBox o = GroupOption(g);
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
}

// The part of a group box inside its frame lines as the box draws them, in
// the box's coordinates. The box is drawn alone (no background, none of its
// controls) at the screen's pixel ratio, and each line is found from the
// box's edge inwards, across the middle of the opposite sides, away from the
// rounded corners and from the title: the first run of drawn pixels is the
// line. A side without a line is the box's edge.
inline QRect GroupInside(const QGroupBox* g)
{
    const qreal dpr = g->devicePixelRatioF();
    QImage img((QSizeF(g->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return g->rect();
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    const_cast<QGroupBox*>(g)->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    const int width = img.width(), height = img.height();
    // A pixel as it shows over the window's colour, and whether two show
    // apart (a faint shadow beside a line does not count as drawn).
    const QColor window = g->palette().color(QPalette::Window);
    auto show = [&](QPoint p) {
        const QColor c = QColor::fromRgba(img.pixel(p)).toRgb();
        const qreal a = c.alphaF();
        return QColor::fromRgbF(c.redF() * a + window.redF() * (1 - a), c.greenF() * a + window.greenF() * (1 - a),
                                c.blueF() * a + window.blueF() * (1 - a));
    };
    auto differs = [](const QColor& a, const QColor& b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                         std::abs(a.blue() - b.blue())})
            >= 8;
    };
    // Scans from `from` by `step` over the pixels that show as the window's
    // own colour, then over the line, up to the first pixel that shows as
    // the box's inside; that pixel, or -1 without a line.
    const QColor inside = show(QPoint(width / 2, height - height / 4 - 1));
    auto afterLine = [&](int from, int to, int step, auto pixel) {
        int k = from;
        while (k != to && !differs(show(pixel(k)), window)) k += step;
        if (k == to) return -1;
        while (k != to && differs(show(pixel(k)), inside)) k += step;
        return k;
    };
    // A column clear of the title, for the top and bottom lines.
    const QRect title = GroupTitle(g);
    const int titleOf = int(std::floor(title.left() * dpr));
    const int titleUpTo = int(std::ceil((title.right() + 1) * dpr));
    int column = width / 2;
    if (!title.isEmpty() && column >= titleOf && column < titleUpTo) {
        const int after = titleUpTo + (width - titleUpTo) / 2;
        column = after < width - 2 ? after : titleOf / 2;
    }
    column = std::clamp(column, 0, width - 1);
    const int top = afterLine(0, height, 1, [&](int y) { return QPoint(column, y); });
    const int bottom = afterLine(height - 1, -1, -1, [&](int y) { return QPoint(column, y); });
    const int line = (std::max(top, 0) + (bottom < 0 ? height : bottom)) / 2;
    const int left = afterLine(0, width, 1, [&](int x) { return QPoint(x, line); });
    const int right = afterLine(width - 1, -1, -1, [&](int x) { return QPoint(x, line); });
    // Back to the box's own pixels, inside the lines.
    const int x0 = left < 0 ? 0 : int(std::ceil(left / dpr));
    const int y0 = top < 0 ? 0 : int(std::ceil(top / dpr));
    const int x1 = right < 0 ? g->width() : int(std::floor((right + 1) / dpr));
    const int y1 = bottom < 0 ? g->height() : int(std::floor((bottom + 1) / dpr));
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

inline std::vector<std::string> CutTexts(QWidget* window)
{
    std::vector<std::string> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shown(w, window) || w->parentWidget() == nullptr) continue;
        QString shown;
        QSize wants;
        bool multiline = false;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Its width as it asks, the height of its lines.
            shown = l->text();
            wants = l->sizeHint();
            multiline = l->wordWrap();
            if (multiline) wants.setHeight(l->heightForWidth(l->width()));
            else wants.setHeight(std::min(wants.height(), QFontMetrics(l->font()).height() * int(shown.count(QLatin1Char('\n')) + 1)));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            // A push button's size hint has a minimum width of the style's
            // own; what counts is that its text fits inside its frame.
            shown = b->text();
            const QFontMetrics fm(b->font());
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 1;
            wants = QSize(TextWidth(fm, DrawnText(shown)) + 2 * margin + b->iconSize().width() * !b->icon().isNull(),
                          fm.height() + 2);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A check or radio button: its width as it asks, the height of
            // its text and of its indicator.
            shown = b->text();
            wants = QSize(BoxWidth(b), b->sizeHint().height());
            QStyleOptionButton o;
            o.initFrom(b);
            const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
            const int indicator = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                                : QStyle::PM_IndicatorHeight, &o, b);
            wants.setHeight(std::min(wants.height(), std::max(QFontMetrics(b->font()).height(), indicator)));
        } else {
            continue;
        }
        if (shown.trimmed().isEmpty()) continue;
        const QRect where = w->geometry();
        // A label's text, or a button, inside its parent.
        const QRect host = w->parentWidget()->rect();
        const auto* label = qobject_cast<QLabel*>(w);
        const QRect inside = label && !multiline ? LabelTextRect(label) : where;
        if (where.width() < wants.width() || where.height() < wants.height()) {
            out.push_back(shown.toStdString() + " is " + Rect(where) + ", wants " + std::to_string(wants.width()) + "x"
                          + std::to_string(wants.height()));
            continue;
        }
        if (!host.contains(inside)) {
            out.push_back(shown.toStdString() + " at " + Rect(inside) + " leaves " + Name(w->parentWidget()) + " of "
                           + std::to_string(host.width()) + "x" + std::to_string(host.height()));
            continue;
        }
        // A control of the same parent over the text of a label or a box, or
        // a box's text that runs into the next control: a box leaves at least
        // the gap it keeps between its indicator and its text.
        const bool box = IsBox(w);
        if ((label && !multiline && !Superscript(w)) || box) {
            const QRect tr = DrawnRect(w);
            int slack = 0;
            if (box) {
                QStyleOptionButton o;
                o.initFrom(w);
                slack = w->style()->pixelMetric(qobject_cast<QRadioButton*>(w) ? QStyle::PM_RadioButtonLabelSpacing
                                                                               : QStyle::PM_CheckBoxLabelSpacing,
                                                &o, w);
            }
            const QRect close = tr.adjusted(0, 0, slack, 0);
            for (QWidget* s : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (s == w || s->isWindow() || !Shown(s, window) || Superscript(s)) continue;
                const QRect sg = s->geometry();
                if (sg.contains(where)) continue;  // a frame the text stands on
                if (auto* other = qobject_cast<QLabel*>(s); other && other->text().trimmed().isEmpty()) continue;
                const QRect only = DrawnRect(s);
                if (!only.intersects(close)) continue;
                out.push_back(shown.toStdString() + (only.intersects(tr) ? " runs under " : " runs into ") + Name(s)
                              + " (" + Rect(only) + "), its text " + Rect(tr));
                break;
            }
        }
    }
    return out;
}

// Every control placed on a page, a group or a panel lies inside it (a memo,
// a grid or a field that runs past the page's foot is cut there).
inline std::vector<std::string> OutsideTheirParents(QWidget* window)
{
    std::vector<std::string> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QWidget* host = w->parentWidget();
        if (!host || w->isWindow() || !Shown(w, window) || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
            continue;
        // Containers of the design: pages, groups and plain panels; the parts
        // that Qt's own widgets place themselves are left out.
        const bool drawing = qobject_cast<QGroupBox*>(host) || QLatin1String(host->metaObject()->className()) == QLatin1String("TTabSheet")
            || QLatin1String(host->metaObject()->className()) == QLatin1String("TPanel");
        if (!drawing) continue;
        if (!host->rect().contains(w->geometry()))
            out.push_back(Name(w) + " at " + Rect(w->geometry()) + " leaves " + Name(host) + " of "
                          + std::to_string(host->width()) + "x" + std::to_string(host->height()));
    }
    return out;
}

// Every control of a group box within the box's frame lines and clear of
// its title: a text or a control drawn over a frame line (a nested group's
// title across the line of the group around it, a caption that reaches the
// right-hand line) looks cut there. A group's own title shows whole inside
// the group and no neighbour covers it.
inline std::vector<std::string> AcrossGroupFrames(QWidget* window)
{
    std::vector<std::string> out;
    std::map<const QGroupBox*, QRect> insides;
    auto interior = [&](const QGroupBox* g) {
        auto it = insides.find(g);
        if (it == insides.end()) it = insides.emplace(g, GroupInside(g)).first;
        return it->second;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !Shown(w, window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().trimmed().isEmpty()) continue;
        if (auto* g = qobject_cast<QGroupBox*>(w->parentWidget())) {
            const QRect inside = interior(g);
            const QRect drawing = DrawnRect(w);
            const QRect title = GroupTitle(g);
            if (!inside.contains(drawing))
                out.push_back(Name(w) + " at " + Rect(drawing) + " runs over the frame of " + Name(g)
                              + ", inside it " + Rect(inside));
            else if (!title.isEmpty() && title.intersects(drawing))
                out.push_back(Name(w) + " at " + Rect(drawing) + " covers the title of " + Name(g) + " at "
                              + Rect(title));
        }
        auto* g = qobject_cast<QGroupBox*>(w);
        if (!g || g->title().trimmed().isEmpty()) continue;
        const QRect title = GroupTitle(g);
        // The title's text, from where the style starts it, ends inside the
        // frame's right-hand line.
        const int wants = TextWidth(QFontMetrics(g->font()), DrawnText(g->title()));
        if (title.x() + wants > interior(g).right() + 1 || !g->rect().contains(title)) {
            out.push_back("title " + g->title().toStdString() + " of " + Name(g) + " at " + Rect(title) + " wants "
                          + std::to_string(wants) + " in a group of " + std::to_string(g->width()));
            continue;
        }
        const QRect inParent = title.translated(g->pos());
        for (QWidget* s : g->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (s == g || s->isWindow() || !Shown(s, window)) continue;
            if (s->geometry().contains(g->geometry())) continue;  // a frame the group stands on
            if (auto* l = qobject_cast<QLabel*>(s); l && l->text().trimmed().isEmpty()) continue;
            if (DrawnRect(s).intersects(inParent)) {
                out.push_back("title " + g->title().toStdString() + " of " + Name(g) + " runs under " + Name(s) + " ("
                              + Rect(DrawnRect(s)) + ")");
                break;
            }
        }
    }
    return out;
}

// Every tab of every tab bar inside its bar, without scroll arrows.
inline std::vector<std::string> CutTabs(QWidget* window)
{
    std::vector<std::string> out;
    for (QTabBar* t : window->findChildren<QTabBar*>()) {
        if (!t->isVisibleTo(window)) continue;
        bool arrows = false;
        for (QToolButton* b : t->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (b->isVisibleTo(t)) arrows = true;
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QRect r = t->tabRect(i);
            const int wants = QFontMetrics(t->font()).horizontalAdvance(DrawnText(t->tabText(i))) + 8;
            if (arrows || !t->rect().contains(r) || r.width() < wants)
                out.push_back("tab " + t->tabText(i).toStdString() + " is " + Rect(r) + " in a bar of "
                              + std::to_string(t->width()) + (arrows ? " with scroll arrows" : ""));
        }
    }
    return out;
}

// The text of a cell as it is drawn.
inline QString CellText(const TStringGrid* g, int c, int r)
{
    QString t = g->Cells(c, r);
    if (g->IsSymbolCell(c, r) || IsSymbolFont(g->font())) t = SymbolText(t);
    return t;
}

// Every fixed cell holds its text in the grid's font with a blank on either
// side, within the grid line that closes the cell, and the height of a line.
inline std::vector<std::string> CutFixedCells(QWidget* window)
{
    std::vector<std::string> out;
    constexpr int kLimit = 256;
    for (TStringGrid* g : window->findChildren<TStringGrid*>()) {
        if (!g->isVisibleTo(window)) continue;
        const QFontMetrics fm(g->font());
        const int cols = std::min(g->ColCount(), kLimit);
        const int rows = std::min(g->RowCount(), kLimit);
        auto check = [&](int c, int r) {
            const int width = g->ColWidths(c);
            const int height = g->RowHeights(r);
            if (width <= 0 || height <= 0) return;  // a hidden column or row
            const QString t = CellText(g, c, r);
            if (t.trimmed().isEmpty()) return;
            // A text that ends in a blank of its own needs no further one.
            const QString enclosed = QLatin1Char(' ') + t + (t.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "));
            const int wants = fm.horizontalAdvance(enclosed) + 1;
            if (wants > width || fm.height() > height)
                out.push_back(Name(g) + " (" + std::to_string(c) + "," + std::to_string(r) + ") " + t.toStdString()
                              + " is " + std::to_string(width) + "x" + std::to_string(height) + ", wants "
                              + std::to_string(wants) + "x" + std::to_string(fm.height()));
        };
        // The cells in view: the grid widens a column when its texts scroll
        // into view.
        const int lastCol = std::min(cols, g->LeftCol() + g->VisibleColCount() + 1);
        const int lastRow = std::min(rows, g->TopRow() + g->VisibleRowCount() + 1);
        auto inView = [&](int c, int r) {
            return (c < g->FixedCols() || (c >= g->LeftCol() && c < lastCol))
                && (r < g->FixedRows() || (r >= g->TopRow() && r < lastRow));
        };
        for (int r = 0; r < std::min(g->FixedRows(), rows); ++r)
            for (int c = 0; c < cols; ++c)
                if (inView(c, r)) check(c, r);
        for (int r = g->FixedRows(); r < rows; ++r)
            for (int c = 0; c < std::min(g->FixedCols(), cols); ++c)
                if (inView(c, r)) check(c, r);
    }
    return out;
}

// A grid that scrolls for less than a row or a column: a part of its last row
// or column hides behind the edge or a scroll bar although the grid all but
// holds it. Results widen their columns to their numbers, and a table of
// many wide columns scrolls for most of its last one as a matter of course;
// after a calculation (Sliver::LastDigits) a sliver is what loses a number's
// last digit or two, or less than half of the last row.
enum class Sliver { LastRowOrColumn, LastDigits };

// The pixels of a grid's body columns that the view shows at no position of
// its horizontal scroll bar.
inline long long OutOfReach(TStringGrid* g)
{
    QScrollBar* bar = g->horizontalScrollBar();
    const int room = g->viewport()->width();
    const int n = g->horizontalHeader()->count();
    if (n == 0 || room <= 0) return 0;
    long long body = 0;
    for (int j = 0; j < n; ++j) body += std::max(0, g->columnWidth(j));
    const bool shown = bar->isVisibleTo(g) || g->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const int last = shown ? bar->maximum() : 0;
    // Where the view starts at the bar's last position.
    long long start = 0;
    if (g->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel)
        start = last;
    else
        for (int j = 0; j < std::min(last, n); ++j) start += std::max(0, g->columnWidth(j));
    return std::max<long long>(0, body - start - room);
}

inline std::vector<std::string> HiddenByScrollBars(QWidget* window, Sliver slice = Sliver::LastRowOrColumn)
{
    std::vector<std::string> out;
    constexpr int kLimit = 4096;
    for (TStringGrid* g : window->findChildren<TStringGrid*>()) {
        if (!g->isVisibleTo(window) || g->RowCount() > kLimit || g->ColCount() > kLimit) continue;
        long long height = 0, width = 0;
        for (int r = 0; r < g->RowCount(); ++r) height += std::max(0, g->RowHeights(r));
        for (int c = 0; c < g->ColCount(); ++c) width += std::max(0, g->ColWidths(c));
        const long long viewHeight = g->FixedRowsHeight() + g->viewport()->height();
        const long long viewWidth = g->FixedColsWidth() + g->viewport()->width();
        const int lastRow = g->RowHeights(g->RowCount() - 1);
        const int lastCol = g->ColWidths(g->ColCount() - 1);
        const bool digits = slice == Sliver::LastDigits;
        const int sliceRow = digits ? (lastRow + 1) / 2 : lastRow;
        const int digit = QFontMetrics(g->font()).horizontalAdvance(QLatin1Char('0'));
        const int sliceCol = digits ? std::min(lastCol, 2 * digit + 1) : lastCol;
        if (g->RowCount() > g->FixedRows() && height > viewHeight && height - viewHeight < sliceRow)
            out.push_back(Name(g) + ": " + std::to_string(height - viewHeight) + " of " + std::to_string(height)
                          + " pixels of rows hidden in a grid of " + Rect(g->geometry()) + ", its last row "
                          + std::to_string(lastRow));
        if (g->ColCount() > g->FixedCols() && width > viewWidth && width - viewWidth < sliceCol)
            out.push_back(Name(g) + ": " + std::to_string(width - viewWidth) + " of " + std::to_string(width)
                          + " pixels of columns hidden in a grid of " + Rect(g->geometry()) + ", its last column "
                          + std::to_string(lastCol));
        // The columns' pixels that no position of the scroll bar brings into
        // view: a column wider than the view, or a grid without a scroll bar.
        if (const long long out_of_reach = OutOfReach(g); out_of_reach > 0)
            out.push_back(Name(g) + ": " + std::to_string(out_of_reach) + " of " + std::to_string(width)
                          + " pixels of columns out of the scroll bar's reach in a grid of " + Rect(g->geometry()));
    }
    return out;
}

// Every grid's text as large as its window's, and no other text smaller.
inline std::vector<std::string> TextSizes(QWidget* window)
{
    std::vector<std::string> out;
    const int size = window->font().pixelSize();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shown(w, window)) continue;
        const int px = w->font().pixelSize();
        if (qobject_cast<TStringGrid*>(w)) {
            if (px != size)
                out.push_back(Name(w) + " writes in " + std::to_string(px) + " px in a window of "
                              + std::to_string(size) + " px");
        } else if (px > 0 && px < size && !Superscript(w)
                   && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                       || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                       || qobject_cast<QTabBar*>(w))) {
            out.push_back(Name(w) + " writes in " + std::to_string(px) + " px in a window of " + std::to_string(size)
                          + " px");
        }
    }
    return out;
}

inline std::vector<std::string> Faults(QWidget* window, Sliver slice = Sliver::LastRowOrColumn)
{
    std::vector<std::string> out;
    for (auto&& f : {CutTexts(window), AcrossGroupFrames(window), OutsideTheirParents(window), CutTabs(window),
                     CutFixedCells(window), HiddenByScrollBars(window, slice), TextSizes(window)})
        out.insert(out.end(), f.begin(), f.end());
    return out;
}

// Faults on every page of every page control of the window, each page brought
// up in turn (with the pages that hold it); the pages shown at the start are
// shown again at the end.
inline std::vector<std::string> AllFaults(QWidget* window, Sliver slice = Sliver::LastRowOrColumn)
{
    std::set<std::string> seenOne;
    std::vector<std::string> out;
    auto collect = [&](const std::string& page) {
        // A page brought up lays itself out, and what it places after that
        // (controls inside grid cells) comes a pass later.
        for (int k = 0; k < 4; ++k) QCoreApplication::processEvents();
        for (const std::string& f : Faults(window, slice))
            if (seenOne.insert(f).second) out.push_back(page.empty() ? f : "[" + page + "] " + f);
    };
    const QList<QTabWidget*> pages = window->findChildren<QTabWidget*>();
    std::vector<int> before;
    for (QTabWidget* t : pages) before.push_back(t->currentIndex());
    collect("");
    for (QTabWidget* t : pages) {
        // The pages of the page controls around this one that hold it.
        for (QWidget* p = t; p && p != window; p = p->parentWidget())
            if (auto* outerTabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (outerTabs->indexOf(p) >= 0) outerTabs->setCurrentWidget(p);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            t->setCurrentIndex(i);
            collect(t->tabText(i).toStdString());
        }
    }
    for (int k = 0; k < pages.size(); ++k) pages[k]->setCurrentIndex(before[static_cast<size_t>(k)]);
    QCoreApplication::processEvents();
    return out;
}

} // namespace textfits
