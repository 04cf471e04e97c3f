// Opening hostile files as a user would, with two windows open first: a
// workspace whose one cell holds 400 MB (and one of 10 MB), ten copies of
// the Chebyshev window whose degree field sizes their grids, a key of 505
// characters repeated a million times, and a grid text file of one 100 MB
// line. Each reports the time of the open, the peak of resident memory
// above what the process held before it, whether a message refused it and
// whether the open windows stayed as they were. The baseline, opened in the
// same run, is a file that inflates to as many zeros as the workspace text
// may hold, which the reader has to inflate whole before it refuses it.
#include "ShellBench.h"
#include "platform/Exceptions.h"
#include "platform/ui/StringGrid.h"
#include "shell/GridCommands.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using namespace shellbench;

std::string PathOf(const char* name) { return QDir::tempPath().toStdString() + "/qz_bench_" + name; }

// A zlib stream of `head`, `piece` `times` times and `tail`, written to path
// as it is compressed.
void WritePacked(const std::string& path, const std::string& head, const std::string& piece, int times,
                 const std::string& tail)
{
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::WriteOnly);
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    std::vector<char> out(1 << 16);
    auto put = [&](const std::string& text, int flush) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        zs.avail_in = uInt(text.size());
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = uInt(out.size());
            deflate(&zs, flush);
            f.write(out.data(), qint64(out.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    };
    put(head, Z_NO_FLUSH);
    for (int i = 0; i < times; ++i) put(piece, Z_NO_FLUSH);
    put(tail, Z_FINISH);
    deflateEnd(&zs);
}

std::string Mebibyte(const std::string& unit)
{
    std::string r;
    while (r.size() < (1u << 20)) r += unit;
    return r;
}

const char* const kMain = "[FrmPrincipal]\r\nNumero_Telas=1\r\nTela_1_Proprietario=FrmPrincipal\r\n"
                          "Tela_1_Menu=Bisseo1\r\nTela_1_Formulario=frmBissecao\r\nTela_1_Numero=0\r\n";

// Ten listings of the Chebyshev window under one number, each to open a
// window of its own, whose degree lays out grids of 10.000.000 cells.
std::string FieldSizedText()
{
    std::string t = "[FrmPrincipal]\r\nPermiteAbrirumaOpoVriasVezes1=1\r\nNumero_Telas=10\r\n";
    for (int k = 1; k <= 10; ++k) {
        const std::string s = "Tela_" + std::to_string(k) + "_";
        t += s + "Proprietario=FrmPrincipal\r\n" + s + "Menu=AproximaesdeFunesporPolinmiosdeChebyshev1\r\n" + s
             + "Formulario=frmChebyshev\r\n" + s + "Numero=0\r\n";
    }
    return t + "[0.frmChebyshev.ng]\r\nValue=4999998\r\n";
}

// Opens the file at path with two windows open, as a workspace or (grid)
// into the function table's grid.
void Open(benchmark::State& state, const std::string& path, bool grid)
{
    for (auto _ : state) {
        MainWindowHolder p;
        p.mainWindow->FireItem(QStringLiteral("Bisseo1"));
        p.mainWindow->FireItem(QStringLiteral("TabelarumaFuno1"));
        QCoreApplication::processEvents();
        (void)p.mainWindow->grab();
        const QList<QMdiSubWindow*> before = p.mainWindow->ClientArea()->subWindowList();
        const QString file = QString::fromStdString(path);
        PeakMeter peak;
        const auto t0 = Clock::now();
        if (grid) {
            QWidget* w = p.mainWindow->ClientArea()->activeSubWindow()->widget();
            try {
                LoadGridText(w->findChild<TStringGrid*>(QStringLiteral("d")), file);
            } catch (const Exception& e) {
                ShowMessage(QString::fromStdString(e.Message));
            }
        } else {
            Abre(*p.mainWindow, file);
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            (void)p.mainWindow->grab();
        }
        state.counters["open_s"] = Seconds(t0);
        state.counters["peak_MB"] = peak.MB();
        state.counters["file_MB"] = double(QFile(file).size()) / (1 << 20);
        state.counters["refused"] = p.dialogs.Records.empty() ? 0 : 1;
        state.counters["windows_kept"] = p.mainWindow->ClientArea()->subWindowList() == before ? 1 : 0;
    }
}

void BM_ZerosBaseline(benchmark::State& state)
{
    const std::string path = PathOf("zeros.qzt");
    WritePacked(path, "", std::string(1 << 20, '\0'), 512, "");
    Open(state, path, false);
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_ZerosBaseline)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LongCell(benchmark::State& state)
{
    const std::string path = PathOf("cell.qzt");
    WritePacked(path, std::string(kMain) + "[0.frmBissecao.d]\r\nColCount=3\r\nCells[1,1]=", Mebibyte("1234567890"),
                int(state.range(0)), "\r\n");
    Open(state, path, false);
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_LongCell)->Arg(10)->Arg(400)->ArgName("MB")->Unit(benchmark::kSecond)->Iterations(1);

void BM_FieldSizedGrids(benchmark::State& state)
{
    const std::string path = PathOf("degrees.qzt");
    WritePacked(path, FieldSizedText(), "", 0, "");
    Open(state, path, false);
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_FieldSizedGrids)->Unit(benchmark::kSecond)->Iterations(1);

void BM_RepeatedKey(benchmark::State& state)
{
    const std::string path = PathOf("keys.qzt");
    const std::string line = std::string(505, 'N') + "=1\r\n";
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += line;
    WritePacked(path, "[FrmPrincipal]\r\nNp=12\r\n", lines, 1000, "Nd=2\r\n");
    Open(state, path, false);
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_RepeatedKey)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LongGridLine(benchmark::State& state)
{
    const std::string path = PathOf("line.txt");
    {
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        f.write("a;b\r\nc;");
        const std::string digits(1 << 20, '7');
        for (int i = 0; i < 100; ++i) f.write(digits.data(), qint64(digits.size()));
        f.write(";d\r\n");
    }
    Open(state, path, true);
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_LongGridLine)->Unit(benchmark::kSecond)->Iterations(1);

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
