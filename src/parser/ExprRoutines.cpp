/*
 * Computes the results of a formula's words: a node routine reads operands through the node's
 * argument pointers and stores one number in Res for later nodes to read. IntDiv, IntMod and the
 * bitwise words first bring their operands to 64 bits through Round64. Pow goes through Power,
 * which settles the sign for a negative base before PlainPower does the arithmetic. Specialize
 * needs a node whose word and arguments are already linked. The random routines share gState, so
 * each draw changes the next.
 */
#include "parser/ExprRoutines.h"
#include "parser/ExprOperations.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "numeric/ExtendedMath.h"
#include <chrono>
#include <climits>
#include <cmath>
#include <typeinfo>

namespace ExprRoutines {

// These macros expand to a parameter named n, so they work only in routines that use that name.
#define ARG0 (*n->Args[0])
#define ARG1 (*n->Args[1])
#define ARG2 (*n->Args[2])

namespace {
constexpr Extended kTwoPi = 6.283185307179586477L;
constexpr Extended kTwo63 = 9223372036854775808.0L;
constexpr Extended kMaxInt64 = 9223372036854775807.0L;

using Op::CheckOperands;

// The process-wide generator: xoshiro256**.
uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

// k must lie in 1 to 63, since a shift by the full 64 bits is undefined.
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t NextRandom()
{
    uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}
}

void FaultInvalidOp()
{
    throw EInvalidOp();
}

void FaultIntDivByZero()
{
    throw EDivByZero();
}

int64_t Round64(Extended x)
{
    int64_t r;
    if (!Op::TryRound64(x, r)) FaultInvalidOp();
    return r;
}

Extended IntegerPower(Extended base, int64_t n) { return ExtendedMath::PowerInt(base, n); }

Extended PlainPower(Extended base, Extended exponent)
{
    // Whole exponents up to 2^31 - 1 in size go through the integer power
    // (0^-n divides by zero); others are 2^(p log2 b), which faults for a
    // negative base even where the exponent is whole.
    if (exponent == std::truncl(exponent) && std::fabs(exponent) <= 2147483647.0L) {
        if (exponent == 0) return 1;
        return IntegerPower(base, static_cast<int64_t>(exponent));
    }
    if (base == 0) {
        // Zero to a negative power is a division by zero, as for whole powers.
        if (exponent < 0) return 1 / base;
        return 0;
    }
    if (base < 0) return ExtendedMath::Ln(base);  // not-a-number, invalid operation
    return ExtendedMath::Power(base, exponent);
}

// Splits off whole parts and inverts the rest until q is nearly whole, then folds the terms back
// from the last. For 0.4 the terms are 0 and 2 with q ending at 2; folding gives 2/1, then 5/2,
// then 2/5.
bool ContinuedFraction(Extended q, Extended& num, Extended& den)
{
    constexpr int kMaxTerms = 75;
    Extended terms[kMaxTerms];
    int count = 0;
    // Each inversion magnifies the rounding error in q, so the tolerance grows tenfold per term
    // while it is below 0.001.
    Extended t = 1e-14L;
    for (;;) {
        Extended f = q - std::truncl(q);
        // The negated test also stops on not-a-number, which the check after the loop then turns
        // into false.
        if (!(std::fabs(f) >= t && std::fabs(f - 1) >= t && count < kMaxTerms && std::fabs(q) < 1e15L))
            break;
        terms[count++] = std::truncl(q);
        q = 1 / f;
        if (t < 0.001L) t *= 10;
    }
    if (count == kMaxTerms || !(std::fabs(q) < 1e15L)) return false;
    num = std::nearbyintl(q);
    den = 1;
    for (int i = count - 1; i >= 0; --i) {
        Extended next = terms[i] * num + den;
        den = num;
        num = next;
    }
    return std::fabs(num) <= kMaxInt64 && std::fabs(den) <= kMaxInt64;
}

// Only the parity of the exponent's fraction decides the sign. With base -8, 1/3 has both parts
// odd and gives about -2, 2/3 has an even numerator and gives about 4, and 1/2 has an even
// denominator and ends as not-a-number.
Extended Power(Extended base, Extended exponent)
{
    CheckOperands(base, exponent);
    if (base >= 0 || exponent == 0) return PlainPower(base, exponent);
    Extended num, den;
    if (!ContinuedFraction(std::fabs(exponent), num, den)) return PlainPower(base, exponent);
    // Removing common twos makes the parity tests below meaningful, as 2/6 must count as 1/3. A
    // numerator of 0, which an exponent below 1e-14 in size gives, skips this and counts as even.
    while (num != 0 && std::fmod(num, 2.0L) == 0 && std::fmod(den, 2.0L) == 0) {
        num /= 2;
        den /= 2;
    }
    if (std::fmod(num, 2.0L) == 0) return PlainPower(std::fabs(base), exponent);
    if (std::fmod(den, 2.0L) != 0) return -PlainPower(std::fabs(base), exponent);
    return PlainPower(base, exponent);
}

Extended Factorial(Extended x)
{
    // Rounding comes first, so 4.5 becomes 4 and gives 24.
    int64_t n = Round64(x);
    Extended r = 1;
    for (int64_t i = 2; i <= n; ++i) {
        r *= static_cast<Extended>(i);
        if (std::isinf(r)) break;  // overflowed: the flag is raised, more factors change nothing
    }
    return r;
}

void SeedRandom(uint64_t seed)
{
    // splitmix64 spreads the seed over the whole state.
    for (uint64_t& s : gState) {
        // The four words come from four different values through reversible steps, so they differ
        // and at most one is zero. The generator needs this, because an all-zero state would never
        // change.
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

void SeedRandom()
{
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<uint64_t>(now));
}

Extended UniformRandom()
{
    // 64 random bits scaled by 2^-64: exact in Extended, below 1.
    return static_cast<Extended>(NextRandom()) * 0x1p-64L;
}

Extended NormalRandom(Extended mean, Extended deviation)
{
    // Box-Muller; 1 - u lies in (0, 1], so the logarithm is finite.
    Extended u1 = 1 - UniformRandom();
    // Separate statements fix the order of the two draws; swapping them would change the sequence
    // that a given seed produces.
    Extended u2 = UniformRandom();
    Extended r = std::sqrt(-2 * ExtendedMath::Ln(u1));
    return mean + deviation * (r * ExtendedMath::Cos(kTwoPi * u2));
}

void Factorial(TExprNode* n) { n->Res = Factorial(ARG0); }
void Percent(TExprNode* n) { n->Res = ARG0 * 0.01L; }
void Negate(TExprNode* n) { n->Res = -ARG0; }
void UnaryPlus(TExprNode* n) { n->Res = ARG0; }
void Pow(TExprNode* n) { n->Res = Power(ARG0, ARG1); }

// Unlike Pow, this rounds the exponent, so 2.5 acts as 2.
void IntPow(TExprNode* n)
{
    Extended base = ARG0;
    n->Res = IntegerPower(base, Round64(ARG1));
}

void Multiply(TExprNode* n) { n->Res = ARG0 * ARG1; }
void Divide(TExprNode* n) { n->Res = ARG0 / ARG1; }

void IntDiv(TExprNode* n)
{
    int64_t a = Round64(ARG0), b = Round64(ARG1);
    // An integer division by zero raises no floating-point flag, so it has to be thrown here. A
    // divisor of 0.4 rounds to 0 and faults too.
    if (b == 0) FaultIntDivByZero();
    // The one quotient beyond 64 bits is exact in Extended.
    if (b == -1 && a == INT64_MIN) n->Res = kTwo63;
    else n->Res = static_cast<Extended>(a / b);
}

void IntMod(TExprNode* n)
{
    int64_t a = Round64(ARG0), b = Round64(ARG1);
    if (b == 0) FaultIntDivByZero();
    // The remainder takes the sign of the dividend: -7 and 2 give -1. A divisor of -1 is answered
    // directly because INT64_MIN % -1 overflows.
    n->Res = b == -1 ? 0 : static_cast<Extended>(a % b);
}

void Add(TExprNode* n) { n->Res = ARG0 + ARG1; }
void Subtract(TExprNode* n) { n->Res = ARG0 - ARG1; }

void Greater(TExprNode* n) { n->Res = Op::Greater(ARG0, ARG1); }
void GreaterEqual(TExprNode* n) { n->Res = Op::GreaterEqual(ARG0, ARG1); }
void LessEqual(TExprNode* n) { n->Res = Op::LessEqual(ARG0, ARG1); }
void Less(TExprNode* n) { n->Res = Op::Less(ARG0, ARG1); }
void NotEqual(TExprNode* n) { n->Res = Op::NotEqual(ARG0, ARG1); }
void Equal(TExprNode* n) { n->Res = Op::Equal(ARG0, ARG1); }

void Not(TExprNode* n)
{
    // 0 and 1 skip the rounding. Other values have the lowest bit of their low byte flipped, so 2
    // gives 3 and 256 gives 1; not-a-number fails both tests and faults in Round64.
    Extended c = ARG0;
    if (c == 1) n->Res = 0;
    else if (c == 0) n->Res = 1;
    else n->Res = static_cast<Extended>((Round64(c) & 0xFF) ^ 1);
}

void Or(TExprNode* n)
{
    // Or, And and Xor work on all 64 bits, so 5 or 2 gives 7.
    int64_t a = Round64(ARG0);
    n->Res = static_cast<Extended>(a | Round64(ARG1));
}

void And(TExprNode* n)
{
    int64_t a = Round64(ARG0);
    n->Res = static_cast<Extended>(a & Round64(ARG1));
}

void Xor(TExprNode* n)
{
    int64_t a = Round64(ARG0);
    n->Res = static_cast<Extended>(a ^ Round64(ARG1));
}

void Random(TExprNode* n) { n->Res = UniformRandom(); }
void Exp(TExprNode* n) { n->Res = ExtendedMath::Exp(ARG0); }
// Both branches are already stored values here, so this selects one and skips no work.
void If(TExprNode* n) { n->Res = Op::If(ARG0, ARG1, ARG2); }
void RandG(TExprNode* n) { n->Res = NormalRandom(ARG0, ARG1); }

void Sqr(TExprNode* n)
{
    Extended x = ARG0;
    n->Res = x * x;
}

void Sqrt(TExprNode* n) { n->Res = std::sqrt(ARG0); }
void Abs(TExprNode* n) { n->Res = std::fabs(ARG0); }
void Round(TExprNode* n) { n->Res = static_cast<Extended>(Round64(ARG0)); }

void Trunc(TExprNode* n)
{
    Extended x = ARG0;
    // The conversion below is undefined outside the 64-bit range, so the bounds must be tested
    // first. Writing the test negated makes not-a-number fault as well.
    if (!(x > -kTwo63 - 1 && x < kTwo63)) FaultInvalidOp();
    n->Res = static_cast<Extended>(static_cast<int64_t>(x));
}

void Ln(TExprNode* n) { n->Res = ExtendedMath::Ln(ARG0); }
void Log10(TExprNode* n) { n->Res = ExtendedMath::Log10(ARG0); }
// log2(y) / log2(x), rounded once: exact where y is a whole power of x.
void LogN(TExprNode* n) { n->Res = ExtendedMath::LogBase(ARG0, ARG1); }

void Max(TExprNode* n) { n->Res = Op::Max(ARG0, ARG1); }
void Min(TExprNode* n) { n->Res = Op::Min(ARG0, ARG1); }

// The trigonometric words reduce the angle exactly, for every argument.
void Sin(TExprNode* n) { n->Res = ExtendedMath::Sin(ARG0); }
void Cos(TExprNode* n) { n->Res = ExtendedMath::Cos(ARG0); }
void Tan(TExprNode* n) { n->Res = ExtendedMath::Tan(ARG0); }
void ArcSin(TExprNode* n) { n->Res = ExtendedMath::ArcSin(ARG0); }
void ArcCos(TExprNode* n) { n->Res = ExtendedMath::ArcCos(ARG0); }
void ArcTan2(TExprNode* n) { n->Res = ExtendedMath::ArcTan2(ARG0, ARG1); }
void ArcTan(TExprNode* n) { n->Res = ExtendedMath::ArcTan(ARG0); }
void Sinh(TExprNode* n) { n->Res = ExtendedMath::Sinh(ARG0); }
void Cosh(TExprNode* n) { n->Res = ExtendedMath::Cosh(ARG0); }
void Tanh(TExprNode* n) { n->Res = ExtendedMath::Tanh(ARG0); }
void ArcSinh(TExprNode* n) { n->Res = ExtendedMath::ArcSinh(ARG0); }
void ArcCosh(TExprNode* n) { n->Res = ExtendedMath::ArcCosh(ARG0); }
void ArcTanh(TExprNode* n) { n->Res = ExtendedMath::ArcTanh(ARG0); }
void DegToRad(TExprNode* n) { n->Res = ARG0 * 0.017453292519943295769L; }
void RadToDeg(TExprNode* n) { n->Res = ARG0 * 57.295779513082320877L; }

// Integer powers with an exponent fixed when the formula was compiled: the
// same values as the integer power (a square is one rounded product).
void IntPowConst(TExprNode* n) { n->Res = IntegerPower(ARG0, n->IntArg); }
void IntPowSquare(TExprNode* n) { n->Res = Op::Square(ARG0); }
void IntPowCube(TExprNode* n) { n->Res = ExtendedMath::PowerInt(ARG0, 3); }
void IntPowFourth(TExprNode* n) { n->Res = ExtendedMath::PowerInt(ARG0, 4); }

TExprFunc Specialize(const TExprNode& node)
{
    TExprFunc f = node.ExprWord->ExprFunc;
    // The exact type match leaves out derived classes such as TConstant and TGeneratedVariable,
    // whose nodes keep the general routine. ArgWords[1] is null when the exponent is another
    // node's result.
    if (f == &IntPow && node.ArgWords[1] && typeid(*node.ArgWords[1]) == typeid(TExtendedConstant)) {
        // A literal exponent never changes: its rounding is done once here,
        // unless it would fault (then every evaluation faults as it should).
        Extended e = *node.Args[1];
        // The upper bound excludes 2^63 - 0.5, which would round to even as 2^63 and no longer
        // fit. Not-a-number fails the test and keeps IntPow.
        if (e >= -kTwo63 && e < kTwo63 - 0.5L) {
            int64_t k = std::llrintl(e);
            if (k == 2) return &IntPowSquare;
            if (k == 3) return &IntPowCube;
            if (k == 4) return &IntPowFourth;
            // Only IntPowConst reads IntArg, so it is stored just for that routine. The write goes
            // through a const reference, so the node itself must not be a const object.
            const_cast<TExprNode&>(node).IntArg = k;
            return &IntPowConst;
        }
    }
    return f;
}

Extended StrPos(std::string_view a, std::string_view b)
{
    // find would report an empty text at offset 0, giving position 1, so it is answered as absent
    // beforehand.
    if (a.empty()) return 0;
    size_t p = b.find(a);
    return p == std::string_view::npos ? 0 : static_cast<Extended>(p + 1);
}

}
