/*
 * Finds the quotient of two polynomials that passes through the typed points, writes it to the
 * memo and evaluates it at u. The degrees must satisfy nn = n + m + 1, so both entering the grid
 * and calculating first pass them through AdjustDegrees. CalculaClick locks the input fields,
 * reads the points, refuses repeated X values and has RationalInterpolant fill the coefficients.
 * Drawing is switched on only when that succeeds, and the text kept for the curve is built from
 * the same coefficients as the memo line.
 */
#include "methods/interpolation/UInterRacional.h"
#include "framework/AxisFields.h"
#include "platform/ui/QtText.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <memory>

using namespace interpolation;

namespace {
const char* const kHeading = "Valor de X onde se vai Interpolar              Valor Interpolado               ";
const char* const kDegreeHint =
    "Número de Pontos(nn) deve ser igual ao Grau do Numerador(n) mais o Grau do Denominador(m) mais 1. (nn=n+m+1)";

// The text the parser reads for a part of the function: an empty part
// (every coefficient 0) stands for 0.
std::string PartExpression(const std::string& terms) { return terms.empty() ? std::string("0") : terms; }
}  // namespace

TfrmInterRacional::TfrmInterRacional(QWidget* parent) : FittedCurveWindow(parent)
{
    setWindowTitle(U("Interpolação Utilizando Funções Racionais R(x)= [p0+p1.x+...+pn.x^n]/[q0+q1.x+...+qm.x^m]"));
    setObjectName(QStringLiteral("frmInterRacional"));
    SetHelpContext(130);
    SetClientSize(760, 500);
    pointCountMessage_ = U("Valor do Número de Pontos inválido digite novamente.");
    QWidget* p = MainTab;
    BuildPointTable(p, QRect(8, 4, 744, 150), 52, 88);
    MakeLabel(GroupBox1, U("Grau do Numerador(n):"), QRect(220, 25, 150, 18));
    n = MakeIntegerField(GroupBox1, "n", QRect(372, 22, 60, 22));
    MakeLabel(GroupBox1, U("Grau do Denominador(m):"), QRect(450, 25, 170, 18));
    m = MakeIntegerField(GroupBox1, "m", QRect(622, 22, 60, 22));
    for (TRxCalcEdit* f : {SpinEdit1, n, m}) {
        f->SetZeroEmpty(false);
        SetControlHint(f, U(kDegreeHint));
        SetControlShowHint(f, true);
    }
    n->OnExit = [this](QObject*) { Guarded([this] { nExit(); }); };
    m->OnExit = [this](QObject*) { Guarded([this] { mExit(); }); };
    BuildResultPart(p, 162, QRect(8, 226, 744, 120), kHeading);
    Calculo = PlaceCalculoRow(192, 28);
    BuildChartPart(QRect(8, 352, 744, 110));

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Chart1->LeftAxis().Automatic = true;
    SpinEdit1->SetValue(5);
    n->SetValue(2);
    // The starting values already meet the degree rule: 5 points and n = 2 give m = 5 - 2 - 1 = 2.
    m->SetValue(5 - n->Value() - 1);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    NumeroCalculo = 0;
    LayoutCreation();
    Memo1->setEnabled(false);
    EnableDrawing(false);
    y->MarkBaseline();
}

// The degrees are rounded to whole numbers, changed in place by RationalDegrees to suit nn, and
// written back, so code that runs later can read n and m from the fields.
void TfrmInterRacional::AdjustDegrees(int nn)
{
    long long gn = RoundToInt64(n->Value()), gm = RoundToInt64(m->Value());
    RationalDegrees(nn, gn, gm);
    WriteIfChanged({{n, static_cast<Extended>(gn)}, {m, static_cast<Extended>(gm)}});
}

void TfrmInterRacional::yEnter()
{
    // Below two points the grid is not laid out, and the focus goes back to the count.
    if (RoundToInt64(SpinEdit1->Value()) < 2) {
        SpinEdit1->setFocus();
        return;
    }
    const int nn = PointCount();
    AdjustDegrees(nn);
    LayoutGrid(nn);
}

