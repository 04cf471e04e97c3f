/*
 * Computes the Fourier coefficients of a periodic function given piecewise, one sentence per row
 * of grid y, and charts the function beside its series. Leaving the period or the sentence count
 * resizes the tables, and leaving the sentences or the harmonic count checks the limits.
 * CalculaClick integrates each harmonic over the sentences, fills grid d and the memo, and only
 * then enables the chart button. GraficoClick copies sentences and series for Grafico2 to sample.
 * The calculation and the chart use separate parsers, but both bind x to the member x_.
 */
#include "methods/integration/UIntegralFourier.h"
#include "framework/AxisFields.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "methods/integration/FourierSeries.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QPainter>
#include <cmath>

namespace {

const char* const kSentencesMessage = "Número de Sentenças deve ser maior ou igual a 1.";
const char* const kHarmonicsMessage = "Número de Harmonicas deve ser maior ou igual a 0.";

WindowShape FourierShape()
{
    WindowShape f;
    f.Chart = ChartPageDesign::SentencesAndApproximation();
    return f;
}

// Strips plain spaces only, not tabs. Text made of spaces gives an empty string, because b reaches
// e and the second loop does not start.
std::string Trim(std::string_view v)
{
    size_t b = 0, e = v.size();
    while (b < e && v[b] == ' ') ++b;
    while (e > b && v[e - 1] == ' ') --e;
    return std::string(v.substr(b, e - b));
}

// Unlike Trim, this also removes blanks inside the text: "2 * x" becomes "2*x".
std::string RemoveBlanks(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

// The sentences' integrands of one harmonic in the calculation's parser.
class SentenceIntegrands : public SentenceValues {
public:
    SentenceIntegrands(TExpressionParser& p, Extended& x) : p_(p), x_(x) {}
    // One parser index per sentence, in the order of the limits. It has to be refilled whenever
    // the parser's expressions are cleared, as refine does for each integral.
    std::vector<int> formulaIndices;
    Extended Value(int k, Extended x) override
    {
        // The parser reads x through its address, so it must be stored before the evaluation.
        x_ = x;
        return p_.EvaluateExpression(formulaIndices[static_cast<size_t>(k)]);
    }

private:
    TExpressionParser& p_;
    Extended& x_;
};

}  // namespace

TfrmIntegralFourier::TfrmIntegralFourier(QWidget* parent) : MethodWindow(FourierShape(), parent)
{
    setObjectName(QStringLiteral("frmIntegralFourier"));
    setWindowTitle(U("Cálculo da Série de Fourier por Integração Numérica"));
    SetHelpContext(150);
    SetClientSize(720, 450);
    QWidget* p = MainTab;
    // These fields belong to the chart page; the window keeps pointers to them so that Grafico2
    // and BBPadraoClick can use them directly.
    hgraf = Chart()->h;
    ngraf = Chart()->n;
    CBF = Chart()->ColorButton(1);
    SetControlHint(CBY, U("Aproximação:"));
    SetControlHint(CBF, U("Funções:"));

    TGroupBox* g1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 704, 74), "GroupBox1");
    MakeLabel(g1, U("Período (T):"), QRect(10, 22, 80, 18), "Label1");
    t = MakeRealField(g1, "t", QRect(92, 20, 110, 21));
    MakeLabel(g1, U("Número de Sentenças da Função:"), QRect(214, 22, 190, 18), "Label2");
    m = MakeIntegerField(g1, "m", QRect(406, 20, 60, 21));
    MakeLabel(g1, U("Precisão:"), QRect(10, 48, 80, 18), "Label3");
    Precisao = MakeRealField(g1, "Precisao", QRect(92, 46, 110, 21));
    Precisao->SetDisplayFormat(QStringLiteral("0.###########"));
    MakeLabel(g1, U("Número de Harmonicas a Serem Calculadas:"), QRect(214, 48, 250, 18), "Label4");
    n = MakeIntegerField(g1, "n", QRect(466, 46, 60, 21));

    y = MakeInputGrid(p, "y", QRect(8, 86, 704, 120));
    y->SetColCount(4);
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    SetControlHint(y, FormulaHint());
    y->OnKeyPress = [](TStringGrid*, QChar& k) { FiltraTeclaExpressao(k); };
    // Only the two limit columns go through ySetEditText; column 3 holds a formula.
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) {
        if (c == 1 || c == 2) Guarded([&] { ySetEditText(g, c, r, v); });
    };
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* canvas) {
        DesenhaCelula(g, c, r, rc, st, canvas, QColor(), false);
    };
    y->SetWidenToFit(true);

    d = MakeResultGrid(p, "d", QRect(8, 212, 704, 110));
    StyleSmallGrid(d, 3);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 328, 704, 48);
    Memo1->SetReadOnly(true);
    Iteracao = MakeResultLabel(p, "Iteracao", U("Iteração:"), QRect(8, 384, 320, 18));
    Calcula->SetCaption(U("&Calcula"));
    Calcula->setGeometry(336, 382, 90, 26);
    Novo->setGeometry(432, 382, 90, 26);
    Grafico->setGeometry(528, 382, 90, 26);
    Sair->setGeometry(624, 382, 88, 26);
    for (TBitBtn* b : {Novo, Sair}) {
        SetControlHint(b, U("Para interromper o processamento dê um clique em Novo ou Sair."));
        SetControlShowHint(b, true);
    }
    // Focus changes arrive for the whole application, so moves that are not within this window are
    // dropped first. A group reacts only when focus leaves a field altogether, not when it moves
    // between a field and its own children.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        auto inside = [](QWidget* w, QWidget* c) { return w && (w == c || c->isAncestorOf(w)); };
        if ((inside(before, t) && !inside(now, t)) || (inside(before, m) && !inside(now, m)))
            Guarded([this] { tExit(); });
        if ((inside(before, y) && !inside(now, y)) || (inside(before, n) && !inside(now, n)))
            Guarded([this] { yExit(); });
    });

    // Creation.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    t->SetValue(6);
    m->SetValue(4);
    Precisao->SetValue(0.00001L);
    n->SetValue(3);
    ngraf->SetValue(1001);
    Memo1->Clear();
    Memo1->setEnabled(false);  // until a calculation has produced results
    // Needs t to be set already, since the outer limits come from the period: T = 6 puts -3 in the
    // first row and 3 in the fourth.
    SetHeadings(4, 3);
    y->SetOption(goEditing, true);
    // The four sentences join end to end and cover -3 to 3, one whole period, so they satisfy the
    // checks in yExit.
    const char* ex[4][3] = {{"-3", "-2", "0"}, {"-2", "0", "-x"}, {"0", "2", "x"}, {"2", "3", "0"}};
    for (int k = 0; k < 4; ++k) {
        // Goes through a number and back so that the limits have the same text form as the ones
        // SetHeadings writes.
        y->SetCells(1, k + 1, FormataNumero(StrToFloat(ex[k][0])));
        y->SetCells(2, k + 1, FormataNumero(StrToFloat(ex[k][1])));
        y->SetCells(3, k + 1, ex[k][2]);
    }
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
}

