/*
 * Fits a sum of sines and cosines to n equally spaced values over a period T. Entering d runs
 * dEnter, which computes the instants and leaves the Y row to the user. CalculaClick then reads
 * the cells, lets FourierSums fill the columns of X, writes the function line to Memo1 and adds
 * fitted values and residuals to d. GraficoClick plots the points with the formula saved by that
 * run. A calculation is accepted only when d is laid out for the current n.
 */
#include "methods/fitting/UAjustePeri.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "methods/fitting/FittingChart.h"
#include "methods/fitting/PeriodicFits.h"
#include "framework/MethodWindow.h"
#include "framework/UFuncoes.h"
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

TfrmAjustePeri::TfrmAjustePeri(QWidget* parent) : PeriodicFitWindow(parent)
{
    setWindowTitle(U("Ajuste de Funções Periódicas com Soma de Senos e Cossenos - Y = a0 + a1 sin(Wo t) + b1 cos(Wo t) + ... "));
    setObjectName(QStringLiteral("frmAjustePeri"));
    SetHelpContext(4130);
    SetClientSize(719, 460);
    QWidget* pg = MainTab;
    MainTab->setObjectName(QStringLiteral("TabSheet1"));
    Label1 = MakeLabel(pg, U("Número de Pontos(n):"), QRect(8, 11, 130, 18), "Label1");
    n = MakeIntegerField(pg, "n", QRect(140, 8, 70, 22));
    Label4 = MakeLabel(pg, U("Número de Harmônicas (p):"), QRect(226, 11, 170, 18), "Label4");
    p = MakeIntegerField(pg, "p", QRect(398, 8, 70, 22));
    Label7 = MakeLabel(pg, U("Período (T):"), QRect(486, 11, 80, 18), "Label7");
    t = MakeRealField(pg, "t", QRect(568, 8, 140, 22));
    for (TRxCalcEdit* f : {n, p, t}) f->SetZeroEmpty(false);
    n->OnExit = [this](QObject*) { Guarded([this] { nExit(); }); };
    p->OnExit = [this](QObject*) { Guarded([this] { pExit(); }); };

    d = MakeInputGrid(pg, "d", QRect(8, 36, 700, 135));
    for (TStringGrid* g : {d}) {
        g->SetDefaultColWidth(44);
        g->SetDefaultRowHeight(18);
        g->SetFontHeight(9);
        for (TGridOption o : {goTabs, goRowSizing, goColSizing, goRowMoving, goColMoving}) g->SetOption(o, true);
    }
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };

    erro = MakeResultLabel(pg, "erro", U("Erro Total:"), QRect(8, 176, 440, 18));
    Coeficiente = MakeResultLabel(pg, "Coeficiente", U("Coeficiente de Determinação:"), QRect(8, 194, 440, 18));
    Label3 = MakeLabel(pg, U("Soma dos Termos:"), QRect(8, 214, 200, 18), "Label3");
    // These are second names for the base window's own buttons, not new widgets, so the geometry
    // below moves the originals.
    calcula = Calcula;
    nova = Novo;
    sair = Sair;
    calcula->setObjectName(QStringLiteral("calcula"));
    nova->setObjectName(QStringLiteral("nova"));
    sair->setObjectName(QStringLiteral("sair"));
    calcula->setGeometry(452, 180, 76, 28);
    Grafico->setGeometry(532, 180, 64, 28);
    Grafico->setText(U("G&ráfico "));
    nova->setGeometry(600, 180, 52, 28);
    sair->setGeometry(656, 180, 52, 28);

    X = MakeResultGrid(pg, "X", QRect(8, 232, 707, 118));
    X->SetOption(goEditing, false);
    X->SetDefaultColWidth(44);
    X->SetDefaultRowHeight(18);
    X->SetFontHeight(9);
    for (TGridOption o : {goTabs, goRowSizing, goColSizing, goRowMoving, goColMoving}) X->SetOption(o, true);
    Memo1 = new TMemo(pg);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 356, 705, 74);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BuildChartPage(fitting::kPeriodicChartLabels);

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Chart1->LeftAxis().Automatic = true;
    Memo1->Clear();
    n->SetValue(4);
    p->SetValue(2);
    t->SetValue(8);
    // These repeat the defaults just put in the fields and must change with them: a grid whose
    // column count differs from n + 1 is refused by CalculaClick until d is entered again.
    const int N = 4, P = 2;
    d->SetSize(N + 1, 3);
    d->SetFixedCols(1);
    // The instants' row is fixed along with the header, because dEnter computes it and only the Y
    // row is for typing.
    d->SetFixedRows(2);
    d->SetCells(0, 0, " i   = ");
    d->SetCells(0, 1, " ti  = ");
    d->SetCells(0, 2, " Yi  = ");
    for (int k = 1; k <= N; ++k) d->SetCells(k, 0, "Ponto: " + std::to_string(k) + " = ");
    d->SetCurrent(1, 2);
    X->SetFixedCols(1);
    X->SetFixedRows(1);
    LayoutResults(N, P, N + 2);
    X->SetCurrent(1, 1);
    EnableDrawing(false);
    for (TStringGrid* g : {d, X}) g->MarkBaseline();
}

