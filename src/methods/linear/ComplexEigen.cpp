/*
 * Finds the eigenvalues and, on request, the eigenvectors of a general complex matrix held as
 * separate real and imaginary parts, with indices from 1. AutoValoresComplexos runs the chain:
 * balancing, reduction to Hessenberg form by reflections, shifted QR sweeps, undoing of the
 * balancing, then sorting and scaling. The steps share the matrix in place, and each relies on
 * what the one before left there: the range low .. igh, the record in scale, and the reflection
 * vectors, kept partly in ort and partly below the subdiagonal. The order of the calls is
 * therefore fixed, and the input matrix is destroyed.
 */
#include "methods/linear/ComplexEigen.h"
#include "numeric/Complex.h"
#include "numeric/FaultGuard.h"
#include <algorithm>
#include <cmath>

namespace linear {

namespace {

Extended Abs(Extended x) { return std::fabs(x); }

// A complex matrix held as its two parts.
struct CMat {
    // These are references, so Set writes into the caller's matrices, and code that mixes h.Get
    // with direct use of hr and hi sees the same elements.
    pMAT& r;
    pMAT& i;
    TComplexo Get(int a, int b) const { return {r(a, b), i(a, b)}; }
    void Set(int a, int b, TComplexo v)
    {
        r(a, b) = v.Re;
        i(a, b) = v.Im;
    }
};

// Faults are checked before the pump, so a numeric fault is noticed before events are handled or a
// stop is acted on.
void Tick(RunControl& hook)
{
    faultguard::Check();
    hook.PumpAndCheck();
}

}  // namespace

// Exchanges rows and columns j and m together, a similarity that keeps the eigenvalues. The
// partner j goes into scale[m] even when nothing moves, because DesbalanceiaVetores reads that
// entry later. Columns are swapped only down to row l and rows only from column k, since the
// elements beyond are already zero.
void TrocaLinhaColuna(int m, int n, pMAT& ar, pMAT& ai, pVEC& scale, int j, int l, int k)
{
    scale[static_cast<size_t>(m)] = j;
    if (j == m) return;
    for (int i = 1; i <= l; ++i) {
        std::swap(ar(i, j), ar(i, m));
        std::swap(ai(i, j), ai(i, m));
    }
    for (int i = k; i <= n; ++i) {
        std::swap(ar(j, i), ar(m, i));
        std::swap(ai(j, i), ai(m, i));
    }
}

// First moves rows that isolate an eigenvalue to the bottom, then such columns to the front, and
// finally scales the block k .. l that remains. Each exchange shrinks the block and can expose
// another candidate, so the search restarts. An upper triangular matrix is isolated completely by
// the first search and ends with low = 1 and igh = 0, an empty range that the later loops skip.
void BalanceiaComplexa(int n, pMAT& ar, pMAT& ai, int& low, int& igh, pVEC& scale)
{
    int k = 1;
    int l = n;
    // Rows whose off-diagonal part within 1 .. l is zero.
    for (bool again = true; again && l > 0;) {
        again = false;
        for (int j = l; j >= 1; --j) {
            bool zero = true;
            for (int i = 1; i <= l && zero; ++i)
                if (i != j && (ar(j, i) != 0 || ai(j, i) != 0)) zero = false;
            if (zero) {
                TrocaLinhaColuna(l, n, ar, ai, scale, j, l, k);
                --l;
                again = true;
                break;
            }
        }
    }
    // Columns whose off-diagonal part within k .. l is zero.
    for (bool again = true; again;) {
        again = false;
        for (int j = k; j <= l; ++j) {
            bool zero = true;
            for (int i = k; i <= l && zero; ++i)
                if (i != j && (ar(i, j) != 0 || ai(i, j) != 0)) zero = false;
            if (zero) {
                TrocaLinhaColuna(k, n, ar, ai, scale, j, l, k);
                ++k;
                again = true;
                break;
            }
        }
    }
    low = k;
    igh = l;
    // From here scale has two meanings: a scaling factor inside low .. igh, the index of an
    // exchanged row outside it.
    for (int i = k; i <= l; ++i) scale[static_cast<size_t>(i)] = 1;
    const Extended radix = 16, sqrdx = 256, kFactor = 0.95L;
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = k; i <= l; ++i) {
            Extended c = 0, r = 0;
            for (int j = k; j <= l; ++j) {
                if (j == i) continue;
                c = c + (Abs(ar(j, i)) + Abs(ai(j, i)));
                r = r + (Abs(ar(i, j)) + Abs(ai(i, j)));
            }
            // Scalings of earlier passes may have underflowed a row's or a
            // column's off-diagonal part to zero; the factor loops below
            // would not end, so that row is left unscaled in this pass.
            if (c == 0 || r == 0) continue;
            // Looks for the power of 16 that brings column sum c and row sum r closer. Scaling
            // multiplies the column by f and divides the row by f, so c is tracked times f
            // squared, with r fixed. With c = 1 and r = 1024, g is 64, f becomes 16 and c 256; the
            // new sum is (256 + 1024) / 16 = 80 instead of 1025, so the scaling is accepted.
            Extended g = r / radix;
            Extended f = 1;
            const Extended s = c + r;
            while (c < g) {
                f = f * radix;
                c = c * sqrdx;
            }
            g = r * radix;
            while (c >= g) {
                f = f / radix;
                c = c / sqrdx;
            }
            // Demanding a gain of more than 5 percent keeps the passes from going on over tiny
            // improvements. Powers of 16 change only binary exponents, so the scaling adds no
            // rounding error short of underflow or overflow.
            if ((c + r) / f < kFactor * s) {
                scale[static_cast<size_t>(i)] = scale[static_cast<size_t>(i)] * f;
                changed = true;
                const Extended gi = 1 / f;
                for (int j = k; j <= n; ++j) {
                    ar(i, j) = ar(i, j) * gi;
                    ai(i, j) = ai(i, j) * gi;
                }
                for (int j = 1; j <= l; ++j) {
                    ar(j, i) = ar(j, i) * f;
                    ai(j, i) = ai(j, i) * f;
                }
            }
        }
    }
}

