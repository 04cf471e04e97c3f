/*
 * Integrates a typed f(x) by Romberg's method and shows the triangular table growing as the run
 * advances. CalculaClick reads the limits and the precision, compiles the formula and gives a
 * RombergRun a function that evaluates it through x_; each iteration then adds one diagonal to
 * grid d, until the run reports convergence or is stopped. Plotting is separate and compiles
 * nothing here: GraficoClick passes the integration limits to the chart page and goes on through
 * BBTracaClick.
 */
#include "methods/integration/UIntegralRhom.h"
#include "platform/ui/QtText.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/SimpleQuadrature.h"
#include "numeric/ChartRange.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

// Callers pass m = 2^(k-1), so row 3 reads " 3 - Pontos:4".
std::string RowLabelText(int k, int64_t m) { return " " + IntToStr(k) + " - Pontos:" + IntToStr(m); }

}  // namespace

TfrmIntegralRhom::TfrmIntegralRhom(QWidget* parent) : MethodWindow(FormulaPlotShape("n"), parent)
{
    setObjectName(QStringLiteral("frmIntegralRhom"));
    setWindowTitle(U("Integração Numérica Simples dada a Função - Método de Rhomberg"));
    SetHelpContext(150);
    SetClientSize(700, 440);
    SetControlHint(this, U("I = ( 4^(k-1) * I  - I ) / ( 4^(k-1) -1 )"));
    QWidget* p = MainTab;
    // h and n are shortcuts to fields that belong to the chart page; BBTracaClick reads the plot's
    // step and count through them.
    h = Chart()->h;
    n = Chart()->n;

    TGroupBox* g1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 300, 126), "GroupBox1");
    MakeLabel(g1, U("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(g1, "funcao", QRect(72, 20, 220, 21), U("X * X + 2"));
    MakeLabel(g1, U("X inicial:"), QRect(10, 48, 110, 18), "Label1");
    xi = MakeRealField(g1, "xi", QRect(122, 46, 170, 21));
    MakeLabel(g1, U("X final:"), QRect(10, 74, 110, 18), "Label2");
    xf = MakeRealField(g1, "xf", QRect(122, 72, 170, 21));
    MakeLabel(g1, U("Precisão:"), QRect(10, 100, 110, 18), "Label3");
    precisao = MakeRealField(g1, "precisao", QRect(122, 98, 170, 21));
    precisao->SetDisplayFormat(QStringLiteral("0.##########"));

    MakeIntegralSign(p, U("y="), 8, 136, 20);
    Iteracao = MakeResultLabel(p, "Iteracao", U("Número de Iterações: 0"), QRect(8, 180, 300, 18));
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(8, 202, 300, 18));
    Calcula->setGeometry(8, 236, 146, 26);
    Novo->setGeometry(162, 236, 146, 26);
    Grafico->setGeometry(8, 268, 146, 26);
    Sair->setGeometry(162, 268, 146, 26);
    for (TBitBtn* b : {Novo, Sair}) {
        SetControlHint(b, U("Para interromper o processamento dê um clique em Novo ou Sair."));
        SetControlShowHint(b, true);
    }

    d = MakeResultGrid(p, "d", QRect(316, 6, 376, 420));
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetDefaultColWidth(50);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs);

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, precisao, funcao}) w->setEnabled(true);
    xi->SetValue(0);
    xf->SetValue(0);
    precisao->SetValue(1e-07L);
    d->SetRowCount(6);
    d->SetColCount(5);
    d->SetCurrent(1, 1);
    const char* heading[] = {"Pontos:", "Integral por Trapézio", "Rhomberg - Col. 1", "Rhomberg - Col. 2", "Rhomberg - Col. 3"};
    for (int c = 0; c < 5; ++c) d->SetCells(c, 0, heading[c]);
    // Five rows follow the heading, labelled 1, 2, 4, 8 and 16. The shifted 1 is an int64_t so
    // that the doubling is done in 64 bits.
    for (int k = 1; k <= 5; ++k) {
        d->SetCells(0, k, RowLabelText(k, int64_t{1} << (k - 1)));
        for (int c = 1; c < 5; ++c) d->SetCells(c, k, "");
    }
    Integral->SetCaption(U("Valor da Integral:"));
    Iteracao->SetCaption(U("Número de Iterações: 0"));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    Grafico->setEnabled(true);
    BBTraca->setEnabled(true);
}

