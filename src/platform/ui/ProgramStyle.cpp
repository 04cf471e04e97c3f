#include "platform/ui/ProgramStyle.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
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

void UseProgramStyle() { QApplication::setStyle(new TProgramStyle); }
