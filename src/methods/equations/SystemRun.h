// The systems of first-order equations of menu 6.6, 6.7 and 6.8: the input
// checks of the named-variable windows, the run loop with its printing rule,
// and the Runge-Kutta and Euler steps of a system whose variables are bound
// to the window's parser.
//
// The printing rule: the run keeps an accumulator J that starts at hi + h
// (hi made non-zero and given the sign of h first); at the top of every pass,
// after the derivatives of the current point are known, the point is printed
// when |J + h/1024| >= |hi|, at the abscissa xi + p J (p the number of rows
// printed before it), and J goes back to 0; every step adds h to J. A step is
// made from every point within range (x - h/1024 <= xf, or >= for h < 0), so
// a run ends one uncounted-row step beyond its last point within range.
#pragma once
#include "numeric/RunControl.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

// The messages of the name checks, in their order: the independent name
// (trimmed, first character a letter), each dependent name (non-empty,
// beginning with a letter, not the independent one in any case), then one
// message per pair of equal names (case ignored). Names are given as typed.
// Each message is a box the user closes, so a table of many empty or equal
// names stops at kMaxNameMessages of them.
constexpr std::size_t kMaxNameMessages = 20;
std::vector<std::string> SystemNameMessages(const std::string& independent, const std::vector<std::string>& names);
// The step checks in their order (h 0, the end never reached, start and end
// equal); null when the steps are fine.
const char* SystemStepMessage(Extended xi, Extended xf, Extended h);
// hi 0 becomes h; then hi takes the sign of h.
Extended SystemPrintInterval(Extended hi, Extended h);

// Steps without a printed row after which a run pumps all the same.
inline constexpr long long kSystemQuietSteps = kRunCadence;

struct SystemRunLimits {
    Extended xi = 0, xf = 0, h = 0, hi = 0;   // hi after SystemPrintInterval
    int Columns = 0;                          // columns of the table, for the cell cap
};

struct SystemRunResult {
    long long Steps = 0;
    int Rows = 0;
};

// The run loop: `x` is the run's abscissa (bound to the parser), set to xi;
// `derivatives` evaluates every equation at the current point, `print(p, x)`
// writes row p + 1 with the printed abscissa, `step` advances `x` and the
// values by one step. A table that would pass the cell cap ends the run with
// kTableCapMessage. The run's cadence points, each a pump with the step
// count: after a printed row (`printed` first gets the step count and the
// gauge in per cent) and after more than kSystemQuietSteps steps without a
// printed row or a pump. The stop is asked once per pass, after the step,
// and leaves by RunStopped; `r` holds the steps and rows so far whichever
// way the run ends.
void RunPrintedSystem(const SystemRunLimits& lim, Extended& x, const std::function<void()>& derivatives,
                      const std::function<void(int p, Extended x)>& print, const std::function<void()>& step,
                      RunControl& run, SystemRunResult& r,
                      const std::function<void(long long steps, int gauge)>& printed = {});

// The derivative equations of a system: Evaluate(k) is equation k (0-based)
// at the current bindings.
class SystemEquations {
public:
    virtual ~SystemEquations() = default;
    virtual Extended Evaluate(int k) = 0;
};

enum class SystemMethod { RungeKutta, Euler };

// The state of one run of a system of n equations: the abscissa and the
// values, which the window binds to its parser, and the stage derivatives.
// K1 is the derivative at the current point (Derivada in the Euler window).
class NamedSystem {
public:
    NamedSystem(int n, SystemMethod method);

    int Count() const { return static_cast<int>(Valor.size()); }
    // Every equation at the current point, into K1, in row order.
    void Derivatives(SystemEquations& eq);
    // One step from the current point with K1 known there.
    void Step(SystemEquations& eq, Extended h);
    // Row p + 1 of the table: " p -", the abscissa, then Valor and K1 of
    // every variable in columns 2r and 2r + 1 (r from 1).
    void PrintRow(TableSink& table, int p, Extended x) const;

    Extended XAtual = 0;
    std::vector<Extended> Valor, ValorAnterior, K1, K2, K3, K4;

private:
    SystemMethod method_;
};
