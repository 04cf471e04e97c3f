/*
 * Runs a least-squares workflow in three stages that depend on one another: fit polynomials to a
 * typed table, differentiate one of them, draw it. RegressaoClick reads grid d, fits each degree
 * from pi to pf into Regressoes and shows the figures in grid y. CalculaClick looks up the fit of
 * degree p there, lists its value and derivatives at u in ll, and leaves the formula in
 * FuncaoPolinomial and Memo1. GraficoClick draws that formula with the points of d. The degree
 * fields go through DegreeLimits before a grid is sized or a fit is chosen, because later steps
 * index by pi, pf and p.
 */
#include "methods/differentiation/UAjustePoliDer.h"
#include "framework/AxisFields.h"
#include <memory>
#include "platform/GridLimits.h"
#include "platform/ui/CellNumber.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTable.h"
#include "platform/ui/QtText.h"
#include "numeric/DenseSolver.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>
#include <cmath>

namespace {

// Shared by CalculaClick, which writes it at the head of each formula line, and GraficoClick,
// which searches the memo for it. A changed text would no longer match the lines of a memo saved
// earlier.
const char* const kFormulaPrefix = "A função polinômial é : ";

// Clearing comes first, so this also discards the derivative lines of earlier calculations.
void ShowLineHeadings(TMemo* ll)
{
    ll->Clear();
    ll->Add(U("Resultado da Derivação Numérica :"));
    ll->Add(U(std::string(70, '-')));
}

int Rounded(const TRxCalcEdit* f)
{
    // Both tests are negated so that a NaN, which fails every ordered comparison, leaves at the
    // first one with the upper cap and never reaches the conversion to an integer.
    const Extended v = f->Value();
    // Counts and degrees far beyond what a grid holds are held at its cap;
    // the grids refuse them with their own message.
    if (!(v < 1e9L)) return 1'000'000'000;
    if (!(v > -1e9L)) return -1'000'000'000;
    return static_cast<int>(RoundToInt64(v));
}

}  // namespace

// The first two terms have fixed wording and the others are built from k: k = 3 gives "Termo de
// X^3 (b3) :".
std::string TermHeading(int k)
{
    if (k == 0) return "Termo Independente   (b0) :";
    if (k == 1) return "Termo de X   (b1) :";
    return "Termo de X^" + std::to_string(k) + " (b" + std::to_string(k) + ") :";
}

