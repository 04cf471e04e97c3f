/*
 * Solves a linear program by the tableau simplex, whole or step by step, and shows the optimum,
 * the tableau and the dual on separate pages. The constructor builds the controls, lays out the
 * grids and writes a default model. A click goes through StepBeginClick, StepPass and
 * StepEndClick, while Run and Iteracao carry the state from one click to the next. The first pass
 * reads the model and locks the entry; ShowResults or StepRestart opens it again. The flags
 * stepMade_ and tableauOwed_ decide when the tableau grid is drawn, so a long run does not redraw
 * it after every step.
 */
#include "methods/programming/USimplex.h"
#include "platform/ui/QtText.h"

#include "framework/UFuncoes.h"
#include "methods/programming/DualModel.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QPainter>

using namespace programming;

namespace {

QString Num(Extended v) { return QString::fromStdString(FormataNumero(v)); }

const SimplexEntryDesign kDesign{
    "A", "B", " X",
    "Função Objetivo (A1 * X1 + A2 * X2 + A3 * X3 + ... + An * Xn)  com  X1, X2, X3, ...,  Xn  não negativos.",
    "Restrições: Matriz dos Coeficientes", "Termos Independentes:"};

}  // namespace

TfrmSimplex::TfrmSimplex(QWidget* parent)
    : StepWindowOn<SimplexWindow>(StepControls{"BBCalcula", "BBOrigem", "cBPasso", "&Reinicia", false}, kDesign,
                                  WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmSimplex"));
    setWindowTitle(U("Programação Linear - Método Simplex"));
    SetClientSize(714, 462);
    QWidget* p = MainTab;
    MainTab->SetCaption(U("Principal"));

    // The controls below are placed relative to the bottom of the entry area, so they move with
    // it.
    const int y = EntryBottom();
    lResultado = MakeLabel(p, U("Resultado:"), QRect(6, y + 2, 300, 16), "lResultado");
    LStatus = MakeLabel(p, U("Inicio"), QRect(310, y + 2, 112, 16), "LStatus");
    lIteracao = MakeLabel(p, U("Iteração:"), QRect(424, y + 2, 92, 16), "lIteracao");
    lIteracao->setCursor(Qt::PointingHandCursor);
    lIteracao->OnClick = [this](QObject*) { Guarded([this] { lIteracaoClick(); }); };
    X = MakeResultGrid(p, "X", QRect(4, y + 20, 268, 152));
    Slack = MakeResultGrid(p, "Slack", QRect(276, y + 20, 238, 152));
    PlaceStepControl(cBPasso, p, QRect(520, y, 190, 20));
    CBQ = MakeCheckBox(p, "CBQ", U("Constroi o Quadro Simplex"), QRect(520, y + 20, 190, 20), true);
    // Passo, Novo and Sair already exist in the base. BBCalcula, BBNovo and BBSair are second
    // pointers to the same buttons, so disabling BBCalcula disables Passo.
    BBCalcula = Passo;
    BBCalcula->setText(U("&Calcula"));
    BBCalcula->setGeometry(520, y + 46, 186, 26);
    PlaceStepControl(BBOrigem, p, QRect(520, y + 76, 186, 26));
    BBNovo = Novo;
    BBNovo->setObjectName(QStringLiteral("BBNovo"));
    BBNovo->setGeometry(520, y + 106, 186, 26);
    BBSair = Sair;
    BBSair->setObjectName(QStringLiteral("BBSair"));
    BBSair->setGeometry(520, y + 136, 186, 26);
    for (TStringGrid* g : {X, Slack}) SetUpGrid(g, 36, 18, -11);
    SetControlHint(X, VariablesHint());
    SetControlHint(Slack, ConstraintsHint());

    // Page "Quadro Simplex".
    TTabSheet* tableauPage = PageControl1->AddPage(U("Quadro Simplex"), QStringLiteral("TabSheet2"));
    q = MakeResultGrid(tableauPage, "q", QRect(0, 0, 706, 434));
    SetUpGrid(q, 44, 18, -11);
    q->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        qDrawCell(g, c, r, rc, st, pt);
    };

    // Page "Primal x Dual".
    TTabSheet* dual = PageControl1->AddPage(U("Primal x Dual"), QStringLiteral("TabSheet3"));
    MakeLabel(dual, U("Número de Variáveis(m):"), QRect(6, 8, 142, 16), "Label1");
    SEnDual = MakeIntegerField(dual, "SEnDual", QRect(150, 4, 56, 24));
    MakeLabel(dual, U("Número de Restrições(n):"), QRect(216, 8, 150, 16), "Label2");
    SEmDual = MakeIntegerField(dual, "SEmDual", QRect(368, 4, 56, 24));
    // The dual's sizes are derived: LayOutDual fills these fields from the primal's m and n, so
    // they take no typing.
    for (TRxCalcEdit* f : {SEnDual, SEmDual}) f->SetReadOnly(true);
    RG1Dual = new TRadioGroup(dual);
    RG1Dual->setObjectName(QStringLiteral("RG1Dual"));
    RG1Dual->SetCaption(U("&Escolha:"));
    RG1Dual->setGeometry(520, 0, 186, 42);
    RG1Dual->SetItems({U("Maximizar"), U("Minimizar")});
    RG1Dual->SetColumns(2);
    // Disabled because LayOutDual sets the direction as the opposite of RG1; it is shown here, not
    // chosen.
    RG1Dual->setEnabled(false);
    LDual = MakeLabel(dual, U("Função Objetivo (B1 * U1 + B2 * U2 + B3 * U3 + ... + Bm * Um)."),
                      QRect(6, 46, 700, 16), "LDual");
    FODual = MakeResultGrid(dual, "FODual", QRect(4, 62, 702, 62));
    MakeLabel(dual, U("Restrições: Matriz dos Coeficientes"), QRect(6, 128, 420, 16), "Label3");
    ADual = MakeResultGrid(dual, "ADual", QRect(4, 144, 436, 112));
    MakeLabel(dual, U("Sinal"), QRect(446, 128, 100, 16), "Label4");
    SDual = MakeResultGrid(dual, "SDual", QRect(444, 144, 112, 112));
    MakeLabel(dual, U("Termos Independentes:"), QRect(562, 128, 144, 16), "Label5");
    BDual = MakeResultGrid(dual, "BDual", QRect(560, 144, 146, 112));
    for (TStringGrid* g : {FODual, ADual, SDual, BDual}) {
        SetUpGrid(g, g == SDual ? 36 : 44, 18, -11);
        SetControlShowHint(g, false);
    }
    // Column 0 holds the row headings, so only the columns from 1 on are treated as sign symbols.
    SDual->SetSymbolCells([](int col, int) { return col >= 1; });
    SDual->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        SDrawCell(g, c, r, rc, st, pt);
    };
    BBDual = new TBitBtn(U("&Calcula"), dual);
    BBDual->setObjectName(QStringLiteral("BBDual"));
    BBDual->setGeometry(606, 262, 100, 26);
    BBDual->OnClick = [this](QObject*) { Guarded([this] { BBDualClick(); }); };
    Memo1 = new TMemo(dual);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(4, 262, 596, 172);
    Memo1->SetReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->SetLines(
        {U("Primal x Dual:"),
         U("  - Possuem funções objetivo simétrica, ou seja, se o primal for  de maximização o dual será de "
           "minimização e vice-versa."),
         U("  - Possuem simetria na descrição das restrições, ou seja, se na forma canônica o primal possui "
           "restrições <= então o dual  "),
         U("    possuirá restrições >=."),
         U("  - Os termos independentes no primal surgem como os coeficientes  da função objetivo no dual e "
           "vice-versa."),
         U("  - O número de restrições do primal é igual ao número de variáveis  do dual e vice-versa."),
         U("  - A matriz de restrição do primal é a transposta da matriz de restrição do dual e vice-versa.")});

    // Creation: the grids for 4 variables and 4 restrictions, then the
    // default model.
    SEn->SetValue(4);
    // Both size fields must match the 4 x 4 layout and the model written below, because later
    // clicks take n and m from the fields.
    SEm->SetValue(4);
    RG1->SetItemIndex(0);
    RebuildEntry(4, 4);
    Rebuild(4, 4);
    // Four costs, four rows of four coefficients, four signs and four right sides, as texts with a
    // decimal comma. The first restriction reads X1 + 2 * X3 <= 740 and the last X1 + X2 + X3 + X4
    // = 9.
    WriteModel({{"1", "1", "3", "-0,5"},
                {{"1", "0", "2", "0"}, {"0", "2", "0", "-7"}, {"0", "1", "-1", "2"}, {"1", "1", "1", "1"}},
                {SignLess(), SignLess(), SignGreater(), SignEqual()},
                {"740", "0", "0,5", "9"}});
    PageControl1->SetActivePageIndex(0);
}

