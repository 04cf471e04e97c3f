// The Newton-Cotes tables: for closed and open rows 1 to 30 the multiplier as
// numerator and denominator texts and the integer coefficients as texts; for
// rows 1 to 102 every weight rounded once from its exact value to Extended.
#include "CotesExact.h"
#include "TableGen.h"
#include <string>
#include <vector>

namespace {

// Must not exceed kWeightRows: the texts are collected inside the loop over the weight rows, so a
// larger value would announce text rows that were never made.
constexpr int kTextRows = 30;
constexpr int kWeightRows = 102;

// Wraps the digits as a C++ string literal for the generated source. Nothing is escaped, so the
// text must hold no quote or backslash.
std::string Quoted(const mpz_class& x) { return "\"" + tablegen::Text(x) + "\""; }

// The arrays of one kind, flattened row after row: one multiplier per text row, but one
// coefficient or weight per point, so only the start formulas in the header find a row in the last
// two.
struct Rows {
    std::vector<std::string> numerators, denominators, coefficients, weights;
};

Rows Kind(cotes::Kind kind)
{
    Rows out;
    // Rows must be appended in ascending n without gaps, because the start formulas count the
    // entries of all the rows before.
    for (int n = 1; n <= kWeightRows; ++n) {
        std::vector<mpq_class> w = cotes::Weights(kind, n);
        mpq_class sum = 0;
        for (std::size_t k = 0; k < w.size(); ++k) {
            sum += w[k];
            // An exact comparison of rationals with no tolerance; a middle weight meets itself.
            if (w[k] != w[w.size() - 1 - k]) tablegen::Fail("a row is not symmetric");
            out.weights.push_back(tablegen::Literal(w[k]));
        }
        // Also exact, as the sum is taken before rounding: closed row 2 has 1/3 + 4/3 + 1/3 = 2,
        // its length in units of h.
        if (sum != cotes::Length(kind, n)) tablegen::Fail("the weights of a row do not add up to its length");
        // Rows past the text limit have still been checked and have given their weights.
        if (n > kTextRows) continue;
        cotes::Normalised r = cotes::Normalise(w);
        out.numerators.push_back(Quoted(r.numerator));
        out.denominators.push_back(Quoted(r.denominator));
        for (const mpz_class& c : r.coefficients) out.coefficients.push_back(Quoted(c));
    }
    return out;
}

bool Generate(const std::string& dir)
{
    Rows open = Kind(cotes::Kind::Open), closed = Kind(cotes::Kind::Closed);
    tablegen::GeneratedFiles out("NewtonCotes", "Newton-Cotes multipliers, coefficients and weights");
    // Worked start: closed rows 1 and 2 hold 2 and 3 entries, so row 3 begins at 2 * 5 / 2 = 5;
    // open row 3 begins at 3 * 2 / 2 = 3, after 1 + 2 entries.
    out.header =
        "// Closed row n: the points 0..n on [0, n h]; open row n: the interior\n"
        "// points 1..n on [0, (n + 1) h]; weights in units of h. Multiplier texts\n"
        "// of row n (1..kCotesTextRows) are at index n - 1; the coefficients and\n"
        "// weights of an open row (entries 1..n) begin at CotesOpenStart(n), those\n"
        "// of a closed row (entries 0..n) at CotesClosedStart(n).\n"
        "namespace tabledata {\n\n"
        "constexpr int kCotesTextRows = " + std::to_string(kTextRows) + ";\n"
        "constexpr int kCotesWeightRows = " + std::to_string(kWeightRows) + ";\n\n"
        "constexpr int CotesOpenStart(int n) { return n * (n - 1) / 2; }\n"
        "constexpr int CotesClosedStart(int n) { return (n - 1) * (n + 2) / 2; }\n\n";
    // Sizes come from the filled vectors. The extern matters: a const array at namespace scope
    // would otherwise have internal linkage.
    auto declare = [&](const char* type, const std::string& name, std::size_t size) {
        out.header += "extern const " + std::string(type) + " " + name + "[" + std::to_string(size) + "];\n";
    };
    declare("char* const", "CotesNumeradorAberta", open.numerators.size());
    declare("char* const", "CotesDenominadorAberta", open.denominators.size());
    declare("char* const", "CotesCoefAberta", open.coefficients.size());
    declare("char* const", "CotesNumeradorFechada", closed.numerators.size());
    declare("char* const", "CotesDenominadorFechada", closed.denominators.size());
    declare("char* const", "CotesCoefFechada", closed.coefficients.size());
    declare("long double", "CotesPesoAberta", open.weights.size());
    declare("long double", "CotesPesoFechada", closed.weights.size());
    out.header += "\n}  // namespace tabledata\n";

    out.source = "namespace tabledata {\n\n";
    // Types and names must repeat the declarations above, or the header would announce arrays that
    // the source does not define.
    out.Array("char* const", "CotesNumeradorAberta", open.numerators, 8);
    out.Array("char* const", "CotesDenominadorAberta", open.denominators, 2);
    out.Array("char* const", "CotesCoefAberta", open.coefficients, 2);
    out.Array("char* const", "CotesNumeradorFechada", closed.numerators, 8);
    out.Array("char* const", "CotesDenominadorFechada", closed.denominators, 2);
    out.Array("char* const", "CotesCoefFechada", closed.coefficients, 2);
    out.Array("long double", "CotesPesoAberta", open.weights, 3);
    out.Array("long double", "CotesPesoFechada", closed.weights, 3);
    out.source += "}  // namespace tabledata\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
