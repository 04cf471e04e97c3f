/*
 * Checks how formula text becomes a run list: which texts are refused and with what message, how
 * operators bind, which words remain after folding, and which names enter the dictionary. Formulas
 * go through the fixture's helpers, which hand back a message, a fault name, a value or the list
 * of words, and tables of cases compare these as a whole. Variables x and y belong to the fixture,
 * so a test sets them before it evaluates. Tests that need other settings make their own parser,
 * because the separator and the folding switch take effect before or while a formula is added.
 */
#include "ParserFixture.h"

namespace {

class CompilerTest : public ParserTest {};

TEST_F(CompilerTest, SyntaxErrorsCarryTheirMessages)
{
    const struct {
        const char* formula;
        std::string message;
    } cases[] = {
        {"2*-3", Detail("2*-3", "Dois operando juntos, usar parenteses entre eles")},
        {"x*/y", Detail("x*/y", "Dois operando juntos, usar parenteses entre eles")},
        {"2x", Detail("2x", "2 variáveis ou constantes limitadas em dois espaços")},
        {"x y", Detail("x y", "x variáveis ou constantes limitadas em dois espaços")},
        {"foo(1)", Detail("foo(1)", "foo é uma função desconhecida")},
        {"sin x", Detail("sin x", "Falta ( depois da função")},
        {"sin()", Detail("sin()", "Parênteses vazios ()")},
        {"x*(", "Parênteses desigual"},
        {"x+()", Detail("x+()", "Parênteses vazios ()")},
        {"(x)(y)", Detail("(x)(y)", "Falta operando entre )(")},
        {"(x)2", Detail("(x)2", "Falta operando entre ) e constantes/variáveis")},
        {"2(x)", Detail("2(x)", "Falta operando entre constantes/variáveis e (")},
        {"(x)sin(x)", Detail("(x)sin(x)", "Falta operando entre ) e a próxima função")},
        {"x sin(x)", Detail("x sin(x)", "Falta operando entre a variável/constante e a próxima função")},
        {"3!sin(x)", Detail("3!sin(x)", "Falta operando entre funções, ! e outra função")},
        {"max(1;)", kSyntaxHead + "max(1;)"},
        {"sin", Detail("sin", "Erro de Sintaxe: função ou operando tem poucos argumentos")},
        {"x+", Detail("x+", "Erro de Sintaxe: função ou operando tem poucos argumentos")},
        {"max(1)", Detail("max(1)", "Erro de Sintaxe: função ou operando tem poucos argumentos")},
        {"(x", "Parênteses desigual"},
        {"x)", "Parênteses desigual"},
        {"random()", Detail("random()", "Parênteses vazios ()")},
        {"   ", kSyntaxHead + "   "},
        {"2e", "'2e' is not a valid floating point value"},
        {"1,5e+", "'1,5e+' is not a valid floating point value"},
        {"1e99999", "'1e99999' is not a valid floating point value"},
        {"$12345678901234567", "'$12345678901234567' is not a valid integer value"},
        {"'a' + 'b'", "+ não é um operando literal válido"},
        // Operands that no word has room for are refused instead of dropped.
        {"3!4", kSyntaxHead + "3!4"},
        {"3!^2", kSyntaxHead + "3!^2"},
        {"max(1;2;3)", kSyntaxHead + "max(1;2;3)"},
        {"if(1;2;3;4;5;6;7;8)", kSyntaxHead + "if(1;2;3;4;5;6;7;8)"},
        {"sin(x) random", kSyntaxHead + "sin(x) random"},
        {"random sin(x)", kSyntaxHead + "random sin(x)"},
        {";", kSyntaxHead + ";"},
        {"1;2", kSyntaxHead + "1;2"},
        {"pos(x; 'a')", kSyntaxHead + "pos(x; 'a')"},
        // A string literal has no number.
        {"'abc'", Detail("'abc'", "Valor não numérico")},
        {"'abc' + 1", Detail("'abc' + 1", "Valor não numérico")},
    };
    // The whole message is compared, so the wording, the accents and the quoted formula, including
    // its blanks, are all part of what callers can rely on.
    for (const auto& c : cases) EXPECT_EQ(Error(c.formula), c.message) << c.formula;
}

TEST_F(CompilerTest, MessagesQuoteTheFormulaAsGiven)
{
    EXPECT_EQ(Error("SIN X"), Detail("SIN X", "Falta ( depois da função"));
    // The quoted formula keeps its capitals, while the name inside the message comes out in lower
    // case.
    EXPECT_EQ(Error("FOO(X)"), Detail("FOO(X)", "foo é uma função desconhecida"));
}

TEST_F(CompilerTest, PrecedenceAndGrouping)
{
    // Operators of equal rank group from the left: 2^3^2 is 8^2 = 64, not 2^9, and 7 mod 4 * 2 is
    // 3 * 2 = 6. A leading minus binds looser than the power, so -2^2 is -4. "not" binds looser
    // than a comparison but tighter than "and": with x = 3, not x = 3 gives 0. A pair of "not"
    // cancels, leaving 3 rather than 1. Sixteen hex digits f are read as a signed 64-bit number,
    // hence -1.
    const struct {
        const char* formula;
        Extended expected;
    } cases[] = {
        {"2*(-3)", -6},       {"1-2-3", -4},         {"2^3^2", 64},       {"1+2*3", 7},
        {"2*3+1", 7},         {"12/2/3", 2},         {"-2^2", -4},        {"-x^2", -9},
        {"--x", 3},           {"-+-x", 3},           {"+-x", -3},         {"2 - (-x)", 5},
        {"3!*2", 12},         {"(3!)^2", 36},        {"3!!", 720},        {"50%*2", 1},
        {"2*50%", 1},         {"x > -1", 1},         {"1 + 1 = 2", 1},    {"not x = 3", 0},
        {"not 0 and 1", 1},   {"not not x", 3},      {"not not not 0", 1}, {"7 mod 4 * 2", 6},
        {"1 < 2 and 3 < 4", 1}, {"((((x))))", 3},    {"$ff+1", 256},      {"$FF", 255},
        {"$ffffffffffffffff", -1}, {"1,5e2", 150},   {",5", 0.5L},        {"2e-1", 0.2L},
        {"x ** 2", 9},        {"max(sin(0); 2)", 2}, {"if(x > 2; 10; 20) + 1", 11},
        {"X*Y", 0},           {"\t x \t+ 1", 4},
    };
    x = 3;
    y = 0;
    for (const auto& c : cases) EXPECT_EQ(Value(c.formula), c.expected) << c.formula;
}

TEST_F(CompilerTest, RunListsApplyTheExpectedWords)
{
    // The word ^@ is chosen only for an exponent written as a plain whole literal, so x^1e3 and
    // x^$10 get it, while 2,0 with its decimals, (2) in parentheses, 1e-3 and a name stay with the
    // general ^. Signs collapse before words are made: --x leaves one +@. Constant parts are gone
    // from the list, so x>1 and 2>1 shows no second comparison.
    const struct {
        const char* formula;
        const char* words;
    } cases[] = {
        {"x^2", "^@"},         {"x^1e3", "^@"},       {"x^1e+3", "^@"},     {"x^$10", "^@"},
        {"x^2,0", "^"},        {"x^(2)", "^"},        {"x^1e-3", "^"},      {"x^y", "^"},
        {"x**2", "**"},        {"x^pi", "^"},         {"--x", "+@"},        {"-+-x", "+@"},
        {"-x", "-@"},          {"not not x", "x"},    {"not x = y", "= not"}, {"not x and y", "not and"},
        {"x", "x"},            {"2*3+x", "+"},        {"x*(2+3)", "*"},     {"sin(x)+cos(x)", "sin cos +"},
        {"x>1 and 2>1", "> and"},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.formula), c.words) << c.formula;
}

