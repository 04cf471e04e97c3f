// Constants, tables and polynomial coefficients of the Extended maths
// routines (src/numeric/ExtendedMath), each computed with MPFR far beyond
// the 64 bits of Extended and rounded once.
//
// Many constants come as a head and a tail whose sum carries about 128 bits:
// the routines add the tail where a single rounded constant would lose the
// last bits. Some heads are rounded to fewer bits (or to a multiple of a power
// of two) so that their products with small integers are exact.
#include "TableGen.h"
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using tablegen::Fail;
using tablegen::Literal;
using tablegen::RoundToExtended;

constexpr int kPrec = 1024;

// A scoped MPFR number at the working precision.
struct Num {
    mpfr_t v;
    explicit Num(int prec = kPrec) { mpfr_init2(v, prec); }
    Num(const Num&) = delete;
    ~Num() { mpfr_clear(v); }
    operator mpfr_ptr() { return v; }
    operator mpfr_srcptr() const { return v; }
};

std::string Lit(mpfr_srcptr x) { return Literal(RoundToExtended(x)); }

// x rounded to `bits` significant bits (to nearest).
long double RoundToBits(mpfr_srcptr x, int bits)
{
    Num r(bits);
    mpfr_set(r, x, MPFR_RNDN);
    return RoundToExtended(r);
}

// x rounded to a multiple of 2^-k.
long double RoundToMultiple(mpfr_srcptr x, int k)
{
    Num t;
    mpfr_mul_2si(t, x, k, MPFR_RNDN);
    mpfr_rint(t, t, MPFR_RNDN);
    mpfr_div_2si(t, t, k, MPFR_RNDN);
    return mpfr_zero_p(t) ? 0.0L : RoundToExtended(t);
}

// x - h, rounded once to Extended.
long double Rest(mpfr_srcptr x, long double h)
{
    Num t;
    mpfr_set_ld(t, h, MPFR_RNDN);
    mpfr_sub(t, x, t, MPFR_RNDN);
    return mpfr_zero_p(t) ? 0.0L : RoundToExtended(t);
}

// A double literal of v; v must be a double exactly, unless rounding is
// allowed (tails, whose last bits lie far below the result).
std::string DoubleLit(long double v, bool rounded = false)
{
    double d = static_cast<double>(v);
    if (!rounded && static_cast<long double>(d) != v) Fail("not a double: " + Literal(v));
    if (d == 0) return std::signbit(d) ? "-0.0" : "0.0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", d);
    return buf;
}

std::string Constant(const std::string& name, long double v, const std::string& comment)
{
    return "// " + comment + "\ninline constexpr long double " + name + " = " + Literal(v) + ";\n";
}

std::string Constant(const std::string& name, mpfr_srcptr v, const std::string& comment)
{
    return Constant(name, RoundToExtended(v), comment);
}

// A constant as a head and a tail ("<name>Hi", "<name>Lo", the tail a double:
// together about 117 bits), and the head split into two halves of 32 bits
// ("<name>HiHead", "<name>HiTail") whose products with 32-bit numbers are
// exact.
std::string Pair(const std::string& name, mpfr_srcptr v, const std::string& comment)
{
    long double h = RoundToExtended(v);
    Num hv;
    mpfr_set_ld(hv, h, MPFR_RNDN);
    long double head = RoundToBits(hv, 32);
    return "// " + comment + "\ninline constexpr long double " + name + "Hi = " + Literal(h) + ";\n" +
           "inline constexpr double " + name + "Lo = " + DoubleLit(Rest(v, h), true) + ";\n" +
           "inline constexpr double " + name + "HiHead = " + DoubleLit(head) + ";\n" +
           "inline constexpr double " + name + "HiTail = " + DoubleLit(h - head) + ";\n";
}

std::string Array(const std::string& type, const std::string& name, const std::vector<std::string>& items,
                  const std::string& comment, int perLine = 2)
{
    std::string s = "// " + comment + "\ninline constexpr " + type + " " + name + "[" +
                    std::to_string(items.size()) + "] = {\n";
    for (size_t k = 0; k < items.size(); ++k) {
        if (k % perLine == 0) s += "   ";
        s += " " + items[k] + ",";
        if (k % perLine == static_cast<size_t>(perLine) - 1 || k + 1 == items.size()) s += "\n";
    }
    return s + "};\n";
}

