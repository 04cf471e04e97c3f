/*
 * Builds and runs the window parts shared by interpolation methods that read a table of points,
 * and adds a chart page for those that yield a fitted expression. The point count sizes the grid
 * when the grid is entered, and ReadPoints turns the cells into two vectors for the calculation.
 * For a drawing, GraficoClick copies the points and the fitted expression into PontosGrafico and
 * TrechosGrafico, and Grafico2 draws from these two and from the fields of the chart page. The
 * Build methods create the controls, so they must run before the methods that use them.
 */
#include "methods/interpolation/PointTableWindow.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include <algorithm>
#include <cmath>

namespace interpolation {

PointTableWindow::PointTableWindow(const WindowShape& forma, QWidget* parent) : TMethodWindow(forma, parent)
{
    // SpinEdit1Exit shows this text when the count is below 2.
    pointCountMessage_ = Q("Valor do Número de Pontos (n) inválido digite novamente.");
}

// Creates the count field and the grid inside one group. Leaving the field checks the count, and
// entering the grid lays out its columns, so the user's normal path through the controls keeps the
// grid in step with n.
void PointTableWindow::BuildPointTable(QWidget* page, const QRect& group, int gridTop, int gridHeight)
{
    GroupBox1 = MakeGroup(page, Q("Entre com a &Tabela:"), group, "GroupBox1");
    MakeLabel(GroupBox1, Q("Número de Pontos:"), QRect(8, 25, 120, 18), "Label3");
    SpinEdit1 = MakeIntegerField(GroupBox1, "SpinEdit1", QRect(130, 22, 70, 22));
    SpinEdit1->SetZeroEmpty(false);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, gridTop, group.width() - 16, gridHeight));
    y->SetDefaultColWidth(44);
    y->SetOption(goTabs, true);
    y->SetOption(goRowSizing, true);
    y->SetOption(goColSizing, true);
    y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
}

void PointTableWindow::BuildResultPart(QWidget* page, int top, const QRect& listing, const char* heading)
{
    MakeLabel(page, Q("Valor de x onde se vai interpolar:"), QRect(8, top + 3, 220, 18), "Label5");
    u = MakeRealField(page, "u", QRect(230, top, 160, 22));
    u->SetZeroEmpty(false);
    interpolado = MakeResultLabel(page, "interpolado", Q("Valor Interpolado:"), QRect(400, top + 3, 380, 18));
    l = new TMemo(page);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(listing);
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo starts with the caller's heading and a rule of 100 dashes; AddResultLine appends
    // below them.
    l->Add(Q(heading));
    l->Add(QString(100, QLatin1Char('-')));
}

// Gives the grid its starting form of five empty points: 6 columns, the first for the row titles,
// by 3 rows, the first for the point numbers. The fixed row and column are dropped while the size
// changes and restored once the grid has room for them.
void PointTableWindow::LayoutCreation()
{
    y->SetFixedRows(0);
    y->SetFixedCols(0);
    y->SetCells(0, 0, "Funcao:");
    y->SetSize(6, 3);
    y->SetFixedRows(1);
    y->SetFixedCols(1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int i = 1; i <= 5; ++i) {
        y->SetCells(i, 0, "  " + std::to_string(i));
        y->SetCells(i, 1, "");
        y->SetCells(i, 2, "");
    }
}

// Sizes the grid for N points and rewrites only the titles and numbers. The X and Y cells are not
// cleared here, unlike in LayoutCreation.
void PointTableWindow::LayoutGrid(int N)
{
    y->SetCells(0, 0, "Funcao:");
    y->SetRowCount(3);
    y->SetColCount(N + 1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int i = 1; i <= N; ++i) y->SetCells(i, 0, "  " + std::to_string(i));
}

int PointTableWindow::PointCount() const
{
    const Extended v = SpinEdit1->Value();
    // Three rows of N + 1 cells under the grid's cap.
    if (!(v < 3333332)) throw Exception(kTableCapMessage);
    return static_cast<int>(RoundToInt64(v));
}

void PointTableWindow::yEnter()
{
    // With fewer than two points the focus goes back to the count field and the grid keeps its
    // present layout.
    if (RoundToInt64(SpinEdit1->Value()) < 2) {
        SpinEdit1->setFocus();
        return;
    }
    LayoutGrid(PointCount());
}

