// The one cap on the cells of a grid: no grid of the program,
// and no table a run grows, holds more than kMaxGridCells cells. The grid
// itself refuses to pass it; windows and kernels ask GridFits before they
// size anything, so a run is refused before it starts, and CheckTableCells
// throws the grid's own words.
//
// Plain C++ on the lowest floor, so the grid widget, the kernels and the
// windows share one value and one test.
#pragma once
#include "platform/Extended.h"
#include <cmath>
#include <cstddef>

inline constexpr long long kMaxGridCells = 10'000'000;

namespace gridlimits_detail {

// A string literal as a template argument.
template <std::size_t N>
struct Literal {
    char text[N]{};
    consteval Literal(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// The cap as the messages write it: its digits with "." between thousands.
consteval std::size_t CapFigureLength()
{
    std::size_t digits = 0;
    for (long long v = kMaxGridCells; v > 0; v /= 10) ++digits;
    return digits + (digits - 1) / 3;
}

template <std::size_t N>
struct Joined {
    char text[N]{};
};

template <Literal Before, Literal After>
consteval auto Join()
{
    constexpr std::size_t before = sizeof(Before.text) - 1, after = sizeof(After.text) - 1;
    constexpr std::size_t figure = CapFigureLength();
    Joined<before + figure + after + 1> r;
    for (std::size_t i = 0; i < before; ++i) r.text[i] = Before.text[i];
    long long v = kMaxGridCells;
    for (std::size_t k = 0; k < figure; ++k) {
        char& c = r.text[before + figure - 1 - k];
        if (k % 4 == 3) {
            c = '.';
        } else {
            c = static_cast<char>('0' + v % 10);
            v /= 10;
        }
    }
    for (std::size_t i = 0; i <= after; ++i) r.text[before + figure + i] = After.text[i];
    return r;
}

template <Literal Before, Literal After>
inline constexpr auto kJoined = Join<Before, After>();

}  // namespace gridlimits_detail

// A message about the cap, made when the program is compiled: `Before`, the
// cap written as the messages write numbers ("10.000.000"), then `After`.
template <gridlimits_detail::Literal Before, gridlimits_detail::Literal After>
inline constexpr const char* CapText = gridlimits_detail::kJoined<Before, After>.text;

// What a grid or table that would pass the cap says (the grid's own words).
inline constexpr const char* kTableCapMessage = CapText<"A grade não comporta mais de ", " de células.">;
// What the model-entry windows say when the counts typed would take their
// grids past the cap.
inline constexpr const char* kCountsCapMessage =
    CapText<"As grades passariam de ", " de células. Diminua o Número de Variáveis ou de Restrições.">;
// What a system or a problem too large for the cap says of its coefficients.
inline constexpr const char* kSystemCapMessage = CapText<"O sistema não comporta mais de ", " de coeficientes.">;
inline constexpr const char* kProblemCapMessage = CapText<"O problema não comporta mais de ", " de coeficientes.">;

// The longest text a cell (or any other text) takes from a workspace or a
// grid text file, in characters of the file (one byte each in its code
// page). A file that holds a longer one is refused before anything changes;
// the texts the program itself writes into cells are far shorter.
inline constexpr long long kMaxCellText = 65536;

// True when a grid of cols x rows x layers cells stays within the cap, for
// counts of any size: see GridFits.
bool GridFitsAnyCounts(Extended cols, Extended rows, Extended layers);

// True when a grid of cols x rows x layers cells stays within the cap. A
// count at or below zero, or one that is not a number, makes an empty grid,
// which fits; an infinite count does not. The product is never formed in a
// type it could overflow, so huge counts (as 64-bit integers or as Extended
// values) are refused and raise no fault flag. Runs ask it for every row
// they add, so the usual counts (1 to the cap each, whose product of at most
// 10^21 is formed safely) are answered inline.
inline bool GridFits(Extended cols, Extended rows, Extended layers = 1)
{
    constexpr Extended cap = kMaxGridCells;
    // The quiet comparisons raise no flag on a count that is not a number.
    const auto usual = [](Extended c) { return std::isgreaterequal(c, 1) && std::islessequal(c, cap); };
    if (usual(cols) && usual(rows) && usual(layers)) return cols * rows * layers <= cap;
    return GridFitsAnyCounts(cols, rows, layers);
}

// Throws kTableCapMessage when a grid of cols x rows cells would not fit.
void CheckTableCells(Extended cols, Extended rows);
