/*
 * Reads a bounded linear program from grid cells and solves it on one shared set of member arrays.
 * LeDados must run first, since it sizes those arrays; ResolvePL then starts from a basis of
 * logical variables and repeats pricing, entering column, ratio test and update. The steps pass
 * results through members: pricing leaves JI, JP and CMIN, AtualizaCol leaves ALFA, VariavelSaida
 * leaves IR and RMAX, and the updates consume them, so their order is fixed. ISG holds each
 * variable's state: 1 basic, 2 at its lower bound, 3 at its upper bound, 4 an artificial that has
 * left the basis.
 */
#include "methods/programming/BoundedSimplex.h"

#include "methods/programming/BoundedPhaseOne.h"
#include "methods/programming/ExplicitInverse.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"

#include <algorithm>
#include <cmath>

namespace programming {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string N(long long v) { return std::to_string(v); }
std::string I(long long v, int w) { return InteiroAlinhado(v, w); }

// Candidata, Usada and CBAR1 have 11 elements and are used from index 1, so a larger value here
// needs larger arrays in the class.
constexpr int kMaxCandidates = 10;
constexpr int kSegment = 100;
constexpr Extended kRatioTol = 1e-5L;
// The ratio test treats an upper bound above this as absent.
constexpr Extended kFiniteBound = 1e15L;
// Lies above both kFiniteBound and kUnboundedMessage: a slack never blocks at its upper bound, and
// one that enters with no blocking row gives RMAX = 1e30, which phase 2 reads as unbounded.
constexpr Extended kLogicalUpper = 1e30L;
// Negative on purpose: pricing must find an adjusted cost of -1e-4 or lower for the loops to go
// on, so rounding noise around 0 cannot keep them running.
constexpr Extended kOptimality = -1e-4L;
constexpr Extended kFeasibilityTol = 1e-4L;
constexpr Extended kUnboundedMessage = 1e20L;
constexpr int kStopCheckInterval = 50;
constexpr Extended kPrecisionTol = 1e-5L;
constexpr Extended kPivotTol = 1e-5L;
constexpr long long kMaxValues = kMaxGridCells;

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

const std::string kLessEqualChar = "\xC2\xA3";  // the "<=" sign character
const std::string kGreaterEqualChar = "\xC2\xB3";  // the ">=" sign character

// A cell that does not convert is overwritten with "0", so that the grid shows the value the
// solver really used.
Extended RealCell(CellGrid& g, int col, int row)
{
    Extended v = 0;
    if (!ReadRealNumber(g.Cell(col, row), v)) {
        g.SetCell(col, row, "0");
        v = 0;
    }
    return v;
}

}  // namespace

void BoundedSimplex::Ln(const std::string& t)
{
    if (Texto) Texto->WritelnMemo(t);
}

void BoundedSimplex::Wr(const std::string& t)
{
    if (Texto) Texto->WriteMemo(t);
}

// Reads v[1] to v[count] and ends the line after every fourth value and after the last one: 6
// values give lines of 4 and 2, and a count of 0 writes nothing.
void BoundedSimplex::FourToALine(const Extended* v, int count)
{
    for (int k = 1; k <= count; ++k) {
        if (k % 4 == 0 || k == count) Ln(" " + F(v[k]));
        else Wr(" " + F(v[k]));
    }
}

// ---------------------------------------------------------------- reading

