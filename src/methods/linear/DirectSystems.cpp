#include "methods/linear/DirectSystems.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <cmath>

namespace linear {

namespace {

std::string num(long long v) { return std::to_string(v); }

}  // namespace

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
    return std::vector<Extended>(b0_.begin() + 1, b0_.begin() + 1 + OrdemExec_);
}

void DirectSystemRun::Start(int n, DirectMethod method, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB, bool table, const NumberFormat& format,
                            DirectStepOutput& out)
{
    method_ = method;
    OrdemExec_ = n;
    NumPasso_ = 0;
    Etapa_ = 1;
    LinhaAlvo_ = 1;
    LinhaNorm_ = 1;
    FatorDet_ = 1;
    Pivo_ = 0;
    Concluido_ = false;
    solved_ = false;
    tableOn_ = table;
    const size_t s = static_cast<size_t>(n) + 1;
    pivotRowOf_.assign(s, -1);
    pivotColumnOf_.assign(s, -1);
    linhaQuadro_.assign(s, 0);
    pivotRow_.assign(s + 1, 0);
    pivotCol_.assign(s + 1, 0);
    a_ = Matrix(n + 1, n + 1);
    a0_ = Matrix(n + 1, n + 1);
    b_.assign(s, 0);
    b0_.assign(s, 0);
    x_.assign(s, 0);
    scratch_.assign(s, 0);
    textA_.assign(s * s, std::string());
    textB_.assign(s, std::string());
    // Column by column, and after each column's rows the row of B with the
    // same number, as the grids are read.
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) {
            const std::string& t = textsA[static_cast<size_t>(i - 1) * n + (j - 1)];
            bool replaced = false;
            const Extended v = CellValue(t, replaced);
            TA(i, j) = replaced ? "0" : t;
            if (replaced) out.a.push_back({j, i, "0"});
            a_(i, j) = v;
            a0_(i, j) = v;
        }
        const std::string& t = textsB[static_cast<size_t>(j - 1)];
        bool replaced = false;
        const Extended v = CellValue(t, replaced);
        textB_[j] = replaced ? "0" : t;
        if (replaced) out.b.push_back({1, j, "0"});
        b_[j] = v;
        b0_[j] = v;
    }
    tableRows_ = 0;
    transformation_.clear();
    if (tableOn_) {
        TableChange layout;
        layout.kind = TableChange::Kind::Layout;
        out.table.push_back(layout);
        tableRows_ = n + 1;
        transformation_.assign(s, std::string());
        for (int i = 1; i <= n; ++i) {
            linhaQuadro_[i] = i;
            for (int j = 1; j <= n; ++j)
                out.table.push_back({TableChange::Kind::SetCell, j + 1, i, 0, format(a_(i, j)), {}});
            out.table.push_back({TableChange::Kind::SetCell, n + 2, i, 0, format(b_[i]), {}});
        }
    }
}

void DirectSystemRun::Reset()
{
    NumPasso_ = 0;
    LinhaNorm_ = 1;
    FatorDet_ = 1;
    LinhaAlvo_ = 1;
    Etapa_ = 1;
    Concluido_ = false;
    solved_ = false;
}