// Sizes and labels both tables for M sentences and harmonics 0 to N. Limits and formulas already
// typed stay, except the first lower and the last upper limit, which are overwritten with the ends
// of the period.
void TfrmIntegralFourier::SetHeadings(int64_t M, int64_t N)
{
    // The sums are done in long double, so a huge count cannot overflow before it is checked. Both
    // checks precede the casts to int below.
    CheckTableCells(4, static_cast<long double>(M) + 1);
    CheckTableCells(3, static_cast<long double>(N) + 2);
    y->SetRowCount(static_cast<int>(M + 1));
    const char* cy[] = {"Sentança", "Limite Inferior", "Limite Superior", "Expressão da Sentença [f(x)]"};
    for (int c = 0; c < 4; ++c) y->SetCells(c, 0, cy[c]);
    for (int64_t k = 1; k <= M; ++k) y->SetCells(0, static_cast<int>(k), IntToStr(k) + ")");
    const Extended T = t->Value();
    y->SetCells(1, 1, FormataNumero(-T / 2));
    // With M = 1 both ends of the period fall in the same row.
    y->SetCells(2, static_cast<int>(M), FormataNumero(T / 2));
    y->setEnabled(true);
    // One heading row plus harmonics 0 to N: N = 3 needs 5 rows.
    d->SetRowCount(static_cast<int>(N + 2));
    const char* cd[] = {"Valor de n:", "Coeficiente [An] de COS(2 * n * Pi * X /T)",
                        "Coeficiente [Bn] de SEN(2 * n * Pi * X /T)"};
    for (int c = 0; c < 3; ++c) d->SetCells(c, 0, cd[c]);
    for (int64_t k = 0; k <= N; ++k) d->SetCells(0, static_cast<int>(k + 1), "n=" + IntToStr(k) + " )");
    d->setEnabled(true);
}

