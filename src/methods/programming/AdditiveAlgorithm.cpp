/*
 * Solves a linear problem in 0/1 variables by implicit enumeration, going depth first through
 * partial solutions. The problem is first rewritten as a minimisation with no negative costs, so
 * that leaving every free variable at 0 is the cheapest completion of a partial solution. The main
 * loop evaluates a node with Limite, then either branches on the chosen variable or backtracks,
 * and RelatorioFinal translates the best node back to the user's variables. ReadSigns separately
 * turns the constraint signs of a grid into the codes used here.
 */
#include "methods/programming/AdditiveAlgorithm.h"

#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/IniText.h"

#include <algorithm>
#include <limits>

namespace programming {

namespace {

// Stands for "no solution yet": costs below it are accepted, and upper_ drops from it once a
// feasible node is found.
constexpr int32_t kNoBound = 2147483647;

// The callers compute in 64 bits, so a result outside the 32-bit range is caught and thrown
// instead of wrapping. Neg(-2147483648) gives 2147483648 and throws.
int32_t Checked(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) throw EIntOverflow();
    return static_cast<int32_t>(v);
}
int32_t Add(int32_t a, int32_t b) { return Checked(int64_t(a) + b); }
int32_t Sub(int32_t a, int32_t b) { return Checked(int64_t(a) - b); }
int32_t Neg(int32_t a) { return Checked(-int64_t(a)); }
std::string D(long long v) { return std::to_string(v); }
std::string IA(long long v, int w) { return InteiroAlinhado(v, w); }

class Search {
public:
    Search(BinaryProblem& p, TraceSink& memo) : p_(p), memo_(memo), n_(p.Variables), m_(p.Constraints) {}

    BinaryResult Run(RunControl& run);

private:
    // Maps 1-based row and column to a matrix stored by rows: with three variables, A(2, 1) is
    // element 3.
    int32_t& A(int i, int j) { return p_.A[size_t(i - 1) * n_ + (j - 1)]; }
    void Line(const std::string& t) { memo_.WritelnMemo(t); }
    void ConverteProblema();
    void WriteList(const std::vector<int32_t>& values);
    bool Feasible() const;
    bool IniciaBusca();
    void TestaRamificacao();
    void Ramifica();
    void AvaliaSolucao();
    void Limite();
    void Retrocede();
    void RelatorioFinal(BinaryResult& r);