void DirectSystemRun::Step(bool tableTicked, const NumberFormat& format, DirectStepOutput& out)
{
    tableTicked_ = tableTicked;
    ++NumPasso_;
    ++LinhaAlvo_;
    bool ended = false;
    if (method_ == DirectMethod::Jordan || method_ == DirectMethod::Gauss)
        SelectJordanGauss(format, out, ended);
    else
        SelectPivoting(format, out, ended);
    if (ended) return;
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    if (i <= n && k <= n) {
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
    out.pivot = "";
}

void DirectSystemRun::RowSearch()
{
    const int n = OrdemExec_;
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    while (k <= n && i <= n && (a_(i, k) == 0 || i == k)) {
        ++i;
        if (i > n) {
            ++k;
            i = Reset0(k);
        }
    }
}

void DirectSystemRun::SelectJordanGauss(const NumberFormat& format, DirectStepOutput& out, bool& ended)
{
    const int n = OrdemExec_;
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    if (i > n) {
        ++k;
        i = Reset0(k);
    }
    Pivo_ = 0;
    RowSearch();
    if (k <= n) Pivo_ = a_(k, k);
    while (Pivo_ == 0 && k < n) {
        int r = 0;
        for (int t = k + 1; t <= n; ++t)
            if (a_(t, k) != 0) {
                r = t;
                break;
            }
        if (r == 0) {
            ++k;
            continue;
        }
        Exchange(k, r, out);
        i = Reset0(k);
        RowSearch();
        if (k <= n) Pivo_ = a_(k, k);
    }
    if (Pivo_ == 0 && k <= n) {
        NoSolution(format, out);
        ended = true;
    }
}

void DirectSystemRun::SelectPivoting(const NumberFormat& format, DirectStepOutput& out, bool& ended)
{
    const int n = OrdemExec_;
    int& k = Etapa_;
    int& i = LinhaAlvo_;
    if (k > n) return;
    const bool complete = method_ == DirectMethod::CompletePivoting;
    for (;;) {
        if (pivotRowOf_[k] == -1) {
            Pivo_ = 0;
            // The rows (and columns) of the stages before this one are
            // marked; this stage's are marked once chosen.
            for (int r = 1; r <= n; ++r) {
                if (pivotRow_[r]) continue;
                if (!complete) {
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
            i = 1;
        }
        if (Pivo_ == 0) {
            NoSolution(format, out);
            ended = true;
            return;
        }
        const int pc = complete ? pivotColumnOf_[k] : k;
        while (i <= n && a_(i, pc) == 0) ++i;
        bool found = true;
        if (i <= n && pivotRow_[i]) {
            ++i;
            found = false;
        }
        if (i > n) {
            i = 1;
            ++k;
            found = false;
        }
        if (found || k > n) return;
    }
}

void DirectSystemRun::Exchange(int k, int r, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    FatorDet_ = -FatorDet_;
    out.memo.push_back(num(NumPasso_) + ") Troca L" + num(k) + " por  L" + num(r));
    ++NumPasso_;
    for (int j = 1; j <= n; ++j) {
        std::swap(TA(k, j), TA(r, j));
        std::swap(a_(k, j), a_(r, j));
        out.a.push_back({j, k, TA(k, j)});
        out.a.push_back({j, r, TA(r, j)});
    }
    std::swap(textB_[k], textB_[r]);
    std::swap(b_[k], b_[r]);
    out.b.push_back({1, k, textB_[k]});
    out.b.push_back({1, r, textB_[r]});
    if (!Table()) return;
    const int tk = linhaQuadro_[k];
    const int tr = linhaQuadro_[r];
    out.table.push_back({TableChange::Kind::SwapRows, 0, tk, tr, {}, {}});
    std::swap(transformation_[tk], transformation_[tr]);
    auto note = [&](int t, int other) {
        std::string s = TrimmedText(transformation_[t]);
        if (!s.empty()) transformation_[t] = s + " | ";
        transformation_[t] += "Troca de L" + num(t) + " por  L" + num(other);
        out.table.push_back({TableChange::Kind::SetCell, n + 3, t, 0, transformation_[t], {}});
    };
    note(tk, tr);
    note(tr, tk);
}

void DirectSystemRun::Eliminate(const NumberFormat& format, int i, int p, int c, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    const int k = Etapa_;
    out.currentA = {c, p};
    out.currentB = {1, i};
    // The new row aside, checked before anything is kept.
    faultguard::Begin();
    const Extended m = faultguard::Settle((-1 * a_(i, c)) / Pivo_);
    for (int j = 1; j <= n; ++j) scratch_[j] = a_(p, j) * m + a_(i, j);
    const Extended nb = faultguard::Settle(b_[p] * m + b_[i]);
    try {
        faultguard::Check();
    } catch (...) {
        // The next step eliminates the same row with the same number.
        --NumPasso_;
        LinhaAlvo_ = i - 1;
        throw;
    }
    out.memo.push_back(num(NumPasso_) + ") L" + num(i) + " = L" + num(p) + " * (-1) * (" + TA(i, c) + " / "
                       + format(Pivo_) + ") + L" + num(i));
    out.pivot = "Pivo = " + format(Pivo_);
    for (int j = 1; j <= n; ++j) {
        a_(i, j) = scratch_[j];
        TA(i, j) = format(a_(i, j));
        out.a.push_back({j, i, TA(i, j)});
    }
    b_[i] = nb;
    textB_[i] = format(b_[i]);
    out.b.push_back({1, i, textB_[i]});
    if (Table()) {
        out.table.push_back({TableChange::Kind::SetCell, 1, linhaQuadro_[i], 0, format(m), {}});
        const int t = tableRows_++;
        TableChange row;
        row.kind = TableChange::Kind::AppendRow;
        row.cells.assign(static_cast<size_t>(n) + 4, std::string());
        row.cells[0] = GaussRowCaption(t);
        for (int j = 1; j <= n; ++j) row.cells[static_cast<size_t>(j) + 1] = TA(i, j);
        row.cells[static_cast<size_t>(n) + 2] = textB_[i];
        row.cells[static_cast<size_t>(n) + 3] =
            "L" + num(linhaQuadro_[i]) + " + (" + format(m) + ") * L" + num(linhaQuadro_[p]);
        transformation_.push_back(row.cells[static_cast<size_t>(n) + 3]);
        out.table.push_back(std::move(row));
        linhaQuadro_[i] = t;
        out.table.push_back({TableChange::Kind::Select, k + 1, t, 0, {}, {}});
    }
    a_(i, c) = 0;
    TA(i, c) = format(0);
    out.a.push_back({c, i, TA(i, c)});
    out.status = "Passo:" + num(NumPasso_);
    if (method_ == DirectMethod::Jordan || method_ == DirectMethod::Gauss)
        DeterminantCheck(format, out);
    else
        out.determinant = "";
}

void DirectSystemRun::ShowDeterminant(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    faultguard::Begin();
    Extended det = FatorDet_;
    for (int r = 1; r <= n; ++r) det = det * a_(r, r);
    det = faultguard::Settle(det);
    faultguard::Check();
    out.determinant = "Valor do Determinante = " + format(det);
    FatorDet_ = 0;
    if (det == 0) zeroDet_ = true;
}

void DirectSystemRun::DeterminantCheck(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    const int k = Etapa_;
    const int i = LinhaAlvo_;
    if (!((k >= n || (k == n - 1 && i >= n)) && FatorDet_ != 0)) return;
    zeroDet_ = false;
    ShowDeterminant(format, out);
    if (zeroDet_) {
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
    FatorDet_ = 0;
}

void DirectSystemRun::Normalise(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    try {
        if (FatorDet_ != 0) ShowDeterminant(format, out);
    } catch (...) {
        --NumPasso_;
        throw;
    }
    while (LinhaNorm_ <= n && a_(LinhaNorm_, LinhaNorm_) == 1) ++LinhaNorm_;
    const int r = LinhaNorm_;
    if (r <= n) {
        if (a_(r, r) == 0) {
            // A zero diagonal: the system has no single solution.
            Concluido_ = true;
            out.status = "Terminado. Sem Solução.";
            return;
        }
        faultguard::Begin();
        const Extended f = faultguard::Settle(1 / a_(r, r));
        for (int j = 1; j <= n; ++j) scratch_[j] = a_(r, j) * f;
        const Extended nb = faultguard::Settle(b_[r] * f);
        try {
            faultguard::Check();
        } catch (...) {
            --NumPasso_;
            throw;
        }
        const std::string pivotText = TA(r, r);
        out.memo.push_back(num(NumPasso_) + ") L" + num(r) + " = L" + num(r) + " / (" + pivotText + ")");
        for (int j = 1; j <= n; ++j) {
            a_(r, j) = scratch_[j];
            TA(r, j) = format(a_(r, j));
            out.a.push_back({j, r, TA(r, j)});
        }
        b_[r] = nb;
        textB_[r] = format(b_[r]);
        out.b.push_back({1, r, textB_[r]});
        a_(r, r) = 1;
        TA(r, r) = format(1);
        out.a.push_back({r, r, TA(r, r)});
        if (Table()) {
            out.table.push_back({TableChange::Kind::SetCell, 1, linhaQuadro_[r], 0, format(f), {}});
            const int t = tableRows_++;
            TableChange row;
            row.kind = TableChange::Kind::AppendRow;
            row.cells.assign(static_cast<size_t>(n) + 4, std::string());
            row.cells[0] = GaussRowCaption(t);
            for (int j = 1; j <= n; ++j) row.cells[static_cast<size_t>(j) + 1] = TA(r, j);
            row.cells[static_cast<size_t>(n) + 2] = textB_[r];
            row.cells[static_cast<size_t>(n) + 3] = "L" + num(linhaQuadro_[r]) + " / (" + pivotText + ")";
            transformation_.push_back(row.cells[static_cast<size_t>(n) + 3]);
            out.table.push_back(std::move(row));
            linhaQuadro_[r] = t;
            out.table.push_back({TableChange::Kind::Select, r, t, 0, {}, {}});
        }
    }
    ++LinhaNorm_;
    if (LinhaNorm_ > n) {
        for (int q = 1; q <= n; ++q) {
            x_[q] = b_[q];
            out.x.push_back({1, q, textB_[q]});
        }
        EndWithSolution(out);
    }
}

void DirectSystemRun::BackSubstitute(const NumberFormat& format, DirectStepOutput& out)
{
    const int n = OrdemExec_;
    try {
        if (method_ == DirectMethod::Gauss && FatorDet_ != 0) ShowDeterminant(format, out);
    } catch (...) {
        --NumPasso_;
        throw;
    }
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
    std::vector<Extended>& xs = scratch_;
    for (int q = 0; q <= n; ++q) xs[q] = 0;
    std::vector<int> order;  // the rows of X in the order they are written
    order.reserve(static_cast<size_t>(n));
    faultguard::Begin();
    for (int r = n; r >= 1; --r) {
        if (method_ == DirectMethod::Gauss) {
            Extended s = b_[r];
            for (int j = r + 1; j <= n; ++j) s = s - a_(r, j) * xs[j];
            xs[r] = s / a_(r, r);
            order.push_back(r);
        } else if (method_ == DirectMethod::PartialPivoting) {
            const int p = pivotRowOf_[r];
            Extended s = b_[p];
            for (int j = r + 1; j <= n; ++j) s = s - a_(p, j) * xs[j];
            xs[r] = s / a_(p, r);
            order.push_back(r);
        } else {
            const int p = pivotRowOf_[r];
            const int c = pivotColumnOf_[r];
            Extended s = b_[p];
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
        --NumPasso_;
        throw;
    }
    for (int q = 1; q <= n; ++q) x_[q] = xs[q];
    for (int q : order) out.x.push_back({1, q, format(x_[q])});
    EndWithSolution(out);
}

void DirectSystemRun::EndWithSolution(DirectStepOutput& out)
{
    out.status = "Terminado.";
    Concluido_ = true;
    solved_ = true;
    if (method_ == DirectMethod::Jordan) LinhaNorm_ = 1;
}

}  // namespace linear
