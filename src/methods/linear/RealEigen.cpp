/*
 * Finds the eigenvalues of a real square matrix and, on request, its eigenvectors, by QR iteration
 * on a Hessenberg form. eigen drives the steps in a fixed order: balance, reduce, record the
 * reduction, iterate, substitute back, undo the balancing, normalize. They share `low` and `high`,
 * the block left after isolated rows and columns are set aside, and overwrite `mat` as they go, so
 * EigenResidual needs a copy taken beforehand. A complex pair occupies two neighbouring columns,
 * the vector's real part and then its imaginary part, and belongs to the eigenvalue with positive
 * imaginary part, which stands first.
 */
#include "methods/linear/RealEigen.h"
#include "numeric/Complex.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/GridLimits.h"
#include <algorithm>
#include <cmath>

namespace linear {

// The relative size at or below which hqr2 takes a subdiagonal element for zero. Multiplied by the
// matrix norm it also replaces a zero divisor in the back substitution.
const Extended kEigenEps = 5.42101E-20L;
const char* const BoundedLog::kLimitNotice =
    CapText<" Mostra Processamento: registro limitado a ", " de caracteres.">;

namespace {

Extended Abs(Extended x) { return std::fabs(x); }

// The fault flags are sticky: a check at each hook point ends the solver at
// the pass or column in which a fault came.
void Tick(RunControl& hook)
{
    // The fault check comes first, so a run with both a fault and a stop request ends with the
    // fault.
    faultguard::Check();
    hook.PumpAndCheck();
}

}  // namespace

// The first line that would pass max_ is dropped whole and the notice takes its place; from then
// on even a shorter line that would still fit is turned away. With max_ 100 and 90 characters
// held, a line of 10 still goes in and one of 11 closes the log. The notice itself is not counted.
void BoundedLog::Line(const std::string& line)
{
    if (full_) return;
    if (chars_ + static_cast<long long>(line.size()) > max_) {
        full_ = true;
        lines_.push_back(kLimitNotice);
        return;
    }
    chars_ += static_cast<long long>(line.size());
    lines_.push_back(line);
}

// Only the lines leave: chars_ and full_ stay as they are, so the limit holds for the log's whole
// life and not for the stretch between two calls.
std::vector<std::string> BoundedLog::Take()
{
    std::vector<std::string> r;
    r.swap(lines_);
    return r;
}

void WriteMat(EigenLog& log, RunControl& hook, const std::string& title, const Matrix& m, int n)
{
    if (!log.Accepting()) return;
    log.Line(" " + title);
    // Accepting is asked again at each row, which spares formatting the rest of a large matrix
    // once the log is full.
    for (int i = 0; i < n && log.Accepting(); ++i) {
        std::string line;
        for (int j = 0; j < n; ++j) line += FixoAlinhado(10, 6, m(i, j));
        log.Line(line);
        hook.PumpAndCheck();
    }
    log.Line(" ");
}

void WriteVec(EigenLog& log, const std::string& title, const Integer_Vector& v, int n)
{
    if (!log.Accepting()) return;
    log.Line(" " + title);
    std::string line;
    for (int i = 0; i < n; ++i) line += InteiroAlinhado(v[static_cast<size_t>(i)], 6);
    log.Line(line);
    log.Line(" ");
}

// With rc 1 the quotient is left untouched. CalculaAutovetores relies on this: it presets cr and
// ci with the elements about to be overwritten, which then keep their values.
void DivisaoComplexa(Extended ar, Extended ai, Extended br, Extended bi, Extended& cr, Extended& ci, int& rc)
{
    // The quotient of the complex solver, with a code in place of the fault
    // of a zero divisor.
    if (br == 0 && bi == 0) {
        rc = 1;
        return;
    }
    QuocienteComplexo(ar, ai, br, bi, cr, ci);
    rc = 0;
}

Extended ModuloComplexo(Extended ar, Extended ai)
{
    if (ar == 0 && ai == 0) return 0;
    Extended a = Abs(ar), b = Abs(ai);
    if (a < b) std::swap(a, b);
    if (b == 0) return a;
    // Dividing by the larger part avoids squaring it, which could overflow. For 3 and -4: a = 4, b
    // = 3, the root of 0.5625 + 1 is 1.25, and the result is 5.
    return a * std::sqrt(((b / a) * b) / a + 1);
}

// `scale` comes out with two meanings: inside low .. high it holds the scaling factor of a row,
// outside it the index with which that row and column were exchanged. DesbalanceiaAutovetores
// needs both to undo the work.
void Balanceia(int n, Matrix& mat, Real_Vector& scale, int& low, int& high)
{
    int k = n - 1;
    int m = 0;
    // Exchanges rows and columns alike, which keeps the eigenvalues. Rows past k hold zeros in the
    // two columns, and columns before m hold zeros in the two rows, so leaving them out loses
    // nothing.
    auto exchange = [&](int j, int t) {
        if (j == t) return;
        for (int i = 0; i <= k; ++i) std::swap(mat(i, j), mat(i, t));
        for (int i = m; i < n; ++i) std::swap(mat(j, i), mat(t, i));
    };
    // Rows whose off-diagonal part is zero isolate an eigenvalue at the bottom.
    for (bool isolated = true; isolated;) {
        isolated = false;
        for (int j = k; j >= 0; --j) {
            Extended r = 0;
            for (int i = 0; i <= k; ++i)
                if (i != j) r = r + Abs(mat(j, i));
            if (r == 0) {
                scale[static_cast<size_t>(k)] = j;
                exchange(j, k);
                --k;
                // The smaller block may have made the rest of another row zero, and the row just
                // brought to j has not been examined, so the search runs once more.
                isolated = true;
            }
        }
    }
    // Columns likewise at the top.
    for (bool isolated = true; isolated;) {
        isolated = false;
        const int first = m;
        for (int j = first; j <= k; ++j) {
            Extended c = 0;
            for (int i = m; i <= k; ++i)
                if (i != j) c = c + Abs(mat(i, j));
            if (c == 0) {
                scale[static_cast<size_t>(m)] = j;
                exchange(j, m);
                ++m;
                isolated = true;
            }
        }
    }
    // In an upper triangular matrix of 3 rows each row is isolated in turn, k ends at -1 and the
    // block 0 .. -1 is empty; the later loops over it then do nothing, and the eigenvalues are
    // read off the diagonal.
    low = m;
    high = k;
    for (int i = low; i <= high; ++i) scale[static_cast<size_t>(i)] = 1;
    // Scaling by powers of 2 (exact) until no row and column pair changes.
    const Extended kFactor = 0.95L;
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = low; i <= high; ++i) {
            Extended c = 0, r = 0;
            for (int j = low; j <= high; ++j)
                if (j != i) {
                    c = c + Abs(mat(j, i));
                    r = r + Abs(mat(i, j));
                }
            // A zero sum (left by underflowing scalings, or a row whose only
            // coupling lies outside the block) would keep the factor loops
            // below from ending; such a row is left unscaled.
            if (c == 0 || r == 0) continue;
            Extended g = r / 2;
            Extended f = 1;
            // f is sought so that the column sum times f and the row sum divided by f come close.
            // For c = 1 and r = 16, g is 8: f goes to 2 and then 4 while c goes to 4 and then 16.
            // The new sums are 4 and 4, together 8 in place of 17.
            const Extended s = c + r;
            while (c < g) {
                f = f * 2;
                c = c * 4;
            }
            g = r * 2;
            while (c >= g) {
                f = f / 2;
                c = c / 4;
            }
            // c already carries f squared here, so (c + r) / f is the sum after scaling. A gain of
            // 5 percent or less is not taken; without this bar the passes could go on for next to
            // nothing.
            if ((c + r) / f < kFactor * s) {
                // Multiplied in, not assigned, because a row may be scaled again in a later pass.
                scale[static_cast<size_t>(i)] = scale[static_cast<size_t>(i)] * f;
                const Extended gi = 1 / f;
                for (int j = low; j < n; ++j) mat(i, j) = mat(i, j) * gi;
                for (int j = 0; j <= high; ++j) mat(j, i) = mat(j, i) * f;
                changed = true;
            }
        }
    }
}