void BoundedSimplex::LeDados(const BoundedSettings& st, CellGrid& fo, CellGrid& asg, const CellGrid& s,
                             CellGrid& bsg)
{
    format_ = st.Format;
    Sinal = st.Sinal;
    Detalhe = st.Detalhe;
    m = st.m;
    n = st.n;
    // Counts A and its transpose AC, (m+1)(n+1) values each, and the square BI; m = 2 and n = 3
    // give 24 + 9 = 33. The 64-bit factors come first so that the products cannot overflow int
    // before the limit is tested.
    const long long values = 2LL * (m + 1) * (n + 1) + static_cast<long long>(m + 1) * (m + 1);
    if (m < 0 || n < 1 || values > kMaxValues)
        throw Exception(kProblemCapMessage);
    const int nv = n + m;
    A.Assign(m + 1, n + 1);
    AC.Assign(n + 1, m + 1);
    BI.Assign(m + 1, m + 1);
    B.assign(Z(m + 1), 0);
    C.assign(Z(n + 1), 0);
    TipoLinha.assign(Z(m + 1), 1);
    LimInf.assign(Z(nv + 1), 0);
    LimSup.assign(Z(nv + 1), 0);
    JH.assign(Z(m + 1), 0);
    NB.assign(Z(n + 1), 0);
    ISG.assign(Z(nv + 1), 0);
    LinhaLogica.assign(Z(m + 1), 0);
    XB.assign(Z(m + 1), 0);
    PI.assign(Z(m + 1), 0);
    ALFA.assign(Z(m + 1), 0);
    ETA.assign(Z(m + 1), 0);
    C1.assign(Z(nv + 1), 0);
    SolucaoX.assign(Z(n + 1), 0);
    ValorPL = 0;
    Reinvertida = 0;
    IMINOR = 0;

    // The rows' kinds, counted over the rows read; a cell without one of
    // the three signs counts as "<=".
    NMenor = NIgual = NMaior = 0;
    for (int i = 1; i <= m; ++i) {
        const std::string t = Trim(s.Cell(1, i));
        TipoLinha[Z(i)] = t == kGreaterEqualChar ? -1 : (t == "=" ? 0 : 1);
    }
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) A[i][j] = RealCell(asg, j, i);
        B[Z(i)] = RealCell(bsg, 1, i);
    }
    // Rows with a negative right side are negated: "<=" and ">=" swap.
    for (int i = 1; i <= m; ++i) {
        // For example -x1 <= -4 becomes x1 >= 4. An "=" row keeps its kind, because 0 negated is
        // 0, and a right side of 0 is left alone.
        if (B[Z(i)] < 0) {
            B[Z(i)] = -B[Z(i)];
            TipoLinha[Z(i)] = -TipoLinha[Z(i)];
            for (int j = 1; j <= n; ++j) A[i][j] = -A[i][j];
        }
        // Counted after the negation, because the numbering of slacks, surpluses and artificials
        // is derived from these totals.
        if (TipoLinha[Z(i)] == 1) ++NMenor;
        else if (TipoLinha[Z(i)] == 0) ++NIgual;
        else ++NMaior;
    }
    // The transpose is taken only now, with the row signs final; pricing and the entering column
    // read AC while the starting values read A, so the two must agree.
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= m; ++i) AC[j][i] = A[i][j];
    for (int j = 1; j <= n; ++j) {
        C[Z(j)] = RealCell(fo, j, 1);
        LimInf[Z(j)] = RealCell(fo, j, 3);
        LimSup[Z(j)] = RealCell(fo, j, 4);
    }
    // Slot 0 is a filler that keeps the list indexed from 1, hence the size less one for
    // NumInteiras.
    ListaInteiras.assign(1, 0);
    for (int j = 1; j <= n; ++j) {
        const std::string t = Trim(fo.Cell(j, 2));
        if (t == "Inteira" || (!t.empty() && (t[0] == 'I' || t[0] == 'i'))) ListaInteiras.push_back(j);
    }
    NumInteiras = static_cast<int>(ListaInteiras.size()) - 1;
}

// ---------------------------------------------------------------- pricing

Extended BoundedSimplex::CustoReduzido(int j) const
{
    // The reduced cost is the column times PI less the variable's own cost. In the maximising form
    // a negative result means that raising the variable improves the objective.
    if (j <= n) {
        const Extended* a = Column(j);
        Extended d = 0;
        for (int i = 1; i <= m; ++i) d += a[i] * PI[Z(i)];
        return d - C1[Z(j)];
    }
    // A logical column has a single entry, +1 or -1, in one row. LinhaLogica stores that row with
    // the sign of the entry, so the dot product shrinks to one signed PI.
    const int r = LinhaLogica[Z(j - n)];
    return SinalInteiro(r) * PI[Z(r < 0 ? -r : r)] - C1[Z(j)];
}

Extended BoundedSimplex::AdjustedCost(int j) const
{
    const Extended d = CustoReduzido(j);
    // A variable at its upper bound can only fall, which helps when its reduced cost is positive;
    // the sign change lets pricing look for the most negative value in both cases.
    return ISG[Z(j)] == 3 ? -d : d;
}

// ---------------------------------------------------------------- the solve

