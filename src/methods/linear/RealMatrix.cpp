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

namespace {

Extended Abs(Extended x) { return std::fabs(x); }

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

Extended MachineEpsilon()
{
    Extended eps = 1;
    while (faultguard::Settle(eps + 1) > 1) eps = eps / 2;
    return eps;
}

int DecomposicaoLU(int n, Matrix& W, Extended eps, std::vector<int>& rowPivot, std::vector<int>& colPivot,
                   RunControl& hook)
{
    int ok = 1;
    int k = 1;
    while (ok == 1 && k < n) {
        Extended p = W(k, k);
        int pr = k, pc = k;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (Abs(W(i, j)) > Abs(p)) {
                    p = W(i, j);
                    pr = i;
                    pc = j;
                }
        rowPivot[static_cast<size_t>(k)] = pr;
        colPivot[static_cast<size_t>(k)] = pc;
        if (Abs(p) < eps) {
            ok = 0;
            break;
        }
        if (pr != k)
            for (int j = k; j <= n; ++j) std::swap(W(k, j), W(pr, j));
        if (pc != k)
            for (int i = 1; i <= n; ++i) std::swap(W(i, k), W(i, pc));
        for (int i = k + 1; i <= n; ++i) {
            W(i, k) = W(i, k) / p;
            const Extended f = W(i, k);
            for (int j = k + 1; j <= n; ++j) W(i, j) = W(i, j) - f * W(k, j);
        }
        ++k;
        RowTick(hook);
    }
    if (ok == 1 && Abs(W(n, n)) < eps) ok = 0;
    return ok;
}

Extended Determinante(int n, Matrix& W, Extended eps, RunControl& hook)
{
    std::vector<int> rowPivot(static_cast<size_t>(n) + 1, 0), colPivot(static_cast<size_t>(n) + 1, 0);
    if (DecomposicaoLU(n, W, eps, rowPivot, colPivot, hook) == 0) return 0;
    Extended det = 1;
    for (int i = 1; i <= n; ++i) det = det * W(i, i);
    int count = 0;
    for (int k = 1; k <= n - 1; ++k) {
        if (rowPivot[static_cast<size_t>(k)] != k) ++count;
        if (colPivot[static_cast<size_t>(k)] != k) ++count;
    }
    if (count % 2 != 0) det = -det;
    return det;
}

Extended DeterminanteMatriz(const Matrix& m, RunControl& hook)
{
    const Extended eps = MachineEpsilon();
    const int n = m.Rows();
    Matrix W(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) W(i, j) = m(i - 1, j - 1);
    faultguard::Begin();
    const Extended det = faultguard::Settle(Determinante(n, W, eps, hook));
    faultguard::Check();
    return det;
}

void DecomposicaoCrout(std::vector<Extended>& a, int n, std::vector<int>& indx, int& d, int& singular,
                       RunControl& hook)
{
    const Extended eps = MachineEpsilon();
    const size_t s = static_cast<size_t>(n) + 1;
    auto A = [&](int i, int j) -> Extended& { return a[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    std::vector<Extended> scale(s, 0);
    d = 1;
    singular = 0;
    for (int i = 1; i <= n; ++i) {
        Extended big = 0;
        for (int j = 1; j <= n; ++j)
            if (Abs(A(i, j)) > big) big = Abs(A(i, j));
        if (big < eps) {
            singular = 1;
            return;
        }
        scale[static_cast<size_t>(i)] = 1 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= j - 1; ++i) {
            Extended sum = A(i, j);
            for (int k = 1; k <= i - 1; ++k) sum = sum - A(i, k) * A(k, j);
            A(i, j) = sum;
        }
        Extended big = 0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            Extended sum = A(i, j);
            for (int k = 1; k <= j - 1; ++k) sum = sum - A(i, k) * A(k, j);
            A(i, j) = sum;
            const Extended dum = scale[static_cast<size_t>(i)] * Abs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k) std::swap(A(imax, k), A(j, k));
            d = -d;
            scale[static_cast<size_t>(imax)] = scale[static_cast<size_t>(j)];
        }
        indx[static_cast<size_t>(j)] = imax;
        if (Abs(A(j, j)) < eps) A(j, j) = eps;
        if (j != n) {
            const Extended r = 1 / A(j, j);
            for (int i = j + 1; i <= n; ++i) A(i, j) = A(i, j) * r;
        }
        RowTick(hook);
    }
}

