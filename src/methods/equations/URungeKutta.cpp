/*
 * Builds the window for one equation y' = f(x, y), selecting OdeMethod::RungeKutta and leaving the
 * stepping to OdeStepWindow.
 */
#include "methods/equations/URungeKutta.h"

TfrmRungeKutta::TfrmRungeKutta(QWidget* parent) : OdeStepWindow(OdeMethod::RungeKutta, parent)
{
    setObjectName(QStringLiteral("frmRungeKutta"));
    setWindowTitle(QString::fromUtf8("Equações Diferenciais Ordinárias de Primeira Ordem - Método de Runge-Kutta "
                                     "Quarta Ordem y'=f(x,y)"));
}
