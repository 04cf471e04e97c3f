/*
 * Text and number helpers for grids of nodes, whose headings end in a coefficient digit and whose
 * cells hold a weight and a value. The writing and reading functions are pairs that must agree on
 * the character positions. SumPlane walks one plane column by column, passing each weighted value
 * to its source and adding it up.
 */
#include "methods/integration/NodeGrid.h"
#include "numeric/FaultGuard.h"
#include "platform/NumberText.h"

std::string CoefficientHeading(char axis, int64_t i)
{
    std::string t = " C";
    t += axis;
    t += '(';
    t += IntToStr(i);
    t += ") = ";
    return t;
}

std::string HeadingWithCoefficient(char axis, int64_t i, int coefficient)
{
    // The coefficient must lie between 0 and 9, because HeadingCoefficient reads back just the
    // last character.
    return CoefficientHeading(axis, i) + " " + static_cast<char>('0' + coefficient);
}

int HeadingCoefficient(const std::string& c)
{
    if (c.empty()) return 0;
    const char d = c.back();
    return d >= '0' && d <= '9' ? d - '0' : 0;
}

std::string WeightedText(int weight, const std::string& value)
{
    // Weights from 0 to 99 keep their value and always take two digits, so the bar stays at index
    // 2: weight 4 starts the text with "04| ".
    const int w = (weight + 100) % 100;
    std::string t;
    t += static_cast<char>('0' + w / 10);
    t += static_cast<char>('0' + w % 10);
    t += "| ";
    t += value;
    return t;
}

Extended ReadWeightedValue(const std::string& text)
{
    // The value begins after the bar and one blank, at index 4. Text without a bar at index 2 is
    // read whole, and text that is no number counts as 0.
    std::string v = text.size() >= 3 && text[2] == '|' ? (text.size() > 4 ? text.substr(4) : std::string())
                                                         : text;
    Extended x = 0;
    if (!TryStrToFloat(v, x)) return 0;
    return x;
}

namespace {
std::string TrimBlanks(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

WeightedCheck CheckWeightedText(const std::string& text)
{
    // Trimming reduces "04| " to "04|", so a weight with no value yet is accepted below.
    const std::string T = TrimBlanks(text);
    if (!(T.size() >= 3 && T[2] == '|' && IsDigit(T[0]) && IsDigit(T[1]))) return WeightedCheck::NotWeighted;
    const std::string V = T.substr(3);
    if (V.empty()) return WeightedCheck::Accepted;
    const char u = V.back();
    // A number still being typed may end in a sign or an exponent letter, as "04| 1e" does, and is
    // accepted although it does not convert yet.
    if (u == '-' || u == '+' || u == 'e' || u == 'E') return WeightedCheck::Accepted;
    Extended x;
    return TryStrToFloat(V, x) ? WeightedCheck::Accepted : WeightedCheck::Invalid;
}

int CompleteAxes(FourValues* axes, int count, bool withTolerance)
{
    // Every axis is tested before the first is completed, so a refusal leaves all of them
    // unchanged. The result is the index of the first refused axis, or -1.
    for (int i = 0; i < count; ++i)
        if (!FourValuesAccepted(axes[i])) return i;
    const FourValueOptions o{false, withTolerance, withTolerance};
    for (int i = 0; i < count; ++i) CompleteAcceptedFourValues(axes[i], o);
    return -1;
}

Extended NodeCoordinate(const FourValues& e, int64_t n, int64_t k)
{
    // Both ends come straight from the fields, free of the rounding in k * h. k counts from 0.
    if (k == 0) return e.xi;
    if (k == n - 1) return e.xf;
    return e.xi + static_cast<Extended>(k) * e.h;
}

std::string LayerLegend(const std::string& z, int64_t k, int cz)
{
    return " Z = " + z + " | Cz(" + IntToStr(k + 1) + ") = " + static_cast<char>('0' + cz) + " ";
}

bool LayersFit(int64_t columns, int64_t rows, int64_t layers)
{
    // An empty grid needs no room, so it fits.
    if (columns <= 0 || rows <= 0 || layers <= 0) return true;
    return layers <= kMaxLayers && GridFits(columns, rows, layers);
}

PlaneSum SumPlane(int64_t Nx, const int* Cx, int64_t Ny, const int* Cy, PlaneSource& source, RunControl& run)
{
    PlaneSum r;
    for (int64_t i = 1; i <= Nx; ++i) {
        source.Column(i);
        run.Check();
        for (int64_t j = 1; j <= Ny; ++j) {
            source.Row(i, j);
            run.Check();
            // The node's weight is the product of its axis coefficients, for example 4 * 2 = 8.
            // The arrays start at 0 while i and j start at 1.
            const int W = Cx[i - 1] * Cy[j - 1];
            const Extended v = source.Value(i, j);
            // Written before the checked addition, so a value that makes the sum overflow has
            // already reached the source.
            source.Write(i, j, W, v);
            r.S = faultguard::Finite(r.S + static_cast<Extended>(W) * v);
        }
    }
    return r;
}
