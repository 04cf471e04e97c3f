#include "methods/integration/MultipleIntegral.h"
#include "platform/FloatFaults.h"
#include "tables/UConstantes.h"
#include <cmath>
#include <limits>

using faultguard::Finite;

void MultipleIntegralRun::Range(int eixo, Extended& a, Extended& b, int64_t& n) const
{
    const AxisRange& r = Axes[eixo];
    if (!r.lower) {
        a = r.a;
        b = r.b;
        n = r.n;
        return;
    }
    a = r.lower();
    b = r.upper();
    n = Form == AxisForm::Gauss ? InnerAxisSubintervals(a, b, r.count, r.step) : InnerAxisPoints(a, b, r.count, r.step);
}

Extended MultipleIntegralRun::IntegraEixo(int eixo)
{
    return Form == AxisForm::Gauss ? GaussAxis(eixo) : ClosedAxis(eixo);
}

Extended MultipleIntegralRun::ClosedAxis(int eixo)
{
    Run->Check();
    if (SinceDisplay > kEvaluationCadence) {
        Run->Pump(Evaluations);
        SinceDisplay = 0;
    }
    Extended a = 0, b = 0;
    int64_t n = 2;
    Range(eixo, a, b, n);
    const Extended h = Finite((b - a) / static_cast<Extended>(n - 1));
    const AxisRule regra = RegraDoEixo(n, h, TrapezoidsOnly);
    const bool inner = eixo == Dimension;
    Extended& v = Var[eixo];
    v = a;
    Extended soma = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (i % kPointCadence == 0) Run->Pump(Evaluations + i);
        if (i == n - 1) v = b;
        const int weight = regra.Coefficient(i + 1);
        const Extended valor = inner ? IntegrandFn() : IntegraEixo(eixo + 1);
        soma = Finite(soma + weight * valor);
        v = v + h;
    }
    if (inner) {
        Evaluations += n;
        SinceDisplay += n;
    }
    switch (regra.Kind) {
    case AxisRuleKind::Simpson2: return Finite(h * soma * 3 / 8);
    case AxisRuleKind::Simpson1: return Finite(h * soma / 3);
    case AxisRuleKind::Trapezoids: break;
    }
    return Finite(h * soma / 2);
}

Extended MultipleIntegralRun::GaussAxis(int eixo)
{
    Run->Check();
    if (SinceDisplay > kEvaluationCadence) {
        Run->Pump(Evaluations);
        SinceDisplay = 0;
    }
    Extended a = 0, b = 0;
    int64_t N = 1;
    Range(eixo, a, b, N);
    const int m = GaussPoints;
    const Extended passo = Finite((b - a) / static_cast<Extended>(N));
    const bool inner = eixo == Dimension;
    Extended& v = Var[eixo];
    Extended soma = 0;
    for (int64_t k = 0; k < N; ++k) {
        if (k % kPointCadence == 0) Run->Pump((k + 1) * m + Evaluations);
        const Extended R = static_cast<Extended>(k + 1) * passo + a;
        const Extended L = R - passo;
        const Extended half = (R - L) / 2;
        const Extended centre = (R + L) / 2;
        Extended S = 0;
        if (inner && BatchIntegrandFn) {
            S = BatchGaussSum(v, m, half, centre);
        } else {
            for (int j = 0; j < m; ++j) {
                v = TabelaGauss->RaizGauss(m, j) * half + centre;
                const Extended w = TabelaGauss->PesoGauss(m, j);
                const Extended valor = inner ? IntegrandFn() : IntegraEixo(eixo + 1);
                S = Finite(w * valor + S);
            }
        }
        soma = Finite(S * half + soma);
    }
    if (inner) {
        Evaluations += static_cast<int64_t>(m) * N;
        SinceDisplay += static_cast<int64_t>(m) * N;
    }
    return soma;
}

Extended MultipleIntegralRun::BatchGaussSum(Extended& v, int m, Extended half, Extended centre)
{
    const std::size_t nm = static_cast<std::size_t>(m);
    if (nodes_.size() < nm) {  // once per run: the buffers only grow
        nodes_.resize(nm);
        values_.resize(nm);
    }
    for (int j = 0; j < m; ++j) nodes_[static_cast<std::size_t>(j)] = TabelaGauss->RaizGauss(m, j) * half + centre;
    Extended S = 0;
    std::size_t feitos = 0;
    // The sum of the nodes evaluated so far, each step checked as a node at
    // a time checks it, so that a sum that overflows before a node whose
    // evaluation faults is the fault reported, as it is node by node.
    auto soma = [&](std::size_t upTo) {
        for (std::size_t j = 0; j < upTo; ++j)
            S = Finite(TabelaGauss->PesoGauss(m, static_cast<int>(j)) * values_[j] + S);
    };
    try {
        BatchIntegrandFn(&v, nodes_.data(), values_.data(), nm, &feitos);
    } catch (...) {
        soma(feitos);
        throw;
    }
    soma(nm);
    v = nodes_[nm - 1];
    return S;
}

std::string MultipleRuleText(AxisRuleKind tipo, char eixo)
{
    const char* nome = "Trapézio(";
    if (tipo == AxisRuleKind::Simpson2) nome = "Segunda de Simpson(";
    else if (tipo == AxisRuleKind::Simpson1) nome = "Primeira de Simpson(";
    std::string t = nome;
    t += eixo;
    t += ")  ";
    return t;
}

int64_t InnerAxisPoints(Extended a, Extended b, Extended pontos, Extended passo)
{
    const int64_t n = faultguard::Region([&] {
        int64_t k = RoundToInt64(pontos);
        const Extended s = k > 2 ? (b - a) / static_cast<Extended>(k - 1) : 0;
        if (passo != 0 && (std::fabs(s) > std::fabs(passo) || s == 0))
            k = RoundToInt64(std::fabs((b - a) / passo)) + 1;
        return k;
    });
    return n < 2 ? 2 : n;
}

int64_t InnerAxisSubintervals(Extended a, Extended b, Extended subintervals, Extended passo)
{
    const int64_t N = faultguard::Region([&] {
        int64_t k = RoundToInt64(subintervals);
        const Extended s = k >= 2 ? (b - a) / static_cast<Extended>(k) : 0;
        if (passo != 0 && (std::fabs(s) > std::fabs(passo) || s == 0))
            k = RoundToInt64(std::fabs((b - a) / passo));
        return k;
    });
    return N < 1 ? 1 : N;
}

int64_t MultiplyTotal(int64_t total, int64_t n)
{
    int64_t r;
    if (__builtin_mul_overflow(total, n, &r)) return std::numeric_limits<int64_t>::max();
    return r;
}

int TotalPercent(int64_t count, int64_t total)
{
    if (total <= 0) return 0;
    Extended p = static_cast<Extended>(count) * 100 / static_cast<Extended>(total);
    if (p > 100) p = 100;
    return static_cast<int>(RoundToInt64(p));
}
