#include "methods/linear/UCarMatriz.h"
#include "platform/ui/QtText.h"
#include "methods/linear/RealMatrix.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <cmath>

using namespace linear;

namespace {
const char* const kValorMinimo = "Valor deve ser maior que 1.(um)";
}

TfrmCarMatriz::TfrmCarMatriz(QWidget* parent) : TMatrixWindow(parent)
{
    setObjectName(QStringLiteral("frmCarMatriz"));
    setWindowTitle(U("Polinômio Característico de uma Matriz P(X)=A-X*I"));
    SetHelpContext(180);
    SetClientSize(679, 414);
    QWidget* p = TabPrincipal;
    MakeLabel(p, U("Ordem da Matriz:"), QRect(26, 4, 110, 16), "Label1");
    SpinEdit1 = MakeOrderField(p, "SpinEdit1", QRect(138, 2, 87, 22), 3);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(p, U("Matriz A"), QRect(24, 24, 100, 14), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(1, 38, 675, 214), true);
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    Lstatus = MakeLabel(p, U("Início:"), QRect(237, 256, 180, 16), "Lstatus");
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(421, 257, 75, 25);
    Novo->setGeometry(512, 257, 75, 25);
    Sair->setGeometry(600, 257, 75, 25);
    MakeLabel(p, U("Coeficientes do Polinômio Característico:"), QRect(22, 270, 240, 14), "Label3");
    y = MakeMatrixGrid(p, "y", QRect(2, 284, 674, 73), false);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(2, 360, 674, 53);
    Build(true);
}

void TfrmCarMatriz::CoefficientHeaders(int n)
{
    y->SetSize(n + 2, 2);
    y->SetCells(0, 0, U("Termo do Polinômio:"));
    y->SetCells(0, 1, U("Coeficientes:"));
    for (int q = 0; q <= n; ++q) y->SetCells(q + 1, 0, PolinomioCabecalho(q));
}

bool TfrmCarMatriz::Build(bool create)
{
    if (!create && SpinEdit1->Value() < 1) SpinEdit1->SetValue(1);
    const long long n = FieldOrder(SpinEdit1);
    if (!GridFits(n + 1, n + 1)) return false;
    A->SetSize(static_cast<int>(n) + 1, static_cast<int>(n) + 1);
    WriteHeaders(A, U("Matriz:"));
    CoefficientHeaders(static_cast<int>(n));
    if (create)
        for (int q = 1; q <= n + 1; ++q) y->SetCells(q, 1, "");
    return true;
}

void TfrmCarMatriz::AEnter() { Build(false); }

void TfrmCarMatriz::SpinEdit1Exit()
{
    if (FieldOrder(SpinEdit1) < 1) {
        ShowMessage(U(kValorMinimo));
        if (SpinEdit1->isEnabled()) SpinEdit1->setFocus();
    }
}

void TfrmCarMatriz::Btn1Click()
{
    const long long order = FieldOrder(SpinEdit1);
    // A negative order is refused; 0 gives the constant polynomial 1.
    if (order < 0) {
        ShowMessage(U(kValorMinimo));
        return;
    }
    if (!GridFits(order + 2, 2) || !GridFits(order + 1, order + 1)) return;
    Frame(
        Btn1,
        [&] {
            Lstatus->SetCaption(U("Em Processamento."));
            SpinEdit1->setEnabled(false);
            A->SetOption(goEditing, false);
            const int n = static_cast<int>(order);
            CoefficientHeaders(n);
            for (int q = 1; q <= n + 1; ++q) y->SetCells(q, 1, "");
            std::vector<Extended> c(static_cast<size_t>(n) + 2, 0);
            Matrix m(n + 1, n + 1);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) m(i, j) = ReadCell(A, j, i);
            WindowRun hook = CountedRun(OnPasso);
            Parado = false;
            AtRunStop([this] { Lstatus->SetCaption(U("Cálculo Interrompido no meio.")); });
            AtRunFault([this] { Lstatus->SetCaption(U("Erro no Cálculo.")); });
            PolinomioCaracteristico(n, m, c, hook);
            std::vector<Extended> ascending;
            for (int q = 0; q <= n; ++q) {
                const Extended v = c[static_cast<size_t>(n + 1 - q)];
                ascending.push_back(v);
                y->SetCells(q + 1, 1, FormataNumero(v));
            }
            Memo1->Add(U(PolinomioTexto(ascending)));
            Lstatus->SetCaption(U("Terminado."));
        },
        [this] {
            SpinEdit1->setEnabled(true);
            A->SetOption(goEditing, true);
            DefaultSizes(A, true);
            DefaultSizes(y, true);
        });
}
