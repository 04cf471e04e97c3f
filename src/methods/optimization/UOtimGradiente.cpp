/*
 * Feeds the steepest ascent from the grid and shows what it finds. ReadCells() fills point_,
 * RunMethod() replaces it with the final point and sets value_, and ShowResults() writes both out,
 * so they must run in that order.
 */
#include "methods/optimization/UOtimGradiente.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include <algorithm>

namespace {

MultiVariableDesign Design()
{
    MultiVariableDesign d;
    d.Kind = MultiVariableKind::Gradient;
    d.Name = "frmOtimGradiente";
    d.Caption = "Otimização de Funções Muldimensionais - Método da Descida Mais Íngrime ou do Gradiente";
    d.Variables = 3;
    d.Sense = 0;
    d.MethodMaximizes = true;
    d.Formula = "SIN(X) + 2 * COS(Y) - SIN(Z)";
    d.Names = {"X", "Y", "Z"};
    d.StartValues = {1, 1, 1};
    d.OwnFields = {{"Constante de Inicialização:", "Constante", 1, "0.##############"}};
    return d;
}

} // namespace

TfrmOtimGradiente::TfrmOtimGradiente(QWidget* parent) : MultiVariableOptimWindow(Design(), parent)
{
    Constante = OwnField("Constante");
}

void TfrmOtimGradiente::ReadCells(int n)
{
    point_.assign(static_cast<size_t>(n), 0);
    for (int k = 1; k <= n; ++k) point_[size_t(k - 1)] = ReadCell(Nome, 2, k, 0);
}

int TfrmOtimGradiente::RunMethod(PointObjective& f, int, int limit, Extended precision)
{
    // The ascent works in the objective's own cells, so the start point is copied in here and the
    // final point copied out below.
    std::copy(point_.begin(), point_.end(), f.Cells());
    const int count = MaximizaGradiente(f, Constante->Value(), limit, precision);
    // The optimum: the formula once more at the final point.
    value_ = f.Current();
    std::copy(f.Cells(), f.Cells() + f.N(), point_.begin());
    return count;
}

// A count that reaches the field's limit is reported as not converged, even if the tolerance was
// met on that same iteration.
bool TfrmOtimGradiente::Converged(int count, int) const { return maxit->Value() > count; }

void TfrmOtimGradiente::ShowResults(int n, Extended sign)
{
    for (int k = 1; k <= n; ++k) SetNumberCell(d, 1, k, point_[size_t(k - 1)]);
    // The sign applies to the value alone; the coordinates are the same for either sense.
    SetNumberCell(d, 1, n + 1, sign * value_);
}

void TfrmOtimGradiente::ClearResults(int)
{
    for (int r = 1; r < d->RowCount(); ++r) d->SetCells(1, r, "");
}
