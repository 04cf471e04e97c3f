// Interpolation on equally spaced tables: the Gregory-Newton forward and
// backward series and Stirling's central formula, the base points they start
// from and the number of terms each has available.
#pragma once
#include "platform/Extended.h"
#include "methods/interpolation/DifferenceTable.h"
#include <functional>
#include <string>

namespace interpolation {

// Where the three series start for an abscissa u on the table
// X_i = xi + (i - 1) h, i = 1..n.
struct GregoryBases {
    int R = 1;       // forward (and Stirling) base: the last X_i <= u, else 1
    int V = 1;       // backward base: the first X_i >= u, else n
    Extended s = 0;  // (u - X_R) / h
    Extended t = 0;  // (u - X_V) / h
    int F = 0;       // forward terms available: n - R + 1
    int B = 0;       // backward terms available: V
    int S = 0;       // central terms that fit around R: 2 min(R - 1, n - R) + 1
};
// An abscissa outside the table takes the end point on its side as base, so
// the series extrapolate from the ends. h = 0 faults in the division.
GregoryBases FindGregoryBases(Extended xi, Extended h, int n, Extended u);

enum class GregoryFormula { Stirling, Forward, Backward };

// The choice of the method group: 0 automatic (Stirling when S >= F and
// S >= B, else forward when F >= B, else backward), 1 forward, 2 backward,
// 3 Stirling.
GregoryFormula ChooseGregoryFormula(int choice, int S, int F, int B);
// The difference table each formula reads.
DifferenceKind TableOfFormula(GregoryFormula f);

// Σ_{k < terms} Δ^k y_base · s(s-1)···(s-k+1) / k!, on a forward table.
Extended GregoryForward(const DifferenceTable& forward, int base, Extended s, int terms);
// Σ_{k < terms} ∇^k y_base · t(t+1)···(t+k-1) / k!, on a backward table.
Extended GregoryBackward(const DifferenceTable& backward, int base, Extended t, int terms);
// Stirling from base R with S available terms, capped at nT, on a central table.
Extended StirlingValue(const DifferenceTable& central, int base, Extended s, int S, int nT);

// One interpolation of the two-formula window: the chosen formula only.
struct GregoryResult {
    GregoryFormula formula = GregoryFormula::Stirling;
    Extended value = 0;
    int terms = 0;  // min(nT, available terms of the formula)
};
// `table` must hold the values y_1..y_n and be computed for the chosen
// formula's kind (ChooseGregoryFormula and TableOfFormula tell which).
GregoryResult GregoryInterpolate(const DifferenceTable& table, const GregoryBases& bases,
                                 GregoryFormula formula, int nT);

// The texts of the result listing.
const std::string& GregoryMethodText(GregoryFormula f);   // "  Usando o método de ... com "
const std::string& GregoryClosingText(GregoryFormula f);  // " termos. "
const std::string& GregoryMethodLabel(GregoryFormula f);  // "Método: Stirling." ...
// The two heading lines of the listing.
const std::string& GregoryListingHeading();
const std::string& GregoryListingRule();
// "k)  X = " u "              Valor Interpolado Y = " value + method + terms + closing,
// the numbers written by `number`.
std::string GregoryListingLine(int row, Extended u, Extended value, const std::string& method,
                               int terms, const std::string& closing,
                               const std::function<std::string(Extended)>& number);

}  // namespace interpolation
