// The knapsack methods: the window's default problem under the heuristic and
// the two dynamic programmings, tables of small cases for each, the reading
// of the grids' cells, faults and refusals, and random problems checked
// against enumeration.
#include "methods/programming/Knapsack.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace programming;

namespace {

const std::string kLe = "\u00A3", kGe = "\u00B3";

// A problem already read: n variables, rows of coefficients (all "<="),
// right sides, objective.
KnapsackProblem Heuristic(int method, std::vector<Extended> c, std::vector<std::vector<Extended>> a,
                          std::vector<Extended> b)
{
    KnapsackProblem p{KnapsackChoice(DefaultNumberFormat())};
    p.Choice.Method = method;
    p.Choice.Variables = int(c.size());
    p.Choice.Constraints = int(b.size());
    p.C = c;
    for (const auto& row : a) p.A.insert(p.A.end(), row.begin(), row.end());
    p.B = b;
    return p;
}

KnapsackProblem Dynamic(int method, long long R, std::vector<long long> w, std::vector<Extended> v, int detail = 2)
{
    KnapsackProblem p{KnapsackChoice(DefaultNumberFormat())};
    p.Choice.Method = method;
    p.Choice.Variables = int(w.size());
    p.Choice.Constraints = 1;
    p.Choice.Detail = detail;
    p.R = R;
    p.W = w;
    p.V = v;
    return p;
}

bool Has(const TraceLines& t, const std::string& line)
{
    return std::find(t.Lines.begin(), t.Lines.end(), line) != t.Lines.end();
}

const std::vector<Extended> kC{12, 12, 9, 15, 90, 26, 112};
const std::vector<long long> kW{3, 4, 3, 3, 15, 13, 16};

TEST(Knapsack, DefaultProblemByEachMethod)
{
    std::vector<Extended> w(kW.begin(), kW.end());
    TraceLines t;
    KnapsackResult r = RunKnapsack(Heuristic(3, kC, {w}, {35}), t);
    EXPECT_EQ(r.Chosen, (std::vector<int>{7, 5, 4}));
    EXPECT_TRUE(Has(t, " Número de Iterações:=  3"));
    EXPECT_TRUE(Has(t, " Valor da Função Objetivo= 217"));
    EXPECT_EQ(r.Values, (std::vector<std::string>{"0", "0", "0", "1", "1", "0", "1"}));
    EXPECT_EQ(r.Objective, 217);

    TraceLines d;
    r = RunKnapsack(Dynamic(4, 35, kW, kC), d);
    EXPECT_EQ(r.NE, (std::vector<int>{1, 4, 8, 11, 14, 29, 36}));
    EXPECT_TRUE(Has(d, " Estado(7)= 36"));
    EXPECT_TRUE(Has(d, " A posição ótima do custo = 217"));
    EXPECT_TRUE(Has(d, " O valor inicial de D, Nó e estágio = 1 , 1 , 1"));
    EXPECT_EQ(r.Units, (std::vector<long long>{0, 0, 0, 1, 1, 0, 1}));
    EXPECT_TRUE(Has(d, " X(7) = 1"));
    // The last stage's table: state 1 has all 35 units and takes X7.
    EXPECT_TRUE(Has(d, " Estado Disp. Recurso   Valor F     Valor D   Inventário"));
    EXPECT_TRUE(Has(d, "    1        35   112,000         2        19"));

    TraceLines g;
    r = RunKnapsack(Dynamic(5, 35, kW, kC), g);
    EXPECT_EQ(r.NV, (std::vector<int>{12, 9, 12, 12, 3, 3, 3}));
    EXPECT_EQ(r.Objective, 239);
    EXPECT_EQ(r.Units, (std::vector<long long>{0, 0, 0, 1, 0, 0, 2}));
    EXPECT_TRUE(Has(g, " Variável X(1)= 12"));
    EXPECT_TRUE(Has(g, " Demanda(7,3)= 32"));
    EXPECT_TRUE(Has(g, " Valor(7,3)= 224"));
}

// The heuristics' report and the dynamic programming's write their numbers
// in the format the problem is handed, whatever the program's settings.
TEST(Knapsack, TheReportWritesItsNumbersInTheFormatItIsHanded)
{
    std::vector<Extended> w(kW.begin(), kW.end());
    KnapsackProblem heuristic = Heuristic(3, kC, {w}, {35});
    heuristic.Choice.Format = PointFixedFormat(2);
    TraceLines t;
    RunKnapsack(heuristic, t);
    EXPECT_TRUE(Has(t, " Valor da Função Objetivo= 217.00"));

    KnapsackProblem dynamic = Dynamic(5, 35, kW, kC);
    dynamic.Choice.Format = PointFixedFormat(2);
    TraceLines g;
    RunKnapsack(dynamic, g);
    EXPECT_TRUE(Has(g, " Valor(7,3)= 224.00"));
    EXPECT_TRUE(Has(g, " A posição ótima do custo = 239.00"));
}

TEST(Knapsack, AStopAbandonsEveryMethodWithoutAReport)
{
    for (int method = 1; method <= 5; ++method) {
        TraceLines t;
        // The heuristics ask at their first step, the dynamic programming
        // after 2^20 alternatives (a capacity of 2^20 gives that many).
        RunCallbacks run({}, [] { return true; });
        const KnapsackProblem p = method <= 3 ? Heuristic(method, {8, 9, 1}, {{5, 4, 4}}, {8})
                                  : method == 4 ? Dynamic(4, 1 << 20, {1 << 20, 1}, {1, 1})
                                                : Dynamic(5, 1 << 20, {1}, {1});
        EXPECT_THROW(RunKnapsack(p, t, run), RunStopped) << method;
        for (const std::string& l : t.Lines) EXPECT_EQ(l.find("Valor da Função Objetivo"), std::string::npos) << method;
    }
}

TEST(Knapsack, DynamicProgrammingCases)
{
    struct Case {
        const char* name;
        int method;
        long long R;
        std::vector<long long> w;
        std::vector<Extended> v;
        std::vector<long long> units;
        Extended optimum;
        std::vector<int> ne, nv;
        // Lines of the node table: a state of an earlier stage without a
        // decision has the node 0, the last stage numbers its alternatives.
        std::vector<std::string> nodes = {};
    };
    const Case cases[] = {
        {"n = 1: three units of weight 2 in 7", 5, 7, {2}, {5}, {3}, 15, {1}, {4}},
        {"R = 0: only weight 0 with a positive value", 4, 0, {0, 1, 0}, {3, 4, -1}, {1, 0, 0}, 3, {1, 1, 1}, {2, 2, 2}},
        {"weights 2, 3, 4 in 4", 4, 4, {2, 3, 4}, {1, 1, 1}, {0, 0, 1}, 1, {1, 3, 5}, {2, 2, 2}},
        {"a weight above R", 5, 3, {5, 1}, {9, 1}, {0, 3}, 3, {1, 4}, {1, 4}},
        {"a negative capacity", 4, -2, {1, 2}, {4, 5}, {0, 0}, 0, {1, -1}, {2, 2}},
        {"equal values: fewer units first", 4, 1, {1, 1}, {5, 5}, {0, 1}, 5, {1, 2}, {2, 2}},
        {"minimised positive costs", 4, 5, {1, 2}, {-4, -5}, {0, 0}, 0, {1, 2}, {2, 2},
         {" Nó(1,1)= 0", " Nó(2,1)= 1", " Nó(2,2)= 2"}},
        {"no decision in the middle stage", 4, 1, {1, 1, 1}, {1, -1, -1}, {1, 0, 0}, 1, {1, 2, 2}, {2, 2, 2},
         {" Nó(1,1)= 2", " Nó(2,1)= 0", " Nó(2,2)= 0", " Nó(3,1)= 1", " Nó(3,2)= 2"}},
    };
    for (const Case& c : cases) {
        TraceLines t;
        const KnapsackResult r = RunKnapsack(Dynamic(c.method, c.R, c.w, c.v), t);
        EXPECT_EQ(r.Units, c.units) << c.name;
        EXPECT_EQ(r.Objective, c.optimum) << c.name;
        EXPECT_EQ(r.NE, c.ne) << c.name;
        EXPECT_EQ(r.NV, c.nv) << c.name;
        EXPECT_EQ(r.Values.size(), c.w.size()) << c.name;
        for (const std::string& line : c.nodes) EXPECT_TRUE(Has(t, line)) << c.name << ":" << line;
    }
    TraceLines t;
    RunKnapsack(Dynamic(5, 7, {2}, {1}), t);
    for (const char* line : {" Demanda(1,1)= 0", " Demanda(1,2)= 2", " Demanda(1,3)= 4", " Demanda(1,4)= 6"})
        EXPECT_TRUE(Has(t, line)) << line;
    EXPECT_FALSE(Has(t, " Demanda(1,5)= 8"));
    // The node table: successors for the first stages, the numbering of
    // the alternatives and then 0 for the last.
    TraceLines nodes;
    RunKnapsack(Dynamic(4, 4, {2, 3, 4}, {2, 1, 1}), nodes);
    EXPECT_TRUE(Has(nodes, " Nó(3,1)= 1"));
    EXPECT_TRUE(Has(nodes, " Nó(3,2)= 2"));
    EXPECT_TRUE(Has(nodes, " Nó(3,3)= 0"));
    EXPECT_TRUE(Has(nodes, " Nó(1,1)= 3"));
    // Without the detail, no node table and no stage tables.
    TraceLines brief;
    RunKnapsack(Dynamic(4, 4, {2, 3, 4}, {1, 1, 1}, 1), brief);
    EXPECT_FALSE(Has(brief, " Nó , Nó(estágio, estado)"));
    EXPECT_FALSE(Has(brief, " *** Programação Dinâmica Geral ***"));
    EXPECT_TRUE(Has(brief, " *** Solução Ótima ***"));
    EXPECT_TRUE(Has(brief, " Valor(3,2)= 1"));
}

TEST(Knapsack, RefusalsAndFaults)
{
    TraceLines t;
    try {
        RunKnapsack(Dynamic(4, 5, {1, -2}, {1, 1}), t);
        ADD_FAILURE() << "negative weights are refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "A programação dinâmica exige pesos maiores ou iguais a zero.");
    }
    try {
        RunKnapsack(Dynamic(5, 100'000, std::vector<long long>(101, 1), std::vector<Extended>(101, 1)), t);
        ADD_FAILURE() << "too many states are refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "O problema não comporta mais de 10.000.000 de estados.");
    }
    EXPECT_THROW(RunKnapsack(Dynamic(5, 5, {1, 0}, {1, 1}), t), EZeroDivide);
    EXPECT_THROW(RunKnapsack(Dynamic(5, 0, {0}, {1}), t), EInvalidOp);
    EXPECT_THROW(RunKnapsack(Heuristic(2, {1, 2}, {{1, 1}, {1, 2}}, {4, 0}), t), EZeroDivide);
    EXPECT_THROW(RunKnapsack(Heuristic(3, {1, 2}, {{1, 1}}, {0}), t), EZeroDivide);
    // Toyoda without rows: every weight 0, each candidate's rating 0/0.
    EXPECT_THROW(RunKnapsack(Heuristic(2, {1, 2}, {}, {}), t), EInvalidOp) << "Toyoda without rows";
    // A row of zeros with a right side of 0 normalises 0/0: the invalid
    // operation, for Toyoda and for Loulou and Michaelides alike.
    for (int method : {2, 3})
        EXPECT_THROW(RunKnapsack(Heuristic(method, {1, 2}, {{1, 1}, {0, 0}}, {4, 0}), t), EInvalidOp) << method;
    EXPECT_TRUE(t.Lines.empty()) << "no report after a fault";
}

TEST(Knapsack, HeuristicCases)
{
    // Branching: an alternative at the first step (Beta 0) that loses to the
    // greedy value, and the last single candidate taken directly.
    TraceLines t;
    KnapsackResult r = RunKnapsack(Heuristic(1, {8, 9, 1}, {{5, 4, 4}}, {8}), t);
    EXPECT_EQ(r.Chosen, (std::vector<int>{2, 3}));
    EXPECT_EQ(r.Objective, 10);
    EXPECT_EQ(r.Zbest, 8);
    EXPECT_EQ(r.Kbest, 1);
    EXPECT_TRUE(Has(t, " Número de Iterações: 2"));
    EXPECT_TRUE(Has(t, " Variável Candidata: 3"));
    EXPECT_TRUE(Has(t, " A boa solução é solução do tipo golasa. "));
    EXPECT_TRUE(Has(t, " Variável  X2 é 1"));
    EXPECT_TRUE(Has(t, " Valor da Função Objetivo= 10"));
    // An alternative at every rated step: the second one ties the greedy
    // value and keeps the "golasa" line.
    TraceLines two;
    r = RunKnapsack(Heuristic(1, {8, 9, 1}, {{4, 4, 4}}, {8}), two);
    EXPECT_EQ(r.Chosen, (std::vector<int>{2, 1}));
    EXPECT_EQ(r.Kbest, 2);
    EXPECT_EQ(r.Zbest, 10);
    // A better alternative: its step and value, the grid keeps the greedy one.
    TraceLines b;
    r = RunKnapsack(Heuristic(1, {3, 10}, {{2, 8}}, {8}), b);
    EXPECT_EQ(r.Chosen, (std::vector<int>{1}));
    EXPECT_EQ(r.Objective, 3);
    EXPECT_TRUE(Has(b, " A boa solução é solução candidata na iteração 1"));
    EXPECT_TRUE(Has(b, " Valor da Função Objetivo= 10"));
    EXPECT_EQ(r.Values, (std::vector<std::string>{"1", "0"}));
    // Beta above every share: no alternative.
    KnapsackProblem noAlt = Heuristic(1, {3, 10}, {{2, 8}}, {8});
    noAlt.Choice.Beta = 2;
    r = RunKnapsack(noAlt, b);
    EXPECT_EQ(r.Kbest, 0);
    // Over 20 candidates at the last rated step: no step and candidate lines.
    TraceLines many;
    r = RunKnapsack(Heuristic(1, std::vector<Extended>(21, 1), {std::vector<Extended>(21, 1)}, {1}), many);
    EXPECT_EQ(r.LastCount, 21);
    EXPECT_FALSE(Has(many, " Variável Candidata: 21"));
    EXPECT_EQ(r.Chosen, (std::vector<int>{21})) << "the later of equal ratios";

    // Equal ratios: Toyoda keeps the earlier candidate.
    TraceLines toy;
    r = RunKnapsack(Heuristic(2, {2, 4}, {{1, 2}}, {2}), toy);
    EXPECT_EQ(r.Chosen, (std::vector<int>{1}));
    EXPECT_TRUE(Has(toy, " Número de Iterações: = 1"));
    EXPECT_TRUE(Has(toy, " Variável 1 é 1"));
    // Loulou-Michaelides: filling the row exactly costs 50 T + 1.
    TraceLines lm;
    r = RunKnapsack(Heuristic(3, {10, 1}, {{2, 1}}, {2}), lm);
    EXPECT_EQ(r.Chosen, (std::vector<int>{2}));
    // Without rows every penalty is 0: the last candidate, one step.
    r = RunKnapsack(Heuristic(3, {5, 7, 3}, {}, {}), lm);
    EXPECT_EQ(r.Chosen, (std::vector<int>{3}));
    EXPECT_EQ(r.Objective, 3);

    // A variable that fits no row is never taken, by any method; with
    // nothing that fits the objective is 0.
    for (int method : {1, 2, 3}) {
        TraceLines none;
        r = RunKnapsack(Heuristic(method, {5}, {{3}}, {2}), none);
        EXPECT_TRUE(r.Chosen.empty()) << method;
        EXPECT_EQ(r.Objective, 0) << method;
        EXPECT_TRUE(Has(none, " A melhor solução heurística é :")) << method;
    }
    // Negated objectives ("Minimizar"): no candidate qualifies, none taken.
    for (int method : {1, 2, 3}) {
        TraceLines neg;
        r = RunKnapsack(Heuristic(method, {-5, -2}, {{1, 1}}, {4}), neg);
        EXPECT_TRUE(r.Chosen.empty()) << method;
    }
    // Code 0: nothing computed, nothing written.
    TraceLines zero;
    r = RunKnapsack(Heuristic(0, {1}, {{1}}, {1}), zero);
    EXPECT_TRUE(zero.Lines.empty());
}

TEST(Knapsack, ReadingTheCells)
{
    CellMap fo, asg, s, bsg;
    fo.SetCell(1, 1, "3");
    fo.SetCell(2, 1, "x");
    asg.SetCell(1, 1, "2,5");
    asg.SetCell(2, 1, "3,5");
    asg.SetCell(1, 2, "4");
    asg.SetCell(2, 2, "1");
    s.SetCell(1, 1, kLe);
    s.SetCell(1, 2, kGe);
    bsg.SetCell(1, 1, "7,4");
    bsg.SetCell(1, 2, "2,5");
    KnapsackChoice choice(DefaultNumberFormat());
    choice.Method = 1;
    choice.Sense = -1;
    choice.Variables = 2;
    choice.Constraints = 2;
    CellMap fo1 = fo, asg1 = asg, bsg1 = bsg;
    KnapsackProblem p = LeProblemaMochila(choice, fo1, asg1, s, bsg1);
    EXPECT_EQ(p.A, (std::vector<Extended>{0, 0, -4, -1})) << "fractions read as 0, the >= row negated";
    EXPECT_EQ(asg1.Cell(1, 1), "0");
    EXPECT_EQ(asg1.Cell(2, 1), "0");
    EXPECT_EQ(p.B, (std::vector<Extended>{7.4L, -2.5L}));
    EXPECT_EQ(p.C, (std::vector<Extended>{-3, 0}));
    EXPECT_EQ(fo1.Cell(2, 1), "0");

    // Dynamic programming: row 1 only, rounded and rewritten; rows below
    // are neither read nor rewritten.
    choice.Method = 5;
    choice.Constraints = 3;
    asg.SetCell(1, 3, "x");
    CellMap fo2 = fo, asg2 = asg, bsg2 = bsg;
    p = LeProblemaMochila(choice, fo2, asg2, s, bsg2);
    EXPECT_EQ(p.R, 7);
    EXPECT_EQ(bsg2.Cell(1, 1), "7");
    EXPECT_EQ(p.W, (std::vector<long long>{2, 4}));
    EXPECT_EQ(asg2.Cell(1, 1), "2");
    EXPECT_EQ(asg2.Cell(2, 1), "4");
    EXPECT_EQ(asg2.Cell(1, 3), "x");
    EXPECT_EQ(bsg2.Cell(1, 2), "2,5");
    EXPECT_EQ(p.V, (std::vector<Extended>{-3, 0}));
    // A first sign ">=": the weights negated, the capacity not.
    s.SetCell(1, 1, kGe);
    CellMap fo3 = fo, asg3 = asg, bsg3 = bsg;
    p = LeProblemaMochila(choice, fo3, asg3, s, bsg3);
    EXPECT_EQ(p.W, (std::vector<long long>{-2, -4}));
    EXPECT_EQ(p.R, 7);
}

TEST(Knapsack, RandomProblemsAgreeWithEnumeration)
{
    std::mt19937 gen(2718);
    int checked = 0;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int t = 0; t < 600; ++t) {
        const int n = pick(1, 7);
        const long long R = pick(0, 15);
        std::vector<long long> w(static_cast<size_t>(n));
        std::vector<Extended> v(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            w[size_t(j)] = pick(1, 6);
            v[size_t(j)] = pick(-3, 9);
        }
        for (int method : {4, 5}) {
            // Every vector of units that fits: 0/1, or 0..R/w.
            Extended best = 0;
            std::vector<long long> x(size_t(n), 0);
            for (;;) {
                long long weight = 0;
                Extended value = 0;
                for (int j = 0; j < n; ++j) {
                    weight += x[size_t(j)] * w[size_t(j)];
                    value += static_cast<Extended>(x[size_t(j)]) * v[size_t(j)];
                }
                if (weight <= R) best = std::max(best, value);
                int j = 0;
                for (; j < n; ++j) {
                    const long long top = method == 4 ? 1 : R / w[size_t(j)];
                    if (x[size_t(j)] < top) {
                        ++x[size_t(j)];
                        break;
                    }
                    x[size_t(j)] = 0;
                }
                if (j == n) break;
            }
            TraceLines trace;
            const KnapsackResult r = RunKnapsack(Dynamic(method, R, w, v), trace);
            EXPECT_EQ(r.Objective, best) << t << " " << method;
            long long weight = 0;
            Extended value = 0;
            for (int j = 0; j < n; ++j) {
                EXPECT_TRUE(r.Units[size_t(j)] >= 0 && (method == 5 || r.Units[size_t(j)] <= 1));
                weight += r.Units[size_t(j)] * w[size_t(j)];
                value += static_cast<Extended>(r.Units[size_t(j)]) * v[size_t(j)];
            }
            EXPECT_LE(weight, R) << t;
            EXPECT_EQ(value, best) << t << " " << method << ": the units give the optimum";
        }
        // The heuristics on several rows: a point inside every row, its
        // objective the sum of the chosen coefficients.
        const int m = pick(1, 3);
        std::vector<Extended> c(static_cast<size_t>(n)), b(static_cast<size_t>(m));
        std::vector<std::vector<Extended>> a(static_cast<size_t>(m), std::vector<Extended>(size_t(n)));
        for (auto& cj : c) cj = pick(1, 20);
        for (int i = 0; i < m; ++i) {
            b[size_t(i)] = pick(1, 12);
            for (auto& aij : a[size_t(i)]) aij = pick(0, 8);
        }
        for (int method : {1, 2, 3}) {
            KnapsackProblem p = Heuristic(method, c, a, b);
            p.Choice.OM = pick(0, 1) ? 0 : 0.5L;
            p.Choice.ISW = pick(0, 1);
            TraceLines trace;
            KnapsackResult r;
            try {
                r = RunKnapsack(p, trace);
            } catch (const EZeroDivide&) {
                continue;  // a column of zeros, a row used up, weights all 0
            } catch (const EInvalidOp&) {
                continue;
            }
            Extended z = 0;
            std::vector<Extended> used(size_t(m), 0);
            for (int j : r.Chosen) {
                z += c[size_t(j - 1)];
                for (int i = 0; i < m; ++i) used[size_t(i)] += a[size_t(i)][size_t(j - 1)];
            }
            for (int i = 0; i < m; ++i) EXPECT_LE(used[size_t(i)], b[size_t(i)]) << t << " " << method;
            EXPECT_EQ(r.Objective, z) << t << " " << method;
            std::vector<int> sorted(r.Chosen);
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each variable once";
            checked += !r.Chosen.empty();
        }
    }
    EXPECT_GT(checked, 1000) << "most heuristic runs take variables";
}

}  // namespace
