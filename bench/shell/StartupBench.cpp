// Start-up of the program to a shown main window: creation (settings, menu,
// status bar, timers) and the first show, splash included but not waited for.
#include "shell/UPrincipal.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_MainWindowShown(benchmark::State& state)
{
    const bool splash = state.range(0) != 0;
    for (auto _ : state) {
        MainWindowOptions opcoes;
        opcoes.ShowSplash = splash;
        auto* mainWindow = new TFrmPrincipal(opcoes);
        mainWindow->resize(1280, 1000);
        mainWindow->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(mainWindow->isVisible());
        state.PauseTiming();
        delete mainWindow;
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShown)->Arg(0)->Arg(1)->ArgName("splash")->Unit(benchmark::kMillisecond);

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
