// Two-dimensional interpolation with chosen monomials X^a·Y^b: the term
// columns offered by total degree, the rule that matches the ticks to the
// filled values, the square system of the filled cells and the text and
// value of the polynomial.
#pragma once
#include "platform/Extended.h"
#include "numeric/DenseSolver.h"
#include <functional>
#include <string>
#include <vector>

namespace interpolation {

struct TTermoPol {
    int PotX = 0;
    int PotY = 0;
    Extended Coef = 0;
};

// The terms offered for an nx by ny table: degree 0, 1, 2, ... (X power from
// d down to 0 within a degree), whole degrees until at least nx · ny terms.
std::vector<TTermoPol> OfferedTerms(long long nx, long long ny);
// The header of term column c (2-based columns; column 1 is "1) Indep.").
std::string TermHeader(int column, const TTermoPol& t);
// The powers read back from a header: after "X" a "^" and digits, else 1;
// without "X" 0; the same for "Y".
TTermoPol TermOfHeader(const std::string& header);

// One pass from the left: while fewer ticks than filled values an unticked
// box is ticked, while more a ticked one is unticked. `exists` marks the
// boxes that exist (only those change).
void MatchTicks(std::vector<bool>& ticks, const std::vector<bool>& exists, int filled);

// A filled value of the table at (x, y).
struct FilledValue {
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};
// Solves for the coefficients of `terms` (as many as values); false when singular.
bool SolveChosenTerms(const std::vector<FilledValue>& values, std::vector<TTermoPol>& terms, DenseSystem& system);
// "1  +2 * X  +3 * Y  +4 * X * Y", the numbers written by `number`.
std::string ChosenTermsText(const std::vector<TTermoPol>& terms, const std::function<std::string(Extended)>& number);
// Σ Coef · x^PotX · y^PotY.
Extended ChosenTermsValue(const std::vector<TTermoPol>& terms, Extended x, Extended y);

}  // namespace interpolation
