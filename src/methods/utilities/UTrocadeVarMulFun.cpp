/*
 * Builds the window that evaluates several named formulas at typed points, and runs its
 * calculation. `y` holds the variables' names and values (a row per variable, a column per point)
 * and `Fun` the functions' names and formulas, while `d` turns the table round: a row per point, a
 * column per variable and then per function. Reshape fits the grids to the count fields whenever
 * an input grid is entered or left. A run binds the names to values_ and functions_, hands the
 * formulas to the parser, lets RunPointTable work through those two vectors and then appends the
 * totals.
 */
#include "methods/utilities/UTrocadeVarMulFun.h"
#include "framework/KeyFilters.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "methods/utilities/UtilityTables.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "methods/utilities/VariableNames.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <cmath>

using namespace utilitywindow;

namespace {

// An empty name gives "  = ", not an empty text: trimmed, that is "=", which names::CheckNames
// refuses because it does not start with a letter.
std::string Header(std::string_view name) { return " " + std::string(names::Trim(name)) + " = "; }

} // namespace

TfrmTrocadeVarMulFun::TfrmTrocadeVarMulFun(QWidget* parent)
    : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmTrocadeVarMulFun"));
    setWindowTitle(U("Troca de Variáveis e Tabelamento de Funções dada Abscissas Múltiplas"));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    PageControl1->tabBar()->hide();
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com a &Tabela:"), QRect(8, 4, 655, 176), "GroupBox1");
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(8, 20, 112, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(122, 18, 56, 21));
    lnVar = MakeLabel(GroupBox1, U("Número de Variáveis:"), QRect(190, 20, 126, 18), "lnVar");
    nVar = MakeIntegerField(GroupBox1, "nVar", QRect(318, 18, 56, 21));
    MakeLabel(GroupBox1, U("Número de Funções:"), QRect(386, 20, 122, 18), "Label1");
    nFun = MakeIntegerField(GroupBox1, "nFun", QRect(510, 18, 56, 21));
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 46, 380, 122));
    SetUpGrid(y, 44, 18, 9);
    y->SetFixedCols(0);
    Fun = MakeInputGrid(GroupBox1, "Fun", QRect(396, 46, 251, 122));
    SetUpGrid(Fun, 44, 18, 9);
    Fun->SetFixedCols(0);
    // Both input grids share these handlers: entering one fits the grids to the counts, and
    // leaving one carries edited names into the headings of `d`.
    for (TStringGrid* g : {y, Fun}) {
        g->OnEnter = [this](QObject*) { Guarded([&] { yEnter(); }); };
        g->OnExit = [this](QObject*) { Guarded([&] { yExit(); }); };
    }
    y->OnKeyPress = [this](TStringGrid* g, QChar& k) { yKeyPress(g, k); };
    Fun->OnKeyPress = [this](TStringGrid* g, QChar& k) { FunKeyPress(g, k); };
    // Column 0 of `y` holds names, so only edits in the point columns reach ySetEditText.
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) {
        if (c != 0) ySetEditText(g, c, r, v);
    };
    Fun->OnSetEditText = nullptr;
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
        DesenhaCelula(g, c, r, rc, st, pa, QColor(), c != 0);
    };
    Fun->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
        DesenhaCelula(g, c, r, rc, st, pa, QColor(), false);
    };

    Calcula->setGeometry(8, 188, 128, 26);
    Novo->setGeometry(8, 220, 128, 26);
    Sair->setGeometry(8, 252, 128, 26);
    GroupBox2 = MakeGroup(p, U("Opção:"), QRect(8, 284, 128, 44), "GroupBox2");
    CbTabela = MakeCheckBox(GroupBox2, "CbTabela", U("Tabela a Funções"), QRect(8, 18, 116, 18), true);
    MakeSign(p, "S", "Label8", QRect(144, 340, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(166, 348, 30, 16), "Label7");
    MakeSign(p, "P", "Label9", QRect(144, 366, 22, 26));
    MakeLabel(p, U("f(x)"), QRect(166, 374, 30, 16), "Label6");

    d = MakeResultGrid(p, "d", QRect(144, 188, 519, 148));
    SetUpGrid(d, 44, 18, 9);

    // The window's own state at creation.
    n->SetValue(5);
    nVar->SetValue(2);
    nFun->SetValue(2);
    for (TRxCalcEdit* f : {n, nVar, nFun})
        if (f->Value() < 1) f->SetValue(1);
    // With 5 points, 2 variables and 2 functions, `y` gets 6 columns by 3 rows, and `d` 5 columns
    // by 8 rows: a heading, five points and two totals.
    const int points = CountOf(n), vars = CountOf(nVar), funs = CountOf(nFun);
    y->SetColCount(points + 1);
    y->SetRowCount(vars + 1);
    y->SetCells(0, 0, U("Variáveis \\ Pontos:"));
    for (int k = 1; k <= points; ++k) {
        y->SetCells(k, 0, utilitytables::RowCaption(k, false));
        for (int r = 1; r <= vars; ++r) y->SetCells(k, r, "");
    }
    y->SetCells(0, 1, "Raio");
    y->SetCells(0, 2, "Teta");
    Fun->SetColCount(2);
    Fun->SetRowCount(funs + 1);
    Fun->SetCells(0, 0, U("Variáveis:"));
    Fun->SetCells(1, 0, U("Funções:"));
    for (int r = 1; r <= funs; ++r) {
        Fun->SetCells(0, r, "");
        Fun->SetCells(1, r, "");
    }
    Fun->SetCells(0, 1, "X");
    Fun->SetCells(1, 1, "Raio * SIN( Teta * pi/180 )");
    Fun->SetCells(0, 2, "Y");
    Fun->SetCells(1, 2, "Raio * COS( Teta * pi/180 )");
    // Must come after the names are written, because Reshape builds the headings of `d` from
    // column 0 of `y` and `Fun`.
    Reshape(false);
    for (int r = 1; r <= points + 2; ++r)
        for (int c = 1; c <= vars + funs; ++c) d->SetCells(c, r, "");
    d->SetCells(0, points + 1, U("Somatório:"));
    d->SetCells(0, points + 2, U("Produtório:"));
    Calcula->setEnabled(true);
}

