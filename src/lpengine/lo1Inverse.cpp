// The product-form inverse of the basis and the basic solution: the basis B
// (the columns at 1 ... m) is kept as a product of elementary matrices
// E1 E2 ... Ek, each stored as one eta: its first entry is the pivot row p with
// 1 / h[p], the others the rows r != p of the column h with h[r] itself.
#include "lpengine/lo1.h"

#include <cmath>

namespace {

constexpr Extended kDropTolerance = 1e-13L;  // eta values this small against the pivot go
constexpr Extended kFeasibility = 1e-11L;    // a bound violation below this is none
// How far ahead a loop over the columns asks for their records, and for
// their entries.
constexpr int32_t kRecordsAhead = 16;
constexpr int32_t kEntriesAhead = 8;

}  // namespace

void tlp1::EnsureWorkVectors()
{
    std::size_t n = static_cast<std::size_t>(Linhas.Quantidade) + 1;
    if (SolucaoBasica.Itens.size() < n) SolucaoBasica.Itens.resize(n, 0);
    if (VetorPrecos.Itens.size() < n) VetorPrecos.Itens.resize(n, 0);
    if (VetorColuna.Itens.size() < n) VetorColuna.Itens.resize(n, 0);
    if (ListaInviaveis.size() < n) ListaInviaveis.resize(n, 0);
}

void tlp1::DispersaColuna(int32_t j, VetorReal& v)
{
    Extended* d = v.Data();
    std::fill(d + 1, d + Linhas.Quantidade + 1, Extended(0));
    for (const EntradaEsparsa& e : Col(j)) d[e.Linha] = e.Valor;
    WorkDone += Linhas.Quantidade + Col(j).NumEntradas;
}

void tlp1::Ftran(VetorReal& v, int32_t primeira, int32_t ultima) const
{
    Extended* d = v.Data();
    const int32_t* rows = ArquivoEta.Rows.data();
    const Extended* vals = ArquivoEta.Values.data();
    int64_t work = 0;
    for (int32_t k = primeira; k <= ultima; ++k) {
        int32_t s = ArquivoEta.Inicio(k);
        int32_t end = s + ArquivoEta.Comprimento(k);
        int32_t p = rows[s];
        Extended t = d[p] * vals[s];
        // With t = 0 the subtractions change nothing but the sign of a zero.
        if (t != 0) {
            for (int32_t i = s + 1; i < end; ++i) d[rows[i]] = d[rows[i]] - t * vals[i];
            work += end - s;
        }
        d[p] = t;
        ++work;
    }
    WorkDone += work;
}

void tlp1::Btran(VetorReal& v) const
{
    Extended* d = v.Data();
    const int32_t* rows = ArquivoEta.Rows.data();
    const Extended* vals = ArquivoEta.Values.data();
    WorkDone += ArquivoEta.Quantidade + static_cast<int64_t>(ArquivoEta.Rows.size());
    for (int32_t k = ArquivoEta.Quantidade; k >= 1; --k) {
        int32_t s = ArquivoEta.Inicio(k);
        int32_t end = s + ArquivoEta.Comprimento(k);
        Extended sum = 0;
        for (int32_t i = s + 1; i < end; ++i) sum = sum + vals[i] * d[rows[i]];
        int32_t p = rows[s];
        d[p] = (d[p] - sum) * vals[s];
    }
}

void tlp1::CalculaPrecos()
{
    EnsureWorkVectors();
    int32_t m = Linhas.Quantidade;
    for (int32_t i = 1; i <= m; ++i) {
        Prefetch(i + kRecordsAhead);
        const Coluna& c = Col(i);
        if (c.EstadoBase == -1) VetorPrecos[i] = PesoInviabilidade;
        else if (c.EstadoBase == 1) VetorPrecos[i] = -PesoInviabilidade;
        else VetorPrecos[i] = c.Custo;
    }
    Btran(VetorPrecos);
}

void tlp1::LinhaDaInversa(int32_t i)
{
    EnsureWorkVectors();
    VetorPrecos.Zera(Linhas.Quantidade);
    VetorPrecos[i] = 1;
    Btran(VetorPrecos);
}

void tlp1::AcrescentaEta(const VetorReal& v, int32_t p, int32_t primeira, int32_t ultima)
{
    const Extended* d = v.Itens.data();
    ArquivoEta.BeginVector();
    Extended pivot = d[p];
    MenorPivo = MinReal(std::fabs(pivot), MenorPivo);
    Extended tol = std::fabs(kDropTolerance * pivot);
    ArquivoEta.AddEntry(p, 1 / pivot);
    for (int32_t r = primeira; r <= ultima; ++r)
        if (!IsZero(d[r]) && r != p && std::fabs(d[r]) > tol) ArquivoEta.AddEntry(r, d[r]);
    ArquivoEta.EndVector();
}

