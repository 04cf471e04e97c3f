/*
 * Turns the loaded linear model and its results into text: model listings in LP and MPSX form,
 * grids, solution reports and a page of pseudo-costs that can be read back. The listings and the
 * grids run as callbacks inside ListingFrame, which moves the objective to row 1, lets ListingWork
 * break off the callback, and afterwards reorders the columns and reinverts. The solution reports
 * use no such frame: they read the basis as it stands, with positions 1 to RowCount() basic and
 * later ones nonbasic. EstadoBase is shared by these paths and changed by several of them, so the
 * order of calls matters.
 */
#include "lpengine/lo3.h"

#include "lpengine/ModelGrids.h"
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "platform/Win1252.h"

#include <algorithm>

#include <cmath>

// One leading byte 0xFF is dropped and 0xFE bytes become blanks, so the bytes FF 41 FE 42 are
// shown as "A B". The result may differ from the stored name, which is why lookups such as
// LocalizaLinha are given the stored one.
std::string NomeExibido(const std::string& name)
{
    // The cast matters where char is signed: there the byte 0xFF reads as -1 and would not compare
    // equal to 0xFF.
    std::string s = !name.empty() && static_cast<unsigned char>(name[0]) == 0xFF ? name.substr(1) : name;
    for (char& c : s)
        if (static_cast<unsigned char>(c) == 0xFE) c = ' ';
    return s;
}

// The listings and the grids share this classification, so they agree on what a column's bounds
// mean. The tests run in order: -1e30 to 1e30 is Free, 0 to kNoBound is Standard, 3 to 3 is Fixed
// and 2 to 8 is Bounded. A column open on one side only, such as -1e30 to 5, fails the first three
// tests and is Bounded too.
BoundClass ClassifyBounds(const Coluna& c)
{
    if (c.Inferior < -1e20L && c.Superior > 1e20L) return BoundClass::Free;
    if (c.Inferior == 0 && c.Superior >= kNoBound) return BoundClass::Standard;
    // Bounds closer than 1e-11 count as equal, so rounding does not turn a fixed column into a
    // bounded one. ReducedCostsForReport uses the same tolerance.
    if (std::fabs(c.Superior - c.Inferior) < 1e-11L) return BoundClass::Fixed;
    return BoundClass::Bounded;
}

// An empty result means that the column has the default bounds and needs no line. The 0 that goes
// with "FR" is only a filler: both listings test for Free again and write that line without a
// value.
std::vector<BoundEntry> BoundEntries(const Coluna& c)
{
    switch (ClassifyBounds(c)) {
    case BoundClass::Free: return {{"FR", 0}};
    case BoundClass::Standard: return {};
    case BoundClass::Fixed: return {{"FX", c.Inferior}};
    case BoundClass::Bounded: break;
    }
    std::vector<BoundEntry> out;
    // A zero lower bound is the default and is left out. Bounds 2 to 8 with Integralidade 0 give
    // LO 2 and UP 8, while 0 to 1 with Integralidade 1 gives UI 1 alone.
    if (c.Inferior != 0) out.push_back({"LO", c.Inferior});
    // The upper bound is written even at kNoBound when Integralidade is not 0, because the word UI
    // or SC is what carries the kind of the column.
    if (c.Superior < kNoBound || c.Integralidade != 0)
        out.push_back({c.Integralidade == 0 ? "UP" : c.Integralidade == 1 ? "UI" : "SC", c.Superior});
    return out;
}

namespace {

// What leaves a listing's work when the user stopped the run.
struct ListingInterrupted {};

// Logical columns of the rows lie among the structural ones in positions 1 to Ultima, so loops
// over the model's own columns must filter with this test.
bool Structural(const Coluna& c) { return c.Tipo == kStructural || c.Tipo == kFreeStructural; }

// A row made by the readers for an S1 bound (byte 1), by the preparation for
// an SOS2 set (byte 2), or with code 3 first.
bool MadeUpRow(const std::string& shown)
{
    // Expects a name that went through NomeExibido, so that a code standing behind a leading 0xFF
    // is seen as well.
    return !shown.empty() && shown[0] >= 1 && shown[0] <= 3;
}

// Row kinds -1, 0 and 1 are the relations; another kind, such as the 2 of the objective row, falls
// to the default.
char RelationOf(int8_t kind)
{
    switch (kind) {
    case -1: return '<';
    case 0: return '=';
    case 1: return '>';
    default: return '^';
    }
}

// The MPSX counterpart of RelationOf, with the same kinds and the same fall-through for rows
// without a relation.
char LetterOf(int8_t kind)
{
    switch (kind) {
    case -1: return 'L';
    case 0: return 'E';
    case 1: return 'G';
    default: return 'N';
    }
}

// A bound line: the prefix, the name and a blank, then the value in 12,
// with blanks in front of it up to 36 characters in all.
std::string BoundLine(const std::string& prefix, Extended v)
{
    std::string value = RealCientificoLargura(12, v);
    // A prefix of 17 characters and a value of 12 leave 7 blanks. When the two already fill 36
    // nothing is inserted, and only the blank at the end of the prefix keeps name and value apart;
    // the test also stops the unsigned subtraction from wrapping.
    std::size_t used = prefix.size() + value.size();
    return prefix + (used < 36 ? std::string(36 - used, ' ') : std::string()) + value;
}

// A text with line breaks ("\r\n") becomes several page lines: the first
// piece goes on the current line, each further piece on a new line that
// begins with a blank as every line after the first does; then the line
// ends as WritelnMemo ends it.
void WritelnText(PageFile& f, const std::string& text)
{
    std::size_t at = 0;
    bool first = true;
    for (;;) {
        std::size_t br = text.find("\r\n", at);
        // After a trailing break `at` equals the text's length, which substr accepts: it gives an
        // empty piece. So "\r\nX\r\n" makes the pieces "", "X" and "", that is, a blank line
        // before and after X.
        std::string piece = text.substr(at, br == std::string::npos ? std::string::npos : br - at);
        if (first) WriteMemo(f, piece);
        else f.Host->AddLine(f.Page, Clip255(" " + piece));
        first = false;
        if (br == std::string::npos) break;
        at = br + 2;
    }
    // Opens the line that the next write continues, so a page ends with one line holding just a
    // blank; LePseudoCustos counts on such a line.
    f.Host->AddLine(f.Page, " ");
}

// The SETS section: per set, "    SOS2      ", its name and its members,
// each followed by a blank; a line holding more than `wrap` characters is
// written before the next member, and a line is cut to `cut` characters.
void WriteSets(PageFile& f, ListaSOS& sets, std::size_t wrap, std::size_t cut)
{
    // A model without sets gets no SETS heading at all.
    if (sets.Quantidade == 0) return;
    WritelnMemo(f, "SETS");
    // Sets are counted from 1, their members from 0.
    for (int32_t k = 1; k <= sets.Quantidade; ++k) {
        const ConjuntoSOS& s = sets[k];
        const std::string head = "    SOS2      " + s.Nome.Str() + " ";
        std::string line = head;
        for (int32_t i = 0; i < s.Quantidade; ++i) {
            // The length is tested before a member is added, so a line may run past `wrap` by one
            // member. The continuation starts with the head again and so names its set.
            if (line.size() > wrap) {
                WritelnMemo(f, line);
                line = head;
            }
            line += s.Membros[i].Str() + " ";
            // With `cut` at npos, as the LP listing passes it, this never shortens a line. With 80
            // it can cut into the member just added.
            if (line.size() > cut) line.resize(cut);
        }
        if (!line.empty()) WritelnMemo(f, line);
    }
}

// Report fields are 16 wide: either F16, or a blank followed by F15. B16 and Nada16 fill the same
// width, which keeps the text columns aligned when a value is left out.
std::string F15(Extended x) { return RealCientificoLargura(15, x); }
std::string F16(Extended x) { return RealCientificoLargura(16, x); }
const std::string B16(16, ' ');
const std::string Nada16 = "            Nada";
std::string Fix(Extended x) { return FixoAlinhado(16, 5, x); }

}  // namespace

