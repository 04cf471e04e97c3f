#include "parser/ExprRoutines.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "parser/ExpLogTables.h"
#include <cstring>
#include <chrono>
#include <climits>
#include <cmath>
#include <typeinfo>

namespace ExprRoutines {

#define ARG0 (*n->Args[0])
#define ARG1 (*n->Args[1])
#define ARG2 (*n->Args[2])

namespace {
constexpr Extended kPi = 3.1415926535897932385L;
constexpr Extended kTwoPi = 6.283185307179586477L;
constexpr Extended kTolerance = 1e-30L;
constexpr Extended kTwo63 = 9223372036854775808.0L;
constexpr Extended kMaxInt64 = 9223372036854775807.0L;

inline bool IsNaN(Extended x) { return x != x; }
inline void CheckOperands(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) FaultInvalidOp();
}

// The process-wide generator: xoshiro256**.
uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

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
    // The range is checked first, so that the conversion raises no flag of
    // its own: from 2^63 - 0.5 on the value rounds to 2^63 (halves to even).
    if (!(x >= -kTwo63 && x < kTwo63 - 0.5L)) FaultInvalidOp();
    // llrintl rounds in the current mode: to nearest, halves to even.
    return std::llrintl(x);
}

Extended IntegerPower(Extended base, int64_t n)
{
    uint64_t m = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    Extended r = 1, x = base;
    while (m) {
        if (m & 1) r *= x;
        m >>= 1;
        if (m) x *= x;
    }
    return n < 0 ? 1 / r : r;
}

Extended PlainPower(Extended base, Extended exponent)
{
    if (exponent == std::truncl(exponent) && std::fabs(exponent) <= 2147483647.0L) {
        if (exponent == 0) return 1;
        return IntegerPower(base, static_cast<int64_t>(exponent));
    }
    if (base == 0) {
        // Zero to a negative power is a division by zero, as for whole powers.
        if (exponent < 0) return 1 / base;
        return 0;
    }
    return std::exp2l(exponent * std::log2l(base));
}

