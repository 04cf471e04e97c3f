// How long a user waits after clicking "Sa&ir" during a window's long run.
// The run is started again and again; each time another thread clicks the
// stop button at a random moment of the run, posting the click into the
// event queue as the windowing system does, so the click waits for the
// run's next pump like a user's. The wait is the time from the click to the
// end of the run (the calculate handler returning). The median and the
// largest wait over the iterations are the benchmark's counters, in
// milliseconds, with the largest wait of the early clicks apart; each
// iteration is one run.
//
// A share of the clicks comes in the first moments of a run, where it sets
// itself up (reads its inputs, builds and lists its model) before its main
// loop pumps: a user who clicks at once must not wait longer than one who
// clicks later.
#pragma once
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace stoplatency {

using Clock = std::chrono::steady_clock;

// Every third click comes in the first kEarlyMs of a run.
inline constexpr double kEarlyMs = 150;
inline constexpr int kEarlyShare = 3;

// The moments of the clicks, in milliseconds from the start of a run: drawn
// from a fixed seed, so that every measurement clicks at the same moments;
// every kEarlyShare-th one from 0 to kEarlyMs, the others from 0 to the
// spread.
class ClickMoments {
public:
    explicit ClickMoments(double spreadMs, unsigned seed = 20240087)
        : random_(seed), early_(0, std::min(kEarlyMs, spreadMs)), any_(0, spreadMs)
    {
    }
    // The next moment; `early` tells whether it was an early one.
    double Next(bool* early = nullptr)
    {
        const bool e = count_++ % kEarlyShare == 0;
        if (early) *early = e;
        return e ? early_(random_) : any_(random_);
    }

private:
    std::mt19937 random_;
    std::uniform_real_distribution<double> early_, any_;
    long long count_ = 0;
};

// The waits of a measurement: the benchmark's counters.
struct Waits {
    std::vector<double> All;
    double EarlyMax = 0;
    long long Early = 0;
    long long Unstopped = 0;

    void Add(double ms, bool early)
    {
        All.push_back(ms);
        if (early) {
            ++Early;
            EarlyMax = std::max(EarlyMax, ms);
        }
    }
    void Report(benchmark::State& state)
    {
        std::sort(All.begin(), All.end());
        state.counters["stops"] = static_cast<double>(All.size());
        state.counters["median_ms"] = All.empty() ? 0 : All[All.size() / 2];
        state.counters["max_ms"] = All.empty() ? 0 : All.back();
        state.counters["early_stops"] = static_cast<double>(Early);
        state.counters["early_max_ms"] = EarlyMax;
        state.counters["unstopped"] = static_cast<double>(Unstopped);
    }
};

// One run (`run` returns when the window's run has ended) with a click on
// `stop` after `ms`, added to `waits`.
inline void ClickedRun(QAbstractButton* stop, const std::function<void()>& run, double ms, bool early, Waits& waits)
{
    const QPointer<QAbstractButton> target(stop);
    const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    std::atomic<bool> ended{false}, posted{false};
    Clock::time_point clickedAt{};
    const Clock::time_point start = Clock::now();
    std::thread clicker([&] {
        while (!ended.load() && Clock::now() < start + delay)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (ended.load()) return;
        clickedAt = Clock::now();
        QMetaObject::invokeMethod(
            target.data(), [target] { if (target) target->click(); }, Qt::QueuedConnection);
        posted.store(true);
    });
    run();
    const Clock::time_point end = Clock::now();
    ended.store(true);
    clicker.join();
    if (posted.load() && clickedAt <= end) {
        waits.Add(std::chrono::duration<double, std::milli>(end - clickedAt).count(), early);
    } else {
        ++waits.Unstopped;
    }
    // A click that came after the end would close the idle window.
    QCoreApplication::removePostedEvents(target.data(), QEvent::MetaCall);
    QCoreApplication::processEvents();
}

// Runs `run` once per iteration (it returns when the window's run has
// ended) and clicks `stop` at the next of the click moments for `spreadMs`.
// A run that ends before its click is counted under "unstopped" and has no
// wait.
inline void Measure(benchmark::State& state, QAbstractButton* stop, const std::function<void()>& run,
                    double spreadMs, unsigned seed = 20240087)
{
    ClickMoments moments(spreadMs, seed);
    Waits waits;
    for (auto _ : state) {
        bool early = false;
        const double ms = moments.Next(&early);
        ClickedRun(stop, run, ms, early, waits);
    }
    waits.Report(state);
}

// A window made ready for one run: its stop button and its run.
struct FreshWindow {
    QAbstractButton* Stop = nullptr;
    std::function<void()> Run;
};

// The first run of a new window in each iteration: `make` (not timed) makes
// the window as a user leaves it before the click on its calculate button
// and returns it; `close` (not timed) lets it go after the run. Every click
// comes in the first kEarlyMs of the run.
inline void MeasureFirstRuns(benchmark::State& state, const std::function<FreshWindow()>& make,
                             const std::function<void()>& close, unsigned seed = 20240087)
{
    ClickMoments moments(kEarlyMs, seed);
    Waits waits;
    for (auto _ : state) {
        state.PauseTiming();
        const FreshWindow w = make();
        state.ResumeTiming();
        ClickedRun(w.Stop, w.Run, moments.Next(), true, waits);
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
    waits.Report(state);
}

} // namespace stoplatency
