// The tableau simplex window against its kernel alone: a dense model of 150
// variables and 150 restrictions run to the end in one click (the grids
// read, labels after every step, the pump, the tableau shown after each
// phase, the results written) beside the same model prepared and stepped to
// the end by the kernel. The ratio of the two is the window's cost.
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/USimplex.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace programming;

constexpr int kN = 150;
constexpr int kM = 150;

// Maximise sum (1 + j mod 7) x_j under dense rows with coefficients 1 to 9;
// every fifth row is a ">=" row, every seventh an "=" row.
ConstraintKind Kind(int i) { return i % 7 == 0 ? ConstraintKind::Equal : i % 5 == 0 ? ConstraintKind::GreaterEqual : ConstraintKind::LessEqual; }
int Coefficient(int i, int j) { return 1 + (i * 13 + j * 29) % 9; }
int Cost(int j) { return 1 + j % 7; }
int RightSide(int i) { return Kind(i) == ConstraintKind::LessEqual ? 1000 + i : 50 + i; }

LinearProgram Model()
{
    LinearProgram p;
    p.Variables = kN;
    p.Constraints = kM;
    for (int j = 1; j <= kN; ++j) p.Objective.push_back(Cost(j));
    for (int i = 1; i <= kM; ++i) {
        for (int j = 1; j <= kN; ++j) p.Coefficients.push_back(Coefficient(i, j));
        p.RightSides.push_back(RightSide(i));
        p.Kinds.push_back(Kind(i));
    }
    return p;
}

void ThroughTheWindow(benchmark::State& state)
{
    TfrmSimplex w;
    w.SEn->SetValue(kN);
    w.SEm->SetValue(kM);
    w.SEnExit();
    for (int j = 1; j <= kN; ++j) w.FO->SetCells(j, 1, std::to_string(Cost(j)));
    for (int i = 1; i <= kM; ++i) {
        for (int j = 1; j <= kN; ++j) w.A->SetCells(j, i, std::to_string(Coefficient(i, j)));
        w.B->SetCells(1, i, std::to_string(RightSide(i)));
        w.S->SetCells(1, i, Kind(i) == ConstraintKind::Equal ? SimplexWindow::SignEqual()
                            : Kind(i) == ConstraintKind::GreaterEqual ? SimplexWindow::SignGreater()
                                                                      : SimplexWindow::SignLess());
    }
    for (auto _ : state) {
        w.BBOrigemClick();
        w.BBCalculaClick();
        if (!w.Terminado()) state.SkipWithError("the run did not end");
        state.counters["steps"] = w.Iteracao;
        benchmark::DoNotOptimize(w.X->CellView(1, 1).size());
    }
}

void KernelAlone(benchmark::State& state)
{
    const LinearProgram p = Model();
    for (auto _ : state) {
        TableauRun run;
        run.PreparaQuadro(p);
        int steps = 1;
        while (!run.Terminado) {
            run.PassoSimplex();
            ++steps;
        }
        state.counters["steps"] = steps;
        benchmark::DoNotOptimize(run.Results().Objective);
    }
}

BENCHMARK(ThroughTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(KernelAlone)->Unit(benchmark::kMillisecond);

}  // namespace
