// Powell's direction-set method: the minimum of a formula of n variables from
// a start point and n start directions. Each pass minimises along every
// direction in turn (a bracket, then Brent's method) and may replace the
// direction of the largest decrease by the pass's overall displacement.
#pragma once
#include "methods/optimization/PointObjective.h"
#include "platform/Extended.h"
#include <string>
#include <vector>

// The larger or the smaller of two values; on a tie the first.
Extended Maior(Extended a, Extended b);
Extended Menor(Extended a, Extended b);
// |a| when b >= 0, -|a| when b < 0.
Extended Sinal(Extended a, Extended b);

// The line of one line minimisation: f(t) = f(B + t D).
class PowellLine {
public:
    PowellLine(PointObjective& f, int n)
        : base(static_cast<size_t>(n)), direction(static_cast<size_t>(n)), f_(f), trial_(static_cast<size_t>(n))
    {
    }
    Extended operator()(Extended t);
    void Notify(const std::string& text) { f_.Notify(text); }

    std::vector<Extended> base;       // B
    std::vector<Extended> direction;  // D

private:
    PointObjective& f_;
    std::vector<Extended> trial_;   // each evaluation's point
};

// Brackets a minimum of the line from a and b: on return a < b < c or
// a > b > c with fb <= fa and fb < fc. False when the line has turned out flat
// (every value seen equal): no bracket exists.
bool CercaMinimo(PowellLine& line, Extended& a, Extended& b, Extended& c, Extended& fa, Extended& fb, Extended& fc);
// Brent's method on the bracket (b between a and c); sets xmin and returns the
// value there. After 100 iterations without the end test holding it notifies
// " Brent excedeu a máxima iteração." and ends with the best point.
Extended MinimizaBrent(PowellLine& line, Extended a, Extended b, Extended c, Extended tol, Extended& xmin);
// The minimum along the line through p in direction d: p moves to it and d
// becomes the step taken; fret the value there. A flat line leaves p where it
// is (xmin 0).
void MinimizaNaReta(PowellLine& line, std::vector<Extended>& p, std::vector<Extended>& d, Extended& fret);

struct PowellResult {
    int Iterations = 0;   // passes made
    Extended Value = 0;   // fret, the value at the final point
};

// Powell's iteration from p along the directions m (direction k is m[k], n
// components each); both are changed in place. Ends when
// 2|fp - fret| <= ftol (|fp| + |fret|), or after the pass whose number equals
// `limit`, having notified " Powell excedeu máxima iteração.".
PowellResult MinimizaPowell(PointObjective& f, std::vector<Extended>& p, std::vector<std::vector<Extended>>& m,
                            Extended ftol, int limit);
