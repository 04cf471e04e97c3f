/*
 * Solves A.X = B by a direct method, one step per pass, and offers three more calculations on the
 * same system: the LU factors, the normalized determinant and the refinement of a solution.
 * StepPass starts run_ from the typed grids, then advances it and shows what the step put out.
 * While run_ is started, the other pages take the order, A and B from it through Source; otherwise
 * they read the field and the grids. A finished run with a solution also fills the LU and
 * conditioning pages if CBQ is checked. StepRestart puts the original entries back and resets the
 * run.
 */
#include "methods/linear/USistemas.h"
#include "framework/GridTableSink.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"

using namespace linear;

namespace {

const char* const kInvalidOrder = "Ordem da Matriz deve ser maior que 01.";

}  // namespace

TfrmSistemas::TfrmSistemas(QWidget* parent)
    : StepWindowOn<MatrixWindow>(StepControls{"BBCalcula", "BBOrigem", "cBPasso", "&Reinicia", false, false},
                                 parent)
{
    setObjectName(QStringLiteral("frmSistemas"));
    setWindowTitle(U("Método Direto para Resolução de Sistemas Lineares"));
    SetHelpContext(190);
    SetClientSize(719, 435);
    QWidget* p = MainTab;

    MakeLabel(p, U("Ordem do Sistema:"), QRect(8, 12, 104, 16), "Label1");
    SEn = MakeOrderField(p, "SEn", QRect(114, 8, 60, 22), 3, 11);
    SetControlHint(SEn, U("Número de Equações ou\r\nNúmero de Variáveis  ou\r\nNúmero de Incógnitas."));
    SetControlShowHint(SEn, true);
    SEn->OnExit = [this](QObject*) { Guarded([this] { SEnExit(); }); };
    TLabel* l6 = MakeLabel(p, U("A.X=B"), QRect(190, 8, 70, 22), "Label6");
    QFont bold = MakeFont(QStringLiteral("Arial"), -16);
    bold.setBold(true);
    l6->setFont(bold);
    RG1 = new TRadioGroup(p);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("&Escolha o Método Direto:"));
    RG1->setGeometry(270, 0, 441, 46);
    // The order of the items matters: StartRun casts the index straight to DirectMethod, and
    // LuBody takes index 2 and above as the pivoting methods.
    RG1->SetItems({U("Jordan"), U("Gauss"), U("Pivotação Parcial"), U("Pivotação Completa")});
    RG1->SetColumns(4);

    MakeLabel(p, U("Matriz A"), QRect(8, 48, 120, 16), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(8, 64, 350, 172), true, U("Matriz Quadrada dos Coeficientes."));
    MakeLabel(p, U("Matriz X"), QRect(364, 48, 120, 16), "Label3");
    X = MakeMatrixGrid(p, "X", QRect(364, 64, 160, 172), false, U("Matriz Coluna das Incógnitas.\r\nResultado."), 36);
    MakeLabel(p, U("Matriz B"), QRect(530, 48, 120, 16), "Label5");
    B = MakeMatrixGrid(p, "B", QRect(530, 64, 181, 172), true, U("Matriz Coluna de Termos Independentes."));
    MakeLabel(p, U("Transformações Elementares:"), QRect(8, 240, 200, 16), "Label4");
    ListBox1 = new TMemo(p);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 256, 450, 150);
    ListBox1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    ListBox1->SetReadOnly(true);
    SetControlHint(ListBox1, U("Operações Realizadas (Passo a Passo)."));
    SetControlShowHint(ListBox1, true);

    PlaceStepControl(cBPasso, p, QRect(468, 244, 240, 18));
    CBQ = MakeCheckBox(p, "CBQ", U("Constroi o Quadro de Gauss"), QRect(468, 264, 240, 18), true);
    LStatus = MakeLabel(p, U("Inicio"), QRect(468, 286, 243, 16), "LStatus");
    LDet = MakeResultLabel(p, "LDet", U("Valor do Determinante de A ="), QRect(468, 304, 243, 16));
    LPivo = MakeResultLabel(p, "LPivo", U("Pivo ="), QRect(468, 322, 243, 16));
    // These are buttons the base window already made, given this window's names, places and texts;
    // Passo is the one that drives the steps, so no click handler is attached here.
    BBCalcula = Passo;
    BBCalcula->setText(U("&Calcula"));
    BBCalcula->setGeometry(468, 346, 118, 26);
    PlaceStepControl(BBOrigem, p, QRect(592, 346, 118, 26));
    BBNovo = Novo;
    BBNovo->setObjectName(QStringLiteral("BBNovo"));
    BBNovo->setGeometry(468, 378, 118, 26);
    BBSair = Sair;
    BBSair->setObjectName(QStringLiteral("BBSair"));
    BBSair->setGeometry(592, 378, 118, 26);

    // Page "Quadro de &Gauss".
    TTabSheet* pq = PageControl1->AddPage(U("Quadro de &Gauss"), QStringLiteral("TabSheet2"));
    q = MakeMatrixGrid(pq, "q", QRect(0, 0, 711, 405), false);
    SetControlShowHint(q, false);
    q->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        qDrawCell(g, c, r, rc, st, pt);
    };

    // Page "&Decomposição LU".
    TTabSheet* plu = PageControl1->AddPage(U("&Decomposição LU"), QStringLiteral("TabSheet3"));
    MakeLabel(plu,
              U("U.X = D   =>   (P.L). U.X = (P.L).D  =>  A.X = B    logo:  P.L.U = A   e  P.L.D = B"),
              QRect(8, 6, 700, 16), "Label7");
    MakeLabel(plu, U("Matriz P - Permutação"), QRect(8, 28, 200, 16), "Label8");
    MakeLabel(plu, U("Matriz L"), QRect(244, 28, 200, 16), "Label9");
    MakeLabel(plu, U("Matriz U"), QRect(480, 28, 200, 16), "Label10");
    mP = MakeMatrixGrid(plu, "mP", QRect(8, 44, 230, 300), false);
    mL = MakeMatrixGrid(plu, "mL", QRect(244, 44, 230, 300), false);
    mU = MakeMatrixGrid(plu, "mU", QRect(480, 44, 230, 300), false);
    LMetodoLU = MakeLabel(plu, U("Método:"), QRect(8, 354, 400, 16), "LMetodoLU");
    BBLU = MakeButton(plu, "BBLU", U("&Calcula"), QRect(480, 350, 112, 26), [this] { BBLUClick(); });
    // The stop buttons of the three extra pages share BBPareClick. Each is enabled by the body of
    // its own calculation and starts out disabled.
    BBPare = MakeButton(plu, "BBPare", U("&Pare"), QRect(598, 350, 112, 26), [this] { BBPareClick(); });

    // Page "&Mal Condicionamento".
    TTabSheet* pc = PageControl1->AddPage(U("&Mal Condicionamento"), QStringLiteral("TabSheet4"));
    TGroupBox* g = MakeGroup(pc, U("Fórmula:"), QRect(8, 4, 700, 190), "GroupBox1");
    Memo1 = new TMemo(g);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 18, 684, 164);
    Memo1->SetReadOnly(true);
    Memo1->setFont(MakeFont(QStringLiteral("Courier New"), -11));
    // By this formula the matrix with rows (3, 4) and (0, 5) has det = 15, G1 = 5 and G2 = 5, so
    // its normalized determinant is 15 / 25 = 0.6.
    Memo1->SetLines({U("                                   det(A)"),
                     U("det( Norm A )= -----------------------------------"),
                     U("                        (G1 . G2 . G3 . ...  Gn)"), QString(), QString(),
                     U("Gi = ( Ai1  ^2   + Ai2    ^2   + Ai3   ^2 +  ...  +  Ain   ^2 )  ^   (1/2)   com i=1,2,3,..,n"),
                     QString(), U("Se o determinante normalizado for sensivelmente menor que a unidade,"),
                     U("                         o sistema será mal condicionado.")});
    lDetA = MakeResultLabel(pc, "lDetA", U("Determinante de A -> det(A):"), QRect(8, 206, 700, 16));
    LDetNA = MakeResultLabel(pc, "LDetNA", U("Determinante Normalizado de A -> det(Norm A):"),
                             QRect(8, 228, 700, 16));
    lConclusao = MakeLabel(pc, U("Conclusão:"), QRect(8, 250, 700, 16), "lConclusao");
    BBCondicionamento = MakeButton(pc, "BBCondicionamento", U("&Calcula"), QRect(480, 280, 112, 26),
                                   [this] { BBCondicionamentoClick(); });
    BBPareCond = MakeButton(pc, "BBPareCond", U("&Pare"), QRect(598, 280, 112, 26), [this] { BBPareClick(); });

    // Page "&Refinamento de Soluções".
    TTabSheet* pr = PageControl1->AddPage(U("&Refinamento de Soluções"), QStringLiteral("TabSheet5"));
    MakeLabel(pr, U("Soluções (X):"), QRect(8, 4, 200, 16), "Label11");
    MakeLabel(pr, U("Resíduos (R):"), QRect(244, 4, 200, 16), "Label12");
    MakeLabel(pr, U("Acréscimo (D):"), QRect(480, 4, 200, 16), "Label13");
    SGX = MakeMatrixGrid(pr, "SGX", QRect(8, 20, 230, 250), false, QString(), 36);
    SGR = MakeMatrixGrid(pr, "SGR", QRect(244, 20, 230, 250), false, QString(), 36);
    SGD = MakeMatrixGrid(pr, "SGD", QRect(480, 20, 230, 250), false, QString(), 36);
    MakeLabel(pr, U("R = B - A . X      |    A.D = R    |    X(n+1) = X(n) + D"), QRect(8, 276, 460, 16), "Label14");
    MakeLabel(pr, U("A . X(n+1) = B  => A.[ X(n) + D ] = B  => A.X(n) + A.D = B  => A.D = B- A.X(n)  => A.D = R"),
              QRect(8, 296, 700, 16), "Label15");
    MakeLabel(pr, U("Usando o Método da Pivotação Completa que reduz o erro de arrendondamento."),
              QRect(8, 316, 500, 16), "Label16");
    MakeLabel(pr, U("Iteração:"), QRect(8, 352, 60, 16), "Label17");
    SEIter = MakeOrderField(pr, "SEIter", QRect(70, 348, 64, 22), 0, 11);
    // Read-only because it is the iteration counter itself: RefinementBody reads it to find the
    // next iteration and writes it back.
    SEIter->SetReadOnly(true);
    BBRefinamento = MakeButton(pr, "BBRefinamento", U("&Calcula"), QRect(362, 346, 112, 26),
                               [this] { BBRefinamentoClick(); });
    BBReiniciaRef = MakeButton(pr, "BBReiniciaRef", U("&Reinicia"), QRect(480, 346, 112, 26),
                               [this] { BBReiniciaRefClick(); });
    BBPareRef = MakeButton(pr, "BBPareRef", U("&Pare"), QRect(598, 346, 112, 26), [this] { BBPareClick(); });

    // Creation.
    ListBox1->Clear();
    // The layouts come last because they write into grids of all the pages, which must exist by
    // now. BBReiniciaRefClick, at the end, takes its order from SEn, as no run has started.
    LayoutSystem(3);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) A->SetCells(j, i, "");
        B->SetCells(1, i, "");
        X->SetCells(1, i, "");
    }
    LStatus->SetCaption(U("Inicio"));
    LPivo->SetCaption(U("Pivo ="));
    RG1->setEnabled(true);
    LDet->SetCaption(U("Valor do Determinante de A ="));
    RG1->SetItemIndex(1);
    BBCalcula->setEnabled(true);
    BBOrigem->setEnabled(false);
    BBPare->setEnabled(false);
    BBPareCond->setEnabled(false);
    LayoutGaussTable(3, false);
    LayoutLu(3);
    BBReiniciaRefClick();
}

