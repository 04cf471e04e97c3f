/*
 * Gives the value at u from an equally spaced table and fills a second page with the finite
 * differences behind it. The field handlers keep the inputs in step: n sets the limits of nTer,
 * and u is held between xi and xf. CalculaClick then reads the Y cells, finds the candidate bases
 * for u, picks the formula and builds the difference table of the kind that formula needs. The
 * differences reach the grid only after the value has been shown.
 */
#include "methods/interpolation/UGregory.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/GregorySeries.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace interpolation;

TfrmGregory::TfrmGregory(QWidget* parent) : EqualStepInterpolationWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação usando Gregory-Newton e Stirling - Passo(h) Constante"));
    setObjectName(QStringLiteral("frmGregory"));
    SetHelpContext(130);
    SetClientSize(760, 500);
    TabSheet1 = MainTab;
    TabSheet1->SetCaption(U("P&rincipal"));
    TabSheet2 = PageControl1->AddPage(U("Tabela de &Diferenças Finitas"), QStringLiteral("TabSheet2"));
    QWidget* p = TabSheet1;

    BuildTableFields(p, QRect(8, 4, 744, 230), 22);
    MakeLabel(GroupBox1, U("Número de Termos da Fórmula:"), QRect(8, 57, 190, 18));
    nTer = MakeIntegerField(GroupBox1, "nTer", QRect(200, 54, 80, 22));
    nTer->SetZeroEmpty(false);
    nTer->OnEnter = [this](QObject*) { Guarded([this] { nTerEnter(); }); };
    RG1 = new TRadioGroup(GroupBox1);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("Método usado:"));
    RG1->SetColumns(2);
    RG1->SetItems({U("Escolha Automática"), U("Gregory-Newton Ascendente"), U("Gregory-Newton Descendente"),
                   U("Fórmula de Stirling")});
    RG1->SetItemIndex(0);
    RG1->setGeometry(300, 48, 436, 66);
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 120, 728, 100));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    n->OnChange = [this](QObject*) { nChange(); };

    BuildResultPart(p, 242, QRect(8, 292, 744, 140), U("Valor de x onde se vai interpolar:"));
    u->OnExit = [this](QObject*) { Guarded([this] { uExit(); }); };
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->SetCaption(U("&Calcula "));
    Calculo->setGeometry(8, 440, 150, 28);
    Novo->setGeometry(166, 440, 150, 28);
    Sair->setGeometry(324, 440, 150, 28);

    BuildDifferenceGrid(TabSheet2, QRect(4, 4, 744, 460));

    PageControl1->SetActivePage(TabSheet1);
    ApplyCreationDefaults(DifferenceKind::Forward);
}

// A change of n puts the term count back to the full table: n = 6 gives the limits 1 to 6 and the
// value 6, so a smaller count typed before is replaced.
void TfrmGregory::nChange()
{
    AjustaFormatoCampo(n);
    if (!nTer) return;
    nTer->SetMinValue(1);
    nTer->SetMaxValue(n->Value());
    nTer->SetValue(n->Value());
}

void TfrmGregory::nTerEnter()
{
    FormataCampo(nTer);
    ClampTerms(nTer, n->Value());
}

void TfrmGregory::uExit()
{
    const Extended a = xi->Value(), b = xf->Value();
    // With one point, a step of 0 or xi not below xf there is no interval to hold u against, so
    // the test is skipped.
    if (!(n->Value() > 1 && h->Value() > 0 && a < b)) return;
    const Extended v = u->Value();
    // Both ends count as inside: with xi = 0 and xf = 2, u = 2 stays, while 2.5 is refused and
    // replaced by 0.
    if (v < a || v > b) {
        ShowMessage(U("Valor de x onde se vai interpolar(u) inválido digite novamente."));
        u->SetValue(a);
        u->setFocus();
    }
}

void TfrmGregory::yEnter()
{
    if (!CompleteTable(TableRule::V2, false)) return;
    const int N = PointCount();
    nTer->SetMinValue(1);
    nTer->SetMaxValue(N);
    nTer->SetValue(N);
    PrepareGrids(N, DifferenceKind::Forward, true);
}

void TfrmGregory::CalculaClick()
{
    RunCalculation([this] {
        AtRunEnd([this] { ResetTableGridSizes(); });
        ClearResultLabels();
        if (!CompleteTable(TableRule::V2, true)) return;
        const int N = PointCount();
        ++NumeroCalculo;
        d->SetSize(N + 1, N + 1);
        d->setEnabled(true);
        d->SetCells(0, 0, "Tabela:");
        // The term count is brought into range for N before it is rounded to the int that
        // GregoryInterpolate receives.
        ClampTerms(nTer, N);
        const int nT = static_cast<int>(RoundToInt64(nTer->Value()));
        // The Y values are read before the formula is known, so they go into a forward table first
        // and are then copied into one of the kind the formula asks for.
        DifferenceTable typed;
        typed.Reset(DifferenceKind::Forward, N);
        ReadYCells(N, 2, typed);
        const Extended uValue = u->Value();
        const GregoryBases bases = FindGregoryBases(xi->Value(), h->Value(), N, uValue);
        const GregoryFormula formula = ChooseGregoryFormula(RG1->ItemIndex(), bases.S, bases.F, bases.B);
        DifferenceTable table;
        table.Reset(TableOfFormula(formula), N);
        for (int j = 1; j <= N; ++j) table.Y(j) = typed.Y(j);
        // The callback does nothing because the grid is filled later, in one go, from the stored
        // table.
        table.Compute([](int, int, Extended) {});
        const GregoryResult r = GregoryInterpolate(table, bases, formula, nT);
        ShowResult(uValue, r.value, GregoryMethodText(formula), r.terms, GregoryClosingText(formula),
                   U("Valor interpolado: "), U(GregoryMethodLabel(formula)));
        // Clearing comes before writing, so that differences of an earlier run do not stay beside
        // the new ones.
        ClearDifferenceColumns(table.Kind(), N, DifferenceColumnCount(table.Kind(), N, 2));
        WriteStoredDifferences(table);
        u->setFocus();
    });
}
