// The chart button of the windows that use this key (equations, integration,
// one-variable optimisation, fitted curves) is "&Gráfico " (Alt+G): Alt+R
// belongs to the main menu's "Cálculo de &Raizes", which takes the key before
// any child window sees it. The chart page's tab "&Gráfico" has the same key;
// while the button can be pressed (its page is in view and it is enabled) the
// key presses it, otherwise the key brings the chart page up as the tab does.
#pragma once

class TMethodWindow;

void UseChartButtonKey(TMethodWindow& window);
