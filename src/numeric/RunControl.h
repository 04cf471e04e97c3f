// The one contract between a long run and whoever watches it (a window, a
// test, nobody). A kernel that must let the user stop it takes a RunControl&:
// at each cadence point of its method it calls Pump (the watcher brings the
// progress it shows up to date and lets its events run), and where its
// method checks for a stop it asks Stopped, or calls Check to leave by
// RunStopped. The kernel never knows what a window is; the window's side is
// WindowRun (framework/MethodWindow.h), whose calculation frame catches
// RunStopped once for every window.
//
// Pump and Stopped may be called from deep inside a kernel: a watcher must
// not free or resize anything the kernel works on from inside them.
#pragma once
#include "platform/Exceptions.h"
#include <functional>
#include <utility>

// Units of work (points, rows, evaluations, terms, passes) between two
// cadence points of a run, for every method that names no cadence of its own.
inline constexpr long long kRunCadence = 1024;

// What a run leaves by when its watcher says the user stopped it. Its message
// is the text the windows show for an interrupted calculation.
class RunStopped : public Exception {
public:
    RunStopped() : Exception(kMessage) {}
    static constexpr const char* kMessage = "Processamento Interrompido.";
};

class RunControl {
public:
    virtual ~RunControl() = default;

    // A cadence point; `done` is the run's count of work so far, in the unit
    // its method counts (0 where it counts nothing).
    void Pump(long long done = 0) { Cadence(done); }
    // True once the user asked the run to stop.
    bool Stopped() { return StopRequested(); }
    // A cadence point, then whether to stop there.
    bool PumpAndAsk(long long done = 0)
    {
        Pump(done);
        return Stopped();
    }
    // A cadence point, then RunStopped when the user stopped the run.
    void PumpAndCheck(long long done = 0)
    {
        Pump(done);
        Check();
    }
    // RunStopped when the user stopped the run.
    void Check()
    {
        if (Stopped()) throw RunStopped();
    }

protected:
    virtual void Cadence(long long done) = 0;
    virtual bool StopRequested() = 0;
};

// A run nobody watches: it never pumps and never stops (tests, benchmarks,
// kernels called where nothing can stop them).
class Unwatched final : public RunControl {
protected:
    void Cadence(long long) override {}
    bool StopRequested() override { return false; }
};
inline RunControl& UnwatchedRun()
{
    static thread_local Unwatched run;
    return run;
}

// A run watched through two callables (either may be empty): `pump` at every
// cadence point, `stopped` at every question.
class RunCallbacks final : public RunControl {
public:
    RunCallbacks(std::function<void(long long done)> pump, std::function<bool()> stopped)
        : pump_(std::move(pump)), stopped_(std::move(stopped))
    {
    }

protected:
    void Cadence(long long done) override
    {
        if (pump_) pump_(done);
    }
    bool StopRequested() override { return stopped_ && stopped_(); }

private:
    std::function<void(long long)> pump_;
    std::function<bool()> stopped_;
};