void TfrmInterRacional::nExit()
{
    // Only the range is tested here: with 5 points, 0 to 4 pass. That n and m also add up to nn -
    // 1 is left to AdjustDegrees, since the user may still be about to change the other field.
    if (n->Value() < 0 || n->Value() >= RoundToInt64(SpinEdit1->Value())) {
        ShowMessage(U("Grau do numerador inválido digite novamente.(nn=n+m+1)"));
        n->setFocus();
    }
}

void TfrmInterRacional::mExit()
{
    if (m->Value() < 0 || m->Value() >= RoundToInt64(SpinEdit1->Value())) {
        ShowMessage(U("Grau do denominador inválido digite novamente.(nn=n+m+1)"));
        m->setFocus();
    }
}

void TfrmInterRacional::CalculaClick()
{
    RunCalculation([this] {
        interpolado->SetCaption(U("Valor Interpolado:"));
        // A count below 2 gives the count the focus once the fields are open.
        const auto focusCount = std::make_shared<bool>(false);
        // Registered before the fields are locked, so the early returns below also get them opened
        // again. The flag is shared because this action may outlive the locals of the calculation.
        AtRunEnd([this, focusCount] {
            for (TRxCalcEdit* f : {SpinEdit1, n, m}) f->setEnabled(true);
            y->SetOption(goEditing, true);
            if (*focusCount) SpinEdit1->setFocus();
        });
        for (TRxCalcEdit* f : {SpinEdit1, n, m}) f->setEnabled(false);
        y->SetOption(goEditing, false);
        if (RoundToInt64(SpinEdit1->Value()) < 2) {
            *focusCount = true;
            return;
        }
        const int nn = PointCount();
        ++NumeroCalculo;
        AdjustDegrees(nn);
        // The size is checked before the points are read and the system is built, so a count that
        // is too large ends the run with a message.
        if (!DenseSystemFits(static_cast<std::size_t>(nn))) throw Exception(DenseSystemTooLargeMessage());
        std::vector<Extended> x, yv;
        ReadPoints(nn, x, yv);
        int i = 0, j = 0;
        // Two points with the same X would ask the function for two values at one place, or repeat
        // one condition, so the pair found is named and the run stops.
        if (LastEqualPair(x, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é igual ao X[" + std::to_string(j)
                          + "], troque um dos valores."));
            y->setFocus();
            return;
        }
        // The old curve and text go before the new attempt; if no function is found, drawing stays
        // off.
        EnableDrawing(false);
        Memo1->Clear();
        const int gn = static_cast<int>(RoundToInt64(n->Value())), gm = static_cast<int>(RoundToInt64(m->Value()));
        RationalFunction r;
        if (!RationalInterpolant(x, yv, gn, gm, system_, r)) {
            Memo1->Add(U("Não foi possível calcular a função racional interpoladora."));
        } else {
            EnableDrawing(true);
            const NumberFormat format = NumberFormat::Current();
            const std::string num = PolynomialTermsText(r.P, format), den = PolynomialTermsText(r.Q, format);
            // The brackets keep each part whole for the parser: without them, 1+x over 1-x would
            // read as 1+x/1-x, which divides only x by 1.
            ExpressaoAjustada = "(" + PartExpression(num) + ")/(" + PartExpression(den) + ")";
            Memo1->Add(U("A função racional interpoladora é : ( " + num + " ) / ( " + den + " )"));
            const Extended uValue = u->Value();
            Extended pu = 0, qu = 0;
            RationalParts(r, uValue, pu, qu);
            // A denominator of 0 means u is a pole, as x = 2 is for 1/(x-2). The function is still
            // written and may be drawn, but no result line is added and the label keeps the bare
            // caption set at the start.
            if (qu != 0) {
                const Extended value = faultguard::Step([&] { return pu / qu; });
                AddResultLine(uValue, value, "         Usando funções racionais.");
                interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(value)));
            }
        }
        Memo1->setEnabled(true);
        u->setFocus();
    });
}
