/*
 * Runs an elimination as a state machine. Start reads the texts and resets the maps; each Step
 * advances the counters, lets a pivot selection settle the stage Etapa_ and the target row
 * LinhaAlvo_, then eliminates one term or, when no elimination is left, normalises a row or
 * back-substitutes. Jordan and Gauss select through the inherited machine, which may exchange
 * rows; the two pivoting methods leave rows in place and record them in pivotRowOf_ and
 * pivotColumnOf_, which the back substitution follows. tableRowOf_ maps each equation to its
 * newest row in the Gauss table.
 */
#include "methods/linear/DirectSystems.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>
#include <utility>

namespace linear {

namespace {

std::string num(long long v) { return std::to_string(v); }

}  // namespace

// The table writers below rely on this column order: the coefficient of X j in column j + 1, B in
// n + 2, the transformation in n + 3. For n = 3 the 7 headers fill columns 0 to 6.
std::vector<std::string> GaussTableHeaders(int n)
{
    std::vector<std::string> h;
    h.reserve(static_cast<size_t>(n) + 4);
    h.push_back("Linha");
    h.push_back("Multiplicador");
    for (int j = 1; j <= n; ++j) h.push_back("Coeficiente de X" + num(j) + " :");
    h.push_back("Termo Independente");
    h.push_back("Transformação");
    return h;
}

std::string GaussRowCaption(int t) { return "L" + num(t) + " :"; }

// Jordan eliminates up to n - 1 terms in each of n stages and normalises n rows: for n = 3 that is
// 1 + 3 + 6 + 3 = 13 rows. The other methods eliminate at most n (n - 1) / 2 terms, here 1 + 3 + 3
// = 7 rows.
long long GaussTableMaxRows(long long n, DirectMethod method)
{
    if (method == DirectMethod::Jordan) return n * n + n + 1;
    return n + 1 + n * (n - 1) / 2;
}

Matrix DirectSystemRun::SavedA() const
{
    const int n = OrdemExec_;
    Matrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i - 1, j - 1) = a0_(i, j);
    return m;
}

std::vector<Extended> DirectSystemRun::SavedB() const
{
    // Entry 0 of b0_ is unused, so the copy begins at entry 1.
    return std::vector<Extended>(b0_.begin() + 1, b0_.begin() + 1 + OrdemExec_);
}

void DirectSystemRun::Start(int n, DirectMethod method, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB, bool table, const DirectSystemGrids& grids)
{
    method_ = method;
    BeginRun(n, 1, method == DirectMethod::Gauss, true);
    UseGrids(grids.a, grids.b);
    gridX_ = &grids.x;
    gridQ_ = &grids.q;
    solved_ = false;
    tableOn_ = table;
    const size_t s = static_cast<size_t>(n) + 1;
    // -1 marks a stage without a pivot; SelectPivoting searches only while it finds this mark.
    pivotRowOf_.assign(s, -1);
    pivotColumnOf_.assign(s, -1);
    tableRowOf_.assign(s, 0);
    pivotRow_.assign(s + 1, 0);
    pivotCol_.assign(s + 1, 0);
    b0_.assign(s, 0);
    x_.assign(s, 0);
    scratch_.assign(s, 0);
    // Column by column, and after each column's rows the row of B with the
    // same number, as the grids are read.
    for (int j = 1; j <= n; ++j) {
        // The texts lie row after row although they are read by columns: for n = 3, a(2, 3) is
        // text 1 * 3 + 2 = 5.
        for (int i = 1; i <= n; ++i) ReadA(i, j, textsA[static_cast<size_t>(i - 1) * n + (j - 1)]);
        b0_[j] = ReadBlock(j, 1, textsB[static_cast<size_t>(j - 1)]);
    }
    tableRows_ = 0;
    transformation_.clear();
    if (tableOn_) {
        // tableRows_ is both the row count and the index of the next free row. transformation_
        // starts with the same length, so a text pushed for a new row lands at that row's index.
        tableRows_ = n + 1;
        transformation_.assign(s, std::string());
        for (int i = 1; i <= n; ++i) {
            tableRowOf_[i] = i;
            for (int j = 1; j <= n; ++j) gridQ_->SetNumber(j + 1, i, a_(i, j));
            gridQ_->SetNumber(n + 2, i, VetB(i));
        }
    }
}

