#include "ParserFixture.h"
#include "parser/ExprRoutines.h"
#include <cfenv>
#include <limits>
#include <vector>

namespace {

// What evaluating a formula over a table of values of x gives: the values
// until the first failure, where it failed, what it raised, and what x holds
// at the end.
struct Outcome {
    std::vector<Extended> values;
    size_t done = 0;
    std::string fault = "none";
    std::string message;
    Extended last = 0;
};

class BatchTest : public ParserTest {
protected:
    template <class F>
    Outcome Run(F&& evaluate, size_t count)
    {
        Outcome o;
        o.values.assign(count, -12345);
        try {
            evaluate(o);
            o.done = count;
        } catch (const std::exception& e) {
            o.fault = RaisedBy([&] { throw; });
            o.message = e.what();
        }
        o.last = x;
        o.values.resize(o.done);
        return o;
    }

    Outcome ValueByValue(int k, const std::vector<Extended>& xs)
    {
        return Run(
            [&](Outcome& o) {
                for (o.done = 0; o.done < xs.size(); ++o.done) {
                    x = xs[o.done];
                    o.values[o.done] = p.EvaluateExpression(k);
                }
            },
            xs.size());
    }

    Outcome Batch(int k, const std::vector<Extended>& xs)
    {
        return Run(
            [&](Outcome& o) {
                o.done = 12345;
                p.EvaluateBatch(k, &x, xs.data(), o.values.data(), xs.size(), &o.done);
            },
            xs.size());
    }

    static void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what)
    {
        EXPECT_EQ(a.done, b.done) << what;
        EXPECT_EQ(a.fault, b.fault) << what;
        EXPECT_EQ(a.message, b.message) << what;
        EXPECT_TRUE(a.last == b.last || (std::isnan(a.last) && std::isnan(b.last))) << what;
        ASSERT_EQ(a.values.size(), b.values.size()) << what;
        for (size_t i = 0; i < a.values.size(); ++i)
            EXPECT_EQ(a.values[i], b.values[i]) << what << " at " << i;
    }
};

// x runs over n values from -2.995 in steps of 0.01 (never 0), with special
// values at the places given.
std::vector<Extended> Table(size_t n, std::initializer_list<std::pair<size_t, Extended>> special = {})
{
    std::vector<Extended> xs(n);
    for (size_t i = 0; i < n; ++i) xs[i] = -2.995L + 0.01L * static_cast<Extended>(i);
    for (auto [at, v] : special) xs[at] = v;
    return xs;
}

TEST_F(BatchTest, GivesTheValuesAndTheFaultOfEvaluationsOneByOne)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const struct {
        const char* formula;
        std::vector<Extended> xs;
    } cases[] = {
        // Faults of every kind, early and late in blocks of values.
        {"x*x+2*x+1", Table(1000)},
        {"(x+1)*(x-1)/(x*x+1) + sin(x) - exp(x/3)", Table(1000)},
        {"1/x", Table(1000, {{700, 0}})},
        {"1/(x+y)", Table(600, {{3, 0}})},
        {"sqrt(x)", Table(600)},
        {"ln(x+4)", Table(1000, {{999, -4}})},
        {"x*1e4000", Table(300, {{256, 2}})},
        {"7 mod x", Table(400, {{300, 0}})},
        {"max(x; 1) * if(x > 0; x; -x)", Table(400, {{257, nan}})},
        {"if(x < 1; x*x; 2*x - 1) + abs(x - 1)", Table(400, {{100, nan}})},
        {"x + z", Table(10)},
        {"round(x*1e18)", Table(600)},
        // A fault flag raised earlier in the same evaluation is the fault reported.
        {"(1/x) div 0 + x", Table(300, {{5, 0}})},
        {"if(x > 0; 2; 1/x)", Table(400)},
    };
    y = 0;
    for (const auto& c : cases) {
        const int k = p.AddExpression(c.formula);
        const Outcome one = ValueByValue(k, c.xs);
        const Outcome batch = Batch(k, c.xs);
        ExpectSame(one, batch, c.formula);
    }
    // The cases do fail where they should.
    const int k = p.AddExpression("1/x");
    const Outcome o = Batch(k, Table(1000, {{700, 0}}));
    EXPECT_EQ(o.done, 700u);
    EXPECT_EQ(o.fault, "EZeroDivide");
    EXPECT_EQ(o.last, 0);
}

TEST_F(BatchTest, FlagsLeftByEarlierWorkAndRandomWordsChangeNothing)
{
    const std::vector<Extended> xs = Table(700);
    const int k = p.AddExpression("x*3 - 1");
    const Outcome clean = ValueByValue(k, xs);
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        std::feraiseexcept(flag);
        ExpectSame(clean, Batch(k, xs), "x*3 - 1 with a flag raised before");
    }
    // Random words run value by value: the same numbers are drawn.
    const int r = p.AddExpression("x + random + randg(0; 1)");
    ExprRoutines::SeedRandom(7);
    const Outcome one = ValueByValue(r, xs);
    ExprRoutines::SeedRandom(7);
    ExpectSame(one, Batch(r, xs), "random words");
    // No formula, and a formula that is not there.
    std::vector<Extended> out(3);
    p.EvaluateBatch(-1, &x, xs.data(), out.data(), 3);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[2]));
    size_t done = 99;
    EXPECT_EQ(Raised([&] { p.EvaluateBatch(50, &x, xs.data(), out.data(), 3, &done); }), "Exception");
    EXPECT_EQ(done, 0u);
}

}
