/*
 * Builds the parser's words and supplies the routines that link them to nodes. Value words get
 * ExprCopyValue, which copies the number their storage holds, while string function words get
 * ExprStringCall, which goes back to the word for its texts. Names are stored in lower case and
 * compared by CompareNames, whose order the sorted dictionary relies on for its binary search.
 */
#include "parser/ParseClass.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include <limits>

namespace {
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// These compare bytes with regard to case, unlike CompareNames: 'a' is greater than 'B' here, but
// sorts before it as a name.
Extended StrEqual(std::string_view a, std::string_view b) { return a == b ? 1 : 0; }
Extended StrNotEqual(std::string_view a, std::string_view b) { return a != b ? 1 : 0; }
Extended StrGreater(std::string_view a, std::string_view b) { return a.compare(b) > 0 ? 1 : 0; }
Extended StrLess(std::string_view a, std::string_view b) { return a.compare(b) < 0 ? 1 : 0; }
Extended StrGreaterEqual(std::string_view a, std::string_view b) { return a.compare(b) >= 0 ? 1 : 0; }
Extended StrLessEqual(std::string_view a, std::string_view b) { return a.compare(b) <= 0 ? 1 : 0; }

// 1 when a equals one of the comma-separated items of b.
Extended StrIn(std::string_view a, std::string_view b)
{
    for (;;) {
        size_t comma = b.find(',');
        // Without a comma left, substr takes the whole rest, so the last item is compared before
        // the loop gives up. Blanks count: "b" is not found in "a, b".
        if (b.substr(0, comma) == a) return 1;
        if (comma == std::string_view::npos) return 0;
        b.remove_prefix(comma + 1);
    }
}

// The match is exact, so "IN" in capitals throws like an unknown operator.
TStringFunc StringCompareRoutine(std::string_view oper)
{
    if (oper == "=") return &StrEqual;
    if (oper == "<>") return &StrNotEqual;
    if (oper == ">") return &StrGreater;
    if (oper == "<") return &StrLess;
    if (oper == ">=") return &StrGreaterEqual;
    if (oper == "<=") return &StrLessEqual;
    if (oper == "in") return &StrIn;
    throw EParserException(std::string(oper) + " não é um operando literal válido");
}
}

// The address of this routine is also the mark that IsValueWord tests, so a word with another
// routine is no longer taken as an operand.
void ExprCopyValue(TExprNode* node)
{
    node->Res = *node->Args[0];
}

void ExprStringCall(TExprNode* node)
{
    // The cast is unchecked, so this routine may only be set on TSimpleStringFunction words.
    node->Res = static_cast<const TSimpleStringFunction*>(node->ExprWord)->Call();
}

std::string LowerAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

int CompareNames(std::string_view a, std::string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Folding to capitals decides where bytes between 'Z' and 'a' sort: '_' comes after every
        // letter.
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

TExprWord::TExprWord(std::string_view name, TExprFunc func) : Name(LowerAscii(name)), ExprFunc(func) {}

TExtendedConstant::TExtendedConstant(std::string_view name, std::string_view text)
    : TExprWord(name, &ExprCopyValue), Value(text.empty() ? kNaN : StrToFloat(std::string(text)))
{
}

TExtendedConstant::TExtendedConstant(std::string_view name, Extended value)
    : TExprWord(name, &ExprCopyValue), Value(value)
{
}

TConstant::TConstant(std::string_view name, Extended value, std::string description)
    : TExtendedConstant(name, value), FDescription(std::move(description))
{
}

TGeneratedVariable::TGeneratedVariable(std::string_view name) : TExtendedConstant(name, kNaN) {}

TExtendedVariable::TExtendedVariable(std::string_view name, Extended* ref)
    : TExprWord(name, &ExprCopyValue), FRef(ref)
{
}

// Name holds the literal in lower case with its quotes; FValue keeps the case and loses the
// quotes, but only when both are present.
TStringConstant::TStringConstant(std::string_view literal)
    : TExprWord(literal, &ExprCopyValue), FNoNumber(kNaN)
{
    if (literal.size() >= 2 && literal.front() == '\'' && literal.back() == '\'')
        FValue = std::string(literal.substr(1, literal.size() - 2));
    else
        FValue = std::string(literal);
}

TFunction::TFunction(std::string_view name, int nargs, TExprFunc func, std::string description)
    : TExprWord(name, func), OperPrecedence(0), FIsOperator(false), FNFunctionArg(nargs),
      FDescription(std::move(description))
{
    // A node has MaxArg argument slots, so 6 arguments pass and 7 throw.
    if (nargs > MaxArg) throw EParserException("Muitos argumentos na função");
}

TFunction::TFunction(std::string_view name, int precedence, bool isOperator, int nargs, TExprFunc func)
    : TExprWord(name, func), OperPrecedence(precedence), FIsOperator(isOperator), FNFunctionArg(nargs)
{
    if (nargs > MaxArg) throw EParserException("Muitos argumentos na função");
}

// The argument count is 0 because the texts come from the two words, not from node arguments. The
// words are not owned and must outlive this one.
TSimpleStringFunction::TSimpleStringFunction(std::string_view name, std::string description,
                                             TStringFunc func, TExprWord* arg1, TExprWord* arg2)
    : TFunction(name, 0, &ExprStringCall, std::move(description)), FStringFunc(func), FArg1(arg1),
      FArg2(arg2)
{
}

bool TSimpleStringFunction::CanVary() const
{
    // A null argument counts as fixed.
    return (FArg1 && FArg1->CanVary()) || (FArg2 && FArg2->CanVary());
}

TLogicalStringOper::TLogicalStringOper(std::string_view oper, TExprWord* arg1, TExprWord* arg2)
    : TSimpleStringFunction(oper, std::string(), StringCompareRoutine(oper), arg1, arg2)
{
}
