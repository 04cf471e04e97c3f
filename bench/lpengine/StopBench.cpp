// How long "Sa&ir" takes to stop a long integer-programming solve: the click
// comes from outside the run (another thread posts it into the event queue at
// a random moment of the run, as a user's click arrives), and the time runs
// from the posting until the run has unwound and the window is the user's
// again. Median and maximum over the runs, in milliseconds; every third click
// comes in the first moments of a solve, while the model is built and
// listed, and the largest wait of those is counted apart. The solves are of
// a model typed in the grids and of a model file that a solve shows in the
// grids first.
#include "../StopLatency.h"
#include "lpengine/window/SolverWindowModel.h"
#include "lpengine/window/USimplexInt.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QMetaObject>
#include <QPointer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 25;

// n integer variables in 2n/3 dense rows: a search of many thousand nodes.
void FillModel(TfrmSimplexInt& w, int n)
{
    const int m = 2 * n / 3;
    w.SEn->SetValue(n);
    w.SEm->SetValue(m);
    w.SEnExit();
    for (int j = 1; j <= n; ++j) {
        w.FO->SetCells(j, 1, std::to_string(1 + j % 7));
        w.FO->SetCells(j, 2, "Inteira");
        w.FO->SetCells(j, 3, "0");
        w.FO->SetCells(j, 4, "9");
        for (int i = 1; i <= m; ++i) w.A->SetCells(j, i, std::to_string(1 + (i * 7 + j * 3) % 11));
    }
    for (int i = 1; i <= m; ++i) {
        w.S->SetCells(1, i, QString::fromUtf8("£"));
        w.B->SetCells(1, i, std::to_string(50 + i));
    }
}

// One solve stopped after `delay`; the milliseconds from the click to the
// window's idle, or a negative value when the solve ended first.
double StoppedSolve(TfrmSimplexInt& w, Clock::duration delay)
{
    std::atomic<bool> quit{false}, posted{false};
    Clock::time_point postedAt{};
    QPointer<QAbstractButton> sair(w.BBSair);
    std::thread clicker([&] {
        const Clock::time_point at = Clock::now() + delay;
        while (!quit.load() && Clock::now() < at) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (quit.load()) return;
        postedAt = Clock::now();
        // Delivered after the solve, the click is dropped: it would close the window.
        QMetaObject::invokeMethod(
            sair.data(), [sair, &w] { if (sair && w.Solving()) sair->click(); }, Qt::QueuedConnection);
        posted.store(true);
    });
    w.BBCalculaClick();
    const Clock::time_point stopped = Clock::now();
    quit.store(true);
    clicker.join();
    // What the window left for its events (pages still to show) goes in now.
    for (int k = 0; k < 200; ++k) QCoreApplication::processEvents();
    if (!posted.load() || w.LStatus->Caption() != QString::fromUtf8("Solução cancelada.")) return -1;
    return std::chrono::duration<double, std::milli>(stopped - postedAt).count();
}

void SairDuringTheSearch(benchmark::State& state)
{
    // The engine's box "Otimização Cancelada" is recorded, not waited for.
    TDialogRecorderScope boxes;
    TfrmSimplexInt w;
    w.show();
    FillModel(w, static_cast<int>(state.range(0)));
    stoplatency::ClickMoments moments(1500, 87);
    stoplatency::Waits waits;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            bool early = false;
            const std::chrono::duration<double, std::milli> at(moments.Next(&early));
            const double ms = StoppedSolve(w, std::chrono::duration_cast<Clock::duration>(at));
            if (ms >= 0) waits.Add(ms, early);
            else ++waits.Unstopped;
        }
    }
    waits.Report(state);
}

BENCHMARK(SairDuringTheSearch)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

// A model file that fills the grids with nine million cells (3000 variables
// in 2999 rows of two terms), read with "&Leitura": each solve of it shows
// the model in the grids first, then lists and solves it.
void SairDuringTheSolveOfAModelFile(benchmark::State& state)
{
    TDialogRecorderScope boxes;
    TfrmSimplexInt w;
    w.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.lp"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const int n = 3000;
        f.write(("MAX: x1 + x" + std::to_string(n) + ";\r\n").c_str());
        for (int i = 1; i < n; ++i)
            f.write(("r" + std::to_string(i) + ": x" + std::to_string(i) + " + x" + std::to_string(i + 1) + " < 10;\r\n")
                        .c_str());
        f.write(":ENDE\r\nENDATA\r\n");
    }
    w.RG2->SetItemIndex(2);
    w.EdtFile->SetText(path);
    w.BBLeituraClick();
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    stoplatency::ClickMoments moments(1500, 87);
    stoplatency::Waits waits;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            bool early = false;
            const std::chrono::duration<double, std::milli> at(moments.Next(&early));
            const double ms = StoppedSolve(w, std::chrono::duration_cast<Clock::duration>(at));
            if (ms >= 0) waits.Add(ms, early);
            else ++waits.Unstopped;
        }
    }
    waits.Report(state);
}

BENCHMARK(SairDuringTheSolveOfAModelFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
