/*
 * Interpolates a typed table of distinct abscissas by Lagrange's formula and differentiates the
 * polynomial order by order. Each pass takes the derivative at x0 from the current ordinates, then
 * replaces these by the values of the derivative at the same abscissas, so the next order is again
 * a first derivative of a table. The numbers go to the memo l and the polynomials, written out, to
 * Memo1. The grid has to match the point count, which is why leaving that field lays it out anew
 * before a calculation reads it.
 */
#include "methods/differentiation/UDerivadaLag.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/EqualTable.h"
#include "methods/differentiation/PointTableGrid.h"
#include "methods/differentiation/PolynomialDerivatives.h"
#include "platform/ui/QtText.h"
#include "numeric/DenseSolver.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <string>
#include <vector>

TfrmDerivadaLag::TfrmDerivadaLag(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivadaLag"));
    setWindowTitle(U("Derivação Numérica usando Fórmula de Lagrange - Passo Varíavel"));
    SetHelpContext(140);
    SetClientSize(670, 430);
    PageControl1->setTabBarAutoHide(true);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com a &Tabela:"), QRect(6, 4, 657, 141), "GroupBox1");
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(8, 22, 116, 18), "Label3");
    SpinEdit1 = MakeIntegerField(GroupBox1, "SpinEdit1", QRect(126, 19, 90, 22));
    SpinEdit1->SetZeroEmpty(false);
    SpinEdit1->OnExit = [this](QObject*) { Guarded([this] { SpinEdit1Exit(); }); };
    MakeLabel(GroupBox1, U("Calcular a Derivada até a Ordem:"), QRect(240, 22, 200, 18), "Label1");
    SpinEdit2 = MakeIntegerField(GroupBox1, "SpinEdit2", QRect(442, 19, 90, 22));
    SpinEdit2->SetZeroEmpty(false);
    SpinEdit2->OnExit = [this](QObject*) { SpinEdit2Exit(); };
    y = MakeInputGrid(GroupBox1, "y", QRect(8, 45, 641, 88));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(24);
    y->SetOptions(DefaultGridOptions | goEditing | goTabs | goRowSizing | goColSizing | goRowMoving | goColMoving);

    MakeLabel(p, U("Valor de x onde se vai derivar:"), QRect(8, 156, 180, 18), "Label5");
    u = MakeRealField(p, "u", QRect(190, 153, 120, 22));
    u->SetZeroEmpty(false);
    // A second name for the button of the base window, not another button; the object name follows
    // it.
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));
    Calculo->setGeometry(318, 151, 96, 26);
    Novo->setGeometry(318, 181, 96, 26);
    Sair->setGeometry(420, 181, 96, 26);
    interpolado = MakeResultLabel(p, "interpolado", U("Valor interpolado:"), QRect(420, 156, 244, 18));
    interpolado->setFont(MakeFont(QStringLiteral("Arial"), -9));
    l = new TMemo(p);
    l->setObjectName(QStringLiteral("l"));
    l->setGeometry(6, 212, 657, 150);
    l->setFont(MakeFont(QStringLiteral("Arial"), -9));
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 366, 657, 58);
    Memo1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    // A written polynomial can be much wider than the memo; without wrapping each one stays on a
    // single line.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->SetLines({QString()});

    // Creation.
    SpinEdit1->SetValue(5);
    SpinEdit2->SetValue(4);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    DefineNCalculos(0);
    l->Clear();
    l->Add(U("Valor de X onde se vai Interpolar" + std::string(14, ' ') + "Valor Interpolado e Derivadas   "));
    l->Add(U(std::string(100, '-')));
    y->SetCells(0, 0, "Funcao:");
    // One label column and five points across, one heading row and the X and Y rows down; this has
    // to agree with the 5 set in SpinEdit1 above.
    y->SetSize(6, 3);
    y->SetFixedCols(1);
    y->SetFixedRows(1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int c = 1; c <= 5; ++c) y->SetCells(c, 0, "  " + std::to_string(c));
    EmptyPointCells(y, 1, 5);
    y->MarkBaseline();
}

