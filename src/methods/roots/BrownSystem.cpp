/*
 * Solves a system of equations by successive linearisation and elimination. BrownMethod owns the
 * loop and the stop tests, Passo makes one step, and Linearization carries the eliminated
 * equations between the stages of that step. The function receives only an equation index and
 * reads the point from the caller's vector x, so x must hold the intended point before each call.
 * Passo therefore perturbs and restores x in place instead of working on a copy.
 */
#include "methods/roots/BrownSystem.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"
#include <cmath>

namespace brown {

namespace {

// The working data of one iteration, sized once per run.
struct Linearization {
    int n = 0;
    // Row k, positions k..n-1: the variables free at equation k; position n:
    // the variable equation k eliminates.
    std::vector<std::vector<int>> indices;
    // Indexed by variable number, not by position, and overwritten by each equation in turn.
    std::vector<Extended> derivatives;
    // Row k and terms[k] express the variable eliminated by equation k: its value is terms[k] plus
    // the sum of coefficients[k][m] * x[m] over the variables still free after k.
    std::vector<std::vector<Extended>> coefficients;
    std::vector<Extended> terms;

    explicit Linearization(int dim)
        : n(dim), indices(static_cast<size_t>(dim), std::vector<int>(static_cast<size_t>(dim) + 1, 0)),
          derivatives(static_cast<size_t>(dim), 0),
          coefficients(static_cast<size_t>(dim), std::vector<Extended>(static_cast<size_t>(dim), 0)),
          terms(static_cast<size_t>(dim), 0)
    {
    }

