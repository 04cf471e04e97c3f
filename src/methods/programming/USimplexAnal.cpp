/*
 * Solves a linear program in one click and reports the optimum with the sensitivity ranges of
 * costs and right sides, plus a text trace. BBCalculaClick passes Run to RunCalculation; Run
 * checks the sizes, locks the entry, reads the model into Quadro and solves it, then acts on
 * Quadro.Situacao. Only an optimum goes to ShowReport, which fills the four result grids. The
 * cleanup is registered with AtRunEnd before the solving starts, and its EndRun unlocks the window
 * and detaches Quadro from the objects of the run.
 */
#include "methods/programming/USimplexAnal.h"
#include "platform/ui/QtText.h"

#include "framework/GridRefusal.h"
#include "framework/UFuncoes.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "platform/GridLimits.h"
#include <memory>

using namespace programming;

namespace {

QString Num(Extended v) { return QString::fromStdString(FormataNumero(v)); }

const SimplexEntryDesign kDesign{
    "A", "B", "VAR#",
    "Função Objetivo (A1 * VAR#1 + A2 * VAR#2 + A3 * VAR#3 + ... + An * VAR#n)  com variáveis não negativas.",
    "Restrições: Matriz dos Coeficientes", "Termos Independentes:"};

}  // namespace

TfrmSimplexAnal::TfrmSimplexAnal(QWidget* parent) : SimplexWindow(kDesign, WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmSimplexAnal"));
    setWindowTitle(U("Programação Linear - Método Simplex"));
    SetClientSize(714, 560);
    MainTab->SetCaption(U("Principal"));

    const SensitivityRunControls run = MakeSensitivityRunControls(U("Mostra a Matriz Simplex no Texto."), false);
    LStatus = run.status;
    CBMostra = run.show;
    // Second pointers to buttons the base already made, so enabling BBCalcula enables Calcula.
    BBCalcula = Calcula;
    BBNovo = Novo;
    BBSair = Sair;

    const SensitivityGrids grids = MakeSensitivityResults(U("Resultado"), "X");
    X = grids.variables;
    Slack = grids.constraints;
    SGRHS = grids.rightSides;
    SGCR = grids.costs;

    TTabSheet* textPage = PageControl1->AddPage(U("Apresentação em Texto"), QStringLiteral("TabSheet3"));
    Memo1 = MakeTextPage(textPage);

    // Creation: 4 variables and 5 restrictions, "Minimizar", then the
    // default model.
    SEn->SetValue(4);
    SEm->SetValue(5);
    RG1->SetItemIndex(1);
    RebuildEntry(4, 5);
    RebuildWindow(4, 5);
    // Minimises 50 * VAR#1 + 80 * VAR#2 + 15 * VAR#3 + 180 * VAR#4. The first two rows are plain
    // upper limits, VAR#1 <= 2 and VAR#2 <= 1,5; the third reads 300 * VAR#1 + 1000 * VAR#2 + 10 *
    // VAR#3 + 1500 * VAR#4 >= 2500.
    WriteModel({{"50", "80", "15", "180"},
                {{"1", "0", "0", "0"},
                 {"0", "1", "0", "0"},
                 {"300", "1000", "10", "1500"},
                 {"20", "110", "10", "0"},
                 {"15", "10", "8", "48"}},
                {SignLess(), SignLess(), SignGreater(), SignGreater(), SignGreater()},
                {"2", "1,5", "2500", "200", "100"}});
    PageControl1->SetActivePageIndex(0);
}

// Also called by the constructor, after RebuildEntry and before the default model is written. The
// size fields are not enabled here; EndRun does that.
void TfrmSimplexAnal::RebuildWindow(int n, int m)
{
    LayOutResults(n, m);
    for (TStringGrid* g : {X, Slack, SGRHS, SGCR}) {
        g->SetOption(goEditing, false);
        g->setEnabled(true);
    }
    ComboBox1->setEnabled(true);
    LStatus->SetCaption(U("Inicio"));
    RG1->setEnabled(true);
    BBCalcula->setEnabled(true);
}