// Elimination with row exchanges: step m clears column m - 1 below row m. Each row operation is
// paired with the inverse column operation, so the eigenvalues stay. The cleared places do not
// hold zeros but the multipliers, and `perm` the exchanged rows; AcumulaTransformacoes reads both.
void ReduzHessenberg(int n, int low, int high, Integer_Vector& perm, Matrix& mat, RunControl& hook)
{
    for (int m = low + 1; m <= high - 1; ++m) {
        int i = m;
        Extended x = 0;
        for (int j = m; j <= high; ++j)
            if (Abs(mat(j, m - 1)) > Abs(x)) {
                // Taking the largest element as pivot keeps the multipliers at 1 or less in size,
                // which limits the growth of rounding errors.
                x = mat(j, m - 1);
                i = j;
            }
        perm[static_cast<size_t>(m)] = i;
        if (i != m) {
            // The exchange starts at column m - 1; the columns before it hold multipliers of
            // earlier steps, which stay where they were written.
            for (int j = m - 1; j < n; ++j) std::swap(mat(i, j), mat(m, j));
            for (int j = 0; j <= high; ++j) std::swap(mat(j, i), mat(j, m));
        }
        if (x != 0) {
            for (int r = m + 1; r <= high; ++r) {
                Extended y = mat(r, m - 1);
                if (y == 0) continue;
                y = y / x;
                mat(r, m - 1) = y;
                for (int j = m; j < n; ++j) mat(r, j) = mat(r, j) - y * mat(m, j);
                // Row r lost y times row m, so column m gains y times column r: this is the
                // inverse operation that completes the similarity.
                for (int j = 0; j <= high; ++j) mat(j, m) = mat(j, m) + y * mat(j, r);
            }
        }
        Tick(hook);
    }
}

