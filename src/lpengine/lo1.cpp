// The engine object: construction, clearing and building of the model, and
// the set-up of the solver.
#include "lpengine/lo1.h"

#include <cmath>

// The parameter page has to be read before AplicaParametros copies its values. The row table is
// started before AddRangeAndRhs places the two fixed columns.
tlp1::tlp1(LpHost& owner) : Dono(owner), TabelaParametros(owner), Console(owner, Erro)
{
    PageFile parameters;
    AssignFileMemo(parameters, owner, TextPage::Memo6);
    TabelaParametros.LeParametros(parameters);
    AplicaParametros();
    Linhas.Inicia();
    ConjuntosSOS.Inicia();
    AddRangeAndRhs();
    Ramificacao.Inicia();
}

tlp1::~tlp1() = default;

tlp1::OperationScope::~OperationScope()
{
    // Scopes nest, as when Resolve calls BaseCrash: the inner one only lowers the depth, so the
    // model is not released under a caller still using it.
    if (--engine_.depth_ == 0 && engine_.releasePending_) {
        engine_.releasePending_ = false;
        engine_.LimpaModelo();
    }
}

// Ranges live in column -1 and right-hand sides in column 0, the indices that DefineRange and
// DefineRHS use. Counting from -2 makes RANGE the first column and RHS the second, so their order
// matters; the model's own columns start at 1.
void tlp1::AddRangeAndRhs()
{
    Ultima = -2;
    Ultima = LocalizaColuna("RANGE", 0);
    Ultima = LocalizaColuna("RHS", 0);
}

// Parameters, the title and the accumulated solving time outlast the model.
void tlp1::LimpaModelo()
{
    if (!ModeloCarregado) return;
    VetorPrecos.Libera();
    VetorColuna.Libera();
    SolucaoBasica.Libera();
    ArquivoEta.Libera();
    ListaInviaveis.clear();
    ListaInviaveis.shrink_to_fit();
    ListaAuxiliar.clear();
    TamanhoListaAuxiliar = 0;
    ResetColumns();
    Linhas.Inicia();
    Erro = false;
    NumInviaveis = 0;
    SomaInviabilidades = 0;
    Ramificacao.TemSolucaoInteira = 0;
    Ramificacao.CorteSuperior = 1e30L;
    Ramificacao.CorteInferior = -1e30L;
    // Has to follow ResetColumns, since the fixed columns go with the others.
    AddRangeAndRhs();
    MaiorNomeLinha = 0;
    MaiorNomeColuna = 0;
    NumInversoes = 0;
    ListingInversions = 0;
    HaColunasLivres = false;
    RefinesBasicSolution = false;
    NumIteracoes = 0;
    IteracoesDesdeInversao = 0;
    ConjuntosSOS.Libera();
    ConjuntosSOS.Inicia();
    ModeloCarregado = false;
    Preparado = false;
    Silencioso = false;
    Ilimitado = false;
    ProblemaNumerico = false;
    NomeObjetivo.clear();
    NomeLimites.clear();
    NomeRanges.clear();
    NomeRHS.clear();
}

void tlp1::DefineTitulo(const std::string& texto)
{
    // The title ends before the first dot, so "mix.lp" gives "mix"; without a dot the whole text
    // is taken.
    Titulo = Clip255(texto.substr(0, texto.find('.')));
}

