/*
 * Checks a parser object across a sequence of calls: formulas are compiled to indexes, names are
 * bound before or after that, and the indexes are evaluated again to see which change reached
 * them. Most tests use the fixture's parser p with x and y bound, so changing x between two
 * evaluations changes the result without compiling again. Expected indexes, the current formula
 * and the exact error texts depend on the order of the calls inside a test. The last test works on
 * a C-style parser instead and switches its operator spellings back and forth while one compiled
 * formula stays alive.
 */
#include "ParserFixture.h"
#include "numeric/ExtendedMath.h"
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so the parser starts without formulas and the
// first successful AddExpression returns 0.
class ParserObjectsTest : public ParserTest {};

TEST_F(ParserObjectsTest, EmptyTextAndIndexMinusOne)
{
    EXPECT_EQ(p.AddExpression(""), -1);
    EXPECT_EQ(p.CurrentIndex, -1);
    EXPECT_TRUE(std::isnan(p.EvaluateExpression(-1)));
    // RaisedBy has no branch for EListError, so the error comes out under its base class as
    // "Exception"; the try block below then checks the specific class and its text.
    EXPECT_EQ(Raised([&] { p.EvaluateExpression(3); }), "Exception");
    try {
        p.EvaluateExpression(3);
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
}

TEST_F(ParserObjectsTest, TheCacheKnowsTextsWithoutRegardToCase)
{
    int a = p.AddExpression("x^2");
    int b = p.AddExpression("x+1");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(p.AddExpression("x^2"), a);
    EXPECT_EQ(p.AddExpression("X^2"), a);
    // Finding a cached text also makes it current: the index moves from b back to a although
    // nothing new was compiled.
    EXPECT_EQ(p.CurrentIndex, a);
    EXPECT_EQ(p.Expressions.size(), 2u);
    x = 3;
    EXPECT_EQ(p.EvaluateExpression(b), 4);
    EXPECT_EQ(p.CurrentExpressionText(), "x+1");
}

TEST_F(ParserObjectsTest, AFailedTextFailsAgainTheSameWay)
{
    const std::string first = Error("x+");
    EXPECT_EQ(first, Detail("x+", "Erro de Sintaxe: função ou operando tem poucos argumentos"));
    EXPECT_EQ(Error("x+"), first);
    // A text that fails to compile leaves no entry behind, which is why the next good formula
    // still gets index 0.
    EXPECT_TRUE(p.Expressions.empty());
    EXPECT_EQ(p.AddExpression("x+2"), 0);  // the parser stays usable
}

TEST_F(ParserObjectsTest, NamesBoundLaterReachFormulasCompiledBefore)
{
    // The name w is unbound while these four compile. They place it beside a constant, alone,
    // inside function calls and in nested arithmetic, so the later binding has to reach it in
    // every one of these positions.
    int sum = p.AddExpression("w+1");
    int alone = p.AddExpression("w");
    int deeper = p.AddExpression("sin(w)*w + max(w; 0)");
    int arithmetic = p.AddExpression("(w+1)*(w-2)/(w*w) - w/4");
    Extended w = 2;
    p.DefineVariable("W", &w);
    EXPECT_EQ(p.EvaluateExpression(sum), 3);
    EXPECT_EQ(p.EvaluateExpression(alone), 2);
    w = 5;
    EXPECT_EQ(p.EvaluateExpression(sum), 6);
    EXPECT_EQ(p.EvaluateExpression(deeper), ExtendedMath::Sin(5) * 5 + 5);
    // An Extended variable keeps the expected value in floating point and in the formula's own
    // order of operations, so the exact comparison holds. With int literals 6 * 3 / 25 would
    // truncate to 0 instead of giving 0.72.
    Extended five = 5;
    EXPECT_EQ(p.EvaluateExpression(arithmetic), (five + 1) * (five - 2) / (five * five) - five / 4);
    // Binding the name again moves every formula to the new variable.
    Extended other = 10;
    p.DefineVariable("w", &other);
    EXPECT_EQ(p.EvaluateExpression(sum), 11);
    EXPECT_EQ(p.EvaluateExpression(alone), 10);
}

TEST_F(ParserObjectsTest, RebindingOneNameLeavesAnotherOnTheSameCellAlone)
{
    // Both names point at one cell, so rebinding has to go by name and not by address: 7*10 + 1 =
    // 71, whereas moving b along with a would give 77.
    Extended cell = 1, moved = 7;
    p.DefineVariable("a", &cell);
    p.DefineVariable("b", &cell);
    int k = p.AddExpression("a*10 + b");
    p.DefineVariable("a", &moved);
    EXPECT_EQ(p.EvaluateExpression(k), 71);
}

TEST_F(ParserObjectsTest, ConstantsAndZeroArgumentWordsCanBeReplacedByVariables)
{
    Extended v = 2;
    int k = p.AddExpression("x*pi");
    int r = p.AddExpression("random + x");
    // The formulas above were compiled while pi was a constant and random a function without
    // arguments. Both must now read v: 3*2 = 6 and 2+3 = 5.
    p.DefineVariable("pi", &v);
    p.DefineVariable("random", &v);
    x = 3;
    EXPECT_EQ(p.EvaluateExpression(k), 6);
    EXPECT_EQ(p.EvaluateExpression(r), 5);
    EXPECT_EQ(p.EvaluateExpression(p.AddExpression("pi+1")), 3);
}

TEST_F(ParserObjectsTest, AValueReplacedByAWordWithoutValueBecomesNotANumber)
{
    auto one = [](std::string_view, std::string_view) { return Extended(1); };
    Extended q = 4;
    p.DefineVariable("q", &q);
    int k = p.AddExpression("q+1");
    int alone = p.AddExpression("q");
    // After this q no longer supplies a number to the addition, so q+1 raises, while the formula
    // made of q alone returns the function's result, 1.
    p.DefineStringFunction("q", "", one);
    EXPECT_EQ(Raised([&] { p.EvaluateExpression(k); }), "EParserException");
    EXPECT_EQ(p.EvaluateExpression(alone), 1);
}

TEST_F(ParserObjectsTest, AWordTakingArgumentsCannotBecomeAVariable)
{
    Extended v = 1;
    // The error text quotes the current formula, so one is added first. The fresh parser further
    // down has none, and its message carries an empty formula.
    p.AddExpression("x+1");
    try {
        p.DefineVariable("sin", &v);
        FAIL();
    } catch (const EParserException&) {
        FAIL() << "raised as a parser error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message,
                  Detail("x+1", "Não pode substituir variável/funcão, número de argumentos diferentes"));
    }
    x = 0;
    EXPECT_EQ(Value("sin(x)"), 0);  // the old word stays
    TExpressionParser fresh;
    try {
        fresh.DefineVariable("mod", &v);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, Detail("", "Não pode substituir variável/funcão, número de argumentos diferentes"));
    }
}