// Builds the matrix of the whole reduction from the stored multipliers, last step first. It must
// run before hqr2, which clears the places in `h` that hold them.
void AcumulaTransformacoes(int n, int low, int high, Matrix& eivec, const Integer_Vector& perm, const Matrix& h)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) eivec(i, j) = i == j ? 1 : 0;
    for (int i = high - 1; i >= low + 1; --i) {
        const int j = perm[static_cast<size_t>(i)];
        for (int k = i + 1; k <= high; ++k) eivec(k, i) = h(k, i - 1);
        if (i != j) {
            for (int k = i; k <= high; ++k) {
                // Row i is still a unit row at this point, so the exchange need not save it: row j
                // simply receives zeros and its single 1 in column i.
                eivec(i, k) = eivec(j, k);
                eivec(j, k) = 0;
            }
            eivec(j, i) = 1;
        }
    }
}

// Works upward from the bottom row `en`, iterating until a small subdiagonal element splits off
// one or two roots, then goes on with the smaller block. ContaIteracoes receives the count for a
// single root; for a pair it is positive in the first place and negative in the second; limit + 1
// marks the row where the iteration gave up.
void hqr2(bool vec, int n, int low, int high, Matrix& h, Real_Vector& wr, Real_Vector& wi, Matrix& eivec,
          Integer_Vector& ContaIteracoes, int& rc, EigenLog& log, RunControl& hook, int limit)
{
    const Extended eps = kEigenEps;
    const bool trace = log.Trace();
    auto W = [&](int i) -> Extended& { return wr[static_cast<size_t>(i)]; };
    auto Wi = [&](int i) -> Extended& { return wi[static_cast<size_t>(i)]; };
    auto C = [&](int i) -> int& { return ContaIteracoes[static_cast<size_t>(i)]; };
    if (trace) {
        WriteMat(log, hook, "Matriz Hessenberg antes do processamento:", h, n);
        if (log.Accepting()) log.Line(" low=" + InteiroAlinhado(low, 6) + " high=" + InteiroAlinhado(high, 6));
    }
    // Isolated rows already have their eigenvalue on the diagonal and need no iteration.
    for (int i = 0; i < n; ++i)
        if (i < low || i > high) {
            W(i) = h(i, i);
            Wi(i) = 0;
            C(i) = 0;
        }
    int en = high;
    // The sum of the exceptional shifts taken off the diagonal; it is added back to each root when
    // it splits off.
    Extended t = 0;
    Extended p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0;
    while (en >= low) {
        int iter = 0;
        const int na = en - 1;
        for (;;) {
            // A small subdiagonal element splits the matrix.
            int l = low;
            for (int ll = en; ll >= low + 1; --ll) {
                if (trace && log.Accepting())
                    log.Line("l=" + InteiroAlinhado(ll, 6) + " a=" + FixoAlinhado(16, 10, Abs(h(ll, ll - 1)))
                             + " b=" + FixoAlinhado(16, 10, (Abs(h(ll - 1, ll - 1)) + Abs(h(ll, ll))) * eps));
                // The size is judged against the two diagonal neighbours. When both are zero only
                // an exact zero splits. If nothing is small, l stays at low.
                if (Abs(h(ll, ll - 1)) <= eps * (Abs(h(ll - 1, ll - 1)) + Abs(h(ll, ll)))) {
                    l = ll;
                    break;
                }
            }
            if (trace) {
                if (log.Accepting())
                    log.Line(" iter=" + InteiroAlinhado(iter, 6) + " l=" + InteiroAlinhado(l, 6)
                             + " en=" + InteiroAlinhado(en, 6) + " na=" + InteiroAlinhado(na, 6));
                WriteMat(log, hook, "Matriz Hessenberg após o processamento:", h, n);
            }
            x = h(en, en);
            if (l == en) {  // one root
                W(en) = x + t;
                // The true value goes back into the diagonal as well, because the back
                // substitution reads it there.
                h(en, en) = x + t;
                Wi(en) = 0;
                C(en) = iter;
                --en;
                break;
            }
            y = h(na, na);
            w = h(en, na) * h(na, en);
            if (l == na) {  // two roots
                // The roots of the 2 x 2 block are x + p ± sqrt(p * p + w). For rows (2, 1) and
                // (1, 2): p = 0, w = 1, q = 1, z = 1, and the roots are 3 and 1.
                p = (y - x) * 0.5L;
                q = p * p + w;
                z = std::sqrt(Abs(q));
                x = x + t;
                h(en, en) = x;
                h(na, na) = y + t;
                C(en) = -iter;
                C(na) = iter;
                if (q >= 0) {  // a real pair
                    // z takes the sign of p so that the two add and do not cancel. The other root
                    // then comes from the product of the offsets, -w, by a division.
                    z = p >= 0 ? p + z : p - z;
                    W(na) = x + z;
                    W(en) = z != 0 ? x - w / z : x + z;
                    Wi(na) = 0;
                    Wi(en) = 0;
                    x = h(en, na);
                    r = std::sqrt(x * x + z * z);
                    // A rotation makes the block triangular, as the back substitution expects of a
                    // real pair. Rows, columns and accumulated vectors must turn together; the
                    // eigenvalues alone do not need it.
                    if (vec) {
                        p = x / r;
                        q = z / r;
                        for (int j = na; j < n; ++j) {
                            const Extended a = h(na, j);
                            h(na, j) = q * a + p * h(en, j);
                            h(en, j) = q * h(en, j) - p * a;
                        }
                        for (int i = 0; i <= en; ++i) {
                            const Extended a = h(i, na);
                            h(i, na) = q * a + p * h(i, en);
                            h(i, en) = q * h(i, en) - p * a;
                        }
                        for (int i = low; i <= high; ++i) {
                            const Extended a = eivec(i, na);
                            eivec(i, na) = q * a + p * eivec(i, en);
                            eivec(i, en) = q * eivec(i, en) - p * a;
                        }
                    }
                } else {  // a complex pair
                    W(na) = x + p;
                    W(en) = x + p;
                    Wi(na) = z;
                    Wi(en) = -z;
                }
                en -= 2;
                break;
            }
            // Asked only after both root tests, so a block that splits after its last permitted
            // iteration still counts.
            if (iter >= limit) {
                C(en) = limit + 1;
                // Reaching this line means l < na, so en is at least 2 and cannot be mistaken for
                // the success code 0.
                rc = en;
                log.Line(" Para se iterações é maior ou igual:" + std::to_string(limit) + ".");
                return;
            }
            if (iter != 0 && iter % 10 == 0) {  // exceptional shift
                // When iter is 10, 20 and so on, a shift made from the subdiagonal elements
                // replaces the usual one to break a cycle. What leaves the diagonal here is kept
                // in t.
                t = t + x;
                for (int i = low; i <= en; ++i) h(i, i) = h(i, i) - x;
                s = Abs(h(en, na)) + Abs(h(na, en - 2));
                x = 0.75L * s;
                y = x;
                w = -0.4375L * s * s;
            }
            ++iter;
            // Two consecutive small subdiagonal elements.
            int m = en - 2;
            for (;; --m) {
                // p, q and r are the first column of (H - x)(H - y) - w, divided by h(m + 1, m).
                // That divisor is not zero: the search above would have split the matrix there.
                // Only their ratios matter, hence the scaling by s.
                z = h(m, m);
                r = x - z;
                s = y - z;
                p = (r * s - w) / h(m + 1, m) + h(m, m + 1);
                q = h(m + 1, m + 1) - z - r - s;
                r = h(m + 2, m + 1);
                s = Abs(p) + Abs(q) + Abs(r);
                p = p / s;
                q = q / s;
                r = r / s;
                // This exit must come before the test below, which reads column m - 1; for l = 0
                // there is none.
                if (m == l) break;
                if (Abs(h(m, m - 1)) * (Abs(q) + Abs(r))
                    <= Abs(p) * eps * (Abs(h(m - 1, m - 1)) + Abs(z) + Abs(h(m + 1, m + 1))))
                    break;
            }
            // These places may still hold the multipliers of ReduzHessenberg or remains of earlier
            // sweeps. The sweep reads them as matrix elements, so they must be zero first.
            for (int i = m + 2; i <= en; ++i) h(i, i - 2) = 0;
            for (int i = m + 3; i <= en; ++i) h(i, i - 3) = 0;
            // The double QR step on rows l .. en and columns m .. en.
            for (int k = m; k <= na; ++k) {
                if (k != m) {
                    p = h(k, k - 1);
                    q = h(k + 1, k - 1);
                    r = k != na ? h(k + 2, k - 1) : 0;
                    x = Abs(p) + Abs(q) + Abs(r);
                    // Nothing is left to clear in this column, and dividing by x would fault.
                    if (x == 0) continue;
                    p = p / x;
                    q = q / x;
                    r = r / x;
                }
                s = std::sqrt(p * p + q * q + r * r);
                // s takes the sign of p, so p + s below adds two numbers of one sign and loses no
                // digits.
                if (!(p >= 0)) s = -s;
                if (k != m)
                    h(k, k - 1) = -s * x;
                else if (l != m)
                    h(k, k - 1) = -h(k, k - 1);
                p = p + s;
                x = p / s;
                y = q / s;
                z = r / s;
                q = q / p;
                r = r / p;
                // The row step runs to column n - 1, and the column step below starts at row 0,
                // beyond the active block: the vectors are found from the whole triangular form.
                for (int j = k; j < n; ++j) {
                    p = h(k, j) + q * h(k + 1, j);
                    if (k != na) {
                        p = p + r * h(k + 2, j);
                        h(k + 2, j) = h(k + 2, j) - p * z;
                    }
                    h(k + 1, j) = h(k + 1, j) - p * y;
                    h(k, j) = h(k, j) - p * x;
                }
                // The last step, k = na, touches two rows and columns only; elsewhere the elements
                // of columns k .. k + 2 reach down to row k + 3 at most.
                const int last = std::min(k + 3, en);
                for (int i = 0; i <= last; ++i) {
                    p = x * h(i, k) + y * h(i, k + 1);
                    if (k != na) {
                        p = p + z * h(i, k + 2);
                        h(i, k + 2) = h(i, k + 2) - p * r;
                    }
                    h(i, k + 1) = h(i, k + 1) - p * q;
                    h(i, k) = h(i, k) - p;
                }
                if (vec)
                    for (int i = low; i <= high; ++i) {
                        p = x * eivec(i, k) + y * eivec(i, k + 1);
                        if (k != na) {
                            p = p + z * eivec(i, k + 2);
                            eivec(i, k + 2) = eivec(i, k + 2) - p * r;
                        }
                        eivec(i, k + 1) = eivec(i, k + 1) - p * q;
                        eivec(i, k) = eivec(i, k) - p;
                    }
            }
            Tick(hook);
        }
        Tick(hook);
    }
    if (vec)
        CalculaAutovetores(n, low, high, h, wr, wi, eivec, rc, hook);
    else
        rc = 0;
}

