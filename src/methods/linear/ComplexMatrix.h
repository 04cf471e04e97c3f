// Dense complex matrix routines of the complex matrix-operations and
// characteristic-polynomial windows, on the program's complex type: the
// determinant by complete pivoting (pivot measure |Re| + |Im|, the modulus
// tested against 2^-64), the inverse by Crout's decomposition with implicit
// row scaling, the product, the sixteen operations, and the
// Leverrier-Faddeev recurrence with the text of its polynomial, all written
// once with the real ones (MatrixKernel.h, CharacteristicPolynomial.h).
//
// Matrices are 0-based r x s CMatrix values. Every product, inversion and
// determinant passes its RunControl once per row; faults throw EInvalidOp,
// EZeroDivide or EOverflow.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "methods/linear/RealMatrix.h"
#include "numeric/Complex.h"
#include "numeric/NumberFormat.h"
#include <cstdint>
#include <string>
#include <vector>

namespace linear {

class CMatrix {
public:
    CMatrix() = default;
    CMatrix(int rows, int cols) : rows_(rows), cols_(cols), a_(static_cast<size_t>(rows) * cols) {}
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    TComplexo& operator()(int r, int c) { return a_[static_cast<size_t>(r) * cols_ + c]; }
    const TComplexo& operator()(int r, int c) const { return a_[static_cast<size_t>(r) * cols_ + c]; }
    bool operator==(const CMatrix&) const = default;

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<TComplexo> a_;
};

TComplexo DeterminanteMatrizCompl(const CMatrix& a, RunControl& hook = UnwatchedRun());
// C := the inverse of A; returns true (C untouched) when a row of A has
// every element of modulus below 2^-64.
bool InverteMatrizCompl(const CMatrix& a, CMatrix& c, RunControl& hook = UnwatchedRun());
void MultiplicaMatrizCompl(const CMatrix& p, const CMatrix& q, CMatrix& r, RunControl& hook = UnwatchedRun());

// The result of one of the sixteen operations (MatrixOp), with the scalar
// s = k + i.ki; a missing inverse throws as the real operations do.
using CMatrixOpResult = BasicMatrixOpResult<CMatrix>;
void ApplyComplexMatrixOp(MatrixOp op, const CMatrix& a, const CMatrix& b, TComplexo s, int64_t n,
                          CMatrixOpResult& out, RunControl& hook = UnwatchedRun());

// What follows "Determinante de (A):" for a complex determinant, its parts
// written by `format`.
std::string ComplexDeterminantText(TComplexo det, const NumberFormat& format);

// The trace and the recurrence on the 1-based M (rows and columns 1 .. n),
// c of n + 2 entries as in the real recurrence.
TComplexo TracoMatrizComplexa(int n, const CMatrix& m);
void PolinomioCaracteristicoComplexo(int n, const CMatrix& m, std::vector<TComplexo>& c,
                                     RunControl& hook = UnwatchedRun());
// "O polinômio característico é : ..." for C(0) .. C(n) in ascending powers,
// the numbers written by `format`.
std::string ComplexPolynomialText(const std::vector<TComplexo>& ascending, const NumberFormat& format);

}  // namespace linear
