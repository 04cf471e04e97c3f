// The records the engine builds its model from, the hashed column store at the
// root of the engine's class chain, the bound-change list and the SOS sets of
// the search, and the engine's console on the log page.
//
// Columns are numbered -1 ("RANGE": the rows' ranges), 0 ("RHS": the rows'
// right-hand sides) and 1 ... Ultima; rows 1 ... Quantidade. After the model is
// prepared the columns at 1 ... m are the basis, column i basic in row i.
#pragma once
#include "lpengine/LpHost.h"
#include "lpengine/util.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Limits of the stores.
constexpr int32_t kMaxColumns = 10000000;
constexpr int32_t kMaxRows = 10000000;
constexpr int32_t kMaxHashSlots = 20000000;
// The column kind that asks LocalizaColuna only to look up.
constexpr int kLookupOnly = 253;
// Bounds of this magnitude stand for no bound.
constexpr Extended kNoBound = 1e21L;
// The lower bound of a column unbounded below by the model's own word ("MI",
// or a lower bound at or past the infinity): just inside -kNoBound, so that
// the preparation's default lower bound, which replaces only -kNoBound
// itself, leaves it.
constexpr Extended kUnboundedBelow = -9.9e20L;
// A bound value whose magnitude reaches the infinity means no limit on its side.
inline Extended LowerBoundOf(Extended v) { return v >= kNoBound || v <= -kNoBound ? kUnboundedBelow : v; }
inline Extended UpperBoundOf(Extended v) { return v >= kNoBound || v <= -kNoBound ? kNoBound : v; }

// A model name: at most 25 bytes, compared byte for byte; a longer name is
// cut to its first 25 bytes when it is stored and when it is looked up.
class ShortName {
public:
    static constexpr int kMax = 25;
    ShortName() = default;
    explicit ShortName(const std::string& s) { Assign(s); }
    void Assign(const std::string& s)
    {
        len_ = static_cast<uint8_t>(s.size() > kMax ? kMax : s.size());
        std::memcpy(bytes_, s.data(), len_);
    }
    std::string Str() const { return std::string(bytes_, len_); }
    int Length() const { return len_; }
    const char* Data() const { return bytes_; }
    bool Equals(const char* p, int n) const { return n == len_ && std::memcmp(p, bytes_, len_) == 0; }
    bool operator==(const ShortName& o) const { return Equals(o.bytes_, o.len_); }

private:
    uint8_t len_ = 0;
    char bytes_[kMax] = {};
};

// The name cut to 25 bytes, as the stores keep it.
inline std::string CutName(const std::string& s)
{
    return s.size() > ShortName::kMax ? s.substr(0, ShortName::kMax) : s;
}

// An Extended kept in its 10 bytes, without the 6 bytes of padding that an
// Extended member takes: the model's columns and their entries are most of
// the engine's memory, and they hold nine values and one. The 10 bytes are
// the whole value, so every value is kept exactly. Each is followed by at
// least 6 bytes of its record, so that a check of a whole Extended's size at
// its address stays inside the record.
class PackedExtended {
public:
    PackedExtended() = default;
    PackedExtended(Extended x) { Set(x); }
    PackedExtended& operator=(Extended x)
    {
        Set(x);
        return *this;
    }
    operator Extended() const { return *At(); }

private:
    // A load reads the value's 10 bytes straight from the record. A store
    // copies exactly 10 bytes: an Extended written whole may be moved as 16,
    // over the field that follows.
    typedef Extended Unaligned __attribute__((aligned(1), may_alias));
    const Unaligned* At() const { return reinterpret_cast<const Unaligned*>(bytes_); }
    void Set(Extended x) { std::memcpy(bytes_, &x, sizeof bytes_); }
    unsigned char bytes_[10];
};
static_assert(sizeof(PackedExtended) == 10 && alignof(PackedExtended) == 1);

// One coefficient: its value and its row (1-based), in 16 bytes.
struct EntradaEsparsa {
    PackedExtended Valor;
    int32_t Linha;
};
static_assert(sizeof(EntradaEsparsa) == 16);

