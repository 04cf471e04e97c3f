// The run of the direct linear-systems window: A.X = B solved by Jordan,
// Gauss, partial or complete pivoting, one elementary transformation per
// step, with the determinant, the memo of transformations and the Gauss
// table (every version of every equation).
//
// A DirectSystemRun holds what the window keeps between clicks: the working
// and saved copies of A and B, the solution, the pivot rows and columns of
// each stage, the row map of the Gauss table and the counters; its moves are
// those of the elimination machine (GaussJordan.h), with B as the block that
// rides along with A. Every step writes the cells of A, B, X and the Gauss
// table through the window's sinks (numbers as values, which the window
// formats) and returns its memo lines and labels in a DirectStepOutput, their
// numbers written by the format the window hands to each step; row and step
// numbers in plain decimal.
//
// Faults: each unit of a step (an elimination, a normalisation, the back
// substitution, the determinant) is computed aside, checked for invalid
// operation, division by zero and overflow, and only then kept; a fault
// throws EInvalidOp, EZeroDivide or EOverflow with the grids and the output
// holding what the step had already done, and leaves the run so that the
// next step tries the failed unit again.
#pragma once
#include "methods/linear/GaussJordan.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <optional>
#include <string>
#include <vector>

namespace linear {

// The item indices of the method group.
enum class DirectMethod { Jordan = 0, Gauss = 1, PartialPivoting = 2, CompletePivoting = 3 };

// The grids a run writes: A, B, X and the Gauss table `q`. The window lays
// the Gauss table out (GaussTableHeaders, GaussRowCaption: n + 1 rows of
// n + 4 columns, the data emptied, (2, 1) current) before a start that
// fills it.
struct DirectSystemGrids {
    TableSink& a;
    TableSink& b;
    TableSink& x;
    TableSink& q;
};

// The memo lines and labels of one step.
struct DirectStepOutput {
    std::vector<std::string> memo;
    std::optional<std::string> status;       // LStatus
    std::optional<std::string> pivot;        // LPivo
    std::optional<std::string> determinant;  // LDet
};

// The headers of the Gauss table for order n (row 0, columns 0 .. n + 3) and
// the caption of its row t.
std::vector<std::string> GaussTableHeaders(int n);
std::string GaussRowCaption(int t);
// Rows the Gauss table may reach in a run of order n by `method`, header row
// included: the n equations read, one row per elimination and (Jordan) one
// per normalisation.
long long GaussTableMaxRows(long long n, DirectMethod method);

class DirectSystemRun : public GaussJordanSteps {
public:
    // Starts a run (the first click): n the order (at least 1), the texts of
    // grid A row after row (a(1,1), a(1,2), ...) and of grid B. A text that
    // is not a number counts as 0 and its cell gets "0". With `table`, the
    // Gauss table (laid out by the window) gets the n equations read.
    void Start(int n, DirectMethod method, const std::vector<std::string>& textsA,
               const std::vector<std::string>& textsB, bool table, const DirectSystemGrids& grids);
    // One pass of the click loop: the step counter and the target row move
    // on and the method makes its step. `tableTicked` is whether the table
    // box is ticked now; the table grows only in a run that began with it.
    // The numbers of the memo and the labels are written by `format`.
    void Step(bool tableTicked, const NumberFormat& format, const DirectSystemGrids& grids, DirectStepOutput& out);
    // Back to no run ("&Reinicia"); the order and the saved A and B stay.
    void Reset();

    bool Started() const { return NumPasso_ > 0; }
    bool Concluido() const { return Concluido_; }
    // The run ended with "Terminado." (VetX holds the solution).
    bool HasSolution() const { return solved_; }
    Extended Pivo() const { return Pivo_; }
    DirectMethod Method() const { return method_; }
    bool TableOn() const { return tableOn_; }

    Extended VetB(int i) const { return Block(i, 1); }
    Extended VetBOriginal(int i) const { return b0_[i]; }
    Extended VetX(int i) const { return x_[i]; }
    int LinhaPivo(int k) const { return pivotRowOf_[k]; }
    int ColunaPivo(int k) const { return pivotColumnOf_[k]; }
    int LinhaQuadro(int e) const { return tableRowOf_[e]; }
    // The saved A and B as n x n and n values, 0-based (for the other pages).
    Matrix SavedA() const;
    std::vector<Extended> SavedB() const;

private:
    bool Table() const { return tableOn_ && tableTicked_; }

    void Exchanged(int k, int r) override;
    bool SelectPivoting(DirectStepOutput& out);
    void Eliminate(const NumberFormat& format, int i, int p, int c, DirectStepOutput& out);
    void ShowDeterminant(const NumberFormat& format, Extended det, DirectStepOutput& out);
    void DeterminantCheck(const NumberFormat& format, DirectStepOutput& out);
    void NoSolution(const NumberFormat& format, DirectStepOutput& out);
    void Normalise(const NumberFormat& format, DirectStepOutput& out);
    void BackSubstitute(const NumberFormat& format, DirectStepOutput& out);
    void EndWithSolution(DirectStepOutput& out);
    // The Gauss table's new row t: caption, empty multiplier, row `i` of A
    // and of B, and the transformation.
    void AppendTableRow(int t, int i, const std::string& transformation);

    DirectMethod method_ = DirectMethod::Gauss;
    bool solved_ = false;
    bool tableOn_ = false;
    bool tableTicked_ = false;
    int tableRows_ = 0;  // row count of the Gauss table, header included
    bool zeroDet_ = false;
    TableSink* gridX_ = nullptr;
    TableSink* gridQ_ = nullptr;

    std::vector<Extended> b0_, x_;
    std::vector<int> pivotRowOf_, pivotColumnOf_, tableRowOf_;
    std::vector<char> pivotRow_, pivotCol_;  // rows and columns already a stage's pivot
    std::vector<std::string> transformation_;  // column n + 3 of each table row
    std::vector<Extended> scratch_;
};

}  // namespace linear
