/*
 * Gives real matrices their named entry points by forwarding factorisation, inversion, products
 * and the characteristic polynomial to shared kernels, so the numerical work and the calls on the
 * RunControl happen there. What is worked out here is the machine epsilon, the dimension rule of
 * each operation and the texts shown to the user. MatrixOpEnabled only answers whether dimensions
 * fit; ApplyMatrixOp does not consult it here, so the two are separate steps for the caller.
 */
#include "methods/linear/RealMatrix.h"
#include "methods/linear/CharacteristicPolynomial.h"
#include "methods/linear/MatrixKernel.h"
#include "platform/Exceptions.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>

namespace linear {

const char* const kNoInverseA = "Não existe a matriz inversa de (A).";
const char* const kNoInverseB = "Não existe a matriz inversa de (B).";

Extended MachineEpsilon()
{
    // The loop tests the sum, not eps itself: 1 + 2^-63 still exceeds 1, while 1 + 2^-64 is a tie
    // that rounds to the even 1 and ends it.
    Extended eps = 1;
    while (faultguard::Settle(eps + 1) > 1) eps = eps / 2;
    return eps;
}

int DecomposicaoLU(int n, Matrix& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                   RunControl& hook)
{
    return CompletePivotingLU(n, W, eps, rowPivot, colPivot, hook) ? 1 : 0;
}

Extended Determinante(int n, Matrix& W, Extended eps, RunControl& hook)
{
    return DeterminantOfSquare(n, W, eps, hook);
}

Extended DeterminanteMatriz(const Matrix& m, RunControl& hook) { return MatrixDeterminant(m, hook); }

void DecomposicaoCrout(std::vector<Extended>& a, int n, std::vector<int>& indx, int& d, int& singular,
                       RunControl& hook)
{
    bool failed = false;
    CroutDecomposition<RealPivoting>(a, n, indx, d, failed, hook);
    singular = failed ? 1 : 0;
}

void SubstituicaoLU(const std::vector<Extended>& a, int n, const std::vector<int>& indx, std::vector<Extended>& b)
{
    CroutSubstitution<RealPivoting>(a, n, indx, b);
}

bool InverteMatriz(const Matrix& m, Matrix& r, RunControl& hook) { return MatrixInverse(m, r, hook); }

void MultiplicaMatriz(const Matrix& p, const Matrix& q, Matrix& r, RunControl& hook) { MatrixProduct(p, q, r, hook); }

const char* MatrixOpCaption(MatrixOp op)
{
    // Indexed by the enumerator's value, so the order here must follow MatrixOp exactly; a new
    // operation needs its caption at the same position.
    static const char* const captions[kMatrixOpCount] = {
        "Adição Matricial (C = A + B)",
        "Subtração Matricial (C = A - B)",
        "Subtração Matricial (C = B - A)",
        "Multiplicação Matricial (C = A x B)",
        "Multiplicação Matricial (C = B x A)",
        "Multiplicação Escalar (C = k . A)",
        "Multiplicação Escalar (C = k . B)",
        "Multip. Termo a Termo (C = A . B)",
        "Matriz Transposta (C = At)",
        "Matriz Transposta (C = Bt)",
        "Potenciação (C = A^n)",
        "Potenciação (C = B^n)",
        "Matriz Inversa [ C = A^(-1) ]",
        "Matriz Inversa [ C = B^(-1) ]",
        "Divisão [ C = A^(-1) * B ]",
        "Divisão [ C = B^(-1) * A ]",
    };
    return captions[static_cast<int>(op)];
}

bool MatrixOpEnabled(MatrixOp op, Extended la, Extended ca, Extended lb, Extended cb)
{
    // Sums need equal shapes, products need inner dimensions that agree (2 x 3 by 3 x 4 passes
    // Opt14 but not Opt15), and powers and inverses need a square operand.
    switch (op) {
    case MatrixOp::Opt11:
    case MatrixOp::Opt12:
    case MatrixOp::Opt13:
    case MatrixOp::Opt18: return la == lb && ca == cb;
    case MatrixOp::Opt14: return ca == lb;
    case MatrixOp::Opt15: return cb == la;
    case MatrixOp::Opt16:
    case MatrixOp::Opt17:
    case MatrixOp::Opt21:
    case MatrixOp::Opt22: return true;
    case MatrixOp::Opt23:
    case MatrixOp::Opt25: return la == ca;
    case MatrixOp::Opt24:
    case MatrixOp::Opt26: return lb == cb;
    // The inverted matrix must be square and its order must equal the other operand's row count.
    case MatrixOp::Opt27: return la == ca && ca == lb;
    case MatrixOp::Opt28: return lb == cb && cb == la;
    }
    return false;
}

void ApplyMatrixOp(MatrixOp op, const Matrix& a, const Matrix& b, Extended k, int64_t n, MatrixOpResult& out,
                   RunControl& hook)
{
    ApplyOperation(op, a, b, k, n, out, hook);
}

Extended TracoMatriz(int n, const Matrix& m) { return MatrixTrace(n, m); }

// The coefficients come out from the highest power down, whereas PolynomialText reads them
// ascending from index 0: C(p) is c[n + 1 - p], so for n = 2 the constant term is c[3].
void PolinomioCaracteristico(int n, const Matrix& m, std::vector<Extended>& c, RunControl& hook)
{
    LeverrierFaddeev(n, m, c, hook);
}

std::string PolynomialText(const std::vector<Extended>& ascending, const NumberFormat& format)
{
    std::string t = "O polinômio característico é : ";
    bool written = false;
    for (size_t p = 0; p < ascending.size(); ++p) {
        const Extended v = ascending[p];
        // Zero terms leave no trace, so `written`, not p, tells whether a sign must join this term
        // to an earlier one.
        if (v == 0) continue;
        if (written) {
            if (v > 0) {
                t += "  +";
            } else {
                // A negative number normally brings its own minus; the plus is added only when its
                // formatted text does not start with one.
                const std::string f = TrimmedText(format(v));
                if (f.empty() || f[0] != '-') t += "  +";
                t += "  ";
            }
        }
        // A coefficient of 1 is left out before a power of X but kept for the constant term; -1 is
        // written in full. With plain number formatting, 6, -5, 1 gives "6  -5*X  +X^2".
        if (p >= 1 && v != 1) t += format(v) + "*";
        if (p == 0)
            t += format(v);
        else if (p == 1)
            t += "X";
        else
            t += "X^" + std::to_string(p);
        written = true;
    }
    return t;
}

std::string PolynomialHeading(int p)
{
    if (p == 0) return "Indep.-> C(0)= ";
    if (p == 1) return "X -> C(1)=  ";
    return "X^" + std::to_string(p) + " -> C(" + std::to_string(p) + ")=  ";
}

}  // namespace linear
