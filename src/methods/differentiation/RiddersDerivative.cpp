#include "methods/differentiation/RiddersDerivative.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <limits>

namespace {

// Ordered comparisons fault on a NaN operand (not whatever the processor's
// comparison gives).
void NotNaN(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b)) throw EInvalidOp();
}
bool AtMost(Extended a, Extended b)
{
    NotNaN(a, b);
    return a <= b;
}
Extended Larger(Extended a, Extended b)
{
    NotNaN(a, b);
    return a >= b ? a : b;
}

// One run of the scheme over the values g gives.
template <class G>
Extended Run(G&& g, Extended x, Extended h, Extended tolerancia, Extended c, int64_t maxRows,
             RiddersTableau* tableau)
{
    Extended resposta = std::numeric_limits<Extended>::quiet_NaN();
    if (!(h > 0)) return resposta;
    const Extended c2 = faultguard::Step([&] { return c * c; });
    const Extended SAFE = 2;
    std::vector<std::vector<Extended>> a;
    std::vector<Extended> passos;
    Extended s = h;
    auto difference = [&](Extended passo) {
        const Extended mais = g(x + passo);
        const Extended minus = g(x - passo);
        faultguard::Begin();
        return faultguard::Checked((mais - minus) / (2 * passo));
    };
    a.push_back({difference(s)});
    passos.push_back(s);
    Extended err = 0;
    for (int64_t i = 1;; ++i) {
        if (i >= maxRows) throw Exception(kRiddersRowsMessage);
        faultguard::Begin();
        s = faultguard::Checked(s / c);
        a.emplace_back();
        std::vector<Extended>& linha = a.back();
        linha.reserve(static_cast<size_t>(i) + 1);
        linha.push_back(difference(s));
        passos.push_back(s);
        const std::vector<Extended>& anterior = a[static_cast<size_t>(i) - 1];
        Extended q = c2;
        Extended e = 0;
        faultguard::Begin();
        for (int64_t j = 1; j <= i; ++j) {
            const Extended v = faultguard::Checked((linha[j - 1] * q - anterior[j - 1]) / (q - 1));
            linha.push_back(v);
            q = faultguard::Checked(q * c2);
            e = Larger(std::fabs(v - linha[j - 1]), std::fabs(v - anterior[j - 1]));
            if (i == 1 || AtMost(e, err)) {
                err = e;
                resposta = v;
            }
        }
        const Extended jump = std::fabs(linha[i] - anterior[i - 1]);
        if (AtMost(faultguard::Checked(SAFE * err), jump)) break;
        if (AtMost(e, tolerancia)) break;
    }
    if (tableau) {
        tableau->Rows = std::move(a);
        tableau->Steps = std::move(passos);
    }
    return resposta;
}

Extended Evaluate(const RiddersFunction& f, Extended t, RiddersCounts& contagem, RunControl& run)
{
    const Extended v = f(t);
    if (++contagem.Evaluations % kRunCadence == 0) run.PumpAndCheck(contagem.Evaluations);
    return v;
}

}  // namespace

Extended DerivadaRidders(const RiddersFunction& f, Extended x, Extended h, Extended tolerancia, Extended c,
                         RiddersCounts& contagem, RiddersTableau* tableau, RunControl& run)
{
    if (tableau) *tableau = {};
    return Run([&](Extended t) { return Evaluate(f, t, contagem, run); }, x, h, tolerancia, c, contagem.MaxRows,
               tableau);
}

Extended DerivadaRiddersOrdem(const RiddersFunction& f, int64_t k, Extended x, Extended h, Extended tolerancia,
                              Extended c, RiddersCounts& contagem, RunControl& run)
{
    if (k <= 1) return DerivadaRidders(f, x, h, tolerancia, c, contagem, nullptr, run);
    return Run([&](Extended t) { return DerivadaRiddersOrdem(f, k - 1, t, h, tolerancia, c, contagem, run); }, x, h,
               tolerancia, c, contagem.MaxRows, nullptr);
}