// Plain integer vector (the hash tables).
struct VetorInteiro {
    std::vector<int32_t> Itens;
    int32_t Tamanho = 0;
    void Inicia(int32_t n)
    {
        Itens.assign(static_cast<std::size_t>(n), 0);
        Tamanho = n;
    }
    void Zera() { std::fill(Itens.begin(), Itens.end(), 0); }
    void Libera()
    {
        Itens.clear();
        Itens.shrink_to_fit();
        Tamanho = 0;
    }
    int32_t& operator[](int32_t i) { return Itens[static_cast<std::size_t>(i)]; }
    int32_t operator[](int32_t i) const { return Itens[static_cast<std::size_t>(i)]; }
};

// True when x is +0 or -0: no Extended but a zero has a zero 64-bit
// significand (a normal value has its explicit leading bit set, a denormal,
// an infinity and a NaN some other bit). Told by an integer load, which is
// much cheaper than loading the 80-bit value for a comparison.
inline bool IsZero(const Extended& x)
{
    uint64_t significand;
    std::memcpy(&significand, &x, sizeof significand);
    return significand == 0;
}
// The sign bit of x.
inline bool SignBit(const Extended& x)
{
    uint16_t top;
    std::memcpy(&top, reinterpret_cast<const char*>(&x) + 8, sizeof top);
    return (top & 0x8000u) != 0;
}

// Plain Extended vector of one value per row, indexed 1 ... m.
struct VetorReal {
    std::vector<Extended> Itens;
    void Inicia(int32_t n) { Itens.assign(static_cast<std::size_t>(n) + 1, 0); }
    void Zera(int32_t n) { std::fill(Itens.begin(), Itens.begin() + n + 1, 0); }
    void Libera()
    {
        Itens.clear();
        Itens.shrink_to_fit();
    }
    Extended* Data() { return Itens.data(); }
    Extended& operator[](int32_t i) { return Itens[static_cast<std::size_t>(i)]; }
    Extended operator[](int32_t i) const { return Itens[static_cast<std::size_t>(i)]; }
};

// Column kinds (Tipo).
enum : uint8_t {
    kStructural = 0,  // also "RANGE" and "RHS"
    kSlack = 1,       // logical of an L row, +1
    kSurplus = 2,     // logical of a G row, -1
    kEqualLogical = 3,
    kFreeRowLogical = 4,
    kFreeStructural = 5,  // bound kind "FR"
};

// One column of the model: its coefficients (a sparse vector with at most
// one entry per row, in no particular order) and its bounds and solution.
struct Coluna {
    Coluna() = default;
    Coluna(const Coluna&) = delete;
    Coluna& operator=(const Coluna&) = delete;

    // What the simplex reads of every basic or priced column comes first.
    std::unique_ptr<EntradaEsparsa[]> Entradas;
    int32_t NumEntradas = 0;
    int8_t EstadoBase = -1;
    uint8_t Tipo = 0;
    uint8_t Integralidade = 0;  // 0 continuous, 1 integer, 2 semi-continuous
    uint8_t Elegivel = 1;
    PackedExtended Custo = 0;
    PackedExtended Inferior = 0;
    PackedExtended Superior = kNoBound;
    PackedExtended Valor = 0;
    PackedExtended CustoReduzido = 0;
    PackedExtended PseudoCustoCima = 0;
    PackedExtended PseudoCustoBaixo = 0;
    PackedExtended ValorInteiro = 0;
    PackedExtended CustoReduzidoInteiro = 0;
    // Entries allocated as the model sees them: 5 at creation, 5 more when
    // full. The array itself grows geometrically behind that count, from
    // one entry for a logical column and five for any other.
    int32_t Capacidade = 0;
    int32_t PosicaoHash = 0;
    ShortName Nome;

