// The difference-equation system: the default system through the parser
// with its table and totals, the names and their binding order, variables of
// order 0, values missing below a variable's first index, the totals rows
// without listed rows, a failed total and the stop.
#include "EquationTestSupport.h"
#include "methods/equations/DifferenceSystem.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"

using namespace eqtest;

namespace {

class CountingHook final : public RunControl {
public:
    int pumps = 0, stopAt = 0;

protected:
    void Cadence(long long) override { ++pumps; }
    bool StopRequested() override { return stopAt > 0 && pumps >= stopAt; }
};

// The equations compiled by the parser over the system's bindings.
struct ParsedSystem final : SystemEquations {
    ParsedSystem(const DifferenceSystemInput& in, const std::vector<std::string>& names,
                 const std::vector<std::string>& equations)
        : sys(in), t(static_cast<int>(names.size()) + 2)
    {
        p.Optimize = true;
        for (auto& [name, at] : sys.Bindings(names)) p.DefineVariable(name, at);
        for (const std::string& e : equations) index.push_back(p.AddExpression(e));
    }
    Extended Evaluate(int k) override { return p.EvaluateExpression(index[static_cast<size_t>(k)]); }
    DifferenceSystemResult Go() { return sys.Run(*this, t, hook); }

    DifferenceSystem sys;
    TExpressionParser p;
    std::vector<int> index;
    RecordingTable t;
    CountingHook hook;
};

DifferenceSystemInput Input(long long m, long long first, long long last, std::vector<std::vector<Extended>> initial,
                            bool list = true)
{
    DifferenceSystemInput in;
    in.m = m;
    in.first = first;
    in.last = last;
    in.List = list;
    in.Initial = std::move(initial);
    return in;
}

const std::vector<std::string> kNames{"X", "Y", "Z"};
const std::vector<std::string> kEquations{"X1+X0+Y1", "Y1+Z1+X2", "2*Z1+2+Y2"};

}  // namespace

TEST(DifferenceSystem, TheDefaultSystem)
{
    ParsedSystem s(Input(1, 1, 10, {{1, 0}, {2}, {4}}), kNames, kEquations);
    const DifferenceSystemResult r = s.Go();
    const Extended expected[10][3] = {{1, 2, 4},           {3, 9, 19},          {13, 41, 81},
                                      {57, 179, 343},      {249, 771, 1459},    {1077, 3307, 6227},
                                      {4633, 14167, 26623}, {19877, 60667, 113915}, {85177, 259759, 487591},
                                      {364813, 1112163, 2087347}};
    ASSERT_EQ(s.t.RowCount(), 13);
    EXPECT_EQ(r.Rows, 13);
    Extended product[3] = {1, 1, 1};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(s.t.Text(0, i), "  i = " + std::to_string(i) + " - ");
        EXPECT_EQ(s.t.Value(1, i), i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(s.t.Value(k + 2, i), expected[i - 1][k]) << i << " " << k;
            product[k] *= expected[i - 1][k];
        }
    }
    EXPECT_EQ(s.t.Text(0, 11), "Valor ");
    EXPECT_EQ(s.t.Text(1, 11), "Soma = ");
    EXPECT_EQ(s.t.Value(2, 11), 475900);
    EXPECT_EQ(s.t.Value(3, 11), 1451065);
    EXPECT_EQ(s.t.Value(4, 11), 2723609);
    EXPECT_EQ(s.t.Text(1, 12), "Produto = ");
    const Extended approx[3] = {1.706e27L, 8.363e31L, 5.921e34L};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(NearUlps(s.t.Value(k + 2, 12), product[k], 16));
        EXPECT_NEAR(static_cast<double>(s.t.Value(k + 2, 12) / approx[k]), 1.0, 1e-3);
    }
    EXPECT_EQ(DifferenceSystemHeader(kNames),
              (std::vector<std::string>{"Pontos:", "  N  ", "  X  ", "  Y  ", "  Z  "}));

    // An X equation naming Y2 (the new value of a later row) reads Y at n - 1.
    ParsedSystem late(Input(1, 1, 3, {{1, 0}, {2}, {4}}), kNames, {"Y2", "Y1+Z1+X2", "2*Z1+2+Y2"});
    late.Go();
    EXPECT_EQ(late.t.Value(2, 2), 2);
    EXPECT_EQ(late.t.Value(3, 2), 2 + 4 + 2);
    EXPECT_EQ(late.t.Value(2, 3), 8);
}

TEST(DifferenceSystem, NamesAndTheirBindingOrder)
{
    DifferenceSystem negative(Input(-1, 1, 1, {{1, 2, 3}}));
    std::vector<std::string> variableNames;
    for (auto& b : negative.Bindings({"X"})) variableNames.push_back(b.first);
    EXPECT_EQ(variableNames, (std::vector<std::string>{"n", "X_1", "X_2", "X_3", "X0"}));
    EXPECT_EQ(DifferenceSuffix(-12), "_12");
    EXPECT_EQ(DifferenceSuffix(7), "7");

    // m 10: X's newest slot and X1's slot 10 are both "X10"; the later
    // binding (X1's) wins.
    std::vector<Extended> x1(11);
    for (int j = 0; j < 11; ++j) x1[static_cast<size_t>(j)] = 100 + j;
    ParsedSystem s(Input(10, 11, 11, {{5}, x1}), {"X", "X1"}, {"X10", "X111"});
    s.Go();
    EXPECT_EQ(s.t.Value(2, 1), 110);
    EXPECT_EQ(s.t.Value(3, 1), 100);   // X1's new value as the pass of index m left it
}

