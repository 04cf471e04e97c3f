// The Taylor-series runs of menu 6.2 and 6.3: the polynomial text, the rows
// from the starting point, the Taylor method of order nd, the order in which
// the derivative functions see each other, and a fault while they are
// evaluated at a new point.
#include "EquationTestSupport.h"
#include "methods/equations/TaylorSeries.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"
#include <functional>

using namespace eqtest;

namespace {

// Derivative functions as lambdas of x, y and the values dy1 ... dynd.
class LambdaDerivatives final : public DerivativeFunctions {
public:
    using F = std::function<Extended(Extended x, Extended y, const std::vector<Extended>& dy)>;
    explicit LambdaDerivatives(std::vector<F> f) : f_(std::move(f)) {}
    // As the window compiles its formulas when a run starts.
    void Compile(Extended* x, Extended* y, const std::vector<std::string>& texts, std::vector<Extended>& values)
    {
        x_ = x;
        y_ = y;
        v_ = &values;
        this->texts = texts;
        ++compilations;
    }
    Extended Evaluate(int k) override
    {
        if (fail == k) throw Exception("falha");
        return f_.at(static_cast<size_t>(k - 1))(*x_, *y_, *v_);
    }
    int compilations = 0;
    int fail = 0;
    std::vector<std::string> texts;

private:
    std::vector<F> f_;
    Extended *x_ = nullptr, *y_ = nullptr;
    std::vector<Extended>* v_ = nullptr;
};

// The start of a press as the window makes it: a new run has its formulas
// compiled over the run's bindings, then its starting derivatives.
bool BeginPress(TaylorFunctionsRun& run, LambdaDerivatives& f, const OdeFields& in,
                const std::vector<std::string>& texts)
{
    if (!run.BeginPress(in, static_cast<int>(texts.size()))) return false;
    f.Compile(&run.XAtual, &run.YAtual, texts, run.DerivativeValues());
    run.StartValues();
    return true;
}

OdeFields Fields(Extended xo, Extended yo, Extended h)
{
    OdeFields f;
    f.Xo = xo;
    f.Yo = yo;
    f.h = h;
    return f;
}

}  // namespace

