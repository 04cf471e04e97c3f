/*
 * Holds the few-point derivative formulas as integer coefficients and builds from them the set
 * that is shown and looked up. Loading copies each entry into its slot, writes its readable text,
 * and then sorts a separate index by a short text key. The formulas themselves never move, so a
 * slot number keeps its meaning and the sorted order exists only in IndiceFormulas. The text
 * helpers depend only on their arguments and share no state.
 */
#include "methods/differentiation/FewPointFormulas.h"
#include <utility>

namespace UDerivadaPouco {

namespace {

// An entry stands for the sum of constant * F(x + offset * h), divided by denominator * h^order.
// Slot 3 therefore reads (-F(x + 2h) + 4 F(x + h) - 3 F(x)) / (2h).
struct FormulaEntry {
    int32_t group, order;
    char kind;
    int32_t errorOrder, denominator;
    std::vector<std::pair<int32_t, int32_t>> terms;  // offset, constant
};

// Slots 0 to 45: group, order, type, error order, denominator and the terms
// (offset, constant) by descending offset. The numerator is 1 in every one.
const std::vector<FormulaEntry>& FormulaData()
{
    // Built once, on the first call. An entry's position is its slot number, so inserting a row in
    // the middle renumbers those after it. The constants of each row add up to 0, because a
    // constant F must have derivative 0; slot 6 gives -3 + 16 - 36 + 48 - 25 = 0, a quick check
    // for an edited row.
    static const std::vector<FormulaEntry> data = {
    {1, 1, 'A', 1, 1, {{1, 1}, {0, -1}}},  // slot 0
    {1, 1, 'D', 1, 1, {{0, 1}, {-1, -1}}},  // slot 1
    {1, 1, 'C', 2, 2, {{1, 1}, {-1, -1}}},  // slot 2
    {2, 1, 'A', 2, 2, {{2, -1}, {1, 4}, {0, -3}}},  // slot 3
    {2, 1, 'D', 2, 2, {{0, 3}, {-1, -4}, {-2, 1}}},  // slot 4
    {2, 1, 'C', 4, 12, {{2, -1}, {1, 8}, {-1, -8}, {-2, 1}}},  // slot 5
    {3, 1, 'A', 4, 12, {{4, -3}, {3, 16}, {2, -36}, {1, 48}, {0, -25}}},  // slot 6
    {3, 1, 'D', 4, 12, {{0, 25}, {-1, -48}, {-2, 36}, {-3, -16}, {-4, 3}}},  // slot 7
    {1, 2, 'A', 1, 1, {{2, 1}, {1, -2}, {0, 1}}},  // slot 8
    {1, 2, 'D', 1, 1, {{0, 1}, {-1, -2}, {-2, 1}}},  // slot 9
    {1, 2, 'C', 2, 1, {{1, 1}, {0, -2}, {-1, 1}}},  // slot 10
    {2, 2, 'A', 2, 1, {{3, -1}, {2, 4}, {1, -5}, {0, 2}}},  // slot 11
    {2, 2, 'D', 2, 1, {{0, 2}, {-1, -5}, {-2, 4}, {-3, -1}}},  // slot 12
    {2, 2, 'C', 4, 12, {{2, -1}, {1, 16}, {0, -30}, {-1, 16}, {-2, -1}}},  // slot 13
    {1, 3, 'A', 1, 1, {{3, 1}, {2, -3}, {1, 3}, {0, -1}}},  // slot 14
    {1, 3, 'D', 1, 1, {{0, 1}, {-1, -3}, {-2, 3}, {-3, -1}}},  // slot 15
    {1, 3, 'C', 2, 2, {{2, 1}, {1, -2}, {-1, 2}, {-2, -1}}},  // slot 16
    {2, 3, 'A', 2, 2, {{4, -3}, {3, 14}, {2, -24}, {1, 18}, {0, -5}}},  // slot 17
    {2, 3, 'D', 2, 2, {{0, 5}, {-1, -18}, {-2, 24}, {-3, -14}, {-4, 3}}},  // slot 18
    {2, 3, 'C', 4, 8, {{3, -1}, {2, 8}, {1, -13}, {-1, 13}, {-2, -8}, {-3, 1}}},  // slot 19
    {1, 4, 'A', 1, 1, {{4, 1}, {3, -4}, {2, 6}, {1, -4}, {0, 1}}},  // slot 20
    {1, 4, 'D', 1, 1, {{0, 1}, {-1, -4}, {-2, 6}, {-3, -4}, {-4, 1}}},  // slot 21
    {1, 4, 'C', 2, 1, {{2, 1}, {1, -4}, {0, 6}, {-1, -4}, {-2, 1}}},  // slot 22
    {2, 4, 'A', 2, 1, {{5, -2}, {4, 11}, {3, -24}, {2, 26}, {1, -14}, {0, 3}}},  // slot 23
    {2, 4, 'D', 2, 1, {{0, 3}, {-1, -14}, {-2, 26}, {-3, -24}, {-4, 11}, {-5, -2}}},  // slot 24
    {2, 4, 'C', 4, 6, {{3, -1}, {2, 12}, {1, -39}, {0, 56}, {-1, -39}, {-2, 12}, {-3, -1}}},  // slot 25
    {4, 1, 'A', 4, 12, {{3, 1}, {2, -6}, {1, 18}, {0, -10}, {-1, -3}}},  // slot 26
    {4, 1, 'D', 4, 12, {{1, 3}, {0, 10}, {-1, -18}, {-2, 6}, {-3, -1}}},  // slot 27
    {5, 1, 'A', 6, 60, {{6, -10}, {5, 72}, {4, -225}, {3, 400}, {2, -450}, {1, 360}, {0, -147}}},  // slot 28
    {5, 1, 'D', 6, 60, {{0, 147}, {-1, -360}, {-2, 450}, {-3, -400}, {-4, 225}, {-5, -72}, {-6, 10}}},  // slot 29
    {4, 1, 'C', 6, 60, {{3, 1}, {2, -9}, {1, 45}, {-1, -45}, {-2, 9}, {-3, -1}}},  // slot 30
    {6, 1, 'A', 6, 60, {{5, 2}, {4, -15}, {3, 50}, {2, -100}, {1, 150}, {0, -77}, {-1, -10}}},  // slot 31
    {7, 1, 'A', 6, 60, {{4, -1}, {3, 8}, {2, -30}, {1, 80}, {0, -35}, {-1, -24}, {-2, 2}}},  // slot 32
    {6, 1, 'D', 6, 60, {{1, 10}, {0, 77}, {-1, -150}, {-2, 100}, {-3, -50}, {-4, 15}, {-5, -2}}},  // slot 33
    {7, 1, 'D', 6, 60, {{2, -2}, {1, 24}, {0, 35}, {-1, -80}, {-2, 30}, {-3, -8}, {-4, 1}}},  // slot 34
    {3, 2, 'A', 4, 12, {{5, -10}, {4, 61}, {3, -156}, {2, 214}, {1, -154}, {0, 45}}},  // slot 35
    {4, 2, 'A', 4, 12, {{4, 1}, {3, -6}, {2, 14}, {1, -4}, {0, -15}, {-1, 10}}},  // slot 36
    {3, 2, 'D', 4, 12, {{0, 45}, {-1, -154}, {-2, 214}, {-3, -156}, {-4, 61}, {-5, -10}}},  // slot 37
    {4, 2, 'D', 4, 12, {{1, 10}, {0, -15}, {-1, -4}, {-2, 14}, {-3, -6}, {-4, 1}}},  // slot 38
    {4, 2, 'C', 6, 180, {{3, 2}, {2, -27}, {1, 270}, {0, -490}, {-1, 270}, {-2, -27}, {-3, 2}}},  // slot 39
    {6, 2, 'A', 6, 180, {{7, -126}, {6, 1019}, {5, -3618}, {4, 7380}, {3, -9490}, {2, 7911}, {1, -4014}, {0, 938}}},  // slot 40
    {7, 2, 'A', 6, 180, {{6, 11}, {5, -90}, {4, 324}, {3, -670}, {2, 855}, {1, -486}, {0, -70}, {-1, 126}}},  // slot 41
    {8, 2, 'A', 6, 180, {{5, -2}, {4, 16}, {3, -54}, {2, 85}, {1, 130}, {0, -378}, {-1, 214}, {-2, -11}}},  // slot 42
    {6, 2, 'D', 6, 180, {{0, 938}, {-1, -4014}, {-2, 7911}, {-3, -9490}, {-4, 7380}, {-5, -3618}, {-6, 1019}, {-7, -126}}},  // slot 43
    {7, 2, 'D', 6, 180, {{1, 126}, {0, -70}, {-1, -486}, {-2, 855}, {-3, -670}, {-4, 324}, {-5, -90}, {-6, 11}}},  // slot 44
    {8, 2, 'D', 6, 180, {{2, -11}, {1, 214}, {0, -378}, {-1, 130}, {-2, 85}, {-3, -54}, {-4, 16}, {-5, -2}}},  // slot 45
    };
    return data;
}

std::string FormulaKey(const TFormulas& f)
{
    // Sorts by type, then derivative order, error order and group: slot 5 gives "C142". Comparing
    // as text matches numeric order only while each number has one digit, as they do in the table;
    // "10" would sort before "2".
    return std::string(1, f.TipoFormula) + std::to_string(f.OrdemDerivada) + std::to_string(f.OrdemErro)
           + std::to_string(f.GrupoFormula);
}

}  // namespace

// Slot 3 comes out as "F´(Xi) = [-F(Xi+2)+4*F(Xi+1)-3*F(Xi)] / (2*h)": a constant of 1 or -1
// leaves only its sign, and offset 0 is written without a number.
std::string FormulaText(const TFormulas& f)
{
    std::string t = "F";
    // The two bytes are the UTF-8 form of the acute accent, added once per derivative order.
    for (int32_t k = 0; k < f.OrdemDerivada; ++k) t += "\xC2\xB4";
    t += "(Xi) = [";
    bool firstTerm = true;
    for (const TTermoFormula& term : f.TermosFormula) {
        // The term list is padded to MaxTermos entries, so those with constant 0 are passed over.
        if (term.ConstanteTermo == 0) continue;
        const int32_t c = term.ConstanteTermo, j = term.DeslocamentoTermo;
        // A minus is written even on the first term, a plus only between terms.
        if (c < 0) t += "-";
        else if (!firstTerm) t += "+";
        const int32_t m = c < 0 ? -c : c;
        if (m != 1) t += std::to_string(m) + "*";
        if (j == 0) t += "F(Xi)";
        else t += (j > 0 ? "F(Xi+" : "F(Xi-") + std::to_string(j > 0 ? j : -j) + ")";
        firstTerm = false;
    }
    t += "] / ";
    // A bare h needs no parentheses: slot 0 ends in "/ h", while slot 10, of order 2, ends in "/
    // (h*h)".
    if (f.OrdemDerivada == 1 && f.DenominadorFormula == 1) return t + "h";
    t += "(";
    if (f.DenominadorFormula != 1) t += std::to_string(f.DenominadorFormula) + "*";
    for (int32_t k = 0; k < f.OrdemDerivada; ++k) t += k ? "*h" : "h";
    return t + ")";
}

std::string KindName(char kind)
{
    switch (kind) {
    case 'A': return "Ascendente";
    case 'D': return "Descendente";
    case 'C': return "Central";
    }
    // A letter outside the three types gives an empty name instead of a fault.
    return "";
}

std::string ErrorTermText(int32_t p)
{
    // The exponent 1 is left out: 1 gives "0(h)" and 4 gives "0(h^4)".
    return p == 1 ? "0(h)" : "0(h^" + std::to_string(p) + ")";
}

void FewPointFormulaSet::CarregaFormulasPoucos()
{
    // The sizes come first because the allocations below use them. The table fills 46 of the 50
    // slots, and its longest rows have 8 of the 10 terms. The copy loops index without a check, so
    // a larger table needs larger sizes here.
    DefineNFormulas(50);
    DefineMaxTermos(10);
    Formulas.assign(static_cast<size_t>(NFormulas), TFormulas{});
    for (TFormulas& f : Formulas) {
        f = TFormulas{};
        f.TermosFormula.assign(static_cast<size_t>(MaxTermos), TTermoFormula{});
    }
    const std::vector<FormulaEntry>& data = FormulaData();
    for (size_t s = 0; s < data.size(); ++s) {
        TFormulas& f = Formulas[s];
        const FormulaEntry& d = data[s];
        f.GrupoFormula = d.group;
        f.OrdemDerivada = d.order;
        f.TipoFormula = d.kind;
        f.OrdemErro = d.errorOrder;
        f.NumeradorFormula = 1;
        f.DenominadorFormula = d.denominator;
        for (size_t t = 0; t < d.terms.size(); ++t)
            f.TermosFormula[t] = {d.terms[t].first, d.terms[t].second};
        // The text is made last, since FormulaText reads the order, denominator and terms just
        // stored.
        f.TextoFormula = FormulaText(f);
    }
    IndiceFormulas.resize(static_cast<size_t>(NFormulas));
    // The index starts as the identity, position i pointing to slot i; only this index is
    // reordered below.
    for (int32_t i = 0; i < NFormulas; ++i) DefineIndiceFormula(i, i);
    // Exchange sort on the key texts; slots with no formula take no part.
    for (int32_t i = 0; i < NFormulas; ++i)
        for (int32_t j = i; j < NFormulas; ++j) {
            // Both entries are fetched anew on each step, because a swap changes which slot
            // position i points to.
            const TFormulas& a = Formulas[static_cast<size_t>(LeIndiceFormula(i))];
            const TFormulas& b = Formulas[static_cast<size_t>(LeIndiceFormula(j))];
            // The unfilled slots 46 to 49 thus stay at the end of the index, behind the sorted
            // formulas.
            if (a.OrdemDerivada <= 0 || b.OrdemDerivada <= 0) continue;
            // After pass i, position i holds the smallest key left. The order begins A111, A122,
            // A143, A144, A165, which are slots 0, 3, 6, 26 and 28.
            if (FormulaKey(a) > FormulaKey(b)) std::swap(IndiceFormulas[static_cast<size_t>(i)], IndiceFormulas[static_cast<size_t>(j)]);
        }
}

}  // namespace UDerivadaPouco
