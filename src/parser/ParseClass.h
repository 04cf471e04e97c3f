// Words of the formula parser (numbers, constants, variables, operators,
// functions, brackets, the argument separator, string literals), the node of
// a compiled formula and the parser's word dictionary.
#pragma once
#include "parser/OObjects.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <string_view>

class TExprWord;

// One step of a compiled formula: applies a word's routine to the values its
// argument references point at and keeps the result in Res. Nodes of a run
// list never move, so references to their Res stay valid.
struct TExprNode;
using TExprFunc = void (*)(TExprNode*);

constexpr int MaxArg = 6;

struct TExprNode {
    TExprFunc ExprFunc = nullptr;   // the routine to run
    TExprNode* Next = nullptr;      // next node of the run list
    Extended* Args[MaxArg] = {};    // argument values: another node's Res or a value word's storage
    Extended Res = 0;               // this node's result
    TExprWord* ExprWord = nullptr;  // the word this node applies
    // The value word whose storage each argument reads (empty when the
    // argument is another node's result); used when a word is replaced.
    TExprWord* ArgWords[MaxArg] = {};
    // A whole number prepared at link time for a specialised routine.
    int64_t IntArg = 0;
};

// A string routine takes two texts and gives a number.
using TStringFunc = Extended (*)(std::string_view, std::string_view);

enum TResultType : int {
    rtNumeric = 0,
    rtBoolean = 1,
    rtString = 2,
    rtLeftBracket = 3,
    rtRightBracket = 4,
    rtComma = 5,
};

// The copy routine (Res := *Args[0]): the routine of every value word.
void ExprCopyValue(TExprNode* node);
// Calls the node's string function word and keeps its result.
void ExprStringCall(TExprNode* node);

// ASCII capitals A-Z lowered; every other byte kept.
std::string LowerAscii(std::string_view s);
// Compares two names without regard to ASCII case, bytes as unsigned.
int CompareNames(std::string_view a, std::string_view b);

class TExprWord {
public:
    TExprWord(std::string_view name, TExprFunc func);
    virtual ~TExprWord() = default;
    TExprWord(const TExprWord&) = delete;
    TExprWord& operator=(const TExprWord&) = delete;

    std::string Name;
    TExprFunc ExprFunc;

    virtual bool IsOperator() const { return false; }
    virtual std::string_view AsString() const { return {}; }
    virtual bool CanVary() const { return false; }
    virtual int ResultType() const { return rtNumeric; }
    virtual int NFunctionArg() const { return 0; }
    virtual std::string Description() const { return {}; }
    virtual Extended* AsPointer() { return nullptr; }

    // A value word is an operand: its routine is the copy routine.
    bool IsValueWord() const { return ExprFunc == &ExprCopyValue; }
};

class TExtendedConstant : public TExprWord {
public:
    // Value is the text read as a number (process-wide decimal separator);
    // an empty text gives not-a-number.
    TExtendedConstant(std::string_view name, std::string_view text);
    TExtendedConstant(std::string_view name, Extended value);
    Extended Value;
    Extended* AsPointer() override { return &Value; }
};

class TConstant : public TExtendedConstant {
public:
    TConstant(std::string_view name, Extended value, std::string description);
    std::string Description() const override { return FDescription; }

private:
    std::string FDescription;
};

// The constant that stands for a folded Boolean subexpression.
class TBooleanConstant : public TExtendedConstant {
public:
    using TExtendedConstant::TExtendedConstant;
    int ResultType() const override { return rtBoolean; }
};

// The word made for a name the parser does not know: not-a-number.
class TGeneratedVariable : public TExtendedConstant {
public:
    explicit TGeneratedVariable(std::string_view name);
    std::string_view AsString() const override { return FAsString; }
    bool CanVary() const override { return true; }
    int ResultType() const override { return FResultType; }

private:
    std::string FAsString;
    int FResultType = rtNumeric;
};

