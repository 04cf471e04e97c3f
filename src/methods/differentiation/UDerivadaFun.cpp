/*
 * Evaluates a typed formula at a point and approximates its derivatives there by Ridders'
 * extrapolation. The parser reads its variable from the member x_, so each evaluation first stores
 * the abscissa there and then evaluates the expression, which is parsed once per calculation. The
 * value is written first, then the first derivative with its tableau in the grid, then the higher
 * orders one at a time. The input fields are disabled while this goes on, because the window keeps
 * answering during a run, and an action registered beforehand enables them again.
 */
#include "methods/differentiation/UDerivadaFun.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTableWindow.h"
#include "methods/differentiation/RiddersDerivative.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

std::string DerivativeRowText(int64_t k, Extended v)
{
    std::string line(27, ' ');
    line += "Derivada " + std::to_string(k) + ".a:";
    line += FormataNumero(v);
    return line;
}

// The tableau of the first derivative: the values under "Nível - k : "
// headings, each row's step after "h=".
void ShowTableau(TStringGrid* y, const RiddersTableau& t, Extended h)
{
    // With fewer than two rows there is no extrapolation to show, so the grid shrinks to its
    // headings and one blank cell.
    const int R = static_cast<int>(t.Rows.size());
    if (R < 2) {
        y->SetRowCount(2);
        y->SetColCount(2);
        y->SetCells(1, 1, "");
    } else {
        y->SetRowCount(R + 1);
        y->SetColCount(R + 1);
        // The tableau is a lower triangle: with R = 3 the rows hold 1, 2 and 3 values. The test j
        // <= i comes before the access, so no row is read past its diagonal, and the cells to the
        // right are blanked to remove values of an earlier run.
        for (int i = 0; i < R; ++i)
            for (int j = 0; j < R; ++j)
                y->SetCells(j + 1, i + 1, j <= i ? FormataNumero(t.Rows[i][j]) : std::string());
    }
    y->SetCells(0, 0, "Tabela:");
    // Grid row r belongs to step r - 1 of the tableau. Where no step was recorded, as when the
    // tableau is empty, the row shows the initial step h instead.
    for (int r = 1; r < y->RowCount(); ++r)
        y->SetCells(0, r, "h=" + FormataNumero(r - 1 < static_cast<int>(t.Steps.size()) ? t.Steps[r - 1] : h));
    for (int k = 1; k < y->ColCount(); ++k) y->SetCells(k, 0, "Nível - " + std::to_string(k) + " : ");
}

}  // namespace

TfrmDerivadaFun::TfrmDerivadaFun(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivadaFun"));
    setWindowTitle(U("Derivação Numérica dada a Função - Passo h decrescente - Método de Ridders"));
    SetHelpContext(140);
    SetClientSize(680, 460);
    PageControl1->setTabBarAutoHide(true);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre de Dados:"), QRect(6, 4, 664, 110), "GroupBox1");
    MakeLabel(GroupBox1, U("Precisão:"), QRect(8, 18, 140, 16), "Label1");
    precisao = MakeRealField(GroupBox1, "precisao", QRect(8, 34, 140, 21));
    // Up to twelve decimals, without trailing zeros, so that a tolerance such as the default 1e-7
    // is not displayed as 0.
    precisao->SetDisplayFormat(QStringLiteral("0.############"));
    SetControlHint(precisao, U("Corresponde ao erro desejado."));
    SetControlShowHint(precisao, true);
    MakeLabel(GroupBox1, U("Calcular a Derivada até a Ordem:"), QRect(156, 18, 214, 16), "Label2");
    nDer = MakeIntegerField(GroupBox1, "nDer", QRect(156, 34, 140, 21));
    nDer->OnExit = [this](QObject*) { nDerExit(); };
    MakeLabel(GroupBox1, U("Constante:"), QRect(378, 18, 130, 16), "Label3");
    Constante = MakeRealField(GroupBox1, "Constante", QRect(378, 34, 130, 21));
    Constante->SetDisplayFormat(QStringLiteral("0.############"));
    SetControlHint(Constante, U("Deve ser maior que um (1)."));
    SetControlShowHint(Constante, true);
    Constante->OnExit = [this](QObject*) { ConstanteExit(); };
    MakeLabel(GroupBox1, U("Passo Inicial(h):"), QRect(516, 18, 140, 16), "Label4");
    passo = MakeRealField(GroupBox1, "passo", QRect(516, 34, 140, 21));
    passo->SetDisplayFormat(QStringLiteral("0.############"));
    passo->OnExit = [this](QObject*) { passoExit(); };
    MakeLabel(GroupBox1, U("Entre com a função:"), QRect(8, 62, 130, 16), "Label5");
    MakeLabel(GroupBox1, U("y=f(x):"), QRect(8, 82, 50, 16), "Label6");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(60, 80, 588, 21), QStringLiteral("SIN( X )"));

    MakeLabel(p, U("Valor de x onde se vai derivar:"), QRect(8, 126, 176, 18), "Label7");
    u = MakeRealField(p, "u", QRect(186, 122, 130, 22));
    Calcula->setObjectName(QStringLiteral("Calculo"));
    Calcula->setGeometry(324, 120, 100, 26);
    interpolado = MakeResultLabel(p, "interpolado", U("Valor da Função:"), QRect(432, 126, 236, 18));
    interpolado->setFont(MakeFont(QStringLiteral("Arial"), -9));
    Novo->setGeometry(324, 150, 100, 26);
    Sair->setGeometry(432, 150, 100, 26);
    l = new TMemo(p);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(6, 182, 664, 130);
    l->setFont(MakeFont(QStringLiteral("Arial"), -9));
    y = MakeResultGrid(p, "y", QRect(6, 318, 664, 134));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->SetOptions(DefaultGridOptions | goRowSizing | goColSizing | goRowMoving | goColMoving);
    y->SetColCount(5);
    y->SetRowCount(5);
    y->SetFixedCols(1);
    y->SetFixedRows(1);

    // Creation.
    precisao->SetValue(1e-7L);
    nDer->SetValue(3);
    Constante->SetValue(1.4L);
    passo->SetValue(0.1L);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor da Função:"));
    DefineNCalculos(0);
    l->Clear();
    l->Add(U("Valor de X onde se vai Calcular" + std::string(16, ' ') + "Valor da Função e das Derivadas   "));
    l->Add(U(std::string(100, '-')));
    y->SetCells(0, 0, "Tabela:");
    for (int r = 1; r < 5; ++r) y->SetCells(0, r, "h=");
    for (int k = 1; k < 5; ++k) y->SetCells(k, 0, "Nível - " + std::to_string(k) + " : ");
}

