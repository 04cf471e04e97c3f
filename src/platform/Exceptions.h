// The exception hierarchy of the program. Every failure is an exception
// derived from Exception, whose Message is the text shown to the user (UTF-8).
#pragma once
#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// Errors of the formula compiler and evaluator.
class EParserException : public Exception {
public:
    using Exception::Exception;
};

// A text that does not read as a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    // "'%s' is not a valid floating point value"
    static EConvertError InvalidFloat(const std::string& text);
    // "'%s' is not a valid integer value"
    static EConvertError InvalidInteger(const std::string& text);
};

// An index outside a list ("List index out of bounds (%d)").
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Failure of the compression library ("Error").
class ECompressionError : public Exception {
public:
    ECompressionError() : Exception("Error") {}
};

// Floating-point faults.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidArgument : public EMathError {
public:
    EInvalidArgument() : EMathError("Invalid argument") {}
    using EMathError::EMathError;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    using EMathError::EMathError;
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    using EMathError::EMathError;
};
class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("Floating point underflow") {}
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    using EMathError::EMathError;
};

// Integer faults.
class EIntError : public Exception {
public:
    using Exception::Exception;
};
class EDivByZero : public EIntError {
public:
    EDivByZero() : EIntError("Division by zero") {}
    using EIntError::EIntError;
};
class ERangeError : public EIntError {
public:
    ERangeError() : EIntError("Range check error") {}
    using EIntError::EIntError;
};
class EIntOverflow : public EIntError {
public:
    EIntOverflow() : EIntError("Integer overflow") {}
    using EIntError::EIntError;
};