// A name bound to an Extended that the caller owns.
class TExtendedVariable : public TExprWord {
public:
    TExtendedVariable(std::string_view name, Extended* ref);
    bool CanVary() const override { return true; }
    Extended* AsPointer() override { return FRef; }

private:
    Extended* FRef;
};

// A string literal. It has no number of its own: read as a number (a literal
// standing where a number is expected) it is not-a-number.
class TStringConstant : public TExprWord {
public:
    explicit TStringConstant(std::string_view literal);
    std::string_view AsString() const override { return FValue; }
    int ResultType() const override { return rtString; }
    Extended* AsPointer() override { return &FNoNumber; }

private:
    std::string FValue;
    Extended FNoNumber;
};

class TLeftBracket : public TExprWord {
public:
    TLeftBracket() : TExprWord("(", nullptr) {}
    int ResultType() const override { return rtLeftBracket; }
};

class TRightBracket : public TExprWord {
public:
    TRightBracket() : TExprWord(")", nullptr) {}
    int ResultType() const override { return rtRightBracket; }
};

class TComma : public TExprWord {
public:
    explicit TComma(std::string_view separator) : TExprWord(separator, nullptr) {}
    int ResultType() const override { return rtComma; }
};

class TFunction : public TExprWord {
public:
    // A function: written with brackets, precedence 0.
    TFunction(std::string_view name, int nargs, TExprFunc func, std::string description);
    // An operator.
    TFunction(std::string_view name, int precedence, bool isOperator, int nargs, TExprFunc func);

    bool IsOperator() const override { return FIsOperator; }
    int NFunctionArg() const override { return FNFunctionArg; }
    std::string Description() const override { return FDescription; }
    int OperPrecedence;

private:
    bool FIsOperator;
    int FNFunctionArg;
    std::string FDescription;
};

// Never folded: its value changes between evaluations.
class TVaryingFunction : public TFunction {
public:
    using TFunction::TFunction;
    bool CanVary() const override { return true; }
};

// Comparisons and logical operators.
class TBooleanFunction : public TFunction {
public:
    using TFunction::TFunction;
    int ResultType() const override { return rtBoolean; }
};

// A string routine applied to the texts of up to two words.
class TSimpleStringFunction : public TFunction {
public:
    TSimpleStringFunction(std::string_view name, std::string description, TStringFunc func,
                          TExprWord* arg1, TExprWord* arg2);
    bool CanVary() const override;
    // Runs the string routine on the argument words' texts.
    Extended Call() const
    {
        return FStringFunc(FArg1 ? FArg1->AsString() : std::string_view(),
                           FArg2 ? FArg2->AsString() : std::string_view());
    }
    TStringFunc StringFunc() const { return FStringFunc; }

private:
    TStringFunc FStringFunc;
    TExprWord* FArg1;
    TExprWord* FArg2;
};

class TVaryingStringFunction : public TSimpleStringFunction {
public:
    using TSimpleStringFunction::TSimpleStringFunction;
    bool CanVary() const override { return true; }
};

// A comparison of two string literals.
class TLogicalStringOper : public TSimpleStringFunction {
public:
    TLogicalStringOper(std::string_view oper, TExprWord* arg1, TExprWord* arg2);
    int ResultType() const override { return rtBoolean; }
};

// The token list of one formula: references words owned elsewhere.
class TExprCollection : public TNoOwnerCollection<TExprWord> {
public:
    using TNoOwnerCollection<TExprWord>::TNoOwnerCollection;
};

// A parser's word dictionary, sorted by name without regard to case; owns
// its words.
class TExpressList : public TSortedCollection<TExprWord, std::string_view> {
public:
    using TSortedCollection<TExprWord, std::string_view>::TSortedCollection;
    int Compare(const std::string_view& key1, const std::string_view& key2) const override
    {
        return CompareNames(key1, key2);
    }
    std::string_view KeyOf(const TExprWord* item) const override { return item->Name; }
};
