/*
 * Computes three views of a linear system: its LU factors, a determinant scaled by the row lengths
 * as a conditioning test, and one step of iterative refinement. Each routine eliminates on its own
 * copy of the matrix, so the caller's coefficients stay intact for norms and residuals. The stop
 * test and pump run before every elimination step, and the arithmetic is bracketed by faultguard
 * Begin and Check. Only refinement carries state between calls, through xRefinado, which the call
 * with k = 1 must fill first.
 */
#include "methods/linear/SystemPages.h"
#include "numeric/FaultGuard.h"
#include <cmath>

namespace linear {

namespace {

// Before every elimination step: the stop test, then the pump at step 0 and
// at every cadence point.
void StepCheck(RunControl& hook, int k)
{
    hook.Check();
    if (k % kRunCadence == 0) hook.Pump(k);
}

}  // namespace

// Builds L and U so that row i of L x U equals row perm[i] of a. The result counts as complete
// only when ok is set at the end; a singular matrix returns early with the factors half built.
LuFactors LuFactor(const Matrix& a, LuRule rule, RunControl& hook)
{
    const int n = a.Rows();
    LuFactors f;
    f.U = a;
    f.L = Matrix(n, n);
    f.perm.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) f.perm[static_cast<size_t>(k)] = k;
    Matrix& U = f.U;
    Matrix& L = f.L;
    for (int k = 0; k < n; ++k) {
        StepCheck(hook, k);
        int p = k;
        Extended mag = std::fabs(U(k, k));
        for (int i = k + 1; i < n; ++i) {
            // This rule keeps the diagonal entry unless it is zero, then takes the first nonzero
            // entry below it. Otherwise the largest magnitude in the column wins, and the strict
            // comparison keeps the upper row on a tie.
            if (rule == LuRule::ZeroAvoiding) {
                if (mag == 0) {
                    p = i;
                    mag = std::fabs(U(i, k));
                }
            } else if (std::fabs(U(i, k)) > mag) {
                p = i;
                mag = std::fabs(U(i, k));
            }
        }
        if (mag == 0) return f;  // singular
        if (p != k) {
            std::swap(f.perm[static_cast<size_t>(k)], f.perm[static_cast<size_t>(p)]);
            U.SwapRows(k, p);
            // The multipliers already stored in the earlier columns of L belong to their rows and
            // must move with them, or L x U would no longer match perm.
            L.SwapRows(k, p);
        }
        faultguard::Begin();
        const Extended* uk = U.Row(k);
        const Extended pivot = uk[k];
        for (int i = k + 1; i < n; ++i) {
            Extended* ui = U.Row(i);
            const Extended m = -ui[k] / pivot;
            // m is the negated ratio used for adding rows, while L keeps the ratio itself: for
            // pivot 4 and entry 2, m is -0.5 and L gets 0.5.
            L(i, k) = -m;
            // A zero multiplier changes no entry: its row is passed over.
            if (m != 0)
                for (int j = k; j < n; ++j) ui[j] = uk[j] * m + ui[j];
            // Stored as an exact zero because the rounded sum above may leave a small remainder.
            ui[k] = 0;
        }
        faultguard::Check();
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (c > r) L(r, c) = 0;
            if (c < r) U(r, c) = 0;
            if (c == r) L(r, c) = 1;
        }
    f.ok = true;
    return f;
}

// Divides the determinant by the product of the Euclidean row lengths, which bounds its magnitude,
// so scaling a row does not change the measure. For rows (1, 1) and (1, 1.0001) the determinant is
// 0.0001 and the lengths multiply to about 2, giving 0.00005: below the 1E-4 limit, so ill
// conditioned.
ConditioningResult NormalizedDeterminant(const Matrix& a, RunControl& hook)
{
    const int n = a.Rows();
    Matrix M = a;
    Extended s = 1;
    bool singular = false;
    for (int k = 0; k < n; ++k) {
        StepCheck(hook, k);
        int p = k;
        Extended mag = std::fabs(M(k, k));
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(M(i, k)) > mag) {
                p = i;
                mag = std::fabs(M(i, k));
            }
        if (mag == 0) {
            singular = true;
            break;
        }
        if (p != k) {
            M.SwapRows(k, p);
            // Each row exchange reverses the sign of the determinant, and s puts it back into the
            // product of the pivots.
            s = -s;
        }
        faultguard::Begin();
        const Extended* mk = M.Row(k);
        for (int i = k + 1; i < n; ++i) {
            Extended* mi = M.Row(i);
            const Extended m = -mi[k] / mk[k];
            if (m != 0)
                for (int j = k; j < n; ++j) mi[j] = mk[j] * m + mi[j];
            mi[k] = 0;
        }
        faultguard::Check();
    }
    ConditioningResult r;
    faultguard::Begin();
    if (!singular) {
        Extended prod = 1;
        for (int i = 0; i < n; ++i) prod = prod * M(i, i);
        r.det = faultguard::Settle(s * prod);
    }
    Extended g = 1;
    for (int i = 0; i < n; ++i) {
        Extended sum = 0;
        // The lengths come from a, since elimination has already changed the rows of M.
        const Extended* ci = a.Row(i);
        for (int j = 0; j < n; ++j) sum = ci[j] * ci[j] + sum;
        g = g * std::sqrt(sum);
    }
    g = faultguard::Settle(g);
    // A singular matrix is no error here: det(A) is tested before the
    // quotient, so a zero row does not make 0/0.
    if (r.det != 0) r.detNorm = faultguard::Settle(r.det / g);
    faultguard::Check();
    if (r.det == 0)
        r.verdict = Conditioning::Singular;
    else if (std::fabs(r.detNorm) < 1E-4L)
        r.verdict = Conditioning::IllConditioned;
    else
        r.verdict = Conditioning::Ok;
    return r;
}

