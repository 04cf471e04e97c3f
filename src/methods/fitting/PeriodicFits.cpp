/*
 * Computes periodic fits in two ways and writes the resulting function as text. FourierSums turns
 * equally spaced values into harmonic coefficients, which FourierValue adds up again at an instant
 * and FourierResiduals offers to the shared residual listing. PeriodicBasis and
 * PeriodicLeastSquares supply the basis functions and normal-equation terms for arbitrary
 * abscissas. PeriodicFunctionText formats coefficients as a function line, and
 * PeriodicChartFormula rewrites that line in the variable X.
 */
#include "methods/fitting/PeriodicFits.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"

namespace fitting {

// y must not be empty and T must not be 0, since n and T are divisors here.
FourierCoefficients FourierSums(int p, Extended T, const std::vector<Extended>& y,
                                const std::function<void(int c, const std::vector<Extended>& terms, Extended S, Extended coefficient)>& column)
{
    const int n = static_cast<int>(y.size());
    FourierCoefficients f;
    f.A.assign(static_cast<std::size_t>(p) + 1, 0);
    f.B.assign(static_cast<std::size_t>(p) + 1, 0);
    faultguard::Begin();
    f.dt = T / n;
    f.Wo = kTwoPi / T;
    faultguard::Check();
    std::vector<Extended> terms(static_cast<std::size_t>(n));
    for (int c = 2; c <= 2 * p + 2; ++c) {
        // Column 2 gives k = 0, columns 3 and 4 give 1, columns 5 and 6 give 2; odd columns are
        // cosines.
        const int k = (c - 1) / 2;
        Extended S = 0, tau = 0;
        for (int i = 0; i < n; ++i) {
            const Extended yi = y[static_cast<std::size_t>(i)];
            Extended term = yi;
            if (c > 2) {
                const Extended arg = (static_cast<Extended>(k) * f.Wo) * tau;
                term = (c % 2 == 1 ? ExtendedMath::Cos(arg) : ExtendedMath::Sin(arg)) * yi;
            }
            terms[static_cast<std::size_t>(i)] = term;
            S = S + term;
            tau = tau + f.dt;
        }
        // The harmonic n/2 of an even n meets every instant at a crest or a
        // zero: its cosine sum counts each point once, not twice.
        const bool nyquist = c > 2 && n % 2 == 0 && k == n / 2;
        // With n = 4 and T = 8, harmonic 2 has the cosines 1, -1, 1, -1 at 0, 2, 4, 6. Their
        // squares sum to n instead of the usual n/2, so S is divided by n without doubling.
        Extended coefficient = c == 2 || nyquist ? S / n : (S * 2) / n;
        faultguard::Check();
        if (c == 2)
            f.A[0] = coefficient;
        else if (c % 2 == 1)
            f.A[static_cast<std::size_t>(k)] = coefficient;
        else
            f.B[static_cast<std::size_t>(k)] = coefficient;
        column(c, terms, S, coefficient);
    }
    return f;
}

Extended FourierValue(const FourierCoefficients& f, Extended tau)
{
    Extended v = f.A[0];
    for (std::size_t k = 1; k < f.A.size(); ++k) {
        const Extended arg = (static_cast<Extended>(k) * f.Wo) * tau;
        v = f.A[k] * ExtendedMath::Cos(arg) + v;
        v = f.B[k] * ExtendedMath::Sin(arg) + v;
    }
    return v;
}

// The instants come from the same repeated addition as in FourierSums, so both passes use the same
// rounded angles. f is held by reference and must outlive this object.
FourierResiduals::FourierResiduals(const FourierCoefficients& f, int n) : f_(f)
{
    Extended tau = 0;
    for (int i = 0; i < n; ++i) {
        tau_.push_back(tau);
        tau = tau + f.dt;
    }
}

// For Both, p = 3 gives m = 6, and j = 5 is the cosine of harmonic (5 + 1) / 2 = 3.
PeriodicBasis::PeriodicBasis(PeriodicKinds kinds, int p, Extended T, Extended shift)
    : kinds_(kinds), p_(p), m_(kinds == PeriodicKinds::Both ? 2 * p : p), w_(0), d_(shift)
{
    w_ = faultguard::Step([&] { return kTwoPi / T; });
}

Extended PeriodicBasis::Value(int j, Extended t) const
{
    const Extended arg = (static_cast<Extended>(Harmonic(j)) * w_) * (t + d_);
    return IsCosine(j) ? ExtendedMath::Cos(arg) : ExtendedMath::Sin(arg);
}

std::string PeriodicBasis::Header(int j) const
{
    return std::string(IsCosine(j) ? " Yi Cos( " : " Yi Sin( ") + std::to_string(Harmonic(j)) + " Wo(t+d))=";
}

// Index 1 stands for the constant function, whose factor 1 is left out; s = 3, u = 1 therefore
// yields t.At(2, j).
Extended PeriodicLeastSquares::MatrixTerm(const FitTable& t, int s, int u, int j) const
{
    Extended v = 1;
    if (s > 1) v = v * t.At(s - 1, j);
    if (u > 1) v = v * t.At(u - 1, j);
    return v;
}

Extended PeriodicLeastSquares::RhsTerm(const FitTable& t, int s, int j) const
{
    return s == 1 ? t.Y(j) : t.Y(j) * t.At(s - 1, j);
}

std::string PeriodicLeastSquares::FirstWords() const { return kPeriodicFirstWords; }

Extended PeriodicLeastSquares::Fitted(const FitTable&, const std::vector<Extended>& b, int j) const
{
    const Extended t = t_[static_cast<std::size_t>(j - 1)];
    Extended v = b[0];
    for (int f = 1; f <= basis_.Functions(); ++f) v = v + b[static_cast<std::size_t>(f)] * basis_.Value(f, t);
    return v;
}

std::string PeriodicFunctionText(const std::vector<Extended>& A, const std::vector<Extended>& B, Extended constant,
                                 bool cosines, bool sines, Extended w, Extended shift,
                                 const std::function<std::string(Extended)>& number)
{
    std::string s = kPeriodicFirstWords;
    bool written = false;
    if (constant != 0) {
        s += number(constant);
        written = true;
    }
    std::string argument = "t)";
    if (shift != 0) {
        const std::string ds = number(shift);
        const std::size_t q = ds.find_first_not_of(' ');
        const bool minus = shift < 0 && q != std::string::npos && ds[q] == '-';
        argument = (minus ? "(t" : "(t+") + ds + "))";
    }
    // As the first term, a cosine coefficient 3 with k = 1, w = 0.5 and no shift reads "3 *
    // cos(0.5 * t)". A zero coefficient adds nothing, not even a joint.
    auto term = [&](Extended c, const char* function, std::size_t k) {
        if (c == 0) return;
        if (written) {
            const std::string cs = number(c);
            const std::size_t q = cs.find_first_not_of(' ');
            s += (c < 0 && q != std::string::npos && cs[q] == '-') ? "  " : "  +";
        }
        if (c != 1) s += number(c) + " * ";
        s += function;
        if (k != 1) s += std::to_string(k) + " * ";
        if (w != 1) s += number(w) + " * ";
        s += argument;
        written = true;
    };
    for (std::size_t k = 1; k < A.size() || k < B.size(); ++k) {
        if (cosines && k < A.size()) term(A[k], "cos(", k);
        if (sines && k < B.size()) term(B[k], "sin(", k);
    }
    return s;
}

std::string PeriodicChartFormula(const std::string& line)
{
    // From the blank that ends the first words.
    const std::string words = kPeriodicFirstWords;
    // size() counts bytes, so accented letters, two bytes each in UTF-8, do not shift the cut. A
    // line shorter than the first words gives an empty formula.
    std::string f = line.size() >= words.size() ? line.substr(words.size() - 1) : std::string();
    // Neither "cos(" nor "sin(" contains a t, so the function names survive the replacement.
    for (char& ch : f)
        if (ch == 't' || ch == 'T') ch = 'X';
    return f;
}

}  // namespace fitting
