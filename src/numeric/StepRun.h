// One click of a step-by-step run (root windows, iterative solvers, ODE and
// simplex windows): passes follow one another until a pass says the run has
// ended or the after-pass work ends the click (the step box is ticked or the
// stop flag set). The after-pass work (labels, the message pump) runs after
// every pass, the last one included. Exceptions pass through; the pass that
// threw has not happened for the run.
//
//   RunStepClick([&] { return kernel.Pass() == Outcome::GoesOn; },
//                [&] { ShowLabels(); Pump(); return stepBox || stopped; });
#pragma once
#include <utility>

// `pass()` returns true while the run goes on after it; `afterPass()` returns
// true when the click ends there. Returns whether the run goes on.
template <class Pass, class AfterPass>
bool RunStepClick(Pass&& pass, AfterPass&& afterPass)
{
    for (;;) {
        const bool goesOn = pass();
        const bool endClick = afterPass();
        if (!goesOn || endClick) return goesOn;
    }
}
