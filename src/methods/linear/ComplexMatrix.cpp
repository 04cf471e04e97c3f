#include "methods/linear/ComplexMatrix.h"
#include "methods/linear/CharacteristicPolynomial.h"
#include "methods/linear/MatrixKernel.h"
#include "platform/Exceptions.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>

namespace linear {

namespace {

Extended Measure(TComplexo z) { return std::fabs(z.Re) + std::fabs(z.Im); }
Extended Mod(TComplexo z) { return DirectModulus(z); }

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The 1-based working square of the determinant.
class Square {
public:
    explicit Square(int n) : s_(static_cast<size_t>(n) + 1), a_(s_ * s_) {}
    TComplexo& operator()(int i, int j) { return a_[static_cast<size_t>(i) * s_ + static_cast<size_t>(j)]; }

private:
    size_t s_;
    std::vector<TComplexo> a_;
};

bool DecomposicaoLUCompl(int n, Square& W, Extended eps, std::vector<int>& r, std::vector<int>& q,
                         RunControl& hook)
{
    bool ok = true;
    int k = 1;
    while (ok && k < n) {
        TComplexo p = W(k, k);
        int pr = k, pc = k;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (Measure(W(i, j)) > Measure(p)) {
                    p = W(i, j);
                    pr = i;
                    pc = j;
                }
        r[static_cast<size_t>(k)] = pr;
        q[static_cast<size_t>(k)] = pc;
        if (Mod(p) < eps) {
            ok = false;
            break;
        }
        if (pr != k)
            for (int j = k; j <= n; ++j) std::swap(W(k, j), W(pr, j));
        if (pc != k)
            for (int i = 1; i <= n; ++i) std::swap(W(i, k), W(i, pc));
        for (int i = k + 1; i <= n; ++i) {
            W(i, k) = DivideComplexa(W(i, k), p);
            for (int j = k + 1; j <= n; ++j) W(i, j) = W(i, j) - W(i, k) * W(k, j);
        }
        ++k;
        RowTick(hook);
    }
    if (ok && Mod(W(n, n)) < eps) ok = false;
    return ok;
}

}  // namespace

TComplexo DeterminanteMatrizCompl(const CMatrix& a, RunControl& hook)
{
    const Extended eps = MachineEpsilon();
    const int n = a.Rows();
    Square W(n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) W(i, j) = a(i - 1, j - 1);
    std::vector<int> r(static_cast<size_t>(n) + 1, 0), q(static_cast<size_t>(n) + 1, 0);
    faultguard::Begin();
    if (!DecomposicaoLUCompl(n, W, eps, r, q, hook)) {
        faultguard::Check();
        return {};
    }
    TComplexo det{1, 0};
    for (int i = 1; i <= n; ++i) det = det * W(i, i);
    int t = 0;
    for (int k = 1; k <= n - 1; ++k) {
        if (q[static_cast<size_t>(k)] != k) ++t;
        if (r[static_cast<size_t>(k)] != k) ++t;
    }
    if (t % 2 != 0) det = -det;
    det.Re = faultguard::Settle(det.Re);
    det.Im = faultguard::Settle(det.Im);
    faultguard::Check();
    return det;
}

bool InverteMatrizCompl(const CMatrix& A, CMatrix& C, RunControl& hook)
{
    const int n = A.Rows();
    const size_t s = static_cast<size_t>(n) + 1;
    std::vector<TComplexo> lu(s * s), y(s * s), x(s * s);
    std::vector<int> indx(s * s, 0);
    auto L = [&](int i, int j) -> TComplexo& { return lu[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    auto Y = [&](int i, int j) -> TComplexo& { return y[static_cast<size_t>(i) * s + static_cast<size_t>(j)]; };
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            L(i, j) = A(i - 1, j - 1);
            Y(i, j) = {};
        }
    for (int i = 1; i <= n; ++i) Y(i, i) = {1, 0};
    faultguard::Begin();
    // Crout's decomposition with the reciprocal of each row's element of
    // largest modulus as its scale.
    const Extended eps = MachineEpsilon();
    std::vector<TComplexo> vv(s * s);
    for (int i = 1; i <= n; ++i) {
        TComplexo big;
        for (int j = 1; j <= n; ++j)
            if (Mod(L(i, j)) > Mod(big)) big = L(i, j);
        if (Mod(big) < eps) return true;
        vv[static_cast<size_t>(i)] = DivideComplexa({1, 0}, big);
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= j - 1; ++i) {
            TComplexo sum = L(i, j);
            for (int m = 1; m <= i - 1; ++m) sum = sum - L(i, m) * L(m, j);
            L(i, j) = sum;
        }
        TComplexo best;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            TComplexo sum = L(i, j);
            for (int m = 1; m <= j - 1; ++m) sum = sum - L(i, m) * L(m, j);
            L(i, j) = sum;
            const TComplexo dum = Mod(sum) * vv[static_cast<size_t>(i)];
            if (Mod(dum) >= Mod(best)) {
                imax = i;
                best = dum;
            }
        }
        if (imax != j) {
            for (int m = 1; m <= n; ++m) std::swap(L(imax, m), L(j, m));
            vv[static_cast<size_t>(imax)] = vv[static_cast<size_t>(j)];
        }
        indx[static_cast<size_t>(j)] = imax;
        if (Mod(L(j, j)) < eps) L(j, j) = {eps, eps};
        if (j != n) {
            const TComplexo dum = DivideComplexa({1, 0}, L(j, j));
            for (int i = j + 1; i <= n; ++i) L(i, j) = L(i, j) * dum;
        }
        RowTick(hook);
    }
    // Each column of the identity through the substitution.
    for (int c = 1; c <= n; ++c) {
        for (int j = 1; j <= n; ++j) x[static_cast<size_t>(j)] = Y(j, c);
        int ii = 0;
        for (int i = 1; i <= n; ++i) {
            const int p = indx[static_cast<size_t>(i)];
            TComplexo sum = x[static_cast<size_t>(p)];
            x[static_cast<size_t>(p)] = x[static_cast<size_t>(i)];
            if (ii != 0) {
                for (int j = ii; j <= i - 1; ++j) sum = sum - L(i, j) * x[static_cast<size_t>(j)];
            } else if (Mod(sum) != 0) {
                ii = i;
            }
            x[static_cast<size_t>(i)] = sum;
        }
        for (int i = n; i >= 1; --i) {
            TComplexo sum = x[static_cast<size_t>(i)];
            for (int j = i + 1; j <= n; ++j) sum = sum - L(i, j) * x[static_cast<size_t>(j)];
            x[static_cast<size_t>(i)] = DivideComplexa(sum, L(i, i));
        }
        for (int j = 1; j <= n; ++j) Y(j, c) = x[static_cast<size_t>(j)];
        RowTick(hook);
    }
    faultguard::Check();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) C(i - 1, j - 1) = Y(i, j);
    return false;
}

