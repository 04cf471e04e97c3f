/*
 * Works out, without touching a window, how many cells each field-sized grid of a method window
 * holds. FieldSizedGrids finds the window class in the Layouts table and runs the function stored
 * there. That function reads plain counts through Counts, or goes to the FieldValue itself where
 * the four-value rule may raise the count, as EqualStepPoints and NodeAxes do. Sizes are products
 * kept in Extended, so a large count does not overflow an integer before the caller compares it
 * with a limit. An unknown class, refused axes or layers that do not fit give an empty list.
 */
#include "shell/FieldGrids.h"
#include "methods/integration/NodeGrid.h"
#include "numeric/FourValueRule.h"
#include "platform/GridLimits.h"
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <map>

namespace {

// A count as the windows take it from a field: rounded, halves to even, and
// never below 0 (a count below what the window accepts lays out nothing
// larger than that).
struct Counts {
    // Held by reference: a Counts must not outlive the FieldValue it was made from.
    // FieldSizedGrids builds one on the stack for a single call.
    const FieldValue& value;
    Extended operator()(const char* field, Extended def) const
    {
        // In the default rounding mode 2.5 gives 2, 3.5 gives 4 and -3 gives 0. The 0 stands first
        // in std::max so that a NaN also ends as 0, because the comparison 0 < NaN is false.
        return std::max<Extended>(0, std::nearbyint(value(field, def)));
    }
};

using Grids = std::vector<FieldGrid>;
using Layout = Grids (*)(const Counts&, const FieldValue&);

// One table of points in the columns of a grid with a fixed column: the
// number of points from `field` (the interpolation and differentiation
// tables, the grid of a table of x and y).
template <int Rows> Grids PointRow(const Counts& c, const char* field, const char* grid)
{
    // The added 1 is the fixed column, and Rows counts all the rows of the grid. With the default
    // 5 and Rows = 3 the grid has (5 + 1) * 3 = 18 cells.
    return {{grid, (c(field, 5) + 1) * Rows}};
}

// The points of an equally spaced table as the four-value rule may complete
// them when its grid is entered: the count given, or the count that the
// first and last abscissas and the step make, whichever is larger (the
// windows start with all four at 0).
Extended EqualStepPoints(const FieldValue& v)
{
    // Takes the larger of two counts. With n = 3, xi = 0, xf = 1 and h = 0.25 the step makes 4
    // intervals, hence 5 points, and 5 is returned; with n = 8 the result stays 8.
    Extended points = std::max<Extended>(0, std::nearbyint(v("n", 0)));
    const Extended step = v("h", 0);
    // No step means no second count, and the division below needs a divisor other than zero.
    if (step == 0) return points;
    // Worked out without leaving a fault flag behind for the next guarded step.
    std::fenv_t env;
    // Saves the floating-point environment, clears its flags and stops traps, so an overflowing or
    // invalid quotient passes quietly to the isfinite test.
    std::feholdexcept(&env);
    // The absolute value makes a table that runs downwards, or a step of the wrong sign, count the
    // same number of intervals.
    const Extended q = std::fabs((v("xf", 0) - v("xi", 0)) / step);
    // Rounding rather than truncating matters for decimal steps: a quotient of 2.9999999 still
    // counts as 3 intervals and 4 points. An infinite or NaN quotient leaves the given count as it
    // is.
    if (std::isfinite(q)) points = std::max(points, std::nearbyint(q) + 1);
    // Puts the saved environment back and drops the flags raised since. feupdateenv would raise
    // them again, so it cannot stand in here.
    std::fesetenv(&env);
    return points;
}

// A difference table of n points: the table itself and the points' grid.
Grids DifferenceTable(const FieldValue& v)
{
    // The table d grows with the square of the points, so it soon outweighs y: 5 points give d 36
    // cells and y 18, while 100 points give 10201 and 303.
    const Extended n = EqualStepPoints(v);
    return {{"d", (n + 1) * (n + 1)}, {"y", (n + 1) * 3}};
}

// The terms that the chosen-term interpolation offers for nx by ny points:
// nx ny rounded up to whole diagonals of powers.
Extended OfferedTermCount(Extended nx, Extended ny)
{
    // The d full diagonals hold d(d + 1)/2 terms, so d is the smallest whole number for which that
    // reaches nx ny. For nx = 4 and ny = 3, want is 12, the root expression gives about 4.42, d
    // becomes 5 and 15 terms are offered.
    const Extended want = nx * ny;
    const Extended d = std::ceil((std::sqrt(8 * want + 1) - 1) / 2);
    // With no points d is 0, and the lower bound still leaves one term.
    return std::max<Extended>(1, d * (d + 1) / 2);
}

// The model grids of the tableau windows with n variables and m restrictions.
Grids ModelGrids(Extended n, Extended m, const char* fo, Extended foRows, const char* a, const char* s, const char* b,
                 const char* x)
{
    // The objective grid must stay first in the list, because the TfrmProgQuad entry replaces the
    // cells of element 0. For n = 4, m = 3 and foRows = 2 the five sizes are 10, 20, 8, 8 and 12.
    return {{fo, (n + 1) * foRows}, {a, (n + 1) * (m + 1)}, {s, 2 * (m + 1)}, {b, 2 * (m + 1)}, {x, 2 * (n + 2)}};
}

// The axes of a node grid completed by the four-value rule as the window
// completes them when its grid is entered; false when it refuses them.
bool NodeAxes(const FieldValue& v, FourValues* axes, int count)
{
    // One row for each axis, with its names in the order in which FourValues is filled below:
    // first value, last value, count, step. The table has three rows, so count may be at most 3,
    // and axes must have room for count elements.
    const char* names[3][4] = {{"xi", "xf", "nx", "hx"}, {"yi", "yf", "ny", "hy"}, {"zi", "zf", "nz", "hz"}};
    for (int k = 0; k < count; ++k)
        axes[k] = {v(names[k][0], 0), v(names[k][1], 0), v(names[k][2], 0), v(names[k][3], 0)};
    // An exception from the rule is treated like a refusal, so impossible axis values make the
    // callers return no grids instead of ending the whole calculation.
    try {
        // A negative result is taken as acceptance of all the axes; zero or more counts as
        // refused.
        return CompleteAxes(axes, count, true) < 0;
    } catch (...) {
        return false;
    }
}

// Applies the rounding and lower bound of Counts to a count that the four-value rule has already
// completed, which may differ from the one in the field.
Extended PointsOf(const FourValues& axis) { return std::max<Extended>(0, std::nearbyint(axis.n)); }

// The layers of a triple integral: one grid of the x and y nodes for each z
// node, when they fit where the window lays them out.
Grids TripleLayers(const FieldValue& v)
{
    FourValues axes[3];
    // The axes may be read only after NodeAxes has accepted them, so a refusal leaves before any
    // count is taken.
    if (!NodeAxes(v, axes, 3)) return {};
    const Extended nx = PointsOf(axes[0]), ny = PointsOf(axes[1]), nz = PointsOf(axes[2]);
    // This test has to come before the loop: it bounds nz, so the conversion to int below stays in
    // range and the list cannot grow without limit. Layers that do not fit yield no grids at all,
    // not a shortened list.
    if (!(nz <= kMaxLayers && GridFits(nx + 2, ny + 2, nz))) return {};
    Grids g;
    // Layers are numbered from 0 and all have the same size. With nx = 3, ny = 4 and nz = 2 the
    // list is TriplaGrade_0 and TriplaGrade_1, each of 5 * 6 = 30 cells.
    for (int k = 0; k < int(nz); ++k) g.push_back({"TriplaGrade_" + std::to_string(k), (nx + 2) * (ny + 2)});
    return g;
}

const std::map<std::string, Layout>& Layouts()
{
    // Built once, on the first call, and constant afterwards. The entries are lambdas without
    // captures, since only those convert to the plain function pointer Layout; whatever an entry
    // needs must come through its two parameters. The default given with each field counts when
    // the caller has no value for it, so it has to match the window's own starting value.
    static const std::map<std::string, Layout> layouts = {
        // Utilities.
        {"TfrmTrocadeVar", [](const Counts& c, const FieldValue&) -> Grids { return {{"y", (c("n", 5) + 1) * 2}}; }},
        {"TfrmTrocadeVarMul",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Both counts enter both grids, so they are read once. The defaults 5 and 3 give y 6
             // * 4 = 24 cells and d 5 * 6 = 30.
             const Extended n = c("n", 5), v = c("nVar", 3);
             return {{"y", (n + 1) * (v + 1)}, {"d", (v + 2) * (n + 1)}};
         }},
        {"TfrmTrocadeVarMulFun",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Here d takes variables and functions together: with 5, 2 and 2 it has (2 + 2 + 1) *
             // (5 + 3) = 40 cells, beside 18 for y and 6 for Fun.
             const Extended n = c("n", 5), v = c("nVar", 2), f = c("nFun", 2);
             return {{"y", (n + 1) * (v + 1)}, {"Fun", 2 * (f + 1)}, {"d", (v + f + 1) * (n + 3)}};
         }},
        {"TfrmCombinatoria",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Four independent lists, each with its own count; at the default 4 each has 10
             // cells.
             return {{"ya", (c("ma", 4) + 1) * 2}, {"yb", (c("mb", 4) + 1) * 2}, {"yc", (c("mc", 4) + 1) * 2},
                     {"yd", (c("md", 4) + 1) * 2}};
         }},
        {"TfrmAvalPol", [](const Counts& c, const FieldValue&) -> Grids { return {{"y", (c("np", 4) + 2) * 2}}; }},
        // Difference tables and interpolation.
        {"TfrmOperadores", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmGregory", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmAscendente", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmExtrapolacao", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmLagrange", [](const Counts& c, const FieldValue&) { return PointRow<3>(c, "SpinEdit1", "y"); }},
        {"TfrmInterRacional", [](const Counts& c, const FieldValue&) { return PointRow<3>(c, "SpinEdit1", "y"); }},
        {"Tfrmdifdiv", [](const Counts& c, const FieldValue&) { return PointRow<3>(c, "SpinEdit1", "y"); }},
        {"TfrmSplines",
         [](const Counts& c, const FieldValue&) -> Grids {
             // The two grids follow separate fields, so a change to one count leaves the other
             // grid's size alone: 5 gives y 18 cells, 3 gives z 12.
             return {{"y", (c("SpinEdit1", 5) + 1) * 3}, {"z", (c("SpinEdit2", 3) + 1) * 3}};
         }},
        {"TfrmLagrangeBi",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Both grids have the same shape, so the product is worked out once: 4 by 3 points
             // give 5 * 4 = 20 cells each.
             const Extended cells = (c("nx", 4) + 1) * (c("ny", 3) + 1);
             return {{"y", cells}, {"y1", cells}};
         }},
        {"TfrmSplinesBi",
         [](const Counts& c, const FieldValue&) -> Grids {
             // The same pair of grids as in the entry before, with a third list z that follows its
             // own count.
             const Extended cells = (c("nx", 4) + 1) * (c("ny", 3) + 1);
             return {{"y", cells}, {"y1", cells}, {"z", (c("SpinEdit2", 3) + 1) * 3}};
         }},
        {"TfrmLagrangeBiMul",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Kept as two numbers because y1 has one row more than y and the terms depend on
             // both. For 4 by 3 points y has 20 cells, y1 has 25, and the 15 offered terms give z
             // 2 * 16 = 32.
             const Extended nx = c("nx", 4), ny = c("ny", 3);
             return {{"y", (nx + 1) * (ny + 1)}, {"y1", (nx + 1) * (ny + 2)}, {"z", 2 * (OfferedTermCount(nx, ny) + 1)}};
         }},
        // Differentiation.
        {"TfrmDerivadaLag", [](const Counts& c, const FieldValue&) { return PointRow<3>(c, "SpinEdit1", "y"); }},
        {"TfrmDerDifDiv", [](const Counts& c, const FieldValue&) { return PointRow<3>(c, "SpinEdit1", "y"); }},
        {"TfrmDerivada", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmDerivadaPouco",
         [](const Counts&, const FieldValue& v) -> Grids { return {{"y", (EqualStepPoints(v) + 1) * 3}}; }},
        {"TfrmDerivadaPouco2",
         [](const Counts&, const FieldValue& v) -> Grids { return {{"y", (EqualStepPoints(v) + 1) * 3}}; }},
        {"TfrmDerivAscendente", [](const Counts&, const FieldValue& v) { return DifferenceTable(v); }},
        {"TfrmAjustePoliDer", [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 4) + 1) * 3}}; }},
        // Integration: the Newton-Cotes table holds at most 31 points, the
        // Gauss-Legendre table 250; the node grid of a double integral
        // follows its two axes completed by the four-value rule.
        {"TfrmIntegral", [](const Counts&, const FieldValue& v) -> Grids { return {{"d", (EqualStepPoints(v) + 1) * 3}}; }},
        {"TfrmIntegralFunCotes",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"co", 2 * (std::min<Extended>(c("SE", 3), 31) + 1)}}; }},
        {"TfrmIntegralFunGauss",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"co", 3 * (std::min<Extended>(c("SE", 2), 250) + 1)}}; }},
        {"TfrmIntegralMulFunGauss",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"co", 3 * (std::min<Extended>(c("SE", 2), 250) + 1)}}; }},
        {"TfrmDupla",
         [](const Counts&, const FieldValue& v) -> Grids {
             // The array length and the count passed to NodeAxes must agree.
             FourValues axes[2];
             if (!NodeAxes(v, axes, 2)) return {};
             // Each axis adds 2 to its node count: 3 by 3 nodes give 5 * 5 = 25 cells.
             return {{"d", (PointsOf(axes[0]) + 2) * (PointsOf(axes[1]) + 2)}};
         }},
        {"TfrmTripla", [](const Counts&, const FieldValue& v) { return TripleLayers(v); }},
        {"TfrmTriplaFun", [](const Counts&, const FieldValue& v) { return TripleLayers(v); }},
        {"TfrmIntegralFourier",
         [](const Counts& c, const FieldValue&) -> Grids {
             // m sizes only y and n only d: the defaults 4 and 3 give 20 and 15 cells.
             return {{"y", 4 * (c("m", 4) + 1)}, {"d", 3 * (c("n", 3) + 2)}};
         }},
        // Differential and difference equations, Fourier transforms.
        {"TfrmTaylorExpansao", [](const Counts& c, const FieldValue&) -> Grids { return {{"y", (c("nd", 5) + 1) * 2}}; }},
        {"TfrmTaylorExpansaoFun",
         [](const Counts& c, const FieldValue&) -> Grids {
             // One count serves both grids, but d has two more than y in its long direction: 5
             // gives 12 and 16 cells.
             const Extended n = c("nd", 5);
             return {{"y", 2 * (n + 1)}, {"d", (n + 3) * 2}};
         }},
        {"TfrmRungeMulVar", [](const Counts& c, const FieldValue&) -> Grids { return {{"y", 3 * (c("nEq", 4) + 1)}}; }},
        {"TfrmEulerMulVar", [](const Counts& c, const FieldValue&) -> Grids { return {{"y", 3 * (c("nEq", 4) + 1)}}; }},
        {"TfrmTransfFourier",
         [](const Counts& c, const FieldValue&) -> Grids {
             // y and c grow in step with n, while fo grows with its square: 4 gives 15, 15 and 25
             // cells, but 100 gives 303, 303 and 10201.
             const Extended n = c("n", 4);
             return {{"y", 3 * (n + 1)}, {"c", 3 * (n + 1)}, {"fo", (n + 1) * (n + 1)}};
         }},
        {"TfrmTransfFourier2D",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Each unit of nc counts twice, plus one fixed line: nc = 2 and nl = 4 give 5 * 6 =
             // 30 cells for each of the two grids.
             const Extended cells = (2 * c("nc", 2) + 1) * (c("nl", 4) + 2);
             return {{"y", cells}, {"c", cells}};
         }},
        {"TfrmEquacaoDiferenca", [](const Counts& c, const FieldValue&) -> Grids { return {{"Va", (c("sep", 2) + 1) * 3}}; }},
        {"TfrmEquacaoDiferencaMul",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"Va", 6 * (c("sep", 3) + 1)}}; }},
        // Linear algebra.
        {"TfrmInversa",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SpinEdit1", 3);
             return {{"A", (n + 1) * (n + 1)}, {"A1", (n + 1) * (n + 1)}};
         }},
        {"TfrmSistemas",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Only A is square in n + 1; X and B are two lines each. Three unknowns give 16, 8
             // and 8 cells.
             const Extended n = c("SEn", 3);
             return {{"A", (n + 1) * (n + 1)}, {"X", 2 * (n + 1)}, {"B", 2 * (n + 1)}};
         }},
        {"TfrmIterativo",
         [](const Counts& c, const FieldValue&) -> Grids {
             // It is one longer than X and B, so 3 gives it 10 cells against their 8.
             const Extended n = c("SpinEdit1", 3);
             return {{"A", (n + 1) * (n + 1)}, {"X", 2 * (n + 1)}, {"B", 2 * (n + 1)}, {"It", 2 * (n + 2)}};
         }},
        {"TfrmAutoValor",
         [](const Counts& c, const FieldValue&) -> Grids {
             // A1 adds 5 where AA adds 1: with n = 5 they have 6 * 10 = 60 and 6 * 6 = 36 cells.
             const Extended n = c("SpinEdit1", 5);
             return {{"AA", (n + 1) * (n + 1)}, {"A1", (n + 1) * (n + 5)}};
         }},
        {"TfrmAutoValorComplexo",
         [](const Counts& c, const FieldValue&) -> Grids {
             // One direction takes two places for each unit of n and one fixed place, so n = 5
             // gives AA 11 * 7 = 77 cells and A1 11 * 8 = 88.
             const Extended n = c("SEn", 5);
             return {{"AA", (2 * n + 1) * (n + 2)}, {"A1", (2 * n + 1) * (n + 3)}};
         }},
        {"TfrmCarMatriz",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SpinEdit1", 3);
             return {{"A", (n + 1) * (n + 1)}, {"y", (n + 2) * 2}};
         }},
        {"TfrmCarMatrizCompl",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Against the entry before, A has its first factor doubled in n and y has a third
             // line: n = 3 gives 7 * 5 = 35 and 15 cells.
             const Extended n = c("SpinEdit1", 3);
             return {{"A", (2 * n + 1) * (n + 2)}, {"y", (n + 2) * 3}};
         }},
        {"TfrmOperMatriz",
         [](const Counts& c, const FieldValue&) -> Grids {
             // A and B are sized from separate pairs of fields, and nothing here requires the
             // pairs to agree.
             return {{"A", (c("Ca", 2) + 1) * (c("La", 2) + 1)}, {"B", (c("Cb", 2) + 1) * (c("Lb", 2) + 1)}};
         }},
        {"TfrmOperMatrizCompl",
         [](const Counts& c, const FieldValue&) -> Grids {
             // The Ca and Cb counts are doubled before the fixed place is added: at the default 2
             // each grid has 5 * 4 = 20 cells.
             return {{"A", (2 * c("Ca", 2) + 1) * (c("La", 2) + 2)}, {"B", (2 * c("Cb", 2) + 1) * (c("Lb", 2) + 2)}};
         }},
        // Roots.
        {"TfrmRaizPol",
         [](const Counts& c, const FieldValue&) -> Grids {
             // y is based on n + 2 and d on n + 1, so degree 4 gives 12 and 20 cells.
             const Extended n = c("n", 4);
             return {{"y", (n + 2) * 2}, {"d", 4 * (n + 1)}};
         }},
        {"TfrmRaizPolNewton",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("n", 3);
             return {{"y", (n + 2) * 3}, {"d", 4 * (n + 1)}};
         }},
        {"TfrmRaizPolLaguerre",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("n", 3);
             return {{"y", (n + 2) * 3}, {"d", 4 * (n + 1)}};
         }},
        {"TfrmNewtonRaphson",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Der is the one grid here that grows with the square of n; with 3 it has 16 cells
             // and the others have 8 each.
             const Extended n = c("SE1", 3);
             return {{"Va", 2 * (n + 1)}, {"fu", 2 * (n + 1)}, {"Der", (n + 1) * (n + 1)}, {"It", 2 * (n + 1)}};
         }},
        {"TfrmBrown",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SE1", 4);
             return {{"Va", 2 * (n + 1)}, {"fu", 2 * (n + 1)}, {"It", 2 * (n + 1)}};
         }},
        // Curve fitting.
        {"TfrmAjusteMulI",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 4) + 1) * (c("p", 2) + 2)}}; }},
        {"TfrmAjusteMulS",
         [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 4) + 1) * (c("p", 2) + 2)}}; }},
        {"TfrmAjustePoli", [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 4) + 1) * 3}}; }},
        {"TfrmAjustePeri", [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 4) + 1) * 3}}; }},
        {"TfrmAjustePeriOPt", [](const Counts& c, const FieldValue&) -> Grids { return {{"d", (c("n", 8) + 1) * 3}}; }},
        {"TfrmChebyshev",
         [](const Counts& c, const FieldValue&) -> Grids {
             // The two fields act separately: m = 2 gives y 12 cells and ng = 10 gives d 24.
             return {{"y", 4 * (c("m", 2) + 1)}, {"d", 2 * (c("ng", 10) + 2)}};
         }},
        // Optimisation.
        {"TfrmOtimNelder",
         [](const Counts& c, const FieldValue&) -> Grids {
             // A and d differ by one in a single factor: n = 2 gives 4 * 3 = 12 and 4 * 4 = 16
             // cells.
             const Extended n = c("nv", 2);
             return {{"Nome", 2 * (n + 1)}, {"A", (n + 2) * (n + 1)}, {"d", (n + 2) * (n + 2)}};
         }},
        {"TfrmOtimPowell",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("nv", 2);
             return {{"Nome", 3 * (n + 1)}, {"A", (n + 1) * (n + 1)}, {"d", (n + 1) * (n + 1)}, {"Resp", 2 * (n + 2)}};
         }},
        {"TfrmOtimGradiente",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("nv", 3);
             return {{"Nome", 3 * (n + 1)}, {"d", 2 * (n + 2)}};
         }},
        {"TfrmOtimDiscreta",
         [](const Counts& c, const FieldValue&) -> Grids {
             // n sizes Va and both limit grids, r only Res. With 3 and 4 the sizes are 20, 10, 10
             // and 10.
             const Extended n = c("nVar", 3), r = c("nRes", 4);
             return {{"Va", 5 * (n + 1)}, {"Res", 2 * (r + 1)}, {"IMax", (n + 2) * 2}, {"IMin", (n + 2) * 2}};
         }},
        {"TfrmOtimRandom",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Differs from the entry before only in Res, which has three lines instead of two: r
             // = 4 gives 15 cells.
             const Extended n = c("nVar", 3), r = c("nRes", 4);
             return {{"Va", 5 * (n + 1)}, {"Res", 3 * (r + 1)}, {"IMax", (n + 2) * 2}, {"IMin", (n + 2) * 2}};
         }},
        // Linear, integer and quadratic programming.
        {"TfrmSimplex",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SEn", 4), m = c("SEm", 4);
             Grids g = ModelGrids(n, m, "FO", 2, "A", "S", "B", "X");
             g.push_back({"X", 3 * (n + 2)});
             g.push_back({"Slack", 3 * (m + 2)});
             g.push_back({"q", (n + 2) * (m + 3)});
             // In the Dual grids n and m change places: FODual follows m, while SDual and BDual
             // follow n. With n = 4 and m = 2 they have 6, 10 and 10 cells; ADual has the 15 cells
             // of A.
             g.push_back({"FODual", (m + 1) * 2});
             g.push_back({"ADual", (m + 1) * (n + 1)});
             g.push_back({"SDual", 2 * (n + 1)});
             g.push_back({"BDual", 2 * (n + 1)});
             return g;
         }},
        {"TfrmSimplexAnal",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SEn", 4), m = c("SEm", 5);
             Grids g = ModelGrids(n, m, "FO", 2, "A", "S", "B", "X");
             g.push_back({"X", 3 * (n + 2)});
             g.push_back({"Slack", 4 * (m + 1)});
             // SGRHS goes with m and SGCR with n, six lines each: m = 5 gives 36 cells and n = 4
             // gives 30.
             g.push_back({"SGRHS", 6 * (m + 1)});
             g.push_back({"SGCR", 6 * (n + 1)});
             return g;
         }},
        {"TfrmSimplexAnalR",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SEn", 4), m = c("SEm", 3);
             Grids g = ModelGrids(n, m, "FO", 2, "ASG", "S", "BSG", "XSG");
             // The two SenA grids have the shape of ASG, so a model costs three such tables: n = 4
             // and m = 3 give 20 cells each.
             g.push_back({"SenAMin", (n + 1) * (m + 1)});
             g.push_back({"SenAMax", (n + 1) * (m + 1)});
             g.push_back({"Slack", 4 * (m + 1)});
             g.push_back({"SGRHS", 4 * (m + 1)});
             g.push_back({"SGCR", 4 * (n + 1)});
             return g;
         }},
        {"TfrmProgBin",
         [](const Counts& c, const FieldValue&) { return ModelGrids(c("SEn", 3), c("SEm", 3), "FO", 2, "A", "S", "B", "X"); }},
        {"TfrmProgKnap",
         [](const Counts& c, const FieldValue&) {
             return ModelGrids(c("SEn", 7), c("SEm", 1), "FO", 2, "ASG", "S", "BSG", "XSG");
         }},
        {"TfrmProgCut",
         [](const Counts& c, const FieldValue&) {
             // The objective has four lines here instead of two, so n = 2 gives FO 3 * 4 = 12
             // cells.
             return ModelGrids(c("SEn", 2), c("SEm", 2), "FO", 4, "ASG", "S", "BSG", "XSG");
         }},
        {"TfrmProgMIPBB",
         [](const Counts& c, const FieldValue&) {
             return ModelGrids(c("SEn", 5), c("SEm", 3), "FO", 5, "ASG", "S", "BSG", "XSG");
         }},
        {"TfrmProgQuad",
         [](const Counts& c, const FieldValue&) -> Grids {
             const Extended n = c("SEn", 2);
             // The FO size that ModelGrids gives is replaced below. One fixed place, n linear and
             // n(n + 1)/2 quadratic terms make (n + 1)(n + 2)/2 places in two lines: n = 2 gives 6
             // * 2 = 12 cells.
             Grids g = ModelGrids(n, c("SEm", 2), "FO", 2, "ASG", "S", "BSG", "XSG");
             // The objective holds the linear and the quadratic terms.
             g[0].cells = (n + 1) * (n + 2) / 2 * 2;
             return g;
         }},
        {"TfrmSimplexInt",
         [](const Counts& c, const FieldValue&) -> Grids {
             // Five objective lines, as in TfrmProgMIPBB: n = 6 gives FO 35 cells. Slack and Nome
             // follow m, giving 21 and 12 for m = 5.
             const Extended n = c("SEn", 6), m = c("SEm", 5);
             Grids g = ModelGrids(n, m, "FO", 5, "A", "S", "B", "X");
             g.push_back({"X", 3 * (n + 2)});
             g.push_back({"Nome", 2 * (m + 1)});
             g.push_back({"Slack", 3 * (m + 2)});
             return g;
         }},
    };
    return layouts;
}

} // namespace

std::vector<FieldGrid> FieldSizedGrids(const std::string& windowClass, const FieldValue& value)
{
    const auto it = Layouts().find(windowClass);
    // A class without an entry is a normal case and simply adds no grids. A new window whose
    // fields size a grid needs an entry in Layouts, or its cells go uncounted.
    if (it == Layouts().end()) return {};
    const Counts counts{value};
    // The entry gets both views of the same fields: rounded counts, and the raw values that the
    // four-value rule needs.
    return it->second(counts, value);
}