// Gives the three grids room for order n and one heading row and column. The loop writes just the
// captions of X; callers that need blank or restored data cells write them afterwards.
void TfrmSistemas::LayoutSystem(int n)
{
    A->setEnabled(true);
    B->setEnabled(true);
    X->setEnabled(true);
    A->SetSize(n + 1, n + 1);
    B->SetSize(2, n + 1);
    X->SetSize(2, n + 1);
    WriteHeaders(A, U("Matriz"));
    WriteHeaders(B, U("Matriz"));
    X->SetCells(0, 0, U("Matriz"));
    X->SetCells(1, 0, U("Coluna:1"));
    for (int i = 1; i <= n; ++i) X->SetCells(0, i, U("X") + QString::number(i) + U(" :"));
    A->SetCurrent(1, 1);
    B->SetCurrent(1, 1);
}

// Lays out the first block of the Gauss table: for n = 3, 7 columns by 4 rows, with the row
// caption in column 0. Later rows are the run's to add, which is why StartRun checks the greatest
// height beforehand.
void TfrmSistemas::LayoutGaussTable(int n, bool widths)
{
    q->SetSize(n + 4, n + 1);
    const std::vector<std::string> h = GaussTableHeaders(n);
    // GaussTableHeaders must return at least n + 4 texts, one per column, since the index is not
    // checked.
    for (int c = 0; c < n + 4; ++c) q->SetCells(c, 0, h[static_cast<size_t>(c)]);
    for (int i = 1; i <= n; ++i) {
        q->SetCells(0, i, GaussRowCaption(i));
        for (int c = 1; c <= n + 3; ++c) q->SetCells(c, i, "");
    }
    q->SetCurrent(2, 1);
    if (widths) DefaultSizes(q, false);
}