// Variable j and restriction i sit in rows j and i of their grids, and the objective value takes
// the extra last row of X. ShowReport writes to these same positions.
void TfrmSimplexAnal::LayOutResults(int n, int m)
{
    X->SetSize(3, n + 2);
    X->SetCells(0, 0, U("Variável:"));
    X->SetCells(1, 0, U("Valor Ótimo:"));
    X->SetCells(2, 0, U("Custo Reduzido:"));
    for (int j = 1; j <= n; ++j) X->SetCells(0, j, VariableHeading(j));
    X->SetCells(0, n + 1, U("Valor Objetivo:"));
    Slack->SetSize(4, m + 1);
    SGRHS->SetSize(6, m + 1);
    SGCR->SetSize(6, n + 1);
    const char* const slack[] = {"Linha:", "Valores RHS:", "Slack/Surplus:", "Shadow Price:"};
    for (int c = 0; c < 4; ++c) Slack->SetCells(c, 0, U(slack[c]));
    const char* const rhs[] = {"Linha:", "Inferior:", "Corrente:", "Superior:", "OutLo:", "OutUp:"};
    const char* const cr[] = {"Variável:", "Inferior:", "Corrente:", "Superior:", "InLo:", "InUp:"};
    for (int c = 0; c < 6; ++c) {
        SGRHS->SetCells(c, 0, U(rhs[c]));
        SGCR->SetCells(c, 0, U(cr[c]));
    }
    for (int i = 1; i <= m; ++i) {
        Slack->SetCells(0, i, RowHeading(i));
        SGRHS->SetCells(0, i, RowHeading(i));
    }
    for (int j = 1; j <= n; ++j) SGCR->SetCells(0, j, VariableHeading(j));
    // Clears from row 1 and column 1 on, so the headings just written survive.
    auto empty = [](TStringGrid* g, int lastCol) {
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c <= lastCol; ++c) g->SetCells(c, r, "");
    };
    empty(X, 2);
    empty(Slack, 3);
    empty(SGRHS, 5);
    empty(SGCR, 5);
    for (TStringGrid* g : {X, Slack, SGRHS, SGCR}) {
        g->SetFixedCols(1);
        // With m = 0, Slack and SGRHS consist of the heading row alone, which is then left
        // unfixed.
        g->SetFixedRows(g->RowCount() > 1 ? 1 : 0);
    }
}

void TfrmSimplexAnal::BBCalculaClick()
{
    RunCalculation([this] { Run(); });
}

void TfrmSimplexAnal::Run()
{
    // Sizes below the limits never reach the run.
    const int n = SEn->Value() < 1 ? 0 : FieldN();
    // Zero restrictions go on to CheckSizes as they are, while a negative entry is turned into -1.
    const int m = SEm->Value() < 0 ? -1 : FieldM();
    if (!CheckSizes(n, m)) return;
    // The tableau holds (m + 3) x (n + m + surpluses + 2) values.
    if (!GridFitsOrRefuse(m + 3, n + 2LL * m + 2, nullptr, U(kProblemCapMessage)))
        return;

    // The window is changed only from here on, so the refusals above can return with nothing to
    // undo.
    LStatus->SetCaption(U("Em processamento"));
    SetEntryEditing(false);
    ComboBox1->hide();
    ComboBox1->setEnabled(false);
    for (TStringGrid* g : {X, Slack}) {
        g->SetOption(goEditing, false);
        g->setEnabled(true);
    }
    SEn->setEnabled(false);
    SEm->setEnabled(false);
    RG1->setEnabled(false);

    SetTextPageFont(Memo1, CBMostra->Checked());
    Memo1->Clear();

    // The text page keeps what was written, also up to a stop or a fault.
    const auto sharedText = std::make_shared<TraceLines>();
    // The closure below holds its own share of the lines, so they are still there when it runs
    // after this method has returned or thrown. Quadro gets only a plain pointer to them.
    TraceLines& text = *sharedText;
    // Registered before the model is read, so a stop or a fault in reading or solving still shows
    // the text and unlocks the entry.
    AtRunEnd([this, sharedText] {
        ShowText(Memo1, *sharedText);
        EndRun();
    });

    text.WritelnMemo("");
    text.WritelnMemo("*** Programação Linear - Algoritmo Simplex  ***");
    text.WritelnMemo("");

    std::vector<bool> signKnown;
    const LinearProgram model = ReadModel(n, m, &signKnown);
    // Replaced before the assignments below, since it would wipe them out; nothing of the previous
    // run carries over.
    Quadro = CompleteTableau();
    Quadro.Texto = &text;
    Quadro.DumpTableaux = CBMostra->Checked();
    Quadro.RunPump = &progress_;
    AtRunStop([this] { LStatus->SetCaption(U("Interrompido.")); });
    // signKnown comes from ReadModel and goes along with the model, so the tableau is built
    // knowing which signs were recognised.
    Quadro.MontaQuadro(model, signKnown);
    Quadro.EscreveModelo();
    // The model has already been written to the text, even when building it settled the outcome.
    // In that case Situacao is no longer Running, the phases are skipped and the switch reports
    // the reason.
    if (Quadro.Situacao == Running) Quadro.ResolveFases();
    switch (Quadro.Situacao) {
    case Optimal:
        // EscreveRelatorio adds the report to the text and returns the same results as values for
        // the grids.
        ShowReport(Quadro.EscreveRelatorio());
        LStatus->SetCaption(U("Solução Encontrada. Tudo ok. Terminado (FIM)."));
        PageControl1->SetActivePageIndex(kResultPage);
        break;
    case InconsistentData:
        text.WritelnMemo("-- Dados Inconsistentes - Não houve execução --");
        LStatus->SetCaption(U("Dados Inconsistentes - Não houve execução."));
        break;
    case Unbounded:
        text.WritelnMemo("-- A Função Objetivo é ilimitada --");
        LStatus->SetCaption(U("A Função Objetivo é ilimitada."));
        break;
    case NoFeasibleSolution:
        text.WritelnMemo("-- O Problema não tem solução --");
        LStatus->SetCaption(U("O Problema não tem solução."));
        break;
    default:
        break;
    }
}

