/*
 * Solves an integer linear program with bounded variables by Gomory cuts on a revised simplex.
 * RunGomoryCut hands the problem to a CutRun, which reads it, sets up a slack and artificial basis
 * and solves the relaxation. Then it repeats: rebuild the inverse, look for a fractional basic
 * variable, append a cut built from that row and solve again from phase 1, until the point is
 * whole or the run ends. The steps pass data through members, so their order matters; JH, NB, ISG,
 * BI and XB describe one basis and have to change together.
 */
#include "methods/programming/GomoryCut.h"

#include "methods/programming/BoundedPhaseOne.h"
#include "methods/programming/ExplicitInverse.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/IniText.h"

#include <algorithm>
#include <cmath>

namespace programming {

namespace {

const std::string kLessEqualChar = "\xC2\xA3", kGreaterEqualChar = "\xC2\xB3", kEqualChar = "=";

constexpr Extended kInfinity = 1e30L;       // upper bound of slacks, surpluses and cut surpluses
constexpr Extended kUnboundedMessage = 1e20L;      // a step this long is unbounded
constexpr Extended kMinReducedCost = -1e-4L;   // an adjusted reduced cost below it improves
constexpr Extended kFeasibleViolation = 1e-4L;         // phase 1 ends feasible below this violation
constexpr Extended kMinPivot = 1e-6L;           // least |ALFA| of a row in the ratio test
constexpr Extended kBoundSlack = 1e-6L;          // slack of the bound tests of the ratio test
// By these limits 2.00005 and 2.999995 count as whole and 2.9995 as fractional; the upper margin
// is the tighter one.
constexpr Extended kMinFraction = 1e-4L;     // a basic value is whole outside [kMinFraction, kMaxFraction]
constexpr Extended kMaxFraction = 0.99999L;

struct SignCounts {
    int Less = 0, Equal = 0, Greater = 0;
};

SignCounts CountSigns(const std::vector<std::string>& signs)
{
    SignCounts c;
    for (const std::string& s : signs) {
        const std::string t = Trim(s);
        if (t == kGreaterEqualChar) ++c.Greater;
        else if (t == kEqualChar) ++c.Equal;
        else if (t == kLessEqualChar) ++c.Less;
    }
    return c;
}

bool Fits(const SignCounts& c, int m)
{
    return c.Less + c.Equal + c.Greater == m && c.Less <= m && c.Equal <= m && c.Greater <= m;
}

// Uses floor, so the result lies in [0, 1) for negative values too: -1.25 gives 0.75. The cut
// coefficients rely on that.
Extended Frac(Extended v) { return v - std::floor(v); }
bool Whole(Extended v) { return std::floor(v) == v; }

// A tableau entry that only rounding keeps off a whole number is that
// number, so that the cut gets 0 there and not a fraction next to 1.
Extended SnapWhole(Extended v)
{
    const Extended r = std::nearbyint(v);
    return std::fabs(v - r) <= 1e-12L * std::max<Extended>(1, std::fabs(v)) ? r : v;
}

std::string IA(long long v, int w) { return InteiroAlinhado(v, w); }
std::string TA(const std::string& s, int w) { return TextoAlinhado(s, w); }
std::string I(long long v) { return std::to_string(v); }

// Values of the working storage for r rows over n + r columns, the inverse
// included.
long long StorageValues(long long n, long long rows) { return rows * (n + rows) + rows * rows; }

// One run over one problem, with arrays used from index 1. Columns 1 to n are structural, then
// come slacks and surpluses up to N2, the artificials of the "=" rows, and one surplus per cut.
// ISG holds a column's state: 1 basic, 2 nonbasic at its lower bound, 3 at its upper bound, 4 an
// artificial that has left and may not return. JH names the basic column of each row and NB the n
// nonbasic ones, so nLinha + n = N3 holds while the simplex runs.
class CutRun {
public:
    CutRun(const CutProblem& p, TraceSink& memo, RunControl& run)
        : p_(p), memo_(memo), run_(run)
    {
    }
    CutResult Go();

private:
    using End = CutResult::End;

    // The steps of the run.
    void LeDadosCorte();
    void IniciaBase();
    void SimplexRevisado();
    void CustosDaFase();
    void MultiplicadoresPI();
    void CustosReduzidos();
    void ColunaIncluida();
    void ColunaAtualizada();
    void VariavelDeSobra();
    void InversaAtualizada();
    void SolucaoAtualizada();
    void OtimoPL();
    void TestaInteira();
    void PlanoDeCorte();
    void OtimoInteiro();
    void Refactor();
    // Ends the run with `message`: the line " " and the message.
    void Encerra(End outcome, const std::string& message);
    // Solves the relaxation as it stands and reports it; false when the run
    // ends there: stopped, or no point (`infeasible`, with its message).
    bool Relax(End infeasible, const char* message);

    Extended Violation() const;
    // The upper limit keeps the cut surpluses, whose columns follow the artificials, from being
    // taken for artificials.
    bool Artificial(int col) const { return col > N2 && col <= N2 + NIgual; }
    // Room for `rows` rows (over n + rows columns) in A and BI.
    void Reserve(int rows);

    void Ln(const std::string& s) { memo_.WritelnMemo(s); }
    void W(const std::string& s) { memo_.WriteMemo(s); }
    std::string FN(Extended v) const { return p_.Format(v); }

    const CutProblem& p_;
    TraceSink& memo_;
    RunControl& run_;
    CutResult result_;