void MultiplicaMatrizCompl(const CMatrix& p, const CMatrix& q, CMatrix& r, RunControl& hook)
{
    MatrixProduct(p, q, r, hook);
}

void ApplyComplexMatrixOp(MatrixOp op, const CMatrix& a, const CMatrix& b, TComplexo s, int64_t n,
                          CMatrixOpResult& out, RunControl& hook)
{
    ApplyOperation(op, a, b, s, n, out, hook, InverseRoutine<CMatrix>{&InverteMatrizCompl});
}

std::string ComplexDeterminantText(TComplexo det)
{
    std::string t;
    if (!(det.Re == 0 && det.Im != 0)) t += FormataNumero(det.Re);
    if (det.Im > 0) t += " +" + FormataNumero(det.Im) + " i";
    if (det.Im < 0) t += "  " + FormataNumero(det.Im) + " i";
    return t;
}

TComplexo TracoMatrizComplexa(int n, const CMatrix& m) { return MatrixTrace(n, m); }

void PolinomioCaracteristicoComplexo(int n, const CMatrix& m, std::vector<TComplexo>& c, RunControl& hook)
{
    LeverrierFaddeev(n, m, c, hook);
}

std::string PolinomioTextoComplexo(const std::vector<TComplexo>& ascending)
{
    std::string t = "O polinômio característico é : ";
    bool written = false;
    for (size_t p = 0; p < ascending.size(); ++p) {
        const TComplexo v = ascending[p];
        if (v.Re == 0 && v.Im == 0) continue;
        if (written) t += "  +";
        t += "(";
        if (v.Re != 0) t += FormataNumero(v.Re);
        if (v.Im != 0) {
            const std::string f = Trim(FormataNumero(v.Im));
            if (v.Im > 0 || (f.empty() || f[0] != '-'))
                t += " +" + FormataNumero(v.Im) + " i";
            else
                t += "  " + FormataNumero(v.Im) + " i";
        }
        t += ")";
        t += p == 1 ? "*X" : "*X^" + std::to_string(p);
        written = true;
    }
    return t;
}

}  // namespace linear
