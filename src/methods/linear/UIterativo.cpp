/*
 * Drives the iterative solution of A.X = B by Jacobi, Gauss-Seidel or relaxation, one iteration
 * per pass. The first pass reads A, B and the starting X and hands them to run_, then iterates at
 * once; later passes go on with the order held by run_. An iteration writes to the grids through
 * sinks, adding to the table It, and returns a status that ShowIteration displays. The input is
 * locked after a successful start and becomes editable again through StepRestart. The relaxation
 * constant is fixed per click, in w_.
 */
#include "methods/linear/UIterativo.h"
#include "framework/GridTableSink.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include <QApplication>
#include <QEvent>
#include <QRadioButton>

using namespace linear;

namespace {
const char* const kInvalidOrder = "Ordem do Sistema deve ser maior que 01.";

// The iteration table as a run writes it: a new column starts at the
// default width, and so does the column that was the last before it.
class IterationTableSink : public GridTableSink {
public:
    using GridTableSink::GridTableSink;
    void SetColCount(int cols) override
    {
        TStringGrid* g = Grid();
        // Two widths are reset because the last column changes with the resize: going from 2 to 3
        // columns resets column 1 before it and column 2 after it. The first call must precede the
        // resize, while ColCount still gives the old number.
        g->SetColWidths(g->ColCount() - 1, g->DefaultColWidth());
        GridTableSink::SetColCount(cols);
        g->SetColWidths(cols - 1, g->DefaultColWidth());
    }
};
}

