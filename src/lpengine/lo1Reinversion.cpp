// Reinversion of the basis: rebuilds the product-form inverse of the columns
// at 1 ... m from scratch. The basis is brought, by exchanging basis columns
// and renumbering rows, into block lower-triangular form:
//   1 ... q-1    row singletons (phase 1, logged "Parte 1")
//   q ... u      the bump, the only block that needs arithmetic (phases 4, 5)
//   u+1 ... p    column singletons (phase 2)
//   p+1 ... m    columns of a single entry, each in its own row
// Columns that make the basis singular are replaced, so the result is always
// a nonsingular basis. Rows are renumbered physically, so afterwards the
// column at position i has its pivot in row i.
#include "lpengine/lo1.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Extended kPivotMargin = 1e-11L;  // a later candidate must beat the best by this

}  // namespace

// The work data of one reinversion. Row work data are keyed by the row
// record's Id, which moves with the record when rows are renumbered.
struct Reinversion {
    tlp1& e;
    int32_t m;
    int32_t p = 0, q = 1, u = 0;
    int32_t pos = 0, rowpos = 0;
    int32_t singulares = 0;
    std::vector<int32_t> marca;  // flags by row, then counts by position
    std::vector<int32_t> conta;  // by basis position

    // The entries of the columns that follow the row exchanges as they are
    // made (the ranges, the right-hand sides and the basis): by row id,
    // those of the basis when the exchanges begin, and a list per row id of
    // those of the columns that enter the basis later.
    std::vector<int32_t> colRefStart;  // by row id, size rows + 2
    std::vector<int32_t*> colRefs;
    std::vector<int32_t> lateRefHead;  // by row id, -1 none
    std::vector<int32_t> lateRefNext;
    std::vector<int32_t*> lateRefs;
    // Every other column is renumbered once, when the exchanges are over:
    // the number now of each row by its number when they began, and back.
    std::vector<int32_t> nowOf, wasAt;
    // The columns outside the basis that follow the exchanges all the same:
    // basis columns that a logical column replaced.
    std::vector<const Coluna*> outside;
    bool exchanged = false;
    // The entries of the bump etas in a row: a list per row id.
    std::vector<int32_t> etaRefHead;  // by row id, -1 none
    std::vector<int32_t> etaRefNext;
    std::vector<int32_t> etaRefPos;  // position in the eta arrays

    // The active submatrix by rows: kernel columns not yet pivoted.
    std::vector<int32_t> rowStart, rowCount;  // by row id
    std::vector<int32_t> reEntry;             // entry number within its column
    std::vector<int32_t> reCol;               // basis position of its column
    std::vector<Extended> reVal;
    // For each kernel position, the index in its row's list of each entry.
    std::vector<int32_t> posStart;  // by basis position
    std::vector<int32_t> posArr;

    explicit Reinversion(tlp1& engine) : e(engine), m(engine.Linhas.Quantidade) {}

    int32_t Id(int32_t r) const { return e.Linhas[r].Id; }
    bool Silent() const { return e.Silencioso; }
    void Progress(const std::string& piece)
    {
        if (Silent()) return;
        e.Console.Texto = Clip255(e.Console.Texto + piece);
        e.Console.ProcessaMensagens();
    }

    bool SingleEntryStep();
    void BuildColumnRefs();
    bool Follows(int32_t c) const;
    void Follow(int32_t c);
    void RenumberTheOthers();
    void SortByRow(int32_t lo, int32_t hi);
    void RowSingletons();
    void ColumnSingletons();
    void OrderBump();
    void FactorBump();
    void BuildActiveRows();

    void RemoveActive(int32_t c);
    void ExchangeColumns(int32_t a, int32_t b);
    void ExchangeRows(int32_t a, int32_t b);
    void ChooseColumn(int32_t& k);
    void PlaceRows(int32_t position);
    void PlaceColumn(int32_t c);
    void RecordEtaRefs(int32_t begin, int32_t end);
};

