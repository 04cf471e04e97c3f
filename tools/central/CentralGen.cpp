// The coefficients of Stirling's central-difference expansions of the
// derivative operator, each computed as an exact rational and rounded once
// to the nearest Extended. Entry i of a row multiplies the (i + 1)-th power
// of the difference operator:
//   row 0, hD in the mean odd differences:   entry 2j = (-1)^j (j!)^2 / (2j + 1)!
//   row 1, h^2 D^2 in the even differences:  entry 2j - 1 = (-1)^(j+1) 2 ((j - 1)!)^2 / (2j)!
// for j up to 500, every other entry 0. A floating-point recurrence over 500
// steps drifts by several units in the last place; the exact rule does not.
#include "TableGen.h"
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1001;

bool Generate(const std::string& dir)
{
    std::vector<mpq_class> row0(kCount, 0), row1(kCount, 0);
    mpz_class fj = 1;       // j!
    mpz_class f2j1 = 1;     // (2j + 1)!
    for (int j = 0; 2 * j < kCount; ++j) {
        if (j > 0) {
            fj *= j;
            f2j1 *= (2 * j) * (2 * j + 1);
        }
        mpq_class v(fj * fj, f2j1);
        v.canonicalize();
        row0[2 * j] = (j % 2 == 0) ? v : mpq_class(-v);
    }
    mpz_class fjm1 = 1;     // (j - 1)!
    mpz_class f2j = 2;      // (2j)!
    for (int j = 1; 2 * j - 1 < kCount; ++j) {
        if (j > 1) {
            fjm1 *= j - 1;
            f2j *= (2 * j - 1) * (2 * j);
        }
        mpq_class v(2 * fjm1 * fjm1, f2j);
        v.canonicalize();
        row1[2 * j - 1] = (j % 2 == 1) ? v : mpq_class(-v);
    }

    auto literals = [](const std::vector<mpq_class>& row) {
        std::vector<std::string> out;
        for (const mpq_class& q : row) out.push_back(q == 0 ? std::string("0.0L") : tablegen::Literal(q));
        return out;
    };

    tablegen::GeneratedFiles out("CentralCoefficients", "central-difference series coefficients");
    out.header =
        "// Entry i multiplies the (i + 1)-th power of the difference operator:\n"
        "// CentralHD is hD in the mean odd differences (nonzero at even i),\n"
        "// CentralH2D2 is h^2 D^2 in the even differences (nonzero at odd i).\n"
        "namespace tabledata {\n\n"
        "constexpr int kCentralCoefficientCount = " + std::to_string(kCount) + ";\n\n"
        "extern const long double CentralHD[kCentralCoefficientCount];\n"
        "extern const long double CentralH2D2[kCentralCoefficientCount];\n\n"
        "}  // namespace tabledata\n";
    out.source = "namespace tabledata {\n\n";
    out.Array("long double", "CentralHD", literals(row0), 4);
    out.Array("long double", "CentralH2D2", literals(row1), 4);
    out.source += "}  // namespace tabledata\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