// The pivot maps and x_ keep their old contents until the next Start assigns them again.
void DirectSystemRun::Reset()
{
    ResetCounters();
    Concluido_ = false;
    solved_ = false;
}

void DirectSystemRun::Step(bool tableTicked, const NumberFormat& format, const DirectSystemGrids& grids,
                           DirectStepOutput& out)
{
    UseGrids(grids.a, grids.b);
    gridX_ = &grids.x;
    gridQ_ = &grids.q;
    tableTicked_ = tableTicked;
    ++NumPasso_;
    ++LinhaAlvo_;
    if (method_ == DirectMethod::Jordan || method_ == DirectMethod::Gauss) {
        bool exchanged = false;
        if (SelectJordanPivot(out.memo, exchanged) == Selection::NoPivot) {
            NoSolution(format, out);
            return;
        }
    } else if (!SelectPivoting(out)) {
        NoSolution(format, out);
        return;
    }
    // Read only after the selection, which may have moved both the stage and the target row.
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    if (i <= n && k <= n) {
        // Jordan and Gauss have their pivot on the diagonal; the pivoting methods look up where
        // the selection found it.
        int p = k, c = k;
        if (method_ == DirectMethod::PartialPivoting) p = pivotRowOf_[k];
        if (method_ == DirectMethod::CompletePivoting) {
            p = pivotRowOf_[k];
            c = pivotColumnOf_[k];
        }
        Eliminate(format, i, p, c, out);
        return;
    }
    if (method_ == DirectMethod::Jordan)
        Normalise(format, out);
    else
        BackSubstitute(format, out);
    // An empty text rather than an unset one: these closing steps have no pivot to show.
    out.pivot = "";
}

// The selection of partial and complete pivoting; false when the stage's
// pivot is 0.
bool DirectSystemRun::SelectPivoting(DirectStepOutput&)
{
    const int n = OrdemExec_;
    // References, so that moving on here changes the counters Step reads afterwards.
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    if (k > n) return true;
    const bool complete = method_ == DirectMethod::CompletePivoting;
    for (;;) {
        if (pivotRowOf_[k] == -1) {
            Pivo_ = 0;
            // The rows (and columns) of the stages before this one are
            // marked; this stage's are marked once chosen.
            for (int r = 1; r <= n; ++r) {
                if (pivotRow_[r]) continue;
                if (!complete) {
                    // Strictly greater keeps the first of equal sizes: with 2, -4, 4 in rows 1 to
                    // 3 the pivot is -4 in row 2.
                    if (std::fabs(a_(r, k)) > std::fabs(Pivo_)) {
                        Pivo_ = a_(r, k);
                        pivotRowOf_[k] = r;
                    }
                    continue;
                }
                for (int c = 1; c <= n; ++c) {
                    if (pivotCol_[c]) continue;
                    if (std::fabs(a_(r, c)) > std::fabs(Pivo_)) {
                        Pivo_ = a_(r, c);
                        pivotRowOf_[k] = r;
                        pivotColumnOf_[k] = c;
                    }
                }
            }
            if (pivotRowOf_[k] != -1) pivotRow_[pivotRowOf_[k]] = 1;
            if (pivotColumnOf_[k] != -1) pivotCol_[pivotColumnOf_[k]] = 1;
            // A new stage examines the rows from the top, whatever Step's increment left in the
            // counter.
            i = 1;
        }
        // The search leaves 0 here when every candidate in the unmarked rows and columns is 0.
        if (Pivo_ == 0) return false;
        // Terms in the pivot's column that are already 0 need no elimination, so their rows use up
        // no step.
        const int pc = complete ? pivotColumnOf_[k] : k;
        while (i <= n && a_(i, pc) == 0) ++i;
        bool found = true;
        // A pivot row, of this stage or an earlier one, must stay unchanged for the back
        // substitution. The loop then starts over, since the next row may hold a 0 or be a pivot
        // row too.
        if (i <= n && pivotRow_[i]) {
            ++i;
            found = false;
        }
        // In the last stage every row is marked, so i runs past n and k becomes n + 1, which sends
        // Step to the back substitution. For n = 1 this happens in the first step.
        if (i > n) {
            i = 1;
            ++k;
            found = false;
        }
        if (found || k > n) return true;
    }
}