bool tlp1::Reinverte()
{
    OperationScope scope(*this);
    EnsureWorkVectors();
    int32_t m = Linhas.Quantidade;
    for (int32_t i = 1; i <= m; ++i)
        if (Col(i).NumEntradas == 0)
            Console.EscreveLinha("COL " + Col(i).Nome.Str() + EngineText(" não tem nenhuma entrada"));
    if (!Silencioso) {
        Console.Texto = EngineText("Inversão ");
        Console.ProcessaMensagens();
    }
    MenorPivo = 1e21L;
    Extended t0 = Dono.Relogio();
    const int64_t w0 = WorkDone;
    ++NumInversoes;
    ArquivoEta.Trunca(0);

    Reinversion r(*this);
    if (!r.SingleEntryStep()) {
        Console.EscreveLinha("Matriz inteira procurada");
        Erro = true;
        RequestRelease();
        return false;
    }
    r.RowSingletons();
    r.u = r.p;
    r.ColumnSingletons();
    r.Progress(InteiroTexto(r.u) + " Parte 3");
    ArquivoEta.SetCount(r.q - 1);  // numbers 1 ... q-1 kept for phase 1
    r.Progress(" PARTE 4");
    r.OrderBump();
    r.FactorBump();
    // Phase 1's columns as they stand, in the numbers kept for them.
    for (int32_t j = 1; j <= r.q - 1; ++j) CopyColumnEta(j, j);
    r.Progress(" Parte 6");
    // Phase 2's columns as they stand.
    for (int32_t j = r.u + 1; j <= r.p; ++j) EtaDaColuna(j);
    // Single-entry columns whose coefficient is not 1.
    for (int32_t j = r.p + 1; j <= m; ++j) {
        Extended a = Col(j).Entradas[0].Valor;
        if (a != 1) {
            ArquivoEta.BeginVector();
            ArquivoEta.AddEntry(j, 1 / a);
            ArquivoEta.EndVector();
            MenorPivo = MinReal(std::fabs(a), MenorPivo);
        }
    }
    ArquivoEta.Compact();
    if (HaColunasLivres) {
        for (int32_t i = 1; i <= m; ++i) {
            Coluna& c = Col(i);
            if (c.Tipo == kFreeStructural) {
                c.Superior = kNoBound;
                c.Inferior = -kNoBound;
            }
        }
    }
    CalculaSolucaoBasica();
    ValorObjetivo = -SolucaoBasica[m];
    CalculaPrecos();
    InstanteInversao = Dono.Relogio();
    DuracaoInversao = MaxReal(1.0L / 18, InstanteInversao - t0);
    // The symbolic steps pass over the basis' entries a few times besides
    // the arithmetic counted as it runs.
    int64_t entries = 0;
    for (int32_t i = 1; i <= m; ++i) entries += Col(i).NumEntradas;
    WorkDone += 4 * entries + m;
    InversionWork = std::max(WorkDone - w0, MinimumInversionWork);
    WorkAtInversion = WorkDone;
    IteracoesDesdeInversao = 0;
    ArquivoEta.TotalBytes = 14 * ArquivoEta.TotalEntradas + 12 * m;
    if (!Silencioso) Console.ProcessaMensagens();
    return true;
}

