/*
 * Differentiates an equally spaced table at one of its points by difference series, in two
 * windows. Both calculations take the same path: they check or complete the table values, limit
 * the power, read the Y values, build the difference tables, choose the table point and let a
 * series function hand back one derivative per order for the memo l. The first window picks one of
 * three series and shows the matching table on its second page; the other uses the forward series
 * alone. The power limit has to be applied before the power is read, and the central coefficients
 * have to be loaded before Stirling's series is summed.
 */
#include "methods/differentiation/UDerivada.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTable.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QLineEdit>
#include <algorithm>

namespace {

// Order 1 is left unwritten, as is usual for operators: j = 1 gives an empty text and j = 2 gives
// "2", so the headings read D, D2, D3.
std::string OrderText(int j) { return j > 1 ? std::to_string(j) : std::string(); }

std::string DerivativeRowText(int k, Extended v)
{
    return "     Derivada " + std::to_string(k) + ".a  =  " + FormataNumero(v);
}

// The difference table of the series shown in d: every difference of the
// Y values, without the power limit; C columns (the data ones 1..C - 1).
void ShowDifferences(TStringGrid* d, const DifferenceTables& t, int N, DerivativeSeries series)
{
    // One row and one column more than the N points, for the headings in row 0 and the labels in
    // column 0.
    const int S = N + 1;
    d->SetRowCount(S);
    d->SetColCount(S);
    d->SetFixedRows(1);
    d->SetFixedCols(1);
    d->SetCells(0, 0, "Tabela:");
    // C counts the fixed column too, so the data columns 1..C - 1 hold the orders 1..N - 1: N = 5
    // gives C = 5 and four orders. The lower bound of 2 keeps one data column beside the fixed one
    // when N is 1.
    int C = std::max(N, 2);
    // Central columns come in pairs, an odd order and the even one after it, so C - 1 has to be
    // even. N = 5 gives C = 5 with two pairs; N = 6 also gives C = 5, because order 5 would have
    // no partner. N = 2 falls back to C = 2 with no pair, and its only data column stays blank.
    if (series == DerivativeSeries::Central) C = std::max(N % 2 == 1 ? N : N - 1, 2);
    // Blanks whole columns first, because the cases below write only the cells that have a
    // difference; values of an earlier calculation would otherwise stay in the empty corner of the
    // triangle.
    for (int j = 1; j <= C; ++j) {
        const std::string heading = series == DerivativeSeries::Forward    ? ForwardHeader(j)
                                : series == DerivativeSeries::Backward ? BackwardHeader(j)
                                                                      : CentralHeader(j);
        d->SetCells(j, 0, heading);
        for (int p = 1; p <= N; ++p) d->SetCells(j, p, "");
    }
    d->ResetRowHeights();
    d->ResetColWidths();
    // The count is cut only now: column C got a heading and blanks in the loop above but is not
    // part of the table shown.
    d->SetColCount(C);
    switch (series) {
    case DerivativeSeries::Forward:
        // A forward difference of order j at point p needs the points p to p + j, so column j ends
        // at row N - j. With N = 5, order 4 has a value in row 1 only.
        for (int j = 1; j < C; ++j)
            for (int p = 1; p <= N - j; ++p) d->SetCells(j, p, FormataNumero(t.Ascending[p][j]));
        break;
    case DerivativeSeries::Backward:
        // A backward difference of order j at point p needs the points p - j to p, so column j
        // starts at row j + 1. With N = 5, order 4 has a value in row 5 only.
        for (int j = 1; j < C; ++j)
            for (int p = j + 1; p <= N; ++p) d->SetCells(j, p, FormataNumero(t.Descending[p][j]));
        break;
    case DerivativeSeries::Central:
        // Pair k fills the columns 2k - 1 and 2k and needs k points on either side of p. With N =
        // 5, pair 1 covers the rows 2 to 4 and pair 2 only row 3.
        for (int k = 1; k <= (C - 1) / 2; ++k)
            for (int p = k + 1; p <= N - k; ++p) {
                d->SetCells(2 * k - 1, p, FormataNumero(t.Central[p][2 * k - 1]));
                d->SetCells(2 * k, p, FormataNumero(t.Central[p][2 * k]));
            }
        break;
    }
}

}  // namespace

