#include "methods/linear/JordanInverse.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"

namespace linear {

namespace {
std::string num(long long v) { return std::to_string(v); }
}  // namespace

void JordanInverseRun::Start(int n, const std::vector<std::string>& textsA, InverseStepOutput& out)
{
    OrdemExec_ = n;
    Reset();
    const size_t s = static_cast<size_t>(n) + 1;
    a_ = Matrix(n + 1, n + 1);
    e_ = Matrix(n + 1, n + 1);
    a0_ = Matrix(n + 1, n + 1);
    textA_.assign(s * s, std::string());
    textE_.assign(s * s, std::string());
    rowA_.assign(s, 0);
    rowE_.assign(s, 0);
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) {
            const std::string& t = textsA[static_cast<size_t>(i - 1) * n + (j - 1)];
            bool replaced = false;
            const Extended v = CellValue(t, replaced);
            TA(i, j) = replaced ? "0" : t;
            if (replaced) out.a.push_back({j, i, "0"});
            a_(i, j) = v;
            a0_(i, j) = v;
            e_(i, j) = 0;
            TE(i, j) = "0";
        }
        e_(j, j) = 1;
        TE(j, j) = "1";
    }
}

void JordanInverseRun::Reset()
{
    NumPasso_ = 0;
    Concluido_ = false;
    inverted_ = false;
    LinhaNorm_ = 1;
    FatorDet_ = 1;
    LinhaAlvo_ = 1;
    Etapa_ = 1;
}

void JordanInverseRun::RowSearch()
{
    const int n = OrdemExec_;
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    while (k <= n && i <= n && (a_(i, k) == 0 || i == k)) {
        ++i;
        if (i > n) {
            ++k;
            i = 1;
        }
    }
}

void JordanInverseRun::Step(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    ++NumPasso_;
    ++LinhaAlvo_;
    if (LinhaAlvo_ > n) {
        ++Etapa_;
        LinhaAlvo_ = 1;
    }
    int& k = Etapa_;
    RowSearch();
    if (!(LinhaAlvo_ <= n && k <= n)) {
        Normalise(format, out);
        return;
    }
    Extended pivot = a_(k, k);
    while (pivot == 0 && k < n) {
        int r = 0;
        for (int t = k + 1; t <= n; ++t)
            if (a_(t, k) != 0) {
                r = t;
                break;
            }
        if (r == 0) {
            ++k;
            continue;
        }
        Exchange(k, r, out);
        LinhaAlvo_ = 1;
        RowSearch();
        if (k <= n) pivot = a_(k, k);
    }
    if (pivot == 0 && k <= n) {
        FatorDet_ = 0;
        out.determinant = "Valor do Determinante de A = " + format(0);
        EndWithout("Terminado. Não Existe Matriz Inversa.", out);
        return;
    }
    if (k > n) return;  // an exchange left nothing to eliminate
    Eliminate(format, out);
}

void JordanInverseRun::Exchange(int k, int r, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    FatorDet_ = -FatorDet_;
    out.memo.push_back(num(NumPasso_) + ") Troca L" + num(k) + " por  L" + num(r));
    ++NumPasso_;
    for (int j = 1; j <= n; ++j) {
        std::swap(TA(k, j), TA(r, j));
        std::swap(a_(k, j), a_(r, j));
        std::swap(TE(k, j), TE(r, j));
        std::swap(e_(k, j), e_(r, j));
        out.a.push_back({j, k, TA(k, j)});
        out.a.push_back({j, r, TA(r, j)});
        out.a1.push_back({j, k, TE(k, j)});
        out.a1.push_back({j, r, TE(r, j)});
    }
}