// Moves the columns of one entry to the end of the basis, replaces one of two
// such columns in the same row by a nonbasic column until no two share a row,
// then renumbers rows so that each of them has its entry in its own row.
// False when no nonbasic column is left to replace a duplicate.
bool Reinversion::SingleEntryStep()
{
    singulares = 0;
    Progress("PERDAS ");
    int32_t obj = LocalizaLinha(e.Linhas, e.NomeObjetivo);
    if (obj != 0 && obj != m) e.TrocaLinhas(obj, m);
    int32_t proxima = m + 1;
    marca.assign(static_cast<std::size_t>(m) + 1, 0);
    for (;;) {
        p = m;
        for (int32_t j = m; j >= 1; --j) {
            if (e.Col(j).NumEntradas == 1) {
                if (j != p) e.TrocaColunas(j, p);
                --p;
            }
        }
        SortByRow(p + 1, m);
        std::fill(marca.begin(), marca.end(), 0);
        int32_t k = 0;
        for (int32_t j = m; j >= p + 1; --j) {
            int32_t r = e.Col(j).Entradas[0].Linha;
            if (marca[static_cast<std::size_t>(r)] == 0) {
                marca[static_cast<std::size_t>(r)] = 1;
            } else {
                k = j;
                break;
            }
        }
        if (k == 0) break;
        if (!Silent() && ++singulares % 10 == 0) e.Console.EscreveLinha(". ");
        ++proxima;
        if (proxima > e.Ultima) return false;
        if (e.Col(k).Tipo != kFreeRowLogical) {
            e.TrocaColunas(proxima, k);
        } else {
            int32_t row = e.Col(k).Entradas[0].Linha;
            int32_t l = k;
            for (int32_t i = k + 1; i <= m; ++i) {
                if (e.Col(i).Entradas[0].Linha == row && e.Col(i).Tipo != kFreeRowLogical) {
                    l = i;
                    break;
                }
            }
            e.TrocaColunas(proxima, l);
        }
    }
    BuildColumnRefs();
    // Rows p+1 ... m without a single-entry column take the rows of the
    // lowest single-entry columns.
    int32_t k = p + 1;
    for (int32_t r = m; r >= p + 1; --r) {
        if (marca[static_cast<std::size_t>(r)] != 0) continue;
        int32_t s = e.Col(k).Entradas[0].Linha;
        ExchangeRows(r, s);
        std::swap(marca[static_cast<std::size_t>(r)], marca[static_cast<std::size_t>(s)]);
        ++k;
    }
    SortByRow(p + 1, m);
    return true;
}

void Reinversion::BuildColumnRefs()
{
    int32_t rows = e.Linhas.Quantidade;
    colRefStart.assign(static_cast<std::size_t>(rows) + 2, 0);
    for (int32_t c = -1; c <= m; ++c)
        for (const EntradaEsparsa& x : e.Col(c)) ++colRefStart[static_cast<std::size_t>(Id(x.Linha)) + 1];
    for (int32_t id = 1; id <= rows + 1; ++id)
        colRefStart[static_cast<std::size_t>(id)] += colRefStart[static_cast<std::size_t>(id) - 1];
    colRefs.assign(static_cast<std::size_t>(colRefStart[static_cast<std::size_t>(rows) + 1]), nullptr);
    std::vector<int32_t> fill(colRefStart.begin(), colRefStart.end());
    for (int32_t c = -1; c <= m; ++c)
        for (EntradaEsparsa& x : e.Col(c)) colRefs[static_cast<std::size_t>(fill[static_cast<std::size_t>(Id(x.Linha))]++)] = &x.Linha;
    lateRefHead.assign(static_cast<std::size_t>(rows) + 1, -1);
    lateRefNext.clear();
    lateRefs.clear();
    outside.clear();
    nowOf.resize(static_cast<std::size_t>(rows) + 1);
    for (int32_t r = 0; r <= rows; ++r) nowOf[static_cast<std::size_t>(r)] = r;
    wasAt = nowOf;
    exchanged = false;
    etaRefHead.assign(static_cast<std::size_t>(rows) + 1, -1);
    etaRefNext.clear();
    etaRefPos.clear();
}

// The column at that position follows the exchanges: the basis does, and
// the basis columns moved out since.
bool Reinversion::Follows(int32_t c) const
{
    if (c <= m) return true;
    const Coluna* col = &e.Col(c);
    return std::find(outside.begin(), outside.end(), col) != outside.end();
}

// A column that enters the basis after the exchanges began: its entries
// take the rows' numbers now and follow the exchanges from here on.
void Reinversion::Follow(int32_t c)
{
    if (Follows(c)) return;
    for (EntradaEsparsa& x : e.Col(c)) {
        x.Linha = nowOf[static_cast<std::size_t>(x.Linha)];
        const auto id = static_cast<std::size_t>(Id(x.Linha));
        lateRefs.push_back(&x.Linha);
        lateRefNext.push_back(lateRefHead[id]);
        lateRefHead[id] = static_cast<int32_t>(lateRefs.size()) - 1;
    }
}

