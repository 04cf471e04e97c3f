/*
 * Turns formula text into runnable node lists and evaluates them with floating-point fault checks.
 * Compile lower-cases the text, Tokenize cuts it into words, CheckSyntax tests and rewrites the
 * word sequence, BuildTree arranges it by precedence, FoldConstants computes constant parts, and
 * LinkNodes lays the tree out as an array with operands first. Trees and nodes share words by
 * plain pointer; WordsList and ConstantsList hold them, so a word being swapped is replaced in the
 * formulas before it is freed. Evaluation runs a list's program and, where the value or the fault
 * flags leave doubt, runs it again from clear flags.
 */
#include "parser/ParseExpr.h"
#include "parser/ExprRoutines.h"
#include "numeric/ExtendedMath.h"
#include "parser/RunInterpret.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <cfenv>
#include <cmath>
#include <limits>
#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace R = ExprRoutines;

// A tree node of the compiler: a word and its argument subtrees.
struct TTreeNode {
    // Not owned: the words are held by WordsList or ConstantsList and outlive the tree, which
    // Compile drops once the nodes are linked.
    TExprWord* Word = nullptr;
    Extended* Value = nullptr;  // storage of a value word
    std::unique_ptr<TTreeNode> Sub[MaxArg];
    // One more than the tallest subtree, set by Finish; a leaf keeps 1. BuildTree compares it with
    // kMaxDepth.
    int Height = 1;
    // Set by MarkVarying, which has to run before FoldConstants: left at false, a subtree holding
    // a variable would be folded into a constant.
    bool Varies = false;
};