// For each column m - 1, builds a reflection that clears the elements below row m, and applies it
// from the left and from the right so that the eigenvalues stay. The cleared elements are not
// overwritten with zeros: they still hold the rest of the reflection vector, which QRComplexo
// reads when it accumulates the vectors.
void HessenbergComplexa(int n, int low, int igh, pMAT& ar, pMAT& ai, pVEC& ortr, pVEC& orti, RunControl& hook)
{
    CMat a{ar, ai};
    auto ort = [&](int i) { return TComplexo{ortr[static_cast<size_t>(i)], orti[static_cast<size_t>(i)]}; };
    auto setOrt = [&](int i, TComplexo v) {
        ortr[static_cast<size_t>(i)] = v.Re;
        orti[static_cast<size_t>(i)] = v.Im;
    };
    for (int m = low + 1; m <= igh - 1; ++m) {
        // A zero here marks a column that needs no reflection; QRComplexo skips it by this mark.
        setOrt(m, {});
        Extended h = 0;
        Extended scale = 0;
        for (int i = m; i <= igh; ++i) scale = scale + (Abs(ar(i, m - 1)) + Abs(ai(i, m - 1)));
        if (scale == 0) {
            Tick(hook);
            continue;
        }
        for (int i = igh; i >= m; --i) {
            // Dividing by the sum of magnitudes keeps the squares from overflowing or
            // underflowing. For the real column (3, 4), scale is 7, h becomes 40/49 and the new
            // subdiagonal element is -5, minus the column's length.
            ortr[static_cast<size_t>(i)] = ar(i, m - 1) / scale;
            orti[static_cast<size_t>(i)] = ai(i, m - 1) / scale;
            h = h + ortr[static_cast<size_t>(i)] * ortr[static_cast<size_t>(i)]
                + orti[static_cast<size_t>(i)] * orti[static_cast<size_t>(i)];
        }
        Extended g = std::sqrt(h);
        const Extended f = Hipotenusa(ortr[static_cast<size_t>(m)], orti[static_cast<size_t>(m)]);
        if (f == 0) {
            ortr[static_cast<size_t>(m)] = g;
            ar(m, m - 1) = scale;
        } else {
            h = h + f * g;
            g = g / f;
            setOrt(m, (1 + g) * ort(m));
        }
        for (int j = m; j <= n; ++j) {
            TComplexo sum;
            for (int i = igh; i >= m; --i) sum = sum + Conj(ort(i)) * a.Get(i, j);
            const TComplexo phi{sum.Re / h, sum.Im / h};
            for (int i = m; i <= igh; ++i) a.Set(i, j, a.Get(i, j) - phi * ort(i));
        }
        for (int i = 1; i <= igh; ++i) {
            TComplexo sum;
            for (int j = igh; j >= m; --j) sum = sum + ort(j) * a.Get(i, j);
            const TComplexo phi{sum.Re / h, sum.Im / h};
            for (int j = m; j <= igh; ++j) a.Set(i, j, a.Get(i, j) - phi * Conj(ort(j)));
        }
        // Brings the leading component back to the scale of the components left in the matrix, so
        // that together they form one vector; in the example above, 8 beside 4.
        setOrt(m, scale * ort(m));
        a.Set(m, m - 1, (-g) * a.Get(m, m - 1));
        Tick(hook);
    }
}

