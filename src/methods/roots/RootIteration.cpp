/*
 * Keeps what a root search does the same way for each method: choosing start pass or iteration,
 * guarding evaluations, measuring the error and holding the label state. RootStepPass goes to
 * Start while num_ is 0 and to Iterate otherwise; Iterate checks the run state and the grid's
 * capacity before the method's IteratePass takes over. Labels are stored as plain values and
 * become text in the free label functions, so the run itself needs no number format.
 */
#include "methods/roots/RootIteration.h"
#include "methods/roots/BracketingRoots.h"
#include "methods/roots/FixedPointRoot.h"
#include "methods/roots/MullerRoot.h"
#include "methods/roots/NewtonRoot.h"
#include "methods/roots/SecantRoot.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "numeric/NumberFormat.h"
#include "platform/GridLimits.h"
#include <cmath>
#include <stdexcept>

const char* const kRootSameSignMessage = " F(A) x F(B) > 0. Método não Converge.";
const char* const kRootTableFullMessage =
    CapText<"A tabela de iterações chegou ao limite de ", " de células. Dê um clique em Reinicia para começar de novo.">;

std::string RowCaption(int row)
{
    if (row == 1) return " 1 - ";
    return " " + IntToStr(row) + " -";
}

std::string IterationFormulaTerm(const std::string& text)
{
    // Bytes are compared as unsigned, so the bytes of a UTF-8 character, all above 127, are not
    // trimmed as blanks. Control characters go at the two ends, but inside the text the loop below
    // drops only spaces: " 2*x + X " gives "2*Xn+Xn".
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    std::string r;
    for (size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c == ' ') continue;
        if (c == 'X' || c == 'x')
            r += "Xn";
        else
            r += c;
    }
    return r;
}

std::string ErrorLabelText(const RootLabels& labels, const NumberFormat& format)
{
    switch (labels.error) {
    case RootLabels::ErrorShown::Value: return "Erro : " + format(labels.errorValue);
    case RootLabels::ErrorShown::Message: return labels.message;
    case RootLabels::ErrorShown::Caption: break;
    }
    return "Erro :";
}

std::string IterationLabelText(const RootLabels& labels)
{
    if (!labels.hasIteration) return "Iteração:";
    return "Iteração : " + IntToStr(labels.iteration);
}

std::string ResultLabelText(const RootLabels& labels, const NumberFormat& format)
{
    if (!labels.hasResult) return "Resultado:";
    return "Resultado: X = " + format(labels.result);
}

RootRun::RootRun(RootMethod method, RootTable& table, int colCount, int criterionCount)
    : table_(table), method_(method), colCount_(colCount), criterionCount_(criterionCount)
{
}

// Leaves num_ and finished_ alone: a paused run goes on at its row, and a converged one is still
// refused by Iterate although converged_ now reads false.
void RootRun::BeginClick()
{
    converged_ = false;
    labels_.hasResult = false;
    labels_.error = RootLabels::ErrorShown::Caption;
    labels_.hasIteration = false;
}

void RootRun::PrepareStart()
{
    table_.SetRowCount(2);
    labels_.error = RootLabels::ErrorShown::Caption;
}

RootPass RootRun::Iterate(const RootFormulas& formulas, int criterion, Extended precisao)
{
    if (num_ < 1) throw std::logic_error("RootRun::Iterate before a start pass");
    if (finished_) throw std::logic_error("RootRun::Iterate on a converged run");
    CheckNotNaN(precisao);
    // A pass that does not converge leaves num_ + 2 rows; refuse it before
    // anything changes when that would pass the grid's capacity.
    if (!GridFits(static_cast<long long>(num_) + 2, colCount_))
        throw Exception(kRootTableFullMessage);
    // The row number is num_ as it stands before the pass. The criterion is mapped first, so a
    // method sees only indices within its own count.
    RootPass r = IteratePass(formulas, num_, Criterion(criterion), precisao);
    // Kept apart from converged_, which the next BeginClick clears. Here EndStart and Restart
    // release it, so a converged run needs a new start pass first.
    if (r == RootPass::Converged) finished_ = true;
    return r;
}

