// The best-point lists, the exhaustive walk and the random draws.
#include "methods/optimization/ConstrainedSearch.h"
#include "numeric/ExtendedMath.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>
#include <cmath>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using Point = std::vector<Extended>;

// Formulas as lambdas over the kernel's array of values.
struct Formulas : SearchFormulas {
    // The three kinds of formula all read the array behind x, which must be the one the search
    // writes its current point into; a pointer to any other array would evaluate stale values.
    std::function<Extended(const Extended*)> objective;
    std::vector<std::function<bool(const Extended*)>> constraints;
    // Per variable: initial, final, step.
    std::vector<std::array<std::function<Extended(const Extended*)>, 3>> ranges;
    const Extended* x = nullptr;
    // May stay null, which turns recording off; n matters only when it is set.
    std::vector<Point>* visited = nullptr;
    size_t n = 0;

    Extended Objective() override
    {
        // The point is copied before the objective runs, so one whose evaluation throws is
        // recorded too. A copy is needed because the search overwrites the array.
        if (visited) visited->push_back(Point(x, x + n));
        return objective(x);
    }
    bool Constraint(int k) override { return constraints[size_t(k)](x); }
    // The part index follows the order of the triple: 0 initial value, 1 final value, 2 step.
    Extended Range(int j, int part) override { return ranges[size_t(j)][size_t(part)](x); }
};

// Counts what the search reports and lets a test stop it. The run's question captures this
// object's address, so a Host must stay where it was built and not be copied.
struct Host : SearchHost {
    long long checkpoints = 0, touches = 0, errors = 0;
    bool stop = false;
    // Gets the running number of touches, so a test can act at an exact one, for instance by
    // setting stop.
    std::function<void(long long)> onTouch;
    void Checkpoint(long long) override { ++checkpoints; }
    void ListsTouched() override
    {
        ++touches;
        if (onTouch) onTouch(touches);
    }
    // Keeps the latest total reported; it does not add up.
    void ErrorCounted(long long e) override { errors = e; }
    // The run the search pumps; it stops once `stop` is set.
    RunCallbacks run{nullptr, [this] { return stop; }};
};

// Makes a range formula that ignores the current point, for limits and steps that do not depend on
// other variables.
auto Const(Extended v)
{
    return [v](const Extended*) { return v; };
}

// The two result grids with n + 2 columns.
struct Grades {
    explicit Grades(int n)
    {
        // Two columns beyond the variables: the row label "1 )" in front and the objective at the
        // end.
        max.SetColCount(n + 2);
        min.SetColCount(n + 2);
    }
    RecordingTableSink max, min;
};

// --- best-point lists --------------------------------------------------------------

TEST(BestPointListsTest, TiesAreComparedWithTheLastRowOnlyAndABetterValueStartsOver)
{
    Grades g(2);
    BestPointLists l(g.max, g.min, 2, DefaultNumberFormat());
    const Extended p[] = {1, 2}, q[] = {3, 4}, p2[] = {1, 2};
    // The first point is the maximum and the minimum at once, so it must appear in both grids.
    EXPECT_TRUE(l.Offer(p, 5));
    EXPECT_EQ(g.max.Row(1), (std::vector<std::string>{"1 )", "1", "2", "5"}));
    EXPECT_EQ(g.min.Row(1), (std::vector<std::string>{"1 )", "1", "2", "5"}));
    EXPECT_TRUE(l.Offer(p2, 5));   // formats like the last row: not listed again
    EXPECT_EQ(l.MaxRows(), 1);
    l.Offer(q, 5);
    // The last row is now Q, so P is listed again although row 1 already shows it: three rows, not
    // two.
    l.Offer(p, 5);                 // P, Q, P: compared with Q only
    EXPECT_EQ(l.MaxRows(), 3);
    EXPECT_EQ(l.MinRows(), 3);
    // Cell takes the column first, then the row; row 0 is the header.
    EXPECT_EQ(g.max.Cell(0, 3), "3 )");
    EXPECT_EQ(g.max.selRow, 3);
    // A larger value: the maxima start over, the minima keep their rows.
    EXPECT_TRUE(l.Offer(q, 7));
    EXPECT_EQ(l.MaxRows(), 1);
    // Header plus the one new maximum: the older rows must be gone, not merely overwritten from
    // the top.
    EXPECT_EQ(g.max.RowCount(), 2);
    EXPECT_EQ(g.max.Row(1), (std::vector<std::string>{"1 )", "3", "4", "7"}));
    EXPECT_EQ(l.MinRows(), 3);
    // A value between the two touches neither list.
    EXPECT_FALSE(l.Offer(p, 6));
    EXPECT_EQ(l.Maximum(), 7);
    EXPECT_EQ(l.Minimum(), 5);

    // The texts, and so the ties, are those of the format handed over: under
    // one decimal 1,01 and 1,04 are one point; the objective is the sink's.
    Grades h(1);
    // With one decimal both points print as "1.0", so the second offer looks like the last row and
    // adds nothing to either list.
    BestPointLists fixed(h.max, h.min, 1, PointFixedFormat(1));
    const Extended a[] = {1.01L}, b[] = {1.04L};
    fixed.Offer(a, 5);
    EXPECT_EQ(h.max.Row(1), (std::vector<std::string>{"1 )", "1.0", "5"}));
    fixed.Offer(b, 5);
    EXPECT_EQ(fixed.MaxRows(), 1);
    EXPECT_EQ(fixed.MinRows(), 1);
}