// Builds the page, wires the events and then fills in the starting state. The fields must exist
// before DegreeLimits and ResultHeadings run near the end, since both read them.
TfrmAjustePoliDer::TfrmAjustePoliDer(QWidget* parent) : MethodWindow(WindowShape{false, true, {}}, parent)
{
    setObjectName(QStringLiteral("frmAjustePoliDer"));
    setWindowTitle(U("Derivação usando Ajuste Polinomial - Y = b0 + b1 X + b2 X^2 + b3 X^3 + ... + bp X^p"));
    SetClientSize(723, 490);
    TabSheet1 = MainTab;
    QWidget* pg = MainTab;

    MakeLabel(pg, U("Número de Pontos(n):"), QRect(6, 10, 130, 18), "Label1");
    n = MakeIntegerField(pg, "n", QRect(138, 7, 60, 22));
    MakeLabel(pg, U("Grau Mínimo do Polinômio (pi):"), QRect(212, 10, 190, 18), "Label2");
    pi = MakeIntegerField(pg, "pi", QRect(404, 7, 56, 22));
    MakeLabel(pg, U("Grau Máximo do Polinômio (pf):"), QRect(470, 10, 190, 18), "Label3");
    pf = MakeIntegerField(pg, "pf", QRect(662, 7, 55, 22));
    for (TRxCalcEdit* f : {n, pi, pf}) f->SetZeroEmpty(false);

    d = MakeInputGrid(pg, "d", QRect(6, 36, 711, 60));
    y = MakeResultGrid(pg, "y", QRect(6, 100, 711, 150));
    // The two grids share their look and key handlers, but only d is given goEditing. Entering
    // either grid runs dEnter, which lays out d alone.
    for (TStringGrid* g : {d, y}) {
        g->SetFontName(QStringLiteral("Arial"));
        g->SetFontHeight(9);
        g->SetDefaultColWidth(44);
        g->SetDefaultRowHeight(18);
        g->SetOptions(DefaultGridOptions | goRowSizing | goColSizing | goRowMoving | goColMoving
                      | (g == d ? TGridOptions{goEditing} : TGridOptions{0}));
        g->OnKeyPress = [this](TStringGrid* s, QChar& k) { yKeyPress(s, k); };
        g->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { ySetEditText(s, c, r, v); };
        g->OnGetEditText = [this](TStringGrid* s, int c, int r, QString& v) { yGetEditText(s, c, r, v); };
        g->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };
    }

    Regressao = new TBitBtn(U("R&egressão"), pg);
    Regressao->setObjectName(QStringLiteral("Regressao"));
    Regressao->setGeometry(6, 256, 100, 26);
    Regressao->OnClick = [this](QObject*) { Guarded([this] { RegressaoClick(); }); };
    Erro = MakeLabel(pg, QString(), QRect(112, 261, 150, 18), "Erro");
    MakeLabel(pg, U("Escolha o Grau do Polinômio (p):"), QRect(266, 261, 192, 18), "Label4");
    p = MakeIntegerField(pg, "p", QRect(460, 258, 46, 22));
    MakeLabel(pg, U("Derivada até a Ordem:"), QRect(514, 261, 154, 18), "Label5");
    nDer = MakeIntegerField(pg, "nDer", QRect(670, 258, 47, 22));
    for (TRxCalcEdit* f : {p, nDer}) f->SetZeroEmpty(false);

    MakeLabel(pg, U("Valor de x onde se vai derivar:"), QRect(6, 293, 180, 18), "Label6");
    u = MakeRealField(pg, "u", QRect(188, 290, 130, 22));
    u->SetZeroEmpty(false);
    // calcula, nova and sair are second names for buttons the base window already made, so they
    // are only renamed and moved here, not created.
    calcula = Calcula;
    calcula->setObjectName(QStringLiteral("calcula"));
    calcula->setGeometry(326, 288, 96, 26);
    Grafico->setGeometry(426, 288, 96, 26);
    nova = Novo;
    nova->setObjectName(QStringLiteral("nova"));
    nova->setGeometry(526, 288, 96, 26);
    sair = Sair;
    sair->setObjectName(QStringLiteral("sair"));
    sair->setGeometry(626, 288, 91, 26);
    ll = new TMemo(pg);
    ll->setObjectName(QStringLiteral("ll"));
    ll->setGeometry(6, 320, 711, 92);
    Memo1 = new TMemo(pg);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 416, 711, 46);
    for (TMemo* m : {ll, Memo1}) {
        m->setFont(MakeFont(QStringLiteral("Arial"), -9));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    n->OnExit = [this](QObject*) { nExit(); };
    for (TRxCalcEdit* f : {pi, pf, p, nDer}) f->OnExit = [this](QObject*) { pExit(); };

    // The chart page.
    BuildFittedCurvePage(*this, [this](TColorButton* b) { XClick(b); });
    TabSheet2 = ChartTab;

    // Creation.
    PageControl1->SetActivePage(TabSheet1);
    ShowLineHeadings(ll);
    Memo1->Clear();
    Erro->SetCaption(QString());
    n->SetValue(4);
    pi->SetValue(0);
    pf->SetValue(6);
    p->SetValue(2);
    nDer->SetValue(3);
    d->SetSize(5, 3);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, " I  = ");
    d->SetCells(0, 1, " X  = ");
    d->SetCells(0, 2, " Y  = ");
    for (int k = 1; k <= 4; ++k) {
        d->SetCells(k, 0, "Ponto: " + std::to_string(k) + " = ");
        d->SetCells(k, 1, "");
        d->SetCells(k, 2, "");
    }
    // The limits go first: ResultHeadings sizes y from pi and pf, so it has to see them after they
    // are adjusted to the 4 points.
    DegreeLimits();
    ResultHeadings();
    // The derivative fields wait for the final step of RegressaoClick to enable them, and the two
    // chart buttons for a CalculaClick that has produced a polynomial.
    for (QWidget* w : std::initializer_list<QWidget*>{p, nDer, u, calcula, Grafico, BBTraca}) w->setEnabled(false);
    d->MarkBaseline();
    y->MarkBaseline();
}

int TfrmAjustePoliDer::Points() const { return Rounded(n); }

