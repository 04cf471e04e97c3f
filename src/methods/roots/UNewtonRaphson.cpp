/*
 * Solves a typed non-linear system with a typed Jacobian, one iteration per pass, and adds a
 * column to `It` for each iterate. The step window drives it through `StepPass` and `StepRestart`.
 * The first pass calls `StartRun`, which reads the inputs and compiles the formulas; later passes
 * reuse the parser, the index tables and the state in `run_`. An iteration count of 0 in `run_`
 * marks a fresh run, and both `SE1Exit` and `StepRestart` go back to that state. The inputs are
 * locked while iterations go on, because the compiled formulas would not follow an edit.
 */
#include "methods/roots/UNewtonRaphson.h"
#include "methods/roots/SystemWindowParts.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/GridLimits.h"
#include <cmath>

using namespace systemwindow;

namespace {

// What a table that would pass the grid's capacity says.
const char* const kTableFull =
    CapText<"A tabela de iterações chegou ao limite de ",
            " de células. Dê um clique em Reiniciar para começar de novo.">;

} // namespace

TfrmNewtonRaphson::TfrmNewtonRaphson(QWidget* parent)
    : StepWindow(WindowShape{false, false, {}}, StepControls{"Passo", "Reiniciar", "cBPasso"}, parent)
{
    setObjectName(QStringLiteral("frmNewtonRaphson"));
    setWindowTitle(U("Resolução de Sistemas Não Lineares - Métodos Newton Raphson"));
    SetHelpContext(200);
    SetClientSize(700, 540);
    QWidget* p = MainTab;
    // The restart button of the step window under a second name. It must be assigned before the
    // button is placed and disabled through that name further down.
    Reiniciar = BBOrigem;
    Reiniciar->setText(U("&Reiniciar"));

    MakeLabel(p, U("Número de Variáveis:"), QRect(8, 10, 124, 18), "Label1");
    SE1 = MakeIntegerField(p, "SE1", QRect(134, 8, 60, 21));
    MakeLabel(p, U("Precisão:"), QRect(210, 10, 60, 18), "Label7");
    precisao = MakeRealField(p, "precisao", QRect(272, 8, 150, 21));
    precisao->SetDisplayFormat(QStringLiteral("0.############"));
    PlaceStepControl(cBPasso, p, QRect(440, 10, 200, 18));

    Va = MakeInputGrid(p, "Va", QRect(8, 36, 220, 118));
    SetUpSystemGrid(Va, 100, 0);
    fu = MakeInputGrid(p, "fu", QRect(236, 36, 456, 118));
    SetUpSystemGrid(fu, 70, 1);
    fu->SetColWidths(1, 380);
    Der = MakeInputGrid(p, "Der", QRect(8, 160, 684, 118));
    SetUpSystemGrid(Der, 150, 1);
    MakeLabel(p, U("Iterações - Matriz X:"), QRect(8, 284, 200, 18), "Label4");
    It = MakeResultGrid(p, "It", QRect(8, 302, 684, 140));
    SetUpSystemGrid(It, 110, 1);
    d = It;
    LStatus = MakeLabel(p, U("Etapa: Inicio"), QRect(8, 450, 684, 18), "LStatus");

    Passo->setGeometry(8, 480, 120, 28);
    PlaceStepControl(Reiniciar, p, QRect(136, 480, 120, 28));
    Novo->setGeometry(264, 480, 120, 28);
    Sair->setGeometry(392, 480, 120, 28);

    // Key filters, cell checks and painters of the grids.
    Va->OnKeyPress = [](TStringGrid* g, QChar& k) { FilterVaKey(g, k); };
    Va->OnSetEditText = [](TStringGrid* g, int c, int r, const QString& v) {
        if (c == 1) ValidaNumeroCelula(g, c, r, v);
    };
    for (TStringGrid* g : {Va, It})
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
            DesenhaCelula(s, c, r, rc, st, pa, QColor(), c != 0);
        };
    for (TStringGrid* g : {fu, Der}) {
        g->OnKeyPress = [](TStringGrid*, QChar& k) { FiltraTeclaExpressao(k); };
        g->OnSetEditText = nullptr;
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
            DesenhaCelula(s, c, r, rc, st, pa, QColor(), false);
        };
    }
    // Four events share one reset, and that reset restarts `run_`. Leaving `Va` or entering `fu`
    // or `Der` in the middle of a run therefore discards its iterations.
    SE1->OnExit = [this](QObject*) { Guarded([this] { SE1Exit(); }); };
    Va->OnExit = [this](TStringGrid*) { Guarded([this] { SE1Exit(); }); };
    fu->OnEnter = [this](TStringGrid*) { Guarded([this] { SE1Exit(); }); };
    Der->OnEnter = [this](TStringGrid*) { Guarded([this] { SE1Exit(); }); };

    // The default system and its Jacobian.
    SE1->SetValue(3);
    precisao->SetValue(0.0001L);
    // The example constants are joined with the decimal separator in force, so the first formula
    // ends in 40.5782 or 40,5782 accordingly.
    const std::string sep = DecimalSeparator();
    const char* names[] = {"x", "y", "z"};
    const char* values[] = {"1", "2", "3"};
    Va->SetRowCount(4);
    Va->SetColCount(2);
    SetVariableHeaders(Va);
    fu->SetRowCount(4);
    fu->SetColCount(2);
    SetFunctionRows(fu, 3);
    for (int k = 1; k <= 3; ++k) {
        Va->SetCells(0, k, names[k - 1]);
        Va->SetCells(1, k, values[k - 1]);
    }
    fu->SetCells(1, 1, "sin(x) + cos(y) + exp(z) - 40" + sep + "5782");
    fu->SetCells(1, 2, "x^2 + y^3 + 2 * z^2 - 44" + sep + "445");
    fu->SetCells(1, 3, "1/x + ln(y) + 5 * z - 20" + sep + "2496");
    Der->SetColCount(4);
    Der->SetRowCount(4);
    Der->SetCells(0, 0, "Matriz Jacobiana");
    // Rows are functions and columns are variables, as in the grid. jacobian[0][1], "-sin(y)", is
    // the derivative of F1 by y and goes to column 2, row 1 of `Der`.
    const char* jacobian[3][3] = {{"cos(x)", "-sin(y)", "exp(z)"}, {"2*x", "3*y^2", "4 * z"},
                                   {"-1/x^2", "1/y", "5"}};
    for (int k = 1; k <= 3; ++k) {
        Der->SetCells(0, k, "Derivada de F" + std::to_string(k) + " ");
        Der->SetCells(k, 0, U("Em relação a ") + Va->Cells(0, k).trimmed() + U(": "));
        for (int j = 1; j <= 3; ++j) Der->SetCells(j, k, jacobian[k - 1][j - 1]);
    }
    It->SetColCount(2);
    It->SetRowCount(4);
    It->SetCells(0, 0, U("Iteração:"));
    It->SetCells(1, 0, " 0 - ");
    SetNameColumn(It, Va, 3);
    SetInputsEditable(true);
    // There is nothing to restart yet; `StepPass` enables the button once an iteration has begun.
    Reiniciar->setEnabled(false);
}

