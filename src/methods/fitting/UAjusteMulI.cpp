/*
 * Sets up the multiple-regression window with or without an intercept; the flag given to the
 * constructor picks the model and a caption. RegressionWindow answers the hooks of
 * LeastSquaresWindow, and TfrmAjusteMulI adds its titles and calls CreationState. That call sits
 * in the concrete constructor, where RegressionWindow is complete and its overrides can be
 * reached.
 */
#include "methods/fitting/UAjusteMulI.h"
#include "platform/ui/QtText.h"
#include "framework/MethodWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Controls.h"

namespace fitting {

namespace {
WindowShape WithoutChart()
{
    WindowShape shape;
    shape.ChartPage = false;
    shape.ChartButton = false;
    return shape;
}
}  // namespace

RegressionWindow::RegressionWindow(bool intercept, QWidget* parent)
    : LeastSquaresWindow(WithoutChart(), parent), intercept_(intercept)
{
    SetHelpContext(4130);
    SetClientSize(713, 466);
    pMessage_ = "Valor do Número de Variáveis inválido digite novamente.";
    BuildFrame("Número de Varíaveis Independentes (p):");
    calcula->setGeometry(470, 150, 76, 28);
    nova->setGeometry(550, 150, 74, 28);
    sair->setGeometry(628, 150, 74, 28);
}

std::unique_ptr<LeastSquaresModel> RegressionWindow::Model(int P) const
{
    if (intercept_) return std::make_unique<LinearWithIntercept>(P);
    return std::make_unique<LinearThroughOrigin>(P);
}

std::string RegressionWindow::RowLabel(int k, int P) const
{
    // For P = 2, rows 1 and 2 are X1 and X2, and row 3, the last of InputRows, is Y.
    return k <= P ? " X" + std::to_string(k) + " = " : std::string(" Y  = ");
}

}  // namespace fitting

TfrmAjusteMulI::TfrmAjusteMulI(QWidget* parent) : RegressionWindow(true, parent)
{
    setWindowTitle(U("Ajuste Linear Múltiplo com Termo Independente - Y = b0 + b1 X1 + b2 X2 + b3 X3 + ... + bp Xp"));
    setObjectName(QStringLiteral("frmAjusteMulI"));
    CreationState();
    for (TStringGrid* g : {d, A, B, X}) g->MarkBaseline();
}
