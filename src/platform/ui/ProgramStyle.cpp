#include "platform/ui/ProgramStyle.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// The design's text size and the sizes that go with it.
constexpr double kDesignText = 11.0;
constexpr double kDesignIndicator = 13.0;
constexpr double kDesignSpacing = 4.0;
// The blank beside a tab's caption, both sides together.
constexpr double kDesignTabSpace = 12.0;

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
        // A box made smaller than its indicator (the boxes inside grid
        // cells) shows the whole indicator within it.
        if (widget && widget->testAttribute(Qt::WA_Resized) && widget->height() > 0)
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

namespace {

// The widget whose text a menu opening on `w` takes: the child window of the
// main window's client area that `w` belongs to, or else its own window;
// none for the menus of a menu bar, whose text is the menu bar's affair.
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
