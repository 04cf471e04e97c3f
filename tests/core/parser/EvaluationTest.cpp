/*
 * Checks the numbers and faults that evaluation yields. Tables of formulas are compared first with
 * known values, then with the maths routines and with the same arithmetic written in C++, and
 * finally with the formula's own nodes run one by one. Nearly all comparisons are exact, since
 * folding, inlined powers and merged steps must not change even the last bit. Two things are
 * shared: the fixture's variables x and y, which must be set before a formula is evaluated, and
 * the floating-point flags of the thread, which stay raised until cleared and decide which fault
 * is reported.
 */
#include "ParserFixture.h"
#include "parser/ExprRoutines.h"
#include "numeric/ExtendedMath.h"
#include "platform/FloatFaults.h"
#include <cfenv>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr Extended kPi = 3.1415926535897932385L;

// One row: the formula, the value given to x before evaluating, and the exact value expected.
// Formulas without x carry 0 there.
struct ValueCase {
    const char* formula;
    Extended x;
    Extended expected;
};

class EvaluationTest : public ParserTest {};

TEST_F(EvaluationTest, FormulasGiveTheirValues)
{
    // Several rows fix rules that are easy to break. Integer words round half to even first: 7,5
    // div 2 is 8 div 2 = 4, 2,5! is 2! and 3,5! is 4! = 24. The result of mod takes the sign of
    // its left operand. Equality has a tolerance lying between 1e-31 and 1e-29. Truth looks at the
    // low byte of the rounded number, so 256 counts as false, and not(2) flips the lowest bit to
    // give 3. A negative base has a real root when the exponent is a fraction with an odd
    // denominator.
    const ValueCase cases[] = {
        {"2^10", 0, 1024},
        {"(-8)^(1/3)", 0, -2},
        {"(-8)^(2/3)", 0, 4},
        {"(-2)^3", 0, -8},
        {"(-2)^(3)", 0, -8},
        {"(-2)^(2)", 0, 4},
        {"x^(1/3)", -27, -3},
        {"x^y", 0, 1},
        {"0^0", 0, 1},
        {"0^0,5", 0, 0},
        {"2**3", 0, 8},
        {"power(2;-2)", 0, 0.25L},
        {"pow(9;0,5)", 0, 3},
        {"intpower(2;3,4)", 0, 8},
        {"intpower(2;-2)", 0, 0.25L},
        {"x^0", 5, 1},
        {"5!", 0, 120},
        {"0!", 0, 1},
        {"(-3)!", 0, 1},
        {"2,5!", 0, 2},
        {"3,5!", 0, 24},
        {"50%", 0, 0.5L},
        {"7 div 2", 0, 3},
        {"-7 div 2", 0, -3},
        {"7 mod 2", 0, 1},
        {"-7 mod 2", 0, -1},
        {"7 mod (-2)", 0, 1},
        {"7,5 div 2", 0, 4},
        {"1e-31 = 0", 0, 1},
        {"1e-29 = 0", 0, 0},
        {"1 < 1", 0, 0},
        {"1 <= 1", 0, 1},
        {"1 >= 1", 0, 1},
        {"1 > 1", 0, 0},
        {"1 <> 1", 0, 0},
        {"1 <> 2", 0, 1},
        {"x >= 1", 1 - 1e-31L, 1},
        {"x <= 1", 1 + 1e-18L, 0},
        {"2 in 2", 0, 1},
        {"if(2; 5; 6)", 0, 5},
        {"if(256; 5; 6)", 0, 6},
        {"if(0,4; 5; 6)", 0, 6},
        {"if(x > 0; 2; 1/x)", 1, 2},
        {"not(1)", 0, 0},
        {"not(0)", 0, 1},
        {"not(2)", 0, 3},
        {"not(256)", 0, 1},
        {"(6 and 3)", 0, 2},
        {"(6 or 3)", 0, 7},
        {"(6 xor 3)", 0, 5},
        {"arctan2(1; -1)", 0, 3 * kPi / 4},
        {"logN(2; 8)", 0, 3},
        {"max(1; 2)", 0, 2},
        {"max(2; 1)", 0, 2},
        {"min(2; 2)", 0, 2},
        {"min(3; 2)", 0, 2},
        {"pos('b'; 'abc')", 0, 2},
        {"pos('d'; 'abc')", 0, 0},
        {"'a' in 'b,a,c'", 0, 1},
        {"'x' in 'b,a'", 0, 0},
        {"'abc' < 'abd'", 0, 1},
        {"'abc' = 'abc'", 0, 1},
        {"sqr(x)", -3, 9},
        {"sqrt(x)", 16, 4},
        {"abs(x)", -2, 2},
        {"round(x)", 2.5L, 2},
        {"round(x)", 3.5L, 4},
        {"round(x)", -2.5L, -2},
        {"trunc(x)", -2.7L, -2},
        {"exp(0)", 0, 1},
        {"ln(e)", 0, 1},
        {"log10(1000)", 0, 3},
        {"degtorad(180)", 0, 180 * 0.017453292519943295769L},
        {"radtodeg(pi)", 0, kPi * 57.295779513082320877L},
        {"arcsin(1)", 0, kPi / 2},
        {"arccos(1)", 0, 0},
        {"arctan(1)", 0, kPi / 4},
        {"sinh(0) + cosh(0) + tanh(0)", 0, 1},
        {"arcsinh(0) + arccosh(1) + arctanh(0)", 0, 0},
        {"e", 0, 2.71828182845904523536028747135L},
        {"pi", 0, kPi},
    };
    for (const ValueCase& c : cases) {
        x = c.x;
        EXPECT_EQ(Value(c.formula), c.expected) << c.formula << " with x = " << static_cast<double>(c.x);
    }
}