// ---------------------------------------------------------------- layout

bool TfrmSimplex::RebuildAllowed() const { return !Run.Terminado && Iteracao == 0 && SEn->isEnabled(); }

void TfrmSimplex::RebuildWindow(int n, int m) { Rebuild(n, m); }

// Puts all pages back to the state before a run. It does not touch Run, so a caller that drops a
// run must also replace Run, as StepRestart does.
void TfrmSimplex::Rebuild(int n, int m)
{
    LayOutResults(n, m);
    SetEntryEditing(true);
    for (TStringGrid* g : {X, Slack, q}) g->SetOption(goEditing, false);
    ComboBox1->setEnabled(true);
    X->setEnabled(true);
    Slack->setEnabled(true);
    // Zero marks that no run exists: the next StepPass then calls StartRun, and RebuildAllowed can
    // accept new sizes again.
    Iteracao = 0;
    LStatus->SetCaption(U("Inicio"));
    lIteracao->SetCaption(U("Iteração:"));
    BBCalcula->setEnabled(true);
    BBOrigem->setEnabled(false);
    RG1->setEnabled(true);
    LayOutTableau(n, m);
    LayOutDual(n, m);
}

// X has a heading row, n variable rows and an objective row. Slack has a heading row, then the
// objective in row 1, so restriction i sits in row i + 1: with m = 4 there are six rows and
// restriction 4 is in row 5. ShowResults relies on these positions.
void TfrmSimplex::LayOutResults(int n, int m)
{
    X->SetSize(3, n + 2);
    X->SetCells(0, 0, U("Variavel:"));
    X->SetCells(1, 0, U("Valor Ótimo:"));
    X->SetCells(2, 0, U("Custo Reduzido:"));
    for (int j = 1; j <= n; ++j) X->SetCells(0, j, VariableHeading(j));
    X->SetCells(0, n + 1, U("Valor Objetivo:"));
    Slack->SetSize(3, m + 2);
    Slack->SetCells(0, 0, U("Linha:"));
    Slack->SetCells(1, 0, U("Folga ou Excesso:"));
    Slack->SetCells(2, 0, U("Preço Dual:"));
    for (int i = 0; i <= m; ++i) Slack->SetCells(0, i + 1, RowHeading(i));
    // Blank value cells mean that no result exists yet for the current sizes.
    for (int r = 1; r <= n + 1; ++r)
        for (int c = 1; c <= 2; ++c) X->SetCells(c, r, "");
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 1; c <= 2; ++c) Slack->SetCells(c, r, "");
    for (TStringGrid* g : {X, Slack}) {
        g->SetFixedCols(1);
        g->SetFixedRows(1);
    }
}

