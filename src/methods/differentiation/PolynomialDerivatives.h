// Derivatives of the interpolating polynomial of a table with any spacing:
// the Lagrange form (value, first derivative by the product rule, the first
// derivative at every abscissa) and the Newton divided-difference form of a
// base point b and degree m (the table, value and first derivative). Higher
// orders repeat the first derivative on the values at the abscissas, which
// determine the derivative polynomial exactly. Points are numbered from 1;
// Lagrange vectors have their entry 0 unused.
#pragma once
#include "methods/differentiation/OperatorSeries.h"
#include <string>
#include <utility>

// The Lagrange polynomial through (X[i], Y[i]), i = 1..n, at u.
Extended LagrangeValue(int n, const tvet& X, const tvet& Y, Extended u);
// Its first derivative at x, by the product rule (no division by x - X[j],
// so x may be a table abscissa).
Extended formulad(int n, const tvet& X, Extended x, const tvet& Y);
// D[i] := formulad(n, X, X[i], Y) for i = 1..n; D has n + 1 entries.
void Calderiv(int n, const tvet& X, const tvet& Y, tvet& D);
// The last pair i < j (in the order i ascending, then j) with X[i] = X[j],
// or {0, 0} when every abscissa differs.
std::pair<int, int> LastEqualAbscissas(int n, const tvet& X);

// The power form a[1..n] (a[j] multiplies X^(j - 1)) written after `texto`:
// terms of coefficient 0 left out, later terms after two blanks (and "+"
// for a positive one, or a negative one whose formatted number has no
// sign), a coefficient of exactly 1 from the second term on written without
// number and "*".
std::string TextoPolinomio(const std::string& texto, int n, const tvet& a);

// The divided-difference table of n points: row r (0..n-1) holds x, y and
// f[x_r, ..., x_(r+k)] in column k + 1 for r <= n - 1 - k, 0 elsewhere.
// Columns 2..n are rebuilt from columns 0 and 1.
void TabelaDifDivididas(tmat& T, int n);
// The last pair i < j with x_i >= x_j, or {0, 0} for strictly increasing x.
std::pair<int, int> LastUnorderedAbscissas(int n, const tmat& T);
// The Newton polynomial of degree m on the points b..b+m (b from 1, b + m <= n)
// at u, and its first derivative at x; only the terms of degree up to m
// are formed, so no point past b + m - 1 is read.
Extended NewtonValue(const tmat& T, int b, int m, Extended u);
Extended DerivadaNewton(const tmat& T, int b, int m, Extended x);