// Sweeps the active block until a subdiagonal element is negligible, takes the eigenvalue off its
// end and goes on with the smaller block. With flag set, the same rotations go into z, and a back
// substitution then yields the eigenvectors. If an eigenvalue needs more than sweepLimit sweeps,
// error gets its index and the function returns; entries low .. error of w may then hold rotation
// cosines instead of eigenvalues.
void QRComplexo(int n, int low, int igh, pVEC& ortr, pVEC& orti, pMAT& hr, pMAT& hi, pVEC& wr, pVEC& wi,
                bool flag, pMAT& zr, pMAT& zi, int& error, RunControl& hook, int sweepLimit)
{
    CMat h{hr, hi};
    CMat z{zr, zi};
    auto W = [&](int i) { return TComplexo{wr[static_cast<size_t>(i)], wi[static_cast<size_t>(i)]}; };
    auto setW = [&](int i, TComplexo v) {
        wr[static_cast<size_t>(i)] = v.Re;
        wi[static_cast<size_t>(i)] = v.Im;
    };
    auto ort = [&](int i) { return TComplexo{ortr[static_cast<size_t>(i)], orti[static_cast<size_t>(i)]}; };
    auto setOrt = [&](int i, TComplexo v) {
        ortr[static_cast<size_t>(i)] = v.Re;
        orti[static_cast<size_t>(i)] = v.Im;
    };
    // 1. The machine epsilon by halving: 2^-63 in 64-bit mantissas.
    Extended e = 1;
    do {
        e = e / 2;
    } while (faultguard::Settle(1 + e) > 1);
    const Extended eps = 2 * e;
    error = 0;
    if (flag) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                zr(i, j) = i == j ? 1 : 0;
                zi(i, j) = 0;
            }
        // 3. The reflections of the reduction, accumulated into z.
        for (int i = igh - 1; i >= low + 1; --i) {
            // Runs from the last reflection to the first, because loading ort(k) for k > i
            // overwrites leading components that must have been used by then. It also has to
            // precede step 4, which changes the subdiagonal elements that nu is computed from.
            if (IsZero(h.Get(i, i - 1)) || IsZero(ort(i))) continue;
            const Extended nu = hr(i, i - 1) * ortr[static_cast<size_t>(i)] + hi(i, i - 1) * orti[static_cast<size_t>(i)];
            for (int k = i + 1; k <= igh; ++k) setOrt(k, h.Get(k, i - 1));
            for (int j = i; j <= igh; ++j) {
                TComplexo s;
                for (int k = i; k <= igh; ++k) s = s + Conj(ort(k)) * z.Get(k, j);
                s = TComplexo{s.Re / nu, s.Im / nu};
                for (int k = i; k <= igh; ++k) z.Set(k, j, z.Get(k, j) + s * ort(k));
            }
        }
    }
    // 4. A real subdiagonal.
    for (int i = low + 1; i <= igh; ++i) {
        if (hi(i, i - 1) == 0) continue;
        // Multiplies row i by the conjugate of a unit number y and column i by y, a similarity
        // that makes the element real: 3 + 4i gives nu = 5 and y = 0.6 + 0.8i. The sweeps below
        // read only the real part of the subdiagonal.
        const Extended nu = Hipotenusa(hr(i, i - 1), hi(i, i - 1));
        const TComplexo y{hr(i, i - 1) / nu, hi(i, i - 1) / nu};
        h.Set(i, i - 1, {nu, 0});
        for (int j = i; j <= n; ++j) h.Set(i, j, Conj(y) * h.Get(i, j));
        const int last = std::min(i + 1, igh);
        for (int j = 1; j <= last; ++j) h.Set(j, i, y * h.Get(j, i));
        if (flag)
            for (int j = low; j <= igh; ++j) z.Set(j, i, y * z.Get(j, i));
    }
    // 5. The eigenvalues the balancing isolated.
    for (int i = 1; i <= n; ++i)
        if (i < low || i > igh) setW(i, h.Get(i, i));
    int en = igh;
    TComplexo t;
    while (en >= low) {
        int its = 0;
        for (;;) {
            // Walks up to the first subdiagonal element that is negligible beside its two diagonal
            // neighbours, or to low. The sweep then works on l .. en, and l == en means that the
            // last eigenvalue has separated.
            int l = en;
            for (; l > low; --l)
                if (Abs(hr(l, l - 1))
                    <= eps * (Abs(hr(l - 1, l - 1)) + Abs(hi(l - 1, l - 1)) + Abs(hr(l, l)) + Abs(hi(l, l))))
                    break;
            if (l == en) {
                // The diagonal has been lowered by every shift so far, so their sum t is added
                // back.
                h.Set(en, en, h.Get(en, en) + t);
                setW(en, h.Get(en, en));
                --en;
                break;
            }
            if (its == sweepLimit) {
                error = en;
                return;
            }
            TComplexo s;
            // At sweeps 10 and 20 a shift made of subdiagonal magnitudes replaces the usual one,
            // to break a cycle that does not converge.
            if (its == 10 || its == 20) {
                s = {Abs(hr(en, en - 1)) + Abs(hr(en - 1, en - 2)), 0};
            } else {
                // Takes the eigenvalue of the trailing 2 by 2 block nearer to its last element.
                // For rows (4, 2) and (2, 1), x = 4, y = 1.5 and zeta = 2.5, so s = 1 - 4 / 4 = 0;
                // the other eigenvalue is 5. The sign of zeta is chosen so that y + zeta does not
                // cancel.
                s = h.Get(en, en);
                const TComplexo x = hr(en, en - 1) * h.Get(en - 1, en);
                if (!IsZero(x)) {
                    const TComplexo y = 0.5L * (h.Get(en - 1, en - 1) - s);
                    TComplexo zeta = RaizComplexa(y * y + x);
                    if (y.Re * zeta.Re + y.Im * zeta.Im < 0) zeta = -zeta;
                    s = s - QuocienteComplexo(x, y + zeta);
                }
            }
            // The shift covers low .. en, not just l .. en, so that all unfinished diagonal
            // elements lag by the same t.
            for (int i = low; i <= en; ++i) h.Set(i, i, h.Get(i, i) - s);
            t = t + s;
            ++its;
            // g. Row pass: the rotations, their cosines kept in w and their
            // sines in the imaginary slots of the subdiagonal.
            for (int i = l + 1; i <= en; ++i) {
                // The rotation clears the subdiagonal element and leaves nu on the diagonal: 3
                // above 4 gives nu = 5, cosine 0.6 and sine 0.8. Columns run on to n, past en,
                // because the eigenvectors need the whole upper triangle.
                const Extended sigma0 = hr(i, i - 1);
                hr(i, i - 1) = 0;
                const Extended nu = std::sqrt(hr(i - 1, i - 1) * hr(i - 1, i - 1)
                                              + hi(i - 1, i - 1) * hi(i - 1, i - 1) + sigma0 * sigma0);
                const TComplexo x{hr(i - 1, i - 1) / nu, hi(i - 1, i - 1) / nu};
                setW(i - 1, x);
                h.Set(i - 1, i - 1, {nu, 0});
                const Extended sigma = sigma0 / nu;
                hi(i, i - 1) = sigma;
                for (int j = i; j <= n; ++j) {
                    const TComplexo y = h.Get(i - 1, j);
                    const TComplexo zz = h.Get(i, j);
                    h.Set(i - 1, j, Conj(x) * y + sigma * zz);
                    h.Set(i, j, x * zz - sigma * y);
                }
            }
            // h. The last diagonal element made real.
            const TComplexo c = h.Get(en, en);
            TComplexo u;
            const bool applied = c.Im != 0;
            if (applied) {
                const Extended nu = Hipotenusa(c.Re, c.Im);
                u = {c.Re / nu, c.Im / nu};
                h.Set(en, en, {nu, 0});
                for (int j = en + 1; j <= n; ++j) h.Set(en, j, Conj(u) * h.Get(en, j));
            }
            // i. Column pass.
            for (int j = l + 1; j <= en; ++j) {
                const TComplexo x = W(j - 1);
                const Extended sigma = hi(j, j - 1);
                for (int i = 1; i <= j; ++i) {
                    // On the diagonal row the imaginary slot holds the sine, so only the real part
                    // is taken as the element. The new subdiagonal value is the sine times a
                    // diagonal element already made real, so keeping only left.Re loses nothing.
                    const TComplexo y = i == j ? TComplexo{hr(j, j - 1), 0} : h.Get(i, j - 1);
                    const TComplexo zz = h.Get(i, j);
                    const TComplexo left = x * y + sigma * zz;
                    if (i == j)
                        hr(j, j - 1) = left.Re;
                    else
                        h.Set(i, j - 1, left);
                    h.Set(i, j, Conj(x) * zz - sigma * y);
                }
                if (flag)
                    for (int i = low; i <= igh; ++i) {
                        const TComplexo y = z.Get(i, j - 1);
                        const TComplexo zz = z.Get(i, j);
                        z.Set(i, j - 1, x * y + sigma * zz);
                        z.Set(i, j, Conj(x) * zz - sigma * y);
                    }
            }
            if (applied) {
                // Completes the similarity begun with the conjugate of u on row en; it must wait
                // until the column rotations have been applied.
                for (int i = 1; i <= en; ++i) h.Set(i, en, u * h.Get(i, en));
                if (flag)
                    for (int i = low; i <= igh; ++i) z.Set(i, en, u * z.Get(i, en));
            }
            Tick(hook);
        }
    }
    if (!flag) return;
    Extended norm = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) norm = norm + (Abs(hr(i, j)) + Abs(hi(i, j)));
    if (norm == 0) return;
    // Solves for the eigenvectors of the triangular matrix, writing each over its own column of h.
    // Going from the last column to the first leaves the columns to the left, still needed as
    // coefficients, untouched.
    for (int en2 = n; en2 >= 2; --en2) {
        const TComplexo lambda = W(en2);
        h.Set(en2, en2, {1, 0});
        for (int i = en2 - 1; i >= 1; --i) {
            TComplexo zeta = h.Get(i, en2);
            for (int j = i + 1; j <= en2 - 1; ++j) zeta = zeta + h.Get(i, j) * h.Get(j, en2);
            TComplexo y = lambda - W(i);
            // Equal eigenvalues would give a zero divisor; a tiny value relative to the matrix
            // replaces it.
            if (IsZero(y)) y = {eps * norm, 0};
            h.Set(i, en2, QuocienteComplexo(zeta, y));
        }
        Tick(hook);
    }
    for (int i = 1; i <= n - 1; ++i)
        if (i < low || i > igh)
            for (int j = i + 1; j <= n; ++j) z.Set(i, j, h.Get(i, j));
    // Multiplies z by the triangular eigenvectors in place. Column j needs the old columns to its
    // left, hence the descending order; the unit diagonal of h is covered by starting s at z(i,
    // j).
    for (int j = n; j >= low + 1; --j) {
        const int m = std::min(j - 1, igh);
        for (int i = low; i <= igh; ++i) {
            TComplexo s = z.Get(i, j);
            for (int k = low; k <= m; ++k) s = s + z.Get(i, k) * h.Get(k, j);
            z.Set(i, j, s);
        }
        Tick(hook);
    }
}