void TfrmIntegralFourier::tExit()
{
    const int64_t M = RoundToInt64(m->Value()), N = RoundToInt64(n->Value());
    if (M < 1) {
        ShowMessage(U(kSentencesMessage));
        return;
    }
    if (N < 0) {
        ShowMessage(U(kHarmonicsMessage));
        return;
    }
    // The inputs of a calculation still in progress no longer match the window, so it is asked to
    // stop before the tables change size.
    RequestStop();
    // Charting stays off until the next calculation finishes, as the stored series belongs to the
    // former inputs.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    SetHeadings(M, N);
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
}

// Checks that the sentences run upward without gaps from -T/2 to T/2. It reports the first fault
// found and stops there; no cell is changed.
void TfrmIntegralFourier::yExit()
{
    const int64_t M = RoundToInt64(m->Value());
    if (M < 1) {
        ShowMessage(U(kSentencesMessage));
        return;
    }
    const Extended T = t->Value();
    // Limits of the previous row. They are compared only from the second row on, so the starting
    // zeros do not matter.
    Extended lastL = 0, lastU = 0;
    for (int64_t k = 1; k <= M; ++k) {
        const int r = static_cast<int>(k);
        const std::string K = IntToStr(k);
        Extended L = 0, Up = 0;
        std::string fault;
        // The chain order matters: both limits must have been read as numbers before the
        // comparisons use them. Joins and period ends may differ by up to 0.000001, which allows
        // for rounded typing: T = 3.3333333 gives T/2 = 1.66666665, and a typed 1.6666667 passes.
        if (!TryStrToFloat(Trim(y->CellView(1, r)), L)) fault = "Número inválido do limite inferior na sentença: " + K + ".";
        else if (!TryStrToFloat(Trim(y->CellView(2, r)), Up))
            fault = "Número inválido do limite superior na sentença: " + K + ".";
        else if (Up < L) fault = "Limite Inferior maior que o limite superior na sentença: " + K + ".";
        else if (k > 1 && std::fabs(L - lastU) > 0.000001L)
            fault = "Limite Inferior da linha " + K + " deve ser igual ao limite superior da sentença anterior.";
        else if (k > 1 && !(L > lastL))
            fault = "Limite Inferior da linha " + K + " deve ser maior ao limite inferior da sentença anterior.";
        else if (k > 1 && !(Up > lastU))
            fault = "Limite Superior da linha " + K + " deve ser maior ao limite superior da sentença anterior.";
        else if (k == 1 && std::fabs(L + T / 2) > 0.000001L)
            fault = "Limite Inferior da linha primeira linha deve ser igual a menos a metade do período(T).";
        else if (k == M && std::fabs(Up - T / 2) > 0.000001L)
            fault = "Limite Superior da linha última linha deve ser igual a metade do período(T).";
        if (!fault.empty()) {
            ShowMessage(U(fault));
            return;
        }
        lastL = L;
        lastU = Up;
    }
}