// The first derivative is calculated in each run, so the smallest order the field keeps is 1.
void TfrmDerivadaFun::nDerExit()
{
    if (nDer->Value() < 1) nDer->SetValue(1);
}

// Ridders' method divides the step by this factor from level to level: from 0.1 and 1.4 the second
// step is about 0.0714. A factor of 1 or less would not make the step smaller, so such a value is
// replaced by the same 1.4 that the constructor sets.
void TfrmDerivadaFun::ConstanteExit()
{
    if (Constante->Value() <= 1) Constante->SetValue(1.4L);
}

// Only the size of the step is kept: -0.1 becomes 0.1.
void TfrmDerivadaFun::passoExit()
{
    if (passo->Value() < 0) passo->SetValue(-passo->Value());
}

void TfrmDerivadaFun::CalculaClick()
{
    QWidget* fields[] = {u, precisao, nDer, Constante, passo, funcao};
    RunCalculation([&] {
        // Registered before the fields are disabled, so the action that enables them is already in
        // place when anything after it fails. The array is captured by value, which keeps the
        // action independent of the local variable.
        AtRunEnd([this, fields] {
            for (QWidget* c : fields) c->setEnabled(true);
            y->ResetColWidths();
            y->ResetRowHeights();
            y->SetFixedCols(1);
            y->SetFixedRows(1);
        });
        interpolado->SetCaption(U("Valor da Função:"));
        // Events are handled during the run, and without this the user could edit an input halfway
        // through. The field values are read below, after this point.
        for (QWidget* c : fields) c->setEnabled(false);
        // One counter is passed on to the calculations of all the orders, so it has to start from
        // zero here to cover this calculation alone.
        counter_ = RiddersCounts{};
        DefineNCalculos(NCalculos_ + 1);
        TExpressionParser& parser = NewParser();
        // The variable is bound by address: a new value takes effect by assigning x_, without
        // parsing again. x_ is a member and so outlives this call.
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        const Extended x0 = u->Value(), h = passo->Value(), tol = precisao->Value(), c = Constante->Value();
        // Must come before the evaluation, which would otherwise use the abscissa left by the last
        // point of an earlier run.
        x_ = x0;
        const Extended value = parser.EvaluateExpression(index);
        interpolado->SetCaption(U("Valor da Função:" + FormataNumero(value)));
        // Written before the derivatives are begun, so the value of the function stays in the memo
        // when the run is stopped later.
        l->Add(U(std::to_string(NCalculos_) + ")  X = " + FormataNumero(x0) + "              Valor da Função Y = "
                 + FormataNumero(value) + "   "));

        // The hook is optional, and calling an empty std::function would throw, hence the test.
        WindowRun run(*this, [this](long long) {
            if (OnCadence) OnCadence();
        });
        // Turns the parsed expression into a plain function of t. Every call overwrites x_, so x0
        // is kept in a local of its own.
        const RiddersFunction f = [&](Extended t) {
            x_ = t;
            return parser.EvaluateExpression(index);
        };
        // The rows of the orders already finished stay in the memo, and the message follows them.
        AtRunStop([this] { l->Add(U(RunStopped::kMessage)); });
        RiddersTableau tableau;
        // Only this call fills a tableau; the higher orders pass none, so the grid keeps showing
        // the first derivative.
        const Extended d1 = DerivadaRidders(f, x0, h, tol, c, counter_, &tableau, run);
        ShowTableau(y, tableau, h);
        l->Add(U(DerivativeRowText(1, d1)));
        const int64_t order = RoundToInt64(nDer->Value());
        // Order 1 is already done, so a chosen order of 1 skips the loop and 3 runs it for k = 2
        // and 3. Each row is added as soon as its value is ready.
        for (int64_t k = 2; k <= order; ++k)
            l->Add(U(DerivativeRowText(k, DerivadaRiddersOrdem(f, k, x0, h, tol, c, counter_, run))));
    });
}