void DesbalanceiaVetores(int n, int low, int igh, int m, const pVEC& scale, pMAT& zr, pMAT& zi)
{
    for (int i = low; i <= igh; ++i) {
        const Extended s = scale[static_cast<size_t>(i)];
        for (int j = 1; j <= m; ++j) {
            zr(i, j) = zr(i, j) * s;
            zi(i, j) = zi(i, j) * s;
        }
    }
    for (int ii = 1; ii <= n; ++ii) {
        int i = ii;
        if (i >= low && i <= igh) continue;
        // Undoes the exchanges in reverse order: with low = 3, ii = 1 and 2 visit rows 2 and 1,
        // and the rows after igh follow in ascending order.
        if (i < low) i = low - ii;
        const long long k = std::llrint(scale[static_cast<size_t>(i)]);
        if (k == i) continue;
        for (int j = 1; j <= m; ++j) {
            std::swap(zr(i, j), zr(static_cast<int>(k), j));
            std::swap(zi(i, j), zi(static_cast<int>(k), j));
        }
    }
}

void OrdenaNormaliza(int n, pVEC& wr, pVEC& wi, bool flag, pMAT& zr, pMAT& zi, pVEC& vr, pVEC& vi)
{
    auto W = [&](int i) { return TComplexo{wr[static_cast<size_t>(i)], wi[static_cast<size_t>(i)]}; };
    auto setW = [&](int i, TComplexo v) {
        wr[static_cast<size_t>(i)] = v.Re;
        wi[static_cast<size_t>(i)] = v.Im;
    };
    // Insertion sort by ascending modulus, moving each vector's column with its eigenvalue; vr and
    // vi hold the column being inserted. The strict comparison keeps eigenvalues of equal modulus
    // in their order.
    for (int m = 2; m <= n; ++m) {
        const TComplexo key = W(m);
        if (flag)
            for (int j = 1; j <= n; ++j) {
                vr[static_cast<size_t>(j)] = zr(j, m);
                vi[static_cast<size_t>(j)] = zi(j, m);
            }
        int i = m - 1;
        const Extended keyMod = Hipotenusa(key);
        while (i >= 1 && Hipotenusa(W(i)) > keyMod) {
            setW(i + 1, W(i));
            if (flag)
                for (int j = 1; j <= n; ++j) {
                    zr(j, i + 1) = zr(j, i);
                    zi(j, i + 1) = zi(j, i);
                }
            --i;
        }
        setW(i + 1, key);
        if (flag)
            for (int j = 1; j <= n; ++j) {
                zr(j, i + 1) = vr[static_cast<size_t>(j)];
                zi(j, i + 1) = vi[static_cast<size_t>(j)];
            }
    }
    if (!flag) return;
    for (int m = n; m >= 1; --m) {
        int p = 1;
        Extended big = 0;
        for (int j = 1; j <= n; ++j) {
            const Extended mod = Hipotenusa(zr(j, m), zi(j, m));
            // Of several components with the largest modulus, the last becomes the pivot. Dividing
            // by it makes that component 1: (3, 4i) becomes (-0.75i, 1).
            if (mod >= big) {
                big = mod;
                p = j;
            }
        }
        const TComplexo pivot{zr(p, m), zi(p, m)};
        for (int j = 1; j <= n; ++j) {
            const TComplexo v = QuocienteComplexo(TComplexo{zr(j, m), zi(j, m)}, pivot);
            zr(j, m) = v.Re;
            zi(j, m) = v.Im;
        }
    }
}