// ---------------------------------------------------------------- listing frame

bool tlp3::ListingFrame(const std::function<void()>& work)
{
    // Having no model counts as success: nothing is listed and nothing has to be restored. A false
    // result comes only from a failed preparation or a failed reinversion; a stop by the user is
    // reported through ListingStopped instead.
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    if (!Preparado) {
        if (!PreparaModelo()) return false;
        // The model is tested again because the preparation may return true and still leave none
        // loaded.
        if (!ModeloCarregado) return true;
    }
    // A model without its objective row is left as it is (the readers and
    // the preparation let none through).
    int32_t objectiveRow = LocalizaLinha(Linhas, NomeObjetivo);
    if (objectiveRow == 0) return true;
    // The state is saved before the perturbation is taken off, so that the callback lists the
    // model's own right-hand sides and the same state can be put back afterwards.
    uint8_t perturbation = EstadoEps;
    PerturbaRHS(0);
    int32_t m = RowCount();
    // Clears the marks of the basic columns, so that the partition after the work treats them as
    // candidates for the front.
    for (int32_t i = 1; i <= m; ++i) Col(i).EstadoBase = 0;
    // From here until the swap after the work, row 1 is the objective. The callbacks rely on this
    // when they start their constraints at row 2.
    TrocaLinhas(1, objectiveRow);
    ListingStopped = false;
    listingWork_ = 0;
    try {
        // Only ListingInterrupted is caught here. After a stop the steps below still run, so the
        // model is restored just as after a full listing.
        work();
    } catch (const ListingInterrupted&) {
        ListingStopped = true;
    }
    // The objective goes to the last row, not back to where it was found.
    TrocaLinhas(1, m);
    // Partitions the columns: those with EstadoBase 0 go to the front, the others to the end. With
    // states 0 0 1 0 the swaps (4,1), (4,2) and (4,3) leave the 1 at position 4. Column positions
    // remembered from before a listing are therefore no longer valid after it.
    for (int32_t i = Ultima, j = 1; j < i;) {
        if (Col(i).EstadoBase != 0) {
            --i;
        } else {
            TrocaColunas(i, j);
            ++j;
        }
    }
    // The perturbation is back in place before the reinversion, which then works on the restored
    // right-hand sides.
    if (perturbation != 0) PerturbaRHS(perturbation);
    // Inversions caused by listings are counted apart, as the difference in NumInversoes around
    // the call.
    const int32_t before = NumInversoes;
    const bool ok = Reinverte();
    ListingInversions += NumInversoes - before;
    return ok;
}

// Callers report units of work, roughly cells, names or comparisons. Messages are pumped only once
// kRunCadence units have gathered, which keeps the call cheap inside inner loops. It may throw, so
// it must be called only from work that runs inside ListingFrame.
void tlp3::ListingWork(long long units)
{
    listingWork_ += units;
    if (listingWork_ < kRunCadence) return;
    listingWork_ = 0;
    Console.ProcessaMensagens();
    // Erro is looked at only after the pump, because the user's stop can arrive while messages are
    // processed.
    if (Erro) throw ListingInterrupted{};
}

// ---------------------------------------------------------------- the model in the grids