std::string ForwardHeader(int j) { return "        D" + OrderText(j) + "    "; }
// The two escaped bytes are the UTF-8 form of the letter Ñ, whose place in the Symbol font holds
// the nabla sign; in another font the heading would show the letter itself.
std::string BackwardHeader(int j) { return "        \xC3\x91" + OrderText(j) + "    "; }
std::string CentralHeader(int j)
{
    // Odd orders carry the mean operator and even ones do not; the blank in " d" keeps both forms
    // equally long. j = 3 gives "md3" and j = 4 gives " d4".
    return std::string("       ") + (j % 2 == 1 ? "md" : " d") + OrderText(j) + "    ";
}

// ---- 4.1 ------------------------------------------------------------------

TfrmDerivada::TfrmDerivada(QWidget* parent) : EqualTableWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivada"));
    setWindowTitle(U("Derivação Numérica usando Gregory-Newton e Stirling - Passo(h) Constante"));
    SetControlHint(this, U("A derivação por diferenças finitas, em geral, deve ser feita com poucos pontos."));
    SetControlShowHint(this, true);
    SetHelpContext(140);
    SetClientSize(680, 470);
    MainTab->SetCaption(U("P&rincipal"));
    TabSheet2 = PageControl1->AddPage(U("Tabela de &Diferenças Finitas"), QStringLiteral("TabSheet2"));
    QWidget* p = MainTab;

    MakeTableInput(p, QRect(6, 4, 664, 236), 64);
    MakeLabel(GroupBox1, U("Número de Potência da Fórmula:"), QRect(8, 132, 220, 16), "Label6");
    nTer = MakeIntegerField(GroupBox1, "nTer", QRect(8, 149, 150, 21));
    nTer->SetZeroEmpty(true);
    nTer->OnEnter = [this](QObject*) { nTerEnter(); };
    MakeLabel(GroupBox1, U("Calcula a Derivada até a Ordem:"), QRect(330, 132, 220, 16), "Label7");
    nDer = MakeIntegerField(GroupBox1, "nDer", QRect(330, 149, 150, 21));
    nDer->OnExit = [this](QObject*) { nDerExit(); };
    RG1 = new TRadioGroup(GroupBox1);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->setGeometry(8, 176, 648, 54);
    RG1->SetCaption(U("Método usado:"));
    // CalculaClick hands the index of the chosen item to ChooseSeries, so the order of these
    // captions is part of the choice and cannot change on its own.
    RG1->SetColumns(2);
    RG1->SetItems({U("Escolha Automática"), U("Gregory-Newton Ascendente"), U("Gregory-Newton Descendente"),
                   U("Fórmula de Stirling")});
    RG1->SetItemIndex(0);

    MakePointList(p, U("Valor de x onde se vai derivar:"), QRect(8, 252, 176, 18), QRect(186, 248, 150, 22));
    Calcula->setGeometry(346, 246, 104, 26);
    Novo->setGeometry(456, 246, 104, 26);
    Sair->setGeometry(566, 246, 104, 26);
    Metodo = MakeLabel(p, U("Método: "), QRect(8, 276, 660, 16), "Metodo");
    Metodo->setFont(MakeFont(QStringLiteral("Arial"), -9));
    l = new TMemo(p);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(6, 294, 664, 164);
    l->setFont(MakeFont(QStringLiteral("Arial"), -9));

    d = MakeDifferenceGrid(TabSheet2, "d", QRect(4, 4, 664, 432));

    // Creation.
    DefineNCoeficientes(1001);
    // Loaded once, after the size has been set; each Stirling calculation then passes the same
    // table to formuladc.
    CarregaCoeficientesCentrais();
    OpeningTableState();
    Metodo->SetCaption(U("Método:"));
    DefineNCalculos(0);
    nDer->SetValue(3);
    l->Clear();
    l->Add(U("Valor de X onde se vai Derivar" + std::string(13, ' ') + "Valor Das Derivadas" + std::string(18, ' ')
             + "Método Usado"));
    l->Add(U(std::string(132, '-')));
    EmptyDifferenceGrid(d, 5);
}

