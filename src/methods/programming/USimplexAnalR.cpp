/*
 * Builds the window in which a linear program is typed, solved by the revised simplex and shown
 * with its sensitivity ranges. A click goes through RunCalculation to Run, which clears the result
 * grids, locks the entry, copies the cells into a RevisedModel and hands it to Metodo. The trace
 * gathers in a text shared with the end-of-run callback, which puts it on the text page, calls
 * EndRun to unlock the entry and sets the status. ShowReport is reached only when the solve did
 * not throw, so a failed run leaves the result grids blank.
 */
#include "methods/programming/USimplexAnalR.h"
#include "platform/ui/QtText.h"

#include "framework/UFuncoes.h"
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <memory>

using namespace programming;

namespace {

QString Num(Extended v) { return QString::fromStdString(FormataNumero(v)); }

SimplexEntryDesign Design()
{
    SimplexEntryDesign d{
        "ASG", "BSG", "VAR#",
        "Função Objetivo (C1 * VAR#1 + C2 * VAR#2 + C3 * VAR#3 + C4 * VAR#4 + ... + Cn * VAR#n)  ->   (C):   {com "
        "variáveis não negativas}",
        "Restrições: Matriz dos Coeficientes (A)", "Termos Independentes(B):"};
    // The long caption takes two lines.
    d.ObjectiveCaptionLines = 2;
    return d;
}
const SimplexEntryDesign kDesign = Design();

}  // namespace

TfrmSimplexAnalR::TfrmSimplexAnalR(QWidget* parent)
    : SimplexWindow(kDesign, WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmSimplexAnalR"));
    setWindowTitle(U("Programação Linear - Método Simplex - Revisado"));
    SetClientSize(714, 560);
    ASG = A;
    BSG = B;
    MainTab->SetCaption(U("&Principal"));

    const SensitivityRunControls run = MakeSensitivityRunControls(U("Resolução Completa no Texto."), true);
    LStatus = run.status;
    CBMostra = run.show;
    BBCalcula = Calcula;
    BBNovo = Novo;
    BBSair = Sair;

    const SensitivityGrids grids = MakeSensitivityResults(U("&Resultado"), "XSG");
    XSG = grids.variables;
    Slack = grids.constraints;
    SGRHS = grids.rightSides;
    SGCR = grids.costs;

    // The pages are added in the order the index constants expect: entry 0, results 1, analysis 2,
    // text 3. Moving or inserting a page means changing kResultPage, kAnalysisPage and kTextPage
    // too, or Run opens the wrong one.
    TTabSheet* an = PageControl1->AddPage(U("A&nálise"), QStringLiteral("TabSheet4"));
    MakeLabel(an, U("Restrições: Matriz dos Coeficientes (A) - Valores Mínimos:"), QRect(6, 4, 700, 16), "Label11");
    SenAMin = MakeResultGrid(an, "SenAMin", QRect(4, 20, 702, 242));
    MakeLabel(an, U("Restrições: Matriz dos Coeficientes (A) - Valores Máximos:"), QRect(6, 268, 700, 16),
              "Label12");
    SenAMax = MakeResultGrid(an, "SenAMax", QRect(4, 284, 702, 242));
    for (TStringGrid* g : {SenAMin, SenAMax}) {
        SetUpGrid(g, 44, 18, -11);
        g->OnKeyPress = [this](TStringGrid*, QChar& k) { ASGKeyPress(k); };
        g->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { ASGSetEditText(s, c, r, v); };
    }

    TTabSheet* textPage = PageControl1->AddPage(U("Apresentação em &Texto"), QStringLiteral("TabSheet3"));
    Memo1 = MakeTextPage(textPage);

    // Creation: 4 variables and 3 restrictions, "Maximizar", then the
    // default model.
    SEn->SetValue(4);
    SEm->SetValue(3);
    RG1->SetItemIndex(0);
    RebuildEntry(4, 3);
    // The value cells are emptied once here because RebuildWindow keeps them. The default model is
    // written last, when the entry grids already have their size for 4 variables and 3
    // restrictions.
    LayOutResults(4, 3, true);
    RebuildWindow(4, 3);
    WriteModel({{"40", "50", "80", "110"},
                {{"1", "1", "1", "1"}, {"3", "5", "10", "15"}, {"7", "5", "3", "2"}},
                {SignLess(), SignLess(), SignLess()},
                {"15", "105", "120"}});
    PageControl1->SetActivePageIndex(0);
}

// Puts the window in its idle state for n variables and m restrictions. The result grids stay
// enabled but take no typing.
void TfrmSimplexAnalR::RebuildWindow(int n, int m)
{
    // The result grids keep what the last run wrote in their value cells.
    LayOutResults(n, m, false);
    for (TStringGrid* g : {XSG, Slack, SGRHS, SGCR, SenAMin, SenAMax}) {
        g->SetOption(goEditing, false);
        g->setEnabled(true);
    }
    ComboBox1->setEnabled(true);
    LStatus->SetCaption(U("Inicio"));
    RG1->setEnabled(true);
    BBCalcula->setEnabled(true);
}

