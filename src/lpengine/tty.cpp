/*
 * Holds the in-memory stores of a simplex and branch-and-bound engine: sparse columns, named rows,
 * the packed vectors of the inverse, bound changes, ordered sets and log output. A model name is
 * cut, hashed to a slot of an open-addressing table, and the number in that slot leads to the
 * record. The finder beside a table gives the same slots without walking, as long as every filled
 * slot is reported to it; once a slot is emptied the plain walk takes over until a rebuild.
 * Growing the column table moves names to other slots, so a slot number does not outlive it.
 */
#include "lpengine/tty.h"

#include "lpengine/TextPages.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- column record

void Coluna::Reserve(int32_t n)
{
    if (n <= allocated_) return;
    // Doubles unless the request is at least twice the present size. With 10 allocated, a request
    // for 15 gives 20; with 5 allocated, a request for 10 gives exactly 10.
    int32_t grown = allocated_ > n / 2 ? 2 * allocated_ : n;
    auto fresh = std::make_unique<EntradaEsparsa[]>(static_cast<std::size_t>(grown));
    for (int32_t i = 0; i < NumEntradas; ++i) fresh[i] = Entradas[i];
    Entradas = std::move(fresh);
    allocated_ = grown;
}

void Coluna::Inicia(const std::string& nome, uint8_t tipo)
{
    // Must come before Reserve, which copies NumEntradas entries into the new array.
    NumEntradas = 0;
    Capacidade = 5;
    // A logical column gets the one entry of its row.
    Reserve(tipo >= kSlack && tipo <= kFreeRowLogical ? 1 : 5);
    Nome.Assign(nome);
    // Only kind 0 starts at -kNoBound, the mark that the model has given no lower bound yet; the
    // other kinds start at 0.
    Inferior = tipo == kStructural ? -kNoBound : 0;
    Superior = kNoBound;
    Custo = Valor = CustoReduzido = 0;
    PseudoCustoCima = PseudoCustoBaixo = 0;
    ValorInteiro = 0;
    CustoReduzidoInteiro = 0;
    Integralidade = 0;
    EstadoBase = -1;
    Tipo = tipo;
    Elegivel = 1;
}

void Coluna::Amplia(int32_t k)
{
    Capacidade += k;
    Reserve(Capacidade);
}

void Coluna::Append(int32_t row, Extended value)
{
    if (NumEntradas == Capacidade) Amplia(5);
    // Capacidade can exceed the array's real size, so both are checked. A logical column starts
    // with Capacidade 5 and an array of 1: its second entry makes the array 2, its third 4 and its
    // fifth 8, and only the sixth raises Capacidade to 10.
    if (NumEntradas == allocated_) Reserve(NumEntradas + 1);
    Entradas[NumEntradas].Linha = row;
    Entradas[NumEntradas].Valor = value;
    ++NumEntradas;
}

// Old entries are dropped, not copied, and NumEntradas is already n before the caller has written
// anything. With n = 0 an array of one record remains, and the next Append raises Capacidade from
// 0 to 5.
void Coluna::ReplaceAll(int32_t n)
{
    Entradas = std::make_unique<EntradaEsparsa[]>(static_cast<std::size_t>(n > 0 ? n : 1));
    allocated_ = n > 0 ? n : 1;
    NumEntradas = n;
    Capacidade = n;
}

// ---------------------------------------------------------------- row slots

void RowSlots::Follow(const Coluna& c)
{
    // A new stamp makes every older slot stale without touching it, so changing columns costs only
    // the length of the new one. When the counter wraps to 0, the stamps are cleared, since an old
    // slot could otherwise match a reused number; 0 itself is kept for slots without an entry.
    if (++stamp_ == 0) {
        for (Slot& s : slots_) s.Stamp = 0;
        stamp_ = 1;
    }
    for (int32_t k = 0; k < c.NumEntradas; ++k) {
        const auto r = static_cast<std::size_t>(c.Entradas[k].Linha);
        if (r >= slots_.size()) slots_.resize(r + 1);
        slots_[r] = {stamp_, k};
    }
    column_ = &c;
    entries_ = c.Entradas.get();
    count_ = c.NumEntradas;
}