// Sizes and blanks the P, L and U grids, so that factors of an earlier system do not stay on view
// while new ones are calculated. The corner texts are matched to the grids by position in the two
// lists.
void TfrmSistemas::LayoutLu(int n)
{
    const char* corners[] = {"Matriz P", "Matriz L", "Matriz U"};
    int k = 0;
    for (TStringGrid* g : {mP, mL, mU}) {
        g->SetSize(n + 1, n + 1);
        WriteHeaders(g, U(corners[k++]));
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) g->SetCells(c, r, "");
        DefaultSizes(g, false);
    }
}

// Puts the three refinement grids back to a heading column and one blank iteration column. For n =
// 3 there are 5 rows: the headings, three lines and the sum in row 4. An order of 0 is accepted
// and leaves the headings and the sum row.
void TfrmSistemas::LayoutRefinement(int n)
{
    const char* titles[] = {"Vetor X", "Vetor R", "Vetor D"};
    int k = 0;
    for (TStringGrid* g : {SGX, SGR, SGD}) {
        g->SetSize(2, n + 2);
        g->SetCells(0, 0, U(titles[k++]));
        g->SetCells(1, 0, U("Iteração:0"));
        for (int r = 1; r <= n + 1; ++r) {
            g->SetCells(0, r, U("Linha:") + QString::number(r));
            g->SetCells(1, r, "");
        }
        // Replaces the line caption that the loop has just written in the last row.
        g->SetCells(0, n + 1, U("Soma:"));
        g->SetColWidths(0, g->DefaultColWidth());
        g->SetColWidths(1, g->DefaultColWidth());
    }
}

