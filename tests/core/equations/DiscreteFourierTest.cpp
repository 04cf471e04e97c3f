// The discrete Fourier transforms: the worked examples of both windows, the
// roots of unity, the one-point transform, round trips on random tables and
// a stopped two-dimensional transform.
#include "methods/equations/DiscreteFourier.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Tolerances written as multiples of this follow the precision of Extended. The fixed ones such as
// 1e-17L do not, and they ask for more than a double can hold near 1.
constexpr Extended kEps = std::numeric_limits<Extended>::epsilon();

std::vector<TComplexo> Reals(std::initializer_list<Extended> v)
{
    std::vector<TComplexo> r;
    for (Extended x : v) r.push_back({x, 0});
    return r;
}

// Checks the two parts separately, so a NaN in either one fails. The message prints the values as
// double, so an error of a few kEps can show a number that looks right.
void ExpectNear(TComplexo a, TComplexo b, Extended tol, const char* what, int i)
{
    EXPECT_LE(std::fabs(a.Re - b.Re), tol) << what << " " << i << " re " << static_cast<double>(a.Re);
    EXPECT_LE(std::fabs(a.Im - b.Im), tol) << what << " " << i << " im " << static_cast<double>(a.Im);
}

class CountingStop final : public RunControl {
public:
    explicit CountingStop(int stopAfter) : stopAfter_(stopAfter) {}
    int pumps = 0;

protected:
    void Cadence(long long) override { ++pumps; }
    // Turns true once Cadence has run stopAfter_ times and stays true, because pumps never goes
    // down.
    bool StopRequested() override { return pumps >= stopAfter_; }

private:
    int stopAfter_;
};

}  // namespace

TEST(DiscreteFourier, RootsOfUnity)
{
    // m = 0 is exactly 1 for any n; the quarter turns are i, -1, -i.
    EXPECT_EQ(RaizDaUnidade(7, 0), (TComplexo{1, 0}));
    // A positive m turns counter-clockwise: a quarter of the circle from 1 gives i, and m = -1
    // gives -i. These need a tolerance because the cosine of a rounded pi/2 is not exactly 0.
    ExpectNear(RaizDaUnidade(4, 1), {0, 1}, 4 * kEps, "i", 1);
    ExpectNear(RaizDaUnidade(4, 2), {-1, 0}, 4 * kEps, "-1", 2);
    ExpectNear(RaizDaUnidade(4, -1), {0, -1}, 4 * kEps, "-i", -1);
    ExpectNear(ExponencialFourier2D(-1, 4, 2, 1, 1, 1, 1), {0, 1}, 4 * kEps, "2d", 0);  // -2pi(1/4 + 1/2)
    EXPECT_EQ(MultiplicaComplexa({1, 2}, {3, 4}), (TComplexo{-5, 10}));
    EXPECT_EQ(SomaComplexa({1, 2}, {3, -4}), (TComplexo{4, -2}));
}

TEST(DiscreteFourier, OneDimensionalDirectAndInverse)
{
    std::vector<TComplexo> m;
    // The direct transform divides by n: C0 = (2 + 4 + 6 + 8) / 4 = 5 and C1 = (2 - 4i - 6 + 8i) /
    // 4 = -1 + i.
    const std::vector<TComplexo> c = FourierTransform(Reals({2, 4, 6, 8}), false, m);
    const TComplexo expected[4] = {{5, 0}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (int j = 0; j < 4; ++j) ExpectNear(c[j], expected[j], 1e-17L, "C", j);
    ASSERT_EQ(m.size(), 16u);
    // The scaled inverse matrix: first row and column exactly 1/4.
    EXPECT_EQ(m[0], (TComplexo{0.25L, 0}));
    EXPECT_EQ(m[3], (TComplexo{0.25L, 0}));
    // The matrix is stored row by row, so row 1, column 1 is element 5. Its value is -i / 4, the
    // clockwise root with the factor 1/n already in it.
    ExpectNear(m[1 * 4 + 1], {0, -0.25L}, 4 * kEps, "M11", 0);

    // The inverse has no factor, since the direct transform has already divided by n. The call
    // replaces the contents of m with its own matrix.
    const std::vector<TComplexo> y = FourierTransform(c, true, m);
    for (int j = 0; j < 4; ++j) ExpectNear(y[j], {2.0L * (j + 1), 0}, 1e-17L, "Y", j);
    // The inverse matrix is unscaled: the powers of i.
    ExpectNear(m[1 * 4 + 1], {0, 1}, 4 * kEps, "F11", 0);
    ExpectNear(m[1 * 4 + 2], {-1, 0}, 4 * kEps, "F12", 0);
}

TEST(DiscreteFourier, OnePointIsTheIdentityAndNoPointIsNothing)
{
    for (bool inverse : {false, true}) {
        std::vector<TComplexo> m;
        const std::vector<TComplexo> out = FourierTransform({{3.5L, -2}}, inverse, m);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], (TComplexo{3.5L, -2}));
        // With n = 1 the factor 1/n is 1, so the direct and the inverse matrix are the same single
        // 1 and the comparisons can be exact.
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0], (TComplexo{1, 0}));
        EXPECT_TRUE(FourierTransform({}, inverse, m).empty());
    }
}

