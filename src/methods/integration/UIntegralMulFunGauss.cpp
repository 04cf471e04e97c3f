#include "methods/integration/UIntegralMulFunGauss.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/UIntegralFunGauss.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"

namespace {
const char* const kVar[5] = {"x", "y", "z", "w", "t"};
QString T8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

struct TfrmIntegralMulFunGauss::LimitFormulas {
    std::unique_ptr<TExpressionParser> inferior[5], superior[5];
    int iInf[5] = {-1, -1, -1, -1, -1}, iSup[5] = {-1, -1, -1, -1, -1};
};

TfrmIntegralMulFunGauss::TfrmIntegralMulFunGauss(QWidget* parent)
    : TMultipleIntegralWindow(MultipleIntegralShape{true, true, false, false}, parent)
{
    setObjectName(QStringLiteral("frmIntegralMulFunGauss"));
    setWindowTitle(T8("Integração Numérica dada a Função - Integral Multípla de f(x,y,z,w,t) dx dy dz dw dt - Gaussiana"));
    SetClientSize(760, 480);
    for (TLabel* l : {Integral, metodo, Iteracao}) l->resize(460, l->height());

    TGroupBox* g = MakeGroup(TabPrincipal, T8("Método a ser Utilizado"), QRect(480, 250, 272, 64), "GroupBox2");
    MakeLabel(g, T8("Número de Pontos dentro de"), QRect(8, 18, 190, 18), "Label9");
    MakeLabel(g, T8("cada Sub-Intervalos:"), QRect(8, 38, 190, 18), "Label10");
    SE = MakeIntegerField(g, "SE", QRect(200, 28, 62, 21));
    SE->OnChange = [this](QObject* s) {
        xiChange(s);
        SEChange();
    };
    co = MakeResultGrid(TabPrincipal, "co", QRect(480, 318, 272, 154));
    co->SetColCount(3);
    co->SetFixedCols(1);
    co->SetFixedRows(1);
    co->SetDefaultColWidth(44);
    co->SetDefaultRowHeight(18);
    co->SetFontName(QStringLiteral("Arial"));
    co->SetFontHeight(9);
    SetControlHint(co, DicaNosGauss());

    // Creation.
    static_cast<TRxCalcEdit*>(Inicial[0])->SetValue(0);
    static_cast<TRxCalcEdit*>(Final[0])->SetValue(0);
    for (int r = 0; r < 5; ++r) {
        Pontos[r]->SetValue(0);
        Passo[r]->SetValue(0);
    }
    metodo->SetCaption(T8("Método Usado: Quadratura Gaussiana."));
    TabelaGauss = std::make_unique<TConstantes>();
    TabelaGauss->CarregaTabelaGauss();
    SE->SetMinValue(1);
    SE->SetMaxValue(TabelaGauss->NGauss);
    SE->SetValue(2);
    co->SetCells(0, 0, "Índice(i):");
    co->SetCells(1, 0, "  Zi = ");
    co->SetCells(2, 0, "  Wi = ");
    co->SetCurrent(1, 1);
    SEChange();
}

TfrmIntegralMulFunGauss::~TfrmIntegralMulFunGauss() = default;

void TfrmIntegralMulFunGauss::SEChange()
{
    if (TabelaGauss) PreencheNosGauss(co, *TabelaGauss, PontosGaussDoCampo(SE));
}

bool TfrmIntegralMulFunGauss::ValidaEixos(MultipleIntegralRun& run)
{
    auto* xi = static_cast<TRxCalcEdit*>(Inicial[0]);
    auto* xf = static_cast<TRxCalcEdit*>(Final[0]);
    if (!ApplyFourValues(TVarianteQuatroValores::V3gSemRecontagem, xi, xf, Pontos[0], Passo[0],
                         TEixoQuatroValores::SubIntervalosX))
        return false;
    limites_ = std::make_unique<LimitFormulas>();
    const int dim = Dimensao();
    for (int p = 1; p <= dim; ++p) {
        auto* L = static_cast<TEdit*>(Inicial[p]);
        auto* U = static_cast<TEdit*>(Final[p]);
        const Extended N = Pontos[p]->Value(), h = Passo[p]->Value();
        const bool passa = (N >= 1 || h != 0) && (L->Text() != U->Text() || h != 0) && N >= 0
                        && !FormulaIsBlank(L) && !FormulaIsBlank(U);
        if (!passa) {
            L->setFocus();
            return false;
        }
        for (int lado = 0; lado < 2; ++lado) {
            auto& parser = lado == 0 ? limites_->inferior[p] : limites_->superior[p];
            parser = std::make_unique<TExpressionParser>();
            parser->Optimize = true;
            for (int q = 0; q < p; ++q) parser->DefineVariable(kVar[q], &run.Var[q]);
            (lado == 0 ? limites_->iInf[p] : limites_->iSup[p]) =
                parser->AddExpression(CleanFormula(lado == 0 ? L : U));
        }
    }
    return true;
}

void TfrmIntegralMulFunGauss::PreparaExecucao(MultipleIntegralRun& run)
{
    run.Forma = TFormaEixo::Gauss;
    run.TabelaGauss = TabelaGauss.get();
    run.PontosGauss = PontosGaussDoCampo(SE);
}

void TfrmIntegralMulFunGauss::Limites(int eixo, Extended& a, Extended& b, int64_t& n)
{
    if (eixo == 0) {
        a = static_cast<TRxCalcEdit*>(Inicial[0])->Value();
        b = static_cast<TRxCalcEdit*>(Final[0])->Value();
        n = RoundToInt64(Pontos[0]->Value());
        return;
    }
    a = limites_->inferior[eixo]->EvaluateExpression(limites_->iInf[eixo]);
    b = limites_->superior[eixo]->EvaluateExpression(limites_->iSup[eixo]);
    n = SubIntervalosEixoInterno(a, b, Pontos[eixo]->Value(), Passo[eixo]->Value());
}

void TfrmIntegralMulFunGauss::MostraResultado(Extended resultado, const MultipleIntegralRun& run)
{
    Iteracao->SetCaption(TextoIteracao(run.Avaliacoes));
    if (!Parado) Integral->SetCaption(U8(std::string("Valor da Integral = ") + FormataNumero(resultado)));
    limites_.reset();
}