// Sizes the six result grids and writes their headings. With empty set it also wipes the value
// cells, which Run asks for so that no figure of an earlier run stands beside a new model.
void TfrmSimplexAnalR::LayOutResults(int n, int m, bool empty)
{
    // The extra row is for the objective: with n = 4 the grid has 6 rows, the heading in row 0,
    // the variables in rows 1 to 4 and the objective value in row 5.
    XSG->SetSize(2, n + 2);
    XSG->SetCells(0, 0, U("Variável:"));
    XSG->SetCells(1, 0, U("Valor Ótimo:"));
    for (int j = 1; j <= n; ++j) XSG->SetCells(0, j, VariableHeading(j));
    XSG->SetCells(0, n + 1, U("Valor Objetivo:"));
    Slack->SetSize(4, m + 1);
    SGRHS->SetSize(4, m + 1);
    SGCR->SetSize(4, n + 1);
    const char* const slack[] = {"Linha:", "Valores RHS:", "Slack/Surplus:", "Shadow Price:"};
    const char* const rhs[] = {"Linha:", "Inferior:", "Corrente:", "Superior:"};
    const char* const cr[] = {"Variável:", "Inferior:", "Corrente:", "Superior:"};
    for (int c = 0; c < 4; ++c) {
        Slack->SetCells(c, 0, U(slack[c]));
        SGRHS->SetCells(c, 0, U(rhs[c]));
        SGCR->SetCells(c, 0, U(cr[c]));
    }
    for (int i = 1; i <= m; ++i) {
        Slack->SetCells(0, i, RowHeading(i));
        SGRHS->SetCells(0, i, RowHeading(i));
    }
    for (int j = 1; j <= n; ++j) SGCR->SetCells(0, j, VariableHeading(j));
    for (TStringGrid* g : {SenAMin, SenAMax}) {
        g->SetSize(n + 1, m + 1);
        g->SetCells(0, 0, U("Restrições:"));
        for (int i = 1; i <= m; ++i) g->SetCells(0, i, LineHeading(i));
        for (int j = 1; j <= n; ++j) g->SetCells(j, 0, VariableHeading(j));
    }
    if (empty)
        for (TStringGrid* g : {XSG, Slack, SGRHS, SGCR, SenAMin, SenAMax})
            for (int r = 1; r < g->RowCount(); ++r)
                for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, "");
    for (TStringGrid* g : {XSG, Slack, SGRHS, SGCR, SenAMin, SenAMax}) {
        // Fixed rows and columns are set once the sizes are final. A grid that has only its
        // heading row, as with m = 0, gets no fixed row.
        g->SetFixedCols(1);
        g->SetFixedRows(g->RowCount() > 1 ? 1 : 0);
    }
}

void TfrmSimplexAnalR::BBCalculaClick()
{
    RunCalculation([this] { Run(); });
}