// Column numbers match the c of FourierSums: Y is 2, and harmonic k has its cosine in 2k + 1 and
// its sine in 2k + 2, so P = 2 needs 7 columns with the titles. Rows beyond N get an empty title,
// which CalculaClick replaces for the sums and coefficients.
void TfrmAjustePeri::LayoutResults(int N, int P, int rows)
{
    X->SetSize(2 * P + 3, rows);
    X->SetCells(0, 0, "Tabela");
    X->SetCells(1, 0, " ti ");
    X->SetCells(2, 0, " Yi ");
    for (int k = 1; k <= P; ++k) {
        X->SetCells(2 * k + 1, 0, " Yi Cos( " + std::to_string(k) + " Wo t )=");
        X->SetCells(2 * k + 2, 0, " Yi Sin( " + std::to_string(k) + " Wo t )=");
    }
    for (int i = 1; i < rows; ++i) {
        X->SetCells(0, i, i <= N ? "Ponto:" + std::to_string(i) : std::string());
        for (int c = 1; c < 2 * P + 3; ++c) X->SetCells(c, i, "");
    }
}

void TfrmAjustePeri::dEnter()
{
    const long long N = RoundToInt64(n->Value());
    if (!LayoutPointGrid(N)) return;
    Extended s = 0;
    for (int k = 1; k <= N; ++k) {
        d->SetCells(k, 0, "Ponto: " + std::to_string(k) + " = ");
        d->SetCells(k, 1, FormataNumero(s));
        if (d->Cells(k, 2).trimmed().isEmpty()) d->SetCells(k, 2, "");
        // Repeated addition, as in FourierSums: n = 4 and T = 8 list 0, 2, 4, 6. With n = 0 the
        // loop is skipped, so this division is not reached.
        s = s + t->Value() / static_cast<Extended>(RoundToInt64(n->Value()));
    }
    d->ResetColWidths();
}

