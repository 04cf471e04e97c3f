/*
 * Runs Powell's method from a start point and a set of directions, both taken from grids.
 * ReadCells() fills point_ and directions_, RunMethod() passes them to the minimiser and keeps the
 * value, and ShowResults() writes all three out.
 */
#include "methods/optimization/UOtimPowell.h"
#include "platform/ui/StringGrid.h"

namespace {

MultiVariableDesign Design()
{
    MultiVariableDesign d;
    d.Kind = MultiVariableKind::Powell;
    d.Name = "frmOtimPowell";
    d.Caption = "Otimização de Funções Muldimensionais - Método de Powell";
    d.Variables = 2;
    d.Sense = 1;
    d.MethodMaximizes = false;
    d.Formula = "SIN(  SQRT(X^2  + Y^2) ) /  ( SQRT(X^2 + Y^2) )";
    d.Names = {"X", "Y"};
    d.StartValues = {2, 2};
    d.ACells = {{1, 1}, {1, 1}};
    return d;
}

} // namespace

TfrmOtimPowell::TfrmOtimPowell(QWidget* parent) : MultiVariableOptimWindow(Design(), parent) {}

void TfrmOtimPowell::ReadCells(int n)
{
    const size_t un = static_cast<size_t>(n);
    directions_.assign(un, std::vector<Extended>(un, 0));
    point_.assign(un, 0);
    // Grid column k is direction k and row j its component j, so each inner vector is one column;
    // ShowResults() uses the same layout.
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= n; ++j) directions_[size_t(k - 1)][size_t(j - 1)] = ReadCell(A, k, j, 1);
    for (int j = 1; j <= n; ++j) point_[size_t(j - 1)] = ReadCell(Nome, 2, j, 0);
}

int TfrmOtimPowell::RunMethod(PointObjective& f, int, int limit, Extended precision)
{
    const PowellResult r = MinimizaPowell(f, point_, directions_, precision, limit);
    value_ = r.Value;
    return r.Iterations;
}

void TfrmOtimPowell::ShowResults(int n, Extended sign)
{
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= n; ++j) SetNumberCell(d, k, j, directions_[size_t(k - 1)][size_t(j - 1)]);
    // The point goes to Resp, not back to Nome, so the start values typed there stay for another
    // run.
    for (int j = 1; j <= n; ++j) SetNumberCell(Resp, 1, j, point_[size_t(j - 1)]);
    SetNumberCell(Resp, 1, n + 1, sign * value_);
}

void TfrmOtimPowell::ClearResults(int)
{
    // Clears all rows below the header, including those beyond the current number of variables.
    for (int r = 1; r < Resp->RowCount(); ++r) Resp->SetCells(1, r, "");
    for (int c = 1; c < d->ColCount(); ++c)
        for (int r = 1; r < d->RowCount(); ++r) d->SetCells(c, r, "");
}
