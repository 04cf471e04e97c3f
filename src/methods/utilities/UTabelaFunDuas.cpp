/*
 * Tabulates z = f(x, y) over equally spaced x and y values and shows the sum and the product of z.
 * The constructor builds the form and leaves it in its starting state; CalculaClick then checks
 * and completes both axes, adds the formula to a new parser and hands the axes to
 * RunTwoVariableTable. That routine calls back into the window for values of z, and the callback
 * passes x and y to the parser through the members x_ and y_. The axes are read back from the
 * fields, so ApplyTwoAxes has to succeed first.
 */
#include "methods/utilities/UTabelaFunDuas.h"
#include "framework/GridTableSink.h"
#include "methods/utilities/UtilityTables.h"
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

TfrmTabelaFunDuas::TfrmTabelaFunDuas(QWidget* parent)
    : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmTabelaFunDuas"));
    setWindowTitle(U("Tabela a Função Dada de Duas Variáveis e Calcula o Somatório e Produtório de z(x,y)"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    PageControl1->tabBar()->hide();
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 264, 262), "GroupBox1");
    SetControlHint(GroupBox1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, U("z=f(x,y):"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(72, 20, 182, 21), U("X * Y + 2"));
    struct FieldSpec {
        const char* caption;
        const char* name;
        bool whole;
        const char* dica;
    };
    // Entry k supplies the caption, object name and kind of the field stored through
    // destinations[k], so the two arrays must keep the same order. A null dica leaves the field
    // without a hint. The hints give the relation between the four values of an axis: X inicial 0,
    // X final 2 and 5 points mean a step of (2 - 0) / (5 - 1) = 0.5.
    const FieldSpec fields[] = {
        {"X inicial:", "xi", false, nullptr},
        {"X final:", "xf", false, "Entre com X final.\r\nX final = X inicial + Passo(hx) x ( Número de Pontos  -  1)"},
        {"Número de Pontos:", "nx", true, nullptr},
        {"Passo(hx):", "hx", false,
         "Acréscimo de X. (Delta X).\r\nhx = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."},
        {"Y inicial:", "yi", false, nullptr},
        {"Y final:", "yf", false, "Entre com Y final.\r\nY final = Y inicial + Passo(hy) x ( Número de Pontos  -  1)"},
        {"Número de Pontos:", "ny", true, nullptr},
        {"Passo(hy):", "hy", false,
         "Acréscimo de Y. (Delta Y).\r\nhy = ( Yfinal  -  Yinicial)  /  ( número de pontos  -  1)."},
    };
    TRxCalcEdit** destinations[] = {&xi, &xf, &nx, &hx, &yi, &yf, &ny, &hy};
    // The bound 8 is the length of both arrays and has to change with them. Rows are 26 pixels
    // apart, so Y final, at k = 5, sits at 48 + 5 * 26 = 178.
    for (int k = 0; k < 8; ++k) {
        const int top = 48 + k * 26;
        MakeLabel(GroupBox1, U(fields[k].caption), QRect(10, top + 2, 110, 18));
        TRxCalcEdit* f = fields[k].whole ? MakeIntegerField(GroupBox1, fields[k].name, QRect(128, top, 126, 21))
                                           : MakeRealField(GroupBox1, fields[k].name, QRect(128, top, 126, 21));
        if (fields[k].dica) {
            SetControlHint(f, U(fields[k].dica));
            SetControlShowHint(f, true);
        }
        *destinations[k] = f;
    }

    Calcula->setGeometry(8, 276, 128, 26);
    Novo->setGeometry(144, 276, 128, 26);
    Sair->setGeometry(8, 308, 128, 26);

    d = MakeResultGrid(p, "d", QRect(280, 6, 383, 290));
    SetUpGrid(d, 44, 18, 9);

    GroupBox2 = MakeGroup(p, U("Item a ser executado:"), QRect(144, 304, 128, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", U("Tabela a Função"), QRect(8, 18, 116, 18), true);

    MakeSign(p, "S", "Label6", QRect(280, 304, 22, 26));
    MakeLabel(p, U("f(x,y)"), QRect(302, 312, 40, 16), "Label7");
    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(346, 312, 320, 16));
    MakeSign(p, "P", "Label8", QRect(280, 336, 22, 26));
    MakeLabel(p, U("f(x,y)"), QRect(302, 344, 40, 16), "Label9");
    Produtorio = MakeResultLabel(p, "Produtorio", U(kProductCaption), QRect(346, 344, 320, 16));

    // The window's own state at creation.
    CbTabela->SetChecked(true);
    for (TRxCalcEdit* f : {xi, xf, nx, hx, yi, yf, ny, hy}) f->SetValue(0);
    funcao->SetText(U("X * Y + 2"));
    d->SetRowCount(4);
    d->SetColCount(4);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Z=F(Xi,Yj):");
    // SetCells takes the column first, so x values head the columns and y values head the rows.
    // The 4 by 4 grid is a title row and a title column around a blank 3 by 3 body.
    for (int k = 1; k <= 3; ++k) {
        d->SetCells(0, k, "j=" + std::to_string(k) + " : Yj=");
        d->SetCells(k, 0, "i=" + std::to_string(k) + " : Xi=");
        for (int r = 1; r <= 3; ++r) d->SetCells(k, r, "");
    }
    Produtorio->SetCaption(U(kProductCaption));
    somatorio->SetCaption(U(kSumCaption));
    Calcula->setEnabled(true);
}

// CalculaClick takes the axes from the fields and not from vx and vy, so true must mean that both
// writes are done. When the x axis fails, the || stops there and the y axis is not tested.
bool TfrmTabelaFunDuas::ApplyTwoAxes()
{
    // Both axes are tested before either is completed, so an invalid y axis
    // leaves the x fields as they were.
    const AxisFields ex{xi, xf, nx, hx}, ey{yi, yf, ny, hy};
    FourValues vx, vy;
    if (!TestAxis(ex, FourValueAxis::AxisX, vx) || !TestAxis(ey, FourValueAxis::AxisY, vy)) return false;
    ex.Write(vx);
    ey.Write(vy);
    return true;
}

void TfrmTabelaFunDuas::CalculaClick()
{
    RunCalculation([this] {
        SizeReset reset({d});
        if (!ApplyTwoAxes()) return;
        // An empty formula is noticed after ApplyTwoAxes, so the completed axis values stay in the
        // fields although no table is made.
        if (FormulaEmpty(funcao)) return;
        TExpressionParser& parser = NewParser();
        GridTableSink sink(d);
        utilitytables::LayOutTwoVariableTable(sink);
        somatorio->SetCaption(U(kSumCaption));
        Produtorio->SetCaption(U(kProductCaption));
        const utilitytables::Axis ax{RoundToInt64(nx->Value()), xi->Value(), xf->Value(), hx->Value()};
        const utilitytables::Axis ay{RoundToInt64(ny->Value()), yi->Value(), yf->Value(), hy->Value()};
        // The names are defined before the formula that uses them is added. The parser gets
        // addresses, so x_ and y_ are members and not locals of the callback.
        parser.DefineVariable("x", &x_);
        parser.DefineVariable("y", &y_);
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        // The table opens after a run, stopped or not.
        AtRunStop([this] { d->setEnabled(true); });
        combinatorics::Totals t;
        // For X * Y + 2 at x = 3 and y = 4 the callback stores 3 and 4, then returns 14. The state
        // of CbTabela goes in as a callback too, so it is read when asked for and not fixed at the
        // start.
        utilitytables::RunTwoVariableTable(
            sink, NumberFormat::Current(), ax, ay,
            [&](Extended x, Extended y) {
                x_ = x;
                y_ = y;
                return parser.EvaluateExpression(formula);
            },
            [this] { return CbTabela->Checked(); }, RunContract(), t);
        somatorio->SetCaption(TotalCaption(kSumCaption, t.sumDropped, t.sum));
        Produtorio->SetCaption(TotalCaption(kProductCaption, t.productDropped, t.product));
        d->setEnabled(true);
    });
}