// N points have differences up to order N - 1, which bounds the power. The limits are taken from n
// on each entry because n may have changed since the last one; CalculaClick applies them again, as
// it can run without this field having been entered.
void TfrmDerivada::nTerEnter()
{
    FormataCampo(nTer);
    PowerLimits(nTer, n->Value() - 1);
}

void TfrmDerivada::nDerExit()
{
    if (nDer->Value() < 1) nDer->SetValue(1);
}

// A new point count discards the power chosen for the earlier table and starts from the largest
// one: N = 5 gives 4, with 1..4 allowed.
void TfrmDerivada::BeforeTableGrid(int64_t N)
{
    nTer->SetValue(static_cast<Extended>(N - 1));
    nTer->SetMinValue(1);
    nTer->SetMaxValue(static_cast<Extended>(N - 1));
}

void TfrmDerivada::AfterTableGrid(int64_t N) { EmptyDifferenceGrid(d, N); }

void TfrmDerivada::CalculaClick()
{
    RunCalculation([this] {
        Metodo->SetCaption(U("Método:"));
        // Leaving here, before the counter and the memo are touched, means that a failed check
        // uses up no calculation number.
        if (!CheckFourValues(true)) return;
        const int64_t N64 = RoundToInt64(n->Value());
        // A table of no point (n cleared while h is given) has nothing to
        // differentiate: refused as values that fail the check.
        if (N64 < 1) {
            ShowMessage(U(FourValueMessage(FourValueAxis::Points)));
            xi->setFocus();
            return;
        }
        // Done while the count still has 64 bits, before it is narrowed to int and before the grid
        // and the difference tables are sized by it.
        RefuseOversizedTable(N64);
        const int64_t K = RoundToInt64(nDer->Value());
        // Thrown before the counter rises, so a refused order leaves no gap in the numbering of
        // the memo.
        if (!DerivativeLinesFit(K)) throw Exception(kTooManyLines);
        DefineNCalculos(NCalculos_ + 1);
        const int N = static_cast<int>(N64);
        d->SetRowCount(N + 1);
        d->SetColCount(N + 1);
        d->SetFixedRows(1);
        d->SetFixedCols(1);
        d->SetCells(0, 0, "Tabela:");
        // The limits can change the field, so T is read only after this call.
        PowerLimits(nTer, static_cast<Extended>(N - 1));
        const int T = static_cast<int>(RoundToInt64(nTer->Value()));
        const Extended step = h->Value();
        const tvet yv = ReadYValues(N);
        // Built with the power limit T, because these are the tables the series sums. The display
        // needs every order and gets a table of its own below when T leaves some out.
        const DifferenceTables tables = BuildDifferenceTables(yv, N, T);
        const int64_t I = ChooseTablePoint(N, xi->Value(), step);
        const SeriesSpans s = SpansAt(N, I);
        const DerivativeSeries series = ChooseSeries(RG1->ItemIndex(), s);

        const std::string runHeading = std::to_string(NCalculos_) + ")  X = " + u->lineEdit()->text().trimmed().toStdString();
        // The series functions report through this callback, one call with the order and its value
        // for each derivative, and so need to know nothing of the memo.
        auto addLine = [this](int k, Extended v) { l->Add(U(DerivativeRowText(k, v))); };
        const int i = static_cast<int>(I);
        switch (series) {
        case DerivativeSeries::Central:
            // The heading names the power that counts, the smaller of the chosen limit and the
            // reach at this point: a limit of 4 with a reach of 2 is written as 2. The other two
            // series do the same.
            l->Add(U(runHeading + "  Usando o método de Stirling com potência até " + std::to_string(std::min<int64_t>(s.M, T))
                     + " dos operadores. "));
            Metodo->SetCaption(U("Stirling."));
            // Stirling's series is the only one of the three that takes the coefficient table
            // loaded in the constructor.
            formuladc(K, N, i, step, tables.Central, centralCoefficients_, addLine);
            break;
        case DerivativeSeries::Forward:
            l->Add(U(runHeading + "  Usando o método de Derivada-Newton Ascendente com potência até "
                     + std::to_string(std::min<int64_t>(T, s.F)) + " dos operadores. "));
            Metodo->SetCaption(U("Ascendente."));
            formulada(K, N, i, step, tables.Ascending, addLine);
            break;
        case DerivativeSeries::Backward:
            l->Add(U(runHeading + "  Usando o método de Derivada-Newton Descendente com potência até "
                     + std::to_string(std::min<int64_t>(T, s.B)) + " dos operadores.  "));
            Metodo->SetCaption(U("Descendente."));
            formuladd(K, N, i, step, tables.Descending, addLine);
            break;
        }
        // The table shown holds every difference, without the power limit.
        if (T >= N - 1) ShowDifferences(d, tables, N, series);
        else ShowDifferences(d, BuildDifferenceTables(yv, N, N), N, series);
        u->setFocus();
    });
}

