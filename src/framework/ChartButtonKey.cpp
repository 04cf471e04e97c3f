/*
 * Gives the chart button its text and filters shortcut events on that button and on the page
 * control's tab bar, so one key presses the button or reaches the tab.
 */
#include "framework/ChartButtonKey.h"
#include "framework/MethodWindow.h"
#include "platform/ui/Controls.h"
#include <QEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QTabBar>

namespace {

class ChartButtonKey final : public QObject {
public:
    explicit ChartButtonKey(TMethodWindow& w) : QObject(&w), w_(w)
    {
        // Set before any key arrives, because the filter compares each shortcut with the mnemonic
        // of this text.
        w_.Grafico->setText(QString::fromUtf8("&Gráfico "));
        w_.Grafico->installEventFilter(this);
        if (w_.PageControl1) w_.PageControl1->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut) return false;
        auto* se = static_cast<QShortcutEvent*>(e);
        if (se->key() != QKeySequence::mnemonic(w_.Grafico->text())) return false;
        // The button answers while it can be pressed; otherwise the tab does.
        if (!w_.Grafico->isVisible() || !w_.Grafico->isEnabled()) return watched == w_.Grafico;
        w_.Grafico->Click();
        return true;
    }

private:
    TMethodWindow& w_;
};

}  // namespace

void UseChartButtonKey(TMethodWindow& window)
{
    // The window is the QObject parent and deletes the filter.
    if (window.Grafico) new ChartButtonKey(window);
}