    // m stays the number of typed rows while nLinha grows with the cuts. Sinal is 1 for maximising
    // and -1 for minimising, since the simplex here maximises Sinal * C.
    int n = 0, m = 0, nLinha = 0, Sinal = 1, Detalhe = 2, MX = 20;
    int NMenor = 0, NIgual = 0, NMaior = 0, N2 = 0, N3 = 0;
    int rowCap_ = 0;
    tMatriz A, BI;
    std::vector<Extended> B, C, LimInf, LimSup, C1, CBAR, XB, PI, ALFA, eta_;
    std::vector<int> TipoLinha, ISG, JH, NB;
    std::vector<bool> Continuous;  // a column that need not be whole
    std::vector<bool> wholeRow_;  // typed rows with whole coefficients and right side
    // In phase 2 ZB is the objective of the maximised form, so reports multiply it by Sinal; in
    // phase 1 it is the sum of bound violations. Proporcao is the new value of the entering
    // column, not the length of its move.
    Extended ZB = 0, Proporcao = 0, leastCost_ = 0;
    // JP is the entering column, KP its place in NB and IR the pivot row, 0 when the column just
    // crosses to its other bound. enteringSign_ keeps the state JP had before it entered.
    int JP = 0, KP = 0, IR = 0, Fase = 2, enteringSign_ = 2;
    long long Iteracao = 0;
    int Impraticavel = 0, NumCortes = 0, LinhaCorte = 0;
    std::string Mensagem;
    bool Termina = false, optimal_ = false;
};

void CutRun::Encerra(End outcome, const std::string& message)
{
    Ln(" ");
    Ln(message);
    Termina = true;
    result_.Outcome = outcome;
    result_.Message = message;
}

bool CutRun::Relax(End infeasible, const char* message)
{
    SimplexRevisado();
    if (Termina) return false;
    if (optimal_ && Detalhe == 1) {
        Ln(" ");
        Ln("O problema original de programação linear foi solucionado.");
    }
    if (Impraticavel == 1) {
        Encerra(infeasible, message);
        return false;
    }
    return true;
}

void CutRun::Reserve(int rows)
{
    // A capacity of 5 asked for 6 becomes 10, or less if the storage limit is reached first. The
    // shrinking stops at the requested rows even above the limit, so the callers test
    // StorageValues beforehand.
    if (rows <= rowCap_) return;
    // Grow geometrically, never past what the storage limit allows.
    long long cap = std::max<long long>(rows, 2LL * rowCap_);
    while (cap > rows && StorageValues(n, cap) > kMaxCutValues) --cap;
    const int newCap = static_cast<int>(cap);
    tMatriz a(newCap + 1, n + newCap + 1), bi(newCap + 1, newCap + 1);
    // Copies what is in use, so nLinha and N3 must still hold the old sizes at the call:
    // PlanoDeCorte reserves before Go raises them, and LeDadosCorte zeroes them so that nothing is
    // copied.
    const int rowsKept = std::min(nLinha, rowCap_), colsKept = std::min(N3, n + rowCap_);
    for (int i = 1; i <= rowsKept; ++i) {
        for (int j = 1; j <= colsKept; ++j) a[i][j] = A[i][j];
        for (int k = 1; k <= rowsKept; ++k) bi[i][k] = BI[i][k];
    }
    A = std::move(a);
    BI = std::move(bi);
    rowCap_ = newCap;
    const std::size_t r = static_cast<std::size_t>(newCap) + 1;
    for (auto* v : {&B, &XB, &PI, &ALFA, &eta_}) v->resize(r, 0);
    JH.resize(r, 0);
}

// ---------------------------------------------------------------- reading

void CutRun::LeDadosCorte()
{
    Sinal = p_.Sinal >= 0 ? 1 : -1;
    Detalhe = p_.Detalhe == 2 ? 2 : 1;
    MX = p_.MX;
    m = p_.m;
    n = p_.n;
    const SignCounts c = CountSigns(p_.Signs);
    NMenor = c.Less;
    NIgual = c.Equal;
    NMaior = c.Greater;
    if (m < 0 || n < 0 || !Fits(c, m)) {
        Mensagem = kCutSizeMessage;
        return;
    }
    if (StorageValues(n, m) > kMaxCutValues) {
        Mensagem = kCutStorageMessage;
        return;
    }
    nLinha = 0;
    N2 = N3 = 0;
    Reserve(std::max(m, 1));
    nLinha = m;
    // Entries past the end of an input vector read as 0, so short vectors amount to zero
    // coefficients, costs and bounds.
    const auto at = [](const std::vector<Extended>& v, std::size_t k) { return k < v.size() ? v[k] : Extended(0); };
    TipoLinha.assign(static_cast<std::size_t>(m) + 1, 0);
    wholeRow_.assign(static_cast<std::size_t>(m) + 1, true);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j)
            A[i][j] = at(p_.A, static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1));
        B[static_cast<std::size_t>(i)] = at(p_.B, static_cast<std::size_t>(i - 1));
    }
    for (int i = 1; i <= m; ++i) {
        const std::string t = i <= static_cast<int>(p_.Signs.size()) ? Trim(p_.Signs[static_cast<std::size_t>(i - 1)]) : "";
        TipoLinha[static_cast<std::size_t>(i)] = t == kLessEqualChar ? 1 : t == kGreaterEqualChar ? -1 : 0;
    }
    // Rows with a negative right side are turned.
    for (int i = 1; i <= m; ++i) {
        // Turning multiplies the row by -1 and swaps its kind: 2x - y >= -4 becomes -2x + y <= 4.
        // An "=" row keeps kind 0. The counts move along, while their sum, and so the number of
        // slack and surplus columns, is unchanged.
        Extended& b = B[static_cast<std::size_t>(i)];
        if (b >= 0) continue;
        b = -b;
        int& kind = TipoLinha[static_cast<std::size_t>(i)];
        kind = -kind;
        for (int j = 1; j <= n; ++j) A[i][j] = -A[i][j];
        if (kind == 1) --NMaior, ++NMenor;
        else if (kind == -1) --NMenor, ++NMaior;
    }
    for (int i = 1; i <= m; ++i) {
        // With whole coefficients and a whole right side, the slack of the row is whole whenever
        // the variables are. IniciaBase marks the slacks of the other rows as continuous.
        bool whole = Whole(B[static_cast<std::size_t>(i)]);
        for (int j = 1; j <= n && whole; ++j) whole = Whole(A[i][j]);
        wholeRow_[static_cast<std::size_t>(i)] = whole;
    }
    C.assign(static_cast<std::size_t>(n) + 1, 0);
    N2 = n + NMenor + NMaior;
    N3 = N2 + NIgual;
    const std::size_t cols = static_cast<std::size_t>(N3) + 1;
    LimInf.assign(cols, 0);
    LimSup.assign(cols, 0);
    for (int j = 1; j <= n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        C[k] = at(p_.C, k - 1);
        LimInf[k] = at(p_.LimInf, k - 1);
        LimSup[k] = at(p_.LimSup, k - 1);
    }
}

