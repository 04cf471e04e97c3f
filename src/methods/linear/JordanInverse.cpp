/*
 * Inverts a matrix step by step by reducing A to the identity while the same row operations turn
 * an identity block into the inverse. Start loads both, and each Step then makes one elimination
 * or one normalisation, or stops at an exchange that leaves nothing to eliminate. The determinant
 * is shown once, as soon as the diagonal is final, and a zero pivot or diagonal ends the run with
 * the block's grid emptied.
 */
#include "methods/linear/JordanInverse.h"
#include "numeric/NumberFormat.h"

namespace linear {

namespace {
std::string num(long long v) { return std::to_string(v); }
}  // namespace

void JordanInverseRun::Start(int n, const std::vector<std::string>& textsA, TableSink& a, TableSink& a1)
{
    // Jordan search from row 1 and a block without user texts; this must come before ReadA, which
    // writes into the arrays sized here.
    BeginRun(n, n, false, false);
    UseGrids(a, a1);
    inverted_ = false;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) {
            ReadA(i, j, textsA[static_cast<size_t>(i - 1) * n + (j - 1)]);
            SetBlock(i, j, 0);
        }
        SetBlock(j, j, 1);
    }
}

void JordanInverseRun::Reset()
{
    ResetCounters();
    Concluido_ = false;
    inverted_ = false;
}

void JordanInverseRun::Step(const NumberFormat& format, TableSink& a, TableSink& a1, InverseStepOutput& out)
{
    UseGrids(a, a1);
    ++NumPasso_;
    // Counted before the selection, so the first step starts at row 2 of stage 1; the fault
    // handlers of the moves rely on this when they take 1 off.
    ++LinhaAlvo_;
    bool exchanged = false;
    const Selection s = SelectJordanPivot(out.memo, exchanged);
    if (s == Selection::NoPivot) {
        FatorDet_ = 0;
        out.determinant = "Valor do Determinante de A = " + format(0);
        EndWithout("Terminado. Não Existe Matriz Inversa.", out);
        return;
    }
    if (s == Selection::Eliminate) {
        Eliminate(format, out);
        return;
    }
    // An exchange that left nothing to eliminate ends the step; the next
    // one normalises.
    if (!exchanged) Normalise(format, out);
}

void JordanInverseRun::Eliminate(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    auto highlight = [&] {
        gridA_->Select(k, k);
        gridBlock_->Select(k, i);
    };
    try {
        PrepareElimination(i, k, k, a_(k, k));
    } catch (...) {
        highlight();
        throw;
    }
    // The memo line has to be built before KeepElimination, which overwrites a(i,k) and the text
    // it quotes.
    out.memo.push_back(num(NumPasso_) + ") L" + num(i) + " = L" + num(k) + " * (-1) * (" + ShownA(i, k, format) + "/"
                       + ShownA(k, k, format) + ") + L" + num(i));
    KeepElimination(i);
    ZeroEliminated(i, k);
    highlight();
    out.status = "Passo:" + num(NumPasso_);
    // The diagonal is final once row n is cleared in column n - 1, since stage n changes only
    // column n of the rows above. If a(n,n-1) was already zero, that elimination never happens and
    // the first one of stage n shows the determinant instead.
    if ((k >= n || (k >= n - 1 && i >= n)) && FatorDet_ != 0) {
        if (ShowDeterminant(format, TakeDeterminant(), out)) {
            LinhaAlvo_ = n + 1;
            Etapa_ = n + 1;
            EndWithout("Terminado. Sem Inversa.", out);
        }
    }
}

bool JordanInverseRun::ShowDeterminant(const NumberFormat& format, Extended det, InverseStepOutput& out)
{
    out.determinant = "Valor do Determinante de A = " + format(det);
    return det == 0;
}

void JordanInverseRun::EndWithout(const char* status, InverseStepOutput& out)
{
    Concluido_ = true;
    out.status = status;
    const int n = OrdemExec_;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) gridBlock_->SetEmpty(j, i);
}

void JordanInverseRun::Normalise(const NumberFormat& format, InverseStepOutput& out)
{
    const int n = OrdemExec_;
    // Covers runs where no elimination reached that point, such as a diagonal A, and must precede
    // the division that sets diagonals to 1.
    ShowDueDeterminant([&](Extended det) { ShowDeterminant(format, det, out); });
    Extended f = 0;
    std::string divisor;
    if (NormaliseNextRow(format, out.memo, f, divisor) == 0) {
        // A zero diagonal: A has no inverse.
        EndWithout("Terminado. Não Existe Matriz Inversa.", out);
        return;
    }
    out.status = "Passo:" + num(NumPasso_);
    ++LinhaNorm_;
    // Also reached when no row was left to divide: for a diagonal of 4 and 1 the first call
    // divides row 1, and the second skips row 2 and finishes.
    if (LinhaNorm_ > n) {
        out.status = "Terminado.";
        out.inverseShown = true;
        Concluido_ = true;
        inverted_ = true;
        ResetCounters();
    }
}

}  // namespace linear
