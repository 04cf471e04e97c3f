/*
 * Integrates f(x) over two sets of equally spaced points and combines the two estimates by
 * Richardson extrapolation. CalculaClick completes the first set's limits, count and step, derives
 * the second set from it, sweeps each set into its own grid (d and d1) and writes the sums with
 * their extrapolations into y. Simpson's rule joins in when both counts suit it. GraficoClick
 * draws from the numbers in those grids, not from the formula, so the plot buttons stay disabled
 * until a calculation has filled them.
 */
#include "methods/integration/UIntegralRichardson.h"
#include "framework/AxisFields.h"
#include "platform/ui/CellNumber.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/SimpleQuadrature.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <cmath>

namespace {

// The order of the curves matters: index 1 is taken for CY1 and its colour button in the
// constructor, and GraficoClick chooses the table to read by the same indexes.
WindowShape RichardsonShape()
{
    WindowShape f;
    f.Chart.AbscissaChoice = false;
    f.Chart.Curves = {BoxedCurve("CY", "Y 1", "CBY", clRed, true), BoxedCurve("CY1", "Y 2", "CBY1", clGreen, true),
                      BoxedCurve("CX", "X", "CBX", clYellow, false)};
    return f;
}

// rows includes the heading, so 6 gives points 1 to 5 and 9 gives points 1 to 8.
void PrepareTable(TStringGrid* g, int rows)
{
    g->SetColCount(5);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(30);
    g->SetDefaultRowHeight(18);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    g->SetRowCount(rows);
    const char* heading[] = {"Pontos:", "  X = ", " F(X) = ", "Trap.", "Simp."};
    for (int c = 0; c < 5; ++c) g->SetCells(c, 0, heading[c]);
    for (int r = 1; r < rows; ++r) g->SetCells(0, r, RowLabel(r, 1));
}

// The rows of one point set.
class SetRows : public RichardsonPoints {
public:
    // Keeps a plain pointer to a grid that the window's page holds; simpson must agree with the
    // grid's width, since column 4 exists only in the five-column layout.
    SetRows(TStringGrid* g, bool simpson) : g_(g), simpson_(simpson) {}
    void Point(int64_t i, Extended x, Extended y, int trap, int simp) override
    {
        // The point's index is its row, row 0 being the heading, so points count from 1. The grid
        // grows as they arrive; CalculaClick checks the table's size before the sweep, ahead of
        // this narrowing to int.
        const int r = static_cast<int>(i);
        g_->SetRowCount(r + 1);
        g_->SetCells(0, r, RowLabel(i, 2));
        g_->SetCells(1, r, FormataNumero(x));
        g_->SetCells(2, r, FormataNumero(y));
        g_->SetCells(3, r, IntToStr(trap));
        if (simpson_) g_->SetCells(4, r, IntToStr(simp));
    }

private:
    TStringGrid* g_;
    bool simpson_;
};

}  // namespace