TEST(BestPointListsTest, ATieRowPastTheCellCapEndsTheRun)
{
    Grades g(1);
    // The cap is 12 cells. A fourth result row would need 5 * 3 = 15, so the fourth distinct point
    // with the same objective must throw.
    BestPointLists l(g.max, g.min, 1, DefaultNumberFormat(), 3 * 4);   // 3 columns: header and three rows
    Extended x[] = {0};
    for (int k = 0; k < 3; ++k) {
        x[0] = k;
        l.Offer(x, 1);
    }
    EXPECT_EQ(l.MaxRows(), 3);
    x[0] = 9;
    try {
        l.Offer(x, 1);
        ADD_FAILURE() << "no cap";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kTableCapMessage);
    }
    // The refused row is not counted; the three rows found so far remain.
    EXPECT_EQ(l.MaxRows(), 3);
}

// --- exhaustive search -------------------------------------------------------------------

struct ExhaustiveSetup {
    // Holds everything one exhaustive run needs. The formulas and the search both point into x, so
    // x must not be resized after construction.
    Grades g;
    std::vector<Extended> x;
    Formulas f;
    Host host;
    std::vector<Point> points;
    std::unique_ptr<BestPointLists> lists;
    std::unique_ptr<ExhaustiveSearch> search;

    explicit ExhaustiveSetup(int n, int m = 0)
        : g(n), x(size_t(n))
    {
        f.x = x.data();
        f.n = size_t(n);
        f.visited = &points;
        // A constant objective suits the tests that look only at the visited points; the others
        // replace it before running.
        f.objective = [](const Extended*) { return Extended(0); };
        lists = std::make_unique<BestPointLists>(g.max, g.min, n, DefaultNumberFormat());
        std::vector<std::string> names;
        // Names the variables x, y, z for the error messages; with more than three the characters
        // would no longer be letters.
        for (int k = 0; k < n; ++k) names.push_back(std::string(1, char('x' + k)));
        search = std::make_unique<ExhaustiveSearch>(n, m, x.data(), names);
    }
    void SetRange(int j, std::function<Extended(const Extended*)> a, std::function<Extended(const Extended*)> b,
               std::function<Extended(const Extended*)> h)
    {
        // Grows the list on demand, so ranges can be set in any order; each one must be set before
        // the run.
        if (f.ranges.size() <= size_t(j)) f.ranges.resize(size_t(j) + 1);
        f.ranges[size_t(j)] = {a, b, h};
    }
    void RunSearch() { search->Run(f, *lists, host, host.run); }
};

