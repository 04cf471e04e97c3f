// The real eigen-solver on the worked matrices and on awkward ones (defective,
// repeated, zero, 1 x 1), with every eigenpair checked by its residual, the
// log lines, the iteration limit and the stop.
#include "methods/linear/RealEigen.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

namespace {

// The texts are written by the format the kernel is handed: the program's
// defaults (general, 19 digits, decimal comma), and two decimals with a
// decimal point, which the program's settings never give here.
const NumberFormat kGeneral{NumberFormatSettings{}, TFormatSettings{}};
NumberFormat FixedTwoWithPoint()
{
    TFormatSettings point;
    point.DecimalSeparator = ".";
    point.ThousandSeparator = ",";
    return NumberFormat(NumberFormatSettings{true, 2, 19, 2}, point);
}

// Solves one matrix in its constructor and keeps the input beside the results for the checks. The
// arrays have one spare row and column, but the solver's data start at index 0. Results must be
// read only after rc is seen to be 0; it starts at -1, a value the tests never expect.
struct Eigen {
    int n;
    Matrix a, v;
    Real_Vector wr, wi;
    Integer_Vector cnt;
    int rc = -1;
    BoundedLog log;
    Eigen(int order, std::initializer_list<Extended> values, bool normalise = true, bool trace = false,
          int limit = kEigenIterationLimit, RunControl& hook = UnwatchedRun())
        : n(order), a(order + 1, order + 1), v(order + 1, order + 1), wr(order + 1), wi(order + 1),
          cnt(order + 1), log(trace)
    {
        // The values come row by row: with n = 2, the third one (k = 2) goes to (1, 0). An empty
        // list leaves the matrix at zero.
        int k = 0;
        for (Extended x : values) {
            a(k / n, k % n) = x;
            ++k;
        }
        // The solver gets a copy as its working matrix, because the residuals need the original A.
        Matrix work = a;
        eigen(true, normalise, n, work, v, wr, wi, cnt, rc, log, hook, limit);
    }
    // |A v - lambda v| <= n 1e-15 |A| |v| for every eigenpair (a complex
    // pair as U +- iW), in the Frobenius norms.
    void ExpectResiduals() const
    {
        Extended na = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) na += a(i, j) * a(i, j);
        na = std::sqrt(na);
        for (int c = 0; c < n; ++c) {
            // A nonzero imaginary part means that columns c and c + 1 together hold one complex
            // vector u + iw, belonging to wr[c] + i wi[c].
            const bool pair = wi[c] != 0;
            Extended res = 0, nv = 0;
            for (int p = 0; p < n; ++p) {
                Extended re = 0, im = 0;
                for (int k = 0; k < n; ++k) {
                    re += a(p, k) * v(k, c);
                    if (pair) im += a(p, k) * v(k, c + 1);
                }
                const Extended u = v(p, c), w = pair ? v(p, c + 1) : 0;
                // Subtracts lambda times the vector, split into parts: the real one is wr u - wi
                // w, the imaginary one wr w + wi u. For a real eigenvalue w and wi are 0 and only
                // wr u remains.
                re -= wr[c] * u - wi[c] * w;
                im -= wr[c] * w + wi[c] * u;
                res += re * re + im * im;
                nv += u * u + w * w;
            }
            // A zero vector would satisfy any residual bound, so its length is checked first.
            EXPECT_GT(nv, 0) << "column " << c;
            // The tiny absolute term keeps the bound above zero when A itself is zero.
            EXPECT_LE(std::sqrt(res), n * 1e-15L * na * std::sqrt(nv) + 1e-300L) << "column " << c;
            // The second column of a pair was checked with the first and has no vector of its own,
            // so it is skipped.
            if (pair) ++c;
        }
    }
};

// Lets n stop queries pass and answers true from the next one on: with n = 2 the third query asks
// for the stop.
class StopAfter : public RunControl {
public:
    explicit StopAfter(int n) : left_(n) {}

protected:
    void Cadence(long long) override {}
    bool StopRequested() override { return left_-- <= 0; }

private:
    int left_;
};

}  // namespace

