/*
 * Interpolates in an equally spaced table with the Gregory-Newton forward series, using the first
 * point as its base. The handlers keep the term count nter in step with the number of points n,
 * and entering the y grid completes the table and prepares the grids for that size. CalculaClick
 * does the whole run again from the fields: it completes the table, builds the differences, sums
 * the series and shows the result.
 */
#include "methods/interpolation/UAscendente.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/GregorySeries.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>

using namespace interpolation;

TfrmAscendente::TfrmAscendente(QWidget* parent) : EqualStepInterpolationWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação usando Somente Gregory-Newton Ascendente - Passo(h) Constante"));
    setObjectName(QStringLiteral("frmAscendente"));
    SetHelpContext(50);
    SetClientSize(760, 560);
    QWidget* p = MainTab;
    BuildTableFields(p, QRect(8, 4, 744, 186), 22);
    MakeLabel(GroupBox1, U("Número de Termos da Fórmula:"), QRect(8, 57, 190, 18));
    nter = MakeIntegerField(GroupBox1, "nter", QRect(200, 54, 80, 22));
    nter->SetZeroEmpty(false);
    nter->OnEnter = [this](QObject*) { Guarded([this] { nterEnter(); }); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 84, 728, 92));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    // Hooked up once nter exists and before the creation defaults, so that a change they make to n
    // can reach nter.
    n->OnChange = [this](QObject*) { nChange(); };

    BuildResultPart(p, 198, QRect(8, 388, 744, 110), U("Valor de x onde se vai interpolar:"));
    BuildDifferenceGrid(p, QRect(8, 246, 744, 136));
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->SetCaption(U("&Calcula "));
    Calculo->setGeometry(8, 506, 150, 28);
    Novo->setGeometry(166, 506, 150, 28);
    Sair->setGeometry(324, 506, 150, 28);

    ApplyCreationDefaults(DifferenceKind::Forward);
}

void TfrmAscendente::nChange()
{
    if (nter) {
        // The limits are moved before the value, so the new count already lies inside them.
        nter->SetMinValue(1);
        nter->SetMaxValue(n->Value());
        nter->SetValue(n->Value());
    }
    AjustaFormatoCampo(n);
}

void TfrmAscendente::nterEnter()
{
    FormataCampo(nter);
    // Only an empty count is filled in, with all n terms; a count the user chose is kept.
    if (nter->Value() == 0 && n->Value() > 0) {
        nter->SetMinValue(1);
        nter->SetMaxValue(n->Value());
        nter->SetValue(n->Value());
    }
}

void TfrmAscendente::yEnter()
{
    if (!CompleteTable(TableRule::V2, false)) return;
    const int N = PointCount();
    ClampTerms(nter, N);
    PrepareGrids(N, DifferenceKind::Forward, false);
}

void TfrmAscendente::CalculaClick()
{
    RunCalculation([this] {
        // Registered ahead of the early return below, so the grid sizes are reset for an
        // incomplete table as well.
        AtRunEnd([this] { ResetTableGridSizes(); });
        ClearResultLabels();
        if (!CompleteTable(TableRule::V2, true)) return;
        const int N = PointCount();
        ++NumeroCalculo;
        ClampTerms(nter, N);
        const int nT = static_cast<int>(RoundToInt64(nter->Value()));
        DifferenceTable table;
        ComputeDifferenceGrid(N, DifferenceKind::Forward, table);
        const Extended uValue = u->Value();
        // s is the distance from the first point in steps: xi = 1, h = 0.5 and u = 1.75 give s =
        // 1.5.
        const Extended s = faultguard::Step([&] { return faultguard::Quotient(uValue - xi->Value(), h->Value()); });
        // N points give differences up to order N - 1, hence at most N terms counting the first
        // ordinate.
        const Extended value = GregoryForward(table, 1, s, std::min(N, nT));
        ShowResult(uValue, value, "  Usando o método de Gregory-Newton Ascendente com ", nT, " termos. ",
                   U("Valor interpolado: "), U("Método: Gregory-Newton Ascendente."));
        u->setFocus();
    });
}
