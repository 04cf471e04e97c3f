// Nodes and weights of the Gauss-Legendre rules of 1 to 250 points on [-1, 1],
// each correctly rounded to Extended.
//
// Each negative root is found by Newton's iteration on P_n, evaluated by the
// three-term recurrence k P_k = (2k - 1) x P_(k-1) - (k - 1) P_(k-2), first in
// long double from -cos(pi (i + 0.75) / (n + 0.5)) and then in MPFR. A bound
// on the rounding noise of the MPFR evaluation decides whether the value can
// be rounded to 64 bits with certainty; if not, the root is computed again at
// twice the precision. The weight is 2 (1 - x^2) / (n P_(n-1)(x))^2, which
// equals 2 / ((1 - x^2) P_n'(x)^2) at a root. The positive half of a row is
// the exact negation of the negative half, and the middle node of an odd row
// is exactly 0; its weight 2 / (n P_(n-1)(0))^2 is rational and is rounded
// from its exact value. A value that still agrees with an Extended number at
// kMaxPrecision bits is taken to be that number (the weights 1 of the
// two-point rule).
#include "TableGen.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kMaxPoints = 250;
constexpr int kStartPrecision = 128;
constexpr int kMaxPrecision = 1024;
// log2 of the bounds on the noise of the MPFR evaluation: absolute for a
// node, relative for a weight, as a number of bits above the precision.
// The recurrence is stable on [-1, 1]; its error grows at most like n^2.
constexpr int kNodeNoiseBits = 24;
constexpr int kWeightNoiseBits = 28;

long double NewtonLongDouble(int n, int i)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    long double x = -std::cos(pi * (i + 0.75L) / (n + 0.5L));
    for (int it = 0; it < 60; ++it) {
        long double p0 = 1, p1 = x;
        for (int k = 2; k <= n; ++k) {
            long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
            p0 = p1;
            p1 = p2;
        }
        long double dp = n * (x * p1 - p0) / (x * x - 1);
        long double dx = p1 / dp;
        x -= dx;
        if (std::fabs(dx) <= 1e-17L * std::fabs(x)) break;
    }
    return x;
}

struct Work {
    mpfr_t x, p0, p1, p2, t, dp, dx, w;
    int prec = 0;
    Work() { mpfr_inits2(kStartPrecision, x, p0, p1, p2, t, dp, dx, w, (mpfr_ptr)nullptr); }
    ~Work() { mpfr_clears(x, p0, p1, p2, t, dp, dx, w, (mpfr_ptr)nullptr); }
    void SetPrecision(int p)
    {
        if (p == prec) return;
        prec = p;
        for (mpfr_ptr v : {x, p0, p1, p2, t, dp, dx, w}) mpfr_set_prec(v, p);
    }
    // p1 = P_n(x), p0 = P_(n-1)(x).
    void Evaluate(int n)
    {
        mpfr_set_ui(p0, 1, MPFR_RNDN);
        mpfr_set(p1, x, MPFR_RNDN);
        for (int k = 2; k <= n; ++k) {
            mpfr_mul(t, x, p1, MPFR_RNDN);
            mpfr_mul_ui(t, t, 2 * k - 1, MPFR_RNDN);
            mpfr_mul_ui(p2, p0, k - 1, MPFR_RNDN);
            mpfr_sub(t, t, p2, MPFR_RNDN);
            mpfr_div_ui(t, t, k, MPFR_RNDN);
            mpfr_swap(p0, p1);
            mpfr_swap(p1, t);
        }
        if (n == 0) mpfr_set_ui(p1, 1, MPFR_RNDN);
        if (n == 1) mpfr_set_ui(p0, 1, MPFR_RNDN);
    }
    // w = 2 (1 - x^2) / (n P_(n-1)(x))^2, with p0 = P_(n-1)(x).
    void Weight(int n)
    {
        mpfr_sqr(t, x, MPFR_RNDN);
        mpfr_ui_sub(t, 1, t, MPFR_RNDN);
        mpfr_mul_2ui(t, t, 1, MPFR_RNDN);
        mpfr_mul_ui(w, p0, n, MPFR_RNDN);
        mpfr_sqr(w, w, MPFR_RNDN);
        mpfr_div(w, t, w, MPFR_RNDN);
    }
};

// Rounds v to Extended when its error, below 2^(EXP(v) - err), settles the
// rounding; at the last precision also when v is that close to an Extended.
bool Settled(mpfr_srcptr v, long err, int prec, long double& out)
{
    if (mpfr_can_round(v, err, MPFR_RNDN, MPFR_RNDZ, tablegen::kExtendedBits + 1)) {
        out = tablegen::RoundToExtended(v);
        return true;
    }
    if (prec < kMaxPrecision) return false;
    long double r = tablegen::RoundToExtended(v);
    mpfr_t d;
    mpfr_init2(d, prec);
    mpfr_set_ld(d, r, MPFR_RNDN);
    mpfr_sub(d, v, d, MPFR_RNDN);
    bool exact = mpfr_zero_p(d) || mpfr_get_exp(d) < mpfr_get_exp(v) - err;
    mpfr_clear(d);
    if (exact) out = r;
    return exact;
}