// The size check comes before anything is locked, so its early return leaves the window usable.
// The end-of-run callback is registered before the model is read and solved, so that a failure
// there still ends in EndRun.
void TfrmSimplexAnalR::Run()
{
    // Sizes below the limits never reach the run.
    const int n = FieldN(), m = FieldM();
    if (!CheckSizes(n, m)) return;

    LStatus->SetCaption(U("Em processamento"));
    LayOutResults(n, m, true);
    SetEntryEditing(false);
    // EndRun enables ComboBox1 again but does not show it.
    ComboBox1->hide();
    ComboBox1->setEnabled(false);
    for (TStringGrid* g : {XSG, Slack}) {
        g->SetOption(goEditing, false);
        g->setEnabled(true);
    }
    SEn->setEnabled(false);
    SEm->setEnabled(false);
    RG1->setEnabled(false);
    SetTextPageFont(Memo1, CBMostra->Checked());
    Memo1->Clear();

    // The text and a failure's message outlive the run: its end shows them.
    const auto sharedText = std::make_shared<TraceLines>();
    const auto failureText = std::make_shared<QString>();
    TraceLines& text = *sharedText;
    QString& failure = *failureText;
    // The callback captures the shared pointers and not the references text and failure, which are
    // gone once Run has returned or thrown.
    AtRunEnd([this, sharedText, failureText] {
        ShowText(Memo1, *sharedText);
        EndRun();
        // A failed or stopped run does not read as a finished one.
        LStatus->SetCaption(!failureText->isEmpty()      ? *failureText
                            : Metodo.Stopped ? U("Interrompido.")
                                                  : U("Terminado (FIM)."));
    });

    text.WritelnMemo("");
    text.WritelnMemo("*** Programação Linear - Algoritmo Simplex  ***");
    text.WritelnMemo("");
    PageControl1->SetActivePageIndex(kTextPage);

    std::vector<bool> known;
    const LinearProgram p = ReadModel(n, m, &known);
    RevisedModel model(NumberFormat::Current());
    model.n = n;
    model.m = m;
    // Item 0 of RG1, the "Maximizar" chosen at creation, gives 1; the other choice gives -1.
    model.Sentido = RG1->ItemIndex() == 0 ? 1 : -1;
    model.C = p.Objective;
    model.A = p.Coefficients;
    model.B = p.RightSides;
    // A row is coded 1 for <=, -1 for >= and 0 for =. A row that ReadModel leaves marked as not
    // known is also 0 and so looks like an equation here.
    for (int i = 0; i < m; ++i)
        model.Sinal.push_back(!known[static_cast<std::size_t>(i)] ? 0
                              : p.Kinds[static_cast<std::size_t>(i)] == ConstraintKind::LessEqual ? 1
                              : p.Kinds[static_cast<std::size_t>(i)] == ConstraintKind::Equal     ? 0
                                                                                                  : -1);
    // The kinds are counted over the sign grid as it stands.
    for (int i = 1; i < S->RowCount(); ++i) {
        const QString s = S->Cells(1, i).trimmed();
        if (s == SignGreater()) ++model.G;
        else if (s == SignEqual()) ++model.E;
        else if (s == SignLess()) ++model.L;
    }
    model.Complete = CBMostra->Checked();

    // A fresh object drops the state and report of the last run, so the trace target and the pump
    // have to be set after this line.
    Metodo = RevisedSimplex();
    Metodo.Texto = &text;
    Metodo.RunPump = &progress_;
    try {
        Metodo.SimplexRevisado(model);
    } catch (const RevisedSimplexError& e) {
        // The message is stored before the rethrow because the end-of-run callback sees
        // failureText and not the exception. A non-empty text becomes the status caption.
        failure = QString::fromUtf8(e.what());
        throw Exception(e.what());
    }
    ShowReport(Metodo.Report, n, m);
    // Not reached after a failure, so the text page with the trace stays in front.
    PageControl1->SetActivePageIndex(kResultPage);
}

// The report is indexed from 1, like the rows of the grids. Without Reported nothing is written,
// and without Analysed the range grids keep the blanks Run gave them.
void TfrmSimplexAnalR::ShowReport(const RevisedReport& r, int n, int m)
{
    if (!r.Reported) return;
    for (int j = 1; j <= n; ++j) XSG->SetCells(1, j, Num(r.Valor[static_cast<std::size_t>(j)]));
    XSG->SetCells(1, n + 1, Num(r.Objective));
    for (int i = 1; i <= m; ++i) {
        // The cell text is copied instead of a formatted number, so the column reads just as the
        // entry grid does. The "Corrente:" columns below are filled the same way.
        Slack->SetCells(1, i, BSG->Cells(1, i));
        Slack->SetCells(2, i, Num(r.Slack[static_cast<std::size_t>(i)]));
        Slack->SetCells(3, i, Num(r.Dual[static_cast<std::size_t>(i)]));
    }
    if (!r.Analysed) return;
    for (int j = 1; j <= n; ++j) {
        SGCR->SetCells(1, j, Num(r.CostLower[static_cast<std::size_t>(j)]));
        SGCR->SetCells(2, j, FO->Cells(j, 1));
        SGCR->SetCells(3, j, Num(r.CostUpper[static_cast<std::size_t>(j)]));
    }
    for (int g = 1; g <= m; ++g) {
        SGRHS->SetCells(1, g, Num(r.RightSideLower[static_cast<std::size_t>(g)]));
        SGRHS->SetCells(2, g, BSG->Cells(1, g));
        SGRHS->SetCells(3, g, Num(r.RightSideUpper[static_cast<std::size_t>(g)]));
        for (int j = 1; j <= n; ++j) {
            SenAMin->SetCells(j, g, Num(r.CoefficientMin[g][j]));
            SenAMax->SetCells(j, g, Num(r.CoefficientMax[g][j]));
        }
    }
}

void TfrmSimplexAnalR::EndRun()
{
    // Metodo is a member and outlives the run, so its pointer to the run's text is cleared and its
    // pump is replaced before the window is used again.
    Metodo.Texto = nullptr;
    Metodo.RunPump = &UnwatchedRun();
    SetEntryEditing(true);
    ComboBox1->setEnabled(true);
    SEn->setEnabled(true);
    SEm->setEnabled(true);
    RG1->setEnabled(true);
    for (TStringGrid* g : {FO, ASG, BSG, S, XSG, Slack, SGRHS, SGCR, SenAMin, SenAMax}) {
        g->ResetColWidths();
        g->ResetRowHeights();
    }
}
