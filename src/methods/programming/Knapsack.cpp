/*
 * Solves a knapsack-type problem read from the window's grids, by one of three greedy heuristics
 * or by dynamic programming, and writes the report to the memo. LeProblemaMochila turns the cells
 * into numbers, with each constraint row brought to "coefficients <= right side" form and the
 * sense multiplied into the objective, so the solvers only maximise. RunKnapsack then picks the
 * solver by method number. The heuristics share a candidate list that must hold only variables
 * still fitting the residuals, so residuals are updated before the list is rebuilt. Dynamic fills
 * its tables from the last stage back to the first and then walks forward to recover the units.
 */
#include "methods/programming/Knapsack.h"

#include "methods/programming/CellReading.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/IniText.h"
#include "platform/GridLimits.h"

#include <algorithm>
#include <cmath>

namespace programming {

namespace {

// The sign text that keeps a row as typed; a row with any other text is multiplied by -1 when it
// is read.
const std::string kLess = "\u00A3";

// An unreadable cell counts as 0 and is also overwritten with "0", so the grid shows the number
// that was really used.
Extended Whole(CellGrid& g, int c, int r)
{
    int64_t v = 0;
    if (!ReadWholeNumber(g.Cell(c, r), v)) {
        g.SetCell(c, r, "0");
        v = 0;
    }
    return static_cast<Extended>(v);
}

// Works as Whole does, for cells that may hold a fraction: an unreadable one is used as 0 and
// shown as 0.
Extended Real(CellGrid& g, int c, int r)
{
    Extended v = 0;
    if (!ReadRealNumber(g.Cell(c, r), v)) {
        g.SetCell(c, r, "0");
        v = 0;
    }
    return v;
}

// A real cell rounded to the nearest whole number (halves to even), its
// text replaced by that number.
long long Rounded(CellGrid& g, int c, int r)
{
    Extended v = 0;
    if (!ReadRealNumber(g.Cell(c, r), v)) {
        g.SetCell(c, r, "0");
        return 0;
    }
    const Extended k = std::nearbyint(v);
    // The bounds sit just inside the 64-bit range, since casting a value outside it is undefined.
    // The test is written as a negation so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(k > -9.2e18L && k < 9.2e18L)) throw EInvalidOp();
    const long long n = static_cast<long long>(k);
    g.SetCell(c, r, std::to_string(n));
    return n;
}

std::string D(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------- heuristics

class Heuristic {
public:
    // Keeps references to the problem and the run control, so both must outlive the heuristic.
    Heuristic(const KnapsackProblem& p, RunControl& run)
        : p_(p), n_(p.Choice.Variables), m_(p.Choice.Constraints), run_(run)
    {
    }

    // The coefficient of row i (0-based) and variable j (0-based).
    Extended a(int i, int j) const { return p_.A[size_t(i) * size_t(n_) + size_t(j)]; }
    Extended c(int j) const { return p_.C[size_t(j)]; }

    // A cadence point of the heuristics' steps: a stop leaves by RunStopped.
    void Step() const { run_.PumpAndCheck(); }

    // The candidates other than `taken` that fit the residuals.
    template <class Coef>
    void Rebuild(std::vector<int>& list, int taken, const std::vector<Extended>& residual, Coef coef) const
    {
        // Compacts the list in place: k never runs ahead of the element being read, so a survivor
        // only overwrites a slot already visited. The order of the survivors is kept, which
        // matters because ties are settled by position.
        size_t k = 0;
        for (int j : list) {
            if (j == taken || m_ == 0) continue;
            bool fits = true;
            for (int i = 0; i < m_ && fits; ++i) fits = coef(i, j) <= residual[size_t(i)];
            if (fits) list[k++] = j;
        }
        list.resize(k);
    }

    // The starting list: the variables that fit every row (all of them
    // without rows), so that no step can take a point outside the rows.
    template <class Coef>
    std::vector<int> Start(const std::vector<Extended>& residual, Coef coef) const
    {
        std::vector<int> list;
        for (int j = 0; j < n_; ++j) {
            bool fits = true;
            for (int i = 0; i < m_ && fits; ++i) fits = coef(i, j) <= residual[size_t(i)];
            if (fits) list.push_back(j);
        }
        return list;
    }

    // The candidate with the largest objective coefficient (at least 0, the
    // later of equal ones); -1 when every coefficient is negative.
    int LargestCoefficient(const std::vector<int>& list) const
    {
        Extended best = 0;
        int choice = -1;
        for (int j : list)
            if (c(j) >= best) {
                best = c(j);
                choice = j;
            }
        return choice;
    }

    const KnapsackProblem& p_;
    const int n_, m_;
    RunControl& run_;
    // The variables taken, 0-based and in the order of choice; the report adds 1.
    std::vector<int> chosen_;
    // The objective of chosen_, kept in step with it at each choice.
    Extended z_ = 0;
    // The candidates at the start of the latest step. Only Branching sets this and the two fields
    // below; the other heuristics report them as 0.
    int lastCount_ = 0;
    // The best objective found by Branching::Alternative, and below it the 1-based step at which
    // that completion left the greedy path.
    Extended zbest_ = 0;
    int kbest_ = 0;
};

// Tests the divisor first, so that 0/0 and x/0 leave as different exceptions before any division
// takes place.
Extended Divide(Extended x, Extended y)
{
    if (y == 0) {
        if (x == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    return faultguard::Checked(x / y);
}

// A greedy search that measures each coefficient as a share of what is left of its row, so the
// ratings change as the rows fill up. At a step where some share is large enough it also values
// the completion that refuses the step's choice, but only the value and step number of that side
// path are kept, not its variables.
class Branching : public Heuristic {
public:
    using Heuristic::Heuristic;

    void Run()
    {
        std::vector<Extended> r(p_.B);
        auto coef = [this](int i, int j) { return a(i, j); };
        std::vector<int> list = Start(r, coef);
        lastCount_ = static_cast<int>(list.size());
        while (!list.empty()) {
            Step();
            lastCount_ = static_cast<int>(list.size());
            faultguard::Begin();
            Extended bestRatio = 0, M = 0;
            int choice = -1;
            size_t position = 0;
            for (size_t k = 0; k < list.size(); ++k) {
                const int j = list[k];
                Extended s = 0, mj = 0;
                for (int i = 0; i < m_; ++i) {
                    // A used-up row has residual 0, and a zero coefficient there would give 0/0;
                    // skipping it lets a variable that does not use the row stay a candidate.
                    if (a(i, j) == 0) continue;
                    const Extended q = Divide(a(i, j), r[size_t(i)]);
                    s += q;
                    // Starting from 0, the largest share ignores negative shares, while the sum s
                    // includes them.
                    mj = std::max(mj, q);
                }
                M = std::max(M, mj);
                // The objective per unit of load. With shares 2/8 and 3/6, mj is 0.5 and s is
                // 0.75; for Alfa 1 the divisor is 1.25, and a coefficient of 10 rates 8.
                const Extended ratio = Divide(c(j), p_.Choice.Alfa * mj + s);
                // The later of equal ratios wins, and starting from 0 keeps negative ratios out.
                if (ratio >= bestRatio) {
                    bestRatio = ratio;
                    choice = j;
                    position = k;
                }
            }
            faultguard::Check();
            if (choice < 0) return;  // no candidate rates 0 or more
            // M is the largest share over all candidates of the step, not just that of the choice.
            // The alternative must run before Take, because it starts from the residuals, z_ and
            // chosen_ as they stand without the choice.
            if (p_.Choice.Beta <= M) {
                Alternative(list, position, r);
            }
            Take(choice, r);
            Rebuild(list, choice, r, coef);
            // A lone survivor has just passed the fit test in Rebuild, so it is taken at once
            // without being rated. lastCount_ stays at the count of the step just made.
            if (list.size() == 1) {
                const int last = list[0];
                Take(last, r);
                return;
            }
        }
    }

private:
    // Changes the choice, the objective and the residuals together; the caller must have checked
    // that j fits. A negative coefficient gives room back to its row.
    void Take(int j, std::vector<Extended>& r)
    {
        faultguard::Begin();
        chosen_.push_back(j);
        z_ += c(j);
        for (int i = 0; i < m_; ++i) r[size_t(i)] -= a(i, j);
        faultguard::Check();
    }

    // The completion without the step's choice, by the largest coefficient.
    void Alternative(const std::vector<int>& list, size_t position, const std::vector<Extended>& residual)
    {
        Step();
        std::vector<Extended> r(residual);
        std::vector<int> alt(list);
        Extended z = z_;
        // Removes the refused choice by moving the last candidate into its place. This also works
        // when it is the last one itself, but it changes the order and so which of equal
        // coefficients is the later.
        alt[position] = alt.back();
        alt.pop_back();
        if (alt.empty()) return;
        auto coef = [this](int i, int j) { return a(i, j); };
        faultguard::Begin();
        while (!alt.empty()) {
            const int j = LargestCoefficient(alt);
            if (j < 0) break;
            z += c(j);
            for (int i = 0; i < m_; ++i) r[size_t(i)] -= a(i, j);
            Rebuild(alt, j, r, coef);
        }
        faultguard::Check();
        // On equal values the later step is kept. Since zbest_ starts at 0, a completion worth
        // less than 0 is not recorded.
        if (z >= zbest_) {
            zbest_ = z;
            // The step's own choice is not in chosen_ yet, hence the 1: with two variables taken,
            // this is step 3.
            kbest_ = static_cast<int>(chosen_.size()) + 1;
        }
    }
};

// The coefficients divided by their right sides, for Toyoda's method and
// Loulou and Michaelides'.
std::vector<Extended> Normalised(const KnapsackProblem& p)
{
    const int n = p.Choice.Variables, m = p.Choice.Constraints;
    std::vector<Extended> an(size_t(n) * size_t(m));
    faultguard::Begin();
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            // Scales each row so that its right side is 1: a coefficient of 4 against 8 becomes
            // 0.5. A right side of 0 ends the run here through Divide, even where the coefficient
            // is 0.
            an[size_t(i) * size_t(n) + size_t(j)] = Divide(p.A[size_t(i) * size_t(n) + size_t(j)], p.B[size_t(i)]);
        }
    faultguard::Check();
    return an;
}

// Rates a candidate by its objective over its load, the load being its scaled column projected on
// a vector of row weights. The weights start equal and then follow how full each row is, so that
// scarce rows count more.
class Toyoda : public Heuristic {
public:
    using Heuristic::Heuristic;

    void Run()
    {
        const std::vector<Extended> an = Normalised(p_);
        auto coef = [&](int i, int j) { return an[size_t(i) * size_t(n_) + size_t(j)]; };
        std::vector<Extended> f(size_t(m_), 1), u(size_t(m_), 1);
        std::vector<int> list = Start(f, coef);
        // The shift of the weights: the variants II to IV read y = 1.
        const Extended OM = p_.Choice.OM;
        const Extended t = OM < 1 ? OM : 1;
        while (!list.empty()) {
            Step();
            faultguard::Begin();
            Extended sum = 0;
            for (Extended w : u) sum += w * w;
            const Extended s = std::sqrt(sum);
            // The comparison below is strict, so the earlier of equal ratios wins and a ratio of 0
            // or less does not qualify.
            Extended best = 0;
            int choice = -1;
            for (int j : list) {
                Extended pj = 0;
                for (int i = 0; i < m_; ++i) pj += u[size_t(i)] * coef(i, j);
                pj = Divide(pj, s);  // weights all 0 give 0/0
                // No load means no ratio can be formed, so the candidate becomes the choice
                // directly. best is left as it was, and a later candidate that beats it still
                // takes over.
                if (pj == 0) {
                    choice = j;
                    continue;
                }
                const Extended ratio = c(j) / pj;
                if (ratio > best) {
                    best = ratio;
                    choice = j;
                }
            }
            faultguard::Check();
            if (choice < 0) return;  // no candidate qualifies
            faultguard::Begin();
            z_ += c(choice);
            chosen_.push_back(choice);
            for (int i = 0; i < m_; ++i) {
                f[size_t(i)] -= coef(i, choice);
                // The used part of the row less the shift, never below 0. With 0.3 left and t =
                // 0.2 the weight is 0.7 - 0.2 = 0.5; with 0.9 left it is 0, and the row stops
                // counting.
                u[size_t(i)] = std::max<Extended>((1 - f[size_t(i)]) - t, 0);
            }
            faultguard::Check();
            Rebuild(list, choice, f, coef);
        }
    }
};

// Rates a candidate by its objective over a penalty: the worst row's product of use after the
// choice and demand of the other candidates, divided by the room left. With ISW set, a step can
// switch to the plain largest coefficient when room is short.
class Loulou : public Heuristic {
public:
    using Heuristic::Heuristic;

    void Run()
    {
        const std::vector<Extended> an = Normalised(p_);
        auto coef = [&](int i, int j) { return an[size_t(i) * size_t(n_) + size_t(j)]; };
        std::vector<Extended> f(size_t(m_), 1), T(size_t(m_), 0);
        std::vector<int> list = Start(f, coef);
        while (!list.empty()) {
            Step();
            faultguard::Begin();
            int choice = -1;
            bool switched = false;
            if (p_.Choice.ISW != 0) {
                Extended g = 0;
                for (int j : list) {
                    Extended largest = 0;
                    for (int i = 0; i < m_; ++i) largest = std::max(largest, coef(i, j));
                    g += largest;
                }
                // The mean over the candidates of their largest scaled coefficient. The loop
                // condition keeps the list non-empty, so the divisor is at least 1.
                g /= static_cast<Extended>(list.size());
                Extended h = 1;
                for (Extended fi : f) h = std::min(h, fi);
                // The tightest row has less room than a typical candidate needs. With largest
                // coefficients 0.4 and 0.6, g is 0.5, and a residual of 0.45 switches. If every
                // objective coefficient is then negative, the run ends without trying the
                // penalties.
                if (h < g) {
                    switched = true;
                    choice = LargestCoefficient(list);
                }
            }
            if (!switched) {
                for (int i = 0; i < m_; ++i) {
                    Extended t = 0;
                    // The demand of all remaining candidates on the row, recomputed each step
                    // because the list shrinks.
                    for (int j : list) t += coef(i, j);
                    T[size_t(i)] = t;
                }
                Extended best = 0;
                for (int j : list) {
                    Extended P = 0;
                    for (int i = 0; i < m_; ++i) {
                        // The room left after taking j, not negative because the list holds only
                        // candidates that fit.
                        const Extended rho = f[size_t(i)] - coef(i, j);
                        // Exactly filling a row would divide by zero below, so a penalty based on
                        // the row's demand is used instead and the other rows are not looked at.
                        if (rho == 0) {
                            P = 50 * T[size_t(i)] + 1;
                            break;
                        }
                        // With residual 1, coefficient 0.5 and total demand 1.5, rho is 0.5 and q
                        // is 0.5 * 1 / 0.5 = 1.
                        const Extended q = (1 - rho) * (T[size_t(i)] - coef(i, j)) / rho;
                        if (q > P) P = q;
                    }
                    // This happens, for one, with a single candidate left that fills no row
                    // exactly: the demand of the others is 0, so each q is 0 and no ratio can be
                    // formed.
                    if (P == 0) {
                        choice = j;
                        continue;
                    }
                    const Extended ratio = c(j) / P;
                    // Unlike Toyoda's test, this one accepts a ratio of 0 and gives ties to the
                    // later candidate.
                    if (ratio >= best) {
                        best = ratio;
                        choice = j;
                    }
                }
            }
            faultguard::Check();
            if (choice < 0) return;  // no candidate qualifies
            faultguard::Begin();
            z_ += c(choice);
            chosen_.push_back(choice);
            for (int i = 0; i < m_; ++i) f[size_t(i)] -= coef(i, choice);
            faultguard::Check();
            Rebuild(list, choice, f, coef);
        }
    }
};

// Writes the closing text for the heuristic given by code and copies its outcome to the result.
// r.Values must already hold one entry per variable, since only the chosen ones are overwritten.
void ReportHeuristic(int code, const Heuristic& h, TraceSink& memo, KnapsackResult& r, const NumberFormat& N)
{
    auto L = [&](const std::string& s) { memo.WritelnMemo(s); };
    const int K = static_cast<int>(h.chosen_.size());
    L(" ");
    if (code == 1) {
        L("***         Solução Ótima          ***");
        L("*** Algoritmo Heurístico Branching ***");
        if (h.lastCount_ <= 20) {
            L(" ");
            L("Número de Iterações: " + D(K));
            L("Variável Candidata: " + D(h.lastCount_));
        }
        L(" ");
        L("Valor da Função Objetivo= " + N(h.z_));
        L("A melhor solução heurística é :");
        for (int j : h.chosen_) L("Variável  X" + D(j + 1) + " é 1");
        L(" ");
        // The side completion is mentioned only when it strictly beats the greedy value; the
        // values and objective returned are still those of the greedy path.
        if (h.zbest_ > h.z_) {
            L("A boa solução é solução candidata na iteração " + D(h.kbest_));
            L("Valor da Função Objetivo= " + N(h.zbest_));
        } else {
            L("A boa solução é solução do tipo golasa. ");
            L("Valor da Função Objetivo= " + N(h.z_));
        }
    } else if (code == 2) {
        L("***         Solução Ótima         ***");
        L("*** Algoritmo Heurístico Y.TOYODA ***");
        L("Número de Iterações: = " + D(K));
        L("Valor da Função Objetivo= " + N(h.z_));
        L("A melhor solução heurística é :");
        for (int j : h.chosen_) L("Variável " + D(j + 1) + " é 1");
    } else {
        L("***              Solução Ótima                ***");
        L("*** Algoritmo Heurístico LOULOU & MICHAELIDES ***");
        L("Número de Iterações:=  " + D(K));
        L("Valor da Função Objetivo= " + N(h.z_));
        L(" ");
        L("A melhor solução heurística é :");
        for (int j : h.chosen_) L("Variável " + D(j + 1) + " é 1");
    }
    for (int j : h.chosen_) r.Values[size_t(j)] = "1";
    r.Objective = h.z_;
    r.Chosen.clear();
    for (int j : h.chosen_) r.Chosen.push_back(j + 1);
    r.LastCount = h.lastCount_;
    r.Zbest = h.zbest_;
    r.Kbest = h.kbest_;
}

// ---------------------------------------------------------------- dynamic programming

void Dynamic(const KnapsackProblem& p, TraceSink& memo, KnapsackResult& r, RunControl& run)
{
    // Each variable is a stage, and state st of a stage means that st - 1 units of the resource
    // are already spent. Method 4 allows 0 or 1 unit of each variable, method 5 as many as fit.
    // All state and alternative numbers count from 1, the vectors from 0.
    const NumberFormat& N = p.Choice.Format;
    const int code = p.Choice.Method;
    const int n = p.Choice.Variables;
    const long long R = p.R;
    // A negative weight would lead to a state below the current one and so index outside the
    // tables.
    for (long long w : p.W)
        if (w < 0) throw Exception("A programação dinâmica exige pesos maiores ou iguais a zero.");
    // Checked before the tables are allocated, and in long double so that the product cannot
    // overflow.
    if (static_cast<long double>(n) * static_cast<long double>(std::max<long long>(R + 1, 1)) >
        static_cast<long double>(kMaxKnapsackStates))
        throw Exception(kKnapsackStatesMessage);

    // Stages, alternatives and states. A state or alternative number fits
    // 32 bits: there are at most R + 1 of each.
    std::vector<long long> NV(static_cast<size_t>(n)), NE(static_cast<size_t>(n));
    // Nothing is spent before the first stage, so it has a single state.
    if (n > 0) NE[0] = 1;
    if (code == 4) {
        for (int s = 0; s < n; ++s) NV[size_t(s)] = 2;
        // The most units that earlier stages can have spent, plus 1, capped by the resource.
        // Weights 3 and 4 with R = 10 give 1, 4 and 8 states for three stages.
        for (int s = 1; s < n; ++s) NE[size_t(s)] = std::min(NE[size_t(s - 1)] + p.W[size_t(s - 1)], R + 1);
    } else {
        for (int s = 0; s < n; ++s) {
            const long long w = p.W[size_t(s)];
            // Any number of weightless units would fit, and an integer division by zero is
            // undefined, so the exception is raised by hand: 0/0 when R is 0 as well.
            if (w == 0) {
                if (R == 0) throw EInvalidOp();
                throw EZeroDivide();
            }
            // Alternative k takes k - 1 units: with R = 10 and w = 3 there are four, for 0 to 3
            // units.
            NV[size_t(s)] = R / w + 1;
        }
        for (int s = 1; s < n; ++s) NE[size_t(s)] = R + 1;
    }
    // Demand and value of alternative k of stage s.
    auto demand = [&](int s, long long k) { return (k - 1) * p.W[size_t(s)]; };
    auto value = [&](int s, long long k) { return static_cast<Extended>(k - 1) * p.V[size_t(s)]; };
    // Room for both states and alternatives, since Node is first filled by alternative number. The
    // minimum of 1 keeps the first entry readable when a negative R leaves no states.
    auto width = [&](int s) { return size_t(std::max<long long>({NE[size_t(s)], NV[size_t(s)], 1})); };
    // Decisions and nodes of every stage; the values F of the stage after
    // the current one only, and of the last stage for the report.
    std::vector<std::vector<int32_t>> Dec(static_cast<size_t>(n)), Node(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) {
        Dec[size_t(s)].assign(width(s), 0);
        Node[size_t(s)].assign(width(s), 0);
        for (long long k = 1; k <= NV[size_t(s)]; ++k) Node[size_t(s)][size_t(k - 1)] = static_cast<int32_t>(k);
    }
    std::vector<Extended> lastF, next, F;
    std::vector<long long> Inv;
    // The stop is asked every 2^20 alternatives looked at.
    long long looked = 0;
    auto step = [&] {
        if (++looked % (1 << 20) == 0) run.PumpAndCheck(looked);
    };

    faultguard::Begin();
    if (n > 0) {
        const int s = n - 1;
        lastF.assign(width(s), 0);
        Inv.assign(width(s), 0);
        // The last stage has no successor, so a state's value is simply the best alternative that
        // fits. The strict test against 0 leaves decision and inventory at 0 when nothing is worth
        // more than 0, and keeps the fewest units on a tie.
        for (long long st = 1; st <= NE[size_t(s)]; ++st) {
            const long long avail = R - (st - 1);
            Extended& f = lastF[size_t(st - 1)];
            for (long long k = 1; k <= NV[size_t(s)]; ++k) {
                step();
                if (demand(s, k) <= avail && value(s, k) > f) {
                    f = value(s, k);
                    Dec[size_t(s)][size_t(st - 1)] = static_cast<int32_t>(k);
                    Inv[size_t(st - 1)] = avail - demand(s, k);
                }
            }
        }
        // lastF is kept apart for the report, because next is replaced at each earlier stage.
        next = lastF;
    }
    for (int s = n - 2; s >= 0; --s) {
        F.assign(width(s), 0);
        // A state of an earlier stage leads nowhere until an alternative
        // gives it a value: its node is 0 (the numbering of the
        // alternatives is kept only by the last stage).
        for (long long st = 1; st <= NE[size_t(s)]; ++st) {
            Dec[size_t(s)][size_t(st - 1)] = 0;
            Node[size_t(s)][size_t(st - 1)] = 0;
        }
        for (long long st = 1; st <= NE[size_t(s)]; ++st) {
            const long long avail = R - (st - 1);
            for (long long k = 1; k <= NV[size_t(s)]; ++k) {
                step();
                const long long d = demand(s, k);
                if (d > avail) continue;
                // Spending d units moves on by d states: from state 4 with d = 3 the next is 7,
                // that is 6 units spent. As d is at most avail, t never passes R + 1, and the
                // state counts above cover it.
                const long long t = st + d;
                const Extended v = value(s, k) + next[size_t(t - 1)];
                // Being strict, this keeps the smaller k on ties and leaves a state worth 0 with
                // decision and node 0, which ends the walk forward.
                if (v > F[size_t(st - 1)]) {
                    F[size_t(st - 1)] = v;
                    Dec[size_t(s)][size_t(st - 1)] = static_cast<int32_t>(k);
                    Node[size_t(s)][size_t(st - 1)] = static_cast<int32_t>(t);
                }
            }
        }
        // next now holds this stage's values for the one before it; the old buffer is refilled at
        // the top of the loop.
        next.swap(F);
    }
    faultguard::Check();

    // The optimum and the way back.
    const Extended optimum = n > 0 ? next[0] : 0;
    const long long d0 = n > 0 ? Dec[0][0] : 0;
    std::vector<long long> x(static_cast<size_t>(n), 0);
    // Follows the decisions from the unspent state. With weights 3 and 4, values 5 and 6 and R =
    // 7, state 1 takes one unit and leads to state 4, which takes one unit too, for a total of 11.
    long long state = 1;
    for (int s = 0; s < n && state > 0; ++s) {
        const long long dec = Dec[size_t(s)][size_t(state - 1)];
        if (dec == 0) break;
        x[size_t(s)] = dec - 1;
        // The last stage's nodes are alternative numbers, not states, so they must not be
        // followed; 0 ends the walk.
        state = s + 1 < n ? Node[size_t(s)][size_t(state - 1)] : 0;
    }

    // The report.
    auto L = [&](const std::string& t) { memo.WritelnMemo(t); };
    L(" ");
    L("*** Formulação ***");
    L("Número de Estágios      :  " + D(n));
    L("Recurso                 :  " + D(R));
    L(" ");
    L("Número de estados de cada estágio : ");
    for (int s = 0; s < n; ++s) L("Estado(" + D(s + 1) + ")= " + D(NE[size_t(s)]));
    L(" ");
    L("Número de variáveis de cada estágio : ");
    for (int s = 0; s < n; ++s) L("Variável X(" + D(s + 1) + ")= " + D(NV[size_t(s)]));
    L(" ");
    L("Requerimento do Nó(estágio, estado)");
    for (int s = 0; s < n; ++s)
        for (long long k = 1; k <= NV[size_t(s)]; ++k)
            L("Demanda(" + D(s + 1) + "," + D(k) + ")= " + D(demand(s, k)));
    L(" ");
    L("Valor(estágio,estado)");
    for (int s = 0; s < n; ++s)
        for (long long k = 1; k <= NV[size_t(s)]; ++k)
            L("Valor(" + D(s + 1) + "," + D(k) + ")= " + N(value(s, k)));
    if (p.Choice.Detail == 2 && n > 0) {
        L(" ");
        L("Nó , Nó(estágio, estado)");
        for (int s = 0; s < n; ++s)
            for (long long st = 1; st <= NE[size_t(s)]; ++st)
                L("Nó(" + D(s + 1) + "," + D(st) + ")= " + D(Node[size_t(s)][size_t(st - 1)]));
        const int s = n - 1;
        auto IA = [](long long v) { return InteiroAlinhado(v, 10); };
        // Both passes show the last stage; the second puts the decision before the value and adds
        // the node column.
        for (int table = 0; table < 2; ++table) {
            L(" ");
            L("*** Programação Dinâmica Geral ***");
            L("Estágio = " + D(n));
            L("Estado = " + D(NE[size_t(s)]));
            L(table == 0 ? "Estado Disp. Recurso   Valor F     Valor D   Inventário"
                         : "Estado Disp. Recurso    Valor D   Valor F    Nó Prev.  Inventário");
            for (long long st = 1; st <= NE[size_t(s)]; ++st) {
                const size_t i = size_t(st - 1);
                const std::string f = FixoAlinhado(10, 3, lastF[i]);
                const std::string head = InteiroAlinhado(st, 4) + IA(R - (st - 1));
                if (table == 0) L(head + f + IA(Dec[size_t(s)][i]) + IA(Inv[i]));
                else L(head + IA(Dec[size_t(s)][i]) + f + IA(Node[size_t(s)][i]) + IA(Inv[i]));
            }
        }
    }
    L(" ");
    L("*** Solução Ótima ***");
    L("A posição ótima do custo = " + N(optimum));
    L("O valor inicial de D, Nó e estágio = " + D(d0) + " , 1 , 1");
    for (int s = 0; s < n; ++s) L("X(" + D(s + 1) + ") = " + D(x[size_t(s)]));

    for (int s = 0; s < n; ++s) r.Values[size_t(s)] = D(x[size_t(s)]);
    r.Objective = optimum;
    r.NE.assign(NE.begin(), NE.end());
    r.NV.assign(NV.begin(), NV.end());
    r.Units = x;
    r.D0 = static_cast<int>(d0);
}

}  // namespace

// Reading can change the grids: cells that do not read become "0", and methods 4 and 5 also write
// back the rounded resource and weights. Those two methods use only the first constraint row and
// fill R, W and V, the others A, B and C.
KnapsackProblem LeProblemaMochila(const KnapsackChoice& choice, CellGrid& fo, CellGrid& asg, const CellGrid& s,
                                  CellGrid& bsg)
{
    KnapsackProblem p(choice);
    const int n = choice.Variables, m = choice.Constraints;
    const Extended sigma = choice.Sense;
    if (choice.Method == 4 || choice.Method == 5) {
        p.R = Rounded(bsg, 1, 1);
        // Any other sign turns positive weights negative, and Dynamic then refuses the problem.
        const bool negated = Trim(s.Cell(1, 1)) != kLess;
        for (int j = 1; j <= n; ++j) {
            const long long w = Rounded(asg, j, 1);
            p.W.push_back(negated ? -w : w);
        }
        for (int j = 1; j <= n; ++j) p.V.push_back(sigma * Real(fo, j, 1));
        return p;
    }
    std::vector<Extended> sign(size_t(std::max(m, 0)));
    // A row such as 3x >= 6 is held as -3x <= -6, so the heuristics need only one kind of fit
    // test.
    for (int i = 1; i <= m; ++i) sign[size_t(i - 1)] = Trim(s.Cell(1, i)) == kLess ? 1 : -1;
    // Filled row by row, the order in which Heuristic::a and Normalised index it.
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) p.A.push_back(sign[size_t(i - 1)] * Whole(asg, j, i));
    for (int i = 1; i <= m; ++i) p.B.push_back(sign[size_t(i - 1)] * Real(bsg, 1, i));
    for (int j = 1; j <= n; ++j) p.C.push_back(sigma * Real(fo, j, 1));
    return p;
}

KnapsackResult RunKnapsack(const KnapsackProblem& p, TraceSink& memo, RunControl& run)
{
    KnapsackResult r;
    r.N = p.Choice.Variables;
    // Every variable starts at "0", as the heuristics write only the chosen ones. An unknown
    // method returns these values with no report.
    r.Values.assign(size_t(std::max(r.N, 0)), "0");
    switch (p.Choice.Method) {
    case 1: {
        Branching h(p, run);
        h.Run();
        ReportHeuristic(1, h, memo, r, p.Choice.Format);
        break;
    }
    case 2: {
        Toyoda h(p, run);
        h.Run();
        ReportHeuristic(2, h, memo, r, p.Choice.Format);
        break;
    }
    case 3: {
        Loulou h(p, run);
        h.Run();
        ReportHeuristic(3, h, memo, r, p.Choice.Format);
        break;
    }
    case 4:
    case 5:
        Dynamic(p, memo, r, run);
        break;
    default:
        break;
    }
    return r;
}

}  // namespace programming
