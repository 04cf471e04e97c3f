/*
 * Runs the calculation page shared by the least-squares windows, from its widgets to its results.
 * BuildFrame creates the controls and CreationState gives them their first contents. Leaving or
 * editing the fields and entering the data grid then validate the counts and resize that grid.
 * CalculaClick reads the grid into table_, asks Model for the fit, and passes both through the
 * normal equations, the elimination, the function line and the residuals, filling the grids as it
 * goes. Sizes are checked against the grid cap before a grid grows, and the column count must
 * already match n when a calculation starts.
 */
#include "methods/fitting/LeastSquaresWindow.h"
#include "platform/GridLimits.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/GridTableSink.h"
#include "framework/MethodWindow.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <functional>
#include <utility>

namespace fitting {

namespace {

// A normal-equation grid as the frame writes it: each number after the
// label of its cell.
class NormalCells : public GridTableSink {
public:
    NormalCells(TStringGrid* grid, std::function<std::string(int col, int row)> label)
        : GridTableSink(grid), label_(std::move(label))
    {
    }
    void SetNumber(int col, int row, Extended v) override
    {
        // Columns are t and rows are s, so the label function receives them in grid order and has
        // to swap them for the model.
        SetText(col, row, NormalCellText(label_(col, row), FormataNumero(v)));
    }

private:
    std::function<std::string(int, int)> label_;
};

}  // namespace

void DesenhaCelulaSimbolo(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                          QPainter* canvas)
{
    const bool fixed = (state & gdFixed) != 0;
    CellLook look = StateCellLook(grid->palette(), state);
    QString text = grid->Cells(col, row);
    // Translated before measuring, because the width must fit the characters that are painted, not
    // the stored ones.
    if (grid->IsSymbolCell(col, row)) text = SymbolText(text);
    const QFontMetrics fm(canvas->font());
    // Columns only grow, until one blank and the text fit.
    const int needed = fm.horizontalAdvance(QLatin1Char(' ') + text) + 1;
    // Painting changes the grid here: a wider text widens its column for good. A text needing 4000
    // pixels or more leaves the width alone.
    if (needed > grid->ColWidths(col) && needed < 4000) grid->SetColWidths(col, needed);
    const int width = grid->ColWidths(col);
    // The last bar is the separator NormalCellText puts between label and number; without a bar
    // the whole text is aligned to the right.
    const int bar = text.lastIndexOf(QLatin1Char('|'));
    QString lead(1, QLatin1Char(' '));
    if (fixed) {
        look.text = lead + text;
    } else if (bar >= 0) {
        // The label stays at the left with its bar, the number ends at the right.
        const QString head = text.left(bar + 1), rest = text.mid(bar + 1);
        while (fm.horizontalAdvance(head + QLatin1Char(' ') + lead + rest) < width) lead += QLatin1Char(' ');
        look.text = head + lead + rest;
    } else {
        while (fm.horizontalAdvance(QLatin1Char(' ') + lead + text) < width) lead += QLatin1Char(' ');
        look.text = lead + text;
    }
    PaintCellLook(canvas, rect, look);
}

LeastSquaresWindow::LeastSquaresWindow(const WindowShape& shape, QWidget* parent)
    : FittedCurveWindow(shape, parent)
{
}

void LeastSquaresWindow::BuildFrame(const char* pCaption)
{
    QWidget* pg = MainTab;
    Label1 = MakeLabel(pg, U("Número de Pontos(n):"), QRect(8, 11, 130, 18), "Label1");
    n = MakeIntegerField(pg, "n", QRect(140, 8, 80, 22));
    n->SetZeroEmpty(false);
    Label4 = MakeLabel(pg, U(pCaption), QRect(240, 11, 250, 18), "Label4");
    p = MakeIntegerField(pg, "p", QRect(492, 8, 80, 22));
    p->SetZeroEmpty(false);
    // Each handler goes through Guarded, as the checks inside, such as RefuseLargeTable, can
    // throw.
    n->OnExit = [this](QObject*) { Guarded([this] { nExit(); }); };
    p->OnExit = [this](QObject*) { Guarded([this] { pExit(); }); };
    p->OnChange = [this](QObject*) { Guarded([this] { pChange(); }); };

    d = MakeInputGrid(pg, "d", QRect(8, 36, 696, 106));
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontHeight(9);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    for (TGridOption o : {goTabs, goRowSizing, goColSizing, goRowMoving, goColMoving}) d->SetOption(o, true);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };

    erro = MakeResultLabel(pg, "erro", U("Erro Total:"), QRect(8, 148, 440, 18));
    Coeficiente =
        MakeResultLabel(pg, "Coeficiente", U("Coeficiente de Determinação:"), QRect(8, 166, 440, 18));
    // The same three buttons under a second set of pointers; no new ones are made, only their
    // object names change.
    calcula = Calcula;
    nova = Novo;
    sair = Sair;
    calcula->setObjectName(QStringLiteral("calcula"));
    nova->setObjectName(QStringLiteral("nova"));
    sair->setObjectName(QStringLiteral("sair"));

    Label6 = MakeLabel(pg, U("X . B = Y"), QRect(8, 186, 160, 22), "Label6");
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    SetWidgetFontHeight(Label6, 16);

    // The three result grids differ only in name and place. Editing is switched off, as their
    // cells are written by the calculation.
    auto makeGrid = [&](const char* name, const QRect& geom) {
        TStringGrid* g = MakeResultGrid(pg, name, geom);
        g->SetOption(goEditing, false);
        for (TGridOption o : {goTabs, goRowSizing, goColSizing, goRowMoving, goColMoving}) g->SetOption(o, true);
        g->SetDefaultColWidth(44);
        g->SetDefaultRowHeight(18);
        g->SetFontHeight(9);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        return g;
    };
    Label2 = MakeLabel(pg, U("Matriz Somatório do X"), QRect(8, 210, 200, 18), "Label2");
    A = makeGrid("A", QRect(8, 228, 328, 142));
    Label3 = MakeLabel(pg, U("Matriz dos Termos de b"), QRect(342, 210, 178, 18), "Label3");
    X = makeGrid("X", QRect(342, 228, 178, 142));
    Label5 = MakeLabel(pg, U("Matriz Somatório de Y"), QRect(526, 210, 178, 18), "Label5");
    B = makeGrid("B", QRect(526, 228, 178, 142));
    for (TStringGrid* g : {A, B}) {
        // Only body cells hold symbol labels; headings such as "Linha:1" must stay in ordinary
        // letters. X is left out because its labels are plain text like "b0 :".
        g->SetSymbolCells([](int c, int r) { return c != 0 && r != 0; });
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
            DesenhaCelulaSimbolo(s, c, r, rc, st, pt);
        };
    }

    Memo1 = new TMemo(pg);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 376, 696, 54);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    SetWidgetFontHeight(Memo1, 9);
}

namespace {
// A count from a field; one past what any grid holds stands for all larger
// ones, so the sizes made from it (P + 1, N + 1) stay within the int range.
int CountOf(const TRxCalcEdit* field)
{
    constexpr int64_t kBeyond = int64_t(1) << 30;
    // A field holding 5000000000 gives 1073741824, which still allows small additions such as P +
    // 4 without overflow; negative values are held in the same way.
    return static_cast<int>(std::clamp<int64_t>(RoundToInt64(field->Value()), -kBeyond, kBeyond));
}
}  // namespace

int LeastSquaresWindow::Points() const { return CountOf(n); }
int LeastSquaresWindow::Second() const { return CountOf(p); }

void LeastSquaresWindow::RefuseLargeTable(long long N, long long rows)
{
    // A negative count is refused with the same message as one that is too large. The extra column
    // below is the one holding the row labels.
    if (N < 0 || rows < 0) throw Exception(kTableCapMessage);
    CheckTableCells(N + 1, std::max(rows, 1LL));
}

void LeastSquaresWindow::LabelRows(int P)
{
    d->SetCells(0, 0, " I  = ");
    for (int k = 1; k <= InputRows(P); ++k) d->SetCells(0, k, RowLabel(k, P));
}