// Solves for the vectors of the triangular form by back substitution inside `h`, then multiplies
// them by the transformations gathered in `eivec`. Needs wr and wi complete, with pairs side by
// side, since the diagonal of `h` is overwritten on the way.
void CalculaAutovetores(int n, int low, int high, Matrix& h, const Real_Vector& wr, const Real_Vector& wi,
                        Matrix& eivec, int& rc, RunControl& hook)
{
    const Extended eps = kEigenEps;
    auto W = [&](int i) { return wr[static_cast<size_t>(i)]; };
    auto Wi = [&](int i) { return wi[static_cast<size_t>(i)]; };
    Extended norm = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) norm = norm + Abs(h(i, j));
    if (norm == 0) {
        // A zero matrix: the eigenvalues are 0 and the vectors handed in
        // (the unit vectors) are its eigenvectors.
        rc = 0;
        return;
    }
    Extended r = 0, s = 0, z = 0;
    int dummy = 0;
    // Column en is overwritten with its vector, so the loop goes downward: the columns to the
    // left, still needed as matrix elements, are intact.
    for (int en = n - 1; en >= 0; --en) {
        const Extended p = W(en);
        // A positive q is the first of a pair; its column was filled together with the second
        // one's, and neither branch below takes it.
        const Extended q = Wi(en);
        const int na = en - 1;
        if (q == 0) {
            int m = en;
            h(en, en) = 1;
            for (int i = na; i >= 0; --i) {
                const Extended w = h(i, i) - p;
                r = h(i, en);
                for (int j = m; j <= na; ++j) r = r + h(i, j) * h(j, en);
                if (Wi(i) < 0) {
                    // Row i is the lower one of a complex pair's block. Its values wait in z and s
                    // until row i - 1 comes, and the two unknowns are solved together.
                    z = w;
                    s = r;
                    continue;
                }
                m = i;
                if (Wi(i) == 0) {
                    // w is zero when two eigenvalues coincide; a tiny divisor in proportion to the
                    // norm then keeps the division possible.
                    h(i, en) = -r / (w != 0 ? w : eps * norm);
                } else {
                    const Extended x = h(i, i + 1);
                    const Extended y = h(i + 1, i);
                    const Extended dp = W(i) - p;
                    const Extended d = dp * dp + Wi(i) * Wi(i);
                    h(i, en) = (x * s - z * r) / d;
                    const Extended c = h(i, en);
                    // Either equation would give the second unknown; the one with the larger
                    // divisor loses less accuracy.
                    h(i + 1, en) = Abs(x) > Abs(z) ? (-r - w * c) / x : (-s - y * c) / z;
                }
            }
        } else if (q < 0) {
            int m = na;
            if (Abs(h(en, na)) > Abs(h(na, en))) {
                h(na, na) = -(h(en, en) - p) / h(en, na);
                h(na, en) = -q / h(en, na);
            } else {
                Extended cr = 0, ci = 0;
                DivisaoComplexa(-h(na, en), 0, h(na, na) - p, q, cr, ci, dummy);
                if (dummy == 0) {
                    h(na, na) = cr;
                    h(na, en) = ci;
                }
            }
            // The vector's last component is set to 1 + 0i, its real part in column na and its
            // imaginary part in column en; the component above it was worked out for this choice.
            h(en, na) = 1;
            h(en, en) = 0;
            for (int i = na - 1; i >= 0; --i) {
                const Extended w = h(i, i) - p;
                Extended ra = h(i, en);
                Extended sa = 0;
                for (int j = m; j <= na; ++j) {
                    ra = ra + h(i, j) * h(j, na);
                    sa = sa + h(i, j) * h(j, en);
                }
                if (Wi(i) < 0) {
                    z = w;
                    r = ra;
                    s = sa;
                    continue;
                }
                m = i;
                Extended cr = h(i, na), ci = h(i, en);
                if (Wi(i) == 0) {
                    DivisaoComplexa(-ra, -sa, w, q, cr, ci, dummy);
                    h(i, na) = cr;
                    h(i, en) = ci;
                } else {
                    const Extended x = h(i, i + 1);
                    const Extended y = h(i + 1, i);
                    const Extended dp = W(i) - p;
                    Extended vr = dp * dp + Wi(i) * Wi(i) - q * q;
                    const Extended vi = q * 2 * dp;
                    if (vr == 0 && vi == 0)
                        vr = (Abs(w) + Abs(q) + Abs(x) + Abs(y) + Abs(z)) * (eps * norm);
                    DivisaoComplexa(x * r - z * ra + q * sa, x * s - z * sa - q * ra, vr, vi, cr, ci, dummy);
                    h(i, na) = cr;
                    h(i, en) = ci;
                    if (Abs(x) > Abs(z) + Abs(q)) {
                        h(i + 1, na) = (-ra - w * h(i, na) + q * h(i, en)) / x;
                        h(i + 1, en) = (-sa - w * h(i, en) - q * h(i, na)) / x;
                    } else {
                        Extended dr = h(i + 1, na), di = h(i + 1, en);
                        DivisaoComplexa(-r - y * h(i, na), -s - y * h(i, en), z, q, dr, di, dummy);
                        h(i + 1, na) = dr;
                        h(i + 1, en) = di;
                    }
                }
            }
        }
        Tick(hook);
    }
    // The accumulated transformations leave isolated rows as unit rows, so their product is simply
    // the row of `h`.
    for (int i = 0; i < n; ++i)
        if (i < low || i > high)
            for (int k = i + 1; k < n; ++k) eivec(i, k) = h(i, k);
    // Column j of the product needs only columns up to j of `eivec`. Going downward therefore lets
    // the result replace them in place; the two columns of a pair are summed before either is
    // written.
    for (int j = n - 1; j >= low; --j) {
        const int m = std::min(j, high);
        if (Wi(j) < 0) {
            for (int i = low; i <= high; ++i) {
                Extended yy = 0, zz = 0;
                for (int k = low; k <= m; ++k) {
                    yy = yy + eivec(i, k) * h(k, j - 1);
                    zz = zz + eivec(i, k) * h(k, j);
                }
                eivec(i, j - 1) = yy;
                eivec(i, j) = zz;
            }
        } else if (Wi(j) == 0) {
            for (int i = low; i <= high; ++i) {
                Extended zz = 0;
                for (int k = low; k <= m; ++k) zz = zz + eivec(i, k) * h(k, j);
                eivec(i, j) = zz;
            }
        }
        Tick(hook);
    }
    rc = 0;
}

