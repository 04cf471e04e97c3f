/*
 * Tabulates Taylor series of a solution and writes the polynomial as text. TaylorSeriesRun works
 * from fixed derivative values, TaylorFunctionsRun from formulas that can be evaluated again at
 * each new point; both sum through TaylorSeriesSum. In each class BeginPress comes before Pass,
 * which adds one row per call. After a true BeginPress, TaylorFunctionsRun also needs its formulas
 * bound and StartValues called before the first Pass.
 */
#include "methods/equations/TaylorSeries.h"
#include "numeric/FaultGuard.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using faultguard::Finite;

std::string Number(long long v)
{
    // A long long takes at most 20 characters, and to_chars writes no terminator, so the returned
    // end pointer sets the length.
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

std::string SeriesRowCaption(int i) { return "  " + Number(i) + "  "; }

std::string TaylorSeriesText(Extended xo, Extended yo, const std::vector<Extended>& d, const NumberFormat& format)
{
    std::string s = "Polinômio de Taylor: P(X)= " + format(yo);
    std::string base;
    // The sign is written out, so Xo = -2 gives (X+2) and not (X--2).
    if (xo > 0) base = "  +(X-" + format(xo) + ")";
    else if (xo < 0) base = "  +(X+" + format(std::fabs(xo)) + ")";
    else base = "  +X";
    Extended factorial = 1;
    for (size_t i = 0; i < d.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        factorial = Finite(factorial * k);
        s += base;
        if (k == 1) s += "*(" + format(d[i]) + ")";
        else s += "^" + Number(k) + " *(" + format(d[i]) + ")/" + format(factorial);
    }
    return s;
}

// With y = 1, d = {1, 1} and t = 0.5 the sum goes 1, 1.5, 1.625. An empty d returns y.
Extended TaylorSeriesSum(Extended y, const std::vector<Extended>& d, Extended t)
{
    Extended p = y, factorial = 1, power = 1;
    for (size_t i = 0; i < d.size(); ++i) {
        factorial = Finite(factorial * static_cast<Extended>(i + 1));
        power = Finite(power * t);
        p = Finite(Finite(power * d[i]) / factorial + p);
    }
    return p;
}

bool TaylorSeriesRun::BeginPress(const OdeFields& in, const std::vector<Extended>& d)
{
    const bool fresh = NumIteracao == 0;
    if (fresh) Fim = false;
    // A press that continues a run takes the new fields as well, so its rows follow them while the
    // earlier rows stay as written.
    press_ = in;
    d_ = d;
    XAtual = in.Xo;
    YAtual = in.Yo;
    table_.SetNumber(1, 1, in.Xo);
    table_.SetNumber(2, 1, in.Yo);
    return fresh;
}

bool TaylorSeriesRun::Pass(Extended n)
{
    const int i = NumIteracao + 1;
    CheckTableSize(static_cast<long long>(i) + 2, 3);
    // Measured from the start as i * h, so rounding does not build up from row to row.
    const Extended t = Finite(static_cast<Extended>(i) * press_.h);
    const Extended p = TaylorSeriesSum(press_.Yo, d_, t);
    const Extended x = Finite(press_.Xo + t);
    CountStep(n);
    table_.SetRowCount(i + 2);
    table_.SetText(0, i + 1, SeriesRowCaption(i));
    table_.SetNumber(1, i + 1, x);
    table_.SetNumber(2, i + 1, p);
    table_.Select(2, i + 1);
    return !Fim && n != 0;
}

void TaylorFunctionsRun::EvaluateAll()
{
    // Each value is stored before the next formula runs: DYk sees DY1 to
    // DY(k-1) at the current point and the others as last evaluated.
    for (int k = 1; k <= Order(); ++k) derivatives_[static_cast<size_t>(k - 1)] = f_.Evaluate(k);
}

bool TaylorFunctionsRun::BeginPress(const OdeFields& in, int order)
{
    // A continued run keeps the fields and order it began with; the arguments are ignored.
    if (NumIteracao != 0) return false;
    Fim = false;
    table_.SetNumber(1, 1, in.Xo);
    table_.SetNumber(2, 1, in.Yo);
    xo_ = in.Xo;
    yo_ = in.Yo;
    step_ = in.h;
    XAtual = in.Xo;
    YAtual = in.Yo;
    const size_t nd = static_cast<size_t>(order);
    // This may move the storage, so the formulas must be bound to the elements after it, at every
    // new run.
    derivatives_.assign(nd, 0);
    previous_.assign(nd, 0);
    start_.clear();
    for (int k = 1; k <= order; ++k) {
        table_.SetText(2 + k, 0, " DY" + Number(k) + " ");
        table_.SetEmpty(2 + k, 1);
    }
    return true;
}

void TaylorFunctionsRun::StartValues()
{
    EvaluateAll();
    for (int k = 1; k <= Order(); ++k) table_.SetNumber(2 + k, 1, derivatives_[static_cast<size_t>(k - 1)]);
    // A copy, because later passes may overwrite derivatives_ while the polynomial text still
    // needs the starting values.
    start_ = derivatives_;
}

bool TaylorFunctionsRun::Pass(Extended n, bool origin)
{
    const int i = NumIteracao + 1;
    const int nd = Order();
    CheckTableSize(static_cast<long long>(i) + 2, nd + 3);
    // With `origin` the point and derivatives stay those of the start, so t grows: for h = 0.1,
    // row 3 uses 0.3. Otherwise the point moves with each row and t stays 0.1.
    const Extended t = origin ? Finite(static_cast<Extended>(i) * step_) : step_;
    const Extended p = TaylorSeriesSum(YAtual, derivatives_, t);
    const Extended x = Finite(XAtual + t);
    if (!origin) {
        // The row counts only once every derivative is known at the new
        // point; a fault puts the last completed row back.
        const Extended x0 = XAtual, y0 = YAtual;
        std::copy(derivatives_.begin(), derivatives_.end(), previous_.begin());
        try {
            // The new point is set first because the formulas read it through their bindings.
            XAtual = x;
            YAtual = p;
            EvaluateAll();
        } catch (...) {
            XAtual = x0;
            YAtual = y0;
            // Copied element by element, since swapping the vectors would leave the formulas bound
            // to the wrong storage.
            std::copy(previous_.begin(), previous_.end(), derivatives_.begin());
            throw;
        }
    }
    // Counting and table writes come after everything that evaluates a formula, so a fault there
    // adds no half-filled row.
    CountStep(n);
    table_.SetRowCount(i + 2);
    table_.SetText(0, i + 1, SeriesRowCaption(i));
    table_.SetNumber(1, i + 1, x);
    table_.SetNumber(2, i + 1, p);
    for (int k = 1; k <= nd; ++k) table_.SetNumber(2 + k, i + 1, derivatives_[static_cast<size_t>(k - 1)]);
    table_.Select(2, i + 1);
    return !Fim && n != 0;
}
