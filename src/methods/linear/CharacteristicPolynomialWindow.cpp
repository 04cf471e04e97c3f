/*
 * Lays out the window that computes a matrix's characteristic polynomial and drives the
 * calculation, leaving the scalar type to a derived class. The order in SpinEdit1 sets the size of
 * both grids, which Build lays out on creation and again when the matrix grid is entered. A click
 * checks the order, then heads and clears the coefficient grid, reads the matrix and runs the
 * recurrence, in that order. The derived class supplies the grid layout, the reading and the
 * recurrence through pure virtual hooks.
 */
#include "methods/linear/CharacteristicPolynomialWindow.h"
#include "platform/ui/QtText.h"
#include "methods/linear/RealMatrix.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"

using namespace linear;

namespace {
const char* const kValueTooSmall = "Valor deve ser maior que 1.(um)";
}

// Build is left to the derived constructor because the hook it calls, LayOutMatrix, cannot be
// dispatched to the derived class while this base is under construction. Only the caption pointers
// are copied, so the strings must outlive the window.
CharacteristicPolynomialWindow::CharacteristicPolynomialWindow(const Design& design, QWidget* parent)
    : MatrixWindow(parent),
      coefficientRows_(static_cast<int>(design.CoefficientRows.size()) + 1),
      rowCaptions_(design.CoefficientRows)
{
    setObjectName(QString::fromLatin1(design.ObjectName));
    setWindowTitle(U("Polinômio Característico de uma Matriz P(X)=A-X*I"));
    SetHelpContext(180);
    SetClientSize(design.ClientWidth, 414);
    QWidget* p = MainTab;
    MakeLabel(p, U("Ordem da Matriz:"), QRect(26, 4, 110, 16), "Label1");
    SpinEdit1 = MakeOrderField(p, "SpinEdit1", QRect(138, 2, design.OrderFieldWidth, 22), 3);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(p, U("Matriz A"), QRect(24, 24, 100, 14), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(1, 38, design.MatrixGridWidth, 214), true);
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    Lstatus = MakeLabel(p, U("Início:"), QRect(237, 256, 180, 16), "Lstatus");
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(design.ButtonsLeft, 257, 75, 25);
    Novo->setGeometry(design.ButtonsLeft + 91, 257, 75, 25);
    Sair->setGeometry(design.ButtonsLeft + 179, 257, 75, 25);
    MakeLabel(p, U("Coeficientes do Polinômio Característico:"), QRect(22, 270, 240, 14), "Label3");
    y = MakeMatrixGrid(p, "y", QRect(2, 284, design.ResultWidth, 73), false);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(2, 360, design.ResultWidth, 53);
}

void CharacteristicPolynomialWindow::CoefficientHeaders(int n)
{
    // One caption column plus one column for each power 0 .. n: order 3 gives 5 columns, the
    // constant term in column 1 and X^3 in column 4.
    y->SetSize(n + 2, coefficientRows_);
    y->SetCells(0, 0, U("Termo do Polinômio:"));
    for (int r = 1; r < coefficientRows_; ++r) y->SetCells(0, r, U(rowCaptions_[static_cast<size_t>(r - 1)]));
    for (int q = 0; q <= n; ++q) y->SetCells(q + 1, 0, PolynomialHeading(q));
}

void CharacteristicPolynomialWindow::ClearCoefficients(int n)
{
    for (int q = 1; q <= n + 1; ++q)
        for (int r = 1; r < coefficientRows_; ++r) y->SetCells(q, r, "");
}

bool CharacteristicPolynomialWindow::Build(bool create)
{
    // Entering the grid with an order below 1 raises the field to 1, so there is a cell to edit.
    if (!create && SpinEdit1->Value() < 1) SpinEdit1->SetValue(1);
    const long long n = FieldOrder(SpinEdit1);
    if (!LayOutMatrix(n)) return false;
    CoefficientHeaders(static_cast<int>(n));
    if (create) ClearCoefficients(static_cast<int>(n));
    return true;
}

void CharacteristicPolynomialWindow::AEnter() { Build(false); }

void CharacteristicPolynomialWindow::SpinEdit1Exit()
{
    if (FieldOrder(SpinEdit1) < 1) {
        ShowMessage(U(kValueTooSmall));
        // A running calculation disables the field, and a disabled widget cannot take the focus.
        if (SpinEdit1->isEnabled()) SpinEdit1->setFocus();
    }
}

void CharacteristicPolynomialWindow::Btn1Click()
{
    const long long order = FieldOrder(SpinEdit1);
    // A negative order is refused; 0 gives the constant polynomial 1.
    if (order < 0) {
        ShowMessage(U(kValueTooSmall));
        return;
    }
    // Both grid sizes are tested in 64 bits, before the order is narrowed to int below.
    if (!SizeFits(order + 2, coefficientRows_) || !SizeFits(order + 1, order + 1)) return;
    Frame(
        Btn1,
        [&] {
            Lstatus->SetCaption(U("Em Processamento."));
            SpinEdit1->setEnabled(false);
            A->SetOption(goEditing, false);
            const int n = static_cast<int>(order);
            CoefficientHeaders(n);
            // Old coefficients go before the run starts, so a stopped or failed run does not leave
            // an earlier result beside the new matrix.
            ClearCoefficients(n);
            ReadMatrix(n);
            WindowRun hook = CountedRun(OnStep);
            AtRunStop([this] { Lstatus->SetCaption(U("Cálculo Interrompido no meio.")); });
            AtRunFault([this] { Lstatus->SetCaption(U("Erro no Cálculo.")); });
            Memo1->Add(U(RunRecurrence(n, hook)));
            Lstatus->SetCaption(U("Terminado."));
        },
        [this] {
            // Undoes the locking done at the start of the calculation, which keeps the order and
            // the matrix from being edited under a run.
            SpinEdit1->setEnabled(true);
            A->SetOption(goEditing, true);
            DefaultSizes(A, true);
            DefaultSizes(y, true);
        });
}
