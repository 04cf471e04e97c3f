// The powers of ten of the number texts' digit generator: 10^(27 q) for
// every q that an Extended's digits can need, each rounded once to a 128-bit
// significand C in [2^127, 2^128) with its power of two F, so that
// 10^(27 q) = C * 2^F within half a unit of C. The powers between two of them
// are 10^r = 5^r * 2^r (r < 27), which a 64-bit word holds exactly. Every
// power from 10^-360 to 10^360, the ones the numbers of everyday tables
// need, is also kept on its own, rounded the same way, so that those numbers
// take theirs with one load.
#include "TableGen.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kStep = 27;
// From 10^-4968 (the largest Extended needs 10^-4933 for its first digit) to
// 10^4995 + 26 (the smallest subnormal needs 10^4970 for nineteen digits).
constexpr int kFirst = -184;
constexpr int kLast = 185;
constexpr int kDenseFirst = -360;
constexpr int kDenseLast = 360;

std::string Hex(const mpz_class& v)
{
    if (v < 0 || mpz_sizeinbase(v.get_mpz_t(), 2) > 64) tablegen::Fail("word out of range");
    const uint64_t w = static_cast<uint64_t>(mpz_get_ui(v.get_mpz_t()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%016llxull", static_cast<unsigned long long>(w));
    return buf;
}

// 10^k = C * 2^F with C in [2^127, 2^128), C rounded to nearest.
void Rounded(int k, mpz_class& c, long& f)
{
    const mpz_class two128 = mpz_class(1) << 128;
    const mpz_class two127 = mpz_class(1) << 127;
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
    const long bits = static_cast<long>(mpz_sizeinbase(ten.get_mpz_t(), 2));
    if (k >= 0) {
        // 10^k / 2^f rounded to nearest (ties cannot occur: 5^k is odd).
        f = bits - 128;
        if (f <= 0) {
            c = ten << static_cast<unsigned long>(-f);
        } else {
            mpz_class rest;
            mpz_fdiv_q_2exp(c.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(f));
            mpz_fdiv_r_2exp(rest.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(f));
            if (rest >= mpz_class(1) << static_cast<unsigned long>(f - 1)) c += 1;
        }
    } else {
        // 2^n / 10^-k rounded to nearest, n chosen so that it lies in [2^127, 2^128).
        const long n = 127 + bits;
        mpz_class num = mpz_class(1) << static_cast<unsigned long>(n + 1);
        mpz_class twice;
        mpz_fdiv_q(twice.get_mpz_t(), num.get_mpz_t(), ten.get_mpz_t());
        c = (twice + 1) >> 1;
        f = -n;
    }
    if (c == two128) {
        c = two127;
        ++f;
    }
    if (c < two127 || c >= two128) tablegen::Fail("significand out of range");
}

mpz_class LowWord(const mpz_class& c) { return c & ((mpz_class(1) << 64) - 1); }

bool Generate(const std::string& dir)
{
    std::vector<std::string> high, low, exponent;
    for (int q = kFirst; q <= kLast; ++q) {
        mpz_class c;
        long f;
        Rounded(kStep * q, c, f);
        high.push_back(Hex(c >> 64));
        low.push_back(Hex(LowWord(c)));
        exponent.push_back(std::to_string(f));
    }
    std::vector<std::string> denseWords, denseExponent;
    for (int k = kDenseFirst; k <= kDenseLast; ++k) {
        mpz_class c;
        long f;
        Rounded(k, c, f);
        denseWords.push_back(Hex(c >> 64));
        denseWords.push_back(Hex(LowWord(c)));
        denseExponent.push_back(std::to_string(f));
    }

    tablegen::GeneratedFiles out("DecimalPowers", "powers of ten of the number texts' digit generator");
    const std::string count = std::to_string(kLast - kFirst + 1);
    out.header =
        "// 10^(kDecimalPowerStep * q) = (DecimalPowerHigh[i] * 2^64 + DecimalPowerLow[i])\n"
        "// * 2^DecimalPowerExponent[i] within half a unit of the 128-bit significand,\n"
        "// for i = q - kDecimalPowerFirst.\n"
        "#include <cstdint>\n\n"
        "namespace tabledata {\n\n"
        "constexpr int kDecimalPowerStep = " + std::to_string(kStep) + ";\n"
        "constexpr int kDecimalPowerFirst = " + std::to_string(kFirst) + ";\n"
        "constexpr int kDecimalPowerCount = " + count + ";\n\n"
        "extern const uint64_t DecimalPowerHigh[kDecimalPowerCount];\n"
        "extern const uint64_t DecimalPowerLow[kDecimalPowerCount];\n"
        "extern const int16_t DecimalPowerExponent[kDecimalPowerCount];\n\n"
        "// 10^k for every k from kDecimalDenseFirst to kDecimalDenseLast, i = k -\n"
        "// kDecimalDenseFirst: the high word DecimalDenseWords[2 i], the low word\n"
        "// DecimalDenseWords[2 i + 1] (side by side, so one load brings both) and\n"
        "// the power of two DecimalDenseExponent[i], rounded as the others.\n"
        "constexpr int kDecimalDenseFirst = " + std::to_string(kDenseFirst) + ";\n"
        "constexpr int kDecimalDenseLast = " + std::to_string(kDenseLast) + ";\n\n"
        "extern const uint64_t DecimalDenseWords[2 * (kDecimalDenseLast - kDecimalDenseFirst + 1)];\n"
        "extern const int16_t DecimalDenseExponent[kDecimalDenseLast - kDecimalDenseFirst + 1];\n\n"
        "}  // namespace tabledata\n";
    out.source = "namespace tabledata {\n\n";
    out.Array("uint64_t", "DecimalPowerHigh", high, 4);
    out.Array("uint64_t", "DecimalPowerLow", low, 4);
    out.Array("int16_t", "DecimalPowerExponent", exponent, 8);
    out.Array("uint64_t", "DecimalDenseWords", denseWords, 4);
    out.Array("int16_t", "DecimalDenseExponent", denseExponent, 8);
    out.source += "}  // namespace tabledata\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