void TfrmAjustePeri::CalculaClick()
{
    // Taken before the run starts, so that refused input can put the chart button's earlier state
    // back.
    const bool chartWas = Grafico->isEnabled();
    RunCalculation([&] {
        AtRunEnd([this] {
            d->ResetColWidths();
            X->ResetColWidths();
        });
        const long long N = RoundToInt64(n->Value()), P = RoundToInt64(p->Value());
        const Extended T = t->Value();
        // !(T > 0) also refuses a NaN, which T <= 0 would let through. The column test catches an
        // n changed since the grid was laid out.
        if (N < 1 || P < 1 || !(T > 0) || d->ColCount() != N + 1 || d->RowCount() < 3) {
            EnableDrawing(chartWas);
            n->setFocus();
            return;
        }
        std::vector<Extended> y(static_cast<std::size_t>(N));
        int badCol = 0, badRow = 0;
        // The scan goes on after a bad cell, so the cursor lands on the last one, column by
        // column: with (2, 2) and (4, 1) bad it goes to (4, 1). Row 1 is only checked to be
        // numeric; the sums take their instants from T and n.
        for (int c = 1; c <= N; ++c)
            for (int r = 1; r <= 2; ++r) {
                Extended v = 0;
                if (!CellNumber(d, c, r, v)) {
                    badCol = c;
                    badRow = r;
                } else if (r == 2) {
                    y[static_cast<std::size_t>(c - 1)] = v;
                }
            }
        if (badCol > 0) {
            d->SetCurrent(badCol, badRow);
            EnableDrawing(chartWas);
            n->setFocus();
            return;
        }
        // Both sizes are checked as 64-bit numbers before the counts are narrowed to int and
        // before the previous results are cleared.
        fitting::RefuseGridCells(2 * P + 3, N + 3);
        fitting::RefuseGridCells(N + 1, 5);
        // Drops the fitted and residual rows of an earlier run, so they cannot stand beside new
        // sums if this run stops early.
        d->SetRowCount(3);
        Memo1->Clear();
        erro->SetCaption(U("Erro Total:"));
        Coeficiente->SetCaption(U("Coeficiente de Determinação:"));
        const int Ni = static_cast<int>(N), Pi = static_cast<int>(P);
        // For N = 4 this makes 7 rows: the header, points 1 to 4, the sums in row 5 and the
        // coefficients in row 6.
        LayoutResults(Ni, Pi, Ni + 3);
        X->SetCells(0, Ni + 1, "Soma = ");
        X->SetCells(0, Ni + 2, "Termos = ");
        for (int i = 1; i <= Ni; ++i) {
            X->SetCells(1, i, d->Cells(i, 1));
            X->SetCells(2, i, d->Cells(i, 2));
        }
        X->SetCurrent(1, 1);

        const fitting::FourierCoefficients f =
            fitting::FourierSums(Pi, T, y, [&](int c, const std::vector<Extended>& terms, Extended S, Extended coef) {
                if (c > 2)
                    for (int i = 1; i <= Ni; ++i) X->SetCells(c, i, FormataNumero(terms[static_cast<std::size_t>(i - 1)]));
                X->SetCells(c, Ni + 1, FormataNumero(S));
                const std::string k = std::to_string((c - 1) / 2);
                const std::string label = c == 2 ? std::string("A(0)= ") : (c % 2 == 1 ? "A(" : "B(") + k + ")= ";
                X->SetCells(c, Ni + 2, label + FormataNumero(coef));
            });
        EnableDrawing(true);
        const std::string line = fitting::PeriodicFunctionText(f.A, f.B, f.A[0], true, true, f.Wo, 0,
                                                               [](Extended v) { return FormataNumero(v); });
        X->SetCurrent(1, X->RowCount() - 1);
        Memo1->Add(U(line));
        // The function text is built a second time with ShortestText writing the numbers, so the
        // chart's formula does not depend on the display format used in Memo1.
        DefineFormulaAjuste(fitting::PeriodicChartFormula(
            fitting::PeriodicFunctionText(f.A, f.B, f.A[0], true, true, f.Wo, 0, ShortestText)));
        d->SetRowCount(5);
        d->SetCells(0, 3, "Y calculado=");
        d->SetCells(0, 4, U("d Resíduo="));
        // The listing needs only y, as the table's single and last row. The coefficient list stays
        // empty because FourierResiduals takes its values from f.
        fitting::FitTable table;
        table.Reset(Ni, 1);
        for (int i = 1; i <= Ni; ++i) table.At(1, i) = y[static_cast<std::size_t>(i - 1)];
        const fitting::Residuals r =
            fitting::ListaResiduos(fitting::FourierResiduals(f, Ni), table, {}, n->Value(),
                                   [&](int i, Extended fitted, Extended residual) {
                                       d->SetCells(i, 3, FormataNumero(fitted));
                                       d->SetCells(i, 4, FormataNumero(residual));
                                   });
        erro->SetCaption(U("Erro Total:" + FormataNumero(r.SSE)));
        Coeficiente->SetCaption(U("Coeficiente de Determinação:" + FormataNumero(r.R2)));
        d->SetCurrent(1, 4);
        X->setFocus();
    });
}

void TfrmAjustePeri::GraficoClick()
{
    // After a completed run the saved formula is not empty, as it holds at least the blank ending
    // the first words; the memo is read only when none has been saved.
    if (FormulaAjuste().empty()) DefineFormulaAjuste(fitting::PeriodicFormulaOfMemo(Memo1));
    fitting::CollectChartData(DadosGrafico, d, static_cast<int>(RoundToInt64(n->Value())), FormulaAjuste());
    fitting::DrawChartData(*this, DadosGrafico);
}