TEST_F(CompilerTest, ConstantPartsAreFoldedWhenAdded)
{
    // A single "#" stands for a formula folded down to one constant.
    EXPECT_EQ(Words("2*3+4"), "#");
    EXPECT_EQ(Value("2*3+4"), 10);
    EXPECT_EQ(Words("sin(pi/2)*x"), "*");
    // Faults and not-a-number in constant parts are reported when the formula is added.
    const struct {
        const char* formula;
        const char* fault;
    } cases[] = {
        {"1/0", "EZeroDivide"},      {"sqrt(-1)", "EInvalidOp"}, {"ln(0)", "EZeroDivide"},
        {"exp(100000)", "EOverflow"}, {"0/0", "EInvalidOp"},      {"7 mod 0", "EDivByZero"},
        {"x + 1/0", "EZeroDivide"},  {"x + 'a'*2", "EParserException"},
    };
    // Nothing is evaluated here; the fault has to come out of adding the formula. One constant
    // part is enough, as in x + 1/0, where the variable does not postpone it.
    for (const auto& c : cases) EXPECT_EQ(Raised([&] { p.AddExpression(c.formula); }), c.fault) << c.formula;
    // With a variable the fault waits for the evaluation.
    int k = p.AddExpression("1/x");
    x = 0;
    EXPECT_EQ(Raised([&] { p.EvaluateExpression(k); }), "EZeroDivide");
    // The constant folding can be switched off.
    TExpressionParser q;
    // The switch has to be cleared before the formula is added, since folding happens during the
    // adding. Then 1/0 is accepted and faults only when evaluated.
    q.Optimize = false;
    int c = q.AddExpression("1/0");
    EXPECT_EQ(Raised([&] { q.EvaluateExpression(c); }), "EZeroDivide");
    EXPECT_EQ(q.EvaluateExpression(q.AddExpression("2*3+4")), 10);
}

TEST_F(CompilerTest, BooleanFoldsKeepTheirKind)
{
    int k = p.AddExpression("1 < 2");
    // Folding replaces the comparison by a constant node, and that node must still report a
    // boolean result, not a plain number.
    EXPECT_EQ(p.Expressions[static_cast<size_t>(k)].List.First()->ExprWord->ResultType(), rtBoolean);
    EXPECT_TRUE(p.EvaluateBoolean(k));
}

