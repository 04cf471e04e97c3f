#include "methods/integration/UIntegralFunCotes.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QTimer>

namespace {
std::string FormatValue(Extended x) { return FormataNumero(x); }
}  // namespace

TfrmIntegralFunCotes::TfrmIntegralFunCotes(QWidget* parent) : MethodWindow(GridChartShape(), parent)
{
    setObjectName(QStringLiteral("frmIntegralFunCotes"));
    setWindowTitle(U("Fórmulas de Newton-Cotes.   Integral Simples de f(x) dx"));
    SetHelpContext(150);
    SetClientSize(700, 460);
    QWidget* p = MainTab;

    TGroupBox* g1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 300, 126), "GroupBox1");
    SetControlHint(g1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                          "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(g1, true);
    MakeLabel(g1, U("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(g1, "funcao", QRect(72, 20, 220, 21), U("X * X + 2"));
    MakeLabel(g1, U("X inicial:"), QRect(10, 48, 128, 18), "Label1");
    xi = MakeRealField(g1, "xi", QRect(140, 46, 152, 21));
    MakeLabel(g1, U("X final:"), QRect(10, 74, 128, 18), "Label2");
    xf = MakeRealField(g1, "xf", QRect(140, 72, 152, 21));
    MakeLabel(g1, U("Número de Fórmulas:"), QRect(10, 100, 128, 18), "Label3");
    n = MakeIntegerField(g1, "n", QRect(140, 98, 152, 21));

    TGroupBox* g2 = MakeGroup(p, U("Fórmula a ser Utilizada:"), QRect(8, 136, 300, 122), "GroupBox2");
    RG1 = new TRadioGroup(g2);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("Tipo de Fórmula:"));
    RG1->SetItems({U("Abertas"), U("Fechadas")});
    RG1->SetItemIndex(0);
    RG1->setGeometry(8, 20, 138, 66);
    RG2 = new TRadioGroup(g2);
    RG2->setObjectName(QStringLiteral("RG2"));
    RG2->SetCaption(U("Tipo de Coeficientes:"));
    RG2->SetItems({U("Inteiros"), U("Reais")});
    RG2->SetItemIndex(0);
    RG2->setGeometry(154, 20, 138, 66);
    MakeLabel(g2, U("Número de Sub-intervalos:"), QRect(8, 94, 160, 18), "Label4");
    SE = MakeIntegerField(g2, "SE", QRect(170, 92, 122, 21));
    SetControlHint(SE, U("Evite fórmulas com número de sub-intervalos maior que 30,\r\npois existe um grande erro de "
                          "arrendondamento devido aos \r\naltos valores dos coeficientes."));
    SetControlShowHint(SE, true);
    SE->OnChange = [this](QObject* s) {
        xiChange(s);
        SEChange();
    };
    SE->OnEnter = [this](QObject* s) {
        xiEnter(s);
        SEEnter();
    };
    RG1->OnClick = [this](QObject*) { SEChange(); };
    RG2->OnClick = [this](QObject*) { SEChange(); };

    co = MakeResultGrid(p, "co", QRect(8, 262, 300, 100));
    StyleSmallGrid(co, 2);
    SetControlHint(co, U("Coeficientes Inteiros:\nI = Numerador*h / Denominador * (C1*Y1 + C2*Y2 + ... + Cn*Yn)\n\n"
                          "Coeficientes Reais:\nI = h * (C1*Y1 + C2*Y2 + ... + Cn*Yn)"));

    Calcula->setGeometry(8, 370, 146, 26);
    Novo->setGeometry(162, 370, 146, 26);
    Grafico->setGeometry(8, 402, 146, 26);
    Sair->setGeometry(162, 402, 146, 26);

    d = MakeResultGrid(p, "d", QRect(318, 6, 374, 300));
    StyleSmallGrid(d, 5);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs);
    MakeIntegralSign(p, U("y="), 318, 314, 20);
    metodo = MakeLabel(p, U("Método Usado: Fórmulas de Newton-Cotes"), QRect(318, 356, 374, 18), "metodo");
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(318, 378, 374, 18));

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, n, funcao}) w->setEnabled(true);
    xi->SetValue(0);
    xf->SetValue(2);
    n->SetValue(2);
    funcao->SetText(U("X * X + 2"));
    d->SetRowCount(6);
    const char* heading[] = {"Pontos:", "  X = ", " F(X) = ", " Coef. = ", " Fórmula = "};
    for (int c = 0; c < 5; ++c) d->SetCells(c, 0, heading[c]);
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RowLabel(r, 1));
        for (int c = 1; c < 5; ++c) d->SetCells(c, r, "");
    }
    Tables = std::make_unique<NewtonCotesTables>();
    Tables->CarregaTabelaCotes();
    SE->SetValue(1);
    Integral->SetCaption(U("Valor da Integral:"));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    // When the window is shown the field takes its bounds and `co` the formula.
    SEChange();
}