bool ContinuedFraction(Extended q, Extended& num, Extended& den)
{
    constexpr int kMaxTerms = 75;
    Extended terms[kMaxTerms];
    int count = 0;
    Extended t = 1e-14L;
    for (;;) {
        Extended f = q - std::truncl(q);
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

Extended Power(Extended base, Extended exponent)
{
    CheckOperands(base, exponent);
    if (base >= 0 || exponent == 0) return PlainPower(base, exponent);
    Extended num, den;
    if (!ContinuedFraction(std::fabs(exponent), num, den)) return PlainPower(base, exponent);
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
    int64_t n = Round64(x);
    Extended r = 1;
    for (int64_t i = 2; i <= n; ++i) {
        r *= static_cast<Extended>(i);
        if (std::isinf(r)) break;  // overflowed: the flag is raised, more factors change nothing
    }
    return r;
}

Extended ReduceAngle(Extended x)
{
    // Inside one turn the quotient truncates to zero and x - 0 is x (x + 0
    // keeps the sign of zero that the subtraction gives).
    if (std::isless(std::fabs(x), 6.28L)) return x + 0.0L;
    return x - std::truncl(x / kTwoPi) * 2 * kPi;
}

namespace {
// pi/2 as a 60-bit head (so that k * head is exact for |k| < 16) and a tail.
constexpr Extended kHalfPiHead = 0xc90fdaa22168c23p-59L;
constexpr Extended kHalfPiTail = 0x4c4c6628b80dc1cdp-123L;
constexpr Extended kTwoOverPi = 0.63661977236758134307553505349005744814L;
constexpr Extended kRoundMagic = 0x1.8p63L;

// The nearest integer to t (|t| < 2^62) as a number and as an integer, read
// off the sum with 1.5 * 2^63 (whose last mantissa bit is then the unit).
inline int64_t NearestInteger(Extended t, Extended& nearest)
{
    Extended sum = t + kRoundMagic;
    nearest = sum - kRoundMagic;
    uint64_t mantissa;
    std::memcpy(&mantissa, &sum, sizeof mantissa);
    return static_cast<int64_t>(mantissa - 0xC000000000000000ull);
}

// 2^m for a normal result, built from its bits.
inline Extended PowerOfTwo(int m)
{
    unsigned char bytes[sizeof(Extended)] = {};
    uint64_t mantissa = 0x8000000000000000ull;
    uint16_t exponent = static_cast<uint16_t>(m + 16383);
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &exponent, 2);
    Extended r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

// Taylor series on [-pi/4, pi/4]: the first term left out is below 2^-70
// of the result.
inline Extended SinSmall(Extended x)
{
    Extended z = x * x;
    Extended p = -1.0L / 6 + z * (1.0L / 120 + z * (-1.0L / 5040 + z * (1.0L / 362880 +
        z * (-1.0L / 39916800 + z * (1.0L / 6227020800 + z * (-1.0L / 1307674368000 +
        z * (1.0L / 355687428096000 + z * (-1.0L / 121645100408832000 +
        z * (1.0L / 51090942171709440000.0L)))))))));
    return x + x * z * p;
}

inline Extended CosSmall(Extended x)
{
    Extended z = x * x;
    Extended p = 1.0L / 24 + z * (-1.0L / 720 + z * (1.0L / 40320 + z * (-1.0L / 3628800 +
        z * (1.0L / 479001600 + z * (-1.0L / 87178291200 + z * (1.0L / 20922789888000 +
        z * (-1.0L / 6402373705728000 + z * (1.0L / 2432902008176640000.0L))))))));
    return 1 - (0.5L * z - z * z * p);
}

// Sine (cosine when cosine is set) of an angle: a small angle is brought into
// [-pi/4, pi/4] by the nearest multiple of pi/2, where the library works fast
// and exactly as well; other angles go to the library as they are.
inline Extended SinCos(Extended r, bool cosine)
{
    if (!std::isless(std::fabs(r), 20.0L)) return cosine ? std::cos(r) : std::sin(r);
    Extended k;
    int64_t ik = NearestInteger(r * kTwoOverPi, k);
    Extended y = (r - k * kHalfPiHead) - k * kHalfPiTail;
    int q = static_cast<int>((ik + (cosine ? 1 : 0)) & 3);
    switch (q) {
    case 0: return SinSmall(y);
    case 1: return CosSmall(y);
    case 2: return -SinSmall(y);
    default: return -CosSmall(y);
    }
}
}

Extended Exponential(Extended x)
{
    namespace T = ExpLogTables;
    // Near the ends of the range (and for NaN and infinities) the library
    // also gives the overflow and the gradual underflow.
    if (!std::isless(std::fabs(x), 11000.0L)) return std::exp(x);
    // x = (64 m + j) ln2/64 + r with |r| <= ln2/128.
    Extended kf;
    int64_t k = NearestInteger(x * T::k64ByLn2, kf);
    Extended r = (x - kf * T::kLn2By64Head) - kf * T::kLn2By64Tail;
    // e^r - 1
    Extended q = r + r * r *
        (0.5L + r * (1.0L / 6 + r * (1.0L / 24 + r * (1.0L / 120 +
        r * (1.0L / 720 + r * (1.0L / 5040 + r * (1.0L / 40320)))))));
    int j = static_cast<int>(k & 63);
    Extended t = T::kExp2Head[j];
    Extended v = t + (T::kExp2Tail[j] + t * q);
    return v * PowerOfTwo(static_cast<int>(k >> 6));
}

Extended Logarithm(Extended x)
{
    namespace T = ExpLogTables;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint64_t mantissa;
    uint16_t se;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&se, bytes + 8, 2);
    // Zero, negatives, subnormals, infinities and NaN: the library.
    if ((se & 0x8000) || (se & 0x7FFF) == 0 || (se & 0x7FFF) == 0x7FFF || !(mantissa >> 63))
        return std::log(x);
    int m = (se & 0x7FFF) - 16383;
    // x = 2^m f, f in [1, 2); c = 1 + j/128 is the nearest such point to f.
    uint16_t one = 16383;
    std::memcpy(bytes + 8, &one, 2);
    Extended f;
    std::memcpy(&f, bytes, sizeof f);
    int j = static_cast<int>((((mantissa << 1) >> 56) + 1) >> 1);
    Extended c = 1 + j * 0.0078125L;
    Extended u = j ? (f - c) / c : f - 1;
    // ln(1 + u), |u| <= 1/256
    Extended p = u + u * u *
        (-0.5L + u * (1.0L / 3 + u * (-0.25L + u * (0.2L + u * (-1.0L / 6 +
        u * (1.0L / 7 + u * (-0.125L + u * (1.0L / 9))))))));
    Extended hi = m * T::kLn2Head + T::kLnHead[j];
    Extended lo = m * T::kLn2Tail + T::kLnTail[j];
    return hi + (lo + p);
}

void SeedRandom(uint64_t seed)
{
    // splitmix64 spreads the seed over the whole state.
    for (uint64_t& s : gState) {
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
    return std::ldexp(static_cast<Extended>(NextRandom()), -64);
}

Extended NormalRandom(Extended mean, Extended deviation)
{
    // Box-Muller; 1 - u lies in (0, 1], so the logarithm is finite.
    Extended u1 = 1 - UniformRandom();
    Extended u2 = UniformRandom();
    Extended r = std::sqrt(-2 * std::log(u1));
    return mean + deviation * (r * std::cos(kTwoPi * u2));
}

void Factorial(TExprNode* n) { n->Res = Factorial(ARG0); }
void Percent(TExprNode* n) { n->Res = ARG0 * 0.01L; }
void Negate(TExprNode* n) { n->Res = -ARG0; }
void UnaryPlus(TExprNode* n) { n->Res = ARG0; }
void Pow(TExprNode* n) { n->Res = Power(ARG0, ARG1); }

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
    if (b == 0) FaultIntDivByZero();
    // The one quotient beyond 64 bits is exact in Extended.
    if (b == -1 && a == INT64_MIN) n->Res = kTwo63;
    else n->Res = static_cast<Extended>(a / b);
}

void IntMod(TExprNode* n)
{
    int64_t a = Round64(ARG0), b = Round64(ARG1);
    if (b == 0) FaultIntDivByZero();
    n->Res = b == -1 ? 0 : static_cast<Extended>(a % b);
}

void Add(TExprNode* n) { n->Res = ARG0 + ARG1; }
void Subtract(TExprNode* n) { n->Res = ARG0 - ARG1; }

void Greater(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = a > b ? 1 : 0;
}

void GreaterEqual(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = b <= a + kTolerance ? 1 : 0;
}

void LessEqual(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = a <= b + kTolerance ? 1 : 0;
}

void Less(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = a < b ? 1 : 0;
}

void NotEqual(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = std::fabs(a - b) > kTolerance ? 1 : 0;
}

void Equal(TExprNode* n)
{
    Extended a = ARG0, b = ARG1;
    CheckOperands(a, b);
    n->Res = std::fabs(a - b) < kTolerance ? 1 : 0;
}

void Not(TExprNode* n)
{
    Extended c = ARG0;
    if (c == 1) n->Res = 0;
    else if (c == 0) n->Res = 1;
    else n->Res = static_cast<Extended>((Round64(c) & 0xFF) ^ 1);
}

void Or(TExprNode* n)
{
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
void Exp(TExprNode* n) { n->Res = Exponential(ARG0); }
void If(TExprNode* n)
{
    // Conditions are mostly comparison results: 0 and 1 need no rounding.
    Extended c = ARG0;
    if (c == 1) n->Res = ARG1;
    else if (c == 0) n->Res = ARG2;
    else n->Res = (Round64(c) & 0xFF) != 0 ? ARG1 : ARG2;
}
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
    if (!(x > -kTwo63 - 1 && x < kTwo63)) FaultInvalidOp();
    n->Res = static_cast<Extended>(static_cast<int64_t>(x));
}

void Ln(TExprNode* n) { n->Res = Logarithm(ARG0); }
void Log10(TExprNode* n) { n->Res = std::log10(ARG0); }
void LogN(TExprNode* n) { n->Res = std::log2(ARG1) / std::log2(ARG0); }

void Max(TExprNode* n)
{
    Extended x = ARG0, y = ARG1;
    CheckOperands(x, y);
    n->Res = x < y ? y : x;
}

void Min(TExprNode* n)
{
    Extended x = ARG0, y = ARG1;
    CheckOperands(x, y);
    n->Res = x <= y ? x : y;
}

void Sin(TExprNode* n) { n->Res = SinCos(ReduceAngle(ARG0), false); }
void Cos(TExprNode* n) { n->Res = SinCos(ReduceAngle(ARG0), true); }
void Tan(TExprNode* n) { n->Res = std::tan(ReduceAngle(ARG0)); }
void ArcSin(TExprNode* n) { n->Res = std::asin(ARG0); }
void ArcCos(TExprNode* n) { n->Res = std::acos(ARG0); }
void ArcTan2(TExprNode* n) { n->Res = std::atan2(ARG0, ARG1); }
void ArcTan(TExprNode* n) { n->Res = std::atan(ARG0); }
void Sinh(TExprNode* n) { n->Res = std::sinh(ARG0); }
void Cosh(TExprNode* n) { n->Res = std::cosh(ARG0); }
void Tanh(TExprNode* n) { n->Res = std::tanh(ARG0); }
void ArcSinh(TExprNode* n) { n->Res = std::asinh(ARG0); }
void ArcCosh(TExprNode* n) { n->Res = std::acosh(ARG0); }
void ArcTanh(TExprNode* n) { n->Res = std::atanh(ARG0); }
void DegToRad(TExprNode* n) { n->Res = ARG0 * 0.017453292519943295769L; }
void RadToDeg(TExprNode* n) { n->Res = ARG0 * 57.295779513082320877L; }

namespace {
// Integer powers with an exponent fixed when the formula was compiled; the
// products are those of the repeated squaring.
void IntPowConst(TExprNode* n) { n->Res = IntegerPower(ARG0, n->IntArg); }
void IntPowSquare(TExprNode* n)
{
    Extended x = ARG0;
    n->Res = x * x;
}
void IntPowCube(TExprNode* n)
{
    Extended x = ARG0;
    n->Res = x * (x * x);
}
}

namespace {
}

int ArithmeticOperator(TExprFunc f)
{
    if (f == &Add) return 0;
    if (f == &Subtract) return 1;
    if (f == &Multiply) return 2;
    if (f == &Divide) return 3;
    return -1;
}

int UnaryOperation(TExprFunc f)
{
    if (f == &Negate) return 0;
    if (f == &Abs) return 1;
    if (f == &Sqrt) return 2;
    if (f == &Sqr) return 3;
    if (f == &UnaryPlus) return 4;
    return -1;
}

namespace {
inline Extended ApplyUnary(int u, Extended v)
{
    switch (u) {
    case 0: return -v;
    case 1: return std::fabs(v);
    case 2: return std::sqrt(v);
    case 3: return v * v;
    default: return v;
    }
}
}

void Chain(TExprNode* n)
{
    const TChainStep* s = n->Steps;
    const TChainStep* end = s + n->StepCount;
    Extended acc;
    if (s->Code >= 16) {
        acc = ApplyUnary(s->Code - 16, *s->A);
    } else {
        Extended a = *s->A, b = *s->B;
        switch (s->Code >> 1) {
        case 0: acc = a + b; break;
        case 1: acc = a - b; break;
        case 2: acc = a * b; break;
        default: acc = a / b; break;
        }
    }
    for (++s; s != end; ++s) {
        if (s->Code >= 8) {
            acc = ApplyUnary(s->Code - 8, acc);
            continue;
        }
        Extended v = *s->A;
        switch (s->Code) {
        case 0: acc = acc + v; break;
        case 1: acc = v + acc; break;
        case 2: acc = acc - v; break;
        case 3: acc = v - acc; break;
        case 4: acc = acc * v; break;
        case 5: acc = v * acc; break;
        case 6: acc = acc / v; break;
        default: acc = v / acc; break;
        }
    }
    n->Res = acc;
}

TExprFunc Specialize(const TExprNode& node)
{
    TExprFunc f = node.ExprWord->ExprFunc;
    if (f == &IntPow && node.ArgWords[1] && typeid(*node.ArgWords[1]) == typeid(TExtendedConstant)) {
        // A literal exponent never changes: its rounding is done once here,
        // unless it would fault (then every evaluation faults as it should).
        Extended e = *node.Args[1];
        if (e >= -kTwo63 && e < kTwo63 - 0.5L) {
            int64_t k = std::llrintl(e);
            if (k == 2) return &IntPowSquare;
            if (k == 3) return &IntPowCube;
            const_cast<TExprNode&>(node).IntArg = k;
            return &IntPowConst;
        }
    }
    return f;
}

Extended StrPos(std::string_view a, std::string_view b)
{
    if (a.empty()) return 0;
    size_t p = b.find(a);
    return p == std::string_view::npos ? 0 : static_cast<Extended>(p + 1);
}

}