// The terms term(n) for n = first, first + step, ..., last, rounded.
std::vector<std::string> Series(int first, int last, int step, const std::function<void(mpfr_ptr, int)>& term)
{
    std::vector<std::string> out;
    Num t;
    for (int n = first; n <= last; n += step) {
        term(t, n);
        out.push_back(Lit(t));
    }
    return out;
}

void InverseFactorial(mpfr_ptr t, int n)
{
    mpfr_fac_ui(t, static_cast<unsigned long>(n), MPFR_RNDN);
    mpfr_ui_div(t, 1, t, MPFR_RNDN);
}

// Coefficients c_0..c_n of the polynomial of degree n that interpolates f at
// the n + 1 Chebyshev points of [a, b] (close to the best approximation).
std::vector<long double> ChebyshevFit(const std::function<void(mpfr_ptr, mpfr_srcptr)>& f, double a, double b,
                                      int n)
{
    const int m = n + 1;
    std::vector<std::vector<Num*>> rows(m);
    std::vector<Num*> rhs(m);
    Num pi, node, t;
    mpfr_const_pi(pi, MPFR_RNDN);
    for (int i = 0; i < m; ++i) {
        // node = (a + b)/2 + (b - a)/2 cos((2i + 1) pi / (2m))
        mpfr_mul_ui(t, pi, 2 * i + 1, MPFR_RNDN);
        mpfr_div_ui(t, t, 2 * m, MPFR_RNDN);
        mpfr_cos(t, t, MPFR_RNDN);
        mpfr_mul_d(t, t, (b - a) / 2, MPFR_RNDN);
        mpfr_add_d(node, t, (a + b) / 2, MPFR_RNDN);
        rows[i].resize(m);
        Num power;
        mpfr_set_ui(power, 1, MPFR_RNDN);
        for (int k = 0; k < m; ++k) {
            rows[i][k] = new Num;
            mpfr_set(*rows[i][k], power, MPFR_RNDN);
            mpfr_mul(power, power, node, MPFR_RNDN);
        }
        rhs[i] = new Num;
        f(*rhs[i], node);
    }
    // Gaussian elimination with partial pivoting.
    for (int c = 0; c < m; ++c) {
        int p = c;
        for (int r = c + 1; r < m; ++r)
            if (mpfr_cmpabs(*rows[r][c], *rows[p][c]) > 0) p = r;
        std::swap(rows[c], rows[p]);
        std::swap(rhs[c], rhs[p]);
        for (int r = c + 1; r < m; ++r) {
            Num factor;
            mpfr_div(factor, *rows[r][c], *rows[c][c], MPFR_RNDN);
            for (int k = c; k < m; ++k) {
                mpfr_mul(t, factor, *rows[c][k], MPFR_RNDN);
                mpfr_sub(*rows[r][k], *rows[r][k], t, MPFR_RNDN);
            }
            mpfr_mul(t, factor, *rhs[c], MPFR_RNDN);
            mpfr_sub(*rhs[r], *rhs[r], t, MPFR_RNDN);
        }
    }
    std::vector<Num*> coef(m);
    for (int c = m - 1; c >= 0; --c) {
        coef[c] = new Num;
        mpfr_set(*coef[c], *rhs[c], MPFR_RNDN);
        for (int k = c + 1; k < m; ++k) {
            mpfr_mul(t, *rows[c][k], *coef[k], MPFR_RNDN);
            mpfr_sub(*coef[c], *coef[c], t, MPFR_RNDN);
        }
        mpfr_div(*coef[c], *coef[c], *rows[c][c], MPFR_RNDN);
    }
    std::vector<long double> out(m);
    for (int k = 0; k < m; ++k) out[k] = RoundToExtended(*coef[k]);
    for (int i = 0; i < m; ++i) {
        for (Num* e : rows[i]) delete e;
        delete rhs[i];
        delete coef[i];
    }
    return out;
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// R(z) = (f(sqrt z)/sqrt z - 1)/z for an odd f with f(x) = x + O(x^3), so
// that f(x) = x + x z R(x^2).
std::function<void(mpfr_ptr, mpfr_srcptr)> OddRest(MpfrFunction f)
{
    return [f](mpfr_ptr out, mpfr_srcptr z) {
        Num s, a;
        mpfr_sqrt(s, z, MPFR_RNDN);
        f(a, s, MPFR_RNDN);
        mpfr_div(a, a, s, MPFR_RNDN);
        mpfr_sub_ui(a, a, 1, MPFR_RNDN);
        mpfr_div(out, a, z, MPFR_RNDN);
    };
}

// The fit of R of the lowest degree whose rounded coefficients give f on
// [0, xmax] within 2^-bits of its value (the evaluation's own rounding aside).
std::vector<long double> OddFit(MpfrFunction f, double xmax, int bits, const std::string& name)
{
    for (int n = 3; n <= 30; ++n) {
        std::vector<long double> c = ChebyshevFit(OddRest(f), 0.0, xmax * xmax, n);
        Num worst, x, z, p, t, exact;
        mpfr_set_ui(worst, 0, MPFR_RNDN);
        for (int i = 1; i <= 2000; ++i) {
            mpfr_set_d(x, xmax * i / 2000.0, MPFR_RNDN);
            mpfr_sqr(z, x, MPFR_RNDN);
            mpfr_set_ld(p, c[n], MPFR_RNDN);
            for (int k = n - 1; k >= 0; --k) {
                mpfr_mul(p, p, z, MPFR_RNDN);
                mpfr_set_ld(t, c[k], MPFR_RNDN);
                mpfr_add(p, p, t, MPFR_RNDN);
            }
            mpfr_mul(p, p, z, MPFR_RNDN);
            mpfr_mul(p, p, x, MPFR_RNDN);
            mpfr_add(p, p, x, MPFR_RNDN);
            f(exact, x, MPFR_RNDN);
            mpfr_sub(t, p, exact, MPFR_RNDN);
            mpfr_div(t, t, exact, MPFR_RNDN);
            mpfr_abs(t, t, MPFR_RNDN);
            if (mpfr_cmp(t, worst) > 0) mpfr_set(worst, t, MPFR_RNDN);
        }
        if (mpfr_cmp_d(worst, std::ldexp(1.0, -bits)) < 0) return c;
    }
    Fail("no " + name + " polynomial of degree up to 30 is accurate enough");
}

// Bits of 2/pi after the binary point, 64 to a word, the first bit the top
// bit of word 0.
std::vector<std::string> TwoOverPiWords(int words)
{
    Num v(words * 64 + 256), w(words * 64 + 256);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_ui_div(v, 2, v, MPFR_RNDN);
    std::vector<std::string> out;
    for (int k = 0; k < words; ++k) {
        mpfr_mul_2ui(v, v, 64, MPFR_RNDN);
        mpfr_rint_floor(w, v, MPFR_RNDN);
        mpfr_sub(v, v, w, MPFR_RNDN);
        mpz_class z;
        mpfr_get_z(z.get_mpz_t(), w, MPFR_RNDN);
        out.push_back("0x" + z.get_str(16) + "ull");
    }
    return out;
}

bool Generate(const std::string& dir)
{
    Num pi, ln2, ln10, t, u;
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_set_ui(t, 10, MPFR_RNDN);
    mpfr_log(ln10, t, MPFR_RNDN);

    std::string h = "#include <cstdint>\n\nnamespace tabledata::extmath {\n\n";
    h += "// Heads that need the 64 bits of Extended are long double; short heads,\n"
         "// halves of split heads and tails are double, which load faster.\n\n";

    // Named constants.
    h += Pair("kPi", pi, "pi");
    mpfr_div_2ui(t, pi, 1, MPFR_RNDN);
    h += Pair("kHalfPi", t, "pi/2");
    mpfr_div_2ui(t, pi, 2, MPFR_RNDN);
    h += Pair("kQuarterPi", t, "pi/4");
    mpfr_mul_ui(t, pi, 3, MPFR_RNDN);
    mpfr_div_2ui(t, t, 2, MPFR_RNDN);
    h += Pair("kThreeQuarterPi", t, "3 pi/4");
    mpfr_set_ui(t, 1, MPFR_RNDN);
    mpfr_exp(t, t, MPFR_RNDN);
    h += Constant("kE", t, "e = exp(1)");
    h += "\n";

    // Exponential: x = k ln2/128 + r, e^x = 2^(k/128) e^r.
    mpfr_ui_div(t, 128, ln2, MPFR_RNDN);
    h += "// 128/ln 2 (only needs to pick k)\ninline constexpr double kExpScale = " +
         DoubleLit(RoundToBits(t, 53)) + ";\n";
    mpfr_div_ui(t, ln2, 128, MPFR_RNDN);
    long double stepHi = RoundToBits(t, 40);
    h += "// ln2/128 in 40 bits: k times it is exact for |k| < 2^24\ninline constexpr double kExpStepHi = " +
         DoubleLit(stepHi) + ";\n";
    h += Constant("kExpStepLo", Rest(t, stepHi), "ln2/128 minus kExpStepHi");
    {
        std::vector<std::string> items;
        for (int j = 0; j < 128; ++j) {
            mpfr_set_si(u, j, MPFR_RNDN);
            mpfr_div_ui(u, u, 128, MPFR_RNDN);
            mpfr_ui_pow(u, 2, u, MPFR_RNDN);
            long double hi = RoundToExtended(u);
            items.push_back("{" + Literal(hi) + ", " + DoubleLit(Rest(u, hi), true) + "}");
        }
        h += "struct ExpEntry {\n    long double hi;\n    double lo;\n};\n";
        h += Array("ExpEntry", "kExpTable", items, "2^(j/128)");
    }
    h += Array("long double", "kExpPoly", Series(2, 8, 1, InverseFactorial),
               "e^r - 1 - r = r^2 (c[0] + r (c[1] + ...)): 1/2!, ..., 1/8!");
    h += Array("long double", "kExpMinus1Poly", Series(3, 14, 1, InverseFactorial),
               "e^x - 1 - x - x^2/2 = x^3 (c[0] + x (c[1] + ...)) for small x: 1/3!, ..., 1/14!");
    h += "\n";

    // Logarithm: x = 2^m f, ln x = m ln2 - ln R + ln(1 + u), u = f R - 1.
    long double ln2Hi = RoundToMultiple(ln2, 48);
    h += "// ln 2 to a multiple of 2^-48: m times it is exact for |m| < 2^16\ninline constexpr double kLn2Hi = " +
         DoubleLit(ln2Hi) + ";\n";
    h += Constant("kLn2Lo", Rest(ln2, ln2Hi), "ln 2 minus kLn2Hi");
    {
        std::vector<std::string> items;
        for (int j = 0; j <= 128; ++j) {
            mpfr_set_ui(u, 128, MPFR_RNDN);
            mpfr_div_ui(u, u, 128 + j, MPFR_RNDN);
            long double r = RoundToBits(u, 32);
            mpfr_set_ld(u, r, MPFR_RNDN);
            mpfr_log(u, u, MPFR_RNDN);
            mpfr_neg(u, u, MPFR_RNDN);
            long double hi = RoundToMultiple(u, 48);
            if (j == 128 && hi != ln2Hi) Fail("the last logarithm entry must be ln 2");
            items.push_back("{" + DoubleLit(r) + ", " + DoubleLit(hi) + ", " + Literal(Rest(u, hi)) + "}");
        }
        h += "// R = 1/(1 + j/128) in 32 bits (f R - 1 is exact for f of 32 bits) and\n"
             "// -ln R, its head a multiple of 2^-48.\n";
        h += "struct LogEntry {\n    double recip, hi;\n    long double lo;\n};\n";
        h += Array("LogEntry", "kLogTable", items, "entry j: R close to 1/(1 + j/128)");
    }
    h += Array("long double", "kLogPoly", Series(2, 11, 1, [](mpfr_ptr v, int n) {
                   mpfr_set_si(v, n % 2 ? 1 : -1, MPFR_RNDN);
                   mpfr_div_ui(v, v, static_cast<unsigned long>(n), MPFR_RNDN);
               }),
               "ln(1 + u) - u = u^2 (c[0] + u (c[1] + ...)): -1/2, 1/3, ..., 1/11");
    mpfr_ui_div(t, 1, ln10, MPFR_RNDN);
    h += Pair("kInvLn10", t, "1/ln 10");
    mpfr_ui_div(t, 1, ln2, MPFR_RNDN);
    h += Pair("kInvLn2", t, "1/ln 2");
    h += "\n";

    // Sine and cosine: x = N pi/64 + d, |d| <= pi/128.
    {
        std::vector<std::string> items;
        for (int n = 0; n < 32; ++n) {
            mpfr_mul_ui(u, pi, n, MPFR_RNDN);
            mpfr_div_ui(u, u, 64, MPFR_RNDN);
            mpfr_sin(t, u, MPFR_RNDN);
            long double s = mpfr_zero_p(t) ? 0.0L : RoundToExtended(t);
            long double sl = Rest(t, s);
            mpfr_cos(t, u, MPFR_RNDN);
            long double c = RoundToExtended(t);
            long double cl = Rest(t, c);
            Num sv, cv;
            mpfr_set_ld(sv, s, MPFR_RNDN);
            mpfr_set_ld(cv, c, MPFR_RNDN);
            long double sh = RoundToBits(sv, 32), ch = RoundToBits(cv, 32);
            items.push_back("{" + Literal(s) + ", " + Literal(c) + ", " + DoubleLit(sl, true) + ", " +
                            DoubleLit(cl, true) + ",\n     " + DoubleLit(sh) + ", " + DoubleLit(s - sh) + ", " +
                            DoubleLit(ch) + ", " + DoubleLit(c - ch) + "}");
        }
        h += "// sin and cos of n pi/64 as heads and tails; the heads also split into\n"
             "// halves of 32 bits for exact products.\n";
        h += "struct SinCosEntry {\n    long double sinHi, cosHi;\n    double sinLo, cosLo;\n"
             "    double sinHead, sinTail, cosHead, cosTail;\n};\n";
        h += Array("SinCosEntry", "kSinCosTable", items, "entry n: the angle n pi/64", 1);
    }
    h += Array("long double", "kSinPoly", Series(3, 13, 2, [](mpfr_ptr v, int n) {
                   InverseFactorial(v, n);
                   if (n % 4 == 3) mpfr_neg(v, v, MPFR_RNDN);
               }),
               "sin d - d = d^3 (c[0] + d^2 (c[1] + ...)): -1/3!, 1/5!, ...");
    h += Array("long double", "kCosPoly", Series(2, 14, 2, [](mpfr_ptr v, int n) {
                   InverseFactorial(v, n);
                   if (n % 4 == 2) mpfr_neg(v, v, MPFR_RNDN);
               }),
               "cos d - 1 = d^2 (c[0] + d^2 (c[1] + ...)): -1/2!, 1/4!, ...");
    {
        // pi/64 * 2^132 lies in [2^127, 2^128).
        mpfr_mul_2ui(t, pi, 132 - 6, MPFR_RNDN);
        mpfr_rint(t, t, MPFR_RNDN);
        mpz_class z;
        mpfr_get_z(z.get_mpz_t(), t, MPFR_RNDN);
        mpz_class hi = z >> 64, lo = z - (hi << 64);
        h += "// pi/64 * 2^132 as a 128-bit integer\n";
        h += "inline constexpr uint64_t kPiOver64FixedHi = 0x" + hi.get_str(16) + "ull;\n";
        h += "inline constexpr uint64_t kPiOver64FixedLo = 0x" + lo.get_str(16) + "ull;\n";
    }
    h += Array("uint64_t", "kTwoOverPi", TwoOverPiWords(264),
               "bits of 2/pi after the binary point, the first the top bit of word 0", 3);
    h += "\n";

    // Arc tangent: atan x = atan c + atan((x - c)/(1 + x c)), c the middle of
    // one of 16 parts of each binade [2^e, 2^(e+1)), e = -6..5.
    {
        std::vector<std::string> items;
        for (int e = -6; e <= 5; ++e)
            for (int k = 0; k < 16; ++k) {
                long double c = std::ldexp(1.0L + (k + 0.5L) / 16, e);
                mpfr_set_ld(u, c, MPFR_RNDN);
                mpfr_atan(t, u, MPFR_RNDN);
                long double a = RoundToExtended(t);
                items.push_back("{" + Literal(a) + ", " + DoubleLit(c) + ", " + DoubleLit(Rest(t, a), true) + "}");
            }
        h += "struct AtanEntry {\n    long double hi;\n    double c, lo;\n};\n";
        h += "inline constexpr int kAtanFirstExponent = -6;\n";
        h += "inline constexpr int kAtanLastExponent = 5;\n";
        h += Array("AtanEntry", "kAtanTable", items,
                   "atan c and c = (1 + (k + 1/2)/16) 2^e, entry 16 (e + 6) + k", 1);
    }
    h += Array("long double", "kAtanPoly", Series(3, 17, 2, [](mpfr_ptr v, int n) {
                   mpfr_set_si(v, n % 4 == 1 ? 1 : -1, MPFR_RNDN);
                   mpfr_div_ui(v, v, static_cast<unsigned long>(n), MPFR_RNDN);
               }),
               "atan t - t = t^3 (c[0] + t^2 (c[1] + ...)): -1/3, 1/5, ...");
    {
        // Within 2^-68 on [0, 1/2]: the rounding of the first coefficient
        // alone is worth 2^-69.6.
        std::vector<long double> c = OddFit(mpfr_asin, 0.5, 68, "arc sine");
        std::vector<std::string> items;
        for (long double v : c) items.push_back(Literal(v));
        h += Array("long double", "kAsinPoly", items,
                   "asin x - x = x z (c[0] + z (c[1] + ...)), z = x^2 <= 1/4 (a fit close to the best)");
    }
    h += "\n";

    // Hyperbolic functions of small arguments and their inverses.
    h += Array("long double", "kSinhPoly", Series(3, 19, 2, InverseFactorial),
               "sinh x - x = x^3 (c[0] + x^2 (c[1] + ...)): 1/3!, 1/5!, ...");
    {
        std::vector<std::string> items;
        for (long double v : OddFit(mpfr_tanh, 1.0 / 16, 72, "hyperbolic tangent")) items.push_back(Literal(v));
        h += Array("long double", "kTanhPoly", items,
                   "tanh x - x = x z (c[0] + z (c[1] + ...)), z = x^2 <= 2^-8 (a fit close to the best)");
    }
    h += Array("long double", "kAsinhPoly", Series(3, 17, 2, [](mpfr_ptr v, int n) {
                   // (-1)^k (2k)! / (4^k (k!)^2 (2k + 1)), n = 2k + 1
                   int k = (n - 1) / 2;
                   mpz_class num, den, f;
                   mpz_fac_ui(num.get_mpz_t(), 2 * k);
                   mpz_fac_ui(f.get_mpz_t(), k);
                   den = (mpz_class(1) << (2 * k)) * f * f * n;
                   mpq_class q(num, den);
                   q.canonicalize();
                   if (k % 2) q = -q;
                   mpfr_set_q(v, q.get_mpq_t(), MPFR_RNDN);
               }),
               "asinh x - x = x^3 (c[0] + x^2 (c[1] + ...)): -1/6, 3/40, ...");
    h += Array("long double", "kAtanhPoly", Series(3, 17, 2, [](mpfr_ptr v, int n) {
                   mpfr_set_ui(v, 1, MPFR_RNDN);
                   mpfr_div_ui(v, v, static_cast<unsigned long>(n), MPFR_RNDN);
               }),
               "atanh x - x = x^3 (c[0] + x^2 (c[1] + ...)): 1/3, 1/5, ...");

    h += "\n}  // namespace tabledata::extmath\n";

    tablegen::GeneratedFiles out("ExtendedMathTables", "constants and tables of the Extended maths routines");
    out.header = h;
    out.source = "// Every table is defined in the header.\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