// `Fun` and `d` laid out for the counts, and `y` too when `inputs`: the
// names, formulas, values and results already there stay.
void TfrmTrocadeVarMulFun::Reshape(bool inputs)
{
    // Sizes come from the count fields, not from the grids, so `y` keeps its old shape when
    // `inputs` is false even if a count has changed.
    const int points = CountOf(n), vars = CountOf(nVar), funs = CountOf(nFun);
    if (inputs) {
        y->SetColCount(points + 1);
        y->SetRowCount(vars + 1);
        y->SetCells(0, 0, U("Variáveis \\ Pontos:"));
        for (int k = 1; k <= points; ++k) y->SetCells(k, 0, utilitytables::RowCaption(k, false));
    }
    Fun->SetRowCount(funs + 1);
    Fun->SetCells(0, 0, U("Variáveis:"));
    Fun->SetCells(1, 0, U("Funções:"));
    d->SetRowCount(points + 3);
    d->SetColCount(vars + funs + 1);
    d->SetCells(0, 0, "Pontos:");
    // The variables take columns 1 to vars and the functions follow, the same order in which
    // RunPointTable writes its numbers; the two have to change together.
    for (int j = 1; j <= vars; ++j) d->SetCells(j, 0, Header(y->CellUtf8(0, j)));
    for (int i = 1; i <= funs; ++i) d->SetCells(vars + i, 0, Header(Fun->CellUtf8(0, i)));
    // This loop also captions the last two rows as points, so the total captions have to be
    // written after it.
    for (int r = 1; r <= points + 2; ++r) d->SetCells(0, r, utilitytables::RowCaption(r, false));
    d->SetCells(0, points + 1, U("Somatório:"));
    d->SetCells(0, points + 2, U("Produtório:"));
}

void TfrmTrocadeVarMulFun::yEnter()
{
    // The test is on the rounded value, as in CountOf: 0.4 rounds to 0 and is raised to 1, while
    // 0.6 already counts as 1 and stays in the field.
    if (std::nearbyint(n->Value()) < 1) n->SetValue(1);
    if (std::nearbyint(nVar->Value()) < 1) nVar->SetValue(1);
    Reshape(true);
}

void TfrmTrocadeVarMulFun::yExit() { Reshape(false); }

// The current column decides the filter: names in column 0, numbers elsewhere. A null QChar handed
// back swallows the key.
void TfrmTrocadeVarMulFun::yKeyPress(TStringGrid* grid, QChar& key)
{
    if (grid->Col() == 0) {
        if (!NameKey(key)) key = QChar();
    } else {
        FilterGridKey(key);
    }
}

void TfrmTrocadeVarMulFun::FunKeyPress(TStringGrid* grid, QChar& key)
{
    if (grid->Col() == 0) {
        if (!NameKey(key)) key = QChar();
    } else {
        FiltraTeclaExpressao(key);
    }
}

