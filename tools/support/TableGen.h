// Support shared by the table generators: exact values to correctly rounded
// Extended literals, and the generated header/source pair.
#pragma once
#include <gmpxx.h>
#include <mpfr.h>
#include <string>
#include <vector>

namespace tablegen {

// Significand bits of the program's Extended (the x87 80-bit format).
constexpr int kExtendedBits = 64;

// Hexadecimal long double literal of a value that an Extended holds exactly,
// as glibc writes it ("0xc.90fdaa22168c235p-2L"); zero is "0.0L".
std::string Literal(long double x);

// The Extended nearest to x (halves to even). x must be within the range of
// normal Extended numbers.
long double RoundToExtended(const mpq_class& x);
long double RoundToExtended(mpfr_srcptr x);

// Correctly rounded literal of an exact rational.
std::string Literal(const mpq_class& x);

// Decimal text of an integer: digits only, "-" in front of a negative one.
std::string Text(const mpz_class& x);

// One generated header and its source file. Text is appended to either;
// Write puts "#pragma once" and a banner in front and replaces a file only
// when its contents change, so an unchanged table is not compiled again.
class GeneratedFiles {
public:
    // stem: file name without extension ("GaussLegendre"); the source file
    // includes its header as "tabledata/<stem>.h".
    GeneratedFiles(std::string stem, std::string banner);

    std::string header;
    std::string source;

    // Appends to the source a definition "const <type> <name>[] = {...};"
    // with the given element texts, several to a line.
    void Array(const std::string& type, const std::string& name,
               const std::vector<std::string>& elements, int perLine = 4);

    // Writes <dir>/<stem>.h and <dir>/<stem>.cpp; false (with a message on
    // stderr) when a file cannot be written.
    bool Write(const std::string& dir) const;

private:
    std::string stem_;
    std::string banner_;
};

// Runs a generator's main body: argv[1] is the output folder. Returns the
// process exit code; a failure message goes to stderr.
int Main(int argc, char** argv, bool (*generate)(const std::string& dir));

// Stops the generator with a message when an internal check fails.
[[noreturn]] void Fail(const std::string& message);

}  // namespace tablegen