TEST_F(EvaluationTest, TrigonometricWordsReduceTheAngle)
{
    // The stored pi is rounded, so 2*pi misses the true period by about 1e-19 and the sine cannot
    // be expected to be exactly 0.
    EXPECT_NEAR(static_cast<double>(Value("sin(2*pi)")), 0, 1e-18);
    for (Extended v : {0.3L, -1.2L, 2.0L, 100.5L}) {
        x = v;
        EXPECT_NEAR(static_cast<double>(Value("tan(x + 2*pi)")), static_cast<double>(Value("tan(x)")), 1e-15);
        EXPECT_NEAR(static_cast<double>(Value("sin(x)^2 + cos(x)^2")), 1, 1e-18);
    }
}

TEST_F(EvaluationTest, FaultsOfTheArithmetic)
{
    // Each row sits past a limit. Rounding needs a 64-bit integer, which ends near 9.22e18, so
    // 1e19 is invalid. The extended range ends near 1.19e4932, so squaring 1e4000 overflows.
    // Division by a floating zero gives EZeroDivide, while div and mod by zero give the integer
    // fault EDivByZero. For 0/0 the fault is EInvalidOp. The factorial of 1e18 has to give up
    // early, as counting that far would never end.
    struct Case {
        const char* formula;
        Extended x;
        const char* fault;
    } cases[] = {
        {"(-2)^(0,5)", 0, "EInvalidOp"},
        {"x^0,5", -4, "EInvalidOp"},
        {"0^(-x)", 1, "EZeroDivide"},
        {"x^(-0,5)", 0, "EZeroDivide"},
        {"7 mod x", 0, "EDivByZero"},
        {"7 div x", 0, "EDivByZero"},
        {"if(x > 0; 2; 1/x)", 0, "EZeroDivide"},
        {"1/x", 0, "EZeroDivide"},
        {"sqrt(x)", -1, "EInvalidOp"},
        {"ln(x)", 0, "EZeroDivide"},
        {"ln(x)", -1, "EInvalidOp"},
        {"exp(x)", 20000, "EOverflow"},
        {"x*x", 1e4000L, "EOverflow"},
        {"x!", 1755, "EOverflow"},
        {"x!", 1e18L, "EOverflow"},
        {"round(x)", 1e19L, "EInvalidOp"},
        {"trunc(x)", -1e19L, "EInvalidOp"},
        {"x and 1", 1e19L, "EInvalidOp"},
        {"arcsin(x)", 2, "EInvalidOp"},
        {"arctanh(x)", 1, "EZeroDivide"},
        {"arctanh(-x)", 1, "EZeroDivide"},
        {"arccos(x)", 2, "EInvalidOp"},
        {"arccosh(x)", 0.5L, "EInvalidOp"},
        {"logN(1; x)", 2, "EZeroDivide"},
        {"logN(x; 2)", -1, "EInvalidOp"},
        {"log10(x)", 0, "EZeroDivide"},
        {"sinh(x)", 12000, "EOverflow"},
        {"cosh(x)", -12000, "EOverflow"},
        {"10^x", 5000, "EOverflow"},
        {"x^5000", 10, "EOverflow"},
        {"x^2000000000", 10, "EOverflow"},
        {"(x*0)/0", 1, "EInvalidOp"},
        // A fault raised earlier in the evaluation is the one reported.
        {"(1/x) div 0", 0, "EZeroDivide"},
        {"max(0/x; 1)", 0, "EInvalidOp"},
    };
    for (const auto& c : cases) {
        x = c.x;
        EXPECT_EQ(FaultOf(c.formula), c.fault) << c.formula;
    }
    // 1754 is the last whole number whose factorial still fits; 1755 is in the table above as an
    // overflow.
    x = 1754;
    EXPECT_TRUE(std::isfinite(Value("x!")));
    // The evaluation after a fault starts clean.
    x = 2;
    EXPECT_EQ(Value("1/x"), 0.5L);
}

TEST_F(EvaluationTest, NotANumberPassesArithmeticAndFaultsComparisonsAndRoundings)
{
    // z is never defined: it holds not-a-number.
    const struct {
        // Arithmetic passes a quiet not-a-number on without raising a flag, so only the final
        // value is refused, with the parser's own error. Comparing it or turning it into an
        // integer raises the invalid flag, hence EInvalidOp. In if(1; 2; z) it is merely dropped,
        // so nothing is reported.
        const char* formula;
        const char* result;
    } cases[] = {
        {"z + 1", "EParserException"}, {"sin(z) * 2", "EParserException"}, {"sqrt(abs(z))", "EParserException"},
        {"z^2", "EParserException"},   {"z > 1", "EInvalidOp"},            {"z = 1", "EInvalidOp"},
        {"z <> 1", "EInvalidOp"},      {"max(z; 1)", "EInvalidOp"},        {"min(1; z)", "EInvalidOp"},
        {"z^x", "EInvalidOp"},         {"power(2; z)", "EInvalidOp"},      {"round(z)", "EInvalidOp"},
        {"z!", "EInvalidOp"},          {"if(z; 1; 2)", "EInvalidOp"},      {"not z", "EInvalidOp"},
        {"z div 2", "EInvalidOp"},     {"x^z", "EInvalidOp"},              {"if(1; 2; z)", "none"},
    };
    x = 3;
    for (const auto& c : cases) EXPECT_EQ(FaultOf(c.formula), c.result) << c.formula;
    EXPECT_EQ(Error("z+1"), Detail("z+1", "Valor não numérico"));
}