// ---------------------------------------------------------------- starting basis

void CutRun::IniciaBase()
{
    Fase = 2;
    const std::size_t cols = static_cast<std::size_t>(N3) + 1;
    ISG.assign(cols, 0);
    C1.assign(cols, 0);
    CBAR.assign(cols, 0);
    Continuous.assign(cols, false);
    LimInf.resize(cols, 0);
    LimSup.resize(cols, 0);
    NB.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        for (int j = n + 1; j <= N3; ++j) A[i][j] = 0;
        for (int k = 1; k <= m; ++k) BI[i][k] = 0;
    }
    int k = 0, q = 0;
    for (int i = 1; i <= m; ++i) {
        const int kind = TipoLinha[static_cast<std::size_t>(i)];
        // Slacks and surpluses share one run of columns in row order; artificials have their own
        // after N2. For kinds 1, 0, -1 with n = 2 the rows get columns 3, 5 and 4.
        const int col = kind == 0 ? N2 + ++q : n + ++k;
        const Extended coef = kind == -1 ? -1 : 1;
        A[i][col] = coef;
        // The starting basis is diagonal with entries 1 and -1, which is its own inverse.
        BI[i][i] = coef;
        JH[static_cast<std::size_t>(i)] = col;
        ISG[static_cast<std::size_t>(col)] = 1;
        Continuous[static_cast<std::size_t>(col)] = !wholeRow_[static_cast<std::size_t>(i)];
        LimInf[static_cast<std::size_t>(col)] = 0;
        // An artificial has both bounds at 0, so a nonzero value counts as a violation for phase 1
        // to remove.
        LimSup[static_cast<std::size_t>(col)] = kind == 0 ? 0 : kInfinity;
    }
    for (int j = 1; j <= n; ++j) {
        NB[static_cast<std::size_t>(j)] = j;
        ISG[static_cast<std::size_t>(j)] = 2;
    }
    faultguard::Region([&] {
        for (int i = 1; i <= m; ++i) {
            // The basic value is what the right side leaves once the structural columns sit at
            // their lower bounds. For x >= 4 with lower bound 0 that is 4, and the surplus becomes
            // -4, which sends the run into phase 1.
            Extended s = B[static_cast<std::size_t>(i)];
            for (int j = 1; j <= n; ++j) s -= A[i][j] * LimInf[static_cast<std::size_t>(j)];
            if (TipoLinha[static_cast<std::size_t>(i)] == -1) s = -s;
            XB[static_cast<std::size_t>(i)] = s;
        }
    });
    for (int i = 1; i <= m; ++i) {
        const std::size_t r = static_cast<std::size_t>(JH[static_cast<std::size_t>(i)]);
        const Extended x = XB[static_cast<std::size_t>(i)];
        if (x < LimInf[r] || x > LimSup[r]) Fase = 1;
    }
    if (Fase == 2) {
        faultguard::Region([&] {
            Extended s = 0;
            for (int j = 1; j <= n; ++j) s += C[static_cast<std::size_t>(j)] * LimInf[static_cast<std::size_t>(j)];
            ZB = Sinal * s;
        });
    } else {
        ZB = Violation();
    }
    if (Detalhe == 2) {
        Ln(" ");
        Ln("*** Solução Inicial ***");
        Ln("** Fase " + I(Fase) + " Iniciada **");
        Ln("** A(I,J),J=1 até N3, I=1 até nLinha **");
        for (int i = 1; i <= nLinha; ++i) {
            Ln(" ");
            for (int j = 1; j <= N3; ++j) W(FN(A[i][j]) + " ");
        }
        Ln(" ");
        Ln("Índice     Var.Básica       Valor");
        for (int i = 1; i <= nLinha; ++i)
            Ln(IA(i, 4) + IA(JH[static_cast<std::size_t>(i)], 10) + TA(FN(XB[static_cast<std::size_t>(i)]), 15));
        Ln(" ");
        Ln("Índice    Var.Não Básica       Estado");
        for (int k2 = 1; k2 <= n; ++k2) {
            const int j = NB[static_cast<std::size_t>(k2)];
            Ln(IA(k2, 4) + IA(j, 10) + IA(ISG[static_cast<std::size_t>(j)], 16));
        }
        Ln(" ");
        if (Fase == 2) Ln("O valor da função objetiva = " + FN(Sinal * ZB));
        else Ln("A soma da indeterminação = " + FN(ZB));
        Ln(" ");
    }
    Iteracao = 1;
}

// The violation measure of phase 1: how far the basic values lie below their
// lower or above their upper bounds, summed.
Extended CutRun::Violation() const
{
    return faultguard::Region([&] { return BoundViolationSum(nLinha, JH, XB, LimInf, LimSup); });
}

// ---------------------------------------------------------------- the simplex

