// Derivatives of the interpolating polynomial of a table with any spacing:
// the Lagrange form (first derivative by the product rule, the first
// derivative at every abscissa, the power form of a derivative and its text)
// and the Newton divided-difference form of a base point b and degree m
// (first derivative, the table rebuilt on new ordinates). Higher orders
// repeat the first derivative on the values at the abscissas, which
// determine the derivative polynomial exactly. Points are numbered from 0 in
// the vectors, from 1 where a base point is given.
//
// The loops cost of order n³ per first derivative; a caller that lets the
// user stop them passes its run, pumped once per outer term, where a stop
// leaves by RunStopped.
#pragma once
#include "numeric/DenseSolver.h"
#include "numeric/InterpolatingPolynomial.h"
#include "numeric/RunControl.h"
#include "platform/Exceptions.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

// The first derivative at x of the Lagrange polynomial through (X[i], Y[i]),
// by the product rule (no division by x - X[j], so x may be an abscissa).
Extended formulad(const std::vector<Extended>& X, Extended x, const std::vector<Extended>& Y,
                  RunControl& run = UnwatchedRun());
// D[i] := formulad(X, X[i], Y) for every point; D is sized to the table.
void Calderiv(const std::vector<Extended>& X, const std::vector<Extended>& Y, std::vector<Extended>& D,
              RunControl& run = UnwatchedRun());

// The line of a power form: `text` followed by the terms of the polynomial
// through (X[i], Y[i]) with its k highest coefficients set to 0 (all of them
// when k >= n), or the failure line when its system is singular. The numbers
// are written by `format`.
inline constexpr const char* kPolynomialFailed = "Não foi possível calcular o polinômio interpolador e suas derivadas.";
std::string poli(const std::string& text, const std::vector<Extended>& X, const std::vector<Extended>& Y, int k,
                 DenseSystem& sys, const NumberFormat& format);

// The first derivative at x of the Newton polynomial of degree m on the
// points b..b+m (b from 1, b + m <= n) of the table T: only the terms of
// degree up to m are formed, so no point past b + m - 1 is read.
Extended DerivadaNewton(const interpolation::DividedDifferences& T, int b, int m, Extended x,
                        RunControl& run = UnwatchedRun());
// The table rebuilt from the abscissas x and the new ordinates D.
void TabelaDifDivididas(interpolation::DividedDifferences& T, const std::vector<Extended>& x,
                        const std::vector<Extended>& D);