TEST(RealEigen, TwoByTwoNormalised)
{
    Eigen e(2, {4, 1, 2, 3});
    ASSERT_EQ(e.rc, 0);
    // The characteristic polynomial is x^2 - 7x + 10, with roots 5 and 2. Since doubles near 5 lie
    // much further apart than 1e-17, the results must round to exactly these values.
    EXPECT_NEAR(static_cast<double>(e.wr[0]), 5, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.wr[1]), 2, 1e-17);
    EXPECT_EQ(e.wi[0], 0);
    EXPECT_NEAR(static_cast<double>(e.v(0, 0)), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.v(1, 0)), 1, 1e-17);
    // An eigenvector for 2 is (1, -2). Dividing by the component of largest modulus, -2, gives
    // (-0.5, 1).
    EXPECT_NEAR(static_cast<double>(e.v(0, 1)), -0.5, 1e-17);
    EXPECT_NEAR(static_cast<double>(e.v(1, 1)), 1, 1e-17);
    EXPECT_LT(EigenResidual(2, e.a, e.v, e.wr, e.wi), 1e-17L);
}

TEST(RealEigen, RotationGivesTheConjugatePairAtOnce)
{
    Eigen e(2, {0, -1, 1, 0});
    ASSERT_EQ(e.rc, 0);
    EXPECT_EQ(e.wr[0], 0);
    EXPECT_EQ(e.wr[1], 0);
    EXPECT_EQ(e.wi[0], 1);
    EXPECT_EQ(e.wi[1], -1);
    EXPECT_EQ(e.cnt[0], 0);
    EXPECT_EQ(e.cnt[1], 0);
    // The raw vector is u + iw = (i, 1). Both moduli are 1 and the first component is the divisor:
    // dividing by i gives (1, -i), hence the columns (1, 0) and (0, -1).
    EXPECT_EQ(e.v(0, 0), 1);
    EXPECT_EQ(e.v(1, 0), 0);
    EXPECT_EQ(e.v(0, 1), 0);
    EXPECT_EQ(e.v(1, 1), -1);
    EXPECT_EQ(EigenResidual(2, e.a, e.v, e.wr, e.wi), 0);
    // A zero real part is left out of the text when there is an imaginary one.
    EXPECT_EQ(EigenvalueText(e.wr[0], e.wi[0], kGeneral), "1 * i");
    EXPECT_EQ(EigenvalueText(e.wr[1], e.wi[1], kGeneral), "-1 * i");
    // Before normalisation the columns are (0, 1) and (1, 0).
    Eigen raw(2, {0, -1, 1, 0}, false);
    EXPECT_EQ(raw.v(0, 0), 0);
    EXPECT_EQ(raw.v(1, 0), 1);
    EXPECT_EQ(raw.v(0, 1), 1);
    EXPECT_EQ(raw.v(1, 1), 0);
}

