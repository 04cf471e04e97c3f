// The Nelder-Mead simplex method: the minimum of a formula of n variables
// from n + 1 start vertices, by reflection, expansion, contraction and
// shrinking towards the best vertex.
#pragma once
#include "methods/optimization/PointObjective.h"
#include "platform/Extended.h"
#include <vector>

struct NelderMeadCoefficients {
    Extended Reflexao = 1;      // alpha
    Extended Expansao = 2;      // gamma
    Extended Contracao = 0.5L;  // beta
    Extended Encolhimento = 0.5L; // delta
};

// The simplex: n + 1 vertices of n coordinates (vertex i at i * n) and their
// values, both changed in place. Ranking is strict (a tie never takes a
// place over), the spread 2|fw - fb| / (|fw| + |fb|) has no guard term (both
// values 0 fault as an invalid operation). Returns the number of passes that
// computed a reflection; a run ends when the spread is below `tolerance` or
// the pass count equals `limit` (a negative limit is never reached: the
// objective's pump is the only way out then). Needs n >= 1.
int MinimizaNelderMead(PointObjective& f, std::vector<Extended>& vertices, std::vector<Extended>& values, int n,
                       int limit, Extended tolerance, const NelderMeadCoefficients& k);
