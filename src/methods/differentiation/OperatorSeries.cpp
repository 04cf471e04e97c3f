#include "methods/differentiation/OperatorSeries.h"
#include "numeric/FaultGuard.h"
#include "tabledata/CentralCoefficients.h"
#include <algorithm>
#include <cmath>

namespace {

// w := u · v for series whose entry i is the coefficient of power i + 1:
// w[i] = Σ_j u[j] v[i - j - 1], j ascending, each term added as product
// plus running sum; powers beyond the arrays' length are dropped.
void Multiply(const tvet& u, const tvet& v, tvet& w)
{
    const size_t n = u.size();
    for (size_t i = 0; i < n; ++i) {
        Extended s = 0;
        for (size_t j = 0; j + 1 <= i; ++j) s = u[j] * v[i - j - 1] + s;
        w[i] = s;
    }
}

// Order k's value from the series c over the first `len` differences of
// row I, divided by h k times. Once the quotient is 0 (with h not 0) or has
// overflowed, further divisions change nothing, so they are left out.
Extended OrderValue(const tvet& c, const tvet& row, int len, int64_t k, Extended h)
{
    Extended s = 0;
    for (int d = 1; d <= len; ++d) s = c[static_cast<size_t>(d - 1)] * row[static_cast<size_t>(d)] + s;
    for (int64_t m = 0; m < k; ++m) {
        s = faultguard::Settle(s / h);
        if ((s == 0 && h != 0) || !std::isfinite(s)) break;
    }
    return s;
}

// The sums use only the first E differences of the row (those beyond are 0),
// and entry i of a product depends only on entries below i of its factors:
// the series are kept to E entries, which gives the same values.
int Extent(int L, int N)
{
    return std::max(0, std::min(L, N));
}

// True when every entry is 0: every later product stays 0.
bool AllZero(const tvet& a)
{
    return std::all_of(a.begin(), a.end(), [](Extended x) { return x == 0; });
}

// The forward and backward series: base[i] = sign_i / (i + 1).
void LogSeries(int64_t K, int N, int I, Extended h, const tmat& T, bool alternating, int L,
               const DerivativeLine& line)
{
    if (K < 1) return;
    const int E = Extent(L, N);
    tvet a(static_cast<size_t>(std::max(E, 1)), 0), b, w(a.size(), 0);
    Extended sigma = 1;
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = sigma / static_cast<Extended>(i + 1);
        if (alternating) sigma = -sigma;
    }
    b = a;
    const tvet& row = T[static_cast<size_t>(I)];
    bool zero = false;
    for (int64_t k = 1; k <= K; ++k) {
        faultguard::Begin();
        const Extended v = OrderValue(a, row, E, k, h);
        faultguard::Check();
        line(static_cast<int>(k), v);
        if (k < K && !zero) {
            faultguard::Begin();
            Multiply(a, b, w);
            faultguard::Check();
            a.swap(w);
            zero = AllZero(a);
        }
    }
}

}  // namespace

DifferenceTables BuildDifferenceTables(const tvet& y, int N, int T)
{
    DifferenceTables t;
    const size_t S = static_cast<size_t>(N) + 1;
    t.Ascending.assign(S, tvet(S, 0));
    t.Descending.assign(S, tvet(S, 0));
    t.Central.assign(S, tvet(S, 0));
    tmat& A = t.Ascending;
    tmat& D = t.Descending;
    tmat& C = t.Central;
    faultguard::Begin();
    for (int p = 1; p <= N; ++p) A[p][0] = D[p][0] = C[p][0] = y[static_cast<size_t>(p)];
    for (int j = 1; j <= N - 1; ++j)
        for (int p = 1; p <= N - j; ++p) A[p][j] = j > T ? 0 : A[p + 1][j - 1] - A[p][j - 1];
    for (int j = 1; j <= N - 1; ++j)
        for (int p = j + 1; p <= N; ++p) D[p][j] = j > T ? 0 : D[p][j - 1] - D[p - 1][j - 1];
    for (int k = 1; k <= (N - 1) / 2; ++k)
        for (int p = k + 1; p <= N - k; ++p) {
            C[p][2 * k - 1] = 2 * k - 1 > T ? 0 : (C[p + 1][2 * k - 2] - C[p - 1][2 * k - 2]) / 2;
            C[p][2 * k] = 2 * k > T ? 0 : C[p + 1][2 * k - 2] - 2 * C[p][2 * k - 2] + C[p - 1][2 * k - 2];
        }
    faultguard::Check();
    return t;
}

void CentralCoefficientTable::CarregaCoeficientesCentrais()
{
    CoeficientesCentrais.assign(2, tvet(static_cast<size_t>(NCoeficientes)));
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < NCoeficientes; ++i) GravaCoeficiente(r, i, 0);
    for (int i = 0; i < tabledata::kCentralCoefficientCount; i += 2) GravaCoeficiente(0, i, tabledata::CentralHD[i]);
    for (int i = 1; i < tabledata::kCentralCoefficientCount; i += 2) GravaCoeficiente(1, i, tabledata::CentralH2D2[i]);
}

void formulada(int64_t K, int N, int I, Extended h, const tmat& T, const DerivativeLine& line)
{
    LogSeries(K, N, I, h, T, true, N - I, line);
}

void formuladd(int64_t K, int N, int I, Extended h, const tmat& T, const DerivativeLine& line)
{
    LogSeries(K, N, I, h, T, false, I - 1, line);
}

void formuladc(int64_t K, int N, int I, Extended h, const tmat& T, const CentralCoefficientTable& c,
               const DerivativeLine& line)
{
    if (K < 1) return;
    // Only the central differences that exist at I can be nonzero.
    const int E = Extent(2 * std::min(I - 1, N - I), N);
    const size_t S = static_cast<size_t>(std::max(E, 1));
    auto le = [&](int row, size_t i) { return static_cast<int>(i) < c.NCoeficientes ? c.LeCoeficiente(row, static_cast<int>(i)) : Extended(0); };
    tvet A0(S), A1(S), R1(S), w(S, 0);
    for (size_t i = 0; i < S; ++i) {
        A0[i] = le(0, i);
        A1[i] = le(1, i);
        R1[i] = le(1, i);
    }
    const tvet& row = T[static_cast<size_t>(I)];
    bool zero = false;
    for (int64_t k = 1; k <= K; ++k) {
        faultguard::Begin();
        const Extended v = OrderValue(k % 2 == 1 ? A0 : A1, row, E, k, h);
        faultguard::Check();
        line(static_cast<int>(k), v);
        if (k < K && k % 2 == 0 && !zero) {
            faultguard::Begin();
            Multiply(A0, R1, w);
            A0.swap(w);
            Multiply(A1, R1, w);
            A1.swap(w);
            faultguard::Check();
            zero = AllZero(A0) && AllZero(A1);
        }
    }
}
