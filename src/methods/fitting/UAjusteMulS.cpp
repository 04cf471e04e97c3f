/*
 * Configures the regression window for a fit through the origin by passing false to
 * RegressionWindow, then sets the creation state before marking the grids' baseline.
 */
#include "methods/fitting/UAjusteMulS.h"
#include "platform/ui/QtText.h"
#include "framework/MethodWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"

TfrmAjusteMulS::TfrmAjusteMulS(QWidget* parent) : RegressionWindow(false, parent)
{
    setWindowTitle(U("Ajuste Linear Múltiplo sem Termo Independente - Y =  b1 X1 + b2 X2 + b3 X3 + ... + bp Xp"));
    setObjectName(QStringLiteral("frmAjusteMulS"));
    CreationState();
    for (TStringGrid* g : {d, A, B, X}) g->MarkBaseline();
}
