/*
 * Checks the names and step limits typed for a system of first-order equations, then integrates
 * the system and prints rows at a chosen interval. RunPrintedSystem knows nothing of the
 * equations: it drives callbacks for derivatives, printing and stepping, and decides when each is
 * called. NamedSystem supplies the arithmetic behind such callbacks, with K1 passing from
 * Derivatives to both PrintRow and Step, so Derivatives must run first at every point. The limits
 * are expected to have passed SystemStepMessage and SystemPrintInterval.
 */
#include "methods/equations/SystemRun.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/GridLimits.h"
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

using faultguard::Finite;

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// ASCII letters only, whatever the locale, so a name that begins with an accented letter is
// refused.
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::vector<std::string> SystemNameMessages(const std::string& independent, const std::vector<std::string>& names)
{
    std::vector<std::string> m;
    auto full = [&] { return m.size() >= kMaxNameMessages; };
    const std::string x = Trim(independent);
    if (x.empty() || !Letter(x[0])) m.push_back("Nome da variável independente inválida.");
    const std::string ux = Upper(x);
    std::vector<std::string> up;
    up.reserve(names.size());
    for (const std::string& typed : names) {
        const std::string t = Trim(typed);
        if ((t.empty() || !Letter(t[0]) || Upper(t) == ux) && !full())
            m.push_back("Nome da variável dependente inválida.(" + typed + ")");
        // Invalid names are kept too, so the indices match `names`; two empty names therefore also
        // count as duplicates.
        up.push_back(Upper(t));
    }
    // Row r has one message for each later row with its name: the rows of
    // each name are counted once, so a long table costs no pairwise scan.
    std::unordered_map<std::string, size_t> remaining;
    for (const std::string& u : up) ++remaining[u];
    // For A, a, A the count starts at 3: row 0 gives two messages, row 1 one and row 2 none, which
    // is one per pair.
    for (size_t r = 0; r < up.size() && !full(); ++r)
        for (size_t k = --remaining[up[r]]; k > 0 && !full(); --k)
            m.push_back("Nome da variável dependente duplicada.(" + names[r] + ")");
    return m;
}

// The zero test comes first because the next line divides by h. Equal limits give a quotient of 0,
// not a negative one, so they reach the third test.
const char* SystemStepMessage(Extended xi, Extended xf, Extended h)
{
    if (h == 0) return "Passo(h) deve ser preenchido com valor diferente de zero(0).";
    if ((xf - xi) / h < 0) return "Valor final não será atingido.";
    if (xi == xf) return "Valor Inicial deve ser diferente do Valor Final.";
    return nullptr;
}

Extended SystemPrintInterval(Extended hi, Extended h)
{
    if (hi == 0) hi = h;
    if (hi * h < 0) hi = -hi;
    return hi;
}

void RunPrintedSystem(const SystemRunLimits& lim, Extended& x, const std::function<void()>& derivatives,
                      const std::function<void(int p, Extended x)>& print, const std::function<void()>& step,
                      RunControl& run, SystemRunResult& r,
                      const std::function<void(long long steps, int gauge)>& printed)
{
    const Extended h = lim.h, hi = lim.hi, xi = lim.xi, xf = lim.xf;
    // A small slack with the sign of h, so that rounding in the summed abscissa neither loses the
    // last point nor delays a printed row.
    const Extended tol = h / 1024;
    auto inRange = [&] { return h > 0 ? x - tol <= xf : x - tol >= xf; };
    r = SystemRunResult{};
    long long u = 0;
    // Starting at hi + h makes the first pass print the starting point.
    Extended J = hi + h;
    x = xi;
    do {
        derivatives();
        if (std::fabs(J + tol) >= std::fabs(hi)) {
            CheckTableCells(lim.Columns, r.Rows + 2);
            // J restarts from 0 after each row, so every interval has the same number of steps and
            // p * J is the distance from xi. With h = 0.1 and hi = 0.25, J reaches 0.3 before a
            // row is due, and the rows stand at xi, xi + 0.3, xi + 0.6. For row 0 the product is 0
            // whatever J holds.
            print(r.Rows, Finite(xi + static_cast<Extended>(r.Rows) * J));
            J = 0;
            ++r.Rows;
            u = 0;
            // Divides by the length of the range, so xi and xf must differ.
            const int gauge = static_cast<int>(RoundToInt64(Finite((x - xi) * 100 / (xf - xi))));
            if (printed) printed(r.Steps, gauge);
            run.Pump(r.Steps);
        }
        if (u > kSystemQuietSteps) {
            u = 0;
            run.Pump(r.Steps);
        }
        if (inRange()) {
            step();
            J = J + h;
            ++r.Steps;
            ++u;
        }
        run.Check();
    } while (inRange());
}