// Grid row 1 is the objective, rows 2 to m + 1 the restrictions and row m + 2 the auxiliary
// objective; column 1 is the objective column and variable j starts in column j + 1. For n = 4 and
// m = 4 that is 6 columns by 7 rows. The headings put each Y on a row and each X on a column;
// ShowTableau replaces them with the actual basis.
void TfrmSimplex::LayOutTableau(int n, int m)
{
    q->SetSize(n + 2, m + 3);
    for (int r = 1; r <= m + 2; ++r)
        for (int c = 1; c <= n + 1; ++c) q->SetCells(c, r, "");
    q->SetCells(0, 0, U("Quadro:"));
    q->SetCells(0, 1, U("Linha Objetiva:"));
    q->SetCells(0, m + 2, U("Função Objetiva Auxiliar:"));
    q->SetCells(1, 0, U("Coluna Objetiva:"));
    for (int i = 1; i <= m; ++i) q->SetCells(0, i + 1, QStringLiteral(" Y%1").arg(i));
    for (int j = 1; j <= n; ++j) q->SetCells(j + 1, 0, QStringLiteral(" X%1").arg(j));
    q->SetFixedCols(1);
    q->SetFixedRows(1);
}

// The sizes are swapped: one dual variable U per primal restriction and one dual restriction per
// primal variable. With n = 4 and m = 5, ADual has 5 coefficient columns and 4 rows. The values
// stay blank until BBDualClick fills them.
void TfrmSimplex::LayOutDual(int n, int m)
{
    SEnDual->SetValue(m);
    SEmDual->SetValue(n);
    // Index 1 (minimise) becomes 0 (maximise) and anything else becomes 1, so a group without a
    // selection counts as maximise, as it does in BBDualClick.
    RG1Dual->SetItemIndex(RG1->ItemIndex() == 1 ? 0 : 1);
    FODual->SetSize(m + 1, 2);
    FODual->SetCells(0, 0, U("Variáveis:"));
    FODual->SetCells(0, 1, U("Coeficientes:"));
    for (int j = 1; j <= m; ++j) {
        FODual->SetCells(j, 0, QStringLiteral(" U%1").arg(j));
        FODual->SetCells(j, 1, "");
    }
    ADual->SetSize(m + 1, n + 1);
    ADual->SetCells(0, 0, U("Restrições:"));
    for (int i = 1; i <= n; ++i) ADual->SetCells(0, i, LineHeading(i));
    for (int j = 1; j <= m; ++j) ADual->SetCells(j, 0, QStringLiteral(" U%1").arg(j));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) ADual->SetCells(j, i, "");
    for (TStringGrid* g : {SDual, BDual}) {
        g->SetSize(2, n + 1);
        for (int i = 1; i <= n; ++i) {
            g->SetCells(0, i, RowHeading(i));
            g->SetCells(1, i, "");
        }
    }
    SDual->SetCells(0, 0, U("Sinal:"));
    SDual->SetCells(1, 0, SignLess() + QStringLiteral("   ") + SignGreater() + QStringLiteral("   ="));
    BDual->SetCells(0, 0, U("Termo:"));
    BDual->SetCells(1, 0, U("Valor:"));
    for (TStringGrid* g : {FODual, ADual, SDual, BDual}) {
        // With m = 0, FODual and ADual have a single column; it is then left unfixed, because a
        // grid needs at least one cell that is not fixed.
        g->SetFixedRows(g->RowCount() > 1 ? 1 : 0);
        g->SetFixedCols(g->ColCount() > 1 ? 1 : 0);
        g->ResetColWidths();
    }
}