// Two points are the least accepted. The return comes before the layout, so an invalid count
// leaves the grid and its values as they are.
void TfrmDerivadaLag::SpinEdit1Exit()
{
    const int points = PointCount(SpinEdit1);
    if (points < 2) {
        ShowMessage(U("Valor do Número de Pontos (n) inválido digite novamente."));
        SpinEdit1->setFocus();
        return;
    }
    LayoutPointGrid(y, points);
}

void TfrmDerivadaLag::SpinEdit2Exit()
{
    if (SpinEdit2->Value() < 1) SpinEdit2->SetValue(1);
}

namespace {

std::string DerivativeRowText(int r, Extended v)
{
    return std::string(27, ' ') + "Derivada " + std::to_string(r) + ".a:" + FormataNumero(v);
}

}  // namespace

void TfrmDerivadaLag::CalculaClick()
{
    RunCalculation([this] {
        interpolado->SetCaption(U("Valor Interpolado:"));
        // The count is tested again because a calculation must not rely on the exit handler. Here
        // there is no message: the focus just goes back to the field.
        const int points = PointCount(SpinEdit1);
        if (points < 2) {
            SpinEdit1->setFocus();
            return;
        }
        // The system of the power forms and the lines of the orders must fit.
        if (!DenseSystemFits(static_cast<std::size_t>(points))) throw Exception(DenseSystemTooLargeMessage());
        const int64_t K = RoundToInt64(SpinEdit2->Value());
        if (!DerivativeLinesFit(K)) throw Exception(kTooManyLines);
        // The cells are put in order before either row is read, so X and Y are both taken from the
        // repaired grid.
        RepairPointCells(y, points);
        std::vector<Extended> X = PointRow(y, points, 1);
        int i = 0, j = 0;
        // Lagrange's formula divides by the differences of the abscissas, so two equal ones would
        // give a division by zero. The check therefore precedes the first evaluation; i and j
        // receive the pair named in the message.
        if (interpolation::LastEqualPair(X, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é igual ao X[" + std::to_string(j)
                          + "], troque um dos valores."));
            y->setFocus();
            return;
        }
        // Not const, unlike x0: the loop below overwrites these ordinates with those of each
        // derivative.
        std::vector<Extended> Y = PointRow(y, points, 2);
        const Extended x0 = u->Value();
        const Extended P = interpolation::LagrangeValue(X, Y, x0);
        DefineNCalculos(NCalculos_ + 1);
        l->Add(U(std::to_string(NCalculos_) + ")  X = " + FormataNumero(x0) + std::string(14, ' ')
                 + "Valor Interpolado Y = " + FormataNumero(P) + std::string(9, ' ') + "Usando o método de Lagrange."));
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(P)));
        Memo1->Clear();
        // Declared outside the loop because every call of poli gets the same one; the abscissas
        // stay fixed throughout and only the ordinates change.
        DenseSystem sys;
        Memo1->Add(U(poli("O Polinômio Interpolador é : ", X, Y, 0, sys, NumberFormat::Current())));

        // A long table or order lets the window answer (and be stopped) on
        // the way.
        RunControl& run = RunContract();
        // Registered before the loop, the only part that checks for a stop; the orders already
        // listed remain above the message.
        AtRunStop([this] { l->Add(U(RunStopped::kMessage)); });
        std::vector<Extended> T;
        // For X = 0, 1, 2 and Y = 0, 1, 4, which is x squared, at x0 = 1: the first pass gives 2
        // and turns Y into 0, 2, 4; the second gives 2 and turns Y into 2, 2, 2; the third gives
        // 0. From then on the ordinates are 0, as from any order not below the number of points.
        for (int64_t r = 1; r <= K; ++r) {
            const Extended D = formulad(X, x0, Y, run);
            l->Add(U(DerivativeRowText(static_cast<int>(r), D)));
            // Uses the ordinates of order r - 1, as formulad just did, and writes to a separate
            // vector so that its input stays whole. Y may be replaced only after both calls.
            Calderiv(X, Y, T, run);
            Y = T;
            // After the replacement Y holds the derivative of order r, so the polynomial written
            // here belongs to the same order as the line just added to l.
            Memo1->Add(U(poli("A Função Derivada " + std::to_string(r) + ".a é :", X, Y, static_cast<int>(r),
                              sys, NumberFormat::Current())));
            // Placed after both memos have their line, so a stop at this point leaves no order
            // half written.
            run.PumpAndCheck();
        }
        u->setFocus();
    });
}
