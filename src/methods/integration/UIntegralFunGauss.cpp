/*
 * Integrates a typed f(x) by Gaussian quadrature: the range is split into N sub-intervals and the
 * same m-point rule is applied in each. Nodes and weights come from a table loaded at creation,
 * and the grid beside the field shows those of the current m. The calculation settles the axis
 * values, takes m from the same field, and gets each evaluated point back as a grid row. The hint
 * text, the reading of m and the filling of the node grid are free functions that use nothing of
 * the window itself.
 */
#include "methods/integration/UIntegralFunGauss.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/SimpleQuadrature.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

const QString& GaussNodesHint()
{
    // Built on the first call and kept, so the returned reference stays valid. The weight formula
    // can be checked for two points: Zi^2 = 1/3 and P2'(Zi)^2 = 9/3 = 3, so Wi = 1/3 * 2 / (2/3) =
    // 1.
    static const QString hint = U(
        "Na Quadratura Gaussiana Temos:\n"
        "  I = W1*F(Z1) +  W2*F(Z2) + W3*F(Z3) + ... + Wn*F(Zn)\n"
        "\n"
        "Onde Zi é a raiz dos polinômios:\n"
        "     n=0    P0(x)=1\n"
        "     n=1    P1(x)=x\n"
        "     n=2    P2(x)=(3*x^2-1)/2\n"
        "     n=3    P3(x)=(5*x^3-3*x)/2\n"
        "    .........\n"
        "    Pn+1(x)=   [(2n+1)/(n+1)] * Pn(x) * x   -  [n/(n+1)]  * Pn-1(x)  para n>0\n"
        "\n"
        "Wi é calculado:\n"
        "Wi = 1/[P'p(Zi)]^2   *   2/(1-Zi^2)  para i=1,2,3,....p");
    return hint;
}

// The field corrects its value only on exit, so during typing it can hold a number outside its
// bounds. The result is clamped here so that it can be used as a table index: with a minimum of 1,
// a 0 is read as 1.
int GaussPointsOfField(const TRxCalcEdit* SE)
{
    int64_t m = RoundToInt64(SE->Value());
    const int64_t lo = RoundToInt64(SE->MinValue()), hi = RoundToInt64(SE->MaxValue());
    if (m < lo) m = lo;
    if (m > hi) m = hi;
    return static_cast<int>(m);
}

void FillGaussNodes(TStringGrid* co, const TConstantes& table, int m)
{
    co->SetRowCount(m + 1);
    for (int i = 1; i <= m; ++i) {
        co->SetCells(0, i, RowLabel(i, 1));
        // The table counts nodes from 0 while the grid has its headings in row 0, hence i - 1. The
        // same m picks the rule for both node and weight.
        co->SetCells(1, i, FormataNumero(table.RaizGauss(m, i - 1)));
        co->SetCells(2, i, FormataNumero(table.PesoGauss(m, i - 1)));
    }
}

TfrmIntegralFunGauss::TfrmIntegralFunGauss(QWidget* parent)
    : RuleTableWindow("frmIntegralFunGauss", U("Quadratura Gaussiana - Integral Simples de f(x) dx"),
                      ValuesBox{152, 110, 116, 128, 164, "Número de SubInt.:"}, parent)
{
    QWidget* p = MainTab;

    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x Número de SubIntervalos    \r\n"
                          "                    ou\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    SetControlHint(n, U("Número de pontos = Número de Sub-Intervalos  + 1.\r\nExemplo:\r\n"
                         "2 pontos -> 1 sub-intervalos.\r\n3 pontos -> 2 sub-intervalos.\r\n"
                         "4 pontos -> 3 sub-intervalos."));
    SetControlShowHint(n, true);
    MakeLabel(GroupBox1, U("Passo(h):"), QRect(10, 126, 110, 18), "Label4");
    h = MakeRealField(GroupBox1, "h", QRect(128, 124, 164, 21));
    SetControlHint(h, U("Acréscimo de X. (Delta X).\r\nh = ( Xfinal  -  Xinicial)  /  ( número de sub-intervalos)."));
    SetControlShowHint(h, true);

    TGroupBox* g2 = MakeGroup(p, U("Método a ser Utilizado"), QRect(8, 162, 300, 66), "GroupBox2");
    MakeLabel(g2, U("Número de Pontos dentro de"), QRect(8, 20, 220, 18), "Label9");
    MakeLabel(g2, U("cada Sub-intervalos:"), QRect(8, 38, 220, 18), "Label10");
    SE = MakeIntegerField(g2, "SE", QRect(230, 28, 62, 21));
    SE->OnChange = [this](QObject* s) {
        xiChange(s);
        SEChange();
    };

    BuildResults(QRect(8, 232, 300, 130), 3, 7, "Método Usado: Quadratura Gaussiana");
    SetControlHint(co, GaussNodesHint());

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, h, n, funcao}) w->setEnabled(true);
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    funcao->SetText(U("X * X + 2"));
    PointGridCreation({"Pontos:", "  X = ", " F(X) = ", " Esquerda ", " Direita ", " Zi =", " Wi ="});
    d->SetCurrent(1, 1);
    TabelaGauss = std::make_unique<TConstantes>();
    TabelaGauss->CarregaTabelaGauss();
    // The upper bound is taken from the table, so the table must be loaded by now.
    SE->SetMinValue(1);
    SE->SetMaxValue(TabelaGauss->NGauss);
    // A count typed past the table's is taken as the largest rule.
    SE->SetClampOnExit(true);
    SE->SetValue(2);
    co->SetCells(0, 0, "Índice(i):");
    co->SetCells(1, 0, "  Zi = ");
    co->SetCells(2, 0, "  Wi = ");
    co->SetCurrent(1, 1);
    SEChange();
    FinishCreation();
}