void tlp1::EtaDaColuna(int32_t j)
{
    CopyColumnEta(j, 0);
}

void tlp1::CopyColumnEta(int32_t j, int32_t number)
{
    const Coluna& c = Col(j);
    if (number == 0) ArquivoEta.BeginVector();
    else ArquivoEta.BeginVector(number);
    int32_t s = static_cast<int32_t>(ArquivoEta.Rows.size());
    int32_t diagonal = -1;
    for (int32_t i = 0; i < c.NumEntradas; ++i) {
        ArquivoEta.AddEntry(c.Entradas[i].Linha, c.Entradas[i].Valor);
        if (diagonal < 0 && c.Entradas[i].Linha == j) diagonal = i;
    }
    if (diagonal < 0) {
        ArquivoEta.EndVector();
        throw ELpEngineError(EngineText("Erro interno da inversão: coluna ") + c.Nome.Str() +
                             EngineText(" sem pivô na sua linha"));
    }
    Extended a = ArquivoEta.Values[static_cast<std::size_t>(s + diagonal)];
    MenorPivo = MinReal(std::fabs(a), MenorPivo);
    // The diagonal entry's slot takes the first entry; the first becomes the pivot.
    ArquivoEta.Rows[static_cast<std::size_t>(s + diagonal)] = ArquivoEta.Rows[static_cast<std::size_t>(s)];
    ArquivoEta.Values[static_cast<std::size_t>(s + diagonal)] = ArquivoEta.Values[static_cast<std::size_t>(s)];
    ArquivoEta.Rows[static_cast<std::size_t>(s)] = j;
    ArquivoEta.Values[static_cast<std::size_t>(s)] = 1 / a;
    ArquivoEta.EndVector();
}

void tlp1::CalculaCustoReduzido(int32_t j)
{
    Coluna& c = Col(j);
    Extended d = 0;
    for (const EntradaEsparsa& e : c) d = d + VetorPrecos[e.Linha] * e.Valor;
    WorkDone += 1 + c.NumEntradas;
    d = c.EstadoBase == 1 ? c.Custo - d : d - c.Custo;
    c.CustoReduzido = d;
    // A free column that can improve is preferred to every other column.
    if (c.Tipo == kFreeStructural && std::fabs(d) > kFeasibility && d < 0) c.CustoReduzido = -1e20L;
}

// ---------------------------------------------------------------- basic solution

void tlp1::CalculaSolucaoBasica()
{
    EnsureWorkVectors();
    int32_t m = Linhas.Quantidade;
    DispersaColuna(0, SolucaoBasica);
    Extended* b = SolucaoBasica.Data();
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Prefetch(j + kRecordsAhead);
        PrefetchEntries(j + kEntriesAhead);
        const Coluna& c = Col(j);
        Extended v = c.EstadoBase == 1 ? Extended(c.Superior) : Extended(c.Inferior);
        ++WorkDone;
        if (v == 0) continue;
        for (const EntradaEsparsa& e : c) b[e.Linha] = b[e.Linha] - v * e.Valor;
        WorkDone += c.NumEntradas;
    }
    Ftran(SolucaoBasica, 1, ArquivoEta.Quantidade);
    if (RefinesBasicSolution) RefineBasicSolution(kRefinementSteps);
    if (m > 0) ValorObjetivo = -SolucaoBasica[m];
    VerificaViabilidade();
}

