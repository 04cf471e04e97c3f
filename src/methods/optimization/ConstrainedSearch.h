// Search of a box or a grid of values of named variables for the points with
// the largest and the smallest value of an objective formula among those at
// which every constraint formula holds: the lists of best points with their
// ties, the exhaustive walk over a grid whose ranges are formulas, and the
// random draws in a box of integer and real variables.
//
// The formulas reach the kernels through a SearchFormulas object (the window
// adapts its parser, whose variables read the kernel's array of current
// values); what the window shows of a run through a SearchHost, its message
// pump and its stop through the run contract (numeric/RunControl.h).
// The kernels never call Qt and write the two result grids through table
// sinks.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The formulas of a search, evaluated with the current values of the
// variables.
class SearchFormulas {
public:
    virtual ~SearchFormulas() = default;
    virtual Extended Objective() = 0;
    // Constraint k (0-based) as a boolean formula.
    virtual bool Constraint(int k) = 0;
    // The exhaustive search's range formulas: variable j's (0-based) initial
    // value (part 0), final value (1) and step (2).
    virtual Extended Range(int j, int part)
    {
        (void)j;
        (void)part;
        return 0;
    }
};

// What a search borrows from its window.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // Every 1,048,576 points, before the run is pumped there: the count
    // label (and the random search's progress).
    virtual void Checkpoint(long long count) = 0;
    // After every change to the best-point lists (and every tie compared),
    // before the run is pumped there.
    virtual void ListsTouched() {}
    // The random search: an objective failure was counted ("Erros: ").
    virtual void ErrorCounted(long long errors) { (void)errors; }
};

// The searches pump their run every 65,536 points (after the checkpoint's
// label every 1,048,576) and after every change to the best-point lists, with
// the count of points; at the end of every point but the last a stop leaves
// by RunStopped.

// The best points of a run in the grids "Máximos:" and "Mínimos:" (n + 2
// columns: the row label, the n values, the objective). The values of the
// variables are written by `format` (the window hands over
// NumberFormat::Current()), the objective goes to the sink as a number. Ties
// are compared with the last row only, by those texts of the variables; a
// row that would take a grid past 10,000,000 cells ends the run with the
// grids' message.
class BestPointLists {
public:
    BestPointLists(TableSink& maxima, TableSink& minima, int n, NumberFormat format,
                   long long maxCells = kMaxGridCells)
        : max_(maxima), min_(minima), n_(n), format_(std::move(format)), maxCells_(maxCells)
    {
    }

    // A feasible point with objective value f. True when a grid was touched
    // (written, or a tie compared), so that the caller pumps messages.
    bool Offer(const Extended* x, Extended f);

    bool Found() const { return found_; }
    Extended Maximum() const { return maximum_; }
    Extended Minimum() const { return minimum_; }
    // Data rows in each grid (0 before the first feasible point).
    long long MaxRows() const { return maxRows_; }
    long long MinRows() const { return minRows_; }

private:
    struct List {
        TableSink* sink;
        long long* rows;
        std::vector<std::string>* last;
    };
    void WriteFirst(List l, const std::vector<std::string>& texts, Extended value);
    bool Tie(List l, const std::vector<std::string>& texts, Extended value);
    std::vector<std::string> Texts(const Extended* x) const;

    TableSink& max_;
    TableSink& min_;
    int n_;
    NumberFormat format_;
    long long maxCells_;
    bool found_ = false;
    Extended maximum_ = 0;
    Extended minimum_ = 0;
    long long maxRows_ = 0;
    long long minRows_ = 0;
    std::vector<std::string> lastMax_, lastMin_;  // trimmed value texts of the last rows
};

// "r )": the label of result row r written by a run.
std::string ResultRowCaption(long long row);

// The exhaustive search: the variables nest like counting loops (the first
// outermost); each variable's range is worked out again from its three
// formulas whenever it starts over, and its value is always c * h + a.
class ExhaustiveSearch {
public:
    // `x` holds the current values, read by the formulas; `names` the trimmed
    // names (for the range messages).
    ExhaustiveSearch(int n, int m, Extended* x, std::vector<std::string> names);

    // The whole search, to its last point; a stop leaves by RunStopped. Range
    // errors, formula failures and faults throw; Count() then tells the
    // points evaluated.
    void Run(SearchFormulas& formulas, BestPointLists& lists, SearchHost& host, RunControl& run);

    long long Count() const { return count_; }
    // Per variable: start, end, step and counter of its latest start.
    Extended A(int j) const { return a_[size_t(j)]; }
    Extended B(int j) const { return b_[size_t(j)]; }
    Extended H(int j) const { return h_[size_t(j)]; }

private:
    void StartVariable(SearchFormulas& formulas, int j);
    bool AtEnd(int j) const;
    bool Passed(int j) const;
    // Moves to the next point; false when the search is complete.
    bool Advance(SearchFormulas& formulas);

    int n_, m_;
    Extended* x_;
    std::vector<std::string> names_;
    std::vector<Extended> a_, b_, h_;
    std::vector<int64_t> c_;
    long long count_ = 0;
};

// The messages of the exhaustive search's ranges.
std::string ZeroStepMessage(const std::string& name);     // "Passo da variável não pode ser zero.(x)."
std::string UnreachableMessage(const std::string& name);  // "Limite final não pode ser atingido.(x)."

// A variable of the random search: its bounds (already rounded for an
// integer variable) and its type.
struct RandomVariable {
    Extended lo = 0;
    Extended hi = 0;
    bool integer = false;
};

// How the constraint of a row joins the result accumulated down to it with
// the next row's constraint.
enum class ConstraintJoin { And, Or, Xor, None };

// The random search's generator: 64-bit draws, uniform integers in [0, k)
// for any 64-bit k and uniform reals in [0, 1) with 64 random bits.
class SearchRandom {
public:
    explicit SearchRandom(uint64_t seed) : engine_(seed) {}
    // k >= 1.
    uint64_t Below(uint64_t k);
    Extended Unit();

private:
    std::mt19937_64 engine_;
};

class RandomSearch {
public:
    RandomSearch(std::vector<RandomVariable> variables, std::vector<ConstraintJoin> joins, Extended* x,
                 bool continueOnError);

    // Draws points until the count equals *target (read at every pass); a
    // stop leaves by RunStopped.
    void Run(SearchFormulas& formulas, BestPointLists& lists, SearchHost& host, RunControl& run,
             SearchRandom& random, const long long* target);

    long long Count() const { return count_; }
    long long Errors() const { return errors_; }

    // One draw of variable v (both ends reachable for a real variable,
    // clamped into the bounds).
    static Extended Draw(const RandomVariable& v, SearchRandom& random);
    // The real value of draws u and w in [0, 1): lo + w (hi - lo) when u is
    // above 0.5, else lo + (1 - w) (hi - lo), clamped into [lo, hi].
    static Extended RealDraw(Extended lo, Extended hi, Extended u, Extended w);

private:
    std::vector<RandomVariable> vars_;
    std::vector<ConstraintJoin> joins_;
    Extended* x_;
    bool continueOnError_;
    long long count_ = 0;
    long long errors_ = 0;
};

// The number of values of an integer variable from lo to hi (both whole):
// hi - lo + 1 as a 64-bit count; a range of more values than 2^64 - 1 is a
// range error.
uint64_t IntegerValueCount(Extended lo, Extended hi);
