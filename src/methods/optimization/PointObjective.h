// The objective of the multi-variable optimisation methods: a formula of n
// named variables evaluated at the values its n variable cells hold.
//
// A method writes a point into the cells (At) or changes them in place and
// evaluates them as they stand (Current). Every evaluation is checked: a
// fault of the formula or a value that is not a number throws as the fault
// guard does. Every kRunCadence evaluations the run pumps (with the count of
// evaluations) and a stop there leaves by RunStopped.
#pragma once
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include <string>
#include <vector>

class PointObjective {
public:
    explicit PointObjective(int n, RunControl& run = UnwatchedRun())
        : cells_(static_cast<size_t>(n > 0 ? n : 0), 0), run_(run)
    {
    }
    virtual ~PointObjective() = default;

    int N() const { return static_cast<int>(cells_.size()); }
    // Variable k (1..n) is cell k - 1.
    Extended* Cells() { return cells_.data(); }
    const Extended* Cells() const { return cells_.data(); }
    long long Evaluations() const { return evaluations_; }

    // The value at `point` (n values): copied into the cells, evaluated.
    Extended At(const Extended* point);
    // The value at the cells as they stand.
    Extended Current();

    // A message of the method (the window shows it in a modal box).
    virtual void Notify(const std::string&) {}

protected:
    virtual Extended Evaluate() = 0;

private:
    std::vector<Extended> cells_;
    RunControl& run_;
    long long evaluations_ = 0;
};