void CutRun::CustosDaFase()
{
    if (Fase == 2) {
        if (Detalhe == 2 && Iteracao >= 2) {
            Ln(" ");
            Ln("***  Começando Fase 2  ***");
        }
        for (int j = 1; j <= N3; ++j) C1[static_cast<std::size_t>(j)] = j <= n ? Sinal * C[static_cast<std::size_t>(j)] : 0;
        faultguard::Region([&] {
            Extended s = 0;
            for (int i = 1; i <= nLinha; ++i)
                s += XB[static_cast<std::size_t>(i)] * C1[static_cast<std::size_t>(JH[static_cast<std::size_t>(i)])];
            for (int k = 1; k <= n; ++k) {
                const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
                s += C1[j] * (ISG[j] == 3 ? LimSup[j] : LimInf[j]);
            }
            ZB = s;
        });
    } else {
        // Phase 1 maximises the values below their lower bounds and
        // minimises those above their upper bounds; its register is the
        // violation measure, which reads 0 exactly when every basic value
        // is within its bounds.
        PhaseOneCosts(nLinha, JH, XB, LimInf, LimSup, n, NB, C1);
        ZB = Violation();
        if (Detalhe == 2) {
            Ln(" ");
            Ln("*** Função Objetiva ***");
            Ln("C1(J)(J=1,N3) = ");
            for (int j = 1; j <= N3; ++j) Ln(FN(C1[static_cast<std::size_t>(j)]));
            Ln(" ");
            Ln("A soma da indeterminação = " + FN(ZB));
        }
    }
    if (Detalhe == 2) {
        Ln(" ");
        Ln("*** Função Objetiva ***");
        Ln("C1(J)(J=1,N3) = ");
        for (int j = 1; j <= N3; ++j) Ln(FN(C1[static_cast<std::size_t>(j)]));
        Ln(" ");
        Ln("O Valor da Função Objetiva = " + FN(ZB));
    }
}

// PI is the vector of basic costs times the inverse. It depends on C1, JH and BI, so it is
// recomputed after each step.
void CutRun::MultiplicadoresPI()
{
    faultguard::Region([&] {
        for (int k = 1; k <= nLinha; ++k) {
            Extended s = 0;
            for (int i = 1; i <= nLinha; ++i)
                s += C1[static_cast<std::size_t>(JH[static_cast<std::size_t>(i)])] * BI[i][k];
            PI[static_cast<std::size_t>(k)] = s;
        }
    });
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("** Valores PI  **");
    Ln(" ");
    for (int k = 1; k <= nLinha; ++k) Ln(FN(PI[static_cast<std::size_t>(k)]));
}

// CBAR is PI times the column minus its cost, refreshed for the nonbasic columns. As the simplex
// maximises, a negative value at the lower bound improves: cost 5 against 2 gives -3, a gain of 3
// per unit.
void CutRun::CustosReduzidos()
{
    faultguard::Region([&] {
        for (int k = 1; k <= n; ++k) {
            const int j = NB[static_cast<std::size_t>(k)];
            Extended s = 0;
            for (int i = 1; i <= nLinha; ++i) s += A[i][j] * PI[static_cast<std::size_t>(i)];
            CBAR[static_cast<std::size_t>(j)] = s - C1[static_cast<std::size_t>(j)];
        }
    });
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Venda Fora (Price Out) ***");
    Ln("Índice  Coluna  Estado  Custo Reduzido");
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
        Ln(IA(k, 4) + IA(static_cast<long long>(j), 8) + IA(ISG[j], 8) + TA(FN(CBAR[j]), 14));
    }
}

// Picks the most improving nonbasic column, the first in NB on a tie. A column at its upper bound
// can just decrease, so its sign is reversed: CBAR = -2 there counts as 2, and 2 as -2. State 4 is
// skipped, which keeps departed artificials out. JP stays 0 if there is no candidate.
void CutRun::ColunaIncluida()
{
    leastCost_ = 1e10L;
    JP = 0;
    KP = 0;
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
        if (ISG[j] == 4) continue;
        const Extended v = ISG[j] == 3 ? -CBAR[j] : CBAR[j];
        if (v < leastCost_) {
            leastCost_ = v;
            KP = k;
            JP = static_cast<int>(j);
        }
    }
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Preço:Coluna Incluída ***");
    Ln("Índice     Coluna Incluída          CBAR");
    Ln("  " + I(KP) + "           " + I(JP) + "               " + FN(CBAR[static_cast<std::size_t>(JP)]));
}

// Expresses the entering column in the current basis. ALFA(i) tells how much basic variable i
// falls per unit of rise; the ratio test, the inverse and the new values read it, so it must not
// change until those are done.
void CutRun::ColunaAtualizada()
{
    faultguard::Region([&] {
        for (int i = 1; i <= nLinha; ++i) {
            Extended s = 0;
            for (int k = 1; k <= nLinha; ++k) s += BI[i][k] * A[k][JP];
            ALFA[static_cast<std::size_t>(i)] = s;
        }
    });
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Coluna Atualizada ***");
    Ln(" ");
    Ln("Índice da Linha   Atualizada A(I,JP)");
    Ln(" ");
    for (int i = 1; i <= nLinha; ++i) Ln("   " + I(i) + "       " + FN(ALFA[static_cast<std::size_t>(i)]));
}