void LeastSquaresWindow::HeadNormalGrids(int m, const LeastSquaresModel& model)
{
    // The added row and column hold the headings, so element (s, t) sits at column t, row s
    // without any shift.
    A->SetSize(m + 1, m + 1);
    B->SetSize(2, m + 1);
    X->SetSize(2, m + 1);
    A->SetCells(0, 0, "Matriz");
    B->SetCells(0, 0, "Vetor");
    B->SetCells(1, 0, "Coluna:1");
    X->SetCells(1, 0, "Coluna:1");
    X->SetCells(0, 0, "Vetor");
    for (int s = 1; s <= m; ++s) {
        const std::string rowLabel = "Linha:" + std::to_string(s);
        A->SetCells(0, s, rowLabel);
        B->SetCells(0, s, rowLabel);
        // Old numbers are blanked here, so a run that fails later does not show results of the
        // previous one.
        B->SetCells(1, s, "");
        A->SetCells(s, 0, "Coluna:" + std::to_string(s));
        X->SetCells(0, s, model.CoefficientLabel(s));
        X->SetCells(1, s, "");
        for (int t = 1; t <= m; ++t) A->SetCells(s, t, "");
    }
}

void LeastSquaresWindow::CreationState()
{
    Memo1->Clear();
    n->SetValue(4);
    p->SetValue(2);
    const int N = Points(), P = Second();
    const int r = InputRows(P);
    d->SetSize(N + 1, r + 1);
    d->SetCurrent(1, 1);
    LabelRows(P);
    for (int j = 1; j <= N; ++j) {
        d->SetCells(j, 0, "Ponto: " + std::to_string(j) + " = ");
        for (int k = 1; k <= r; ++k) d->SetCells(j, k, "");
    }
    // Both temporary models live until the call returns, so the reference handed over stays valid.
    HeadNormalGrids(Model(P)->Coefficients(), *Model(P));
    for (TStringGrid* g : {A, B, X}) g->SetCurrent(1, 1);
}

void LeastSquaresWindow::nExit()
{
    if (n->Value() < 2) {
        ShowMessage(U("Valor do Número de Pontos (n) inválido digite novamente."));
        n->setFocus();
    }
}

void LeastSquaresWindow::pExit()
{
    if (p->Value() < 1) {
        ShowMessage(U(pMessage_));
        p->setFocus();
    }
}

void LeastSquaresWindow::pChange()
{
    AjustaFormatoCampo(p);
    // While the field is being retyped it may pass through 0; the grid is then left as it is, and
    // pExit gives the message.
    if (p->Value() < 1) return;
    const int P = Second();
    // Tests two rows more than are set below: with P = 2 the grid gets 4 rows, but 6 must fit.
    // That leaves room for the calculated values and the residuals.
    RefuseLargeTable(d->ColCount() - 1, P + 4);
    d->SetRowCount(P + 2);
    LabelRows(P);
}

void LeastSquaresWindow::dEnter()
{
    const int N = Points(), P = Second();
    const int r = InputRows(P);
    RefuseLargeTable(N, std::max(d->RowCount(), r + 3));
    if (N < 0) return;
    // Rows are only added here, so result rows from an earlier run stay in place.
    if (d->RowCount() < r + 1) d->SetRowCount(r + 1);
    d->SetColCount(N + 1);
    LabelRows(P);
    // Decided before the loop, which may itself empty this cell. One blank cell in column 1 clears
    // the inputs of all N points; otherwise the typed values stay.
    const bool clear = d->Cells(1, ClearingRow()).trimmed().isEmpty();
    for (int j = 1; j <= N; ++j) {
        d->SetCells(j, 0, "Ponto: " + std::to_string(j) + " = ");
        if (clear)
            for (int k = 1; k <= r; ++k) d->SetCells(j, k, "");
    }
    d->SetCurrent(1, 1);
}

