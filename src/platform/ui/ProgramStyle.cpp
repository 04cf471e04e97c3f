#include "platform/ui/ProgramStyle.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>

namespace {

// The design's text size and the sizes that go with it.
constexpr double kDesignText = 11.0;
constexpr double kDesignIndicator = 13.0;
constexpr double kDesignSpacing = 4.0;
// The blank beside a tab's caption, both sides together.
constexpr double kDesignTabSpace = 12.0;
// A group's title: how far in from the box's left edge it starts, and the
// blank the frame line leaves on either side of it.
constexpr double kDesignTitleIndent = 8.0;
constexpr double kDesignTitleBlank = 2.0;

// The pixel size of the text a box's indicator stands beside.
double TextPixels(const QStyleOption* option, const QWidget* widget)
{
    if (widget) return QFontInfo(widget->font()).pixelSize();
    // Without the widget, from the line height of its font (13 pixels for
    // 11-pixel text).
    if (option) return option->fontMetrics.height() * kDesignText / 13.0;
    return kDesignText;
}

bool IsBox(const QWidget* widget)
{
    return !widget || qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

// A group box drawn in the design's way: one with a title and no check box
// of its own (the program has none).
const QStyleOptionGroupBox* TitledGroup(const QStyleOptionComplex* option)
{
    const auto* g = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!g || g->text.isEmpty() || (g->subControls & QStyle::SC_GroupBoxCheckBox)) return nullptr;
    return g;
}

int DesignPixels(const QStyleOption* option, const QWidget* widget, double design)
{
    return std::max(1, static_cast<int>(std::lround(TextPixels(option, widget) * design / kDesignText)));
}

// The title's place: its text with a blank on either side, at the box's top.
QRect TitleRect(const QStyleOptionGroupBox* g, const QWidget* widget)
{
    const int blank = DesignPixels(g, widget, kDesignTitleBlank);
    const int width = g->fontMetrics.size(Qt::TextShowMnemonic, g->text).width() + 2 * blank;
    const int height = g->fontMetrics.height();
    const QRect r = g->rect;
    int x = r.left() + DesignPixels(g, widget, kDesignTitleIndent);
    if (g->textAlignment & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
    else if (g->textAlignment & Qt::AlignRight) x = r.right() + 1 - DesignPixels(g, widget, kDesignTitleIndent) - width;
    return QRect(x, r.top(), std::min(width, r.right() + 1 - x), height);
}

} // namespace

TProgramStyle::TProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int TProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        if (!IsBox(widget)) break;
        int side = static_cast<int>(std::lround(TextPixels(option, widget) * kDesignIndicator / kDesignText));
        // A box without a caption made smaller than its indicator (the boxes
        // inside grid cells) shows the whole indicator within it. A box with
        // a caption keeps its indicator whatever its height at the moment:
        // its size hint is asked for while a layout or a scaling is still
        // placing it, and a hint taken from a passing small height would be
        // too narrow for its caption.
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool captioned = button && !button->text().isEmpty();
        if (widget && widget->testAttribute(Qt::WA_Resized) && widget->height() > 0 && !captioned)
            side = std::min(side, widget->height());
        return std::max(side, 6);
    }
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        if (!IsBox(widget)) break;
        return std::max(2, static_cast<int>(std::lround(TextPixels(option, widget) * kDesignSpacing / kDesignText)));
    case PM_TabBarTabHSpace:
        // Tabs as wide as their captions and a blank, so that a window's
        // tabs fit their design width at every text size.
        return std::max(6, static_cast<int>(std::lround(TextPixels(option, widget) * kDesignTabSpace / kDesignText)));
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                    const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        if (const QStyleOptionGroupBox* g = TitledGroup(option)) {
            const int title = g->fontMetrics.height();
            const int line = std::max(1, g->lineWidth);
            switch (part) {
            case SC_GroupBoxLabel:
                return TitleRect(g, widget);
            case SC_GroupBoxFrame:
                // The top line through the middle of the title.
                return g->rect.adjusted(0, title / 2, 0, 0);
            case SC_GroupBoxContents:
                // Inside the lines, from below the title.
                return g->rect.adjusted(line + 1, title + 1, -(line + 1), -(line + 1));
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void TProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const QStyleOptionGroupBox* g = control == CC_GroupBox ? TitledGroup(option) : nullptr;
    if (!g) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect title = subControlRect(CC_GroupBox, g, SC_GroupBoxLabel, widget);
    if (g->subControls & SC_GroupBoxFrame) {
        // A light line with slightly rounded corners around a faintly darker
        // inside, whatever the colour behind the group, as the platform's
        // style draws its groups; the line breaks behind the title.
        const QRectF frame =
            QRectF(subControlRect(CC_GroupBox, g, SC_GroupBoxFrame, widget)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setClipRegion(QRegion(g->rect).subtracted(QRegion(title)));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(QColor(0, 0, 0, 26), 1));
        if (g->features & QStyleOptionFrame::Flat) {
            painter->drawLine(QPointF(frame.left(), frame.top()), QPointF(frame.right(), frame.top()));
        } else {
            painter->setBrush(QColor(0, 0, 0, 4));
            painter->drawRoundedRect(frame, 2, 2);
        }
        painter->restore();
    }
    if (g->subControls & SC_GroupBoxLabel) {
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, g, widget)) flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, title, flags, g->palette, g->state & State_Enabled, g->text,
                              QPalette::WindowText);
        if (g->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*g);
            focus.rect = title;
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
}


QWidget* TextWindowOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMenuBar*>(p))
            return nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub->widget() ? sub->widget() : sub;
        if (qobject_cast<QMdiSubWindow*>(p->parentWidget()) || p->isWindow())
            return p;
    }
    return nullptr;
}

namespace {

// Gives each menu that opens on a control the text of the control's window.
// A menu is a window of its own and does not inherit its owner's text; it
// takes it when it is made ready to show (before it works out its size) and
// again whenever it shows, for menus kept by a window whose text has been
// scaled since. A menu whose text was set on purpose (the main window's
// menus) keeps it.
class MenuTextFollower : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::Show)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu)
            return false;
        // A font set by someone else since the last time ends the following.
        const QVariant given = menu->property(kGiven);
        if (menu->testAttribute(Qt::WA_SetFont) && !(given.isValid() && given.value<QFont>() == menu->font()))
            return false;
        QWidget* window = TextWindowOf(menu->parentWidget());
        if (!window || window == menu)
            return false;
        const QFont text = window->font();
        if (menu->font() != text || !given.isValid()) {
            menu->setFont(text);
            menu->setProperty(kGiven, QVariant::fromValue(text));
        }
        return false;
    }

private:
    static constexpr const char* kGiven = "qzWindowTextGiven";
};

} // namespace

void UseProgramStyle()
{
    QApplication::setStyle(new TProgramStyle);
    static MenuTextFollower* follower = nullptr;
    if (!follower) {
        follower = new MenuTextFollower(qApp);
        qApp->installEventFilter(follower);
    }
}
