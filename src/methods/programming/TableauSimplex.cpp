/*
 * Solves a linear program by the two-phase simplex method on a condensed tableau, which has
 * columns for the nonbasic variables only. PreparaQuadro must run first: it brings the model to a
 * maximisation with nonnegative right sides, groups the constraints by kind and fills Quadro. The
 * caller then repeats PassoSimplex, a step at a time, until Terminado is set and CasoSolucao tells
 * the outcome; Results translates the tableau back to the order of entry. Basicas and NaoBasicas
 * name the variable of each row and column and must change together with Quadro, which is why a
 * pivot is followed by Exchange.
 */
#include "methods/programming/TableauSimplex.h"

#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace programming {

const char* const kCounterError = "Erro na entrada do contador de restrições do Simplex.";
const char* const kNegativeBError = "Erro na entrada Bi deve se positivo no Simplex.";

void tMatriz::SwapRows(int a, int b)
{
    // std::swap_ranges requires ranges that do not overlap, so a row must not be swapped with
    // itself.
    if (a == b) return;
    std::swap_ranges((*this)[a], (*this)[a] + cols_, (*this)[b]);
}

// Row linha is 0 for the objective, i for constraint i and m + 1 for the auxiliary objective; the
// added 1 skips the unused row 0. An empty candidate list returns the default entry, which
// PhaseOneStep recognises by coluna == 0. Among equal values the first candidate stays.
BestEntry MaiorElementoLinha(const tMatriz& tableau, int linha, const tVetor& candidates, int count, bool absoluto)
{
    BestEntry best;
    if (count < 1) return best;
    const Extended* row = tableau[linha + 1];
    best.coluna = candidates[1];
    best.valor = row[best.coluna + 1];
    for (int i = 2; i <= count; ++i) {
        const int k = candidates[static_cast<std::size_t>(i)];
        const Extended e = row[k + 1];
        // With absoluto the magnitudes are compared, but valor keeps its sign: of 2 and -5 the
        // second wins and valor is -5.
        const Extended test = absoluto ? std::fabs(e) - std::fabs(best.valor) : e - best.valor;
        if (test > 0) {
            best.coluna = k;
            best.valor = e;
        }
    }
    return best;
}

// The ratio test: finds the row that first reaches zero as the entering variable grows.
// Coefficients are stored negated, so only entries below -Tolerancia set a limit. A row with right
// side 6 and entry -2 allows 3, one with 4 and -1 allows 4, so the first is chosen. The result 0
// means that no row limits the variable.
int EscolheLinhaPivo(const tMatriz& tableau, int m, int n, int coluna)
{
    const int kp = coluna + 1;
    int best = 0;
    Extended q1 = 0;
    for (int i = 1; i <= m; ++i) {
        const Extended* row = tableau[i + 1];
        if (!(row[kp] < -Tolerancia)) continue;
        const Extended q = -row[1] / row[kp];
        if (best == 0 || q < q1) {
            best = i;
            q1 = q;
        } else if (q == q1) {
            // Equal ratios: the first column where the two rows' ratios
            // differ decides, the smaller one winning.
            const Extended* b = tableau[best + 1];
            // This lexicographic rule is the usual protection against cycling when several rows
            // tie in a degenerate tableau.
            for (int k = 1; k <= n; ++k) {
                const Extended qp = -b[k + 1] / b[kp];
                const Extended q0 = -row[k + 1] / row[kp];
                if (qp != q0) {
                    if (q0 < qp) best = i;
                    break;
                }
            }
        }
    }
    return best;
}

// Works on rows 1 to i1 + 1 and columns 1 to k1 + 1, so i1 decides whether the auxiliary row takes
// part. Example: maximise 3x with 2x <= 6, rows (0, 3) and (6, -2). The pivot gives piv = -0.5;
// the objective row becomes (9, -1.5) and the pivot row (3, -0.5), that is x = 3 and a value of 9.
void PivoteiaQuadro(tMatriz& tableau, int i1, int k1, int linha, int coluna)
{
    const int ip = linha + 1, kp = coluna + 1;
    Extended* pivotRow = tableau[ip];
    const Extended piv = 1 / pivotRow[kp];
    for (int r = 1; r <= i1 + 1; ++r) {
        if (r == ip) continue;
        Extended* row = tableau[r];
        const Extended f = row[kp] * piv;
        row[kp] = f;
        if (f == 0) continue;  // the row does not change
        for (int s = 1; s <= k1 + 1; ++s)
            if (s != kp) row[s] -= pivotRow[s] * f;
    }
    // The pivot row is scaled last because the loop above needs its old values for the other rows.
    for (int s = 1; s <= k1 + 1; ++s)
        if (s != kp) pivotRow[s] *= -piv;
    pivotRow[kp] = piv;
}

