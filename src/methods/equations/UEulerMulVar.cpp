/*
 * Sets up the named-system window with SystemMethod::Euler and adds one thing of its own, a click
 * on the iteration label.
 */
#include "methods/equations/UEulerMulVar.h"
#include "framework/UFuncoes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

TfrmEulerMulVar::TfrmEulerMulVar(QWidget* parent) : NamedSystemWindow(SystemMethod::Euler, "Euler", parent)
{
    setObjectName(QStringLiteral("frmEulerMulVar"));
    setWindowTitle(QString::fromUtf8("Método de Euler com Múltiplas Equações [ Yi+1 = Yi + h *  F(Xi, Yi) ]"));
    Iteracao->setCursor(Qt::PointingHandCursor);
    Iteracao->OnClick = [this](QObject*) { Guarded([this] { IteracaoClick(); }); };
}

// Hands the label itself to CopiaValorDoRotulo, so its current caption is what counts.
void TfrmEulerMulVar::IteracaoClick() { CopiaValorDoRotulo(Iteracao); }