// The run lets pending messages through and reads `y` point by point, so an edit made meanwhile
// would mix old and new input. CbTabela stays usable on purpose of the table test, which asks it
// again at each point.
void TfrmTrocadeVarMulFun::SetLocked(bool locked)
{
    for (TRxCalcEdit* f : {n, nVar, nFun}) f->setEnabled(!locked);
    y->SetOption(goEditing, !locked);
    Fun->SetOption(goEditing, !locked);
}

void TfrmTrocadeVarMulFun::CalculaClick()
{
    RunCalculation([this] {
        SetLocked(true);
        // The end of every run: the grid's least shape, fixed parts, input
        // editing back and the default sizes (the columns of Fun keep theirs).
        AtRunEnd([this] {
            if (d->RowCount() < 2) {
                d->SetRowCount(2);
                d->SetCells(0, 1, utilitytables::RowCaption(1, false));
                for (int c = 1; c < d->ColCount(); ++c) d->SetCells(c, 1, "");
            }
            d->SetFixedRows(1);
            d->SetFixedCols(1);
            SetLocked(false);
            Fun->ResetRowHeights();
        });
        // `Fun` is left out because this would also reset its column widths; its row heights are
        // reset at the run's end instead.
        SizeReset reset({y, d});

        // Names are checked as they stand in the headings of `d`, variables and functions in one
        // list, so a function cannot share a variable's name either. The trailing " =" is in every
        // text and does not disturb the comparison.
        std::vector<std::string> variableNames;
        for (int c = 1; c < d->ColCount(); ++c) variableNames.push_back(d->CellUtf8(c, 0));
        names::CheckNames(variableNames);
        const int points = CountOf(n), vars = CountOf(nVar), funs = CountOf(nFun);
        // Fewer than two points, variables or functions ends the run without a message; the
        // run-end step above still unlocks the inputs.
        if (points <= 1 || vars <= 1 || funs <= 1) return;
        Reshape(true);
        for (int r = 1; r <= points + 2; ++r)
            for (int c = 1; c <= vars + funs; ++c) d->SetCells(c, r, "");
        // Sized before binding, since the parser is given the addresses of the elements. Resizing
        // either vector after this would leave those addresses dangling.
        values_.assign(static_cast<size_t>(vars), 0);
        functions_.assign(static_cast<size_t>(funs), 0);
        std::vector<int> indices(static_cast<size_t>(funs), -1);

        TExpressionParser& parser = NewParser();
        for (int j = 1; j <= vars; ++j) {
            // The cleaned name goes back to the grid, so the user sees the spelling that formulas
            // must use: "Raio 1" becomes "Raio1".
            const std::string cleanName = names::CleanName(y->CellUtf8(0, j));
            y->SetCells(0, j, cleanName);
            d->SetCells(j, 0, " " + cleanName + " = ");
            parser.DefineVariable(cleanName, &values_[static_cast<size_t>(j - 1)]);
        }
        for (int i = 1; i <= funs; ++i) {
            const std::string cleanName = names::CleanName(Fun->CellUtf8(0, i));
            Fun->SetCells(0, i, cleanName);
            d->SetCells(vars + i, 0, " " + cleanName + " = ");
            parser.DefineVariable(cleanName, &functions_[static_cast<size_t>(i - 1)]);
        }
        // A loop of its own, so that all function names are defined before the first formula is
        // added. Evaluation follows row order: formula 2 sees the result of formula 1 at the same
        // point, but formula 1 sees formula 2's value from the point before, or 0 at the first
        // point.
        for (int i = 1; i <= funs; ++i)
            indices[static_cast<size_t>(i - 1)] =
                parser.AddExpression(LimpaExpressao(std::string(names::Trim(Fun->CellUtf8(1, i)))));

        GridTableSink sink(d);
        // Starts from the heading row alone; RunPointTable adds rows as it needs them. With the
        // table switched off `lines` stays 1, and the totals land directly under the heading.
        int lines = 1;
        sink.SetRowCount(lines);
        std::vector<combinatorics::Totals> totals;
        utilitytables::RunPointTable(
            sink, points, values_, functions_,
            [&](long long k) { ReadColumnValues(y, static_cast<int>(k), values_); },
            [&](int i) { return parser.EvaluateExpression(indices[static_cast<size_t>(i)]); },
            [this] { return CbTabela->Checked(); }, RunContract(), totals, lines);
        utilitytables::AppendTotalRows(sink, totals, lines);
    });
}
