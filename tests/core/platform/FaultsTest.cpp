/*
 * Checks how arithmetic faults reach the user as text, and how conversions to 64-bit integers
 * round or fail. Floating-point operations only set flags; a guarded step turns those flags into
 * an exception, which is then looked up as a message. Exceptions thrown directly take the same
 * path.
 */
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// Volatile keeps the compiler from working out the results in advance, so the operations run and
// set their flags. The square of 1e4000 is beyond the Extended range, and the square of 1e-4000 is
// below it.
volatile Extended zero = 0, one = 1, big = 1e4000L, small = 1e-4000L;

// Runs a guarded step and returns the fault text it ends with ("" when none).
std::string FaultText(const std::function<void()>& step)
{
    try {
        // The flags are sticky: one left by earlier work would otherwise be blamed on this step.
        ClearFloatFaults();
        step();
        CheckFloatFaults();
        return "";
    } catch (const std::exception& e) {
        // Null means the exception has no mathematical message; the prefix then keeps it distinct
        // from the fault texts.
        const std::string* t = MensagemErroMat(e);
        return t ? *t : std::string("other: ") + e.what();
    }
}
}  // namespace

TEST(Faults, FlagsBecomeExceptionsWithTheirTexts)
{
    // Volatile as well, so that the divisions are not dropped for having an unused result.
    volatile Extended r;
    EXPECT_EQ(FaultText([&] { r = one / zero; }), "Divisão por Zero.");
    EXPECT_EQ(FaultText([&] { r = zero / zero; }),
              "Operação Inválida. Tipo raiz quadrada de números negativos.");
    EXPECT_EQ(FaultText([&] { r = std::sqrt(-one); }),
              "Operação Inválida. Tipo raiz quadrada de números negativos.");
    EXPECT_EQ(FaultText([&] { r = big * big; }), "Erro de OverFlow, número muito grande.");
    EXPECT_EQ(FaultText([&] { r = small * small; }), "");  // underflow is silent
    EXPECT_EQ(FaultText([&] { r = one / 3; }), "");        // inexact is silent
    (void)r;
}

TEST(Faults, ClassesAndTheirTexts)
{
    struct Case { std::function<void()> raise; const char* text; };
    Case cases[] = {
        {[] { throw EInvalidArgument(); }, "Inválido Argumento de Função."},
        {[] { throw EUnderflow(); }, "Erro de UnderFlow, número muito pequeno."},
        {[] { throw EDivByZero(); }, "Divisão Inteira por Zero."},
        {[] { throw ERangeError(); }, "Número Inteiro fora da Faixa."},
        {[] { throw EIntOverflow(); }, "Erro de OverFlow, número inteiro muito grande."},
        {[] { throw EParserException("x"); }, "other: x"},
    };
    // Each exception leaves the step before the flags are checked, so its text depends on its
    // class alone.
    for (auto& c : cases) EXPECT_EQ(FaultText(c.raise), c.text);
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EDivByZero(), EIntError);
    EXPECT_THROW(throw EConvertError("x"), Exception);
}

TEST(Faults, RoundingIsHalfToEvenAndFaultsOutOfRange)
{
    // Ties go to the even neighbour: 2.5 gives 2, while 3.5 gives 4. The last two rows are the
    // exact ends of the int64 range, which Extended can hold without rounding.
    struct Case { Extended x; int64_t r; };
    Case cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-2.5L, -2}, {-0.5L, 0},
                    {3.5L, 4}, {2.7L, 3}, {-2.7L, -3},
                    {9223372036854775807.0L, INT64_MAX},
                    {-9223372036854775808.0L, INT64_MIN}};
    for (auto& c : cases) EXPECT_EQ(RoundToInt64(c.x), c.r) << (double)c.x;
    EXPECT_EQ(TruncToInt64(-2.7L), -2);
    EXPECT_EQ(TruncToInt64(2.7L), 2);
    // 9223372036854775808 is 2^63, one more than the largest int64, though its negative is still
    // in range.
    for (Extended bad : {1e30L, -1e30L, 9223372036854775808.0L,
                         std::numeric_limits<Extended>::quiet_NaN(),
                         std::numeric_limits<Extended>::infinity()}) {
        EXPECT_THROW(RoundToInt64(bad), EInvalidOp);
        EXPECT_THROW(TruncToInt64(bad), EInvalidOp);
    }
    EXPECT_THROW(CheckNotNaN(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_NO_THROW(CheckNotNaN(1));
}
