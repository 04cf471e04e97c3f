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
class Pico {
public:
    Pico()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Status("VmRSS:");
    }
    double MB() const { return double(Status("VmHWM:") - start_) / (1 << 20); }

private:
    long long start_;
};

double Segundos(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string Arquivo() { return QDir::tempPath().toStdString() + "/qz_bench_area.qzt"; }

struct Principal {
    TRecordingDialogSink caixas;
    std::unique_ptr<TFrmPrincipal> janela;
    Principal()
    {
        SetDialogSink(&caixas);
        TOpcoesPrincipal opcoes;
        opcoes.Apresentacao = false;
        janela = std::make_unique<TFrmPrincipal>(opcoes);
        janela->resize(1280, 1000);
        janela->show();
        QCoreApplication::processEvents();
    }
    ~Principal()
    {
        janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDialogSink(nullptr);
    }
};

// Saves, reopens and reports; the counters are in seconds and megabytes.
void SalvaEReabre(benchmark::State& state, TFrmPrincipal& principal)
{
    const QString caminho = QString::fromStdString(Arquivo());
    Pico picoGravacao;
    auto t0 = Clock::now();
    GravaArea(principal, caminho);
    state.counters["save_s"] = Segundos(t0);
    state.counters["save_peak_MB"] = picoGravacao.MB();

    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const std::string bytes = f.readAll().toStdString();
    f.close();
    const std::string texto = DescompactaBytes(bytes, size_t(1) << 31);
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    state.counters["text_MB"] = double(texto.size()) / (1 << 20);

    t0 = Clock::now();
    const std::string denovo = CompactaBytes(texto);
    benchmark::DoNotOptimize(DescompactaBytes(denovo, size_t(1) << 31).size());
    state.counters["zlib_alone_s"] = Segundos(t0);

    Pico picoLeitura;
    t0 = Clock::now();
    Abre(principal, caminho);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.counters["reopen_s"] = Segundos(t0);
    state.counters["reopen_peak_MB"] = picoLeitura.MB();
    state.counters["windows"] = double(principal.AreaCliente()->subWindowList().size());
    QFile::remove(caminho);
}

// The function-table window's grid at the cell limit: 3 columns of
// 3.333.334 rows, full of numbers as a run leaves them, or empty.
void BM_GradeNoLimite(benchmark::State& state)
{
    const bool cheia = state.range(0) != 0;
    for (auto _ : state) {
        Principal p;
        p.janela->DisparaItem(QStringLiteral("TabelarumaFuno1"));
        QWidget* w = p.janela->AreaCliente()->activeSubWindow()->widget();
        auto* d = w->findChild<TStringGrid*>(QStringLiteral("d"));
        const int linhas = int(TStringGrid::MaxCells / 3);
        d->SetRowCount(linhas);
        if (cheia)
            for (int r = 1; r < linhas; ++r) {
                d->SetCells(0, r, "  i = " + std::to_string(r) + " - ");
                d->SetCells(1, r, "0," + std::to_string(r) + "0000300000903");
                d->SetCells(2, r, "2," + std::to_string(r * 7) + "00001800000729");
            }
        d->Flush();
        QCoreApplication::processEvents();
        SalvaEReabre(state, *p.janela);
    }
}
BENCHMARK(BM_GradeNoLimite)->Arg(1)->Arg(0)->ArgName("full")->Unit(benchmark::kSecond)->Iterations(1);

// Many windows: every method window the menu opens, again and again (option
// 1.25 on), 100 in all.
void BM_MuitasJanelas(benchmark::State& state)
{
    for (auto _ : state) {
        Principal p;
        p.janela->PermiteAbrirVariasVezes(true);
        std::vector<QString> itens;
        for (const TItemMenuPrincipal& item : ItensMenuPrincipal())
            if (item.Tipo == TTipoItemMenu::Comando && item.Classe[0] && FabricaJanela(QString::fromLatin1(item.Classe)))
                itens.push_back(QString::fromLatin1(item.Nome));
        for (int k = 0; k < 100 && !itens.empty(); ++k) p.janela->DisparaItem(itens[size_t(k) % itens.size()]);
        QCoreApplication::processEvents();
        SalvaEReabre(state, *p.janela);
    }
}
BENCHMARK(BM_MuitasJanelas)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InicializaAplicacao();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
