// The texts with which calculations re-raise arithmetic faults, and the
// text of a step that ran out of memory.
#pragma once
#include <exception>
#include <string>

// The eight fault texts, in table order.
enum class MathError {
    InvalidArgument, InvalidOp, Overflow, Underflow, ZeroDivide,
    DivByZero, RangeError, IntOverflow,
};
const std::string& MensagemErroMat(MathError kind);
// The fault text for an exception of one of the eight fault classes; null for
// any other exception.
const std::string* MensagemErroMat(const std::exception& e);
// The text of a step that found no memory for what it was asked to hold.
const std::string& OutOfMemoryMessage();