// Takes n and m from the lengths of the report's lists, not from the fields. The grids already
// have matching sizes, because the fields were locked for the whole run.
void TfrmSimplexAnal::ShowReport(const SensitivityReport& r)
{
    const int n = static_cast<int>(r.VariableLines.size()), m = static_cast<int>(r.ConstraintLines.size());
    // The flag decides: when a side has no limit, the number passed with it is ignored.
    auto end = [](bool unbounded, Extended v) { return unbounded ? U("Sem Limite") : Num(v); };
    // Index 0 stands for no variable and shows as "Nada"; 3 shows as "3".
    auto index = [](int v) { return v == 0 ? U("Nada") : QString::number(v); };
    X->SetCells(1, n + 1, Num(r.ValorObjetivo));
    X->SetCells(2, n + 1, Num(0));
    for (int j = 1; j <= n; ++j) {
        const VariableSensitivity& v = r.VariableLines[static_cast<std::size_t>(j - 1)];
        X->SetCells(1, j, Num(v.Valor));
        X->SetCells(2, j, Num(v.CustoReduzido));
        // Columns 1 to 3 give the lower end, the current cost and the upper end of the range,
        // columns 4 and 5 the indices that go with the two ends.
        SGCR->SetCells(1, j, end(v.LowerUnbounded, v.Inferior));
        SGCR->SetCells(2, j, Num(v.Current));
        SGCR->SetCells(3, j, end(v.UpperUnbounded, v.Superior));
        SGCR->SetCells(4, j, index(v.InLo));
        SGCR->SetCells(5, j, index(v.InUp));
    }
    for (int i = 1; i <= m; ++i) {
        const ConstraintSensitivity& c = r.ConstraintLines[static_cast<std::size_t>(i - 1)];
        Slack->SetCells(1, i, Num(c.RightSideValue));
        Slack->SetCells(2, i, Num(c.Slack));
        Slack->SetCells(3, i, Num(c.ShadowPrice));
        // Laid out like the cost ranges, but for the right side of restriction i.
        SGRHS->SetCells(1, i, end(c.LowerUnbounded, c.Inferior));
        SGRHS->SetCells(2, i, Num(c.Current));
        SGRHS->SetCells(3, i, end(c.UpperUnbounded, c.Superior));
        SGRHS->SetCells(4, i, index(c.OutLo));
        SGRHS->SetCells(5, i, index(c.OutUp));
    }
}

// Undoes the locking done by Run, whatever the outcome was.
void TfrmSimplexAnal::EndRun()
{
    // Quadro is a member and outlives the run, but the text lines do not, so the pointer must not
    // stay behind. The pump is likewise exchanged for one that belongs to no run.
    Quadro.Texto = nullptr;
    Quadro.RunPump = &UnwatchedRun();
    SetEntryEditing(true);
    ComboBox1->setEnabled(true);
    SEn->setEnabled(true);
    SEm->setEnabled(true);
    RG1->setEnabled(true);
    DefaultEntryWidths();
    for (TStringGrid* g : {X, Slack, SGRHS, SGCR}) g->ResetColWidths();
}