void tlp1::VerificaViabilidade()
{
    EnsureWorkVectors();
    int32_t m = Linhas.Quantidade;
    NumInviaveis = 0;
    SomaInviabilidades = 0;
    for (int32_t i = 1; i <= m - 1; ++i) {
        Prefetch(i + kRecordsAhead);
        Coluna& c = Col(i);
        if (c.Tipo >= kFreeRowLogical) continue;  // free columns are never classified
        Extended f = SolucaoBasica[i] - c.Superior;
        if (f > kFeasibility) {
            SomaInviabilidades = SomaInviabilidades + f;
            ListaInviaveis[static_cast<std::size_t>(NumInviaveis++)] = i;
            c.EstadoBase = 1;
            continue;
        }
        f = c.Inferior - SolucaoBasica[i];
        if (f > kFeasibility) {
            SomaInviabilidades = SomaInviabilidades + f;
            ListaInviaveis[static_cast<std::size_t>(NumInviaveis++)] = i;
            c.EstadoBase = -1;
        } else {
            c.EstadoBase = 0;
        }
    }
    // A total below the tolerance counts as none.
    if (SomaInviabilidades < ToleranciaViabilidade) {
        for (int32_t k = 0; k < NumInviaveis; ++k) Col(ListaInviaveis[static_cast<std::size_t>(k)]).EstadoBase = 0;
        NumInviaveis = 0;
        SomaInviabilidades = 0;
    }
    // A nonbasic column whose bounds cross stands at a value that violates
    // one of them, and no basis can help it: each one counts as an
    // infeasibility beside the listed basic positions (it is not listed; the
    // simplex does not run while there is one). A basic one is classified by
    // its value above.
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Prefetch(j + kRecordsAhead);
        const Coluna& c = Col(j);
        if (c.Tipo >= kFreeRowLogical || !BoundsCross(c)) continue;
        ++NumInviaveis;
        SomaInviabilidades = SomaInviabilidades + (c.Inferior - c.Superior);
    }
}

int32_t tlp1::PointViolation() const
{
    constexpr Extended kTolerance = 1e-9L;
    const int32_t m = Linhas.Quantidade;
    auto at = [&](const Coluna& c, int32_t j) {
        return j <= m ? SolucaoBasica[j] : c.EstadoBase == 1 ? Extended(c.Superior) : Extended(c.Inferior);
    };
    // Each row's residual, and its scale: the largest of 1, its right-hand
    // side and its terms a * x. Rounding leaves a row of large terms off by
    // a part of its terms, not by a fixed amount.
    std::vector<Extended> residual(static_cast<std::size_t>(m) + 1, 0), scale(static_cast<std::size_t>(m) + 1, 1);
    for (const EntradaEsparsa& e : Col(0)) {
        residual[static_cast<std::size_t>(e.Linha)] = e.Valor;
        scale[static_cast<std::size_t>(e.Linha)] = MaxReal(1, std::fabs(e.Valor));
    }
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        const Extended x = at(c, j);
        if (x == 0) continue;
        for (const EntradaEsparsa& e : c) {
            const Extended t = e.Valor * x;
            const auto r = static_cast<std::size_t>(e.Linha);
            residual[r] = residual[r] - t;
            scale[r] = MaxReal(scale[r], std::fabs(t));
        }
    }
    for (int32_t i = 1; i <= m; ++i)
        if (std::fabs(residual[static_cast<std::size_t>(i)]) > kTolerance * scale[static_cast<std::size_t>(i)]) return i;
    // Bounds: one whose magnitude reaches the infinity sets no limit. A
    // logical column's bound is its row's limit and has its row's
    // tolerance; a structural column's is measured against the bound.
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        const Extended x = at(c, j);
        const bool logical = c.Tipo >= kSlack && c.Tipo <= kFreeRowLogical && c.NumEntradas == 1;
        auto tolerance = [&](Extended bound) {
            return kTolerance *
                   (logical ? scale[static_cast<std::size_t>(c.Entradas[0].Linha)] : MaxReal(1, std::fabs(bound)));
        };
        if (c.Inferior > -kNoBound && x < c.Inferior - tolerance(c.Inferior)) return -j;
        if (c.Superior < kNoBound && x > c.Superior + tolerance(c.Superior)) return -j;
    }
    return 0;
}

void tlp1::RefineBasicSolution(int steps)
{
    EnsureWorkVectors();
    const int32_t m = Linhas.Quantidade;
    VetorReal residual;
    residual.Inicia(m);
    for (int step = 0; step < steps; ++step) {
        DispersaColuna(0, residual);
        Extended* r = residual.Data();
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            const Extended x = j <= m ? SolucaoBasica[j] : c.EstadoBase == 1 ? Extended(c.Superior) : Extended(c.Inferior);
            if (x == 0) continue;
            for (const EntradaEsparsa& e : c) r[e.Linha] = r[e.Linha] - e.Valor * x;
        }
        Ftran(residual, 1, ArquivoEta.Quantidade);
        for (int32_t i = 1; i <= m; ++i) SolucaoBasica[i] = SolucaoBasica[i] + r[i];
    }
    if (m > 0) ValorObjetivo = -SolucaoBasica[m];
}

