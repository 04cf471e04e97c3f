// Saving and reopening workspaces: a grid at the cell limit (10.000.000
// cells, full of numbers or empty) and a workspace of many windows. Each
// reports the time of the save and of the reopening, the peak of resident
// memory above what the process held before each, the inflated text's size
// and the file's size. The baseline, measured in the same run, is the bare
// cost of the file format: compressing the inflated text in one piece and
// inflating it again (zlib alone, no windows).
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/Dialogs.h"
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
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long long Status(const char* key)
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

// Peak resident memory above the start, over one phase.
class PeakMeter {
public:
    PeakMeter()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Status("VmRSS:");
    }
    double MB() const { return double(Status("VmHWM:") - start_) / (1 << 20); }

private:
    long long start_;
};

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string Arquivo() { return QDir::tempPath().toStdString() + "/qz_bench_area.qzt"; }

struct MainWindowHolder {
    TRecordingDialogSink caixas;
    std::unique_ptr<TFrmPrincipal> janela;
    MainWindowHolder()
    {
        SetDialogSink(&caixas);
        MainWindowOptions opcoes;
        opcoes.ShowSplash = false;
        janela = std::make_unique<TFrmPrincipal>(opcoes);
        janela->resize(1280, 1000);
        janela->show();
        QCoreApplication::processEvents();
    }
    ~MainWindowHolder()
    {
        janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDialogSink(nullptr);
    }
};

// Saves, reopens and reports; the counters are in seconds and megabytes.
void SaveAndReopen(benchmark::State& state, TFrmPrincipal& mainWindow)
{
    const QString caminho = QString::fromStdString(Arquivo());
    PeakMeter picoGravacao;
    auto t0 = Clock::now();
    GravaArea(mainWindow, caminho);
    state.counters["save_s"] = Seconds(t0);
    state.counters["save_peak_MB"] = picoGravacao.MB();

    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const std::string bytes = f.readAll().toStdString();
    f.close();
    const std::string texto = InflateBytes(bytes, size_t(1) << 31);
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    state.counters["text_MB"] = double(texto.size()) / (1 << 20);

    t0 = Clock::now();
    const std::string denovo = CompressBytes(texto);
    benchmark::DoNotOptimize(InflateBytes(denovo, size_t(1) << 31).size());
    state.counters["zlib_alone_s"] = Seconds(t0);

    PeakMeter picoLeitura;
    t0 = Clock::now();
    Abre(mainWindow, caminho);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.counters["reopen_s"] = Seconds(t0);
    state.counters["reopen_peak_MB"] = picoLeitura.MB();
    state.counters["windows"] = double(mainWindow.ClientArea()->subWindowList().size());
    QFile::remove(caminho);
}

// The function-table window's grid at the cell limit: 3 columns of
// 3.333.334 rows, full of numbers as a run leaves them, or empty.
void BM_GridAtTheCellLimit(benchmark::State& state)
{
    const bool cheia = state.range(0) != 0;
    for (auto _ : state) {
        MainWindowHolder p;
        p.janela->FireItem(QStringLiteral("TabelarumaFuno1"));
        QWidget* w = p.janela->ClientArea()->activeSubWindow()->widget();
        auto* d = w->findChild<TStringGrid*>(QStringLiteral("d"));
        const int linhas = int(kMaxGridCells / 3);
        d->SetRowCount(linhas);
        if (cheia)
            for (int r = 1; r < linhas; ++r) {
                d->SetCells(0, r, "  i = " + std::to_string(r) + " - ");
                d->SetCells(1, r, "0," + std::to_string(r) + "0000300000903");
                d->SetCells(2, r, "2," + std::to_string(r * 7) + "00001800000729");
            }
        d->Flush();
        QCoreApplication::processEvents();
        SaveAndReopen(state, *p.janela);
    }
}
BENCHMARK(BM_GridAtTheCellLimit)->Arg(1)->Arg(0)->ArgName("full")->Unit(benchmark::kSecond)->Iterations(1);

// Many windows: every method window the menu opens, again and again (option
// 1.25 on), 100 in all.
void BM_ManyWindows(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindowHolder p;
        p.janela->PermiteAbrirVariasVezes(true);
        std::vector<QString> itens;
        for (const MainMenuItem& item : MainMenuItems())
            if (item.Kind == MainMenuItemKind::Command && item.WindowClass[0] && WindowFactoryOf(QString::fromLatin1(item.WindowClass)))
                itens.push_back(QString::fromLatin1(item.Name));
        for (int k = 0; k < 100 && !itens.empty(); ++k) p.janela->FireItem(itens[size_t(k) % itens.size()]);
        QCoreApplication::processEvents();
        SaveAndReopen(state, *p.janela);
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