// A refused order returns the focus to the field and leaves the grids as they are; an accepted one
// resizes A, B and X at once. The other pages are laid out by their own calculations.
void TfrmSistemas::SEnExit()
{
    const long long n = FieldOrder(SEn);
    if (n < 1) {
        ShowMessage(U(kInvalidOrder));
        SEn->setFocus();
        return;
    }
    // The largest grid of the window is the Gauss table, n + 1 rows of n + 4.
    if (!SizeFits(n + 4, n + 1)) {
        SEn->setFocus();
        return;
    }
    LayoutSystem(static_cast<int>(n));
    BBCalcula->setEnabled(true);
}

// Shows what one step put out. Memo lines are appended, so the list grows until StepRestart clears
// it, while a caption whose value is absent keeps its previous text.
void TfrmSistemas::Apply(const DirectStepOutput& out)
{
    for (const std::string& l : out.memo) ListBox1->Add(U(l));
    if (out.status) LStatus->SetCaption(U(*out.status));
    if (out.pivot) LPivo->SetCaption(U(*out.pivot));
    if (out.determinant) LDet->SetCaption(U(*out.determinant));
}

// Checks everything that can refuse the run before changing any grid or caption, so after false
// the window still shows what it did before the click.
bool TfrmSistemas::StartRun()
{
    const long long order = FieldOrder(SEn);
    if (order < 1) {
        ShowMessage(U(kInvalidOrder));
        return false;
    }
    if (!SizeFits(order + 4, order + 1)) return false;
    const int n = static_cast<int>(order);
    // With no method selected the index is negative and Gauss, index 1, is used.
    const DirectMethod method = static_cast<DirectMethod>(RG1->ItemIndex() < 0 ? 1 : RG1->ItemIndex());
    const bool table = CBQ->Checked();
    // The table can grow past its first n + 1 rows, so its greatest height for this method is
    // tested now and not in the middle of a run.
    if (table && !SizeFits(n + 4, GaussTableMaxRows(n, method))) return false;
    // The grids follow the field's order when it was changed and not left.
    if (A->ColCount() != n + 1 || A->RowCount() != n + 1 || B->RowCount() != n + 1) LayoutSystem(n);
    LStatus->SetCaption(U("Inicio"));
    LPivo->SetCaption(U("Pivo ="));
    LDet->SetCaption(U("Valor do Determinante de A ="));
    BBOrigem->setEnabled(true);
    if (table) LayoutGaussTable(n, false);
    GridTableSink a(A), b(B), x(X), t(q);
    // The run receives the cell texts of A (n by n) and B (1 by n), both blocks starting at column
    // 1, row 1, past the headings. The sinks let it write to the four grids.
    run_.Start(n, method, BlockTexts(A, 1, 1, n, n), BlockTexts(B, 1, 1, 1, n), table, {a, b, x, t});
    return true;
}