TfrmIterativo::TfrmIterativo(QWidget* parent)
    : StepWindowOn<MatrixWindow>(StepControls{"Passo", "Reiniciar", "cBPasso", "&Reiniciar", false, false}, parent)
{
    setObjectName(QStringLiteral("frmIterativo"));
    setWindowTitle(U("Resolução de Sistemas Lineares - Métodos Iterativos"));
    SetHelpContext(190);
    SetClientSize(702, 436);
    QWidget* p = MainTab;

    MakeLabel(p, U("Ordem do Sistema:"), QRect(8, 10, 104, 16), "Label1");
    SpinEdit1 = MakeOrderField(p, "SpinEdit1", QRect(114, 6, 60, 22), 3, 11);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(p, U("Precisão:"), QRect(184, 10, 60, 16), "Label7");
    precisao = MakeParameterField(p, "precisao", QRect(246, 6, 110, 22), 0.0001L);
    precisao->SetDisplayFormat(QStringLiteral("0.############"));
    SetControlHint(precisao, U("Corresponde ao erro desejado.\r\nA solução é obtida quanto a maior\r\nvariação em "
                               "valor absoluto de uma\r\nincógnita entre duas iterações for\r\nmenor que a "
                               "precisão.\r\nABS( Xi+1 - Xi ) < Precisão"));
    SetControlShowHint(precisao, true);
    MakeLabel(p, U("Constante de Relaxação:"), QRect(366, 10, 134, 16), "Label8");
    Constante = MakeParameterField(p, "Constante", QRect(502, 6, 110, 22), 1.5L);
    Constante->SetDisplayFormat(QStringLiteral("0.############"));
    Constante->SetMaxValue(2);
    Constante->OnExit = [this](QObject*) { Guarded([this] { ConstanteExit(); }); };
    SetControlHint(Constante,
                   U("Valor entre 0 e 2.  (0<w<2)\r\nXnovo = Constante*Xnovo + (1-Constante)*Xantigo\r\n\r\n"
                     "Under Relaxation 0 < Constante < 1\r\nOver Relaxation 1 < Constante < 2\r\n\r\n"
                     "Usado  no SOR (Successive Over Relaxation).\r\n\r\n\r\n"
                     "                                     2\r\n"
                     "Wopt  =     --------------------------------------------\r\n"
                     "                     1  +   ( 1 - r ^ 2 ) ^ (1/2) \r\n\r\n"
                     "r - > raio espetral da matriz de iteração de Jacobi.\r\n       Difícil cálculo de r.\r\n"
                     "\r\n\r\nEm Gauss-Seidel temos w=1."));
    SetControlShowHint(Constante, true);
    for (TRxCalcEdit* f : {precisao, Constante})
        f->OnKeyPress = [this](QObject* s, QChar& k) { precisaoKeyPress(s, k); };
    TLabel* l6 = MakeLabel(p, U("A . X = B"), QRect(480, 42, 120, 24), "Label6");
    QFont bold = MakeFont(QStringLiteral("Arial"), -16);
    bold.setBold(true);
    l6->setFont(bold);

    RG1 = new TRadioGroup(p);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("&Escolha o Método Iterativo"));
    RG1->setGeometry(8, 32, 450, 46);
    RG1->SetItems({U("Jacobi"), U("Gauss-Seidel"), U("Relaxação")});
    RG1->SetColumns(3);
    RGParada = new TRadioGroup(p);
    RGParada->setObjectName(QStringLiteral("RGParada"));
    RGParada->SetCaption(U("Critério de Parada"));
    RGParada->setGeometry(8, 80, 686, 46);
    RGParada->SetItems({U("| F(Xn) |  <Precisão"), U("| Xn  -  Xn-1 |  <Precisão"),
                        U("| Xn  -  Xn-1 | / | Xn |  <Precisão")});
    RGParada->SetColumns(3);
    // The index goes to the run as its stopping criterion. Item 1, the absolute change between two
    // iterations, is the one the hint of the precision field describes.
    RGParada->SetItemIndex(1);
    // Leaving the method group lays the grids out as leaving the order does.
    for (int i = 0; i < 3; ++i)
        if (QRadioButton* b = RG1->Button(i)) b->installEventFilter(this);

    MakeLabel(p, U("Matriz A"), QRect(8, 130, 200, 16), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(8, 146, 330, 118), true,
                       U("Para utilizar os métodos iterativos devemos ter:\r\n  O valor absoluto da diagonal "
                         "principal maior ou iqual \r\n      a soma dos valores absolutos da linha ou da coluna."
                         "\r\n         ou seja Ai,i > somatório de Ai,j  "));
    MakeLabel(p, U("Matriz X - Inicial"), QRect(344, 130, 120, 16), "Label3");
    X = MakeMatrixGrid(p, "X", QRect(344, 146, 170, 118), true,
                       U("Solução Inicial para a Primeira Iteração.\r\nMatriz Coluna das Incógnitas."), 36);
    MakeLabel(p, U("Matriz B"), QRect(520, 130, 120, 16), "Label5");
    B = MakeMatrixGrid(p, "B", QRect(520, 146, 174, 118), true, U("Matriz Colunas dos Termos Independentes."));
    MakeLabel(p, U("Iterações - Matriz X:"), QRect(8, 288, 200, 16), "Label4");
    It = MakeMatrixGrid(p, "It", QRect(8, 304, 570, 126), false,
                        U("Valor passo a passo da matriz colunas\r\ndas incógnitas depois de cada iteração.\r\n"
                          "A última coluna é a solução do sistema."));
    LStatus = MakeLabel(p, U("Etapa: Inicio"), QRect(8, 268, 470, 16), "LStatus");
    PlaceStepControl(cBPasso, p, QRect(486, 266, 208, 20));
    Passo->setGeometry(586, 304, 108, 26);
    Novo->setGeometry(586, 334, 108, 26);
    Sair->setGeometry(586, 364, 108, 26);
    Reiniciar = BBOrigem;
    PlaceStepControl(Reiniciar, p, QRect(586, 394, 108, 26));

    // Creation.
    Reiniciar->setEnabled(false);
    // This runs before a method is selected below. Layout asks Method, which treats a missing
    // selection as item 0.
    Layout(3);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) A->SetCells(j, i, "");
        B->SetCells(1, i, "");
        It->SetCells(1, i, "");
    }
    LStatus->SetCaption(U("Etapa: Inicio"));
    RG1->SetItemIndex(0);
    // The constant belongs to relaxation, and the window opens with Jacobi selected.
    Constante->setEnabled(false);
    Passo->setEnabled(true);
}