TEST(DifferenceSystem, OrderZeroMissingValuesAndTheFirstIndex)
{
    // W of order 0 has no value up to m; 2*n gives 4 and 6 after it.
    ParsedSystem w(Input(1, 1, 3, {{}}), {"W"}, {"2*n"});
    w.Go();
    ASSERT_EQ(w.t.RowCount(), 6);
    EXPECT_TRUE(w.t.IsEmpty(2, 1));
    EXPECT_EQ(w.t.Value(1, 1), 1);
    EXPECT_EQ(w.t.Value(2, 2), 4);
    EXPECT_EQ(w.t.Value(2, 3), 6);
    EXPECT_EQ(w.t.Value(2, 4), 10);
    EXPECT_EQ(w.t.Value(2, 5), 24);

    // Indices from -1: X (order 2) has values from 0 on, Y (order 1) from 1.
    ParsedSystem below(Input(1, -1, 2, {{1, 0}, {2}}), {"X", "Y"}, {"X1+X0", "Y1+X2"});
    below.Go();
    EXPECT_TRUE(below.t.IsEmpty(2, 1));
    EXPECT_TRUE(below.t.IsEmpty(3, 1));
    EXPECT_EQ(below.t.Value(2, 2), 0);
    EXPECT_TRUE(below.t.IsEmpty(3, 2));
    EXPECT_EQ(below.t.Value(2, 4), 1);
    EXPECT_EQ(below.t.Value(3, 4), 3);
    EXPECT_EQ(below.t.Value(2, 5), 2);   // the sums leave the missing values out
    EXPECT_EQ(below.t.Value(3, 5), 5);
    EXPECT_EQ(below.t.Value(2, 6), 0);

    // A first index above m + 1: the values before it are computed, not listed.
    ParsedSystem tall(Input(1, 5, 6, {{1, 0}}), {"X"}, {"X1+X0"});
    tall.Go();
    ASSERT_EQ(tall.t.RowCount(), 5);
    EXPECT_EQ(tall.t.Value(1, 1), 5);
    EXPECT_EQ(tall.t.Value(2, 1), 5);
    EXPECT_EQ(tall.t.Value(2, 2), 8);
    EXPECT_EQ(tall.t.Value(2, 3), 13);
}

TEST(DifferenceSystem, TotalsRowsWithoutListingAndFailedTotals)
{
    ParsedSystem s(Input(1, 1, 10, {{1, 0}, {2}, {4}}, false), kNames, kEquations);
    s.Go();
    ASSERT_EQ(s.t.RowCount(), 3);
    EXPECT_EQ(s.t.Text(1, 1), "Soma = ");
    EXPECT_EQ(s.t.Value(2, 1), 475900);
    EXPECT_EQ(s.t.Text(1, 2), "Produto = ");

    // X's product overflows, Y's total never does: X's product cell empty.
    ParsedSystem f(Input(1, 1, 40, {{1e1000L}, {1}}), {"X", "Y"}, {"X1", "Y1"});
    const DifferenceSystemResult r = f.Go();
    EXPECT_TRUE(r.Totals[0].ProductFailed);
    EXPECT_FALSE(r.Totals[0].SumFailed);
    ASSERT_EQ(f.t.RowCount(), 43);
    EXPECT_TRUE(NearUlps(f.t.Value(2, 41), 40 * 1e1000L, 64));
    EXPECT_TRUE(f.t.IsEmpty(2, 42));
    EXPECT_EQ(f.t.Value(3, 42), 1);

    // Every product failed: no product row.
    ParsedSystem g(Input(1, 1, 40, {{1e1000L}}, false), {"X"}, {"X1"});
    g.Go();
    ASSERT_EQ(g.t.RowCount(), 2);
    EXPECT_EQ(g.t.Text(1, 1), "Soma = ");
}

TEST(DifferenceSystem, StopsAtThePumpWithoutTotalsAndRefusesWideIndices)
{
    ParsedSystem s(Input(1, 1, 2000000000, {{1, 0}, {2}, {4}}, false), kNames, {"X1", "Y1", "Z1"});
    s.hook.stopAt = 2;
    EXPECT_THROW(s.Go(), RunStopped);
    EXPECT_EQ(s.sys.n, 2 * 1024);
    EXPECT_EQ(s.t.RowCount(), 2);
    EXPECT_TRUE(s.t.IsEmpty(1, 1));

    ParsedSystem wide(Input(1, 1, 3000000000LL, {{1}}), {"X"}, {"X1"});
    EXPECT_THROW(wide.Go(), ERangeError);
}
