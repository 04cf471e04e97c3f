/*
 * Carries out the row operations that reduce A and its companion block, one move per call.
 * BeginRun sizes the storage, UseGrids must set the sinks and ReadA and ReadBlock fill the cells
 * before a derived run asks for moves. SelectJordanPivot then leaves the stage and target row in
 * Etapa_ and LinhaAlvo_, PrepareElimination computes the new row aside, and KeepElimination stores
 * it. Once nothing is left to eliminate, TakeDeterminant has to come before NormaliseNextRow,
 * which turns the diagonal into ones.
 */
#include "methods/linear/GaussJordan.h"
#include "numeric/FaultGuard.h"
#include <string>
#include <utility>

namespace linear {

void GaussJordanSteps::BeginRun(int n, int width, bool belowOnly, bool blockTexts)
{
    // The order and width also give the row stride of the text arrays, so they must not change
    // during a run: with n = 3 the stride is 4 and cell (2,3) of A is element 11.
    OrdemExec_ = n;
    width_ = width;
    belowOnly_ = belowOnly;
    blockTexts_ = blockTexts;
    ResetCounters();
    Pivo_ = 0;
    Concluido_ = false;
    const size_t s = static_cast<size_t>(n) + 1;
    const size_t w = static_cast<size_t>(width) + 1;
    a_ = Matrix(n + 1, n + 1);
    a0_ = Matrix(n + 1, n + 1);
    e_ = Matrix(n + 1, width + 1);
    textA_.assign(s * s, std::string());
    typedA_.assign(s * s, 0);
    textBlock_.assign(blockTexts ? s * w : 0, std::string());
    typedBlock_.assign(blockTexts ? s * w : 0, 0);
    rowA_.assign(s, 0);
    rowBlock_.assign(w, 0);
}

void GaussJordanSteps::ResetCounters()
{
    NumPasso_ = 0;
    Etapa_ = 1;
    LinhaAlvo_ = 1;
    LinhaNorm_ = 1;
    FatorDet_ = 1;
}

Extended GaussJordanSteps::ReadA(int i, int j, const std::string& text)
{
    bool replaced = false;
    const Extended v = CellValue(text, replaced);
    textA_[CellA(i, j)] = replaced ? "0" : text;
    typedA_[CellA(i, j)] = 1;
    // Matrices are indexed row first, the grid sinks column first, hence the swapped i and j.
    if (replaced) gridA_->SetText(j, i, "0");
    a_(i, j) = v;
    a0_(i, j) = v;
    return v;
}

Extended GaussJordanSteps::ReadBlock(int i, int j, const std::string& text)
{
    bool replaced = false;
    const Extended v = CellValue(text, replaced);
    if (blockTexts_) {
        textBlock_[CellBlock(i, j)] = replaced ? "0" : text;
        typedBlock_[CellBlock(i, j)] = 1;
    }
    if (replaced) gridBlock_->SetText(j, i, "0");
    e_(i, j) = v;
    return v;
}

std::string GaussJordanSteps::ShownA(int i, int j, const NumberFormat& format) const
{
    return typedA_[CellA(i, j)] ? textA_[CellA(i, j)] : format(a_(i, j));
}

void GaussJordanSteps::CopyBlockCell(int i, int j, TableSink& grid, int col, int row) const
{
    if (blockTexts_ && typedBlock_[CellBlock(i, j)])
        grid.SetText(col, row, textBlock_[CellBlock(i, j)]);
    else
        grid.SetNumber(col, row, e_(i, j));
}

void GaussJordanSteps::WriteA(int i, int j)
{
    // Dropping the mark makes ShownA format the new value from now on instead of quoting the
    // user's text.
    typedA_[CellA(i, j)] = 0;
    gridA_->SetNumber(j, i, a_(i, j));
}

void GaussJordanSteps::WriteBlock(int i, int j)
{
    if (blockTexts_) typedBlock_[CellBlock(i, j)] = 0;
    gridBlock_->SetNumber(j, i, e_(i, j));
}

void GaussJordanSteps::RowSearch()
{
    const int n = OrdemExec_;
    // Both are references, so the search moves the run's own counters. In a Jordan run with n = 3
    // at k = 1, i = 2, zeros in a(2,1) and a(3,1) take i to 4 and then on to k = 2, i = 1.
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    while (k <= n && i <= n && (a_(i, k) == 0 || i == k)) {
        ++i;
        if (i > n) {
            ++k;
            i = StageStart(k);
        }
    }
}

GaussJordanSteps::Selection GaussJordanSteps::SelectJordanPivot(std::vector<std::string>& memo, bool& exchanged)
{
    const int n = OrdemExec_;
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    exchanged = false;
    if (i > n) {
        ++k;
        i = StageStart(k);
    }
    Pivo_ = 0;
    RowSearch();
    if (k <= n) Pivo_ = a_(k, k);
    while (Pivo_ == 0 && k < n) {
        int r = 0;
        // Takes the first non-zero element, not the largest, and looks only below k because the
        // rows above have already had their stages.
        for (int t = k + 1; t <= n; ++t)
            if (a_(t, k) != 0) {
                r = t;
                break;
            }
        if (r == 0) {
            ++k;
            continue;
        }
        Exchange(k, r, memo);
        exchanged = true;
        // The old pivot row, with its zero in column k, now lies at r, so the row found earlier no
        // longer holds and the stage is searched again from its first row.
        i = StageStart(k);
        RowSearch();
        if (k <= n) Pivo_ = a_(k, k);
    }
    if (Pivo_ == 0 && k <= n) return Selection::NoPivot;
    // A Gauss run ends with i past n, since stage n would start at row n + 1; a Jordan run ends
    // with k past n.
    return i <= n && k <= n ? Selection::Eliminate : Selection::FinalStage;
}

void GaussJordanSteps::Exchange(int k, int r, std::vector<std::string>& memo)
{
    const int n = OrdemExec_;
    FatorDet_ = -FatorDet_;
    // The exchange uses up the current step number, so an elimination following it in the same
    // step gets the next one.
    memo.push_back(std::to_string(NumPasso_) + ") Troca L" + std::to_string(k) + " por  L" + std::to_string(r));
    ++NumPasso_;
    for (int j = 1; j <= n; ++j) {
        std::swap(a_(k, j), a_(r, j));
        std::swap(textA_[CellA(k, j)], textA_[CellA(r, j)]);
        std::swap(typedA_[CellA(k, j)], typedA_[CellA(r, j)]);
    }
    for (int j = 1; j <= width_; ++j) {
        std::swap(e_(k, j), e_(r, j));
        if (!blockTexts_) continue;
        std::swap(textBlock_[CellBlock(k, j)], textBlock_[CellBlock(r, j)]);
        std::swap(typedBlock_[CellBlock(k, j)], typedBlock_[CellBlock(r, j)]);
    }
    gridA_->SwapRows(k, r, 1, n);
    gridBlock_->SwapRows(k, r, 1, width_);
    Exchanged(k, r);
}

Extended GaussJordanSteps::PrepareElimination(int i, int p, int c, Extended pivot)
{
    const int n = OrdemExec_;
    faultguard::Begin();
    // With a(i,c) = 6 and pivot 2, m is -3; a pivot row 2, 4 then turns row i from 6, 5 into 0,
    // -7.
    const Extended m = faultguard::Settle((-1 * a_(i, c)) / pivot);
    for (int j = 1; j <= n; ++j) rowA_[j] = a_(p, j) * m + a_(i, j);
    for (int j = 1; j <= width_; ++j) rowBlock_[j] = faultguard::Settle(e_(p, j) * m + e_(i, j));
    try {
        faultguard::Check();
    } catch (...) {
        // The next step eliminates the same row with the same number.
        --NumPasso_;
        // A step adds 1 to both counters before it selects, so i - 1 leads back to row i. An
        // exchange already made in this step stays made and keeps its number.
        LinhaAlvo_ = i - 1;
        throw;
    }
    return m;
}

void GaussJordanSteps::KeepElimination(int i)
{
    for (int j = 1; j <= OrdemExec_; ++j) {
        a_(i, j) = rowA_[j];
        WriteA(i, j);
    }
    for (int j = 1; j <= width_; ++j) {
        e_(i, j) = rowBlock_[j];
        WriteBlock(i, j);
    }
}

void GaussJordanSteps::ZeroEliminated(int i, int c)
{
    // Rounding can leave a tiny remainder here, which the exact zero tests would take for a real
    // element.
    a_(i, c) = 0;
    WriteA(i, c);
}

Extended GaussJordanSteps::TakeDeterminant()
{
    faultguard::Begin();
    Extended det = FatorDet_;
    for (int r = 1; r <= OrdemExec_; ++r) det = det * a_(r, r);
    det = faultguard::Settle(det);
    faultguard::Check();
    // Zero marks the determinant as taken. It is set only after the check, so a fault leaves the
    // determinant still due. One exchange and a diagonal of 2 and 3 give -1 x 2 x 3 = -6.
    FatorDet_ = 0;
    return det;
}

int GaussJordanSteps::NormaliseNextRow(const NumberFormat& format, std::vector<std::string>& memo, Extended& factor,
                                       std::string& divisor)
{
    const int n = OrdemExec_;
    while (LinhaNorm_ <= n && a_(LinhaNorm_, LinhaNorm_) == 1) ++LinhaNorm_;
    const int r = LinhaNorm_;
    if (r > n) return r;
    if (a_(r, r) == 0) return 0;
    faultguard::Begin();
    const Extended f = faultguard::Settle(1 / a_(r, r));
    for (int j = 1; j <= n; ++j) rowA_[j] = a_(r, j) * f;
    for (int j = 1; j <= width_; ++j) rowBlock_[j] = faultguard::Settle(e_(r, j) * f);
    try {
        faultguard::Check();
    } catch (...) {
        // LinhaNorm_ still points at r, so only the step number has to go back.
        --NumPasso_;
        throw;
    }
    // The divisor must be quoted before the row is written, because WriteA discards the user's
    // text.
    divisor = ShownA(r, r, format);
    memo.push_back(std::to_string(NumPasso_) + ") L" + std::to_string(r) + " = L" + std::to_string(r) + " / (" + divisor
                   + ")");
    for (int j = 1; j <= n; ++j) {
        a_(r, j) = rowA_[j];
        WriteA(r, j);
    }
    for (int j = 1; j <= width_; ++j) {
        e_(r, j) = rowBlock_[j];
        WriteBlock(r, j);
    }
    // The product a(r,r) x f may miss 1 by rounding, while the loop that skips finished rows tests
    // for exactly 1.
    a_(r, r) = 1;
    WriteA(r, r);
    factor = f;
    return r;
}

}  // namespace linear