// The exchanges are over: the columns that did not follow them take the
// rows' final numbers.
void Reinversion::RenumberTheOthers()
{
    if (exchanged) {
        const int32_t* now = nowOf.data();
        std::sort(outside.begin(), outside.end());
        for (int32_t c = m + 1; c <= e.Ultima; ++c) {
            e.Prefetch(c + 16);
            e.PrefetchEntries(c + 8);
            if (!outside.empty() && std::binary_search(outside.begin(), outside.end(), &e.Col(c))) continue;
            for (EntradaEsparsa& x : e.Col(c)) x.Linha = now[x.Linha];
        }
    }
    nowOf.clear();
    wasAt.clear();
    outside.clear();
    lateRefHead.clear();
    lateRefNext.clear();
    lateRefs.clear();
}

void Reinversion::ExchangeRows(int32_t a, int32_t b)
{
    if (a == b) return;
    ++e.EntryEdits;
    Linha& la = e.Linhas[a];
    Linha& lb = e.Linhas[b];
    std::swap(e.Linhas.TabelaHash[la.PosicaoHash], e.Linhas.TabelaHash[lb.PosicaoHash]);
    auto renumber = [&](int32_t id, int32_t to) {
        for (int32_t i = colRefStart[static_cast<std::size_t>(id)]; i < colRefStart[static_cast<std::size_t>(id) + 1]; ++i)
            *colRefs[static_cast<std::size_t>(i)] = to;
        for (int32_t i = lateRefHead[static_cast<std::size_t>(id)]; i >= 0; i = lateRefNext[static_cast<std::size_t>(i)])
            *lateRefs[static_cast<std::size_t>(i)] = to;
        for (int32_t i = etaRefHead[static_cast<std::size_t>(id)]; i >= 0; i = etaRefNext[static_cast<std::size_t>(i)])
            e.ArquivoEta.Rows[static_cast<std::size_t>(etaRefPos[static_cast<std::size_t>(i)])] = to;
    };
    renumber(la.Id, b);
    renumber(lb.Id, a);
    const int32_t wa = wasAt[static_cast<std::size_t>(a)], wb = wasAt[static_cast<std::size_t>(b)];
    nowOf[static_cast<std::size_t>(wa)] = b;
    nowOf[static_cast<std::size_t>(wb)] = a;
    std::swap(wasAt[static_cast<std::size_t>(a)], wasAt[static_cast<std::size_t>(b)]);
    exchanged = true;
    std::swap(e.Linhas.Itens[static_cast<std::size_t>(a - 1)], e.Linhas.Itens[static_cast<std::size_t>(b - 1)]);
}

// Sorts the positions by the row of each column's first entry.
void Reinversion::SortByRow(int32_t lo, int32_t hi)
{
    e.SortPositions(lo, hi, [&](int32_t j) { return e.Col(j).Entradas[0].Linha; }, [](int32_t, int32_t) {});
}

// The kernel (positions 1 ... p) by rows, with back references.
void Reinversion::BuildActiveRows()
{
    int32_t rows = e.Linhas.Quantidade;
    rowStart.assign(static_cast<std::size_t>(rows) + 2, 0);
    rowCount.assign(static_cast<std::size_t>(rows) + 1, 0);
    posStart.assign(static_cast<std::size_t>(m) + 1, 0);
    int32_t total = 0;
    for (int32_t c = 1; c <= p; ++c) {
        posStart[static_cast<std::size_t>(c)] = total;
        for (const EntradaEsparsa& x : e.Col(c)) ++rowStart[static_cast<std::size_t>(Id(x.Linha)) + 1];
        total += e.Col(c).NumEntradas;
    }
    for (int32_t id = 1; id <= rows + 1; ++id)
        rowStart[static_cast<std::size_t>(id)] += rowStart[static_cast<std::size_t>(id) - 1];
    reEntry.assign(static_cast<std::size_t>(total), 0);
    reCol.assign(static_cast<std::size_t>(total), 0);
    reVal.assign(static_cast<std::size_t>(total), 0);
    posArr.assign(static_cast<std::size_t>(total), 0);
    for (int32_t c = 1; c <= p; ++c) {
        const Coluna& col = e.Col(c);
        for (int32_t j = 0; j < col.NumEntradas; ++j) {
            int32_t id = Id(col.Entradas[j].Linha);
            int32_t idx = rowStart[static_cast<std::size_t>(id)] + rowCount[static_cast<std::size_t>(id)]++;
            reEntry[static_cast<std::size_t>(idx)] = j;
            reCol[static_cast<std::size_t>(idx)] = c;
            reVal[static_cast<std::size_t>(idx)] = col.Entradas[j].Valor;
            posArr[static_cast<std::size_t>(posStart[static_cast<std::size_t>(c)] + j)] = idx;
        }
    }
    for (int32_t r = 1; r <= rows; ++r) e.Linhas[r].DicaEntradas = rowCount[static_cast<std::size_t>(Id(r))];
}