// The counts and the precision are checked before the run starts, so a refused value leaves the
// previous results on screen.
void TfrmIntegralFourier::CalculaClick()
{
    if (RoundToInt64(m->Value()) < 1) {
        ShowMessage(U(kSentencesMessage));
        m->setFocus();
        return;
    }
    if (RoundToInt64(n->Value()) < 0) {
        ShowMessage(U(kHarmonicsMessage));
        n->setFocus();
        return;
    }
    // Written as a negated comparison, so that zero, negative values and NaN are all refused.
    if (!(Precisao->Value() > 0)) {
        ShowMessage(U("Precisão deve ser preenchido com valor diferente de zero(0)."));
        Precisao->setFocus();
        return;
    }
    RunCalculation([this] {
        Iteracao->SetCaption(U("Iteração:"));
        Memo1->Clear();
        TExpressionParser& parser = NewParser();
        parser.ClearExpressions();
        parser.DefineVariable("x", &x_);
        const Extended T = t->Value(), prec = Precisao->Value();
        const int64_t M = RoundToInt64(m->Value()), N = RoundToInt64(n->Value());
        // Checked again here because the fields are read afresh, and before the vectors are
        // allocated and the row counts narrowed to int.
        CheckTableCells(4, static_cast<long double>(M) + 1);
        CheckTableCells(3, static_cast<long double>(N) + 2);
        std::vector<SentenceLimits> limits(static_cast<size_t>(M));
        std::vector<std::string> expressions(static_cast<size_t>(M));
        y->SetRowCount(static_cast<int>(M + 1));
        for (int64_t k = 1; k <= M; ++k) {
            const int r = static_cast<int>(k);
            Extended v[2];
            for (int c = 1; c <= 2; ++c) {
                // A limit that cannot be read counts as 0, and the cell is rewritten so that the
                // table shows the value used.
                if (!TryStrToFloat(Trim(y->CellView(c, r)), v[c - 1])) {
                    y->SetCells(c, r, "0");
                    v[c - 1] = 0;
                }
            }
            limits[static_cast<size_t>(k - 1)] = {v[0], v[1]};
            std::string f = LimpaExpressao(std::string(y->CellView(3, r)));
            if (Trim(f).empty()) f = "0";
            // The parentheses keep a formula such as x + 1 together as one operand when
            // FourierIntegrand builds a longer expression from it.
            expressions[static_cast<size_t>(k - 1)] = "(" + f + ")";
            // The index is not kept: this passes the plain formula through the parser before any
            // integration, and refine later clears it in favour of the integrands.
            parser.AddExpression(f);
        }
        // Entry 0 of b stays 0, since no sine integral is computed for harmonic 0.
        std::vector<Extended> a(static_cast<size_t>(N + 1), 0), b(static_cast<size_t>(N + 1), 0);
        // Leaving the harmonic count runs yExit, which does not touch d, so a changed N reaches
        // this grid here.
        d->SetRowCount(static_cast<int>(N + 2));
        for (int64_t k = 0; k <= N; ++k) {
            d->SetCells(0, static_cast<int>(k + 1), "n=" + IntToStr(k) + " )");
            // Old coefficients are blanked first. New ones are written only after the last
            // harmonic, so an interrupted run leaves these cells empty.
            d->SetCells(1, static_cast<int>(k + 1), "");
            d->SetCells(2, static_cast<int>(k + 1), "");
        }
        WindowRun run(*this, [this](long long) {
            if (OnCadence) OnCadence();
        });
        AtRunStop([this] { Iteracao->SetCaption(U("Processamento Interrompido.")); });
        SentenceIntegrands integrands(parser, x_);
        // Computes one coefficient: builds the cosine or sine integrand of harmonic k for each
        // sentence, integrates over all of them to the requested precision, and scales the result
        // into the destination.
        auto refine = [&](bool sine, int64_t k, Extended& destination) {
            // Expressions and indexes are cleared together, because an index means something only
            // for the expressions the parser holds now.
            parser.ClearExpressions();
            integrands.formulaIndices.clear();
            for (const std::string& e : expressions)
                integrands.formulaIndices.push_back(parser.AddExpression(FourierIntegrand(e, sine, k, T)));
            const Refinement r = RefineSimpson(limits, prec, integrands, run);
            // Harmonic 0 is the mean, I / T; the others take 2I / T. The example function has I =
            // 2 + 2 = 4 over T = 6, so its a[0] is about 0.667.
            destination = k == 0 ? faultguard::Finite(r.I / T) : faultguard::Finite(2 * r.I / T);
            // A stop seen at the pump of a doubling that converged ends the
            // run here.
            run.Check();
        };
        for (int64_t k = 0; k <= N; ++k) {
            run.Check();
            refine(false, k, a[static_cast<size_t>(k)]);
            if (k > 0) refine(true, k, b[static_cast<size_t>(k)]);
            // Counts from 1, so harmonic 0 shows as iteration 1 and the last one as N + 1.
            Iteracao->SetCaption(U("Iteração:" + IntToStr(k + 1)));
            run.Pump();
        }
        Iteracao->SetCaption(U("Iteração:" + IntToStr(N + 1) + ". Fim."));
        for (int64_t r = 0; r <= N; ++r) {
            d->SetCells(1, static_cast<int>(r + 1), FormataNumero(a[static_cast<size_t>(r)]));
            d->SetCells(2, static_cast<int>(r + 1), FormataNumero(b[static_cast<size_t>(r)]));
        }
        const std::string seriesText = FourierSeriesText(a, b, prec, T);
        Memo1->setEnabled(true);
        Memo1->Clear();
        Memo1->SetText(U("A função periódica é :" + seriesText));
        SetFourierSeries(seriesText);
        // Reached only when every harmonic is done, so the chart cannot be asked for with a
        // partial series.
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}

// Takes copies of the sentences and the series, which Grafico2 may then alter without touching the
// grid or the calculated text. The limits are read from the grid as it stands now.
void TfrmIntegralFourier::GraficoClick()
{
    const int64_t M = RoundToInt64(m->Value());
    // The lower bound of 0 keeps a negative count from turning into an enormous unsigned size.
    std::vector<FourierChartSentence> s(static_cast<size_t>(std::max<int64_t>(M, 0)));
    for (int64_t k = 1; k <= M; ++k) {
        const int r = static_cast<int>(k);
        s[static_cast<size_t>(k - 1)] = {StrToFloat(Trim(y->CellView(1, r))), StrToFloat(Trim(y->CellView(2, r))),
                                         Trim(y->CellView(3, r))};
    }
    chartSentences_ = std::move(s);
    chartSeries_ = fourierSeries_;
    Grafico2();
}

void TfrmIntegralFourier::Grafico2()
{
    TChartPage* page = Chart();
    page->BeginDrawing();
    TChartSeries* approximate = page->AddSeries(0);
    TChartSeries* sentenceSeries = page->AddSeries(1);
    FourierSampling a{AInf->Value(), ASup->Value(), hgraf->Value(), ngraf->Value()};
    // Despite its name this counts what is known for sampling: a positive step and a point count
    // above 1 add one each. At least one of them is needed; a step of 0 with 1001 points gives 3
    // and goes on.
    const int seriesCount = 2 + (a.hgraf > 0 ? 1 : 0) + (a.ngraf > 1 ? 1 : 0);
    if (seriesCount < 3) {
        AInf->setFocus();
        return;
    }
    page->SetAxes(a.AInf, a.ASup);
    // The outer limits of the sentences are passed along for completing the sampling; without
    // sentences both are 0.
    const Extended first = chartSentences_.empty() ? 0 : chartSentences_.front().LimiteInferior;
    const Extended last = chartSentences_.empty() ? 0 : chartSentences_.back().LimiteSuperior;
    CompleteFourierSampling(a, first, last, static_cast<int64_t>(chartSentences_.size()));
    // Shows the completed values in the fields, so the user sees the range and step actually
    // plotted.
    WriteIfChanged({{AInf, a.AInf}, {ASup, a.ASup}, {hgraf, a.hgraf}, {ngraf, a.ngraf}});
    // Stands before the sampling loop, whose length is the point count.
    RefuseOversizedPlot(a.ngraf);
    chartSeries_ = RemoveBlanks(chartSeries_);
    // An empty formula is drawn as the constant 0, matching how CalculaClick treats a blank
    // sentence.
    if (chartSeries_.empty()) chartSeries_ = "0";
    for (FourierChartSentence& s : chartSentences_) {
        s.Expressao = RemoveBlanks(s.Expressao);
        if (s.Expressao.empty()) s.Expressao = "0";
    }
    TExpressionParser parser;
    parser.Optimize = true;
    parser.DefineVariable("x", &x_);
    x_ = a.AInf;
    std::vector<int> indices;
    for (const FourierChartSentence& s : chartSentences_) indices.push_back(parser.AddExpression(s.Expressao));
    const int seriesFormula = parser.AddExpression(chartSeries_);
    // Returns false when the evaluation throws or the value does not pass OnChart. Only that point
    // is lost, so a pole in one formula does not end the drawing.
    auto evaluate = [&](int formula, Extended x, Extended& v) {
        try {
            x_ = x;
            v = parser.EvaluateExpression(formula);
            return OnChart(v);
        } catch (...) {
            faultguard::Discard();
            return false;
        }
    };
    const Extended T = t->Value();
    const int64_t samples = RoundToInt64(a.ngraf);
    Extended X = a.AInf;
    for (int64_t i = 1; i <= samples; ++i) {
        // Formulas are evaluated at B, the point brought back to the base period, but drawn at X,
        // so the pattern repeats along the axis. With T = 6, the function at X = 4 equals its
        // value at -2.
        const Extended B = ReduceToPeriod(X, T);
        const bool inside = OnChart(X);
        for (size_t k = 0; k < chartSentences_.size(); ++k) {
            Extended xs[3], v;
            // Fills xs with the places, at most three, where this sentence is evaluated for the
            // sample, and returns how many there are. All resulting points share the abscissa X.
            const int q = SentencePoints(B, chartSentences_[k].LimiteInferior, chartSentences_[k].LimiteSuperior,
                                           a.hgraf, xs);
            for (int j = 0; j < q; ++j)
                if (evaluate(indices[k], xs[j], v) && inside) sentenceSeries->AddXY(X, v);
        }
        Extended v;
        if (evaluate(seriesFormula, B, v) && inside) approximate->AddXY(X, v);
        // The first sample lies at AInf itself, so 1001 samples with a step of 0.01 span 10 units.
        X = X + a.hgraf;
    }
    Chart1->Refresh();
}

void TfrmIntegralFourier::BBPadraoClick()
{
    AInf->SetValue(0);
    ASup->SetValue(0);
    hgraf->SetValue(0);
    // With the step at 0, this count is what lets Grafico2 pass its check that a step or a number
    // of points is given.
    ngraf->SetValue(1001);
    OInf->SetValue(0);
    OSup->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
    CBF->SetFontColor(clGreen);
}