void LeastSquaresWindow::CalculaClick()
{
    // Read before the run begins, so that the early exits below can restore the drawing state as
    // it was.
    const bool chartWas = Grafico && Grafico->isEnabled();
    RunCalculation([&] {
        auto keepChart = [&] {
            if (Grafico) EnableDrawing(chartWas);
        };
        const int N = Points(), P = Second();
        const int r = InputRows(P);
        // The column count must match exactly: if n was changed and the grid not entered since,
        // its columns are out of date and the run ends at the n field.
        if (N < 1 || P < 1 || d->ColCount() != N + 1 || d->RowCount() < r + 1) {
            keepChart();
            n->setFocus();
            return;
        }
        // Every cell is read once, in order; the last one that does not read
        // as a number is selected.
        table_.Reset(N, r);
        // 0 means that no bad cell was found, as data columns and rows start at 1.
        int badCol = 0, badRow = 0;
        for (int j = 1; j <= N; ++j)
            for (int k = 1; k <= r; ++k) {
                Extended v = 0;
                if (CellNumber(d, j, k, v))
                    table_.At(k, j) = v;
                else {
                    badCol = j;
                    badRow = k;
                }
            }
        if (badCol > 0) {
            d->SetCurrent(badCol, badRow);
            keepChart();
            n->setFocus();
            return;
        }
        ScanPassed();
        const std::unique_ptr<LeastSquaresModel> model = Model(P);
        const int m = model->Coefficients();
        // The normal-equation grids and the result rows stay under the cap.
        RefuseLargeTable(m, m + 1);
        // The r + 3 rows are the heading, r input rows and two result rows. All size checks come
        // before the first change to the window, so a refusal leaves the earlier results standing.
        RefuseLargeTable(N, r + 3);
        if (!DenseSystemFits(static_cast<std::size_t>(m))) throw Exception(DenseSystemTooLargeMessage());
        // Cuts off the result rows of an earlier run; they return only after a solution is found.
        d->SetRowCount(r + 1);
        Memo1->Clear();
        erro->SetCaption(U(ErrorAtStart()));
        Coeficiente->SetCaption(U(CoefficientAtStart()));
        // Must come before the sums, because it sizes the grids that the two sinks write into.
        HeadNormalGrids(m, *model);
        NormalCells a(A, [&](int t, int s) { return model->MatrixLabel(s, t); });
        NormalCells rhs(B, [&](int, int s) { return model->RhsLabel(s); });
        MontaEquacoesNormais(*model, table_, system_, &a, &rhs);
        std::vector<Extended> b;
        // On failure A and B keep the sums just written, while X stays blank and the data grid has
        // no result rows.
        if (!EliminacaoGauss(system_, b)) {
            erro->SetCaption(U("Não foi possível resolver o sistema."));
            Coeficiente->SetCaption(QString());
            Memo1->Add(U("Não foi possível resolvel o sistema."));
        } else {
            const std::string line = MontaTextoFuncao(*model, b, NumberFormat::Current());
            // The derived window receives the coefficients before the page shows them.
            Solved(*model, b);
            Memo1->Add(U(line));
            for (int s = 1; s <= m; ++s) X->SetCells(1, s, FormataNumero(b[static_cast<std::size_t>(s - 1)]));
            d->SetRowCount(r + 3);
            d->SetCells(0, r + 1, "Y calculado=");
            d->SetCells(0, r + 2, U("d Resíduo="));
            // The divisor of Sy^2 is the field's own value, not the rounded N. The callback fills
            // each point's two cells as soon as they are computed, so a fault at a later point
            // leaves the earlier columns filled.
            const Residuals res =
                ListaResiduos(*model, table_, b, n->Value(), [&](int j, Extended fitted, Extended residual) {
                    d->SetCells(j, r + 1, FormataNumero(fitted));
                    d->SetCells(j, r + 2, FormataNumero(residual));
                });
            erro->SetCaption(U("Erro Total:" + FormataNumero(res.SSE)));
            Coeficiente->SetCaption(U("Coeficiente de Determinação:" + FormataNumero(res.R2)));
            d->SetCurrent(1, r + 2);
        }
        // Reached after both outcomes, so a failed solution also ends with the focus on X.
        for (TStringGrid* g : {A, B, X}) g->SetCurrent(1, 1);
        X->setFocus();
    });
}

}  // namespace fitting