void DirectSystemRun::Exchanged(int k, int r)
{
    if (!Table()) return;
    const int n = OrdemExec_;
    const int tk = tableRowOf_[k];
    const int tr = tableRowOf_[r];
    // The contents change places and tableRowOf_ stays as it is, so equation k is still found in
    // table row tk. The transformation texts travel with their rows before the exchange is noted
    // in both.
    gridQ_->SwapRows(tk, tr, 1, n + 3);
    std::swap(transformation_[tk], transformation_[tr]);
    auto note = [&](int t, int other) {
        std::string s = TrimmedText(transformation_[t]);
        if (!s.empty()) transformation_[t] = s + " | ";
        transformation_[t] += "Troca de L" + num(t) + " por  L" + num(other);
        gridQ_->SetText(n + 3, t, transformation_[t]);
    };
    note(tk, tr);
    note(tr, tk);
}

void DirectSystemRun::AppendTableRow(int t, int i, const std::string& transformation)
{
    const int n = OrdemExec_;
    // The grid is lengthened first, so that row t exists when its cells are written.
    gridQ_->SetRowCount(t + 1);
    gridQ_->SetText(0, t, GaussRowCaption(t));
    gridQ_->SetEmpty(1, t);
    for (int j = 1; j <= n; ++j) gridQ_->SetNumber(j + 1, t, a_(i, j));
    gridQ_->SetNumber(n + 2, t, VetB(i));
    gridQ_->SetText(n + 3, t, transformation);
    transformation_.push_back(transformation);
}

void DirectSystemRun::Eliminate(const NumberFormat& format, int i, int p, int c, DirectStepOutput& out)
{
    const int k = Etapa_;
    // The pivot and the term being changed are highlighted once the step's
    // cells are written, or when its arithmetic fails.
    auto highlight = [&] {
        gridA_->Select(c, p);
        gridBlock_->Select(1, i);
    };
    Extended m = 0;
    try {
        m = PrepareElimination(i, p, c, Pivo_);
    } catch (...) {
        highlight();
        throw;
    }
    // The memo quotes the term about to be eliminated, so it is written before KeepElimination
    // stores the new row.
    out.memo.push_back(num(NumPasso_) + ") L" + num(i) + " = L" + num(p) + " * (-1) * (" + ShownA(i, c, format)
                       + " / " + format(Pivo_) + ") + L" + num(i));
    out.pivot = "Pivo = " + format(Pivo_);
    KeepElimination(i);
    if (Table()) {
        // The multiplier belongs beside the version of the equation it was applied to, so it goes
        // in before tableRowOf_[i] moves on.
        gridQ_->SetNumber(1, tableRowOf_[i], m);
        const int t = tableRows_++;
        // The text names the old table rows and must be built before the map changes. With n = 3,
        // a first elimination of row 2 by row 1 fills table row 4 with "L2 + (m) * L1", and
        // tableRowOf_[2] becomes 4.
        AppendTableRow(t, i, "L" + num(tableRowOf_[i]) + " + (" + format(m) + ") * L" + num(tableRowOf_[p]));
        tableRowOf_[i] = t;
        gridQ_->Select(k + 1, t);
    }
    ZeroEliminated(i, c);
    highlight();
    out.status = "Passo:" + num(NumPasso_);
    if (method_ == DirectMethod::Jordan || method_ == DirectMethod::Gauss)
        DeterminantCheck(format, out);
    else
        out.determinant = "";
}

void DirectSystemRun::ShowDeterminant(const NumberFormat& format, Extended det, DirectStepOutput& out)
{
    out.determinant = "Valor do Determinante = " + format(det);
    if (det == 0) zeroDet_ = true;
}

void DirectSystemRun::DeterminantCheck(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    // The diagonal is final once row n has been treated in stage n - 1, for n = 3 at k = 2, i = 3;
    // later Jordan eliminations change only terms above it.
    if (!((k >= n || (k == n - 1 && i >= n)) && FatorDet_ != 0)) return;
    zeroDet_ = false;
    ShowDeterminant(format, TakeDeterminant(), out);
    if (zeroDet_) {
        // Both counters go past n, so no elimination can follow a zero determinant.
        LinhaAlvo_ = n + 1;
        Etapa_ = n + 1;
        Concluido_ = true;
        out.status = "Terminado. Sem Solução.";
    }
}

void DirectSystemRun::NoSolution(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    LinhaAlvo_ = n + 1;
    Concluido_ = true;
    Etapa_ = n + 1;
    out.status = "Terminado. Sem Solução.";
    out.determinant = "Valor do Determinante = " + format(0);
    // A zero factor also keeps DeterminantCheck from showing another determinant.
    FatorDet_ = 0;
}

