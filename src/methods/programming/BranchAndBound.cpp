/*
 * Solves a linear program, then splits it on fractional integer variables until the pending list
 * is empty, keeping the best integer solution met. Run sets the order: solve LP, let
 * TestaFracionaria judge the result, push two children with CriaSubproblemas, pop one back into LP
 * with SelecionaProblema. The bounds inside LP are the shared state: children copy them from the
 * problem just solved, so branching must come before the next pop overwrites them.
 */
#include "methods/programming/BranchAndBound.h"

#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"

#include <cmath>

namespace programming {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string N(long long v) { return std::to_string(v); }


const char* const kNoSolutionMessage = "O problema original não tem solução.";
const char* const kMX = "Aumente o Número Máximo de Sub-problemas(MX).";
constexpr long long kMaxPendingValues = kMaxGridCells;

}  // namespace

std::string BranchAndBound::F(Extended x) const { return LP.F(x); }

std::string BranchAndBound::Whole(Extended k) const
{
    // 9e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow; larger values, and a NaN,
    // for which the comparison is false, go to F.
    if (std::fabs(k) < 9e18L) return std::to_string(static_cast<long long>(k));
    return F(k);
}

void BranchAndBound::Ln(const std::string& t)
{
    if (Texto) Texto->WritelnMemo(t);
}

void BranchAndBound::NoSolution(BranchBoundResult& result)
{
    Ln(" ");
    Ln(kNoSolutionMessage);
    result.Failure = kNoSolutionMessage;
}

BranchBoundResult BranchAndBound::Run(const BoundedSettings& settings, CellGrid& fo, CellGrid& asg,
                                      const CellGrid& s, CellGrid& bsg)
{
    BranchBoundResult result;
    LP.Texto = Texto;
    LP.RunPump = RunPump;
    LP.LeDados(settings, fo, asg, s, bsg);
    const int n = LP.n;
    // With 3 integer variables at most 15 subproblems may wait at once; CriaSubproblemas tests
    // this limit before each push.
    MX = 5 * LP.NumInteiras;
    CurrentLimit = -1e30L;
    BestSolution.assign(Z(n + 1), 0);
    Found = false;
    PendingCount = Created = CurrentProblem = 0;
    LP.StatusPL = 0;
    try {
        LP.ResolvePL();
        if (LP.StatusPL == 1) {
            NoSolution(result);
            return result;
        }
        TestaFracionaria();
        if (Selected == 0) {
            RelatorioInteiro(result);
            return result;
        }
        // Each outer pass branches on the problem now in LP. The inner loop pops until a
        // subproblem is still fractional and must itself be split; an integer or fathomed one just
        // leads to the next pop.
        for (;;) {
            CriaSubproblemas();
            for (;;) {
                if (PendingCount == 0) {
                    // Without any integer solution there is nothing to report.
                    if (Found) RelatorioInteiro(result);
                    else NoSolution(result);
                    return result;
                }
                RunPump->PumpAndCheck();
                SelecionaProblema();
                LP.StatusPL = 0;
                LP.ResolvePL();
                // A tie is fathomed too: with an integer solution of value 12 kept, a relaxation
                // of 12 cannot improve on it. The negated test also drops a NaN value.
                if (LP.StatusPL == 1 || !(LP.ValorPL > CurrentLimit)) {
                    if (LP.StatusPL == 1) {
                        Ln(" ");
                        Ln(" O problema não tem solução.");
                    }
                    Ln(" ");
                    Ln(" Problema " + N(CurrentProblem) + " Aprofundado.");
                    Ln(" ");
                    continue;
                }
                TestaFracionaria();
                if (Selected != 0) break;
            }
        }
    } catch (const BoundedSimplexSingular&) {
        // Only a singular basis is turned into a failure text; a full pending list and a stop
        // leave Run as exceptions. An integer solution kept earlier stays in BestSolution but is
        // not reported.
        result.Failure = "Inversa de B não pode ser achada.";
    }
    return result;
}

void BranchAndBound::TestaFracionaria()
{
    Selected = 0;
    Extended largest = 0;
    for (int k = 1; k <= LP.NumInteiras; ++k) {
        const int v = LP.ListaInteiras[Z(k)];
        // Phase 1 accepts a basic value a little outside its bounds; an
        // integer variable found there is taken at the bound, or the branch
        // on it would rebuild the same subproblem again and again.
        Extended& x = LP.SolucaoX[Z(v)];
        if (x < LP.LimInf[Z(v)]) x = LP.LimInf[Z(v)];
        else if (x > LP.LimSup[Z(v)]) x = LP.LimSup[Z(v)];
        // Below 0 the fraction is measured from the floor, as from 0 up.
        const Extended f = x >= 0 ? x - std::trunc(x) : x - std::floor(x);
        // The strict test keeps the first of equal fractions and never picks a whole value. 2.3
        // gives 0.3 and -2.3 gives 0.7, measured from -3, so between them -2.3 is chosen.
        if (f > largest) {
            Selected = k;
            largest = f;
        }
    }
    // After the first problem, Run lets a subproblem through only when its value exceeds
    // CurrentLimit, so from then on the limit can only rise.
    if (!(LP.ValorPL < CurrentLimit) && Selected == 0) {
        CurrentLimit = LP.ValorPL;
        for (int j = 1; j <= LP.n; ++j) BestSolution[Z(j)] = LP.SolucaoX[Z(j)];
        Found = true;
    }
    Ln(" ");
    Ln("*** Testanto ***");
    Ln(" ");
    Ln("O Limite Corrente = " + F(CurrentLimit));
    Ln("O Valor da Solução Parcial = " + F(LP.ValorPL));
    Ln("Variável Não-Inteira Selecionada = " + N(Selected));
}

