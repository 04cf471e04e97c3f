/*
 * Compiles formula texts against one shared variable and hands them out as callables. These point
 * back to this object and its index fields, so they follow a later Compile and throw after Free.
 */
#include "methods/roots/RootParsedFormulas.h"
#include "parser/ParseExpr.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include <stdexcept>

RootParsedFormulas::RootParsedFormulas()
    : f_{this, &expressionIndex_}, df_{this, &derivativeIndex_}
{
}

RootParsedFormulas::~RootParsedFormulas() = default;

void RootParsedFormulas::Compile(const std::string& f, const std::string* df)
{
    expression_ = LimpaExpressao(f);
    derivativeExpression_ = df ? LimpaExpressao(*df) : std::string();
    // Cleared before the parser goes, so a throw from AddExpression leaves no index that belongs
    // to the old parser.
    expressionIndex_ = derivativeIndex_ = -1;
    parser_.reset();
    parser_ = std::make_unique<TExpressionParser>();
    parser_->Optimize = true;
    parser_->DefineVariable("x", &x_);
    expressionIndex_ = parser_->AddExpression(expression_);
    if (df) derivativeIndex_ = parser_->AddExpression(derivativeExpression_);
}

void RootParsedFormulas::Free()
{
    parser_.reset();
    expressionIndex_ = derivativeIndex_ = -1;
}

RootFormulas RootParsedFormulas::Formulas()
{
    RootFormulas r;
    r.f = f_;
    r.df = df_;
    return r;
}

Extended RootParsedFormulas::Evaluation::operator()(Extended x) const
{
    if (!owner->parser_) throw std::logic_error("RootParsedFormulas: nothing compiled");
    // The parser reads x through the address bound in Compile, so it must be stored before
    // evaluating.
    owner->x_ = x;
    return owner->parser_->EvaluateExpression(*index);
}