// The reverse of Balanceia: first the scaling, then the exchanges in the opposite order to their
// making. The top ones were made last and from 0 upward, so they are undone first, from low - 1
// down; the bottom ones follow from high + 1 up.
void DesbalanceiaAutovetores(int n, int low, int high, Matrix& eivec, const Real_Vector& scale)
{
    for (int i = low; i <= high; ++i) {
        const Extended s = scale[static_cast<size_t>(i)];
        for (int j = 0; j < n; ++j) eivec(i, j) = eivec(i, j) * s;
    }
    auto back = [&](int i) {
        const long long k = std::llrint(scale[static_cast<size_t>(i)]);
        if (k != i) eivec.SwapRows(i, static_cast<int>(k));
    };
    for (int i = low - 1; i >= 0; --i) back(i);
    for (int i = high + 1; i < n; ++i) back(i);
}

// Divides a vector by its component of greatest modulus, which becomes 1: (2, -4, 1) turns into
// (-0.5, 1, -0.25). A complex pair is divided by a complex number, so that component becomes 1 +
// 0i. A zero vector is left alone.
void NormalizaAutovetores(int n, Matrix& v, const Real_Vector& wi, int& rc)
{
    if (n < 1) {
        rc = 1;
        return;
    }
    int j = 0;
    int dummy = 0;
    while (j <= n - 1) {
        if (wi[static_cast<size_t>(j)] == 0) {
            Extended a = v(0, j);
            for (int i = 1; i < n; ++i)
                if (Abs(v(i, j)) > Abs(a)) a = v(i, j);
            if (a != 0) {
                a = 1 / a;
                for (int i = 0; i < n; ++i) v(i, j) = v(i, j) * a;
            }
            j = j + 1;
        } else {
            Extended tr = v(0, j), ti = v(0, j + 1);
            for (int i = 1; i < n; ++i)
                if (ModuloComplexo(v(i, j), v(i, j + 1)) > ModuloComplexo(tr, ti)) {
                    tr = v(i, j);
                    ti = v(i, j + 1);
                }
            if (tr != 0 || ti != 0)
                for (int i = 0; i < n; ++i) {
                    Extended cr = 0, ci = 0;
                    DivisaoComplexa(v(i, j), v(i, j + 1), tr, ti, cr, ci, dummy);
                    v(i, j) = cr;
                    v(i, j + 1) = ci;
                }
            j = j + 2;
        }
    }
    rc = 0;
}

