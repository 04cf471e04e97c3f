/*
 * Gives complex matrices their own function signatures over kernels shared with the real ones;
 * several functions simply forward. The decompositions, the substitution and the determinant of a
 * working square bracket their kernel with faultguard::Begin and Check, so that an arithmetic
 * fault becomes an exception before the function returns. DecomposicaoCroutCompl must run before
 * SubstituicaoLUCompl, which needs both its factors and its row record. The two text functions
 * assemble their strings from parts written by the caller's format.
 */
#include "methods/linear/ComplexMatrix.h"
#include "methods/linear/CharacteristicPolynomial.h"
#include "methods/linear/MatrixKernel.h"
#include "platform/Exceptions.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>

namespace linear {

TComplexo DeterminanteMatrizCompl(const CMatrix& a, RunControl& hook) { return MatrixDeterminant(a, hook); }

bool DecomposicaoLUCompl(int n, CMatrix& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                         RunControl& hook)
{
    rowPivot.assign(static_cast<size_t>(n) + 1, 0);
    colPivot.assign(static_cast<size_t>(n) + 1, 0);
    faultguard::Begin();
    const bool ok = CompletePivotingLU(n, W, eps, rowPivot, colPivot, hook);
    faultguard::Check();
    // True means regular here, whereas DecomposicaoCroutCompl returns true for singular.
    return ok;
}

TComplexo DeterminanteCompl(int n, CMatrix& W, Extended eps, RunControl& hook)
{
    faultguard::Begin();
    const TComplexo det = SettleScalar(DeterminantOfSquare(n, W, eps, hook));
    faultguard::Check();
    return det;
}

bool DecomposicaoCroutCompl(std::vector<TComplexo>& a, int n, std::vector<int>& indx, RunControl& hook)
{
    indx.assign(static_cast<size_t>(n) + 1, 0);
    // The kernel reports a parity as well, which is not handed on to the caller.
    int parity = 1;
    bool singular = false;
    faultguard::Begin();
    CroutDecomposition<ComplexPivoting>(a, n, indx, parity, singular, hook);
    faultguard::Check();
    return singular;
}

void SubstituicaoLUCompl(const std::vector<TComplexo>& a, int n, const std::vector<int>& indx,
                         std::vector<TComplexo>& b)
{
    faultguard::Begin();
    CroutSubstitution<ComplexPivoting>(a, n, indx, b);
    // Settled before Check, so that a fault raised in this loop is reported too.
    for (int i = 1; i <= n; ++i) b[static_cast<size_t>(i)] = SettleScalar(b[static_cast<size_t>(i)]);
    faultguard::Check();
}

bool InverteMatrizCompl(const CMatrix& A, CMatrix& C, RunControl& hook) { return MatrixInverse(A, C, hook); }

void MultiplicaMatrizCompl(const CMatrix& p, const CMatrix& q, CMatrix& r, RunControl& hook)
{
    MatrixProduct(p, q, r, hook);
}

void ApplyComplexMatrixOp(MatrixOp op, const CMatrix& a, const CMatrix& b, TComplexo s, int64_t n,
                          CMatrixOpResult& out, RunControl& hook)
{
    ApplyOperation(op, a, b, s, n, out, hook);
}

std::string ComplexDeterminantText(TComplexo det, const NumberFormat& format)
{
    std::string t;
    // A zero real part is left out only beside a nonzero imaginary one, so 0 + 0i still prints a
    // number; 3 - 2i gives "3  -2 i" in a plain format.
    if (!(det.Re == 0 && det.Im != 0)) t += format(det.Re);
    if (det.Im > 0) t += " +" + format(det.Im) + " i";
    if (det.Im < 0) t += "  " + format(det.Im) + " i";
    return t;
}

TComplexo TracoMatrizComplexa(int n, const CMatrix& m) { return MatrixTrace(n, m); }

void PolinomioCaracteristicoComplexo(int n, const CMatrix& m, std::vector<TComplexo>& c, RunControl& hook)
{
    LeverrierFaddeev(n, m, c, hook);
}

std::string ComplexPolynomialText(const std::vector<TComplexo>& ascending, const NumberFormat& format)
{
    std::string t = "O polinômio característico é : ";
    bool written = false;
    for (size_t p = 0; p < ascending.size(); ++p) {
        const TComplexo v = ascending[p];
        if (v.Re == 0 && v.Im == 0) continue;
        // The joining plus depends on what was written, not on p, because zero coefficients are
        // skipped: 2, 0, 1 - 3i gives "(2)*X^0  +(1  -3 i)*X^2".
        if (written) t += "  +";
        t += "(";
        if (v.Re != 0) t += format(v.Re);
        if (v.Im != 0) {
            const std::string f = TrimmedText(format(v.Im));
            // The sign follows the formatted text: a tiny negative part that the format rounds to
            // a text without a minus gets the plus.
            if (v.Im > 0 || (f.empty() || f[0] != '-'))
                t += " +" + format(v.Im) + " i";
            else
                t += "  " + format(v.Im) + " i";
        }
        t += ")";
        t += p == 1 ? "*X" : "*X^" + std::to_string(p);
        written = true;
    }
    return t;
}

}  // namespace linear