TEST_F(EvaluationTest, WordsGiveTheValuesOfTheMathRoutines)
{
    namespace X = ExtendedMath;
    using F = Extended (*)(Extended, Extended);
    // Every routine has the same two-argument shape so that one table can hold them all; those of
    // one argument ignore the second, whose entry is then 0. The arguments reach into extreme
    // ranges, such as 1e-4940, which is below the smallest normal number, and angles up to 1e4000.
    const struct {
        const char* formula;
        F routine;
        std::vector<std::pair<Extended, Extended>> args;
    } cases[] = {
        {"exp(x)", [](Extended a, Extended) { return X::Exp(a); }, {{-700.5L, 0}, {0.1L, 0}, {11000, 0}}},
        {"ln(x)", [](Extended a, Extended) { return X::Ln(a); }, {{1e-4940L, 0}, {0.75L, 0}, {3, 0}}},
        {"log10(x)", [](Extended a, Extended) { return X::Log10(a); }, {{1e-300L, 0}, {0.7L, 0}, {12345, 0}}},
        {"logN(x; y)", [](Extended a, Extended b) { return X::LogBase(a, b); }, {{3, 7}, {0.5L, 1e100L}, {1.0001L, 2}}},
        {"x^y", [](Extended a, Extended b) { return X::Power(a, b); }, {{10, 15.5L}, {0.3L, -2.25L}, {7, 1e-3L}}},
        {"power(x; y)", [](Extended a, Extended b) { return X::Power(a, b); }, {{2.5L, 3}, {9, 0.5L}}},
        {"intpower(x; y)", [](Extended a, Extended b) { return X::PowerInt(a, static_cast<int64_t>(b)); },
         {{1.0001L, 10000}, {-3, 7}, {0.7L, -9}}},
        {"sin(x)", [](Extended a, Extended) { return X::Sin(a); }, {{0.01L, 0}, {100, 0}, {1e30L, 0}}},
        {"cos(x)", [](Extended a, Extended) { return X::Cos(a); }, {{0.01L, 0}, {-7, 0}, {1e4000L, 0}}},
        {"tan(x)", [](Extended a, Extended) { return X::Tan(a); }, {{1.5L, 0}, {-1e6L, 0}}},
        {"arcsin(x)", [](Extended a, Extended) { return X::ArcSin(a); }, {{0.3L, 0}, {-0.9L, 0}}},
        {"arccos(x)", [](Extended a, Extended) { return X::ArcCos(a); }, {{0.3L, 0}, {-0.9L, 0}}},
        {"arctan(x)", [](Extended a, Extended) { return X::ArcTan(a); }, {{0.3L, 0}, {-90, 0}}},
        {"arctan2(x; y)", [](Extended a, Extended b) { return X::ArcTan2(a, b); }, {{1, -1}, {-2, 0.5L}, {1e-9L, -3}}},
        {"sinh(x)", [](Extended a, Extended) { return X::Sinh(a); }, {{0.1L, 0}, {-3, 0}, {11000, 0}}},
        {"cosh(x)", [](Extended a, Extended) { return X::Cosh(a); }, {{0.1L, 0}, {-3, 0}}},
        {"tanh(x)", [](Extended a, Extended) { return X::Tanh(a); }, {{0.1L, 0}, {-3, 0}}},
        {"arcsinh(x)", [](Extended a, Extended) { return X::ArcSinh(a); }, {{0.1L, 0}, {-3e10L, 0}}},
        {"arccosh(x)", [](Extended a, Extended) { return X::ArcCosh(a); }, {{1.0001L, 0}, {30, 0}}},
        {"arctanh(x)", [](Extended a, Extended) { return X::ArcTanh(a); }, {{0.25L, 0}, {-0.999L, 0}}},
    };
    for (const auto& c : cases) {
        for (auto [a, b] : c.args) {
            x = a;
            y = b;
            // Exact equality: the way through the parser may not add a rounding of its own to what
            // the routine returns.
            EXPECT_EQ(Value(c.formula), c.routine(a, b)) << c.formula << " with x = " << static_cast<double>(a);
        }
    }
}

TEST_F(EvaluationTest, FoldedConstantsAreTheValuesOfTheWordsBitForBit)
{
    // Each pair: a constant formula, folded when it is added, and the same
    // with its arguments in variables.
    const struct {
        const char* folded;
        const char* evaluated;
        Extended x, y;
    } cases[] = {
        {"sin(1e22)", "sin(x)", 1e22L, 0},       {"cos(1e30)", "cos(x)", 1e30L, 0},
        {"tan(355)", "tan(x)", 355, 0},          {"log10(1000)", "log10(x)", 1000, 0},
        {"logN(10; 1000)", "logN(x; y)", 10, 1000}, {"10^15,5", "x^y", 10, 15.5L},
        {"1,0001^10000", "x^10000", 1.0001L, 0}, {"exp(-11390)", "exp(x)", -11390, 0},
        {"arctan2(1; -1)", "arctan2(x; y)", 1, -1}, {"arccosh(1,5)", "arccosh(x)", 1.5L, 0},
        {"cos(pi/3)*2", "cos(x/3)*2", 3.1415926535897932385L, 0},
    };
    for (const auto& c : cases) {
        // Makes sure the left formula really was folded. Without this check both sides could be
        // computed at evaluation, and their agreement would say nothing about folding.
        EXPECT_EQ(Words(c.folded), "#") << c.folded;
        x = c.x;
        y = c.y;
        EXPECT_EQ(Value(c.folded), Value(c.evaluated)) << c.folded;
    }
}

TEST_F(EvaluationTest, ExactPowersAndLogarithmsComeOutExactly)
{
    // This p is the running power of ten and hides the fixture's parser of that name. It stays
    // exact up to 10^27, because 5^27 still fits in the 64 bits of the mantissa and 5^28 does not;
    // that is why the loop ends at 27.
    Extended p = 1;
    for (int k = 0; k <= 27; ++k, p *= 10) {
        const std::string e = std::to_string(k);
        EXPECT_EQ(Value("10^" + e), p) << k;
        EXPECT_EQ(Value("log10(10^" + e + ")"), k) << k;
        EXPECT_EQ(Value("logN(10; 10^" + e + ")"), k) << k;
    }
    // Negative powers of ten have no exact binary form, yet the logarithm must come back as the
    // whole number. The exponent needs parentheses because the parser refuses two operators side
    // by side.
    for (int k = -30; k < 0; ++k) EXPECT_EQ(Value("log10(10^(" + std::to_string(k) + "))"), k) << k;
    // The start is the exponent of the smallest subnormal number, and steps of 127 lead up to
    // 16321, just short of the largest exponent, 16383. Powers of two are exact over this whole
    // span, so ldexp gives the value to match.
    for (int k = -16445; k <= 16383; k += 127) {
        x = k;
        EXPECT_EQ(Value("logN(2; 2^x)"), k) << k;
        EXPECT_EQ(Value("2^x"), std::ldexp(1.0L, k)) << k;
    }
    EXPECT_EQ(Value("logN(10; 1000)"), 3);
    EXPECT_EQ(Value("4^1,5"), 8);
    EXPECT_EQ(Value("pow(81; 0,25)"), 3);
    // An exponent of one half must give the correctly rounded square root, also for very small and
    // very large values, and not a neighbour of it.
    for (Extended v : {2.0L, 3.0L, 1e-3000L, 0.7L, 1e300L, 12345.678L}) {
        x = v;
        EXPECT_EQ(Value("x^0,5"), std::sqrt(v)) << static_cast<double>(v);
        EXPECT_EQ(Value("power(x; 0,5)"), std::sqrt(v)) << static_cast<double>(v);
    }
}

