// The difference equation of one variable: the names of the initial-value
// columns, the recursion over the listed range with its totals, undefined
// values below the initial ones, the 32-bit index range, a failed total, and
// the cadence of the pump with and without listed rows.
#include "EquationTestSupport.h"
#include "methods/equations/DifferenceEquation.h"
#include "platform/Exceptions.h"

using namespace eqtest;

namespace {

// Stands in for the run's pump: each cadence call adds one to pumps, and a stop is requested once
// pumps reaches stopAt. With stopAt at 0 the run is never stopped.
class CountingHook final : public RunControl {
public:
    int pumps = 0, stopAt = 0;

protected:
    void Cadence(long long) override { ++pumps; }
    bool StopRequested() override { return stopAt > 0 && pumps >= stopAt; }
};

// One run with its inputs and outputs. The equation callback takes no arguments and reads n and h
// by reference, so RunDifferenceEquation has to update both before each call; afterwards n shows
// how far the run got.
struct Recursion {
    DifferenceInput in;
    Extended n = 0;
    std::vector<Extended> h;
    RecordingTable t{3};
    CountingHook hook;
    DifferenceResult Go(const std::function<Extended(Extended, const std::vector<Extended>&)>& f)
    {
        // One slot per initial value, newest first: x[0] is the value at n - 1, x[1] the one at n
        // - 2.
        h.assign(in.Initial.size(), 0);
        return RunDifferenceEquation(in, n, h, [&] { return f(n, h); }, t, hook);
    }
};

}  // namespace

TEST(DifferenceEquation, ColumnNames)
{
    // Column j stands for index m - j + 1, so with m = 1 the third is index -1, whose minus sign
    // becomes an underscore in X_1.
    EXPECT_EQ(DifferenceColumnHeader(1, 1), " n=1  |  Xn :");
    EXPECT_EQ(DifferenceColumnHeader(1, 2), " n=0  |  Xn-1 :");
    EXPECT_EQ(DifferenceVariableName(1, 1), "X1");
    EXPECT_EQ(DifferenceVariableName(1, 3), "X_1");
    EXPECT_EQ(DifferenceRowCaption(3), "  i = 3 - ");
}

TEST(DifferenceEquation, FibonacciDoublingAndOrderZero)
{
    Recursion fib;
    fib.in = {1, 1, 10, {1, 0}, true};
    const DifferenceResult r = fib.Go([](Extended, const std::vector<Extended>& x) { return x[0] + x[1]; });
    const Extended expected[] = {1, 1, 2, 3, 5, 8, 13, 21, 34, 55};
    // Row 0 holds the headings, so index i sits in row i here.
    ASSERT_EQ(fib.t.RowCount(), 11);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(fib.t.Value(1, i), i);
        EXPECT_EQ(fib.t.Value(2, i), expected[i - 1]);
    }
    EXPECT_EQ(r.Totals.Sum, 143);
    EXPECT_EQ(r.Totals.Product, 122522400);

    Recursion doubling;
    doubling.in = {1, 1, 4, {1}, true};
    doubling.Go([](Extended, const std::vector<Extended>& x) { return x[0] + x[0]; });
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(doubling.t.Value(2, i), Extended(1 << (i - 1)));

    Recursion zero;
    // With no initial values the row of n = 0 is listed with an empty value. The totals cover only
    // 2, 4, 6, 8 and 10; counting the gap as 0 would make the product 0.
    zero.in = {0, 0, 5, {}, true};
    const DifferenceResult z = zero.Go([](Extended n, const std::vector<Extended>&) { return n + n; });
    EXPECT_TRUE(zero.t.IsEmpty(2, 1));
    EXPECT_EQ(zero.t.Value(1, 1), 0);
    EXPECT_EQ(zero.t.Value(2, 6), 10);
    EXPECT_EQ(z.Totals.Sum, 30);
    EXPECT_EQ(z.Totals.Product, 3840);
}

TEST(DifferenceEquation, ValuesBeforeTheFirstAreComputedNotListed)
{
    Recursion r;
    // X2 to X4 (1, 2, 3) are worked out silently; the rows hold X5 = 5 and X6 = 8.
    r.in = {1, 5, 6, {1, 0}, true};
    r.Go([](Extended, const std::vector<Extended>& x) { return x[0] + x[1]; });
    ASSERT_EQ(r.t.RowCount(), 3);
    EXPECT_EQ(r.t.Value(2, 1), 5);
    EXPECT_EQ(r.t.Value(2, 2), 8);
}

TEST(DifferenceEquation, AnOverflowingProductEndsOnlyItself)
{
    Recursion r;
    // The fifth factor takes the product to 1e5000, beyond Extended, while the sum only reaches
    // 4e1001.
    r.in = {1, 1, 40, {1e1000L}, true};
    const DifferenceResult res = r.Go([](Extended, const std::vector<Extended>& x) { return x[0]; });
    EXPECT_TRUE(res.Totals.ProductFailed);
    EXPECT_FALSE(res.Totals.SumFailed);
    EXPECT_EQ(r.t.RowCount(), 41);
    EXPECT_TRUE(NearUlps(res.Totals.Sum, 40 * 1e1000L, 64));
}

TEST(DifferenceEquation, IndicesOutsideThe32BitRangeAreRefused)
{
    Recursion r;
    r.in = {1, 1, 3000000000LL, {1}, false};
    EXPECT_THROW(r.Go([](Extended, const std::vector<Extended>& x) { return x[0]; }), ERangeError);
}

TEST(DifferenceEquation, TheRunPumpsEvery1024IndicesAndStops)
{
    Recursion r;
    r.in = {1, 1, 10000, {1}, false};
    EXPECT_NO_THROW(r.Go([](Extended, const std::vector<Extended>& x) { return x[0]; }));
    // Integer division gives 9: the last 784 indices do not fill another interval.
    EXPECT_EQ(r.hook.pumps, 10000 / 1024);
    EXPECT_EQ(r.t.RowCount(), 2);
    Recursion s;
    // The largest 32-bit index is still accepted, so the run ends by the third pump, at n = 3072.
    s.in = {1, 1, 2147483647LL, {1}, false};
    s.hook.stopAt = 3;
    EXPECT_THROW(s.Go([](Extended, const std::vector<Extended>& x) { return x[0]; }), RunStopped);
    EXPECT_EQ(s.n, 3 * 1024);
}