TEST_F(ParserObjectsTest, UndefinedNamesFailAtEvaluation)
{
    // An unknown name compiles without error and fails when evaluated, unlike "x+", which is
    // already rejected by AddExpression.
    int k = p.AddExpression("z*2");
    try {
        p.EvaluateExpression(k);
        FAIL();
    } catch (const EParserException& e) {
        EXPECT_EQ(e.Message, Detail("z*2", "Valor não numérico"));
    }
}

// Evaluating one formula again takes what the last evaluation prepared; every
// change of the formulas, their variables or the current one must be seen.
TEST_F(ParserObjectsTest, EvaluatingAFormulaAgainSeesEveryChangeSinceTheLastEvaluation)
{
    int f = p.AddExpression("x+1");
    x = 1;
    EXPECT_EQ(p.EvaluateExpression(f), 2);
    EXPECT_EQ(p.EvaluateExpression(f), 2);
    // Its variable bound anew.
    Extended other = 10;
    p.DefineVariable("x", &other);
    EXPECT_EQ(p.EvaluateExpression(f), 11);
    // The formulas cleared and another one compiled at the same index.
    p.ClearExpressions();
    // The index is reused, so anything remembered for it alone would be stale: the old x+1 would
    // give 11 where x*3 gives 30.
    EXPECT_EQ(p.AddExpression("x*3"), f);
    EXPECT_EQ(p.EvaluateExpression(f), 30);
    // Another formula made current by adding its text again, or by a batch:
    // the current-formula fields follow the formula evaluated.
    int test = p.AddExpression("x>5");
    EXPECT_EQ(p.EvaluateExpression(f), 30);
    EXPECT_EQ(p.AddExpression("x>5"), test);
    EXPECT_EQ(p.CurrentIndex, test);
    EXPECT_EQ(p.EvaluateExpression(f), 30);
    EXPECT_EQ(p.CurrentIndex, f);
    EXPECT_EQ(p.LastNode, p.Expressions[static_cast<size_t>(f)].List.Last());
    // The refused call and the boolean evaluation after it both come between two evaluations of f,
    // which must still give 30.
    EXPECT_EQ(Raised([&] { p.EvaluateBoolean(f); }), "EParserException");
    EXPECT_TRUE(p.EvaluateBoolean(test));
    EXPECT_EQ(p.EvaluateExpression(f), 30);
    const Extended values[] = {1, 2};
    Extended results[2];
    p.EvaluateBatch(test, &other, values, results, 2);
    EXPECT_EQ(p.LastNode, p.Expressions[static_cast<size_t>(test)].List.Last());
    // The cell is set explicitly, so the expected 4*3 = 12 does not depend on what the batch left
    // in it.
    other = 4;
    EXPECT_EQ(p.EvaluateExpression(f), 12);
    EXPECT_EQ(p.LastNode, p.Expressions[static_cast<size_t>(f)].List.Last());
    // Faults are still those of the formula, evaluated again or not.
    int root = p.AddExpression("sqrt(x)");
    other = -1;
    // The second pass repeats the evaluation with nothing changed in between, so the fault must be
    // raised again and not be lost to a remembered result.
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Raised([&] { p.EvaluateExpression(root); }), "EInvalidOp");
    other = 9;
    EXPECT_EQ(p.EvaluateExpression(root), 3);
}