// Makes one step and returns true while more remain. False means either that the run is finished
// or that it could not start; stepMade_ is true in the first case and false in the second.
bool TfrmSistemas::StepPass()
{
    stepMade_ = false;
    if (!run_.Started() && !StartRun()) return false;
    A->setEnabled(true);
    B->setEnabled(true);
    X->setEnabled(true);
    // The entries, the method and the order stay locked from the first step on, because the run
    // goes by what it was started with. StepRestart unlocks them.
    A->SetOption(goEditing, false);
    B->SetOption(goEditing, false);
    RG1->setEnabled(false);
    SEn->setEnabled(false);
    DirectStepOutput out;
    GridTableSink a(A), b(B), x(X), t(q);
    try {
        run_.Step(CBQ->Checked(), NumberFormat::Current(), {a, b, x, t}, out);
    } catch (...) {
        // Shows what the step had put out before it failed, then lets the exception go on to the
        // caller.
        Apply(out);
        throw;
    }
    Apply(out);
    if (run_.Concluido()) {
        A->setEnabled(true);
        B->setEnabled(true);
        X->setEnabled(true);
        ListBox1->setEnabled(true);
        // The extra pages are filled only for a system that was solved, and only with the Gauss
        // table wanted. Both bodies find the run started, so they work on its saved A and not on
        // the grid.
        if (run_.HasSolution() && CBQ->Checked()) {
            LuBody();
            CondBody();
        }
    }
    // Set last, so that a step that throws leaves it false.
    stepMade_ = true;
    return !run_.Concluido();
}

// The columns are fitted once, when the run is over, and not after each click of a run still
// going.
void TfrmSistemas::StepEndClick()
{
    if (run_.Concluido()) {
        DefaultSizes(A, false);
        DefaultSizes(B, false);
        DefaultSizes(X, false);
        if (CBQ->Checked()) DefaultSizes(q, false);
    }
}

// Rebuilds the system as it was before the run. The order and the original A and B come from run_,
// since the steps are given sinks that write over the grids; everything needed from it must
// therefore be read before Reset.
void TfrmSistemas::StepRestart()
{
    const int n = run_.OrdemExec();
    SEn->SetValue(n);
    SEn->setEnabled(true);
    LayoutSystem(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) A->SetCells(j, i, ShortestText(run_.MatAOriginal(i, j)));
        B->SetCells(1, i, ShortestText(run_.VetBOriginal(i)));
        X->SetCells(1, i, "");
    }
    LStatus->SetCaption(U("Inicio"));
    LPivo->SetCaption(U("Pivo ="));
    RG1->setEnabled(true);
    LDet->SetCaption(U("Valor do Determinante de A ="));
    ListBox1->setEnabled(true);
    ListBox1->Clear();
    A->SetOption(goEditing, true);
    B->SetOption(goEditing, true);
    // X holds results, so it stays closed to typing while A and B open again.
    X->SetOption(goEditing, false);
    run_.Reset();
    LayoutGaussTable(n, true);
    DefaultSizes(A, true);
    DefaultSizes(B, true);
    DefaultSizes(X, true);
}