void BoundedSimplex::ResolvePL()
{
    IT = 1;
    NumTrocas = 0;
    SegmentoAtual = 0;
    // With n = 250 this gives 3 segments: 1 to 100, 101 to 200 and 201 to 250. When n is a
    // multiple of 100 the last segment is empty, which the scan tolerates.
    NumSegmentos = n / kSegment + 1;
    Fase = 2;
    // Crossed bounds on a structural variable leave nothing to solve.
    for (int j = 1; j <= n; ++j)
        if (LimInf[Z(j)] > LimSup[Z(j)]) {
            StatusPL = 1;
            return;
        }
    faultguard::Begin();
    SolucaoInicial();
    FuncaoObjetiva();
    if (Fase == 1) {
        ValoresPI();
        IteracaoMaior();
        while (CMIN <= kOptimality) {
            AtualizaCol();
            VariavelSaida();
            Iteration();
        }
        // Phase 1 has stopped improving, and ZB is the violation that remains. More than 1e-4
        // means that no point meets all rows and bounds.
        if (std::fabs(ZB) > kFeasibilityTol) {
            faultguard::Check();
            StatusPL = 1;
            return;
        }
        Fase = 2;
        // Replaces the phase 1 costs in C1 by the real ones and ZB by the objective value; PI must
        // be recomputed from the new C1 before the next pricing.
        FuncaoObjetiva();
    }
    ValoresPI();
    IteracaoMaior();
    while (CMIN <= kOptimality) {
        AtualizaCol();
        VariavelSaida();
        // Tested before Iteration, so the huge step never reaches XB. Callers see the same
        // StatusPL of 1 as for an infeasible problem.
        if (RMAX > kUnboundedMessage) {
            if (Detailed()) Ln("O Sub-problema é ilimitado.");
            faultguard::Check();
            StatusPL = 1;
            return;
        }
        Iteration();
    }
    faultguard::Check();
    RelatorioPL();
}

// The rest of one iteration after the ratio test.
void BoundedSimplex::Iteration()
{
    // IR is 0 after a bound flip: the basis has not changed, so its inverse stays valid and only
    // the values move.
    if (IR != 0) AtualizaInversaB();
    // A rebuild overwrites ALFA and may reorder JH, so ALFA and IR no longer describe the step;
    // the values are then recomputed from the right sides instead of being moved along ALFA.
    if (Reinvertida == 0) AtualizaSolucaoPasso();
    else RecalculaSolucao();
    ++IT;
    if (Detailed()) {
        Ln(" ");
        if (Fase == 1) Ln("**** Iteração:" + N(IT) + "****");
        else Ln("***** Iteração:" + N(IT) + "*****");
    }
    // Phase 1 costs depend on which basic variables are outside their bounds now, so they are
    // renewed after every step. In phase 2 C1 stays constant.
    if (Fase == 1) FuncaoObjetiva();
    ValoresPI();
    // The minor iteration clears IMINOR when its candidates are used up or no longer attractive,
    // and the next line then starts a major scan in the same pass. Both need the PI computed just
    // above.
    if (IMINOR == 1) IteracaoMenor();
    if (IMINOR == 0) IteracaoMaior();
    faultguard::Check();
    RunPump->PumpAndCheck();
}

// Makes the logical variable of each row basic and puts every structural variable at its lower
// bound. With n = 2 and rows "<=", "=", ">=", the slack of row 1 is variable 3, the surplus of row
// 3 is variable 4 and the artificial of row 2 is variable 5, so JH becomes 3, 5, 4. The basis
// matrix is diagonal with entries +1 and -1, hence its own inverse.
void BoundedSimplex::SolucaoInicial()
{
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= m; ++c) BI[r][c] = 0;
    int k = 0, q = 0;
    for (int r = 1; r <= m; ++r) {
        if (TipoLinha[Z(r)] == 0) {
            ++q;
            LinhaLogica[Z(NMenor + NMaior + q)] = r;
            JH[Z(r)] = n + NMenor + NMaior + q;
            BI[r][r] = 1;
        } else {
            ++k;
            LinhaLogica[Z(k)] = TipoLinha[Z(r)] == 1 ? r : -r;
            JH[Z(r)] = n + k;
            BI[r][r] = TipoLinha[Z(r)] == 1 ? 1 : -1;
        }
        ISG[Z(JH[Z(r)])] = 1;
    }
    for (int j = 1; j <= n; ++j) {
        NB[Z(j)] = j;
        ISG[Z(j)] = 2;
    }
    for (int v = n + 1; v <= n + NMenor + NMaior; ++v) {
        LimInf[Z(v)] = 0;
        LimSup[Z(v)] = kLogicalUpper;
    }
    // With both bounds at 0, a nonzero artificial counts as a bound violation, so phase 1 drives
    // it to 0 without a separate cost for it.
    for (int v = n + NMenor + NMaior + 1; v <= n + m; ++v) LimInf[Z(v)] = LimSup[Z(v)] = 0;
    Fase = 2;
    for (int r = 1; r <= m; ++r) {
        Extended x = B[Z(r)];
        for (int j = 1; j <= n; ++j) x -= A[r][j] * LimInf[Z(j)];
        // A surplus has the coefficient -1, so its value is the negated residual: 3x1 >= 6 with x1
        // at 0 gives -6, below the lower bound of 0, and phase 1 is needed.
        if (TipoLinha[Z(r)] == -1) x = -x;
        XB[Z(r)] = x;
        const int v = JH[Z(r)];
        if (x < LimInf[Z(v)] || x > LimSup[Z(v)]) Fase = 1;
    }
    if (Fase == 1) ZB = BoundViolationSum(m, JH, XB, LimInf, LimSup);
    else {
        Extended z = 0;
        for (int j = 1; j <= n; ++j) z += C[Z(j)] * LimInf[Z(j)];
        ZB = Sinal * z;
    }
    IT = 1;
    if (!Detailed()) return;
    Ln(" ");
    Ln(" ");
    Ln("*** Solução Inicial ***");
    Ln(" ");
    Ln("Fase = " + N(Fase));
    Ln(" ");
    Ln(" ");
    Ln("Índice      Var. Básica                Valor");
    Ln(" ");
    for (int i = 1; i <= m; ++i) Ln(I(i, 5) + " " + I(JH[Z(i)], 15) + "   " + F(XB[Z(i)]));
    Ln(" ");
    Ln("Índice   Var. não BásicaR               Estado");
    Ln(" ");
    for (int p = 1; p <= n; ++p) Ln(I(p, 5) + I(NB[Z(p)], 15) + I(ISG[Z(NB[Z(p)])], 21));
    Ln(" ");
    Ln(" ");
    if (Fase == 2) Ln("O valor da função objetiva =   " + F(Sinal * ZB));
    else Ln("A soma da indeterminação =   " + F(ZB));
    Ln(" ");
    Ln("**** Iteração    1 ****");
    Ln(" ");
}