// ---------------------------------------------------------------- the dual page

void TfrmSimplex::BBDualClick()
{
    // The dual is built from the texts in the model grids, not from Run, so it can be asked for
    // before any run. StartRun also calls this, which keeps the page in line with the model being
    // solved.
    const int n = FieldN(), m = FieldM();
    // Refused sizes return before anything is changed, so the previous dual stays on the page.
    if (!CheckSizes(n, m)) return;
    BBDual->setEnabled(false);
    PrimalTexts p(NumberFormat::Current());
    p.Variables = n;
    p.Constraints = m;
    p.Sense = RG1->ItemIndex() == 1 ? 1 : 0;
    for (int j = 1; j <= n; ++j) p.Objective.push_back(FO->CellUtf8(j, 1));
    for (int i = 1; i <= m; ++i) {
        // Pushed row by row, so the coefficient of variable j in restriction i ends up at (i - 1)
        // * n + (j - 1).
        for (int j = 1; j <= n; ++j) p.Coefficients.push_back(A->CellUtf8(j, i));
        p.Signs.push_back(S->CellUtf8(1, i));
        p.RightSides.push_back(B->CellUtf8(1, i));
    }
    const DualTexts d = BuildDual(p);
    // Must come before the loops below: it resizes and blanks the grids, and its plain U headings
    // are then overwritten by the names from BuildDual.
    LayOutDual(n, m);
    for (int j = 1; j <= m; ++j) {
        FODual->SetCells(j, 0, d.Names[static_cast<std::size_t>(j - 1)]);
        FODual->SetCells(j, 1, d.Objective[static_cast<std::size_t>(j - 1)]);
    }
    for (int i = 1; i <= n; ++i) {
        BDual->SetCells(1, i, d.RightSides[static_cast<std::size_t>(i - 1)]);
        // Every dual restriction gets the same sign; the result holds one FlipKind for all rows.
        SDual->SetCells(1, i, d.FlipKind);
        // Row-major with m columns per row: for m = 4, row 2 and column 3 give 1 * 4 + 2 = 6. The
        // cast comes first so the product is computed in size_t.
        for (int j = 1; j <= m; ++j)
            ADual->SetCells(j, i, d.Coefficients[static_cast<std::size_t>(i - 1) * m + (j - 1)]);
    }
    for (TStringGrid* g : {FODual, ADual, SDual, BDual}) g->ResetColWidths();
    BBDual->setEnabled(true);
    Application::ProcessMessages();
}

