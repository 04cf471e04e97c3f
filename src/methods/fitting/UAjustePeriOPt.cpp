/*
 * Builds a window that fits a constant plus sines, cosines or both to points at arbitrary
 * abscissas, and runs the fit. The grid d holds the points, one per column; entering it proposes
 * abscissas and leaving it checks their spread against the period. A calculation reads d into
 * vectors, tabulates the basis functions in X, solves the normal equations in system_ and writes
 * coefficients, residuals and a formula text. That formula and the points in d are what the chart
 * is later drawn from, so drawing is enabled only once a solution exists.
 */
#include "methods/fitting/UAjustePeriOPt.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "methods/fitting/FittingChart.h"
#include "methods/fitting/PeriodicFits.h"
#include "numeric/NumberFormat.h"
#include "framework/MethodWindow.h"
#include "framework/UFuncoes.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>
#include <cmath>

using fitting::PeriodicKinds;

TfrmAjustePeriOPt::TfrmAjustePeriOPt(QWidget* parent) : PeriodicFitWindow(parent)
{
    setWindowTitle(U("Ajuste de Funções Periódicas com Soma de Senos e Cossenos Sem Passo Constante "));
    setObjectName(QStringLiteral("frmAjustePeriOPt"));
    SetHelpContext(4130);
    SetClientSize(761, 462);
    QWidget* pg = MainTab;
    MainTab->setObjectName(QStringLiteral("TabSheet1"));
    Label1 = MakeLabel(pg, U("Número de Pontos(n):"), QRect(8, 11, 130, 18), "Label1");
    n = MakeIntegerField(pg, "n", QRect(140, 8, 60, 22));
    Label4 = MakeLabel(pg, U("Número de Harmônicas (p):"), QRect(210, 11, 168, 18), "Label4");
    p = MakeIntegerField(pg, "p", QRect(380, 8, 60, 22));
    Label7 = MakeLabel(pg, U("Período (T):"), QRect(450, 11, 76, 18), "Label7");
    t = MakeRealField(pg, "t", QRect(528, 8, 90, 22));
    Label5 = MakeLabel(pg, U("Deslocamento(d):"), QRect(8, 39, 120, 18), "Label5");
    desl = MakeRealField(pg, "desl", QRect(140, 36, 100, 22));
    SetControlHint(desl, U("Sin( Wo * (t + d) )    ou     Cos( Wo * (t + d) )"));
    SetControlShowHint(desl, true);
    // Zero is a legitimate entry here, above all for the shift, so the fields show it instead of
    // appearing blank.
    for (TRxCalcEdit* f : {n, p, t, desl}) f->SetZeroEmpty(false);
    n->OnExit = [this](QObject*) { Guarded([this] { nExit(); }); };
    p->OnExit = [this](QObject*) { Guarded([this] { pExit(); }); };
    RG1 = new TRadioGroup(pg);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("Escolha o tipo se função periódica:"));
    RG1->SetColumns(3);
    RG1->SetItems({U("Somentes Senos"), U("Somentes Cossenos"), U("Ambos Senos e Cossenos")});
    // Index 2 is both sines and cosines, the same choice the starting headings of X are built for
    // further down.
    RG1->SetItemIndex(2);
    RG1->setGeometry(250, 30, 502, 44);

    d = MakeInputGrid(pg, "d", QRect(8, 80, 744, 104));
    X = MakeResultGrid(pg, "X", QRect(8, 246, 744, 110));
    for (TStringGrid* g : {d, X}) {
        g->SetDefaultColWidth(44);
        g->SetDefaultRowHeight(18);
        g->SetFontHeight(9);
        for (TGridOption o : {goTabs, goRowSizing, goColSizing, goRowMoving, goColMoving}) g->SetOption(o, true);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
    }
    // X holds only computed values, so typing in it is turned off; d stays the place for input.
    X->SetOption(goEditing, false);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };
    d->OnExit = [this](TStringGrid*) { Guarded([this] { dExit(); }); };

    erro = MakeResultLabel(pg, "erro", U("Erro Total:"), QRect(8, 190, 460, 18));
    Coeficiente = MakeResultLabel(pg, "Coeficiente", U("Coeficiente de Determinação:"), QRect(8, 208, 460, 18));
    Label3 = MakeLabel(pg, U("Soma dos Termos:"), QRect(8, 228, 200, 18), "Label3");
    // These are second names for buttons the frame already owns, not new widgets; the object names
    // and positions set below therefore apply to Calcula, Novo and Sair themselves.
    calcula = Calcula;
    nova = Novo;
    sair = Sair;
    calcula->setObjectName(QStringLiteral("calcula"));
    nova->setObjectName(QStringLiteral("nova"));
    sair->setObjectName(QStringLiteral("sair"));
    calcula->setGeometry(484, 194, 80, 28);
    Grafico->setGeometry(568, 194, 68, 28);
    Grafico->setText(U("G&ráfico "));
    nova->setGeometry(640, 194, 54, 28);
    sair->setGeometry(698, 194, 54, 28);
    Memo1 = new TMemo(pg);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 362, 744, 70);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BuildChartPage(fitting::kPeriodicChartLabels);

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Chart1->LeftAxis().Automatic = true;
    Memo1->Clear();
    n->SetValue(8);
    p->SetValue(2);
    t->SetValue(8);
    // N and P, and the period 8 given to the basis below, repeat the values just put in the
    // fields. Change them together, or the starting grids will not match what the fields say.
    const int N = 8, P = 2;
    d->SetSize(N + 1, 3);
    d->SetCells(0, 0, " i   = ");
    d->SetCells(0, 1, " ti  = ");
    d->SetCells(0, 2, " Yi  = ");
    for (int i = 1; i <= N; ++i) d->SetCells(i, 0, "Ponto: " + std::to_string(i) + " = ");
    const fitting::PeriodicBasis basis(PeriodicKinds::Both, P, 8, 0);
    // One column each for titles, ti and Yi plus 2P functions, and one row each for headings and
    // terms plus N points: with P = 2 and N = 8 that is 7 columns by 10 rows.
    X->SetSize(2 * P + 3, N + 2);
    X->SetCells(0, 0, "Tabela");
    X->SetCells(1, 0, " ti ");
    X->SetCells(2, 0, " Yi ");
    for (int j = 1; j <= basis.Functions(); ++j) X->SetCells(j + 2, 0, basis.Header(j));
    for (int i = 1; i <= N; ++i) X->SetCells(0, i, "Ponto:" + std::to_string(i));
    X->SetCurrent(1, 1);
    EnableDrawing(false);
    // This comes after both grids are filled, so that the state marked is the finished starting
    // layout.
    for (TStringGrid* g : {d, X}) g->MarkBaseline();
}