// An unknown letter throws, while a repeated name or a full table shows a message and gives false.
// Row numbers start at 1, which leaves 0 to mean not found, both in LocalizaLinha and in a hash
// slot.
bool tlp1::DefineLinha(const std::string& nome, char letra)
{
    int8_t kind;
    if (!RowKindOfLetter(letra, kind))
        throw ELpEngineError(EngineText("Tipo de linha desconhecido ") + std::string(1, letra) +
                             EngineText(" na linha ") + nome);
    if (LocalizaLinha(Linhas, nome) != 0) {
        MostraMensagem(Dono, EngineText("Linha ") + nome + EngineText(" JÁ DEFINIDA"));
        Erro = true;
        LimpaModelo();
        return false;
    }
    std::string n = CutName(nome);
    for (;;) {
        int32_t s = HashNome(Linhas.TabelaHash, n);
        if (Linhas.Finder.InStep()) {
            s = Linhas.Finder.FirstEmpty(s);
        } else {
            // Linear probing, going on at slot 0 after the last one.
            while (Linhas.TabelaHash[s] != 0)
                if (++s == Linhas.TabelaHash.Tamanho) s = 0;
        }
        if (Linhas.Quantidade + 1 > kMaxRows) {
            MostraMensagem(Dono, "MAXROWS IST ZU KLEIN");
            Erro = true;
            LimpaModelo();
            return false;
        }
        if (Linhas.Quantidade + 1 > Linhas.Capacidade) {
            // Growing changes the table's size and moves the names to other slots, so s is stale
            // and the search for a slot starts over.
            AmpliaLinhas();
            continue;
        }
        int32_t r = ++Linhas.Quantidade;
        Linhas.TabelaHash[s] = r;
        if (Linhas.Finder.InStep()) {
            Linhas.Finder.Fill(s);
            Linhas.Finder.Add(n.data(), static_cast<int>(n.size()), s);
        }
        auto row = std::make_unique<Linha>();
        // The row remembers its slot, which lets TrocaLinhas and RenumberRows correct the table
        // without looking up the name.
        row->Inicia(n, letra, s);
        row->Id = r;
        Linhas.Itens[static_cast<std::size_t>(r - 1)] = std::move(row);
        return true;
    }
}

// Doubles the capacity up to kMaxRows and keeps three hash slots per row: 100 rows become 200 with
// 600 slots. DefineLinha tests kMaxRows first, so there is still room to grow here.
void tlp1::AmpliaLinhas()
{
    int32_t n = MinInteiro(2 * Linhas.Capacidade, kMaxRows);
    Linhas.Itens.resize(static_cast<std::size_t>(n));
    Linhas.Capacidade = n;
    Linhas.TabelaHash.Inicia(3 * n);
    RefazTabelaLinhas();
}

// Puts each row back by its name; row numbers stay, only slots change, so column entries need no
// correction.
void tlp1::RefazTabelaLinhas()
{
    VetorInteiro& t = Linhas.TabelaHash;
    t.Zera();
    SlotFinder& f = Linhas.Finder;
    f.Clear(t.Tamanho);
    for (int32_t r = 1; r <= Linhas.Quantidade; ++r) {
        Linha& l = Linhas[r];
        int32_t s = f.FirstEmpty(HashNome(t.Tamanho, l.Nome.Data(), l.Nome.Length()));
        t[s] = r;
        l.PosicaoHash = s;
        f.Fill(s);
        f.Add(l.Nome.Data(), l.Nome.Length(), s);
    }
}

namespace {

// A column of this many entries finds a row's entry through its row slots.
constexpr int32_t kSlotsFrom = 16;

}  // namespace

// Sets one coefficient, the last value given winning. Short columns are scanned, longer ones go
// through the row slots; in both, a value below 1e-11 in size removes an entry already there.
void tlp1::AtribuiCoeficiente(int32_t linha, int32_t coluna, Extended value)
{
    if (linha < 1 || linha > Linhas.Quantidade) throw ELpEngineError(EngineText("Linha não definida"));
    Coluna& c = Col(coluna);
    if (c.NumEntradas >= kSlotsFrom) {
        RowSlots& slots = SlotsOf(coluna);
        // EntryEdits is raised by the operations that rewrite entries behind the slots' back, such
        // as TrocaLinhas, and goes along so that positions noted before are not relied on.
        const int32_t i = slots.Find(c, linha, EntryEdits);
        if (i >= 0) {
            if (std::fabs(value) < 1e-11L) {
                c.Remove(i);
                // Removal brings the last entry to place i, so the slots must be told as well.
                slots.Removed(c, linha, i);
            } else {
                c.Entradas[i].Valor = value;
            }
            return;
        }
        c.Append(linha, value);
        slots.Appended(c, linha);
        ++Linhas[linha].ContaEntradas;
        return;
    }
    for (int32_t i = 0; i < c.NumEntradas; ++i) {
        if (c.Entradas[i].Linha == linha) {
            if (std::fabs(value) < 1e-11L) c.Remove(i);
            else c.Entradas[i].Valor = value;
            return;
        }
    }
    c.Append(linha, value);
    ++Linhas[linha].ContaEntradas;
}

Extended tlp1::EntryOf(int32_t row, int32_t column)
{
    const Coluna& c = Col(column);
    if (c.NumEntradas < kSlotsFrom) return CoeficienteColuna(row, column);
    const int32_t i = SlotsOf(column).Find(c, row, EntryEdits);
    return i < 0 ? 0 : Extended(c.Entradas[i].Valor);
}