// ---------------------------------------------------------------- the run

void TfrmSimplex::ShowIteration() { lIteracao->SetCaption(U("Iteração:") + QString::number(Iteracao)); }

// Clears the outcome of an earlier click but keeps Iteracao, so a continued run shows the number
// it had reached.
void TfrmSimplex::StepBeginClick()
{
    LStatus->SetCaption(U("Inicio"));
    lResultado->SetCaption(U("Resultado:"));
    ShowIteration();
}

// Checks, reads and prepares before it locks. A refusal returns with the window untouched, and an
// exception while reading the model would leave the entry editable and Iteracao at 0, so the next
// click starts afresh.
bool TfrmSimplex::StartRun()
{
    const int n = FieldN(), m = FieldM();
    if (!CheckSizes(n, m)) return false;
    const LinearProgram model = ReadModel(n, m);
    LStatus->SetCaption(U("Inicio"));
    ShowIteration();
    BBOrigem->setEnabled(true);
    Run.PreparaQuadro(model);
    // Called while the grids still hold exactly the model just read, so the dual page describes
    // this run.
    BBDualClick();
    SetEntryEditing(false);
    for (TStringGrid* g : {X, Slack, q}) {
        g->SetOption(goEditing, false);
        g->setEnabled(true);
    }
    ComboBox1->hide();
    ComboBox1->setEnabled(false);
    // ShowResults writes into X and Slack without resizing them, so the sizes must not change
    // while the run lives.
    SEn->setEnabled(false);
    SEm->setEnabled(false);
    RG1->setEnabled(false);
    return true;
}