// Copies the three degrees into a record, lets ClampDegrees adjust them against the number of
// points, and writes the result back. The range of p is set last because it must follow pi and pf
// as they stand after that.
void TfrmAjustePoliDer::DegreeLimits()
{
    DegreeFields g{pi->Value(), pf->Value(), p->Value()};
    ClampDegrees(n->Value(), g);
    WriteIfChanged({{pi, g.pi}, {pf, g.pf}, {p, g.p}});
    p->SetMinValue(pi->Value());
    p->SetMaxValue(pf->Value());
}

// Lays out y with one column per degree and one row per figure. CalculaClick does not read these
// cells; it takes its coefficients from Regressoes.
void TfrmAjustePoliDer::ResultHeadings()
{
    const int a = Rounded(pi), b = Rounded(pf);
    // With pi = 0 and pf = 3 this gives 5 columns (headings and four degrees) and 8 rows (header,
    // three error figures, b0 to b3).
    const int64_t cols = static_cast<int64_t>(b) - a + 2, rows = static_cast<int64_t>(b) + 5;
    // Fewer than 2 columns means pf is below pi, and fewer than 5 rows means pf is negative. Both
    // this test and the cap come before the sizes are narrowed to int.
    if (cols < 2 || rows < 5) throw Exception(kTableCapMessage);
    CheckTableCells(cols, rows);
    y->SetColCount(static_cast<int>(cols));
    y->SetRowCount(static_cast<int>(rows));
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetCells(0, 0, "Polinômios:");
    y->SetCells(0, 1, "Erro Total (D):");
    y->SetCells(0, 2, "Desvio Padrão (s):");
    y->SetCells(0, 3, "Coeficiente de Determinação(R2):");
    // Coefficient k sits in row k + 4 and degree g in column g - pi + 1; RegressaoClick fills the
    // cells by the same two rules.
    for (int k = 0; k <= b; ++k) y->SetCells(0, k + 4, TermHeading(k));
    for (int g = a; g <= b; ++g) y->SetCells(g - a + 1, 0, "De Grau: " + std::to_string(g));
}

// A count below 1 returns the focus to the field and leaves the degrees alone; any other count
// adjusts them at once.
void TfrmAjustePoliDer::nExit()
{
    if (n->Value() < 1) {
        ShowMessage(U("Valor do Número de Pontos (n) inválido digite novamente."));
        n->setFocus();
        return;
    }
    DegreeLimits();
}

// Serves pi, pf, p and nDer alike but tests p alone. Zero passes, since a constant is a valid
// polynomial here.
void TfrmAjustePoliDer::pExit()
{
    if (p->Value() < 0) {
        ShowMessage(U("Valor do Grau (p) inválido digite novamente."));
        p->setFocus();
    }
}

// Fits the columns of d to the current number of points when the focus enters a grid, keeping what
// was typed unless the table counts as empty.
void TfrmAjustePoliDer::dEnter()
{
    const int N = std::max(Points(), 0);
    // Checked before the resize, so a count beyond the cap raises the error with the grid still at
    // its old size.
    CheckTableCells(N + 1, 3);
    if (d->RowCount() < 3) d->SetRowCount(3);
    d->SetColCount(N + 1);
    d->SetCells(0, 0, " I  = ");
    d->SetCells(0, 1, " X  = ");
    d->SetCells(0, 2, " Y  = ");
    // The Y of the first point decides for the whole table: if it is blank, the X and Y cells of
    // all N points are blanked, otherwise they stay as they are.
    const bool noPoints = QString::fromStdString(d->CellUtf8(1, 2)).trimmed().isEmpty();
    for (int k = 1; k <= N; ++k) {
        d->SetCells(k, 0, "Ponto: " + std::to_string(k) + " = ");
        if (noPoints) {
            d->SetCells(k, 1, "");
            d->SetCells(k, 2, "");
        }
    }
    d->SetCurrent(1, 1);
}

