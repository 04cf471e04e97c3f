// Steepest ascent: the maximum of a formula of n variables from a start
// point, walking along a gradient estimated by forward differences, the step
// growing by 1,2 while the value keeps changing the same way and halving
// after a worse value, a step that did not improve taken back.
#pragma once
#include "methods/optimization/PointObjective.h"
#include "platform/Extended.h"

// Works on the objective's cells: they hold the start point on entry and the
// point of the last step taken on return. `step` is the initial step length.
// Returns the iteration count; the run ends when the count reaches `limit`
// (tested after it is raised, so a limit of 1 or less allows one), when
// |f3 - f2| < `tolerance`, or when the gradient's length comes out 0. Needs
// n >= 1.
int MaximizaGradiente(PointObjective& f, Extended step, int limit, Extended tolerance);