// The group's items must stay in the order of the IterativeMethod values, because the index is
// cast directly. An index of -1, no selection, counts as item 0.
IterativeMethod TfrmIterativo::Method() const
{
    const int i = RG1->ItemIndex();
    return static_cast<IterativeMethod>(i < 0 ? 0 : i);
}

// Sizes the four grids for order n and puts X and the first column of It back to their starting
// contents. The coefficients in A and B are not written here, but starting values typed into X are
// replaced.
void TfrmIterativo::Layout(int n)
{
    A->setEnabled(true);
    X->setEnabled(true);
    B->setEnabled(true);
    A->SetSize(n + 1, n + 1);
    B->SetSize(2, n + 1);
    X->SetSize(2, n + 1);
    // One row more than the other grids, for the error: with n = 3 the unknowns are in rows 1 to 3
    // and the error in row 4. The two columns are the labels and iteration 0.
    It->SetSize(2, n + 2);
    for (TStringGrid* g : {A, B, X, It}) g->SetCurrent(1, 1);
    WriteHeaders(A, U("Matriz"));
    WriteHeaders(B, U("Matriz"));
    X->SetCells(0, 0, U("Matriz"));
    X->SetCells(1, 0, U("Coluna:1"));
    It->SetCells(0, 0, U("Iteração:"));
    It->SetCells(1, 0, U(IterationCaption(0)));
    for (int i = 1; i <= n; ++i) {
        X->SetCells(0, i, U("X") + QString::number(i) + U(" :"));
        X->SetCells(1, i, "0");
        It->SetCells(0, i, X->Cells(0, i));
    }
    It->SetCells(0, n + 1, U("Erro ="));
    It->SetCells(1, n + 1, "-");
    // Gauss-Seidel computes X1 from the other unknowns before using it, so its starting value is
    // not needed and the cell is left blank. The test applies to relaxation as well.
    if (Method() != IterativeMethod::Jacobi) X->SetCells(1, 1, "");
}

// Runs when the order field is left and, through eventFilter, when the method group is left. Both
// matter to the layout, since X1 starts as 0 or blank depending on the method. An order that is
// too small or too large sends the focus back and changes no grid.
void TfrmIterativo::SpinEdit1Exit()
{
    const long long n = FieldOrder(SpinEdit1);
    if (n < 1) {
        ShowMessage(U(kInvalidOrder));
        SpinEdit1->setFocus();
        return;
    }
    if (!SizeFits(n + 1, n + 1)) {
        SpinEdit1->setFocus();
        return;
    }
    // Set here because this is also the path taken after a change of method.
    Constante->setEnabled(Method() == IterativeMethod::Relaxation);
    Layout(static_cast<int>(n));
}

void TfrmIterativo::ConstanteExit()
{
    const Extended w = ClampRelaxation(Constante->Value());
    // Writes the field just when clamping changed the number, so a value within range keeps the
    // text as typed.
    if (w != Constante->Value()) Constante->SetValue(w);
}

bool TfrmIterativo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && FocusEventMovesWithinWindow(event)) {
        // Focus leaving the method group (not just moving between its items).
        QWidget* now = QApplication::focusWidget();
        // By the time FocusOut arrives, the application already reports the widget that gains the
        // focus. Moving from Jacobi to Gauss-Seidel stays inside RG1 and does nothing; no focused
        // widget counts as having left.
        if (!now || !RG1->isAncestorOf(now)) Guarded([this] { SpinEdit1Exit(); });
    }
    // The event is observed, not consumed, so the radio button still handles its loss of focus.
    return MatrixWindow::eventFilter(watched, event);
}

void TfrmIterativo::StepBeginClick()
{
    LStatus->SetCaption(U("Etapa: Inicio"));
    Constante->SetReadOnly(true);
    // Clamps the constant before it is copied, in case the click came without the field being
    // left. Passes of this click then share w_, while a value changed between clicks takes effect
    // at the next one.
    ConstanteExit();
    w_ = Constante->Value();
}

