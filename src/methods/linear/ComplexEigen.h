// Eigenvalues and eigenvectors of a complex square matrix: balancing with
// isolation of eigenvalues (radix 16), reduction to upper Hessenberg form by
// unitary reflections, the shifted complex QR iteration with the
// transformations accumulated and the eigenvectors back-substituted, undoing
// the balancing, and last the eigenpairs ordered by ascending modulus with
// every vector scaled to a largest component of 1.
//
// The arrays are 1-based: every pMAT has n + 1 rows of n + 1 entries and
// every pVEC n + 1 entries, index 0 allocated and unused. A complex matrix is
// two pMAT (real and imaginary parts). The stop flag and the pump reach the
// routines through a RunControl (after every sweep, every column of the
// reduction and of the back substitution); a stop throws RunStopped,
// a fault EInvalidOp, EZeroDivide or EOverflow.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "platform/Extended.h"
#include <vector>

namespace linear {

using pVEC = std::vector<Extended>;
using pMAT = Matrix;

// Sweeps allowed for one eigenvalue.
constexpr int kComplexSweepLimit = 30;

void TrocaLinhaColuna(int m, int n, pMAT& ar, pMAT& ai, pVEC& scale, int j, int l, int k);
void BalanceiaComplexa(int n, pMAT& ar, pMAT& ai, int& low, int& igh, pVEC& scale);
void HessenbergComplexa(int n, int low, int igh, pMAT& ar, pMAT& ai, pVEC& ortr, pVEC& orti, RunControl& hook);
void QRComplexo(int n, int low, int igh, pVEC& ortr, pVEC& orti, pMAT& hr, pMAT& hi, pVEC& wr, pVEC& wi,
                bool flag, pMAT& zr, pMAT& zi, int& error, RunControl& hook, int sweepLimit = kComplexSweepLimit);
void DesbalanceiaVetores(int n, int low, int igh, int m, const pVEC& scale, pMAT& zr, pMAT& zi);
void OrdenaNormaliza(int n, pVEC& wr, pVEC& wi, bool flag, pMAT& zr, pMAT& zi, pVEC& vr, pVEC& vi);
// The whole computation; error 0 on success, else the index of the
// eigenvalue whose iteration did not converge (nothing sorted then).
void AutoValoresComplexos(pMAT& ar, pMAT& ai, int n, bool flag, pVEC& wr, pVEC& wi, pMAT& zr, pMAT& zi,
                          pVEC& scale, int& error, RunControl& hook = UnwatchedRun(),
                          int sweepLimit = kComplexSweepLimit);

}  // namespace linear
