// The multi-variable methods over a point objective: Nelder-Mead, steepest
// ascent and Powell with its bracket and Brent's line search; the
// pump that stops them.
#include "methods/optimization/NelderMead.h"
#include "methods/optimization/PowellMethod.h"
#include "methods/optimization/SteepestAscent.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using ExtendedMath::Cos;
using ExtendedMath::Sin;
using ExtendedMath::Sqrt;

// Turns a plain function into the objective the methods work on and records what they report. The
// function reads the coordinates from Cells(), which is also where the steepest-ascent tests put
// their start point and find the result.
class Objetivo : public PointObjective {
public:
    // Only the pump test passes a run control of its own; the others use the unwatched one.
    Objetivo(int n, std::function<Extended(const Extended*)> f, RunControl& run = UnwatchedRun())
        : PointObjective(n, run), f_(std::move(f))
    {
    }
    // Notices in order of arrival. Tests use an empty list to tell a normal end from one forced by
    // the iteration limit.
    std::vector<std::string> Messages;

    void Notify(const std::string& text) override { Messages.push_back(text); }

protected:
    Extended Evaluate() override { return f_(Cells()); }

private:
    std::function<Extended(const Extended*)> f_;
};

// The minimum is a whole circle, r about 4.4934 with the value -0.21723, and not a single point,
// so tests check the radius or fix the line of approach. At the origin the quotient is 0/0, so
// start points must lie elsewhere.
Extended SineOfRadius(const Extended* p)
{
    const Extended r = Sqrt(p[0] * p[0] + p[1] * p[1]);
    return Sin(r) / r;
}

double Raio(Extended x, Extended y) { return std::sqrt(static_cast<double>(x * x + y * y)); }

// --- Nelder-Mead ---------------------------------------------------------------

struct Simplex {
    // v holds the n + 1 vertices one after another, n coordinates each; y holds their values in
    // the same order.
    std::vector<Extended> v, y;
    Simplex(Objetivo& f, std::vector<Extended> vertices, int n) : v(std::move(vertices)), y(size_t(n) + 1)
    {
        // Vertex i begins at i * n, so for n = 2 vertex 2 is v[4] and v[5]. The values are filled
        // in here because the minimiser takes them along with the vertices.
        for (int i = 0; i <= n; ++i) y[size_t(i)] = f.At(v.data() + size_t(i) * size_t(n));
    }
};

TEST(NelderMeadTest, DefaultExampleReachesTheRingOfTheMinimum)
{
    Objetivo f(2, SineOfRadius);
    Simplex s(f, {1, 2, -2, -3, 4, 2}, 2);
    const int passes = MinimizaNelderMead(f, s.v, s.y, 2, 50000, 1e-8L, {});
    EXPECT_EQ(passes, 22);
    // The whole simplex has to end on the ring, not just its best vertex. Where on the ring each
    // vertex lies is left open.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Raio(s.v[size_t(2 * i)], s.v[size_t(2 * i + 1)]), 4.4934, 1e-3) << i;
        EXPECT_NEAR(static_cast<double>(s.y[size_t(i)]), -0.2172336, 1e-7) << i;
    }
}

TEST(NelderMeadTest, LimitsSpreadAndTies)
{
    auto square = [](const Extended* p) { return p[0] * p[0] + p[1] * p[1] + 1; };
    struct Case {
        std::vector<Extended> vertices;
        int limit;
        Extended tolerance;
        int passes;
    } cases[] = {
        {{1, 2, -2, -3, 4, 2}, 0, 1e-8L, 0},   // no pass at a limit of 0
        {{1, 1, 1, 1, 1, 1}, 50, 1e-8L, 0},    // equal vertices: spread 0
        {{1, 1, 1, 1, 1, 1}, 7, 0, 7},         // ... never below a tolerance of 0
        {{1, 1, 1, 1, 1, 1}, 7, -1, 7},
    };
    // The run ends early only when the spread is strictly below the tolerance. Equal vertices have
    // spread 0, which passes 1e-8 but not 0 or -1, so those two cases use up all 7 passes.
    for (const Case& c : cases) {
        Objetivo f(2, square);
        Simplex s(f, c.vertices, 2);
        EXPECT_EQ(MinimizaNelderMead(f, s.v, s.y, 2, c.limit, c.tolerance, {}), c.passes);
        // Without a pass the vertices must come back untouched.
        if (c.passes == 0) {
            EXPECT_EQ(s.v, c.vertices);
        }
    }

    // Vertices 1 and 2 of equal value, none worse: vertex 2 is reflected.
    auto soX = [](const Extended* p) { return p[0] * p[0]; };
    Objetivo f(2, soX);
    // The values are 9, 9 and 0, so the first two vertices tie for worst.
    Simplex s(f, {3, 0, -3, 5, 0, 1}, 2);
    // A limit of one pass shows which of the two is moved. The second, (-3, 5), moves along the
    // line through (1.5, 0.5), the midpoint of the other two, and so its second coordinate v[3]
    // leaves 5.
    MinimizaNelderMead(f, s.v, s.y, 2, 1, 1e-8L, {});
    EXPECT_EQ(s.v[0], 3);
    EXPECT_EQ(s.v[1], 0);
    EXPECT_NE(s.v[3], 5);
}

