/*
 * Builds the polynomial window and runs its calculations. Each calculation reads the coefficient
 * grid afresh through Coeficientes, which sizes the polynomial from the degree field, and hands
 * the vector to the table, derivative, integral or chart code. Entering the grid is what lays out
 * one column per term and enables the calculation buttons, so the degree has to be given first.
 * The calculations that lock input fields register the unlocking with AtRunEnd before they lock
 * anything. The chart has its own range, step and count fields, which GraficoClick fills from the
 * table's fields before it draws.
 */
#include "methods/utilities/UAvalPol.h"
#include "framework/AxisFields.h"
#include "framework/ChartPage.h"
#include "framework/GridTableSink.h"
#include "methods/utilities/UtilityTables.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "methods/utilities/VariableNames.h"
#include "numeric/FunctionSampler.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QCursor>
#include <cmath>
#include <memory>

using namespace utilitywindow;

namespace {

ChartPageDesign PolynomialChart()
{
    return ChartPageDesign::OneFunction();
}

// Rounds the field to a whole degree and clamps it to 0..1,000,000, which bounds the grid columns
// and the coefficient vector sized from it: 3.7 gives 4 and -2 gives 0. The upper clamp is applied
// to the Extended before the cast, because a value beyond the int range has no defined conversion.
int DegreeOf(const TRxCalcEdit* f)
{
    const Extended v = std::nearbyint(f->Value());
    return v < 0 ? 0 : v > 1'000'000 ? 1'000'000 : static_cast<int>(v);
}

std::string ColumnHeader(int k)
{
    if (k == 0) return "Indep.-> A(0)= ";
    if (k == 1) return "X -> A(1)=  ";
    return "X^" + std::to_string(k) + " -> A(" + std::to_string(k) + ")=  ";
}

} // namespace