// ---- 4.6 ------------------------------------------------------------------

TfrmDerivAscendente::TfrmDerivAscendente(QWidget* parent) : EqualTableWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivAscendente"));
    setWindowTitle(U("Derivação usando Somente Gregory-Newton Ascendente - Passo(h) Constante"));
    SetHelpContext(140);
    SetClientSize(670, 440);
    QWidget* p = MainTab;
    // Qt hides the tab bar while there is only one page; the difference grid of this window stands
    // on the main page, under the input.
    PageControl1->setTabBarAutoHide(true);

    MakeTableInput(p, QRect(6, 4, 656, 170), 64);
    MakeLabel(GroupBox1, U("Derivada até a Ordem:"), QRect(8, 130, 150, 16), "Label6");
    nDer = MakeIntegerField(GroupBox1, "nDer", QRect(8, 146, 150, 21));
    nDer->OnExit = [this](QObject*) { nDerExit(); };
    MakeLabel(GroupBox1, U("Usar Fórmulas até a Potência de:"), QRect(420, 130, 228, 16), "Label7");
    nter = MakeIntegerField(GroupBox1, "nter", QRect(498, 146, 150, 21));
    nter->SetZeroEmpty(true);
    nter->OnEnter = [this](QObject*) { nterEnter(); };
    y->SetFontHeight(9);

    MakePointList(p, U("Valor de x onde se vai Derivar:"), QRect(8, 186, 176, 18), QRect(186, 182, 150, 22));
    Calcula->setObjectName(QStringLiteral("Calculo"));
    Calcula->SetCaption(U("&Calcula "));
    Calcula->setGeometry(346, 180, 100, 26);
    Novo->setGeometry(454, 180, 100, 26);
    Sair->setGeometry(562, 180, 100, 26);
    d = MakeDifferenceGrid(p, "d", QRect(6, 212, 656, 120));
    d->SetFontHeight(11);
    l = new TMemo(p);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(6, 338, 656, 96);
    l->setFont(MakeFont(QStringLiteral("Arial"), -9));

    // Creation.
    OpeningTableState();
    DefineNCalculos(0);
    nDer->SetValue(3);
    l->Clear();
    l->Add(U("Valor de X onde se vai Derivar" + std::string(13, ' ') + "Valor da Derivada" + std::string(20, ' ')
             + "Método Usado"));
    l->Add(U(std::string(132, '-')));
    d->SetRowCount(6);
    d->SetColCount(6);
    d->SetFixedRows(1);
    d->SetFixedCols(1);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    // The grid is square here, so one index serves for the heading of column i and the label of
    // row i while the inner loop blanks that row.
    for (int i = 1; i <= 5; ++i) {
        d->SetCells(i, 0, " " + std::string(7, ' ') + "D" + OrderText(i));
        d->SetCells(0, i, " Y" + std::to_string(i));
        for (int c = 1; c <= 5; ++c) d->SetCells(c, i, "");
    }
}

// Fills in the power only when the field is 0 and n is known: n = 6 gives 5 with the range 1..5. A
// power that was already typed is kept; CalculaClick puts it through PowerLimits before use.
void TfrmDerivAscendente::nterEnter()
{
    FormataCampo(nter);
    if (nter->Value() == 0 && n->Value() > 0) {
        nter->SetValue(n->Value() - 1);
        nter->SetMinValue(1);
        nter->SetMaxValue(n->Value() - 1);
    }
}

