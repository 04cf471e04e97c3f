/*
 * Builds the window for one equation y' = f(x, y), selecting OdeMethod::Euler and leaving the
 * stepping to OdeStepWindow.
 */
#include "methods/equations/UEuler.h"

TfrmEuler::TfrmEuler(QWidget* parent) : OdeStepWindow(OdeMethod::Euler, parent)
{
    setObjectName(QStringLiteral("frmEuler"));
    setWindowTitle(QString::fromUtf8("Equações Diferenciais Ordinárias de Primeira Ordem - Método de Euler "
                                     "y'=f(x,y)  |   Yi+1 = Yi + h f(Xi,Yi)"));
}
