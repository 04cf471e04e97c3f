/*
 * Exercises the parser's word classes and the containers that hold them. The first tests put
 * constants into a sorted dictionary and check order, lookup, replacement and equal keys, and a
 * counting type then shows which collection destroys its items. The later tests build single words
 * and ask what the parser needs to know of them: result type, whether the value can vary, where it
 * is stored, and what a string function or comparison returns. Words that refer to others get
 * plain pointers to locals, so the operands are declared first and outlive them.
 */
#include "ParserFixture.h"
#include "parser/OObjects.h"
#include "parser/ParseClass.h"

namespace {

// The list takes over each new constant. Names must be distinct unless Duplicates is on, because a
// refused word stays with the caller and the result of Insert is not looked at here.
void Fill(TExpressList& list, std::initializer_list<const char*> names)
{
    for (const char* n : names) list.Insert(new TExtendedConstant(n, Extended(1)));
}

TEST(WordModel, DictionaryIsSortedAndFindsNamesWithoutRegardToCase)
{
    TExpressList list(4);
    // Six words go into a list made with 4, so that number does not limit how many it holds.
    for (const char* n : {"sin", "PI", "abs", "Zeta", "_u", "x1"}) list.Insert(new TExtendedConstant(n, Extended(1)));
    std::string order;
    for (int i = 0; i < list.Count(); ++i) order += list[i]->Name + " ";
    // Names are stored in lower case but ordered as if in capitals: "_" is 95, after "Z" at 90.
    // Compared in lower case it would come before "a" at 97 and head the list.
    EXPECT_EQ(order, "abs pi sin x1 zeta _u ");  // "_" sorts after the capitals Z
    int index = -1;
    EXPECT_TRUE(list.Search("PI", index));
    EXPECT_EQ(list[index]->Name, "pi");
    EXPECT_TRUE(list.Search("Sin", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Search("b", index));
    // "b" falls between "abs" at 0 and "pi" at 1, so a failed search still writes an index: the
    // place where the word would go.
    EXPECT_EQ(index, 1);  // the insertion point
    EXPECT_EQ(list.IndexOf(list[3]), 3);
}

TEST(WordModel, InsertingAKnownNameLeavesTheDictionaryUnchanged)
{
    TExpressList list(4);
    auto* first = new TExtendedConstant("pi", Extended(3));
    ASSERT_TRUE(list.Insert(first));
    // This one lives on the stack on purpose: a refused word must not be adopted, or the list
    // would later delete an object it does not own.
    TExtendedConstant second("PI", Extended(4));
    EXPECT_FALSE(list.Insert(&second));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], first);
}

TEST(WordModel, ReplaceItemFreesTheOldEntry)
{
    TExpressList list(4);
    list.Insert(new TExtendedConstant("a", Extended(1)));
    // The name differs only in case, so ReplaceItem has to match it to "a" and put the new pointer
    // in the same slot, leaving the count at 1.
    auto* replacement = new TExtendedConstant("A", Extended(2));
    list.ReplaceItem(replacement);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], replacement);
}

TEST(WordModel, SearchInAnEmptyDictionary)
{
    TExpressList list(0);
    // Starting from -1 shows that Search writes the index even when there is nothing to compare
    // with.
    int index = -1;
    EXPECT_FALSE(list.Search("x", index));
    EXPECT_EQ(index, 0);
}

TEST(WordModel, DuplicatesOnFindsTheFirstOfEqualKeys)
{
    TExpressList list(4);
    Fill(list, {"a", "c"});
    // Has to be set before the insertion, otherwise the second "c" would be refused as a known
    // name.
    list.Duplicates = true;
    auto* second = new TExtendedConstant("c", Extended(2));
    ASSERT_TRUE(list.Insert(second));
    ASSERT_EQ(list.Count(), 3);
    int index;
    EXPECT_TRUE(list.Search("c", index));
    // The newcomer went in front of its equal, giving a, second, c. Search must stop at the first
    // "c", index 1, and not at index 2.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.IndexOf(second), 1);
}

// A collection that counts what it frees.
struct Counted {
    // Holds a reference, so the counter must outlive every object that reports to it.
    explicit Counted(int& n) : freed(n) {}
    ~Counted() { ++freed; }
    int& freed;
};

TEST(WordModel, OwningAndNonOwningCollections)
{
    int freed = 0;
    {
        TOCollection<Counted> owning(2);
        owning.Add(new Counted(freed));
        owning.Add(new Counted(freed));
        owning.Add(new Counted(freed));
        // Removes and destroys one of three items. The two left are destroyed with the collection
        // at the end of the block, which takes the counter from 1 to 3.
        owning.AtFree(1);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(owning.Count(), 2);
    }
    EXPECT_EQ(freed, 3);
    // Declared outside the inner block so that both objects outlive the collection. Their own
    // destructors run after the last check, so any change in the counter before it would come from
    // the collection.
    Counted a(freed), b(freed);
    {
        TNoOwnerCollection<Counted> referencing(2);
        referencing.Add(&a);
        referencing.Add(&b);
        referencing.Clear();
    }
    EXPECT_EQ(freed, 3);
}

// Six arguments is the most a function may take. The refusal is caught by hand because the text is
// compared as well as the type.
TEST(WordModel, FunctionWithSevenArgumentsIsRefused)
{
    try {
        TFunction f("f", 7, &ExprCopyValue, "");
        FAIL() << "no exception";
    } catch (const EParserException& e) {
        EXPECT_STREQ(e.what(), "Muitos argumentos na função");
    }
    EXPECT_NO_THROW(TFunction("f", 6, &ExprCopyValue, ""));
}