// Defined here and not in the header, which only forward-declares `TExpressionParser`; destroying
// the `unique_ptr` needs the complete type.
TfrmNewtonRaphson::~TfrmNewtonRaphson() = default;

// Switches typing only. The grids stay enabled either way, so locked inputs are not greyed out
// during a run.
void TfrmNewtonRaphson::SetInputsEditable(bool on)
{
    for (TStringGrid* g : {Va, fu, Der}) {
        g->setEnabled(true);
        g->SetOption(goEditing, on);
    }
}

// Drops the current run and fits the grids to the count in `SE1`. A count under 2 returns before
// that, so the run and the tables stay as they were.
void TfrmNewtonRaphson::SE1Exit()
{
    if (SE1->Value() < 2) {
        ShowMessage(U(kTooFewVariables));
        SE1->setFocus();
        return;
    }
    const long long n = RoundToInt64(SE1->Value());
    // The Jacobian grid is the largest one, with n+1 columns and n+1 rows: 3 variables need 16
    // cells. The test comes before the narrowing to int and before the run is dropped.
    CheckTableCells(n + 1, n + 1);
    const int m = static_cast<int>(n);
    run_.Restart();
    RequestStop();
    Reiniciar->setEnabled(false);
    // A new run can start after a converged one.
    Passo->setEnabled(true);
    SE1->setEnabled(true);
    // Going back to two columns removes the iterates of the previous run from `It`.
    for (TStringGrid* g : {Va, fu, It}) {
        g->SetColCount(2);
        g->SetRowCount(m + 1);
    }
    Der->SetColCount(m + 1);
    Der->SetRowCount(m + 1);
    SetInputsEditable(true);
    for (TStringGrid* g : {Va, fu, Der, It}) g->SetCurrent(1, 1);
    SetVariableHeaders(Va);
    SetFunctionRows(fu, m);
    Der->SetCells(0, 0, "Matriz Jacobiana");
    for (int k = 1; k <= m; ++k) {
        Der->SetCells(0, k, "Derivada de F" + std::to_string(k) + " ");
        // The column headers repeat the names typed in `Va`, which is why leaving that grid has to
        // come through here.
        Der->SetCells(k, 0, U("Em relação a ") + Va->Cells(0, k).trimmed() + U(": "));
    }
    It->SetCells(0, 0, U("Iteração:"));
    It->SetCells(1, 0, " 0 - ");
    SetNameColumn(It, Va, m);
    LStatus->SetCaption(U("Etapa: Inicio"));
}

void TfrmNewtonRaphson::StepBeginClick() { LStatus->SetCaption(U("Etapa: Inicio")); }

