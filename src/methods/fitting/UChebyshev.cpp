#include "methods/fitting/UChebyshev.h"
#include "framework/AxisFields.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "framework/MethodWindow.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/TableSink.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const char* const kSentencesMessage = "Número de Sentenças deve ser maior ou igual a 1.";
const char* const kPrefix = "O polinômio de Chebyshev é : ";

// The chart page: the polynomial and the function as two lines; the groups
// and labels that the workspace keeps under their names.
WindowShape ChebyshevShape()
{
    WindowShape f;
    f.Chart = ChartPageDesign::SentencesAndApproximation();
    f.Chart.AbscissaGroup = "GroupBox1";
    f.Chart.OrdinateGroup = "GroupBox2";
    f.Chart.AbscissaLimitsLabel = "Label4";
    f.Chart.OrdinateLimitsLabel = "Label10";
    f.Chart.BackgroundLabel = "Label13";
    f.Chart.Curves[0].Label = "Ly";
    f.Chart.Curves[1].Label = "Label14";
    return f;
}

std::string TrimBlanks(const std::string& v)
{
    const std::size_t b = v.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return v.substr(b, v.find_last_not_of(' ') - b + 1);
}

std::string RemoveBlanks(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r.empty() ? std::string("0") : r;
}

int64_t RoundedField(const TRxCalcEdit* f)
{
    const Extended v = f->Value();
    if (!(v < 1e15L)) return 1'000'000'000'000'000LL;
    if (!(v > -1e15L)) return -1'000'000'000'000'000LL;
    return RoundToInt64(v);
}

}  // namespace

TfrmChebyshev::TfrmChebyshev(QWidget* parent) : MethodWindow(ChebyshevShape(), parent)
{
    setObjectName(QStringLiteral("frmChebyshev"));
    setWindowTitle(U("Aproximações de Funções por Polinômios de Chebyshev"));
    SetClientSize(678, 444);
    QWidget* p = MainTab;
    MainTab->setObjectName(QStringLiteral("TabSheet1"));
    ChartTab->setObjectName(QStringLiteral("TabSheet2"));
    hgraf = Chart()->h;
    ngraf = Chart()->n;
    CBF = Chart()->ColorButton(1);

    GB = MakeGroup(p, U("Entre com os &Valores:"), QRect(6, 4, 666, 192), "GB");
    MakeLabel(GB, U("Limite Inferior(A):"), QRect(10, 22, 112, 18), "Label1");
    xxa = MakeRealField(GB, "xxa", QRect(124, 19, 110, 22));
    MakeLabel(GB, U("Limite Superior(B):"), QRect(246, 22, 114, 18), "Label2");
    xxb = MakeRealField(GB, "xxb", QRect(362, 19, 110, 22));
    MakeLabel(GB, U("Número de Sentenças da Função:"), QRect(10, 50, 196, 18), "Label5");
    m = MakeIntegerField(GB, "m", QRect(208, 47, 60, 22));
    MakeLabel(GB, U("Grau máximo do polinômio:"), QRect(284, 50, 166, 18), "Label3");
    ng = MakeIntegerField(GB, "ng", QRect(452, 47, 60, 22));
    for (TRxCalcEdit* f : {xxa, xxb}) f->SetDisplayFormat(QStringLiteral("0.#######"));
    for (TRxCalcEdit* f : {xxa, xxb, m, ng}) f->SetZeroEmpty(false);

    y = MakeInputGrid(GB, "y", QRect(8, 76, 650, 108));
    y->SetColCount(4);
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    SetControlHint(y, FormulaHint());
    SetControlShowHint(y, true);
    y->OnKeyPress = [](TStringGrid*, QChar& k) { FiltraTeclaExpressao(k); };
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) {
        if (c == 1 || c == 2) Guarded([&] { ySetEditText(g, c, r, v); });
    };
    // The sentences are drawn from the left with one blank before them.
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* canvas) {
        DesenhaCelula(g, c, r, rc, st, canvas, QColor(), false);
    };
    y->SetWidenToFit(true);
    y->OnExit = [this](TStringGrid*) { Guarded([this] { yExit(); }); };

    Calcula->SetCaption(U("&Calcula"));
    Calcula->setGeometry(6, 202, 90, 26);
    Grafico->setGeometry(100, 202, 90, 26);
    Novo->setGeometry(486, 202, 90, 26);
    Sair->setGeometry(580, 202, 92, 26);
    for (TBitBtn* b : {Novo, Sair}) {
        SetControlHint(b, U("Para interromper o processamento dê um clique em Novo ou Sair."));
        SetControlShowHint(b, true);
    }
    d = MakeResultGrid(p, "d", QRect(6, 234, 666, 110));
    d->SetColCount(2);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontHeight(9);
    d->SetOption(goEditing, false);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 350, 666, 58);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    xxa->SetValue(-1.57L);
    xxb->SetValue(2);
    m->SetValue(2);
    ng->SetValue(10);
    ngraf->SetValue(1001);
    Memo1->Clear();
    Memo1->setEnabled(false);
    MontaGradeSentencas(true);
    MontaGradeCoeficientes(true);
    d->setEnabled(true);
    Calcula->setEnabled(true);
    y->SetCells(1, 1, FormataNumero(-1.57L));
    y->SetCells(2, 1, FormataNumero(0));
    y->SetCells(3, 1, "COS( X )");
    y->SetCells(1, 2, FormataNumero(0));
    y->SetCells(2, 2, FormataNumero(2));
    y->SetCells(3, 2, "EXP( X )");

    // The field handlers are bound after the defaults, which are no change
    // of the user's.
    for (TRxCalcEdit* f : {xxa, xxb, ng}) f->OnChange = [this](QObject* s) { Guarded([&] { xxaChange(s); }); };
    m->OnExit = [this](QObject*) { Guarded([this] { xxaChange(m); }); };
    ng->OnExit = [this](QObject*) { Guarded([this] { yExit(); }); };
    for (TStringGrid* g : {y, d}) g->MarkBaseline();
}