GridShow tlp3::MostraModeloNasGrades()
{
    if (!ModeloCarregado) return GridShow::Shown;
    bool tooLarge = false;
    bool ok = ListingFrame([this, &tooLarge] {
        using G = ModelGrid;
        LpHost& h = Dono;
        // The title: empty, or blanks and control characters only, becomes "PLI".
        bool empty = true;
        // The comparison is unsigned so that accented letters, whose bytes are above 127, count as
        // visible text.
        for (char ch : Titulo)
            if (static_cast<unsigned char>(ch) > ' ') empty = false;
        // This changes the model's own title and not just the field, so later listings print "PLI"
        // too.
        if (empty) Titulo = "PLI";
        h.SetTitleField(Titulo);

        const int32_t m = RowCount();  // row 1 is the objective in the frame
        std::vector<int32_t> columns;  // structural columns in position order
        // The list holds positions, which stay valid because no columns are swapped while the
        // callback runs.
        for (int32_t j = 1; j <= Ultima; ++j)
            if (Structural(Col(j))) columns.push_back(j);
        const int n = static_cast<int>(columns.size());
        const int rows = m - 1;
        // Tested before any grid is touched, so a model that is too large leaves the earlier grid
        // contents in place. The return leaves only the callback; the frame still restores the
        // model.
        if (modelgrids::GridsTooLarge(n, rows)) {
            tooLarge = true;
            MostraMensagem(h, modelgrids::GridsTooLargeMessage());
            return;
        }
        h.SetCountFields(n, rows);

        // A model of millions of cells takes seconds to show: the work pumps
        // as the listings' does (every kRunCadence cells, names or
        // comparisons), and a stop leaves the grids as far as they are filled.
        // Columns and rows in the byte order of their names (names in a model
        // are unique, so this is the order the exchange sorts give).
        std::stable_sort(columns.begin(), columns.end(), [this](int32_t a, int32_t b) {
            ListingWork();
            return Col(a).Nome.Str() < Col(b).Nome.Str();
        });
        // Indexed by row position from 1, with slot 0 unused. The names are converted once here,
        // because the sort below reads them repeatedly.
        std::vector<std::string> shown(static_cast<std::size_t>(m) + 1);
        for (int32_t r = 1; r <= m; ++r) {
            shown[static_cast<std::size_t>(r)] = NomeExibido(Linhas[r].Nome.Str());
            ListingWork();
        }
        std::vector<int32_t> order;  // row positions 2 ... m by name
        for (int32_t r = 2; r <= m; ++r) order.push_back(r);
        std::stable_sort(order.begin(), order.end(), [this, &shown](int32_t a, int32_t b) {
            ListingWork();
            return shown[static_cast<std::size_t>(a)] < shown[static_cast<std::size_t>(b)];
        });
        // Row position -> grid row.
        std::vector<int> gridRow(static_cast<std::size_t>(m) + 1, 0);
        // The inverse of `order`: with order {3, 2}, gridRow[3] is 1 and gridRow[2] is 2. The
        // matrix loop needs it because it walks positions, not grid rows.
        for (int r = 0; r < rows; ++r) gridRow[static_cast<std::size_t>(order[static_cast<std::size_t>(r)])] = r + 1;

        const NumberFormat format = h.GridNumberFormat();
        auto number = [&format](Extended x) { return Utf8ToWin1252(format(x)); };
        // Formatted once and reused for the zero cells of the matrix.
        const std::string zero = number(0);

        h.SetGridSize(G::FO, n + 1, 5);
        for (int r = 0; r < 5; ++r) h.SetGridCell(G::FO, 0, r, modelgrids::FoLabel(r));
        h.SetGridSize(G::Nome, 2, rows + 1);
        h.SetGridCell(G::Nome, 0, 0, "Objetivo");
        h.SetGridCell(G::Nome, 1, 0, shown[1]);
        h.SetGridSize(G::A, n + 1, rows + 1);
        h.SetGridCell(G::A, 0, 0, EngineText("Restrições:"));
        h.SetGridSize(G::S, 2, rows + 1);
        h.SetGridSize(G::B, 2, rows + 1);
        modelgrids::WriteFixedTextsOfSB(h, 0);
        for (int r = 1; r <= rows; ++r) {
            const int32_t p = order[static_cast<std::size_t>(r - 1)];
            h.SetGridCell(G::S, 0, r, modelgrids::SignLabel(r));
            h.SetGridCell(G::B, 0, r, modelgrids::SignLabel(r));
            h.SetGridCell(G::Nome, 0, r, modelgrids::RowLabel(r));
            h.SetGridCell(G::Nome, 1, r, shown[static_cast<std::size_t>(p)]);
            h.SetGridCell(G::A, 0, r, modelgrids::RowLabel(r));
            const int8_t kind = Linhas[p].Tipo;
            h.SetGridCell(G::S, 1, r,
                          kind == -1  ? modelgrids::kSignLess
                          : kind == 0 ? modelgrids::kSignEqual
                          : kind == 1 ? modelgrids::kSignGreater
                                      : std::string());
            h.SetGridCell(G::B, 1, r, number(CoeficienteColuna(p, 0)));
            // Seven units for the seven cells just written for this row.
            ListingWork(7);
        }

        // One work column for the whole loop: a column's entries are scattered into it, read by
        // position, and then set back to zero.
        std::vector<Extended> dense(static_cast<std::size_t>(m) + 1, 0);
        for (int k = 1; k <= n; ++k) {
            const Coluna& c = Col(columns[static_cast<std::size_t>(k - 1)]);
            const std::string name = c.Nome.Str();
            for (const EntradaEsparsa& e : c) dense[static_cast<std::size_t>(e.Linha)] = e.Valor;
            h.SetGridCell(G::FO, k, 0, name);
            // Slot 1 is the objective row, so this is the column's cost; the matrix loop below
            // starts at 2 for the same reason.
            h.SetGridCell(G::FO, k, 1, number(dense[1]));
            h.SetGridCell(G::A, k, 0, name);
            for (int32_t p = 2; p <= m; ++p) {
                Extended v = dense[static_cast<std::size_t>(p)];
                h.SetGridCell(G::A, k, gridRow[static_cast<std::size_t>(p)], v == 0 ? zero : number(v));
                ListingWork();
            }
            // Only the slots this column filled are cleared. Without this its coefficients would
            // show up in the columns after it, and clearing the full vector would cost m steps per
            // column.
            for (const EntradaEsparsa& e : c) dense[static_cast<std::size_t>(e.Linha)] = 0;

            // Type and bounds by the bound class of the listings.
            std::string type = modelgrids::kReal, lower, upper;
            switch (ClassifyBounds(c)) {
            case BoundClass::Free:
            case BoundClass::Standard: break;
            case BoundClass::Fixed:
                // A fixed column shows the same number in both bound cells.
                lower = upper = number(c.Inferior);
                break;
            case BoundClass::Bounded:
                if (c.Inferior != 0) lower = number(c.Inferior);
                if (c.Superior < kNoBound || c.Integralidade != 0) {
                    upper = number(c.Superior);
                    if (c.Integralidade == 1) {
                        type = modelgrids::kInteger;
                        lower = "0";
                    } else if (c.Integralidade == 2) {
                        lower = "1";
                    }
                }
                break;
            }
            h.SetGridCell(G::FO, k, 2, type);
            h.SetGridCell(G::FO, k, 3, lower);
            h.SetGridCell(G::FO, k, 4, upper);
            ListingWork(7);
        }

        h.SetGridSize(G::X, 3, n + 2);
        modelgrids::WriteHeadOfX(h);
        for (int k = 1; k <= n; ++k) {
            h.SetGridCell(G::X, 0, k, Col(columns[static_cast<std::size_t>(k - 1)]).Nome.Str());
            // The value cells are emptied, so results of an earlier solution do not stay beside
            // the new model.
            h.SetGridCell(G::X, 1, k, "");
            h.SetGridCell(G::X, 2, k, "");
            ListingWork(3);
        }
        h.SetGridCell(G::X, 0, n + 1, "Valor Objetivo:");
        h.SetGridCell(G::X, 1, n + 1, "");
        h.SetGridCell(G::X, 2, n + 1, "");
        h.SetGridSize(G::Slack, 3, rows + 2);
        modelgrids::WriteHeadOfSlack(h);
        for (int r = 1; r <= rows + 1; ++r) {
            h.SetGridCell(G::Slack, 0, r, r <= rows ? shown[static_cast<std::size_t>(order[static_cast<std::size_t>(r - 1)])]
                                                    : std::string());
            h.SetGridCell(G::Slack, 1, r, "");
            h.SetGridCell(G::Slack, 2, r, "");
            ListingWork(3);
        }
    });
    // Tested before `ok`, because the frame succeeds for a model that is too large. A listing
    // stopped by the user comes out as Shown.
    if (tooLarge) return GridShow::TooLarge;
    return ok ? GridShow::Shown : GridShow::Failed;
}

