/*
 * Checks, evaluates and writes out the polynomial through a table of points. A value comes
 * directly from the Lagrange sum, or from the divided-difference table, which needs Reset and then
 * Compute before NewtonValue reads it. The power form instead solves a dense system, and its
 * coefficients can go on to PolynomialTermsText. Both value forms divide by differences of
 * abscissas, so equal abscissas have to be found first, which is what the pair checks allow.
 */
#include "numeric/InterpolatingPolynomial.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"

namespace interpolation {

std::string TermJoint(Extended c, const std::string& formatted)
{
    if (c > 0) return "  +";
    const std::size_t p = formatted.find_first_not_of(' ');
    // Text " -2" gives two blanks, since it brings its own sign; text "0.00" of a negative value
    // gets the plus.
    return (p == std::string::npos || formatted[p] != '-') ? "  +  " : "  ";
}

bool LastEqualPair(const std::vector<Extended>& x, int& i, int& j)
{
    bool found = false;
    const int n = static_cast<int>(x.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (x[static_cast<std::size_t>(a)] == x[static_cast<std::size_t>(b)]) {
                // The scan goes on after a match, so later pairs overwrite earlier ones: 1, 2, 1,
                // 2 matches (1,3), then (2,4), and returns the latter. Without a match i and j
                // keep their values.
                i = a + 1;
                j = b + 1;
                found = true;
            }
    return found;
}

bool LastUnorderedPair(const std::vector<Extended>& x, int& i, int& j)
{
    bool found = false;
    const int n = static_cast<int>(x.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (x[static_cast<std::size_t>(b)] <= x[static_cast<std::size_t>(a)]) {
                // All pairs are compared, not just neighbours: 3, 1, 2 reports (1,3).
                i = a + 1;
                j = b + 1;
                found = true;
            }
    return found;
}

Extended LagrangeValue(const std::vector<Extended>& x, const std::vector<Extended>& y, Extended u)
{
    return faultguard::Region([&] {
        Extended sum = 0;
        const std::size_t n = x.size();
        for (std::size_t k = 0; k < n; ++k) {
            Extended L = 1;
            // For points (0,1) and (2,5) at u = 1 both weights come to 0.5, and the sum is 0.5 +
            // 2.5 = 3.
            for (std::size_t i = 0; i < n; ++i)
                if (i != k) L = (L * (u - x[i])) / (x[k] - x[i]);
            sum = sum + y[k] * L;
        }
        return sum;
    });
}

bool InterpolatingPolynomial(const std::vector<Extended>& x, const std::vector<Extended>& y,
                             DenseSystem& system, std::vector<Extended>& c)
{
    const std::size_t n = x.size();
    system.Reset(n);
    // The powers are checked before the elimination, so that a power that
    // overflows is reported as such and not as the invalid operation its
    // infinity later makes.
    faultguard::Region([&] {
        for (std::size_t i = 0; i < n; ++i) {
            system.B(i) = y[i];
            Extended p = 1;
            for (std::size_t j = 0; j < n; ++j) {
                system.M(i, j) = p;
                p = p * x[i];
            }
        }
    });
    const bool ok = faultguard::Region([&] { return system.Solve() == DenseSolveStatus::Solved; });
    // On a singular system c keeps its former contents.
    if (ok) c = system.Solution();
    return ok;
}

namespace {
std::string TrimLeft(const std::string& s)
{
    const std::size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}
}  // namespace

std::string PolynomialTermsText(const std::vector<Extended>& c, const NumberFormat& format, bool writeOnes)
{
    std::string s;
    bool first = true;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const Extended v = c[k];
        // Skipped before `first` is cleared, so the first nonzero term gets no joint even when the
        // constant is zero.
        if (v == 0) continue;
        const std::string f = format(v);
        if (!first) {
            if (v > 0) s += "  +";
            else {
                if (TrimLeft(f).rfind('-', 0) != 0) s += "  +";
                s += "  ";
            }
        }
        first = false;
        if (k == 0) {
            s += f;
            continue;
        }
        // Only exactly 1 is dropped; -1 keeps its number and the "*".
        if (v != 1 || writeOnes) s += f + "*";
        s += k == 1 ? std::string("X") : "X^" + std::to_string(k);
    }
    return s;
}

void DividedDifferences::Reset(const std::vector<Extended>& x, const std::vector<Extended>& y)
{
    n_ = static_cast<int>(x.size());
    d_.assign(static_cast<std::size_t>(n_) * (n_ + 1), 0);
    for (int i = 0; i < n_; ++i) {
        // Only the first two columns are filled here; the differences stay 0 until Compute.
        Ref(i, 0) = x[static_cast<std::size_t>(i)];
        Ref(i, 1) = y[static_cast<std::size_t>(i)];
    }
}

Extended DividedDifferences::NewtonValue(int b, int T, Extended u) const
{
    return faultguard::Region([&] {
        Extended sum = 0;
        for (int k = 0; k < T; ++k) {
            Extended w = 1;
            // w is the product of (u - x) over the k points from b on. The terms need b + T - 1 <=
            // n_; past that, row b - 1 has no computed difference.
            for (int i = 0; i < k; ++i) w = w * (u - At(b - 1 + i, 0));
            sum = sum + w * At(b - 1, k + 1);
        }
        return sum;
    });
}

}  // namespace interpolation