// Lays out d for the current n and proposes equally spaced abscissas. With T = 8 and n = 8, both
// kinds together give -4, -3, ... 3, a whole period centred on zero; a single kind gives 0, 0.5,
// ... 3.5, half a period from zero.
void TfrmAjustePeriOPt::dEnter()
{
    const long long N = RoundToInt64(n->Value());
    if (!LayoutPointGrid(N)) return;
    const bool both = RG1->ItemIndex() == 2;
    Extended s = both ? -t->Value() / 2 : 0;
    for (int i = 1; i <= N; ++i) {
        d->SetCells(i, 0, "Ponto: " + std::to_string(i) + " = ");
        // Only blank cells receive a proposal, so typed abscissas survive. The running value s
        // advances for filled cells too, which ties each proposal to the point's position and not
        // to its neighbours.
        if (d->Cells(i, 1).trimmed().isEmpty()) d->SetCells(i, 1, FormataNumero(s));
        if (d->Cells(i, 2).trimmed().isEmpty()) d->SetCells(i, 2, "");
        const Extended count = static_cast<Extended>(RoundToInt64(n->Value()));
        s = s + (both ? t->Value() / count : t->Value() / (2 * count));
    }
    d->ResetColWidths();
}

// Warns when the abscissas spread over more than one period. It changes no cell and blocks
// nothing: with T = 8, points from 0 to 9 bring the message, while a spread of exactly 8 passes.
void TfrmAjustePeriOPt::dExit()
{
    const long long N = RoundToInt64(n->Value());
    if (N < 1) return;
    Extended lo = 0, hi = 0;
    for (int i = 1; i <= N; ++i) {
        Extended v = 0;
        // A cell that is not a number counts as 0 in the spread, so a blank among abscissas from
        // 10 to 12 stretches the range to 12.
        if (!TrimmedCellNumber(d, i, 1, v)) v = 0;
        if (i == 1 || v < lo) lo = v;
        if (i == 1 || v > hi) hi = v;
    }
    if (std::fabs(t->Value()) < std::fabs(hi - lo)) ShowMessage(U("Valores de ti devem estar em um período (T)."));
}

