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

inline constexpr long long kMaxGridCells = 10'000'000;
// What a grid or table that would pass the cap says (the grid's own words).
inline constexpr const char* kTableCapMessage = "A grade não comporta mais de 10.000.000 de células.";
// What the model-entry windows say when the counts typed would take their
// grids past the cap.
inline constexpr const char* kCountsCapMessage =
    "As grades passariam de 10.000.000 de células. Diminua o Número de Variáveis ou de Restrições.";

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