void TfrmIntegralRhom::CalculaClick()
{
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        Iteracao->SetCaption(U("Número de Iterações: 0"));
        // Written as a negated "less than" so that equal limits, such as the initial 0 and 0, are
        // refused together with reversed ones. The captions have been reset by then, but the table
        // keeps its former contents.
        if (FormulaIsBlank(funcao) || !(xi->Value() < xf->Value())) {
            xi->setFocus();
            return;
        }
        const Extended a = xi->Value(), b = xf->Value(), tol = precisao->Value();
        TExpressionParser& parser = NewParser();
        // The parser reads x through this address, so f must store its argument in x_ before each
        // evaluation. x_ is a member and therefore outlives the click.
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        auto f = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        // What the end of the click shows whether it finished or was stopped.
        auto finish = [this] {
            Grafico->setEnabled(true);
            d->SetCurrent(1, 1);
            d->setFocus();
        };
        // Registered before the run starts, so a stop at the first iteration already has its
        // texts. finish is captured by copy, which frees the callback from this function's locals.
        AtRunStop([this, finish] {
            Iteracao->SetCaption(U("Número de Iterações: Interrompido."));
            Integral->SetCaption(U("Valor da Integral = "));
            finish();
        });
        RombergRun run(a, b, tol, f, RunContract());
        // Comes before the first reading of R: the table's opening row shows R(0, 0), the
        // trapezoid estimate with one sub-interval, before any call of Iterate.
        run.Inicia();
        d->SetCurrent(1, 1);
        // Shrinks the grid from whatever size the last run left; the loop enlarges it again by one
        // row and one column per iteration.
        d->SetRowCount(3);
        d->SetColCount(3);
        d->SetCells(1, 0, "Integral por Trapézio");
        d->SetCells(2, 0, "Rhomberg - Col. 1");
        d->SetCells(0, 1, RowLabelText(1, 1));
        d->SetCells(1, 1, FormataNumero(run.R(0, 0)));
        for (;;) {
            const RombergRun::Step step = run.Iterate();
            const int k = run.K();
            // One heading plus k + 1 estimates in each direction. At k = 3 the grid is 5 by 5 and
            // the new last row is labelled 4, with 8 in its text.
            d->SetRowCount(k + 2);
            d->SetColCount(k + 2);
            d->SetCells(k + 1, 0, "Rhomberg - Col. " + IntToStr(k));
            d->SetCells(0, k + 1, RowLabelText(k + 1, int64_t{1} << k));
            d->SetCells(1, k + 1, FormataNumero(run.R(0, k)));
            for (int c = 2; c <= k + 1; ++c) d->SetCells(c, k + 1, "");
            // Walks the new diagonal, where j + i = k: R(j, i) goes to column j + 1, row i + 1. At
            // k = 2 these are R(1, 1) in column 2, row 2, and R(2, 0) in column 3, row 1.
            for (int j = 1; j <= k; ++j) {
                const int i = k - j;
                d->SetCells(j + 1, i + 1, FormataNumero(run.R(j, i)));
                // Blanks the cells to the right of the diagonal, which have no value yet; at k = 2
                // that is column 3 of row 2.
                for (int c = j + 2; c <= k + 1; ++c) d->SetCells(c, i + 1, "");
            }
            if (OnIteration) OnIteration(k);
            // Pumped after the diagonal is written and before the convergence test, so the user
            // sees the finished step and the last iteration is pumped too.
            RunContract().PumpAndCheck(k);
            if (step == RombergRun::Step::Converged) break;
        }
        Iteracao->SetCaption(U("Número de Iterações: " + IntToStr(run.K())));
        // R(K, 0) is the tip of the triangle, the value extrapolated most often. With K = 4 it is
        // also the cell in row 1, column 5.
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(run.R(run.K(), 0))));
        finish();
    });
}

void TfrmIntegralRhom::GraficoClick()
{
    Chart()->PresetAbscissa(xi->Value(), xf->Value());
    BBTracaClick();
}

void TfrmIntegralRhom::BBTracaClick()
{
    if (funcao->Text().trimmed().isEmpty()) return;
    TChartPage* page = Chart();
    page->BeginDrawing();
    TChartSeries* series = page->AddSeries(0);
    // The integration limits serve as a preset for the plot range; its last two members, step and
    // count, stay 0.
    const ChartRange preset{xi->Value(), xf->Value(), 0, 0};
    ChartRange r{AInf->Value(), ASup->Value(), h->Value(), n->Value()};
    // r is a local copy, completed just to learn how many points the plot would take, so that an
    // oversized one is refused before PlotFormula starts. PlotFormula gets the preset, not r.
    if (CompleteChartRange(r, &preset)) RefuseOversizedPlot(r.Count);
    page->PlotFormula(series, funcao->Text(), &preset);
    Chart1->Refresh();
}

// Leaves AInf, ASup, h and n as typed; the next plot reads those four again.
void TfrmIntegralRhom::BBPadraoClick()
{
    OInf->SetValue(0);
    OSup->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
}
