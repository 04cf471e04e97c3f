/*
 * Connects the numeric run of a system to a window: parser expressions become its equations, a
 * grid its table, and a gauge and label its progress display. RunSystemIntoGrid builds these
 * adapters on the stack and passes them to RunPrintedSystem, which calls back into them until the
 * range is done. The other functions lay out and style the controls such a run uses.
 */
#include "methods/equations/SystemRunWindow.h"
#include "framework/GridTableSink.h"
#include "framework/MethodWindow.h"
#include "methods/equations/OneEquationWindow.h"
#include "parser/ParseExpr.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

Extended ParserEquations::Evaluate(int k) { return p_.EvaluateExpression(indices_[static_cast<size_t>(k)]); }

void RunSystemIntoGrid(MethodWindow& w, TLabel* iteration, TGauge* gauge, TStringGrid* d,
                       const std::function<void(long long)>& show, NamedSystem& sys, TExpressionParser& parser,
                       std::vector<int> indices, const SystemRunLimits& lim)
{
    ParserEquations eq(parser, std::move(indices));
    GridTableSink table(d);
    WindowRun run(w, show);
    SystemRunResult r;
    // The callbacks hold references to locals, which is enough because they are used during this
    // call. A stop or a fault leaves by exception, so the closing lines below are reached only by
    // a completed run.
    RunPrintedSystem(
        lim, sys.XAtual, [&] { sys.Derivatives(eq); }, [&](int p, Extended x) { sys.PrintRow(table, p, x); },
        [&] { sys.Step(eq, lim.h); }, run, r, [gauge](long long, int g) { gauge->SetProgress(g); });
    iteration->SetCaption(QString::fromUtf8("Iteração: ") + QString::number(r.Steps) + QString::fromUtf8(" FIM."));
    gauge->SetProgress(100);
    w.Grafico->setEnabled(true);
    w.BBTraca->setEnabled(true);
    d->SetCurrent(1, 1);
    // Focus goes to the grid only while it can be seen.
    if (d->isVisible()) d->setFocus();
}

TGauge* MakeRunGauge(QWidget* page, int top, int height)
{
    // The page is the Qt parent and so deletes the gauge.
    auto* g = new TGauge(page);
    g->setObjectName(QStringLiteral("Gauge1"));
    g->setOrientation(Qt::Vertical);
    g->SetMinValue(0);
    g->SetMaxValue(100);
    g->setGeometry(8, top, 20, height);
    return g;
}

void StyleRunGrid(TStringGrid* d)
{
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goThumbTracking);
}

void PlaceRunButtons(MethodWindow& w, int top)
{
    // The buttons are 26 high and 32 apart, which leaves gaps of 6.
    w.Calcula->setGeometry(576, top, 96, 26);
    w.Grafico->setGeometry(576, top + 32, 96, 26);
    w.Novo->setGeometry(576, top + 64, 96, 26);
    w.Sair->setGeometry(576, top + 96, 96, 26);
    for (QWidget* b : {static_cast<QWidget*>(w.Novo), static_cast<QWidget*>(w.Sair)}) {
        SetControlHint(b, StopHint());
        SetControlShowHint(b, true);
    }
}