TEST(WordModel, WordQueries)
{
    // Makes the comma the decimal separator while the constants below convert their text, so "2,5"
    // becomes 2.5.
    SeparatorScope s(",", ".");
    TExtendedConstant empty("k", "");
    // NaN is unequal even to itself, so it has to be asked for with isnan.
    EXPECT_TRUE(std::isnan(empty.Value));
    TExtendedConstant number("K", "2,5");
    EXPECT_EQ(number.Value, 2.5L);
    EXPECT_EQ(number.Name, "k");
    EXPECT_TRUE(number.IsValueWord());
    EXPECT_FALSE(number.CanVary());
    // A constant points at its own Value, while the variable further down points at the cell the
    // caller gave it.
    EXPECT_EQ(number.AsPointer(), &number.Value);

    TStringConstant quoted("'abc'");
    EXPECT_EQ(quoted.AsString(), "abc");
    EXPECT_EQ(quoted.ResultType(), rtString);
    EXPECT_TRUE(quoted.IsValueWord());
    TStringConstant open("'abc");
    // Quotes are taken off only as a pair; without the closing one the text stays as written.
    EXPECT_EQ(open.AsString(), "'abc");

    Extended cell = 7;
    TExtendedVariable v("X", &cell);
    EXPECT_EQ(v.AsPointer(), &cell);
    EXPECT_TRUE(v.CanVary());
    EXPECT_TRUE(v.IsValueWord());

    TGeneratedVariable g("zz");
    EXPECT_TRUE(std::isnan(g.Value));
    EXPECT_TRUE(g.CanVary());
    EXPECT_EQ(g.ResultType(), rtNumeric);

    // The arguments after the name are the precedence, the operator mark and the number of
    // operands, as the checks below read them back.
    TFunction op("+", 40, true, 2, [](TExprNode*) {});
    EXPECT_TRUE(op.IsOperator());
    EXPECT_EQ(op.NFunctionArg(), 2);
    EXPECT_EQ(op.OperPrecedence, 40);
    EXPECT_EQ(op.Description(), "");
    EXPECT_FALSE(op.IsValueWord());

    TBooleanConstant b("", Extended(1));
    EXPECT_EQ(b.ResultType(), rtBoolean);
    EXPECT_EQ(TLeftBracket().ResultType(), rtLeftBracket);
    EXPECT_EQ(TRightBracket().ResultType(), rtRightBracket);
    EXPECT_EQ(TComma(";").Name, ";");
    EXPECT_EQ(TComma(";").ResultType(), rtComma);
}

TEST(WordModel, StringFunctionsVaryWithTheirArguments)
{
    TStringConstant a("'a'");
    TGeneratedVariable g("g");
    // Packs both lengths into one number: "a" with no second operand gives 1 * 10 + 0 = 10. A null
    // operand arrives as an empty text.
    auto len = [](std::string_view s, std::string_view t) { return Extended(s.size() * 10 + t.size()); };
    TSimpleStringFunction bound("f", "", len, &a, nullptr);
    EXPECT_FALSE(bound.CanVary());
    EXPECT_EQ(bound.Call(), 10);
    // The operands are bound in the constructor, so none are left for the parser to supply.
    EXPECT_EQ(bound.NFunctionArg(), 0);
    TSimpleStringFunction varying("f", "", len, &a, &g);
    EXPECT_TRUE(varying.CanVary());
    // Counts as varying whatever its operands are, even with none, unlike the class above, which
    // varies only if an operand does.
    TVaryingStringFunction always("f", "", len, nullptr, nullptr);
    EXPECT_TRUE(always.CanVary());
    EXPECT_EQ(always.Call(), 0);
}

TEST(WordModel, StringComparisonsByName)
{
    // The "in" cases look for a whole element between commas: "a" is in "b,a,c", but "b,a,c" is
    // not in itself, which a substring search would have found.
    TStringConstant abc("'abc'"), abd("'abd'"), list("'b,a,c'"), a("'a'"), empty("''");
    struct Case {
        const char* oper;
        TExprWord* l;
        TExprWord* r;
        Extended expected;
    } cases[] = {
        {"=", &abc, &abc, 1}, {"=", &abc, &abd, 0}, {"<>", &abc, &abd, 1}, {"<>", &abc, &abc, 0},
        {"<", &abc, &abd, 1}, {"<", &abd, &abc, 0}, {">", &abd, &abc, 1}, {">", &abc, &abc, 0},
        {">=", &abc, &abc, 1}, {">=", &abc, &abd, 0}, {"<=", &abc, &abc, 1}, {"<=", &abd, &abc, 0},
        {"in", &a, &list, 1}, {"in", &abc, &list, 0}, {"in", &empty, &list, 0}, {"in", &list, &list, 0},
    };
    for (const Case& c : cases) {
        TLogicalStringOper op(c.oper, c.l, c.r);
        EXPECT_EQ(op.ResultType(), rtBoolean);
        EXPECT_EQ(op.Call(), c.expected) << c.l->AsString() << " " << c.oper << " " << c.r->AsString();
    }
    try {
        // The constructor itself rejects an operator it does not know, so no Call is needed to get
        // the exception.
        TLogicalStringOper op("+", &a, &a);
        FAIL();
    } catch (const EParserException& e) {
        EXPECT_STREQ(e.what(), "+ não é um operando literal válido");
    }
}

}