// Validates the table, fits the degrees one by one and shows each as soon as it is solved.
// Controls are disabled on the way, and the step registered with AtRunEnd restores them however
// the run ends.
void TfrmAjustePoliDer::RegressaoClick()
{
    RunCalculation(Regressao, [this] {
        // Calculation numbers restart at 1 because the lines of ll they refer to are removed by
        // the final step.
        NCalculos_ = 0;
        // The final step, on every way out.
        // `n` is disabled while the run checks the table: it takes the
        // focus once it is enabled again.
        auto focusOnN = std::make_shared<bool>(false);
        // The closure outlives this body's locals, so it holds the flag through a shared pointer;
        // that lets it see a value set after it was registered.
        AtRunEnd([this, focusOnN] {
            d->ResetColWidths();
            y->ResetColWidths();
            ShowLineHeadings(ll);
            for (QWidget* c : std::initializer_list<QWidget*>{p, nDer, u, calcula, n, pi, pf})
                c->setEnabled(true);
            // The chart stays off after a regression, since no degree has been chosen from the new
            // fits yet.
            Grafico->setEnabled(false);
            BBTraca->setEnabled(false);
            d->SetOption(goEditing, true);
            y->SetOption(goEditing, false);
            if (*focusOnN) n->setFocus();
        });
        if (n->Value() < 1) {
            *focusOnN = true;
            return;
        }
        DegreeLimits();
        ResultHeadings();
        for (QWidget* c : std::initializer_list<QWidget*>{p, nDer, u, calcula, Grafico, BBTraca, n, pi, pf})
            c->setEnabled(false);
        d->SetOption(goEditing, false);
        // The results shown go, and with them the fits "&Calcula >>" reads.
        Regressoes.clear();
        Memo1->Clear();
        Erro->SetCaption(QString());
        for (int c = 1; c < y->ColCount(); ++c)
            for (int r = 1; r < y->RowCount(); ++r) y->SetCells(c, r, "");

        const int N = Points();
        std::vector<Extended> X(static_cast<std::size_t>(N)), Y(static_cast<std::size_t>(N));
        // The scan does not stop at a failure, so these end up naming the last bad cell, point by
        // point with X before Y. If Y of point 2 and X of point 4 both fail, they hold column 4,
        // row 1.
        int failColumn = 0, failRow = 0;
        for (int k = 1; k <= N; ++k)
            for (int r = 1; r <= 2; ++r) {
                Extended v = 0;
                if (CellNumber(d, k, r, v)) (r == 1 ? X : Y)[static_cast<std::size_t>(k - 1)] = v;
                else {
                    failColumn = k;
                    failRow = r;
                }
            }
        if (failColumn > 0) {
            // A failing point past the columns the table has shows the last
            // cell of that row.
            d->SetRow(failRow);
            d->SetCol(std::min(failColumn, d->ColCount() - 1));
            *focusOnN = true;
            return;
        }
        ll->Clear();
        const int a = Rounded(pi), b = Rounded(pf);
        // Degree b needs b + 1 unknowns, the largest system of the run, so one test before any
        // allocation covers the lower degrees too.
        if (!DenseSystemFits(static_cast<std::size_t>(b) + 1)) throw Exception(DenseSystemTooLargeMessage());
        // Entry i belongs to degree pi + i, and each entry has room for pf + 1 coefficients, zero
        // at first, whatever its own degree.
        Regressoes.assign(static_cast<std::size_t>(b - a + 1), TReg{});
        for (int i = 0; i <= b - a; ++i) {
            Regressoes[static_cast<std::size_t>(i)].Grau = a + i;
            Regressoes[static_cast<std::size_t>(i)].Coeficientes.assign(static_cast<std::size_t>(b) + 1, 0);
        }
        // X and Y are moved into the table and must not be read after this line.
        RegressionTable table(std::move(X), std::move(Y));
        DenseSystem system;
        // The events run once after each degree solved; a stop ends the run
        // after the degree in progress.
        WindowRun run(*this, [this](long long g) {
            if (OnDegree) OnDegree(static_cast<int>(g));
        }, EventPumping::EveryCadence);
        for (int g = a; g <= b && !run.Stopped(); ++g) {
            TReg& r = Regressoes[static_cast<std::size_t>(g - a)];
            // A degree that cannot be solved is reported and leaves its column blank; the loop
            // goes on with the next one.
            if (!table.Fit(g, system, r)) {
                Erro->SetCaption(U("Não foi possível resolver o sistema."));
                Memo1->Add(U("Não foi possível resolvel o sistema, para o polinômio de grau (" + std::to_string(g) + ")."));
                continue;
            }
            // With pi = 1, degree 3 lands in column 3 and its b0 to b3 fill rows 4 to 7.
            const int c = g - a + 1;
            y->SetCells(c, 1, FormataNumero(r.ErroTotal));
            y->SetCells(c, 2, FormataNumero(r.DesvioPadrao));
            y->SetCells(c, 3, FormataNumero(r.R2));
            for (int k = 0; k <= g; ++k) y->SetCells(c, 4 + k, FormataNumero(r.Coeficientes[static_cast<std::size_t>(k)]));
            d->SetCurrent(c, 1);
            run.Pump(g);
        }
    });
}