// Supplies the system to the LU, conditioning and refinement pages: the run's saved copy once it
// has started, otherwise the grids. Pass a null b when only A is needed. On false the outputs must
// not be used; the user has been told of an order below 1.
bool TfrmSistemas::Source(int& n, Matrix& a, std::vector<Extended>* b)
{
    const long long order = run_.Started() ? run_.OrdemExec() : FieldOrder(SEn);
    if (order < 1) {
        ShowMessage(U(kInvalidOrder));
        return false;
    }
    if (!SizeFits(order + 4, order + 1)) return false;
    n = static_cast<int>(order);
    if (run_.Started()) {
        a = run_.SavedA();
        if (b) *b = run_.SavedB();
        return true;
    }
    a = Matrix(n, n);
    if (b) b->assign(static_cast<size_t>(n), 0);
    // Column i of A, then row i of B, for i = 1 .. n.
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) a(i - 1, j - 1) = ReadCell(A, j, i);
        if (b) (*b)[static_cast<size_t>(j - 1)] = ReadCell(B, 1, j);
    }
    return true;
}

void TfrmSistemas::LuBody()
{
    // Its own part of a click: the direct run calls it after solving.
    RunPart([this] {
        int n = 0;
        Matrix a;
        if (!Source(n, a, nullptr)) return;
        LMetodoLU->SetCaption(U("Método: Inicio"));
        BBPare->setEnabled(true);
        // Registered right after the button is enabled and before the factorization, so that the
        // end of the run finds it in place.
        AtRunEnd([this] { BBPare->setEnabled(false); });
        LayoutLu(n);
        const int rule = RG1->ItemIndex();
        AtRunStop([this] { LMetodoLU->SetCaption(U("Método:")); });
        // Both pivoting methods, indices 2 and 3, factor with partial pivoting, as the result has
        // just a row permutation P. Jordan and Gauss use the zero-avoiding rule.
        const LuFactors f = LuFactor(a, rule >= 2 ? LuRule::Partial : LuRule::ZeroAvoiding, RunContract());
        LMetodoLU->SetCaption(U("Método:"));
        // The factors are written only after this test, so a failure leaves the three grids blank
        // from LayoutLu.
        if (!f.ok) throw Exception("Não foi possível fazer a decomposição LU do sistema.");
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                mP->SetCells(c + 1, r + 1, "0");
                mL->SetCells(c + 1, r + 1, FormataNumero(f.L(r, c)));
                mU->SetCells(c + 1, r + 1, FormataNumero(f.U(r, c)));
            }
        // perm[k] is the row of A that became row k of L.U, so column k of P has its 1 there. With
        // perm = {2, 0, 1} the ones stand in rows 3, 1 and 2 of columns 1, 2 and 3, which makes
        // P.L.U = A.
        for (int k = 0; k < n; ++k) mP->SetCells(k + 1, f.perm[static_cast<size_t>(k)] + 1, "1");
        LMetodoLU->SetCaption(rule >= 2 ? U("Método da Pivotação Parcial.  <FIM>.") : U("Método de Gauss.  <FIM>."));
    });
}

// The button runs LuBody in a Frame of its own; at the end of a direct run StepPass calls the same
// body inside the click already in progress.
void TfrmSistemas::BBLUClick()
{
    Frame(BBLU, [this] { LuBody(); });
}

void TfrmSistemas::CondBody()
{
    // Its own part of a click: the direct run calls it after solving.
    RunPart([this] {
        int n = 0;
        Matrix a;
        if (!Source(n, a, nullptr)) return;
        // The captions lose their old values first, so a stopped calculation does not leave the
        // numbers of an earlier matrix beside its message.
        lDetA->SetCaption(U("Determinante de A -> det(A):"));
        LDetNA->SetCaption(U("Determinante Normalizado de A -> det(Norm A):"));
        lConclusao->SetCaption(U("Conclusão:"));
        BBPareCond->setEnabled(true);
        AtRunEnd([this] { BBPareCond->setEnabled(false); });
        AtRunStop([this] { lConclusao->SetCaption(U("Conclusão: Cálculo Interrompido no meio.")); });
        const ConditioningResult r = NormalizedDeterminant(a, RunContract());
        lDetA->SetCaption(U("Determinante de A -> det(A):") + U(FormataNumero(r.det)));
        LDetNA->SetCaption(U("Determinante Normalizado de A -> det(Norm A):") + U(FormataNumero(r.detNorm)));
        lConclusao->SetCaption(U(ConclusionText(r.verdict)));
    });
}

void TfrmSistemas::BBCondicionamentoClick()
{
    Frame(BBCondicionamento, [this] { CondBody(); });
}

