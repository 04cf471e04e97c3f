// Dense real matrix routines of the matrix-operations and characteristic-
// polynomial windows: the determinant by Gaussian elimination with complete
// pivoting, the inverse by Crout's decomposition with implicit row scaling,
// the product, the sixteen operations on two matrices, and the
// Leverrier-Faddeev recurrence with the text of its polynomial. The
// routines are written once for this and the complex matrix
// (MatrixKernel.h, CharacteristicPolynomial.h).
//
// Matrices are 0-based r x s Matrix values. The thresholds are absolute: the
// machine epsilon 2^-64. Every product, inversion and determinant passes its
// RunControl once per row (pump and stop check: RunStopped); faults
// throw EInvalidOp, EZeroDivide or EOverflow.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

namespace linear {

// The machine epsilon found by halving: the first power of two whose sum
// with 1 is 1 (2^-64).
Extended MachineEpsilon();

// Complete pivoting on a 1-based working square W of order n, in place:
// returns 1 when regular, 0 when a pivot below eps was met.
int DecomposicaoLU(int n, Matrix& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                   RunControl& hook);
Extended Determinante(int n, Matrix& W, Extended eps, RunControl& hook);
// The determinant of a square matrix (its row count taken as the order).
Extended DeterminanteMatriz(const Matrix& m, RunControl& hook = UnwatchedRun());

// Crout's decomposition on the flat 1-based square of side n + 1 (element
// (i, j) at i * (n + 1) + j); singular = 1 only for a row below eps.
void DecomposicaoCrout(std::vector<Extended>& a, int n, std::vector<int>& indx, int& d, int& singular,
                       RunControl& hook);
void SubstituicaoLU(const std::vector<Extended>& a, int n, const std::vector<int>& indx, std::vector<Extended>& b);
// R := the inverse of the square m; returns true (R untouched) on failure.
bool InverteMatriz(const Matrix& m, Matrix& r, RunControl& hook = UnwatchedRun());
// R := P x Q (R sized by the caller).
void MultiplicaMatriz(const Matrix& p, const Matrix& q, Matrix& r, RunControl& hook = UnwatchedRun());

// The sixteen operations by their option buttons.
enum class MatrixOp {
    Opt11, Opt12, Opt13, Opt14, Opt15, Opt16, Opt17, Opt18,
    Opt21, Opt22, Opt23, Opt24, Opt25, Opt26, Opt27, Opt28,
};
constexpr int kMatrixOpCount = 16;
// The caption of an option button.
const char* MatrixOpCaption(MatrixOp op);
// Whether the dimensions (the fields' values, compared exactly) allow it.
bool MatrixOpEnabled(MatrixOp op, Extended la, Extended ca, Extended lb, Extended cb);

// The refusals of a missing inverse.
extern const char* const kNoInverseA;  // "Não existe a matriz inversa de (A)."
extern const char* const kNoInverseB;

// The result of one operation on matrices of type M. On a missing inverse
// the operation throws an Exception with the message above after setting
// `noInverse` (and, for a power, leaving `c` the identity).
template <class M>
struct BasicMatrixOpResult {
    M c;
    bool created = false;
    bool noInverse = false;
};
using MatrixOpResult = BasicMatrixOpResult<Matrix>;
// `k` is the scalar, `n` the power (rounded to a whole number by the
// caller). A power makes exactly |n| products.
void ApplyMatrixOp(MatrixOp op, const Matrix& a, const Matrix& b, Extended k, int64_t n, MatrixOpResult& out,
                   RunControl& hook = UnwatchedRun());

// Sum of the diagonal of the 1-based M (rows and columns 1 .. n).
Extended TracoMatriz(int n, const Matrix& m);
// c[1 .. n + 1] := the coefficients of det(A - X.I) from the highest power
// down (c[k + 1] goes with X^(n - k)); M 1-based, c of n + 2 entries.
void PolinomioCaracteristico(int n, const Matrix& m, std::vector<Extended>& c,
                             RunControl& hook = UnwatchedRun());
// "O polinômio característico é : ..." for the coefficients C(0) .. C(n)
// in ascending powers, the numbers written by `format`.
std::string PolynomialText(const std::vector<Extended>& ascending, const NumberFormat& format);
// The header of the coefficient column of power p.
std::string PolynomialHeading(int p);

}  // namespace linear
