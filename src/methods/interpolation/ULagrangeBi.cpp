/*
 * Interpolates in x and y over a full table of Z values and shows the working in a result grid.
 * CalculaClick needs at least two values on each axis; it brings the table up to date through
 * yEnter, reads it, and passes axes and values to InterpolateTwoDimensional. The one result then
 * feeds the list line, the label and the grid, so the three agree.
 */
#include "methods/interpolation/ULagrangeBi.h"
#include "platform/ui/QtText.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/TwoDimensionalLagrange.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <memory>

using namespace interpolation;

TfrmLagrangeBi::TfrmLagrangeBi(QWidget* parent) : XYTableWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação e Extrapolação Bidimensional Utilizando a Fórmula de Lagrange"));
    setObjectName(QStringLiteral("frmLagrangeBi"));
    SetHelpContext(130);
    SetClientSize(760, 520);
    BuildXYTable(MainTab, 110, 100, 150,
                 "Valor de X e Y onde se vai Interpolar              Valor Interpolado               ");
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));

    // Creation.
    ApplyCreationDefaults({y, y1});
    y->MarkBaseline();
    y1->MarkBaseline();
}

void TfrmLagrangeBi::CalculaClick()
{
    RunCalculation([this] {
        // The point takes the focus at the end unless a refusal gave it elsewhere.
        const auto focused = std::make_shared<bool>(true);
        bool& focusOnPoint = *focused;
        // The flag is shared with this action, so a refusal further down can still cancel the move
        // of the focus to ux.
        AtRunEnd([this, focused] {
            if (*focused && ux->isEnabled()) ux->setFocus();
            ResetGridSizes();
        });
        interpolado->SetCaption(U("Valor Interpolado:"));
        // When both counts are too small, nx is the one that gets the focus. The run number has
        // not advanced yet.
        if (nx->Value() < 2 || ny->Value() < 2) {
            focusOnPoint = false;
            (nx->Value() < 2 ? nx : ny)->setFocus();
            return;
        }
        ++NumeroCalculo;
        const int a = CountX(), b = CountY();
        yEnter();
        std::vector<Extended> X, Y, Z;
        // A refused table ends the run after NumeroCalculo has advanced, so the numbers in the
        // list can skip: 1) may be followed by 3).
        if (!ReadTable(a, b, X, Y, Z)) {
            focusOnPoint = false;
            return;
        }
        const Extended x = ux->Value(), yv = uy->Value();
        const TwoDimensionalLagrange r = InterpolateTwoDimensional(X, Y, Z, x, yv);
        l->Add(U(std::to_string(NumeroCalculo) + ")  X=" + FormataNumero(x) + "  e  Y=" + FormataNumero(yv)
                 + " : Valor Interpolado Z=" + FormataNumero(r.z) + " : Usando o método de Lagrange."));
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(r.z)));
        WriteResultGrid(X, Y, Z, r.R, r.C, x, yv, r.z);
    });
}
