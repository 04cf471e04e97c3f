// The two-phase simplex of the tableau simplex window (menu 10.9), one step
// at a time, on a dense tableau that keeps only the nonbasic columns: each
// pivot exchanges one nonbasic column with one basic row, and an auxiliary
// objective row drives phase 1.
//
// The run is an object that holds its whole state between clicks, so that the
// window can run it to the end in one click or one step per click, show the
// tableau after every step and read the results off the last tableau.
//
// Tableau layout (rows and columns counted from 1; row 0 and column 0 unused;
// sorted constraint positions i = 1..m, nonbasic columns k = 1..n):
//   Quadro[1][1]        the maximised objective's value
//   Quadro[1][k+1]      its rate of change when column k's variable grows
//   Quadro[i+1][1]      the value of the variable basic in row i
//   Quadro[i+1][k+1]    basic_i = Quadro[i+1][1] + sum Quadro[i+1][k+1] * x_k
//   Quadro[m+2][..]     the auxiliary (phase 1) objective row
// Variables 1..n are X1..Xn; n+p is the logical variable of the constraint at
// sorted position p (slack of a "<=", artificial of a ">=" or "=", which turns
// into the surplus of a ">=" when it leaves the basis).
#pragma once
#include "platform/Extended.h"
#include <cstddef>
#include <string>
#include <vector>

namespace programming {

// The tolerance of every test of the tableau simplex.
inline constexpr Extended Tolerancia = 1e-16L;

// Constraint kinds, ranked as the regrouping sorts them.
enum class ConstraintKind : unsigned char { LessEqual = 0, GreaterEqual = 1, Equal = 2 };

// The dynamic integer array of a run.
using tVetor = std::vector<int>;

// A dense matrix of Extended rows in one contiguous block, indexed
// matrix[row][column].
class tMatriz {
public:
    tMatriz() = default;
    tMatriz(int rows, int cols) { Assign(rows, cols); }
    void Assign(int rows, int cols)
    {
        rows_ = rows;
        cols_ = cols;
        data_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0L);
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    Extended* operator[](int r) { return data_.data() + static_cast<std::size_t>(r) * cols_; }
    const Extended* operator[](int r) const { return data_.data() + static_cast<std::size_t>(r) * cols_; }
    void SwapRows(int a, int b);

private:
    int rows_ = 0, cols_ = 0;
    std::vector<Extended> data_;
};

// A linear program as the entry grids hold it, in entry order.
struct LinearProgram {
    int Variables = 0;                     // n
    int Constraints = 0;                   // m
    bool Minimise = false;                 // "Minimizar"
    std::vector<Extended> Objective;       // c_j, n values
    std::vector<Extended> Coefficients;    // a_ij, m rows of n, row by row
    std::vector<Extended> RightSides;      // b_i, m values
    std::vector<ConstraintKind> Kinds;     // m kinds
};

// The largest entry of tableau row `linha` + 1 over the candidate columns
// Candidatas[1..count], by value or (absoluto) by absolute value; ties keep
// the earlier candidate. Column 0 and value 0 when there is no candidate.
struct BestEntry {
    int coluna = 0;
    Extended valor = 0;
};
BestEntry MaiorElementoLinha(const tMatriz& tableau, int linha, const tVetor& candidates, int count, bool absoluto);

// The ratio test for the entering column `coluna` over the constraint rows
// 1..m; equal ratios are decided by the columns 1..n of the two rows in turn
// (the smaller ratio wins, all equal keeps the earlier row). 0 when no row
// limits the column.
int EscolheLinhaPivo(const tMatriz& tableau, int m, int n, int coluna);

// Exchanges basic row `linha` with nonbasic column `coluna` over tableau rows
// 1..i1+1 and columns 1..k1+1.
void PivoteiaQuadro(tMatriz& tableau, int i1, int k1, int linha, int coluna);

// The results read off the last tableau, in entry order.
struct TableauResults {
    Extended Objective = 0;               // of the problem as entered
    std::vector<Extended> Value;          // per variable, n values
    std::vector<Extended> ReducedCost;    // per variable
    std::vector<Extended> Slack;          // per constraint, m values ("Folga ou Excesso")
    std::vector<Extended> DualPrice;      // per constraint
};

class TableauRun {
public:
    // The run's state.
    bool Fase2 = false;
    bool Terminado = false;
    int NumVar = 0;
    int NumRest = 0;
    int NumSlack = 0;
    int NumSurplus = 0;
    int NumIgual = 0;
    int CasoSolucao = 0;  // 0 finite optimum, 1 unbounded, -1 no feasible solution
    int NumCandidatas = 0;
    bool Minimise = false;
    std::vector<Extended> VetorB;
    std::vector<Extended> VetorC;
    std::vector<ConstraintKind> Sinais;
    tVetor NaoBasicas;
    tVetor Basicas;
    tVetor PendenteMaiorIgual;
    tVetor Candidatas;
    tVetor OrdemOriginal;
    tMatriz MatrizA;
    tMatriz Quadro;

    // A new run from the model: normalised (negative right sides turned
    // round, the objective negated for a minimisation), regrouped by kind,
    // and its first tableau built. Throws Exception with the run's two input
    // messages (neither is reachable from a well-formed model).
    void PreparaQuadro(const LinearProgram& model);
    // One step: a phase 1 step while phase 1 is needed and not over, else a
    // phase 2 step. Sets Terminado and CasoSolucao when the run ends.
    // Arithmetic faults (overflow on extreme data) are thrown.
    void PassoSimplex();

    // True when the next step is a phase 2 step.
    bool InPhase2() const { return Fase2 || NumSurplus + NumIgual == 0; }
    // The objective value of the problem as entered.
    Extended ObjectiveValue() const { return Minimise ? -Quadro[1][1] : Quadro[1][1]; }
    // The entry index (0-based) of the constraint of logical variable v > n.
    int EntryOfLogical(int v) const { return OrdemOriginal[static_cast<std::size_t>(v - NumVar - 1)]; }
    // The values, reduced costs, slacks and dual prices of the current tableau.
    TableauResults Results() const;

private:
    void PhaseOneStep();
    void PhaseTwoStep();
    void PhaseOnePivot(int ip, int kp);
    void EndPhaseOne();
    void Exchange(int ip, int kp);
};

// The messages of the preparation.
extern const char* const kCounterError;     // "Erro na entrada do contador de restrições do Simplex."
extern const char* const kNegativeBError;   // "Erro na entrada Bi deve se positivo no Simplex."

}  // namespace programming
