// The run of the direct linear-systems window: A.X = B solved by Jordan,
// Gauss, partial or complete pivoting, one elementary transformation per
// step, with the determinant, the memo of transformations and the Gauss
// table (every version of every equation).
//
// A DirectSystemRun holds what the window keeps between clicks: the working
// and saved copies of A and B, the solution, the pivot rows and columns of
// each stage, the row map of the Gauss table and the counters. Every step
// reports what it writes (cells of A, B and X, memo lines, labels, changes of
// the Gauss table) in a DirectStepOutput; the window applies it to its
// controls. Numbers are written by the format the window hands to each call;
// row and step numbers in plain decimal. Tests of zero and one are exact.
//
// Faults: each unit of a step (an elimination, a normalisation, the back
// substitution, the determinant) is computed aside, checked for invalid
// operation, division by zero and overflow, and only then kept; a fault
// throws EInvalidOp, EZeroDivide or EOverflow with the output holding what
// the step had already done, and leaves the run so that the next step tries
// the failed unit again.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linear {

// The item indices of the method group.
enum class DirectMethod { Jordan = 0, Gauss = 1, PartialPivoting = 2, CompletePivoting = 3 };

// A text for a grid cell (column, row as in the grid: headers count).
struct CellText {
    int col = 0;
    int row = 0;
    std::string text;
    bool operator==(const CellText&) const = default;
};

// One change of the Gauss table `q`.
struct TableChange {
    enum class Kind {
        Layout,     // n + 1 rows, n + 4 columns, headers, data emptied, current (2, 1)
        SetCell,    // (col, row) := text
        AppendRow,  // one row appended: cells[0 .. n + 3]
        SwapRows,   // texts of rows `row` and `row2` exchanged in columns 1 .. n + 3
        Select,     // current cell (col, row)
    };
    Kind kind = Kind::SetCell;
    int col = 0;
    int row = 0;
    int row2 = 0;
    std::string text;
    std::vector<std::string> cells;
};

// What one step writes.
struct DirectStepOutput {
    std::vector<CellText> a, b, x;
    std::vector<std::string> memo;
    std::optional<std::string> status;       // LStatus
    std::optional<std::string> pivot;        // LPivo
    std::optional<std::string> determinant;  // LDet
    std::optional<std::pair<int, int>> currentA, currentB;  // (col, row)
    std::vector<TableChange> table;
    void Clear() { *this = DirectStepOutput{}; }
};

// The headers of the Gauss table for order n (row 0, columns 0 .. n + 3) and
// the caption of its row t.
std::vector<std::string> GaussTableHeaders(int n);
std::string GaussRowCaption(int t);
// Rows the Gauss table may reach in a run of order n by `method`, header row
// included: the n equations read, one row per elimination and (Jordan) one
// per normalisation.
long long GaussTableMaxRows(long long n, DirectMethod method);

class DirectSystemRun {
public:
    // Starts a run (the first click): n the order (at least 1), the texts of
    // grid A row after row (a(1,1), a(1,2), ...) and of grid B. A text that
    // is not a number counts as 0 and its cell gets "0" (reported in
    // out.a / out.b). With `table`, the Gauss table is laid out and filled.
    void Start(int n, DirectMethod method, const std::vector<std::string>& textsA,
               const std::vector<std::string>& textsB, bool table, const NumberFormat& format,
               DirectStepOutput& out);
    // One pass of the click loop: the step counter and the target row move
    // on and the method makes its step. `tableTicked` is whether the table
    // box is ticked now; the table grows only in a run that began with it.
    // The numbers of Start and Step are written by `format`.
    void Step(bool tableTicked, const NumberFormat& format, DirectStepOutput& out);
    // Back to no run ("&Reinicia"); the order and the saved A and B stay.
    void Reset();

    bool Started() const { return NumPasso_ > 0; }
    bool Concluido() const { return Concluido_; }
    // The run ended with "Terminado." (VetX holds the solution).
    bool HasSolution() const { return solved_; }
    int NumPasso() const { return NumPasso_; }
    int Etapa() const { return Etapa_; }
    int LinhaAlvo() const { return LinhaAlvo_; }
    int LinhaNorm() const { return LinhaNorm_; }
    Extended Pivo() const { return Pivo_; }
    Extended FatorDet() const { return FatorDet_; }
    int OrdemExec() const { return OrdemExec_; }
    DirectMethod Method() const { return method_; }
    bool TableOn() const { return tableOn_; }

    // Element of row i, column j (1-based) of the working and saved A.
    Extended MatA(int i, int j) const { return a_(i, j); }
    Extended MatAOriginal(int i, int j) const { return a0_(i, j); }
    Extended VetB(int i) const { return b_[i]; }
    Extended VetBOriginal(int i) const { return b0_[i]; }
    Extended VetX(int i) const { return x_[i]; }
    int LinhaPivo(int k) const { return pivotRowOf_[k]; }
    int ColunaPivo(int k) const { return pivotColumnOf_[k]; }
    int LinhaQuadro(int e) const { return linhaQuadro_[e]; }
    // What grids A and B show now.
    const std::string& TextA(int i, int j) const { return textA_[static_cast<size_t>(i) * (OrdemExec_ + 1) + j]; }
    const std::string& TextB(int i) const { return textB_[i]; }
    // The saved A and B as n x n and n values, 0-based (for the other pages).
    Matrix SavedA() const;
    std::vector<Extended> SavedB() const;

private:
    std::string& TA(int i, int j) { return textA_[static_cast<size_t>(i) * (OrdemExec_ + 1) + j]; }
    int Reset0(int k) const { return method_ == DirectMethod::Jordan ? 1 : k + 1; }
    bool Table() const { return tableOn_ && tableTicked_; }

    void SelectJordanGauss(const NumberFormat& format, DirectStepOutput& out, bool& ended);
    void SelectPivoting(const NumberFormat& format, DirectStepOutput& out, bool& ended);
    void RowSearch();
    void Exchange(int k, int r, DirectStepOutput& out);
    void Eliminate(const NumberFormat& format, int i, int p, int c, DirectStepOutput& out);
    void DeterminantCheck(const NumberFormat& format, DirectStepOutput& out);
    void ShowDeterminant(const NumberFormat& format, DirectStepOutput& out);
    void NoSolution(const NumberFormat& format, DirectStepOutput& out);
    void Normalise(const NumberFormat& format, DirectStepOutput& out);
    void BackSubstitute(const NumberFormat& format, DirectStepOutput& out);
    void EndWithSolution(DirectStepOutput& out);

    DirectMethod method_ = DirectMethod::Gauss;
    bool Concluido_ = false;
    bool solved_ = false;
    int NumPasso_ = 0;
    int Etapa_ = 1;
    int LinhaAlvo_ = 1;
    int LinhaNorm_ = 1;
    Extended Pivo_ = 0;
    Extended FatorDet_ = 1;
    int OrdemExec_ = 0;
    bool tableOn_ = false;
    bool tableTicked_ = false;
    int tableRows_ = 0;  // row count of the Gauss table, header included
    bool zeroDet_ = false;

    Matrix a_, a0_;
    std::vector<Extended> b_, b0_, x_;
    std::vector<int> pivotRowOf_, pivotColumnOf_, linhaQuadro_;
    std::vector<char> pivotRow_, pivotCol_;  // rows and columns already a stage's pivot
    std::vector<std::string> textA_, textB_;
    std::vector<std::string> transformation_;  // column n + 3 of each table row
    std::vector<Extended> scratch_;
};

}  // namespace linear