// Ends with rc 0 for success, 1 for n below 1, 2 when an eigenvalue did not converge and 3 when
// the normalization failed. `mat` is destroyed in the process for n above 1. With rc 2 the vectors
// are unfinished.
void eigen(bool vec, bool normaliza, int n, Matrix& mat, Matrix& eivec, Real_Vector& wr, Real_Vector& wi,
           Integer_Vector& ContaIteracoes, int& rc, EigenLog& log, RunControl& hook, int limit)
{
    const bool trace = log.Trace();
    if (n < 1) {
        rc = 1;
        return;
    }
    faultguard::Begin();
    for (int i = 0; i < n; ++i) ContaIteracoes[static_cast<size_t>(i)] = 0;
    if (n == 1) {
        eivec(0, 0) = 1;
        wr[0] = mat(0, 0);
        wi[0] = 0;
        rc = 0;
        return;
    }
    Real_Vector scale(static_cast<size_t>(n) + 1, 0);
    Integer_Vector permutation(static_cast<size_t>(n) + 1, 0);
    int low = 0, high = 0;
    Balanceia(n, mat, scale, low, high);
    ReduzHessenberg(n, low, high, permutation, mat, hook);
    if (vec) AcumulaTransformacoes(n, low, high, eivec, permutation, mat);
    if (trace) {
        WriteMat(log, hook, " Matriz A depois da transformação:", mat, n);
        WriteVec(log, " Vetor Permutação depois da transformação:", permutation, n);
        WriteMat(log, hook, " Matriz Autovetor depois da transformação:", eivec, n);
    }
    hqr2(vec, n, low, high, mat, wr, wi, eivec, ContaIteracoes, rc, log, hook, limit);
    faultguard::Check();
    if (rc != 0) {
        // hqr2 reports the row where it stopped; callers get the fixed code 2, and the row can
        // still be found by its count of limit + 1.
        rc = 2;
        return;
    }
    if (vec) {
        // Must come before the normalization, because the scale factors can change which component
        // is the greatest.
        DesbalanceiaAutovetores(n, low, high, eivec, scale);
        if (normaliza) {
            NormalizaAutovetores(n, eivec, wi, rc);
            rc = rc != 0 ? 3 : 0;
        }
    } else {
        rc = 0;
    }
    faultguard::Check();
}