// Prepares `run_`, the parser and the index tables for n variables. The variables are defined
// before the formulas that use them are compiled.
void TfrmNewtonRaphson::StartRun(int n)
{
    // The old parser holds addresses inside `run_.XAtual`, so it is released before `Reset`
    // prepares the vectors for the new count.
    parser_.reset();
    run_.Reset(n);
    run_.XInicial = StartValues(Va, n);
    const std::vector<std::string> names = CheckedNames(Va, n);
    parser_ = std::make_unique<TExpressionParser>();
    parser_->ClearExpressions();
    parser_->Optimize = true;
    for (int k = 0; k < n; ++k) parser_->DefineVariable(names[static_cast<size_t>(k)], &run_.XAtual[static_cast<size_t>(k)]);
    functionIndex_.assign(static_cast<size_t>(n), -1);
    for (int k = 1; k <= n; ++k) functionIndex_[static_cast<size_t>(k - 1)] = CompileCell(*parser_, fu, 1, k);
    // Stored variable first, like the grid's column and row: the cell in column j, row k goes to
    // [j-1][k-1].
    jacobianIndex_.assign(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), -1));
    for (int j = 1; j <= n; ++j)
        for (int k = 1; k <= n; ++k)
            jacobianIndex_[static_cast<size_t>(j - 1)][static_cast<size_t>(k - 1)] = CompileCell(*parser_, Der, j, k);
}

// Does one iteration and returns true while the run should go on. It returns false after a refused
// count and after convergence; other failures leave as exceptions.
bool TfrmNewtonRaphson::StepPass()
{
    const bool first = run_.NumIteracao() == 0;
    // A count typed but not yet left (the button pressed by its key) gets
    // the refusal leaving the field gives, before anything is sized by it.
    if (first && SE1->Value() < 2) {
        ShowMessage(U(kTooFewVariables));
        SE1->setFocus();
        return false;
    }
    const long long count = RoundToInt64(SE1->Value());
    if (first) CheckTableCells(count + 1, count + 1);
    const int n = static_cast<int>(count);
    // Comes before `BeginIteration`, so a bad name or formula throws before an iteration is
    // counted, and the next click reads the inputs again.
    if (first) StartRun(n);
    for (TStringGrid* g : {Va, fu, Der}) g->SetOption(goEditing, false);
    SE1->setEnabled(false);
    // Tested with the column this pass will add, and before `BeginIteration`, so a full table
    // stops the run without counting an iteration that has no place.
    if (!GridFits(It->ColCount() + 1, It->RowCount()))
        throw Exception(kTableFull);
    if (first)
        for (int k = 1; k <= n; ++k) It->SetCells(1, k, FormataNumero(run_.XInicial[static_cast<size_t>(k - 1)]));
    const int m = run_.BeginIteration();
    Reiniciar->setEnabled(true);
    LStatus->SetCaption(U("Etapa: Iteracao=") + QString::number(m));
    // Column 0 holds the names and column 1 the start values, so iteration m goes to column m+1.
    // The first iteration needs three columns and fills column 2.
    It->SetColCount(m + 2);
    It->SetCells(m + 1, 0, " " + std::to_string(m) + " - ");
    TExpressionParser& p = *parser_;
    const bool ok = run_.Step([&](int i) { return p.EvaluateExpression(functionIndex_[static_cast<size_t>(i)]); },
                              [&](int i, int j) {
                                  // The solver asks for function i by variable j, while the table
                                  // is stored variable first, hence the swapped indices. For i =
                                  // 0, j = 1 it reads [1][0], compiled from column 2, row 1 of
                                  // `Der`.
                                  return p.EvaluateExpression(
                                      jacobianIndex_[static_cast<size_t>(j)][static_cast<size_t>(i)]);
                              });
    // Leaves before `XNovo` is copied into the table, since a failed step has no new iterate to
    // show.
    if (!ok) throw Exception(kSystemUnsolved);
    for (int i = 0; i < n; ++i) It->SetCells(m + 1, i + 1, FormataNumero(run_.XNovo[static_cast<size_t>(i)]));
    // The selection follows the new column and alternates between the first and last variable:
    // with n = 3 it goes from row 1 to row 3 and back to row 1 on the next pass.
    It->SetCurrent(m + 1, It->Row() == 1 ? n : 1);
    if (run_.TestConvergence(precisao->Value())) {
        // Enabling the grids does not bring typing back. That comes with `SetInputsEditable(true)`
        // in `SE1Exit` or `StepRestart`.
        for (TStringGrid* g : {Va, fu, Der}) g->setEnabled(true);
        SE1->setEnabled(true);
        LStatus->SetCaption(LStatus->Caption() + U(" <<FIM.>> "));
        return false;
    }
    return true;
}

// Goes back to the state before the first iteration but keeps the typed system. Column 1 is only
// emptied, because the next first pass reads the start values again and writes them there.
void TfrmNewtonRaphson::StepRestart()
{
    const int n = It->RowCount() - 1;
    It->SetColCount(2);
    for (int k = 1; k <= n; ++k) It->SetCells(1, k, "");
    SetInputsEditable(true);
    run_.Restart();
    LStatus->SetCaption(U("Etapa: Inicio"));
    SE1->setEnabled(true);
}
