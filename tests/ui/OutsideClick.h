// A click that comes from outside a running calculation, as a user's click
// does: another thread waits until the run has reported enough progress,
// then posts the click into the event queue and notes the moment, on the
// clock and in the processor time the run's thread has used. What follows
// until the run has ended is measured from that moment, only it holds the wait
// for the next pump as well as the unwinding. The processor time is the work
// the run did meanwhile: it does not grow when a loaded machine leaves the
// run waiting, only a bound on it does not fail by chance.
#pragma once
#include "CheckedBuild.h"
#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <pthread.h>
#include <time.h>

class OutsideClick {
public:
    using Clock = std::chrono::steady_clock;

    // Clicks `button` once the progress reported reaches `threshold`.
    // Made on the run's thread.
    OutsideClick(QAbstractButton* button, long long threshold) : threshold_(threshold)
    {
        pthread_getcpuclockid(pthread_self(), &runClock_);
        madeAt_ = CpuMs(runClock_);
        QPointer<QAbstractButton> target(button);
        thread_ = std::thread([this, target] {
            while (!quit_.load()) {
                if (progress_.load() >= threshold_) {
                    postedAt_ = Clock::now();
                    runCpuAtClick_ = CpuMs(runClock_);
                    QMetaObject::invokeMethod(
                        target.data(), [target] { if (target) target->click(); }, Qt::QueuedConnection);
                    posted_.store(true);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    ~OutsideClick() { Stop(); }
    OutsideClick(const OutsideClick&) = delete;
    OutsideClick& operator=(const OutsideClick&) = delete;

    // Called by the run's progress hook, on the run's thread; also notes the
    // largest work between two calls.
    void Progress(long long done)
    {
        const double now = CpuMs(runClock_);
        if (lastStep_ > 0) longestStep_ = std::max(longestStep_, now - lastStep_);
        else firstStep_ = now - madeAt_;
        lastStep_ = now;
        progress_.store(done);
        // The click comes at the moment the run reaches the threshold: the
        // run waits for the clicking thread to post it, since a busy machine
        // may wake that thread only after the run has gone well past the
        // moment the test means. The click then waits for the run's next
        // pump, as a user's does; the wait is not counted as the run's work.
        if (done >= threshold_ && !posted_.load()) {
            while (!posted_.load() && !quit_.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
            lastStep_ = CpuMs(runClock_);
        }
    }
    // The most processor time the run spent between two progress reports,
    // pumps included: how long a click may wait for the next pump at most.
    double LongestStepMs() const { return longestStep_; }
    // Ends the waiting thread; true when the click was posted.
    bool Stop()
    {
        quit_.store(true);
        if (thread_.joinable()) thread_.join();
        return posted_.load();
    }
    // Milliseconds from the posting of the click to now (call after Stop,
    // on the run's thread): on the clock, and of the run's processor time.
    double MillisecondsSinceClick() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - postedAt_).count();
    }
    double WorkMillisecondsSinceClick() const { return CpuMs(runClock_) - runCpuAtClick_; }
    // The run's processor time from the making of this object (just before
    // the run starts) to its first progress report: what the run does before
    // it first pumps.
    double WorkMillisecondsBeforeFirstProgress() const { return firstStep_; }
    // The run's processor time from its last progress report to now (call
    // after the run): the pump that took the click and all the run did to
    // end after it.
    double WorkMillisecondsSinceLastProgress() const { return CpuMs(runClock_) - lastStep_; }

private:
    static double CpuMs(clockid_t clock)
    {
        timespec t{};
        clock_gettime(clock, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    const long long threshold_;
    clockid_t runClock_{};
    double madeAt_ = 0;
    double firstStep_ = 0;
    double lastStep_ = 0;
    double longestStep_ = 0;
    double runCpuAtClick_ = 0;
    std::atomic<long long> progress_{0};
    std::atomic<bool> quit_{false};
    std::atomic<bool> posted_{false};
    Clock::time_point postedAt_{};
    std::thread thread_;
};