int32_t RowSlots::Find(const Coluna& c, int32_t r, int32_t edits)
{
    // Pointer and length do not show a row number rewritten in place, which is why the edit count
    // is compared as well.
    if (&c != column_ || c.Entradas.get() != entries_ || c.NumEntradas != count_ || edits != edits_) {
        Follow(c);
        edits_ = edits;
    }
    const auto at = static_cast<std::size_t>(r);
    if (r < 0 || at >= slots_.size() || slots_[at].Stamp != stamp_) return -1;
    return slots_[at].At;
}

// Call it after Append and after a Find on the same column: the slot takes the current stamp, and
// the array pointer is refreshed because Append may have moved the array. Otherwise the next Find
// would rebuild everything.
void RowSlots::Appended(const Coluna& c, int32_t r)
{
    const auto at = static_cast<std::size_t>(r);
    if (at >= slots_.size()) slots_.resize(at + 1);
    slots_[at] = {stamp_, c.NumEntradas - 1};
    entries_ = c.Entradas.get();
    count_ = c.NumEntradas;
}

// Call it after Coluna::Remove, when NumEntradas is already one less. Removing index 1 of 4
// entries moves the entry from index 3 to 1, and its row's slot is corrected; if i was the last
// index, nothing moved.
void RowSlots::Removed(const Coluna& c, int32_t r, int32_t i)
{
    slots_[static_cast<std::size_t>(r)].Stamp = 0;
    if (i < c.NumEntradas) slots_[static_cast<std::size_t>(c.Entradas[i].Linha)].At = i;
    count_ = c.NumEntradas;
}

// ---------------------------------------------------------------- hashing

int32_t HashNome(int32_t size, const char* nome, int length)
{
    // 32-bit sum that wraps: odd positions add byte x 16, even positions add
    // the byte shifted left by position + 2, plus 1.
    uint32_t s = 0;
    // Length must stay below 30, or the shift reaches the word's 32 bits; the 25-byte cut keeps it
    // at 26 or less. For "AB" and 60 slots: 65 x 16 = 1040, then (66 << 4) + 1 = 1057, sum 2097,
    // slot 57.
    for (int p = 1; p <= length; ++p) {
        uint32_t b = static_cast<unsigned char>(nome[p - 1]);
        if (p % 2 == 1) s += b * 16u;
        else s += (b << (p + 2)) + 1u;
    }
    int32_t signedSum = static_cast<int32_t>(s);
    // The remainder takes the sign of the sum, so a negative one is moved up into 0 ... size - 1.
    // Size must not be 0.
    int32_t slot = signedSum % size;
    if (slot < 0) slot += size;
    return slot;
}

// ---------------------------------------------------------------- slot finder

void SlotFinder::Clear(int32_t slots)
{
    // The extra element at the end is never filled: it catches a run that reaches the last slot,
    // and FirstEmpty then wraps to 0.
    next_.resize(static_cast<std::size_t>(slots) + 1);
    for (int32_t s = 0; s <= slots; ++s) next_[static_cast<std::size_t>(s)] = s;
    names_.assign(16, Entry());
    count_ = 0;
    inStep_ = true;
}

// Needs at least one empty slot, or the search circles forever. With slots 4 and 5 filled,
// next_[4] is 5 and next_[5] is 6; a search from 4 sets next_[4] to 6 and returns 6, the slot a
// linear walk would reach.
int32_t SlotFinder::FirstEmpty(int32_t slot)
{
    const int32_t end = static_cast<int32_t>(next_.size()) - 1;
    int32_t* next = next_.data();
    for (int32_t s = slot;;) {
        // Each step halves the path that later searches from here walk.
        while (next[s] != s) {
            int32_t on = next[next[s]];
            next[s] = on;
            s = on;
        }
        if (s != end) return s;
        s = 0;  // the run goes on at the start of the table
    }
}

