// The 1360 finite-difference formulas of the derivative formula table: for
// every order k = 1..15, number of points n = k+1..16 and first offset
// a = -(n-1)..0, the weights w_j (j = a..b, b = a + n - 1) with
// sum w_j p(j) = p^(k)(0) for every polynomial p of degree below n, as
// integers c_j = D w_j over the smallest common denominator D.
//
// w_j is the k-th derivative at 0 of the Lagrange basis polynomial of node j:
// k! e_j / P_j, with e_j the coefficient of x^k in the product of (x - q)
// over the other nodes q and P_j the product of (j - q). Weights that are
// exactly zero are left out of the listed terms.
#include "TableGen.h"
#include <string>
#include <vector>

namespace {

constexpr int kMaxOrder = 15;
constexpr int kMaxPoints = 16;

struct Formula {
    int k, n, a, b;
    mpz_class D;
    std::vector<int> offsets;
    std::vector<mpz_class> coefficients;
};

Formula Make(int k, int n, int a)
{
    Formula f{k, n, a, a + n - 1, 1, {}, {}};
    mpz_class fk;
    mpz_fac_ui(fk.get_mpz_t(), k);
    std::vector<mpq_class> w;
    for (int j = a; j <= f.b; ++j) {
        std::vector<mpz_class> poly(1, 1);  // coefficients by power
        mpz_class P = 1;
        for (int q = a; q <= f.b; ++q) {
            if (q == j) continue;
            poly.push_back(0);
            for (std::size_t m = poly.size() - 1; m >= 1; --m) poly[m] = poly[m - 1] - q * poly[m];
            poly[0] *= -q;
            P *= j - q;
        }
        mpq_class v(fk * poly[k], P);
        v.canonicalize();
        w.push_back(v);
        if (v != 0) mpz_lcm(f.D.get_mpz_t(), f.D.get_mpz_t(), v.get_den_mpz_t());
    }
    for (int j = a; j <= f.b; ++j) {
        const mpq_class& v = w[j - a];
        if (v == 0) continue;
        f.offsets.push_back(j);
        f.coefficients.push_back(v.get_num() * (f.D / v.get_den()));
    }
    return f;
}

// Integers of the table must come over into Extended (and a long long) exactly.
std::string IntegerLiteral(const mpz_class& x)
{
    if (abs(x) >= mpz_class(1) << 63) tablegen::Fail("an integer of the table needs more than 63 bits");
    return tablegen::Text(x) + "LL";
}

bool Generate(const std::string& dir)
{
    std::vector<std::string> records;
    for (int k = 1; k <= kMaxOrder; ++k)
        for (int n = k + 1; n <= kMaxPoints; ++n)
            for (int a = -(n - 1); a <= 0; ++a) {
                Formula f = Make(k, n, a);
                if (f.offsets.size() + 1 < static_cast<std::size_t>(n))
                    tablegen::Fail("a formula with more than one zero weight");
                std::string r = "{" + std::to_string(k) + ", " + std::to_string(n) + ", " + std::to_string(a) + ", "
                    + std::to_string(f.b) + ", " + IntegerLiteral(f.D) + ", " + std::to_string(f.offsets.size())
                    + ",\n     {";
                for (std::size_t t = 0; t < f.offsets.size(); ++t) r += (t ? ", " : "") + std::to_string(f.offsets[t]);
                r += "},\n     {";
                for (std::size_t t = 0; t < f.offsets.size(); ++t) r += (t ? ", " : "") + IntegerLiteral(f.coefficients[t]);
                r += "}}";
                records.push_back(r);
            }

    tablegen::GeneratedFiles out("DerivativeFormulas", "finite-difference derivative formulas");
    out.header =
        "// Formula r approximates the derivative of order `order` at X_i from the\n"
        "// stencil X_(i+first) .. X_(i+last) of `points` points as\n"
        "// sum coefficient[t] F(X_(i+offset[t])) / (denominator h^order), over the\n"
        "// `terms` listed terms in ascending offset (a zero weight is not listed).\n"
        "// Records by order, then number of points, then first offset, ascending.\n"
        "namespace tabledata {\n\n"
        "constexpr int kFormulaCount = " + std::to_string(records.size()) + ";\n"
        "constexpr int kFormulaMaxTerms = " + std::to_string(kMaxPoints) + ";\n\n"
        "struct DerivativeFormula {\n"
        "    int order, points, first, last;\n"
        "    long long denominator;\n"
        "    int terms;\n"
        "    int offset[kFormulaMaxTerms];\n"
        "    long long coefficient[kFormulaMaxTerms];\n"
        "};\n\n"
        "extern const DerivativeFormula DerivativeFormulas[kFormulaCount];\n\n"
        "}  // namespace tabledata\n";
    out.source = "namespace tabledata {\n\n";
    out.Array("DerivativeFormula", "DerivativeFormulas", records, 1);
    out.source += "}  // namespace tabledata\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
