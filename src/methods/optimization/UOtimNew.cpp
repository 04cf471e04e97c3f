#include "methods/optimization/UOtimNew.h"
#include "framework/AxisFields.h"
#include "platform/ui/QtText.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "numeric/ChartRange.h"
#include "numeric/FunctionSampler.h"
#include "parser/ParsedFunction.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "numeric/FormulaCleaner.h"
#include <algorithm>

namespace {

// The palette's blue (clBlue), the colour of the line y = x.
const QColor kBlue{0, 0, 255};

// f, f', f'' and the line y = x, each by its box; the legend names them.
ChartPageDesign ChartDesign()
{
    ChartPageDesign d = OneVariableChartDesign();
    d.ZoomHint = false;
    d.ColorLabel = nullptr;
    d.Legend = true;
    d.DefaultsClearAbscissa = true;   // "P&adrão" clears the limits, keeps the step and count
    d.Curves = {BoxedCurve("CY", "Y", "CBY", clRed, true), BoxedCurve("CY1", "Y´", "CBY1", clGreen, false),
                BoxedCurve("CY2", "Y´´", "CBY2", clYellow, false), BoxedCurve("CX", "X", "CBX", kBlue, false)};
    // The series are titled by the captions and keep their points in x order.
    for (size_t i = 0; i < d.Curves.size(); ++i) {
        d.Curves[i].Tag = static_cast<int>(i) + 1;
        d.Curves[i].Sorted = true;
    }
    return d;
}

OneVariableDesign Design()
{
    OneVariableDesign d;
    d.Name = "frmOtimNew";
    d.Caption = "Otimização de Funções de uma Váriavel - Método de Newton Xi+1 = Xi - F'(Xi) / F''(Xi)";
    d.Width = 678;
    d.Height = 431;
    d.KindChoice = false;
    d.Criteria = {"|Xi-Xi-1|<Precisão", "|f(Xi)-f(Xi-1)|<Precisão", "|Xi-Xi-1|/|Xi|<Precisão",
                  "|f(Xi)-f(Xi-1)|/|f(Xi)|<Precisão"};
    d.DefaultCriterion = 1;
    d.Fields = {{"X inicial:", "xi", 2.5L}, {"Precisão:", "precisao", 1e-7L}};
    d.Formulas = {{"y = f(x) :", "funcao", "2*sin(x) - x^2/10"},
                  {"y'= f'(x) :", "Derivada", "2*cos(x) -x/5"},
                  {"y''=f''(x) :", "Derivada2", "-2*sin(x) - 1/5"}};
    d.FormulaLabelWidth = 64;
    d.Headers = {"Iteração:", "Valor de X :", "Valor de f(X):", "Valor de f´(x):", "Valor de f´´(x):", "Erro:"};
    d.CreationRows = 2;
    d.Chart = ChartDesign();
    return d;
}

} // namespace

TfrmOtimNew::TfrmOtimNew(QWidget* parent) : OneVariableOptimWindow(Design(), parent)
{
    Derivada = Formula("Derivada");
    Derivada2 = Formula("Derivada2");
    TChartPage* page = Chart();
    CY1 = page->Box(1);
    CBY1 = page->ColorButton(1);
    CY2 = page->Box(2);
    CBY2 = page->ColorButton(2);
    // The page's groups are three rows high; the fourth curve needs one more.
    for (const char* name : {"GroupBox20", "GroupBox21"})
        if (auto* g = ChartTab->findChild<QWidget*>(QString::fromLatin1(name))) {
            g->resize(g->width(), std::max(g->height(), g->childrenRect().bottom() + 6));
            g->parentWidget()->updateGeometry();
        }
    run_ = std::make_unique<NewtonOptimRun>(Table());
    AttachRun(*run_);
    // The start value written at creation resets the run: row 1 is the start
    // point's row "0 - ".
    BBOrigemClick();
}

TfrmOtimNew::~TfrmOtimNew()
{
    run_.reset();
    f_.reset();
    d1_.reset();
    d2_.reset();
}

bool TfrmOtimNew::InputsValid() const
{
    return !FormulaEmpty(funcao) && !FormulaEmpty(Derivada) && !FormulaEmpty(Derivada2);
}

void TfrmOtimNew::StartRun()
{
    const Extended precisao = this->precisao->Value();
    auto compile = [](const TEdit* e) {
        return std::make_unique<ParsedFunction>(LimpaExpressao(e->Text().toStdString()));
    };
    // All three compile before the run forgets its formulas.
    auto f = compile(funcao);
    auto d1 = compile(Derivada);
    auto d2 = compile(Derivada2);
    f_ = std::move(f);
    d1_ = std::move(d1);
    d2_ = std::move(d2);
    run_->Start({*f_, *d1_, *d2_}, xi->Value(), precisao);
    startedThisClick_ = true;
}

void TfrmOtimNew::StepRun()
{
    try {
        run_->Step({*f_, *d1_, *d2_}, RG1->ItemIndex());
    } catch (...) {
        // The first step of a run started by this click failed: the next click
        // starts afresh (a later step is repeated by the next click).
        if (startedThisClick_ && run_->Steps() == 0) run_->Abandon();
        throw;
    }
}

OneVariableLabels TfrmOtimNew::Labels() const
{
    OneVariableLabels l = OneVariableOptimWindow::Labels();
    if (RunConverged()) {
        if (run_->LocalMinimum()) l.Iteracao += U("  Minímo Local.");
        if (run_->LocalMaximum()) l.Iteracao += U("  Maxímo Local.");
    }
    return l;
}

void TfrmOtimNew::CBY1Click() { CurveColorClick(1); }
void TfrmOtimNew::CBY2Click() { CurveColorClick(2); }
void TfrmOtimNew::CY1MouseUp() { CurveBoxMouseUp(1); }
void TfrmOtimNew::CY2MouseUp() { CurveBoxMouseUp(2); }

void TfrmOtimNew::GraficoClick()
{
    RunCalculation(BBTraca, [this] {
        TChartPage* page = Chart();
        Chart1->FreeAllSeries();
        const TEdit* formulas[] = {funcao, Derivada, Derivada2, nullptr};
        RunControl& run = RunContract();
        for (int i = 0; i < page->CurveCount() && !run.Stopped(); ++i) {
            if (!page->Drawn(i)) continue;
            const TEdit* formula = formulas[i];
            // An empty formula ends the plot: no later curve is drawn.
            if (formula && FormulaEmpty(formula)) break;
            PageControl1->SetActivePage(ChartTab);
            TChartSeries* s = page->AddSeries(i);
            Chart1->LeftAxis().Automatic = true;
            Chart1->SetColor(CBFundo->FontColor());
            if (formula)
                page->PlotFormula(s, formula->Text(), nullptr, run);
            else
                PlotLine(s, run);
        }
        Chart1->Refresh();
        Grafico->setEnabled(true);
    });
}

void TfrmOtimNew::PlotLine(TChartSeries* series, RunControl& run)
{
    ChartRange r{AInf->Value(), ASup->Value(), h->Value(), n->Value()};
    const bool plot = CompleteChartRange(r, nullptr);
    WriteIfChanged({{AInf, r.Inf}, {ASup, r.Sup}, {h, r.Step}, {n, r.Count}});
    if (!plot) {
        AInf->setFocus();
        return;
    }
    Chart()->SetAxes(r.Inf, r.Sup);
    auto identity = [](Extended x) { return x; };
    const long long points = static_cast<long long>(std::nearbyint(r.Count));
    for (const ChartPoint& p : SampleFunction(identity, r.Inf, h->Value(), points, run)) series->AddXY(p.x, p.y);
}