void PointTableWindow::SpinEdit1Exit()
{
    if (SpinEdit1->Value() < 2) {
        ShowMessage(pointCountMessage_);
        SpinEdit1->setFocus();
    }
}

// Fills x and yv with N values each, point i of the grid going to index i - 1. N must not be
// negative, because it becomes the unsigned size of both vectors.
void PointTableWindow::ReadPoints(int N, std::vector<Extended>& x, std::vector<Extended>& yv)
{
    x.assign(static_cast<std::size_t>(N), 0);
    yv.assign(static_cast<std::size_t>(N), 0);
    for (int i = 1; i <= N; ++i)
        for (int r = 1; r <= 2; ++r) {
            Extended v = 0;
            if (!TryStrToFloat(y->CellUtf8(i, r), v)) {
                // Text that is not a number counts as 0, and the cell is rewritten so that the
                // grid shows the value actually used.
                y->SetCells(i, r, "0");
                v = 0;
            }
            (r == 1 ? x : yv)[static_cast<std::size_t>(i - 1)] = v;
        }
}

void PointTableWindow::ResetGridSizes()
{
    y->ResetColWidths();
    y->ResetRowHeights();
}

// NumeroCalculo is only read here, so the caller has to advance it between results. `tail` follows
// the value directly and must carry its own spacing.
void PointTableWindow::AddResultLine(Extended uValue, Extended value, const char* tail)
{
    l->Add(Q(std::to_string(NumeroCalculo) + ")  X = " + FormataNumero(uValue) + "              Valor Interpolado Y = "
             + FormataNumero(value) + tail));
}

namespace {
WindowShape ChartButtonOnly()
{
    WindowShape forma;
    // The ready-made chart page is turned off because BuildChartPage adds its own; the button that
    // opens the drawing is kept.
    forma.ChartPage = false;
    forma.ChartButton = true;
    return forma;
}

TRxCalcEdit* ChartField(QWidget* parent, const char* name, const QRect& geom, int decimals, const char* picture)
{
    auto* f = new TRxCalcEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geom);
    f->SetDecimalPlaces(decimals);
    f->SetDisplayFormat(QString::fromLatin1(picture));
    f->SetZeroEmpty(false);
    f->SetValue(0);
    return f;
}
}  // namespace

FittedCurveWindow::FittedCurveWindow(QWidget* parent) : PointTableWindow(ChartButtonOnly(), parent) {}
FittedCurveWindow::FittedCurveWindow(const WindowShape& forma, QWidget* parent) : PointTableWindow(forma, parent) {}

void FittedCurveWindow::BuildChartPart(const QRect& memo)
{
    Memo1 = new TMemo(TabPrincipal);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(memo);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BuildChartPage();
}