// ---------------------------------------------------------------- LP listing

bool tlp3::EscreveFormatoLP()
{
    return ListingFrame([this] {
        Console.EscreveLinha("Problema : " + Titulo);
        PageFile f;
        AssignFileMemo(f, Dono, TextPage::Memo3);
        RewriteMemo(f);
        Dono.ClearPage(TextPage::Memo3);
        int32_t m = RowCount();
        // The rows' terms in column order, from one pass over the columns.
        std::vector<std::vector<std::pair<int32_t, Extended>>> rows(static_cast<std::size_t>(m) + 1);
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            // Logicals are skipped: a row's relation sign already says what its logical would.
            if (!Structural(c)) continue;
            for (const EntradaEsparsa& e : c)
                if (e.Valor != 0) rows[static_cast<std::size_t>(e.Linha)].push_back({j, e.Valor});
            // A column's entries are its work: a dense column holds thousands.
            ListingWork(1 + c.NumEntradas);
        }
        for (int32_t i = 1; i <= m; ++i) {
            std::string name = Linhas[i].Nome.Str();
            // These names belong to rows made for SOS2 sets, which the SETS section lists in their
            // own form.
            if (!name.empty() && name[0] == '\x02') continue;
            std::string line = i == 1 ? EngineText(Maximizar ? "Máx: " : "Mín: ") : NomeExibido(name) + ": ";
            for (const auto& t : rows[static_cast<std::size_t>(i)]) {
                const std::string& col = Col(t.first).Nome.Str();
                Extended c = t.second;
                if (c > 0) line += "+";
                // Coefficients 1 and -1 are written as the bare name with its sign, so 1 for X and
                // -1 for Y give "+X-Y". Other negative values bring their minus sign with the
                // number.
                if (c == 1) line += col;
                else if (c == -1) line += "-" + col;
                else line += RealCientifico(c) + "*" + col;
                ListingWork();
                // The row is broken after a term, never inside one, and carries on in the next
                // line without its name; only the semicolon ends it.
                if (line.size() > 70) {
                    WritelnMemo(f, line);
                    line.clear();
                }
            }
            // The objective has neither relation nor right-hand side. Column 0 holds the
            // right-hand sides.
            if (i > 1) line += std::string(1, RelationOf(Linhas[i].Tipo)) + RealCientifico(CoeficienteColuna(i, 0));
            WritelnMemo(f, line + ";");
        }
        WritelnMemo(f, ":ENDE");
        WritelnMemo(f, "BOUNDS");
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            ListingWork();
            if (!Structural(c)) continue;
            for (const BoundEntry& b : BoundEntries(c)) {
                std::string prefix = " " + std::string(b.Word) + " BOUND     " + c.Nome.Str();
                if (ClassifyBounds(c) == BoundClass::Free) WritelnMemo(f, prefix);
                else WritelnMemo(f, BoundLine(prefix + " ", b.Valor));
            }
        }
        // Column -1 holds the row ranges, one entry per ranged row.
        const Coluna& ranges = Col(-1);
        if (ranges.NumEntradas > 0) {
            WritelnMemo(f, "RANGES");
            for (const EntradaEsparsa& e : ranges) {
                ListingWork();
                WritelnMemo(f, " RANGE1       " + CompletaDireita(NomeExibido(Linhas[e.Linha].Nome.Str()) + " ", 10, ' ') +
                                   RealCientificoLargura(12, e.Valor));
            }
        }
        WriteSets(f, ConjuntosSOS, 80, std::string::npos);
        WritelnMemo(f, "ENDATA");
    });
}