NamedSystem::NamedSystem(int n, SystemMethod method)
    : Valor(static_cast<size_t>(n)), ValorAnterior(static_cast<size_t>(n)), K1(static_cast<size_t>(n)),
      K2(static_cast<size_t>(n)), K3(static_cast<size_t>(n)), K4(static_cast<size_t>(n)), method_(method)
{
}

void NamedSystem::Derivatives(SystemEquations& eq)
{
    for (int k = 0; k < Count(); ++k) K1[static_cast<size_t>(k)] = eq.Evaluate(k);
}

void NamedSystem::Step(SystemEquations& eq, Extended h)
{
    const size_t n = Valor.size();
    if (method_ == SystemMethod::Euler) {
        // Every derivative was taken at the old values: the update is
        // simultaneous.
        XAtual = Finite(XAtual + h);
        for (size_t k = 0; k < n; ++k) Valor[k] = Finite(Valor[k] + h * K1[k]);
        return;
    }
    const Extended xs = XAtual;
    XAtual = Finite(xs + h / 2);
    // The old values are saved because all later stages, and the final sum, start from them and
    // not from the previous stage.
    for (size_t k = 0; k < n; ++k) {
        ValorAnterior[k] = Valor[k];
        Valor[k] = Finite(ValorAnterior[k] + (h * K1[k]) / 2);
    }
    // The equations read Valor through their bindings, so a whole stage is evaluated before any
    // value changes.
    for (size_t k = 0; k < n; ++k) K2[k] = eq.Evaluate(static_cast<int>(k));
    XAtual = Finite(xs + h / 2);
    for (size_t k = 0; k < n; ++k) Valor[k] = Finite(ValorAnterior[k] + (h * K2[k]) / 2);
    for (size_t k = 0; k < n; ++k) K3[k] = eq.Evaluate(static_cast<int>(k));
    XAtual = Finite(xs + h);
    for (size_t k = 0; k < n; ++k) Valor[k] = Finite(ValorAnterior[k] + h * K3[k]);
    for (size_t k = 0; k < n; ++k) K4[k] = eq.Evaluate(static_cast<int>(k));
    XAtual = Finite(xs + h);
    // The stages are weighted 1, 2, 2, 1. For y' = y, y = 1 and h = 0.1 they are 1, 1.05, 1.0525
    // and 1.10525, and y becomes about 1.1051708.
    for (size_t k = 0; k < n; ++k)
        Valor[k] = Finite(ValorAnterior[k] + (h * (((K1[k] + 2 * K2[k]) + 2 * K3[k]) + K4[k])) / 6);
}

void NamedSystem::PrintRow(TableSink& table, int p, Extended x) const
{
    // Row 0 is the header, so point p needs p + 2 rows; for p = 0 the table must already have its
    // two.
    if (p > 0) table.SetRowCount(p + 2);
    table.SetText(0, p + 1, " " + std::to_string(p) + " -");
    table.SetNumber(1, p + 1, x);
    for (int r = 1; r <= Count(); ++r) {
        table.SetNumber(2 * r, p + 1, Valor[static_cast<size_t>(r - 1)]);
        table.SetNumber(2 * r + 1, p + 1, K1[static_cast<size_t>(r - 1)]);
    }
}
