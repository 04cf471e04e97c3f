// The chart page of the one-equation root windows: the formula itself plotted
// over an abscissa range with a step and a number of points (Newton adds the
// derivative, the fixed-point window x - F(x), F and the line y = x).
#include "framework/ChartPage.h"
#include "methods/roots/OneEquationRootWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"

ChartPageDesign RootChartDesign(RootMethod m)
{
    ChartPageDesign d = ChartPageDesign::OneFunction();
    if (m == RootMethod::Newton) {
        // f and f´, each by its box (the series titled by the captions).
        d.Curves = {BoxedCurve("CY", "Y", "CBY", clRed, true), BoxedCurve("CY1", "Y´", "CBY1", clGreen, false)};
        d.ColorLabel = nullptr;
    } else if (m == RootMethod::FixedPoint) {
        d.Curves = {BoxedCurve("CY", "f(x)=0", "CBY", clRed, true), BoxedCurve("CY1", "x=F(x)", "CBY1", clGreen, false),
                    BoxedCurve("cX", "x", "CBX", clYellow, false)};
        const char* const titles[] = {"Y: f(x)=0", "Y: x=F(x)", "X: Y=x"};
        for (size_t i = 0; i < d.Curves.size(); ++i) {
            d.Curves[i].Title = titles[i];
            d.Curves[i].PaintBox = false;
        }
        d.Curves[2].Tag = 13;
        d.Legend = true;
        d.ColorLabel = nullptr;
    } else {
        // One curve, always drawn: no box, its colour button under "Ordenada Y:".
        d.Curves[0].PaintBox = false;
    }
    // Every curve keeps its points in x order.
    for (ChartCurve& c : d.Curves) c.Sorted = true;
    d.Curves[0].Tag = 1;
    return d;
}

void OneEquationRootWindow::BindChartPage()
{
    TChartPage* page = Chart();
    h = page->h;
    n = page->n;
    for (int i = 0; i < page->CurveCount(); ++i) {
        const QString box = QString::fromLatin1(page->Curve(i).Box ? page->Curve(i).Box : "");
        if (box == QStringLiteral("CY1")) {
            CY1 = page->Box(i);
            CBY1 = page->ColorButton(i);
        } else if (box == QStringLiteral("cX")) {
            cX = page->Box(i);
        }
    }
}

void OneEquationRootWindow::CBY1Click() { CurveColorClick(1); }
void OneEquationRootWindow::CY1MouseUp() { CurveBoxMouseUp(1); }
void OneEquationRootWindow::cXMouseUp() { CurveBoxMouseUp(2); }

void OneEquationRootWindow::GraficoClick()
{
    if (!OneRowPerEstimate()) Chart()->PresetAbscissa(xa->Value(), (xc ? xc : xb)->Value());
    BBTracaClick();
}

void OneEquationRootWindow::BBTracaClick()
{
    TChartPage* page = Chart();
    if (!OneRowPerEstimate()) {
        if (funcao->Text().trimmed().isEmpty()) return;
        PageControl1->SetActivePage(ChartTab);
        if (Chart1->SeriesCount() == 0) page->AddSeries(0);
        TChartSeries* s = Chart1->Series(0);
        s->SetTitle(page->Title(0));
        Chart1->LeftAxis().Automatic = true;
        Chart1->SetColor(CBFundo->FontColor());
        s->SetSeriesColor(CBY->FontColor());
        TRxCalcEdit* last = xc ? xc : xb;
        const ChartRange preset{xa->Value(), last->Value(), 0, 0};
        page->PlotFormula(s, funcao->Text(), &preset);
        Chart1->Refresh();
        return;
    }

    // Newton: f and f´; the fixed-point window: x - F(x), F and the line y = x.
    // An empty text of the curve's own formula ends the routine.
    const bool newton = config_.Method == RootMethod::Newton;
    struct Formula {
        QString text;
        QString ownText;   // the text that must not be empty (none for y = x)
    };
    std::vector<Formula> formulas;
    if (newton) {
        formulas = {{funcao->Text(), funcao->Text()}, {derivada->Text(), derivada->Text()}};
    } else {
        formulas = {{QStringLiteral("x-(") + funcao->Text() + QStringLiteral(")"), funcao->Text()},
                    {funcao->Text(), funcao->Text()},
                    {QStringLiteral("x"), QStringLiteral("x")}};
    }
    Chart1->FreeAllSeries();
    for (int i = 0; i < page->CurveCount(); ++i) {
        if (!page->Drawn(i)) continue;
        if (formulas[size_t(i)].ownText.trimmed().isEmpty()) break;
        PageControl1->SetActivePage(ChartTab);
        TChartSeries* s = page->AddSeries(i);
        Chart1->LeftAxis().Automatic = true;
        Chart1->SetColor(CBFundo->FontColor());
        page->PlotFormula(s, formulas[size_t(i)].text, nullptr);
    }
    Chart1->Refresh();
}
