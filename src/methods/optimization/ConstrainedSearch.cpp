/*
 * Walks or samples points of several variables and keeps those with the largest and smallest
 * objective among the points that meet the constraints. Both searches write the current point into
 * the caller's array, which the formula object reads, then evaluate the objective, count the
 * point, test the constraints and offer a feasible point to the shared best-point lists. Those
 * lists write straight to the two table sinks and report whether a grid was touched, which makes
 * the search notify its host and pump the run. Failures and stops leave a search as exceptions,
 * except objective failures that the random search is told to count.
 */
#include "methods/optimization/ConstrainedSearch.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "numeric/MathErrorText.h"
#include <cmath>
#include <utility>

namespace {

constexpr long long kCheckpointMask = (1LL << 20) - 1;  // every 1,048,576 points
constexpr long long kIdleMask = (1LL << 16) - 1;        // every 65,536 points

// The pumps of a point count.
inline void Cadence(SearchHost& host, RunControl& run, long long count)
{
    // The early return loses no checkpoint, because every multiple of 1,048,576 is also a multiple
    // of 65,536; the idle interval must keep dividing the checkpoint interval.
    if ((count & kIdleMask) != 0) [[likely]] return;
    if ((count & kCheckpointMask) == 0) host.Checkpoint(count);
    run.Pump(count);
}

std::string Trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

} // namespace

std::string ResultRowCaption(long long row) { return std::to_string(row) + " )"; }

// --- best-point lists ----------------------------------------------------------

std::vector<std::string> BestPointLists::Texts(const Extended* x) const
{
    std::vector<std::string> t;
    t.reserve(size_t(n_));
    for (int k = 0; k < n_; ++k) t.push_back(format_(x[k]));
    return t;
}

// Restarts a list at header plus one data row, so ties of the beaten value no longer count. The
// trimmed texts kept here are what the next tie is compared with.
void BestPointLists::WriteFirst(List l, const std::vector<std::string>& texts, Extended value)
{
    l.sink->SetRowCount(2);
    for (int k = 0; k < n_; ++k) l.sink->SetText(k + 1, 1, texts[size_t(k)]);
    l.sink->SetNumber(n_ + 1, 1, value);
    l.sink->SetText(0, 1, ResultRowCaption(1));
    l.sink->Select(1, 1);
    *l.rows = 1;
    l.last->clear();
    for (const std::string& t : texts) l.last->push_back(Trimmed(t));
}

// Adds a row for a point equal to the current extreme unless its texts match those of the last
// row. Values that differ only beyond the displayed digits therefore count as the same point.
bool BestPointLists::Tie(List l, const std::vector<std::string>& texts, Extended value)
{
    bool same = l.last->size() == texts.size();
    for (size_t k = 0; same && k < texts.size(); ++k) same = Trimmed(texts[k]) == (*l.last)[k];
    if (!same) {
        // The grown grid has the header, the existing rows and the new one, hence rows + 2. With 2
        // variables (4 columns) and a cap of 10,000,000 cells, 2,499,999 data rows fit. The test
        // comes before the increment, so a refused row leaves count and grid as they were.
        if (static_cast<long long>(n_ + 2) * (*l.rows + 2) > maxCells_) throw Exception(kTableCapMessage);
        const long long r = ++*l.rows;
        const int row = static_cast<int>(r);
        l.sink->SetRowCount(row + 1);
        for (int k = 0; k < n_; ++k) l.sink->SetText(k + 1, row, texts[size_t(k)]);
        l.sink->SetNumber(n_ + 1, row, value);
        l.sink->SetText(0, row, ResultRowCaption(r));
        l.last->clear();
        for (const std::string& t : texts) l.last->push_back(Trimmed(t));
    }
    l.sink->Select(1, static_cast<int>(*l.rows));
    return !same;
}

bool BestPointLists::Offer(const Extended* x, Extended f)
{
    // Must come before the first-point branch: a NaN stored as an extreme would make every later
    // comparison false.
    CheckNotNaN(f);
    const List maxima{&max_, &maxRows_, &lastMax_};
    const List minima{&min_, &minRows_, &lastMin_};
    if (!found_) {
        found_ = true;
        maximum_ = minimum_ = f;
        const std::vector<std::string> t = Texts(x);
        WriteFirst(maxima, t, maximum_);
        WriteFirst(minima, t, minimum_);
        return true;
    }
    bool touched = false;
    std::vector<std::string> t;
    // Formats the point at most once, and only when a list needs it; a value strictly between the
    // extremes costs no formatting. The same texts serve both lists when maximum and minimum are
    // still equal.
    auto texts = [&]() -> const std::vector<std::string>& {
        if (t.empty() && n_ > 0) t = Texts(x);
        return t;
    };
    if (f > maximum_) {
        maximum_ = f;
        WriteFirst(maxima, texts(), maximum_);
        touched = true;
    } else if (f == maximum_) {
        Tie(maxima, texts(), maximum_);
        touched = true;
    }
    if (f < minimum_) {
        minimum_ = f;
        WriteFirst(minima, texts(), minimum_);
        touched = true;
    } else if (f == minimum_) {
        Tie(minima, texts(), minimum_);
        touched = true;
    }
    return touched;
}