TEST(PowerRoutine, ContinuedFractionFindsSmallFractions)
{
    // The routine recovers the fraction a rounded number stands for: 2.2 is 2 + 1/5 = 11/5, and
    // 0.75 is 1/(1 + 1/3) = 3/4. Neither 1/3 nor 2.2 is stored exactly, so a small error must be
    // tolerated, which also turns 0.999999999999999999 into 1/1.
    struct {
        Extended q, num, den;
    } cases[] = {
        {0.5L, 1, 2}, {1.0L / 3, 1, 3}, {2.0L / 3, 2, 3}, {0.75L, 3, 4}, {3, 3, 1}, {2.2L, 11, 5}, {0.999999999999999999L, 1, 1},
    };
    for (auto& c : cases) {
        Extended num = 0, den = 0;
        ASSERT_TRUE(ExprRoutines::ContinuedFraction(c.q, num, den)) << static_cast<double>(c.q);
        EXPECT_EQ(num, c.num) << static_cast<double>(c.q);
        EXPECT_EQ(den, c.den) << static_cast<double>(c.q);
    }
    Extended num, den;
    // A number this large is turned down, and the two outputs are not looked at afterwards.
    EXPECT_FALSE(ExprRoutines::ContinuedFraction(1e16L, num, den));
}

TEST_F(EvaluationTest, RunsOfArithmeticGiveTheValuesOfTheirOperationsInOrder)
{
    for (Extended v : {0.37L, -2.5L, 1e10L}) {
        x = v;
        y = v / 3;
        EXPECT_EQ(Value("((x+1)*(x-2)-3)/(x+4)*5-x"), ((v + 1) * (v - 2) - 3) / (v + 4) * 5 - v);
        // With the nesting on the right, each left operand has to wait until everything inside is
        // done. Subtraction and division would show at once if two operands were swapped.
        EXPECT_EQ(Value("y-(x-(y-(x/(y*x))))"), y - (v - (y - (v / (y * v)))));
        EXPECT_EQ(Value("2/(x+y)+3*(x-y)"), 2 / (v + y) + 3 * (v - y));
        EXPECT_EQ(Value("x^3-2*x^2+x-7"), v * (v * v) - 2 * (v * v) + v - 7);
        EXPECT_EQ(Value("sqrt(abs(-x/3))*sqr(x-1)+(+y)"), std::sqrt(std::fabs(-v / 3)) * ((v - 1) * (v - 1)) + y);
        // A run of 150 operations: each third one subtracts x and the other hundred add y. Every
        // step rounds, so gathering equal terms or changing the order would usually alter the last
        // bits.
        std::string longRun = "x";
        Extended expected = v;
        for (int i = 1; i <= 150; ++i) {
            longRun += i % 3 ? "+y" : "-x";
            expected = i % 3 ? expected + y : expected - v;
        }
        EXPECT_EQ(Value(longRun), expected);
    }
}

TEST(PowerRoutine, IntegerPowerAndFactorial)
{
    EXPECT_EQ(ExprRoutines::IntegerPower(3, 5), 243);
    EXPECT_EQ(ExprRoutines::IntegerPower(-2, 3), -8);
    // A negative exponent gives the reciprocal: 1/8 is exact in binary, so equality is fair here.
    EXPECT_EQ(ExprRoutines::IntegerPower(2, -3), 0.125L);
    EXPECT_EQ(ExprRoutines::IntegerPower(1, 4294967296LL), 1);
    EXPECT_EQ(ExprRoutines::IntegerPower(-1, 4294967297LL), -1);  // a count beyond 32 bits is not cut
    EXPECT_EQ(ExprRoutines::IntegerPower(7, 0), 1);
    // 20! still fits in the 64-bit mantissa and is exact. A negative argument gives 1, the empty
    // product.
    EXPECT_EQ(ExprRoutines::Factorial(20), 2432902008176640000.0L);
    EXPECT_EQ(ExprRoutines::Factorial(-5), 1);
}

TEST_F(EvaluationTest, RandomWords)
{
    int k = p.AddExpression("random");
    int g = p.AddExpression("randg(10; 2)");
    // Sums for the mean of both words, and a sum of squares for the spread of the second.
    Extended sum = 0, sumG = 0, sumG2 = 0;
    const int n = 20000;
    bool differ = false;
    Extended first = p.EvaluateExpression(k);
    for (int i = 0; i < n; ++i) {
        Extended r = p.EvaluateExpression(k);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        differ = differ || r != first;
        sum += r;
        Extended v = p.EvaluateExpression(g);
        sumG += v;
        sumG2 += v * v;
    }
    EXPECT_TRUE(differ);
    // The limits are wide enough for chance not to matter: with 20000 draws the mean of the
    // uniform numbers varies by about 0.002, a tenth of what is allowed, and that of randg by
    // about 0.014 against 0.1.
    EXPECT_NEAR(static_cast<double>(sum / n), 0.5, 0.02);
    Extended mean = sumG / n;
    EXPECT_NEAR(static_cast<double>(mean), 10, 0.1);
    // The spread comes from the mean of the squares less the square of the mean, here about 104 -
    // 100 = 4, whose root is 2.
    EXPECT_NEAR(std::sqrt(static_cast<double>(sumG2 / n - mean * mean)), 2, 0.1);
    // The varying words are not folded away.
    EXPECT_EQ(Words("random * 2"), "random *");
}

}

