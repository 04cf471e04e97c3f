// The interpreter of evaluation programs (RunProgram.h): the step codes and
// the loop that runs them. Included by the program's builder and by the
// evaluation entry points, which run it inline.
//
// The machine has three registers: the running values a and b, and x, the
// formula's most used variable, read once when a run starts. Each step
// writes one of a and b (its "destination" d; the other one is o) from
// registers, constants and values in memory.
#pragma once
#include "parser/ExprOperations.h"
#include "parser/RunProgram.h"
#include <cmath>
#include <exception>
#include <limits>

namespace RunSteps {

namespace R = ExprRoutines;

enum TArith { aAdd, aSub, aMul, aDiv, aNone = -1 };
enum TUnary { uNeg, uAbs, uSqrt, uSqr, uCube, uFourth, uPlus, uNone = -1 };
// The unary operations that steps do (unary plus is no step).
constexpr int kUnaryKinds = 6;
enum TCompareKind { cGreater, cGreaterEqual, cLessEqual, cLess, cNotEqual, cEqual, cNone = -1 };

// Operands of the arithmetic steps: the register x, a constant (K[i], an
// exact double), a value in memory (*P[i]) or the other running value.
enum TOperand { sX, sK, sM, sO };
// Operands of the comparison, "if", "max" and "min" steps (Source[i]): the
// registers a, b and x, a constant K[i], a value in memory *P[i].
enum TSource : uint8_t { srcA, srcB, srcX, srcK, srcM };

// Step codes. d is 0 for a, 1 for b; op and op2 are TArith, s, s1, s2 are
// TOperand (s1 and s2 never sO).
constexpr int kLoadBase = 0;                       // d = s
constexpr int kStoreBase = kLoadBase + 8;          // *Out = d
constexpr int kLeftBase = kStoreBase + 2;          // d = d op s
constexpr int kRightBase = kLeftBase + 32;         // d = s op d
constexpr int kPairBase = kRightBase + 32;         // d = s1 op s2
constexpr int kFusedBase = kPairBase + 72;         // d = d op (s1 op2 s2)
constexpr int kUnaryBase = kFusedBase + 288;       // d = u(d)
constexpr int kUnaryOfBase = kUnaryBase + 2 * kUnaryKinds;         // d = u(s)
constexpr int kCompareBase = kUnaryOfBase + 6 * kUnaryKinds;      // d = comparison of Source[0], Source[1]
constexpr int kIfBase = kCompareBase + 12;         // d = if(Source[0], Source[1], Source[2])
constexpr int kMaxBase = kIfBase + 2;              // d = max(Source[0], Source[1])
constexpr int kMinBase = kMaxBase + 2;             // d = min(Source[0], Source[1])
constexpr int kCallBase = kMinBase + 2;            // Node's routine; d = its result
constexpr int kChainBase = kCallBase + 2;          // d = (d op s1) op2 s2
constexpr int kTestBase = kChainBase + 288;        // t = comparison of l, r (TSource)
constexpr int kChooseBase = kTestBase + 150;       // d = t ? y : z (TSource)
constexpr int kMaxMinBase = kChooseBase + 50;      // d = max or min of l, r (TSource)
constexpr int kLinearBase = kMaxMinBase + 100;     // d = (s1 op s2) op2 s3, op2 + or -
constexpr int kUnaryPairBase = kLinearBase + 432;  // d = u(s1 op s2)
constexpr int kCheckedCallBase = kUnaryPairBase + 72 * kUnaryKinds;  // as a call, its arguments watched
constexpr int kMathCallBase = kCheckedCallBase + 2;                  // d = Routine(d), d watched
// The steps of a chain of "if"s, each in the else branch of the one before
// (if(c1; y1; if(c2; y2; ... z))): the first branch whose condition holds
// is held in the other register o, and h tells whether one is.
constexpr int kHoldBase = kMathCallBase + 2;       // o = d and h set when t holds and h is not set
constexpr int kHoldTestBase = kHoldBase + 4;       // the same, then t = comparison of l, r (TOperand)
constexpr int kResolveBase = kHoldTestBase + 216;  // d = h ? o : d
constexpr int kHoldResolveBase = kResolveBase + 2; // hold, then d = h ? o : s (TOperand)
constexpr int kCodeCount = kHoldResolveBase + 6;

constexpr int Load(int d, int s) { return kLoadBase + d * 4 + s; }
constexpr int Store(int d) { return kStoreBase + d; }
constexpr int Left(int d, int op, int s) { return kLeftBase + (d * 4 + op) * 4 + s; }
constexpr int Right(int d, int op, int s) { return kRightBase + (d * 4 + op) * 4 + s; }
constexpr int Pair(int d, int op, int s1, int s2) { return kPairBase + ((d * 4 + op) * 3 + s1) * 3 + s2; }
constexpr int Fused(int d, int op, int op2, int s1, int s2)
{
    return kFusedBase + (((d * 4 + op) * 4 + op2) * 3 + s1) * 3 + s2;
}
constexpr int Unary(int d, int u) { return kUnaryBase + d * kUnaryKinds + u; }
constexpr int UnaryOf(int d, int u, int s) { return kUnaryOfBase + (d * kUnaryKinds + u) * 3 + s; }
constexpr int Compare(int d, int c) { return kCompareBase + d * 6 + c; }
constexpr int If(int d) { return kIfBase + d; }
constexpr int Max(int d) { return kMaxBase + d; }
constexpr int Min(int d) { return kMinBase + d; }
constexpr int Call(int d) { return kCallBase + d; }
constexpr int Chain(int d, int op, int op2, int s1, int s2)
{
    return kChainBase + (((d * 4 + op) * 4 + op2) * 3 + s1) * 3 + s2;
}
constexpr int Test(int c, int l, int r) { return kTestBase + (c * 5 + l) * 5 + r; }
constexpr int Choose(int d, int y, int z) { return kChooseBase + (d * 5 + y) * 5 + z; }
constexpr int MaxMin(int d, bool min, int l, int r) { return kMaxMinBase + ((d * 2 + (min ? 1 : 0)) * 5 + l) * 5 + r; }
// op2: aAdd or aSub.
constexpr int Linear(int d, int op, int op2, int s1, int s2, int s3)
{
    return kLinearBase + ((((d * 4 + op) * 2 + op2) * 3 + s1) * 3 + s2) * 3 + s3;
}
constexpr int UnaryPair(int d, int u, int op, int s1, int s2)
{
    return kUnaryPairBase + (((d * kUnaryKinds + u) * 4 + op) * 3 + s1) * 3 + s2;
}
constexpr int CheckedCall(int d) { return kCheckedCallBase + d; }
constexpr int MathCall(int d) { return kMathCallBase + d; }
// first: the first branch of the chain (h is set to t).
constexpr int Hold(int d, bool first) { return kHoldBase + d * 2 + (first ? 1 : 0); }
constexpr int HoldTest(int d, bool first, int c, int l, int r)
{
    return kHoldTestBase + (((d * 2 + (first ? 1 : 0)) * 6 + c) * 3 + l) * 3 + r;
}
constexpr int Resolve(int d) { return kResolveBase + d; }
constexpr int HoldResolve(int d, int s) { return kHoldResolveBase + d * 3 + s; }

// The square root by the 80-bit unit's own instruction, correctly rounded
// like the library's; a negative argument raises the invalid-operation flag
// there (the library would answer it through its error handling, which may
// use the SSE unit).
inline Extended SquareRoot(Extended x)
{
#if defined(__x86_64__) && defined(__GNUC__)
    __asm__ volatile("fsqrt" : "+t"(x));
    return x;
#else
    return std::sqrt(x);
#endif
}

// A zero that the compiler does not see as a constant, so that a loop
// around the interpreter keeps none on the register stack for it.
inline Extended FreshZero()
{
    Extended z;
#if defined(__x86_64__) && defined(__GNUC__)
    __asm__ volatile("fldz" : "=t"(z));
#else
    z = 0;
#endif
    return z;
}

// The steps' helpers are forced inline into the interpreter, except in a
// build that instruments every step for the fuzzer (QZ_INTERPRET_CALLED):
// there clang spends minutes forcing each of them into a switch of some two
// thousand cases.
#ifdef QZ_INTERPRET_CALLED
#define QZ_STEP_INLINE inline
#else
#define QZ_STEP_INLINE [[gnu::always_inline]] inline
#endif

// A read of the register x inside the step loop. x does not change during a
// run, so a compiler that takes floating-point operations to be free of side
// effects (clang's default) may compute the operations on x alone that some
// step does (x / x, x * x, |x|, x + x, ...) once before the loop, on every run
// whatever its steps: their flags (0 / 0 at x = 0, an overflow of x * x at a
// huge x) would then fault runs whose steps never did them. An empty asm
// statement that the compiler may not move makes every read a new value, so
// each operation stays in the step that does it. GCC keeps floating-point
// operations where they are written and reads x plainly.
QZ_STEP_INLINE Extended ReadInStep(Extended x)
{
#if defined(__clang__) && defined(__x86_64__)
    __asm__ volatile("" : "+t"(x));
#endif
    return x;
}

// The truths of the comparisons, their operands being numbers.
QZ_STEP_INLINE bool CompareHolds(int code, Extended a, Extended b)
{
    namespace Op = R::Op;
    switch (code) {
    case cGreater: return Op::GreaterHolds(a, b);
    case cGreaterEqual: return Op::GreaterEqualHolds(a, b);
    case cLessEqual: return Op::LessEqualHolds(a, b);
    case cLess: return Op::LessHolds(a, b);
    case cNotEqual: return Op::NotEqualHolds(a, b);
    default: return Op::EqualHolds(a, b);
    }
}

// The values of the comparisons, their operands being numbers.
QZ_STEP_INLINE Extended CompareValue(int code, Extended a, Extended b)
{
    namespace Op = R::Op;
    switch (code) {
    case cGreater: return Op::GreaterValue(a, b);
    case cGreaterEqual: return Op::GreaterEqualValue(a, b);
    case cLessEqual: return Op::LessEqualValue(a, b);
    case cLess: return Op::LessValue(a, b);
    case cNotEqual: return Op::NotEqualValue(a, b);
    default: return Op::EqualValue(a, b);
    }
}

// How a run ended.
enum TRunStatus : int {
    rsDone = 0,
    rsInvalidOp = 1,  // a comparison, max, min or "if" met an operand it faults on
    rsCaught = 2,     // a routine raised a math or integer fault, kept in caught
    // The run went through, but a step met an infinite or not-a-number
    // operand that its value does not show (a divisor, a compared value, a
    // branch not taken): only the fault flags tell whether a fault made it.
    rsUnsure = 4,
};

// Neither infinite nor not-a-number (a quiet comparison: no flag raised).
QZ_STEP_INLINE bool IsOrdinary(Extended v)
{
    return std::isless(std::fabs(v), std::numeric_limits<Extended>::infinity());
}

// Calls a node's routine; a math or integer fault it raises is kept in
// caught instead of unwinding the interpreter (whose caller then decides,
// with the fault flags, which fault the evaluation reports).
int CallRoutine(TExprNode* node, std::exception_ptr& caught);

// In a watched run, marks it unsure when v is infinite or not-a-number.
#define QZ_WATCH(v)                                                                                           \
    do {                                                                                                      \
        if (Watch && !IsOrdinary(v)) unsure = true;                                                           \
    } while (0)
// A divisor that is not x or a constant (s its operand kind, sO for a
// running value): an infinity there gives 0 or NaN.
#define QZ_DIVISOR(op, s, v)                                                                                  \
    do {                                                                                                      \
        if ((op) == aDiv && (s) != sX && (s) != sK) QZ_WATCH(v);                                              \
    } while (0)

// The operands of a comparison, max or min: a NaN faults; in a watched run,
// an infinity marks it unsure. Ordinary operands, nearly always, cost the
// two tests of a watched run only.
#define QZ_OPERANDS(l, r)                                                                                     \
    do {                                                                                                      \
        if (!Watch) {                                                                                         \
            if (Op::EitherNaN(l, r)) goto invalid;                                                            \
        } else if (!IsOrdinary(l) || !IsOrdinary(r)) {                                                        \
            if (Op::EitherNaN(l, r)) goto invalid;                                                            \
            unsure = true;                                                                                    \
        }                                                                                                     \
    } while (0)

// The same where the kind of each operand is known (lK, rK: whether it is a
// constant): the program holds finite constants only, which need no test.
#define QZ_OPERANDS_OF(lK, l, rK, r)                                                                          \
    do {                                                                                                      \
        if (!Watch) {                                                                                         \
            if ((!(lK) && Op::IsNaN(l)) || (!(rK) && Op::IsNaN(r))) goto invalid;                             \
        } else if ((!(lK) && !IsOrdinary(l)) || (!(rK) && !IsOrdinary(r))) {                                  \
            if (Op::EitherNaN(l, r)) goto invalid;                                                            \
            unsure = true;                                                                                    \
        }                                                                                                     \
    } while (0)

// Operand values inside the interpreter (s is the step).
#define QZ_VX(i) ReadInStep(x)
#define QZ_VK(i) static_cast<Extended>(s->K[i])
#define QZ_VM(i) (*s->P[i])
#define QZ_FETCH(i)                                                                                           \
    (s->Source[i] == srcA   ? a                                                                               \
     : s->Source[i] == srcB ? b                                                                               \
     : s->Source[i] == srcX ? ReadInStep(x)                                                                   \
     : s->Source[i] == srcK ? static_cast<Extended>(s->K[i])                                                  \
                            : *s->P[i])

#define QZ_SA(i) a
#define QZ_SB(i) b
#define QZ_SX(i) ReadInStep(x)
#define QZ_SK(i) static_cast<Extended>(s->K[i])
#define QZ_SM(i) (*s->P[i])
// M(P, l, L, r, R) for the 25 pairs of sources.
#define QZ_SOURCES_R(M, P, l, L)                                                                             \
    M(P, l, L, srcA, QZ_SA) M(P, l, L, srcB, QZ_SB) M(P, l, L, srcX, QZ_SX) M(P, l, L, srcK, QZ_SK)          \
    M(P, l, L, srcM, QZ_SM)
#define QZ_SOURCES(M, P)                                                                                      \
    QZ_SOURCES_R(M, P, srcA, QZ_SA) QZ_SOURCES_R(M, P, srcB, QZ_SB) QZ_SOURCES_R(M, P, srcX, QZ_SX)          \
    QZ_SOURCES_R(M, P, srcK, QZ_SK) QZ_SOURCES_R(M, P, srcM, QZ_SM)
#define QZ_TEST1(c, l, L, r, R)                                                                               \
    case Test(c, l, r): {                                                                                     \
        const Extended lv = L(0), rv = R(1);                                                                  \
        QZ_OPERANDS_OF(l == srcK, lv, r == srcK, rv);                                                                                 \
        t = CompareHolds(c, lv, rv);                                                                          \
        break;                                                                                                \
    }
#define QZ_CHOOSE1(d, y, Y, z, Z)                                                                             \
    case Choose(d, y, z): {                                                                                   \
        const Extended yv = Y(1), zv = Z(2);                                                                  \
        /* the value chosen shows in the result; the one dropped is watched */                               \
        /* (a constant dropped needs no watch: the chosen one is watched in */                               \
        /* its place, which changes nothing) */                                                               \
        if (y != srcK || z != srcK) QZ_WATCH(t ? (z == srcK ? yv : zv) : (y == srcK ? zv : yv));             \
        QZ_D = t ? yv : zv;                                                                                   \
        break;                                                                                                \
    }
#define QZ_MAX1(d, l, L, r, R)                                                                                \
    case MaxMin(d, false, l, r): {                                                                            \
        const Extended lv = L(0), rv = R(1);                                                                  \
        QZ_OPERANDS_OF(l == srcK, lv, r == srcK, rv);                                                                                 \
        QZ_D = Op::MaxValue(lv, rv);                                                                          \
        break;                                                                                                \
    }
#define QZ_MIN1(d, l, L, r, R)                                                                                \
    case MaxMin(d, true, l, r): {                                                                             \
        const Extended lv = L(0), rv = R(1);                                                                  \
        QZ_OPERANDS_OF(l == srcK, lv, r == srcK, rv);                                                                                 \
        QZ_D = Op::MinValue(lv, rv);                                                                          \
        break;                                                                                                \
    }
#define QZ_CHAIN1(d, op, OP, op2, OP2, s1, V1, s2, V2)                                                         \
    case Chain(d, op, op2, s1, s2): {                                                                         \
        QZ_DIVISOR(op, s1, V1(0));                                                                            \
        QZ_DIVISOR(op2, s2, V2(1));                                                                           \
        const Extended u = QZ_D OP V1(0);                                                                     \
        QZ_D = u OP2 V2(1);                                                                                   \
        break;                                                                                                \
    }
#define QZ_CHAIN2(d, op, OP, op2, OP2)                                                                         \
    QZ_CHAIN1(d, op, OP, op2, OP2, sX, QZ_VX, sX, QZ_VX) QZ_CHAIN1(d, op, OP, op2, OP2, sX, QZ_VX, sK, QZ_VK) \
    QZ_CHAIN1(d, op, OP, op2, OP2, sX, QZ_VX, sM, QZ_VM) QZ_CHAIN1(d, op, OP, op2, OP2, sK, QZ_VK, sX, QZ_VX) \
    QZ_CHAIN1(d, op, OP, op2, OP2, sK, QZ_VK, sK, QZ_VK) QZ_CHAIN1(d, op, OP, op2, OP2, sK, QZ_VK, sM, QZ_VM) \
    QZ_CHAIN1(d, op, OP, op2, OP2, sM, QZ_VM, sX, QZ_VX) QZ_CHAIN1(d, op, OP, op2, OP2, sM, QZ_VM, sK, QZ_VK) \
    QZ_CHAIN1(d, op, OP, op2, OP2, sM, QZ_VM, sM, QZ_VM)
#define QZ_CHAIN(d, op, OP)                                                                                   \
    QZ_CHAIN2(d, op, OP, aAdd, +) QZ_CHAIN2(d, op, OP, aSub, -) QZ_CHAIN2(d, op, OP, aMul, *)                 \
    QZ_CHAIN2(d, op, OP, aDiv, /)

#define QZ_LINEAR1(d, op, OP, op2, OP2, s1, V1, s2, V2, s3, V3)                                                \
    case Linear(d, op, op2, s1, s2, s3): {                                                                \
        QZ_DIVISOR(op, s2, V2(1));                                                                        \
        const Extended u = V1(0) OP V2(1);                                                                \
        QZ_D = u OP2 V3(2);                                                                               \
        break;                                                                                            \
    }
#define QZ_LINEAR3(d, op, OP, op2, OP2, s1, V1, s2, V2) QZ_LINEAR1(d, op, OP, op2, OP2, s1, V1, s2, V2, sX, QZ_VX) QZ_LINEAR1(d, op, OP, op2, OP2, s1, V1, s2, V2, sK, QZ_VK) QZ_LINEAR1(d, op, OP, op2, OP2, s1, V1, s2, V2, sM, QZ_VM)
#define QZ_LINEAR2(d, op, OP, op2, OP2, s1, V1) QZ_LINEAR3(d, op, OP, op2, OP2, s1, V1, sX, QZ_VX) QZ_LINEAR3(d, op, OP, op2, OP2, s1, V1, sK, QZ_VK) QZ_LINEAR3(d, op, OP, op2, OP2, s1, V1, sM, QZ_VM)
#define QZ_LINEAR_OP2(d, op, OP, op2, OP2) QZ_LINEAR2(d, op, OP, op2, OP2, sX, QZ_VX) QZ_LINEAR2(d, op, OP, op2, OP2, sK, QZ_VK) QZ_LINEAR2(d, op, OP, op2, OP2, sM, QZ_VM)
#define QZ_LINEAR(d, op, OP) QZ_LINEAR_OP2(d, op, OP, aAdd, +) QZ_LINEAR_OP2(d, op, OP, aSub, -)
#define QZ_UPAIR1(d, u, F, op, OP, s1, V1, s2, V2)                                                          \
    case UnaryPair(d, u, op, s1, s2):                                                                       \
        QZ_DIVISOR(op, s2, V2(1));                                                                          \
        QZ_D = F(V1(0) OP V2(1));                                                                           \
        break;
#define QZ_UPAIR_OP(d, u, F, op, OP) QZ_UPAIR1(d, u, F, op, OP, sX, QZ_VX, sX, QZ_VX) QZ_UPAIR1(d, u, F, op, OP, sX, QZ_VX, sK, QZ_VK) QZ_UPAIR1(d, u, F, op, OP, sX, QZ_VX, sM, QZ_VM) QZ_UPAIR1(d, u, F, op, OP, sK, QZ_VK, sX, QZ_VX) QZ_UPAIR1(d, u, F, op, OP, sK, QZ_VK, sK, QZ_VK) QZ_UPAIR1(d, u, F, op, OP, sK, QZ_VK, sM, QZ_VM) QZ_UPAIR1(d, u, F, op, OP, sM, QZ_VM, sX, QZ_VX) QZ_UPAIR1(d, u, F, op, OP, sM, QZ_VM, sK, QZ_VK) QZ_UPAIR1(d, u, F, op, OP, sM, QZ_VM, sM, QZ_VM)
#define QZ_UPAIR(d, u, F) QZ_UPAIR_OP(d, u, F, aAdd, +) QZ_UPAIR_OP(d, u, F, aSub, -) QZ_UPAIR_OP(d, u, F, aMul, *) QZ_UPAIR_OP(d, u, F, aDiv, /)
#define QZ_LEFT(d, op, OP)                                                                                    \
    case Left(d, op, sX): QZ_D = QZ_D OP x; break;                                                          \
    case Left(d, op, sK): QZ_D = QZ_D OP QZ_VK(0); break;                                                   \
    case Left(d, op, sM): QZ_DIVISOR(op, sM, QZ_VM(0)); QZ_D = QZ_D OP QZ_VM(0); break;                     \
    case Left(d, op, sO): QZ_DIVISOR(op, sO, QZ_O); QZ_D = QZ_D OP QZ_O; break;
#define QZ_RIGHT(d, op, OP)                                                                                   \
    case Right(d, op, sX): QZ_DIVISOR(op, sO, QZ_D); QZ_D = x OP QZ_D; break;                               \
    case Right(d, op, sK): QZ_DIVISOR(op, sO, QZ_D); QZ_D = QZ_VK(0) OP QZ_D; break;                        \
    case Right(d, op, sM): QZ_DIVISOR(op, sO, QZ_D); QZ_D = QZ_VM(0) OP QZ_D; break;                        \
    case Right(d, op, sO): QZ_DIVISOR(op, sO, QZ_D); QZ_D = QZ_O OP QZ_D; break;
#define QZ_PAIR1(d, op, OP, s1, V1, s2, V2)                                                                    \
    case Pair(d, op, s1, s2): QZ_DIVISOR(op, s2, V2(1)); QZ_D = V1(0) OP V2(1); break;
#define QZ_PAIR(d, op, OP)                                                                                    \
    QZ_PAIR1(d, op, OP, sX, QZ_VX, sX, QZ_VX) QZ_PAIR1(d, op, OP, sX, QZ_VX, sK, QZ_VK)                      \
    QZ_PAIR1(d, op, OP, sX, QZ_VX, sM, QZ_VM) QZ_PAIR1(d, op, OP, sK, QZ_VK, sX, QZ_VX)                      \
    QZ_PAIR1(d, op, OP, sK, QZ_VK, sK, QZ_VK) QZ_PAIR1(d, op, OP, sK, QZ_VK, sM, QZ_VM)                      \
    QZ_PAIR1(d, op, OP, sM, QZ_VM, sX, QZ_VX) QZ_PAIR1(d, op, OP, sM, QZ_VM, sK, QZ_VK)                      \
    QZ_PAIR1(d, op, OP, sM, QZ_VM, sM, QZ_VM)
#define QZ_FUSED1(d, op, OP, op2, OP2, s1, V1, s2, V2)                                                         \
    case Fused(d, op, op2, s1, s2): {                                                                         \
        QZ_DIVISOR(op2, s2, V2(1));                                                                           \
        const Extended t = V1(0) OP2 V2(1);                                                                   \
        QZ_DIVISOR(op, sO, t);                                                                                \
        QZ_D = QZ_D OP t;                                                                                     \
        break;                                                                                                \
    }
#define QZ_FUSED2(d, op, OP, op2, OP2)                                                                         \
    QZ_FUSED1(d, op, OP, op2, OP2, sX, QZ_VX, sX, QZ_VX) QZ_FUSED1(d, op, OP, op2, OP2, sX, QZ_VX, sK, QZ_VK) \
    QZ_FUSED1(d, op, OP, op2, OP2, sX, QZ_VX, sM, QZ_VM) QZ_FUSED1(d, op, OP, op2, OP2, sK, QZ_VK, sX, QZ_VX) \
    QZ_FUSED1(d, op, OP, op2, OP2, sK, QZ_VK, sK, QZ_VK) QZ_FUSED1(d, op, OP, op2, OP2, sK, QZ_VK, sM, QZ_VM) \
    QZ_FUSED1(d, op, OP, op2, OP2, sM, QZ_VM, sX, QZ_VX) QZ_FUSED1(d, op, OP, op2, OP2, sM, QZ_VM, sK, QZ_VK) \
    QZ_FUSED1(d, op, OP, op2, OP2, sM, QZ_VM, sM, QZ_VM)
#define QZ_FUSED(d, op, OP)                                                                                   \
    QZ_FUSED2(d, op, OP, aAdd, +) QZ_FUSED2(d, op, OP, aSub, -) QZ_FUSED2(d, op, OP, aMul, *)                 \
    QZ_FUSED2(d, op, OP, aDiv, /)
#define QZ_ARITH(d, op, OP)                                                                                   \
    QZ_LEFT(d, op, OP) QZ_RIGHT(d, op, OP) QZ_PAIR(d, op, OP) QZ_FUSED(d, op, OP) QZ_CHAIN(d, op, OP)          \
    QZ_LINEAR(d, op, OP)
#define QZ_UNARY_OF(d, u, F)                                                                                  \
    case UnaryOf(d, u, sX): QZ_D = F(QZ_VX(0)); break;                                                      \
    case UnaryOf(d, u, sK): QZ_D = F(QZ_VK(0)); break;                                                      \
    case UnaryOf(d, u, sM): QZ_D = F(QZ_VM(0)); break;
#define QZ_UNARY(d, u, F)                                                                                     \
    case Unary(d, u): QZ_D = F(QZ_D); break;                                                                \
    QZ_UNARY_OF(d, u, F)
#define QZ_COMPARE(d, c)                                                                                      \
    case Compare(d, c): {                                                                                     \
        const Extended l = QZ_FETCH(0), r = QZ_FETCH(1);                                                      \
        QZ_OPERANDS(l, r);                                                                                 \
        QZ_D = CompareValue(c, l, r);                                                                         \
        break;                                                                                                \
    }
// The branch in d is held when its condition t holds and no branch before
// it was; a branch not held is dropped. Each branch is watched, held or not
// (one held shows in the value anyway), so that no step branches on t.
#define QZ_HOLD(first)                                                                                        \
    do {                                                                                                      \
        const bool take = (first) ? t : t && !held;                                                           \
        held = held || take;                                                                                  \
        QZ_WATCH(QZ_D);                                                                                       \
        QZ_O = take ? QZ_D : QZ_O;                                                                            \
    } while (0)
#define QZ_HOLDTEST1(d, f, c, l, L, r, R)                                                                     \
    case HoldTest(d, f, c, l, r): {                                                                           \
        /* the operands checked before the registers change (a fault ends */                                 \
        /* the run either way) */                                                                             \
        const Extended lv = L(0), rv = R(1);                                                                  \
        QZ_OPERANDS_OF(l == sK, lv, r == sK, rv);                                                                                  \
        const bool next = CompareHolds(c, lv, rv);                                                            \
        QZ_HOLD(f);                                                                                           \
        t = next;                                                                                             \
        break;                                                                                                \
    }
#define QZ_HOLDTEST_L(d, f, c, l, L)                                                                          \
    QZ_HOLDTEST1(d, f, c, l, L, sX, QZ_VX) QZ_HOLDTEST1(d, f, c, l, L, sK, QZ_VK)                             \
    QZ_HOLDTEST1(d, f, c, l, L, sM, QZ_VM)
#define QZ_HOLDTEST_C(d, f, c)                                                                                \
    QZ_HOLDTEST_L(d, f, c, sX, QZ_VX) QZ_HOLDTEST_L(d, f, c, sK, QZ_VK) QZ_HOLDTEST_L(d, f, c, sM, QZ_VM)
#define QZ_HOLDTEST_F(d, f)                                                                                   \
    QZ_HOLDTEST_C(d, f, cGreater) QZ_HOLDTEST_C(d, f, cGreaterEqual) QZ_HOLDTEST_C(d, f, cLessEqual)          \
    QZ_HOLDTEST_C(d, f, cLess) QZ_HOLDTEST_C(d, f, cNotEqual) QZ_HOLDTEST_C(d, f, cEqual)
#define QZ_HOLD_RESOLVE(d, z, Z)                                                                              \
    case HoldResolve(d, z): {                                                                                 \
        QZ_HOLD(false);                                                                                       \
        const Extended zv = Z(0);                                                                             \
        if (z != sK) QZ_WATCH(zv);                                                                            \
        QZ_D = held ? QZ_O : zv;                                                                              \
        break;                                                                                                \
    }
#define QZ_CHAIN_STEPS(d)                                                                                     \
    case Hold(d, false): QZ_HOLD(false); break;                                                               \
    case Hold(d, true): QZ_HOLD(true); break;                                                                 \
    QZ_HOLDTEST_F(d, false) QZ_HOLDTEST_F(d, true)                                                            \
    case Resolve(d):                                                                                          \
        QZ_WATCH(QZ_D);                                                                                       \
        QZ_D = held ? QZ_O : QZ_D;                                                                            \
        break;                                                                                                \
    QZ_HOLD_RESOLVE(d, sX, QZ_VX) QZ_HOLD_RESOLVE(d, sK, QZ_VK) QZ_HOLD_RESOLVE(d, sM, QZ_VM)
// Every step of one destination register.
#define QZ_DESTINATION(d)                                                                                     \
    case Load(d, sX): QZ_D = x; break;                                                                      \
    case Load(d, sK): QZ_D = QZ_VK(0); break;                                                               \
    case Load(d, sM): QZ_D = QZ_VM(0); break;                                                               \
    case Load(d, sO): QZ_D = QZ_O; break;                                                                   \
    case Store(d): *s->Out = QZ_D; break;                                                                   \
    QZ_ARITH(d, aAdd, +) QZ_ARITH(d, aSub, -) QZ_ARITH(d, aMul, *) QZ_ARITH(d, aDiv, /)                      \
    QZ_UNARY(d, uNeg, -) QZ_UNARY(d, uAbs, std::fabs) QZ_UNARY(d, uSqrt, SquareRoot)                         \
    QZ_UNARY(d, uSqr, Op::Square) QZ_UNARY(d, uCube, Op::Cube) QZ_UNARY(d, uFourth, Op::Fourth)             \
    QZ_COMPARE(d, cGreater) QZ_COMPARE(d, cGreaterEqual) QZ_COMPARE(d, cLessEqual) QZ_COMPARE(d, cLess)       \
    QZ_COMPARE(d, cNotEqual) QZ_COMPARE(d, cEqual)                                                            \
    case If(d): {                                                                                             \
        const Extended c = QZ_FETCH(0), y = QZ_FETCH(1), z = QZ_FETCH(2);                                     \
        Extended r;                                                                                           \
        if (!Op::TryIf(c, y, z, r)) goto invalid;                                                             \
        QZ_WATCH(y);                                                                                          \
        QZ_WATCH(z);                                                                                          \
        QZ_D = r;                                                                                             \
        break;                                                                                                \
    }                                                                                                         \
    case Max(d):                                                                                              \
    case Min(d): {                                                                                            \
        const Extended l = QZ_FETCH(0), r = QZ_FETCH(1);                                                      \
        QZ_OPERANDS(l, r);                                                                                 \
        QZ_D = s->Code == Max(d) ? Op::MaxValue(l, r) : Op::MinValue(l, r);                                   \
        break;                                                                                                \
    }                                                                                                         \
    QZ_SOURCES(QZ_CHOOSE1, d) QZ_SOURCES(QZ_MAX1, d) QZ_SOURCES(QZ_MIN1, d)                                  \
    QZ_UPAIR(d, uNeg, -) QZ_UPAIR(d, uAbs, std::fabs) QZ_UPAIR(d, uSqrt, SquareRoot) QZ_UPAIR(d, uSqr, Op::Square) \
    QZ_UPAIR(d, uCube, Op::Cube) QZ_UPAIR(d, uFourth, Op::Fourth)                                              \
    case MathCall(d):                                                                                         \
        QZ_WATCH(QZ_D);                                                                                       \
        QZ_D = s->Routine(QZ_D);                                                                              \
        break;                                                                                                \
    case CheckedCall(d):                                                                                      \
        /* a routine whose own faults show in its value: its arguments are watched */                         \
        QZ_WATCH(QZ_VM(0));                                                                                   \
        if (s->Source[0] > 1) QZ_WATCH(QZ_VM(1));                                                             \
        [[fallthrough]];                                                                                      \
    case Call(d):                                                                                             \
        if (int st = CallRoutine(s->Node, caught)) {                                                          \
            status = st;                                                                                      \
            return a;                                                                                         \
        }                                                                                                     \
        QZ_D = s->Node->Res;                                                                                  \
        break;                                                                                                \
    QZ_CHAIN_STEPS(d)

// The interpreter. The registers stay in the 80-bit unit from one step to
// the next: a switch keeps them there (a table of jump addresses would make
// the compiler store them at every step), and so does the absence of
// exception handling in the function it is inlined into, which is why faults
// end the run with a status instead. xValue is where x is read. Returns a;
// status tells whether the run went through. A watched run (Watch) also
// tells, by rsUnsure, where an infinite or not-a-number operand went into a
// step whose value need not show it; an unwatched one reports such a run as
// done (its caller reads the fault flags anyway).
//
// A build that instruments every step for the fuzzer (QZ_INTERPRET_CALLED)
// compiles the interpreter once, out of line in RunProgram.cpp
// (QZ_INTERPRET_BODY), with Watch as an argument: there, every copy of its
// switch costs minutes of compiling, and speed is not what such a build is
// for. The steps are the same either way.
#ifndef QZ_INTERPRET_CALLED
template <bool Watch>
[[gnu::always_inline]] inline Extended Interpret(const TRunStep* s, const TRunStep* end, const Extended* xValue,
                                                  int& status, std::exception_ptr& caught)
#else
Extended InterpretSteps(bool Watch, const TRunStep* s, const TRunStep* end, const Extended* xValue, int& status,
                        std::exception_ptr& caught);

template <bool Watch>
inline Extended Interpret(const TRunStep* s, const TRunStep* end, const Extended* xValue, int& status,
                          std::exception_ptr& caught)
{
    return InterpretSteps(Watch, s, end, xValue, status, caught);
}
#endif
#if !defined(QZ_INTERPRET_CALLED) || defined(QZ_INTERPRET_BODY)
#ifdef QZ_INTERPRET_CALLED
Extended InterpretSteps(bool Watch, const TRunStep* s, const TRunStep* end, const Extended* xValue, int& status,
                        std::exception_ptr& caught)
#endif
{
    namespace Op = R::Op;
    // The first step never reads a or b.
    Extended a = FreshZero(), b = FreshZero();
    const Extended x = *xValue;
    // The truth of the last comparison made for an "if" (its condition).
    bool t = false;
    // Whether a chain of "if"s holds its value in the other register.
    bool held = false;
    bool unsure = false;
    do {
        switch (s->Code) {
            QZ_SOURCES(QZ_TEST1, cGreater)
            QZ_SOURCES(QZ_TEST1, cGreaterEqual)
            QZ_SOURCES(QZ_TEST1, cLessEqual)
            QZ_SOURCES(QZ_TEST1, cLess)
            QZ_SOURCES(QZ_TEST1, cNotEqual)
            QZ_SOURCES(QZ_TEST1, cEqual)
#define QZ_D a
#define QZ_O b
            QZ_DESTINATION(0)
#undef QZ_D
#undef QZ_O
#define QZ_D b
#define QZ_O a
            QZ_DESTINATION(1)
#undef QZ_D
#undef QZ_O
        default: __builtin_unreachable();
        }
    } while (++s != end);
    status = Watch && unsure ? rsUnsure : rsDone;
    return a;
invalid:
    status = rsInvalidOp;
    return a;
}
#endif

#undef QZ_STEP_INLINE
#undef QZ_DESTINATION
#undef QZ_CHAIN_STEPS
#undef QZ_HOLD_RESOLVE
#undef QZ_HOLDTEST_F
#undef QZ_HOLDTEST_C
#undef QZ_HOLDTEST_L
#undef QZ_HOLDTEST1
#undef QZ_HOLD
#undef QZ_UPAIR
#undef QZ_UPAIR_OP
#undef QZ_UPAIR1
#undef QZ_LINEAR
#undef QZ_LINEAR_OP2
#undef QZ_LINEAR2
#undef QZ_LINEAR3
#undef QZ_LINEAR1
#undef QZ_CHAIN
#undef QZ_CHAIN2
#undef QZ_CHAIN1
#undef QZ_MIN1
#undef QZ_MAX1
#undef QZ_CHOOSE1
#undef QZ_TEST1
#undef QZ_SOURCES
#undef QZ_SOURCES_R
#undef QZ_SM
#undef QZ_SK
#undef QZ_SX
#undef QZ_SB
#undef QZ_SA
#undef QZ_COMPARE
#undef QZ_UNARY
#undef QZ_UNARY_OF
#undef QZ_ARITH
#undef QZ_FUSED
#undef QZ_FUSED2
#undef QZ_FUSED1
#undef QZ_PAIR
#undef QZ_PAIR1
#undef QZ_RIGHT
#undef QZ_LEFT
#undef QZ_FETCH
#undef QZ_DIVISOR
#undef QZ_OPERANDS
#undef QZ_OPERANDS_OF
#undef QZ_WATCH
#undef QZ_VM
#undef QZ_VK
#undef QZ_VX

// Where x is read when a program holds no variable in its register.
extern const Extended kNoRegister;

inline const Extended* RegisterSource(const TRunProgram& program)
{
    return program.Register() ? program.Register() : &kNoRegister;
}

}
