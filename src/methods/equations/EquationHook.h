// What a long run of the equation windows sees of its window: the message
// pump at the run's cadence points and the window's stop flag. Kernels take
// it by reference and never call the windowing library themselves.
#pragma once

class EquationHook {
public:
    virtual ~EquationHook() = default;
    // A cadence point: the window updates its labels and lets events run.
    virtual void Pump() = 0;
    // True once a stop was asked for.
    virtual bool Stopped() = 0;
};

// A run nobody watches (tests, benchmarks).
class NoEquationHook final : public EquationHook {
public:
    void Pump() override {}
    bool Stopped() override { return false; }
};
