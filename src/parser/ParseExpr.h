// The formula parser: compiles formula texts into run lists of nodes and
// evaluates them with variables bound to caller-owned Extendeds.
//
//   TExpressionParser p;
//   Extended x = 0;
//   p.DefineVariable("x", &x);
//   int f = p.AddExpression("sin(x)^2");
//   x = 1; Extended y = p.EvaluateExpression(f);
//
// Evaluation runs the prepared list: no allocation, no text handling.
#pragma once
#include "parser/OObjects.h"
#include "parser/ParseClass.h"
#include "parser/RunProgram.h"
#include <cstddef>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A compiled formula: its computing nodes in run order, in one block so that
// they never move, chained through Next, and the program that evaluates them.
struct TRunList {
    std::unique_ptr<TExprNode[]> Nodes;
    int Count = 0;
    TRunProgram Program;
    TExprNode* First() const { return Count ? &Nodes[0] : nullptr; }
    TExprNode* Last() const { return Count ? &Nodes[Count - 1] : nullptr; }
    // Chooses every node's routine from its word and arguments, chains the
    // nodes and prepares the program.
    void Prepare();
};

struct TTreeNode;
struct TTokenMap;

class TCustomExpressionParser {
public:
    TCustomExpressionParser();
    virtual ~TCustomExpressionParser();
    TCustomExpressionParser(const TCustomExpressionParser&) = delete;
    TCustomExpressionParser& operator=(const TCustomExpressionParser&) = delete;

    char HexChar = '$';
    std::string DecimalSeparator;  // one character (UTF-8), copied at creation
    std::string ArgSeparator;      // one character (UTF-8), copied at creation
    bool Optimize = true;
    TOCollection<TExprWord> ConstantsList{10};
    TExprNode* LastNode = nullptr;
    TExprNode* FirstNode = nullptr;
    TExpressList WordsList{30};

    // Puts new in place of old inside every compiled formula; the argument
    // counts must agree.
    virtual void ReplaceExprWord(TExprWord* oldWord, TExprWord* newWord);
    virtual void FillWordList() = 0;
    virtual std::string CurrentExpressionText() const = 0;
    virtual int AddExpression(const std::string& text);
    virtual void ClearExpressions();

    // Binds name to a caller-owned Extended, replacing a word of that name
    // also inside formulas compiled before.
    void DefineVariable(const std::string& name, Extended* ref);
    void DefineStringFunction(const std::string& name, const std::string& description, TStringFunc func);
    // Inserts word (taken over), replacing a word of the same name.
    void AddReplaceWord(TExprWord* word);
    // Replaces the word named name by word (taken over; may be null).
    void ReplaceFunction(const std::string& name, TExprWord* word);

    std::string FunctionDescription(const std::string& text) const;
    void ListFunctions(std::vector<std::string>& lines) const;

    // Runs a run list: not-a-number for an empty one.
    static Extended RunList(TExprNode* first);

protected:
    // Compiles text (the current formula) into a run list.
    TRunList Compile(const std::string& text);
    // Runs a list with the fault checks of an evaluation and its
    // not-a-number check.
    template <bool InlineRun>
    Extended RunChecked(const TRunList& list);
    // The checks of a run of list that gave v and status.
    Extended CheckedValue(const TRunList& list, Extended v, int status);
    // Raises "Valor não numérico" for the current formula.
    [[noreturn]] void NotANumber() const;
    // After a run that ended in a fault (status) or raised a fault flag
    // (flags): the value of a run from clear flags, or the fault.
    [[gnu::noinline]] Extended RunAgain(const TRunList& list, int status, int flags);
    [[noreturn]] void RaiseRunFault(int status);
    // The math or integer fault that a routine raised in the last run.
    std::exception_ptr FCaught;
    // The message head for the current formula, ending in CR LF.
    std::string MessageHead() const;
    [[noreturn]] void SyntaxError() const;
    void ReplaceInList(TRunList& list, TExprWord* oldWord, TExprWord* newWord);
    TExprWord* FindWord(std::string_view name) const;

    TRunList FCurrent;  // the run list of AddExpression in this base class

private:
    void Tokenize(const std::string& text, TExprCollection& tokens);
    void ReadTokens(const std::string& text, TExprCollection& tokens,
                    std::unordered_map<std::string, TExprWord*>& made);
    void CheckSyntax(TExprCollection& tokens);
    std::unique_ptr<TTreeNode> BuildTree(const TTokenMap& tokens, int lo, int hi, int depth);
    void BuildInto(std::unique_ptr<TTreeNode>& node, int slot, const TTokenMap& tokens, int lo, int hi,
                   int depth);
    void FoldConstants(std::unique_ptr<TTreeNode>& node);
    Extended RunSubtree(TTreeNode* node);
    TRunList LinkNodes(TTreeNode* root);

    // Removes a word made for an unknown name that holds name, so that a
    // built-in word can take the name; formulas that used it keep reading
    // not-a-number.
    void RetireGenerated(const std::string& name);

    // Where references to a replaced value word go when its replacement has
    // no value: a word that is not-a-number, owned here.
    std::unique_ptr<TExprWord> FNoValue;
};

struct TExpressionEntry {
    std::string Text;
    TRunList List;
};

class TExpressionParser : public TCustomExpressionParser {
public:
    TExpressionParser();
    ~TExpressionParser() override;

    // The formulas: read only outside the parser (evaluation keeps what it
    // needs of the formula evaluated last, see FRepeat).
    std::vector<TExpressionEntry> Expressions;
    int CurrentIndex = 0;

    void ReplaceExprWord(TExprWord* oldWord, TExprWord* newWord) override;
    void FillWordList() override;
    std::string CurrentExpressionText() const override;
    int AddExpression(const std::string& text) override;
    void ClearExpressions() override;

    Extended EvaluateExpression(int index);
    // Evaluates a formula for count values of one variable, as a table loop
    // would: for each k, *variable := values[k], then results[k] := what
    // EvaluateExpression(index) gives. When the evaluation for values[k]
    // fails, results[0..k-1] hold their values (later ones may have been
    // written too), *variable holds values[k], *done (when given) is k, and
    // the exception that EvaluateExpression would raise there is raised;
    // otherwise *done is count. The fault flags are read once per block of
    // values, and a block in which one is raised (or a routine faults) runs
    // again value by value. A formula with a random word runs value by value
    // throughout: running it twice would draw other numbers.
    void EvaluateBatch(int index, Extended* variable, const Extended* values, Extended* results, size_t count,
                       size_t* done = nullptr);
    bool EvaluateBoolean(int index);
    std::string EvaluateHex(int index);

private:
    // What evaluating formula Index again needs: its program's steps and
    // where x is read. It is set by an evaluation and forgotten by whatever
    // changes the formulas; CurrentIndex, FirstNode and LastNode hold that
    // formula's while CurrentIndex is Index, so evaluating it again reads
    // the list of formulas only when a check fails and writes nothing.
    // None is an index that CurrentIndex never holds.
    static constexpr int kNoRepeat = std::numeric_limits<int>::min();
    struct TRepeat {
        int Index = kNoRepeat;
        const TRunStep* Begin = nullptr;
        const TRunStep* End = nullptr;
        const Extended* X = nullptr;
        bool FaultsShow = false;
    };
    TRepeat FRepeat;
    void ForgetRepeat() { FRepeat.Index = kNoRepeat; }
};

// A parser whose operator spellings switch between the usual ones and C-like
// ones; created with the C-like spellings.
class TCStyleParser : public TExpressionParser {
public:
    TCStyleParser();
    bool CStyle = false;
    void FillWordList() override;
    void SetCStyle(bool on);
};