std::string ConclusionText(Conditioning verdict)
{
    switch (verdict) {
    case Conditioning::Singular: return "Conclusão: Sistema Impossível ou Indeterminado.";
    case Conditioning::IllConditioned:
        return "Conclusão: Cuidado - Sistema mal condicionado, tente o refinamento de soluções.";
    case Conditioning::Ok: break;
    }
    return "Conclusão: Sistema não é mal condicionado. Sistema Ok.";
}

// With k = 1 it solves for x directly from b and ignores the incoming xRefinado; with another k it
// solves for the correction that the current residual calls for and adds it. xRefinado must then
// already hold n entries. It is replaced only at the end, so a singular matrix leaves it as it
// was.
RefinementStep RefinementIteration(const Matrix& a, const std::vector<Extended>& b,
                                   std::vector<Extended>& xRefinado, int k, RunControl& hook)
{
    const int n = a.Rows();
    const size_t sn = static_cast<size_t>(n);
    RefinementStep out;
    Matrix M = a;
    std::vector<Extended> h(sn), z(sn, 0), R(sn), D(sn);
    std::vector<int> pivRow(sn, -1), pivCol(sn, -1);
    std::vector<char> inRows(sn, 0);
    faultguard::Begin();
    if (k == 1) {
        h = b;
    } else {
        for (int i = 0; i < n; ++i) {
            Extended ri = b[static_cast<size_t>(i)];
            for (int j = 0; j < n; ++j) ri = ri - xRefinado[static_cast<size_t>(j)] * a(i, j);
            h[static_cast<size_t>(i)] = ri;
        }
    }
    faultguard::Check();
    for (int t = 0; t < n; ++t) {
        StepCheck(hook, t);
        int p = -1, q = -1;
        Extended big = 0;
        for (int i = 0; i < n; ++i) {
            if (inRows[static_cast<size_t>(i)]) continue;
            const Extended* mi = M.Row(i);
            // All columns are searched without a list of used ones: elimination has set those to
            // zero in every remaining row, and a zero never beats big.
            for (int j = 0; j < n; ++j)
                if (std::fabs(mi[j]) > big) {
                    big = std::fabs(mi[j]);
                    p = i;
                    q = j;
                }
        }
        if (big == 0) return out;  // singular
        pivRow[static_cast<size_t>(t)] = p;
        pivCol[static_cast<size_t>(t)] = q;
        // Rows are marked as used instead of exchanged, so h keeps its original row order and
        // pivRow and pivCol hold the elimination order.
        inRows[static_cast<size_t>(p)] = 1;
        if (t < n - 1) {
            faultguard::Begin();
            const Extended* mp = M.Row(p);
            for (int i = 0; i < n; ++i) {
                if (inRows[static_cast<size_t>(i)]) continue;
                Extended* mi = M.Row(i);
                if (mi[q] == 0) continue;
                const Extended m = -mi[q] / mp[q];
                for (int j = 0; j < n; ++j)
                    if (mp[j] != 0) mi[j] = mp[j] * m + mi[j];
                mi[q] = 0;
                if (h[static_cast<size_t>(p)] != 0)
                    h[static_cast<size_t>(i)] = h[static_cast<size_t>(p)] * m + h[static_cast<size_t>(i)];
            }
            faultguard::Check();
        }
    }
    faultguard::Begin();
    // Unknowns are solved in reverse pivot order. For rows (1, 2), (3, 4) and b = (5, 11), the
    // first pivot is 4 and row 0 becomes (-0.5, 0) with h = -0.5; so z[0] = 1, then z[1] = (11 -
    // 3) / 4 = 2.
    for (int t = n - 1; t >= 0; --t) {
        const int r = pivRow[static_cast<size_t>(t)];
        const int c = pivCol[static_cast<size_t>(t)];
        Extended s = h[static_cast<size_t>(r)];
        // Unknowns not yet solved are still zero in z, including the one for this pivot, so only
        // known terms are subtracted.
        for (int j = 0; j < n; ++j)
            if (z[static_cast<size_t>(j)] != 0) s = s - M(r, j) * z[static_cast<size_t>(j)];
        z[static_cast<size_t>(c)] = s / M(r, c);
    }
    std::vector<Extended> x = xRefinado;
    x.resize(sn, 0);
    if (k == 1) {
        x = z;
        for (Extended& v : D) v = 0;
    } else {
        for (size_t i = 0; i < sn; ++i) x[i] = x[i] + z[i];
        D = z;
    }
    for (int i = 0; i < n; ++i) {
        // The residual uses the untouched a and b with the updated x, so it measures the solution
        // being returned, not the one that entered.
        Extended ri = b[static_cast<size_t>(i)];
        for (int j = 0; j < n; ++j) ri = ri - x[static_cast<size_t>(j)] * a(i, j);
        R[static_cast<size_t>(i)] = ri;
    }
    Extended sx = 0, sd = 0, sr = 0;
    for (size_t i = 0; i < sn; ++i) sx = sx + std::fabs(x[i]);
    for (size_t i = 0; i < sn; ++i) sd = sd + std::fabs(D[i]);
    for (size_t i = 0; i < sn; ++i) sr = sr + std::fabs(R[i]);
    out.sumX = faultguard::Settle(sx);
    out.sumD = faultguard::Settle(sd);
    out.sumR = faultguard::Settle(sr);
    faultguard::Check();
    out.ok = true;
    // Copied before x is moved into the result, so the next iteration starts from this solution.
    xRefinado = x;
    out.x = std::move(x);
    out.d = std::move(D);
    out.r = std::move(R);
    return out;
}

}  // namespace linear