// Finds how far the entering column can go before a basic variable meets a bound or the column
// meets its own other bound, then swaps the columns in JH, NB and ISG. BI and XB still belong to
// the old basis on return; InversaAtualizada and SolucaoAtualizada bring them along.
void CutRun::VariavelDeSobra()
{
    const std::size_t jp = static_cast<std::size_t>(JP);
    enteringSign_ = ISG[jp];
    IR = 0;
    // The state given to the leaving column, 2 at its lower or 3 at its upper bound; with no pivot
    // row it is the entering column's own new state.
    int out = 0;  // the leaving code
    faultguard::Region([&] {
        if (enteringSign_ == 2) {
            // The entering column increases from its lower bound.
            Extended lowestToLower = LimSup[jp], lowestToUpper = LimSup[jp];
            int lowerRow = 0, upperRow = 0;
            for (int i = 1; i <= nLinha; ++i) {
                const Extended a = ALFA[static_cast<std::size_t>(i)];
                if (std::fabs(a) <= kMinPivot) continue;
                const std::size_t r = static_cast<std::size_t>(JH[static_cast<std::size_t>(i)]);
                const Extended x = XB[static_cast<std::size_t>(i)];
                if (a > kMinPivot) {
                    // A value already below its lower bound, as phase 1 allows, does not block
                    // while it falls further.
                    if (x < LimInf[r] - kBoundSlack) continue;
                    // With the entering column at 0, a basic value of 6 with lower bound 0 and a =
                    // 2, the limit is 3.
                    const Extended v = LimInf[jp] + (x - LimInf[r]) / a;
                    if (v < lowestToLower) lowestToLower = v, lowerRow = i;
                } else {
                    if (x > LimSup[r] + kBoundSlack) continue;
                    const Extended v = LimInf[jp] + (x - LimSup[r]) / a;
                    if (v < lowestToUpper) lowestToUpper = v, upperRow = i;
                }
            }
            // Without a blocking row (none at all, too) the column moves to
            // its other bound.
            if (lowerRow == 0 && upperRow == 0) {
                out = 3;
                Proporcao = LimSup[jp];
            } else if (lowerRow != 0 && lowestToLower <= lowestToUpper) {
                IR = lowerRow;
                out = 2;
                Proporcao = lowestToLower;
            } else {
                IR = upperRow;
                out = 3;
                Proporcao = lowestToUpper;
            }
        } else {
            // The entering column decreases from its upper bound.
            Extended highestToLower = LimInf[jp], highestToUpper = LimInf[jp];
            int lowerRow = 0, upperRow = 0;
            for (int i = 1; i <= nLinha; ++i) {
                const Extended a = ALFA[static_cast<std::size_t>(i)];
                if (std::fabs(a) <= kMinPivot) continue;
                const std::size_t r = static_cast<std::size_t>(JH[static_cast<std::size_t>(i)]);
                const Extended x = XB[static_cast<std::size_t>(i)];
                // The mirror case: the column moves down, so a positive a makes the basic value
                // rise towards its upper bound, and the largest limit is the nearest one.
                if (a > kMinPivot) {
                    if (x > LimSup[r] + kBoundSlack) continue;
                    const Extended v = LimSup[jp] + (x - LimSup[r]) / a;
                    if (v > highestToUpper) highestToUpper = v, upperRow = i;
                } else {
                    if (x < LimInf[r] - kBoundSlack) continue;
                    const Extended v = LimSup[jp] + (x - LimInf[r]) / a;
                    if (v > highestToLower) highestToLower = v, lowerRow = i;
                }
            }
            if (lowerRow == 0 && upperRow == 0) {
                out = 2;
                Proporcao = LimInf[jp];
            } else if (lowerRow != 0 && (upperRow == 0 || highestToLower > highestToUpper)) {
                IR = lowerRow;
                out = 2;
                Proporcao = highestToLower;
            } else {
                IR = upperRow;
                out = 3;
                Proporcao = highestToUpper;
            }
        }
    });
    // A step to a bound at or past 1e20 (either way) is unbounded.
    if ((out == 3 && Proporcao >= kUnboundedMessage) || (enteringSign_ == 3 && Proporcao <= -kUnboundedMessage)) {
        Mensagem = kCutUnboundedMessage;
        return;
    }
    if (IR == 0) {
        // The column jumps to its other bound: JH, NB and BI stay, and its state and the basic
        // values change.
        ISG[jp] = out;
    } else {
        const int v = JH[static_cast<std::size_t>(IR)];
        // The leaving column takes over the place of the entering one, so NB keeps n entries. An
        // artificial gets state 4 instead of a bound, which bars its return.
        NB[static_cast<std::size_t>(KP)] = v;
        ISG[static_cast<std::size_t>(v)] = Artificial(v) ? 4 : out;
        JH[static_cast<std::size_t>(IR)] = JP;
        ISG[jp] = 1;
    }
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Variáveis de Sobra ***");
    Ln("** Linha Pivô , Coluna de Sobra , Proporção **");
    Ln("    " + I(IR) + "          " + I(IR > 0 ? JH[static_cast<std::size_t>(IR)] : 0) + "     " + FN(Proporcao));
    Ln(" ");
    Ln(" ");
    Ln("Índice        Var.Básica       Estado");
    Ln(" ");
    for (int i = 1; i <= nLinha; ++i) {
        const int j = JH[static_cast<std::size_t>(i)];
        Ln(IA(i, 3) + IA(j, 15) + IA(ISG[static_cast<std::size_t>(j)], 15));
    }
    Ln(" ");
    Ln(" ");
    Ln("Índice     Var. Não Básica       Estado");
    Ln(" ");
    for (int k = 1; k <= n; ++k) {
        const int j = NB[static_cast<std::size_t>(k)];
        Ln(IA(k, 3) + IA(j, 10) + IA(ISG[static_cast<std::size_t>(j)], 15));
    }
}

void CutRun::InversaAtualizada()
{
    UpdateExplicitInverse(BI, nLinha, ALFA, IR, eta_);
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Atualizada Inversa de B ***");
    Ln("** Inversa de B, J=1,nCol, I=1,nCol **");
    for (int i = 1; i <= nLinha; ++i) {
        Ln(" ");
        for (int k = 1; k <= nLinha; ++k) W(FN(BI[i][k]) + " ");
    }
}

