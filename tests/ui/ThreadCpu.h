// The processor time the calling thread has used, in milliseconds. A bound
// on it measures the work a step did, which does not grow when a loaded
// machine leaves the thread waiting.
#pragma once
#include <time.h>

inline double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
