// The process's peak resident memory over a stretch of a test: the kernel's
// record of the peak is reset at the start (Linux keeps it per process in
// /proc/self/status as VmHWM), only what earlier tests used does not count.
#pragma once
#include "CheckedBuild.h"
#include <fstream>
#include <string>

class PeakMemory {
public:
    PeakMemory()
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.flush();
        ok_ = bool(reset);
        start_ = Read("VmRSS:");
    }
    // Whether the peak could be reset (it cannot on every system).
    bool Available() const { return ok_ && start_ > 0; }
    // Bytes the peak rose above the resident memory at the start.
    long long GrowthBytes() const { return Read("VmHWM:") - start_; }

private:
    static long long Read(const char* key)
    {
        std::ifstream status("/proc/self/status");
        std::string name;
        long long kb = 0;
        while (status >> name) {
            if (name == key) {
                status >> kb;
                return kb * 1024;
            }
            std::getline(status, name);
        }
        return 0;
    }
    bool ok_ = false;
    long long start_ = 0;
};

// Memory figures of a checked build are not those of the program: such
// tests skip there.
#define QZ_MEMORY_FIGURES_HOLD (!QZ_CHECKED_BUILD)
