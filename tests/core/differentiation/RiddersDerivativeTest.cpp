// Ridders' extrapolation on callables: the defaults on sin x with the
// evaluations each order costs, the tableau of a run, the stops of a run, a
// zero step, the stop request, a value that is not a number and the row cap.
#include "methods/differentiation/RiddersDerivative.h"
#include "numeric/ExtendedMath.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

struct Counter {
    int64_t n = 0;
    RiddersFunction f()
    {
        return [this](Extended t) {
            ++n;
            return ExtendedMath::Sin(t);
        };
    }
};

TEST(Ridders, DefaultsOnSineWithTheEvaluationsOfEachOrder)
{
    const Extended x = 0, h = 0.1L, tol = 1e-7L, c = 1.4L;
    const Extended expected[] = {1, 0, -1};
    const int64_t cost[] = {8, 32, 384};
    for (int k = 1; k <= 3; ++k) {
        Counter counter;
        RiddersCounts p;
        const Extended d = DerivadaRiddersOrdem(counter.f(), k, x, h, tol, c, p);
        EXPECT_NEAR(static_cast<double>(d), static_cast<double>(expected[k - 1]), 1e-6) << k;
        EXPECT_EQ(counter.n, cost[k - 1]) << k;
        EXPECT_EQ(p.Evaluations, cost[k - 1]) << k;
    }
    Counter counter;
    RiddersCounts p;
    RiddersTableau t;
    DerivadaRidders(counter.f(), x, h, tol, c, p, &t);
    ASSERT_EQ(t.Rows.size(), 4u);
    ASSERT_EQ(t.Steps.size(), 4u);
    EXPECT_EQ(t.Steps[0], h);
    EXPECT_EQ(t.Steps[1], h / c);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.Rows[i].size(), i + 1);
    EXPECT_EQ(t.Rows[0][0], (ExtendedMath::Sin(0.1L) - ExtendedMath::Sin(-0.1L)) / (2 * 0.1L));
}

TEST(Ridders, ZeroOrNegativeStepGivesNaNAndNoTableau)
{
    Counter counter;
    RiddersCounts p;
    RiddersTableau t;
    t.Rows.push_back({1});
    EXPECT_TRUE(std::isnan(DerivadaRidders(counter.f(), 0, 0, 1e-7L, 1.4L, p, &t)));
    EXPECT_TRUE(t.Rows.empty());
    EXPECT_TRUE(std::isnan(DerivadaRiddersOrdem(counter.f(), 3, 0, -1, 1e-7L, 1.4L, p)));
    EXPECT_EQ(counter.n, 0);
}

TEST(Ridders, FirstRowAnswersEvenWhenNoToleranceIsMet)
{
    // A constant: every difference is 0, the run stops after its first row
    // with that row's answer, whatever the tolerance.
    RiddersCounts p;
    const Extended d = DerivadaRidders([](Extended) { return Extended(5); }, 1, 0.1L, -1, 1.4L, p);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(p.Evaluations, 4);
    // An unreachable tolerance still ends with an answer near the derivative.
    RiddersCounts q;
    const Extended e = DerivadaRidders([](Extended t) { return ExtendedMath::Sin(t); }, 0, 0.1L, 0, 1.4L, q);
    EXPECT_NEAR(static_cast<double>(e), 1, 1e-12);
}

TEST(Ridders, StopRequestEndsTheRunAtACadencePoint)
{
    RiddersCounts p;
    int pumps = 0;
    RunCallbacks run([&](long long) { ++pumps; }, [&] { return pumps == 2; });
    EXPECT_THROW(
        DerivadaRiddersOrdem([](Extended t) { return ExtendedMath::Sin(t); }, 12, 0, 0.1L, 1e-7L, 1.4L, p, run),
        RunStopped);
    EXPECT_EQ(pumps, 2);
    EXPECT_EQ(p.Evaluations, 2 * kRunCadence);
}

TEST(Ridders, NotANumberFaultsAtTheFirstComparison)
{
    RiddersCounts p;
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_THROW(DerivadaRidders([nan](Extended) { return nan; }, 0, 0.1L, 1e-7L, 1.4L, p), EInvalidOp);
}

TEST(Ridders, RunThatWouldPassTheRowCapEnds)
{
    // The defaults need four rows: a cap of three ends the run with its
    // message, a cap of four lets it finish.
    auto sine = [](Extended t) { return ExtendedMath::Sin(t); };
    RiddersCounts p;
    p.MaxRows = 3;
    try {
        DerivadaRidders(sine, 0, 0.1L, 1e-7L, 1.4L, p);
        ADD_FAILURE() << "no cap";
    } catch (const RunStopped&) {
        ADD_FAILURE() << "stopped";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kRiddersRowsMessage);
    }
    RiddersCounts q;
    q.MaxRows = 4;
    EXPECT_NEAR(static_cast<double>(DerivadaRidders(sine, 0, 0.1L, 1e-7L, 1.4L, q)), 1, 1e-9);
    EXPECT_EQ(kRiddersMaxRows, 3161);
}

}  // namespace