// Takes column c out of the active submatrix: in each of its rows the last
// active entry takes the place of the column's entry.
void Reinversion::RemoveActive(int32_t c)
{
    const Coluna& col = e.Col(c);
    for (int32_t j = 0; j < col.NumEntradas; ++j) {
        int32_t id = Id(col.Entradas[j].Linha);
        int32_t idx = posArr[static_cast<std::size_t>(posStart[static_cast<std::size_t>(c)] + j)];
        int32_t last = rowStart[static_cast<std::size_t>(id)] + --rowCount[static_cast<std::size_t>(id)];
        if (idx != last) {
            reEntry[static_cast<std::size_t>(idx)] = reEntry[static_cast<std::size_t>(last)];
            reCol[static_cast<std::size_t>(idx)] = reCol[static_cast<std::size_t>(last)];
            reVal[static_cast<std::size_t>(idx)] = reVal[static_cast<std::size_t>(last)];
            posArr[static_cast<std::size_t>(posStart[static_cast<std::size_t>(reCol[static_cast<std::size_t>(idx)])] +
                                            reEntry[static_cast<std::size_t>(idx)])] = idx;
        }
    }
}

// Exchanges the basis positions a (still active) and b (already taken out):
// a's active entries are relabelled as b's before the columns change places.
void Reinversion::ExchangeColumns(int32_t a, int32_t b)
{
    const Coluna& col = e.Col(a);
    for (int32_t j = 0; j < col.NumEntradas; ++j)
        reCol[static_cast<std::size_t>(posArr[static_cast<std::size_t>(posStart[static_cast<std::size_t>(a)] + j)])] = b;
    e.TrocaColunas(a, b);
    std::swap(posStart[static_cast<std::size_t>(a)], posStart[static_cast<std::size_t>(b)]);
}

// Phase 1: row singletons, taken from the front.
void Reinversion::RowSingletons()
{
    Progress(InteiroTexto(p) + " Parte 1 ");
    BuildActiveRows();
    q = 1;
    for (int32_t i = 1; i <= p; ++i) {
        Extended thr = e.ToleranciaPivo;
        int32_t piv = 0, col = 0;
        for (int32_t r = i; r <= p; ++r) {
            int32_t id = Id(r);
            if (rowCount[static_cast<std::size_t>(id)] != 1) continue;
            int32_t idx = rowStart[static_cast<std::size_t>(id)];
            Extended a = std::fabs(reVal[static_cast<std::size_t>(idx)]);
            if (a > thr) {
                thr = a + kPivotMargin;
                piv = r;
                col = reCol[static_cast<std::size_t>(idx)];
                if (r == i) break;
            }
        }
        if (piv == 0) break;
        RemoveActive(col);
        if (col != i) ExchangeColumns(i, col);
        ExchangeRows(piv, i);
        ++q;
    }
}