// The spread is relative to the values at the best and worst vertices. With both 0 it is 0/0,
// which surfaces as an exception and not as convergence.
TEST(NelderMeadTest, ZeroAtBestAndWorstIsAnInvalidOperation)
{
    auto zero = [](const Extended* p) { return 0 * p[0]; };
    Objetivo f(2, zero);
    Simplex s(f, {1, 2, -2, -3, 4, 2}, 2);
    EXPECT_THROW(MinimizaNelderMead(f, s.v, s.y, 2, 50000, 1e-8L, {}), EInvalidOp);
}

TEST(NelderMeadTest, ThePumpStopsARunWithoutEnd)
{
    // The run asks to stop once 5000 evaluations are done.
    long long evaluations = 0;
    // The first callback stores the evaluation count and the second reads it to decide whether to
    // stop; both share the local variable.
    RunCallbacks run([&](long long done) { evaluations = done; }, [&] { return evaluations >= 5000; });
    Objetivo f(2, SineOfRadius, run);
    Simplex s(f, {1, 2, -2, -3, 4, 2}, 2);
    // A limit of -1 is not reached and a spread cannot fall below 0, so only the stop request ends
    // this run.
    EXPECT_THROW(MinimizaNelderMead(f, s.v, s.y, 2, -1, 0, {}), RunStopped);
    EXPECT_GE(f.Evaluations(), 5000);
    EXPECT_LT(f.Evaluations(), 5000 + kRunCadence);
    // The callbacks are consulted once per kRunCadence evaluations. The stop therefore falls on a
    // multiple of the cadence, less than one cadence past 5000.
    EXPECT_EQ(f.Evaluations() % kRunCadence, 0);
}

// --- steepest ascent -------------------------------------------------------------

TEST(SteepestAscentTest, DefaultExampleFindsTheMaximumFour)
{
    Objetivo f(3, [](const Extended* p) { return Sin(p[0]) + 2 * Cos(p[1]) - Sin(p[2]); });
    // The start point goes straight into the objective's cells; the ascent moves it there, and the
    // checks below read the result from the same place.
    for (int k = 0; k < 3; ++k) f.Cells()[k] = 1;
    const int count = MaximizaGradiente(f, 1, 50000, 1e-8L);
    EXPECT_LT(count, 50000);
    EXPECT_NEAR(static_cast<double>(f.Cells()[0]), 1.5708, 1e-3);
    EXPECT_NEAR(static_cast<double>(f.Cells()[1]), 0, 1e-3);
    // The maximum 4 = 1 + 2 + 1 repeats with the period of the sines, so this pins down which peak
    // is reached from (1, 1, 1): here 3*pi/2.
    EXPECT_NEAR(static_cast<double>(f.Cells()[2]), 4.7124, 1e-3);
    EXPECT_NEAR(static_cast<double>(f.Current()), 4, 1e-7);
}

TEST(SteepestAscentTest, ConstantFormulaZeroStepAndLimitOne)
{
    // On a constant formula the point still moves by 3 steps in total. With three variables the
    // direction has equal parts of 1/sqrt(3), so each coordinate shifts by 3/sqrt(3), about 1.732;
    // with one variable and a step of 0.5 the shift is 1.5.
    struct Case {
        int n;
        Extended step;
        int limit;
        bool constant;
        Extended offset;   // of every coordinate, for a constant formula
    } cases[] = {
        {3, 1, 50000, true, 3 / Sqrt(3)},   // returns to X0 + 2hu, steps to X0 + 3hu
        {1, 0.5L, 50000, true, 1.5L},       // one variable: moved by 3h
        {3, 0, 50000, true, 0},             // a step of 0 never moves
    };
    for (const Case& c : cases) {
        Objetivo f(c.n, [](const Extended*) -> Extended { return 7; });
        // Each coordinate starts at its own index, so the shift is checked against a different
        // start value for each.
        for (int k = 0; k < c.n; ++k) f.Cells()[k] = k;
        EXPECT_EQ(MaximizaGradiente(f, c.step, c.limit, 1e-8L), 1);
        for (int k = 0; k < c.n; ++k)
            EXPECT_NEAR(static_cast<double>(f.Cells()[k] - k), static_cast<double>(c.offset), 1e-15) << c.n;
    }
    // A limit of 1 or less allows exactly one iteration.
    for (int limit : {1, 0, -3}) {
        Objetivo f(3, [](const Extended* p) { return Sin(p[0]) + 2 * Cos(p[1]) - Sin(p[2]); });
        for (int k = 0; k < 3; ++k) f.Cells()[k] = 1;
        EXPECT_EQ(MaximizaGradiente(f, 1, limit, 1e-8L), 1) << limit;
    }
}

// --- Powell ------------------------------------------------------------------