TEST_F(ParserObjectsTest, ClearExpressionsKeepsTheWords)
{
    p.AddExpression("x+1");
    p.AddExpression("zz");
    p.ClearExpressions();
    EXPECT_TRUE(p.Expressions.empty());
    EXPECT_EQ(p.CurrentIndex, -1);
    EXPECT_EQ(p.FirstNode, nullptr);
    EXPECT_EQ(p.AddExpression("x*2"), 0);
    x = 4;
    EXPECT_EQ(p.EvaluateExpression(0), 8);
    int index;
    // Compiling "zz" entered the unknown name in the word list, and clearing the formulas does not
    // remove it. The binding of x survives in the same way, giving 4*2 = 8 above.
    EXPECT_TRUE(p.WordsList.Search("zz", index));
}

TEST_F(ParserObjectsTest, EvaluateBoolean)
{
    x = 2;
    EXPECT_TRUE(p.EvaluateBoolean(p.AddExpression("x>1")));
    EXPECT_FALSE(p.EvaluateBoolean(p.AddExpression("x<1")));
    EXPECT_TRUE(p.EvaluateBoolean(p.AddExpression("not (x<1)")));
    EXPECT_TRUE(p.EvaluateBoolean(p.AddExpression("x=2 or x=3")));
    EXPECT_TRUE(p.EvaluateBoolean(p.AddExpression("'a' in 'a,b'")));
    EXPECT_TRUE(p.EvaluateBoolean(p.AddExpression("x xor 0")));
    EXPECT_FALSE(p.EvaluateBoolean(p.AddExpression("x and 1")));  // 2 and 1 = 0
    // What counts is the formula's outermost operation, not its value: if(x>1;1;0) yields 1 and is
    // still refused. By contrast, "x xor 0" above is accepted and its value 2 counts as true.
    for (const char* f : {"x", "if(x>1;1;0)", "x+1", "2"}) {
        try {
            p.EvaluateBoolean(p.AddExpression(f));
            FAIL() << f;
        } catch (const EParserException& e) {
            EXPECT_EQ(e.Message, Detail(f, "Expressão não é booleana"));
        }
    }
    EXPECT_EQ(Raised([&] { p.EvaluateBoolean(-1); }), "EParserException");
}

TEST_F(ParserObjectsTest, EvaluateHex)
{
    // The decimal separator is the comma. Halves round to the even neighbour, so 16,5 gives 16
    // ($10) and 17,5 gives 18 ($12). A negative number appears as 64-bit two's complement, hence
    // sixteen F digits for -1.
    const struct {
        const char* formula;
        const char* hex;
    } cases[] = {
        {"255", "$FF"}, {"-1", "$FFFFFFFFFFFFFFFF"}, {"0", "$0"}, {"16,5", "$10"}, {"17,5", "$12"}, {"$abc", "$ABC"},
    };
    for (const auto& c : cases) EXPECT_EQ(p.EvaluateHex(p.AddExpression(c.formula)), c.hex) << c.formula;
    EXPECT_EQ(Raised([&] { p.EvaluateHex(-1); }), "EInvalidOp");
    // 1e19 lies above the largest signed 64-bit integer, about 9.22e18, so it is refused and not
    // wrapped.
    EXPECT_EQ(Raised([&] { p.EvaluateHex(p.AddExpression("1e19")); }), "EInvalidOp");
}

TEST_F(ParserObjectsTest, FunctionDescriptions)
{
    // The lookup uses the name before the parenthesis and ignores case. An unknown name, an empty
    // one and a plain variable all give an empty text.
    EXPECT_EQ(p.FunctionDescription("SIN(x)"), "seno de um ângulo em radianos");
    EXPECT_EQ(p.FunctionDescription("logn"), "logaritmo na base x de y");
    EXPECT_EQ(p.FunctionDescription("pi"), "pi = 3.1415926535897932385");
    EXPECT_EQ(p.FunctionDescription("e"), "e = exp(1) = 2.7182818284590452354");
    EXPECT_EQ(p.FunctionDescription("pos('a';'b')"), "posição no literal");
    EXPECT_EQ(p.FunctionDescription("arctan"), "arco tangente (x/y) em radianos");
    EXPECT_EQ(p.FunctionDescription("nada(x)"), "");
    EXPECT_EQ(p.FunctionDescription("()"), "");
    EXPECT_EQ(p.FunctionDescription("x"), "");
}