void CutRun::SolucaoAtualizada()
{
    const std::size_t jp = static_cast<std::size_t>(JP);
    // ISG of the column has already been overwritten, so the bound it left is taken from
    // enteringSign_.
    const Extended d = enteringSign_ == 2 ? LimInf[jp] : LimSup[jp];
    faultguard::Region([&] {
        // The step is old minus new, so it is negative for a rise: from 0 to 3 with ALFA = 2 a
        // basic 6 becomes 6 + 2 * -3 = 0. The pivot row now belongs to the entering column and
        // takes Proporcao itself. Without a pivot row IR is 0 and all rows are shifted.
        const Extended stepLength = d - Proporcao;
        for (int i = 1; i <= nLinha; ++i) {
            if (i == IR) XB[static_cast<std::size_t>(i)] = Proporcao;
            else XB[static_cast<std::size_t>(i)] += ALFA[static_cast<std::size_t>(i)] * stepLength;
        }
        if (Fase == 2) ZB += CBAR[jp] * stepLength;
    });
    if (Fase == 1) ZB = Violation();
    if (Detalhe != 2) return;
    Ln(" ");
    Ln("*** Solução Atualizada ***");
    Ln("Var Básica     Solução");
    for (int i = 1; i <= nLinha; ++i)
        Ln(I(JH[static_cast<std::size_t>(i)]) + "     " + FN(XB[static_cast<std::size_t>(i)]));
    Ln(" ");
    if (Fase == 1) Ln("A soma da indeterminação = " + FN(ZB));
    else Ln("O valor da função objetiva = " + FN(Sinal * ZB));
    Ln(" ");
}

// A pass prices the nonbasic columns, picks one, moves it and renews the basis data, in that order
// because the later steps read what the earlier ones wrote. It ends in one of three ways: an
// unbounded message through Encerra, Impraticavel = 1 with no point, or OtimoPL with optimal_ set.
void CutRun::SimplexRevisado()
{
    optimal_ = false;
    CustosDaFase();
    for (;;) {
        MultiplicadoresPI();
        CustosReduzidos();
        ColunaIncluida();
        if (JP != 0 && leastCost_ < kMinReducedCost) {
            ColunaAtualizada();
            VariavelDeSobra();
            if (!Mensagem.empty()) {
                Encerra(End::Failure, Mensagem);
                return;
            }
            if (IR > 0) InversaAtualizada();
            SolucaoAtualizada();
            ++Iteracao;
            ++result_.Iterations;
            if (Detalhe == 2) {
                Ln(" ");
                Ln("**** Iteração: " + I(Iteracao) + " ****");
            }
            run_.PumpAndCheck();
            // Basic values that have come within their bounds no longer count, so the phase 1
            // costs are rebuilt after each step; those of phase 2 stay fixed.
            if (Fase == 1) CustosDaFase();
            continue;
        }
        if (Fase == 1) {
            // With no improving column left, a remaining violation below 1e-4 is taken as rounding
            // and phase 2 starts from this basis; a larger one means that no point meets the
            // bounds.
            if (std::fabs(ZB) < kFeasibleViolation) {
                Fase = 2;
                CustosDaFase();
                continue;
            }
            Impraticavel = 1;
            return;
        }
        OtimoPL();
        optimal_ = true;
        return;
    }
}

// Prints and records the relaxation just solved. PI and CBAR come from the last pricing pass,
// which changed no basis and so matches the final one. One entry is added per solved relaxation,
// the first being the problem without cuts.
void CutRun::OtimoPL()
{
    Impraticavel = 0;
    CutRelaxation rel;
    rel.X.assign(static_cast<std::size_t>(n) + 1, 0);
    rel.JH.assign(static_cast<std::size_t>(nLinha) + 1, 0);
    rel.XB.assign(static_cast<std::size_t>(nLinha) + 1, 0);
    rel.Shadow.assign(static_cast<std::size_t>(nLinha) + 1, 0);
    Ln(" ");
    Ln("** Solução Ótima da Programação Linear **");
    Ln("Variáveis       Valores        Shadow Price");
    for (int i = 1; i <= nLinha; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Extended shadow = Sinal * PI[k];
        Ln(" X(" + I(JH[k]) + ")" + TA(FN(XB[k]), 20) + TA(FN(shadow), 20));
        rel.JH[k] = JH[k];
        rel.XB[k] = XB[k];
        rel.Shadow[k] = shadow;
        if (JH[k] <= n) rel.X[static_cast<std::size_t>(JH[k])] = XB[k];
    }
    Ln(" ");
    Ln("Variáveis Não Básicas");
    Ln("Variáveis       Valores      Custo Reduzido");
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
        if (j > static_cast<std::size_t>(n) || (ISG[j] != 2 && ISG[j] != 3)) continue;
        const Extended limit = ISG[j] == 2 ? LimInf[j] : LimSup[j];
        rel.X[j] = limit;
        Ln(" X(" + I(static_cast<long long>(j)) + ")" + TA(FN(limit), 20) + TA(FN(CBAR[j]), 20));
    }
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
        if (j <= static_cast<std::size_t>(n)) rel.X[j] = ISG[j] == 3 ? LimSup[j] : LimInf[j];
    }
    rel.Objective = Sinal * ZB;
    Ln(" ");
    Ln("O valor da função objetiva = " + FN(Sinal * ZB));
    result_.Relaxations.push_back(std::move(rel));
}

// ---------------------------------------------------------------- the cuts