    void Inicia(const std::string& nome, uint8_t tipo);
    // Room for k more entries.
    void Amplia(int32_t k);
    // Appends an entry, growing by 5 when full.
    void Append(int32_t row, Extended value);
    // Removes entry i (0-based): the last entry takes its place.
    void Remove(int32_t i)
    {
        Entradas[i] = Entradas[NumEntradas - 1];
        --NumEntradas;
    }
    // Replaces every entry by n new ones (to be filled by the caller).
    void ReplaceAll(int32_t n);
    EntradaEsparsa* begin() { return Entradas.get(); }
    EntradaEsparsa* end() { return Entradas.get() + NumEntradas; }
    const EntradaEsparsa* begin() const { return Entradas.get(); }
    const EntradaEsparsa* end() const { return Entradas.get() + NumEntradas; }

private:
    int32_t allocated_ = 0;
    void Reserve(int32_t n);
};

// Where each row's entry stands in one column, for a column that is built
// entry by entry and already holds many (the right-hand sides, a dense
// column): a row's entry is found without walking the column. It follows the
// column it was last asked about, as AtribuiCoeficiente changes it; asked
// about another column, or about one whose entries changed in another way
// (the store's count EntryEdits moved, or the column's array or length
// differs), it is built anew from the column.
class RowSlots {
public:
    // The index of row r's entry in the column, -1 when it has none.
    int32_t Find(const Coluna& c, int32_t r, int32_t edits);
    // The column just appended an entry of row r.
    void Appended(const Coluna& c, int32_t r);
    // Row r's entry, at index i, was removed (the last entry took its place).
    void Removed(const Coluna& c, int32_t r, int32_t i);

private:
    struct Slot {
        uint32_t Stamp = 0;
        int32_t At = 0;
    };
    void Follow(const Coluna& c);
    std::vector<Slot> slots_;  // by row
    uint32_t stamp_ = 0;       // the slots of the column followed bear it
    const Coluna* column_ = nullptr;
    const EntradaEsparsa* entries_ = nullptr;
    int32_t count_ = -1;
    int32_t edits_ = -1;
};

// A lower bound above the upper bound: no value of the column satisfies both.
inline bool BoundsCross(const Coluna& c) { return c.Inferior > c.Superior + 1e-11L; }

// Slot of a name in a hash table of the given size.
int32_t HashNome(int32_t size, const char* nome, int length);

// Beside an open-addressing table of linear probing: where a name sits and
// which slot a new name takes, found without walking the probe runs (the
// table's own hash crowds similar names into long runs). It holds an index
// from each name to its slot and a forest of the filled slots in which each
// filled slot leads on to the empty one that ends its run.
//
// It follows a table whose slots only fill and whose names are all found
// where the walk would find them: entries entered with Fill and Add, moved
// between filled slots or renumbered in place. When the table changes in
// another way (a slot emptied, a name changed) its owner calls Lose and
// walks the runs itself until the next rebuild clears the finder again.
class SlotFinder {
public:
    // A table of that many slots, all empty.
    void Clear(int32_t slots);
    bool InStep() const { return inStep_; }
    void Lose() { inStep_ = false; }
    // The first empty slot from the given one on, wrapping at the end.
    int32_t FirstEmpty(int32_t slot);
    // The slot now holds an entry.
    void Fill(int32_t slot) { next_[static_cast<std::size_t>(slot)] = slot + 1; }
    // The slot entered for the name, -1 when none; nameAt(slot) gives the
    // name that the table holds at a slot.
    template <typename NameAt>
    int32_t Find(const char* p, int n, const NameAt& nameAt) const
    {
        if (names_.empty()) return -1;
        const uint32_t h = NameKey(p, n);
        const std::size_t mask = names_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Entry& e = names_[i];
            if (e.Slot < 0) return -1;
            if (e.Key == h && nameAt(e.Slot).Equals(p, n)) return e.Slot;
        }
    }
    // Enters the name at the slot.
    void Add(const char* p, int n, int32_t slot);

