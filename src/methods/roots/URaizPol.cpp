/*
 * Builds the window that finds all roots of a real polynomial, runs Bairstow's method on it and
 * draws the same polynomial on the chart page. The grid `y` holds the coefficients from the
 * leading one down, while the numeric code wants them by ascending power; `Coeficientes` makes
 * that turn for both the calculation and the chart. Entering `y` sizes both grids from the degree,
 * so the degree is typed first. A calculation clears `d`, locks `y`, fills a result object and
 * appends one row per root with its residual. Drawing does not use the roots: it reads the
 * coefficients again.
 */
#include "methods/roots/URaizPol.h"
#include "framework/AxisFields.h"
#include "platform/ui/CellNumber.h"
#include "methods/roots/PolynomialRootGrids.h"
#include "methods/roots/PolynomialRoots.h"
#include "numeric/FunctionSampler.h"
#include "numeric/NumberFormat.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <cmath>

using namespace polyrootwindow;

namespace {

ChartPageDesign PolynomialChart()
{
    ChartPageDesign design = ChartPageDesign::OneFunction();
    design.StepName = "h";
    design.CountName = "cen";
    return design;
}

// The separator goes in only once `r` has text, so the result neither starts nor ends with a line
// break.
QString Linhas(std::initializer_list<const char*> lines)
{
    QString r;
    for (const char* l : lines) {
        if (!r.isEmpty()) r += QStringLiteral("\r\n");
        r += U(l);
    }
    return r;
}

} // namespace

TfrmRaizPol::TfrmRaizPol(QWidget* parent) : MethodWindow(WindowShape{true, true, PolynomialChart()}, parent)
{
    setObjectName(QStringLiteral("frmRaizPol"));
    setWindowTitle(U("Cálculo das Raizes de um Polinômio - Método de Bairstow - "
                     "P(x) = An * X^n +...+ A2 * X^2 + A1*X + A0"));
    SetHelpContext(200);
    SetClientSize(680, 420);
    QWidget* p = MainTab;
    // These two point to the chart page's own fields; the names set in `PolynomialChart` are those
    // the window knows them by.
    h = Chart()->h;
    cen = Chart()->n;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 656, 132), "GroupBox1");
    MakeLabel(GroupBox1, U("Grau do Polinômio (n):"), QRect(8, 22, 130, 18), "Label4");
    n = MakeIntegerField(GroupBox1, "n", QRect(140, 20, 70, 21));
    MakeLabel(GroupBox1, U("Precisão:"), QRect(240, 22, 60, 18), "Label5");
    precisao = MakeRealField(GroupBox1, "precisao", QRect(302, 20, 180, 21));
    precisao->SetDecimalPlaces(21);
    precisao->SetDisplayFormat(QStringLiteral("0.#####################"));
    SetControlHint(precisao, U("Corresponde ao erro desejado."));
    SetControlShowHint(precisao, true);
    precisao->OnExit = [this](QObject*) { Guarded([&] { precisaoExit(); }); };
    MakeLabel(GroupBox1, U("Coeficientes do Polinômio:"), QRect(8, 48, 200, 18), "Label1");
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 66, 640, 58));
    SetUpRootGrid(y, 100);
    y->OnEnter = [this](TStringGrid*) { Guarded([&] { yEnter(); }); };

    d = MakeResultGrid(p, "d", QRect(8, 142, 656, 200));
    SetUpRootGrid(d, 150);
    d->SetColCount(4);
    SetControlHint(d, Linhas({"O método de Bairstow consiste em ir fatorando o polinômio em ",
                              "polinômios de segundo e primeiro grau seguindo as fórmulas",
                              "para cada iteração:", "Bn=An", "Bn-1=An-1 + r*Bn",
                              "Bi=Ai + r*Bi+1 + s*Bi+2  para i de n-2 até 0", "Cn=Bn", "Cn-1=Bn-1 + r*Cn",
                              "Ci=Bi + r*Ci+1 + s*Ci+2  para i de n-2 até 0", "com o sistema:",
                              "   C2 dr + C3 ds = -B1", "   C1 dr + C2 ds = -B0",
                              "assim : r = r + dr   e   s = s + dr na equação  X^2 - r * X - s = 0",
                              "até dr/r e ds/s forem menor que o erro.", "(Como valor inicial usa-se r=0 e s=0 ou ",
                              "  pode ir somando 1,  r=r+1 e s=s+1 se o sistema não for determinado)."}));

    GroupBox2 = MakeGroup(p, U("N.o Iterações:"), QRect(8, 350, 200, 44), "GroupBox2");
    Iteracao = MakeResultLabel(GroupBox2, "Iteracao", U("0"), QRect(10, 20, 180, 16));

    Calcula->setGeometry(216, 362, 104, 28);
    Grafico->setGeometry(328, 362, 104, 28);
    Novo->setGeometry(440, 362, 104, 28);
    Sair->setGeometry(552, 362, 104, 28);

    // The window's state at creation.
    n->SetValue(4);
    precisao->SetValue(1e-8L);
    y->SetRowCount(2);
    y->SetCells(0, 0, "Termo :");
    y->SetCells(0, 1, "Coef. :");
    // Column 0 holds the row captions, so degree 4 uses columns 1 to 5 for A4 down to A0.
    SetCoefficientColumns(y, 4, 'A');
    SetRootRows(d, 5);
    Iteracao->SetCaption(U("0"));
    // The chart button stays off until the end of a calculation turns it on.
    Grafico->setEnabled(false);
}