// Stacks the chart over a strip of controls: the chart ends 146 below the top of the strip's 150
// reserve, and the two groups and the buttons stand side by side in it. Values set here for the
// fields and colours are the same ones that BBPadraoClick restores.
void FittedCurveWindow::BuildChartPage()
{
    TabGrafico = PageControl1->AddPage(Q("&Gráfico"), QStringLiteral("TabSheet2"));
    QWidget* p = TabGrafico;
    const int w = width() - 8, hgt = height() - 30;
    Chart1 = new TChart(p);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(4, 4, w - 8, hgt - 150);
    SetControlHint(Chart1, Q("Selecione uma área do gráfico com o mouse para um Zoom."));
    SetControlShowHint(Chart1, true);
    Chart1->SetColor(clSilver);
    Series1 = Chart1->AddSeries(TSeriesKind::Point, Q("Dados Tabelados"), clRed);
    Series1->SetSorted(true);
    Series2 = Chart1->AddSeries(TSeriesKind::FastLine, Q("Expressão"), clGreen);
    Series2->SetSorted(true);

    const int top = hgt - 142;
    // The two groups share the width left of the buttons.
    const int gw = std::min(300, (w - 140) / 2 - 4);
    GroupBox2 = MakeGroup(p, Q("Abscissa:"), QRect(4, top, gw, 136), "GroupBox2");
    MakeLabel(GroupBox2, Q("Limites:"), QRect(8, 18, 60, 18));
    MakeLabel(GroupBox2, Q("Inferior:"), QRect(8, 42, 70, 18));
    AInf = ChartField(GroupBox2, "AInf", QRect(90, 40, gw - 100, 22), 18, ",0.#####");
    MakeLabel(GroupBox2, Q("Superior:"), QRect(8, 66, 70, 18));
    ASup = ChartField(GroupBox2, "ASup", QRect(90, 64, gw - 100, 22), 18, ",0.#####");
    MakeLabel(GroupBox2, Q("Passo:"), QRect(8, 90, 70, 18));
    hgraf = ChartField(GroupBox2, "hgraf", QRect(90, 88, gw - 100, 22), 18, ",0.######");
    MakeLabel(GroupBox2, Q("N.o Pontos:"), QRect(8, 114, 80, 18));
    ngraf = ChartField(GroupBox2, "ngraf", QRect(90, 112, gw - 100, 22), 0, ",0");
    ngraf->SetValue(1001);

    GroupBox3 = MakeGroup(p, Q("Ordenadas:"), QRect(gw + 10, top, gw, 136), "GroupBox3");
    MakeLabel(GroupBox3, Q("Limites:"), QRect(8, 18, 60, 18));
    MakeLabel(GroupBox3, Q("Sup.:"), QRect(8, 42, 50, 18));
    OSup = ChartField(GroupBox3, "OSup", QRect(60, 40, gw - 200, 22), 18, ",0.#####");
    MakeLabel(GroupBox3, Q("Infer.:"), QRect(8, 66, 50, 18));
    OInf = ChartField(GroupBox3, "OInf", QRect(60, 64, gw - 200, 22), 18, ",0.#####");
    auto cores = [&](const char* name, const char* caption, int yy, const QColor& c) {
        MakeLabel(GroupBox3, Q(caption), QRect(gw - 130, yy + 2, 64, 18));
        auto* b = new TColorButton(Q("Cores"), GroupBox3);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(gw - 64, yy, 58, 22);
        b->SetFontColor(c);
        // The button pointer is captured by value because the local variable is gone by the time
        // of the click.
        b->OnClick = [this, b](QObject*) { Guarded([&] { XClick(b); }); };
        return b;
    };
    CBFundo = cores("CBFundo", "Fundo:", 16, clSilver);
    CBY = cores("CBY", "Pontos:", 40, clRed);
    CBF = cores("CBF", "Funções:", 64, clGreen);
    MakeLabel(GroupBox3, Q("Tamanho dos Pontos:"), QRect(8, 92, 150, 18));
    SETam = ChartField(GroupBox3, "SETam", QRect(160, 90, 60, 22), 0, "0");
    SETam->SetValue(4);
    for (TRxCalcEdit* f : {AInf, ASup, hgraf, ngraf, OInf, OSup, SETam}) BindNumericField(f);

    auto botao = [&](const char* name, const char* caption, int yy, std::function<void()> acao) {
        auto* b = new TBitBtn(Q(caption), p);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(w - 132, top + yy, 120, 28);
        // The action is moved into the handler, which then owns it for as long as the handler
        // exists.
        b->OnClick = [acao = std::move(acao)](QObject*) { Guarded(acao); };
        return b;
    };
    BBTraca = botao("BBTraca", "&Traça", 8, [this] { BBTracaClick(); });
    BBPadrao = botao("BBPadrao", "P&adrão", 44, [this] { BBPadraoClick(); });
    BBVolta = botao("BBVolta", "&Volta", 80, [this] { BBVoltaClick(); });
}

// Both ways to start a drawing are switched together. BBTraca is created by BuildChartPage, so
// that must have run first.
void FittedCurveWindow::EnableDrawing(bool on)
{
    Grafico->setEnabled(on);
    BBTraca->setEnabled(on);
}

void FittedCurveWindow::XClick(TColorButton* button)
{
    if (!button->Choose()) return;
    // Only the background changes at once. The colours of points and curve stay on their buttons
    // until Grafico2 reads them.
    if (button->objectName().toUpper() == QStringLiteral("CBFUNDO")) Chart1->SetColor(button->FontColor());
}

void FittedCurveWindow::BBPadraoClick()
{
    // A pair of zero limits means an automatic axis in Grafico2. Nothing is redrawn here; the
    // defaults show at the next drawing.
    for (TRxCalcEdit* f : {AInf, ASup, hgraf, OInf, OSup}) f->SetValue(0);
    ngraf->SetValue(1001);
    SETam->SetValue(4);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
    CBF->SetFontColor(clGreen);
}