// --- exhaustive search -----------------------------------------------------------

std::string ZeroStepMessage(const std::string& name)
{
    return "Passo da variável não pode ser zero.(" + name + ").";
}

std::string UnreachableMessage(const std::string& name)
{
    return "Limite final não pode ser atingido.(" + name + ").";
}

ExhaustiveSearch::ExhaustiveSearch(int n, int m, Extended* x, std::vector<std::string> names)
    : n_(n), m_(m), x_(x), names_(std::move(names)), a_(size_t(n)), b_(size_t(n)), h_(size_t(n)), c_(size_t(n))
{
}

// Resets the counter and evaluates the three range formulas in the order start, end, step. A zero
// step is accepted only when start equals end, giving a single value.
void ExhaustiveSearch::StartVariable(SearchFormulas& formulas, int j)
{
    const size_t k = size_t(j);
    c_[k] = 0;
    // Stored at once: the final-value and step formulas already see it.
    x_[k] = formulas.Range(j, 0);
    a_[k] = x_[k];
    b_[k] = formulas.Range(j, 1);
    h_[k] = formulas.Range(j, 2);
    const std::string& name = k < names_.size() ? names_[k] : std::string();
    if (h_[k] == 0) {
        if (a_[k] != b_[k]) throw Exception(ZeroStepMessage(name));
        return;
    }
    // A step pointing away from the end, or a quotient that is not a number.
    const Extended q = (b_[k] - a_[k]) / h_[k];
    faultguard::Discard();
    // From 0 to 10 with step -1 the quotient is -10 and the range is refused; equal ends with a
    // nonzero step give 0 and pass.
    if (!(q >= 0)) throw Exception(UnreachableMessage(name));
}

// The margin of h/1024 absorbs rounding: ten steps of 0.1 that land just short of 1 still count as
// the end, so no extra step is tried.
bool ExhaustiveSearch::AtEnd(int j) const
{
    const size_t k = size_t(j);
    const Extended h = h_[k];
    if (h > 0) return x_[k] + h / 1024 >= b_[k];
    if (h < 0) return x_[k] + h / 1024 <= b_[k];
    return true;
}

// Catches steps that do not divide the range: from 0 to 1 by 0.3, 0.9 is not yet the end, but the
// next value, 1.2, is past it. The small margin keeps a value that exceeds the end only by
// rounding.
bool ExhaustiveSearch::Passed(int j) const
{
    const size_t k = size_t(j);
    const Extended h = h_[k];
    if (h > 0) return x_[k] - h / 1048576 > b_[k];
    if (h < 0) return x_[k] - h / 1048576 < b_[k];
    // A zero step must report passed, since a carry in Advance can land on such a variable and has
    // to move on to the one before it.
    return true;
}

// Works like an odometer: finds the last variable not at its end, steps it, and carries to the one
// before whenever the step overshoots. Running out of variables ends the search.
bool ExhaustiveSearch::Advance(SearchFormulas& formulas)
{
    int j = n_ - 1;
    while (j >= 0 && AtEnd(j)) --j;
    if (j < 0) return false;
    for (;;) {
        const size_t k = size_t(j);
        ++c_[k];
        // Computed from the counter rather than by adding h repeatedly, so rounding errors do not
        // build up over a long range.
        x_[k] = static_cast<Extended>(c_[k]) * h_[k] + a_[k];
        if (!Passed(j)) break;
        if (--j < 0) return false;
    }
    // The later variables start over, the last one first.
    for (int k = n_ - 1; k > j; --k) StartVariable(formulas, k);
    return true;
}

void ExhaustiveSearch::Run(SearchFormulas& formulas, BestPointLists& lists, SearchHost& host, RunControl& run)
{
    count_ = 0;
    for (int j = 0; j < n_; ++j) StartVariable(formulas, j);
    for (;;) {
        // The objective comes before the constraints, so a failure here ends the run even at an
        // infeasible point, and that point is not counted.
        const Extended f = formulas.Objective();
        ++count_;
        Cadence(host, run, count_);
        bool feasible = true;
        for (int k = 0; k < m_ && feasible; ++k) feasible = formulas.Constraint(k);
        if (feasible && lists.Offer(x_, f)) {
            host.ListsTouched();
            run.Pump(count_);
        }
        if (!Advance(formulas)) return;
        run.Check();
    }
}