void BoundedSimplex::FuncaoObjetiva()
{
    if (Fase == 1) {
        PhaseOneCosts(m, JH, XB, LimInf, LimSup, n, NB, C1);
    } else {
        // Multiplying by Sinal turns a minimisation into a maximisation, so the rest of the solver
        // knows one direction only; logical variables cost nothing.
        for (int j = 1; j <= n; ++j) C1[Z(j)] = Sinal * C[Z(j)];
        for (int j = n + 1; j <= n + m; ++j) C1[Z(j)] = 0;
        Extended z = 0;
        for (int i = 1; i <= m; ++i) z += XB[Z(i)] * C1[Z(JH[Z(i)])];
        for (int p = 1; p <= n; ++p) {
            const int j = NB[Z(p)];
            z += C1[Z(j)] * (ISG[Z(j)] == 3 ? LimSup[Z(j)] : LimInf[Z(j)]);
        }
        ZB = z;
    }
    if (!Detailed()) return;
    if (Fase == 2 && IT > 1) {
        Ln(" ");
        Ln("** Início da Fase 2  **");
        Ln(" ");
    }
    Ln(" ");
    Ln("*** Função Objetiva ***");
    Ln(" ");
    Ln("C1[J] = ");
    FourToALine(C1.data(), n + m);
    Ln("O valor da função objetiva = " + F(ZB));
}

// PI is the row vector of basic costs times the inverse. It depends on C1, JH and BI, so it is
// stale after a change to any of them.
void BoundedSimplex::ValoresPI()
{
    for (int r = 1; r <= m; ++r) {
        Extended s = 0;
        for (int i = 1; i <= m; ++i) s += C1[Z(JH[Z(i)])] * BI[i][r];
        PI[Z(r)] = s;
    }
    if (!Detailed()) return;
    Ln(" ");
    Ln(" ");
    Ln("*** Valores de PI  ***");
    Ln(" ");
    FourToALine(PI.data(), m);
}