// Two names may share a key, so Find compares the bytes after the keys agree. The key is stored
// with the entry, which lets Grow place it again without reading the name.
uint32_t SlotFinder::NameKey(const char* p, int n)
{
    // FNV-1a over the bytes, then a final mix of the high bits into the low.
    uint64_t h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ULL;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

void SlotFinder::Grow()
{
    std::vector<Entry> old;
    old.swap(names_);
    names_.assign(old.size() * 2, Entry());
    // Doubling keeps the size a power of two, which the mask relies on.
    const std::size_t mask = names_.size() - 1;
    for (const Entry& e : old) {
        if (e.Slot < 0) continue;
        std::size_t i = e.Key & mask;
        while (names_[i].Slot >= 0) i = (i + 1) & mask;
        names_[i] = e;
    }
}

void SlotFinder::Add(const char* p, int n, int32_t slot)
{
    if (names_.empty()) names_.assign(16, Entry());
    // Staying at most half full guarantees that a probe for an absent name meets an unused entry
    // and ends. The ninth name turns 16 entries into 32. Add does not look for the name first;
    // that is the caller's task.
    if (2 * (count_ + 1) > names_.size()) Grow();
    const uint32_t h = NameKey(p, n);
    const std::size_t mask = names_.size() - 1;
    std::size_t i = h & mask;
    while (names_[i].Slot >= 0) i = (i + 1) & mask;
    names_[i].Slot = slot;
    names_[i].Key = h;
    ++count_;
}

// ---------------------------------------------------------------- rows

bool RowKindOfLetter(char letter, int8_t& kind)
{
    // Only capital letters are known; for any other the caller's kind is left as it was.
    switch (letter) {
    case 'E': kind = 0; return true;
    case 'G': kind = 1; return true;
    case 'L': kind = -1; return true;
    case 'N': kind = 2; return true;
    default: return false;
    }
}

void Linha::Inicia(const std::string& nome, char letra, int32_t position)
{
    Nome.Assign(nome);
    RowKindOfLetter(letra, Tipo);
    ContaEntradas = 1;
    DicaEntradas = 5;
    PosicaoHash = position;
}

void TabelaLinhas::Inicia()
{
    Capacidade = 20;
    Quantidade = 0;
    Itens.clear();
    // These are empty pointers: a row may be addressed only after its record has been created.
    Itens.resize(20);
    TabelaHash.Inicia(60);
    Finder.Clear(60);
}

// A table size of 0 makes LocalizaLinha answer 0 at once. Inicia must run before rows are entered
// again.
void TabelaLinhas::Libera()
{
    Itens.clear();
    Itens.shrink_to_fit();
    Capacidade = 0;
    Quantidade = 0;
    TabelaHash.Libera();
    Finder.Clear(0);
}

int32_t LocalizaLinha(const TabelaLinhas& table, const std::string& nome)
{
    if (table.TabelaHash.Tamanho == 0) return 0;
    std::string n = CutName(nome);
    int len = static_cast<int>(n.size());
    if (table.Finder.InStep()) {
        int32_t s = table.Finder.Find(n.data(), len, [&](int32_t slot) -> const ShortName& {
            return table[table.TabelaHash[slot]].Nome;
        });
        return s < 0 ? 0 : table.TabelaHash[s];
    }
    int32_t i = HashNome(table.TabelaHash.Tamanho, n.data(), len);
    // Row numbers start at 1, so 0 can mark an empty slot. The walk ends there, which requires the
    // table never to be full.
    while (int32_t r = table.TabelaHash[i]) {
        if (table[r].Nome.Equals(n.data(), len)) return r;
        if (++i == table.TabelaHash.Tamanho) i = 0;
    }
    return 0;
}

// ---------------------------------------------------------------- packed vectors

void ListaVetores::Grow(int32_t k)
{
    if (static_cast<std::size_t>(k) >= starts_.size()) {
        // Number 0 is unused, so vector k needs k + 1 elements.
        std::size_t n = std::max<std::size_t>(static_cast<std::size_t>(k) + 1, starts_.size() * 2);
        starts_.resize(n, 0);
        lengths_.resize(n, 0);
    }
    // A full list grows instead of overflowing.
    if (k > Capacidade) Capacidade = std::max(k, Capacidade * 2);
}

void ListaVetores::Inicia(int32_t n)
{
    Libera();
    Capacidade = n;
    starts_.assign(static_cast<std::size_t>(n) + 1, 0);
    lengths_.assign(static_cast<std::size_t>(n) + 1, 0);
}

void ListaVetores::Trunca(int32_t k)
{
    if (k >= Quantidade) return;
    // Vectors filled out of order may lie behind the ones to be dropped; only in list order does
    // cutting the tail remove exactly those after k. With lengths 2, 3 and 4, cutting to 2 lowers
    // TotalEntradas from 9 to 5 and the arrays to 5 entries.
    Compact();
    for (int32_t j = Quantidade; j > k; --j) TotalEntradas -= lengths_[static_cast<std::size_t>(j)];
    Quantidade = k;
    std::size_t end = k == 0 ? 0 : static_cast<std::size_t>(Inicio(k) + Comprimento(k));
    Rows.resize(end);
    Values.resize(end);
}

void ListaVetores::Libera()
{
    Trunca(0);
    Rows.clear();
    Values.clear();
    Rows.shrink_to_fit();
    Values.shrink_to_fit();
    Capacidade = 0;
    TotalEntradas = 0;
    inOrder_ = true;
}

void ListaVetores::BeginVector()
{
    int32_t k = Quantidade + 1;
    Grow(k);
    Quantidade = k;
    starts_[static_cast<std::size_t>(k)] = static_cast<int32_t>(Rows.size());
    lengths_[static_cast<std::size_t>(k)] = 0;
    open_ = k;
}

// The number must already exist, from SetCount or an earlier vector, as nothing grows here. The
// list counts as out of order until Compact runs.
void ListaVetores::BeginVector(int32_t k)
{
    starts_[static_cast<std::size_t>(k)] = static_cast<int32_t>(Rows.size());
    lengths_[static_cast<std::size_t>(k)] = 0;
    open_ = k;
    inOrder_ = false;
}

// The length is whatever was added since the matching BeginVector, so only one vector can be open
// at a time.
void ListaVetores::EndVector()
{
    int32_t n = static_cast<int32_t>(Rows.size()) - starts_[static_cast<std::size_t>(open_)];
    lengths_[static_cast<std::size_t>(open_)] = n;
    TotalEntradas += n;
}

void ListaVetores::SetCount(int32_t n)
{
    Grow(n);
    for (int32_t k = Quantidade + 1; k <= n; ++k) {
        starts_[static_cast<std::size_t>(k)] = static_cast<int32_t>(Rows.size());
        lengths_[static_cast<std::size_t>(k)] = 0;
    }
    if (n > Quantidade) inOrder_ = false;
    Quantidade = n;
}

// Close the open vector first: its length is still 0, and its entries would be lost. If vector 2
// was filled first with 3 entries at 0 and vector 1 then with 2 at 3, vector 1 ends at start 0 and
// vector 2 at start 2.
void ListaVetores::Compact()
{
    if (inOrder_) return;
    std::vector<int32_t> rows;
    std::vector<Extended> values;
    rows.reserve(Rows.size());
    values.reserve(Values.size());
    for (int32_t k = 1; k <= Quantidade; ++k) {
        int32_t from = Inicio(k), n = Comprimento(k);
        starts_[static_cast<std::size_t>(k)] = static_cast<int32_t>(rows.size());
        rows.insert(rows.end(), Rows.begin() + from, Rows.begin() + from + n);
        values.insert(values.end(), Values.begin() + from, Values.begin() + from + n);
    }
    Rows.swap(rows);
    Values.swap(values);
    inOrder_ = true;
}

// ---------------------------------------------------------------- bound changes

void ListaLimites::Inicia()
{
    // Blocks already allocated are kept, and Acrescenta uses them again; Libera is what frees
    // them.
    UltimoBloco = -1;
    Quantidade = 0;
}

int32_t ListaLimites::Acrescenta(const MudancaLimite& m)
{
    int32_t n = Quantidade + 1;
    // Entry n lives at block n / 3368, offset n % 3368, so offset 0 of block 0 stays unused and
    // the last number is 11 x 3368 - 1 = 37047. The test precedes any change, so the list is
    // intact after the exception.
    if (n / kBlockSize >= kBlockCount)
        throw ELpBoundListFull(EngineText("Lista de mudanças de limite cheia: ") + InteiroTexto(n - 1) +
                               EngineText(" mudanças"));
    Quantidade = n;
    // Entry 1 opens block 0 and entry 3368 opens block 1 at offset 0.
    if (Quantidade >= (UltimoBloco + 1) * kBlockSize) {
        ++UltimoBloco;
        if (!Blocos[static_cast<std::size_t>(UltimoBloco)])
            Blocos[static_cast<std::size_t>(UltimoBloco)] = std::make_unique<MudancaLimite[]>(kBlockSize);
    }
    Blocos[static_cast<std::size_t>(Quantidade / kBlockSize)][Quantidade % kBlockSize] = m;
    return Quantidade;
}

// Returns the number of an equal entry if there is one, so a number may be shared by several
// callers. Every field must match exactly, and the search walks the whole list.
int32_t ListaLimites::AcrescentaUnico(const MudancaLimite& m)
{
    for (int32_t n = 1; n <= Quantidade; ++n) {
        const MudancaLimite& e = Blocos[static_cast<std::size_t>(n / kBlockSize)][n % kBlockSize];
        if (e.PosicaoHash == m.PosicaoHash && e.NovoLimite == m.NovoLimite && e.NoSuperior == m.NoSuperior &&
            e.LimiteAnterior == m.LimiteAnterior)
            return n;
    }
    return Acrescenta(m);
}

MudancaLimite ListaLimites::Le(int32_t n) const
{
    if (n > Quantidade || n < 1)
        throw ELpEngineError("I > nbounds " + InteiroTexto(n) + " " + InteiroTexto(Quantidade));
    return Blocos[static_cast<std::size_t>(n / kBlockSize)][n % kBlockSize];
}

void ListaLimites::Libera()
{
    for (auto& b : Blocos) b.reset();
    UltimoBloco = -1;
    Quantidade = 0;
}

void EstadoRamificacao::Inicia()
{
    CapacidadeRamos = 0;
    NumRamos = 0;
    // Both limits start far outside any bound the model can hold. Fields not set here, such as the
    // node counters and objective values, keep what they had.
    CorteSuperior = 1e30L;
    CorteInferior = -1e30L;
    TemSolucaoInteira = 0;
    Bounds.Inicia();
}

// ---------------------------------------------------------------- SOS sets

void ConjuntoSOS::Inicia(const std::string& nome)
{
    Capacidade = 0;
    Quantidade = 0;
    Membros.reset();
    Nome.Assign(nome);
}

void ConjuntoSOS::AcrescentaMembro(const std::string& membro)
{
    if (Quantidade == Capacidade) {
        auto fresh = std::make_unique<ShortName[]>(static_cast<std::size_t>(Capacidade) + 5);
        for (int32_t i = 0; i < Quantidade; ++i) fresh[i] = Membros[i];
        Membros = std::move(fresh);
        Capacidade += 5;
    }
    // Order of arrival is kept and a repeated name is stored again.
    Membros[Quantidade++].Assign(membro);
}

void ConjuntoSOS::Libera()
{
    Membros.reset();
    Capacidade = 0;
    Quantidade = 0;
    Nome.Assign("");
}

void ListaSOS::Inicia()
{
    Quantidade = 0;
    for (auto& c : Conjuntos) c.reset();
}

void ListaSOS::Libera()
{
    for (auto& c : Conjuntos) c.reset();
    Quantidade = 0;
}

void AcrescentaMembroSOS(ListaSOS& list, const std::string& set, const std::string& membro)
{
    std::string name = CutName(set);
    // A missing set is created empty, and the second pass finds it and adds the member. The name
    // is cut beforehand because the stored one is; an uncut longer name would never match.
    for (;;) {
        for (int32_t k = 1; k <= list.Quantidade; ++k) {
            if (list[k].Nome.Equals(name.data(), static_cast<int>(name.size()))) {
                list[k].AcrescentaMembro(membro);
                return;
            }
        }
        if (list.Quantidade == ListaSOS::kMaxSets) throw ELpEngineError("Muitas SOS2 definidas " + name);
        ++list.Quantidade;
        list.Conjuntos[static_cast<std::size_t>(list.Quantidade - 1)] = std::make_unique<ConjuntoSOS>();
        list[list.Quantidade].Inicia(name);
    }
}

// ---------------------------------------------------------------- console

void sc::EscreveLinha(const std::string& texto)
{
    addmemo(Dono, texto);
}

void sc::ProcessaMensagens()
{
    // The flag is only ever raised here, so a later pump without a stop does not cancel an earlier
    // one.
    if (Dono.ProcessMessages()) *stop_ = true;
}

void sc::AnotaEPS(int32_t n)
{
    appendmemo(Dono, " [EPS " + InteiroTexto(n) + "] ");
}

void sc::AnotaRemoveEPS()
{
    appendmemo(Dono, " [REMOVE EPS] ");
}

void sc::CabecalhoNos()
{
    addmemo(Dono, "NaoInt  Vetor       Novo    Velho     Pseuda            OBJF");
}

void sc::Alerta()
{
    for (int i = 0; i < 3; ++i) Dono.Beep();
}

// ---------------------------------------------------------------- column store

Coluna* tcolumns::Arena::New()
{
    // Blocks never move once allocated, so the pointers in Colunas stay valid as the store grows.
    // Starting with used_ at kBlock makes the first call allocate.
    if (used_ == kBlock) {
        blocks_.push_back(std::make_unique<Coluna[]>(kBlock));
        used_ = 0;
    }
    return &blocks_.back()[used_++];
}

void tcolumns::Arena::Clear()
{
    blocks_.clear();
    used_ = kBlock;
}

tcolumns::tcolumns()
{
    Capacidade = 20;
    // Capacity 20 plus the places of columns -1 and 0. As Ultima starts at -2, the first column
    // added becomes -1 and the second 0.
    Colunas.resize(22);
    TabelaHash.Inicia(60);
    finder_.Clear(60);
}

tcolumns::~tcolumns() = default;

void tcolumns::ResetColumns()
{
    Colunas.clear();
    records_.Clear();
    Ultima = -2;
    Capacidade = 20;
    Colunas.resize(22);
    TabelaHash.Inicia(60);
    finder_.Clear(60);
    ++TableGeneration;
    // A new column may get the address and length of an old one; the moved count keeps RowSlots
    // from mistaking it for that one.
    ++EntryEdits;
}

int32_t tcolumns::LocalizaColuna(const std::string& nome, int tipo)
{
    std::string n = CutName(nome);
    int len = static_cast<int>(n.size());
    for (;;) {
        // Read anew on each pass, because a rebuild in AmpliaColunas puts the finder back in step.
        // An existing column is returned unchanged, whatever kind was asked for.
        const bool inStep = finder_.InStep();
        int32_t i = HashNome(TabelaHash.Tamanho, n.data(), len);
        if (inStep) {
            int32_t s = finder_.Find(n.data(), len, [this](int32_t slot) -> const ShortName& {
                return Col(TabelaHash[slot]).Nome;
            });
            if (s >= 0) return TabelaHash[s];
        } else {
            while (int32_t c = TabelaHash[i]) {
                if (Col(c).Nome.Equals(n.data(), len)) return c;
                if (++i == TabelaHash.Tamanho) i = 0;
            }
        }
        if (tipo == kLookupOnly) return 0;
        if (Ultima + 1 > kMaxColumns)
            throw ELpEngineError(EngineText("Erro Fatal\n\rNúmero de colunas é muito grande"));
        if (Ultima + 1 > Capacidade) {
            AmpliaColunas();
            continue;  // the table was rebuilt: find the slot anew
        }
        // Without the finder, the walk above has already left i at the empty slot; both ways
        // choose the same one.
        if (inStep) i = finder_.FirstEmpty(i);
        ++Ultima;
        Coluna* col = records_.New();
        col->Inicia(n, static_cast<uint8_t>(tipo));
        col->PosicaoHash = i;
        if (tipo >= kSlack && tipo <= kFreeRowLogical) MaiorNomeLinha = std::max(MaiorNomeLinha, len);
        MaiorNomeColuna = std::max(MaiorNomeColuna, len + 1);
        Colunas[static_cast<std::size_t>(Ultima + 1)] = col;
        TabelaHash[i] = Ultima;
        // Column 0 is entered with the value 0: its slot still reads as empty.
        if (inStep && Ultima != 0) {
            finder_.Fill(i);
            finder_.Add(n.data(), len, i);
        }
        return Ultima;
    }
}

void tcolumns::TrocaColunas(int32_t i, int32_t j)
{
    if (i == j) return;
    // A column moved to or from index 0 leaves or joins the table's entries
    // (index 0 reads as empty), which the finder does not follow.
    if (i == 0 || j == 0) finder_.Lose();
    Coluna& a = Col(i);
    Coluna& b = Col(j);
    // Each name stays in its slot and only the number there changes, so PosicaoHash and the finder
    // remain right. If column 3 sits in slot 7 and column 5 in slot 12, slot 7 then holds 5 and
    // slot 12 holds 3.
    std::swap(TabelaHash[a.PosicaoHash], TabelaHash[b.PosicaoHash]);
    std::swap(Colunas[static_cast<std::size_t>(i + 1)], Colunas[static_cast<std::size_t>(j + 1)]);
}

// The last column takes number i, which keeps the numbers without gaps; an index held for it is
// then out of date. Emptying a slot also cuts any probe run across it, so names beyond are reached
// again only after RefazTabela.
void tcolumns::RemoveColuna(int32_t i)
{
    ++EntryEdits;
    TrocaColunas(i, Ultima);
    finder_.Lose();
    TabelaHash[Col(Ultima).PosicaoHash] = 0;
    // Its record stays in the arena until the store is emptied; its entries go now.
    Colunas[static_cast<std::size_t>(Ultima + 1)]->ReplaceAll(0);
    Colunas[static_cast<std::size_t>(Ultima + 1)] = nullptr;
    --Ultima;
}

void tcolumns::RefazTabela()
{
    TabelaHash.Zera();
    finder_.Clear(TabelaHash.Tamanho);
    for (int32_t c = -1; c <= Ultima; ++c) {
        Coluna& col = Col(c);
        int32_t i = finder_.FirstEmpty(HashNome(TabelaHash.Tamanho, col.Nome.Data(), col.Nome.Length()));
        TabelaHash[i] = c;
        col.PosicaoHash = i;
        if (c != 0) {
            finder_.Fill(i);
            finder_.Add(col.Nome.Data(), col.Nome.Length(), i);
        }
    }
    ++TableGeneration;
}

void tcolumns::AmpliaColunas()
{
    int32_t n = std::min(2 * Capacidade, kMaxColumns);
    Colunas.resize(static_cast<std::size_t>(n) + 2);
    Capacidade = n;
    // Three slots per column keep runs short: capacity 20 becomes 40 with 120 slots. At the column
    // limit the cap leaves two per column, still enough for an empty slot to exist.
    TabelaHash.Inicia(std::min(3 * n, kMaxHashSlots));
    RefazTabela();
}

// An absent row and a stored zero both give 0. The entries have no order, so the whole column may
// be walked.
Extended tcolumns::CoeficienteColuna(int32_t linha, int32_t coluna) const
{
    for (const EntradaEsparsa& e : Col(coluna))
        if (e.Linha == linha) return e.Valor;
    return 0;
}

// Quicksort by ascending CustoReduzido, with equal values in no fixed order. Columns change their
// numbers, so indices into the range are stale afterwards. For costs 3, 1, 2 the pivot is 1: the
// first pass gives 1, 3, 2 and the call on the last two gives 1, 2, 3.
void tcolumns::OrdenaColunas(int32_t start, int32_t fim)
{
    // The pivot is held by value, since its column may be moved during the pass.
    Extended p = Col((start + fim) / 2).CustoReduzido;
    int32_t i = start, j = fim;
    do {
        while (i <= fim && Col(i).CustoReduzido < p) ++i;
        while (j >= start && Col(j).CustoReduzido > p) --j;
        if (j >= i) {
            TrocaColunas(i, j);
            ++i;
            --j;
        }
    } while (j >= i);
    if (start < j) OrdenaColunas(start, j);
    if (i < fim) OrdenaColunas(i, fim);
}