TfrmIntegralRichardson::TfrmIntegralRichardson(QWidget* parent) : MethodWindow(RichardsonShape(), parent)
{
    setObjectName(QStringLiteral("frmIntegralRichardson"));
    setWindowTitle(U("Integração Numérica - Extrapolação de Richardson - Integral Simples de f(x) dx"));
    SetHelpContext(150);
    SetClientSize(720, 450);
    QWidget* p = MainTab;
    CY1 = Chart()->Box(1);
    CBY1 = Chart()->ColorButton(1);

    TGroupBox* g1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 300, 204), "GroupBox1");
    SetControlHint(g1, U("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                          "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(g1, true);
    MakeLabel(g1, U("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(g1, "funcao", QRect(72, 20, 220, 21), U("X * X + 2"));
    struct FieldSpec {
        const char* caption;
        const char* name;
        bool whole;
    } fields[] = {{"X inicial:", "xi", false}, {"X final:", "xf", false}, {"Número de Pontos(n1):", "n1", true},
                  {"Passo(h1):", "h1", false}, {"Número de Pontos(n2):", "n2", true}, {"Passo(h2):", "h2", false}};
    // Runs parallel to fields: entry k receives the control built from fields[k], so the two lists
    // must be reordered together.
    TRxCalcEdit** destination[] = {&xi, &xf, &n1, &h1, &n2, &h2};
    for (int k = 0; k < 6; ++k) {
        const int yy = 48 + 26 * k;
        MakeLabel(g1, U(fields[k].caption), QRect(10, yy + 2, 140, 18));
        *destination[k] = fields[k].whole ? MakeIntegerField(g1, fields[k].name, QRect(152, yy, 140, 21))
                                        : MakeRealField(g1, fields[k].name, QRect(152, yy, 140, 21));
    }
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlHint(n1, U("Número de pontos = Número de Sub-Intervalos  + 1.\r\nExemplo:\r\n2 pontos -> 1 sub-intervalos."
                          "\r\n3 pontos -> 2 sub-intervalos.\r\n4 pontos -> 3 sub-intervalos."));
    SetControlHint(h1, U("Acréscimo de X. (Delta X).\r\nh = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."));
    // The usual choice halves the step: n1 = 5 has 4 sub-intervals, so n2 = 2 * 4 + 1 = 9 has 8,
    // which matches h2 = h1 / 2.
    SetControlHint(n2, U("Em geral: n2 = 2 * (n1  -1)  + 1."));
    SetControlHint(h2, U("Em geral:  h2 = ( h1   / 2 )"));
    for (QWidget* w : std::initializer_list<QWidget*>{xf, n1, h1, n2, h2}) SetControlShowHint(w, true);
    n1->OnChange = [this](QObject* s) {
        xiChange(s);
        n1Change();
    };

    d = MakeResultGrid(p, "d", QRect(316, 6, 196, 204));
    d1 = MakeResultGrid(p, "d1", QRect(518, 6, 196, 204));
    y = MakeResultGrid(p, "y", QRect(316, 216, 398, 78));
    StyleSmallGrid(y, 4);
    MakeLabel(p, U("I = I(n2) + (I(n1) - I(n2)) / (1 - ((n2 - 1)/(n1 - 1))^p)"), QRect(316, 300, 398, 18), "Label9");
    MakeLabel(p, U("Trapézio (p=2)    ou   Simpson (p=4)"), QRect(316, 318, 398, 18), "Label10");
    MakeIntegralSign(p, U("I ="), 8, 216, 26);
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(8, 256, 300, 18));
    Calcula->setGeometry(8, 350, 146, 26);
    Novo->setGeometry(162, 350, 146, 26);
    Grafico->setGeometry(8, 382, 146, 26);
    Sair->setGeometry(162, 382, 146, 26);

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, h1, h2, n1, n2, funcao}) w->setEnabled(true);
    for (TRxCalcEdit* f : {xi, xf, h1, h2, n1, n2}) f->SetValue(0);
    funcao->SetText(U("X * X + 2"));
    PrepareTable(d, 6);
    PrepareTable(d1, 9);
    y->SetRowCount(3);
    const char* heading[] = {"Método:", " n1 Pontos ", " n2 Pontos ", "Extrapolação:"};
    for (int c = 0; c < 4; ++c) y->SetCells(c, 0, heading[c]);
    y->SetCells(0, 1, "Trapézios:");
    y->SetCells(0, 2, "1.a Simpson:");
    Integral->SetCaption(U("Valor da Integral:"));
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// Runs on changes of n1. ProposeN2 sees the current n2 and h2 as well and decides whether a
// proposal is due; on false the user's n2 stays untouched.
void TfrmIntegralRichardson::n1Change()
{
    Extended proposed = 0;
    if (ProposeN2(n1->Value(), n2->Value(), h2->Value(), proposed)) n2->SetValue(proposed);
}

void TfrmIntegralRichardson::CalculaClick()
{
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        // An earlier run without Simpson leaves y with two rows, so the third is restored before
        // both method rows are cleared.
        y->SetRowCount(3);
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) y->SetCells(c, r, "");
        // Registered ahead of the early returns below, so the default row heights and column
        // widths are not tied to a calculation that reaches its end.
        AtRunEnd([this] {
            for (TStringGrid* g : {d, d1, y}) {
                for (int r = 0; r < g->RowCount(); ++r) g->SetRowHeights(r, g->DefaultRowHeight());
                for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, g->DefaultColWidth());
            }
        });
        if (!CompleteAxis({xi, xf, n1, h1}, {false, true, true}, FourValueAxis::Points, true)) return;
        // Tested after the axis is completed, so with a blank formula the click can still have
        // filled in the fourth value of the first set.
        if (FormulaIsBlank(funcao)) return;
        Extended vn1 = n1->Value(), vh1 = h1->Value(), vn2 = n2->Value(), vh2 = h2->Value();
        // Works on local copies; the fields are then rewritten only where a value differs. The
        // counts are read back from the fields afterwards, so the sweep uses what the window
        // shows.
        CompleteSecondSet(xi->Value(), xf->Value(), vn1, vh1, vn2, vh2);
        WriteIfChanged({{n1, vn1}, {h1, vh1}, {n2, vn2}, {h2, vh2}});
        const int64_t N1 = RoundToInt64(n1->Value()), N2 = RoundToInt64(n2->Value());
        // The size is judged on the larger set plus its heading row, at five columns even if
        // Simpson's is later dropped. The conversion to long double comes before the addition, so
        // the + 1 cannot overflow.
        CheckTableCells(5, static_cast<long double>(std::max(N1, N2)) + 1);
        // Composite Simpson needs an even number of sub-intervals, hence an odd number of points:
        // 5 and 9 fit, while 4 points make 3 sub-intervals and do not.
        const bool simpson = RichardsonWithSimpson(N1, N2);
        for (TStringGrid* g : {d, d1}) {
            g->SetColCount(simpson ? 5 : 4);
            // Rewritten on each run because a former one may have narrowed the grid to four
            // columns.
            if (simpson) g->SetCells(4, 0, "Simp.");
            // Cuts the old points away; SetRows adds the rows back one by one during the sweep.
            g->SetRowCount(2);
            g->SetCurrent(1, 1);
            g->SetCells(0, 1, RowLabel(1, 2));
            for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
        }
        y->SetRowCount(simpson ? 3 : 2);
        if (simpson) y->SetCells(0, 2, "1.a Simpson:");
        TExpressionParser& parser = NewParser();
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        auto f = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        SetRows l1(d, simpson), l2(d1, simpson);
        const RichardsonSet a = RichardsonSetSum(N1, xi->Value(), xf->Value(), f, l1);
        // Puts the limits as entered over the first and last abscissas the sweep wrote, so the
        // table's ends match the fields. The F(X) cells beside them are not recalculated.
        d->SetCells(1, 1, FormataNumero(xi->Value()));
        d->SetCells(1, static_cast<int>(N1), FormataNumero(xf->Value()));
        const RichardsonSet b = RichardsonSetSum(N2, xi->Value(), xf->Value(), f, l2);
        d1->SetCells(1, 1, FormataNumero(xi->Value()));
        d1->SetCells(1, static_cast<int>(N2), FormataNumero(xf->Value()));
        y->SetCells(1, 0, " n1 = " + IntToStr(N1) + " pontos ");
        y->SetCells(2, 0, " n2 = " + IntToStr(N2) + " pontos ");
        // Order 2 for the trapezoid rule. By the formula on the window, X * X + 2 from 0 to 1 with
        // 2 and 3 points gives 2.5 and 2.375; the divisor is 1 - 2^2 = -3, so the result is 2.375
        // - 0.125 / 3 = 2.3333, the exact 7/3.
        Extended R = ExtrapolateRichardson(a.T, b.T, N1, N2, 2);
        y->SetCells(1, 1, FormataNumero(a.T));
        y->SetCells(2, 1, FormataNumero(b.T));
        y->SetCells(3, 1, FormataNumero(R));
        if (simpson) {
            // Order 4 for Simpson. It overwrites R, so the final caption shows Simpson's
            // extrapolation when there is one and the trapezoid's otherwise.
            R = ExtrapolateRichardson(a.S, b.S, N1, N2, 4);
            y->SetCells(1, 2, FormataNumero(a.S));
            y->SetCells(2, 2, FormataNumero(b.S));
            y->SetCells(3, 2, FormataNumero(R));
        }
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(R)));
        // Enabled here, at the end of a full calculation, because the early returns above leave no
        // new points to plot.
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}