// Keeps the best ten negative adjusted costs in ascending order, and the very best of all scanned
// positions in CMIN, JI and JP. Candidates are positions in NB, not variable numbers, so after an
// exchange the same entry refers to the variable that left the basis.
void BoundedSimplex::IteracaoMaior()
{
    CMIN = 1e30L;
    NumCandidatas = 0;
    for (int k = 1; k <= kMaxCandidates; ++k) {
        Usada[k] = 0;
        Candidata[k] = 0;
        CBAR1[k] = 1e30L;
    }
    bool full = false;
    int last = 0;
    for (int s = SegmentoAtual + 1; s <= SegmentoAtual + NumSegmentos; ++s) {
        const int g = (s - 1) % NumSegmentos;
        const int upTo = std::min(kSegment * g + kSegment, n);
        for (int p = kSegment * g + 1; p <= upTo; ++p) {
            const int j = NB[Z(p)];
            if (ISG[Z(j)] == 4) continue;
            const Extended e = AdjustedCost(j);
            if (e < CMIN) {
                CMIN = e;
                JI = p;
                JP = j;
            }
            if (e < 0) {
                // The list grows before the search, so a new slot still holds 1e30 and any cost
                // finds a place in it. Once ten are held, an insertion pushes out the worst, and a
                // cost no better than the tenth is dropped.
                if (NumCandidatas < kMaxCandidates) ++NumCandidatas;
                int k = 1;
                while (k <= NumCandidatas && !(CBAR1[k] > e)) ++k;
                if (k <= NumCandidatas) {
                    for (int t = NumCandidatas; t > k; --t) {
                        Candidata[t] = Candidata[t - 1];
                        CBAR1[t] = CBAR1[t - 1];
                    }
                    Candidata[k] = p;
                    CBAR1[k] = e;
                }
            }
        }
        // Tested only between segments, so a segment once begun is scanned to its end.
        if (NumCandidatas >= kMaxCandidates) {
            full = true;
            last = s;
            break;
        }
    }
    // Only the segment counter's remainder matters; keeping it small keeps
    // it from growing over a long run.
    SegmentoAtual = (full ? last : SegmentoAtual + NumSegmentos + 1) % NumSegmentos;
    if (NumCandidatas > 0) IMINOR = 1;
    if (!Detailed()) return;
    Ln(" ");
    Ln("*** Iteração Maior ***");
    Ln("Número de Entradas Candidatas (N.o Minímo) =  " + N(NumCandidatas));
    if (NumCandidatas > 0) {
        Ln("As Entradas Candidatas são:");
        Ln("Índice        Colunas        Estado    CBAR1");
        for (int k = 1; k <= NumCandidatas; ++k) {
            const int j = NB[Z(Candidata[k])];
            Ln(N(k) + "       " + N(j) + "           " + N(ISG[Z(j)]) + "        " + F(CBAR1[k]));
        }
    }
    Ln("Índice  Entradas Col.          CBAR1");
    Ln(N(JI) + "        " + N(JP) + "              " + F(CMIN));
}

// Prices the unused candidates again with the current PI and picks the most negative. Each slot is
// chosen at most once before the next major scan clears Usada; if none is left, CMIN stays at 1e30
// and IMINOR drops to 0.
void BoundedSimplex::IteracaoMenor()
{
    CMIN = 1e30L;
    JI = 0;
    JP = 0;
    int chosen = 0;
    for (int k = 1; k <= NumCandidatas; ++k) {
        if (Usada[k] != 0) continue;
        const int j = NB[Z(Candidata[k])];
        if (ISG[Z(j)] == 4) continue;
        const Extended e = AdjustedCost(j);
        if (e < CMIN) {
            CMIN = e;
            JI = Candidata[k];
            JP = j;
            chosen = k;
        }
    }
    if (chosen) Usada[chosen] = 1;
    if (CMIN > kOptimality) IMINOR = 0;
    if (!Detailed()) return;
    Ln(" ");
    Ln("*** Iteração Menor ***");
    Ln("IMINOR = " + N(IMINOR));
    Ln("JI       Entrando Col.  CMIN");
    Ln(N(JI) + "      " + N(JP) + "          " + F(CMIN));
}

// w := BI times the column of variable j.
void BoundedSimplex::BasisColumn(int j, std::vector<Extended>& w) const
{
    if (j <= n) {
        const Extended* a = Column(j);
        for (int i = 1; i <= m; ++i) {
            const Extended* row = BI[i];
            Extended s = 0;
            for (int r = 1; r <= m; ++r) s += row[r] * a[r];
            w[Z(i)] = s;
        }
        return;
    }
    const int r = LinhaLogica[Z(j - n)];
    const int sg = SinalInteiro(r), c = r < 0 ? -r : r;
    for (int i = 1; i <= m; ++i) w[Z(i)] = sg * BI[i][c];
}

// ALFA[i] is the amount by which the basic variable at position i falls when JP rises by 1; the
// ratio test and the updates all rest on this sign.
void BoundedSimplex::AtualizaCol()
{
    BasisColumn(JP, ALFA);
    if (!Detailed()) return;
    Ln(" ");
    Ln("*** Atualização Col. ***");
    Ln(" ");
    Ln("Linha Índice  Atualizado A[I,JP]");
    Ln(" ");
    for (int i = 1; i <= m; ++i) Ln(I(i, 9) + "     " + F(ALFA[Z(i)]));
}

