// The step machine of the two step-by-step elimination windows, the direct
// linear systems and the inverse: the working matrix A of order n, the block
// of columns that rides along with its rows (B, or the extension that becomes
// the inverse), the counters of a run, and the moves a step is made of: the
// row search, the choice of a pivot with the exchange of two rows, the
// elimination of a row, the determinant and the normalisation of a row.
//
// The runs (DirectSystems.h, JordanInverse.h) derive from it, choose their
// moves and write their memo lines and labels. The machine writes the cells
// of A and of the block through the window's sinks: a number as a value,
// which the window formats, a text the user typed as it stands, and an
// exchange of rows as the exchange of the texts the grids show. It keeps
// which cells still hold the user's text, so that a memo line quotes a cell
// as the grid shows it (ShownA). Indices count from 1; tests of zero and one
// are exact.
//
// Faults: the new rows of an elimination or a normalisation are computed
// aside and checked for invalid operation, division by zero and overflow
// before they are kept; a fault throws EInvalidOp, EZeroDivide or EOverflow,
// leaves the matrices as they were and puts the counters back so that the
// next step tries the same move again.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <string>
#include <vector>

namespace linear {

class GaussJordanSteps {
public:
    int NumPasso() const { return NumPasso_; }
    int Etapa() const { return Etapa_; }
    int LinhaAlvo() const { return LinhaAlvo_; }
    int LinhaNorm() const { return LinhaNorm_; }
    Extended FatorDet() const { return FatorDet_; }
    int OrdemExec() const { return OrdemExec_; }
    // Row i, column j of the working and the saved A.
    Extended MatA(int i, int j) const { return a_(i, j); }
    Extended MatAOriginal(int i, int j) const { return a0_(i, j); }

protected:
    // How a step of the selection ended.
    enum class Selection {
        Eliminate,   // row LinhaAlvo is eliminated with the pivot Pivo
        FinalStage,  // no row is left to eliminate
        NoPivot,     // a zero pivot with no row to exchange: no solution
    };

    // A new run of order n with `width` block columns, its counters at their
    // start. With `belowOnly` a new stage looks for rows below its pivot
    // (Gauss), else from row 1 (Jordan). With `blockTexts` the block's cells
    // keep the user's texts as A's do.
    void BeginRun(int n, int width, bool belowOnly, bool blockTexts);
    // The step counter back to 0 and the stage, target and normalisation
    // rows back to 1, `FatorDet` to 1.
    void ResetCounters();
    // The grids the moves write: A and the block.
    void UseGrids(TableSink& a, TableSink& block)
    {
        gridA_ = &a;
        gridBlock_ = &block;
    }
    // The text of cell (j, i) of A or of the block as the grid shows it: the
    // value it counts as; a text that is not a number counts as 0 and its
    // cell gets "0".
    Extended ReadA(int i, int j, const std::string& text);
    Extended ReadBlock(int i, int j, const std::string& text);
    // A block value the window shows itself (the inverse's identity).
    void SetBlock(int i, int j, Extended v) { e_(i, j) = v; }
    Extended Block(int i, int j) const { return e_(i, j); }
    // Cell (j, i) of A as its grid shows it: the user's text, or the value
    // written by `format`.
    std::string ShownA(int i, int j, const NumberFormat& format) const;
    // Cell (j, i) of the block written to `grid` as its grid shows it.
    void CopyBlockCell(int i, int j, TableSink& grid, int col, int row) const;

    // The first candidate row of stage k.
    int StageStart(int k) const { return belowOnly_ ? k + 1 : 1; }
    // While k <= n and i <= n and (a(i,k) = 0 or i = k): i := i + 1, and past
    // n the next stage from its first row.
    void RowSearch();
    // The selection of Jordan and Gauss: a new stage when i has passed n,
    // the row search, `Pivo` := a(k,k), and while the pivot is 0 below the
    // last stage the first row below with a non-zero element of column k is
    // exchanged with row k (or the stage moves on). `exchanged` tells whether
    // an exchange was made.
    Selection SelectJordanPivot(std::vector<std::string>& memo, bool& exchanged);
    // Rows k and r exchanged: `FatorDet` negated, the memo line, `NumPasso`
    // + 1, the rows of A and of the block with their texts; then Exchanged().
    void Exchange(int k, int r, std::vector<std::string>& memo);
    virtual void Exchanged(int /*k*/, int /*r*/) {}

    // The elimination of row i by pivot row p in column c: the multiplier m
    // = (-1 x a(i,c)) / pivot and the new rows a(p,j) x m + a(i,j) aside.
    // A fault puts `NumPasso` and `LinhaAlvo` back and throws.
    Extended PrepareElimination(int i, int p, int c, Extended pivot);
    // The prepared rows kept and written (A, then the block); a(i,c) stays as
    // computed until ZeroEliminated.
    void KeepElimination(int i);
    // a(i,c) := 0 exactly, and its cell.
    void ZeroEliminated(int i, int c);
    // `FatorDet` times a(1,1) ... a(n,n) as one guarded step; `FatorDet` := 0.
    Extended TakeDeterminant();
    // At the final stage: while `FatorDet` is not 0 the determinant is
    // taken and handed to `show`; a fault puts `NumPasso` back and throws.
    template <class Show>
    void ShowDueDeterminant(Show&& show)
    {
        try {
            if (FatorDet_ != 0) show(TakeDeterminant());
        } catch (...) {
            --NumPasso_;
            throw;
        }
    }
    // One normalisation: `LinhaNorm` past the rows whose diagonal is exactly
    // 1, then that row r divided by its diagonal (the rows computed aside; a
    // fault puts `NumPasso` back and throws), its memo line, the rows of A
    // and of the block written and a(r,r) := 1. Returns r with the factor
    // 1 / a(r,r) and the diagonal as its grid showed it (`divisor`); n + 1
    // when no row was left; 0, changing nothing, when that diagonal is 0.
    int NormaliseNextRow(const NumberFormat& format, std::vector<std::string>& memo, Extended& factor,
                         std::string& divisor);

    bool Concluido_ = false;
    int NumPasso_ = 0;
    int Etapa_ = 1;
    int LinhaAlvo_ = 1;
    int LinhaNorm_ = 1;
    Extended Pivo_ = 0;
    Extended FatorDet_ = 1;
    int OrdemExec_ = 0;
    Matrix a_, a0_;
    TableSink* gridA_ = nullptr;
    TableSink* gridBlock_ = nullptr;

private:
    size_t CellA(int i, int j) const { return static_cast<size_t>(i) * (OrdemExec_ + 1) + j; }
    size_t CellBlock(int i, int j) const { return static_cast<size_t>(i) * (width_ + 1) + j; }
    void WriteA(int i, int j);
    void WriteBlock(int i, int j);

    int width_ = 0;
    bool belowOnly_ = false;
    bool blockTexts_ = false;
    Matrix e_;
    // The user's texts of A and of the block, and whether the cell still
    // shows it (no step has written it since the run began).
    std::vector<std::string> textA_, textBlock_;
    std::vector<char> typedA_, typedBlock_;
    std::vector<Extended> rowA_, rowBlock_;  // a new row, computed aside
};

}  // namespace linear