TFormulaCotes TfrmIntegralFunCotes::Formula() const
{
    return {RG1->ItemIndex() != 1, RG2->ItemIndex() != 1, static_cast<int>(RoundToInt64(SE->Value()))};
}

void TfrmIntegralFunCotes::Limits()
{
    const bool open = RG1->ItemIndex() != 1, integers = RG2->ItemIndex() != 1;
    const auto [lo, hi] = CotesFormulaLimits(open, integers);
    SE->SetMinValue(0);
    SE->SetMaxValue(0);
    const Extended v = ClampCotesFormula(SE->Value(), open, integers);
    if (v != SE->Value()) SE->SetValue(v);
    SE->SetMinValue(lo);
    SE->SetMaxValue(hi);
}

void TfrmIntegralFunCotes::SEEnter() { Limits(); }

void TfrmIntegralFunCotes::SEChange()
{
    if (!Tables) return;
    Limits();
    const TFormulaCotes f = Formula();
    const auto linhas = CotesFormulaLines(*Tables, f, FormatValue);
    co->SetRowCount(static_cast<int>(linhas.size()) + 1);
    co->SetCells(0, 0, U("Coeficientes:"));
    co->SetCells(1, 0, U("Valores:"));
    for (size_t i = 0; i < linhas.size(); ++i) {
        co->SetCells(0, static_cast<int>(i + 1), linhas[i].first);
        co->SetCells(1, static_cast<int>(i + 1), linhas[i].second);
    }
    co->SetColWidths(0, co->DefaultColWidth());
    co->SetColWidths(1, co->DefaultColWidth());
}

namespace {

class CotesRows : public CotesPoints {
public:
    CotesRows(TStringGrid* d, Extended xi, Extended h) : d_(d), xi_(xi), h_(h) {}
    void Point(int64_t k, Extended y, Extended c, int64_t j, bool partilhado) override
    {
        const int r = d_->RowCount();
        d_->SetRowCount(r + 1);
        d_->SetCells(0, r, RowLabel(r, 2));
        d_->SetCells(1, r, FormataNumero(xi_ + static_cast<Extended>(k) * h_));
        d_->SetCells(2, r, FormataNumero(y));
        d_->SetCells(3, r, FormataNumero(c));
        d_->SetCells(4, r, partilhado ? IntToStr(j) + "/" + IntToStr(j + 1) : IntToStr(j));
    }

private:
    TStringGrid* d_;
    Extended xi_, h_;
};

}  // namespace

void TfrmIntegralFunCotes::CalculaClick()
{
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        AtRunEnd([this] {
            for (TStringGrid* g : {d, co})
                for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, g->DefaultColWidth());
        });
        if (n->Value() < 1) {
            ShowMessage(U("Número de Fórmulas deve ser maior que zero."));
            n->setFocus();
            return;
        }
        if (xf->Value() <= xi->Value()) {
            ShowMessage(U("Xi deve ser menor que Xf."));
            xi->setFocus();
            return;
        }
        if (FormulaIsBlank(funcao)) return;
        const TFormulaCotes f = Formula();
        const Extended N = n->Value();
        const long double pontos = f.Open ? static_cast<long double>(N) * (f.s - 1) : static_cast<long double>(N) * f.s + 1;
        CheckTableCells(5, pontos + 1);
        const Extended h = faultguard::Finite((xf->Value() - xi->Value()) / (static_cast<Extended>(f.s) * N));
        d->SetRowCount(1);
        TExpressionParser& parser = NewParser();
        parser.DefineVariable("x", &x_);
        const int indice = parser.AddExpression(CleanFormula(funcao));
        auto func = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(indice);
        };
        CotesRows linhas(d, xi->Value(), h);
        const Extended I = NewtonCotesSum(*Tables, f, N, xi->Value(), xf->Value(), func, linhas);
        if (!f.Open && d->RowCount() > 1) {
            d->SetCells(1, 1, FormataNumero(xi->Value()));
            d->SetCells(1, d->RowCount() - 1, FormataNumero(xf->Value()));
        }
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}
