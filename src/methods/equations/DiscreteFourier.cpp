/*
 * Computes discrete Fourier transforms in one and two dimensions by direct summation, so the work
 * grows with the square of the number of values. The one-dimensional form builds its coefficient
 * matrix first, hands it to the caller and multiplies it by the input. The two-dimensional form
 * computes its exponentials as it goes and can be stopped between results. The scaling differs: in
 * one dimension the forward transform is divided by the count, in two the inverse is.
 */
#include "methods/equations/DiscreteFourier.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"

TComplexo SomaComplexa(TComplexo a, TComplexo b) { return {a.Re + b.Re, a.Im + b.Im}; }

TComplexo MultiplicaComplexa(TComplexo a, TComplexo b)
{
    return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + b.Re * a.Im};
}

// Gives the angle 2 * pi * m / n as a point on the unit circle: n = 4, m = 1 gives about (0, 1).
// The case m = 0 returns an exact 1 without dividing by n.
TComplexo RaizDaUnidade(long long n, long long m)
{
    if (m == 0) return {1, 0};
    const Extended t = (static_cast<Extended>(m) * 2 * ExtendedMath::kPi) / static_cast<Extended>(n);
    TComplexo r;
    ExtendedMath::SinCos(t, r.Im, r.Re);
    return r;
}

TComplexo ExponencialFourier2D(int sign, long long N1, long long N2, long long k1, long long k2, long long j1,
                               long long j2)
{
    // The index products are formed as 64-bit integers and converted afterwards. With N1 = 4, k1 =
    // 1, j1 = 2 and k2 = 0 the quotient is 0.5, and sign -1 gives the angle -pi.
    const Extended q1 = static_cast<Extended>(k1 * j1) / static_cast<Extended>(N1);
    const Extended q2 = static_cast<Extended>(k2 * j2) / static_cast<Extended>(N2);
    const Extended t = (q1 + q2) * 2 * static_cast<Extended>(sign) * ExtendedMath::kPi;
    TComplexo r;
    ExtendedMath::SinCos(t, r.Im, r.Re);
    return r;
}

std::vector<TComplexo> FourierTransform(const std::vector<TComplexo>& in, bool inverse,
                                           std::vector<TComplexo>& matrix)
{
    const long long n = static_cast<long long>(in.size());
    std::vector<TComplexo> out(in.size());
    matrix.assign(in.size() * in.size(), TComplexo{});
    faultguard::Begin();
    for (long long j = 0; j < n; ++j)
        for (long long k = 0; k < n; ++k) {
            // The signed type of j and k matters here, since the forward transform needs a
            // negative exponent. For n = 2 the scaled forward matrix is about {0.5, 0.5; 0.5,
            // -0.5}, which turns {3, 1} into {2, 1}.
            TComplexo m = RaizDaUnidade(n, inverse ? j * k : -j * k);
            if (!inverse) {
                m.Re = m.Re / static_cast<Extended>(n);
                m.Im = m.Im / static_cast<Extended>(n);
            }
            matrix[static_cast<size_t>(j * n + k)] = m;
        }
    for (long long j = 0; j < n; ++j) {
        TComplexo s{};
        for (long long k = 0; k < n; ++k)
            s = SomaComplexa(s, MultiplicaComplexa(matrix[static_cast<size_t>(j * n + k)], in[static_cast<size_t>(k)]));
        out[static_cast<size_t>(j)] = s;
    }
    faultguard::Check();
    return out;
}

void FourierTransform2D(const std::vector<TComplexo>& in, int nl, int nc, bool inverse,
                           std::vector<TComplexo>& out, RunControl& hook)
{
    const int sign = inverse ? 1 : -1;
    // Results collect in a separate vector because each sum reads the whole input: in and out may
    // be the same vector, and a stop leaves out unchanged.
    std::vector<TComplexo> r(in.size());
    const Extended scale = static_cast<Extended>(nl) * static_cast<Extended>(nc);
    faultguard::Begin();
    for (long long k1 = 0; k1 < nl; ++k1)
        for (long long k2 = 0; k2 < nc; ++k2) {
            TComplexo s{};
            for (long long j1 = 0; j1 < nl; ++j1)
                for (long long j2 = 0; j2 < nc; ++j2)
                    s = SomaComplexa(s, MultiplicaComplexa(ExponencialFourier2D(sign, nl, nc, k1, k2, j1, j2),
                                                           in[static_cast<size_t>(j1 * nc + j2)]));
            if (inverse) {
                s.Re = s.Re / scale;
                s.Im = s.Im / scale;
            }
            r[static_cast<size_t>(k1 * nc + k2)] = s;
            // The guarded section is closed before the hook runs and reopened after it, so the
            // hook's own work stays outside. The hook gets the number of results done: for 2 by 3
            // values it ends at 1 * 3 + 2 + 1 = 6.
            faultguard::Check();
            hook.PumpAndCheck(k1 * nc + k2 + 1);
            faultguard::Begin();
        }
    faultguard::Check();
    out = std::move(r);
}