void BranchAndBound::CriaSubproblemas()
{
    const int n = LP.n;
    const int v = LP.ListaInteiras[Z(Selected)];
    const Extended k = std::floor(LP.SolucaoX[Z(v)]);
    const int parent = CurrentProblem;
    // An entry starts from the bounds of the problem just solved and tightens one side for the
    // branching variable. Slots left by earlier pops are reused, so PendingList grows only when
    // PendingCount passes its size.
    auto push = [&](Extended lower, Extended upper, bool raiseLower) -> Pending& {
        // Every pending entry holds two bound vectors; their total is capped.
        if (static_cast<long long>(PendingCount + 1) * 2 * (n + 1) > kMaxPendingValues)
            throw Exception(kPendingFull);
        ++PendingCount;
        ++Created;
        if (static_cast<int>(PendingList.size()) < PendingCount) PendingList.emplace_back();
        Pending& e = PendingList[Z(PendingCount - 1)];
        e.Number = Created;
        e.Lower.assign(LP.LimInf.begin(), LP.LimInf.begin() + n + 1);
        e.Upper.assign(LP.LimSup.begin(), LP.LimSup.begin() + n + 1);
        if (raiseLower) e.Lower[Z(v)] = lower;
        else e.Upper[Z(v)] = upper;
        return e;
    };
    auto bounds = [&](const Pending& e, const char* indent) {
        for (int j = 1; j <= n; ++j)
            Ln(indent + F(e.Lower[Z(j)]) + " <= X(" + N(j) + ") <= " + F(e.Upper[Z(j)]));
    };
    if (PendingCount >= MX) {
        Ln(" ");
        Ln("Erro---");
        Ln("Aumente o Valor Número Máximo de Sub-problemas ");
        throw Exception(kMX);
    }
    // With x = 2.7, k is 2: this child gets X >= 3 and the next one X <= 2, which cuts away only
    // values between 2 and 3. The reference must not be used after the second push, which may grow
    // PendingList and move its entries.
    const Pending& up = push(k + 1, 0, true);
    Ln(" ");
    Ln("Variável na Ramificação:" + N(v));
    Ln(" ");
    Ln("Problema: " + N(up.Number) + " Problema: " + N(parent) + " + X(" + N(v) + ") >= " + Whole(k + 1));
    bounds(up, "    ");
    if (PendingCount >= MX) {
        Ln(" ");
        Ln("Erro---");
        Ln(" ");
        Ln("  Aumente o Valor Número Máximo de Sub-problemas(MX) ***");
        throw Exception(kMX);
    }
    const Pending& down = push(0, k, false);
    Ln(" ");
    Ln("Problema: " + N(down.Number) + " Problema: " + N(parent) + " + X(" + N(v) + ") <= " + Whole(k));
    bounds(down, "   ");
}

void BranchAndBound::SelecionaProblema()
{
    const Pending& e = PendingList[Z(PendingCount - 1)];
    for (int j = 1; j <= LP.n; ++j) {
        LP.LimInf[Z(j)] = e.Lower[Z(j)];
        LP.LimSup[Z(j)] = e.Upper[Z(j)];
    }
    CurrentProblem = e.Number;
    // The entry is not erased: lowering the count frees its slot, and a later push overwrites it.
    --PendingCount;
    Ln(" ");
    Ln("Problema Selecionado --- " + N(CurrentProblem));
}

void BranchAndBound::RelatorioInteiro(BranchBoundResult& result)
{
    const int n = LP.n;
    result.Reported = true;
    result.Values.assign(Z(n + 1), 0);
    for (int j = 1; j <= n; ++j) result.Values[Z(j)] = BestSolution[Z(j)];
    result.Objective = LP.Sinal * CurrentLimit;
    Ln(" ");
    Ln("** Ótima Solução Inteira **");
    Ln(" ");
    for (int j = 1; j <= n; ++j) Ln("X(" + N(j) + ") = " + F(BestSolution[Z(j)]));
    Ln(" ");
    Ln("O valor da função objetiva = " + F(result.Objective));
    Ln(" ");
}

}  // namespace programming
