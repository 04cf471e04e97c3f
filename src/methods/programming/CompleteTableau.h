// The two-phase simplex of the complete-sensitivity window (menu 10.10) on
// one dense tableau that carries a column for every structural, slack,
// surplus and artificial variable, and keeps the objective and the right-hand
// sides as entered beside the working rows, so that values, reduced costs,
// shadow prices and the ranges of right sides and costs can be read off the
// final tableau.
//
// Tableau rows: 0 the objective as entered (times SinalObjetivo, never
// pivoted); 1..m the constraints regrouped ("<=" rows, then "=", then ">=",
// each group in entry order); m+1 the phase 1 objective; m+2 the phase 2
// objective. Columns: 0 the right side as entered (never pivoted); 1..n the
// variables; then the slacks of the "<=" rows, the surpluses of the ">="
// rows, the artificials of the "=" and ">=" rows; last the right-hand side.
// The tableau always maximises: SinalObjetivo is -1 for "Maximizar" and +1
// for "Minimizar", and every cost is stored as c_j * SinalObjetivo.
//
// A row entered with a negative right side is negated, with "<=" and ">="
// exchanged, before it is placed, so every slack and artificial starts at a
// value that is not negative; the report shows that row as normalised.
#pragma once
#include "numeric/RunControl.h"
#include "platform/GridLimits.h"
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/TraceText.h"

#include <functional>
#include <string>
#include <vector>

namespace programming {

// Zeroing threshold of the pivot and threshold of the entering and leaving
// rules.
inline constexpr Extended kTableauThreshold = 1e-8L;
// The sentinels of an unbounded range end, and of "no ratio yet".
inline constexpr Extended kNoLimit = 1e35L;

// States of a run.
enum TableauStatus : int {
    InconsistentData = -1,
    Running = 0,
    Optimal = 1,
    Unbounded = 2,
    NoFeasibleSolution = 3,
};

// One variable's line of the report.
struct VariableSensitivity {
    Extended Valor = 0, CustoReduzido = 0;
    Extended Inferior = 0, Current = 0, Superior = 0;
    bool LowerUnbounded = false, UpperUnbounded = false;
    int InLo = 0, InUp = 0;  // 0: none
};

// One constraint's line of the report, in entry order.
struct ConstraintSensitivity {
    ConstraintKind Kind = ConstraintKind::LessEqual;
    Extended RightSideValue = 0, Slack = 0, ShadowPrice = 0;
    Extended Inferior = 0, Current = 0, Superior = 0;
    bool LowerUnbounded = false, UpperUnbounded = false;
    int OutLo = 0, OutUp = 0;  // 0: none
};

struct SensitivityReport {
    Extended ValorObjetivo = 0;
    std::vector<VariableSensitivity> VariableLines;      // n rows
    std::vector<ConstraintSensitivity> ConstraintLines;   // m rows, entry order
};

class CompleteTableau {
public:
    // The state of a run, as the window keeps it.
    Extended SinalObjetivo = 1;
    int Iteracao = 0;          // tableau dumps written in this run
    int ColunaRHS = 0;
    int UltimaColunaReal = 0;
    int NumSurplus = 0;
    int LinhaFase1 = 0;
    int NumIgual = 0;
    int NumVar = 0;
    int NumSlack = 0;
    int NumRest = 0;
    int NumColunas = 0;
    int LinhaObjetivo = 0;
    int Situacao = Running;
    tMatriz Quadro;
    tVetor Base;           // Base[r]: the column basic in tableau row r
    tVetor LinhaBasica;    // LinhaBasica[j]: the row where column j is basic, 0 if none
    tVetor LinhaNoQuadro;  // LinhaNoQuadro[i]: the tableau row of entry row i, 0 if not placed
    // Kinds of the rows as placed (after the negation of negative right
    // sides), in entry order; a row without a valid sign is not placed.
    std::vector<ConstraintKind> RowKinds;
    std::vector<bool> Placed;

    // The text page (null: nothing is written) and whether every pivot dumps
    // the tableau ("Mostra a Matriz Simplex no Texto.").
    TraceSink* Texto = nullptr;
    bool DumpTableaux = false;
    // Pumped after every pivot; a stop there leaves by RunStopped with the
    // tableau as that pivot left it.
    RunControl* RunPump = &UnwatchedRun();

    // Reads the model and builds the tableau. `signKnown[i]` false means the
    // sign cell of entry row i held no valid sign: that row is not counted
    // and the run ends as inconsistent data. Empty: every sign is valid.
    void MontaQuadro(const LinearProgram& model, const std::vector<bool>& signKnown = {});
    // Phase 1 when some row has an artificial, the drive-out of zero-level
    // artificials, then phase 2; leaves Optimal, Unbounded or NoFeasibleSolution (or
    // Running with Stopped set).
    void ResolveFases();

    // Steps of the method.
    void Pivoteia(int r, int c);
    // The entering column for the objective row `row` (most negative entry
    // below -1e-8 over the non-artificial columns, lowest column on a tie);
    // 0 when optimal.
    int ColunaQueEntra(int row) const;
    // The leaving row for column `c` (smallest ratio over entries above 1e-8,
    // lowest row on a tie); 0 when unbounded.
    int LinhaQueSai(int c) const;
    // Iterations on the objective row until it is optimal (Optimal) or
    // unbounded (Unbounded), or the run is stopped (Running).
    int Otimiza(int row);

    // The own column of the constraint in tableau row t: its slack,
    // artificial ("=") or surplus.
    int OwnColumn(int t) const;
    void MapeiaColunasBasicas();
    // Every value of the report, read off the final tableau.
    SensitivityReport Sensitivity();

    // Texts of the text page.
    void EscreveModelo();
    void MostraMatriz();
    void EscreveFaixasVariaveis();
    // The report written to the text page; returns its values for the grids.
    SensitivityReport EscreveRelatorio();

    // Characters the tableau dumps may write in one run; later dumps are left
    // out with one line saying so.
    static constexpr long long kMaxTableauText = kMaxGridCells;
    // The line that ends the text where the next tableau would pass it.
    static constexpr const char* kTableauTextOmitted =
        CapText<"-- Os quadros seguintes não são mostrados: o texto passaria de ", " de caracteres --">;

private:
    void Line(const std::string& s);
    long long dumpedChars_ = 0;
    bool dumpsOmitted_ = false;
};

}  // namespace programming
