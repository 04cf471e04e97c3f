/*
 * Supplies the real-matrix steps of the characteristic polynomial window: sizing the grid, reading
 * it into m_, and running the recurrence on m_, so ReadMatrix has to come before RunRecurrence.
 */
#include "methods/linear/UCarMatriz.h"
#include "platform/ui/QtText.h"
#include "methods/linear/RealMatrix.h"
#include "numeric/NumberFormat.h"

using namespace linear;

TfrmCarMatriz::TfrmCarMatriz(QWidget* parent)
    : CharacteristicPolynomialWindow({"frmCarMatriz", 679, 87, 675, 421, 674, {"Coeficientes:"}}, parent)
{
    // Called from this constructor because the overrides below cannot be reached by virtual calls
    // while the base is being constructed.
    Build(true);
}

bool TfrmCarMatriz::LayOutMatrix(long long n)
{
    if (!SizeFits(n + 1, n + 1)) return false;
    A->SetSize(static_cast<int>(n) + 1, static_cast<int>(n) + 1);
    WriteHeaders(A, U("Matriz:"));
    return true;
}

void TfrmCarMatriz::ReadMatrix(int n)
{
    m_ = Matrix(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m_(i, j) = ReadCell(A, j, i);
}

std::string TfrmCarMatriz::RunRecurrence(int n, RunControl& run)
{
    std::vector<Extended> c(static_cast<size_t>(n) + 2, 0);
    PolinomioCaracteristico(n, m_, c, run);
    std::vector<Extended> ascending;
    for (int q = 0; q <= n; ++q) {
        // The recurrence's array is read backwards, and its index 0 is skipped: for n = 3 the
        // constant term is c[4] and the coefficient of the third power is c[1].
        const Extended v = c[static_cast<size_t>(n + 1 - q)];
        ascending.push_back(v);
        y->SetCells(q + 1, 1, FormataNumero(v));
    }
    return PolynomialText(ascending, NumberFormat::Current());
}
