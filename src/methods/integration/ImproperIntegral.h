// Improper integrals: up to three finite pieces, a piece reaching -inf or
// +inf mapped by x = 1/t onto a finite interval whose end t = 0 stands for
// the infinite limit, each piece integrated by a composite open Newton-Cotes
// rule (PontoMedio) that never evaluates an end of its interval.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

// The five rule boxes in the order they are tried: cb6, cb5, cb4, cb3, cb2.
struct MidpointBoxes {
    bool cb6 = true, cb5 = true, cb4 = true, cb3 = true, cb2 = true;
};

// One open rule: p sub-intervals per panel, the weights of its p - 1
// interior points, and the piece value factor * e * S / divisor.
struct OpenRule {
    int p = 0;                 // 0: no rule applies
    int Weights[5] = {0, 0, 0, 0, 0};
    int Factor = 0, Divisor = 1;
    const char* Suffix = "";
};

// The first rule whose box is ticked and whose condition on a holds (a < 1
// counts as 1).
OpenRule ChooseOpenRule(int64_t a, const MidpointBoxes& boxes);

class MidpointPoints {
public:
    virtual ~MidpointPoints() = default;
    // A point of the piece: abscissa in the piece's own variable, value and
    // integer weight; e is the width of one sub-interval.
    virtual void Point(Extended /*x*/, Extended /*y*/, int /*wt*/, Extended /*e*/) {}
};

struct ImproperPart {
    Extended Value = 0;
    bool Failed = true;
    OpenRule Rule;
};
// One piece over [lower, upper] with a points (a < 1 counts as 1).
ImproperPart PontoMedio(int64_t a, FunctionRef f, Extended lower, Extended upper,
                           const MidpointBoxes& boxes, MidpointPoints& points);

// The limits of the window.
enum class ImproperLimit { Number, Infinite };

struct ImproperPiece {
    bool Transformed = false;  // f(1/t)/t^2 instead of f
    Extended Inferior = 0, Superior = 0;
    int64_t Points = 0;
};
// The pieces in the order they are integrated, for N points in all
// (rounding halves to even): the six cases of the two kinds of limits.
std::vector<ImproperPiece> ImproperPieces(ImproperLimit lower, Extended xi, ImproperLimit upper,
                                            Extended xf, Extended Xinti, Extended Xints, Extended N);

// The cleaned formula with every name X (as the parser reads names: a letter
// or "_" followed by letters, digits and "_") written as "(1/x)", string
// literals and number literals copied as they stand, and the whole divided
// by x*x: "(" + copy + ")/(x*x)".
std::string TransformedExpression(const std::string& cleaned, char decimalSeparator = ',');

// Which of xi, xf, Xinti, Xints are enabled for the kinds of limits.
struct ImproperFieldStates {
    bool xi = true, xf = true, Xinti = false, Xints = false;
};
ImproperFieldStates ImproperFieldStatesFor(ImproperLimit lower, Extended xi, ImproperLimit upper,
                                             Extended xf);

// The chart's abscissa fields of the improper-integral window, completed as
// its plot does: both limits 0 take the preset (the finite limit, or -100
// and 100 for the infinite ones), and then with no step and no count 2001
// points; no step and no count left: nothing is drawn (false).
struct ImproperAbscissa {
    Extended AInf = 0, ASup = 0, h = 0, cen = 0;
};
bool CompleteImproperAbscissa(ImproperAbscissa& a, Extended presetInf, Extended presetSup);
