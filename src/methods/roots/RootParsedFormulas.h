// The formulas of a root window's run, compiled by the formula parser: the
// window's `Analisador`, `Expressao`, `IndiceExpressao` (and for Newton
// `ExpressaoDerivada`, `IndiceDerivada`), with "x" bound.
//
// A window keeps one of these for its life. Before a start pass it calls
// Compile(text of `funcao`[, text of `derivada`]) and hands every pass
// Formulas() in its RootPassInputs; FormClose calls Free(). Between clicks
// the parser stays, so a paused run goes on with the formulas of its start
// pass whatever the fields hold now.
#pragma once
#include "methods/roots/RootIteration.h"
#include <memory>
#include <string>

class TExpressionParser;

class RootParsedFormulas {
public:
    RootParsedFormulas();
    ~RootParsedFormulas();
    RootParsedFormulas(const RootParsedFormulas&) = delete;
    RootParsedFormulas& operator=(const RootParsedFormulas&) = delete;

    // Frees the old parser, makes a new one with `Optimize` on and "x" bound,
    // and adds LimpaExpressao(f), then LimpaExpressao(df) when df is given.
    // A formula that does not compile throws the parser's error.
    void Compile(const std::string& f, const std::string* df = nullptr);
    // Frees the parser.
    void Free();

    // f and f´ evaluated by the parser (not-a-number results and faults
    // raise as the parser raises them).
    RootFormulas Formulas();

    TExpressionParser* Analisador() const { return parser_.get(); }
    const std::string& Expressao() const { return expression_; }
    const std::string& ExpressaoDerivada() const { return derivativeExpression_; }
    int IndiceExpressao() const { return expressionIndex_; }
    int IndiceDerivada() const { return derivativeIndex_; }

private:
    struct Evaluation {
        RootParsedFormulas* owner;
        const int* index;
        Extended operator()(Extended x) const;
    };

    std::unique_ptr<TExpressionParser> parser_;
    Extended x_ = 0;  // the value bound to "x"
    std::string expression_, derivativeExpression_;
    int expressionIndex_ = -1, derivativeIndex_ = -1;
    Evaluation f_, df_;
};
