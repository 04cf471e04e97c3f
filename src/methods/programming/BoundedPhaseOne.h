// Phase 1 of a simplex over bounded variables: it minimises the sum of the
// bound violations of the basic variables, nonbasic ones sitting at a bound.
//
// The costs are those of the maximising form the solvers work in: +1 for a
// basic variable below its lower bound (raising it helps), -1 for one above
// its upper bound, 0 for one within its bounds and for every nonbasic
// variable. Comparisons are exact: a value on its bound is within it.
//
// Arrays are indexed from 1 as the solvers hold them: basic[i] and values[i]
// for the basis positions 1..m, nonbasic[k] for the positions 1..count,
// lower, upper and costs by variable number.
#pragma once
#include "platform/Extended.h"

#include <span>

namespace programming {

inline void PhaseOneCosts(int m, std::span<const int> basic, std::span<const Extended> values,
                          std::span<const Extended> lower, std::span<const Extended> upper, int nonbasicCount,
                          std::span<const int> nonbasic, std::span<Extended> costs)
{
    for (int k = 1; k <= nonbasicCount; ++k) costs[static_cast<std::size_t>(nonbasic[static_cast<std::size_t>(k)])] = 0;
    for (int i = 1; i <= m; ++i) {
        const auto v = static_cast<std::size_t>(basic[static_cast<std::size_t>(i)]);
        const Extended x = values[static_cast<std::size_t>(i)];
        costs[v] = x < lower[v] ? 1 : (x > upper[v] ? -1 : 0);
    }
}

// The sum over the basis positions of lower - value below the lower bound and
// value - upper above the upper bound: 0 exactly when the basis is feasible.
inline Extended BoundViolationSum(int m, std::span<const int> basic, std::span<const Extended> values,
                                  std::span<const Extended> lower, std::span<const Extended> upper)
{
    Extended sum = 0;
    for (int i = 1; i <= m; ++i) {
        const auto v = static_cast<std::size_t>(basic[static_cast<std::size_t>(i)]);
        const Extended x = values[static_cast<std::size_t>(i)];
        if (x < lower[v]) sum += lower[v] - x;
        else if (x > upper[v]) sum += x - upper[v];
    }
    return sum;
}

}  // namespace programming