    // The variables eliminated by equations k-1 down to 0 from the values of
    // the variables free after each of them.
    void Substitute(std::vector<Extended>& x, int k) const
    {
        // Runs backwards because each eliminated variable may depend on those eliminated later.
        // With n = 3 and k = 2, equation 1's variable is set from the one free variable, then
        // equation 0's from that result and the free one.
        for (int a = k; a >= 1; --a) {
            const size_t e = static_cast<size_t>(a - 1);
            Extended sum = 0;
            for (int j = a; j < n; ++j) {
                const size_t m = static_cast<size_t>(indices[static_cast<size_t>(a)][static_cast<size_t>(j)]);
                sum = sum + coefficients[e][m] * x[m];
            }
            x[static_cast<size_t>(indices[e][static_cast<size_t>(n)])] = terms[e] + sum;
        }
    }
};

// One step from `previous` into `x`; false when the linearised system is
// singular.
bool Passo(std::vector<Extended>& x, const std::vector<Extended>& previous, Linearization& L, const Function& f)
{
    const int n = L.n;
    const Extended T = kTolerance;
    // Free variables keep their previous values throughout the sweep; only eliminated ones are
    // recomputed, until the final substitution.
    x = previous;
    for (int j = 0; j < n; ++j) L.indices[0][static_cast<size_t>(j)] = j;
    for (int k = 0; k < n; ++k) {
        std::vector<int>& freeOnes = L.indices[static_cast<size_t>(k)];
        Extended h = 0.001L;
        Extended fk = 0;
        bool usable = false;
        // The difference step factor is tried at 0.001, 0.01 and 0.1 before the equation counts as
        // singular.
        for (int attempt = 0; attempt < 3 && !usable; ++attempt) {
            if (k > 0) L.Substitute(x, k);
            fk = f(k);
            int useless = 0;
            for (int j = k; j < n; ++j) {
                const size_t m = static_cast<size_t>(freeOnes[static_cast<size_t>(j)]);
                // The step is relative to the variable: x = 2 gives 0.002. At or near zero that
                // would vanish and spoil the division below, so 0.001 is used outright.
                Extended s = faultguard::Checked(h * x[m]);
                if (std::fabs(s) <= T) s = 0.001L;
                const Extended kept = x[m];
                x[m] = faultguard::Checked(x[m] + s);
                // The eliminated variables must follow the perturbed one, so that the quotient is
                // the derivative of the reduced equation and not a plain partial derivative.
                if (k > 0) L.Substitute(x, k);
                const Extended v = f(k);
                // Only the free variable is restored. The eliminated ones stay shifted until the
                // next Substitute, which comes before the next evaluation of f.
                x[m] = kept;
                L.derivatives[m] = faultguard::Checked((v - fk) / s);
                // The size test comes first, so a zero derivative never reaches the division. One
                // useful derivative among the free variables is enough to go on.
                if (std::fabs(L.derivatives[m]) <= T || std::fabs(faultguard::Checked(fk / L.derivatives[m])) >= 1e20L)
                    ++useless;
            }
            if (useless < n - k) usable = true;
            else h = h * 10;
        }
        if (!usable) return false;
        if (k < n - 1) {
            std::vector<int>& next = L.indices[static_cast<size_t>(k) + 1];
            int p = freeOnes[static_cast<size_t>(k)];
            // Carries the largest derivative along in p and passes each loser to the next row.
            // Derivatives 2, 5, 3 of variables 0, 1, 2 leave 0 and 2 free and eliminate variable
            // 1.
            for (int j = k + 1; j < n; ++j) {
                const int m = freeOnes[static_cast<size_t>(j)];
                if (std::fabs(L.derivatives[static_cast<size_t>(m)]) < std::fabs(L.derivatives[static_cast<size_t>(p)])) {
                    next[static_cast<size_t>(j)] = m;
                } else {
                    next[static_cast<size_t>(j)] = p;
                    p = m;
                }
            }
            const Extended dp = L.derivatives[static_cast<size_t>(p)];
            if (std::fabs(dp) <= T) return false;
            freeOnes[static_cast<size_t>(n)] = p;
            Extended sum = 0;
            // Solves the linearised equation for variable p. For 2·x0 + x1 - 4 at (1, 1), fk is -1
            // and p is 0: the coefficient is -0.5 and the term (1 + 1)/2 + 1 = 2, so x0 = 2 -
            // 0.5·x1.
            for (int j = k + 1; j < n; ++j) {
                const size_t m = static_cast<size_t>(next[static_cast<size_t>(j)]);
                L.coefficients[static_cast<size_t>(k)][m] = faultguard::Checked(-L.derivatives[m] / dp);
                sum = faultguard::Checked(sum + L.derivatives[m] * x[m]);
            }
            L.terms[static_cast<size_t>(k)] = faultguard::Checked((sum - fk) / dp + x[static_cast<size_t>(p)]);
        } else {
            const int p = freeOnes[static_cast<size_t>(n - 1)];
            const Extended dp = L.derivatives[static_cast<size_t>(p)];
            if (std::fabs(dp) <= T) return false;
            freeOnes[static_cast<size_t>(n)] = p;
            // One variable is left, so this is a Newton step with the difference quotient as
            // slope.
            L.terms[static_cast<size_t>(n - 1)] = faultguard::Checked(-fk / dp + x[static_cast<size_t>(p)]);
        }
    }
    x[static_cast<size_t>(L.indices[static_cast<size_t>(n - 1)][static_cast<size_t>(n)])] =
        L.terms[static_cast<size_t>(n - 1)];
    if (n > 1) L.Substitute(x, n - 1);
    faultguard::Check();
    return true;
}

} // namespace

void RefuseOversizedSystem(long long n)
{
    // The first test settles large n, so the square is formed only for n within the cap and cannot
    // overflow.
    if (n > kMaxGridCells || n * n > kMaxGridCells) throw Exception(kSystemCapMessage);
}

BrownResult BrownMethod(std::vector<Extended>& x, const std::vector<Extended>& start, bool protocol,
                        long long iterMax, Extended precision, const Function& f, const LineSink& line)
{
    RefuseOversizedSystem(static_cast<long long>(start.size()));
    const int n = static_cast<int>(start.size());
    const Extended T = kTolerance;
    Extended E = precision;
    // With a precision of zero the relative change could never fall below it, and a previous value
    // of zero would make the divisor zero.
    if (E < 5.42101e-20L) E = 4.336808e-19L;
    std::vector<Extended> previous = start;
    x = start;
    Linearization L(n);
    // Larger than the 0.001 the stagnation test allows, so the first iteration cannot end as
    // stagnated.
    Extended previousLargest = 0.01L;
    auto write = [&](const std::string& s) {
        if (line) line(s);
    };
    if (protocol) write("");
    faultguard::Begin();
    for (long long i = 1; i <= iterMax; ++i) {
        const bool ok = Passo(x, previous, L, f);
        if (protocol) {
            write("Iteração: " + std::to_string(i));
            if (!ok) {
                write(" Matriz Jacobiana Singular!");
            } else {
                write("            Diferença          Componente         Aproximação                      Valor da Função");
                for (int j = 0; j < n; ++j) {
                    const size_t u = static_cast<size_t>(j);
                    write(FixoAlinhado(27, 15, x[u] - previous[u]) + "   " + InteiroAlinhado(j, 6) + "  " +
                            FixoAlinhado(27, 15, x[u]) + "      " + FixoAlinhado(27, 15, f(j)));
                }
            }
        }
        if (!ok) return {2, i};
        bool changed = false;
        for (int j = 0; j < n && !changed; ++j) {
            const size_t u = static_cast<size_t>(j);
            // E in the divisor keeps a previous value of zero usable. Going from 2 to 2.001 with E
            // = 0.001 gives about 0.0005, which counts as unchanged.
            const Extended d = faultguard::Checked((x[u] - previous[u]) / (previous[u] + E));
            changed = std::fabs(d) >= E;
        }
        if (!changed) return {0, i};
        bool large = false;
        for (int j = 0; j < n && !large; ++j) large = std::fabs(f(j)) > T;
        if (!large) return {0, i};
        Extended c = 0;
        for (int j = 0; j < n; ++j) {
            const size_t u = static_cast<size_t>(j);
            const Extended dj = std::fabs(x[u] - previous[u]);
            if (dj > c) c = dj;
        }
        // Stagnation: the largest change is already small but no longer shrinking. A change of
        // 0.0005 stops after 0.0004 but continues after 0.0008.
        if (c <= 0.001L && c >= previousLargest) return {0, i};
        previousLargest = c;
        if (i < iterMax) previous = x;
    }
    return {1, iterMax + 1};
}

} // namespace brown
