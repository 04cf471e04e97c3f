// Composite Newton-Cotes formulas: N panels of s sub-intervals each, every
// panel integrated by the closed formula with s sub-intervals or by the open
// one with s - 1 interior points, with the exact coefficients (s up to 30) or
// the Extended weights (s up to 102) of the window's Newton-Cotes table.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class NewtonCotesTables;

struct TFormulaCotes {
    bool Open = true;   // RG1: "Open" or "Fechadas"
    bool Integers = true;  // RG2: "Integers" or "Reais"
    int s = 2;             // sub-intervals of one formula
};

// The bounds of the formula-size field: from 1 ("Fechadas") or 2 ("Open")
// to 102 ("Reais") or 30 ("Integers").
std::pair<int, int> CotesFormulaLimits(bool open, bool integers);
// The value held in the bounds: lowered to the upper bound, then raised to
// the lower one.
Extended ClampCotesFormula(Extended value, bool open, bool integers);

// The rows of the formula grid `co` after its header: (label, value text);
// the Extended weights go through the formatter `format`.
std::vector<std::pair<std::string, std::string>> CotesFormulaLines(const NewtonCotesTables& tables,
                                                                   const TFormulaCotes& formula,
                                                                   std::string (*format)(Extended));

class CotesPoints {
public:
    virtual ~CotesPoints() = default;
    // Point k (0 = xi) evaluated with coefficient c in panel j; `partilhado`
    // when it is also the next panel's first point (closed formulas).
    virtual void Point(int64_t /*k*/, Extended /*y*/, Extended /*c*/, int64_t /*j*/, bool /*partilhado*/) {}
};

// The composite sum: h := (xf - xi) / (s N) with s and N as given (whole
// numbers), the evaluation abscissa advanced by repeated addition of h,
// "Integers" coefficients converted from their texts and Num S / Den applied
// after the sum. Returns I = S h; `h` receives the step.
Extended NewtonCotesSum(const NewtonCotesTables& tables, const TFormulaCotes& formula, Extended countValue,
                         Extended xi, Extended xf, FunctionRef f, CotesPoints& points, Extended* h = nullptr);
