// Saving and reopening workspaces: a grid at the cell limit (10.000.000
// cells, full of numbers or empty) and a workspace of many windows. Each
// reports the time of the save and of the reopening, the peak of resident
// memory above what the process held before each, the process's peak over
// the reopening against what it holds after it, the inflated text's size
// and the file's size. The baseline, measured in the same run, is the bare
// cost of the file format: compressing the inflated text in one piece and
// inflating it again (zlib alone, no windows).
#include "ShellBench.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/StringGrid.h"
#include "shell/Registry.h"
#include "shell/UPrincipal.h"
#include "shell/MainMenuItems.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

using namespace shellbench;

std::string FilePath() { return QDir::tempPath().toStdString() + "/qz_bench_area.qzt"; }

// Saves, reopens and reports; the counters are in seconds and megabytes.
// zlib alone compresses the file's text in one piece (at the file's level)
// and inflates it again, in the same run.
void SaveAndReopen(benchmark::State& state, TFrmPrincipal& mainWindow)
{
    const QString path = QString::fromStdString(FilePath());
    PeakMeter savePeak;
    auto t0 = Clock::now();
    GravaArea(mainWindow, path);
    state.counters["save_s"] = Seconds(t0);
    state.counters["save_peak_MB"] = savePeak.MB();

    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const std::string bytes = f.readAll().toStdString();
        f.close();
        const std::string text = InflateBytes(bytes, size_t(1) << 31);
        state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
        state.counters["text_MB"] = double(text.size()) / (1 << 20);

        t0 = Clock::now();
        const std::string packed = CompressBytes(text);
        state.counters["zlib_deflate_s"] = Seconds(t0);
        t0 = Clock::now();
        size_t inflated = 0;
        InflateStream(packed, size_t(1) << 31, [&](const char*, size_t n) { inflated += n; });
        benchmark::DoNotOptimize(inflated);
        state.counters["zlib_inflate_s"] = Seconds(t0);
    }

    PeakMeter openPeak;
    t0 = Clock::now();
    Abre(mainWindow, path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.counters["reopen_s"] = Seconds(t0);
    state.counters["reopen_peak_MB"] = openPeak.MB();
    // The process's peak over the reopening against what it holds once the
    // reopened windows stand.
    state.counters["reopen_peak_of_held"] = double(Status("VmHWM:")) / double(Status("VmRSS:"));
    state.counters["windows"] = double(mainWindow.ClientArea()->subWindowList().size());
    QFile::remove(path);
}

// The function-table window's grid at the cell limit: 3 columns of
// 3.333.334 rows, full of numbers as a run leaves them, or empty.
void BM_GridAtTheCellLimit(benchmark::State& state)
{
    const bool full = state.range(0) != 0;
    for (auto _ : state) {
        MainWindowHolder p;
        p.mainWindow->FireItem(QStringLiteral("TabelarumaFuno1"));
        QWidget* w = p.mainWindow->ClientArea()->activeSubWindow()->widget();
        auto* d = w->findChild<TStringGrid*>(QStringLiteral("d"));
        const int rows = int(kMaxGridCells / 3);
        d->SetRowCount(rows);
        if (full)
            for (int r = 1; r < rows; ++r) {
                d->SetCells(0, r, "  i = " + std::to_string(r) + " - ");
                d->SetCells(1, r, "0," + std::to_string(r) + "0000300000903");
                d->SetCells(2, r, "2," + std::to_string(r * 7) + "00001800000729");
            }
        d->Flush();
        QCoreApplication::processEvents();
        SaveAndReopen(state, *p.mainWindow);
    }
}
BENCHMARK(BM_GridAtTheCellLimit)->Arg(1)->Arg(0)->ArgName("full")->Unit(benchmark::kSecond)->Iterations(1);

// Many windows: every method window the menu opens, again and again (option
// 1.25 on), 100 in all.
void BM_ManyWindows(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindowHolder p;
        p.mainWindow->AllowSeveralCopies(true);
        std::vector<QString> items;
        for (const MainMenuItem& item : MainMenuItems())
            if (item.Kind == MainMenuItemKind::Command && item.WindowClass[0] && WindowFactoryOf(QString::fromLatin1(item.WindowClass)))
                items.push_back(QString::fromLatin1(item.Name));
        for (int k = 0; k < 100 && !items.empty(); ++k) p.mainWindow->FireItem(items[size_t(k) % items.size()]);
        QCoreApplication::processEvents();
        SaveAndReopen(state, *p.mainWindow);
    }
}
BENCHMARK(BM_ManyWindows)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InitializeApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
