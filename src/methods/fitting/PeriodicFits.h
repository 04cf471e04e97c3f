// The periodic fits: coefficients of a sum of harmonics as Fourier sums over
// equally spaced instants, and the least-squares fit of sines, cosines or
// both with a shift at any abscissas; the function line both write.
#pragma once
#include "methods/fitting/LeastSquares.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

namespace fitting {

// 2 pi as an Extended.
inline constexpr Extended kTwoPi = 6.283185307179586477L;

// ---- Fourier sums on equal steps ----------------------------------------------

// The coefficients A(0..p) and B(0..p) (B(0) = 0) of the sum of p harmonics
// of period T through y[0..n-1] at the instants 0, T/n, 2T/n, ...: for each
// column c = 2, 3, ..., 2p + 2 (the y column, then cosine and sine of each
// harmonic) the terms y, y cos((k Wo) tau) or y sin((k Wo) tau) with tau
// advanced by repeated addition of T/n, afresh per column, and their sum S.
// A(0) = S/n; A(k), B(k) = 2S/n, except the harmonic n/2 of an even n, which
// takes S/n. column(c, terms, S, coefficient) is called once column c is final.
struct FourierCoefficients {
    std::vector<Extended> A;
    std::vector<Extended> B;
    Extended Wo = 0;
    Extended dt = 0;
};
FourierCoefficients FourierSums(int p, Extended T, const std::vector<Extended>& y,
                                const std::function<void(int c, const std::vector<Extended>& terms, Extended S, Extended coefficient)>& column);

// The fitted value at instant tau: A(0), then A(k) cos((k Wo) tau) + and
// B(k) sin((k Wo) tau) + for k = 1..p.
Extended FourierValue(const FourierCoefficients& f, Extended tau);

// The residual pass of the Fourier sums through ListaResiduos: point j at the
// instant reached by j - 1 additions of T/n; the table's last row is y.
class FourierResiduals : public LeastSquaresModel {
public:
    FourierResiduals(const FourierCoefficients& f, int n);
    int Coefficients() const override { return static_cast<int>(f_.A.size()); }
    Extended MatrixTerm(const FitTable&, int, int, int) const override { return 0; }
    Extended RhsTerm(const FitTable&, int, int) const override { return 0; }
    std::string MatrixLabel(int, int) const override { return std::string(); }
    std::string RhsLabel(int) const override { return std::string(); }
    std::string CoefficientLabel(int) const override { return std::string(); }
    std::string FirstWords() const override { return std::string(); }
    std::string TermText(int, Extended, const std::string& number) const override { return number; }
    Extended Fitted(const FitTable&, const std::vector<Extended>&, int j) const override
    {
        return FourierValue(f_, tau_[static_cast<std::size_t>(j - 1)]);
    }
    bool Centred() const override { return true; }

private:
    const FourierCoefficients& f_;
    std::vector<Extended> tau_;
};

// ---- Least squares at any abscissas ---------------------------------------------

enum class PeriodicKinds { Sines = 0, Cosines = 1, Both = 2 };

// The basis of the least-squares fit: phi_0 = 1 and m = p (one kind) or 2p
// (cosine then sine of each harmonic) functions of k w (t + d).
class PeriodicBasis {
public:
    PeriodicBasis(PeriodicKinds kinds, int p, Extended T, Extended shift);
    int Functions() const { return m_; }
    PeriodicKinds Kinds() const { return kinds_; }
    int Harmonics() const { return p_; }
    Extended W() const { return w_; }
    Extended Shift() const { return d_; }
    // Harmonic of basis function j = 1..m and whether it is a cosine.
    int Harmonic(int j) const { return kinds_ == PeriodicKinds::Both ? (j + 1) / 2 : j; }
    bool IsCosine(int j) const
    {
        return kinds_ == PeriodicKinds::Cosines || (kinds_ == PeriodicKinds::Both && j % 2 == 1);
    }
    Extended Value(int j, Extended t) const;
    // The header of the column of basis function j.
    std::string Header(int j) const;

private:
    PeriodicKinds kinds_;
    int p_;
    int m_;
    Extended w_;
    Extended d_;
};

// The normal equations of the basis on the values Z (table row j + 1 = basis
// function j at each point, the last row Y), for MontaEquacoesNormais.
class PeriodicLeastSquares : public LeastSquaresModel {
public:
    explicit PeriodicLeastSquares(const PeriodicBasis& basis, const std::vector<Extended>& t)
        : basis_(basis), t_(t)
    {
    }
    int Coefficients() const override { return basis_.Functions() + 1; }
    Extended MatrixTerm(const FitTable& t, int s, int u, int j) const override;
    Extended RhsTerm(const FitTable& t, int s, int j) const override;
    std::string MatrixLabel(int, int) const override { return std::string(); }
    std::string RhsLabel(int) const override { return std::string(); }
    std::string CoefficientLabel(int) const override { return std::string(); }
    std::string FirstWords() const override;
    std::string TermText(int, Extended, const std::string& number) const override { return number; }
    // The constant, then a_k cos(...) and b_k sin(...) for the kinds fitted,
    // the functions evaluated again.
    Extended Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const override;
    bool Centred() const override { return true; }

private:
    const PeriodicBasis& basis_;
    const std::vector<Extended>& t_;
};

// ---- The function line ------------------------------------------------------------

// The first words of the function line of both periodic windows.
inline constexpr const char* kPeriodicFirstWords = "A função periódica é : ";

// "A função periódica é : " then the constant (when not 0) and, for k = 1..p,
// the cosine and then the sine term whose coefficient is not 0 (only the kinds
// given): a joint when a term came before ("  +" before a positive
// coefficient, "  " before a negative one whose text begins with "-", "  +"
// before any other), the coefficient and " * " unless it is exactly 1,
// "cos(" or "sin(", k and " * " unless k = 1, w and " * " unless w = 1,
// then "t)", or "(t+d))" / "(t-d))" for a shift d other than 0. The numbers
// are written by `number`.
std::string PeriodicFunctionText(const std::vector<Extended>& A, const std::vector<Extended>& B, Extended constant,
                                 bool cosines, bool sines, Extended w, Extended shift,
                                 const std::function<std::string(Extended)>& number);

// The chart's formula from a function line: from its 23rd character on, with
// every "t" and "T" written as "X".
std::string PeriodicChartFormula(const std::string& line);

}  // namespace fitting
