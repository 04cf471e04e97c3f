/*
 * Advances y' = f(x, y) one table row at a time, by Runge-Kutta, by a plain Euler step or by a
 * Taylor polynomial about the start point. Each pass checks the table size, computes, counts the
 * step and writes the new point; point k stands in row k + 1. The formula sees x and y through
 * shared variables, so these must be set before each Evaluate. In the Taylor run BeginPress must
 * precede Pass, which uses the start values and slope it stored.
 */
#include "methods/equations/OneEquationRun.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"
#include <charconv>
#include <cmath>

const char* const kOdeTableFullMessage =
    CapText<"A tabela de resultados chegou ao limite de ", " de células. Altere um dos valores para começar de novo.">;

namespace {

using faultguard::Finite;

std::string Number(long long v)
{
    // A 64-bit number takes at most 20 characters with its sign, so the buffer cannot run out.
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

std::string PointCaption(int r) { return "  " + Number(r) + " -"; }

std::string IterationCaption(int count, bool end)
{
    std::string s = "Iteração: " + Number(count);
    if (end) s += " FIM.";
    return s;
}

bool OneEquationState::CountStep(Extended n)
{
    ++NumIteracao;
    // With n = 3 the third step ends the run; n = 0 sets no limit. The >= also ends a run whose n
    // was lowered below the count.
    endedLast_ = n != 0 && NumIteracao >= n;
    if (endedLast_) Fim = true;
    return endedLast_;
}

void OneEquationState::CheckTableSize(long long rows, int cols)
{
    if (!GridFits(cols, rows)) throw Exception(kOdeTableFullMessage);
}

// Moves *x and *y through the stages and leaves them at the new point; after a throw they hold a
// stage in between, which the caller must undo. For y' = y, y0 = 1 and h = 1 the slopes are 1,
// 1.5, 1.75 and 2.75, and y becomes 1 + 10.25 / 6 = 2.7083.
RungeKuttaStage RungeKuttaStep(OdeFormula& f, Extended* x, Extended* y, Extended x0, Extended y0, Extended h)
{
    RungeKuttaStage s;
    *x = x0;
    *y = y0;
    s.k1 = f.Evaluate();
    *x = Finite(x0 + h / 2);
    *y = Finite(y0 + h * s.k1 / 2);
    s.k2 = f.Evaluate();
    *x = Finite(x0 + h / 2);
    *y = Finite(y0 + h * s.k2 / 2);
    s.k3 = f.Evaluate();
    *x = Finite(x0 + h);
    *y = Finite(y0 + h * s.k3);
    s.k4 = f.Evaluate();
    // ((2 k2 + k1) + 2 k3 + k4), times h, over 6, then added to y0.
    s.y = Finite(y0 + (2 * s.k2 + s.k1 + 2 * s.k3 + s.k4) * h / 6);
    *y = s.y;
    return s;
}

bool OdeStepRun::Pass(const OdeFields& in)
{
    const Extended h = in.h;
    if (NumIteracao == 0) {
        Fim = false;
        XAtual = in.Xo;
        YAtual = in.Yo;
        table_.SetNumber(1, 1, in.Xo);
        table_.SetNumber(2, 1, in.Yo);
    }
    // Checked before anything is computed. The first pass needs 3 rows: header, start point and
    // point 1.
    CheckTableSize(static_cast<long long>(NumIteracao) + 3, ColCount());

    // The step from the last completed point; a fault puts that point back.
    const Extended x0 = XAtual, y0 = YAtual;
    const int row = NumIteracao + 1;
    try {
        if (method_ == OdeMethod::RungeKutta) {
            const RungeKuttaStage s = RungeKuttaStep(formula_, &XAtual, &YAtual, x0, y0, h);
            // The slope at the point is k1 itself, so it fills both the Y´ and the K1 column.
            table_.SetNumber(3, row, s.k1);
            table_.SetNumber(4, row, s.k1);
            table_.SetNumber(5, row, s.k2);
            table_.SetNumber(6, row, s.k3);
            table_.SetNumber(7, row, s.k4);
        } else {
            const Extended f = formula_.Evaluate();
            YAtual = Finite(h * f + YAtual);
            table_.SetNumber(3, row, f);
        }
    } catch (...) {
        XAtual = x0;
        YAtual = y0;
        throw;
    }

    CountStep(in.n);
    const int fresh = NumIteracao + 1;
    table_.SetRowCount(NumIteracao + 2);
    table_.SetText(0, fresh, PointCaption(NumIteracao));
    // The abscissa from the start value in one multiplication, never summed.
    XAtual = Finite(in.Xo + static_cast<Extended>(NumIteracao) * h);
    table_.SetNumber(1, fresh, XAtual);
    table_.SetNumber(2, fresh, YAtual);
    // The slopes of the newest point come with the next step.
    for (int c = 3; c < ColCount(); ++c) table_.SetEmpty(c, fresh);
    return !Fim && in.n != 0;
}

Extended TaylorPolynomial(const TaylorFields& in, Extended q, Extended t)
{
    // Here t is the distance from Xo and the divisors are factorials. With Yo, q and all
    // derivatives 1, t = 1 gives 2.5, 2.6667, 2.7083 and 2.7167.
    Extended p = in.y2 * (t * t) / 2 + (t * q + in.Yo);
    p = p + in.y3 * (t * t * t) / 6;
    p = p + in.y4 * (t * t * t * t) / 24;
    p = p + in.y5 * (t * t * t * t * t) / 120;
    return Finite(p);
}

std::string TaylorPolynomialText(const TaylorFields& in, Extended q, const NumberFormat& format)
{
    std::string s = "Polinômio de Taylor: P(X)= " + format(in.Yo);
    const Extended v[5] = {q, in.y2, in.y3, in.y4, in.y5};
    const char* const divisor[5] = {"", "/2", "/6", "/24", "/120"};
    std::string base;
    // The sign is folded into the text: Xo = 2 gives (X-2), Xo = -2 gives (X+2).
    if (in.Xo > 0) base = "  +(X-" + format(in.Xo) + ")";
    else if (in.Xo < 0) base = "  +(X+" + format(std::fabs(in.Xo)) + ")";
    else base = "  +X";
    for (int k = 0; k < 5; ++k) {
        s += base;
        if (k > 0) s += "^" + Number(k + 1);
        s += "*(" + format(v[k]) + ")" + divisor[k];
    }
    return s;
}

bool TaylorPolynomialRun::BeginPress(const TaylorFields& in)
{
    const bool fresh = NumIteracao == 0;
    if (fresh) {
        Fim = false;
    }
    // Each press starts again from Xo, Yo and the slope there, but NumIteracao stays, so Pass goes
    // on with the next point.
    press_ = in;
    XAtual = in.Xo;
    YAtual = in.Yo;
    table_.SetNumber(1, 1, in.Xo);
    table_.SetNumber(2, 1, in.Yo);
    q_ = formula_.Evaluate();
    table_.SetNumber(3, 1, q_);
    return fresh;
}

bool TaylorPolynomialRun::Pass(const TaylorFields& derivatives)
{
    const int k = NumIteracao + 1;
    CheckTableSize(static_cast<long long>(k) + 2, ColCount());
    TaylorFields p = press_;
    p.y2 = derivatives.y2;
    p.y3 = derivatives.y3;
    p.y4 = derivatives.y4;
    p.y5 = derivatives.y5;
    // Measured from the start point, not from the previous row: h = 0.1 and k = 3 give t = 0.3.
    const Extended t = Finite(static_cast<Extended>(k) * p.h);
    const Extended yk = TaylorPolynomial(p, q_, t);
    CountStep(derivatives.n);
    table_.SetRowCount(k + 2);
    table_.SetText(0, k + 1, PointCaption(k));
    const Extended x = Finite(p.Xo + static_cast<Extended>(k) * p.h);
    table_.SetNumber(1, k + 1, x);
    table_.SetNumber(2, k + 1, yk);
    table_.SetEmpty(3, k + 1);
    XAtual = x;
    YAtual = yk;
    // The slope needs XAtual and YAtual at the new point. Its cell was emptied first, so a fault
    // here leaves it blank.
    table_.SetNumber(3, k + 1, formula_.Evaluate());
    table_.Select(2, k + 1);
    return !Fim && derivatives.n != 0;
}