void TfrmChebyshev::MontaGradeSentencas(bool creation)
{
    const int64_t M = RoundedField(m);
    CheckTableCells(4, M + 1);
    if (M < 1) return;
    const int rows = static_cast<int>(M) + 1;
    y->SetRowCount(rows);
    const char* titles[] = {"Sentança", "Limite Inferior", "Limite Superior", "Expressão da Sentença [f(x)]"};
    for (int c = 0; c < 4; ++c) y->SetCells(c, 0, titles[c]);
    for (int k = 1; k < rows; ++k) {
        y->SetCells(0, k, std::to_string(k) + ")");
        if (creation)
            for (int c = 1; c <= 3; ++c) y->SetCells(c, k, "");
    }
    y->SetCells(1, 1, FormataNumero(xxa->Value()));
    y->SetCells(2, rows - 1, FormataNumero(xxb->Value()));
    y->SetOption(goEditing, true);
    y->setEnabled(true);
}

bool TfrmChebyshev::MontaGradeCoeficientes(bool empty, RunControl* run)
{
    const int64_t n = RoundedField(ng);
    CheckTableCells(2, n + 2);
    if (n < 0) return true;
    const int rows = static_cast<int>(n) + 2;
    // The rebuild on a field change heads every row for the degree, so a run
    // usually finds the grid at its size with its rows headed; only then may
    // a stop leave the rows it has not reached as they are.
    const bool headed = d->RowCount() == rows;
    d->SetRowCount(rows);
    d->SetCells(0, 0, "Coeficiente [Cn] do Polinômio:");
    d->SetCells(1, 0, "Valores:");
    for (int r = 1; r < rows; ++r) {
        d->SetCells(0, r, r == 1   ? std::string("Termo Independente de X )")
                          : r == 2 ? std::string("Termo de X )")
                                   : "Termo de X^" + std::to_string(r - 1) + " )");
        if (empty) d->SetCells(1, r, "");
        if (run && r % kRunCadence == 0 && run->PumpAndAsk()) {
            if (!headed) {
                // The rows past r were never headed: they go.
                d->SetRowCount(r + 1);
                return false;
            }
            // The row count stays (a grid of millions of rows changes its
            // count slowly); the rows not reached lose their values. Rows
            // 1..r are empty now, so the values left are the column's texts
            // but its heading: the search ends with the last of them, at
            // once when there are none (no fit has filled the grid).
            if (empty) {
                long long left = d->TextsInColumn(1) - (d->CellView(1, 0).empty() ? 0 : 1);
                for (int q = r + 1; q < rows && left > 0; ++q)
                    if (!d->CellView(1, q).empty()) {
                        d->SetCells(1, q, "");
                        --left;
                    }
            }
            return false;
        }
    }
    return true;
}