TEST(ExhaustiveSearchTest, DefaultExampleVisits270PointsWithOneMaximumAndOneMinimum)
{
    Grades g(3);
    Extended x[3] = {};
    Formulas f;
    f.x = x;
    f.objective = [](const Extended* v) { return 5 * v[0] + 2 * v[1] * v[1] - ExtendedMath::Sin(v[2]); };
    f.constraints = {
        [](const Extended* v) { return v[0] + v[1] + v[2] <= 7; },
        [](const Extended* v) { return (v[0] + v[1] > 3) || (v[0] + v[2] > 3); },
        [](const Extended* v) { return v[0] * v[0] + 5 * v[1] < 35; },
        [](const Extended* v) { return v[0] + v[1] + v[2] != 4; },
    };
    // The third range depends on the first variable: for x = 1 it goes from 1 to 3 in steps of
    // 0.2, eleven values.
    f.ranges = {
        {Const(0), Const(5), Const(1)},
        {Const(2), Const(4), Const(0.5L)},
        {[](const Extended* v) { return v[0]; }, [](const Extended* v) { return v[0] + 2; },
         [](const Extended* v) { return (v[0] + 1) / 10; }},
    };
    BestPointLists lists(g.max, g.min, 3, DefaultNumberFormat());
    ExhaustiveSearch search(3, 4, x, {"x", "y", "z"});
    Host host;
    search.Run(f, lists, host, host.run);
    // Points refused by a constraint count too. For x = 0 to 5 the z range has 21, 11, 7, 6, 5 and
    // 4 values, 54 in all, times the 5 values of y.
    EXPECT_EQ(search.Count(), 270);
    EXPECT_EQ(lists.MaxRows(), 1);
    EXPECT_EQ(lists.MinRows(), 1);
    EXPECT_EQ(g.max.Cell(0, 1), "1 )");
    EXPECT_EQ(g.max.Cell(1, 1), "1");
    EXPECT_EQ(g.max.Cell(2, 1), "4");
    EXPECT_EQ(g.max.Cell(3, 1), "1");
    // At (1, 4, 1) the objective is 5 + 2 * 16 - sin 1.
    EXPECT_NEAR(static_cast<double>(lists.Maximum()), 37 - std::sin(1.0), 1e-15);
    EXPECT_EQ(g.min.Cell(1, 1), "1");
    EXPECT_EQ(g.min.Cell(2, 1), "2");
    // At x = 1, y = 2 the second constraint needs x + z > 3, so z = 2.2 is the first step that
    // passes. The expected text is built as start plus count times step, to round as the search
    // does.
    EXPECT_EQ(g.min.Cell(3, 1), FormataNumero(1 + 6 * ((1 + 1) / 10.0L)));
    EXPECT_NEAR(static_cast<double>(lists.Minimum()), 13 - std::sin(2.2), 1e-12);
    // 270 points are far fewer than the 1048576 between checkpoints.
    EXPECT_EQ(host.checkpoints, 0);
    EXPECT_GT(host.touches, 0);
}

TEST(ExhaustiveSearchTest, OneVariableRanges)
{
    struct Case {
        Extended a, b, h;
        std::vector<Extended> values;
    } cases[] = {
        {0, 1, 0.25L, {0, 0.25L, 0.5L, 0.75L, 1}},
        {5, 0, -1, {5, 4, 3, 2, 1, 0}},
        {0, 5, 2, {0, 2, 4}},
        {3, 3, 0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.h));
        ExhaustiveSetup e(1);
        e.SetRange(0, Const(c.a), Const(c.b), Const(c.h));
        e.RunSearch();
        // Must be an ASSERT: the loop below indexes points by the expected length.
        ASSERT_EQ(e.points.size(), c.values.size());
        for (size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(e.points[k][0], c.values[k]);
    }
    // Step 0.1: eleven points, the last exactly 1 (c * h + a, not a sum).
    ExhaustiveSetup e(1);
    e.SetRange(0, Const(0), Const(1), Const(0.1L));
    e.RunSearch();
    ASSERT_EQ(e.points.size(), 11u);
    EXPECT_EQ(e.points.back()[0], 10 * 0.1L);
    EXPECT_EQ(e.search->Count(), 11);
}

TEST(ExhaustiveSearchTest, RangeErrorsEndTheRunWithTheCountReached)
{
    // A zero step is an error once the limits differ, and a step pointing away from the final
    // value can never reach it. The message ends with the variable's name.
    struct Case {
        Extended a, b, h;
        std::string message;
    } cases[] = {
        {3, 4, 0, "Passo da variável não pode ser zero.(x)."},
        {0, 5, -1, "Limite final não pode ser atingido.(x)."},
    };
    for (const Case& c : cases) {
        ExhaustiveSetup e(1);
        e.SetRange(0, Const(c.a), Const(c.b), Const(c.h));
        try {
            e.RunSearch();
            ADD_FAILURE() << c.message;
        } catch (const Exception& ex) {
            EXPECT_EQ(ex.Message, c.message);
        }
        EXPECT_EQ(e.search->Count(), 0);
    }
    // y from 0 to 3 - x: the 10 points of x = 0 to 3, then y cannot start for x = 4.
    ExhaustiveSetup e(2);
    e.f.objective = [](const Extended* v) { return v[0] + v[1]; };
    e.SetRange(0, Const(0), Const(5), Const(1));
    // At x = 4 the final value of y is -1, below its start of 0, with a positive step. Before that
    // come 4 + 3 + 2 + 1 = 10 points.
    e.SetRange(1, Const(0), [](const Extended* v) { return 3 - v[0]; }, Const(1));
    try {
        e.RunSearch();
        ADD_FAILURE();
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message, "Limite final não pode ser atingido.(y).");
    }
    EXPECT_EQ(e.search->Count(), 10);
    // What was found before the error stays in the lists.
    EXPECT_EQ(e.lists->MaxRows(), 4);   // the four points with x + y = 3
    EXPECT_EQ(e.g.max.Cell(3, 1), "3");
}