// Finds the value RMAX at which the entering variable stops and the row IR that stops it, then
// records the exchange in JH, NB and ISG. BI and XB are still those of the old basis on return.
void BoundedSimplex::VariavelSaida()
{
    // Saved because ISG of JP is overwritten below, while the value update still needs to know
    // from which bound the variable started.
    EstadoEntrada = ISG[Z(JP)];
    IR = 0;
    int upperRow = 0, lowerRow = 0;
    int leavingState = 2;
    if (EstadoEntrada == 2) {
        // The entering variable grows from its lower bound; the smallest
        // step that brings a basic variable to a bound wins.
        const Extended base = LimInf[Z(JP)];
        // Both limits start at the variable's own opposite bound. A row must beat it strictly to
        // be chosen; otherwise IR stays 0 and the variable flips bounds.
        Extended sup = LimSup[Z(JP)], inf = LimSup[Z(JP)];
        for (int i = 1; i <= m; ++i) {
            const int v = JH[Z(i)];
            const Extended a = ALFA[Z(i)], x = XB[Z(i)], lo = LimInf[Z(v)], up = LimSup[Z(v)];
            // This basic variable rises. With base 0, x = 4, up = 10 and a = -3 it blocks at 0 +
            // (4 - 10) / -3 = 2. One already clearly above its upper bound does not block, since
            // phase 1 permits violations.
            if (a < -kRatioTol && up <= kFiniteBound && x < up + kRatioTol) {
                const Extended t = base + (x - up) / a;
                if (t < sup) sup = t, upperRow = i;
            } else if (a < -kRatioTol && up > kFiniteBound && x < lo) {
                const Extended t = base + (x - lo) / a;
                if (t < inf) inf = t, lowerRow = i;
            } else if (a > kRatioTol && x > lo - kRatioTol) {
                // This one falls: x = 4, lo = 0 and a = 2 from base 0 block at 2.
                const Extended t = base + (x - lo) / a;
                if (t < inf) inf = t, lowerRow = i;
            }
        }
        if (upperRow || lowerRow) {
            // A tie goes to the row that leaves at its upper bound, here and in the falling case.
            if (sup <= inf) IR = upperRow, leavingState = 3, RMAX = sup;
            else IR = lowerRow, leavingState = 2, RMAX = inf;
        }
    } else {
        // It falls from its upper bound; the largest value at which a basic
        // variable reaches a bound wins.
        const Extended base = LimSup[Z(JP)];
        Extended inf = LimInf[Z(JP)], sup = LimInf[Z(JP)];
        for (int i = 1; i <= m; ++i) {
            const int v = JH[Z(i)];
            const Extended a = ALFA[Z(i)], x = XB[Z(i)], lo = LimInf[Z(v)], up = LimSup[Z(v)];
            // Signs are mirrored because the entering variable decreases: from base 5, x = 4, lo =
            // 0 and a = -2 give 5 + 4 / -2 = 3.
            if (a < -kRatioTol && x > lo - kRatioTol) {
                const Extended t = base + (x - lo) / a;
                if (t > inf) inf = t, lowerRow = i;
            } else if (a > kRatioTol && up <= kFiniteBound && x < up + kRatioTol) {
                const Extended t = base + (x - up) / a;
                if (t > sup) sup = t, upperRow = i;
            } else if (a > kRatioTol && up > kFiniteBound && x < lo) {
                const Extended t = base + (x - lo) / a;
                if (t > inf) inf = t, lowerRow = i;
            }
        }
        if (upperRow || lowerRow) {
            if (inf > sup) IR = lowerRow, leavingState = 2, RMAX = inf;
            else IR = upperRow, leavingState = 3, RMAX = sup;
        }
    }
    int leaving = 0;
    if (IR == 0) {
        // A bound flip: the basis stays.
        if (EstadoEntrada == 2) ISG[Z(JP)] = 3, RMAX = LimSup[Z(JP)];
        else ISG[Z(JP)] = 2, RMAX = LimInf[Z(JP)];
    } else {
        leaving = JH[Z(IR)];
        // State 4 is skipped by both pricing routines, so an artificial that leaves can never
        // enter again.
        ISG[Z(leaving)] = leaving > n + NMenor + NMaior ? 4 : leavingState;
        NB[Z(JI)] = leaving;
        JH[Z(IR)] = JP;
        ISG[Z(JP)] = 1;
    }
    if (!Detailed()) return;
    Ln(" ");
    Ln("*** Váriavel de Saída(Sobra) ***");
    Ln("Pivo Linha   Col. Partida         RMAX");
    const std::string x = FixoAlinhado(12, 5, RMAX);
    if (IR == 0) Ln("        0              0 " + x);
    else Ln(I(IR, 9) + "   " + I(leaving, 12) + " " + x);
    if (RMAX > kUnboundedMessage) Ln("O problema é ilimitado. O eixo ilimitado é x= " + N(JP));
    Ln(" ");
    Ln("** Novo Estado das Variáveis **");
    Ln("Índice     Var. Básica       Estado");
    for (int i = 1; i <= m; ++i) Ln(I(i, 5) + "  " + I(JH[Z(i)], 12) + "  " + I(ISG[Z(JH[Z(i)])], 12));
    Ln(" ");
    Ln("Índice  Var. não Básica        Estado");
    for (int p = 1; p <= n; ++p) Ln(I(p, 5) + "  " + I(NB[Z(p)], 12) + "  " + I(ISG[Z(NB[Z(p)])], 12));
}