// Takes a snapshot of the table and of the fitted expression, so Grafico2 can redraw without
// reading the grid. The cells are converted directly, without the replacement by 0 that ReadPoints
// makes.
void FittedCurveWindow::GraficoClick()
{
    const int N = PointCount();
    // The clamp keeps a negative count from becoming a huge unsigned size; the loop then does
    // nothing.
    PontosGrafico.assign(static_cast<std::size_t>(std::max(N, 0)), {});
    for (int i = 1; i <= N; ++i) {
        PontosGrafico[static_cast<std::size_t>(i - 1)].X = StrToFloat(y->CellUtf8(i, 1));
        PontosGrafico[static_cast<std::size_t>(i - 1)].Y = StrToFloat(y->CellUtf8(i, 2));
    }
    TrechosGrafico.assign(1, TTrechoGrafico{ExpressaoAjustada, 0, 0});
    Grafico2();
}

void FittedCurveWindow::Grafico2()
{
    PageControl1->SetActivePage(TabGrafico);
    Series1->Clear();
    Series2->Clear();
    Series1->SetTitle(Q("Dados Tabelados"));
    Series2->SetTitle(Q("Expressão"));
    Chart1->LeftAxis().Automatic = true;
    Chart1->SetColor(CBFundo->FontColor());
    Series1->SetSeriesColor(CBY->FontColor());
    Series2->SetSeriesColor(CBF->FontColor());

    CurveSampling s{AInf->Value(), ASup->Value(), hgraf->Value(), ngraf->Value()};
    // Sorting works on a copy, which leaves PontosGrafico in table order.
    std::vector<TPontoGrafico> pontos = PontosGrafico;
    SortChartPoints(pontos);
    // Two zeros leave the axis automatic; otherwise the limits may come in either order, so 5 and
    // 2 give an axis from 2 to 5.
    auto eixo = [](TChartAxis& a, Extended lo, Extended hi) {
        if (lo == 0 && hi == 0) {
            a.Automatic = true;
            return;
        }
        a.SetMinMax(static_cast<double>(std::min(lo, hi)), static_cast<double>(std::max(lo, hi)));
    };
    eixo(Chart1->LeftAxis(), OInf->Value(), OSup->Value());
    // The horizontal axis uses the limits as typed, because CompleteCurveSampling runs only
    // afterwards.
    eixo(Chart1->BottomAxis(), s.AInf, s.ASup);
    if (!CompleteCurveSampling(s, pontos)) {
        // Both series were cleared above, so giving up here leaves an empty chart, with the focus
        // on the lower limit.
        AInf->setFocus();
        Chart1->Refresh();
        return;
    }
    auto escreve = [](TRxCalcEdit* f, Extended v) {
        // Fields are written only when the completed sampling differs from what they hold. The new
        // values stay there and serve as input to the next drawing.
        if (f->Value() != v) f->SetValue(v);
    };
    escreve(AInf, s.AInf);
    escreve(ASup, s.ASup);
    escreve(hgraf, s.hgraf);
    escreve(ngraf, s.ngraf);

    TExpressionParser parser;
    parser.Optimize = true;
    Extended x = 0;
    // The parser is given the address of x, so assigning x before an evaluation is enough to move
    // the abscissa. x must stay alive as long as the parser evaluates.
    parser.DefineVariable("x", &x);
    std::vector<int> indices;
    // One index is stored per piece, in the order of TrechosGrafico, so the piece number from
    // SampleCurve selects the right expression.
    for (const TTrechoGrafico& t : TrechosGrafico) indices.push_back(parser.AddExpression(PieceText(t.Expressao)));
    for (const TPontoGrafico& p : pontos)
        if (std::fabs(p.X) < 1e300L && std::fabs(p.Y) < 1e300L) Series1->AddXY(p.X, p.Y);
    SampleCurve(s, pontos, TrechosGrafico, [&](std::size_t piece, Extended at) {
        x = at;
        try {
            const Extended v = parser.EvaluateExpression(indices[piece]);
            // A sample that cannot be plotted or whose evaluation throws is skipped, and the curve
            // goes on with the next one. Discard runs after each sample in either case.
            if (std::fabs(v) < 1e300L && std::fabs(at) < 1e300L) Series2->AddXY(at, v);
        } catch (const std::exception&) {
        }
        faultguard::Discard();
    });
    Chart1->Refresh();
}

}  // namespace interpolation