// Sums the size of A v - l v over the rows of all eigenpairs; the nearer to zero, the better the
// solution. `a` has to be the matrix as it was before eigen.
Extended EigenResidual(int n, const Matrix& a, const Matrix& v, const Real_Vector& wr, const Real_Vector& wi)
{
    faultguard::Begin();
    Extended s = 0;
    int i = 0;
    while (i <= n - 1) {
        const Extended l = wr[static_cast<size_t>(i)];
        const Extended li = wi[static_cast<size_t>(i)];
        if (li == 0) {
            for (int p = 0; p < n; ++p) {
                Extended av = 0;
                for (int k = 0; k < n; ++k) av = av + a(p, k) * v(k, i);
                s = s + Abs(av - l * v(p, i));
            }
            i = i + 1;
        } else {
            for (int p = 0; p < n; ++p) {
                Extended au = 0, aw = 0;
                for (int k = 0; k < n; ++k) au = au + a(p, k) * v(k, i);
                for (int k = 0; k < n; ++k) aw = aw + a(p, k) * v(k, i + 1);
                // With v = u + i w, the product (l + i li)(u + i w) has real part l u - li w and
                // imaginary part l w + li u; each is taken from A v.
                const Extended re = au - l * v(p, i) + li * v(p, i + 1);
                const Extended im = aw - l * v(p, i + 1) - li * v(p, i);
                // Counted twice, for the conjugate eigenvalue has a residual of the same size and
                // its column is skipped.
                s = s + 2 * std::sqrt(im * im + re * re);
            }
            i = i + 2;
        }
    }
    s = faultguard::Settle(s);
    faultguard::Check();
    return s;
}

// A negative imaginary part brings its own sign, so only a positive one gets a plus. With a format
// of plain digits, (2, 3) reads "2 + 3 * i", (2, -3) reads "2 -3 * i", (0, 3) reads "3 * i" and
// (0, 0) reads "0".
std::string EigenvalueText(Extended a, Extended b, const NumberFormat& format)
{
    if (a != 0) {
        std::string t = format(a);
        if (b > 0) t += " + " + format(b) + " * i";
        if (b < 0) t += " " + format(b) + " * i";
        return t;
    }
    if (b != 0) return format(b) + " * i";
    return format(a);
}

}  // namespace linear
