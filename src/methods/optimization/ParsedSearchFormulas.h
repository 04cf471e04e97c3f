// The formulas of a search compiled by the formula parser: the variables'
// trimmed names bound to the search's array of current values, the
// objective, the constraints and (exhaustive search) three range formulas
// per variable, each text cleaned by LimpaExpressao before it is added.
#pragma once
#include "methods/optimization/ConstrainedSearch.h"
#include "parser/ParseExpr.h"
#include <string>
#include <vector>

class ParsedSearchFormulas : public SearchFormulas {
public:
    // Binds names[k] to x[k]; `Optimize` on.
    ParsedSearchFormulas(const std::vector<std::string>& names, Extended* x);

    // Each compiles a cleaned text; a formula that does not compile throws the
    // parser's error.
    void SetObjective(const std::string& text);
    void AddConstraint(const std::string& text);
    // Variable j's three range texts (initial, final, step), in row order.
    void AddRanges(const std::string& initial, const std::string& final, const std::string& step);

    Extended Objective() override { return parser_.EvaluateExpression(objective_); }
    bool Constraint(int k) override { return parser_.EvaluateBoolean(constraints_[size_t(k)]); }
    Extended Range(int j, int part) override { return parser_.EvaluateExpression(ranges_[size_t(3 * j + part)]); }

    TExpressionParser& Parser() { return parser_; }
    int ObjectiveIndex() const { return objective_; }

private:
    TExpressionParser parser_;
    int objective_ = -1;
    std::vector<int> constraints_;
    std::vector<int> ranges_;
};