void TfrmChebyshev::xxaChange(QObject* sender)
{
    xiChange(sender);
    if (RoundedField(m) < 1) {
        ShowMessage(U(kSentencesMessage));
        return;
    }
    if (RoundedField(ng) < 0) {
        ShowMessage(U("Grau do Polinômino deve ser maior ou igual a 0."));
        return;
    }
    if (!(xxa->Value() < xxb->Value())) {
        ShowMessage(U("Valor de Limite Inferior(A) deve ser menor do que Limite Superior(B)."));
        return;
    }
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    Memo1->Clear();
    MontaGradeSentencas(false);
    MontaGradeCoeficientes(false);
    d->setEnabled(true);
    Calcula->setEnabled(true);
}

void TfrmChebyshev::yExit()
{
    const int64_t M = RoundedField(m);
    std::vector<fitting::TextLimits> rowTexts;
    const int64_t readRows = std::clamp<int64_t>(M, 0, y->RowCount() - 1);
    for (int k = 1; k <= readRows; ++k) rowTexts.push_back({y->CellUtf8(1, k), y->CellUtf8(2, k)});
    const std::string message = fitting::CheckSentences(M, rowTexts, xxa->Value(), xxb->Value());
    if (!message.empty()) ShowMessage(U(message));
}

const std::vector<fitting::Sentence>& TfrmChebyshev::LeSentencas(TExpressionParser& parser, RunControl& run)
{
    const int64_t M = RoundedField(m);
    // No more sentences than the grid could show rows for.
    CheckTableCells(4, M + 1);
    // The list grows as the rows are read (its memory is touched between
    // the pumps, not all before the first).
    std::vector<fitting::Sentence>& s = sentences_;
    s.clear();
    s.reserve(static_cast<std::size_t>(std::max<int64_t>(M, 0)));
    for (int64_t k = 1; k <= M; ++k) {
        fitting::Sentence& e = s.emplace_back();
        // A row past the grid's rows reads as empty cells and is left alone.
        const bool inGrid = k < y->RowCount();
        const int r = static_cast<int>(std::min<int64_t>(k, y->RowCount() - 1));
        for (int c = 1; c <= 2; ++c) {
            Extended v = 0;
            if (!inGrid || !TryStrToFloat(TrimBlanks(y->CellUtf8(c, r)), v)) {
                if (inGrid) y->SetCells(c, r, "0");
                v = 0;
            }
            (c == 1 ? e.LimiteInferior : e.LimiteSuperior) = v;
        }
        std::string f = inGrid ? LimpaExpressao(y->CellUtf8(3, r)) : std::string();
        if (TrimBlanks(f).empty()) f = "0";
        e.Formula = f;
        e.Indice = parser.AddExpression(f);
        if (k % kRunCadence == 0) run.PumpAndCheck(k);
    }
    return s;
}

