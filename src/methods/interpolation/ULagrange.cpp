/*
 * Computes the interpolated value in two independent ways of use: the Lagrange sum gives the
 * number at u, and a linear system gives the coefficients for the text and the curve. CalculaClick
 * reads the points, refuses repeated X values, shows the sum and then calls poli. That method
 * reads the grid again, solves for the polynomial and switches drawing on once it has one.
 */
#include "methods/interpolation/ULagrange.h"
#include "platform/ui/QtText.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/Chart.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace interpolation;

namespace {
const char* const kHeading = "Valor de X onde se vai Interpolar              Valor Interpolado               ";
// The blank at the end matters: poli cuts the text one character before the end of these words and
// so keeps that blank.
const char* const kOpening = "O polinômio interpolador é : ";
}  // namespace

TfrmLagrange::TfrmLagrange(QWidget* parent) : FittedCurveWindow(parent)
{
    setWindowTitle(U("Interpolação e Extrapolação Utilizando a Fórmula de Lagrange"));
    setObjectName(QStringLiteral("frmLagrange"));
    SetHelpContext(130);
    SetClientSize(760, 500);
    QWidget* p = MainTab;
    BuildPointTable(p, QRect(8, 4, 744, 150), 52, 88);
    BuildResultPart(p, 162, QRect(8, 226, 744, 120), kHeading);
    Calculo = PlaceCalculoRow(192, 28);
    BuildChartPart(QRect(8, 352, 744, 110));

    // Creation.
    PageControl1->SetActivePage(MainTab);
    Chart1->LeftAxis().Automatic = true;
    for (QWidget* w : {static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(y), static_cast<QWidget*>(u),
                       static_cast<QWidget*>(l)})
        w->setEnabled(true);
    SpinEdit1->SetValue(5);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    NumeroCalculo = 0;
    LayoutCreation();
    Memo1->setEnabled(false);
    EnableDrawing(false);
    y->MarkBaseline();
}

void TfrmLagrange::CalculaClick()
{
    RunCalculation([this] {
        AtRunEnd([this] { ResetGridSizes(); });
        interpolado->SetCaption(U("Valor Interpolado:"));
        if (SpinEdit1->Value() < 2) {
            SpinEdit1->setFocus();
            return;
        }
        const int N = PointCount();
        ++NumeroCalculo;
        std::vector<Extended> x, yv;
        ReadPoints(N, x, yv);
        int i = 0, j = 0;
        // The Lagrange terms divide by differences of abscissas, so two equal X values would give
        // a division by zero.
        if (LastEqualPair(x, i, j)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é igual ao X[" + std::to_string(j)
                          + "], troque um dos valores."));
            y->setFocus();
            return;
        }
        // Drawing goes off here and is turned on again only by poli, so a failed solve does not
        // leave the former curve enabled.
        EnableDrawing(false);
        const Extended uValue = u->Value();
        const Extended sum = LagrangeValue(x, yv, uValue);
        AddResultLine(uValue, sum, "         Usando o método de Lagrange.");
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(sum)));
        // Called after the sum is shown, so the value at u is already listed even if the
        // coefficients cannot be found.
        poli();
        Memo1->setEnabled(true);
        u->setFocus();
    });
}

// Writes the polynomial through the points now in the grid. It does not test for equal X values
// itself; CalculaClick has done that before the call.
void TfrmLagrange::poli()
{
    Memo1->Clear();
    const int N = PointCount();
    if (!DenseSystemFits(static_cast<std::size_t>(N))) throw Exception(DenseSystemTooLargeMessage());
    std::vector<Extended> x(static_cast<std::size_t>(N)), yv(static_cast<std::size_t>(N)), c;
    // Point i sits in grid column i, X in row 1 and Y in row 2, and goes to index i - 1 of the
    // vectors.
    for (int i = 1; i <= N; ++i) {
        x[static_cast<std::size_t>(i - 1)] = StrToFloat(y->CellUtf8(i, 1));
        yv[static_cast<std::size_t>(i - 1)] = StrToFloat(y->CellUtf8(i, 2));
    }
    if (!InterpolatingPolynomial(x, yv, system_, c)) {
        Memo1->Add(U("Não foi possível calcular o polinômio interpolador."));
        return;
    }
    EnableDrawing(true);
    const std::string text = kOpening + PolynomialTermsText(c, NumberFormat::Current());
    // The polynomial after the opening words, with the blank before it.
    ExpressaoAjustada = text.substr(std::string(kOpening).size() - 1);
    Memo1->Add(U(text));
}
