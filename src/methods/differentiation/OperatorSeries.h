// Derivatives of an equally spaced table at one of its points by the power
// series of the derivative operator in a difference operator: forward
// differences (hD = ln(1 + Δ)), backward differences (hD = -ln(1 - ∇)) and
// Stirling's central series (hD in the mean odd differences μδ^(2j+1),
// h²D² in the even differences δ^(2j)).
//
// A series is an array whose entry i is the coefficient of the (i + 1)-th
// power of the operator; two series multiply by a convolution cut off at the
// array's length. The difference tables are (N + 1) x (N + 1), indexed
// [point p][order j], row 0 unused, column 0 holding y_p; every entry that
// does not exist or lies above the power limit T is 0, which ends the sums.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <functional>
#include <vector>

using tvet = std::vector<Extended>;
using tmat = std::vector<tvet>;

// The three difference tables of y_1..y_N (y[p], y[0] unused) with the
// differences of order above T set to 0 (T >= N - 1 keeps them all).
struct DifferenceTables {
    tmat Ascending;   // Δ^j y_p, j <= N - p
    tmat Descending;  // ∇^j y_p, j <= p - 1
    tmat Central;      // odd j: μδ^j y_p, even j: δ^j y_p, ceil(j/2) <= min(p - 1, N - p)
};
// Faults of the subtractions (an overflow) throw.
DifferenceTables BuildDifferenceTables(const tvet& y, int N, int T);

// The central-series coefficients a window owns: two rows of NCoeficientes
// entries, row 0 hD in μδ^(2j+1) (nonzero at even indexes), row 1 h²D² in
// δ^(2j) (nonzero at odd indexes). Neither accessor checks its index.
class CentralCoefficientTable {
public:
    tmat CoeficientesCentrais;
    int32_t NCoeficientes = 0;

    void DefineNCoeficientes(int32_t n) { NCoeficientes = n; }
    // Sizes the two rows, stores 0 in every entry and then the 1001 values
    // of the exact rule (each the Extended nearest to its rational).
    void CarregaCoeficientesCentrais();
    Extended LeCoeficiente(int row, int i) const { return CoeficientesCentrais[row][i]; }
    void GravaCoeficiente(int row, int i, Extended v) { CoeficientesCentrais[row][i] = v; }
};

// Receives the derivative of order k (1, 2, ... in turn) as soon as it is
// known; a fault at order k throws after orders 1..k-1 have been handed over.
using DerivativeLine = std::function<void(int k, Extended value)>;

// The derivatives of orders 1..K at point I (1..N) of a table of step h from
// row I of its difference table. Nothing is handed over when K < 1. Order k
// is (1/h^k) Σ c_k[d-1] T[I][d], divided by h k times in succession, so a
// zero step faults (division by zero, or invalid operation for a zero sum).
void formulada(int64_t K, int N, int I, Extended h, const tmat& T, const DerivativeLine& line);
void formuladd(int64_t K, int N, int I, Extended h, const tmat& T, const DerivativeLine& line);
void formuladc(int64_t K, int N, int I, Extended h, const tmat& T, const CentralCoefficientTable& c,
               const DerivativeLine& line);
