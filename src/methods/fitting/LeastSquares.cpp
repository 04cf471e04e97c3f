/*
 * Builds and solves the normal equations of a least-squares fit, then writes the function line and
 * the residuals. The free functions hold the shared loops and ask the model for each product,
 * label and fitted value, so a new kind of fit needs only a new model. MontaEquacoesNormais must
 * fill the system before EliminacaoGauss solves it, and the b this yields feeds both
 * MontaTextoFuncao and ListaResiduos. Terms, points and table rows count from 1, while the system
 * and b count from 0, hence the many s - 1 indices.
 */
#include "methods/fitting/LeastSquares.h"
#include "numeric/InterpolatingPolynomial.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"

namespace fitting {

namespace {

const std::string kSigma = "\u00E5";
const std::string kPower = "\u00AD";

// Characters of a UTF-8 text (its code points).
std::size_t Characters(const std::string& s)
{
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two-byte sigma counts as
    // one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Only an exact 1 drops its number, so the term reads X1 and not 1*X1; a coefficient of -1 keeps
// its text.
std::string Coefficient(Extended b, const std::string& number) { return b == 1 ? std::string() : number + "*"; }

}  // namespace

void FitTable::Reset(int points, int rows)
{
    points_ = points;
    rows_ = rows;
    // Every cell restarts at 0, so nothing of an earlier, perhaps larger, table survives.
    v_.assign(static_cast<std::size_t>(points) * static_cast<std::size_t>(rows), 0);
}

std::string NormalCellText(const std::string& label, const std::string& number)
{
    std::string s = label;
    // Counting bytes would pad too little: sigma followed by C is 3 bytes but 2 characters, and
    // gets 3 blanks.
    for (std::size_t n = Characters(s); n < 5; ++n) s += ' ';
    return s + "|" + number;
}

void MontaEquacoesNormais(const LeastSquaresModel& model, const FitTable& table, DenseSystem& system, TableSink* a,
                          TableSink* b)
{
    const int m = model.Coefficients();
    system.Reset(static_cast<std::size_t>(m));
    const int N = table.Points();
    faultguard::Begin();
    for (int s = 1; s <= m; ++s) {
        for (int t = 1; t <= m; ++t) {
            Extended sum = 0;
            for (int j = 1; j <= N; ++j) sum = sum + model.MatrixTerm(table, s, t, j);
            // The check stands between the sum and its first use, so a faulty sum reaches neither
            // the system nor the grid.
            faultguard::Check();
            system.M(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(t - 1)) = sum;
            // The sink takes the column first: element (s, t) goes to column t, row s.
            if (a) a->SetNumber(t, s, sum);
        }
        Extended sum = 0;
        for (int j = 1; j <= N; ++j) sum = sum + model.RhsTerm(table, s, j);
        faultguard::Check();
        system.B(static_cast<std::size_t>(s - 1)) = sum;
        if (b) b->SetNumber(1, s, sum);
    }
}

bool EliminacaoGauss(DenseSystem& system, std::vector<Extended>& b)
{
    faultguard::Begin();
    const DenseSolveStatus status = system.Solve();
    faultguard::Check();
    // On failure b keeps what the caller had in it.
    if (status != DenseSolveStatus::Solved) return false;
    b = system.Solution();
    return true;
}

std::string MontaTextoFuncao(const LeastSquaresModel& model, const std::vector<Extended>& b,
                             const std::function<std::string(Extended)>& number)
{
    std::string s = model.FirstWords();
    bool first = true;
    for (int k = 1; k <= static_cast<int>(b.size()); ++k) {
        const Extended v = b[static_cast<std::size_t>(k - 1)];
        // A skipped term leaves `first` set, so b = {0, 2} starts directly with the X term,
        // without a joint after the first words. If all coefficients are 0, only the first words
        // remain.
        if (v == 0) continue;
        const std::string text = number(v);
        if (!first) s += interpolation::TermJoint(v, text);
        first = false;
        s += model.TermText(k, v, text);
    }
    return s;
}

Residuals ListaResiduos(const LeastSquaresModel& model, const FitTable& table, const std::vector<Extended>& b,
                        Extended count, const std::function<void(int j, Extended fitted, Extended residual)>& point)
{
    Residuals r;
    const int N = table.Points();
    r.Fitted.reserve(static_cast<std::size_t>(N));
    r.Residual.reserve(static_cast<std::size_t>(N));
    Extended sse = 0, sy = 0, syy = 0;
    faultguard::Begin();
    for (int j = 1; j <= N; ++j) {
        const Extended y = table.Y(j);
        const Extended fitted = model.Fitted(table, b, j);
        const Extended e = y - fitted;
        sse = sse + e * e;
        syy = syy + y * y;
        sy = sy + y;
        // Covers the fitted value, the residual and the three running sums before any of them is
        // stored or shown.
        faultguard::Check();
        r.Fitted.push_back(fitted);
        r.Residual.push_back(e);
        point(j, fitted, e);
    }
    Extended r2 = 0;
    // For y = 1, 2, 3 and count 3, Syy is 14 and Sy is 6, so the centred D is 14 - 36/3 = 2.
    const Extended d = model.Centred() ? syy - sy * sy / count : syy;
    if (d != 0) r2 = 1 - sse / d;
    // Comes after the division so that it overrides the 0 left by D = 0: y = 2, 2 fitted exactly
    // gives D = 8 - 16/2 = 0, yet R2 is 1.
    if (sse == 0) r2 = 1;
    faultguard::Check();
    r.SSE = sse;
    r.R2 = r2;
    return r;
}

// ---- With an intercept -------------------------------------------------------

Extended LinearWithIntercept::MatrixTerm(const FitTable& t, int s, int u, int j) const
{
    // Coefficient 1 is the intercept, whose factor is the constant 1; coefficient s > 1 uses table
    // row s - 1.
    const Extended a = s == 1 ? 1 : t.At(s - 1, j);
    const Extended c = u == 1 ? 1 : t.At(u - 1, j);
    return a * c;
}

Extended LinearWithIntercept::RhsTerm(const FitTable& t, int s, int j) const
{
    return t.Y(j) * (s == 1 ? 1 : t.At(s - 1, j));
}

std::string LinearWithIntercept::MatrixLabel(int s, int t) const
{
    // Element (1, 1) sums 1 * 1 over the points, which is their number.
    if (s == 1 && t == 1) return "  N  ";
    std::string l = kSigma;
    if (s == t) return l + "C" + std::to_string(s - 1) + kPower + "2";
    // Index 1 adds no factor to the label: (1, 3) shows only C2, (2, 3) shows C1C2.
    if (s >= 2) l += "C" + std::to_string(s - 1);
    if (t >= 2) l += "C" + std::to_string(t - 1);
    return l;
}

std::string LinearWithIntercept::RhsLabel(int s) const
{
    return kSigma + "U " + (s >= 2 ? "C" + std::to_string(s - 1) : std::string());
}

std::string LinearWithIntercept::CoefficientLabel(int s) const { return "b" + std::to_string(s - 1) + " :"; }

std::string LinearWithIntercept::FirstWords() const { return "A função linear é : "; }

std::string LinearWithIntercept::TermText(int s, Extended b, const std::string& number) const
{
    if (s == 1) return number;
    return Coefficient(b, number) + "X" + std::to_string(s - 1);
}

Extended LinearWithIntercept::Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const
{
    Extended v = b[0];
    for (int k = 1; k <= p_; ++k) v = v + t.At(k, j) * b[static_cast<std::size_t>(k)];
    return v;
}

// ---- Through the origin ------------------------------------------------------

Extended LinearThroughOrigin::MatrixTerm(const FitTable& t, int s, int u, int j) const
{
    // There is no constant term here, so coefficient s belongs to table row s without the shift
    // used with an intercept.
    return t.At(s, j) * t.At(u, j);
}

Extended LinearThroughOrigin::RhsTerm(const FitTable& t, int s, int j) const { return t.Y(j) * t.At(s, j); }

std::string LinearThroughOrigin::MatrixLabel(int s, int t) const
{
    if (s == t) return kSigma + "C" + std::to_string(s) + kPower + "2";
    return kSigma + "C" + std::to_string(s) + "C" + std::to_string(t);
}

std::string LinearThroughOrigin::RhsLabel(int s) const { return kSigma + "U C" + std::to_string(s); }

std::string LinearThroughOrigin::CoefficientLabel(int s) const { return "b" + std::to_string(s) + " :"; }

std::string LinearThroughOrigin::FirstWords() const { return "A função linear é : "; }

std::string LinearThroughOrigin::TermText(int s, Extended b, const std::string& number) const
{
    return Coefficient(b, number) + "X" + std::to_string(s);
}

Extended LinearThroughOrigin::Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const
{
    Extended v = 0;
    // b[0] already belongs to X1, so the sum starts from 0 and the index is k - 1.
    for (int k = 1; k <= p_; ++k) v = v + t.At(k, j) * b[static_cast<std::size_t>(k - 1)];
    return v;
}

// ---- Polynomial --------------------------------------------------------------

Extended PolynomialFit::MatrixTerm(const FitTable& t, int s, int u, int j) const
{
    // x^(s-1) times x^(u-1) taken as one power: s = 2 and u = 3 give x^3.
    return ExtendedMath::PowerInt(t.At(1, j), s + u - 2);
}

Extended PolynomialFit::RhsTerm(const FitTable& t, int s, int j) const
{
    return s == 1 ? t.Y(j) * 1 : t.Y(j) * ExtendedMath::PowerInt(t.At(1, j), s - 1);
}

std::string PolynomialFit::MatrixLabel(int s, int t) const
{
    if (s == 1 && t == 1) return "  N  ";
    // The exponent is s + t - 2, so a sum of 3 means x to the first power, written without the
    // arrow.
    if (s + t == 3) return kSigma + "C";
    return kSigma + "C" + kPower + std::to_string(s + t - 2);
}

std::string PolynomialFit::RhsLabel(int s) const
{
    if (s == 1) return kSigma + "U";
    if (s == 2) return kSigma + "UC";
    return kSigma + "UC" + kPower + std::to_string(s - 1);
}

std::string PolynomialFit::CoefficientLabel(int s) const { return "b" + std::to_string(s - 1) + " :"; }

std::string PolynomialFit::FirstWords() const { return "A função polinômial é : "; }

std::string PolynomialFit::TermText(int s, Extended b, const std::string& number) const
{
    if (s == 1) return number;
    if (s == 2) return Coefficient(b, number) + "X";
    return Coefficient(b, number) + "X^" + std::to_string(s - 1);
}

Extended PolynomialFit::Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const
{
    Extended v = b[0];
    const Extended x = t.At(1, j);
    for (int k = 1; k <= p_; ++k) v = v + ExtendedMath::PowerInt(x, k) * b[static_cast<std::size_t>(k)];
    return v;
}

}  // namespace fitting