// --- random search -----------------------------------------------------------------

uint64_t SearchRandom::Below(uint64_t k)
{
    // Also keeps k - 1 from wrapping round when k is 0; no engine output is used up in this case.
    if (k <= 1) return 0;
    return std::uniform_int_distribution<uint64_t>(0, k - 1)(engine_);
}

Extended SearchRandom::Unit()
{
    // 64 random bits over 2^64: exact in Extended, below 1.
    return std::ldexp(static_cast<Extended>(engine_()), -64);
}

// Both ends count: 1 to 6 gives 6. The negated comparisons below refuse reversed bounds (5 to 3
// gives -1) and also a NaN difference.
uint64_t IntegerValueCount(Extended lo, Extended hi)
{
    CheckNotNaN(lo);
    CheckNotNaN(hi);
    const Extended k = hi - lo + 1;
    // 2^64 values or more do not fit a 64-bit count.
    if (!(k >= 1) || !(k < 18446744073709551616.0L)) throw ERangeError(MensagemErroMat(MathError::RangeError));
    return static_cast<uint64_t>(k);
}

RandomSearch::RandomSearch(std::vector<RandomVariable> variables, std::vector<ConstraintJoin> joins, Extended* x,
                           bool continueOnError)
    : vars_(std::move(variables)), joins_(std::move(joins)), x_(x), continueOnError_(continueOnError)
{
}

// Since w never reaches 1, one formula alone could miss an end; the mirrored form makes both
// reachable. For bounds 2 and 10 with w = 0.25, u = 0.7 gives 4 and u = 0.5 gives 8.
Extended RandomSearch::RealDraw(Extended lo, Extended hi, Extended u, Extended w)
{
    Extended x = u > 0.5L ? lo + w * (hi - lo) : lo + (1 - w) * (hi - lo);
    if (x < lo) x = lo;
    if (x > hi) x = hi;
    return x;
}

Extended RandomSearch::Draw(const RandomVariable& v, SearchRandom& random)
{
    if (v.integer) {
        Extended x = v.lo + static_cast<Extended>(random.Below(IntegerValueCount(v.lo, v.hi)));
        return x > v.hi ? v.hi : x;
    }
    // Two separate statements fix the order of the draws, so a given seed keeps giving the same
    // points.
    const Extended u = random.Unit();
    const Extended w = random.Unit();
    return RealDraw(v.lo, v.hi, u, w);
}

void RandomSearch::Run(SearchFormulas& formulas, BestPointLists& lists, SearchHost& host, RunControl& run,
                       SearchRandom& random, const long long* target)
{
    count_ = 0;
    errors_ = 0;
    // Ranges the draws can span (a width beyond the Extended range faults
    // here, once, not at every draw).
    for (const RandomVariable& v : vars_) {
        faultguard::Step([&] { return v.hi - v.lo; });
        // Called only for its range error, raised before any point is drawn; the count is worked
        // out again at each draw.
        if (v.integer) IntegerValueCount(v.lo, v.hi);
    }
    const size_t n = vars_.size();
    const int m = static_cast<int>(joins_.size());
    for (;;) {
        for (size_t i = 0; i < n; ++i) x_[i] = Draw(vars_[i], random);
        bool evaluated = true;
        Extended f = 0;
        if (continueOnError_) {
            try {
                f = formulas.Objective();
            } catch (...) {
                // The failed point still counts towards the target, but the flag keeps its
                // placeholder value of 0 out of the lists.
                evaluated = false;
                ++errors_;
                host.ErrorCounted(errors_);
            }
        } else {
            f = formulas.Objective();
        }
        ++count_;
        Cadence(host, run, count_);
        bool feasible = true;
        if (m > 0) {
            feasible = formulas.Constraint(0);
            for (int k = 1; k < m; ++k) {
                // Joins apply strictly left to right with no precedence: true Or false And false
                // gives false. The join of the last row is never read.
                switch (joins_[size_t(k - 1)]) {
                case ConstraintJoin::Or:
                    if (!feasible) feasible = formulas.Constraint(k);
                    break;
                case ConstraintJoin::Xor:
                    // Xor needs its constraint in every case, while Or and And skip theirs once
                    // the result is settled, so a skipped formula cannot fail.
                    feasible = feasible != formulas.Constraint(k);
                    break;
                default:
                    if (feasible) feasible = formulas.Constraint(k);
                    break;
                }
            }
        }
        if (feasible && evaluated && lists.Offer(x_, f)) {
            host.ListsTouched();
            run.Pump(count_);
        }
        // Only equality ends the run, and the count is at least 1 here, so the target must not be
        // 0 or already behind the count.
        if (count_ == *target) return;
        run.Check();
    }
}