// Makes one pass and returns whether another may follow; false means refused sizes or a finished
// run. The first pass only prepares the tableau and sets the counter to 1, so the first real
// simplex step shows iteration 2.
bool TfrmSimplex::StepPass()
{
    // Cleared first, so that a refusal or an exception further down leaves it false and
    // StepEndClick draws nothing.
    stepMade_ = false;
    // A tableau owed by the previous pass is drawn here, before this pass changes it. If the click
    // ends first, StepEndClick draws it and cancels the debt, so it is not drawn twice.
    if (tableauOwed_) {
        tableauOwed_ = false;
        if (CBQ->Checked()) ShowTableau();
    }
    if (Iteracao == 0) {
        if (!StartRun()) return false;
        Iteracao = 1;
        tableauOwed_ = true;
    } else {
        // Read before the step, because PassoSimplex may itself move the run to phase 2; comparing
        // before and after picks out just the step that makes the change.
        const bool phase1 = !Run.InPhase2();
        Run.PassoSimplex();
        ++Iteracao;
        if (phase1 && Run.Fase2) tableauOwed_ = true;
    }
    LStatus->SetCaption(U("Em Processamento."));
    ShowIteration();
    stepMade_ = true;
    return !Run.Terminado;
}

// Only the caption changes. Run and Iteracao are kept, so the next click goes on from the same
// tableau.
void TfrmSimplex::StepStopped() { LStatus->SetCaption(U("Interrompido.")); }

void TfrmSimplex::StepEndClick()
{
    // Once after the passes of a click that no refusal or fault ended.
    if (stepMade_ && CBQ->Checked()) ShowTableau();
    // Dropped even when nothing was drawn, so the next click does not start by drawing an old
    // debt.
    tableauOwed_ = false;
    ShowIteration();
    // A click that made only part of the run skips this, and the entry stays locked for the next
    // one.
    if (Run.Terminado) ShowResults();
}

// Copies the kernel's tableau into q and renames the rows and columns after the current basis,
// which changes with each pivot.
void TfrmSimplex::ShowTableau()
{
    const int n = Run.NumVar, m = Run.NumRest;
    q->SetSize(n + 2, m + 3);
    q->SetFixedCols(1);
    q->SetFixedRows(1);
    q->SetCells(0, 0, U("Quadro:"));
    q->SetCells(0, 1, U("Linha Objetiva:"));
    q->SetCells(0, m + 2, U("Função Objetiva Auxiliar:"));
    q->SetCells(1, 0, U("Coluna Objetiva:"));
    // Indices up to n are the model's variables, higher ones the logical variables of the
    // restrictions. With n = 4, index 3 gives X3, while index 6 is logical and takes its number
    // from EntryOfLogical, which counts from 0, hence the + 1.
    auto name = [&](int v) {
        return v <= n ? QStringLiteral(" X%1").arg(v) : QStringLiteral(" Y%1").arg(Run.EntryOfLogical(v) + 1);
    };
    // Tableau columns count from 1 and match the grid columns, since column 0 of the grid holds
    // the headings.
    auto row = [&](int tableauRow, int gridRow) {
        const Extended* r = Run.Quadro[tableauRow];
        for (int c = 1; c <= n + 1; ++c) q->SetCells(c, gridRow, FormataNumero(r[c]));
    };
    row(1, 1);
    row(m + 2, m + 2);
    for (int p = 1; p <= m; ++p) {
        // Shows the rows in the order they were typed, whatever order the kernel keeps. If
        // OrdemOriginal is 0 for p = 3, tableau row 4 goes to grid row 2, the first restriction
        // row.
        const int gridRow = Run.OrdemOriginal[static_cast<std::size_t>(p - 1)] + 2;
        row(p + 1, gridRow);
        q->SetCells(0, gridRow, name(Run.Basicas[static_cast<std::size_t>(p)]));
    }
    // Shifted by one because grid column 1 is the objective column, which no variable heads.
    for (int k = 1; k <= n; ++k) q->SetCells(k + 1, 0, name(Run.NaoBasicas[static_cast<std::size_t>(k)]));
}