namespace {

class FaultFlagsTest : public ParserTest {};

TEST_F(FaultFlagsTest, FlagsLeftByEarlierWorkDoNotFaultAnEvaluation)
{
    // The formulas are added while no flag has been raised by the test, so the loop is about
    // evaluation alone; adding under a raised flag is tried at the end.
    int k = p.AddExpression("x*2");
    int d = p.AddExpression("1/x");
    int m = p.AddExpression("7 mod x");
    x = 3;
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        std::feraiseexcept(flag);
        EXPECT_EQ(p.EvaluateExpression(k), 6);
        // A genuine fault still comes out as itself.
        x = 0;
        // The flag is raised again before each call, since the evaluation before it may have
        // changed the flags. The expected fault differs from most of the raised ones, so a stale
        // flag that leaked through would show.
        std::feraiseexcept(flag);
        EXPECT_EQ(RaisedBy([&] { p.EvaluateExpression(d); }), "EZeroDivide");
        std::feraiseexcept(flag);
        EXPECT_EQ(RaisedBy([&] { p.EvaluateExpression(m); }), "EDivByZero");
        x = 3;
    }
    std::feraiseexcept(FE_OVERFLOW);
    // The constant is folded during the adding, so the leftover overflow must not be taken for a
    // fault of 2^3 either.
    EXPECT_EQ(p.EvaluateExpression(p.AddExpression("2^3")), 8);  // folded with the flag raised
}

// A finite value skips the flag read only where every step passes a NaN or an
// infinity on; where a later step can turn one into an ordinary value (a
// division by a computed value, a comparison, a word), the flags decide.
TEST_F(FaultFlagsTest, FaultsAreReportedWhetherOrNotTheValueShowsThem)
{
    // In some rows the final value looks ordinary. With x = 1, 1/(1/(x - 1)) + 2 runs through 1/0
    // = infinity and 1/infinity = 0 to give 2. With x = 1e2000 the cube overflows, the quotient
    // becomes 0 and the sum 1. Only the flags still tell of the fault.
    struct Case {
        const char* formula;
        Extended x;
        const char* fault;
    } cases[] = {
        {"x/0 + 1", 1, "EZeroDivide"},
        {"sqrt(x)*0 + 1", -1, "EInvalidOp"},
        {"x*x*x - 2", 1e2000L, "EOverflow"},
        {"1/(1/(x - 1)) + 2", 1, "EZeroDivide"},
        {"x/(x*x*x) + 1", 1e2000L, "EOverflow"},
        {"(x/0 > 1) + 1", 1, "EZeroDivide"},
        {"max(-1/(x - 1); 1)", 1, "EZeroDivide"},
        {"exp(-1/(x - 1))", 1, "EZeroDivide"},
    };
    for (const auto& c : cases) {
        x = c.x;
        EXPECT_EQ(FaultOf(c.formula), c.fault) << c.formula;
    }
    // The counterpart without faults: 4/2 + 2*4 - 4 = 6, and the double reciprocal of 3 comes back
    // as 3, plus 2.
    x = 4;
    EXPECT_EQ(Value("x/2 + sqrt(x)*x - abs(-x)"), 6);
    EXPECT_EQ(Value("1/(1/(x - 1)) + 2"), 5);
}

// Cubes and fourth powers of literal exponents, inline or not, are the
// integer power's values bit for bit: over the whole range, at the bounds
// where the inline products give way to the routine, for negative bases and
// inside larger shapes.
TEST_F(FaultFlagsTest, SmallLiteralPowersAreTheIntegerPowerBitForBit)
{
    // Both zeros are included because their odd powers keep the sign, which the sign check below
    // looks at.
    std::vector<Extended> bases = {0.0L, -0.0L, 1, -1, 3, 0.1L, -0.7L, 1.0L / 3};
    for (int e = -1100; e <= 1100; e += 37)
        for (Extended m : {1.0L, 1.2345678901234567891L, -1.7320508075688772935L, 1.9999999999999999999L})
            bases.push_back(std::ldexp(m, e));
    // The powers 2^-1000 and 2^1000 of either sign, each with its nearest neighbour towards zero
    // and away from it. Passing 2 * b as the target moves outwards for negative values too.
    for (int e : {-1000, 1000})
        for (Extended b : {std::ldexp(1.0L, e), std::ldexp(-1.0L, e)})
            for (Extended v : {b, std::nextafter(b, 0.0L), std::nextafter(b, 2 * b)}) bases.push_back(v);
    // Far outside the inline range: the fourth power of this one would be near 2^-20000 and
    // underflows to zero, while those of the next two, with exponents near 16000 and 12000, still
    // fit.
    bases.push_back(std::ldexp(1.5L, -5000));
    bases.push_back(std::ldexp(1.5L, 4000));
    bases.push_back(std::ldexp(-1.5L, 3000));
    for (Extended v : bases) {
        x = v;
        y = 0.5L;
        // The last two shapes put a computed base under the power, and a minus that applies after
        // it.
        const Extended powers[] = {Value("x^3"), Value("x^4"), Value("(x+y)^3"), Value("-(x*y)^4")};
        const Extended expected[] = {ExprRoutines::IntegerPower(v, 3), ExprRoutines::IntegerPower(v, 4),
                                     ExprRoutines::IntegerPower(v + 0.5L, 3),
                                     -ExprRoutines::IntegerPower(v * 0.5L, 4)};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(powers[k], expected[k]) << k << " " << static_cast<double>(v);
            // Equality treats 0 and -0 as the same, so the sign has to be compared separately: the
            // cube of -0 is -0, and -(x*y)^4 is -0 for x = 0.
            EXPECT_EQ(std::signbit(powers[k]), std::signbit(expected[k])) << k << " " << static_cast<double>(v);
        }
    }
    // The value itself is finite, but its cube would be 2^18000, beyond the limit of 2^16384.
    x = std::ldexp(1.0L, 6000);
    EXPECT_EQ(FaultOf("x^3"), "EOverflow");
    EXPECT_EQ(FaultOf("x^4"), "EOverflow");
    // A not-a-number that comes in through the variable is no fault of the power: it passes
    // through and ends in the parser's own message.
    x = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_EQ(Error("x^3"), Detail("x^3", "Valor não numérico"));
}