// Phase 2: column singletons of the rest, taken from the back.
void Reinversion::ColumnSingletons()
{
    Progress(InteiroTexto(q) + " Parte 2 ");
    std::fill(marca.begin(), marca.end(), 0);
    for (int32_t c = q; c <= p; ++c) {
        int32_t n = 0;
        for (const EntradaEsparsa& x : e.Col(c))
            if (x.Linha <= p) ++n;
        marca[static_cast<std::size_t>(c)] = n;
    }
    for (int32_t times = p - q + 1; times > 0; --times) {
        Extended thr = e.ToleranciaPivo;
        int32_t best = 0, linha = 0;
        for (int32_t c = u; c >= q; --c) {
            if (marca[static_cast<std::size_t>(c)] != 1) continue;
            for (const EntradaEsparsa& x : e.Col(c)) {
                if (x.Linha <= u && std::fabs(x.Valor) > thr) {
                    thr = std::fabs(x.Valor) + kPivotMargin;
                    linha = x.Linha;
                    best = c;
                }
            }
        }
        if (best == 0) break;
        RemoveActive(best);
        int32_t id = Id(linha);
        for (int32_t i = rowStart[static_cast<std::size_t>(id)];
             i < rowStart[static_cast<std::size_t>(id)] + rowCount[static_cast<std::size_t>(id)]; ++i)
            --marca[static_cast<std::size_t>(reCol[static_cast<std::size_t>(i)])];
        if (u != best) {
            ExchangeColumns(u, best);
            std::swap(marca[static_cast<std::size_t>(u)], marca[static_cast<std::size_t>(best)]);
        }
        ExchangeRows(linha, u);
        --u;
    }
}

// Moves to the next row positions the rows of the column at `position` that
// have no active entries left.
void Reinversion::PlaceRows(int32_t position)
{
    const Coluna& col = e.Col(position);
    for (int32_t j = 0; j < col.NumEntradas; ++j) {
        int32_t r = col.Entradas[j].Linha;
        if (rowpos < r && r <= u && rowCount[static_cast<std::size_t>(Id(r))] == 0) {
            ExchangeRows(rowpos, r);
            ++rowpos;
        }
    }
}

// Puts the (already chosen) column c at the next column position.
void Reinversion::PlaceColumn(int32_t c)
{
    RemoveActive(c);
    if (c != pos) {
        ExchangeColumns(pos, c);
        std::swap(conta[static_cast<std::size_t>(pos)], conta[static_cast<std::size_t>(c)]);
    }
    PlaceRows(pos);
    ++pos;
}

// Chooses the next bump column: most entries in rows with 1 ... k active
// entries, then the most entries in the bump's rows, then the first.
void Reinversion::ChooseColumn(int32_t& k)
{
    int32_t chosen = pos;
    if (pos == u) {
        k = 1;
    } else {
        int32_t bestScore = -1, bestCount = -1;
        for (int32_t c = pos; c <= u; ++c) {
            int32_t s = 0;
            for (const EntradaEsparsa& x : e.Col(c)) {
                if (x.Linha > u) continue;
                int32_t n = rowCount[static_cast<std::size_t>(Id(x.Linha))];
                if (n >= 1 && n <= k) ++s;
            }
            int32_t ct = conta[static_cast<std::size_t>(c)];
            if (s > bestScore || (s == bestScore && ct > bestCount)) {
                bestScore = s;
                bestCount = ct;
                chosen = c;
            }
        }
    }
    PlaceColumn(chosen);
}

// Phase 4: orders the bump q ... u so that its factors stay sparse.
void Reinversion::OrderBump()
{
    if (q > u) return;
    conta.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int32_t c = q; c <= u; ++c) {
        int32_t n = 0;
        for (const EntradaEsparsa& x : e.Col(c))
            if (x.Linha <= u) ++n;
        conta[static_cast<std::size_t>(c)] = n;
    }
    pos = q;
    rowpos = q;
    // Smallest active count of at least 1 among rows rowpos ... u, how many
    // rows have it and the first of them; 0 when there is none.
    auto smallest = [&](int32_t& quantas, int32_t& row) {
        int32_t menor = 0;
        quantas = 0;
        for (int32_t r = rowpos; r <= u; ++r) {
            int32_t n = rowCount[static_cast<std::size_t>(Id(r))];
            if (n < 1) continue;
            if (menor == 0 || n < menor) {
                menor = n;
                quantas = 1;
                row = r;
            } else if (n == menor) {
                ++quantas;
            }
        }
        return menor;
    };
    while (pos <= u) {
        int32_t quantas = 0, row = 0;
        int32_t k = smallest(quantas, row);
        if (k == 0) break;
        ChooseColumn(k);
        while (pos <= u) {
            int32_t menor = smallest(quantas, row);
            if (menor == 0 || menor > 1) break;
            if (quantas == 1) {
                PlaceColumn(reCol[static_cast<std::size_t>(rowStart[static_cast<std::size_t>(Id(row))])]);
            } else {
                k = 1;
                ChooseColumn(k);
            }
        }
    }
    rowStart.clear();
    rowCount.clear();
    reEntry.clear();
    reCol.clear();
    reVal.clear();
    posStart.clear();
    posArr.clear();
}

