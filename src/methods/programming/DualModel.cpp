/*
 * Turns the primal's cell texts into the dual's by transposing them and negating the constraints
 * whose sign matches the flip kind; unflipped cells are carried over as text, so they keep their
 * typed form.
 */
#include "methods/programming/DualModel.h"

#include "platform/IniText.h"
#include "platform/NumberText.h"

namespace programming {

// The vectors of the primal must hold at least the n or m texts their comments promise, because
// they are subscripted directly.
DualTexts BuildDual(const PrimalTexts& p)
{
    const int n = p.Variables, m = p.Constraints;
    auto sign = [&](int i) { return Trim(p.Signs[static_cast<std::size_t>(i)]); };
    int less = 0, greater = 0;
    for (int i = 0; i < m; ++i) {
        const std::string s = sign(i);
        if (s == kSignLessText) ++less;
        else if (s == kSignGreaterText) ++greater;
    }
    DualTexts d;
    d.Variables = m;
    d.Constraints = n;
    d.Sense = p.Sense == 0 ? 1 : 0;
    d.FlipKind = less > greater ? kSignGreaterText : kSignLessText;

    // Constraint i is flipped when its sign text begins with the flip kind.
    std::vector<char> flipped(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) flipped[static_cast<std::size_t>(i)] = sign(i).starts_with(d.FlipKind);
    auto value = [&](const std::string& cell, int i) {
        if (!flipped[static_cast<std::size_t>(i)]) return cell;
        Extended v = 0;
        if (!TryStrToFloat(cell, v)) return std::string();
        return p.Format(-v);
    };

    d.Names.resize(static_cast<std::size_t>(m));
    d.Objective.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        d.Names[static_cast<std::size_t>(i)] =
            " U" + std::to_string(i + 1) + (sign(i) == kSignEqualText ? " (Qualquer)" : " (Não Negativo)");
        d.Objective[static_cast<std::size_t>(i)] = value(p.RightSides[static_cast<std::size_t>(i)], i);
    }
    d.RightSides.assign(p.Objective.begin(), p.Objective.begin() + n);
    d.Coefficients.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    // Transposes: with n = 2 and m = 3 the primal cell of row 2, column 0 (subscript 4) goes to
    // dual row 0, column 2 (subscript 2). The flip follows constraint i, so a whole dual column
    // changes sign together.
    for (int v = 0; v < n; ++v)
        for (int i = 0; i < m; ++i)
            d.Coefficients[static_cast<std::size_t>(v) * m + i] =
                value(p.Coefficients[static_cast<std::size_t>(i) * n + v], i);
    return d;
}

}  // namespace programming