// Where a step can turn an infinity or NaN that a fault made into an ordinary
// value (a divisor, a comparison, a value max, min or "if" drops, an argument
// of a maths routine), the fault is still reported; the same formulas give
// their values where no fault happens, also for an infinite variable.
TEST_F(FaultFlagsTest, FaultsHiddenByALaterStepAreStillReported)
{
    // kHuge is finite, but its square, 2^20000, overflows and raises the flag. kInf is infinite
    // from the start, and arithmetic on it, such as 1/x = 0, raises none, so it must give a value.
    const Extended kHuge = std::ldexp(1.0L, 10000), kInf = std::numeric_limits<Extended>::infinity();
    struct Case {
        const char* formula;
        Extended x;
        const char* fault;
    } cases[] = {
        {"2/(x*x) + 1", kHuge, "EOverflow"},
        {"1 + 2/(x*x + 1)", kHuge, "EOverflow"},
        {"y/(x*x) - 3", kHuge, "EOverflow"},
        {"1/x^3 + 1", kHuge, "EOverflow"},
        {"(x*x > 1) + 1", kHuge, "EOverflow"},
        {"(1/(x - 1) <> 1) * 2", 1, "EZeroDivide"},
        {"min(x*x; 1)", kHuge, "EOverflow"},
        {"if(x > 0; 1; 1/(x - 1))", 1, "EZeroDivide"},
        {"if(x < 2; 1; sqrt(-x))", 1, "EInvalidOp"},
        {"if(x; 2; x/(x - 1))", 1, "EZeroDivide"},
        {"if(y; 2; x*x)", kHuge, "EOverflow"},
        {"arctan(1/(x - 1))", 1, "EZeroDivide"},
        {"tanh(x*x) - 1", kHuge, "EOverflow"},
        {"arctan2(x*x; 1)", kHuge, "EOverflow"},
        {"exp(-x*x) + 1", kHuge, "EOverflow"},
    };
    // Needed by the rows with y: if(y; 2; x*x) then picks 2, so the overflow lies in the value
    // that is dropped and must be reported nevertheless.
    y = 1;
    for (const auto& c : cases) {
        x = c.x;
        EXPECT_EQ(FaultOf(c.formula), c.fault) << c.formula;
    }
    // For an infinite x the fifth row is 1 + 2 + 3 = 6: the comparison holds, max drops minus
    // infinity, and the last "if" takes its else value.
    const ValueCase values[] = {
        {"2/(x*x) + 1", 2, 1.5L},
        {"if(x > 0; 1; 1/(x - 1))", 3, 1},
        {"arctan(1/(x - 1)) * 4", 2, kPi},
        {"1/x + 1", kInf, 1},
        {"(x > 1) + max(-x; 2) + if(x < 0; x; 3)", kInf, 6},
        {"tanh(x) + exp(-x)", kInf, 1},
    };
    for (const auto& c : values) {
        x = c.x;
        EXPECT_EQ(Value(c.formula), c.expected) << c.formula;
    }
}

TEST_F(FaultFlagsTest, LiteralExponentsGiveTheSameProductsAsRepeatedSquaring)
{
    for (Extended v : {1.1L, -0.7L, 3.0L, 1e-3L}) {
        x = v;
        for (int e = -4; e <= 9; ++e) {
            // This text only labels the first check, which works with the exponent's absolute
            // value; negative exponents are covered by intpower below.
            const std::string f = "x^" + (e < 0 ? "(" + std::to_string(e) + ")" : std::to_string(e));
            EXPECT_EQ(Value("x^" + std::to_string(e < 0 ? -e : e)), ExprRoutines::IntegerPower(v, e < 0 ? -e : e))
                << f;
            EXPECT_EQ(Value("intpower(x;" + std::to_string(e) + ")"), ExprRoutines::IntegerPower(v, e)) << f;
        }
    }
    x = 2;
    // An exponent in e-notation is still a whole literal: 1e1 is 10 and 2^10 is 1024. The one
    // below, 1e30, does not fit a 64-bit integer, so the conversion fails as invalid before any
    // overflow could arise.
    EXPECT_EQ(Value("x^1e1"), 1024);
    EXPECT_EQ(FaultOf("x^1e30"), "EInvalidOp");
}

}

namespace {

// Evaluations against the nodes of the formula run one by one by the words'
// routines (the run list as the compiler made it): the same value bit for
// bit, or the same fault, for values of x and y that take every branch and
// that make faults in branches taken and not taken.
class NodeAgreementTest : public ParserTest {
protected:
    // Hexadecimal notation shows the mantissa exactly and tells -0 from 0. As text, a value can
    // also be compared directly with the name of a fault, so a single string describes either
    // outcome.
    static std::string Bits(Extended v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%La", v);
        return text;
    }

