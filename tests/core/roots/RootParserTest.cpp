// The root runs with their formulas compiled by the formula parser, as the
// windows run them.
#include "RootTestSupport.h"
#include "methods/roots/RootParsedFormulas.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace roottest;

namespace {

// The window's side of a click, with the real parser.
class ParserHost {
public:
    std::string funcao, derivada;
    bool hasDerivative = false;
    RootStartValues start;
    int criterion = 0;
    Extended precision = 1e-4L;
    bool step = false;
    RootParsedFormulas parsed;

    // A null derivative pointer tells Compile that the method has no second formula; derivada is
    // ignored then. StepClick calls this only while NumIteracao() is 0, so text edited after the
    // start pass waits for the next start.
    void CompileFormulas() { parsed.Compile(funcao, hasDerivative ? &derivada : nullptr); }
    // Read again for every pass: unlike the formulas, a changed start, criterion or precision
    // reaches a run that is already under way.
    RootPassInputs PassInputs() { return {parsed.Formulas(), start, criterion, precision}; }
    // One click; the step box ends it after one pass.
    RootPass Click(RootRun& run)
    {
        return StepClick(run, *this, [this] { return step; });
    }
};

// The run writes into the table, so table is declared first: members are destroyed in reverse
// order and the run goes before it.
struct Window {
    std::unique_ptr<RecordingTable> table;
    std::unique_ptr<RootRun> run;
    explicit Window(RootMethod m)
    {
        // The column count is known only from a run, so a throwaway run on the probe table
        // supplies it before the real table is built.
        RecordingTable probe(10);
        table = std::make_unique<RecordingTable>(MakeRootRun(m, probe)->ColCount());
        run = MakeRootRun(m, *table);
    }
};

}  // namespace

TEST(RootParser, DefaultFormulasOfTheWindows)
{
    struct Case {
        RootMethod m;
        const char* f;
        const char* df;
        RootStartValues s;
        double root;
        int iterations;  // the converging iteration; 0: not given
    };
    const Case cases[] = {
        {RootMethod::Bisection, "EXP( X / 10 ) - 3", nullptr, {-30, 30, 0}, 10 * std::log(3.0), 0},
        {RootMethod::RegulaFalsi, "EXP( X / 10 ) - 3", nullptr, {-30, 30, 0}, 10 * std::log(3.0), 0},
        {RootMethod::Pegasus, "EXP( X / 10 ) - 3", nullptr, {-30, 30, 0}, 10 * std::log(3.0), 0},
        {RootMethod::Secant, "x ^ 3 - 5 * x ^ 2 + 17 * x + 21", nullptr, {-30, 30, 0}, -0.932115, 0},
        {RootMethod::Muller, "x ^ 4 - 14 * x ^ 2 + 24 * x - 10", nullptr, {-30, 1, 30}, 1.40038, 7},
        {RootMethod::Newton, "X ^ 3 - 5 * X ^ 2 + X + 3", "3 * X ^ 2 - 10 * X + 1", {-2.44L, 0, 0},
         -0.645752, 5},
        {RootMethod::FixedPoint, "LN( 3 - COS( X ) )", nullptr, {1, 0, 0}, 0.8502886, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        Window w(c.m);
        ParserHost h;
        h.funcao = c.f;
        h.hasDerivative = c.df != nullptr;
        if (c.df) h.derivada = c.df;
        h.start = c.s;
        ASSERT_EQ(h.Click(*w.run), RootPass::Converged);
        // The slope of EXP( X / 10 ) - 3 at its root is 0.3, so a residual of 1e-4 there is about
        // 3.3e-4 in x, which 4e-4 still admits.
        EXPECT_NEAR(static_cast<double>(w.run->XN()), c.root, 4e-4);
        if (c.iterations) {
            // The counter already stands one past the converging iteration: Muller ends with 8,
            // which gives the expected 7.
            EXPECT_EQ(w.run->NumIteracao() - 1, c.iterations);
        }
    }
}

TEST(RootParser, FaultsOfTheSteps)
{
    const std::string zero = "Divisão por Zero.";
    const std::string invalid = "Operação Inválida. Tipo raiz quadrada de números negativos.";
    struct Case {
        RootMethod m;
        const char* f;
        const char* df;
        RootStartValues s;
        int criterion;
        std::string fault;
    };
    // A nonzero value over zero gives the first text, as Newton's -4 / 0. Zero over zero gives the
    // second, as the secant with both points at 1, where both differences vanish.
    const Case cases[] = {
        {RootMethod::Muller, "x ^ 2 - 4", nullptr, {-3, -1, 0}, 0, zero},        // B = 0
        {RootMethod::Newton, "X ^ 2 - 4", "2 * X", {0, 0, 0}, 0, zero},           // f´ = 0
        {RootMethod::RegulaFalsi, "X - 2", nullptr, {2, 5, 0}, 1, invalid},            // 0/0
        {RootMethod::Secant, "X * X", nullptr, {1, 1, 0}, 0, invalid},          // equal points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        Window w(c.m);
        ParserHost h;
        h.funcao = c.f;
        h.hasDerivative = c.df != nullptr;
        if (c.df) h.derivada = c.df;
        h.start = c.s;
        h.criterion = c.criterion;
        // The first click that throws leaves the loop through FaultOf; without a fault the result
        // would be "" and the comparison fails.
        EXPECT_EQ(FaultOf([&] { for (int i = 0; i < 5; ++i) h.Click(*w.run); }), c.fault);
        const int at = w.run->NumIteracao();
        EXPECT_GE(at, 1);
        // The counter is past 0, so this click compiles nothing and repeats the failing step: same
        // text, same iteration number.
        EXPECT_EQ(FaultOf([&] { h.Click(*w.run); }), c.fault);
        EXPECT_EQ(w.run->NumIteracao(), at);
    }
}

TEST(RootParser, BadFormulasLeaveTheRunFresh)
{
    Window w(RootMethod::Bisection);
    ParserHost h;
    h.start = {-30, 30, 0};
    h.funcao = "x + y";
    std::string fault = FaultOf([&] { h.Click(*w.run); });
    EXPECT_NE(fault.find("Valor não numérico"), std::string::npos) << fault;
    // With the counter still at 0 the next click is a start again and compiles the new text, so
    // the run needs no reset between the formulas.
    EXPECT_EQ(w.run->NumIteracao(), 0);

    h.funcao = "x +";
    EXPECT_THROW(h.Click(*w.run), EParserException);
    EXPECT_EQ(w.run->NumIteracao(), 0);

    h.funcao = "x - 1";
    EXPECT_EQ(h.Click(*w.run), RootPass::Converged);
    EXPECT_EQ(h.parsed.Expressao(), "X-1");
}

// A paused run keeps the formula compiled at its start pass.
TEST(RootParser, PausedRunKeepsItsFormula)
{
    Window a(RootMethod::Secant), b(RootMethod::Secant);
    ParserHost ha, hb;
    ha.funcao = hb.funcao = "x ^ 3 - 5 * x ^ 2 + 17 * x + 21";
    ha.start = hb.start = {-30, 30, 0};
    ASSERT_EQ(ha.Click(*a.run), RootPass::Converged);
    hb.step = true;
    hb.Click(*b.run);
    hb.Click(*b.run);
    // Compiled now, "x" would lead to the root 0 instead of -0.932; the two passes already made
    // keep StepClick from compiling it.
    hb.funcao = "x";
    hb.step = false;
    ASSERT_EQ(hb.Click(*b.run), RootPass::Converged);
    // The comparison covers the cells, not the selected cell.
    EXPECT_TRUE(*a.table == *b.table);
}