private:
    struct Entry {
        int32_t Slot = -1;
        uint32_t Key = 0;
    };
    static uint32_t NameKey(const char* p, int n);
    void Grow();
    std::vector<int32_t> next_;   // one per slot and one for the end: next_[s] == s, slot s empty
    std::vector<Entry> names_;    // a power of two in size, at most half full
    std::size_t count_ = 0;
    bool inStep_ = true;
};
inline int32_t HashNome(const VetorInteiro& table, const std::string& nome)
{
    std::string n = CutName(nome);
    return HashNome(table.Tamanho, n.data(), static_cast<int>(n.size()));
}

// One row: its name and kind, and what the basis inversion keeps of it.
struct Linha {
    ShortName Nome;
    int8_t Tipo = 0;            // 0 E, 1 G, -1 L, 2 N
    int32_t ContaEntradas = 1;  // 1 + every coefficient added to the row
    int32_t DicaEntradas = 5;   // size hint of the inversion's row lists
    int32_t PosicaoHash = 0;
    // The row's number when it was defined; it stays with the record when
    // rows are renumbered, so the inversion keys its row work data by it.
    int32_t Id = 0;

    void Inicia(const std::string& nome, char letra, int32_t position);
};

// Row kind of a letter E, G, L, N; false for any other letter.
bool RowKindOfLetter(char letter, int8_t& kind);

// The hashed row store.
struct TabelaLinhas {
    int32_t Capacidade = 0;
    int32_t Quantidade = 0;
    VetorInteiro TabelaHash;  // 1-based row numbers, 0 empty
    std::vector<std::unique_ptr<Linha>> Itens;  // row r in slot r - 1
    SlotFinder Finder;         // names and free slots of TabelaHash

    void Inicia();
    void Libera();
    Linha& operator[](int32_t r) { return *Itens[static_cast<std::size_t>(r - 1)]; }
    const Linha& operator[](int32_t r) const { return *Itens[static_cast<std::size_t>(r - 1)]; }
};

// The number (from 1) of the row with that name, 0 when there is none.
int32_t LocalizaLinha(const TabelaLinhas& table, const std::string& nome);

// A list of sparse vectors kept packed: the engine's product-form inverse.
// Vector k (1 ... Quantidade) has Comprimento(k) entries from Inicio(k) on in
// the two entry arrays; its first entry is its pivot. Between reinversions
// the vectors lie in the arrays in their own order, so cutting the list back
// only shortens the arrays.
struct ListaVetores {
    int32_t Quantidade = 0;
    int32_t Capacidade = 0;
    int32_t TotalEntradas = 0;
    int32_t TotalBytes = 0;

    std::vector<int32_t> Rows;   // entry rows
    std::vector<Extended> Values;  // entry values
    int32_t Inicio(int32_t k) const { return starts_[static_cast<std::size_t>(k)]; }
    int32_t Comprimento(int32_t k) const { return lengths_[static_cast<std::size_t>(k)]; }

    void Inicia(int32_t n);
    // Frees the vectors after number k.
    void Trunca(int32_t k);
    void Libera();

    // Starts vector Quantidade + 1 at the end of the arrays, or, with a
    // number, vector k of the numbers kept free (filled out of order).
    void BeginVector();
    void BeginVector(int32_t k);
    void AddEntry(int32_t row, Extended value)
    {
        Rows.push_back(row);
        Values.push_back(value);
    }
    // Ends the vector begun last: its length and TotalEntradas follow.
    void EndVector();
    // Puts the vectors back in their own order in the arrays.
    void Compact();
    // Sets the count of vectors without touching their contents (numbers kept free).
    void SetCount(int32_t n);

private:
    std::vector<int32_t> starts_{0};
    std::vector<int32_t> lengths_{0};
    int32_t open_ = 0;  // the vector begun last
    bool inOrder_ = true;
    void Grow(int32_t k);
};

// One bound change of the search.
struct MudancaLimite {
    int32_t PosicaoHash = 0;
    int32_t NovoLimite = 0;
    Extended LimiteAnterior = 0;
    uint8_t NoSuperior = 0;
};