    BinaryProblem& p_;
    TraceSink& memo_;
    int n_, m_;
    // Indexed from 1; -1 marks a variable replaced by one minus itself, 1 an unchanged one.
    std::vector<int> complement_;
    int32_t constant_ = 0;
    // What is left of each right-hand side once the variables fixed at 1 are subtracted, with the
    // free ones at 0.
    std::vector<int32_t> bit_;
    std::vector<int> free_;               // the free list
    std::vector<int> fixedVar_, fixedVal_; // per level 1..n
    int level_ = 0;
    // Node numbers carry the branch: 1 is the root, an even number fixes its variable at 0 and an
    // odd one at 1.
    int current_ = 1;
    std::vector<int> levelOf_, pred_;      // per number 1..2n+1
    int32_t zt_ = 0;
    int32_t upper_ = kNoBound;
    bool feasible_ = false;
    bool closed_ = false;                  // cannot branch
    std::vector<int> candidates_;
    int branch_ = 0;
    int bestNumber_ = 0, bestLevel_ = 0;
    std::vector<int> bestVar_, bestVal_;
};

void Search::WriteList(const std::vector<int32_t>& values)
{
    for (size_t k = 0; k < values.size(); ++k) {
        const std::string t = IA(values[k], 16);
        if ((k + 1) % 5 == 0 || k + 1 == values.size()) memo_.WritelnMemo(t);
        else memo_.WriteMemo(t);
    }
}

void Search::ConverteProblema()
{
    // Negating the costs turns a maximisation into a minimisation; RelatorioFinal undoes it by
    // multiplying by Sense.
    if (p_.Sense == 1)
        for (int32_t& c : p_.FO) c = Neg(c);
    constant_ = 0;
    complement_.assign(size_t(n_) + 1, 1);
    for (int j = 1; j <= n_; ++j) {
        int32_t& c = p_.FO[size_t(j - 1)];
        // A cost of zero or less is made non-negative by putting 1 - y for x. A cost of -4 becomes
        // 4 and adds 4 to constant_, and a row 3x <= 5 becomes -3y <= 2.
        if (c > 0) continue;
        constant_ = Add(constant_, Neg(c));
        c = Neg(c);
        complement_[size_t(j)] = -1;
        for (int i = 1; i <= m_; ++i) {
            p_.B[size_t(i - 1)] = Sub(p_.B[size_t(i - 1)], A(i, j));
            A(i, j) = Neg(A(i, j));
        }
    }
    for (int i = 1; i <= m_; ++i) {
        // Rows of type >= are multiplied by -1, so x1 + x2 >= 1 becomes -x1 - x2 <= -1. From here
        // on only the codes 1 and 0 remain, which Feasible and TestaRamificacao rely on.
        if (p_.IBT[size_t(i - 1)] != -1) continue;
        p_.B[size_t(i - 1)] = Neg(p_.B[size_t(i - 1)]);
        for (int j = 1; j <= n_; ++j) A(i, j) = Neg(A(i, j));
        p_.IBT[size_t(i - 1)] = 1;
    }
    if (!p_.Detail) return;
    Line(" ");
    Line("**** Problema Convertido ****");
    Line(" ");
    Line("** A(I,J) , I=1,nRestrições , J=1,nVariáveis **");
    for (int i = 1; i <= m_; ++i)
        WriteList(std::vector<int32_t>(p_.A.begin() + std::ptrdiff_t(i - 1) * n_, p_.A.begin() + std::ptrdiff_t(i) * n_));
    Line(" ");
    Line("** B(I) , I=1,nRestrições **");
    WriteList(p_.B);
    Line(" ");
    Line("** IBT(I) , I=1,nRestrições **");
    Line("** 1 para <=,  0 para =,  -1 para >= **");
    WriteList(std::vector<int32_t>(p_.IBT.begin(), p_.IBT.end()));
    Line(" ");
    Line("** FO(J) , J=1,nVariáveis **");
    WriteList(p_.FO);
}

// Judges the point where all free variables are 0: a <= row may have slack to spare, an = row must
// come out at exactly 0.
bool Search::Feasible() const
{
    for (int i = 0; i < m_; ++i) {
        if (p_.IBT[size_t(i)] == 1 && bit_[size_t(i)] < 0) return false;
        if (p_.IBT[size_t(i)] == 0 && bit_[size_t(i)] != 0) return false;
    }
    return true;
}

void Search::TestaRamificacao()
{
    closed_ = false;
    candidates_.clear();
    // A row's violation as seen from each of its conditions: "<=" rows have
    // one (a.x <= b), "=" rows two (a.x <= b and -a.x <= -b).
    for (int v : free_) {
        // Fixing v at 1 must keep the cost strictly below the best known, so a solution of equal
        // cost is not pursued. The sum is taken in 64 bits and cannot overflow.
        if (!(int64_t(p_.FO[size_t(v - 1)]) + zt_ < upper_)) continue;
        for (int i = 1; i <= m_; ++i) {
            const int32_t s = bit_[size_t(i - 1)], a = A(i, v);
            // A variable is worth trying only if it reduces some violation: a negative coefficient
            // where the slack is negative, or a positive one in an = row with slack left over.
            if ((s < 0 && a < 0) || (p_.IBT[size_t(i - 1)] == 0 && s > 0 && a > 0)) {
                candidates_.push_back(v);
                break;
            }
        }
    }
    if (candidates_.empty()) {
        closed_ = true;
        return;
    }
    for (int i = 1; i <= m_; ++i) {
        const int32_t s = bit_[size_t(i - 1)];
        // The most that all candidates together could repair in this row. With a slack of -5 and
        // candidate coefficients -2 and -1 they recover only 3, so no completion works and the
        // node is closed.
        int64_t negative = 0, positive = 0;
        for (int c : candidates_) {
            const int32_t a = A(i, c);
            if (a < 0) negative += a;
            else positive += a;
        }
        if (s < 0 && s < negative) closed_ = true;
        if (p_.IBT[size_t(i - 1)] == 0 && s > 0 && s > positive) closed_ = true;
    }
    if (closed_) return;
    int64_t best = -2147483647;
    branch_ = candidates_.front();
    for (int c : candidates_) {
        int64_t sum = 0;
        for (int i = 1; i <= m_; ++i) {
            // Scores a candidate by the violation that would remain after setting it to 1, as a
            // negative sum. Slacks -3 and 1 with coefficients -2 and 2 leave -1 and -1, a score of
            // -2. The score nearest zero wins, and the first candidate wins a tie.
            const int64_t left = int64_t(bit_[size_t(i - 1)]) - A(i, c);
            if (left < 0) sum += left;
            if (p_.IBT[size_t(i - 1)] == 0 && left > 0) sum -= left;
        }
        const int32_t s = Checked(sum);
        if (s > best) {
            best = s;
            branch_ = c;
        }
    }
}

bool Search::IniciaBusca()
{
    level_ = 0;
    current_ = 1;
    // Numbers run from 1 to 2n + 1; element 0 is unused.
    levelOf_.assign(size_t(2 * n_ + 2), 0);
    pred_.assign(size_t(2 * n_ + 2), 0);
    pred_[1] = 1;
    fixedVar_.assign(size_t(n_) + 1, 0);
    fixedVal_.assign(size_t(n_) + 1, 0);
    free_.clear();
    for (int j = 1; j <= n_; ++j) free_.push_back(j);
    upper_ = kNoBound;
    zt_ = 0;
    bit_ = p_.B;
    feasible_ = Feasible();
    // If the all-zero point is feasible it is already optimal, because no converted cost is
    // negative; Run then reports it without branching.
    if (!feasible_) {
        TestaRamificacao();
        if (closed_) return false;
    }
    if (p_.Detail) {
        Line(" ");
        Line("*** Solução Inicial ***");
        Line("Sub-problema é determinado = " + D(feasible_));
        Line("Sub-problema não pode ramificar =" + D(closed_));
        Line("Informação da solução parcial original");
        Line("No nível = 0, solução parcial é atribuído 1");
        Line("Número de Var. da Solução parcial é 0");
        Line("Limite superior da função objetiva é " + D(upper_));
    }
    return true;
}

void Search::Ramifica()
{
    ++level_;
    fixedVar_[size_t(level_)] = branch_;
    free_.erase(std::find(free_.begin(), free_.end(), branch_));
    const int t = current_;
    // The two children at level L are always 2L and 2L + 1: nodes 2 and 3 both branch into 4 and
    // 5. Numbers are thus reused, and pred_ is overwritten to point to the current parent.
    const int even = t % 2 == 1 ? t + 1 : t + 2;
    for (int k : {even, even + 1}) {
        levelOf_[size_t(k)] = level_;
        pred_[size_t(k)] = t;
    }
    // The branch with the variable at 1 is explored first; Retrocede later moves to its even
    // sibling.
    current_ = even + 1;
    if (!p_.Detail) return;
    Line(" ");
    Line("*** Ramifica ***");
    Line("Variável Ramificada = " + IA(branch_, 2));
    Line("Novas Soluções Parciais são " + IA(current_ - 1, 5) + " " + IA(current_, 5));
    Line("Última Var. da solução parcial " + IA(current_ - 1, 5) + " é X(" + IA(branch_, 2) + ") = 0");
    Line("Última Var. da solução parcial " + IA(current_, 5) + " é X(" + IA(branch_, 2) + ") = 1");
    Line("Predecessor da nova solução parcial é " + IA(pred_[size_t(current_)], 3));
    Line("Nível da nova solução parcial é " + IA(levelOf_[size_t(current_)], 3));
    Line(" ");
    Line("O problema escolhido seguinte é " + IA(current_, 3));
}

void Search::AvaliaSolucao()
{
    closed_ = false;
    int number = current_;
    // Recovers the fixed values by walking up the predecessors and reading each number's parity.
    // Node 5 under node 2 means 1 at level 2 and 0 at level 1.
    for (int k = level_; k >= 1; --k) {
        fixedVal_[size_t(k)] = number % 2 == 1 ? 1 : 0;
        number = pred_[size_t(number)];
    }
    zt_ = 0;
    for (int i = 1; i <= m_; ++i) {
        // Starts again from the converted B at every node, so backtracking has no slack to
        // restore.
        int32_t s = p_.B[size_t(i - 1)];
        for (int k = 1; k <= level_; ++k)
            if (fixedVal_[size_t(k)] != 0) s = Sub(s, A(i, fixedVar_[size_t(k)]));
        bit_[size_t(i - 1)] = s;
    }
    feasible_ = Feasible();
    for (int k = 1; k <= level_; ++k)
        if (fixedVal_[size_t(k)] != 0) zt_ = Add(zt_, p_.FO[size_t(fixedVar_[size_t(k)] - 1)]);
    if (zt_ < upper_) {
        // A feasible node is closed as well as recorded, since fixing more variables at 1 cannot
        // lower its cost.
        if (feasible_) {
            bestNumber_ = current_;
            bestLevel_ = level_;
            bestVar_.assign(fixedVar_.begin(), fixedVar_.begin() + level_ + 1);
            bestVal_.assign(fixedVal_.begin(), fixedVal_.begin() + level_ + 1);
            closed_ = true;
        }
    } else {
        closed_ = true;
    }
}

void Search::Limite()
{
    AvaliaSolucao();
    // TestaRamificacao resets closed_, but a node too costly to improve closes again: with no
    // negative cost, none of its variables passes the bound.
    if (feasible_) upper_ = zt_;
    else TestaRamificacao();
    if (!p_.Detail) return;
    Line(" ");
    Line("*** Limite ***");
    Line(" ");
    Line("BIT[I] , I=1,nRestrições");
    for (int i = 1; i <= m_; ++i) Line("BIT(" + D(i) + ") = " + D(bit_[size_t(i - 1)]));
    Line("ZT = " + IA(zt_, 3));
    Line("Sub-problema é determinado = " + D(feasible_));
    Line("Sub-problema não pode ramificar =" + D(closed_));
    Line(" ");
    if (feasible_) {
        Line("Uma determinada solução parcial foi achada.");
        Line("O número da solução é " + D(bestNumber_));
        Line("O nível é " + IA(bestLevel_, 2));
        for (int k = 1; k <= bestLevel_; ++k)
            Line("X(" + D(bestVar_[size_t(k)]) + ") = " + IA(bestVal_[size_t(k)], 3));
        Line("Limite superior da função objetiva = " + IA(upper_, 3));
    } else if (closed_) {
        Line("Esta solução parcial é sondada.");
    } else {
        Line("Esta solução parcial é indeterminada.");
        Line("Número de Var. ramifinadas determinadas = " + D(long(candidates_.size())));
        memo_.WriteMemo("As variáveis são = ");
        for (int c : candidates_) memo_.WriteMemo(" " + IA(c, 5) + ".");
        Line(" ");
        Line("Variável Ramificada é " + IA(branch_, 2));
    }
}

void Search::Retrocede()
{
    // An even node is the second of its pair, so its parent is finished: the variable is freed and
    // the search climbs. Stepping down by one then goes from an odd node to its sibling. From 4
    // under 3 it goes to 3 and then 2; from the root it reaches 0, which ends Run's loop.
    while (current_ % 2 == 0) {
        free_.push_back(fixedVar_[size_t(level_)]);
        current_ = pred_[size_t(current_)];
        --level_;
    }
    --current_;
    if (!p_.Detail) return;
    Line(" ");
    Line("*** Busca pela primeiro nível (profundidade) ***");
    Line(" Problema escolhido é " + D(current_));
}

void Search::RelatorioFinal(BinaryResult& r)
{
    int32_t sum = 0;
    for (int k = 1; k <= bestLevel_; ++k)
        if (bestVal_[size_t(k)] != 0) sum = Add(sum, p_.FO[size_t(bestVar_[size_t(k)] - 1)]);
    Line(" ");
    Line("*** Solução Ótima ***");
    Line("Número da solução parcial ótima é " + IA(bestNumber_, 3));
    std::vector<char> fixed(size_t(n_) + 1, 0);
    for (int k = 1; k <= bestLevel_; ++k) {
        const int j = bestVar_[size_t(k)];
        // Undoes the substitution, so a complemented variable found at 0 is reported as 1.
        const int x = complement_[size_t(j)] == -1 ? 1 - bestVal_[size_t(k)] : bestVal_[size_t(k)];
        fixed[size_t(j)] = 1;
        Line("X(" + IA(j, 3) + ") = " + IA(x, 3));
        r.Report.emplace_back(j, x);
    }
    // Variables the best node left free stand at 0 in the converted problem. The list can also
    // hold ones that node had fixed, freed since by backtracking, and those are skipped.
    for (int j : free_) {
        if (fixed[size_t(j)]) continue;
        const int x = complement_[size_t(j)] == -1 ? 1 : 0;
        Line("X(" + IA(j, 3) + ") =   " + D(x));
        r.Report.emplace_back(j, x);
    }
    r.BestNumber = bestNumber_;
    // Maximising 3x1 - 2x2 converts to costs 3 and 2 with constant 3; the zero point has sum 0, so
    // the objective is 3, at x1 = 1 and x2 = 0.
    r.Objective = Checked(int64_t(p_.Sense) * (int64_t(constant_) - sum));
    Line(" ");
    Line("Valor da função objetiva é " + IA(r.Objective, 10));
}

BinaryResult Search::Run(RunControl& run)
{
    BinaryResult r;
    ConverteProblema();
    // Element 0 is a filler, because levels count from 1.
    bestVar_.assign(1, 0);
    bestVal_.assign(1, 0);
    auto undetermined = [&] {
        r.Status = BinaryResult::Outcome::Undetermined;
        return r;
    };
    if (!IniciaBusca()) {
        Line("O problema é indeterminado.");
        return undetermined();
    }
    if (feasible_) {
        RelatorioFinal(r);
        return r;
    }
    Ramifica();
    long long nodes = 0;
    while (current_ > 1) {
        // Gives the run control its turn only once every kRunCadence nodes.
        if (++nodes % kRunCadence == 0) run.PumpAndCheck(nodes);
        Limite();
        if (feasible_ || closed_) Retrocede();
        else Ramifica();
    }
    // No feasible partial solution: the converted zero point is no answer.
    if (bestNumber_ == 0) {
        Line("O problema é indeterminado.");
        return undetermined();
    }
    RelatorioFinal(r);
    return r;
}

}  // namespace

