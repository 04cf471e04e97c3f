// A stopwatch of the work a window's run does from a moment on: the
// processor time the calling thread (the run's thread: every window runs on
// the one thread of the tests) has used since start(). It does not grow when
// a loaded machine leaves the run waiting, only a bound on it does not fail by
// chance; a run that goes on working past its bound still fails it. The
// clock time is kept beside it for a bound that catches a run that waits
// for nothing and never ends.
#pragma once
#include "ThreadCpu.h"
#include <QElapsedTimer>

class RunClock {
public:
    void start()
    {
        startCpu_ = ThreadCpuMs();
        wall_.start();
    }
    bool isValid() const { return wall_.isValid(); }
    // Milliseconds of the thread's processor time since start().
    double elapsed() const { return ThreadCpuMs() - startCpu_; }
    // Milliseconds on the clock since start().
    qint64 wallElapsed() const { return wall_.elapsed(); }

private:
    double startCpu_ = 0;
    QElapsedTimer wall_;
};