// Creates the controls first and then sets the opening state: degree 4 with five blank
// coefficients, derivatives up to order 3, and the calculation and chart buttons disabled.
TfrmAvalPol::TfrmAvalPol(QWidget* parent) : MethodWindow(WindowShape{true, true, PolynomialChart()}, parent)
{
    setObjectName(QStringLiteral("frmAvalPol"));
    setWindowTitle(U("Avaliador de Polinômios: Cálculo da Derivada, Integral e da Tabela. "
                     "[P(x)=A0+A1*X+A2*X^2+A3*X^3...]"));
    SetClientSize(679, 432);
    QWidget* p = MainTab;
    // These two fields belong to the chart page and are only given names here, so they are not
    // created a second time.
    ceh = Chart()->h;
    cen = Chart()->n;
    ceh->setObjectName(QStringLiteral("ceh"));
    cen->setObjectName(QStringLiteral("cen"));

    MakeLabel(p, U("Grau do Polinômio (np):"), QRect(8, 8, 130, 18), "Label1");
    np = MakeIntegerField(p, "np", QRect(140, 6, 70, 21));
    np->OnExit = [this](QObject*) { Guarded([&] { npExit(); }); };
    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 30, 655, 70), "GroupBox1");
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 18, 639, 44));
    SetUpGrid(y, 44, 18, 9);
    y->SetKeepHiddenTexts(true);
    y->OnEnter = [this](QObject*) { Guarded([&] { yEnter(); }); };

    GroupBox2 = MakeGroup(p, U("&Derivação:"), QRect(8, 104, 326, 162), "GroupBox2");
    MakeLabel(GroupBox2, U("Valor de x onde se vai derivar:"), QRect(8, 20, 170, 18), "Label2");
    u = MakeRealField(GroupBox2, "u", QRect(180, 18, 138, 21));
    MakeLabel(GroupBox2, U("Derivada até a Ordem:"), QRect(8, 46, 170, 18), "Label3");
    nDer = MakeIntegerField(GroupBox2, "nDer", QRect(180, 44, 70, 21));
    nDer->OnExit = [this](QObject*) { Guarded([&] { nDerExit(); }); };
    BBDeriva = new TBitBtn(U("&Calcula >>"), GroupBox2);
    BBDeriva->setObjectName(QStringLiteral("BBDeriva"));
    BBDeriva->setGeometry(252, 42, 66, 25);
    BBDeriva->OnClick = [this](QObject*) { Guarded([&] { BBDerivaClick(); }); };
    ll = new TMemo(GroupBox2);
    ll->setObjectName(QStringLiteral("ll"));
    ll->setGeometry(8, 72, 310, 82);

    GroupBox3 = MakeGroup(p, U("&Integração:"), QRect(8, 270, 326, 100), "GroupBox3");
    MakeLabel(GroupBox3, U("Limite Inf.:"), QRect(8, 20, 70, 18), "Label4");
    Li = MakeRealField(GroupBox3, "Li", QRect(80, 18, 150, 21));
    MakeLabel(GroupBox3, U("Limite Sup.:"), QRect(8, 46, 70, 18), "Label5");
    Lf = MakeRealField(GroupBox3, "Lf", QRect(80, 44, 150, 21));
    BBIntegra = new TBitBtn(U("&Calcula >>"), GroupBox3);
    BBIntegra->setObjectName(QStringLiteral("BBIntegra"));
    BBIntegra->setGeometry(238, 42, 80, 25);
    BBIntegra->OnClick = [this](QObject*) { Guarded([&] { BBIntegraClick(); }); };
    MakeLabel(GroupBox3, U("Valor da Integral:"), QRect(8, 72, 100, 18), "Label6");
    vIntegral = MakeRealField(GroupBox3, "vIntegral", QRect(110, 70, 208, 21));

    GroupBox4 = MakeGroup(p, U("&Tabela a função polinomial:"), QRect(342, 104, 321, 266), "GroupBox4");
    MakeLabel(GroupBox4, U("X inicial:"), QRect(8, 20, 60, 18), "Label7");
    xi = MakeRealField(GroupBox4, "xi", QRect(70, 18, 86, 21));
    MakeLabel(GroupBox4, U("X final:"), QRect(164, 20, 60, 18), "Label8");
    xf = MakeRealField(GroupBox4, "xf", QRect(226, 18, 87, 21));
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    MakeLabel(GroupBox4, U("Número de Pontos:"), QRect(8, 46, 110, 18), "Label9");
    n = MakeIntegerField(GroupBox4, "n", QRect(118, 44, 60, 21));
    MakeLabel(GroupBox4, U("Passo(h):"), QRect(182, 46, 56, 18), "Label10");
    h = MakeRealField(GroupBox4, "h", QRect(240, 44, 73, 21));
    SetControlHint(h, U("Acréscimo de X. (Delta X).\r\nh = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."));
    SetControlShowHint(h, true);
    d = MakeResultGrid(GroupBox4, "d", QRect(8, 72, 305, 154));
    SetUpGrid(d, 44, 18, 9);
    d->SetColCount(3);
    // The coordinates are relative to the parent, so the buttons are moved into GroupBox4 before
    // they are positioned.
    Calcula->setParent(GroupBox4);
    Calcula->setGeometry(8, 232, 96, 26);
    Grafico->setParent(GroupBox4);
    Grafico->setGeometry(112, 232, 96, 26);
    Novo->setGeometry(480, 374, 88, 24);
    Sair->setGeometry(575, 374, 88, 24);

    // The window's own state at creation.
    ContaDerivacoes = 0;
    d->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    np->SetValue(4);
    nDer->SetValue(3);
    y->SetRowCount(2);
    // Degree 4 needs five coefficient columns, A(0) to A(4), and one more for the captions.
    y->SetColCount(6);
    y->SetCells(0, 0, U("Termo do Polinômio:"));
    y->SetCells(0, 1, "Coeficientes:");
    for (int k = 0; k <= 4; ++k) {
        y->SetCells(k + 1, 0, ColumnHeader(k));
        y->SetCells(k + 1, 1, "");
    }
    d->SetRowCount(5);
    d->SetCells(0, 0, "Tabela:");
    d->SetCells(1, 0, " Abscissa (X) : ");
    d->SetCells(2, 0, " Ordenada Y=P(X) : ");
    for (int r = 1; r <= 4; ++r) {
        d->SetCells(0, r, " X" + std::to_string(r) + " = ");
        d->SetCells(1, r, "");
        d->SetCells(2, r, "");
    }
    ll->Clear();
    ll->Add(U("Resultado da Derivação Numérica :"));
    ll->Add(QString(70, QLatin1Char('-')));
    vIntegral->SetZeroEmpty(true);
    vIntegral->SetValue(0);
    vIntegral->SetReadOnly(true);
    // yEnter enables these again once it has sized the grid for the degree.
    for (TBitBtn* b : {Calcula, BBDeriva, BBIntegra}) b->setEnabled(false);
}

// Only a negative degree is corrected in the field itself. Rounding and the upper limit are left
// to DegreeOf, which applies them whenever the degree is read.
void TfrmAvalPol::npExit()
{
    if (np->Value() < 0) np->SetValue(0);
}

void TfrmAvalPol::nDerExit()
{
    if (nDer->Value() < 0) nDer->SetValue(0);
}

