/*
 * Evaluates one formula of several named variables at points typed into a grid, with a row per
 * variable and a column per point, and shows the values with their sum and product. Column 0 of
 * the input grid holds the names, which can be edited and which also title the result grid. yEnter
 * and yExit keep the two grids in step with the counts and the names. CalculaClick checks and
 * cleans the names, binds them to the elements of values_ and lets RunPointTable load and evaluate
 * the points. The row order ties it together: row r of the input is values_[r - 1] and column r of
 * the result.
 */
#include "methods/utilities/UTrocadeVarMul.h"
#include "framework/KeyFilters.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "methods/utilities/UtilityTables.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "methods/utilities/VariableNames.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <algorithm>
#include <cmath>

using namespace utilitywindow;

namespace {
const char* const kSumCaption = "Valor do Somatório:";
const char* const kProductCaption = "Valor do Produtório:";

} // namespace

TfrmTrocadeVarMul::TfrmTrocadeVarMul(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmTrocadeVarMul"));
    setWindowTitle(U("Troca de Variáveis e Tabelamento de Funções dada Abscissas Múltiplas"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    PageControl1->tabBar()->hide();
    QWidget* p = MainTab;

    MakeLabel(p, U("Número de Pontos:"), QRect(8, 10, 110, 18), "Label3");
    n = MakeIntegerField(p, "n", QRect(120, 8, 80, 21));
    lnVar = MakeLabel(p, U("Número de Variáveis:"), QRect(216, 10, 120, 18), "lnVar");
    nVar = MakeIntegerField(p, "nVar", QRect(338, 8, 80, 21));
    GroupBox1 = MakeGroup(p, U("Entre com a &Tabela:"), QRect(8, 36, 655, 120), "GroupBox1");
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 18, 639, 94));
    SetUpGrid(y, 44, 18, 9);
    // With no fixed columns the cells of column 0 can be edited, which is how the user names the
    // variables.
    y->SetFixedCols(0);
    y->OnEnter = [this](QObject*) { Guarded([&] { yEnter(); }); };
    y->OnExit = [this](QObject*) { Guarded([&] { yExit(); }); };
    y->OnKeyPress = [this](TStringGrid* g, QChar& k) { yKeyPress(g, k); };
    // Column 0 is left out because it holds names, while ySetEditText is kept for the value
    // columns.
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) {
        if (c != 0) ySetEditText(g, c, r, v);
    };
    y->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
        yDrawCell(g, c, r, rc, st, pa);
    };

    MakeLabel(p, U("y = função:"), QRect(8, 168, 64, 18), "Label5");
    funcao = MakeFormulaField(p, "funcao", QRect(74, 166, 198, 21), U("X * X + 2 * Y + Z"));
    Calcula->setGeometry(8, 196, 128, 26);
    Novo->setGeometry(144, 196, 128, 26);
    Sair->setGeometry(8, 228, 128, 26);
    GroupBox2 = MakeGroup(p, U("Opção:"), QRect(144, 224, 128, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", U("Tabela a Função"), QRect(8, 18, 116, 18), true);

    d = MakeResultGrid(p, "d", QRect(280, 164, 383, 172));
    SetUpGrid(d, 44, 18, 9);

    MakeSign(p, "S", "Label6", QRect(8, 300, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 308, 30, 16), "Label7");
    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(66, 308, 206, 16));
    MakeSign(p, "P", "Label8", QRect(8, 332, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(30, 340, 30, 16), "Label9");
    Produtorio = MakeResultLabel(p, "Produtorio", U(kProductCaption), QRect(66, 340, 206, 16));

    // The window's own state at creation.
    n->SetValue(5);
    nVar->SetValue(3);
    if (n->Value() < 1) n->SetValue(1);
    if (nVar->Value() < 1) nVar->SetValue(1);
    const int points = CountOf(n), vars = CountOf(nVar);
    y->SetColCount(points + 1);
    y->SetRowCount(vars + 1);
    y->SetCells(0, 0, U("Variáveis \\ Pontos:"));
    for (int k = 1; k <= points; ++k) {
        y->SetCells(k, 0, utilitytables::RowCaption(k, false));
        for (int r = 1; r <= vars; ++r) y->SetCells(k, r, "");
    }
    // These three names fit the starting count of 3 variables. They must be in place before
    // LayOut, which copies them into the titles of the result grid.
    y->SetCells(0, 1, "X");
    y->SetCells(0, 2, "Y");
    y->SetCells(0, 3, "Z");
    LayOut(true);
    Produtorio->SetCaption(U(kProductCaption));
    somatorio->SetCaption(U(kSumCaption));
    Calcula->setEnabled(true);
}

// Reads the names from column 0 of y, so y must already have its rows. The function's column comes
// right after the last variable: with 3 variables it is column 4.
void TfrmTrocadeVarMul::ResultTitles()
{
    const int vars = CountOf(nVar);
    d->SetCells(0, 0, "Pontos:");
    for (int r = 1; r <= vars; ++r)
        d->SetCells(r, 0, " " + std::string(names::Trim(y->CellUtf8(0, r))) + " = ");
    d->SetCells(vars + 1, 0, U(" Função = "));
}

// The result grid sized for the points and the variables, its title row
// from the names and its row captions; `clearResults` empties the rows.
void TfrmTrocadeVarMul::LayOut(bool clearResults)
{
    const int points = CountOf(n), vars = CountOf(nVar);
    d->SetRowCount(points + 1);
    // One column for the point captions, one per variable and one for the function, so 3 variables
    // need 5 columns. The size is set before ResultTitles writes up to column vars + 1.
    d->SetColCount(vars + 2);
    ResultTitles();
    for (int k = 1; k <= points; ++k) {
        d->SetCells(0, k, utilitytables::RowCaption(k, false));
        if (clearResults)
            for (int c = 1; c <= vars + 1; ++c) d->SetCells(c, k, "");
    }
}

// Fits both grids to the counts when the input grid gets the focus, raising counts below 1 to 1.
// Names and values already typed are not blanked here, and LayOut(false) leaves the result cells
// alone as well.
void TfrmTrocadeVarMul::yEnter()
{
    if (n->Value() < 1) n->SetValue(1);
    if (nVar->Value() < 1) nVar->SetValue(1);
    const int points = CountOf(n), vars = CountOf(nVar);
    y->SetColCount(points + 1);
    y->SetRowCount(vars + 1);
    y->SetCells(0, 0, U("Variáveis \\ Pontos:"));
    for (int k = 1; k <= points; ++k) y->SetCells(k, 0, utilitytables::RowCaption(k, false));
    LayOut(false);
}

// The names may have been edited while the grid had the focus, so the result titles are taken from
// them again.
void TfrmTrocadeVarMul::yExit() { ResultTitles(); }

// Names and numbers accept different keys, so the filter depends on the column. A key refused for
// a name is replaced by a null character.
void TfrmTrocadeVarMul::yKeyPress(TStringGrid* grid, QChar& key)
{
    if (grid->Col() == 0) {
        if (!NameKey(key)) key = QChar();
    } else {
        FilterGridKey(key);
    }
}

void TfrmTrocadeVarMul::yDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                  QPainter* canvas)
{
    DesenhaCelula(grid, col, row, rect, state, canvas, QColor(), col != 0);
}