// Starts the refinement again at iteration 0 for the current order. It shows no message for a bad
// order, since the constructor and RefinementBody call it too; it falls back to 0.
void TfrmSistemas::BBReiniciaRefClick()
{
    BBRefinamento->setEnabled(true);
    BBPareRef->setEnabled(false);
    BBReiniciaRef->setEnabled(true);
    SEIter->SetValue(0);
    long long n = run_.Started() ? run_.OrdemExec() : FieldOrder(SEn);
    if (n < 1) n = 0;
    // The blank layout has 2 columns by n + 2 rows, so n + 2 may be at most half the cell limit.
    if (n + 2 > kMaxGridCells / 2) n = 0;
    refOrder_ = static_cast<int>(n);
    LayoutRefinement(static_cast<int>(n));
}

// Makes one refinement iteration and writes it into column k of the X, R and D grids, leaving the
// earlier columns for comparison. finished is set on the last line alone, so a refusal or an
// exception leaves the caller's false.
void TfrmSistemas::RefinementBody(bool& finished)
{
    int n = 0;
    Matrix a;
    std::vector<Extended> b;
    const long long order = run_.Started() ? run_.OrdemExec() : FieldOrder(SEn);
    if (order < 1) {
        ShowMessage(U(kInvalidOrder));
        return;
    }
    // A new order starts again at iteration 1.
    if (order != refOrder_) BBReiniciaRefClick();
    // Read after the possible restart above, which puts the counter back to 0. For order 3 the
    // second iteration needs 3 columns by 5 rows.
    const long long k = FieldOrder(SEIter) + 1;
    if (!SizeFits(k + 1, order + 2)) return;
    BBPareRef->setEnabled(true);
    BBReiniciaRef->setEnabled(false);
    // The first iteration clears the columns left by an earlier series.
    if (k == 1) LayoutRefinement(static_cast<int>(order));
    SEIter->SetValue(static_cast<Extended>(k));
    for (TStringGrid* g : {SGX, SGR, SGD}) {
        g->SetColCount(static_cast<int>(k) + 1);
        for (int r = 1; r <= order + 1; ++r) g->SetCells(static_cast<int>(k), r, "");
        g->SetCells(static_cast<int>(k), 0, U("Iteração:") + QString::number(k));
        g->SetColWidths(static_cast<int>(k), g->DefaultColWidth());
    }
    if (!Source(n, a, &b)) return;
    // XRefinado carries the solution from one click to the next: resize keeps the elements it has
    // and sets only added ones to zero.
    XRefinado.resize(static_cast<size_t>(n), 0);
    const RefinementStep s = RefinementIteration(a, b, XRefinado, static_cast<int>(k), RunContract());
    if (!s.ok) throw Exception("Não foi possível fazer o refinamento do sistema.");
    const int c = static_cast<int>(k);
    for (int i = 0; i < n; ++i) {
        SGX->SetCells(c, i + 1, FormataNumero(s.x[static_cast<size_t>(i)]));
        SGD->SetCells(c, i + 1, FormataNumero(s.d[static_cast<size_t>(i)]));
        SGR->SetCells(c, i + 1, FormataNumero(s.r[static_cast<size_t>(i)]));
    }
    SGX->SetCells(c, n + 1, FormataNumero(s.sumX));
    SGD->SetCells(c, n + 1, FormataNumero(s.sumD));
    SGR->SetCells(c, n + 1, FormataNumero(s.sumR));
    // Moves each grid to the new column, so the latest iteration is the current one.
    for (TStringGrid* g : {SGX, SGR, SGD}) g->SetCol(c);
    finished = s.Finished();
}

void TfrmSistemas::BBRefinamentoClick()
{
    bool finished = false;
    Frame(BBRefinamento, [&] { RefinementBody(finished); },
          [&] {
              // Once the refinement has finished, the button stays disabled until
              // BBReiniciaRefClick enables it again.
              BBRefinamento->setEnabled(!finished);
              BBPareRef->setEnabled(false);
              BBReiniciaRef->setEnabled(true);
          });
}

// Colours three columns of the Gauss table by position: for n = 3 these are 1, 5 and 6. The others
// pass a default QColor, which is invalid. n comes from SEn, which is locked during a run and so
// agrees with the table on show.
void TfrmSistemas::qDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                             QPainter* canvas)
{
    const long long n = FieldOrder(SEn);
    QColor fill;
    if (col == 1)
        fill = clMoneyGreen;
    else if (col == n + 2)
        fill = clSkyBlue;
    else if (col == n + 3)
        fill = clCream;
    DesenhaCelula(grid, col, row, rect, state, canvas, fill);
}