TEST(ExhaustiveSearchTest, LaterRangesStartOverFromTheLastVariableBack)
{
    ExhaustiveSetup e(3);
    e.SetRange(0, Const(0), Const(2), Const(1));
    e.SetRange(1, Const(0), [](const Extended* v) { return v[0]; }, Const(1));
    e.SetRange(2, Const(0), [](const Extended* v) { return v[1]; }, Const(1));
    e.RunSearch();
    // The extra point {2, 0, 1} shows the order of the restart. When x goes from 1 to 2, the range
    // of z is worked out first, while y still holds 1, so z may run to 1; only then does y return
    // to 0. Restarting from the first variable on would leave just {2, 0, 0} for y = 0 and give
    // ten points, not eleven.
    const std::vector<Point> expected = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}, {2, 0, 1},
                                         {2, 1, 0}, {2, 1, 1}, {2, 2, 0}, {2, 2, 1}, {2, 2, 2}};
    EXPECT_EQ(e.points, expected);
}

TEST(ExhaustiveSearchTest, StopFlagEndsTheSearchAfterThePointUnderWay)
{
    ExhaustiveSetup e(1);
    e.f.objective = [](const Extended* v) { return v[0]; };   // a new maximum at every point
    e.SetRange(0, Const(0), Const(1e6L), Const(1));
    e.host.onTouch = [&](long long t) {
        // Each point is a new maximum and causes one touch, so the fifth touch belongs to x = 4.
        // That point is finished and listed before the run leaves by RunStopped.
        if (t == 5) e.host.stop = true;
    };
    EXPECT_THROW(e.RunSearch(), RunStopped);
    EXPECT_EQ(e.search->Count(), 5);
    EXPECT_EQ(e.g.max.Cell(1, 1), "4");
}

TEST(ExhaustiveSearchTest, CheckpointsEvery1048576Points)
{
    ExhaustiveSetup e(1, 1);
    // Recording is turned off and the constraint refuses every point, so two million points cost
    // neither memory nor list work.
    e.f.visited = nullptr;
    e.f.constraints = {[](const Extended*) { return false; }};
    e.SetRange(0, Const(1), Const(2'097'152), Const(1));
    e.RunSearch();
    EXPECT_EQ(e.search->Count(), 2'097'152);
    // 2,097,152 is 2 * 1,048,576, so the last checkpoint falls exactly on the last point.
    EXPECT_EQ(e.host.checkpoints, 2);
}

// --- random search ---------------------------------------------------------------

struct RandomSetup {
    Grades g;
    std::vector<Extended> x;
    Formulas f;
    Host host;
    // A fixed seed makes the draws, and so the outcome of each test, the same in every run.
    SearchRandom rnd{12345};
    // Number of draws, handed to Run by address; the tests lower it before the call if they need
    // fewer.
    long long target = 2000;
    std::vector<Point> points;
    std::unique_ptr<BestPointLists> lists;

    explicit RandomSetup(size_t n) : g(int(n)), x(n)
    {
        f.x = x.data();
        f.n = n;
        f.visited = &points;
        f.objective = [](const Extended*) { return Extended(0); };
        lists = std::make_unique<BestPointLists>(g.max, g.min, int(n), DefaultNumberFormat());
    }
    // The search works on this setup's x, so the setup has to outlive the search returned. Without
    // joins the tests use no constraints.
    RandomSearch MakeSearch(std::vector<RandomVariable> v, std::vector<ConstraintJoin> j = {}, bool continua = false)
    {
        return RandomSearch(std::move(v), std::move(j), x.data(), continua);
    }
};

TEST(RandomSearchTest, IntegerDrawsCoverTheirValuesOnlyAndEqualBoundsKeepTheValue)
{
    RandomSetup a(2);
    RandomSearch b = a.MakeSearch({{2, 4, true}, {0.5L, 0.5L, false}});
    b.Run(a.f, *a.lists, a.host, a.host.run, a.rnd, &a.target);
    EXPECT_EQ(b.Count(), 2000);
    std::set<Extended> seen;
    for (const Point& p : a.points) {
        seen.insert(p[0]);
        EXPECT_EQ(p[1], 0.5L);
    }
    // Both bounds must occur, and nothing between the whole numbers; with 2000 draws over three
    // values, a missing one points to a wrong range.
    EXPECT_EQ(seen, (std::set<Extended>{2, 3, 4}));
}

