/*
 * Drives the inversion of a matrix by Jordan's method, with A on the left and the identity, which
 * turns into the inverse, on the right. The first pass reads the cells of A into run_; that pass
 * and the later ones make one elimination step, which writes to the two grids through sinks and
 * returns its texts for Apply to show. The order field is locked from the start of a click and is
 * released when the run has ended or is restarted. A restart rebuilds A from the original entries
 * kept by run_.
 */
#include "methods/linear/UInversa.h"
#include "framework/GridTableSink.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"

using namespace linear;

namespace {
const char* const kInvalidOrder = "Ordem da Matriz deve ser maior que 01.";
}

TfrmInversa::TfrmInversa(QWidget* parent)
    : StepWindowOn<MatrixWindow>(StepControls{"Btn1", "Reinicia", "cBPasso", "&Reinicia", false, false}, parent)
{
    setObjectName(QStringLiteral("frmInversa"));
    setWindowTitle(U("Método de Jordan para Inversão de Matrizes"));
    SetHelpContext(180);
    SetClientSize(724, 447);
    QWidget* p = MainTab;

    MakeLabel(p, U("Ordem da Matriz:"), QRect(8, 10, 100, 16), "Label1");
    SpinEdit1 = MakeOrderField(p, "SpinEdit1", QRect(110, 6, 64, 22), 3);
    SetControlHint(SpinEdit1, U("A matriz inversa e o determinante só é definido para matriz quadrada.\r\n"
                                "Número de linhas igual ao número de colunas."));
    SetControlShowHint(SpinEdit1, true);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(p, U("Matriz A"), QRect(8, 34, 200, 16), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(8, 50, 350, 246), true,
                       U("Entre com os termos da Matriz Quadrada\r\na ser calculada a inversa."));
    Label3 = MakeLabel(p, U("Extensão de Jordan de A"), QRect(364, 34, 200, 16), "Label3");
    A1 = MakeMatrixGrid(p, "A1", QRect(364, 50, 352, 246), false);
    MakeLabel(p, U("Transformações Elementares:"), QRect(8, 300, 200, 16), "Label4");
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 316, 350, 96);
    Memo1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    Memo1->SetReadOnly(true);
    SetControlHint(Memo1, U("Operações Realizadas (Passo a Passo)."));
    SetControlShowHint(Memo1, true);

    // The button belongs to the step base; this window just places it and keeps a second name for
    // it, as it does with Reinicia below.
    Btn1 = Passo;
    Btn1->setGeometry(364, 304, 118, 26);
    PlaceStepControl(cBPasso, p, QRect(490, 308, 226, 18));
    LStatus = MakeLabel(p, U("Inicio"), QRect(364, 336, 352, 16), "LStatus");
    LStatus->setFont(MakeFont(QStringLiteral("Arial"), -9));
    LDet = MakeResultLabel(p, "LDet", U("Valor Determinante de A ="), QRect(364, 356, 352, 16));
    LDet->setFont(MakeFont(QStringLiteral("Arial"), -9));
    Novo->setGeometry(364, 386, 112, 26);
    Sair->setGeometry(482, 386, 112, 26);
    Reinicia = BBOrigem;
    PlaceStepControl(Reinicia, p, QRect(600, 386, 116, 26));

    // Creation.
    Reinicia->setEnabled(false);
    Layout(3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) A->SetCells(j, i, "");
    Memo1->Clear();
    A->setEnabled(true);
    A1->setEnabled(false);
    DefaultSizes(A, false);
    DefaultSizes(A1, false);
    LStatus->SetCaption(U("Inicio"));
    LDet->SetCaption(U("Valor do Determinante de A ="));
    Btn1->setEnabled(true);
}

void TfrmInversa::Identity(int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A1->SetCells(j, i, i == j ? "1" : "0");
}

// Makes A1 the identity again but leaves the data cells of A to the caller. StepRestart therefore
// fills A after this call.
void TfrmInversa::Layout(int n)
{
    A->SetSize(n + 1, n + 1);
    A1->SetSize(n + 1, n + 1);
    WriteHeaders(A, U("Matriz"));
    WriteHeaders(A1, U("Matriz"));
    Identity(n);
    A->SetCurrent(1, 1);
    A1->SetCurrent(1, 1);
}

