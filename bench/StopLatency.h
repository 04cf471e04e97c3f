// How long a user waits after clicking "Sa&ir" during a window's long run.
// The run is started again and again; each time another thread clicks the
// stop button at a random moment of the run, posting the click into the
// event queue as the windowing system does, so the click waits for the
// run's next pump like a user's. The wait is the time from the click to the
// end of the run (the calculate handler returning). The median and the
// largest wait over the iterations are the benchmark's counters, in
// milliseconds; each iteration is one run.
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

// Runs `run` once per iteration (it returns when the window's run has
// ended) and clicks `stop` after a random delay of 0 to `spreadMs`
// milliseconds from the start, drawn from a fixed seed so that every
// measurement clicks at the same moments. A run that ends before its click
// is counted under "unstopped" and has no wait.
inline void Measure(benchmark::State& state, QAbstractButton* stop, const std::function<void()>& run,
                    double spreadMs, unsigned seed = 20240087)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0, spreadMs);
    std::vector<double> waits;
    long long unstopped = 0;
    const QPointer<QAbstractButton> target(stop);
    for (auto _ : state) {
        const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(moment(random)));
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
            waits.push_back(std::chrono::duration<double, std::milli>(end - clickedAt).count());
        } else {
            ++unstopped;
        }
        // A click that came after the end would close the idle window.
        QCoreApplication::removePostedEvents(target.data(), QEvent::MetaCall);
        QCoreApplication::processEvents();
    }
    std::sort(waits.begin(), waits.end());
    state.counters["median_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
    state.counters["max_ms"] = waits.empty() ? 0 : waits.back();
    state.counters["unstopped"] = static_cast<double>(unstopped);
}

} // namespace stoplatency