// Lays out the grid for the degree now in np: a caption column and g + 1 terms, so degree 4 gives
// 6 columns. Only captions are written, and the coefficients already typed in row 1 are not
// cleared. A new degree does not change the columns until the grid is entered again.
void TfrmAvalPol::yEnter()
{
    const int g = DegreeOf(np);
    y->SetColCount(g + 2);
    y->SetCells(0, 0, U("Termo do Polinômio:"));
    y->SetCells(0, 1, "Coeficientes:");
    for (int k = 0; k <= g; ++k) y->SetCells(k + 1, 0, ColumnHeader(k));
    for (TBitBtn* b : {Calcula, BBDeriva, BBIntegra, Grafico, BBTraca}) b->setEnabled(true);
}

// Returns g + 1 coefficients, a[k] being the factor of X^k, read from column k + 1 of row 1. Text
// that does not parse as a number counts as 0, and the cell is rewritten so that the grid shows
// what was used. For degree 2 with cells "5", "abc" and "3" the result is {5, 0, 3}, that is 5 +
// 3*X^2.
tPol TfrmAvalPol::Coeficientes()
{
    const int g = DegreeOf(np);
    tPol a(static_cast<size_t>(g) + 1, 0);
    for (int k = 0; k <= g; ++k) {
        Extended v = 0;
        if (TryStrToFloat(std::string(names::Trim(y->CellUtf8(k + 1, 1))), v)) {
            a[static_cast<size_t>(k)] = v;
        } else {
            a[static_cast<size_t>(k)] = 0;
            y->SetCells(k + 1, 1, FormataNumero(0));
        }
    }
    return a;
}

// Switches the user's typing in the coefficient cells only. Coeficientes still writes its zeros
// into the grid while a run has editing off.
void TfrmAvalPol::SetGridEditing(bool on) { y->SetOption(goEditing, on); }