// Runs for each of the three outcomes, fills X and Slack, and then unlocks the entry.
void TfrmSimplex::ShowResults()
{
    const int n = Run.NumVar, m = Run.NumRest;
    const TableauResults r = Run.Results();
    X->SetCells(1, n + 1, Num(r.Objective));
    X->SetCells(2, n + 1, "");
    Slack->SetCells(1, 1, Num(r.Objective));
    // The objective row has no price of its own to look up; it gets 1, or -1 when minimising.
    Slack->SetCells(2, 1, Num(Run.Minimise ? -1 : 1));
    for (int j = 1; j <= n; ++j) {
        X->SetCells(1, j, Num(r.Value[static_cast<std::size_t>(j - 1)]));
        X->SetCells(2, j, Num(r.ReducedCost[static_cast<std::size_t>(j - 1)]));
    }
    for (int i = 1; i <= m; ++i) {
        Slack->SetCells(1, i + 1, Num(r.Slack[static_cast<std::size_t>(i - 1)]));
        Slack->SetCells(2, i + 1, Num(r.DualPrice[static_cast<std::size_t>(i - 1)]));
    }
    LStatus->SetCaption(U("Terminado (FIM)."));
    ShowIteration();
    // 0 is a finite optimum and 1 an unbounded objective; every other value is reported as no
    // solution.
    lResultado->SetCaption(Run.CasoSolucao == 0   ? U("Resultado: Solução finita foi encontrada.")
                           : Run.CasoSolucao == 1 ? U("Resultado: Função Objetivo é ilimitada.")
                                                  : U("Resultado: Nenhuma Solução atende as restrições (SEM SOLUÇAO)."));
    // The entry opens again, but Run.Terminado stays true, so RebuildAllowed keeps refusing new
    // sizes until StepRestart replaces Run.
    SetEntryEditing(true);
    ComboBox1->setEnabled(true);
    SEn->setEnabled(true);
    SEm->setEnabled(true);
    RG1->setEnabled(true);
    DefaultEntryWidths();
    X->ResetColWidths();
    Slack->ResetColWidths();
    if (CBQ->Checked()) q->ResetColWidths();
}

// StepRestartAllowed has already checked the sizes and ruled out a running loop, so the fields can
// be used directly.
void TfrmSimplex::StepRestart()
{
    const int n = FieldN(), m = FieldM();
    // Clears Terminado, while Rebuild below resets Iteracao; RebuildAllowed needs both.
    Run = TableauRun();
    RebuildEntry(n, m);
    Rebuild(n, m);
    // Rebuild does not enable the size fields that StartRun locked, so it is done here.
    SEn->setEnabled(true);
    SEm->setEnabled(true);
    RG1->setEnabled(true);
    DefaultEntryWidths();
    X->ResetColWidths();
    Slack->ResetColWidths();
}

void TfrmSimplex::lIteracaoClick() { CopiaValorDoRotulo(lIteracao); }

void TfrmSimplex::qDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                            QPainter* canvas)
{
    // Column 1, the last row and row 1 have colours of their own in every
    // state of the cell (row 1 over the last row over column 1).
    CellLook look = StateCellLook(grid->palette(), state);
    if (col == 1) look.fill = clSkyBlue;
    if (row == grid->RowCount() - 1) look.fill = clCream;
    if (row == 1) look.fill = clMoneyGreen;
    const QString text = grid->Cells(col, row);
    // Alignment is done with leading blanks: one for fixed headings, otherwise the number that
    // BlanksBeforeText works out from the font and the column width.
    const int blanks = (state & gdFixed) ? 1 : BlanksBeforeText(canvas->font(), text, grid->ColWidths(col));
    look.text = QString(blanks, QLatin1Char(' ')) + text;
    PaintCellLook(canvas, rect, look);
}