void tlp1::RefinePrices(int steps)
{
    EnsureWorkVectors();
    const int32_t m = Linhas.Quantidade;
    VetorReal residual;
    residual.Inicia(m);
    for (int step = 0; step < steps; ++step) {
        Extended* r = residual.Data();
        for (int32_t i = 1; i <= m; ++i) {
            const Coluna& c = Col(i);
            Extended d = c.EstadoBase == -1 ? PesoInviabilidade : c.EstadoBase == 1 ? -PesoInviabilidade : Extended(c.Custo);
            for (const EntradaEsparsa& e : c) d = d - VetorPrecos[e.Linha] * e.Valor;
            r[i] = d;
        }
        Btran(residual);
        for (int32_t i = 1; i <= m; ++i) VetorPrecos[i] = VetorPrecos[i] + r[i];
    }
}

bool tlp1::HasCrossedBounds() const
{
    for (int32_t j = Linhas.Quantidade + 1; j <= Ultima; ++j)
        if (Col(j).Tipo < kFreeRowLogical && BoundsCross(Col(j))) return true;
    return false;
}

void tlp1::AtualizaValores()
{
    int32_t m = Linhas.Quantidade;
    for (int32_t i = 1; i <= m; ++i) {
        Coluna& c = Col(i);
        c.Valor = SolucaoBasica[i];
        c.CustoReduzido = 0;
    }
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        c.Valor = c.EstadoBase == 1 ? Extended(c.Superior) : Extended(c.Inferior);
    }
}

void tlp1::PerturbaRHS(int modo)
{
    EnsureWorkVectors();
    int32_t m = Linhas.Quantidade;
    auto shift = [&](int32_t r) { return Linhas[r].Tipo == 1 ? Eps : -Eps; };  // G rows downwards
    ++EntryEdits;
    if (modo == 0) {
        if (EstadoEps == 0) return;
        Console.AnotaRemoveEPS();
        EstadoEps = 0;
        for (int32_t i = 1; i <= m; ++i) SolucaoBasica[i] = SolucaoBasica[i] + shift(i);
        Coluna& rhs = Col(0);
        for (int32_t i = 0; i < rhs.NumEntradas;) {
            EntradaEsparsa& e = rhs.Entradas[i];
            e.Valor = e.Valor + shift(e.Linha);
            if (std::fabs(e.Valor) < kFeasibility) rhs.Remove(i);  // the last entry comes here next
            else ++i;
        }
        for (int32_t j = 1; j <= Ultima; ++j) {
            Coluna& c = Col(j);
            if (c.Tipo == kEqualLogical) c.Superior = c.Inferior = 0;
        }
        CalculaSolucaoBasica();
        ValorObjetivo = -SolucaoBasica[m];
        CalculaPrecos();
        return;
    }
    if (EstadoEps == 0) {
        Console.AnotaEPS(modo);
        if (14LL * m > 10000000LL) {
            Console.EscreveLinha("Tamanho do Campo muito pequeno");
            return;
        }
        EstadoEps = 1;
        // One right-hand-side entry per row, in row order, shifted by Eps.
        std::vector<Extended> fresh(static_cast<std::size_t>(m) + 1);
        for (int32_t i = 1; i <= m; ++i) {
            Extended s = -shift(i);
            fresh[static_cast<std::size_t>(i)] = s;
            SolucaoBasica[i] = SolucaoBasica[i] + s;
        }
        Coluna& rhs = Col(0);
        for (const EntradaEsparsa& e : rhs)
            fresh[static_cast<std::size_t>(e.Linha)] = fresh[static_cast<std::size_t>(e.Linha)] + e.Valor;
        rhs.ReplaceAll(m);
        for (int32_t i = 1; i <= m; ++i) {
            rhs.Entradas[i - 1].Linha = i;
            rhs.Entradas[i - 1].Valor = fresh[static_cast<std::size_t>(i)];
        }
    }
    if (modo == 2) {
        Console.AnotaEPS(2);
        EstadoEps = 2;
        // Seeded by the work so far, not by the clock: the same model draws
        // the same bounds on every run, and each treatment others.
        Dono.SeedRandom(static_cast<uint64_t>(NumIteracoes) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(NumInversoes));
        for (int32_t j = 1; j <= Ultima; ++j) {
            Coluna& c = Col(j);
            if (c.Tipo != kEqualLogical) continue;
            Extended rho1 = Dono.NextRandom();
            Extended rho2 = Dono.NextRandom();
            c.Superior = 3 * Eps * rho1;
            c.Inferior = -3 * Eps * rho2;
        }
    }
    if (NumInversoes > 0) {
        CalculaSolucaoBasica();
        ValorObjetivo = -SolucaoBasica[m];
        CalculaPrecos();
    }
}
