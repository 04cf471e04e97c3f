/*
 * Tabulates a typed formula of x over an axis given by its start, end, count and step, and shows
 * the sum and the product of the values. CalculaClick completes the axis, parses the formula with
 * its variable bound to the member x_, and gives TabulateFunction a callback that sets x_ and
 * evaluates. Rows go to the grid through a sink, while the totals are gathered apart and reach the
 * labels only after TabulateFunction has returned.
 */
#include "methods/utilities/UTabelaFun.h"
#include "framework/GridTableSink.h"
#include "methods/utilities/FunctionTable.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"

using namespace utilitywindow;

namespace {
const char* const kSumCaption = "Valor do Somatório:";
const char* const kProductCaption = "Valor do Produtório:";
} // namespace

// Creates the controls and then sets the opening state: the four axis values at 0, a sample
// formula, the table option on, and the chart buttons disabled until a run enables them.
TfrmTabelaFun::TfrmTabelaFun(QWidget* parent) : MethodWindow(WindowShape{}, parent)
{
    setObjectName(QStringLiteral("frmTabelaFun"));
    setWindowTitle(U("Tabela a Função Dada e Calcula o Somatório e Produtório de y(x)"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 264, 128), "GroupBox1");
    SetControlHint(GroupBox1, JoinLines({"Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.",
                                         "Basta entrar com 3 valores, o quarto é calculado automáticamente."}));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, U("X inicial:"), QRect(10, 22, 110, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(128, 20, 126, 21));
    MakeLabel(GroupBox1, U("X final:"), QRect(10, 48, 110, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(128, 46, 126, 21));
    SetControlHint(xf, JoinLines({"Entre com X final.", "X final = X inicial + Passo(h) x ( Número de Pontos  -  1)"}));
    SetControlShowHint(xf, true);
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(10, 74, 110, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(128, 72, 126, 21));
    MakeLabel(GroupBox1, U("Passo(h):"), QRect(10, 100, 110, 18), "Label4");
    h = MakeRealField(GroupBox1, "h", QRect(128, 98, 126, 21));
    SetControlHint(h, JoinLines({"Acréscimo de X. (Delta X).",
                                 "h = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."}));
    SetControlShowHint(h, true);

    MakeLabel(p, U("y = f(x) :"), QRect(8, 144, 60, 18), "Label5");
    funcao = MakeFormulaField(p, "funcao", QRect(70, 142, 202, 21), U("X * X + 2"));

    Calcula->setGeometry(8, 172, 128, 26);
    Novo->setGeometry(144, 172, 128, 26);
    Grafico->setGeometry(8, 204, 128, 26);
    Sair->setGeometry(144, 204, 128, 26);

    GroupBox2 = MakeGroup(p, U("Item a ser executado:"), QRect(8, 236, 264, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", U("Tabela a Função"), QRect(10, 18, 200, 18), true);

    d = MakeResultGrid(p, "d", QRect(280, 6, 383, 290));
    d->SetColCount(3);
    SetUpGrid(d, 44, 18, 9);

    MakeSign(p, "S", "Label6", QRect(8, 300, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 308, 30, 16), "Label7");
    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(66, 308, 600, 16));
    MakeSign(p, "P", "Label8", QRect(8, 332, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 340, 30, 16), "Label9");
    Produtorio = MakeResultLabel(p, "Produtorio", U(kProductCaption), QRect(66, 340, 600, 16));

    // The window's own defaults.
    CbTabela->SetChecked(true);
    CbTabela->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, h, n, funcao}) w->setEnabled(true);
    funcao->SetReadOnly(false);
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    funcao->SetText(U("X * X + 2"));
    GridTableSink sink(d);
    functiontable::LayOutNewTable(sink);
    Produtorio->SetCaption(U(kProductCaption));
    somatorio->SetCaption(U(kSumCaption));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

void TfrmTabelaFun::CalculaClick()
{
    RunCalculation([this] {
        // Both tests come before the grid and the labels are touched, so an incomplete axis or an
        // empty formula leaves the earlier results on view.
        if (!ApplyFourValues(FourValueVariant::V1, xi, xf, n, h)) return;
        if (FormulaEmpty(funcao)) return;

        TExpressionParser& parser = NewParser();
        for (int c = 0; c <= 2; ++c) d->SetColWidths(c, d->DefaultColWidth());
        somatorio->SetCaption(U(kSumCaption));
        Produtorio->SetCaption(U(kProductCaption));
        const functiontable::Axis axis{RoundToInt64(n->Value()), xi->Value(), xf->Value(), h->Value()};
        GridTableSink sink(d);
        functiontable::LayOutRunTable(sink);

        // The variable is bound by address and has to be known before the formula that uses it is
        // added. x_ is a member, so the address stays valid for every evaluation.
        parser.DefineVariable("x", &x_);
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        // The table and the chart open after a run, stopped or not.
        auto openResults = [this] {
            d->setEnabled(true);
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        // A stopped run does not reach the direct call at the end, so the step is registered for
        // that case too. It comes after the formula is added, so a failure up to that point
        // enables nothing.
        AtRunStop(openResults);
        WindowRun run(*this, [this](long long i) {
            if (OnCadence) OnCadence(i);
        });
        functiontable::Totals totals;
        // The state of the check box is passed as a callback and not as a value, so it can be
        // asked again while the run is going.
        functiontable::TabulateFunction(
            sink, axis,
            [&](Extended x) {
                // The parser reads x through the bound address, so the new value has to be stored
                // before the evaluation.
                x_ = x;
                return parser.EvaluateExpression(formula);
            },
            [this] { return CbTabela->Checked(); }, run, totals);

        // Row 0 holds the captions, so point N sits in row N and exists only when N is below the
        // row count: 5 points need at least 6 rows. Repeated steps can miss the end slightly, as
        // ten additions of 0.1 need not give exactly 1. Only the abscissas are rewritten; the
        // function values stay as computed.
        if (CbTabela->Checked() && axis.N < d->RowCount()) {
            // The ends as typed, whatever the steps added up to.
            sink.SetNumber(1, 1, xi->Value());
            sink.SetNumber(1, static_cast<int>(axis.N), xf->Value());
        }
        // The two totals are judged separately, so a dropped product does not hide the sum. A
        // dropped total leaves the bare caption set at the start of the run.
        if (!totals.sumDropped) somatorio->SetCaption(TotalCaption(kSumCaption, false, totals.sum));
        if (!totals.productDropped) Produtorio->SetCaption(TotalCaption(kProductCaption, false, totals.product));
        openResults();
    });
}