// Before a cut is taken from the tableau, the inverse is rebuilt from the
// basic columns and the basic values recomputed from it, so that the errors
// of a long chain of pivots do not reach the cut's fractions.
void CutRun::Refactor()
{
    if (nLinha == 0) return;
    // A failed rebuild leaves BI half done, so the old inverse is kept to be put back; JH and XB
    // are untouched until the rebuild has succeeded.
    const tMatriz kept = BI;
    std::vector<int> basis(JH.begin(), JH.begin() + nLinha + 1);
    const bool ok = RebuildExplicitInverse(
        BI, nLinha, basis, 1e-12L,
        [&](int col, std::vector<Extended>& alpha) {
            faultguard::Region([&] {
                for (int i = 1; i <= nLinha; ++i) {
                    Extended s = 0;
                    for (int k = 1; k <= nLinha; ++k) s += BI[i][k] * A[k][col];
                    alpha[static_cast<std::size_t>(i)] = s;
                }
            });
        },
        ALFA);
    if (!ok) {
        BI = kept;
        return;
    }
    // The rebuild may have reordered the basic columns to find pivots. Their order has to follow
    // the rows of the new BI, and XB is then recomputed in that order.
    std::copy(basis.begin(), basis.end(), JH.begin());
    faultguard::Region([&] {
        std::vector<Extended>& rhs = eta_;
        for (int i = 1; i <= nLinha; ++i) {
            Extended s = B[static_cast<std::size_t>(i)];
            for (int k = 1; k <= n; ++k) {
                const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
                s -= A[i][static_cast<int>(j)] * (ISG[j] == 3 ? LimSup[j] : LimInf[j]);
            }
            rhs[static_cast<std::size_t>(i)] = s;
        }
        for (int i = 1; i <= nLinha; ++i) {
            Extended s = 0;
            for (int k = 1; k <= nLinha; ++k) s += BI[i][k] * rhs[static_cast<std::size_t>(k)];
            XB[static_cast<std::size_t>(i)] = s;
        }
    });
}

// Takes the first row whose basic variable is structural and fractional. Nonbasic structurals need
// no test, since they sit at bounds that Go has rounded to whole numbers; fractional slacks are
// accepted. LinhaCorte = 0 means that the point is whole.
void CutRun::TestaInteira()
{
    LinhaCorte = 0;
    for (int i = 1; i <= nLinha; ++i) {
        const Extended f = Frac(XB[static_cast<std::size_t>(i)]);
        if (f >= kMinFraction && f <= kMaxFraction && JH[static_cast<std::size_t>(i)] <= n) {
            LinhaCorte = i;
            break;
        }
    }
    if (LinhaCorte == 0) return;
    Ln(" ");
    Ln("** Testa se é Inteira **");
    Ln(I(JH[static_cast<std::size_t>(LinhaCorte)]) + ".o variável não é inteira.");
}

// Derives a cut from tableau row LinhaCorte, in the distances of the nonbasic columns from their
// bounds: the sum of g times distance must be at least f0. The cut is rewritten in the columns
// themselves and appended as row p + 1 with its own surplus column t + 1.
void CutRun::PlanoDeCorte()
{
    const int r = LinhaCorte, p = nLinha, t = N3;
    Reserve(p + 1);
    const std::size_t np = static_cast<std::size_t>(p) + 1, nt = static_cast<std::size_t>(t) + 1;
    // The basic columns keep 0 in the cut, which is what lets the inverse be extended by a single
    // diagonal entry.
    for (int j = 1; j <= t + 1; ++j) A[p + 1][j] = 0;
    const Extended f0 = Frac(XB[static_cast<std::size_t>(r)]);
    bool usedContinuous = false;
    Extended side = f0;
    faultguard::Region([&] {
        for (int k = 1; k <= n; ++k) {
            const int j = NB[static_cast<std::size_t>(k)];
            const std::size_t jj = static_cast<std::size_t>(j);
            Extended y = 0;
            for (int i = 1; i <= p; ++i) y += A[i][j] * BI[r][i];
            // The row in the distance of column j from the bound it sits at.
            const bool above = ISG[jj] == 3;
            const Extended yd = SnapWhole(above ? -y : y);
            Extended g;
            if (Continuous[jj]) {
                // A continuous column cannot be reduced to its fraction; a negative entry is
                // scaled instead: yd = -0.6 with f0 = 0.25 gives 0.6 * 0.25 / 0.75 = 0.2.
                g = yd >= 0 ? yd : -yd * f0 / (1 - f0);
                if (g != 0) usedContinuous = true;
            } else {
                // For a whole column the fraction is enough: 1.25 and -0.75 both give 0.25.
                g = Frac(yd);
            }
            // At the upper bound u the distance is u - x, so g * (u - x) puts -g on the column and
            // lowers the right side by g * u. At a lower bound l the term is g * (x - l), which
            // raises it by g * l.
            A[p + 1][j] = above ? -g : g;
            side += above ? -g * LimSup[jj] : g * LimInf[jj];
        }
    });
    B[np] = side;
    // At the current point the distances are 0, so the surplus is 0 - f0, below its lower bound of
    // 0. That violation is what the following phase 1 removes.
    XB[np] = -f0;
    for (int i = 1; i <= p; ++i) {
        BI[p + 1][i] = 0;
        BI[i][p + 1] = 0;
        A[i][t + 1] = 0;
    }
    BI[p + 1][p + 1] = -1;
    A[p + 1][t + 1] = -1;
    JH[np] = t + 1;
    for (auto* v : {&LimInf, &LimSup, &C1, &CBAR}) v->resize(nt + 1, 0);
    ISG.resize(nt + 1, 0);
    Continuous.resize(nt + 1, false);
    ISG[nt] = 1;
    LimInf[nt] = 0;
    LimSup[nt] = kInfinity;
    // If the cut is made of fractions of whole columns, its surplus is whole at whole points; a
    // continuous coefficient takes that property away, and later cuts have to know.
    Continuous[nt] = usedContinuous;

    std::vector<Extended> row(nt + 1, 0);
    for (int j = 1; j <= t + 1; ++j) row[static_cast<std::size_t>(j)] = A[p + 1][j];
    result_.CutRows.push_back(std::move(row));
    result_.CutRightSides.push_back(side);

    Ln(" ");
    Ln("** Plano de Corte **");
    Ln(I(NumCortes) + ".o Plano de Corte é adicionado.");
    Ln("A nova inversa de B correspondente = ");
    for (int i = 1; i <= p + 1; ++i) {
        Ln("");
        for (int k = 1; k <= p + 1; ++k) W(FN(BI[i][k]) + " ");
    }
    Ln(" ");
    Ln("A nova de A(nLinha+1,J) correspondente = ");
    for (int j = 1; j <= t + 1; ++j) W(FN(A[p + 1][j]) + " ");
}

