/*
 * Sums a series given by its general term f(x, n) at equally spaced x and lists the sums in a grid
 * that can also be charted. The constructor builds the form with the chart buttons off.
 * CalculaClick checks the x axis and the stopping rule, completes the axis fields, adds the term
 * to a new parser and lets RunSeriesTable drive the sums. That routine asks the window for the
 * index limits and for term values through callbacks, and the term callback reaches the parser
 * through x_ and n_.
 */
#include "methods/utilities/UTabelaTaylor.h"
#include "framework/GridTableSink.h"
#include "methods/utilities/UtilityTables.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"

using namespace utilitywindow;

namespace {
const char* const kSumCaption = "Valor do Somatório:";
} // namespace

TfrmTabelaTaylor::TfrmTabelaTaylor(QWidget* parent) : MethodWindow(WindowShape{}, parent)
{
    setObjectName(QStringLiteral("frmTabelaTaylor"));
    setWindowTitle(U("Tabela a Função usando a Série de Taylor "));
    SetHelpContext(110);
    SetClientSize(679, 415);
    SetControlHint(this, U("Exemplos de Série de Taylor:\r\nEXP(x)          =>   X ^ N  /  N!\r\n"
                           "SIN(x)           =>  (-1)^N  *  X^(2*N+1) / (2*N+1)!\r\n"
                           "COS(x)          =>  (-1)^N * X^(2*N) / (2*N)!\r\n"
                           "LN(x)             =>  (-1)^N * (X-1)^(N+1) / (N+1)\r\n"
                           "ARCTAN(x)   =>  (-1)^N * X^(2*N+1) / (2*N+1)\r\n"
                           "1/x                =>  (-1)^N * (X - 1)^N\r\n"
                           "SINH(x)         =>  (-1)^N * X^(2*N+1) / (2*N+1)!\r\n"
                           "COSH(x)        => (-1)^N * X^(2*N) / (2*N)!"));
    SetControlShowHint(this, true);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 264, 262), "GroupBox1");
    SetControlHint(GroupBox1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, U("y = f(x, n) :"), QRect(10, 22, 70, 18), "Label5");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(82, 20, 172, 21),
                              U("(-1) ^ N   *  X ^ (2*N+1)   /   (2*N+1)!"));
    MakeLabel(GroupBox1, U("X inicial:"), QRect(10, 50, 110, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(140, 48, 114, 21));
    MakeLabel(GroupBox1, U("X final:"), QRect(10, 76, 110, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(140, 74, 114, 21));
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(10, 102, 110, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(140, 100, 114, 21));
    MakeLabel(GroupBox1, U("Passo(h):"), QRect(10, 128, 110, 18), "Label4");
    h = MakeRealField(GroupBox1, "h", QRect(140, 126, 114, 21));
    SetControlHint(h, U("Acréscimo de X. (Delta X).\r\nh = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."));
    SetControlShowHint(h, true);
    MakeLabel(GroupBox1, U("N inicial:"), QRect(10, 154, 110, 18), "Label6");
    Ni = MakeIntegerField(GroupBox1, "Ni", QRect(140, 152, 114, 21));
    MakeLabel(GroupBox1, U("N final:"), QRect(10, 180, 110, 18), "Label7");
    Nf = MakeIntegerField(GroupBox1, "Nf", QRect(140, 178, 114, 21));
    MakeLabel(GroupBox1, U("ou Termo menor que:"), QRect(10, 206, 130, 18), "Label8");
    Precisao = MakeRealField(GroupBox1, "Precisao", QRect(140, 204, 114, 21));
    MakeLabel(GroupBox1, U("Passo(hn):"), QRect(10, 232, 110, 18), "Label9");
    Np = MakeIntegerField(GroupBox1, "Np", QRect(140, 230, 114, 21));
    // A step of 1 takes consecutive terms. It is set here because the reset loop further down
    // leaves Np out.
    Np->SetValue(1);

    Calcula->setGeometry(8, 276, 128, 26);
    Grafico->setGeometry(144, 276, 128, 26);
    Novo->setGeometry(8, 308, 128, 26);
    Sair->setGeometry(144, 308, 128, 26);

    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(8, 344, 660, 16));
    d = MakeResultGrid(p, "d", QRect(280, 6, 383, 330));
    SetUpGrid(d, 44, 18, 9);
    d->SetColCount(3);

    // The window's own state at creation (Ni, Nf, Precisao and Np keep theirs).
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    // Six rows are the title row and five blank points, which the loop below captions.
    d->SetRowCount(6);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Pontos:");
    d->SetCells(1, 0, "  Xi = ");
    d->SetCells(2, 0, "  Yi = F(Xi) = ");
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, utilitytables::RowCaption(r, false));
        d->SetCells(1, r, "");
        d->SetCells(2, r, "");
    }
    somatorio->SetCaption(U(kSumCaption));
    Calcula->setEnabled(true);
    // There is nothing to plot before a run; openResults in CalculaClick turns both chart buttons
    // on.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// The tests come first and the field writes after them, so a run refused for its axis or its