    // What running the nodes gives: a fault flag raised before a routine
    // faults is the fault reported; a value that is not a number is the
    // parser's error.
    std::string NodeOutcome(int k)
    {
        TExprNode* first = p.Expressions[static_cast<size_t>(k)].List.First();
        Extended v = 0;
        // The flags stay raised until someone clears them; without this the check below would
        // blame this formula for earlier work.
        std::feclearexcept(FE_ALL_EXCEPT);
        const std::string thrown = Raised([&] { v = TCustomExpressionParser::RunList(first); });
        // The flags come before the exception: in (1/x) div 0 with x = 0 the zero divide was
        // raised first, and it is the one to report although the integer division is what threw.
        if (int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
            return Raised([&] { RaiseFloatFault(f); });
        if (thrown != "none") return thrown;
        // Only a not-a-number differs from itself.
        return v != v ? "EParserException" : Bits(v);
    }

    // Unlike NodeOutcome this does not touch the flags beforehand. The caller sets them on
    // purpose, to show that what was left raised does not reach the result.
    std::string EvaluationOutcome(int k)
    {
        Extended v = 0;
        const std::string thrown = Raised([&] { v = p.EvaluateExpression(k); });
        return thrown != "none" ? thrown : Bits(v);
    }

    void ExpectAgreement(const std::vector<std::string>& formulas)
    {
        const Extended kHuge = std::ldexp(1.0L, 10000), kInf = std::numeric_limits<Extended>::infinity(),
                       kNaN = std::numeric_limits<Extended>::quiet_NaN();
        // The values lie on and between the bounds used in the formulas, such as 0, 0.5, 1, 2 and
        // 3, so that comparisons go either way and divisors become zero. The huge, infinite and
        // not-a-number values bring overflow and invalid operations. With five values of y this
        // makes 80 pairs for each formula.
        const Extended xs[] = {-3, -1, -0.5L, 0, 0.25L, 0.5L, 1, 1.5L, 2, 2.75L, 3, kHuge, -kHuge, kInf, -kInf, kNaN};
        const Extended ys[] = {1, 0, -2.5L, kHuge, kNaN};
        for (const std::string& f : formulas) {
            const int k = p.AddExpression(f);
            for (Extended xv : xs)
                for (Extended yv : ys) {
                    x = xv;
                    y = yv;
                    // Taken first and compared twice, so both evaluations are held to the same
                    // result from the nodes.
                    const std::string expected = NodeOutcome(k);
                    // From clear flags and from flags left raised by earlier work.
                    std::feclearexcept(FE_ALL_EXCEPT);
                    EXPECT_EQ(EvaluationOutcome(k), expected) << f << " x=" << Bits(xv) << " y=" << Bits(yv);
                    std::feraiseexcept(FE_INVALID | FE_OVERFLOW);
                    EXPECT_EQ(EvaluationOutcome(k), expected) << f << " x=" << Bits(xv) << " y=" << Bits(yv);
                }
        }
        // The last pair leaves two flags raised; clear them so that they do not reach the next
        // test.
        std::feclearexcept(FE_ALL_EXCEPT);
    }
};

TEST_F(NodeAgreementTest, ChainsOfIfInTheirElseBranches)
{
    // A fault in a branch that is not taken counts as well. In if(x<0;1;if(x<1;2;1/(x-0,5))) with
    // x = 0,5 the value chosen is 2, yet 1/0 has raised its flag and both sides must report
    // EZeroDivide. With x = 1,5 the first formula passes two conditions and gives 2*1,5 - 1 = 2.
    ExpectAgreement({
        "if(x<0;-x;if(x<1;x*x;if(x<2;2*x-1;3)))",
        "if(x<0;x;if(x>=y;y*2;x-y))",
        "if(x<y*2;1;if(x-1>0;2;if(x=3;x;y)))",
        "if(x<0;1;if(x<1;2;1/(x-0,5)))",
        "if(x>0;y;if(x<1;x*x*x;sqrt(-x)))",
        "1+if(x<0;-x;if(x<=1;x*y;3))*2",
        "x*x+if(x<0;-x;if(x<1;y;3))",
        "if(x<0;if(x<-1;1;2);if(x<1;3;if(y<>0;4;1/y)))",
        "if(x<0;1;if(x<1;2;if(x<2;3;if(x<y;4;if(x>y;5;6)))))/(x-1)",
        "if(x<>0;1/x;if(y>0;ln(y);exp(x)))",
        "max(if(x<0;x;if(x<1;y;2));1)",
        "if(x<0;x;if(y;2;3))+if(y>x;1;if(x>2;y;if(y=0;x;-y)))",
        "if(x*x>1e4000;1;if(1/x<1;2;3))",
    });
}

TEST_F(NodeAgreementTest, ArithmeticSelectionsAndRoutines)
{
    // Polynomials, quotients, selections and maths words in one expression. With x = 0 the
    // negative power in the last formula divides by zero, and the huge values overflow in the
    // squares.
    ExpectAgreement({
        "x*x+2*x+1",
        "(x+1)*(x-1)/(x*x+1)",
        "2*x^4-3*x^3+x^2-5*x+7",
        "x^3-2*x^2+x-7",
        "1/(1+25*x^2)",
        "max(x;1)*if(x>0;x;-x)",
        "if(x<1;x*x;2*x-1)+abs(x-1)",
        "exp(-x/3)*sqrt(abs(x))+ln(x+5)",
        "min(x;y)-max(y*y;x)/y",
        "x^5*y-x^(-2)+y^7",
    });
}

// The power words, one evaluation after another: the value or fault of
// their nodes whatever was evaluated before, and whichever compiler built the
// program (an operation that the compiler does where no step asks for it
// raises flags that the evaluation would report as the formula's fault).
TEST_F(NodeAgreementTest, PowerWordsWhateverRanBefore)
{
    const Extended kHuge = 1e4000L, kNaN = std::numeric_limits<Extended>::quiet_NaN();
    // The order matters, as each pair runs after the one before it. The pair 1.5 and -2 stands
    // first and last, so it is tried again after all the faults between. 2147483648 is 2^31, one
    // more than a signed 32-bit integer holds, and appears both as base and as exponent.
    const std::pair<Extended, Extended> operands[] = {
        {1.5L, -2},   {0, kHuge},       {0, -kHuge},  {-8, 1.0L / 3}, {-8, 2.0L / 3}, {-2, 0.5L},
        {2, 0.5L},    {1.5L, kHuge},    {0.5L, kHuge}, {-1.5L, kHuge}, {2147483648.0L, 2}, {3, 2147483648.0L},
        {0, 0},       {-0.0L, -3},      {kHuge, -0.5L}, {kHuge, 2},    {kNaN, 2},      {2, kNaN},
        {-2, -kHuge}, {1e-4000L, 1.5L}, {1.5L, -2},
    };
    for (const char* f : {"x**y", "x^y", "power(x;y)", "pow(x;y)", "intpower(x;y)"}) {
        // Added once for each word and then reused, so anything an evaluation leaves behind meets
        // the next pair of operands.
        const int k = p.AddExpression(f);
        for (auto [xv, yv] : operands) {
            x = xv;
            y = yv;
            const std::string expected = NodeOutcome(k);
            EXPECT_EQ(EvaluationOutcome(k), expected) << f << " x=" << Bits(xv) << " y=" << Bits(yv);
        }
    }
    // As it was found: 0 to the power 1e4000 after 1,5 to the power -2.
    const int k = p.AddExpression("x**y");
    x = 1.5L;
    y = -2;
    EXPECT_EQ(EvaluationOutcome(k), Bits(ExprRoutines::Power(1.5L, -2)));
    x = 0;
    y = kHuge;
    // The text of a positive zero: neither a fault, nor -0, nor a tiny nonzero number would match.
    EXPECT_EQ(EvaluationOutcome(k), Bits(0));
}

}

namespace {

// Formulas drawn at random (the same ones on every machine: a fixed seed)
// from arithmetic, comparisons, nested and chained "if"s, max, min, small
// powers and maths words, each checked against its nodes as above.
class RandomFormulas {
public:
    explicit RandomFormulas(uint32_t seed) : FState(seed) {}