TEST(DiscreteFourier, TwoDimensionalDefaultAndOneColumn)
{
    Unwatched hook;
    std::vector<TComplexo> in(8), out;
    // The table is stored row by row and both columns hold 2, 4, 6, 8. Equal columns cancel at the
    // second column frequency, hence the zeros expected there.
    for (int i = 0; i < 4; ++i) in[2 * i] = in[2 * i + 1] = {2.0L * (i + 1), 0};
    FourierTransform2D(in, 4, 2, false, out, hook);
    const TComplexo column1[4] = {{40, 0}, {-8, 8}, {-8, 0}, {-8, -8}};
    for (int k1 = 0; k1 < 4; ++k1) {
        ExpectNear(out[2 * k1], column1[k1], 1e-16L, "col 1", k1);
        ExpectNear(out[2 * k1 + 1], {0, 0}, 1e-16L, "col 2", k1);
    }
    std::vector<TComplexo> back;
    // Here the inverse carries the division, unlike in one dimension: the direct result starts
    // with the plain sum 40, and the way back must divide by 4 * 2.
    FourierTransform2D(out, 4, 2, true, back, hook);
    for (int e = 0; e < 8; ++e) ExpectNear(back[e], in[e], 1e-17L, "back", e);

    // One column: nl times the one-dimensional transform.
    std::vector<TComplexo> m;
    const std::vector<TComplexo> one = FourierTransform(Reals({2, 4, 6, 8}), false, m);
    // out still holds the eight values of the transform before, so this call must overwrite them;
    // the first four are read below.
    FourierTransform2D(Reals({2, 4, 6, 8}), 4, 1, false, out, hook);
    for (int k = 0; k < 4; ++k) {
        ExpectNear(out[k], {4 * one[k].Re, 4 * one[k].Im}, 1e-16L, "nl x 1d", k);
    }
    ExpectNear(out[1], {-4, 4}, 1e-16L, "20, -4 + 4i", 1);
}

TEST(DiscreteFourier, RoundTripsOnRandomTablesComeBack)
{
    // A fixed seed repeats the same tables on each run of one build, so a failure can be
    // reproduced.
    std::mt19937_64 generator(12345);
    std::uniform_real_distribution<double> value(-10, 10);
    Unwatched hook;
    for (int n : {2, 3, 5, 8, 13}) {
        std::vector<TComplexo> in(n);
        for (TComplexo& v : in) v = {value(generator), value(generator)};
        std::vector<TComplexo> m;
        // The inner call ends before the outer one starts, so both can share m.
        const std::vector<TComplexo> back = FourierTransform(FourierTransform(in, false, m), true, m);
        // The bound grows with the number of terms summed, n, and with the largest magnitude of
        // the values, 10.
        for (int j = 0; j < n; ++j) ExpectNear(back[j], in[j], 16 * n * 10 * kEps, "1d", j);
    }
    for (auto [nl, nc] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{5, 4}, std::pair{7, 1}, std::pair{6, 6}}) {
        std::vector<TComplexo> in(static_cast<size_t>(nl * nc)), mid, back;
        for (TComplexo& v : in) v = {value(generator), value(generator)};
        FourierTransform2D(in, nl, nc, false, mid, hook);
        FourierTransform2D(mid, nl, nc, true, back, hook);
        for (size_t e = 0; e < in.size(); ++e)
            ExpectNear(back[e], in[e], 16 * nl * nc * 10 * kEps, "2d", static_cast<int>(e));
    }
}

TEST(DiscreteFourier, AStoppedTwoDimensionalTransformWritesNothing)
{
    std::vector<TComplexo> in(12, TComplexo{1, 1});
    // A marker of another size and value than a result of 12 elements, so that a resize as well as
    // a write would show.
    std::vector<TComplexo> out = {{7, 7}};
    CountingStop stop(3);
    EXPECT_THROW(FourierTransform2D(in, 3, 4, false, out, stop), RunStopped);
    // Exactly 3 means that no further pump follows the one after which the stop is asked for.
    EXPECT_EQ(stop.pumps, 3);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (TComplexo{7, 7}));
}