void DirectSystemRun::Normalise(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    ShowDueDeterminant([&](Extended det) { ShowDeterminant(format, det, out); });
    Extended f = 0;
    std::string pivotText;
    const int r = NormaliseNextRow(format, out.memo, f, pivotText);
    if (r == 0) {
        // A zero diagonal: the system has no single solution.
        Concluido_ = true;
        out.status = "Terminado. Sem Solução.";
        return;
    }
    if (r <= n && Table()) {
        // As in Eliminate, the factor goes beside the old version and the text names that row,
        // before the map moves to the new one.
        gridQ_->SetNumber(1, tableRowOf_[r], f);
        const int t = tableRows_++;
        AppendTableRow(t, r, "L" + num(tableRowOf_[r]) + " / (" + pivotText + ")");
        tableRowOf_[r] = t;
        gridQ_->Select(r, t);
    }
    ++LinhaNorm_;
    if (LinhaNorm_ > n) {
        // With every row divided by its pivot A is the identity, so B already holds the solution.
        // The step that normalises row n also delivers it.
        for (int q = 1; q <= n; ++q) {
            x_[q] = VetB(q);
            CopyBlockCell(q, 1, *gridX_, 1, q);
        }
        EndWithSolution(out);
    }
}

void DirectSystemRun::BackSubstitute(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    if (method_ == DirectMethod::Gauss) ShowDueDeterminant([&](Extended det) { ShowDeterminant(format, det, out); });
    if (method_ == DirectMethod::Gauss) {
        for (int r = 1; r <= n; ++r)
            if (a_(r, r) == 0) {
                // A zero diagonal that no elimination examined: no single
                // solution (rather than a division by zero).
                Concluido_ = true;
                out.status = "Terminado. Sem Solução.";
                return;
            }
    }
    // The unknowns are worked out aside, so that a fault leaves x_ and the grid of X as they were.
    std::vector<Extended>& xs = scratch_;
    for (int q = 0; q <= n; ++q) xs[q] = 0;
    std::vector<int> order;  // the rows of X in the order they are written
    order.reserve(static_cast<size_t>(n));
    faultguard::Begin();
    for (int r = n; r >= 1; --r) {
        if (method_ == DirectMethod::Gauss) {
            Extended s = VetB(r);
            for (int j = r + 1; j <= n; ++j) s = s - a_(r, j) * xs[j];
            xs[r] = s / a_(r, r);
            order.push_back(r);
        } else if (method_ == DirectMethod::PartialPivoting) {
            // Stage r's equation lies in row p. For A = (1 2; 4 4) and B = (5, 8), stage 1 takes
            // row 2 and turns row 1 into 0, 1 with B = 3; then X2 = 3 / 1 = 3 and X1 = (8 - 4 * 3)
            // / 4 = -1.
            const int p = pivotRowOf_[r];
            Extended s = VetB(p);
            for (int j = r + 1; j <= n; ++j) s = s - a_(p, j) * xs[j];
            xs[r] = s / a_(p, r);
            order.push_back(r);
        } else {
            const int p = pivotRowOf_[r];
            const int c = pivotColumnOf_[r];
            Extended s = VetB(p);
            // Later stages are solved already, but each one's unknown is numbered by its pivot
            // column. If stages 1 and 2 chose columns 2 and 1, X1 is found first and then used for
            // X2.
            for (int j = r + 1; j <= n; ++j) {
                const int cj = pivotColumnOf_[j];
                s = s - a_(p, cj) * xs[cj];
            }
            xs[c] = s / a_(p, c);
            order.push_back(c);
        }
    }
    try {
        faultguard::Check();
    } catch (...) {
        // The step number is given back, so that the next attempt carries the same one.
        --NumPasso_;
        throw;
    }
    for (int q = 1; q <= n; ++q) x_[q] = xs[q];
    for (int q : order) gridX_->SetNumber(1, q, x_[q]);
    EndWithSolution(out);
}

void DirectSystemRun::EndWithSolution(DirectStepOutput& out)
{
    out.status = "Terminado.";
    Concluido_ = true;
    // Concluido_ is also set by the endings without a solution; only solved_ tells that x_ holds
    // one.
    solved_ = true;
    if (method_ == DirectMethod::Jordan) LinhaNorm_ = 1;
}

}  // namespace linear