void tlp1::DefineCoeficiente(const std::string& nomeLinha, const std::string& nomeColuna, Extended value)
{
    // A zero neither creates an entry nor clears an earlier one, and an undefined row goes
    // unreported with it.
    if (value == 0) return;
    int32_t r = LocalizaLinha(Linhas, nomeLinha);
    if (r == 0) throw ELpEngineError(EngineText("Linha ") + nomeLinha + EngineText(" não definida. "));
    AtribuiCoeficiente(r, LocalizaColuna(nomeColuna, 0), value);
}

void tlp1::DefineRHS(const std::string& nomeLinha, Extended value)
{
    if (value == 0) return;
    // An unknown name gives row 0, which AtribuiCoeficiente rejects by throwing.
    AtribuiCoeficiente(LocalizaLinha(Linhas, nomeLinha), 0, value);
}

void tlp1::DefineRange(int32_t linha, Extended value)
{
    // Unlike DefineRHS, a zero is passed on and removes a range already entered.
    AtribuiCoeficiente(linha, -1, value);
}

void tlp1::DefineLimite(const std::string& nomeColuna, const std::string& boundKind, Extended value)
{
    Coluna& c = Col(LocalizaColuna(nomeColuna, 0));
    const Extended lower = LowerBoundOf(value), upper = UpperBoundOf(value);
    if (boundKind == "UP") {
        c.Superior = upper;
    } else if (boundKind == "LO") {
        c.Inferior = lower;
    } else if (boundKind == "FR") {
        // Only the type is changed here; SetStartStates later gives a nonbasic free column the
        // bounds 0 and kNoBound.
        c.Tipo = kFreeStructural;
        HaColunasLivres = true;
    } else if (boundKind == "FX") {
        c.Superior = upper;
        c.Inferior = lower;
    } else if (boundKind == "MI") {
        c.Inferior = kUnboundedBelow;
        // The order of the bounds matters: UP 5 after MI leaves 5 as upper bound, UP 5 before MI
        // is replaced by 0.
        c.Superior = 0;
    } else if (boundKind == "BV") {
        c.Integralidade = 1;
        c.PseudoCustoCima = 1e10L;
        c.PseudoCustoBaixo = 1e10L;
        c.Superior = 1;
    } else if (boundKind == "UI") {
        // The tightest limit wins: 10 on a column already limited to 4 keeps 4, and 400000 on one
        // without a limit gives 300000.
        c.Superior = MinReal(MinReal(upper, c.Superior), 300000);
        c.Integralidade = 1;
        c.PseudoCustoCima = 1e10L;
        c.PseudoCustoBaixo = 1e10L;
    } else {
        MostraMensagem(Dono, "Tipo de Limite Desconhecido " + boundKind + " na coluna " + nomeColuna);
    }
}

void tlp1::TrocaLinhas(int32_t a, int32_t b)
{
    if (a == b) return;
    if (a < 1 || b < 1 || a > Linhas.Quantidade || b > Linhas.Quantidade)
        throw ELpEngineError(EngineText("Linha não definida"));
    Linha& la = Linhas[a];
    Linha& lb = Linhas[b];
    ++EntryEdits;
    // Names stay in their slots and only the numbers there change: after exchanging rows 2 and 5,
    // the slot of the former row 2 holds 5.
    std::swap(Linhas.TabelaHash[la.PosicaoHash], Linhas.TabelaHash[lb.PosicaoHash]);
    std::swap(Linhas.Itens[static_cast<std::size_t>(a - 1)], Linhas.Itens[static_cast<std::size_t>(b - 1)]);
    // Starts at -1 so that ranges and right-hand sides follow their rows too.
    for (int32_t c = -1; c <= Ultima; ++c) {
        for (EntradaEsparsa& e : Col(c)) {
            if (e.Linha == a) e.Linha = b;
            else if (e.Linha == b) e.Linha = a;
        }
    }
    // The etas hold row numbers as well; left alone, Ftran and Btran would work on the wrong
    // places.
    for (int32_t& r : ArquivoEta.Rows) {
        if (r == a) r = b;
        else if (r == b) r = a;
    }
}