TEST(PowellTest, LineSearchPiecesOnAParabola)
{
    Objetivo f(1, [](const Extended* p) { return (p[0] - 3) * (p[0] - 3) + 1; });
    PowellLine line(f, 1);
    // With base 0 and direction 1 the line parameter equals p[0], so the bracket and xmin can be
    // compared directly with the vertex at 3.
    line.base = {0};
    line.direction = {1};
    Extended a = 0, b = 1, c = 0, fa = 0, fb = 0, fc = 0;
    // The start interval from 0 to 1 does not contain the minimum, so the search has to move
    // outward. Brent's method needs a valid bracket, so the test stops here if none is found.
    ASSERT_TRUE(CercaMinimo(line, a, b, c, fa, fb, fc));
    // The bracket may run in either direction, hence the min and max of a and c. b must be no
    // higher than a and strictly lower than c.
    EXPECT_LT(std::min(a, c), 3);
    EXPECT_GT(std::max(a, c), 3);
    EXPECT_LE(fb, fa);
    EXPECT_LT(fb, fc);
    Extended xmin = 0;
    // Near a parabola's vertex an error of 1e-4 in x becomes about 1e-8 in the value, which is why
    // the two tolerances differ.
    EXPECT_NEAR(static_cast<double>(MinimizaBrent(line, a, b, c, 1e-4L, xmin)), 1, 1e-8);
    EXPECT_NEAR(static_cast<double>(xmin), 3, 1e-4);
    EXPECT_TRUE(f.Messages.empty());
    EXPECT_EQ(Maior(2, 2), 2);
    // Sinal gives the size of its first argument the sign of its second; a second argument of 0
    // counts as positive.
    EXPECT_EQ(Sinal(-3, 0), 3);
    EXPECT_EQ(Sinal(3, -1e-30L), -3);
}

TEST(PowellTest, DefaultExampleAndIdentityDirections)
{
    Objetivo f(2, SineOfRadius);
    std::vector<Extended> p{2, 2};
    // Both directions are the same, so the search cannot leave the diagonal x = y. It meets the
    // ring at 4.4934 / sqrt(2), about 3.1773, in both coordinates.
    std::vector<std::vector<Extended>> m{{1, 1}, {1, 1}};
    const PowellResult r = MinimizaPowell(f, p, m, 1e-8L, 50000);
    EXPECT_NE(r.Iterations, 50000);
    EXPECT_NEAR(static_cast<double>(p[0]), 3.1773, 1e-3);
    EXPECT_NEAR(static_cast<double>(p[1]), 3.1773, 1e-3);
    EXPECT_NEAR(static_cast<double>(r.Value), -0.21723, 1e-5);
    EXPECT_TRUE(f.Messages.empty());

    Objetivo g(2, [](const Extended* q) { return (q[0] - 1) * (q[0] - 1) + (q[1] + 2) * (q[1] + 2); });
    std::vector<Extended> q{2, 2};
    // Independent directions let the search reach any point of the plane, here the vertex (1, -2).
    std::vector<std::vector<Extended>> id{{1, 0}, {0, 1}};
    const PowellResult s = MinimizaPowell(g, q, id, 1e-8L, 50000);
    EXPECT_NEAR(static_cast<double>(q[0]), 1, 1e-6);
    EXPECT_NEAR(static_cast<double>(q[1]), -2, 1e-6);
    EXPECT_NEAR(static_cast<double>(s.Value), 0, 1e-10);
}

TEST(PowellTest, LimitOneAndFlatLines)
{
    Objetivo f(2, SineOfRadius);
    std::vector<Extended> p{2, 2};
    std::vector<std::vector<Extended>> m{{1, 0}, {1, 1}};
    EXPECT_EQ(MinimizaPowell(f, p, m, 1e-8L, 1).Iterations, 1);
    // Comparing the whole list checks the exact text and also that the notice is given once.
    EXPECT_EQ(f.Messages, std::vector<std::string>{" Powell excedeu máxima iteração."});

    // A direction of zeros and a formula without variables end without
    // hanging: the point stays where the line is flat.
    struct Case {
        std::function<Extended(const Extended*)> formula;
        std::vector<std::vector<Extended>> directions;
    } cases[] = {
        {SineOfRadius, {{0, 0}, {0, 0}}},
        {[](const Extended*) -> Extended { return 1; }, {{1, 1}, {1, 1}}},
    };
    for (Case& c : cases) {
        Objetivo g(2, c.formula);
        std::vector<Extended> q{2, 2};
        const PowellResult r = MinimizaPowell(g, q, c.directions, 1e-8L, 50000);
        // One iteration is also what the limited run above reports. The empty message list below
        // shows that this run ended by itself.
        EXPECT_EQ(r.Iterations, 1);
        EXPECT_EQ(q, (std::vector<Extended>{2, 2}));
        EXPECT_EQ(r.Value, g.At(q.data()));
        EXPECT_TRUE(g.Messages.empty());
    }
}

} // namespace
