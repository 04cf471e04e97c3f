// Shared helpers of the parser tests: a parser with the variables x and y
// bound, under the Brazilian separators.
#pragma once
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <typeinfo>

inline const std::string kHead = "Erro na expressão matemática: \r\nNa Expressão:";
inline const std::string kSyntaxHead = "Erro na expressão matemática: \r\nErro de sintaxe na expressão: ";

// The message a formula's compiler or evaluation error carries.
inline std::string Detail(const std::string& formula, const std::string& detail)
{
    return kHead + formula + "\r\n" + detail;
}

// The class of the exception raised, or "none".
template <class F>
std::string RaisedBy(F&& f)
{
    try {
        f();
    } catch (const EParserException&) {
        return "EParserException";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EZeroDivide&) {
        return "EZeroDivide";
    } catch (const EOverflow&) {
        return "EOverflow";
    } catch (const EDivByZero&) {
        return "EDivByZero";
    } catch (const EConvertError&) {
        return "EConvertError";
    } catch (const Exception&) {
        return "Exception";
    }
    return "none";
}


class ParserTest : public ::testing::Test {
protected:
    SeparatorScope separators{",", "."};
    TExpressionParser p;
    Extended x = 0, y = 0;

    ParserTest()
    {
        p.DefineVariable("x", &x);
        p.DefineVariable("y", &y);
    }

    Extended Value(const std::string& formula) { return p.EvaluateExpression(p.AddExpression(formula)); }

    // The message of the exception that adding and evaluating the formula
    // raises, or "" when none is raised.
    std::string Error(const std::string& formula)
    {
        try {
            Value(formula);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    template <class F>
    static std::string Raised(F&& f)
    {
        return RaisedBy(std::forward<F>(f));
    }

    std::string FaultOf(const std::string& formula)
    {
        return Raised([&] { Value(formula); });
    }

    // Names of the words that the run list of a formula applies, in run order.
    std::string Words(const std::string& formula)
    {
        int k = p.AddExpression(formula);
        std::string r;
        for (TExprNode* n = p.Expressions[static_cast<size_t>(k)].List.First(); n; n = n->Next) {
            if (!r.empty()) r += ' ';
            r += n->ExprWord->Name.empty() ? "#" : n->ExprWord->Name;
        }
        return r;
    }
};