// Emptying starts at column 1, so the caption of row 1 stays. The points and the last error keep
// their old values until a start pass overwrites them; num_ = 0 is what forces that pass.
void RootRun::Restart()
{
    num_ = 0;
    converged_ = false;
    finished_ = false;
    labels_ = RootLabels();
    table_.SetRowCount(2);
    if (restartColumn_ > 0) table_.Select(restartColumn_, 1);
    for (int c = 1; c < colCount_; ++c) table_.SetEmpty(c, 1);
}

Extended RootRun::Evaluate(const FunctionRef& f, Extended x)
{
    Extended v = faultguard::Step([&] { return f(x); });
    // A quiet NaN can pass through arithmetic without raising a fault flag, so the result is
    // tested itself as well.
    CheckNotNaN(v);
    return v;
}

Extended RootRun::DistanceError(int criterion, Extended xn, Extended previous)
{
    return faultguard::Step([&] {
        Extended d = std::fabs(xn - previous);
        if (criterion == 1) return d;
        // Any criterion other than 1 takes this relative form. For xn = 2 and previous = 1.5 the
        // distance 0.5 gives 0.25; for xn = 0 and previous = 0.5 it gives 5e19, so a step onto 0
        // counts as a large error instead of dividing by zero.
        return xn == 0 ? d / 1e-20L : d / std::fabs(xn);
    });
}

int RootRun::Criterion(int index) const
{
    return index >= 0 && index < criterionCount_ ? index : 0;
}

// The number shown and the counter are separate: the secant start shows 0, yet num_ becomes 1
// because the next pass completes row 1.
void RootRun::EndStart(int shownIteration)
{
    labels_.hasIteration = true;
    labels_.iteration = shownIteration;
    num_ = 1;
    finished_ = false;
}

RootPass RootRun::FinishOnePointStart(int criterion, Extended third, Extended startError)
{
    table_.SetNumber(3, 1, third);
    table_.SetEmpty(4, 1);
    if (Criterion(criterion) == 0) {
        currentError_ = startError;
        table_.SetNumber(4, 1, currentError_);
        ShowError(currentError_);
    }
    // Comes last, so an exception from the table writes above leaves num_ at 0 and the next pass
    // is a start again.
    EndStart(1);
    return RootPass::Started;
}

// Copies xn_ into the label, so the final point must be in xn_ before the call.
void RootRun::Converge()
{
    converged_ = true;
    labels_.hasResult = true;
    labels_.result = xn_;
}

void RootRun::ShowError(Extended e)
{
    labels_.error = RootLabels::ErrorShown::Value;
    labels_.errorValue = e;
}

// The run holds a reference to the table, which must therefore outlive it. The three bracketing
// methods share one class and are told apart by the method argument.
std::unique_ptr<RootRun> MakeRootRun(RootMethod method, RootTable& table)
{
    switch (method) {
    case RootMethod::Bisection:
    case RootMethod::RegulaFalsi:
    case RootMethod::Pegasus: return std::make_unique<BracketingRootRun>(method, table);
    case RootMethod::Secant: return std::make_unique<SecantRootRun>(table);
    case RootMethod::Muller: return std::make_unique<MullerRootRun>(table);
    case RootMethod::Newton: return std::make_unique<NewtonRootRun>(table);
    case RootMethod::FixedPoint: return std::make_unique<FixedPointRootRun>(table);
    }
    throw std::invalid_argument("MakeRootRun: unknown method");
}

RootPass RootStepPass(RootRun& run, const RootPassInputs& inputs)
{
    if (run.NumIteracao() == 0) return run.Start(inputs.formulas, inputs.start, inputs.criterion);
    return run.Iterate(inputs.formulas, inputs.criterion, inputs.precisao);
}
