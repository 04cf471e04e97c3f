// Evaluation routines of the built-in words. Each reads the values that its
// node's arguments reference and writes the node's result; none allocates.
// The elementary functions are those of numeric/ExtendedMath.h, so every
// word gives the same bits on every processor.
// Invalid operation, division by zero and overflow are left in the
// floating-point flags for the caller to check at the end of an evaluation;
// a not-a-number operand of a comparison, max, min, a power or a rounding
// faults at once with EInvalidOp.
#pragma once
#include "parser/ParseClass.h"
#include <cstdint>

namespace ExprRoutines {

// Faults that the routines raise themselves (the evaluation reports a fault
// flag raised by an earlier step instead).
[[noreturn]] void FaultInvalidOp();
[[noreturn]] void FaultIntDivByZero();

// Nearest 64-bit integer, halves to even; NaN or out of range faults.
int64_t Round64(Extended x);

// Power with the negative-base rule of "^": a negative base with an exponent
// that is a fraction of odd denominator gives the real root.
Extended Power(Extended base, Extended exponent);
// The power without the negative-base rule: whole exponents up to 2^31 - 1
// in size by the integer power, others as e^(p ln b) (not-a-number for a
// negative base).
Extended PlainPower(Extended base, Extended exponent);
// Finds num/den equal to q by continued fraction; false when none is found.
bool ContinuedFraction(Extended q, Extended& num, Extended& den);
// base raised to a whole count, inverted when negative: within one ulp for
// every count (ExtendedMath::PowerInt); 0 to a negative count divides by zero.
Extended IntegerPower(Extended base, int64_t n);
// n! for n = round(x), 1 for n <= 1.
Extended Factorial(Extended x);
// Uniform pseudo-random numbers in [0, 1) and normal ones, from one
// process-wide generator that every new parser reseeds from the clock.
void SeedRandom();
void SeedRandom(uint64_t seed);
Extended UniformRandom();
Extended NormalRandom(Extended mean, Extended deviation);

// The routine a node runs: its word's routine, or a faster one that gives the
// same results where the node's arguments allow it (a literal whole exponent).
TExprFunc Specialize(const TExprNode& node);
void IntPowConst(TExprNode* n);
void IntPowSquare(TExprNode* n);
void IntPowCube(TExprNode* n);
void IntPowFourth(TExprNode* n);

void Factorial(TExprNode* n);
void Percent(TExprNode* n);
void Negate(TExprNode* n);
void UnaryPlus(TExprNode* n);
void Pow(TExprNode* n);
void IntPow(TExprNode* n);
void Multiply(TExprNode* n);
void Divide(TExprNode* n);
void IntDiv(TExprNode* n);
void IntMod(TExprNode* n);
void Add(TExprNode* n);
void Subtract(TExprNode* n);
void Greater(TExprNode* n);
void GreaterEqual(TExprNode* n);
void LessEqual(TExprNode* n);
void Less(TExprNode* n);
void NotEqual(TExprNode* n);
void Equal(TExprNode* n);
void Not(TExprNode* n);
void Or(TExprNode* n);
void And(TExprNode* n);
void Xor(TExprNode* n);

void Random(TExprNode* n);
void Exp(TExprNode* n);
void If(TExprNode* n);
void RandG(TExprNode* n);
void Sqr(TExprNode* n);
void Sqrt(TExprNode* n);
void Abs(TExprNode* n);
void Round(TExprNode* n);
void Trunc(TExprNode* n);
void Ln(TExprNode* n);
void Log10(TExprNode* n);
void LogN(TExprNode* n);
void Max(TExprNode* n);
void Min(TExprNode* n);
void Sin(TExprNode* n);
void Cos(TExprNode* n);
void Tan(TExprNode* n);
void ArcSin(TExprNode* n);
void ArcCos(TExprNode* n);
void ArcTan2(TExprNode* n);
void ArcTan(TExprNode* n);
void Sinh(TExprNode* n);
void Cosh(TExprNode* n);
void Tanh(TExprNode* n);
void ArcSinh(TExprNode* n);
void ArcCosh(TExprNode* n);
void ArcTanh(TExprNode* n);
void DegToRad(TExprNode* n);
void RadToDeg(TExprNode* n);

// The string routine of "pos": position (from 1) of a inside b, 0 if absent.
Extended StrPos(std::string_view a, std::string_view b);

}