void TfrmInversa::SpinEdit1Exit()
{
    const long long n = FieldOrder(SpinEdit1);
    if (n < 1) {
        ShowMessage(U(kInvalidOrder));
        SpinEdit1->setFocus();
        return;
    }
    // Checked in long long before the cast to int below; a refused order leaves the grids as they
    // were.
    if (!SizeFits(n + 1, n + 1)) {
        SpinEdit1->setFocus();
        return;
    }
    A->setEnabled(true);
    A1->setEnabled(false);
    Memo1->setEnabled(true);
    Layout(static_cast<int>(n));
    Btn1->setEnabled(true);
    SpinEdit1->setEnabled(true);
}

// Shows what a step has produced so far. The status and the determinant are optional, and an
// absent one leaves its label unchanged, so this also works for the partial output of a step that
// failed.
void TfrmInversa::Apply(const InverseStepOutput& out)
{
    for (const std::string& l : out.memo) Memo1->Add(U(l));
    if (out.status) LStatus->SetCaption(U(*out.status));
    if (out.determinant) LDet->SetCaption(U(*out.determinant));
    if (out.inverseShown) {
        Label3->SetCaption(U("Matriz Inversa de A:"));
        A->setEnabled(true);
        A1->setEnabled(true);
        Memo1->setEnabled(true);
    }
}

// Returns false, with run_ not started, when the order is below 1 or does not fit; StepPass then
// makes no step.
bool TfrmInversa::StartRun()
{
    const long long order = FieldOrder(SpinEdit1);
    if (order < 1) {
        ShowMessage(U(kInvalidOrder));
        return false;
    }
    if (!SizeFits(order + 1, order + 1)) return false;
    const int n = static_cast<int>(order);
    // Covers an order that differs from the grids on display. When the sizes already agree, the
    // layout is left alone.
    if (A->ColCount() != n + 1 || A->RowCount() != n + 1) Layout(n);
    LStatus->SetCaption(U("Inicio"));
    LDet->SetCaption(U("Valor do Determinante de A ="));
    Reinicia->setEnabled(true);
    GridTableSink a(A), a1(A1);
    run_.Start(n, BlockTexts(A, 1, 1, n, n), a, a1);
    // A1 may still show the result of an earlier run, so the right half is set back to the
    // identity before the first step.
    Identity(n);
    return true;
}

// StepEndClick decides whether the field opens again.
void TfrmInversa::StepBeginClick() { SpinEdit1->setEnabled(false); }

bool TfrmInversa::StepPass()
{
    // Cleared first, so that a refused start or a failed step does not ask for a pump: StepPumpDue
    // tests the step number modulo 64, which a step number of 0 would pass as well.
    stepMade_ = false;
    // Once the run has started, later passes skip the reading of A, whose cells by then show the
    // elimination.
    if (!run_.Started() && !StartRun()) return false;
    A->setEnabled(true);
    A1->setEnabled(true);
    A->SetOption(goEditing, false);
    InverseStepOutput out;
    GridTableSink a(A), a1(A1);
    try {
        run_.Step(NumberFormat::Current(), a, a1, out);
    } catch (...) {
        // The lines and captions the step produced before the fault are shown before the exception
        // goes on.
        Apply(out);
        throw;
    }
    Apply(out);
    stepMade_ = true;
    // True asks for another pass; false means the elimination is complete.
    return !run_.Concluido();
}

void TfrmInversa::StepEndClick()
{
    // The order stays as the run's from its first step until it ends or
    // "&Reinicia".
    SpinEdit1->setEnabled(!run_.Concluido() && !run_.Started());
    if (run_.Concluido()) {
        DefaultSizes(A, false);
        DefaultSizes(A1, false);
    }
}

void TfrmInversa::StepRestart()
{
    // The order is taken before Reset, while the original entries are read after it, so Reset has
    // to leave them in place.
    const int n = run_.OrdemExec();
    SpinEdit1->setEnabled(true);
    run_.Reset();
    A->setEnabled(true);
    A1->setEnabled(true);
    Memo1->Clear();
    Memo1->setEnabled(true);
    // After a finished run the field is open and may hold another order; it goes back to the order
    // of the matrix being restored.
    SpinEdit1->SetValue(n);
    Layout(n);
    // The steps have overwritten A, so its cells are written again from the run's copy of the
    // input.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) A->SetCells(j, i, ShortestText(run_.MatAOriginal(i, j)));
    DefaultSizes(A, true);
    DefaultSizes(A1, true);
    LStatus->SetCaption(U("Inicio"));
    LDet->SetCaption(U("Valor do Determinante de A ="));
    A->SetOption(goEditing, true);
    A1->SetOption(goEditing, false);
}