// The vectors are indexed from 1 and need n + 1 entries. Both parts of z must have room for n rows
// and columns even without flag, since the balancing is undone on them in either case.
void AutoValoresComplexos(pMAT& ar, pMAT& ai, int n, bool flag, pVEC& wr, pVEC& wi, pMAT& zr, pMAT& zi,
                          pVEC& scale, int& error, RunControl& hook, int sweepLimit)
{
    // The two scratch vectors live for this call only, whatever ends it.
    pVEC ortr(static_cast<size_t>(n) + 1, 0), orti(static_cast<size_t>(n) + 1, 0);
    int low = 0, igh = 0;
    faultguard::Begin();
    BalanceiaComplexa(n, ar, ai, low, igh, scale);
    HessenbergComplexa(n, low, igh, ar, ai, ortr, orti, hook);
    QRComplexo(n, low, igh, ortr, orti, ar, ai, wr, wi, flag, zr, zi, error, hook, sweepLimit);
    faultguard::Check();
    // After a failed iteration the eigenvalues stay unsorted and the balancing is not undone, so
    // the caller must test error before using the results.
    if (error != 0) return;
    DesbalanceiaVetores(n, low, igh, n, scale, zr, zi);
    // The reflection vectors are no longer needed here, so their storage serves as the sort's
    // column buffer.
    OrdenaNormaliza(n, wr, wi, flag, zr, zi, ortr, orti);
    faultguard::Check();
}

}  // namespace linear
