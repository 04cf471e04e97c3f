// The integer-programming window against the engine alone: a 200 x 200 grid
// model solved through the window (its grids read, its pages shown) beside
// the same model solved on an in-memory host; and a read model of 2,000 rows
// and 2,000 columns shown in the window's grids beside a bare fill of the
// same cells.
#include "lpengine/MemoryHost.h"
#include "lpengine/window/SolverWindowModel.h"
#include "lpengine/window/USimplexInt.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace lpwindow;
using G = ModelGrid;

constexpr int kN = 200;
constexpr int kM = 200;

// The model: maximise the sum of (1 + j mod 5) x_j, rows of about one tenth
// density, x_j real between 0 and 10.
void FillModel(LpHost& h)
{
    LayOutGrids(h, kN, kM);
    for (int j = 1; j <= kN; ++j) {
        h.SetGridCell(G::FO, j, 1, std::to_string(1 + j % 5));
        h.SetGridCell(G::FO, j, 2, "Real");
        h.SetGridCell(G::FO, j, 3, "0");
        h.SetGridCell(G::FO, j, 4, "10");
        for (int i = 1; i <= kM; ++i) h.SetGridCell(G::A, j, i, (i * 31 + j * 17) % 10 == 0 ? std::to_string(1 + (i + j) % 4) : "");
    }
    for (int i = 1; i <= kM; ++i) {
        h.SetGridCell(G::S, 1, i, kSignLess);
        h.SetGridCell(G::B, 1, i, "100");
    }
}

void SolvedThroughTheWindow(benchmark::State& state)
{
    TfrmSimplexInt w;
    w.SEn->SetValue(kN);
    w.SEm->SetValue(kM);
    FillModel(w);
    for (auto _ : state) {
        w.BBCalculaClick();
        benchmark::DoNotOptimize(w.X->CellView(1, 1).size());
    }
}

void SolvedOnAMemoryHost(benchmark::State& state)
{
    MemoryHost h;
    h.SetPage(TextPage::Memo6, DefaultParameterText());
    FillModel(h);
    SolveChoices c;
    c.Variables = kN;
    c.Rows = kM;
    for (auto _ : state) {
        WindowSolve s(h);
        benchmark::DoNotOptimize(s.Solve(c).Results);
    }
}

constexpr int kBig = 2000;

// A model of kBig rows and columns, five entries a column, on the host's engine.
void BuildBig(tlp6& lp)
{
    lp.ModeloCarregado = true;
    (void)lp.DefineLinha("OBJ", 'N');
    for (int i = 1; i <= kBig; ++i) (void)lp.DefineLinha("R" + std::to_string(i), 'L');
    lp.NomeObjetivo = "OBJ";
    for (int j = 1; j <= kBig; ++j) {
        std::string c = "C" + std::to_string(j);
        lp.DefineCoeficiente("OBJ", c, 1 + j % 3);
        for (int k = 0; k < 5; ++k) lp.DefineCoeficiente("R" + std::to_string(1 + (j * 7 + k * 389) % kBig), c, 1.5L + k);
        lp.DefineLimite(c, "UP", 10);
    }
    for (int i = 1; i <= kBig; ++i) lp.DefineRHS("R" + std::to_string(i), 100);
    lp.Titulo = "GRANDE";
}

void ShownInTheGrids(benchmark::State& state)
{
    TfrmSimplexInt w;
    tlp6 lp(w);
    BuildBig(lp);
    for (auto _ : state) benchmark::DoNotOptimize(lp.MostraModeloNasGrades());
}

// The same cells written with one short text each, sizes set the same way.
void BareFill(benchmark::State& state)
{
    TfrmSimplexInt w;
    const std::string text = "1,5";
    for (auto _ : state) {
        w.SetGridSize(G::FO, kBig + 1, 5);
        w.SetGridSize(G::Nome, 2, kBig + 1);
        w.SetGridSize(G::A, kBig + 1, kBig + 1);
        w.SetGridSize(G::S, 2, kBig + 1);
        w.SetGridSize(G::B, 2, kBig + 1);
        w.SetGridSize(G::X, 3, kBig + 2);
        w.SetGridSize(G::Slack, 3, kBig + 2);
        for (int c = 0; c <= kBig; ++c)
            for (int r = 0; r < 5; ++r) w.SetGridCell(G::FO, c, r, text);
        for (int c = 0; c <= kBig; ++c)
            for (int r = 0; r <= kBig; ++r) w.SetGridCell(G::A, c, r, text);
        for (G g : {G::Nome, G::S, G::B})
            for (int c = 0; c < 2; ++c)
                for (int r = 0; r <= kBig; ++r) w.SetGridCell(g, c, r, text);
        for (G g : {G::X, G::Slack})
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r <= kBig + 1; ++r) w.SetGridCell(g, c, r, text);
        benchmark::DoNotOptimize(w.A->CellView(1, 1).size());
    }
}

BENCHMARK(SolvedThroughTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(SolvedOnAMemoryHost)->Unit(benchmark::kMillisecond);
BENCHMARK(ShownInTheGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFill)->Unit(benchmark::kMillisecond);

}  // namespace