void TfrmIntegralRichardson::GraficoClick()
{
    TChartPage* page = Chart();
    page->BeginDrawing();
    for (int i = 0; i < page->CurveCount(); ++i) {
        if (!page->Drawn(i)) continue;
        TChartSeries* s = page->AddSeries(i);
        page->SetAxes(AInf->Value(), ASup->Value());
        // Reads x from column 1 and y from column cy, so the plot has the precision of the
        // formatted text. Points outside the chart's range are skipped without ending the reading.
        auto le = [&](const TStringGrid* g, int cy) {
            // A cell that does not convert ends the reading of that table.
            for (int r = 1; r < g->RowCount(); ++r) {
                Extended xv, yv;
                if (!CellNumber(g, 1, r, xv) || !CellNumber(g, cy, r, yv)) return false;
                if (OnChart(xv, yv)) s->AddXY(xv, yv);
            }
            return true;
        };
        // Curves 0 and 1 plot F(X) of the first and second set. The X curve reads column 1 for
        // both coordinates, giving the line y = x; it takes d1 and turns to d only if a cell of d1
        // fails to convert, and points already added from d1 remain.
        if (i == 0) le(d, 2);
        else if (i == 1) le(d1, 2);
        else if (!le(d1, 1)) le(d, 1);
    }
    Chart1->Refresh();
}