    // Builds a formula from the outside in. Each level hands a depth one smaller to its parts, and
    // depth 0 always gives a leaf, which bounds the nesting. The depth must not be negative: the
    // test is for exactly 0, so below it only the chance of one in five would end the recursion.
    std::string Formula(int depth)
    {
        if (depth == 0 || Pick(5) == 0) return Leaf();
        // Cases that share a body weigh the choice: of twelve draws, three make chains of "if",
        // two make arithmetic, and the two numbers left for the default make maths words.
        switch (Pick(12)) {
        case 0:
        case 1: {
            static const char* const kOps[] = {"+", "-", "*", "/"};
            return "(" + Formula(depth - 1) + kOps[Pick(4)] + Formula(depth - 1) + ")";
        }
        // Without parentheses around it, the minus can end up behind another operator, as in x*-y.
        // The parser refuses such text, and the test that collects the formulas passes over it.
        case 2: return "-" + Leaf();
        case 3:
        case 4:
        case 5: {
            // A chain of one to four "if"s, each in the else branch of the last.
            const int levels = 1 + Pick(4);
            std::string f, close;
            for (int l = 0; l < levels; ++l) {
                // Opens one "if" and leaves it waiting for its else part, while the closing
                // parentheses gather separately. Two levels give if(a;b; then if(c;d; and finally
                // the last else value and two parentheses: if(a;b;if(c;d;e)).
                f += "if(" + Condition(depth - 1) + ";" + Formula(depth - 1) + ";";
                close += ")";
            }
            return f + Formula(depth - 1) + close;
        }
        // Here the condition is a number rather than a comparison, which exercises the rounding
        // and low-byte rule for truth.
        case 6: return "if(" + Formula(depth - 1) + ";" + Formula(depth - 1) + ";" + Formula(depth - 1) + ")";
        case 7: return "(" + Condition(depth - 1) + ")";
        case 8: return std::string(Pick(2) ? "max(" : "min(") + Formula(depth - 1) + ";" + Formula(depth - 1) + ")";
        // Exponents 2 to 4, written as plain literals, so the small inlined powers are reached
        // with a computed base.
        case 9: return "(" + Formula(depth - 1) + ")^" + std::to_string(2 + Pick(3));
        default: {
            static const char* const kWords[] = {"abs", "sqrt", "sqr", "ln", "exp", "arctan"};
            return std::string(kWords[Pick(6)]) + "(" + Formula(depth - 1) + ")";
        }
        }
    }

private:
    uint32_t FState;

    int Pick(int n)
    {
        // A linear congruential step; the unsigned arithmetic wraps at 2^32 by definition, so
        // overflow is harmless. From the seed 94 the first state is 1170369573.
        FState = FState * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat after short cycles; the lowest one
        // merely alternates. With the state above, 4571756 is left, and modulo 5 that is 1. The
        // count n has to be positive.
        return static_cast<int>((FState >> 8) % static_cast<uint32_t>(n));
    }

    std::string Leaf()
    {
        // Variables appear twice to be drawn more often, 4 times in 11. The two extreme constants
        // lead quickly to overflow and underflow. The count in the line below must follow the
        // length of this list.
        static const char* const kLeaves[] = {"x", "y", "x", "y", "0", "1", "2", "0,5", "3", "1e4000", "1e-4000"};
        return kLeaves[Pick(11)];
    }

    std::string Condition(int depth)
    {
        static const char* const kComparisons[] = {"<", ">", "<=", ">=", "=", "<>"};
        // The right side is a leaf half of the time, which keeps many conditions short. The depth
        // is used as given, so callers have to pass it already reduced, and never below 0.
        return Formula(depth) + kComparisons[Pick(6)] + (Pick(2) ? Leaf() : Formula(depth));
    }
};

TEST_F(NodeAgreementTest, RandomFormulas)
{
    RandomFormulas random(94);
    std::vector<std::string> formulas;
    // Counts accepted formulas rather than attempts, so refused ones are replaced and 300 are
    // always compared.
    while (formulas.size() < 300) {
        std::string f = random.Formula(4);
        // Formulas that fail to compile (a constant part that faults) are
        // not what this compares.
        if (Raised([&] { p.AddExpression(f); }) == "none") formulas.push_back(f);
    }
    // With 80 pairs of operands for each formula, this makes 24000 comparisons from clear flags
    // and as many from raised ones.
    ExpectAgreement(formulas);
}

}
