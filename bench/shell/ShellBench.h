// What the shell's benchmarks share: the resident memory a phase peaks at
// above where it started, wall-clock seconds, and a main window of the
// program's usual size whose message boxes are recorded.
#pragma once
#include "platform/ui/Dialogs.h"
#include "shell/UPrincipal.h"
#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace shellbench {

using Clock = std::chrono::steady_clock;

inline long long Status(const char* key)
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

// Peak resident memory above the start, over one phase; the resident
// memory at the end of it.
class PeakMeter {
public:
    PeakMeter()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Status("VmRSS:");
    }
    double MB() const { return double(Status("VmHWM:") - start_) / (1 << 20); }
    double HeldMB() const { return double(Status("VmRSS:") - start_) / (1 << 20); }

private:
    long long start_;
};

inline double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct MainWindowHolder {
    TRecordingDialogSink dialogs;
    std::unique_ptr<TFrmPrincipal> mainWindow;
    MainWindowHolder()
    {
        SetDialogSink(&dialogs);
        MainWindowOptions options;
        options.ShowSplash = false;
        mainWindow = std::make_unique<TFrmPrincipal>(options);
        mainWindow->resize(1280, 1000);
        mainWindow->show();
        QCoreApplication::processEvents();
    }
    ~MainWindowHolder()
    {
        mainWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDialogSink(nullptr);
    }
};

}  // namespace shellbench