// Root i (ascending, negative) of P_n refined from start at precision prec;
// false when the precision does not settle the rounding of node or weight.
bool Refine(Work& w, int n, long double start, int prec, long double& node, long double& weight)
{
    w.SetPrecision(prec);
    mpfr_set_ld(w.x, start, MPFR_RNDN);
    const long converged = -prec + 2 * kNodeNoiseBits;
    bool done = false;
    for (int it = 0; it < 40 && !done; ++it) {
        w.Evaluate(n);
        // P_n' = n (x P_n - P_(n-1)) / (x^2 - 1)
        mpfr_mul(w.dp, w.x, w.p1, MPFR_RNDN);
        mpfr_sub(w.dp, w.dp, w.p0, MPFR_RNDN);
        mpfr_mul_ui(w.dp, w.dp, n, MPFR_RNDN);
        mpfr_sqr(w.t, w.x, MPFR_RNDN);
        mpfr_sub_ui(w.t, w.t, 1, MPFR_RNDN);
        mpfr_div(w.dp, w.dp, w.t, MPFR_RNDN);
        mpfr_div(w.dx, w.p1, w.dp, MPFR_RNDN);
        mpfr_sub(w.x, w.x, w.dx, MPFR_RNDN);
        // Newton converges quadratically: once a step is this small, the
        // next error is far below the evaluation noise.
        done = mpfr_zero_p(w.dx) || mpfr_get_exp(w.dx) < converged;
    }
    if (!done) tablegen::Fail("Newton's iteration does not converge for n = " + std::to_string(n));
    w.Evaluate(n);
    w.Weight(n);
    return Settled(w.x, mpfr_get_exp(w.x) + prec - kNodeNoiseBits, prec, node)
        && Settled(w.w, prec - kWeightNoiseBits, prec, weight);
}

void Root(Work& w, int n, long double start, long double& node, long double& weight)
{
    for (int prec = kStartPrecision;; prec *= 2) {
        if (prec > kMaxPrecision) tablegen::Fail("rounding not settled for n = " + std::to_string(n));
        if (Refine(w, n, start, prec, node, weight)) return;
    }
}

bool Generate(const std::string& dir)
{
    Work w;
    std::vector<std::string> nodes, weights;
    for (int n = 1; n <= kMaxPoints; ++n) {
        std::vector<long double> x(n), c(n);
        for (int i = 0; i < n / 2; ++i) {
            Root(w, n, NewtonLongDouble(n, i), x[i], c[i]);
            if (!(x[i] < 0) || (i > 0 && !(x[i - 1] < x[i])))
                tablegen::Fail("roots out of order for n = " + std::to_string(n));
            x[n - 1 - i] = -x[i];
            c[n - 1 - i] = c[i];
        }
        if (n % 2 == 1) {
            // P_2m(0) = (-1)^m (2m)! / (4^m (m!)^2), m = (n - 1) / 2.
            int m = n / 2;
            mpz_class f2m, fm;
            mpz_fac_ui(f2m.get_mpz_t(), 2 * m);
            mpz_fac_ui(fm.get_mpz_t(), m);
            mpq_class p(f2m, (mpz_class(1) << (2 * m)) * fm * fm);
            p.canonicalize();
            mpq_class weight = 2 / (n * n * p * p);
            x[m] = 0;
            c[m] = tablegen::RoundToExtended(weight);
        }
        for (int i = 0; i < n; ++i) {
            nodes.push_back(tablegen::Literal(x[i]));
            weights.push_back(tablegen::Literal(c[i]));
        }
    }

    tablegen::GeneratedFiles out("GaussLegendre", "Gauss-Legendre nodes and weights");
    out.header =
        "// Gauss-Legendre rules of 1 to kGaussMaxPoints points on [-1, 1]. Row n\n"
        "// holds n nodes in ascending order, starting at index n (n - 1) / 2 of\n"
        "// both arrays; the weight at an index belongs to the node there.\n"
        "namespace tabledata {\n\n"
        "constexpr int kGaussMaxPoints = " + std::to_string(kMaxPoints) + ";\n"
        "constexpr int kGaussEntries = kGaussMaxPoints * (kGaussMaxPoints + 1) / 2;\n\n"
        "constexpr int GaussRowStart(int n) { return n * (n - 1) / 2; }\n\n"
        "extern const long double GaussNodes[kGaussEntries];\n"
        "extern const long double GaussWeights[kGaussEntries];\n\n"
        "}  // namespace tabledata\n";
    out.source = "namespace tabledata {\n\n";
    out.Array("long double", "GaussNodes", nodes, 3);
    out.Array("long double", "GaussWeights", weights, 3);
    out.source += "}  // namespace tabledata\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