void tlp1::RenumberRows(const std::vector<int32_t>& newNumbers)
{
    const int32_t m = Linhas.Quantidade;
    ++EntryEdits;
    std::vector<std::unique_ptr<Linha>> rows(Linhas.Itens.size());
    for (int32_t r = 1; r <= m; ++r) {
        const int32_t to = newNumbers[static_cast<std::size_t>(r)];
        // Must come before the record is moved away, as the slot is read from it.
        Linhas.TabelaHash[Linhas[r].PosicaoHash] = to;
        // Records are collected in a second array because a direct move could overwrite a row that
        // has not moved yet.
        rows[static_cast<std::size_t>(to - 1)] = std::move(Linhas.Itens[static_cast<std::size_t>(r - 1)]);
    }
    for (int32_t r = 1; r <= m; ++r) Linhas.Itens[static_cast<std::size_t>(r - 1)] = std::move(rows[static_cast<std::size_t>(r - 1)]);
    for (int32_t c = -1; c <= Ultima; ++c)
        for (EntradaEsparsa& e : Col(c)) e.Linha = newNumbers[static_cast<std::size_t>(e.Linha)];
    for (int32_t& r : ArquivoEta.Rows) r = newNumbers[static_cast<std::size_t>(r)];
}

void tlp1::AplicaParametros()
{
    IterLog = TabelaParametros.ParametroInteiro("ITERLOG");
    LimiteObjetivoInferior = TabelaParametros.ParametroReal("LO-LIMIT");
    LimiteObjetivoSuperior = TabelaParametros.ParametroReal("UP-LIMIT");
    CriterioInteiro = TabelaParametros.ParametroReal("INTEGER-CRIT");
    Pricing = TabelaParametros.ParametroInteiro("PRICING");
    Reinicio = TabelaParametros.ParametroLogico("RESTART");
    UsaPseudoCustos = TabelaParametros.ParametroLogico("PSE");
    Ramificacao.AvaliaPseudoCustos = TabelaParametros.ParametroLogico("ASSESS-PSE") ? 1 : 0;
    // The objective cut-offs are left open (1e30 and -1e30): they are set by
    // the search when it starts, from the objective it starts from.
}

void tlp1::PreparaCustos()
{
    int32_t r = LocalizaLinha(Linhas, NomeObjetivo);
    if (r == 0) throw ELpEngineError(EngineText("Linha não definida"));
    int32_t m = Linhas.Quantidade;
    // The objective must be the last row, where CalculaSolucaoBasica reads its value. On a
    // repeated call it is already there and nothing moves.
    TrocaLinhas(r, m);
    PesoInviabilidade = 10000;
    Extended sign = Maximizar ? 1 : -1;
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        // Logical columns keep the cost they have.
        if (c.Tipo != kStructural && c.Tipo != kFreeStructural) continue;
        c.Custo = sign * CoeficienteColuna(m, j);
        PesoInviabilidade = MaxReal(std::fabs(c.Custo), PesoInviabilidade);
    }
    // The price of a basic column outside its bounds, at least 1000 times the largest cost: costs
    // up to 250 give 1e7 through the floor of 10000, a largest cost of 50000 gives 5e7.
    PesoInviabilidade = PesoInviabilidade * 1000;
}

// Takes off days, hours and minutes in turn, leaving seconds with one decimal: 93784.5 splits into
// 1 day, 2 hours, 3 minutes and 4.5 seconds. Days and hours that are zero are left out.
std::string tlp1::FormataTempo(Extended x) const
{
    std::string s;
    int64_t d = static_cast<int64_t>(std::trunc(x)) / 86400;
    if (d > 0) s += InteiroTexto(static_cast<int32_t>(d)) + "d";
    x = x - 86400.0L * d;
    int64_t h = static_cast<int64_t>(std::trunc(x)) / 3600;
    if (h > 0) s += InteiroLargura(static_cast<int32_t>(h), 2) + "h";
    x = x - 3600.0L * h;
    int64_t mi = static_cast<int64_t>(std::trunc(x)) / 60;
    // Minutes get a fixed width of 2 only when hours stand before them.
    s += h < 1 ? InteiroTexto(static_cast<int32_t>(mi)) : InteiroLargura(static_cast<int32_t>(mi), 2);
    s += "'";
    s += RealFixo(x - 60.0L * mi, 4, 1);
    s += "\"";
    return s;
}