TEST(TaylorSeries, PolynomialText)
{
    const NumberFormat standard = DefaultNumberFormat(), fixed = PointFixedFormat(2);
    struct Case {
        Extended xo, yo;
        std::vector<Extended> d;
        const NumberFormat& format;
        const char* text;
    } cases[] = {
        {1, 2, {3, 4, 5}, standard, "Polinômio de Taylor: P(X)= 2  +(X-1)*(3)  +(X-1)^2 *(4)/2  +(X-1)^3 *(5)/6"},
        {0.5L, 2, {}, standard, "Polinômio de Taylor: P(X)= 2"},
        {0, 1, {1, 2}, standard, "Polinômio de Taylor: P(X)= 1  +X*(1)  +X^2 *(2)/2"},
        {-2, 1, {1, 1, 1, 1}, standard, "Polinômio de Taylor: P(X)= 1  +(X+2)*(1)  +(X+2)^2 *(1)/2  +(X+2)^3 *(1)/6  +(X+2)^4 *(1)/24"},
        // Every number, the factorials too, by the format handed over.
        {-1.5L, 2, {3, 0.25L}, fixed, "Polinômio de Taylor: P(X)= 2.00  +(X+1.50)*(3.00)  +(X+1.50)^2 *(0.25)/2.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TaylorSeriesText(c.xo, c.yo, c.d, c.format), c.text);
}

TEST(TaylorSeries, ValuesRowsFromTheStartContinuousAndPressByPress)
{
    RecordingTable t(3);
    TaylorSeriesRun run(t);
    // y = e^x about 0: 1 + t + t^2/2 + t^3/6.
    ASSERT_TRUE(run.BeginPress(Fields(0, 1, 0.1L), {1, 1, 1}));
    for (int i = 1; i <= 3; ++i) {
        const bool more = run.Pass(3);
        EXPECT_EQ(more, i < 3);
    }
    EXPECT_EQ(t.RowCount(), 5);
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 3 FIM.");
    EXPECT_EQ(t.Text(0, 3), "  2  ");
    EXPECT_TRUE(NearUlps(t.Value(1, 3), 0.2L));
    const Extended s = 0.2L;
    EXPECT_TRUE(NearUlps(t.Value(2, 3), 1 + s + s * s / 2 + s * s * s / 6, 8));
    EXPECT_EQ(t.selRow, 4);
    // A further press after the end makes one more row and ends again.
    EXPECT_FALSE(run.BeginPress(Fields(0, 1, 0.1L), {1, 1, 1}));
    EXPECT_FALSE(run.Pass(3));
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 4 FIM.");
    // nd 0: every row is y0; n 0 never ends.
    run.ResetInputs();
    ASSERT_TRUE(run.BeginPress(Fields(5, 7, -1), {}));
    EXPECT_FALSE(run.Pass(0));
    EXPECT_EQ(t.Value(2, 2), 7);
    EXPECT_EQ(t.Value(1, 2), 4);
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 1");
    EXPECT_EQ(run.PolynomialText(DefaultNumberFormat()), "Polinômio de Taylor: P(X)= 7");
}

TEST(TaylorSeries, FunctionsAtTheOriginAndStepwise)
{
    // DY1 = Y, DY2 = DY1, DY3 = DY2 from (0, 1) with h 0,1.
    LambdaDerivatives::F y = [](Extended, Extended yv, const std::vector<Extended>&) { return yv; };
    LambdaDerivatives::F previous1 = [](Extended, Extended, const std::vector<Extended>& v) { return v[0]; };
    LambdaDerivatives::F previous2 = [](Extended, Extended, const std::vector<Extended>& v) { return v[1]; };
    const Extended y1 = 6631.0L / 6000;
    for (bool origin : {true, false}) {
        SCOPED_TRACE(origin);
        RecordingTable t(6);
        LambdaDerivatives f({y, previous1, previous2});
        TaylorFunctionsRun run(f, t);
        ASSERT_TRUE(BeginPress(run, f, Fields(0, 1, 0.1L), {"Y", "DY1", "DY2"}));
        EXPECT_EQ(f.texts, (std::vector<std::string>{"Y", "DY1", "DY2"}));
        EXPECT_EQ(t.Text(3, 0), " DY1 ");
        for (int k = 3; k <= 5; ++k) EXPECT_EQ(t.Value(k, 1), 1);
        EXPECT_EQ(run.PolynomialText(DefaultNumberFormat()),
                  "Polinômio de Taylor: P(X)= 1  +X*(1)  +X^2 *(1)/2  +X^3 *(1)/6");
        // n 0: one row per press; the next press goes on.
        EXPECT_FALSE(run.Pass(0, origin));
        EXPECT_FALSE(BeginPress(run, f, Fields(0, 1, 0.1L), {}));
        run.Pass(0, origin);
        EXPECT_TRUE(NearUlps(t.Value(1, 2), 0.1L));
        EXPECT_TRUE(NearUlps(t.Value(2, 2), y1, 8));
        EXPECT_TRUE(NearUlps(t.Value(1, 3), 0.2L));
        if (origin) {
            EXPECT_TRUE(NearUlps(t.Value(2, 3), 458.0L / 375, 8));
            for (int k = 3; k <= 5; ++k) EXPECT_EQ(t.Value(k, 3), 1);
        } else {
            for (int k = 3; k <= 5; ++k) EXPECT_TRUE(NearUlps(t.Value(k, 2), y1, 8));
            EXPECT_TRUE(NearUlps(t.Value(2, 3), y1 * y1, 16));
        }
        EXPECT_EQ(f.compilations, 1);
    }
}

TEST(TaylorSeries, EachFunctionSeesTheEarlierOnesAtThePointAndTheLaterAsLastEvaluated)
{
    // DY1 = DY2, DY2 = Y from y0 3: DY1 0 and DY2 3 at the start; stepwise,
    // DY1 at each new point is DY2 of the point before.
    LambdaDerivatives::F dy2 = [](Extended, Extended, const std::vector<Extended>& v) { return v[1]; };
    LambdaDerivatives::F y = [](Extended, Extended yv, const std::vector<Extended>&) { return yv; };
    RecordingTable t(5);
    LambdaDerivatives f({dy2, y});
    TaylorFunctionsRun run(f, t);
    BeginPress(run, f, Fields(0, 3, 0.5L), {"DY2", "Y"});
    EXPECT_EQ(t.Value(3, 1), 0);
    EXPECT_EQ(t.Value(4, 1), 3);
    run.Pass(0, false);
    run.Pass(0, false);
    EXPECT_EQ(t.Value(3, 3), t.Value(4, 2));
    EXPECT_EQ(t.Value(4, 3), t.Value(2, 3));
}

TEST(TaylorSeries, AFaultAtANewPointLeavesTheLastCompletedRow)
{
    LambdaDerivatives::F y = [](Extended, Extended yv, const std::vector<Extended>&) { return yv; };
    LambdaDerivatives::F x = [](Extended xv, Extended, const std::vector<Extended>&) { return xv; };
    RecordingTable t(5);
    LambdaDerivatives f({y, x});
    TaylorFunctionsRun run(f, t);
    BeginPress(run, f, Fields(1, 2, 0.25L), {"Y", "X"});
    run.Pass(0, false);
    const std::vector<Extended> before = run.Derivatives();
    const Extended x1 = run.XAtual, y1 = run.YAtual;
    f.fail = 2;
    EXPECT_THROW(run.Pass(0, false), Exception);
    EXPECT_EQ(run.NumIteracao, 1);
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(run.XAtual, x1);
    EXPECT_EQ(run.YAtual, y1);
    EXPECT_EQ(run.Derivatives(), before);
    // The next press goes on from the last completed row.
    f.fail = 0;
    EXPECT_FALSE(BeginPress(run, f, Fields(1, 2, 0.25L), {}));
    run.Pass(0, false);
    EXPECT_EQ(run.NumIteracao, 2);
    EXPECT_TRUE(NearUlps(t.Value(1, 3), 1.5L));
    EXPECT_EQ(t.Value(4, 3), t.Value(1, 3));
}

TEST(TaylorSeries, AnOverflowingSeriesFaults)
{
    EXPECT_THROW(TaylorSeriesSum(1, std::vector<Extended>(5, 1e4000L), 1e1000L), EOverflow);
}
