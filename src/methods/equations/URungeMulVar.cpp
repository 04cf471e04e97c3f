/*
 * Sets up the named-system window with SystemMethod::RungeKutta; NamedSystemWindow supplies the
 * rest.
 */
#include "methods/equations/URungeMulVar.h"

TfrmRungeMulVar::TfrmRungeMulVar(QWidget* parent) : NamedSystemWindow(SystemMethod::RungeKutta, "Runge", parent)
{
    setObjectName(QStringLiteral("frmRungeMulVar"));
    setWindowTitle(QString::fromUtf8("Método de Runge-Kutta com Múltiplas Equações "));
}
