#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <cmath>

void WindowRunHook::Cadence(int64_t contagem)
{
    if (mostra_) mostra_(contagem);
    Application::ProcessMessages();
}

TQuatroValores AxisFields::Read() const
{
    TQuatroValores v;
    v.xi = xi->Value();
    v.xf = xf->Value();
    v.n = std::nearbyint(n->Value());
    v.h = h->Value();
    return v;
}

void AxisFields::Write(const TQuatroValores& v) const
{
    auto escreve = [](TRxCalcEdit* f, Extended x) {
        if (f->Value() != x) f->SetValue(x);
    };
    escreve(xi, v.xi);
    escreve(xf, v.xf);
    escreve(n, v.n);
    escreve(h, v.h);
}

bool CompleteAxis(const AxisFields& eixo, const TOpcoesQuatroValores& opcoes, TEixoQuatroValores texto,
                  bool mensagem)
{
    TQuatroValores v = eixo.Read();
    if (!AceitaQuatroValores(v)) {
        if (mensagem) ShowMessage(QString::fromStdString(MensagemQuatroValores(texto)));
        eixo.xi->setFocus();
        return false;
    }
    CompletaQuatroValoresAceitos(v, opcoes);
    eixo.Write(v);
    return true;
}

std::string CleanFormula(const TEdit* formula)
{
    return formula ? LimpaExpressao(formula->Text().toStdString()) : std::string();
}

bool FormulaIsBlank(const TEdit* formula)
{
    return !formula || formula->Text().trimmed().isEmpty() || CleanFormula(formula).empty();
}

void RefuseOversizedGrid(long double colunas, long double linhas)
{
    if (colunas * linhas > static_cast<long double>(TStringGrid::MaxCells)) throw Exception(kGradeCheia);
}

void RefuseOversizedPlot(long double pontos)
{
    if (pontos > 10'000'000.0L) throw Exception(kGraficoCheio);
}

std::string RowLabel(int64_t k, int brancos)
{
    return std::string(static_cast<size_t>(brancos), ' ') + IntToStr(k) + " - ";
}

QString U8(const std::string& s) { return QString::fromStdString(s); }
QString U8(const char* s) { return QString::fromUtf8(s); }

WindowShape GridChartShape()
{
    WindowShape forma;
    forma.Chart.AbscissaChoice = false;
    return forma;
}

WindowShape NoChartShape()
{
    WindowShape forma;
    forma.ChartPage = false;
    forma.ChartButton = false;
    return forma;
}