void Reinversion::RecordEtaRefs(int32_t begin, int32_t end)
{
    for (int32_t i = begin; i < end; ++i) {
        int32_t id = Id(e.ArquivoEta.Rows[static_cast<std::size_t>(i)]);
        etaRefPos.push_back(i);
        etaRefNext.push_back(etaRefHead[static_cast<std::size_t>(id)]);
        etaRefHead[static_cast<std::size_t>(id)] = static_cast<int32_t>(etaRefPos.size()) - 1;
    }
}

// Phase 5: factorises the bump from its last column to its first (the upper
// factors), replacing dependent columns by logical ones, then adds the lower
// factors.
void Reinversion::FactorBump()
{
    VetorReal& v = e.VetorColuna;
    for (int32_t i = u; i >= q; --i) {
        int32_t piv = 0;
        for (;;) {
            e.DispersaColuna(i, v);
            e.Ftran(v, q, e.ArquivoEta.Quantidade);
            Extended thr = kPivotMargin;
            piv = 0;
            for (int32_t r = i; r >= q; --r) {
                Extended a = std::fabs(v[r]);
                if (a > thr) {
                    thr = a + kPivotMargin;
                    piv = r;
                }
            }
            if (piv != 0) break;
            // The column depends on the bump columns after it: the logical
            // column of row i takes its place.
            if (!Silent() && ++singulares % 10 == 0) e.Console.EscreveLinha(".");
            Coluna& dependent = e.Col(i);
            if (dependent.Tipo == kFreeStructural) {
                dependent.EstadoBase = 0;
                dependent.Inferior = -100000;
            }
            int32_t logical = e.LocalizaColuna(e.Linhas[i].Nome.Str(), kLookupOnly);
            if (logical <= 0 || logical == i)
                throw ELpEngineError(EngineText("Erro interno da inversão: linha ") + e.Linhas[i].Nome.Str() +
                                     EngineText(" sem coluna lógica"));
            // The logical column comes in to follow the exchanges, and the
            // column it replaces goes on following them outside the basis.
            Follow(logical);
            if (logical > m) {
                outside.erase(std::remove(outside.begin(), outside.end(), &e.Col(logical)), outside.end());
                outside.push_back(&e.Col(i));
            }
            e.TrocaColunas(i, logical);
        }
        if (piv != i) {
            ExchangeRows(i, piv);
            std::swap(v[i], v[piv]);
        }
        e.AcrescentaEta(v, i, q, i);
        int32_t s = e.ArquivoEta.Inicio(e.ArquivoEta.Quantidade);
        RecordEtaRefs(s + 1, s + e.ArquivoEta.Comprimento(e.ArquivoEta.Quantidade));
    }
    colRefs.clear();
    colRefStart.clear();
    RenumberTheOthers();
    etaRefHead.clear();
    etaRefNext.clear();
    etaRefPos.clear();
    if (singulares > 0) e.Console.EscreveLinha("\n\rMatriz singular " + InteiroTexto(singulares));
    Progress(" Parte 5");
    int32_t c0 = e.ArquivoEta.Quantidade;
    for (int32_t d = q; d <= u; ++d) {
        e.DispersaColuna(d, v);
        e.Ftran(v, q, c0 - (d - q));
        e.AcrescentaEta(v, d, d, m);
    }
}
