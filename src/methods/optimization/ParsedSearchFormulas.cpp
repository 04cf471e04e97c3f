/*
 * Cleans formula texts and adds them to one parser, keeping what it returns for each. The parser
 * gets the addresses of the elements of x, so x needs one element per name and must outlive its
 * use.
 */
#include "methods/optimization/ParsedSearchFormulas.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"

ParsedSearchFormulas::ParsedSearchFormulas(const std::vector<std::string>& names, Extended* x)
{
    parser_.ClearExpressions();
    parser_.Optimize = true;
    for (size_t k = 0; k < names.size(); ++k) parser_.DefineVariable(names[k], &x[k]);
}

void ParsedSearchFormulas::SetObjective(const std::string& text)
{
    objective_ = parser_.AddExpression(LimpaExpressao(text));
}

void ParsedSearchFormulas::AddConstraint(const std::string& text)
{
    constraints_.push_back(parser_.AddExpression(LimpaExpressao(text)));
}

void ParsedSearchFormulas::AddRanges(const std::string& initial, const std::string& final, const std::string& step)
{
    // Each call appends three entries, so the third call fills 6, 7 and 8.
    ranges_.push_back(parser_.AddExpression(LimpaExpressao(initial)));
    ranges_.push_back(parser_.AddExpression(LimpaExpressao(final)));
    ranges_.push_back(parser_.AddExpression(LimpaExpressao(step)));
}