// ---------------------------------------------------------------- MPSX listing

bool tlp3::EscreveFormatoMPSX()
{
    return ListingFrame([this] {
        Console.EscreveLinha("Problema : " + Titulo);
        PageFile f;
        AssignFileMemo(f, Dono, TextPage::Memo2);
        RewriteMemo(f);
        Dono.ClearPage(TextPage::Memo2);
        int32_t m = RowCount();
        // The title is cut at its first dot; without one, find gives npos and substr keeps it
        // whole.
        WritelnMemo(f, "NAME          " + Titulo.substr(0, Titulo.find('.')));
        WritelnMemo(f, "ROWS");
        for (int32_t i = 1; i <= m; ++i) {
            std::string name = Linhas[i].Nome.Str();
            ListingWork();
            if (!name.empty() && name[0] == '\x02') continue;
            WriteMemo(f, " " + std::string(1, LetterOf(Linhas[i].Tipo)) + "  ");
            WritelnMemo(f, NomeExibido(name));
        }
        // Entries in pairs: a half line waits for the second entry.
        std::string pending;
        // Two entries share a line and the head is written only with the first. With a head of 14
        // and fields of 10 and 12, the second entry starts at column 40. Three entries give one
        // full line and one half line, which waits for flush.
        auto entry = [&](const std::string& head, const EntradaEsparsa& e) {
            ListingWork();
            std::string row = NomeExibido(Linhas[e.Linha].Nome.Str());
            // Skipped before the pairing, so an entry of a made-up row does not leave a gap in a
            // line.
            if (MadeUpRow(row)) return;
            std::string fields = CompletaDireita(row + " ", 10, ' ') + RealCientificoLargura(12, e.Valor);
            if (pending.empty()) {
                pending = head + fields;
            } else {
                WritelnMemo(f, pending + "   " + fields);
                pending.clear();
            }
        };
        auto flush = [&] {
            if (!pending.empty()) WritelnMemo(f, pending);
            pending.clear();
        };
        WritelnMemo(f, "COLUMNS");
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            if (!Structural(c)) continue;
            // Writes the half line of the column before. Without it, that column's odd entry would
            // share its line, and so its name, with the first entry of this one.
            flush();
            std::string head = CompletaDireita("    " + NomeExibido(c.Nome.Str()) + " ", 14, ' ');
            for (const EntradaEsparsa& e : c) entry(head, e);
        }
        // The last column and the right-hand sides need their own flush, since no further column
        // follows to trigger it.
        flush();
        WritelnMemo(f, "RHS");
        std::string rhsHead = "    " + CompletaDireita(NomeRHS, 10, ' ');
        for (const EntradaEsparsa& e : Col(0)) entry(rhsHead, e);
        flush();
        WritelnMemo(f, "BOUNDS");
        std::string set = CompletaDireita(NomeLimites, 10, ' ');
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            ListingWork();
            if (!Structural(c)) continue;
            for (const BoundEntry& b : BoundEntries(c)) {
                std::string prefix = " " + std::string(b.Word) + " " + set + NomeExibido(c.Nome.Str());
                if (ClassifyBounds(c) == BoundClass::Free) WritelnMemo(f, prefix);
                else WritelnMemo(f, BoundLine(prefix + " ", b.Valor));
            }
        }
        const Coluna& ranges = Col(-1);
        if (ranges.NumEntradas > 0) {
            WritelnMemo(f, "RANGES");
            for (const EntradaEsparsa& e : ranges) {
                ListingWork();
                WritelnMemo(f, "    " + CompletaDireita(NomeRanges, 12, ' ') +
                                   CompletaDireita(NomeExibido(Linhas[e.Linha].Nome.Str()) + " ", 10, ' ') +
                                   RealCientificoLargura(12, e.Valor));
            }
        }
        WriteSets(f, ConjuntosSOS, 70, 80);
        WritelnMemo(f, "ENDATA");
    });
}

// ---------------------------------------------------------------- solution reports

void tlp3::ReducedCostsForReport()
{
    // Basic columns have a reduced cost of zero by definition, so only the nonbasic ones are
    // computed.
    int32_t m = RowCount();
    for (int32_t i = 1; i <= m; ++i) Col(i).CustoReduzido = 0;
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        // The mark is set before the reduced cost is computed and stays after the report. Solution
        // tests nonbasic columns only against 1, so a fixed one prints as standing at its lower
        // bound.
        if (std::fabs(c.Superior - c.Inferior) < 1e-11L) c.EstadoBase = -1;
        CalculaCustoReduzido(j);
    }
}

void tlp3::EscreveSolucao() { Solution(false); }

void tlp3::EscreveSolucaoCSV() { Solution(true); }

