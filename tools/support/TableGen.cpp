#include "TableGen.h"
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

static_assert(LDBL_MANT_DIG == tablegen::kExtendedBits,
              "the generators need the x87 80-bit long double");

namespace tablegen {

void Fail(const std::string& message)
{
    std::cerr << "table generator: " << message << '\n';
    std::exit(1);
}

std::string Literal(long double x)
{
    if (x == 0) return std::signbit(x) ? "-0.0L" : "0.0L";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%LaL", x);
    return buf;
}

long double RoundToExtended(mpfr_srcptr x)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_set(r, x, MPFR_RNDN);
    if (!mpfr_zero_p(r)) {
        long e = mpfr_get_exp(r);  // r = m * 2^e with 0.5 <= |m| < 1
        if (e < LDBL_MIN_EXP || e > LDBL_MAX_EXP) Fail("value outside the normal Extended range");
    }
    long double v = mpfr_get_ld(r, MPFR_RNDN);
    // The 64-bit value must come over unchanged.
    if (mpfr_cmp_ld(r, v) != 0) Fail("long double does not hold a 64-bit significand");
    mpfr_clear(r);
    return v;
}

long double RoundToExtended(const mpq_class& x)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_set_q(r, x.get_mpq_t(), MPFR_RNDN);  // one correct rounding
    long double v = RoundToExtended(r);
    mpfr_clear(r);
    return v;
}

std::string Literal(const mpq_class& x) { return Literal(RoundToExtended(x)); }

std::string Text(const mpz_class& x) { return x.get_str(10); }

GeneratedFiles::GeneratedFiles(std::string stem, std::string banner)
    : stem_(std::move(stem)), banner_(std::move(banner))
{
}

void GeneratedFiles::Array(const std::string& type, const std::string& name,
                           const std::vector<std::string>& elements, int perLine)
{
    std::string& s = source;
    s += "const " + type + " " + name + "[" + std::to_string(elements.size()) + "] = {\n";
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (k % perLine == 0) s += "   ";
        s += " " + elements[k] + ",";
        if (k % perLine == static_cast<std::size_t>(perLine) - 1 || k + 1 == elements.size()) s += "\n";
    }
    s += "};\n\n";
}

static bool WriteIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) return true;
        }
    }
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << "table generator: cannot write " << tmp << '\n';
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::cerr << "table generator: cannot replace " << path << '\n';
        return false;
    }
    return true;
}

bool GeneratedFiles::Write(const std::string& dir) const
{
    std::string top = "// Generated during the build: " + banner_ + "\n// Do not edit.\n";
    std::string h = top + "#pragma once\n\n" + header;
    std::string c = top + "#include \"tabledata/" + stem_ + ".h\"\n\n" + source;
    return WriteIfChanged(dir + "/" + stem_ + ".h", h) && WriteIfChanged(dir + "/" + stem_ + ".cpp", c);
}

int Main(int argc, char** argv, bool (*generate)(const std::string& dir))
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "generator") << " <output folder>\n";
        return 2;
    }
    return generate(argv[1]) ? 0 : 1;
}

}  // namespace tablegen