void TableauRun::PreparaQuadro(const LinearProgram& model)
{
    const int n = model.Variables, m = model.Constraints;
    Fase2 = false;
    Terminado = false;
    CasoSolucao = 0;
    NumVar = n;
    NumRest = m;
    Minimise = model.Minimise;
    OrdemOriginal.assign(static_cast<std::size_t>(std::max(m, 0)), 0);
    for (int p = 0; p < m; ++p) OrdemOriginal[static_cast<std::size_t>(p)] = p;

    // The model must hold at least n costs, m right sides, m kinds and n * m coefficients; nothing
    // here checks it. Working on copies leaves the caller's model unchanged.
    VetorC.assign(model.Objective.begin(), model.Objective.begin() + n);
    MatrizA.Assign(m, n);
    VetorB.assign(model.RightSides.begin(), model.RightSides.begin() + m);
    Sinais.assign(model.Kinds.begin(), model.Kinds.begin() + m);
    for (int i = 0; i < m; ++i)
        std::copy_n(model.Coefficients.begin() + static_cast<std::ptrdiff_t>(i) * n, n, MatrizA[i]);

    // A negative right side: the constraint times -1, its kind turned round.
    for (int i = 0; i < m; ++i) {
        // For example x1 - x2 <= -4 becomes -x1 + x2 >= 4. An "=" constraint changes its signs but
        // not its kind.
        Extended& b = VetorB[static_cast<std::size_t>(i)];
        if (!(b < 0)) continue;
        b = -b;
        for (int j = 0; j < n; ++j) MatrizA[i][j] = -MatrizA[i][j];
        ConstraintKind& k = Sinais[static_cast<std::size_t>(i)];
        if (k == ConstraintKind::LessEqual) k = ConstraintKind::GreaterEqual;
        else if (k == ConstraintKind::GreaterEqual) k = ConstraintKind::LessEqual;
    }
    // The tableau always maximises.
    if (Minimise)
        for (Extended& c : VetorC) c = -c;

    // Regrouping by kind ("<=", ">=", "="), by exchanges as the window has
    // always done it (constraints of one kind need not keep their order).
    auto rank = [this](int p) { return static_cast<int>(Sinais[static_cast<std::size_t>(p)]); };
    for (int r = 0; r < m - 1; ++r)
        for (int s = r + 1; s < m; ++s)
            if (rank(r) > rank(s)) {
                MatrizA.SwapRows(r, s);
                std::swap(VetorB[static_cast<std::size_t>(r)], VetorB[static_cast<std::size_t>(s)]);
                std::swap(Sinais[static_cast<std::size_t>(r)], Sinais[static_cast<std::size_t>(s)]);
                // OrdemOriginal has to follow each exchange, or results would be credited to the
                // wrong constraint. Kinds ">=", ">=", "<=" end with the entry order 2, 1, 0: the
                // two ">=" rows have changed places.
                std::swap(OrdemOriginal[static_cast<std::size_t>(r)], OrdemOriginal[static_cast<std::size_t>(s)]);
            }
    NumSlack = NumSurplus = NumIgual = 0;
    for (ConstraintKind k : Sinais) {
        if (k == ConstraintKind::LessEqual) ++NumSlack;
        else if (k == ConstraintKind::GreaterEqual) ++NumSurplus;
        else ++NumIgual;
    }

    // The first tableau.
    Quadro.Assign(m + 3, n + 2);
    for (int k = 1; k <= n; ++k) Quadro[1][k + 1] = VetorC[static_cast<std::size_t>(k - 1)];
    for (int i = 1; i <= m; ++i) {
        Quadro[i + 1][1] = VetorB[static_cast<std::size_t>(i - 1)];
        // A row expresses its basic variable through the nonbasic ones: 2x1 + x2 <= 8 is stored as
        // 8, -2, -1, meaning slack = 8 - 2x1 - x2.
        for (int k = 1; k <= n; ++k) Quadro[i + 1][k + 1] = -MatrizA[i - 1][k - 1];
    }
    if (NumSlack + NumSurplus + NumIgual != m) throw Exception(kCounterError);
    NumCandidatas = n;
    Candidatas.assign(static_cast<std::size_t>(n + 2), 0);
    NaoBasicas.assign(static_cast<std::size_t>(n + 1), 0);
    for (int k = 1; k <= n; ++k) {
        Candidatas[static_cast<std::size_t>(k)] = k;
        NaoBasicas[static_cast<std::size_t>(k)] = k;
    }
    Basicas.assign(static_cast<std::size_t>(m + 1), 0);
    for (int i = 1; i <= m; ++i) {
        if (Quadro[i + 1][1] < 0) throw Exception(kNegativeBError);
        // Variables 1 to n are the model's own; n + i belongs to constraint i after regrouping and
        // is its slack, or at first its artificial.
        Basicas[static_cast<std::size_t>(i)] = n + i;
    }
    PendenteMaiorIgual.assign(static_cast<std::size_t>(m + 1), 0);
    if (NumSurplus + NumIgual > 0) {
        for (int j = 1; j <= NumSurplus; ++j) PendenteMaiorIgual[static_cast<std::size_t>(j)] = 1;
        // The auxiliary objective: minus the sum of the artificial variables.
        for (int k = 1; k <= n + 1; ++k) {
            Extended sum = 0;
            for (int i = NumSlack + 1; i <= m; ++i) sum += Quadro[i + 1][k];
            // For the single constraint x1 + x2 >= 4, stored as 4, -1, -1, this row becomes -4, 1,
            // 1: raising x1 by one brings the sum one closer to zero.
            Quadro[m + 2][k] = -sum;
        }
    }
}