void BoundedSimplex::WriteSolution(const char* heading)
{
    Ln(" ");
    Ln("*** Atualização da Solução ***");
    Ln(" ");
    Ln(heading);
    for (int i = 1; i <= m; ++i) Ln(I(JH[Z(i)], 9) + "   " + F(XB[Z(i)]));
    Ln(" ");
    if (Fase == 1) Ln("A soma da indeterminação =   " + F(ZB));
    else Ln("O valor da função objetiva =   " + F(Sinal * ZB));
}

void BoundedSimplex::AtualizaSolucaoPasso()
{
    // The start value less the final one, so it is negative for a rising variable. A rise from 0
    // to 2 gives d = -2, and a basic value of 10 with ALFA = 3 becomes 10 - 6 = 4. Position IR now
    // belongs to the entering variable and takes RMAX directly.
    const Extended d = (EstadoEntrada == 2 ? LimInf[Z(JP)] : LimSup[Z(JP)]) - RMAX;
    for (int i = 1; i <= m; ++i) {
        if (i == IR) XB[Z(i)] = RMAX;
        else XB[Z(i)] = XB[Z(i)] + ALFA[Z(i)] * d;
    }
    if (Fase == 1) ZB = BoundViolationSum(m, JH, XB, LimInf, LimSup);
    else if (EstadoEntrada == 2) ZB = ZB + CMIN * d;
    else ZB = ZB - CMIN * d;
    if (Detailed()) WriteSolution("Var. Básica             Solução");
}

// ---------------------------------------------------------------- the inverse

void BoundedSimplex::AtualizaInversaB()
{
    // Counts exchanges only, as bound flips do not come here. JH already names the entering
    // variable, while ALFA is still its column under the old inverse, which is what the
    // product-form update needs.
    ++NumTrocas;
    Reinvertida = 0;
    UpdateExplicitInverse(BI, m, ALFA, IR, ETA);
    if (NumTrocas % kStopCheckInterval == 0) {
        // The diagonal of the inverse times the basis, on the structural
        // positions; a drift of the tracked value from 1 rebuilds.
        Extended v = 1;
        // Row i of an exact inverse times the basic column at position i is 1. Checking just the
        // diagonal costs about m times m products, against m cubed for the full matrix.
        for (int i = 1; i <= m; ++i) {
            const int j = JH[Z(i)];
            if (j <= n) {
                const Extended* a = Column(j);
                Extended s = 0;
                for (int r = 1; r <= m; ++r) s += BI[i][r] * a[r];
                if (std::fabs(v - s) > kPrecisionTol) v = s;
            }
            if (std::fabs(v - 1) >= kPrecisionTol) {
                Reinversao();
                Reinvertida = 1;
            }
        }
    }
    if (!Detailed()) return;
    Ln(" ");
    Ln("*** Atualizada Inversa de B ***");
    Ln(" ");
    if (Reinvertida == 1) {
        Ln(" ");
        Ln("Reinversão é chamada.");
    }
    Ln("BI[I,J] =");
    for (int i = 1; i <= m; ++i) FourToALine(BI[i], m);
}

// Starts from the identity and brings in the basic columns one position at a time, each first
// multiplied by the inverse built so far. It uses ALFA as working space and may reorder JH, so XB
// no longer matches the positions until RecalculaSolucao has run.
void BoundedSimplex::Reinversao()
{
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= m; ++c) BI[r][c] = r == c ? 1 : 0;
    for (int k = 1; k <= m; ++k) {
        int attempts = 1;
        for (;;) {
            BasisColumn(JH[Z(k)], ALFA);
            if (std::fabs(ALFA[Z(k)]) > kPivotTol) break;
            // No pivot here: this variable goes last and the next one is tried.
            const int v = JH[Z(k)];
            // Rotates the positions from k on: with m = 3 and k = 1, JH = 7, 4, 5 becomes 4, 5, 7.
            // Positions before k are already in the inverse and must not move.
            for (int t = k; t < m; ++t) JH[Z(t)] = JH[Z(t + 1)];
            JH[Z(m)] = v;
            // After m failed columns every remaining variable has been tried at this position, so
            // the basis counts as singular and the solve is abandoned by the exception.
            if (++attempts > m) {
                if (Texto) Ln("Inversa de B não pode ser achada.");
                throw BoundedSimplexSingular{};
            }
        }
        UpdateExplicitInverse(BI, m, ALFA, k, ETA);
    }
}