void TfrmAvalPol::CalculaClick()
{
    RunCalculation([this] {
        // Registered before the fields are locked, so that leaving early, as when ApplyFourValues
        // returns false, unlocks them too.
        AtRunEnd([this] {
            for (QWidget* f : std::initializer_list<QWidget*>{xi, xf, n, h}) f->setEnabled(true);
            SetGridEditing(true);
            d->ResetColWidths();
            y->ResetColWidths();
        });
        for (QWidget* f : std::initializer_list<QWidget*>{xi, xf, n, h}) f->setEnabled(false);
        SetGridEditing(false);
        // The extra first step of this window's four-value rule: with first,
        // last and step given the count follows from them.
        if (xi->Value() != 0 && xf->Value() != 0 && h->Value() != 0)
            n->SetValue(static_cast<Extended>(RoundToInt64(std::fabs((xf->Value() - xi->Value()) / h->Value()))) + 1);
        // A 0 counts as not given in the step above, so a range that starts at 0 leaves the count
        // to this call. With xi = 1, xf = 2 and h = 0.25 the count is already |1 / 0.25| + 1 = 5
        // here. A false result ends the run before the result grid is touched.
        if (!ApplyFourValues(FourValueVariant::V1, xi, xf, n, h)) return;
        const tPol a = Coeficientes();
        GridTableSink sink(d);
        // Cuts the grid back to the captions and one blank row, so the rows of an earlier, longer
        // table do not stay below the new one.
        sink.SetRowCount(2);
        sink.Select(1, 1);
        sink.SetText(0, 1, utilitytables::RowCaption(1));
        sink.SetEmpty(1, 1);
        sink.SetEmpty(2, 1);
        const utilitytables::Axis axis{RoundToInt64(n->Value()), xi->Value(), xf->Value(), h->Value()};
        // The chart opens after a run, stopped or not.
        auto openChart = [this] {
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        // A stopped run does not reach the direct call below, so the same step is registered for
        // that case. Both come after ApplyFourValues, so a run refused there does not open the
        // chart.
        AtRunStop(openChart);
        utilitytables::RunPolynomialTable(sink, a, axis, RunContract());
        openChart();
    });
}

void TfrmAvalPol::BBDerivaClick()
{
    // Inside the window's run frame: "Sa&ir", "&Novo" and closing stop a run
    // that is going (a high degree with a high order takes long), and the
    // run pumps the messages as it goes. The chart buttons keep their state,
    // as this calculation does not touch them.
    const bool chart = Grafico->isEnabled(), trace = BBTraca->isEnabled();
    // The two button states are read before the run is entered, and so before anything it does to
    // the buttons. The end step puts them back.
    RunCalculation(BBDeriva, [this, chart, trace] {
        AtRunEnd([this, chart, trace] {
            for (QWidget* f : std::initializer_list<QWidget*>{u, nDer, np}) f->setEnabled(true);
            SetGridEditing(true);
            y->ResetColWidths();
            Grafico->setEnabled(chart);
            BBTraca->setEnabled(trace);
        });
        for (QWidget* f : std::initializer_list<QWidget*>{u, nDer, np}) f->setEnabled(false);
        SetGridEditing(false);
        const long long order = RoundToInt64(nDer->Value());
        // One line per order: a memo of more lines than the programming
        // windows' traces may hold is refused before anything is computed.
        if (order >= kMaxDerivativeLines) throw Exception("O processamento passaria de 1.000.000 de linhas.");
        const tPol a = Coeficientes();
        const Extended point = u->Value();
        // Raised only once the order has been accepted and the coefficients read, so a refused
        // order neither uses up a number nor leaves a heading in the memo.
        ++ContaDerivacoes;
        // The degree shown is the one really used, a.size() - 1, after DegreeOf has rounded and
        // clamped the field.
        ll->Add(QString::number(ContaDerivacoes) + U(") Polinômio de Grau ") + QString::number(a.size() - 1)
                + U(" com X = ") + QString::fromStdString(FormataNumero(point)) + U(" :"));
        // The values found are listed however the derivation ends.
        auto values = std::make_shared<std::vector<Extended>>();
        // The vector is held by a shared_ptr because this step can run after the locals of the
        // calculation are gone. DerivativesAt fills it through a reference: entry 0 is the value
        // of the polynomial and entry i its i-th derivative. For X^2 at 3 with order 2 the entries
        // are 9, 6 and 2.
        AtRunEnd([this, values] {
            for (size_t i = 0; i < values->size(); ++i) {
                const QString num = QString::fromStdString(FormataNumero((*values)[i]));
                ll->Add(i == 0 ? U("    Valor do Polinômio: ") + num
                               : U("    Derivada ") + QString::number(i) + U(".a:   ") + num);
            }
        });
        polynomial::DerivativesAt(a, point, order, *values, RunContract());
    });
}

// The integral is one call that gets no RunContract, unlike the table and the derivatives, which
// are given one so that they can be stopped on the way.
void TfrmAvalPol::BBIntegraClick()
{
    RunAction(BBIntegra, [this] {
        AtRunEnd([this] {
            for (QWidget* f : std::initializer_list<QWidget*>{Li, Lf, np}) f->setEnabled(true);
            SetGridEditing(true);
            vIntegral->SetReadOnly(false);
            y->ResetColWidths();
        });
        for (QWidget* f : std::initializer_list<QWidget*>{Li, Lf, np}) f->setEnabled(false);
        SetGridEditing(false);
        const tPol a = Coeficientes();
        vIntegral->SetValue(polynomial::Integral(a, Li->Value(), Lf->Value()));
    });
}

// Copies the table's range, step and count to the chart fields, unless all four are 0; the chart
// fields then keep what they hold. Drawing is left to BBTracaClick in either case.
void TfrmAvalPol::GraficoClick()
{
    if (xi->Value() != 0 || xf->Value() != 0 || n->Value() != 0 || h->Value() != 0) {
        AInf->SetValue(xi->Value());
        ASup->SetValue(xf->Value());
        ceh->SetValue(h->Value());
        cen->SetValue(n->Value());
    }
    BBTracaClick();
}

void TfrmAvalPol::BBTracaClick()
{
    Chart()->BeginDrawing();
    // CompleteChart works on this copy of the fields, with the table's ends as further input. The
    // result is written back before the draw flag is tested, so the fields are updated even when
    // no curve can be drawn and the focus goes to AInf.
    polynomial::ChartFields f{AInf->Value(), ASup->Value(), ceh->Value(), cen->Value()};
    const bool draw = polynomial::CompleteChart(f, xi->Value(), xf->Value());
    WriteIfChanged({{AInf, f.AInf}, {ASup, f.ASup}, {ceh, f.ceh}, {cen, f.cen}});
    if (!draw) {
        AInf->setFocus();
        return;
    }
    // Read again at each drawing, so the curve follows the coefficients now in the grid and not
    // those of the last table.
    const tPol a = Coeficientes();
    Chart()->SetAxes(f.AInf, f.ASup);
    TChartSeries* series = Chart()->AddSeries(0);
    auto value = [&](Extended x) { return ValorPolinomio(a, x); };
    // The upper limit is not passed: the extent of the curve comes from the start, the step and
    // the count, while ASup only sets the axis.
    const auto points = SampleFunction(value, f.AInf, f.ceh,
                                       RoundToInt64(f.cen));
    for (const ChartPoint& pt : points) series->AddXY(pt.x, pt.y);
}

void TfrmAvalPol::BBPadraoClick()
{
    // AInf and ASup are not reset, so the range of abscissas survives a return to the defaults.
    for (TRxCalcEdit* e : {OInf, OSup, ceh, cen}) e->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
}