// Writes the text and the CSV form from the same values. Both begin with the rows, then the
// columns, then the integer solution if there is one.
void tlp3::Solution(bool csv)
{
    if (!ModeloCarregado) return;
    Console.EscreveLinha(EngineText(csv ? "Mostra Solução CSV" : "Mostra Solução"));
    AtualizaValores();
    PageFile f;
    TextPage page = csv ? TextPage::Memo42 : TextPage::Memo41;
    AssignFileMemo(f, Dono, page);
    RewriteMemo(f);
    Dono.ClearPage(page);
    int32_t m = RowCount();
    // Must come before the lines are built, since they read CustoReduzido and EstadoBase from the
    // columns.
    ReducedCostsForReport();

    std::string status;
    // The first match wins, so a cancelled run is reported as cancelled even if infeasibilities or
    // an unbounded ray were also recorded.
    if (SimplexCancelled) status = EngineText("Solução cancelada.");
    else if (NumInviaveis >= 1) status = EngineText("Problema não tem solução");
    else if (!SimplexInaccurateAt.empty()) status = EngineText("Solução não achada com precisão");
    else if (Ilimitado) status = EngineText(csv ? "Solução Ilimitada " : "Solução Ilimitada");
    else status = EngineText(csv ? "Solução Ótima  " : "Solução Ótima");
    WritelnText(f, status);

    // Name columns are at least 12 wide and grow with the longest name.
    const std::size_t w1 = static_cast<std::size_t>(MaxInteiro(12, MaiorNomeLinha));
    const std::size_t w2 = static_cast<std::size_t>(MaxInteiro(12, MaiorNomeColuna));
    WritelnText(f, EngineText("\r\nSeção 1 - Linhas\r\n"));
    if (csv)
        WritelnText(f, "Linhas;EmT;Atividade;Atividade Slack;Limite Inferior;Limite Superior;Atividade Dual;\r\n");
    else
        WritelnText(f, CompletaDireita(".Linhas.", static_cast<int>(w1), ' ') +
                           "EM  ..Atividade...  Atividade_Slack Limite_Inferior Limite_Superior Atividade_Dual\r\n");

    // Prints the row that belongs to the logical column at `pos`; structural columns are passed
    // over. In it, b is the right-hand side, rg the range or 0, a the logical's value and d its
    // reduced cost.
    auto rowLine = [&](int32_t pos, bool basic) {
        const Coluna& c = Col(pos);
        if (c.Tipo < kSlack || c.Tipo > kFreeRowLogical) return;
        // A logical carries the name of its row, which is how the row is found.
        int32_t r = LocalizaLinha(Linhas, c.Nome.Str());
        if (r == 0) return;
        std::string name = NomeExibido(c.Nome.Str());
        Extended b = CoeficienteColuna(r, 0);
        Extended rg = CoeficienteRange(r);
        Extended a = c.Valor;
        Extended d = c.CustoReduzido;
        std::string line = csv ? name + ";" : CompletaDireita(name, static_cast<int>(w1), ' ');
        auto status2 = [&](const char* s) { line += csv ? std::string(s) + ";" : std::string(s); };
        int8_t kind = Linhas[r].Tipo;
        if (kind == 2) {
            // The objective row shows the objective, not its logical's value.
            if (c.Nome.Str() == NomeObjetivo) a = -a;
            if (csv) line = name + ";$$;" + F16(a);
            else line += "$$ " + F15(a) + "            Nada            Nada";
        } else if (basic) {
            if (kind == 0) {
                // A basic logical of an equality row should be zero. Within 2e-11 the row counts
                // as met and shows b; otherwise it is marked "**" and shows the logical's value,
                // which is the amount by which it misses.
                bool eq = std::fabs(a) < 2e-11L;
                status2(eq ? "EQ" : "**");
                if (eq) {
                    if (csv) line += " " + F15(b) + ";" + F16(0) + ";" + F16(b) + ";" + F16(b) + ";" + F16(-d);
                    else line += F16(b) + " " + F15(0) + " " + F15(b) + " " + F15(b) + " " + F15(-d);
                } else {
                    if (csv) line += " " + F15(a) + ";;;" + F16(-d);
                    else line += F15(a) + B16 + B16 + B16 + " " + F15(-d);
                }
            } else {
                // In this report a nonzero EstadoBase on a basic column is a mark of
                // infeasibility. A ranged row also fails when its slack exceeds the range.
                bool bad = c.EstadoBase != 0 || (rg != 0 && a > rg + 1e-11L);
                status2(bad ? "**" : "BS");
                // The row's activity follows from its logical: with b 10 and a 3 a ">" row stands
                // at 13, a "<" row at 7. A range of 4 on that "<" row gives the limits 6 and 10.
                if (kind == 1) {
                    if (csv) line += F16(b + a) + ";" + F16(a) + ";" + F16(b) + ";" + F16(rg);
                    else line += " " + F15(b + a) + " " + F15(a) + " " + F15(b) + (rg != 0 ? " " + F15(rg) : B16);
                } else {
                    if (csv) line += F16(b - a) + ";" + F16(a) + ";" + F16(b - rg) + ";" + F16(b);
                    else line += " " + F15(b - a) + " " + F15(a) + (rg != 0 ? " " + F15(b - rg) : B16) + " " + F15(b);
                }
            }
        } else if (kind == -1) {
            // A slack at its upper bound puts a "<" row at its lower limit, hence LL for state 1.
            // For the ">" rows further down it is the other way round.
            status2(c.EstadoBase == 1 ? "LL" : "UL");
            if (csv) {
                line += F16(b - a) + ";" + F16(a) + ";" + (rg != 0 ? F16(b - rg) : Nada16) + ";" + F16(b) + ";" + F16(d);
            } else {
                line += b != 0 ? " " + F15(b - a) + " " + F15(a) : B16 + B16;
                line += rg != 0 ? " " + F15(b - rg) : Nada16;
                line += b != 0 ? " " + F15(b) : B16;
                line += " " + F15(d);
            }
        } else if (kind == 0) {
            status2(std::fabs(a) < 1e-11L ? "EQ" : "**");
            if (csv) line += F16(b) + ";" + F16(0) + ";" + F16(b) + ";" + F16(b) + ";" + F16(d);
            else line += " " + F15(b) + " " + F15(0) + " " + F15(b) + " " + F15(b) + " " + F15(d);
        } else {
            status2(c.EstadoBase == 1 ? "UL" : "LL");
            if (csv) {
                line += F16(b + a) + ";" + F16(a) + ";" + F16(b) + ";" + F16(d);
            } else {
                line += b != 0 ? " " + F15(b + a) + " " + F15(a) : B16 + B16;
                line += Nada16;
                line += b != 0 ? " " + F15(b) : B16;
                line += " " + F15(d);
            }
        }
        WritelnText(f, line);
    };
    // Rows come out in the order of the basis, first those with a basic logical and then the
    // others, not in row order.
    for (int32_t i = 1; i <= m; ++i) rowLine(i, true);
    for (int32_t j = m + 1; j <= Ultima; ++j) rowLine(j, false);

    WritelnText(f, EngineText("\r\nSeção 2 - Colunas  \r\n"));
    if (csv)
        WritelnText(f, "Colunas;Em;ATividade;Custo de Entrada;Limite Inferior;Limite Superior;Custo Reduzido;\r\n");
    else
        WritelnText(f, CompletaDireita(".Colunas", static_cast<int>(w2), ' ') +
                           "Em  ..Atividade... Custo_de_Entrada Limite_Inferior Limite_Superior Custo_Reduzido\r\n");
    int32_t objectiveRow = LocalizaLinha(Linhas, NomeObjetivo);
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        if (!Structural(c)) continue;
        std::string name = NomeExibido(c.Nome.Str());
        Extended a = c.Valor, lo = c.Inferior, up = c.Superior, d = c.CustoReduzido;
        Extended cost = objectiveRow != 0 ? CoeficienteColuna(objectiveRow, j) : 0;
        std::string status;
        // Basic columns print BS, with "**" added when they are marked infeasible. They get no
        // reduced cost further down, where only positions above m add one.
        if (j <= m) status = c.EstadoBase != 0 ? (csv ? "BS;**;" : "BS**") : (csv ? "BS;" : "BS");
        else status = c.EstadoBase == 1 ? (csv ? "UL;" : "UL") : (csv ? "LL;" : "LL");
        std::string line;
        if (csv) {
            line = name + ";" + status + F16(a) + ";" + F16(cost) + ";" + F16(lo) + ";" + F16(up);
            if (j > m) line += ";" + F16(-d);
        } else {
            line = CompletaDireita(name, static_cast<int>(w2), ' ') + status;
            line += std::fabs(a) <= 1e-11L ? B16 : " " + F15(a);
            line += cost != 0 ? " " + F15(cost) : B16;
            // A lower bound of practically zero is left blank as the default, and one below -1e10
            // prints "Nada". An upper bound from 1e10 on prints "Nada" as well.
            line += std::fabs(lo) <= 1e-11L ? B16 : lo >= -1e10L ? " " + F15(lo) : Nada16;
            line += up >= 1e10L ? Nada16 : " " + F15(up);
            if (j > m) line += " " + F15(-d);
        }
        WritelnText(f, line);
    }

    if (Ramificacao.TemSolucaoInteira) {
        // Done only after the sections above, which need EstadoBase for their "**" marks. The
        // marks are gone once the integer part has run.
        for (int32_t i = 1; i <= m; ++i) {
            Col(i).EstadoBase = 0;
            Col(i).CustoReduzidoInteiro = 0;
        }
        WritelnText(f, "");
        WritelnText(f, EngineText(csv ? "Solução Inteira" : "Solução Inteira "));
        WritelnText(f, "");
        for (int32_t j = 1; j <= Ultima; ++j) {
            const Coluna& c = Col(j);
            std::string name = NomeExibido(c.Nome.Str());
            if (csv) {
                WritelnText(f, name + ";" + Fix(c.ValorInteiro) + ";" + Fix(c.CustoReduzidoInteiro));
            } else if (std::fabs(c.ValorInteiro) > 1e-5L) {
                WritelnText(f, CompletaDireita(name, 20, ' ') + Fix(c.ValorInteiro) + " " + Fix(c.CustoReduzidoInteiro));
            }
        }
        if (csv) WritelnText(f, "COBJF;" + Fix(IntegerObjective) + ";" + Fix(0));
        else WritelnText(f, CompletaDireita("COBJF", 20, ' ') + Fix(IntegerObjective) + " " + Fix(0));
    }
}