void TableauRun::Exchange(int ip, int kp)
{
    std::swap(NaoBasicas[static_cast<std::size_t>(kp)], Basicas[static_cast<std::size_t>(ip)]);
}

// A call makes at most one pivot. The step that ends phase 1 does not pivot in phase 2 yet; the
// next call does that.
void TableauRun::PassoSimplex()
{
    faultguard::Region([&] {
        if (InPhase2()) PhaseTwoStep();
        else PhaseOneStep();
    });
}

void TableauRun::PhaseTwoStep()
{
    Fase2 = true;
    // Candidatas no longer holds the columns of "=" artificials that left in phase 1, so they
    // cannot enter again.
    const BestEntry e = MaiorElementoLinha(Quadro, 0, Candidatas, NumCandidatas, false);
    if (e.valor <= Tolerancia) {
        CasoSolucao = 0;
        Terminado = true;
        return;
    }
    const int ip = EscolheLinhaPivo(Quadro, NumRest, NumVar, e.coluna);
    if (ip == 0) {
        // A column that improves the objective and meets no limit means the objective is
        // unbounded.
        CasoSolucao = 1;
        Terminado = true;
        return;
    }
    PivoteiaQuadro(Quadro, NumRest, NumVar, ip, e.coluna);
    Exchange(ip, e.coluna);
}

void TableauRun::EndPhaseOne()
{
    // A ">=" constraint whose artificial is still basic (at zero) keeps its
    // row, which from now on reads as the row of its surplus.
    for (int j = 1; j <= NumSurplus; ++j) {
        if (PendenteMaiorIgual[static_cast<std::size_t>(j)] != 1) continue;
        Extended* row = Quadro[NumSlack + j + 1];
        // With the artificial at zero, the surplus is the negative of what the row expresses,
        // hence the change of sign across the whole row.
        for (int k = 1; k <= NumVar + 1; ++k) row[k] = -row[k];
    }
    Fase2 = true;
}

