/*
 * Checks the two counts when their fields are left and prepares the point grid for a given count.
 * The checks only warn and return the focus; they leave the typed value unchanged.
 */
#include "methods/fitting/PeriodicFitWindow.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>

PeriodicFitWindow::PeriodicFitWindow(QWidget* parent) : FittedCurveWindow(parent) {}

void PeriodicFitWindow::nExit()
{
    if (RoundToInt64(n->Value()) < 2) {
        ShowMessage(QString::fromUtf8("Valor do Número de Pontos (n) inválido digite novamente."));
        n->setFocus();
    }
}

void PeriodicFitWindow::pExit()
{
    if (RoundToInt64(p->Value()) < 1) {
        ShowMessage(QString::fromUtf8("Valor inválido digite novamente."));
        p->setFocus();
    }
}

bool PeriodicFitWindow::LayoutPointGrid(long long N)
{
    // Five rows are counted even for a three-row grid, since a calculation later adds the fitted
    // and residual rows.
    fitting::RefuseGridCells(N + 1, std::max(d->RowCount(), 5));
    if (N < 0) return false;
    if (d->RowCount() < 3) d->SetRowCount(3);
    d->SetColCount(static_cast<int>(N) + 1);
    d->SetCells(0, 0, " i   = ");
    d->SetCells(0, 1, " ti  = ");
    d->SetCells(0, 2, " Yi  = ");
    return true;
}
