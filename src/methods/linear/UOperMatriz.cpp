#include "methods/linear/UOperMatriz.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <cmath>

using namespace linear;

TfrmOperMatriz::TfrmOperMatriz(QWidget* parent) : TMatrixOpsWindow(parent)
{
    setObjectName(QStringLiteral("frmOperMatriz"));
    setWindowTitle(U("Operações com Matrizes: (Entrada em A e B) com (Resultado em C)."));
    SetHelpContext(180);
    SetClientSize(772, 454);
    QWidget* p = TabPrincipal;
    SetControlHint(p, U("Brancos nas matrizes A e B são trocados por zeros(0)."));
    SetControlShowHint(p, true);

    MakeDimensionFields(p);
    A = MakeMatrixGrid(p, "A", QRect(1, 28, 359, 178), true, GridHint());
    B = MakeMatrixGrid(p, "B", QRect(363, 28, 359, 178), true, GridHint());
    lDetA = MakeLabel(p, U("Determinante de (A):"), QRect(115, 209, 245, 14), "lDetA");
    lDetB = MakeLabel(p, U("Determinante de (B):"), QRect(490, 209, 232, 14), "lDetB");
    MakeLabel(p, U("Constante Escalar (k):"), QRect(2, 231, 136, 16), "Label8");
    k = MakeParameterField(p, "k", QRect(140, 227, 62, 22), 0);
    MakeLabel(p, U("Constante Inteira (n):"), QRect(1, 257, 136, 16), "Label9");
    n = MakeOrderField(p, "n", QRect(140, 254, 62, 22), 0, 11);
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(206, 225, 75, 25);
    Novo->setGeometry(284, 224, 75, 25);
    Sair->setGeometry(284, 253, 75, 25);
    MakeLabel(p, U("Matriz C   -   Resultado:"), QRect(394, 231, 124, 14), "Label7");
    lDetC = MakeLabel(p, U("Determinante de (C):"), QRect(522, 231, 232, 14), "lDetC");
    for (TLabel* l : {lDetA, lDetB, lDetC}) {
        QFont f = l->font();
        f.setPixelSize(9);
        l->setFont(f);
    }
    c = MakeMatrixGrid(p, "c", QRect(392, 245, 372, 178), false, GridHint());
    MakeOptions(p);
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    B->OnEnter = [this](TStringGrid*) { Guarded([this] { BEnter(); }); };

    MakeScratchPage(U("C&opia A, B, C"), 101);

    // Creation.
    LayoutGrid(A, La->Value(), Ca->Value());
    LayoutGrid(B, Lb->Value(), Cb->Value());
    c->SetSize(7, 7);
    WriteHeaders(c, U("Matriz:"));
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    dEnter();
}

bool TfrmOperMatriz::LayoutGrid(TStringGrid* g, Extended rows, Extended cols)
{
    const long long r = Whole(rows), s = Whole(cols);
    if (!GridFits(s + 1, r + 1)) return false;
    g->SetSize(static_cast<int>(s) + 1, static_cast<int>(r) + 1);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    WriteHeaders(g, U("Matriz:"));
    return true;
}

void TfrmOperMatriz::AEnter()
{
    RaiseToOne(La);
    RaiseToOne(Ca);
    LayoutGrid(A, La->Value(), Ca->Value());
}

void TfrmOperMatriz::BEnter()
{
    RaiseToOne(Lb);
    RaiseToOne(Cb);
    LayoutGrid(B, Lb->Value(), Cb->Value());
}

