/*
 * Builds the multiple Gauss window on the shared multiple-integral frame and supplies its steps of
 * a calculation. ValidateAxes completes the x row and compiles the inner limit formulas,
 * PrepareRun hands the run its rule and x axis, and ShowResult or ShowStopped closes it. The rule
 * size in SE feeds both the node grid on screen and the run, so the two agree. The compiled limits
 * live from validation until one of the two closing steps releases them.
 */
#include "methods/integration/UIntegralMulFunGauss.h"
#include "platform/ui/QtText.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/UIntegralFunGauss.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

TfrmIntegralMulFunGauss::TfrmIntegralMulFunGauss(QWidget* parent)
    : MultipleIntegralWindow(MultipleIntegralShape{true, true, false, false}, parent)
{
    setObjectName(QStringLiteral("frmIntegralMulFunGauss"));
    setWindowTitle(U("Integração Numérica dada a Função - Integral Multípla de f(x,y,z,w,t) dx dy dz dw dt - Gaussiana"));
    SetClientSize(760, 480);
    for (TLabel* l : {Integral, metodo, Iteracao}) l->resize(460, l->height());

    TGroupBox* g = MakeGroup(MainTab, U("Método a ser Utilizado"), QRect(480, 248, 272, 68), "GroupBox2");
    MakeLabel(g, U("Número de Pontos dentro de"), QRect(8, 22, 190, 18), "Label9");
    MakeLabel(g, U("cada Sub-Intervalos:"), QRect(8, 42, 190, 18), "Label10");
    SE = MakeIntegerField(g, "SE", QRect(200, 32, 62, 21));
    SE->OnChange = [this](QObject* s) {
        xiChange(s);
        SEChange();
    };
    co = MakeResultGrid(MainTab, "co", QRect(480, 320, 272, 130));
    StyleSmallGrid(co, 3);
    SetControlHint(co, GaussNodesHint());

    // Creation.
    static_cast<TRxCalcEdit*>(Starts[0])->SetValue(0);
    static_cast<TRxCalcEdit*>(Final[0])->SetValue(0);
    // Row 0 alone has numeric limits to reset in this shape; rows 1 to 4 hold formula fields
    // (TEdit), so casting them as above would be undefined behaviour. Counts and steps are numeric
    // in all five rows.
    for (int r = 0; r < 5; ++r) {
        Counts[r]->SetValue(0);
        Steps[r]->SetValue(0);
    }
    metodo->SetCaption(U("Método Usado: Quadratura Gaussiana."));
    TabelaGauss = std::make_unique<TConstantes>();
    TabelaGauss->CarregaTabelaGauss();
    // The table has to be loaded by now, since its NGauss gives the upper bound of SE.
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
}

TfrmIntegralMulFunGauss::~TfrmIntegralMulFunGauss() = default;

void TfrmIntegralMulFunGauss::SEChange()
{
    // SE's change handler is installed before the constructor creates the table, so a change
    // arriving in between must find nothing to fill from and do nothing.
    if (TabelaGauss) FillGaussNodes(co, *TabelaGauss, GaussPointsOfField(SE));
}

bool TfrmIntegralMulFunGauss::ValidateAxes(MultipleIntegralRun& run)
{
    auto* xi = static_cast<TRxCalcEdit*>(Starts[0]);
    auto* xf = static_cast<TRxCalcEdit*>(Final[0]);
    if (!ApplyFourValues(FourValueVariant::V3gKeepCount, xi, xf, Counts[0], Steps[0],
                         FourValueAxis::SubintervalsX))
        return false;
    // The 1 is the smallest count an inner row may have when its step is missing: a count of 0
    // with no step fails, with the focus on that row's lower limit.
    return CompileInnerLimits(run, 1);
}

void TfrmIntegralMulFunGauss::PrepareRun(MultipleIntegralRun& run)
{
    run.Form = AxisForm::Gauss;
    // The run only borrows the table; the window keeps ownership, so TabelaGauss must not be
    // replaced while a run is going on.
    run.TabelaGauss = TabelaGauss.get();
    run.GaussPoints = GaussPointsOfField(SE);
    SetXAxis(run);
}

void TfrmIntegralMulFunGauss::ShowResult(Extended value, const MultipleIntegralRun& run)
{
    Iteracao->SetCaption(IterationText(run.Evaluations));
    Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(value)));
    ReleaseInnerLimits();
}

// A stopped run does not pass through ShowResult, so the limits are released here as well. The
// evaluations made so far are shown and the Integral caption is left alone.
void TfrmIntegralMulFunGauss::ShowStopped(const MultipleIntegralRun& run)
{
    Iteracao->SetCaption(IterationText(run.Evaluations));
    ReleaseInnerLimits();
}