TEST_F(CompilerTest, UnknownNamesStayInTheDictionary)
{
    // An unknown name without parentheses is no error: it becomes a variable without a value, and
    // only evaluating the formula fails. With parentheses, as in foo(1), it is refused.
    EXPECT_EQ(Raised([&] { p.AddExpression("zz + 1"); }), "none");
    int index;
    ASSERT_TRUE(p.WordsList.Search("zz", index));
    const auto& word = *p.WordsList[index];
    // typeid compares the exact class of the object behind the reference, so a class derived from
    // this one would not pass.
    EXPECT_EQ(typeid(word), typeid(TGeneratedVariable));
    EXPECT_EQ(Error("zz+2"), Detail("zz+2", "Valor não numérico"));
}

TEST_F(CompilerTest, DecimalSeparatorIsTheOneOfTheParsersCreation)
{
    // The scope has to be in force before q is constructed, because the parser takes its separator
    // at that moment and keeps it.
    SeparatorScope dot(".", ",");
    TExpressionParser q;
    EXPECT_EQ(q.DecimalSeparator, ".");
    EXPECT_EQ(q.EvaluateExpression(q.AddExpression("1.5*2")), 3);
    {
        SeparatorScope comma(",", ".");
        // Still read with the separator the parser was made with.
        EXPECT_EQ(q.EvaluateExpression(q.AddExpression("2.5*2")), 5);
    }
    EXPECT_EQ(Raised([&] { q.AddExpression("1,5"); }), "EParserException");
}

TEST_F(CompilerTest, DeepNestingIsRefusedCleanly)
{
    // Nesting and length meet the same limit: 6000 calls inside each other are refused, and so are
    // 6000 additions in a row, while 1000 additions still compile and give 1 + 1000 = 1001.
    std::string deep;
    for (int i = 0; i < 6000; ++i) deep += "sin(";
    deep += "x";
    for (int i = 0; i < 6000; ++i) deep += ")";
    EXPECT_EQ(Error(deep), Detail(deep, "Expressão muito complexa"));
    std::string wide = "x";
    for (int i = 0; i < 6000; ++i) wide += "+1";
    EXPECT_EQ(Error(wide), Detail(wide, "Expressão muito complexa"));
    std::string fine = "x";
    for (int i = 0; i < 1000; ++i) fine += "+1";
    x = 1;
    EXPECT_EQ(Value(fine), 1001);
}

TEST_F(CompilerTest, HugeFormulasCompileOrAreRefusedInLinearTime)
{
    // Each of these took seconds or more while the compiler rescanned the
    // text at every level; all of them together now take a fraction of one.
    const int n = 100000;
    auto repeat = [](const std::string& s, int count) {
        std::string r;
        r.reserve(s.size() * static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) r += s;
        return r;
    };
    x = 2;
    // Plain parentheses do not count towards the complexity limit: 100000 pairs around x compile,
    // whereas as many nested calls do not.
    EXPECT_EQ(Value(repeat("(", n) + "x" + repeat(")", n)), 2);
    EXPECT_EQ(Value("max(" + repeat("(", n) + "x+1" + repeat(")", n) + "; 0)"), 3);
    const std::string calls = repeat("sin(", n) + "x" + repeat(")", n);
    EXPECT_EQ(Error(calls), Detail(calls, "Expressão muito complexa"));
    const std::string sum = "x" + repeat("+1", n);
    EXPECT_EQ(Error(sum), Detail(sum, "Expressão muito complexa"));
    const std::string brackets = repeat("x*(", n) + "x" + repeat(")", n);
    EXPECT_EQ(Error(brackets), Detail(brackets, "Expressão muito complexa"));
    // Syntax errors deep inside are found as fast.
    const std::string twoValues = repeat("(", n) + "x 2" + repeat(")", n);
    EXPECT_EQ(Error(twoValues), Detail(twoValues, "x variáveis ou constantes limitadas em dois espaços"));
    // A long string literal, and many names the parser does not know (each
    // stays in the dictionary).
    EXPECT_EQ(Value("pos('b'; '" + repeat("a", 10 * n) + "b')"), 10 * n + 1);
    // The formula is refused as too complex, yet its 100000 names are in the dictionary
    // afterwards, so names are entered before the refusal.
    std::string names = "x";
    for (int i = 0; i < n; ++i) names += "+n" + std::to_string(i);
    EXPECT_EQ(Error(names), Detail(names, "Expressão muito complexa"));
    int index;
    EXPECT_TRUE(p.WordsList.Search("n0", index));
    EXPECT_TRUE(p.WordsList.Search("n99999", index));
    // Strictly less between neighbours proves two things at once: the dictionary is still sorted
    // and holds no name twice.
    for (int i = 1; i < p.WordsList.Count(); ++i)
        EXPECT_LT(CompareNames(p.WordsList[i - 1]->Name, p.WordsList[i]->Name), 0);
}

}