// The bound list is full: the search ends its work.
class ELpBoundListFull : public ELpEngineError {
public:
    using ELpEngineError::ELpEngineError;
};

// The bound changes of the search, in 11 blocks of 3,368 entries numbered
// from 1; an entry never moves once written.
struct ListaLimites {
    static constexpr int32_t kBlockSize = 3368;
    static constexpr int32_t kBlockCount = 11;
    std::array<std::unique_ptr<MudancaLimite[]>, kBlockCount> Blocos;
    int32_t UltimoBloco = -1;
    int32_t Quantidade = 0;

    void Inicia();
    int32_t Acrescenta(const MudancaLimite& m);
    int32_t AcrescentaUnico(const MudancaLimite& m);
    MudancaLimite Le(int32_t n) const;
    void Libera();
};

// The branch-and-bound block of the engine.
struct EstadoRamificacao {
    ListaLimites Bounds;
    int32_t NosAbertos = 0;
    int32_t EstimativasIniciais = 0;
    int32_t CapacidadeRamos = 0;
    int32_t ContadorRamificacao = 0;
    int32_t NumRamos = 0;
    Extended ObjetivoRaiz = 0;
    Extended ObjetivoAnterior = 0;
    Extended ObjetivoNo = 0;
    Extended CorteSuperior = 0;
    Extended CorteInferior = 0;
    int32_t NoUltimaMelhora = 0;
    int32_t NosDescartados = 0;
    int32_t NosCriados = 0;
    int32_t LimiteNos = 0;
    uint8_t NoPodado = 0;
    uint8_t AvaliaPseudoCustos = 0;
    uint8_t TemSolucaoInteira = 0;

    void Inicia();
    void Libera() { Bounds.Libera(); }
};

// One special ordered set: a name and its member names in the order added.
struct ConjuntoSOS {
    int32_t Capacidade = 0;
    int32_t Quantidade = 0;
    ShortName Nome;
    std::unique_ptr<ShortName[]> Membros;

    void Inicia(const std::string& nome);
    void AcrescentaMembro(const std::string& membro);
    void Libera();
};

// The SOS sets of the model, at most 100.
struct ListaSOS {
    static constexpr int32_t kMaxSets = 100;
    int32_t Quantidade = 0;
    std::array<std::unique_ptr<ConjuntoSOS>, kMaxSets> Conjuntos;  // set k in slot k - 1

    void Inicia();
    void Libera();
    ConjuntoSOS& operator[](int32_t k) { return *Conjuntos[static_cast<std::size_t>(k - 1)]; }
};

// Adds a member to the named set, creating the set when it is new.
void AcrescentaMembroSOS(ListaSOS& list, const std::string& set, const std::string& membro);

// The engine's console: every log line of the engine goes through it to the
// host's log page, as do its pumps and its alert.
class sc {
public:
    // A stop that the host reports during a pump sets the flag (the
    // engine's `Erro`).
    sc(LpHost& owner, bool& stopRequest) : Dono(owner), stop_(&stopRequest) {}

    // A scratch line in which callers compose a log line piece by piece.
    std::string Texto;
    LpHost& Dono;

    void EscreveLinha(const std::string& texto);
    // The engine's only pump: the host's ProcessMessages. Its answer, the
    // one interrupt of the operation (the window's run control), is the only
    // road by which the user's stop reaches the engine.
    void ProcessaMensagens();
    void AnotaEPS(int32_t n);
    void AnotaRemoveEPS();
    void CabecalhoNos();
    void Alerta();

private:
    bool* stop_;
};

// The hashed store of every column of the model, addressed by name and by index.
class tcolumns {
public:
    tcolumns();
    virtual ~tcolumns();
    tcolumns(const tcolumns&) = delete;
    tcolumns& operator=(const tcolumns&) = delete;