// Makes one iteration and returns true while more are wanted. Before the first iteration it also
// validates the order and starts the run; a refusal there returns false with the input still
// editable.
bool TfrmIterativo::StepPass()
{
    iterated_ = false;
    // The field counts until the first iteration is made; after that the order is the run's own.
    const long long order = run_.Iteracao() == 0 ? FieldOrder(SpinEdit1) : run_.Order();
    if (run_.Iteracao() == 0) {
        if (order < 1) {
            ShowMessage(U(kInvalidOrder));
            return false;
        }
        if (!SizeFits(order + 1, order + 1)) return false;
        const int n = static_cast<int>(order);
        // Laying out again would overwrite the starting values in X, so it is done just when a
        // grid does not match the order. It is compared with n + 2 because of its error row.
        if (A->ColCount() != n + 1 || A->RowCount() != n + 1 || It->RowCount() != n + 2) Layout(n);
        IterationOutput in;
        IterationTableSink it(It);
        GridTableSink a(A), b(B), x(X);
        // The blocks start at column 1, row 1, past the headers: A is n columns wide, B and X are
        // one column of n rows.
        const bool passes = run_.Start(n, Method(), BlockTexts(A, 1, 1, n, n), BlockTexts(B, 1, 1, 1, n),
                                       BlockTexts(X, 1, 1, 1, n), {a, b, x, it}, in);
        if (!passes) {
            // Start has to supply a status whenever it returns false, because it is dereferenced
            // here without a test.
            LStatus->SetCaption(U(*in.status));
            return false;
        }
    }
    // The lock comes after the start has succeeded, so that a system that was refused can be
    // corrected in place.
    for (TStringGrid* g : {A, B, X, It}) g->SetOption(goEditing, false);
    RG1->setEnabled(false);
    RGParada->setEnabled(false);
    SpinEdit1->setEnabled(false);
    IterationOutput out;
    IterationTableSink it(It);
    GridTableSink a(A), b(B), x(X);
    try {
        // The criterion and the precision are read at each pass, unlike w_, which stays the same
        // through the click. MaxTableCells is passed on as the limit for the growing table.
        run_.Iterate(Method(), RGParada->ItemIndex(), precisao->Value(), w_, {a, b, x, it}, out, MaxTableCells);
    } catch (...) {
        // A fault part way through the iteration: what it wrote before the
        // fault is shown (its count, its column) and the fault is reported
        // by the calculation frame.
        ShowIteration(out);
        throw;
    }
    ShowIteration(out);
    iterated_ = true;
    return !run_.Concluido();
}

// Serves both a completed iteration and one cut short by a fault. A restart becomes possible as
// soon as the run counts an iteration. Convergence enables the grids, the groups and the order
// field, but editing of the cells stays off until StepRestart.
void TfrmIterativo::ShowIteration(const IterationOutput& out)
{
    if (run_.Iteracao() > 0) Reiniciar->setEnabled(true);
    if (out.status) LStatus->SetCaption(U(*out.status));
    if (out.converged) {
        for (TStringGrid* g : {A, X, B, It}) g->setEnabled(true);
        RG1->setEnabled(true);
        RGParada->setEnabled(true);
        SpinEdit1->setEnabled(true);
    }
}

void TfrmIterativo::StepEndClick()
{
    // Undoes the read-only state set by StepBeginClick, so the constant can be changed between two
    // clicks.
    Constante->SetReadOnly(false);
    DefaultSizes(It, true);
    // Makes the newest column current, so that the latest iteration is the one selected.
    It->SetCol(It->ColCount() - 1);
}

void TfrmIterativo::StepRestart()
{
    // Drops the columns of the iterations made and keeps the labels and the starting column.
    It->SetColCount(2);
    for (TStringGrid* g : {A, B, X}) {
        g->SetOption(goEditing, true);
        g->setEnabled(true);
    }
    It->SetOption(goEditing, false);
    // With the run reset, the next pass takes the order, the method and the cells from the window
    // again.
    run_.Reset();
    LStatus->SetCaption(U("Etapa: Inicio"));
    RG1->setEnabled(true);
    RGParada->setEnabled(true);
    SpinEdit1->setEnabled(true);
}