// Runs on each change of the field, including any made before the table exists; in that case there
// is nothing to show and it returns.
void TfrmIntegralFunGauss::SEChange()
{
    if (!TabelaGauss) return;
    FillGaussNodes(co, *TabelaGauss, GaussPointsOfField(SE));
}

namespace {

// Writes point r into row r with the sub-interval it belongs to, its node and its weight. The node
// refers to the interval -1 to 1 and x is its place between L and R: for L = 0, R = 1 and z =
// 0.5774, x = 0.5 + 0.5 * 0.5774 = 0.7887.
class GaussRows : public GaussPoints {
public:
    explicit GaussRows(TStringGrid* d) : d_(d) {}
    void Point(int64_t r, Extended x, Extended y, Extended L, Extended R, Extended z, Extended w) override
    {
        const int k = static_cast<int>(r);
        d_->SetRowCount(k + 1);
        d_->SetCells(0, k, RowLabel(r, 2));
        d_->SetCells(1, k, FormataNumero(x));
        d_->SetCells(2, k, FormataNumero(y));
        d_->SetCells(3, k, FormataNumero(L));
        d_->SetCells(4, k, FormataNumero(R));
        d_->SetCells(5, k, FormataNumero(z));
        d_->SetCells(6, k, FormataNumero(w));
    }

private:
    TStringGrid* d_;
};

}  // namespace

void TfrmIntegralFunGauss::CalculaClick()
{
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        // The count here is of sub-intervals, not of points as in the closed-rule windows, so the
        // step is the range divided by n itself.
        if (!ApplyFourValues(FourValueVariant::V3g, xi, xf, n, h, FourValueAxis::Subintervals)) return;
        if (FormulaIsBlank(funcao)) return;
        faultguard::Region([&] {
            // The count is raised to 1 before the division, so the step never divides by zero.
            // From 0 to 2 with n = 4, h becomes 0.5. The step is for display: the quadrature below
            // takes the limits and N.
            if (n->Value() < 1) n->SetValue(1);
            h->SetValue((xf->Value() - xi->Value()) / n->Value());
        });
        const int64_t N = RoundToInt64(n->Value());
        const int m = GaussPointsOfField(SE);
        // Each sub-interval lists m rows: 10 sub-intervals with 3 points need 30 rows and the
        // headings. The product is formed in long double, so it can't overflow before the check.
        CheckTableCells(7, static_cast<long double>(N) * m + 1);
        d->SetRowCount(2);
        d->SetCurrent(1, 1);
        d->SetCells(0, 1, RowLabel(1, 2));
        for (int c = 1; c < 7; ++c) d->SetCells(c, 1, "");
        TExpressionParser& parser = NewParser();
        // The expression reads x_ through this address, so f has to store its argument there
        // before evaluating.
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        auto f = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        GaussRows rows(d);
        const Extended I = GaussQuadrature(*TabelaGauss, m, N, xi->Value(), xf->Value(), f, rows);
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        // Reached only when the quadrature has returned, so the chart opens on a complete listing.
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}