// ---------------------------------------------------------------- integer solution

void tlp3::EscreveSolucaoInteira() { IntegerSolution(false); }

void tlp3::EscreveSolucaoInteiraCSV() { IntegerSolution(true); }

// Lists the values kept in ValorInteiro, not those of the current basis, so it does not refresh
// the columns first.
void tlp3::IntegerSolution(bool csv)
{
    if (!ModeloCarregado) return;
    Console.EscreveLinha(EngineText(csv ? "Mostra Solução Inteira em CSV" : "Mostra Solução Inteira"));
    PageFile f;
    TextPage page = csv ? TextPage::Memo44 : TextPage::Memo43;
    AssignFileMemo(f, Dono, page);
    RewriteMemo(f);
    Dono.ClearPage(page);
    WritelnMemo(f, EngineText("Solução Inteira"));
    // A set Erro means that the run was stopped, so the solution listed is the best found so far
    // and not a proven one.
    if (Erro) WritelnMemo(f, EngineText(csv ? "Não Terminado" : "Não Terminada"));
    WritelnMemo(f, "");
    if (!Ramificacao.TemSolucaoInteira) {
        WritelnMemo(f, EngineText(csv ? " Solução Inteira Inatingível" : "Solução Inteira Inatingível"));
        return;
    }
    auto fix = [](int w, int d, Extended x) { return FixoAlinhado(w, d, x); };
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        std::string shown = NomeExibido(c.Nome.Str());
        std::string name = csv ? shown + ";" : CompletaDireita(shown, 20, ' ');
        const std::string sep = csv ? ";" : " ";
        Extended ai = c.ValorInteiro, di = c.CustoReduzidoInteiro;
        if (c.Tipo == kSlack || c.Tipo == kEqualLogical || c.Tipo == kSurplus) {
            int32_t r = LocalizaLinha(Linhas, c.Nome.Str());
            Extended b = r != 0 ? CoeficienteColuna(r, 0) : 0;
            // The stored value is the logical's, so the row's activity is rebuilt from it: with b
            // 10 and a value of 3, a surplus gives 13 and the other two kinds give 7.
            Extended v = c.Tipo == kSurplus ? b + ai : b - ai;
            WritelnMemo(f, name + fix(20, 10, v) + sep + fix(10, 5, di));
        } else if (c.Tipo == kFreeRowLogical) {
            // The objective's logical holds the negated objective, so its sign is turned; other
            // free rows are shown as stored.
            Extended v = c.Nome.Str() == NomeObjetivo ? -ai : ai;
            WritelnMemo(f, name + fix(20, 10, v) + (csv ? std::string(";0") : " " + fix(16, 5, 0)));
        } else {
            WriteMemo(f, name + fix(20, 10, ai) + sep + fix(10, 5, di));
            WritelnMemo(f, c.Integralidade >= 1 ? (csv ? ";I" : " I") : "");
        }
    }
    if (csv) WritelnMemo(f, "COBJF;" + fix(16, 5, IntegerObjective) + ";" + fix(16, 5, 0));
    else WritelnMemo(f, CompletaDireita("COBJF", 20, ' ') + fix(16, 5, IntegerObjective) + " " + fix(16, 5, 0));
}

