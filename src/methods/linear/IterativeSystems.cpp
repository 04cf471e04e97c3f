#include "methods/linear/IterativeSystems.h"
#include "platform/Exceptions.h"
#include "numeric/FaultGuard.h"
#include "platform/GridLimits.h"
#include <cmath>

namespace linear {

const char* const kConvergenceTestFailed = "Etapa: Teste de Convergencia Falhou. Troque as Linhas.";
const char* const kIterationTableFull =
    CapText<"A tabela de iterações chegou ao limite de ",
            " de células. Dê um clique em Reiniciar para começar de novo.">;

Extended ClampRelaxation(Extended w)
{
    if (!(w > 0)) w = 1E-10L;
    if (w >= 2) w = 1.9999999999L;
    return w;
}

std::string IterationCaption(int k) { return " " + std::to_string(k) + " - "; }

bool IterativeRun::Start(int n, IterativeMethod method, const std::vector<std::string>& textsA,
                         const std::vector<std::string>& textsB, const std::vector<std::string>& textsX,
                         const IterativeGrids& grids, IterationOutput& out)
{
    n_ = n;
    Iteracao_ = 0;
    Concluido_ = false;
    const size_t s = static_cast<size_t>(n) + 1;
    a_ = Matrix(n + 1, n + 1);
    b_.assign(s, 0);
    xa_.assign(s, 0);
    xn_.assign(s, 0);
    // Column j of A, then row j of B and of X, for j = 1 .. n.
    for (int j = 1; j <= n; ++j) {
        bool replaced = false;
        for (int i = 1; i <= n; ++i) {
            a_(i, j) = CellValue(textsA[static_cast<size_t>(i - 1) * n + (j - 1)], replaced);
            if (replaced) grids.a.SetText(j, i, "0");
        }
        b_[j] = CellValue(textsB[static_cast<size_t>(j - 1)], replaced);
        if (replaced) grids.b.SetText(1, j, "0");
        if (j == 1 && method != IterativeMethod::Jacobi) continue;
        xa_[j] = CellValue(textsX[static_cast<size_t>(j - 1)], replaced);
        if (replaced) grids.x.SetText(1, j, "0");
    }
    // Each row must pass by its row or by its column: the sum of the
    // magnitudes off the diagonal at most the diagonal's.
    for (int i = 1; i <= n; ++i) {
        const Extended d = std::fabs(a_(i, i));
        bool pass = false;
        if (a_(i, i) != 0) {
            Extended row = 0, col = 0;
            for (int j = 1; j <= n; ++j)
                if (j != i) row = row + std::fabs(a_(i, j));
            for (int j = 1; j <= n; ++j)
                if (j != i) col = col + std::fabs(a_(j, i));
            pass = row <= d || col <= d;
        }
        if (!pass) {
            out.status = kConvergenceTestFailed;
            return false;
        }
    }
    return true;
}

void IterativeRun::Iterate(IterativeMethod method, int criterion, Extended precisao, Extended w,
                           const IterativeGrids& grids, IterationOutput& out, long long maxCells)
{
    const int n = n_;
    const int k = Iteracao_ + 1;
    if (static_cast<long long>(k + 2) * (n + 2) > maxCells) throw Exception(kIterationTableFull);
    // The iteration is counted and its column laid out before its first
    // component is computed: a fault part way leaves the count at k, the
    // column with the components computed before it, and the last complete
    // iterate in xa_, from which the next click goes on with iteration k + 1.
    Iteracao_ = k;
    out.status = "Etapa: Iteração=" + std::to_string(k);
    grids.it.SetColCount(k + 2);
    if (k == 1) {
        // Gauss-Seidel and relaxation take no initial x(1): its cells stay
        // empty.
        const bool noX1 = method != IterativeMethod::Jacobi;
        if (noX1) {
            grids.x.SetEmpty(1, 1);
            xa_[1] = 0;
        }
        for (int i = noX1 ? 2 : 1; i <= n; ++i) grids.it.SetNumber(1, i, xa_[i]);
        if (noX1) grids.it.SetEmpty(1, 1);
    }
    grids.it.SetText(k + 1, 0, IterationCaption(k));
    grids.it.SetText(k + 1, n + 1, "-");
    faultguard::Begin();
    for (int i = 1; i <= n; ++i) {
        Extended s;
        switch (method) {
        case IterativeMethod::Jacobi:
            s = b_[i];
            for (int j = 1; j <= n; ++j)
                if (j != i) s = s - a_(i, j) * xa_[j];
            break;
        case IterativeMethod::GaussSeidel:
            s = b_[i];
            for (int j = i + 1; j <= n; ++j) s = s - a_(i, j) * xa_[j];
            for (int j = 1; j <= i - 1; ++j) s = s - a_(i, j) * xn_[j];
            break;
        case IterativeMethod::Relaxation:
        default:
            s = w * b_[i];
            for (int j = i + 1; j <= n; ++j) s = s - (a_(i, j) * w) * xa_[j];
            for (int j = 1; j <= i - 1; ++j) s = s - a_(i, j) * xn_[j];
            for (int j = 1; j <= i; ++j) s = s + (a_(i, j) * (1 - w)) * xa_[j];
            break;
        }
        xn_[i] = faultguard::Settle(s / a_(i, i));
        // Each component goes to the table once it is computed, so the
        // check comes before it is handed on.
        faultguard::Check();
        grids.it.SetNumber(k + 1, i, xn_[i]);
    }
    const Extended P = std::fabs(precisao);
    Extended shown = 0;
    bool converged = true;
    for (int i = 1; i <= n; ++i) {
        Extended v;
        if (criterion == 0) {
            Extended f = b_[i];
            for (int j = 1; j <= n; ++j) f = f - a_(i, j) * xn_[j];
            v = std::fabs(f);
        } else if (criterion == 1) {
            v = std::fabs(xa_[i] - xn_[i]);
        } else {
            v = std::fabs(xa_[i] - xn_[i]) / (xn_[i] == 0 ? 1E-20L : std::fabs(xn_[i]));
        }
        v = faultguard::Settle(v);
        if (!(v <= P)) converged = false;
        if (v > shown) shown = v;
    }
    shown = faultguard::Settle(shown);
    faultguard::Check();
    grids.it.SetNumber(k + 1, n + 1, shown);
    if (converged) {
        Concluido_ = true;
        out.converged = true;
        *out.status += " <<FIM.>> ";
    }
    for (int i = 1; i <= n; ++i) xa_[i] = xn_[i];
}

}  // namespace linear
