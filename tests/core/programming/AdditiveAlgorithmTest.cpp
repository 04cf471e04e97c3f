// The additive algorithm: the window's default problem in both senses with
// its trace, a table of small problems, the sign checks, overflow, a stop,
// and random problems checked against every 0/1 vector.
#include "methods/programming/AdditiveAlgorithm.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace programming;

namespace {

// A sense of 1 maximises and -1 minimises; a row type of 1 is <=, 0 is = and -1 is >=. The matrix
// is stored row after row, so each row needs as many entries as fo, and the counts come from fo
// and b.
BinaryProblem Problem(int sense, std::vector<int32_t> fo, std::vector<std::vector<int32_t>> a, std::vector<int> ibt,
                      std::vector<int32_t> b, bool detail = false)
{
    BinaryProblem p;
    p.Variables = int(fo.size());
    p.Constraints = int(b.size());
    p.Sense = sense;
    p.Detail = detail;
    p.FO = std::move(fo);
    for (auto& r : a) p.A.insert(p.A.end(), r.begin(), r.end());
    p.IBT = std::move(ibt);
    p.B = std::move(b);
    return p;
}

// Only X = (1, 0, 1) satisfies all three rows, so both senses must end at 4 + 7 = 11, though they
// get there by different branches.
BinaryProblem Default(int sense, bool detail = true)
{
    return Problem(sense, {4, 10, 7}, {{-2, 3, 1}, {2, 1, -2}, {0, 1, -2}}, {1, 1, 1}, {-1, 0, 1}, detail);
}

// Compares whole lines, so leading blanks and column widths are part of what is checked.
bool Has(const TraceLines& t, const std::string& line)
{
    return std::find(t.Lines.begin(), t.Lines.end(), line) != t.Lines.end();
}

using Report = std::vector<std::pair<int, int>>;

TEST(AdditiveAlgorithm, DefaultProblemMinimised)
{
    TraceLines t;
    const BinaryResult r = AdditiveAlgorithm(Default(-1), t);
    EXPECT_EQ(r.Status, BinaryResult::Outcome::Solved);
    EXPECT_EQ(r.BestNumber, 5);
    // The branched variables come first, in the order of branching, and the remaining ones follow
    // with their values.
    EXPECT_EQ(r.Report, (Report{{1, 1}, {3, 1}, {2, 0}}));
    EXPECT_EQ(r.Objective, 11);
    // Branches on X1, then X3; solution 5 feasible with ZT 11.
    EXPECT_TRUE(Has(t, " Variável Ramificada =  1"));
    EXPECT_TRUE(Has(t, " Variável Ramificada =  3"));
    EXPECT_TRUE(Has(t, " ZT =  11"));
    EXPECT_TRUE(Has(t, " O número da solução é 5"));
    EXPECT_TRUE(Has(t, " Número da solução parcial ótima é   5"));
    EXPECT_TRUE(Has(t, " X(  1) =   1"));
    EXPECT_TRUE(Has(t, " X(  2) =   0"));
    EXPECT_TRUE(Has(t, " Valor da função objetiva é         11"));
    EXPECT_EQ(t.Lines.front(), " ") << "the first line is the blank line before the converted problem";
    EXPECT_EQ(t.Lines.back(), " ");
}

// The search minimises with costs that are not negative, so maximising turns each variable here
// into 1 - X. Each right side loses its row's sum: -1 - 2 = -3, 0 - 1 = -1 and 1 - (-1) = 2.
TEST(AdditiveAlgorithm, DefaultProblemMaximised)
{
    TraceLines t;
    const BinaryResult r = AdditiveAlgorithm(Default(1), t);
    EXPECT_EQ(r.BestNumber, 3);
    // The report is in the original variables: the branched X2 is 1 in its complemented form and
    // therefore 0 here.
    EXPECT_EQ(r.Report, (Report{{2, 0}, {1, 1}, {3, 1}}));
    EXPECT_EQ(r.Objective, 11);
    // The converted right sides -3, -1, 2, five values to a line at width 16.
    EXPECT_TRUE(Has(t, "               -3              -1               2"));
    EXPECT_TRUE(Has(t, " Variável Ramificada =  2"));
    EXPECT_FALSE(Has(t, " Variável Ramificada =  1"));
}

TEST(AdditiveAlgorithm, SmallProblems)
{
    // A number of 0 means the starting point was already the answer. That start sets variables
    // with a negative cost to 1: for -2 X1 + 3 X2 it is (1, 0) with value -2. In the = case the
    // start (0, 0) misses the right side 1, so one variable has to be raised.
    struct Case {
        const char* name;
        BinaryProblem p;
        BinaryResult::Outcome status;
        int number;
        Report report;
        int32_t objective;
    } cases[] = {
        {"3 X1 + 5 X2 with X1 + X2 >= 1", Problem(-1, {3, 5}, {{1, 1}}, {-1}, {1}), BinaryResult::Outcome::Solved, 3,
         {{1, 1}, {2, 0}}, 3},
        {"a feasible start", Problem(-1, {2, 3}, {{1, 1}}, {1}, {0}), BinaryResult::Outcome::Solved, 0,
         {{1, 0}, {2, 0}}, 0},
        {"a feasible start with a complemented variable", Problem(-1, {-2, 3}, {{1, 1}}, {1}, {1}),
         BinaryResult::Outcome::Solved, 0, {{1, 1}, {2, 0}}, -2},
        {"maximise 0 X1 with X1 <= 1", Problem(1, {0}, {{1}}, {1}, {1}), BinaryResult::Outcome::Solved, 0, {{1, 1}}, 0},
        {"an = row with a positive slack is repaired", Problem(-1, {1, 1}, {{1, 1}}, {0}, {1}),
         BinaryResult::Outcome::Solved, 3, {{1, 1}, {2, 0}}, 1},
        {"no 0/1 point", Problem(-1, {1, 1}, {{1, 1}}, {-1}, {3}), BinaryResult::Outcome::Undetermined, 0, {}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceLines t;
        const BinaryResult r = AdditiveAlgorithm(c.p, t);
        EXPECT_EQ(r.Status, c.status);
        if (c.status != BinaryResult::Outcome::Solved) {
            // The message may come with or without a leading blank, and either is accepted.
            EXPECT_TRUE(Has(t, "O problema é indeterminado.") || Has(t, " O problema é indeterminado."));
            EXPECT_TRUE(r.Report.empty());
            // Without a solution the number and the objective are not compared.
            continue;
        }
        EXPECT_EQ(r.BestNumber, c.number);
        EXPECT_EQ(r.Report, c.report);
        EXPECT_EQ(r.Objective, c.objective);
        // Without the detail only the report is written.
        EXPECT_FALSE(Has(t, " *** Ramifica ***"));
    }
}

TEST(AdditiveAlgorithm, SignChecks)
{
    // The grids hold <= and >= as these single characters, not as ASCII pairs.
    const std::string le = "\u00A3", ge = "\u00B3";
    std::vector<int> ibt;
    EXPECT_EQ(ReadSigns({le, " =", ge + " "}, 3, ibt), "");
    // Blanks around a sign are ignored, and the types come back in row order.
    EXPECT_EQ(ibt, (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(ReadSigns({le, "x"}, 2, ibt), "Cuidado!! Tipos de restrição errado.");
    // A sign beyond row m counts, while row m holds none.
    EXPECT_EQ(ReadSigns({le, "", ge}, 2, ibt), "Cuidado!! O número de = está errado.");
    EXPECT_EQ(ReadSigns({"", le, le}, 2, ibt), "Cuidado!! O número de <= está errado.");
}

TEST(AdditiveAlgorithm, SumsLeaving32BitsAndAStop)
{
    TraceLines t;
    // The constant would be -4294967294, below the smallest 32-bit value, and has to raise an
    // error instead of wrapping.
    EXPECT_THROW(AdditiveAlgorithm(Problem(-1, {-2147483647, -2147483647}, {{1, 1}}, {1}, {1}), t), EIntOverflow)
        << "both complemented: the constant leaves 32 bits";
    // 30 variables and an "=" row of even coefficients with an odd right
    // side: no point, and a long search, stopped at its first cadence point.
    std::vector<int32_t> fo(30), row(30);
    // Coefficients of 2, 4 and 6 only give even sums, so 31 is never reached and the search cannot
    // end early with a solution.
    for (int j = 0; j < 30; ++j) fo[size_t(j)] = 1 + j % 7, row[size_t(j)] = 2 * (1 + j % 3);
    int asks = 0;
    RunCallbacks run({}, [&] { return ++asks >= 1; });
    EXPECT_THROW(AdditiveAlgorithm(Problem(-1, fo, {row}, {0}, {31}), t, run), RunStopped);
    // Once the callback has answered yes it is not asked again.
    EXPECT_EQ(asks, 1);
}

TEST(AdditiveAlgorithm, RandomProblemsAgreeWithEveryVector)
{
    std::mt19937 gen(7321);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int solved = 0, none = 0;
    for (int t = 0; t < 1500; ++t) {
        // At most 10 variables keep the enumeration to 1024 vectors. No rows at all is a valid
        // problem too.
        const int n = pick(1, 10), m = pick(0, 4);
        const int sense = pick(0, 1) == 1 ? 1 : -1;
        std::vector<int32_t> fo(static_cast<size_t>(n)), a(static_cast<size_t>(n * m)), b(static_cast<size_t>(m));
        std::vector<int> ibt(static_cast<size_t>(m));
        for (auto& v : fo) v = pick(-6, 6);
        for (auto& v : a) v = pick(-4, 4);
        for (int i = 0; i < m; ++i) {
            b[size_t(i)] = pick(-4, 6);
            ibt[size_t(i)] = pick(-1, 1);
        }
        BinaryProblem p;
        p.Variables = n, p.Constraints = m, p.Sense = sense, p.FO = fo, p.A = a, p.B = b, p.IBT = ibt;
        bool any = false;
        long best = 0;
        // Bit j of x is variable j + 1; a row that fails its relation rejects the vector.
        auto holds = [&](unsigned x) {
            for (int i = 0; i < m; ++i) {
                long s = 0;
                for (int j = 0; j < n; ++j)
                    if (x >> j & 1) s += a[size_t(i) * n + j];
                if (ibt[size_t(i)] == 1 && s > b[size_t(i)]) return false;
                if (ibt[size_t(i)] == -1 && s < b[size_t(i)]) return false;
                if (ibt[size_t(i)] == 0 && s != b[size_t(i)]) return false;
            }
            return true;
        };
        for (unsigned x = 0; x < (1u << n); ++x) {
            if (!holds(x)) continue;
            long z = 0;
            for (int j = 0; j < n; ++j)
                if (x >> j & 1) z += fo[size_t(j)];
            // The first feasible vector sets best whatever its value, so the initial 0 never
            // competes.
            if (!any || (sense == 1 ? z > best : z < best)) best = z;
            any = true;
        }
        TraceLines trace;
        const BinaryResult r = AdditiveAlgorithm(p, trace);
        SCOPED_TRACE(testing::Message() << "problem " << t << " n " << n << " m " << m);
        // With no feasible vector the algorithm has to say so rather than report a point.
        if (!any) {
            ASSERT_EQ(r.Status, BinaryResult::Outcome::Undetermined);
            ++none;
            continue;
        }
        ASSERT_EQ(r.Status, BinaryResult::Outcome::Solved);
        ++solved;
        EXPECT_EQ(r.Objective, best);
        ASSERT_EQ(r.Report.size(), size_t(n));
        // Several vectors can share the best value, so the reported point is not compared with one
        // particular vector. It is rebuilt from the report, whose variable numbers start at 1, and
        // must satisfy the rows and give the best value itself.
        unsigned x = 0;
        long z = 0;
        for (auto [j, v] : r.Report)
            if (v) x |= 1u << (j - 1), z += fo[size_t(j - 1)];
        EXPECT_TRUE(holds(x)) << "the reported point satisfies every row";
        EXPECT_EQ(z, best);
    }
    // Guards the test's worth: both outcomes must occur often enough among the 1500 problems.
    EXPECT_GT(solved, 300);
    EXPECT_GT(none, 100);
}

}  // namespace
