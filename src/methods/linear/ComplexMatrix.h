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

// The two decompositions on their own, as the determinant and the inverse
// use them. Faults throw from each of them.
//
// Gaussian elimination with complete pivoting on the 1-based working square
// W of order n (rows and columns 1 .. n; row and column 0 unused), in place:
// the pivot measured by |Re| + |Im|, the first of equal measure kept. True
// when regular, false once a pivot of modulus below eps is met (for n = 1
// only W(1, 1) is tested). rowPivot and colPivot are made with n + 1
// entries: entry k holds the row and the column chosen at step k.
bool DecomposicaoLUCompl(int n, CMatrix& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                         RunControl& hook = UnwatchedRun());
// The determinant of the working square W of order n, which it destroys:
// 0 + 0i when the elimination meets a pivot below eps.
TComplexo DeterminanteCompl(int n, CMatrix& W, Extended eps, RunControl& hook = UnwatchedRun());
// Crout's decomposition with implicit row scaling of the flat 1-based square
// `a` of side n + 1 (element (i, j) at i * (n + 1) + j), in place. indx is
// made with n + 1 entries: entry j is the row exchanged with row j at step
// j. True (singular, `a` as far as it got) only for a row whose every
// element has a modulus below 2^-64.
bool DecomposicaoCroutCompl(std::vector<TComplexo>& a, int n, std::vector<int>& indx,
                            RunControl& hook = UnwatchedRun());
// Solves with the factors and the record of DecomposicaoCroutCompl for the
// right-hand side b (indices 1 .. n), which becomes the solution.
void SubstituicaoLUCompl(const std::vector<TComplexo>& a, int n, const std::vector<int>& indx,
                         std::vector<TComplexo>& b);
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