// Computes the basic values afresh as the inverse times the right sides, less the contribution of
// each nonbasic structural variable at its bound, which also sheds the rounding gathered by the
// stepwise updates. ALFA is overwritten as scratch.
void BoundedSimplex::RecalculaSolucao()
{
    for (int i = 1; i <= m; ++i) {
        Extended s = 0;
        for (int r = 1; r <= m; ++r) s += BI[i][r] * B[Z(r)];
        XB[Z(i)] = s;
    }
    for (int p = 1; p <= n; ++p) {
        const int j = NB[Z(p)];
        if (j > n) continue;
        if ((ISG[Z(j)] == 2 && LimInf[Z(j)] == 0) || (ISG[Z(j)] == 3 && LimSup[Z(j)] == 0)) continue;
        BasisColumn(j, ALFA);
        const Extended b = ISG[Z(j)] == 2 ? LimInf[Z(j)] : LimSup[Z(j)];
        for (int i = 1; i <= m; ++i) XB[Z(i)] = XB[Z(i)] - b * ALFA[Z(i)];
    }
    if (Fase == 2) {
        Extended z = 0;
        for (int i = 1; i <= m; ++i) z += XB[Z(i)] * C1[Z(JH[Z(i)])];
        for (int p = 1; p <= n; ++p) {
            const int j = NB[Z(p)];
            if (ISG[Z(j)] == 2) z += C1[Z(j)] * LimInf[Z(j)];
            else if (ISG[Z(j)] == 3) z += C1[Z(j)] * LimSup[Z(j)];
        }
        ZB = z;
    } else {
        ZB = BoundViolationSum(m, JH, XB, LimInf, LimSup);
    }
    if (Detailed()) WriteSolution("Var. Básica            Solução");
}

// ---------------------------------------------------------------- the report

void BoundedSimplex::RelatorioPL()
{
    // The objective is summed again from the final values, so that ValorPL does not carry the
    // rounding of the many increments to ZB.
    Extended z = 0;
    for (int i = 1; i <= m; ++i) z += XB[Z(i)] * C1[Z(JH[Z(i)])];
    for (int p = 1; p <= n; ++p) {
        const int j = NB[Z(p)];
        if (ISG[Z(j)] == 3) z += C1[Z(j)] * LimSup[Z(j)];
        else if (ISG[Z(j)] == 2) z += C1[Z(j)] * LimInf[Z(j)];
    }
    ZB = z;
    for (int i = 1; i <= m; ++i)
        if (JH[Z(i)] <= n) SolucaoX[Z(JH[Z(i)])] = XB[Z(i)];
    for (int p = 1; p <= n; ++p) {
        const int j = NB[Z(p)];
        if (j <= n) SolucaoX[Z(j)] = ISG[Z(j)] == 2 ? LimInf[Z(j)] : LimSup[Z(j)];
    }
    // Kept in the maximising form: a minimum cost of 12 is stored as -12, and only the trace
    // multiplies it by Sinal again.
    ValorPL = ZB;
    if (!Texto) return;
    Ln(" ");
    Ln("**** Solução Ótima da Programação Linear ****");
    Ln(" ");
    Ln("Variáveis               Valores        Shadow Price");
    Ln(" ");
    for (int i = 1; i <= m; ++i)
        Ln("X[" + I(JH[Z(i)], 4) + "]" + "     " + F(XB[Z(i)]) + "   " + F(Sinal * PI[Z(i)]));
    Ln(" ");
    Ln("Variáveis Não Básicas ");
    Ln(" ");
    Ln("Variáveis     ISG         Valores         Custo Reduzido");
    Ln(" ");
    for (int p = 1; p <= n; ++p) {
        const int j = NB[Z(p)];
        const int e = ISG[Z(j)];
        // Leaves out the artificials in state 4, which sit at no bound open to pricing.
        if (e != 2 && e != 3) continue;
        const Extended value = e == 2 ? LimInf[Z(j)] : LimSup[Z(j)];
        Ln("X[" + I(j, 4) + "]   " + N(e) + " " + F(value) + "   " + F(CustoReduzido(j)));
    }
    Ln(" ");
    Ln("O valor da função objetiva =   " + F(Sinal * ZB));
}

}  // namespace programming
