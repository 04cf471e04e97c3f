#include "methods/linear/ComplexMatrix.h"
#include "methods/linear/CharacteristicPolynomial.h"
#include "methods/linear/MatrixKernel.h"
#include "platform/Exceptions.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>

namespace linear {

TComplexo DeterminanteMatrizCompl(const CMatrix& a, RunControl& hook) { return MatrixDeterminant(a, hook); }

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
        if (written) t += "  +";
        t += "(";
        if (v.Re != 0) t += format(v.Re);
        if (v.Im != 0) {
            const std::string f = TrimmedText(format(v.Im));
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
