// Basis snapshots that the search returns to by cutting the eta file back,
// and the crash starting basis.
#include "lpengine/lo1.h"

#include <cmath>

// ---------------------------------------------------------------- snapshots

void tlp1::GuardaBase(BaseGuardada& registro) const
{
    int32_t m = Linhas.Quantidade;
    registro.NumInversoes = NumInversoes;
    registro.Iteracoes = IteracoesDesdeInversao;
    registro.NumEtas = ArquivoEta.Quantidade;
    registro.TableGeneration = TableGeneration;
    registro.Posicoes.clear();
    registro.Posicoes.reserve(static_cast<std::size_t>(m));
    for (int32_t i = 1; i <= m; ++i) registro.Posicoes.push_back(Col(i).PosicaoHash);
    for (int32_t j = m + 1; j <= Ultima; ++j)
        if (Col(j).EstadoBase == 1) registro.Posicoes.push_back(Col(j).PosicaoHash);
    registro.Quantidade = static_cast<int32_t>(registro.Posicoes.size());
    registro.HasList = true;
}

bool tlp1::RestauraBaseGuardada(BaseGuardada& registro, Extended objetivo)
{
    if (!registro.HasList) return true;
    OperationScope scope(*this);
    // Columns are kept by hash slot, which a rebuild of the table may change.
    if (registro.TableGeneration != TableGeneration)
        throw ELpEngineError(EngineText("Base guardada em outra tabela de colunas"));
    int32_t m = Linhas.Quantidade;
    for (int32_t i = 1; i <= registro.Quantidade; ++i) {
        TrocaColunas(i, TabelaHash[registro.Posicoes[static_cast<std::size_t>(i - 1)]]);
        Col(i).EstadoBase = 0;
    }
    for (int32_t j = m + 1; j <= Ultima; ++j) Col(j).EstadoBase = -1;
    for (int32_t i = m + 1; i <= registro.Quantidade; ++i)
        Col(TabelaHash[registro.Posicoes[static_cast<std::size_t>(i - 1)]]).EstadoBase = 1;
    if (registro.NumInversoes != NumInversoes || ArquivoEta.Quantidade < registro.NumEtas) return Reinverte();
    // Every pivot since the snapshot appended one eta and exchanged two
    // columns: with the columns back in place, the first etas are the
    // inverse of the saved basis.
    ArquivoEta.Trunca(registro.NumEtas);
    CalculaSolucaoBasica();
    if (NumInviaveis != 0 || std::fabs(ValorObjetivo - objetivo) > 1e-4L)
        if (!Reinverte()) return false;
    InstanteInversao = Dono.Relogio();
    WorkAtInversion = WorkDone;
    registro.Iteracoes = IteracoesDesdeInversao;
    return true;
}

void tlp1::LiberaBaseGuardada(BaseGuardada& registro)
{
    registro.Posicoes.clear();
    registro.Posicoes.shrink_to_fit();
    registro.Quantidade = 0;
    registro.HasList = false;
}

// ---------------------------------------------------------------- crash basis

void tlp1::SetStartStates()
{
    int32_t m = Linhas.Quantidade;
    for (int32_t i = 1; i <= m; ++i) Col(i).EstadoBase = 0;
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        c.EstadoBase = -1;
        if (c.Tipo == kFreeStructural) {
            c.Inferior = 0;
            c.Superior = kNoBound;
        }
    }
}

bool tlp1::BaseCrash()
{
    OperationScope scope(*this);
    if (!TabelaParametros.ParametroLogico("CRASH")) return true;
    Console.EscreveLinha(EngineText("Base com ruído "));
    Console.EscreveLinha("");
    int32_t m = Linhas.Quantidade;
    // chave: the first row in which a column that is not fixed has an entry
    // above 1e-5; m + 2 when there is none.
    std::vector<int32_t> chave(static_cast<std::size_t>(Ultima) + 2, m + 2);
    auto key = [&](int32_t j) -> int32_t& { return chave[static_cast<std::size_t>(j)]; };
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        if (!(c.Superior - c.Inferior > 1e-11L)) continue;
        for (const EntradaEsparsa& e : c)
            if (std::fabs(e.Valor) > 1e-5L) key(j) = MinInteiro(key(j), e.Linha);
    }
    // The nonbasic columns sorted by key, the keys moving with them.
    SortPositions(m + 1, Ultima, key, [&](int32_t a, int32_t b) { std::swap(key(a), key(b)); });
    // In each group of equal keys g the sparsest column replaces the basic
    // column of position g, unless that one is a free row's logical.
    for (int32_t j = m + 1; j <= Ultima;) {
        int32_t g = key(j);
        int32_t best = j, k = j;
        for (; k <= Ultima && key(k) == g; ++k)
            if (Col(k).NumEntradas < Col(best).NumEntradas) best = k;
        if (g <= Ultima && Col(g).Tipo < kFreeRowLogical) TrocaColunas(best, g);
        j = k;
    }
    SetStartStates();
    return Reinverte();
}