// Differentiates an existing fit without refitting, so it works on the points as they were at the
// last regression, even if d has been edited since.
void TfrmAjustePoliDer::CalculaClick()
{
    RunCalculation([this] {
        AtRunEnd([this] {
            for (QWidget* c : std::initializer_list<QWidget*>{u, p, nDer, n, pi, pf})
                c->setEnabled(true);
            u->setFocus();
        });
        for (QWidget* c : std::initializer_list<QWidget*>{u, p, nDer, n, pi, pf}) c->setEnabled(false);
        DegreeLimits();
        if (nDer->Value() < 0) nDer->SetValue(0);
        const int degree = Rounded(p);
        // Searched by degree rather than by position, because pi may have changed since the fits
        // were stored and p - pi could then point at another entry.
        const auto fit = std::find_if(Regressoes.begin(), Regressoes.end(),
                                      [&](const TReg& r) { return r.Grau == degree; });
        if (fit == Regressoes.end()) {
            ShowMessage(U("Não há polinômio ajustado de grau " + std::to_string(degree)
                          + ": faça a regressão com esse grau antes de derivar."));
            return;
        }
        const int64_t K = RoundToInt64(nDer->Value());
        // K derivatives plus the value itself make K + 1 lines: order 3 needs 4. The test precedes
        // the counter and the first line, so a refusal leaves the listing as it was.
        if (!DerivativeLinesFit(K + 1)) throw Exception(kTooManyLines);
        const Extended x0 = u->Value();
        ++NCalculos_;
        ll->Add(U(std::to_string(NCalculos_) + ") Polinômio de Grau " + std::to_string(degree) + " com X = "
                  + FormataNumero(x0) + " :"));
        // Drops the padding beyond the chosen degree: with pf = 3 and p = 2, the first 3 of the 4
        // stored coefficients are copied.
        const std::vector<Extended> b(fit->Coeficientes.begin(), fit->Coeficientes.begin() + degree + 1);
        const std::vector<Extended> values = PolynomialDerivativesAt(b, degree, K, x0);
        // Entry 0 is the polynomial's own value and entry k its k-th derivative, which is why the
        // loop starts at zero.
        for (int64_t k = 0; k <= K; ++k) {
            const std::string v = FormataNumero(values[static_cast<std::size_t>(k)]);
            ll->Add(U(k == 0 ? "    Valor do Polinômio: " + v : "    Derivada " + std::to_string(k) + ".a:   " + v));
        }
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
        const std::string terms = FittedPolynomialText(b, degree, NumberFormat::Current());
        // GraficoClick rebuilds exactly this form, one space and then the terms, from the memo
        // line added next.
        FuncaoPolinomial = " " + terms;
        Memo1->Add(U(kFormulaPrefix + terms));
    });
}

void TfrmAjustePoliDer::GraficoClick()
{
    // A window reopened from a workspace brings back its memo but not the
    // polynomial of its last "&Calcula >>": the memo's last formula line
    // gives it, so the chart draws that polynomial and not a line at 0.
    if (FuncaoPolinomial.empty()) {
        // Read from the end, since each calculation appends its formula and the latest one is
        // wanted. If no line has the prefix, FuncaoPolinomial stays empty.
        const QStringList lines = Memo1->Lines();
        const QString prefix = U(kFormulaPrefix);
        for (auto l = lines.crbegin(); l != lines.crend(); ++l)
            if (l->startsWith(prefix)) {
                FuncaoPolinomial = " " + l->mid(prefix.size()).toStdString();
                break;
            }
    }
    // The points are read from d at each click, so the chart shows the table as it is now, beside
    // the polynomial of the last calculation.
    DadosGrafico.Pontos = ReadChartPoints(d, std::max(Points(), 0));
    DadosGrafico.Sentencas.assign(1, ChartSentence{0, 0, FuncaoPolinomial});
    Grafico2();
}

void TfrmAjustePoliDer::Grafico2()
{
    DrawFittedCurve(DadosGrafico.Pontos, ChartPieces(DadosGrafico.Sentencas));
}
