// The discrete Fourier transform of a complex vector (menu 6.9), as the
// product with the n x n Fourier matrix, and of a complex table (menu 6.10),
// as the double sum term by term. Both windows share the complex routines
// below, on the program's one complex type.
#pragma once
#include "numeric/RunControl.h"
#include "numeric/Complex.h"
#include <vector>

// (a.Re + b.Re, a.Im + b.Im).
TComplexo SomaComplexa(TComplexo a, TComplexo b);
// (a.Re b.Re - a.Im b.Im, a.Re b.Im + b.Re a.Im).
TComplexo MultiplicaComplexa(TComplexo a, TComplexo b);
// The m-th power of the n-th root of unity: exactly (1, 0) for m = 0,
// otherwise (cos t, sin t) with t = (m 2 pi) / n.
TComplexo RaizDaUnidade(long long n, long long m);
// (cos t, sin t) with t = (k1 j1 / N1 + k2 j2 / N2) 2 sign pi; sign is -1 or
// +1, the products k1 j1 and k2 j2 are whole numbers.
TComplexo ExponencialFourier2D(int sign, long long N1, long long N2, long long k1, long long k2, long long j1,
                               long long j2);

// The one-dimensional transform of `in` (n values). Direct: the matrix
// M(j, k) = RaizDaUnidade(n, -j k) / n and C = M Y; inverse: M(j, k) =
// RaizDaUnidade(n, j k) unscaled and Y = M C. `matrix` gets M row after row
// (n x n). The sums run over k in increasing order.
std::vector<TComplexo> FourierTransform(const std::vector<TComplexo>& in, bool inverse,
                                           std::vector<TComplexo>& matrix);

// The two-dimensional transform of the nl x nc table `in` (row after row).
// Direct: C(k1, k2) = sum over j1, j2 of ExponencialFourier2D(-1, ...) Y(j1,
// j2), unscaled; inverse: the same sums with +1, each part then divided by
// nl nc. After every output element the hook pumps (with the count of
// elements done); a stop there leaves by RunStopped with `out` untouched.
void FourierTransform2D(const std::vector<TComplexo>& in, int nl, int nc, bool inverse,
                           std::vector<TComplexo>& out, RunControl& hook);
