// A formula of one variable compiled by its own parser, called as a function:
// the argument is stored in the variable bound under "x" and the compiled
// formula is evaluated. A FunctionRef (numeric/FunctionRef.h) can refer to it,
// so kernels take it like any other function. Evaluation faults and the
// parser's own errors ("Valor não numérico") raise as the parser raises them.
#pragma once
#include "parser/ParseExpr.h"
#include "platform/Extended.h"
#include <string>

class ParsedFunction {
public:
    // Compiles `text` as it is given (the caller cleans it first, with
    // LimpaExpressao or by removing blanks); `Optimize` on. A formula that does
    // not compile throws the parser's error.
    explicit ParsedFunction(const std::string& text, const char* variable = "x")
    {
        parser_.Optimize = true;
        parser_.DefineVariable(variable, &x_);
        index_ = parser_.AddExpression(text);
    }
    ParsedFunction(const ParsedFunction&) = delete;
    ParsedFunction& operator=(const ParsedFunction&) = delete;

    Extended operator()(Extended x)
    {
        x_ = x;
        return parser_.EvaluateExpression(index_);
    }

    TExpressionParser& Parser() { return parser_; }
    int Index() const { return index_; }

private:
    TExpressionParser parser_;
    Extended x_ = 0;
    int index_ = -1;
};