namespace {
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
// Deeper nesting than this is refused, so that the recursive passes of the
// compiler stay within the stack.
constexpr int kMaxDepth = 4000;

const char* const kHead = "Erro na expressão matemática: \r\nNa Expressão:";

// Underflow and inexact results are not in the mask, so a tiny or rounded value does not count as
// a fault.
constexpr int kFaultMask = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The raised fault flags, read without a library call where the machine
// allows it: the 80-bit unit's, and those of the SSE unit when sse is set
// (only routines of words may compute there; the program's own arithmetic is
// all done in 80 bits).
inline int RaisedFaults(bool sse)
{
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned short sw;
    __asm__ volatile("fnstsw %0" : "=a"(sw)::"memory");
    int f = sw;
    if (sse) {
        unsigned int mxcsr;
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
        f |= static_cast<int>(mxcsr);
    }
    // On x86 the fault bits of the x87 status word and of MXCSR sit at the same positions as the
    // FE_ constants, so the two can be joined with OR and cut down by one mask.
    return f & kFaultMask;
#else
    (void)sse;
    return std::fetestexcept(kFaultMask);
#endif
}

bool IsLeftBracket(const TExprWord* w) { return w->ResultType() == rtLeftBracket; }
bool IsRightBracket(const TExprWord* w) { return w->ResultType() == rtRightBracket; }
bool IsComma(const TExprWord* w) { return w->ResultType() == rtComma; }
bool IsStringLiteral(const TExprWord* w) { return w->ResultType() == rtString; }
bool IsGenerated(const TExprWord* w) { return typeid(*w) == typeid(TGeneratedVariable); }
bool IsNumberLiteral(const TExprWord* w) { return typeid(*w) == typeid(TExtendedConstant); }
bool IsPlainFunction(const TExprWord* w) { return typeid(*w) == typeid(TFunction) && !w->IsOperator(); }
// typeid asks for the exact class, so operators made as TBooleanFunction, such as ">" and "and",
// are not plain operators here. CheckSyntax depends on that difference.
bool IsPlainOperator(const TExprWord* w) { return typeid(*w) == typeid(TFunction) && w->IsOperator(); }

// A larger number binds more loosely: "^" has 3, "*" has 30 and "+" has 40. A word that is not a
// TFunction counts as 0, below the operators' numbers, so it does not end an operator's right
// operand in BuildTree.
int Precedence(const TExprWord* w)
{
    auto f = dynamic_cast<const TFunction*>(w);
    return f ? f->OperPrecedence : 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Capitals are missing because Compile lower-cases the text before it is read.
bool IsNameChar(char c) { return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// An empty separator matches nowhere; if it matched, ReadTokens could take a token of no length
// and never move on. pos may equal s.size(), but beyond that compare throws std::out_of_range.
bool StartsWithAt(const std::string& s, size_t pos, const std::string& what)
{
    return !what.empty() && s.compare(pos, what.size(), what) == 0;
}

std::string_view TrimControl(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Length of the UTF-8 character that starts at s[pos] (1 for a stray byte).
size_t CharLength(const std::string& s, size_t pos)
{
    size_t n = 1;
    if (static_cast<unsigned char>(s[pos]) >= 0xC0)
        while (pos + n < s.size() && (static_cast<unsigned char>(s[pos + n]) & 0xC0) == 0x80 && n < 4) ++n;
    return n;
}

}

// The token list of a formula with what the tree builder asks of it, found
// in one pass each, so that building costs time in proportion to the
// formula's length however deep it nests: where each bracket closes, and for
// each position the next word taking arguments and the next separator at the
// same bracket depth.
struct TTokenMap {
    const TExprCollection& Tokens;
    std::vector<int> Close;      // for a "(": the ")" that closes it, or -1
    std::vector<int> NextOper;   // first position from here at this depth of a word taking arguments
    std::vector<int> NextComma;  // first position from here at this depth of a separator

    explicit TTokenMap(const TExprCollection& tokens) : Tokens(tokens)
    {
        const int n = tokens.Count();
        Close.assign(static_cast<size_t>(n), -1);
        NextOper.assign(static_cast<size_t>(n) + 1, n);
        NextComma.assign(static_cast<size_t>(n) + 1, n);
        // depth[i]: "(" minus ")" before position i, offset by n to stay positive.
        std::vector<int> depth(static_cast<size_t>(n) + 1), open;
        depth[0] = n;
        for (int i = 0; i < n; ++i) {
            const TExprWord* w = tokens[i];
            depth[static_cast<size_t>(i) + 1] = depth[static_cast<size_t>(i)];
            if (IsLeftBracket(w)) {
                ++depth[static_cast<size_t>(i) + 1];
                open.push_back(i);
            } else if (IsRightBracket(w)) {
                --depth[static_cast<size_t>(i) + 1];
                // A ")" with nothing open is passed over, and a "(" that is never closed keeps its
                // -1 in Close.
                if (!open.empty()) {
                    Close[static_cast<size_t>(open.back())] = i;
                    open.pop_back();
                }
            }
        }
        // One slot for each possible depth: n brackets can move it from n down to 0 or up to 2n.
        std::vector<int> oper(2 * static_cast<size_t>(n) + 1, n), comma(2 * static_cast<size_t>(n) + 1, n);
        // Going from right to left, oper[d] and comma[d] hold the nearest such word seen so far at
        // depth d, so each position just copies its answer. A "(" counts at the depth outside it,
        // a ")" at the depth inside.
        for (int i = n - 1; i >= 0; --i) {
            const TExprWord* w = tokens[i];
            const size_t d = static_cast<size_t>(depth[static_cast<size_t>(i)]);
            if (w->NFunctionArg() > 0) oper[d] = i;
            if (IsComma(w)) comma[d] = i;
            NextOper[static_cast<size_t>(i)] = oper[d];
            NextComma[static_cast<size_t>(i)] = comma[d];
        }
    }

    TExprWord* operator[](int i) const { return Tokens[i]; }

    // Index of the bracket below hi that closes the one at open, or -1.
    int MatchingBracket(int open, int hi) const
    {
        int c = Close[static_cast<size_t>(open)];
        return c < hi ? c : -1;
    }

    // First position at or after s (below hi) of a word taking arguments at
    // the bracket depth of s, or -1.
    int NextOperator(int s, int hi) const
    {
        if (s >= hi) return -1;
        // The table may point into a later bracket group of equal depth, which the comparison with
        // hi rules out. In (1)*(2+3) the entry for the first 1 is the "+" at index 6, but with hi
        // at 2 the answer is -1.
        int k = NextOper[static_cast<size_t>(s)];
        return k < hi ? k : -1;
    }

    // First separator at or after s (below hi) at the bracket depth of s, or -1.
    int NextSeparator(int s, int hi) const
    {
        if (s >= hi) return -1;
        int k = NextComma[static_cast<size_t>(s)];
        return k < hi ? k : -1;
    }
};

namespace {

void Finish(TTreeNode* node)
{
    int h = 0;
    for (auto& sub : node->Sub)
        if (sub && sub->Height > h) h = sub->Height;
    node->Height = h + 1;
}

// A missing operand leaves a null slot, as the right one in "2*". FoldConstants and LinkInto
// follow the slots without testing them, so Compile calls this first.
bool CheckArguments(const TTreeNode* node)
{
    int n = node->Word->NFunctionArg();
    for (int i = 0; i < n; ++i)
        if (!node->Sub[i] || !CheckArguments(node->Sub[i].get())) return false;
    return true;
}

bool MarkVarying(TTreeNode* node)
{
    bool v = node->Word->CanVary();
    // The loop goes on after the first varying subtree, since the others need their own mark for
    // FoldConstants.
    for (auto& sub : node->Sub)
        if (sub && MarkVarying(sub.get())) v = true;
    node->Varies = v;
    return v;
}

// Gives the number of nodes that LinkInto will fill, so both have to agree that a value word takes
// no node.
int CountComputing(const TTreeNode* node)
{
    if (node->Word->IsValueWord()) return 0;
    int n = 1;
    for (int i = 0; i < node->Word->NFunctionArg(); ++i) n += CountComputing(node->Sub[i].get());
    return n;
}

struct TLinkResult {
    Extended* Ref;
    TExprWord* Word;
};

// Places nodes in post-order, operands before the word that uses them and the root last, so one
// forward walk computes the formula. For a+b*c the product is node 0 and the sum node 1, whose
// Args[1] points at the Res of node 0. Those pointers need the array to stay where it is.
TLinkResult LinkInto(TTreeNode* node, TRunList& list)
{
    TExprWord* w = node->Word;
    if (w->IsValueWord()) return {node->Value, w};
    int n = w->NFunctionArg();
    TLinkResult args[MaxArg];
    for (int i = 0; i < n; ++i) args[i] = LinkInto(node->Sub[i].get(), list);
    TExprNode& e = list.Nodes[list.Count];
    ++list.Count;
    e.ExprWord = w;
    for (int i = 0; i < n; ++i) {
        e.Args[i] = args[i].Ref;
        e.ArgWords[i] = args[i].Word;
    }
    // The null word marks an argument that is another node's result. ReplaceInList compares words
    // and so leaves such arguments alone.
    return {&e.Res, nullptr};
}
}

// Has to run again whenever a node's word or arguments change, since the chosen routines and the
// program are both derived from the nodes.
void TRunList::Prepare()
{
    for (int i = 0; i < Count; ++i) {
        TExprNode& n = Nodes[i];
        n.ExprFunc = R::Specialize(n);
        n.Next = i + 1 < Count ? &Nodes[i + 1] : nullptr;
    }
    Program.Build(Nodes.get(), Count);
}

// ---------------------------------------------------------------------------
// TCustomExpressionParser

TCustomExpressionParser::TCustomExpressionParser()
    : DecimalSeparator(FirstUtf8Char(FormatSettings().DecimalSeparator)),
      ArgSeparator(FirstUtf8Char(FormatSettings().ListSeparator)),
      FNoValue(std::make_unique<TGeneratedVariable>(""))
{
    if (DecimalSeparator.empty()) DecimalSeparator = ",";
    if (ArgSeparator.empty()) ArgSeparator = ";";
}

TCustomExpressionParser::~TCustomExpressionParser() = default;

std::string TCustomExpressionParser::MessageHead() const
{
    return kHead + CurrentExpressionText() + "\r\n";
}

// Throws on each call. BuildTree counts on it not returning, for instance before it would index
// tokens with -1.
void TCustomExpressionParser::SyntaxError() const
{
    throw EParserException("Erro na expressão matemática: \r\nErro de sintaxe na expressão: " +
                           CurrentExpressionText());
}

TExprWord* TCustomExpressionParser::FindWord(std::string_view name) const
{
    int index;
    return WordsList.Search(name, index) ? WordsList[index] : nullptr;
}

// Follows the Next links that Prepare set in array order. The last node is the root, so its Res is
// the value of the formula. Fault flags are not looked at here.
Extended TCustomExpressionParser::RunList(TExprNode* first)
{
    if (!first) return kNaN;
    TExprNode* n = first;
    for (;;) {
        n->ExprFunc(n);
        if (!n->Next) return n->Res;
        n = n->Next;
    }
}

[[noreturn]] void TCustomExpressionParser::NotANumber() const
{
    throw EParserException(MessageHead() + "Valor não numérico");
}

[[noreturn]] void TCustomExpressionParser::RaiseRunFault(int status)
{
    if (status == RunSteps::rsCaught) {
        // Moved out and cleared before the rethrow, so that the stored exception does not linger
        // in the parser.
        std::exception_ptr caught = std::move(FCaught);
        FCaught = nullptr;
        std::rethrow_exception(caught);
    }
    R::FaultInvalidOp();
}

Extended TCustomExpressionParser::RunAgain(const TRunList& list, int status, int flags)
{
    // A run that faulted with no flag raised reports its fault. Otherwise the
    // flag is either left over from earlier work, and then a run from clear
    // flags decides, or raised by the list itself, and then that run raises
    // it again: a fault flag raised before a fault of a word in the same run
    // is the fault reported.
    if (!flags) RaiseRunFault(status);
    ClearFloatFaults();
    const TRunProgram& program = list.Program;
    // The value of this second run is the one returned. The words are called once more for it, so
    // a formula using random draws new numbers.
    const Extended v = program.Run(status, FCaught);
    if (int f = RaisedFaults(program.CallsRoutines())) RaiseFloatFault(f);
    if (status != RunSteps::rsDone) RaiseRunFault(status);
    return v;
}

[[gnu::always_inline]] inline Extended TCustomExpressionParser::CheckedValue(const TRunList& list, Extended v,
                                                                             int status)
{
    // A run that went through but met an infinity or NaN is left to the flags.
    if (status == RunSteps::rsUnsure) status = RunSteps::rsDone;
    const int flags = RaisedFaults(list.Program.CallsRoutines());
    // The OR works as a test only while rsDone is zero: a finished run without flags then skips
    // the second run.
    if (status | flags) v = RunAgain(list, status, flags);
    // Only NaN differs from itself. An infinity that raised no flag passes this test and is
    // returned.
    if (v != v) NotANumber();
    return v;
}

template <bool InlineRun>
[[gnu::always_inline]] inline Extended TCustomExpressionParser::RunChecked(const TRunList& list)
{
    // The fault flags are not cleared up front (reading them costs less than
    // clearing them); a flag found raised makes the list run again after
    // clearing them. The hot path (EvaluateExpression) has the interpreter
    // inline; the others call it.
    const TRunProgram& program = list.Program;
    if (program.Empty()) NotANumber();
    int status;
    Extended v = InlineRun ? RunSteps::Interpret<true>(program.Begin(), program.End(),
                                                       RunSteps::RegisterSource(program), status, FCaught)
                           : program.Run(status, FCaught, true);
    // Where faults show in the value, a finite value needs no flag read (a
    // slow instruction); the flags decide otherwise.
    if (program.FaultsShowInValue() && status == RunSteps::rsDone && RunSteps::IsOrdinary(v)) return v;
    return CheckedValue(list, v, status);
}

int TCustomExpressionParser::AddExpression(const std::string& text)
{
    // If Compile throws, nothing has been assigned yet, so the former formula and its node
    // pointers stay in place. The index returned is 0 because this class holds a single formula.
    FCurrent = Compile(text);
    FirstNode = FCurrent.First();
    LastNode = FCurrent.Last();
    return 0;
}

void TCustomExpressionParser::ClearExpressions()
{
    FCurrent = TRunList();
    FirstNode = LastNode = nullptr;
}

// Matches words by address, both as the word of a node and as an argument. A word whose subtree
// FoldConstants turned into a constant no longer occurs in the list, so that part keeps the value
// it was compiled with.
void TCustomExpressionParser::ReplaceInList(TRunList& list, TExprWord* oldWord, TExprWord* newWord)
{
    Extended* newRef = newWord->IsValueWord() ? newWord->AsPointer() : nullptr;
    // A computing word offers no storage for an argument to point at, so arguments that named the
    // old word are directed to FNoValue in that case.
    TExprWord* target = newRef ? newWord : FNoValue.get();
    Extended* targetRef = newRef ? newRef : FNoValue->AsPointer();
    bool changed = false;
    for (int k = 0; k < list.Count; ++k) {
        TExprNode* n = &list.Nodes[k];
        if (n->ExprWord == oldWord) {
            changed = true;
            n->ExprWord = newWord;
            // Provisional, because Prepare below lets Specialize choose the routine again from the
            // updated node.
            n->ExprFunc = newWord->ExprFunc;
            if (newRef && !oldWord->IsValueWord()) {
                // A computing word replaced by a value: the node copies it.
                n->Args[0] = newRef;
                n->ArgWords[0] = newWord;
            }
        }
        for (int i = 0; i < MaxArg; ++i) {
            if (n->ArgWords[i] != oldWord) continue;
            n->Args[i] = targetRef;
            n->ArgWords[i] = target;
            changed = true;
        }
    }
    // The routines and the program still describe the old word until they are rebuilt; an
    // untouched list is spared the work.
    if (changed) list.Prepare();
}

void TCustomExpressionParser::ReplaceExprWord(TExprWord* oldWord, TExprWord* newWord)
{
    // Tested before anything changes: the argument slots of a node were filled for the old word's
    // count, and a word with another count would not fit them.
    if (oldWord->NFunctionArg() != newWord->NFunctionArg())
        throw Exception(MessageHead() + "Não pode substituir variável/funcão, número de argumentos diferentes");
    ReplaceInList(FCurrent, oldWord, newWord);
    FirstNode = FCurrent.First();
}

// Takes ownership of word at once. If ReplaceExprWord throws over a different argument count, the
// new word is freed and the old one stays in force. The formulas are redirected before AtFree
// because their nodes hold plain pointers to the old word.
void TCustomExpressionParser::AddReplaceWord(TExprWord* word)
{
    std::unique_ptr<TExprWord> owned(word);
    int index;
    if (WordsList.Search(word->Name, index)) {
        ReplaceExprWord(WordsList[index], word);
        WordsList.AtFree(index);
    }
    if (WordsList.Insert(word)) owned.release();
}

// The new word may bear another name than the one it replaces, which is how SetCStyle renames
// operators. With a null word the entry is removed and nothing is inserted.
void TCustomExpressionParser::ReplaceFunction(const std::string& name, TExprWord* word)
{
    std::unique_ptr<TExprWord> owned(word);
    int index;
    if (WordsList.Search(name, index)) {
        if (word) ReplaceExprWord(WordsList[index], word);
        WordsList.AtFree(index);
    }
    if (!word) return;
    // A formula may have used the new name before it was defined, which left a generated variable
    // under it. That entry has to go, or the name would be taken when the word is inserted.
    RetireGenerated(word->Name);
    // Formulas may already use the new word; if its name is taken it still
    // lives on among the constants.
    if (WordsList.Insert(word)) owned.release();
    else ConstantsList.Add(owned.release());
}

// Acts only on words that were made up for unknown names; a word defined by the program under this
// name stays. Formulas that used the variable point at FNoValue's storage afterwards.
void TCustomExpressionParser::RetireGenerated(const std::string& name)
{
    int index;
    if (!WordsList.Search(name, index)) return;
    TExprWord* old = WordsList[index];
    if (!IsGenerated(old)) return;
    ReplaceExprWord(old, FNoValue.get());
    WordsList.AtFree(index);
}

void TCustomExpressionParser::DefineVariable(const std::string& name, Extended* ref)
{
    AddReplaceWord(new TExtendedVariable(name, ref));
}

void TCustomExpressionParser::DefineStringFunction(const std::string& name, const std::string& description,
                                                   TStringFunc func)
{
    // The two null arguments mean that no literals are bound yet. CheckSyntax makes a copy
    // carrying its literals for each use in a formula.
    AddReplaceWord(new TSimpleStringFunction(name, description, func, nullptr, nullptr));
}

// Accepts a bare name or a call: "sin(x)" is looked up as "sin". Without a "(" find gives npos and
// substr takes the whole text. An unknown name gives an empty string.
std::string TCustomExpressionParser::FunctionDescription(const std::string& text) const
{
    size_t p = text.find('(');
    TExprWord* w = FindWord(std::string_view(text).substr(0, p));
    return w ? w->Description() : std::string();
}

void TCustomExpressionParser::ListFunctions(std::vector<std::string>& lines) const
{
    for (int i = 0; i < WordsList.Count(); ++i) {
        const TExprWord* w = WordsList[i];
        if (w->Description().empty()) continue;
        std::string line = w->Name;
        int n = w->NFunctionArg();
        if (n > 0) {
            line += '(';
            // Writes one separator fewer than there are arguments: with ";" as separator the three
            // arguments of "if" show as "if(;;)".
            for (int k = 1; k < n; ++k) line += ArgSeparator;
            line += ')';
        }
        lines.push_back(std::move(line));
    }
}

// ---------------------------------------------------------------------------
// The compiler

void TCustomExpressionParser::Tokenize(const std::string& source, TExprCollection& tokens)
{
    // Words made for unknown names join the dictionary in one merge when
    // reading ends, also when it fails, rather than one insertion each.
    std::unordered_map<std::string, TExprWord*> made;
    // Until this runs the new words have no owner but the made map, whose raw pointers free
    // nothing. The hash map has no useful order, hence the sort by CompareNames before
    // InsertSorted.
    auto join = [&] {
        std::vector<TExprWord*> words;
        words.reserve(made.size());
        for (auto& entry : made) words.push_back(entry.second);
        std::sort(words.begin(), words.end(),
                  [](const TExprWord* a, const TExprWord* b) { return CompareNames(a->Name, b->Name) < 0; });
        WordsList.InsertSorted(words);
        made.clear();
    };
    try {
        ReadTokens(source, tokens, made);
    } catch (...) {
        join();
        throw;
    }
    join();
}

// Cuts one token per round, from start to pos. Each branch moves pos forward, so the loop ends.
// The first matching branch wins: the decimal separator is tried before the argument separator,
// and if both were the same character it would read as part of a number.
void TCustomExpressionParser::ReadTokens(const std::string& source, TExprCollection& tokens,
                                         std::unordered_map<std::string, TExprWord*>& made)
{
    const std::string text(TrimControl(source));
    const size_t len = text.size();
    size_t pos = 0;
    while (pos < len) {
        while (pos + 1 < len && text[pos] == ' ') ++pos;
        const size_t start = pos;
        const char c = text[pos];
        bool literal = false;

        // Reads digits, fraction and exponent as one token, so 2e-3 is a number and not a
        // subtraction. In a hexadecimal number the letter e is a digit and is already consumed by
        // the first loop.
        auto readNumber = [&](bool hex) {
            literal = true;
            while (pos < len && (hex ? IsHexDigit(text[pos]) : IsDigit(text[pos]))) ++pos;
            if (pos < len && StartsWithAt(text, pos, DecimalSeparator)) {
                pos += DecimalSeparator.size();
                while (pos < len && IsDigit(text[pos])) ++pos;
            }
            if (pos < len && text[pos] == 'e') {
                ++pos;
                if (pos < len && (text[pos] == '+' || text[pos] == '-')) ++pos;
                while (pos < len && IsDigit(text[pos])) ++pos;
            }
        };

        if (c == HexChar) {
            ++pos;
            // HexChar without a hexadecimal digit behind it begins a name, which is looked up like
            // other words instead of being converted.
            if (pos < len && IsHexDigit(text[pos])) {
                readNumber(true);
            } else {
                while (pos < len && IsNameChar(text[pos])) ++pos;
            }
        } else if (StartsWithAt(text, pos, DecimalSeparator) || IsDigit(c)) {
            readNumber(false);
        } else if (c == '!' || c == '&' || c == '|') {
            ++pos;
            // Pairs up "!=", "&&" and "||"; with any other character behind it, the first one is a
            // token by itself.
            char second = c == '!' ? '=' : c;
            if (pos < len && text[pos] == second) ++pos;
        } else if (c == '<' || c == '>' || c == '=') {
            ++pos;
            if (pos < len && (text[pos] == '<' || text[pos] == '=' || text[pos] == '>')) ++pos;
        } else if (c == '*') {
            ++pos;
            // Taken as one token only if the dictionary knows "**"; otherwise the second star
            // becomes the next token.
            if (pos < len && text[pos] == '*' && FindWord("**")) ++pos;
        } else if (c == '\'') {
            literal = true;
            size_t close = text.find('\'', pos + 1);
            // A quote cannot be escaped inside a literal, and an unclosed literal runs to the end
            // of the text. Its letters are already lower-cased together with the rest of the
            // formula.
            pos = close == std::string::npos ? len : close + 1;
        } else if (c == '_' || (c >= 'a' && c <= 'z')) {
            while (pos < len && IsNameChar(text[pos])) ++pos;
        } else if (StartsWithAt(text, pos, ArgSeparator)) {
            pos += ArgSeparator.size();
        } else {
            pos += CharLength(text, pos);
        }

        // Spaces are skipped before a token starts, but a tab or line break arrives here as a
        // token of one character. Trimming empties it, and the test below drops it.
        const std::string token(TrimControl(std::string_view(text).substr(start, pos - start)));
        if (literal) {
            std::unique_ptr<TExprWord> word;
            if (token[0] == HexChar) {
                int64_t v;
                if (!TryStrToInt64(token, v)) throw EConvertError::InvalidInteger(token);
                // Named by its decimal value and not by the text as written: hexadecimal 1f gets
                // the name "31".
                word = std::make_unique<TExtendedConstant>(IntToStr(v), static_cast<Extended>(v));
            } else if (token[0] == '\'') {
                word = std::make_unique<TStringConstant>(token);
            } else {
                // Read with the parser's separator, whatever the process uses now.
                std::string number = token;
                size_t at = number.find(DecimalSeparator);
                if (at != std::string::npos)
                    number.replace(at, DecimalSeparator.size(), ::DecimalSeparator());
                Extended v;
                if (!TryStrToFloat(number, v)) throw EConvertError::InvalidFloat(token);
                word = std::make_unique<TExtendedConstant>(token, v);
            }
            // ConstantsList takes the word over before the unique_ptr lets go of it. The token
            // list merely points at it, as it does at dictionary words.
            ConstantsList.Add(word.get());
            tokens.Add(word.release());
        } else if (!token.empty()) {
            TExprWord* w = FindWord(token);
            if (!w) {
                // The text is lower-cased, so equal names are equal bytes.
                TExprWord*& entry = made[token];
                // One variable serves a name throughout the formula: in x*x both tokens point at
                // the same word, although the dictionary does not hold it yet.
                if (!entry) {
                    auto generated = std::make_unique<TGeneratedVariable>(token);
                    entry = generated.get();
                    generated.release();
                }
                w = entry;
            }
            tokens.Add(w);
        }
    }
}

// Works in two passes. The first, from left to right, collapses signs and tests each word against
// its neighbours; the second, from right to left, binds string literals. The rewritten sequence
// goes back into tokens, and BuildTree relies on it, for instance for telling a unary minus from a
// subtraction.
void TCustomExpressionParser::CheckSyntax(TExprCollection& tokens)
{
    int open = 0, close = 0;
    for (int i = 0; i < tokens.Count(); ++i) {
        if (IsLeftBracket(tokens[i])) ++open;
        else if (IsRightBracket(tokens[i])) ++close;
    }
    // Only the totals are compared here. A wrong order such as )( passes this test and is refused
    // by the tests between neighbours.
    if (open != close) throw EParserException("Parênteses desigual");

    auto isSign = [](const TExprWord* w) {
        return typeid(*w) == typeid(TFunction) && (w->Name == "-" || w->Name == "+");
    };
    auto isNot = [](const TExprWord* w) { return w->Name == "not" && w->IsOperator(); };
    auto fail = [this](const std::string& detail) { throw EParserException(MessageHead() + detail); };
    // These three are null if the dictionary lacks them; the signs and the power then stay as they
    // were written.
    TExprWord* const unaryMinus = FindWord("-@");
    TExprWord* const unaryPlus = FindWord("+@");
    TExprWord* const intPower = FindWord("^@");

    // One pass from left to right: the words checked so far go to out, the
    // rest are read from in, so that runs which collapse cost no shifting.
    std::vector<TExprWord*> in, out;
    tokens.Swap(in);
    out.reserve(in.size());
    const size_t count = in.size();
    size_t next = 0;
    while (next < count) {
        TExprWord* t = in[next++];
        // p is the last word kept, after any rewriting, whereas n further down is the next word as
        // it was read.
        const TExprWord* p = out.empty() ? nullptr : out.back();
        // A run of signs where an operand is expected is one unary sign.
        if (isSign(t) && (!p || IsComma(p) || IsLeftBracket(p) || (p->IsOperator() && p->NFunctionArg() == 2))) {
            // Only the parity of the minus signs counts: x>--2 becomes "+@" before the 2, and
            // (---2) becomes "-@". After a one-operand word such as the postfix "!" a sign remains
            // a subtraction, so 5!-3 is not touched.
            size_t j = next - 1;
            int minus = 0;
            while (j < count && isSign(in[j])) {
                if (in[j]->Name == "-") ++minus;
                ++j;
            }
            if (TExprWord* unary = minus % 2 ? unaryMinus : unaryPlus) {
                t = unary;
                next = j;
            }
        }
        // Repeated "not": an even run vanishes, an odd one is one "not".
        if (isNot(t) && (!p || IsLeftBracket(p) || p->IsOperator())) {
            size_t j = next;
            while (j < count && isNot(in[j])) ++j;
            // The added 1 stands for t itself, which next has already passed. "not not not x"
            // counts 3 and keeps a single "not"; "not not x" counts 2 and goes on with x.
            const size_t run = j - next + 1;
            next = j;
            if (run % 2 == 0) {
                // The word after the run is checked in its place, as it stands.
                if (next >= count) break;
                t = in[next++];
            }
        }

        TExprWord* n = next < count ? in[next] : nullptr;
        if (n && t->IsValueWord() && n->IsValueWord())
            fail(t->Name + " variáveis ou constantes limitadas em dois espaços");
        if (n && IsGenerated(t) && IsLeftBracket(n)) fail(t->Name + " é uma função desconhecida");
        // This refuses an empty argument list too, so a word without arguments, such as random, is
        // written without brackets.
        if (IsLeftBracket(t) && (!n || IsRightBracket(n))) fail("Parênteses vazios ()");
        if (n && IsRightBracket(t) && IsLeftBracket(n)) fail("Falta operando entre )(");
        if (n && IsRightBracket(t) && n->IsValueWord()) fail("Falta operando entre ) e constantes/variáveis");
        if (p && IsLeftBracket(t) && p->IsValueWord()) fail("Falta operando entre constantes/variáveis e (");
        // A function as the very last word has no n and gets past this test. "sin" alone is
        // refused later, when CheckArguments finds its slot empty.
        if (n && IsPlainFunction(t) && !IsLeftBracket(n)) fail("Falta ( depois da função");
        if (n && IsRightBracket(t) && IsPlainFunction(n)) fail("Falta operando entre ) e a próxima função");
        if (n && t->IsValueWord() && IsPlainFunction(n))
            fail("Falta operando entre a variável/constante e a próxima função");
        // A postfix percent is complete like "!": an operator may follow it.
        const bool postfix = t->Name == "!" || t->ExprFunc == &R::Percent;
        // n is still an unconverted sign at this point, so 2*-3 is refused and needs 2*(-3). x>-3
        // passes, because ">" is a TBooleanFunction and thus no plain operator.
        if (n && IsPlainOperator(t) && !postfix && IsPlainOperator(n))
            fail("Dois operando juntos, usar parenteses entre eles");
        if (n && IsPlainOperator(t) && t->Name == "!" && IsPlainFunction(n))
            fail("Falta operando entre funções, ! e outra função");

        // A whole-number literal exponent makes an integer power.
        if (n && t->Name == "^" && IsPlainOperator(t) && IsNumberLiteral(n) &&
            n->Name.find(DecimalSeparator) == std::string::npos && n->Name.find("e-") == std::string::npos) {
            // x^2 becomes "^@", while an exponent with a decimal separator or a negative power of
            // ten, such as 2e-1, keeps the general "^".
            if (intPower) t = intPower;
        }
        out.push_back(t);
    }

    // String literals bind to the string function before them, or compare
    // with the literal after them. From right to left: the words already
    // passed are kept reversed in done, so that its end is the next word.
    std::vector<TExprWord*> done;
    done.reserve(out.size());
    // The last word needs no test, since a literal there has nothing after it to bind to or
    // compare with.
    if (!out.empty()) done.push_back(out.back());
    for (int k = static_cast<int>(out.size()) - 2; k >= 0; --k) {
        TExprWord* t = out[static_cast<size_t>(k)];
        const size_t after = done.size();  // words after t
        auto following = [&](size_t i) { return done[after - 1 - i]; };  // i = 0: the word right after t
        if (IsStringLiteral(t)) {
            auto sf = k >= 2 ? dynamic_cast<TSimpleStringFunction*>(out[static_cast<size_t>(k - 2)]) : nullptr;
            if (sf && IsLeftBracket(out[static_cast<size_t>(k - 1)])) {
                // Reading on from the literal, a separator, a second literal and ")" make the form
                // pos('a';'b'); a ")" right away makes the form with one argument.
                const bool two = after >= 3 && IsComma(following(0)) && IsStringLiteral(following(1)) &&
                                 IsRightBracket(following(2));
                const bool one = !two && after >= 1 && IsRightBracket(following(0));
                if (two || one) {
                    TExprWord* second = two ? following(1) : nullptr;
                    // The copy carries its literals itself, so function, brackets and arguments
                    // shrink to one word. It is another object than the dictionary's word, so a
                    // later ReplaceExprWord on that function does not reach formulas bound
                    // earlier.
                    std::unique_ptr<TExprWord> bound;
                    if (sf->CanVary())
                        bound = std::make_unique<TVaryingStringFunction>(sf->Name, sf->Description(),
                                                                         sf->StringFunc(), t, second);
                    else
                        bound = std::make_unique<TSimpleStringFunction>(sf->Name, sf->Description(),
                                                                        sf->StringFunc(), t, second);
                    // Drops the words after t that the copy has absorbed: separator, literal and
                    // ")" in the long form, only ")" in the short one.
                    done.resize(after - (two ? 3 : 1));
                    done.push_back(bound.get());
                    ConstantsList.Add(bound.release());
                    k -= 2;  // the bracket and the function word are gone
                    continue;
                }
            }
            // Has to come after the function case, since the separator in pos('a';'b') has
            // literals on both sides as well. 'a'='b' turns into a single word made from the
            // operator's name and both literals.
            if (after >= 2 && IsStringLiteral(following(1))) {
                auto oper = std::make_unique<TLogicalStringOper>(following(0)->Name, t, following(1));
                done.resize(after - 2);
                done.push_back(oper.get());
                ConstantsList.Add(oper.release());
                continue;
            }
        }
        done.push_back(t);
    }
    std::reverse(done.begin(), done.end());
    tokens.Swap(done);
}

// Builds the tokens from lo up to, but not including, hi as one operand of node. In sin(1;2) the
// second argument asks for slot 1 of a word that has one argument, and is refused.
void TCustomExpressionParser::BuildInto(std::unique_ptr<TTreeNode>& node, int slot, const TTokenMap& tokens,
                                        int lo, int hi, int depth)
{
    // An operand that the word has no place for is refused rather than lost.
    if (slot >= node->Word->NFunctionArg() || node->Sub[slot]) SyntaxError();
    node->Sub[slot] = BuildTree(tokens, lo, hi, depth + 1);
}

// Builds the tree for the tokens from lo up to, but not including, hi. Each round takes the next
// operator or function at this bracket depth, gives it the tree so far as left operand and finds
// where its right operand ends; the finished node is the left operand of the next round. An empty
// range, as after the separator in max(1;), holds no operator and is a syntax error.
std::unique_ptr<TTreeNode> TCustomExpressionParser::BuildTree(const TTokenMap& tokens, int lo, int hi,
                                                              int depth)
{
    auto tooDeep = [this] { throw EParserException(MessageHead() + "Expressão muito complexa"); };
    if (depth > kMaxDepth) tooDeep();

    // Strips brackets that enclose the whole range, as in ((x)). (a)+(b) stays as it is, because
    // its first bracket closes before the end.
    while (hi - lo >= 2 && IsLeftBracket(tokens[lo]) && tokens.MatchingBracket(lo, hi) == hi - 1) {
        ++lo;
        --hi;
    }
    if (hi - lo == 1) {
        TExprWord* w = tokens[lo];
        if (!w->ExprFunc) SyntaxError();  // a bracket or a separator alone
        auto node = std::make_unique<TTreeNode>();
        node->Word = w;
        if (w->IsValueWord()) node->Value = w->AsPointer();
        return node;
    }

    std::unique_ptr<TTreeNode> tree;
    int s = lo;
    for (;;) {
        auto node = std::make_unique<TTreeNode>();
        int slot = 0;
        const bool hadTree = static_cast<bool>(tree);
        int a = tokens.NextOperator(s, hi);
        if (a < 0) SyntaxError();
        TExprWord* f = tokens[a];
        node->Word = f;
        if (tree) {
            node->Sub[0] = std::move(tree);
            slot = 1;
        }
        if (f->IsOperator()) {
            // Tokens before the operator are its left operand; a postfix "!" gets its only operand
            // here. A prefix sign has none, which leaves slot 0 to the operand on its right.
            if (a > s) BuildInto(node, slot++, tokens, s, a, depth);
        } else {
            // A function takes no operand before it.
            if (hadTree || a > s) SyntaxError();
            slot = 0;
            if (a + 1 < hi && IsLeftBracket(tokens[a + 1])) {
                int close = tokens.MatchingBracket(a + 1, hi);
                if (close < 0) SyntaxError();
                // The arguments are the ranges between separators at this bracket's own depth, so
                // the separator inside the nested call of max(1;min(2;3)) does not split the outer
                // one.
                int argStart = a + 2;
                for (int c = tokens.NextSeparator(argStart, close); c >= 0; c = tokens.NextSeparator(c + 1, close)) {
                    BuildInto(node, slot++, tokens, argStart, c, depth);
                    argStart = c + 1;
                }
                BuildInto(node, slot, tokens, argStart, close, depth);
                a = close;
            } else {
                SyntaxError();  // the empty argument list
            }
        }
        s = a + 1;
        int b = hi;
        // The right operand ends before the next word whose number is equal or larger. In 2*3+4 it
        // ends before "+" (40 against 30), and the product becomes the left operand of the sum. In
        // 2+3*4 the "*" (30 against 40) is passed over, and 3*4 is one operand. Equal numbers end
        // it too, so 9-3-2 is (9-3)-2.
        const int prec = Precedence(f);
        for (int k = tokens.NextOperator(s, hi); k >= 0; k = tokens.NextOperator(k + 1, hi)) {
            if (Precedence(tokens[k]) >= prec) {
                b = k;
                break;
            }
        }
        // In 3!+2 the scan after "!" stops at once on "+", so b equals s and the postfix operator
        // gets no right operand.
        if (b > s) BuildInto(node, slot, tokens, s, b, depth);
        Finish(node.get());
        // A long chain such as 1+1+1 deepens the tree on its left side without deepening this
        // recursion, so the height is tested besides depth. 4000 plus signs give a height of 4001
        // and are refused.
        if (node->Height > kMaxDepth) tooDeep();
        s = b;
        if (b >= hi) return node;
        tree = std::move(node);
    }
}

// The list made for this one run is dropped on return; the value is copied out and the tree is
// left unchanged.
Extended TCustomExpressionParser::RunSubtree(TTreeNode* node)
{
    TRunList list = LinkNodes(node);
    return RunChecked<false>(list);
}

// Replaces the largest subtrees that do not vary by their value. With x varying, 2*3+x becomes
// 6+x, but x+2+3 keeps both additions, since it is the tree (x+2)+3 and each sum contains x. A
// fault or NaN in a constant part is thrown from here, hence while the formula is being compiled.
void TCustomExpressionParser::FoldConstants(std::unique_ptr<TTreeNode>& node)
{
    TExprWord* w = node->Word;
    if (node->Varies) {
        for (int i = 0; i < w->NFunctionArg(); ++i) FoldConstants(node->Sub[i]);
        return;
    }
    if (w->IsValueWord()) return;
    Extended v = RunSubtree(node.get());
    std::unique_ptr<TExtendedConstant> constant;
    // The result type is carried over because EvaluateBoolean asks the last node's word for it,
    // also when a comparison such as 1<2 has been folded.
    if (w->ResultType() == rtBoolean) constant = std::make_unique<TBooleanConstant>("", v);
    else constant = std::make_unique<TExtendedConstant>("", v);
    auto leaf = std::make_unique<TTreeNode>();
    leaf->Word = constant.get();
    leaf->Value = &constant->Value;
    ConstantsList.Add(constant.release());
    node = std::move(leaf);
}

TRunList TCustomExpressionParser::LinkNodes(TTreeNode* root)
{
    TRunList list;
    if (root->Word->IsValueWord()) {
        // The whole formula is one constant or variable: one copying node.
        list.Nodes = std::make_unique<TExprNode[]>(1);
        list.Count = 1;
        TExprNode& e = list.Nodes[0];
        e.ExprFunc = root->Word->ExprFunc;
        e.ExprWord = root->Word;
        e.Args[0] = root->Value;
        e.ArgWords[0] = root->Word;
        list.Prepare();
        return list;
    }
    // Sized exactly for what LinkInto fills and never grown, since nodes point at each other's
    // Res. Returning the list moves just the owning pointer, so these addresses stay valid.
    list.Nodes = std::make_unique<TExprNode[]>(static_cast<size_t>(CountComputing(root)));
    LinkInto(root, list);
    list.Prepare();
    return list;
}

// The order of the steps matters: CheckArguments has to pass before the tree is folded or linked,
// and MarkVarying comes before FoldConstants. The tree dies on return, which is possible because
// the finished nodes point at words, value storage and each other but not at tree nodes.
TRunList TCustomExpressionParser::Compile(const std::string& source)
{
    const std::string text = LowerAscii(source);
    TExprCollection tokens(static_cast<int>(text.size() / 2 + 4));
    Tokenize(text, tokens);
    CheckSyntax(tokens);
    // The temporary TTokenMap lives until BuildTree returns. It refers to tokens, which must not
    // change in the meantime.
    std::unique_ptr<TTreeNode> root = BuildTree(TTokenMap(tokens), 0, tokens.Count(), 0);
    if (!CheckArguments(root.get()))
        throw EParserException(MessageHead() + "Erro de Sintaxe: função ou operando tem poucos argumentos");
    if (Optimize) {
        MarkVarying(root.get());
        FoldConstants(root);
    }
    return LinkNodes(root.get());
}

// ---------------------------------------------------------------------------
// TExpressionParser

TExpressionParser::TExpressionParser()
{
    FillWordList();
    R::SeedRandom();
    CurrentIndex = 0;
}

TExpressionParser::~TExpressionParser() = default;

void TExpressionParser::FillWordList()
{
    // prec is the number that Precedence returns, where smaller binds tighter. With 3 for "^" and
    // 10 for the unary sign, -2^2 is -(2^2).
    auto op = [this](const char* name, int prec, int nargs, TExprFunc f) {
        WordsList.Insert(new TFunction(name, prec, true, nargs, f));
    };
    auto boolOp = [this](const char* name, int prec, int nargs, TExprFunc f) {
        WordsList.Insert(new TBooleanFunction(name, prec, true, nargs, f));
    };
    auto fn = [this](const char* name, int nargs, TExprFunc f, const char* description) {
        WordsList.Insert(new TFunction(name, nargs, f, description));
    };

    WordsList.Insert(new TLeftBracket());
    WordsList.Insert(new TRightBracket());
    // Entered under the separator's own text, because that is the token ReadTokens looks up.
    WordsList.Insert(new TComma(ArgSeparator));
    WordsList.Insert(new TConstant("pi", 3.1415926535897932385L, "pi = 3.1415926535897932385"));
    WordsList.Insert(new TConstant("e", ExtendedMath::Exp(1), "e = exp(1) = 2.7182818284590452354"));
    WordsList.Insert(new TVaryingFunction("random", 0, &R::Random, "número aleatório entre 0 e 1"));

    op("!", 10, 1, &R::Factorial);
    op("%", 10, 1, &R::Percent);
    // Names ending in "@" cannot be typed in a formula, as ReadTokens cuts the sign and the "@"
    // apart. CheckSyntax puts these words in.
    op("-@", 10, 1, &R::Negate);
    op("+@", 10, 1, &R::UnaryPlus);
    op("^", 3, 2, &R::Pow);
    op("**", 3, 2, &R::Pow);
    op("^@", 3, 2, &R::IntPow);
    op("*", 30, 2, &R::Multiply);
    op("/", 30, 2, &R::Divide);
    op("div", 30, 2, &R::IntDiv);
    op("mod", 30, 2, &R::IntMod);
    op("+", 40, 2, &R::Add);
    op("-", 40, 2, &R::Subtract);
    boolOp(">", 50, 2, &R::Greater);
    boolOp(">=", 50, 2, &R::GreaterEqual);
    boolOp("<=", 50, 2, &R::LessEqual);
    boolOp("<", 50, 2, &R::Less);
    boolOp("<>", 50, 2, &R::NotEqual);
    boolOp("=", 50, 2, &R::Equal);
    boolOp("in", 10, 2, &R::Equal);
    // 60 lies between the comparisons and the other logical operators: not a>b negates the
    // comparison, while not a and b is (not a) and b.
    boolOp("not", 60, 1, &R::Not);
    // "or", "and" and "xor" share one number and are therefore read from left to right: a or b and
    // c is (a or b) and c.
    boolOp("or", 70, 2, &R::Or);
    boolOp("and", 70, 2, &R::And);
    boolOp("xor", 70, 2, &R::Xor);

    fn("exp", 1, &R::Exp, "o valor de e elevado a potência de x");
    fn("if", 3, &R::If, "se x=Verdade(ou 1) então y senão z");
    WordsList.Insert(
        new TVaryingFunction("randg", 2, &R::RandG, "desenho de uma distribuição normal. (média=x, dp =y)"));
    fn("sqr", 1, &R::Sqr, "o quadrado de um número (x*x)");
    fn("sqrt", 1, &R::Sqrt, "a raiz quadrada de um número");
    fn("abs", 1, &R::Abs, "valor absoluto");
    fn("round", 1, &R::Round, "arredonda para o inteiro mais próximo");
    fn("trunc", 1, &R::Trunc, "trunca um número real para um inteiro");
    fn("ln", 1, &R::Ln, "logaritmo natural de x");
    fn("log10", 1, &R::Log10, "logaritmo na base 10 de x");
    fn("logN", 2, &R::LogN, "logaritmo na base x de y");
    fn("power", 2, &R::Pow, "potência: x^y");
    fn("pow", 2, &R::Pow, "potência: x^y");
    fn("intpower", 2, &R::IntPow, "potência inteira: x^y");
    fn("max", 2, &R::Max, "o máximo de ambos argumentos");
    fn("min", 2, &R::Min, "o mínimo de ambos argumentos");
    fn("sin", 1, &R::Sin, "seno de um ângulo em radianos");
    fn("cos", 1, &R::Cos, "co-seno de um ângulo em radianos");
    fn("tan", 1, &R::Tan, "tangente de um ângulo em radianos");
    fn("arcsin", 1, &R::ArcSin, "arco seno em radianos");
    fn("arccos", 1, &R::ArcCos, "arco co-seno em radianos");
    fn("arctan2", 2, &R::ArcTan2, "arco tangente (x/y) em radianos");
    fn("arctan", 1, &R::ArcTan, "arco tangente (x/y) em radianos");
    fn("sinh", 1, &R::Sinh, "seno hiperbólico");
    fn("cosh", 1, &R::Cosh, "co-seno hiperbólico");
    fn("tanh", 1, &R::Tanh, "tangente hiperbólica");
    fn("arcsinh", 1, &R::ArcSinh, "arco seno hiperbólico");
    fn("arccosh", 1, &R::ArcCosh, "arco co-seno hiperbólico");
    fn("arctanh", 1, &R::ArcTanh, "arco tangente hiperbólica");
    fn("degtorad", 1, &R::DegToRad, "conversão de graus para radianos");
    fn("radtodeg", 1, &R::RadToDeg, "conversão de radianos para graus");
    DefineStringFunction("pos", "posição no literal", &R::StrPos);
}

std::string TExpressionParser::CurrentExpressionText() const
{
    // Gives empty text while there is no current formula, so that error messages can be put
    // together at any time.
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Expressions.size())) return std::string();
    return Expressions[static_cast<size_t>(CurrentIndex)].Text;
}

int TExpressionParser::AddExpression(const std::string& text)
{
    // FRepeat keeps pointers into a program, so it is dropped before the stored formulas change.
    ForgetRepeat();
    if (text.empty()) {
        CurrentIndex = -1;
        return -1;
    }
    // A text that CompareNames finds equal to a stored one gets the index of that formula and is
    // not compiled again.
    for (size_t i = 0; i < Expressions.size(); ++i) {
        if (CompareNames(Expressions[i].Text, text) == 0) {
            CurrentIndex = static_cast<int>(i);
            FirstNode = Expressions[i].List.First();
            LastNode = Expressions[i].List.Last();
            return CurrentIndex;
        }
    }
    // Entered before compiling, so that messages thrown by Compile can show this text through
    // CurrentExpressionText. A failure takes the entry out again.
    Expressions.push_back({text, TRunList()});
    CurrentIndex = static_cast<int>(Expressions.size()) - 1;
    try {
        Expressions.back().List = Compile(text);
    } catch (...) {
        Expressions.pop_back();
        CurrentIndex = -1;
        FirstNode = LastNode = nullptr;
        throw;
    }
    FirstNode = Expressions.back().List.First();
    LastNode = Expressions.back().List.Last();
    return CurrentIndex;
}

void TExpressionParser::ClearExpressions()
{
    ForgetRepeat();
    Expressions.clear();
    CurrentIndex = -1;
    FirstNode = LastNode = nullptr;
}

void TExpressionParser::ReplaceExprWord(TExprWord* oldWord, TExprWord* newWord)
{
    if (oldWord->NFunctionArg() != newWord->NFunctionArg())
        throw Exception(MessageHead() + "Não pode substituir variável/funcão, número de argumentos diferentes");
    ForgetRepeat();  // the programs are built again
    // The word may occur in any stored formula, not just the current one. The argument counts were
    // compared above, so no list has been altered if the replacement is refused.
    for (TExpressionEntry& entry : Expressions) ReplaceInList(entry.List, oldWord, newWord);
    if (CurrentIndex >= 0 && CurrentIndex < static_cast<int>(Expressions.size())) {
        FirstNode = Expressions[static_cast<size_t>(CurrentIndex)].List.First();
        LastNode = Expressions[static_cast<size_t>(CurrentIndex)].List.Last();
    }
}

Extended TExpressionParser::EvaluateExpression(int index)
{
    // The same formula as the last evaluation, nothing changed since: its
    // program is at hand and the current-formula fields hold it already.
    if (index != FRepeat.Index || index != CurrentIndex) {
        if (index < 0) return std::numeric_limits<Extended>::quiet_NaN();
        if (index >= static_cast<int>(Expressions.size()))
            throw EListError("List index out of bounds (" + std::to_string(index) + ")");
        // Set before the run, so that the message of a failed evaluation shows this formula.
        CurrentIndex = index;
        const TRunList& list = Expressions[static_cast<size_t>(index)].List;
        FirstNode = list.First();
        LastNode = list.Last();
        const TRunProgram& program = list.Program;
        if (program.Empty()) {
            ForgetRepeat();
            NotANumber();
        }
        // Filled only after the empty program has been refused, so the short path for a repeated
        // index finds something to run.
        FRepeat = {index, program.Begin(), program.End(), RunSteps::RegisterSource(program),
                   program.FaultsShowInValue()};
    }
    int status;
    const Extended v = RunSteps::Interpret<true>(FRepeat.Begin, FRepeat.End, FRepeat.X, status, FCaught);
    // Where faults show in the value, an ordinary result rules them out, and flags left by other
    // work are not even read.
    if (FRepeat.FaultsShow && status == RunSteps::rsDone && RunSteps::IsOrdinary(v)) return v;
    return CheckedValue(Expressions[static_cast<size_t>(index)].List, v, status);
}

void TExpressionParser::EvaluateBatch(int index, Extended* variable, const Extended* values, Extended* results,
                                      size_t count, size_t* done)
{
    size_t k = 0;
    // k moves on only after the result is stored, so when an evaluation throws, k is the index of
    // the value that failed.
    auto byValue = [&](size_t end) {
        for (; k < end; ++k) {
            *variable = values[k];
            results[k] = EvaluateExpression(index);
        }
    };
    try {
        const TRunList* list =
            index >= 0 && index < static_cast<int>(Expressions.size()) ? &Expressions[static_cast<size_t>(index)].List
                                                                       : nullptr;
        // Such a program goes value by value through EvaluateExpression, which also deals with an
        // index out of range and an empty program.
        if (!list || !list->Program.Repeatable() || list->Program.Empty()) {
            byValue(count);
        } else {
            CurrentIndex = index;
            FirstNode = list->First();
            LastNode = list->Last();
            const TRunProgram& program = list->Program;
            const bool sse = program.CallsRoutines();
            // Flags left by earlier work would only make the first block run
            // again; each evaluation value by value starts from clear flags
            // after the first one anyway.
            ClearFloatFaults();
            constexpr size_t kBlock = 256;
            while (k < count) {
                // With 600 values the blocks are 0 to 255, 256 to 511 and 512 to 599. If value 300
                // faults, the second block is done again one by one from 256, and *done ends as
                // 300 with the results before it filled in.
                const size_t end = count - k > kBlock ? k + kBlock : count;
                int status;
                const size_t ran = program.RunMany(variable, values + k, results + k, end - k, status, FCaught);
                if (ran == end - k && !RaisedFaults(sse)) k = end;
                else byValue(end);  // fails at the value where an evaluation alone fails
            }
        }
    } catch (...) {
        if (done) *done = k;
        throw;
    }
    if (done) *done = count;
}

bool TExpressionParser::EvaluateBoolean(int index)
{
    // Evaluated before the type is asked, so a fault in the formula is reported first. The call
    // also sets LastNode to the root, whose word tells the type of the formula.
    Extended v = EvaluateExpression(index);
    // A formula that is not there has no truth value either.
    if (index < 0 || !LastNode || LastNode->ExprWord->ResultType() != rtBoolean)
        throw EParserException(MessageHead() + "Expressão não é booleana");
    // Truth takes a distance of at least 0.1 from zero: 1 and -1 are true, 0.05 is false.
    return v >= 0.1L || v <= -0.1L;
}

std::string TExpressionParser::EvaluateHex(int index)
{
    Extended v = EvaluateExpression(index);
    // The cast to unsigned shows a negative value in two's complement: -1 gives sixteen F digits,
    // which fill buf exactly together with the closing zero.
    uint64_t n = static_cast<uint64_t>(RoundToInt64(v));
    static const char digits[] = "0123456789ABCDEF";
    char buf[17];
    int p = 16;
    buf[p] = 0;
    // Digits are written backwards from the end, so 255 gives FF. Testing n after the first digit
    // lets 0 come out as "0".
    do {
        buf[--p] = digits[n & 15];
        n >>= 4;
    } while (n);
    return std::string(1, HexChar) + (buf + p);
}

// ---------------------------------------------------------------------------
// TCStyleParser

TCStyleParser::TCStyleParser()
{
    // The base constructor has already filled the dictionary, but with the base class's own
    // FillWordList, since a call made there does not reach this class. The switch is therefore
    // made here.
    SetCStyle(true);
}

void TCStyleParser::FillWordList()
{
    TExpressionParser::FillWordList();
    SetCStyle(true);
}

void TCStyleParser::SetCStyle(bool on)
{
    // Switching to the style in force would replace the wrong words.
    if (on == CStyle) return;
    // The replacements below also redirect formulas compiled earlier, which go on working, while
    // new text has to use the names of the style now in force.
    CStyle = on;
    if (on) {
        // A name has to be freed before it is given again: "!" becomes "fact" before "not" takes
        // over "!", and "%" becomes "perc" before "mod" takes over "%". In the other order a
        // replacement would hit the wrong word.
        ReplaceFunction("!", new TFunction("fact", 1, &R::Factorial, "fatorial"));
        // The name stays but the kind changes from operator to function: with ";" as separator, a
        // div b is now written div(a;b).
        ReplaceFunction("div", new TFunction("div", 2, &R::IntDiv, "divisão inteira"));
        ReplaceFunction("%", new TFunction("perc", 1, &R::Percent, "porcentagem"));
        ReplaceFunction("mod", new TFunction("%", 30, true, 2, &R::IntMod));
        ReplaceFunction("or", new TBooleanFunction("||", 70, true, 2, &R::Or));
        ReplaceFunction("and", new TBooleanFunction("&&", 70, true, 2, &R::And));
        ReplaceFunction("=", new TBooleanFunction("==", 50, true, 2, &R::Equal));
        ReplaceFunction("<>", new TBooleanFunction("!=", 50, true, 2, &R::NotEqual));
        ReplaceFunction("not", new TBooleanFunction("!", 60, true, 1, &R::Not));
    } else {
        // The same care for shared names on the way back: "!" returns to "not" before "fact"
        // becomes "!", and "%" to "mod" before "perc" becomes "%".
        ReplaceFunction("!", new TBooleanFunction("not", 60, true, 1, &R::Not));
        ReplaceFunction("fact", new TFunction("!", 10, true, 1, &R::Factorial));
        ReplaceFunction("div", new TFunction("div", 30, true, 2, &R::IntDiv));
        ReplaceFunction("%", new TFunction("mod", 30, true, 2, &R::IntMod));
        ReplaceFunction("perc", new TFunction("%", 10, true, 1, &R::Percent));
        ReplaceFunction("||", new TBooleanFunction("or", 70, true, 2, &R::Or));
        ReplaceFunction("&&", new TBooleanFunction("and", 70, true, 2, &R::And));
        ReplaceFunction("==", new TBooleanFunction("=", 50, true, 2, &R::Equal));
        ReplaceFunction("!=", new TBooleanFunction("<>", 50, true, 2, &R::NotEqual));
    }
}
