// What the two system windows share of a run: the equations read from the
// window's parser, the printed run into the grid with its gauge and pump,
// and the end of a run that was not stopped.
#pragma once
#include "methods/equations/SystemRun.h"
#include <functional>
#include <vector>

class TExpressionParser;
class TGauge;
class TLabel;
class MethodWindow;
class QWidget;
class TStringGrid;

// The equations of a system over a parser: equation k is the parser's
// expression indices[k].
class ParserEquations final : public SystemEquations {
public:
    ParserEquations(TExpressionParser& p, std::vector<int> indices) : p_(p), indices_(std::move(indices)) {}
    Extended Evaluate(int k) override;

private:
    TExpressionParser& p_;
    std::vector<int> indices_;
};

// The run part of a system window's page, below its input: the vertical
// gauge `Gauge1` at the left, the result grid d (Arial 9, one fixed row and
// column) beside it, both from `top` and `height` high, and the buttons
// Calcula, Grafico, Novo and Sair in a column at the right with the stop
// hint on Novo and Sair.
TGauge* MakeRunGauge(QWidget* page, int top, int height);
void StyleRunGrid(TStringGrid* d);
void PlaceRunButtons(MethodWindow& w, int top);

// Runs `sys` from lim.xi to lim.xf with the parser's expressions `indices`
// as the derivatives, printing rows into d by the run's rule; the gauge
// moves at every printed row, and `show` (what the window shows of the step
// count) and the pump run at every printed or quiet step; the window's
// `Parado` stops the run (RunStopped). Unstopped, it ends with "Iteração: n
// FIM.", the gauge full, "Gráfico" and "&Traça" enabled and d's first cell
// current.
void RunSystemIntoGrid(MethodWindow& w, TLabel* iteration, TGauge* gauge, TStringGrid* d,
                       const std::function<void(long long)>& show, NamedSystem& sys, TExpressionParser& parser,
                       std::vector<int> indices, const SystemRunLimits& lim);