void TfrmTrocadeVarMul::CalculaClick()
{
    RunCalculation([this] {
        SizeReset reset({y, d});
        const int vars = CountOf(nVar);
        // Rows past the grid have empty names: one of them stands for all.
        const int read = std::min(vars, y->RowCount() - 1);
        std::vector<std::string> variableNames;
        for (int r = 1; r <= read; ++r) variableNames.push_back(y->CellUtf8(0, r));
        if (vars > read) variableNames.emplace_back();
        // The names are checked before the grids are resized or the captions cleared. No result is
        // taken from the call, so the code after it counts on the names having been accepted.
        names::CheckNames(variableNames);
        const int points = CountOf(n);
        // A run needs at least two points and two variables, although yEnter accepts one of each;
        // smaller counts end here without a message.
        if (FormulaEmpty(funcao) || points < 2 || vars < 2) return;
        y->SetColCount(points + 1);
        y->SetRowCount(vars + 1);
        y->SetCells(0, 0, U("Variáveis \\ Pontos:"));
        for (int k = 1; k <= points; ++k) y->SetCells(k, 0, utilitytables::RowCaption(k, false));
        LayOut(true);
        somatorio->SetCaption(U(kSumCaption));
        Produtorio->SetCaption(U(kProductCaption));
        // The vector gets its full size before the loop hands out the addresses of its elements.
        // Resizing it during the run could leave the parser with dangling pointers.
        values_.assign(static_cast<size_t>(vars), 0);
        TExpressionParser& parser = NewParser();
        for (int r = 1; r <= vars; ++r) {
            // The cleaned name goes to the input grid, the result title and the parser alike, so
            // the three agree with what the formula can refer to.
            const std::string name = names::CleanName(y->CellUtf8(0, r));
            y->SetCells(0, r, name);
            d->SetCells(r, 0, " " + name + " = ");
            parser.DefineVariable(name, &values_[static_cast<size_t>(r - 1)]);
        }
        const int formula = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
        GridTableSink sink(d);
        // LayOut(true) gave the grid a row per point; the run starts again from the title row and
        // one line, which is also the starting value of lines.
        sink.SetRowCount(2);
        // The table opens after a run, stopped or not.
        AtRunStop([this] { d->setEnabled(true); });
        std::vector<Extended> results(1);
        std::vector<combinatorics::Totals> totals;
        int lines = 2;
        // Loading point k fills values_ from column k of the input, and the formula then reads the
        // same elements. With X = 2, Y = 3 and Z = 1, X * X + 2 * Y + Z gives 4 + 6 + 1 = 11.
        utilitytables::RunPointTable(
            sink, points, values_, results,
            [&](long long k) { ReadColumnValues(y, static_cast<int>(k), values_); },
            [&](int) { return parser.EvaluateExpression(formula); }, [this] { return CbTabela->Checked(); },
            RunContract(), totals, lines);
        // The last entry is the one for the formula, the single function of this run. back() needs
        // a vector that is not empty, so it relies on RunPointTable having filled it.
        const combinatorics::Totals& t = totals.back();
        somatorio->SetCaption(TotalCaption(kSumCaption, t.sumDropped, t.sum));
        Produtorio->SetCaption(TotalCaption(kProductCaption, t.productDropped, t.product));
        d->setEnabled(true);
    });
}
