#include "methods/fitting/UAjustePoli.h"
#include "platform/ui/QtText.h"
#include "framework/MethodWindow.h"
#include "methods/fitting/FittingChart.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {
WindowShape ChartButtonOnly()
{
    WindowShape shape;
    shape.ChartPage = false;  // the fitted-curve page is built by the window
    shape.ChartButton = true;
    return shape;
}
}  // namespace

TfrmAjustePoli::TfrmAjustePoli(QWidget* parent) : LeastSquaresWindow(ChartButtonOnly(), parent)
{
    setWindowTitle(U("Ajuste Polinômial - Y = b0 + b1 X + b2 X^2 + b3 X^3 + ... + bp X^p"));
    setObjectName(QStringLiteral("frmAjustePoli"));
    SetHelpContext(4130);
    SetClientSize(713, 466);
    pMessage_ = "Valor do Grau (p) inválido digite novamente.";
    BuildFrame("Grau do Polinômio (p):");
    MainTab->setObjectName(QStringLiteral("TabSheet1"));
    Grafico->setObjectName(QStringLiteral("Grafico"));
    calcula->setGeometry(452, 150, 72, 28);
    Grafico->setGeometry(528, 150, 64, 28);
    Grafico->setText(U("G&ráfico "));
    nova->setGeometry(596, 150, 52, 28);
    sair->setGeometry(652, 150, 52, 28);
    BuildChartPage(fitting::kPolynomialChartLabels);

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Chart1->LeftAxis().Automatic = true;
    CreationState();
    EnableDrawing(false);
    for (TStringGrid* g : {d, A, B, X}) g->MarkBaseline();
}

std::unique_ptr<fitting::LeastSquaresModel> TfrmAjustePoli::Model(int P) const
{
    return std::make_unique<fitting::PolynomialFit>(P);
}

std::string TfrmAjustePoli::RowLabel(int k, int) const { return k == 1 ? " X  = " : " Y  = "; }

void TfrmAjustePoli::pChange() { AjustaFormatoCampo(p); }

void TfrmAjustePoli::ScanPassed() { EnableDrawing(false); }

void TfrmAjustePoli::Solved(const fitting::LeastSquaresModel& model, const std::vector<Extended>& b)
{
    EnableDrawing(true);
    // The terms after the first words, with the blank that ends them; the
    // numbers written to read back as the coefficients themselves.
    const std::string line = fitting::MontaTextoFuncao(model, b, ShortestText);
    DefineFormulaAjuste(line.substr(model.FirstWords().size() - 1));
}

void TfrmAjustePoli::GraficoClick()
{
    // A window reopened from a workspace brings back its memo line but not
    // the formula of its last run: the terms of that line are the formula.
    if (FormulaAjuste().empty()) {
        const QStringList lines = Memo1->Lines();
        const std::string first = fitting::PolynomialFit(1).FirstWords();
        if (!lines.isEmpty()) {
            const std::string line = lines.front().toStdString();
            if (line.size() > first.size() && line.rfind(first, 0) == 0) DefineFormulaAjuste(line.substr(first.size() - 1));
        }
    }
    fitting::CollectChartData(DadosGrafico, d, Points(), FormulaAjuste());
    Grafico2(this);
}

void TfrmAjustePoli::Grafico2(QObject*) { fitting::DrawChartData(*this, DadosGrafico); }
