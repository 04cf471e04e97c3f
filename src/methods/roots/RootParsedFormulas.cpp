#include "methods/roots/RootParsedFormulas.h"
#include "parser/ParseExpr.h"
#include "numeric/NumberFormat.h"
#include <stdexcept>

RootParsedFormulas::RootParsedFormulas()
    : f_{this, &indiceExpressao_}, df_{this, &indiceDerivada_}
{
}

RootParsedFormulas::~RootParsedFormulas() = default;

void RootParsedFormulas::Compile(const std::string& f, const std::string* df)
{
    expressao_ = LimpaExpressao(f);
    expressaoDerivada_ = df ? LimpaExpressao(*df) : std::string();
    indiceExpressao_ = indiceDerivada_ = -1;
    analisador_.reset();
    analisador_ = std::make_unique<TExpressionParser>();
    analisador_->Optimize = true;
    analisador_->DefineVariable("x", &x_);
    indiceExpressao_ = analisador_->AddExpression(expressao_);
    if (df) indiceDerivada_ = analisador_->AddExpression(expressaoDerivada_);
}

void RootParsedFormulas::Free()
{
    analisador_.reset();
    indiceExpressao_ = indiceDerivada_ = -1;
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
    if (!owner->analisador_) throw std::logic_error("RootParsedFormulas: nothing compiled");
    owner->x_ = x;
    return owner->analisador_->EvaluateExpression(*index);
}