// Passes m + 1 so that the auxiliary row is updated too. The leaving variable must be read before
// Exchange overwrites Basicas.
void TableauRun::PhaseOnePivot(int ip, int kp)
{
    const int m = NumRest, n = NumVar;
    PivoteiaQuadro(Quadro, m + 1, n, ip, kp);
    const int leaving = Basicas[static_cast<std::size_t>(ip)];
    if (leaving >= n + NumSlack + NumSurplus + 1) {
        // The artificial of an "=" constraint never comes back.
        for (int k = 1; k <= NumCandidatas; ++k)
            if (Candidatas[static_cast<std::size_t>(k)] == kp) {
                std::copy(Candidatas.begin() + k + 1, Candidatas.begin() + NumCandidatas + 1, Candidatas.begin() + k);
                --NumCandidatas;
                break;
            }
    } else {
        // Numbers the ">=" constraints from 1. With n = 3 and two slacks, variable 6 gives kh = 1,
        // while slacks 4 and 5 and the model's own variables give 0 or less.
        const int kh = leaving - NumSlack - n;
        if (kh >= 1 && PendenteMaiorIgual[static_cast<std::size_t>(kh)] != 0) {
            // The artificial of a ">=" constraint leaves for the first time:
            // its column becomes that constraint's surplus.
            PendenteMaiorIgual[static_cast<std::size_t>(kh)] = 0;
            // Adding 1 takes the artificial's own term out of the auxiliary row. For x1 >= 4 the
            // pivot leaves -1 there, which becomes 0, and x1 = 4 - artificial turns into x1 = 4 +
            // surplus once the column is negated.
            Quadro[m + 2][kp + 1] += 1;
            for (int r = 1; r <= m + 2; ++r) Quadro[r][kp + 1] = -Quadro[r][kp + 1];
        }
    }
    Exchange(ip, kp);
}

void TableauRun::PhaseOneStep()
{
    const int m = NumRest, n = NumVar;
    const BestEntry e = MaiorElementoLinha(Quadro, m + 1, Candidatas, NumCandidatas, false);
    const Extended w = Quadro[m + 2][1];
    // No candidate can raise the auxiliary objective and it is still below zero, so the
    // constraints have no common solution.
    if (e.valor <= Tolerancia && w < -Tolerancia) {
        CasoSolucao = -1;
        Terminado = true;
        return;
    }
    if (e.valor <= Tolerancia && w <= Tolerancia) {
        // The artificial sum is at zero: an "=" row whose own artificial is
        // still basic is pivoted out on a candidate column where it can be.
        for (int ip = NumSlack + NumSurplus + 1; ip <= m; ++ip) {
            // An "=" row's own artificial has the number n + ip; another number means it has
            // already left this row.
            if (Basicas[static_cast<std::size_t>(ip)] != n + ip) continue;
            const BestEntry d = MaiorElementoLinha(Quadro, ip, Candidatas, NumCandidatas, true);
            if (d.valor > Tolerancia) {
                PhaseOnePivot(ip, d.coluna);
                return;
            }
        }
        EndPhaseOne();
        return;
    }
    // With no candidate left and the sum above the tolerance (only rounding
    // gets here) there is no column to enter: phase 1 ends.
    if (e.coluna == 0) {
        EndPhaseOne();
        return;
    }
    const int ip = EscolheLinhaPivo(Quadro, m, n, e.coluna);
    if (ip == 0) {
        CasoSolucao = -1;
        Terminado = true;
        return;
    }
    PhaseOnePivot(ip, e.coluna);
}

// Variables that are not basic keep the 0 set here. Basicas and NaoBasicas use the regrouped
// numbering, so EntryOfLogical is needed wherever a constraint's result is stored.
TableauResults TableauRun::Results() const
{
    const int n = NumVar, m = NumRest;
    TableauResults r;
    r.Objective = ObjectiveValue();
    r.Value.assign(static_cast<std::size_t>(n), 0);
    r.ReducedCost.assign(static_cast<std::size_t>(n), 0);
    r.Slack.assign(static_cast<std::size_t>(m), 0);
    r.DualPrice.assign(static_cast<std::size_t>(m), 0);
    for (int i = 1; i <= m; ++i) {
        const int v = Basicas[static_cast<std::size_t>(i)];
        if (v <= n) r.Value[static_cast<std::size_t>(v - 1)] = Quadro[i + 1][1];
        else r.Slack[static_cast<std::size_t>(EntryOfLogical(v))] = Quadro[i + 1][1];
    }
    for (int k = 1; k <= n; ++k) {
        const int v = NaoBasicas[static_cast<std::size_t>(k)];
        const Extended e = Quadro[1][k + 1];
        if (v <= n) {
            r.ReducedCost[static_cast<std::size_t>(v - 1)] = -e;
        } else {
            const bool ge = Sinais[static_cast<std::size_t>(v - n - 1)] == ConstraintKind::GreaterEqual;
            // In the example 3x with 2x <= 6, the slack's column holds -1.5, so the dual price is
            // 1.5: one more unit on the right adds 1.5 to the objective. A surplus counts the
            // other way, so its entry keeps its sign.
            r.DualPrice[static_cast<std::size_t>(EntryOfLogical(v))] = ge ? e : -e;
        }
    }
    return r;
}

}  // namespace programming