void SubstituicaoLU(const std::vector<Extended>& a, int n, const std::vector<int>& indx, std::vector<Extended>& b)
{
    const size_t s = static_cast<size_t>(n) + 1;
    auto A = [&](int i, int j) { return a[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    int ii = 0;
    for (int i = 1; i <= n; ++i) {
        const int ip = indx[static_cast<size_t>(i)];
        Extended sum = b[static_cast<size_t>(ip)];
        b[static_cast<size_t>(ip)] = b[static_cast<size_t>(i)];
        if (ii != 0) {
            for (int j = ii; j <= i - 1; ++j) sum = sum - A(i, j) * b[static_cast<size_t>(j)];
        } else if (sum != 0) {
            ii = i;
        }
        b[static_cast<size_t>(i)] = sum;
    }
    for (int i = n; i >= 1; --i) {
        Extended sum = b[static_cast<size_t>(i)];
        for (int j = i + 1; j <= n; ++j) sum = sum - A(i, j) * b[static_cast<size_t>(j)];
        b[static_cast<size_t>(i)] = sum / A(i, i);
    }
}

bool InverteMatriz(const Matrix& m, Matrix& r, RunControl& hook)
{
    const int n = m.Rows();
    const size_t s = static_cast<size_t>(n) + 1;
    std::vector<Extended> a(s * s, 0), y(s * s, 0), col(s, 0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            a[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = m(i - 1, j - 1);
            y[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = i == j ? 1 : 0;
        }
    std::vector<int> indx(s, 0);
    int d = 1, singular = 0;
    faultguard::Begin();
    DecomposicaoCrout(a, n, indx, d, singular, hook);
    if (singular == 1) return true;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) col[static_cast<size_t>(i)] = y[static_cast<size_t>(i) * s + static_cast<size_t>(j)];
        SubstituicaoLU(a, n, indx, col);
        for (int i = 1; i <= n; ++i) y[static_cast<size_t>(i) * s + static_cast<size_t>(j)] = col[static_cast<size_t>(i)];
        RowTick(hook);
    }
    faultguard::Check();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) r(i - 1, j - 1) = y[static_cast<size_t>(i) * s + static_cast<size_t>(j)];
    return false;
}

void MultiplicaMatriz(const Matrix& p, const Matrix& q, Matrix& r, RunControl& hook) { MatrixProduct(p, q, r, hook); }

const char* MatrixOpCaption(MatrixOp op)
{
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
    case MatrixOp::Opt27: return la == ca && ca == lb;
    case MatrixOp::Opt28: return lb == cb && cb == la;
    }
    return false;
}

void ApplyMatrixOp(MatrixOp op, const Matrix& a, const Matrix& b, Extended k, int64_t n, MatrixOpResult& out,
                   RunControl& hook)
{
    ApplyOperation(op, a, b, k, n, out, hook, InverseRoutine<Matrix>{&InverteMatriz});
}

Extended TracoMatriz(int n, const Matrix& m) { return MatrixTrace(n, m); }

void PolinomioCaracteristico(int n, const Matrix& m, std::vector<Extended>& c, RunControl& hook)
{
    LeverrierFaddeev(n, m, c, hook);
}

std::string PolinomioTexto(const std::vector<Extended>& ascending)
{
    std::string t = "O polinômio característico é : ";
    bool written = false;
    for (size_t p = 0; p < ascending.size(); ++p) {
        const Extended v = ascending[p];
        if (v == 0) continue;
        if (written) {
            if (v > 0) {
                t += "  +";
            } else {
                const std::string f = Trim(FormataNumero(v));
                if (f.empty() || f[0] != '-') t += "  +";
                t += "  ";
            }
        }
        if (p >= 1 && v != 1) t += FormataNumero(v) + "*";
        if (p == 0)
            t += FormataNumero(v);
        else if (p == 1)
            t += "X";
        else
            t += "X^" + std::to_string(p);
        written = true;
    }
    return t;
}

std::string PolinomioCabecalho(int p)
{
    if (p == 0) return "Indep.-> C(0)= ";
    if (p == 1) return "X -> C(1)=  ";
    return "X^" + std::to_string(p) + " -> C(" + std::to_string(p) + ")=  ";
}

}  // namespace linear