    VetorInteiro TabelaHash;  // column indices, 0 = empty
    int32_t Capacidade = 20;
    int32_t Ultima = -2;
    std::vector<Coluna*> Colunas;  // column k in slot k + 1, records of the arena below
    // Longest logical-column name, and the longest name + 1 over all columns.
    int32_t MaiorNomeLinha = 0;
    int32_t MaiorNomeColuna = 0;
    // Counts the rebuilds of the hash table, which may move columns to
    // other slots (basis snapshots check it).
    int32_t TableGeneration = 0;
    // Counts the changes of columns' entries made otherwise than by
    // AtribuiCoeficiente (rows renumbered, entries replaced or dropped in
    // place, the store emptied); RowSlots follow it.
    int32_t EntryEdits = 0;

    // The column records, allocated in blocks in the order the columns are
    // made (the logical columns of the rows lie together, in row order, as
    // the basis that the simplex walks at every iteration takes them), and
    // freed with the store.
    class Arena {
    public:
        Coluna* New();
        void Clear();

    private:
        static constexpr int32_t kBlock = 4096;
        std::vector<std::unique_ptr<Coluna[]>> blocks_;
        int32_t used_ = kBlock;  // records taken from the last block
    };

    Coluna& Col(int32_t k) { return *Colunas[static_cast<std::size_t>(k + 1)]; }
    const Coluna& Col(int32_t k) const { return *Colunas[static_cast<std::size_t>(k + 1)]; }
    // Asks the processor for the record of column k (and, with entries, for
    // its first entries) ahead of a loop over the columns; k past the last
    // column asks nothing. The records lie wherever they were allocated, and
    // a loop over thousands of them waits on memory otherwise.
    void Prefetch(int32_t k) const
    {
        if (k <= Ultima) Ask(Colunas[static_cast<std::size_t>(k + 1)]);
    }
    void PrefetchEntries(int32_t k) const
    {
        if (k <= Ultima) Ask(Colunas[static_cast<std::size_t>(k + 1)]->Entradas.get());
    }
    // The processor's prefetch of the line at p (which never faults). Written
    // out, for the compiler drops its builtin where the address is loaded.
    static void Ask(const void* p) { asm volatile("prefetcht0 (%0)" : : "r"(p)); }

    // Index of the named column; none: 0 for kind 253, else a new column.
    int32_t LocalizaColuna(const std::string& nome, int tipo);
    void TrocaColunas(int32_t i, int32_t j);
    void RemoveColuna(int32_t i);
    void RefazTabela();
    void AmpliaColunas();
    Extended CoeficienteColuna(int32_t linha, int32_t coluna) const;
    Extended CoeficienteRange(int32_t linha) const { return CoeficienteColuna(linha, -1); }
    void OrdenaColunas(int32_t start, int32_t fim);

    // Values by column name; an unknown name adds a column (kind 0).
    Extended ValorColuna(const std::string& nome) { return Col(LocalizaColuna(nome, 0)).Valor; }
    Extended CustoReduzidoColuna(const std::string& nome) { return Col(LocalizaColuna(nome, 0)).CustoReduzido; }
    Extended ValorInteiroColuna(const std::string& nome) { return Col(LocalizaColuna(nome, 0)).ValorInteiro; }
    Extended CustoReduzidoInteiroColuna(const std::string& nome)
    {
        return Col(LocalizaColuna(nome, 0)).CustoReduzidoInteiro;
    }
    // The same values of a row's logical column, which bears the row's name.
    Extended FolgaLinha(const std::string& nome) { return ValorColuna(nome); }
    Extended PrecoDualLinha(const std::string& nome) { return CustoReduzidoColuna(nome); }
    Extended FolgaInteiraLinha(const std::string& nome) { return ValorInteiroColuna(nome); }
    Extended PrecoDualInteiroLinha(const std::string& nome) { return CustoReduzidoInteiroColuna(nome); }

protected:
    // Empties the store back to capacity 20 and a table of 60 slots.
    void ResetColumns();

private:
    SlotFinder finder_;  // names and free slots of TabelaHash
    Arena records_;
};