// Lists the columns that keep the current basis from being feasible, with lower bound, upper bound
// and value.
void tlp3::EscreveVetoresInatingiveis()
{
    if (!ModeloCarregado) return;
    Console.EscreveLinha(EngineText("Mostra Solução Inteira"));
    PageFile f;
    AssignFileMemo(f, Dono, TextPage::Memo44);
    RewriteMemo(f);
    WritelnMemo(f, EngineText("Vetores Inatingíveis"));
    WritelnMemo(f, "");
    int32_t m = RowCount();
    auto line = [&](const Coluna& c, Extended v) {
        WritelnMemo(f, c.Nome.Str() + FixoAlinhado(10, 5, c.Inferior) + " " + FixoAlinhado(10, 5, c.Superior) + " " +
                           FixoAlinhado(10, 5, v));
    };
    // Depends on the infeasibility marks in EstadoBase. ListingFrame and the integer part of
    // Solution both clear them for the basic positions.
    for (int32_t i = 1; i <= m; ++i)
        if (Col(i).EstadoBase != 0) line(Col(i), SolucaoBasica[i]);
    // Nonbasic columns whose bounds cross, at the bound they stand at.
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        // The type test keeps free-row logicals out. State 1 means the column stands at its upper
        // bound.
        if (c.Tipo < kFreeRowLogical && BoundsCross(c)) line(c, c.EstadoBase == 1 ? c.Superior : c.Inferior);
    }
}

// ---------------------------------------------------------------- pseudo-costs

void tlp3::EscrevePseudoCustos()
{
    PageFile f;
    AssignFileMemo(f, Dono, TextPage::Memo5);
    RewriteMemo(f);
    Dono.ClearPage(TextPage::Memo5);
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        if (c.Integralidade == 0) continue;
        // The value 1e10 stands for a pseudo-cost not yet observed; AtualizaPseudoCusto tests for
        // the same number. A column is left out only when both directions are unobserved.
        if (c.PseudoCustoCima == 1e10L && c.PseudoCustoBaixo == 1e10L) continue;
        // The stored name is written, not its NomeExibido form: LePseudoCustos cuts it at the
        // first blank and looks it up, so a 0xFE must not become a blank here.
        WritelnMemo(f, c.Nome.Str() + " " + RealCientificoLargura(10, c.PseudoCustoCima) + " " +
                           RealCientificoLargura(10, c.PseudoCustoBaixo));
    }
}

// Reads back what EscrevePseudoCustos wrote, in the same order: name, up, down. Columns that the
// page does not mention keep their values.
void tlp3::LePseudoCustos()
{
    PageFile f;
    AssignFileMemo(f, Dono, TextPage::Memo5);
    int32_t n = f.LineCount();
    // The last line is the blank one that WritelnMemo leaves open, so it is not read.
    for (int32_t k = 0; k < n - 1; ++k) {
        // Lines after the first begin with a blank, which would otherwise give an empty name.
        std::string line = TiraBrancosEsquerda(Clip255(f.Line(k)));
        std::string name = SeparaPalavra(line, ' ');
        // Looks the name up without adding a column; names unknown to the model are skipped.
        int32_t j = LocalizaColuna(name, kLookupOnly);
        if (j < 1) continue;
        Coluna& c = Col(j);
        c.PseudoCustoCima = LeReal(line, Dono);
        c.PseudoCustoBaixo = LeReal(line, Dono);
    }
}

// Updates one pseudo-cost from a branch that moved a variable from x1 to x2: the change of the
// objective per unit moved. The two must differ, since their difference is the divisor.
void tlp3::AtualizaPseudoCusto(Extended& p, Extended x1, Extended x2)
{
    if (Erro) return;
    Extended old = p;
    Extended o = std::fabs((ValorObjetivo - ObjetivoPai) / (x2 - x1));
    bool first = old == 1e10L;
    // A first observation is taken as it is. Later ones dominate the average: with an old value of
    // 5 and a new one of 3, the result is 3.05 / 1.01, about 3.02.
    p = first ? o : MaxReal((0.01L * old + o) / 1.01L, 0);
    std::string text = p > 1e8L ? std::string(11, '\xec') : RealFixo(p, 11, 2);
    if (first) {
        // A plus sign in the console line marks a first observation.
        text[0] = '+';
        ++PrimeirasObservacoes;
    }
    LinhaConsole = Clip255(LinhaConsole + " " + text);
}