std::string ReadSigns(const std::vector<std::string>& cells, int m, std::vector<int>& ibt)
{
    // In the cells the character U+00A3 stands for <= and U+00B3 for >=.
    const std::string le = "\u00A3", ge = "\u00B3";
    int nle = 0, neq = 0, nge = 0;
    for (const std::string& c : cells) {
        const std::string t = Trim(c);
        if (t == ge) ++nge;
        else if (t == "=") ++neq;
        else if (t == le) ++nle;
    }
    // Returns a message on a mismatch and an empty string on success. This count covers all cells,
    // while the next loop reads just the first m. With m = 2 and <= in cells 1 and 3, the total is
    // right but only one is found, so the later check reports it.
    if (nle + neq + nge != m) return "Cuidado!! Tipos de restrição errado.";
    ibt.assign(size_t(std::max(m, 0)), 0);
    int k1 = 0, k0 = 0, km = 0;
    for (int i = 0; i < m; ++i) {
        const std::string t = i < int(cells.size()) ? Trim(cells[size_t(i)]) : std::string();
        ibt[size_t(i)] = t == le ? 1 : t == ge ? -1 : 0;
        (ibt[size_t(i)] == 1 ? k1 : ibt[size_t(i)] == 0 ? k0 : km)++;
    }
    if (k1 != nle) return "Cuidado!! O número de <= está errado.";
    if (k0 != neq) return "Cuidado!! O número de = está errado.";
    if (km != nge) return "Cuidado!! O número de >= está errado.";
    return {};
}

// Takes the problem by value because the conversion rewrites costs, rows and signs in place; the
// caller's object stays as it was.
BinaryResult AdditiveAlgorithm(BinaryProblem problem, TraceSink& memo, RunControl& run)
{
    Search s(problem, memo);
    return s.Run(run);
}

}  // namespace programming