void JordanInverseRun::Eliminate(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    out.currentA = {k, k};
    out.currentA1 = {k, i};
    faultguard::Begin();
    const Extended m = faultguard::Settle((-1 * a_(i, k)) / a_(k, k));
    for (int j = 1; j <= n; ++j) {
        rowA_[j] = a_(i, j) + a_(k, j) * m;
        rowE_[j] = e_(i, j) + e_(k, j) * m;
    }
    try {
        faultguard::Check();
    } catch (...) {
        // The next step eliminates the same row with the same number.
        --NumPasso_;
        LinhaAlvo_ = i - 1;
        throw;
    }
    out.memo.push_back(num(NumPasso_) + ") L" + num(i) + " = L" + num(k) + " * (-1) * (" + TA(i, k) + "/" + TA(k, k)
                       + ") + L" + num(i));
    for (int j = 1; j <= n; ++j) {
        a_(i, j) = rowA_[j];
        TA(i, j) = format(a_(i, j));
        out.a.push_back({j, i, TA(i, j)});
        e_(i, j) = rowE_[j];
        TE(i, j) = format(e_(i, j));
        out.a1.push_back({j, i, TE(i, j)});
    }
    a_(i, k) = 0;
    TA(i, k) = format(0);
    out.a.push_back({k, i, TA(i, k)});
    out.status = "Passo:" + num(NumPasso_);
    if ((k >= n || (k >= n - 1 && i >= n)) && FatorDet_ != 0) {
        if (ShowDeterminant(format, out)) {
            LinhaAlvo_ = n + 1;
            Etapa_ = n + 1;
            EndWithout("Terminado. Sem Inversa.", out);
        }
    }
}

bool JordanInverseRun::ShowDeterminant(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    faultguard::Begin();
    Extended det = FatorDet_;
    for (int r = 1; r <= n; ++r) det = det * a_(r, r);
    det = faultguard::Settle(det);
    faultguard::Check();
    out.determinant = "Valor do Determinante de A = " + format(det);
    FatorDet_ = 0;
    return det == 0;
}

void JordanInverseRun::EndWithout(const char* status, InverseStepOutput& out)
{
    Concluido_ = true;
    out.status = status;
    out.emptyA1 = true;
}

void JordanInverseRun::Normalise(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    try {
        if (FatorDet_ != 0) ShowDeterminant(format, out);
    } catch (...) {
        --NumPasso_;
        throw;
    }
    while (LinhaNorm_ <= n && a_(LinhaNorm_, LinhaNorm_) == 1) ++LinhaNorm_;
    const int r = LinhaNorm_;
    if (r <= n) {
        if (a_(r, r) == 0) {
            // A zero diagonal: A has no inverse.
            EndWithout("Terminado. Não Existe Matriz Inversa.", out);
            return;
        }
        faultguard::Begin();
        const Extended f = faultguard::Settle(1 / a_(r, r));
        for (int j = 1; j <= n; ++j) {
            rowA_[j] = a_(r, j) * f;
            rowE_[j] = e_(r, j) * f;
        }
        try {
            faultguard::Check();
        } catch (...) {
            --NumPasso_;
            throw;
        }
        out.memo.push_back(num(NumPasso_) + ") L" + num(r) + " = L" + num(r) + " / (" + TA(r, r) + ")");
        for (int j = 1; j <= n; ++j) {
            a_(r, j) = rowA_[j];
            TA(r, j) = format(a_(r, j));
            out.a.push_back({j, r, TA(r, j)});
            e_(r, j) = rowE_[j];
            TE(r, j) = format(e_(r, j));
            out.a1.push_back({j, r, TE(r, j)});
        }
        a_(r, r) = 1;
        TA(r, r) = format(1);
        out.a.push_back({r, r, TA(r, r)});
    }
    out.status = "Passo:" + num(NumPasso_);
    ++LinhaNorm_;
    if (LinhaNorm_ > n) {
        out.status = "Terminado.";
        out.inverseShown = true;
        Concluido_ = true;
        inverted_ = true;
        LinhaNorm_ = 1;
        FatorDet_ = 1;
        NumPasso_ = 0;
        LinhaAlvo_ = 1;
        Etapa_ = 1;
    }
}

}  // namespace linear