void TfrmRaizPol::yEnter()
{
    const long long g = Degree(n, true);
    // The size test comes before the grids are resized and before the degree is narrowed to int.
    RefuseOversizedGrids(g, 2);
    SetCoefficientColumns(y, static_cast<int>(g), 'A');
    SetRootRows(d, static_cast<int>(g) + 1);
}

// Keeps the precision between the arithmetic's epsilon and 0.1: 0.5 becomes 0.1, and 0 or a
// negative value becomes twice the epsilon. A tolerance below the epsilon could not be told apart
// from rounding. `CalculaClick` calls this too, so the rule does not depend on the user leaving
// the field.
void TfrmRaizPol::precisaoExit()
{
    if (precisao->Value() > 0.1L) precisao->SetValue(0.1L);
    const Extended e = polyroots::ExtendedEpsilon();
    if (precisao->Value() < e) precisao->SetValue(2 * e);
}

// Column c goes to element degree + 1 - c: for degree 3, column 1 fills a[3] and column 4 fills
// a[0]. A cell that fails to read leaves its element at the initial 0, and the grid is rewritten
// to show what was used.
tPol TfrmRaizPol::Coeficientes(int degree, const std::string& zero)
{
    tPol a(static_cast<size_t>(degree) + 1, 0);
    for (int c = 1; c <= degree + 1; ++c) {
        Extended v = 0;
        if (CellNumber(y, c, 1, v)) {
            a[static_cast<size_t>(degree + 1 - c)] = v;
        } else {
            y->SetCells(c, 1, zero);
        }
    }
    return a;
}

void TfrmRaizPol::CalculaClick()
{
    RunCalculation([this] {
        // Registered before `y` is locked and before the early return, so the restoring step is
        // already in place whichever way the run ends.
        AtRunEnd([this] {
            y->SetOption(goEditing, true);
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
            for (TStringGrid* g : {y, d}) {
                g->ResetColWidths();
                g->ResetRowHeights();
            }
        });
        ClearRoots(d);
        Extended leader = 0;
        // The leading coefficient is tested apart from the others: an unreadable or zero one ends
        // the run without roots, since the polynomial would not have the stated degree. The other
        // cells may fail and count as 0.
        const bool convert = CellNumber(y, 1, 1, leader);
        // Messages are pumped during the run, so the grid is locked to keep the coefficients on
        // screen equal to those being solved.
        y->SetOption(goEditing, false);
        // The calculation takes the precision as leaving its field leaves it
        // (a workspace may have restored any value).
        precisaoExit();
        const long long degree = RoundToInt64(n->Value());
        if (degree < 1 || !convert || leader == 0) return;
        RefuseOversizedGrids(degree, 2);
        const tPol a = Coeficientes(static_cast<int>(degree), "0");
        ClearRoots(d);
        polyroots::BairstowResult r;
        // Captures `r` by reference and so lists whatever roots it holds when called, after a full
        // run or a broken one. The residual is computed from the original coefficients `a`.
        auto show = [&] {
            for (const TComplexo& z : r.Roots)
                AppendRoot(d, z, polyroots::ResidualText(polyroots::ResidualAt(a, z), [](Extended v) { return FormataNumero(v); }));
        };
        WindowRun run(*this, [this](long long) {
            if (OnPump) OnPump();
        });
        AtRunStop([this] { Iteracao->SetCaption(U("Interrompido.")); });
        try {
            polyroots::BairstowRoots(a, precisao->Value(), run, r);
        } catch (...) {
            // Roots found before the exception are still listed; the rethrow leaves the rest to
            // `RunCalculation` and skips the pass total below.
            show();
            throw;
        }
        show();
        Iteracao->SetCaption(QString::number(r.Passes));
    });
}

void TfrmRaizPol::GraficoClick() { BBTracaClick(); }

void TfrmRaizPol::BBTracaClick()
{
    TChartPage* page = Chart();
    page->BeginDrawing();
    TChartSeries* series = page->AddSeries(0);
    ChartRange r{AInf->Value(), ASup->Value(), h->Value(), cen->Value()};
    const bool draw = CompleteChartRange(r);
    // Written back before `draw` is tested, so the fields show the completed range even when
    // nothing is plotted.
    WriteIfChanged({{AInf, r.Inf}, {ASup, r.Sup}, {h, r.Step}, {cen, r.Count}});
    if (!draw) {
        AInf->setFocus();
        return;
    }
    // A negative degree counts as 0, which leaves one coefficient, from column 1, and plots a
    // constant. Unlike the calculation, the chart also accepts a zero leading coefficient.
    const long long degree = std::max<long long>(RoundToInt64(n->Value()), 0);
    RefuseOversizedGrids(degree, 2);
    const tPol a = Coeficientes(static_cast<int>(degree), FormataNumero(0));
    page->SetAxes(r.Inf, r.Sup);
    auto value = [&](Extended x) { return ValorPolinomio(a, x); };
    for (const ChartPoint& pt : SampleFunction(value, r.Inf, r.Step, RoundToInt64(r.Count)))
        series->AddXY(pt.x, pt.y);
}

// The zeros replace the bounds, count and step; the next `BBTracaClick` passes them to
// `CompleteChartRange` before drawing.
void TfrmRaizPol::BBPadraoClick()
{
    for (TRxCalcEdit* e : {OInf, OSup, cen, h}) e->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
}
