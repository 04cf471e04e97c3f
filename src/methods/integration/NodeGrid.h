// The texts of the node grids of the double and triple integrals: the
// coefficient headers, the weighted value text (two weight digits, "| ", the
// value) and how a calculation reads them back, and the check of a weighted
// cell being typed. A workspace file stores these texts and a calculation
// reads them again, so they are kept exactly.
#pragma once
#include "numeric/AxisCompletion.h"
#include "methods/integration/AxisRule.h"
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <cstdint>
#include <string>

// " Cx(" i ") = " (axis letter in lower case after the C).
std::string CoefficientHeading(char axis, int64_t i);
// The header with its coefficient digit: bare header, " ", the digit.
std::string HeadingWithCoefficient(char axis, int64_t i, int coefficient);
// The coefficient in a header: its last character as a digit (0 when it is
// not one).
int HeadingCoefficient(const std::string& heading);

// The weighted value text: the last two digits of W + 100, "| ", the value's
// text.
std::string WeightedText(int wt, const std::string& value);
// A body cell read as a number: after the bar of a weighted value text (third
// character "|": from the fifth on), otherwise the whole text; blanks around
// it ignored; a text that is not a number counts as 0.
Extended ReadWeightedValue(const std::string& text);

// What to do with a weighted cell's text while it is typed.
enum class WeightedCheck {
    Accepted,     // a number, or one still being typed
    Invalid,      // "Número inválido. Digite novamente."
    NotWeighted,  // not a weighted text: the grid's ordinary validator decides
};
WeightedCheck CheckWeightedText(const std::string& text);

// The two-phase axis check of windows with two or three axes: every axis
// accepted before any is completed. Returns the index of the first refused
// axis, or -1 when all were accepted and completed (no step 1; with or
// without tolerance).
int CompleteAxes(FourValues* axes, int count, bool withTolerance);

// The coordinate of node k (0-based) of an axis of n points: the start for
// k = 0, the end for the last, else start + k h.
Extended NodeCoordinate(const FourValues& axis, int64_t n, int64_t k);

// The caption of layer k of a triple integral: " Z = " z " | Cz(" k + 1 ") = " Cz " ".
std::string LayerLegend(const std::string& z, int64_t k, int cz);

// The grid needs (nx + 2)(ny + 2) cells; the layer set holds at most 1000
// layers and the grid cap over all of them (an empty set always fits).
inline constexpr int64_t kMaxLayers = 1000;
bool LayersFit(int64_t cols, int64_t rows, int64_t layers);

// The weighted sum over one plane of nodes (the lattice of a double
// integral, one layer of a triple one): columns i = 1..Nx outer, rows
// j = 1..Ny inner, S := S + (Cx(i) Cy(j)) v. The source is told of every
// column and row before it is summed (it may pump there), gives each value
// and takes it back with its weight; the sum leaves by RunStopped before a
// column or a row once the user stopped the run.
class PlaneSource {
public:
    virtual ~PlaneSource() = default;
    virtual void Column(int64_t /*i*/) {}
    virtual void Row(int64_t /*i*/, int64_t /*j*/) {}
    virtual Extended Value(int64_t i, int64_t j) = 0;
    virtual void Write(int64_t /*i*/, int64_t /*j*/, int /*wt*/, Extended /*v*/) {}
};
struct PlaneSum {
    Extended S = 0;
};
PlaneSum SumPlane(int64_t Nx, const int* Cx, int64_t Ny, const int* Cy, PlaneSource& font,
                     RunControl& run = UnwatchedRun());