// stopping rule does not complete the axis fields. An empty formula is found later, when the axis
// has already been written.
void TfrmTabelaTaylor::CalculaClick()
{
    RunCalculation([this] {
        SizeReset reset({d}, false);
        const AxisFields ax{xi, xf, n, h};
        FourValues v;
        if (!TestAxis(ax, FourValueAxis::Points, v)) return;
        // The series needs a stopping rule. Equal first and last indexes count as no last index
        // given, so a nonzero tolerance is then required: Ni = 0, Nf = 0 and Precisao = 0 is
        // refused, while the same indexes with Precisao = 0.001 go on.
        if (Nf->Value() == Ni->Value() && Precisao->Value() == 0) {
            ShowMessage(U("Preencha (N final) ou um valor para o (Termo menor que)."));
            Ni->setFocus();
            return;
        }
        ax.Write(v);
        if (FormulaEmpty(funcao)) return;
        TExpressionParser& parser = NewParser();
        somatorio->SetCaption(U(kSumCaption));
        // A zero step would never move the index, so 0 becomes 1 here. A nonzero value that rounds
        // to 0, such as 0.3, is caught by the second test in the call below. Negative steps pass
        // through unchanged.
        const long long step = Np->Value() != 0 ? RoundToInt64(Np->Value()) : 1;
        const Extended tolerance = Precisao->Value();
        const long long N = RoundToInt64(n->Value());
        GridTableSink sink(d);
        // The table starts as the title row and one blank line for the first point, which clears
        // the length left by an earlier run.
        sink.SetRowCount(2);
        sink.SetColCount(3);
        sink.Select(1, 1);
        sink.SetText(0, 1, utilitytables::RowCaption(1));
        sink.SetEmpty(1, 1);
        sink.SetEmpty(2, 1);
        // The formula's n is the series index held in n_, not the field n, which is the number of
        // points. Both names must be defined before AddExpression reads the formula.
        parser.DefineVariable("x", &x_);
        parser.DefineVariable("n", &n_);
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        // The table and the chart open after a run, stopped or not.
        auto openResults = [this] {
            d->setEnabled(true);
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        AtRunStop(openResults);
        const utilitytables::Axis axis{N, xi->Value(), xf->Value(), h->Value()};
        Extended total = 0;
        // Ni and Nf are read again whenever the limits callback is called, while the step, the
        // tolerance and the axis were copied before the run. For the default term at x = 1, the
        // indexes 0 and 1 give 1 and -1/6, which add up to about 0.8333.
        utilitytables::RunSeriesTable(
            sink, axis, tolerance, step == 0 ? 1 : step,
            [this] { return utilitytables::SeriesLimits{Ni->Value(), Nf->Value()}; },
            [&](Extended x, Extended index) {
                x_ = x;
                n_ = index;
                return parser.EvaluateExpression(formula);
            },
            RunContract(), total);
        // RunSeriesTable hands back a plain total with no dropped flag, so false is passed where
        // the other tables pass sumDropped.
        somatorio->SetCaption(TotalCaption(kSumCaption, false, total));
        openResults();
    });
}