TEST_F(ParserObjectsTest, ListFunctionsOfAFreshParser)
{
    SeparatorScope s(",", ".");
    // A new parser is needed because the fixture's one also holds x and y. The names are appended
    // after the lines already present, in alphabetical order, and the semicolons show the arity:
    // one fewer than the arguments, as in if(;;) for three.
    TExpressionParser fresh;
    std::vector<std::string> lines{"kept"};
    fresh.ListFunctions(lines);
    const std::vector<std::string> expected{
        "kept",     "abs()",     "arccos()",    "arccosh()", "arcsin()",    "arcsinh()", "arctan()",
        "arctan2(;)", "arctanh()", "cos()",     "cosh()",    "degtorad()",  "e",         "exp()",
        "if(;;)",   "intpower(;)", "ln()",      "log10()",   "logn(;)",     "max(;)",    "min(;)",
        "pi",       "pos",       "pow(;)",      "power(;)",  "radtodeg()",  "randg(;)",  "random",
        "round()",  "sin()",     "sinh()",      "sqr()",     "sqrt()",      "tan()",     "tanh()",
        "trunc()",
    };
    EXPECT_EQ(lines, expected);
}

// This test has no fixture, so it sets the separators itself and calls RaisedBy directly.
TEST(CStyleParser, StartsWithTheCSpellingsAndSwitchesBack)
{
    SeparatorScope s(",", ".");
    TCStyleParser c;
    EXPECT_TRUE(c.CStyle);
    auto eval = [&](const char* f) { return c.EvaluateExpression(c.AddExpression(f)); };
    EXPECT_EQ(eval("5 % 3"), 2);
    EXPECT_EQ(eval("fact(3)"), 6);
    EXPECT_EQ(eval("1 == 1 && !0"), 1);
    // The result is 2 and not 1: the operator combines the bits of its operands and does not
    // reduce them to a truth value.
    EXPECT_EQ(eval("0 || 2"), 2);
    EXPECT_EQ(eval("1 != 1"), 0);
    EXPECT_EQ(eval("div(7; 2)"), 3);
    EXPECT_EQ(eval("perc(50)"), 0.5L);
    EXPECT_EQ(c.FunctionDescription("fact(3)"), "fatorial");
    EXPECT_EQ(c.FunctionDescription("div"), "divisão inteira");
    EXPECT_EQ(c.FunctionDescription("perc"), "porcentagem");
    Extended v = 9;
    c.DefineVariable("v", &v);
    // With v = 9 this is 6 + 1 + 1 = 8. It uses three spellings that the style switch affects, so
    // it shows whether compiled formulas survive the switch.
    int mixed = c.AddExpression("fact(3) + v % 4 + (v == 9)");
    EXPECT_EQ(c.EvaluateExpression(mixed), 8);

    c.SetCStyle(false);
    EXPECT_FALSE(c.CStyle);
    EXPECT_EQ(eval("5 mod 3"), 2);
    EXPECT_EQ(eval("3!"), 6);
    // The same sign means remainder in the C style, where 5 % 3 gave 2, and percentage here.
    EXPECT_EQ(eval("50%"), 0.5L);
    EXPECT_EQ(eval("7 div 2"), 3);
    EXPECT_EQ(eval("1 = 1 and not 0"), 1);
    EXPECT_EQ(eval("1 <> 2 or 0"), 1);
    // A formula compiled under the C spellings follows the words it had.
    EXPECT_EQ(c.EvaluateExpression(mixed), 8);
    EXPECT_EQ(c.FunctionDescription("fact"), "");

    // Asking for the style in force changes nothing.
    c.SetCStyle(false);
    EXPECT_EQ(eval("not 0"), 1);
    c.SetCStyle(true);
    c.SetCStyle(true);
    EXPECT_EQ(eval("!0 && 1"), 1);
    EXPECT_EQ(c.EvaluateExpression(mixed), 8);

    // A spelling of the other style, met while unknown, gives way to the word
    // when the style switches.
    EXPECT_EQ(RaisedBy([&] { c.AddExpression("2 = 2"); }), "EParserException");
    EXPECT_EQ(RaisedBy([&] { c.AddExpression("not 1"); }), "EParserException");
    c.SetCStyle(false);
    EXPECT_EQ(eval("2 = 2"), 1);
    EXPECT_EQ(eval("not 1"), 0);
    c.SetCStyle(true);
    EXPECT_EQ(eval("2 == 2"), 1);

    // The C style is in force again at this point, so factorial, integer division and percentage
    // are listed as functions with parentheses.
    std::vector<std::string> lines;
    c.ListFunctions(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fact()"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "div(;)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "perc()"), lines.end());
}

}