TEST(RealEigen, IsolatedPositionsAndBlocksFoundTogether)
{
    // Row 1 isolates the eigenvalue 2; the block (3, 1; 1, 4) has x^2 - 7x + 11, whose roots are
    // (7 -+ sqrt 5)/2. No position needs an iteration, so all counts stay 0.
    Eigen e(3, {2, 1, 1, 0, 3, 1, 0, 1, 4});
    ASSERT_EQ(e.rc, 0);
    std::vector<double> w{static_cast<double>(e.wr[0]), static_cast<double>(e.wr[1]),
                          static_cast<double>(e.wr[2])};
    // Sorted first, so that the check does not depend on the order in which the solver stores the
    // eigenvalues.
    std::sort(w.begin(), w.end());
    EXPECT_NEAR(w[0], 2, 1e-17);
    EXPECT_NEAR(w[1], (7 - std::sqrt(5.0)) / 2, 1e-15);
    EXPECT_NEAR(w[2], (7 + std::sqrt(5.0)) / 2, 1e-15);
    for (int c : e.cnt) EXPECT_EQ(c, 0);
    e.ExpectResiduals();

    Eigen f(3, {1, 2, 3, 4, 5, 6, 0, 0, 7}, false);
    ASSERT_EQ(f.rc, 0);
    EXPECT_EQ(f.wr[2], 7);
    // For 7, with the last component 1, the equations -6x + 2y + 3 = 0 and 4x - 2y + 6 = 0 add up
    // to x = 4.5, and then y = 12. Normalising divides by 12, which gives the 0.375, 1 and 1/12
    // expected further down.
    EXPECT_NEAR(static_cast<double>(f.v(0, 2)), 4.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(f.v(1, 2)), 12, 1e-15);
    EXPECT_NEAR(static_cast<double>(f.v(2, 2)), 1, 1e-15);
    std::vector<double> g{static_cast<double>(f.wr[0]), static_cast<double>(f.wr[1])};
    std::sort(g.begin(), g.end());
    EXPECT_NEAR(g[0], 3 - 2 * std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(g[1], 3 + 2 * std::sqrt(3.0), 1e-15);
    f.ExpectResiduals();
    Eigen fn(3, {1, 2, 3, 4, 5, 6, 0, 0, 7});
    EXPECT_NEAR(static_cast<double>(fn.v(0, 2)), 0.375, 1e-15);
    EXPECT_NEAR(static_cast<double>(fn.v(1, 2)), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(fn.v(2, 2)), 1.0 / 12, 1e-15);
}

TEST(RealEigen, CyclicPermutationNeedsAnExceptionalShift)
{
    // The eigenvalues are the three cube roots of 1. The matrix is orthogonal, so a QR step with
    // zero shift would make no progress; the real root must show more than 10 iterations.
    Eigen e(3, {0, 0, 1, 1, 0, 0, 0, 1, 0});
    ASSERT_EQ(e.rc, 0);
    bool found = false;
    for (int i = 0; i < 3; ++i)
        if (e.wi[i] == 0) {
            EXPECT_NEAR(static_cast<double>(e.wr[i]), 1, 1e-17);
            EXPECT_GT(e.cnt[i], 10);
            found = true;
        }
    EXPECT_TRUE(found);
    e.ExpectResiduals();
}

TEST(RealEigen, ResidualsOfAwkwardMatrices)
{
    struct Case {
        int n;
        std::vector<Extended> a;
    };
    std::vector<Extended> example(25);
    for (int i = 0; i < 25; ++i) example[i] = ((i * 7) % 11) - 5 + (i % 3) * 0.25L;
    // The first two have the double eigenvalue 1 with only one independent eigenvector. The last
    // consists of two separate blocks with the pairs 1 +- 2i and 3 +- i.
    for (const Case& c : {Case{2, {1, 1, 0, 1}}, Case{2, {2, 1, -1, 0}}, Case{3, {2, 1, 1, 1, 2, 1, 1, 1, 2}},
                          Case{3, {1, 0, 0, 0, 1, 0, 0, 0, 1}}, Case{1, {-3}}, Case{5, example},
                          Case{4, {1, 2, 0, 0, -2, 1, 0, 0, 0, 0, 3, 1, 0, 0, -1, 3}}}) {
        for (bool norm : {true, false}) {
            // A vector cannot be passed as an initializer list, so the object is built on a zero
            // matrix, then filled and solved again. Only the second solution is checked.
            Eigen e(c.n, {});
            for (int i = 0; i < c.n * c.n; ++i) e.a(i / c.n, i % c.n) = c.a[static_cast<size_t>(i)];
            Matrix work = e.a;
            eigen(true, norm, c.n, work, e.v, e.wr, e.wi, e.cnt, e.rc, e.log, UnwatchedRun());
            ASSERT_EQ(e.rc, 0) << c.n;
            e.ExpectResiduals();
        }
    }
}

TEST(RealEigen, ZeroMatrixGivesZeroEigenvaluesAndUnitVectors)
{
    Eigen e(3, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(e.rc, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.wr[i], 0);
        EXPECT_EQ(e.wi[i], 0);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(e.v(j, i), i == j ? 1 : 0);
    }
    EXPECT_EQ(EigenResidual(3, e.a, e.v, e.wr, e.wi), 0);
}

TEST(RealEigen, OrderOneAndZero)
{
    Eigen e(1, {7}, true, true);
    EXPECT_EQ(e.rc, 0);
    EXPECT_EQ(e.wr[0], 7);
    EXPECT_EQ(e.v(0, 0), 1);
    // Order 1 writes no trace lines even with the trace switched on.
    EXPECT_TRUE(e.log.Lines().empty());
    Matrix m(1, 1), v(1, 1);
    Real_Vector wr(1), wi(1);
    Integer_Vector c(1);
    int rc = 0;
    BoundedLog log(true);
    eigen(true, true, 0, m, v, wr, wi, c, rc, log, UnwatchedRun());
    // Order 0 is refused with code 1; rc was 0 before, so the code comes from the call.
    EXPECT_EQ(rc, 1);
}

TEST(RealEigen, TraceLinesAndTheirLimit)
{
    Eigen e(2, {4, 1, 2, 3}, true, true);
    const std::vector<std::string>& l = e.log.Lines();
    ASSERT_GE(l.size(), 10u);
    // Line positions matter here: a heading, one line per row and a separator come before the next
    // heading, so one extra line would shift every later index.
    EXPECT_EQ(l[0], "  Matriz A depois da transformação:");
    EXPECT_EQ(l[1], "  4,000000  1,000000");
    EXPECT_EQ(l[3], " ");
    EXPECT_EQ(l[4], "  Vetor Permutação depois da transformação:");
    EXPECT_EQ(l[5], "     0     0");
    EXPECT_EQ(l[11], " Matriz Hessenberg antes do processamento:");
    EXPECT_EQ(l[15], " low=     0 high=     1");
    EXPECT_EQ(l[16].substr(0, 8), "l=     1");
    EXPECT_EQ(l[17], " iter=     0 l=     0 en=     1 na=     0");

    Eigen small(3, {2, 1, 1, 1, 2, 1, 1, 1, 2}, true, true, kEigenIterationLimit);
    BoundedLog bounded(true, 200);
    Matrix work = small.a;
    eigen(true, true, 3, work, small.v, small.wr, small.wi, small.cnt, small.rc, bounded, UnwatchedRun());
    EXPECT_EQ(bounded.Lines().back(), BoundedLog::kLimitNotice);
    long long chars = 0;
    for (const std::string& s : bounded.Lines()) chars += static_cast<long long>(s.size());
    // Only the closing notice may go beyond the limit of 200 characters.
    EXPECT_LE(chars, 200 + static_cast<long long>(std::string(BoundedLog::kLimitNotice).size()));
}

TEST(RealEigen, IterationLimitGivesCodeTwo)
{
    // This matrix needs more than 10 iterations for its real eigenvalue, so a limit of 3 is
    // certain to be hit. The message is logged although the trace is off.
    Eigen e(3, {0, 0, 1, 1, 0, 0, 0, 1, 0}, true, false, 3);
    EXPECT_EQ(e.rc, 2);
    EXPECT_EQ(e.log.Lines().back(), " Para se iterações é maior ou igual:3.");
}

TEST(RealEigen, StopEndsTheSolver)
{
    StopAfter hook(2);
    // The solver runs inside the constructor, so the exception leaves the construction of the
    // temporary object.
    EXPECT_THROW(Eigen(4, {1, 2, 3, 4, 5, 6, 7, 8, 2, 1, 0, 1, 3, 5, 7, 9}, true, false, kEigenIterationLimit, hook),
                 RunStopped);
}

TEST(RealEigen, EigenvalueTexts)
{
    EXPECT_EQ(EigenvalueText(2, 3, kGeneral), "2 + 3 * i");
    // A negative imaginary part brings its own sign, so no plus is written before it.
    EXPECT_EQ(EigenvalueText(2, -3, kGeneral), "2 -3 * i");
    EXPECT_EQ(EigenvalueText(2, 0, kGeneral), "2");
    EXPECT_EQ(EigenvalueText(0, 0, kGeneral), "0");
    EXPECT_EQ(EigenvalueText(2, -3, FixedTwoWithPoint()), "2.00 -3.00 * i");
    EXPECT_EQ(EigenvalueText(0, 1, FixedTwoWithPoint()), "1.00 * i");
    EXPECT_EQ(ModuloComplexo(3, -4), 5);
    EXPECT_EQ(ModuloComplexo(0, 0), 0);
}