void TfrmOperMatriz::Btn1Click()
{
    const int sel = ChooseOperation();
    if (sel < 0) return;
    const MatrixOp op = static_cast<MatrixOp>(sel);
    const long long ra = Rounded(La), sa = Rounded(Ca), rb = Rounded(Lb), sb = Rounded(Cb);
    // The sizes of A, B and the result, refused before anything changes when
    // a grid would pass the cap.
    long long rc = 0, sc = 0;
    ResultSize(op, ra, sa, rb, sb, rc, sc);
    if (!GridFits(sa + 1, ra + 1) || !GridFits(sb + 1, rb + 1) || !GridFits(sc + 1, rc + 1)) return;
    Frame(
        Btn1,
        [&] {
            SetInputsEnabled(false);
            lDetA->SetCaption(U("Determinante de (A):"));
            lDetB->SetCaption(U("Determinante de (B):"));
            lDetC->SetCaption(U("Determinante de (C):"));
            c->SetSize(std::max(c->ColCount(), 2), std::max(c->RowCount(), 2));
            c->SetFixedCols(1);
            c->SetFixedRows(1);
            WriteHeaders(c, U("Matriz:"));
            for (int r = 1; r < c->RowCount(); ++r)
                for (int q = 1; q < c->ColCount(); ++q) c->SetCells(q, r, "");

            Matrix ma(static_cast<int>(ra), static_cast<int>(sa)), mb(static_cast<int>(rb), static_cast<int>(sb));
            MatrixOpResult res;
            std::exception_ptr opError, detError;
            WindowRun hook = CountedRun(OnPasso);
            Parado = false;
            try {
                for (int i = 1; i <= ra; ++i)
                    for (int j = 1; j <= sa; ++j) ma(i - 1, j - 1) = ReadCell(A, j, i);
                for (int i = 1; i <= rb; ++i)
                    for (int j = 1; j <= sb; ++j) mb(i - 1, j - 1) = ReadCell(B, j, i);
                // The power's count: a whole 64-bit number (a value beyond it
                // is an invalid operation).
                const int64_t power = (op == MatrixOp::Opt23 || op == MatrixOp::Opt24) ? RoundToInt64(n->Value()) : 0;
                ApplyMatrixOp(op, ma, mb, k->Value(), power, res, hook);
                c->SetSize(res.c.Cols() + 1, res.c.Rows() + 1);
                for (int i = 0; i < res.c.Rows(); ++i)
                    for (int j = 0; j < res.c.Cols(); ++j) c->SetCells(j + 1, i + 1, FormataNumero(res.c(i, j)));
            } catch (const RunStopped&) {
                res.created = false;
            } catch (...) {
                opError = std::current_exception();
            }
            // The determinants of the square matrices of two rows or more (C's
            // only when this operation made it and no inverse was missing).
            try {
                struct Label {
                    const Matrix* m;
                    TLabel* label;
                    const char* caption;
                };
                for (const Label& l : {Label{&ma, lDetA, "Determinante de (A):"},
                                       Label{&mb, lDetB, "Determinante de (B):"},
                                       Label{res.created && !res.noInverse ? &res.c : nullptr, lDetC,
                                             "Determinante de (C):"}}) {
                    if (!l.m || l.m->Rows() != l.m->Cols() || l.m->Rows() < 2) continue;
                    l.label->SetCaption(U(l.caption) + U(FormataNumero(DeterminanteMatriz(*l.m, hook))));
                }
            } catch (const RunStopped&) {
            } catch (...) {
                detError = std::current_exception();
            }
            SetInputsEnabled(true);
            for (TStringGrid* g : {A, B, c}) DefaultSizes(g, true);
            c->SetSize(std::max(c->ColCount(), 2), std::max(c->RowCount(), 2));
            c->SetFixedCols(1);
            c->SetFixedRows(1);
            WriteHeaders(c, U("Matriz:"));
            if (detError) std::rethrow_exception(detError);
            if (opError) std::rethrow_exception(opError);
        });
}

void TfrmOperMatriz::dEnter()
{
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    LayoutGrid(d, Ld->Value(), Cd->Value());
}

void TfrmOperMatriz::BBCopiaClick()
{
    if (!CopyGridsToSheet(1, 0, false)) return;
    Ld->SetValue(d->RowCount() - 1);
    Cd->SetValue(d->ColCount() - 1);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    WriteHeaders(d, U("Matriz:"));
    DefaultSizes(d, true);
}