TEST(RandomSearchTest, RealDrawsReachBothBoundsAndStayInside)
{
    // With a second number of 0, the first one decides the bound: 0.75 gives -2 and 0.25 gives 5.
    // At 0.5 the second number gives the middle, -2 + 0.5 * 7 = 1.5. Unit numbers stay below 1, so
    // scaling from the lower bound alone would not be able to return 5 by design.
    EXPECT_EQ(RandomSearch::RealDraw(-2, 5, 0.75L, 0), -2);
    EXPECT_EQ(RandomSearch::RealDraw(-2, 5, 0.25L, 0), 5);
    EXPECT_EQ(RandomSearch::RealDraw(-2, 5, 0.5L, 0.5L), 1.5L);
    SearchRandom r(7);
    for (int k = 0; k < 10000; ++k) {
        const Extended u = r.Unit();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        const Extended v = RandomSearch::Draw({-2, 5, false}, r);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 5);
    }
    // Counts beyond 32 bits.
    EXPECT_EQ(IntegerValueCount(0, 1e15L), 1'000'000'000'000'001ULL);
    // This count does not fit in 64 bits, whose limit is about 1.8e19, so it has to raise an error
    // and not wrap round.
    EXPECT_THROW(IntegerValueCount(0, 1e30L), ERangeError);
}

TEST(RandomSearchTest, ConstraintsJoinInRowOrderWithoutPrecedence)
{
    // c1 false, c2 true, c3 true: (c1 AND c2) OR c3 holds; XOR and an
    // unknown operator (AND) as the table says.
    struct Case {
        std::vector<bool> c;
        // The operator in a row joins that row to the next, so the one in the last row has no
        // effect: {false} with Or stays false. In the first case, grouping from the right would
        // give false AND (true OR true) = false, not true.
        std::vector<ConstraintJoin> ops;
        bool accepted1;
    } cases[] = {
        {{false, true, true}, {ConstraintJoin::And, ConstraintJoin::Or, ConstraintJoin::None}, true},
        {{false, true, false}, {ConstraintJoin::And, ConstraintJoin::Or, ConstraintJoin::None}, false},
        {{true, true}, {ConstraintJoin::Xor, ConstraintJoin::None}, false},
        {{true, false}, {ConstraintJoin::Xor, ConstraintJoin::Or}, true},
        {{true, false}, {ConstraintJoin::None, ConstraintJoin::Or}, false},
        {{false}, {ConstraintJoin::Or}, false},
    };
    for (const Case& c : cases) {
        RandomSetup a(1);
        // With a single draw, Found tells directly whether that one point passed the joined
        // constraints.
        a.target = 1;
        for (bool v : c.c) a.f.constraints.push_back([v](const Extended*) { return v; });
        RandomSearch b = a.MakeSearch({{0, 1, false}}, c.ops);
        b.Run(a.f, *a.lists, a.host, a.host.run, a.rnd, &a.target);
        EXPECT_EQ(a.lists->Found(), c.accepted1);
    }
}

TEST(RandomSearchTest, ObjectiveFailuresAreCountedOrEndTheRun)
{
    // 1 / y with y an integer from 0 to 2.
    auto quotient = [](const Extended* v) -> Extended {
        // Thrown by hand, so the test depends only on how the search treats a failing objective.
        if (v[0] == 0) throw EZeroDivide("x");
        return 1 / v[0];
    };
    RandomSetup a(1);
    a.f.objective = quotient;
    // The last argument lets the run go on after a failing objective: errors are counted and the
    // target of 2000 is still reached.
    RandomSearch b = a.MakeSearch({{0, 2, true}}, {}, true);
    b.Run(a.f, *a.lists, a.host, a.host.run, a.rnd, &a.target);
    EXPECT_GT(b.Errors(), 0);
    EXPECT_EQ(a.host.errors, b.Errors());
    EXPECT_EQ(b.Count(), 2000);
    EXPECT_EQ(a.g.max.Cell(1, 1), "1");
    EXPECT_EQ(a.g.min.Cell(1, 1), "2");
    // The value 2 is drawn many times, but each repeat formats like the last row and is not listed
    // again.
    EXPECT_EQ(a.lists->MinRows(), 1);

    RandomSetup c(1);
    c.f.objective = quotient;
    RandomSearch d = c.MakeSearch({{0, 2, true}}, {}, false);
    // Without that permission the first draw of 0 ends the run, and the objective's own exception
    // reaches the caller unchanged.
    EXPECT_THROW(d.Run(c.f, *c.lists, c.host, c.host.run, c.rnd, &c.target), EZeroDivide);
    EXPECT_LT(d.Count(), 2000);
}

} // namespace