void TfrmDerivAscendente::nDerExit()
{
    if (nDer->Value() <= 0) nDer->SetValue(1);
}

void TfrmDerivAscendente::BeforeTableGrid(int64_t N)
{
    nter->SetValue(static_cast<Extended>(N - 1));
    nter->SetMinValue(1);
    nter->SetMaxValue(static_cast<Extended>(N - 1));
}

// Labels and blanks a square of N rows and N columns, since the old differences belong to another
// table. No difference of order N exists for N points, so CalculaClick later reduces the columns
// to the orders 1..N - 1.
void TfrmDerivAscendente::AfterTableGrid(int64_t N)
{
    const int S = static_cast<int>(N) + 1;
    d->SetRowCount(S);
    d->SetColCount(S);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Tabela:");
    for (int i = 1; i < S; ++i) {
        d->SetCells(i, 0, " " + std::string(7, ' ') + "D" + OrderText(i));
        d->SetCells(0, i, " Y" + std::to_string(i));
        for (int c = 1; c < S; ++c) d->SetCells(c, i, "");
    }
}

void TfrmDerivAscendente::CalculaClick()
{
    RunCalculation([this] {
        // The same rule that EnterRule returns to the base window; a change of one needs the other
        // changed too, or the values would be completed differently on entry and on calculation.
        if (!CompleteFourValues(FourValueRuleV2, true)) return;
        const int64_t N64 = RoundToInt64(n->Value());
        RefuseOversizedTable(N64);
        const int64_t K = RoundToInt64(nDer->Value());
        if (!DerivativeLinesFit(K)) throw Exception(kTooManyLines);
        DefineNCalculos(NCalculos_ + 1);
        const int N = static_cast<int>(N64);
        PowerLimits(nter, static_cast<Extended>(N - 1));
        const int T = static_cast<int>(RoundToInt64(nter->Value()));
        d->SetRowCount(N + 1);
        // The fixed column and the orders 1..N - 1: N = 5 gives the columns 0 to 4. The minimum of
        // 2 keeps one data column for a single point.
        d->SetColCount(std::max(N, 2));
        d->SetFixedRows(1);
        d->SetFixedCols(1);
        d->setEnabled(true);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, "Tabela:");
        const tvet yv = ReadYValues(N);
        for (int i = 1; i <= N; ++i) d->SetCells(0, i, " Y" + std::to_string(i));
        for (int j = 1; j <= N - 1; ++j) {
            d->SetCells(j, 0, ForwardHeader(j));
            for (int i = 1; i <= N; ++i) d->SetCells(j, i, "");
        }
        // Every difference is shown; those above the power limit are then
        // set back to 0 for the series.
        DifferenceTables t = BuildDifferenceTables(yv, N, N);
        // A is a reference into t, not a copy, so the zeroing below changes the table itself. The
        // grid has to be filled before it, or the orders above the limit would be shown as 0.
        tmat& A = t.Ascending;
        for (int k = 1; k <= N - 1; ++k)
            for (int i = 1; i <= N - k; ++i) d->SetCells(k, i, FormataNumero(A[i][k]));
        // With N = 5 and T = 2 this clears rows 1 and 2 of order 3 and row 1 of order 4. The grid
        // keeps its values because it holds text already written.
        for (int k = T + 1; k <= N - 1; ++k)
            for (int i = 1; i <= N - k; ++i) A[i][k] = 0;
        const Extended step = h->Value();
        const int64_t I = ChooseTablePoint(N, xi->Value(), step);
        // Serves only the heading line; the power limit reaches formulada through the zeros in A.
        const int64_t pot = std::min<int64_t>(N - I + 1, T);
        l->Add(U(std::to_string(NCalculos_) + ")  X = " + u->lineEdit()->text().toStdString()
                 + "  Usando o método de Gregory-Newton Ascendente com potência até " + std::to_string(pot)
                 + " dos operadores. "));
        formulada(K, N, static_cast<int>(I), step, A, [this](int k, Extended v) { l->Add(U(DerivativeRowText(k, v))); });
        u->setFocus();
    });
}