// Nonbasic variables are at whole bounds and basic ones passed TestaInteira, so rounding to the
// nearest whole number removes just a small remainder: 2.999995 and 3.00005 both become 3.
void CutRun::OtimoInteiro()
{
    result_.XInteiro.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const std::size_t j = static_cast<std::size_t>(NB[static_cast<std::size_t>(k)]);
        if (j <= static_cast<std::size_t>(n)) result_.XInteiro[j] = ISG[j] == 3 ? LimSup[j] : LimInf[j];
    }
    for (int i = 1; i <= nLinha; ++i) {
        const std::size_t j = static_cast<std::size_t>(JH[static_cast<std::size_t>(i)]);
        if (j > static_cast<std::size_t>(n)) continue;
        const Extended v = XB[static_cast<std::size_t>(i)];
        result_.XInteiro[j] = Frac(v) >= 0.5L ? std::floor(v) + 1 : std::floor(v);
    }
    Ln(" ");
    Ln(" *** Solução Ótima da Programação Inteira ***");
    Ln("  Variáveis                    Valores");
    Ln(" ");
    for (int j = 1; j <= n; ++j)
        Ln("    X(" + I(j) + ")             " + FN(result_.XInteiro[static_cast<std::size_t>(j)]));
    // Computed from the rounded values and the input costs, without Sinal, so that it belongs to
    // the printed point; ZB would still carry the remainders.
    const Extended z = faultguard::Region([&] {
        Extended s = 0;
        for (int j = 1; j <= n; ++j) s += C[static_cast<std::size_t>(j)] * result_.XInteiro[static_cast<std::size_t>(j)];
        return s;
    });
    result_.Objective = z;
    Ln(" ");
    Ln("O valor da função objetiva = " + FN(z));
}

// ---------------------------------------------------------------- the run

CutResult CutRun::Go()
{
    Mensagem.clear();
    Termina = false;
    LeDadosCorte();
    if (!Mensagem.empty()) {
        Encerra(End::Failure, Mensagem);
        return result_;
    }
    // The relaxation cannot hold a structural variable whose bounds cross;
    // the integer program cannot hold one whose bounds hold no whole number
    // between them, so the bounds are taken rounded inward.
    for (int j = 1; j <= n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        if (LimInf[k] > LimSup[k]) {
            Encerra(End::RelaxationInfeasible, kCutRelaxationInfeasibleMessage);
            return result_;
        }
    }
    bool emptyBox = false;
    for (int j = 1; j <= n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        // [0.5, 3.7] becomes [1, 3], while [1.2, 1.8] becomes [2, 1] and sets emptyBox. The flag
        // is acted on after Relax, so an infeasible relaxation is reported first.
        LimInf[k] = std::ceil(LimInf[k]);
        LimSup[k] = std::floor(LimSup[k]);
        if (LimInf[k] > LimSup[k]) emptyBox = true;
    }
    nLinha = m;
    IniciaBase();
    NumCortes = 0;
    // No point before a cut is the linear program's failure; after one, the
    // integer program's.
    if (!Relax(End::RelaxationInfeasible, kCutRelaxationInfeasibleMessage)) return result_;
    if (emptyBox) {
        Encerra(End::IntegerInfeasible, kCutIntegerInfeasibleMessage);
        return result_;
    }
    for (;;) {
        // Has to come before TestaInteira: it may reorder the rows and renews XB, and the cut is
        // then read from the same BI.
        Refactor();
        TestaInteira();
        if (LinhaCorte == 0) {
            OtimoInteiro();
            Ln(" ");
            Ln("");
            result_.Outcome = End::IntegerOptimum;
            result_.Message.clear();
            return result_;
        }
        ++NumCortes;
        // The count is raised before the test: with MX = 20 the run ends when a 20th cut is called
        // for, after 19 were added.
        if (NumCortes >= MX) {
            Encerra(End::CutLimit, kCutMX);
            return result_;
        }
        if (StorageValues(n, nLinha + 1) > kMaxCutValues) {
            Encerra(End::Failure, kCutStorageMessage);
            return result_;
        }
        PlanoDeCorte();
        // Raised once the cut is stored, because PlanoDeCorte works from the old sizes. The basis
        // carries over, so phase 1 starts from the last optimum with the new row violated.
        ++nLinha;
        ++N3;
        ++result_.Cuts;
        Fase = 1;
        if (!Relax(End::IntegerInfeasible, kCutIntegerInfeasibleMessage)) return result_;
    }
}

}  // namespace

// Applies the same sign test as LeDadosCorte, so a caller can check the signs without starting a
// run.
bool CutSignsFit(const std::vector<std::string>& signs, int m) { return m >= 0 && Fits(CountSigns(signs), m); }

CutResult RunGomoryCut(const CutProblem& problem, TraceSink& memo, RunControl& run)
{
    CutRun cut(problem, memo, run);
    return cut.Go();
}

}  // namespace programming
