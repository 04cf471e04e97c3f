#include "methods/linear/UCarMatrizCompl.h"
#include "platform/ui/QtText.h"
#include "methods/linear/ComplexGrids.h"
#include "methods/linear/ComplexMatrix.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"

using namespace linear;

namespace {
const char* const kValorMinimo = "Valor deve ser maior que 1.(um)";
}

TfrmCarMatrizCompl::TfrmCarMatrizCompl(QWidget* parent) : TMatrixWindow(parent)
{
    setObjectName(QStringLiteral("frmCarMatrizCompl"));
    setWindowTitle(U("Polinômio Característico de uma Matriz P(X)=A-X*I"));
    SetHelpContext(180);
    SetClientSize(681, 414);
    QWidget* p = TabPrincipal;
    MakeLabel(p, U("Ordem da Matriz:"), QRect(26, 4, 110, 16), "Label1");
    SpinEdit1 = MakeOrderField(p, "SpinEdit1", QRect(138, 2, 95, 22), 3);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(p, U("Matriz A"), QRect(24, 24, 100, 14), "Label2");
    A = MakeMatrixGrid(p, "A", QRect(1, 38, 676, 214), true);
    A->SetFixedRows(2);
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    A->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        ADrawCell(g, c, r, rc, st, pt);
    };
    Lstatus = MakeLabel(p, U("Início:"), QRect(237, 256, 180, 16), "Lstatus");
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(423, 257, 75, 25);
    Novo->setGeometry(514, 257, 75, 25);
    Sair->setGeometry(602, 257, 75, 25);
    MakeLabel(p, U("Coeficientes do Polinômio Característico:"), QRect(22, 270, 240, 14), "Label3");
    y = MakeMatrixGrid(p, "y", QRect(2, 284, 675, 73), false);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(2, 360, 675, 53);
    Build(true);
}

void TfrmCarMatrizCompl::ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                   QPainter* canvas)
{
    ComplexDrawCell(grid, col, row, rect, state, canvas);
}

void TfrmCarMatrizCompl::CoefficientHeaders(int n)
{
    y->SetSize(n + 2, 3);
    y->SetCells(0, 0, U("Termo do Polinômio:"));
    y->SetCells(0, 1, U("Coeficientes: Parte Real:"));
    y->SetCells(0, 2, U("Coeficientes: Parte Imag.:"));
    for (int q = 0; q <= n; ++q) y->SetCells(q + 1, 0, PolinomioCabecalho(q));
}

bool TfrmCarMatrizCompl::Build(bool create)
{
    if (!create && SpinEdit1->Value() < 1) SpinEdit1->SetValue(1);
    const long long n = FieldOrder(SpinEdit1);
    if (!GridFits(2 * n + 1, n + 2)) return false;
    ComplexLayout(A, static_cast<int>(n), static_cast<int>(n));
    CoefficientHeaders(static_cast<int>(n));
    if (create)
        for (int q = 1; q <= n + 1; ++q) {
            y->SetCells(q, 1, "");
            y->SetCells(q, 2, "");
        }
    return true;
}

void TfrmCarMatrizCompl::AEnter() { Build(false); }

void TfrmCarMatrizCompl::SpinEdit1Exit()
{
    if (FieldOrder(SpinEdit1) < 1) {
        ShowMessage(U(kValorMinimo));
        if (SpinEdit1->isEnabled()) SpinEdit1->setFocus();
    }
}

void TfrmCarMatrizCompl::Btn1Click()
{
    const long long order = FieldOrder(SpinEdit1);
    if (order < 0) {
        ShowMessage(U(kValorMinimo));
        return;
    }
    if (!GridFits(order + 2, 3) || !GridFits(order + 1, order + 1)) return;
    Frame(
        Btn1,
        [&] {
            Lstatus->SetCaption(U("Em Processamento."));
            SpinEdit1->setEnabled(false);
            A->SetOption(goEditing, false);
            const int n = static_cast<int>(order);
            CoefficientHeaders(n);
            for (int q = 1; q <= n + 1; ++q) {
                y->SetCells(q, 1, "");
                y->SetCells(q, 2, "");
            }
            std::vector<TComplexo> c(static_cast<size_t>(n) + 2);
            CMatrix m(n + 1, n + 1);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    m(i, j).Re = ReadCell(A, 2 * j - 1, i + 1);
                    m(i, j).Im = ReadCell(A, 2 * j, i + 1);
                }
            WindowRun hook = CountedRun(OnPasso);
            Parado = false;
            AtRunStop([this] { Lstatus->SetCaption(U("Cálculo Interrompido no meio.")); });
            AtRunFault([this] { Lstatus->SetCaption(U("Erro no Cálculo.")); });
            PolinomioCaracteristicoComplexo(n, m, c, hook);
            std::vector<TComplexo> ascending;
            for (int q = 0; q <= n; ++q) {
                const TComplexo v = c[static_cast<size_t>(n + 1 - q)];
                ascending.push_back(v);
                y->SetCells(q + 1, 1, FormataNumero(v.Re));
                y->SetCells(q + 1, 2, FormataNumero(v.Im));
            }
            Memo1->Add(U(PolinomioTextoComplexo(ascending)));
            Lstatus->SetCaption(U("Terminado."));
        },
        [this] {
            SpinEdit1->setEnabled(true);
            A->SetOption(goEditing, true);
            DefaultSizes(A, true);
            DefaultSizes(y, true);
        });
}