void TfrmAjustePeriOPt::CalculaClick()
{
    // Taken before the run so that a refused input can put the chart button back as it was, the
    // earlier fit being still on display.
    const bool chartWas = Grafico->isEnabled();
    RunCalculation([&] {
        // Registered ahead of the checks, so that early returns also end with the column widths
        // reset.
        AtRunEnd([this] {
            d->ResetColWidths();
            X->ResetColWidths();
        });
        const long long N = RoundToInt64(n->Value()), P = RoundToInt64(p->Value());
        const Extended T = t->Value();
        // The grid must already have a column per point: a changed n with an old grid is refused
        // here before any cell is read. Writing the period test as !(T > 0) turns away NaN as well
        // as zero and negatives.
        if (N < 1 || P < 1 || !(T > 0) || d->ColCount() != N + 1 || d->RowCount() < 3) {
            EnableDrawing(chartWas);
            n->setFocus();
            return;
        }
        const int Ni = static_cast<int>(N);
        std::vector<Extended> ts(static_cast<std::size_t>(N)), ys(static_cast<std::size_t>(N));
        int badCol = 0, badRow = 0;
        // The scan does not stop at the first unreadable cell, so the last one in column order
        // ends up selected: with faults at point 2 and point 5, the cursor goes to point 5.
        for (int i = 1; i <= Ni; ++i)
            for (int r = 1; r <= 2; ++r) {
                Extended v = 0;
                if (!CellNumber(d, i, r, v)) {
                    badCol = i;
                    badRow = r;
                } else {
                    (r == 1 ? ts : ys)[static_cast<std::size_t>(i - 1)] = v;
                }
            }
        if (badCol > 0) {
            d->SetCurrent(badCol, badRow);
            EnableDrawing(chartWas);
            n->setFocus();
            return;
        }
        // The radio items must stay in the order of the PeriodicKinds values, since the index is
        // cast directly. The clamp turns an index of -1, no selection, into 0.
        const PeriodicKinds kinds = static_cast<PeriodicKinds>(std::clamp(RG1->ItemIndex(), 0, 2));
        // P is capped while still 64 bits wide, so that a huge entry does not wrap round when
        // narrowed to int.
        const int Pi = static_cast<int>(std::min<long long>(P, kMaxGridCells));
        const int m = kinds == PeriodicKinds::Both ? 2 * Pi : Pi;
        // Sizes are checked for X, for d with its two result rows, and for the system of m + 1
        // unknowns, before anything is cleared. A refusal thrown here leaves the previous results
        // in place.
        fitting::RefuseGridCells(static_cast<long long>(m) + 3, N + 2);
        fitting::RefuseGridCells(N + 1, 5);
        if (!DenseSystemFits(static_cast<std::size_t>(m) + 1)) throw Exception(DenseSystemTooLargeMessage());
        EnableDrawing(false);
        // Drops the fitted and residual rows of an earlier run; they return only after a
        // successful solution, so a failed one cannot show old residuals.
        d->SetRowCount(3);
        Memo1->Clear();
        erro->SetCaption(U("Erro Total"));
        Coeficiente->SetCaption(U("Coeficiente de Determinação:"));
        const Extended shift = desl->Value();

        const fitting::PeriodicBasis basis(kinds, Pi, T, shift);
        X->SetSize(m + 3, Ni + 2);
        X->SetCells(0, 0, "Tabela");
        X->SetCells(1, 0, " ti ");
        X->SetCells(2, 0, " Yi ");
        for (int j = 1; j <= m; ++j) X->SetCells(j + 2, 0, basis.Header(j));
        for (int i = 1; i <= Ni; ++i) {
            X->SetCells(0, i, "Ponto:" + std::to_string(i));
            X->SetCells(1, i, d->Cells(i, 1));
            X->SetCells(2, i, d->Cells(i, 2));
            for (int c = 3; c < m + 3; ++c) X->SetCells(c, i, "");
        }
        X->SetCells(0, Ni + 1, "Termos = ");
        for (int c = 1; c < m + 3; ++c) X->SetCells(c, Ni + 1, "");
        X->SetCurrent(1, 1);

        // The basis values, once: the table's rows 1..m, Y in row m + 1.
        fitting::FitTable table;
        table.Reset(Ni, m + 1);
        for (int j = 1; j <= m; ++j)
            for (int i = 1; i <= Ni; ++i) {
                const Extended v = faultguard::Step([&] { return basis.Value(j, ts[static_cast<std::size_t>(i - 1)]); });
                table.At(j, i) = v;
                X->SetCells(j + 2, i, FormataNumero(v));
            }
        // The ordinates share the table with the basis values, which is why it was sized with m +
        // 1 rows.
        for (int i = 1; i <= Ni; ++i) table.At(m + 1, i) = ys[static_cast<std::size_t>(i - 1)];
        const fitting::PeriodicLeastSquares model(basis, ts);
        fitting::MontaEquacoesNormais(model, table, system_);
        std::vector<Extended> x;
        // On failure the basis values stay visible in X, but the terms row keeps only its title
        // and drawing remains disabled.
        if (!fitting::EliminacaoGauss(system_, x)) {
            erro->SetCaption(U("Não foi possível resolver o sistema."));
            Coeficiente->SetCaption(QString());
            Memo1->Add(U("Não foi possível resolvel o sistema."));
            X->setFocus();
            return;
        }
        // The coefficients by kind: A for cosines (and the constant unless
        // only sines are fitted), B for sines.
        std::vector<Extended> A(static_cast<std::size_t>(Pi) + 1, 0), B(static_cast<std::size_t>(Pi) + 1, 0);
        (kinds == PeriodicKinds::Sines ? B : A)[0] = x[0];
        // x[0] is the constant and x[j] belongs to basis function j, which is filed under its
        // harmonic number. When one kind is fitted, the other array stays zero.
        for (int j = 1; j <= m; ++j)
            (basis.IsCosine(j) ? A : B)[static_cast<std::size_t>(basis.Harmonic(j))] = x[static_cast<std::size_t>(j)];
        auto label = [](bool cosine, int k, Extended v) {
            return std::string(cosine ? "A(" : "B(") + std::to_string(k) + ")= " + FormataNumero(v);
        };
        // The constant has no column of its own among the functions, so it takes the Yi column of
        // the terms row; function j follows in column j + 2, under its heading.
        X->SetCells(2, Ni + 1, label(kinds != PeriodicKinds::Sines, 0, x[0]));
        for (int j = 1; j <= m; ++j)
            X->SetCells(j + 2, Ni + 1, label(basis.IsCosine(j), basis.Harmonic(j), x[static_cast<std::size_t>(j)]));
        EnableDrawing(true);
        const bool cosines = kinds != PeriodicKinds::Sines, sines = kinds != PeriodicKinds::Cosines;
        const std::string line = fitting::PeriodicFunctionText(A, B, x[0], cosines, sines, basis.W(), shift,
                                                               [](Extended v) { return FormataNumero(v); });
        X->SetCurrent(1, X->RowCount() - 1);
        Memo1->Add(U(line));
        // The same text is composed again with ShortestText, because the memo's formatted numbers
        // are meant for reading while the chart evaluates the formula.
        DefineFormulaAjuste(fitting::PeriodicChartFormula(
            fitting::PeriodicFunctionText(A, B, x[0], cosines, sines, basis.W(), shift, ShortestText)));
        d->SetRowCount(5);
        d->SetCells(0, 3, "Y calculado=");
        d->SetCells(0, 4, U("d Resíduo="));
        // The callback fills rows 3 and 4 of d for point i, so d must have its five rows by now;
        // the returned totals feed the two captions below.
        const fitting::Residuals r =
            fitting::ListaResiduos(model, table, x, n->Value(), [&](int i, Extended fitted, Extended residual) {
                d->SetCells(i, 3, FormataNumero(fitted));
                d->SetCells(i, 4, FormataNumero(residual));
            });
        erro->SetCaption(U("Erro Total:" + FormataNumero(r.SSE)));
        Coeficiente->SetCaption(U("Coeficiente de Determinação:" + FormataNumero(r.R2)));
        X->setFocus();
    });
}

void TfrmAjustePeriOPt::GraficoClick()
{
    // With no formula held from a run, it is recovered from the memo line, whose coefficients
    // carry only the digits FormataNumero wrote.
    if (FormulaAjuste().empty()) DefineFormulaAjuste(fitting::PeriodicFormulaOfMemo(Memo1));
    fitting::CollectChartData(DadosGrafico, d, static_cast<int>(RoundToInt64(n->Value())), FormulaAjuste());
    fitting::DrawChartData(*this, DadosGrafico);
}
