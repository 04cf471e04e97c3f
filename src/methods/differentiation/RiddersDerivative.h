// Derivatives of a function at a point by Ridders' extrapolation: central
// differences whose step shrinks by a constant factor from row to row are
// extrapolated towards step zero in a triangular tableau; an error estimate
// taken from the tableau chooses the answer and ends the run. Higher orders
// run the scheme on the derivative of the order below.
#pragma once
#include "platform/Exceptions.h"
#include "platform/Extended.h"
#include "numeric/RunControl.h"
#include "platform/GridLimits.h"
#include <cstdint>
#include <functional>
#include <vector>

// The function, evaluated at t.
using RiddersFunction = std::function<Extended(Extended t)>;

// The most rows a run may take: its shown tableau of (rows + 1)² cells stays
// within the grids' cap.
constexpr int64_t kRiddersMaxRows = 3161;

// The counts of a run: the evaluations of the function so far (the run
// pumps every kRunCadence of them and may be stopped there, leaving by
// RunStopped), and the most rows its tableau may take.
struct RiddersCounts {
    int64_t Evaluations = 0;
    int64_t MaxRows = kRiddersMaxRows;
};

inline constexpr const char* kRiddersRowsMessage =
    CapText<"O método precisou de mais de 3161 linhas na tabela; a grade não comporta mais de ", " de células.">;

// The tableau of one run: row i holds i + 1 values, row i's step is h / c^i.
struct RiddersTableau {
    std::vector<std::vector<Extended>> Rows;
    std::vector<Extended> Steps;
};

// The first derivative of f at x from the initial step h, the tolerance and
// the shrinking factor c; NaN with an empty tableau when h <= 0. `tableau`
// (when given) receives the run's tableau.
Extended DerivadaRidders(const RiddersFunction& f, Extended x, Extended h, Extended tolerance, Extended c,
                         RiddersCounts& counts, RiddersTableau* tableau = nullptr,
                         RunControl& run = UnwatchedRun());
// The derivative of order k (1 or more): for k >= 2 each value of the
// function is replaced by a complete run of order k - 1 at that point, from
// the same initial step.
Extended DerivadaRiddersOrdem(const RiddersFunction& f, int64_t k, Extended x, Extended h, Extended tolerance,
                              Extended c, RiddersCounts& counts, RunControl& run = UnwatchedRun());