void TfrmChebyshev::CalculaClick()
{
    if (RoundedField(m) < 1) {
        ShowMessage(U(kSentencesMessage));
        if (m->isEnabled()) m->setFocus();
        return;
    }
    if (RoundedField(ng) < 0) {
        ShowMessage(U("Grau do Polinômio deve ser maior ou igual a 0."));
        if (ng->isEnabled()) ng->setFocus();
        return;
    }
    RunCalculation([this] {
        AtRunEnd([this] {
            for (QWidget* c : std::initializer_list<QWidget*>{xxa, xxb, m, ng}) c->setEnabled(true);
            y->SetOption(goEditing, true);
        });
        for (QWidget* c : std::initializer_list<QWidget*>{xxa, xxb, m, ng}) c->setEnabled(false);
        d->SetOption(goEditing, false);
        y->SetOption(goEditing, false);
        Memo1->Clear();
        TExpressionParser& parser = NewParser();
        parser.ClearExpressions();
        x_ = 0;
        parser.DefineVariable("x", &x_);
        // Many sentences or a high degree make long grids: reading and
        // heading them pump too, and a stop there ends the run as the one
        // before the fit does.
        const auto pump = [this](long long) {
            if (OnPump) OnPump();
        };
        WindowRun run(*this, pump);
        const std::vector<fitting::Sentence>& sentences = LeSentencas(parser, run);
        const int64_t n = RoundedField(ng);
        if (!MontaGradeCoeficientes(true, &run)) return;
        // One pump before the fit, unthrottled; a stop there leaves the grids
        // headed and empty.
        WindowRun(*this, pump, EventPumping::EveryCadence).PumpAndCheck();
        const Extended A = xxa->Value(), B = xxb->Value();
        const int64_t N = n + 1;
        const auto evaluate = [&](int index, Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        const auto sentenceFunction = [&](Extended x) { return fitting::FuncaoSentencas(sentences, x, evaluate, run); };
        std::vector<Extended> c, dc;
        fitting::AjusteChebyshev(c, N, A, B, sentenceFunction, run);
        fitting::ChebParaPolinomio(c, dc, N, run);
        fitting::DeslocaPolinomio(dc, N, A, B, run);
        std::vector<fitting::Sentence>().swap(sentences_);
        for (int64_t r = 1; r <= N; ++r) {
            d->SetCells(1, static_cast<int>(r), FormataNumero(dc[static_cast<std::size_t>(r)]));
            if (r % kRunCadence == 0 && run.PumpAndAsk()) {
                // Stopped: the values written so far go, the rows stay headed.
                for (int64_t q = 1; q <= r; ++q) d->SetCells(1, static_cast<int>(q), "");
                run.Check();
            }
        }
        const std::string line = fitting::MontaTextoPolinomio(dc, N, [](Extended v) { return FormataNumero(v); });
        Memo1->setEnabled(true);
        Memo1->Clear();
        Memo1->Add(U(line));
        // The chart's formula keeps every digit of the coefficients.
        const std::string formula = fitting::MontaTextoPolinomio(dc, N, ShortestText);
        DefineFormulaAjuste(formula.substr(std::string(kPrefix).size() - 1));
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}

void TfrmChebyshev::GraficoClick()
{
    const int64_t M = RoundedField(m);
    CheckTableCells(4, M + 1);
    std::vector<ChartSentence> s;
    for (int64_t k = 1; k <= M; ++k) {
        // A row past the grid's rows reads as an empty sentence at 0.
        if (k >= y->RowCount()) {
            s.push_back({0, 0, "0"});
            continue;
        }
        const int r = static_cast<int>(k);
        s.push_back({StrToFloat(TrimBlanks(y->CellUtf8(1, r))), StrToFloat(TrimBlanks(y->CellUtf8(2, r))),
                     TrimBlanks(y->CellUtf8(3, r))});
    }
    DadosGrafico.Sentencas = std::move(s);
    DadosGrafico.TextoGrafico = FormulaAjuste();
    Grafico2();
}

void TfrmChebyshev::Grafico2()
{
    TChartPage* page = Chart();
    page->BeginDrawing();
    TChartSeries* approximate = page->AddSeries(0);
    TChartSeries* sentences = page->AddSeries(1);
    std::vector<ChartSentence>& S = DadosGrafico.Sentencas;
    // Nothing to draw the function from: the focus goes where the other
    // refusals of the drawing put it, on the page in view.
    if (S.empty()) {
        AInf->setFocus();
        Chart1->Refresh();
        return;
    }
    CurveSampling a{AInf->Value(), ASup->Value(), hgraf->Value(), ngraf->Value()};
    if (!(a.hgraf > 0 || a.ngraf > 1)) {
        AInf->setFocus();
        Chart1->Refresh();
        return;
    }
    page->SetAxes(a.AInf, a.ASup);
    if (a.AInf == 0 && a.ASup == 0) {
        a.AInf = S.front().LimiteInferior;
        a.ASup = S.back().LimiteSuperior;
    }
    if (a.ngraf < static_cast<Extended>(S.size())) a.ngraf = static_cast<Extended>(S.size());
    // The completion of the step and count; no point of a table moves them.
    if (!CompleteCurveSampling(a, {})) {
        AInf->setFocus();
        Chart1->Refresh();
        return;
    }
    WriteIfChanged({{AInf, a.AInf}, {ASup, a.ASup}, {hgraf, a.hgraf}, {ngraf, a.ngraf}});
    DadosGrafico.TextoGrafico = RemoveBlanks(DadosGrafico.TextoGrafico);
    for (ChartSentence& s : S) s.Formula = RemoveBlanks(s.Formula);

    TExpressionParser parser;
    parser.Optimize = true;
    Extended x = a.AInf;
    parser.DefineVariable("x", &x);
    std::vector<int> indices;
    for (const ChartSentence& s : S) indices.push_back(parser.AddExpression(s.Formula));
    const int polynomial = parser.AddExpression(DadosGrafico.TextoGrafico);
    auto add = [](TChartSeries* series, Extended px, Extended py) {
        if (OnChart(px, py)) series->AddXY(px, py);
    };
    auto valueAt = [&](int index, Extended at) {
        x = at;
        return parser.EvaluateExpression(index);
    };
    const int64_t lastIndex = static_cast<int64_t>(S.size()) - 1;
    int64_t pos = -1;
    const int64_t samples = RoundToInt64(a.ngraf);
    for (int64_t i = 1; i <= samples; ++i) {
        const Extended xs = x;
        // Past the upper limit of the sentence: its end and the next one's
        // start are drawn, so the function shows its jump.
        if (pos >= 0 && pos <= lastIndex && S[static_cast<std::size_t>(pos)].LimiteSuperior < xs + a.hgraf
            && xs <= S.back().LimiteSuperior) {
            x = S[static_cast<std::size_t>(pos)].LimiteSuperior;
            add(sentences, x, valueAt(indices[static_cast<std::size_t>(pos)], x));
            ++pos;
            if (pos <= lastIndex) {
                x = S[static_cast<std::size_t>(pos)].LimiteInferior;
                add(sentences, x, valueAt(indices[static_cast<std::size_t>(pos)], x));
            }
        }
        if (pos < 0 && x >= S.front().LimiteInferior) {
            pos = 0;
            x = S.front().LimiteInferior;
        }
        pos = std::clamp<int64_t>(pos, 0, lastIndex);
        if (x < a.AInf) x = a.AInf;
        if (x > a.ASup) x = a.ASup;
        try {
            const Extended px = x;
            add(approximate, px, valueAt(polynomial, px));
            add(sentences, px, valueAt(indices[static_cast<std::size_t>(pos)], px));
        } catch (const std::exception&) {
        }
        faultguard::Discard();
        x = xs + a.hgraf;
    }
    Chart1->Refresh();
}

void TfrmChebyshev::BBPadraoClick()
{
    for (TRxCalcEdit* f : {AInf, ASup, hgraf, OInf, OSup}) f->SetValue(0);
    ngraf->SetValue(1001);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
    CBF->SetFontColor(clGreen);
}
