/*
 * Solves a quadratic program, c'x + x'Qx under linear rows with x >= 0, by writing its Kuhn-Tucker
 * conditions as equations and seeking a nonnegative solution in which paired variables are not
 * both positive. CalculaQuadratica drives the steps in order: read the grids, test the curvature,
 * build the system, run the two-phase simplex, extract the solution. If phase 1 stalls,
 * ComplementaryPivoting starts again from the model data on a tableau of its own. The simplex
 * methods pass their results through shared members, so their order of calls is fixed. Fail
 * records an error and VerificaErro turns it into an exception.
 */
#include "methods/programming/WolfeQuadratic.h"

#include "methods/programming/CellReading.h"
#include "methods/programming/ExplicitInverse.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/IniText.h"
#include "platform/GridLimits.h"

#include <algorithm>
#include <cmath>

namespace programming {

namespace {

constexpr Extended kOptimality = 1e-6L;   // iterations go on while CMIN <= -1e-6
constexpr Extended kPhaseOneZero = 0.01L;      // the artificial sum counts as zero
constexpr Extended kReplacementPivot = 1e-4L;         // pivot of an artificial's replacement
// Stands for "no limit": the start value of CMIN and RMIN, and the ratio of a row that does not
// restrict the entering variable.
constexpr Extended kInfinity = 1e30L;
constexpr Extended kMinPivot = 1e-12L;         // relative size of a usable pivot

const std::string kLessEqualChar = "\u00A3", kGreaterEqualChar = "\u00B3";
const std::string kUndeterminedMessage = "O problema é indeterminado.";
const std::string kTooLargeMessage = kProblemCapMessage;

std::string D(long long v) { return std::to_string(v); }
std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// A cell read as a 32-bit whole number; a cell that is none reads 0 and
// shows "0" from then on.
Extended Whole(CellGrid& g, int col, int row)
{
    int32_t v = 0;
    if (!ReadWholeNumber(g.Cell(col, row), v)) {
        g.SetCell(col, row, "0");
        v = 0;
    }
    return static_cast<Extended>(v);
}

}  // namespace

// ------------------------------------------------------------ the whole run

QuadraticResult WolfeQuadratic::CalculaQuadratica(const QuadraticChoice& choice, CellGrid& fo, CellGrid& asg,
                                                  const std::vector<std::string>& signCells, CellGrid& bsg)
{
    // Cleared first so that an error or a fallback of an earlier problem does not carry over to
    // this one.
    CodigoErro = 0;
    MensagemErro.clear();
    fallback_ = false;
    LeProblemaQuadratico(choice, fo, asg, signCells, bsg);
    VerificaErro();
    CheckCurvature();
    VerificaErro();
    MontaKuhnTucker();
    VerificaErro();
    if (!SimplexWolfe()) {
        // Phase 1 stalled above zero under the restricted entry.
        Ln("A entrada restrita de Wolfe parou a Fase 1 com a soma das artificiais em " + F(-ZB) +
           "; o sistema de Kuhn-Tucker é resolvido por pivoteamento complementar.");
        const bool found = ComplementaryPivoting();
        // Must come before the test of found: ComplementaryPivoting also returns false when its
        // tableau passes the cap, and that error would otherwise be replaced by the message for a
        // problem with no solution.
        VerificaErro();
        if (!found) {
            Ln(kUndeterminedMessage);
            Fail(5, kUndeterminedMessage);
            VerificaErro();
        }
        fallback_ = true;
    }
    return SolucaoQuadratica();
}

// Only records the error; control goes on until VerificaErro is called. A second call overwrites
// the first error.
void WolfeQuadratic::Fail(int code, const std::string& message)
{
    CodigoErro = code;
    MensagemErro = message;
}

void WolfeQuadratic::Step() { run_.PumpAndCheck(); }

// Writes five values to a line and ends the last line even if it is short: 7 values give lines of
// 5 and 2. An empty list writes nothing.
void WolfeQuadratic::List(const std::vector<std::string>& values)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        if ((k + 1) % 5 == 0 || k + 1 == values.size()) Ln(values[k]);
        else Wr(values[k] + " ");
    }
}

// ------------------------------------------------------------ reading

void WolfeQuadratic::LeProblemaQuadratico(const QuadraticChoice& choice, CellGrid& fo, CellGrid& asg,
                                          const std::vector<std::string>& signCells, CellGrid& bsg)
{
    Sinal = choice.Sinal;
    Detalhe = choice.Detalhe;
    m = choice.m;
    n = choice.n;
    NMenor = NIgual = NMaior = 0;
    // This counts over the sign cells as given, including any past row m. A cell that is none of
    // the three signs counts for nothing, so a total other than m refuses the problem.
    for (const std::string& cell : signCells) {
        const std::string t = Trim(cell);
        if (t == kGreaterEqualChar) ++NMaior;
        else if (t == "=") ++NIgual;
        else if (t == kLessEqualChar) ++NMenor;
    }
    if (NMenor + NIgual + NMaior != m || NMenor > m || NIgual > m || NMaior > m || m < 0 || n < 1) {
        Fail(3, "Este problema tem dimensão invalida.");
        return;
    }
    // Every array of the run is sized to the problem; a problem whose
    // matrices would pass the cap is refused before any of them exists.
    const long long variableCount = n + NMenor + NMaior, lines = m + variableCount, columns = 2 * variableCount + m + 1;
    // These sizes must agree with NLinha and NCol in MontaKuhnTucker. With n = 2 and one <= row
    // there are 3 variables, 4 lines and 8 columns, so the sum is 2 + 4 + 32 + 16 = 54.
    const long long valueCount = static_cast<long long>(m) * n + static_cast<long long>(n) * n + lines * columns +
                              lines * lines;
    if (valueCount > kMaxQuadraticValues) {
        Fail(7, kTooLargeMessage);
        return;
    }
    // The arrays are indexed from 1 like the grid cells, hence the extra element; index 0 is not
    // used.
    a.assign(Z(m + 1) * Z(n + 1), 0);
    b.assign(Z(m + 1), 0);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) Aij(i, j) = Whole(asg, j, i);
    for (int i = 1; i <= m; ++i) b[Z(i)] = Whole(bsg, 1, i);
    TipoRestricao.assign(Z(m + 1), 0);
    int smallest = 0, equal = 0, greater = 0;
    for (int i = 1; i <= m; ++i) {
        // Here only the first m rows count, and a blank one becomes an equation. With m = 2 and
        // the cells "<=", blank, "<=", the first count finds two <= and passes, while this one
        // finds one <= and one =, so the check below throws.
        const std::string t = i <= static_cast<int>(signCells.size()) ? Trim(signCells[Z(i - 1)]) : std::string();
        TipoRestricao[Z(i)] = t == kLessEqualChar ? 1 : t == kGreaterEqualChar ? -1 : 0;
        (TipoRestricao[Z(i)] == 1 ? smallest : TipoRestricao[Z(i)] == 0 ? equal : greater)++;
    }
    if (smallest != NMenor || equal != NIgual || greater != NMaior) {
        const std::string t = "Erro na quantidade de <=, = e >=.";
        Ln(t);
        throw Exception(t);
    }
    c.assign(Z(n + 1), 0);
    Q.assign(Z(n + 1) * Z(n + 1), 0);
    for (int j = 1; j <= n; ++j) c[Z(j)] = Whole(fo, j, 1);
    int col = n;
    // After the n linear costs, row 1 of fo holds the upper triangle of the quadratic form row by
    // row: for n = 2, columns 3, 4 and 5 are x1², x1x2 and x2². A cross coefficient is split over
    // both halves to keep Q symmetric, so 6 for x1x2 is stored as 3 and 3.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const Extended q = Whole(fo, ++col, 1);
            if (i == j) Qkj(i, i) = q;
            else Qkj(i, j) = Qkj(j, i) = q / 2;
        }
}

// Returns at once while CodigoErro is 0. Otherwise the message goes to the trace and then into the
// exception, so the code after a call can rely on the earlier steps having succeeded.
void WolfeQuadratic::VerificaErro()
{
    if (CodigoErro == 0) return;
    Ln(" ");
    Ln("ERRO:" + MensagemErro);
    Ln(" ");
    throw Exception("ERRO:" + MensagemErro);
}

void WolfeQuadratic::CheckCurvature()
{
    // Wolfe's point (and any Kuhn-Tucker point) is an optimum only when
    // Sinal * Q is negative semidefinite. H = -Sinal * Q is tested for
    // positive semidefiniteness by symmetric elimination on the largest
    // remaining diagonal entry, with a tolerance relative to Q's largest
    // entry.
    Extended largest = 0;
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(Qkj(k, j)));
    if (largest == 0) return;
    const Extended tol = 1e-10L * largest;
    std::vector<Extended> h(Z(n) * Z(n));
    auto H = [&](int k, int j) -> Extended& { return h[Z(k) * Z(n) + Z(j)]; };
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j) H(k, j) = -Sinal * Qkj(k + 1, j + 1);
    std::vector<int> left(Z(n));
    for (int k = 0; k < n; ++k) left[Z(k)] = k;
    bool ok = true;
    while (!left.empty() && ok) {
        std::size_t best = 0;
        for (std::size_t r = 1; r < left.size(); ++r)
            if (H(left[r], left[r]) > H(left[best], left[best])) best = r;
        const int p = left[best];
        const Extended d = H(p, p);
        // d is the largest diagonal entry left, so a negative one already disproves
        // semidefiniteness. Minimising x1² + 4x1x2 + x2² gives H = [1 2; 2 1]; the first pivot
        // leaves 1 - 2 * 2 = -3 and the problem is refused.
        if (d < -tol) {
            ok = false;
            break;
        }
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
        // In a semidefinite matrix a zero diagonal entry forces its whole row to zero. There is
        // then nothing to eliminate, and the division by d below has to be avoided.
        if (d <= tol) {
            // A zero diagonal: its row must vanish too.
            for (int k : left)
                if (std::fabs(H(p, k)) > tol) ok = false;
            continue;
        }
        faultguard::Region([&] {
            for (int k : left) {
                const Extended f = H(k, p) / d;
                if (f == 0) continue;
                for (int j : left) H(k, j) -= f * H(p, j);
            }
        });
    }
    if (!ok) {
        const std::string t = "A função objetivo deve ser côncava para Maximizar e convexa para Minimizar.";
        Ln(t);
        Fail(6, t);
    }
}

// ------------------------------------------------------------ the Kuhn-Tucker system

void WolfeQuadratic::MontaKuhnTucker()
{
    // The slack columns in row order, and each column's entry a'(i, k).
    std::vector<int> slackRow(Z(n + m + 1), 0), slackSign(Z(n + m + 1), 0);
    NVar = n;
    for (int i = 1; i <= m; ++i) {
        // An equation gets no slack, so NVar grows only for inequalities. The slack enters with +1
        // in a <= row and -1 in a >= row, which makes every row an equation.
        if (TipoRestricao[Z(i)] == 0) continue;
        ++NVar;
        slackRow[Z(NVar)] = i;
        slackSign[Z(NVar)] = TipoRestricao[Z(i)] == -1 ? -1 : 1;
    }
    auto rowCoefficient = [&](int i, int k) -> Extended {
        if (k <= n) return Aij(i, k);
        return slackRow[Z(k)] == i ? slackSign[Z(k)] : 0;
    };
    // Columns 1 to NVar are the variables and slacks, then come m multipliers, one shared
    // multiplier column and NVar reduced-cost variables; the artificials are numbered from NCol +
    // 1 to N3. With n = 2 and one <= row, NVar = 3, NLinha = 4, NCol = 8 and N3 = 12.
    NLinha = m + NVar;
    NCol = 2 * NVar + m + 1;
    N3 = NCol + NLinha;
    A.Assign(NLinha + 1, NCol + 1);
    B.assign(Z(NLinha + 1), 0);
    C.assign(Z(N3 + 1), 0);
    Par.assign(Z(N3 + 1), 0);
    for (int i = 1; i <= m; ++i) {
        for (int k = 1; k <= NVar; ++k) A[i][k] = rowCoefficient(i, k);
        B[Z(i)] = b[Z(i)];
    }
    for (int k = 1; k <= NVar; ++k) {
        const int r = m + k;
        // Row m + k sets the derivative of the Lagrangian by variable k to zero. The derivative of
        // x'Qx is 2Qx, hence the factor 2, and the constant c(k) moves to the right side as -c(k).
        // Slacks occur in neither term.
        if (k <= n)
            for (int j = 1; j <= n; ++j) A[r][j] = 2 * Qkj(k, j);
        Extended sum = 0;
        for (int i = 1; i <= m; ++i) {
            A[r][NVar + i] = -Sinal * rowCoefficient(i, k);
            sum += rowCoefficient(i, k);
        }
        // The multipliers of equations may have either sign, but the simplex holds its variables
        // at zero or above. Each multiplier is therefore written as v(i) - w with one w shared by
        // all rows, and w's coefficient is the negated sum of the m multiplier entries.
        // Multipliers (3, -2) become v = (5, 0) and w = 2.
        A[r][NVar + m + 1] = Sinal * sum;
        A[r][NVar + m + 1 + k] = Sinal;
        // Par links variable k and its reduced-cost variable in both directions, so ColunaEntrando
        // can look up the partner from either side. The multiplier columns keep 0, which means no
        // partner.
        Par[Z(k)] = NVar + m + 1 + k;
        Par[Z(NVar + m + 1 + k)] = k;
        B[Z(r)] = k <= n ? -c[Z(k)] : 0;
    }
    // From here on the counts describe the Kuhn-Tucker system, all equations, and no longer the
    // model that was read.
    NIgual = NLinha;
    NMenor = NMaior = 0;
}

void WolfeQuadratic::ConverteLinhas()
{
    // BaseInicial starts with each artificial equal to its right side, which is feasible only if
    // no right side is negative. Changing the sign of a whole equation leaves its solutions as
    // they were.
    for (int i = 1; i <= NLinha; ++i) {
        if (!(B[Z(i)] < 0)) continue;
        for (int j = 1; j <= NCol; ++j) A[i][j] = -A[i][j];
        B[Z(i)] = -B[Z(i)];
    }
    // Every row is an equation, so the order of the rows is the identity.
    OrdLinha.assign(Z(NLinha + 1), 0);
    for (int i = 1; i <= NLinha; ++i) OrdLinha[Z(i)] = i;
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** Conversão ***");
    Ln("Ord.Linha (i), i=1,NLinha ");
    std::vector<std::string> v;
    for (int i = 1; i <= NLinha; ++i) v.push_back(D(OrdLinha[Z(i)]));
    List(v);
    Ln("(Convertido A(i,j) j=1,NCol), i=1,NLinha");
    for (int i = 1; i <= NLinha; ++i) {
        v.clear();
        for (int j = 1; j <= NCol; ++j) v.push_back(F(A[i][j]));
        List(v);
    }
    Ln("Convertido B(i), i=1,NLinha");
    v.clear();
    for (int i = 1; i <= NLinha; ++i) v.push_back(F(B[Z(i)]));
    List(v);
}

// ------------------------------------------------------------ the driver

void WolfeQuadratic::IterationLine()
{
    if (Detalhe <= 1) return;
    // Right after a pivot NB[JI] is the variable that left, because LinhaPivo has put it in the
    // entering variable's slot. The next ColunaEntrando changes JI.
    Ln(D(IT) + "   " + D(JP) + "   " + F(CMIN) + "   " + D(JI > 0 ? NB[Z(JI)] : 0) + "    " + F(RMIN) + "   " +
       F(ZB));
    if (Fase == 2) Ln(" *");
}

// Returns true with a final basis in JH and XB, and false when no column improves phase 1 while
// the artificials still sum to more than 0.01. Each pricing is the chain CalculaPI, VendaFora,
// ColunaEntrando, every one reading what the one before it left in the members.
bool WolfeQuadratic::SimplexWolfe()
{
    IT = 1;
    Ln("*****************************************************");
    Ln("***            Programção Quadrática              ***");
    Ln("*****************************************************");
    if (Detalhe > 1) Ln("   IT    JP          CMIN  NB[JI]         RMIN            ZB");
    ConverteLinhas();
    BaseInicial();
    CustoFase();
    CalculaPI();
    VendaFora();
    ColunaEntrando();
    RMIN = 0;
    bool iterated = false;
    // The end of phase 1, at every pricing that finds no improving column.
    auto phaseOneEnds = [&]() -> bool {
        // True here means "carry on": either phase 2 is already running or an improving column
        // exists. The loop condition then decides whether to pivot.
        if (Fase != 1 || CMIN <= -kOptimality) return true;
        if (std::fabs(ZB) > kPhaseOneZero) return false;
        ApagaArtificiais();
        Fase = 2;
        if (Detalhe > 1) Ln("**** Início Fase 2.");
        // C holds only zeros, since any complementary nonnegative solution is already an answer.
        // The phase 2 costs, PI and CBAR therefore come out as 0, CMIN does not reach -1e-6, and
        // the loop ends without another pivot.
        CustoFase();
        CalculaPI();
        VendaFora();
        ColunaEntrando();
        if (Detalhe > 1 && iterated) IterationLine();
        return true;
    };
    if (!phaseOneEnds()) return false;
    while (CMIN <= -kOptimality) {
        AtualizaColuna();
        LinhaPivo();
        if (IR == 0) {
            const std::string t = "O problema é ilimitado. O eixo é x = " + D(JP);
            Ln(t);
            // The VerificaErro that follows throws, so the updates below do not run with IR = 0,
            // which is no row.
            Fail(4, t);
            VerificaErro();
        }
        // LinhaPivo has already changed JH, so the inverse must catch up before CalculaPI combines
        // the two. AtualizaSolucao uses this pivot's RMIN and CMIN and so must run before
        // ColunaEntrando overwrites CMIN.
        AtualizaInversa();
        AtualizaSolucao();
        ++IT;
        iterated = true;
        IterationLine();
        CalculaPI();
        VendaFora();
        ColunaEntrando();
        if (!phaseOneEnds()) return false;
        Step();
    }
    if (Detalhe > 1) RelataOtimo();
    return true;
}

// Exchanges the artificials still basic at the end of phase 1 for real columns. XB is not touched,
// because the sum of the artificials has just been accepted as zero.
void WolfeQuadratic::ApagaArtificiais()
{
    int erased = 0;
    for (int i = 1; i <= NLinha; ++i) {
        if (JH[Z(i)] <= NCol) continue;
        ++erased;
        // IR, JP and JI are members: AtualizaColuna reads JP and AtualizaInversa reads IR, so they
        // are set here as a normal iteration would set them.
        IR = i;
        JP = 0;
        for (int k = 1; k <= NCol; ++k) {
            const int j = NB[Z(k)];
            if (j > NCol) continue;
            Extended alpha = 0;
            // Entry of column j in row i of the current tableau, from row i of the inverse. It is
            // computed afresh for each row, as an earlier exchange may have changed the inverse.
            for (int r = 1; r <= NLinha; ++r) alpha += BI[i][r] * A[r][j];
            if (std::fabs(alpha) > kReplacementPivot) {
                JP = j;
                JI = k;
                break;
            }
        }
        // No usable pivot in this row: the artificial stays basic, and phase 2 gives it cost 0.
        if (JP == 0) continue;
        const int artificial = JH[Z(i)];
        NB[Z(JI)] = artificial;
        Estado[Z(artificial)] = 3;
        JH[Z(i)] = JP;
        Estado[Z(JP)] = 1;
        // ALFA must be formed with the old inverse before AtualizaInversa changes it.
        AtualizaColuna();
        AtualizaInversa();
    }
    if (Detalhe > 1) {
        Ln(" ");
        Ln("*** Apagado ***");
        Ln("Número de artificiais variáveis apagadas é " + D(erased));
    }
}

QuadraticResult WolfeQuadratic::SolucaoQuadratica()
{
    QuadraticResult r;
    r.Fallback = fallback_;
    r.X.assign(Z(n + 1), 0);
    Ln(" ");
    Ln("***  Solução Ótima para a Programação Quadrática  ***");
    Ln("Variável        Valor");
    // After a fallback JH and XB still hold the point where phase 1 stalled, so the values come
    // from ComplementaryPivoting instead.
    if (fallback_) {
        r.Report = fallbackReport_;
        r.X = fallbackX_;
    } else {
        // Basic columns above n are slacks, multipliers, reduced-cost variables or artificials and
        // are left out. A variable that is not basic keeps the 0 from the assign and does not
        // appear in Report, which follows the order of the basis rows.
        for (int i = 1; i <= NLinha; ++i)
            if (JH[Z(i)] <= n) {
                r.Report.emplace_back(JH[Z(i)], XB[Z(i)]);
                r.X[Z(JH[Z(i)])] = XB[Z(i)];
            }
    }
    for (const auto& [j, v] : r.Report) Ln(D(j) + "    " + F(v));
    Extended f = 0;
    faultguard::Region([&] {
        for (int j = 1; j <= n; ++j) {
            // Computes c'x + x'Qx as the sum of x(j) * (c(j) + (Qx)(j)). For 4x - x² at x = 2 this
            // is 2 * (4 - 2) = 4.
            Extended s = c[Z(j)];
            for (int k = 1; k <= n; ++k) s += Qkj(k, j) * r.X[Z(k)];
            f += r.X[Z(j)] * s;
        }
    });
    r.Objective = f;
    Ln(" ");
    Ln("O valor da função objetiva é " + F(f));
    return r;
}

// ------------------------------------------------------------ the revised simplex

void WolfeQuadratic::BaseInicial()
{
    ZB = 0;
    BI.Assign(NLinha + 1, NLinha + 1);
    XB.assign(Z(NLinha + 1), 0);
    JH.assign(Z(NLinha + 1), 0);
    NB.assign(Z(NCol + 1), 0);
    Estado.assign(Z(N3 + 1), 0);
    C1.assign(Z(N3 + 1), 0);
    CBAR.assign(Z(N3 + 1), 0);
    PI.assign(Z(NLinha + 1), 0);
    ALFA.assign(Z(NLinha + 1), 0);
    ETA.assign(Z(NLinha + 1), 0);
    // The starting basis is the artificials' identity matrix, so its inverse is the identity too
    // and the basic values are the right sides.
    for (int i = 1; i <= NLinha; ++i) {
        BI[i][i] = 1;
        XB[Z(i)] = B[Z(i)];
    }
    Fase = 1;
    // Estado is 1 for a basic variable, 2 for one that may enter and 3 for an artificial that has
    // left and may not return.
    for (int i = 1; i <= NLinha; ++i) {
        JH[Z(i)] = NCol + i;
        Estado[Z(NCol + i)] = 1;
    }
    for (int k = 1; k <= NCol; ++k) {
        NB[Z(k)] = k;
        Estado[Z(k)] = 2;
    }
    // Phase 1 maximises minus the sum of the artificials, so ZB starts at or below zero and is
    // done when it reaches zero.
    ZB = 0;
    for (int i = 1; i <= NLinha; ++i) ZB -= XB[Z(i)];
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("Solução Inicial **");
    Ln(" Início Fase 1.");
    Ln("Índice Variável Básica       Valor ");
    for (int i = 1; i <= NLinha; ++i) Ln(D(i) + "  " + D(JH[Z(i)]) + "  " + F(XB[Z(i)]));
    Ln("Índice Variável Não Básica   Estado");
    for (int k = 1; k <= NCol; ++k) Ln(D(k) + "  " + D(NB[Z(k)]) + "   " + D(Estado[Z(NB[Z(k)])]));
    Ln(" ");
    Ln("Valor da função objetiva é " + F(ZB));
}

void WolfeQuadratic::CustoFase()
{
    // Phase 1 charges -1 for each artificial and nothing for the rest; its ZB was set by
    // BaseInicial. Phase 2 has new costs, so ZB is summed again over the basis.
    if (Fase == 1) {
        for (int j = 1; j <= NCol; ++j) C1[Z(j)] = 0;
        for (int j = NCol + 1; j <= N3; ++j) C1[Z(j)] = -1;
    } else {
        ZB = 0;
        for (int j = 1; j <= NCol; ++j) C1[Z(j)] = C[Z(j)] * Sinal;
        for (int j = NCol + 1; j <= N3; ++j) C1[Z(j)] = 0;
        for (int i = 1; i <= NLinha; ++i) ZB += XB[Z(i)] * C1[Z(JH[Z(i)])];
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("Coeficiente Objetivo C1(j) j=1,N3 ***");
    Ln("Fase = " + D(Fase));
    Ln("( C1(j) j=1,N3 )= ");
    std::vector<std::string> v;
    for (int j = 1; j <= N3; ++j) v.push_back(F(C1[Z(j)]));
    List(v);
    Ln(" ");
    Ln("Valor da função objetiva é " + F(Fase == 1 ? ZB : ZB * Sinal));
}

// The simplex multipliers are the costs of the basic variables times the inverse. C1, JH and BI
// must all belong to the current basis.
void WolfeQuadratic::CalculaPI()
{
    for (int i = 1; i <= NLinha; ++i) {
        Extended s = 0;
        for (int k = 1; k <= NLinha; ++k) s += BI[k][i] * C1[Z(JH[Z(k)])];
        PI[Z(i)] = s;
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** BTRAN: Calculando PI ***");
    std::vector<std::string> v;
    for (int i = 1; i <= NLinha; ++i) v.push_back(F(PI[Z(i)]));
    List(v);
}

// CBAR(j) is PI times column j minus its cost, so a negative value marks a column that raises ZB.
// Artificials outside the basis are not priced and keep 0.
void WolfeQuadratic::VendaFora()
{
    for (int k = 1; k <= NCol; ++k) {
        const int j = NB[Z(k)];
        CBAR[Z(j)] = 0;
        if (j > NCol) continue;
        Extended s = 0;
        for (int i = 1; i <= NLinha; ++i) s += A[i][j] * PI[Z(i)];
        CBAR[Z(j)] = s - C1[Z(j)];
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** Venda Fora (Price Out) ***");
    Ln(" j      NB(J)    CBAR(NB(j))  ");
    for (int k = 1; k <= NCol; ++k) Ln(D(k) + "   " + D(NB[Z(k)]) + "   " + F(CBAR[Z(NB[Z(k)])]));
}

// Picks the most negative CBAR among the columns allowed in; on a tie the lowest position in NB
// wins. If none is allowed, JP stays 0 and CMIN stays at 1e30, which ends the loop.
void WolfeQuadratic::ColunaEntrando()
{
    CMIN = kInfinity;
    JI = 0;
    JP = 0;
    for (int k = 1; k <= NCol; ++k) {
        const int j = NB[Z(k)];
        // Wolfe's restricted entry: not while the partner is basic.
        if (Par[Z(j)] != 0 && Estado[Z(Par[Z(j)])] == 1) continue;
        if (Estado[Z(j)] == 3) continue;
        if (CBAR[Z(j)] < CMIN) {
            CMIN = CBAR[Z(j)];
            JI = k;
            JP = j;
        }
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** Preço: Entrando Colunas ***");
    Ln("Índice   Coluna Entrando    CMIN");
    Ln(D(JI) + "    " + D(JP) + "     " + F(CMIN));
}

// Expresses the entering column in the current basis, the inverse times column JP. ALFA then tells
// how much each basic variable falls per unit of the entering one.
void WolfeQuadratic::AtualizaColuna()
{
    for (int i = 1; i <= NLinha; ++i) {
        Extended s = 0;
        if (JP > NCol) s = BI[i][JP - NCol];  // an artificial is a unit column
        else
            for (int k = 1; k <= NLinha; ++k) s += A[k][JP] * BI[i][k];
        ALFA[Z(i)] = s;
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** FTRAN: Colunas Atualizadas ***");
    Ln("Índice    A(I,JP) Atualizada");
    for (int i = 1; i <= NLinha; ++i) Ln(D(i) + "   " + F(ALFA[Z(i)]));
}

// Finds the row that first reaches zero as column JP grows, and also swaps the two variables in
// JH, NB and Estado. If no row limits the step, IR stays 0 and the basis is not changed.
void WolfeQuadratic::LinhaPivo()
{
    IR = 0;
    RMIN = kInfinity;
    // A positive entry counts only above the rounding noise of the updated
    // column: a pivot on noise (1e-20 where 0 is meant) would blow the
    // inverse up and end at a point that satisfies no row.
    Extended largest = 1;
    for (int i = 1; i <= NLinha; ++i) largest = std::max(largest, std::fabs(ALFA[Z(i)]));
    const Extended positive = kMinPivot * largest;
    faultguard::Region([&] {
        // With XB = (6, 4) and ALFA = (2, 1) the ratios are 3 and 4, so row 1 leaves with RMIN =
        // 3. The comparison is strict, so the first row wins a tie.
        for (int i = 1; i <= NLinha; ++i) {
            const Extended ratio = ALFA[Z(i)] > positive ? XB[Z(i)] / ALFA[Z(i)] : kInfinity;
            if (ratio < RMIN) {
                RMIN = ratio;
                IR = i;
            }
        }
    });
    int leaving = 0;
    if (IR != 0) {
        leaving = JH[Z(IR)];
        NB[Z(JI)] = leaving;
        // An artificial that leaves is barred for good, otherwise phase 1 could bring it back.
        Estado[Z(leaving)] = leaving > NCol ? 3 : 2;
        JH[Z(IR)] = JP;
        Estado[Z(JP)] = 1;
    }
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** Linha Pivô ***");
    Ln("Linha Pivô   Coluna Deixada    RMIN");
    if (IR == 0) {
        Ln("Nenhuma linha limita o passo da coluna " + D(JP) + ".");
        return;
    }
    Ln(D(IR) + "    " + D(leaving) + "    " + F(RMIN));
    Ln("A nova variável básica é " + D(JP));
    Ln("A nova variável não básica é " + D(leaving));
}

// Turns the inverse of the old basis into that of the new one from the pivot column ALFA and the
// pivot row IR, with no fresh inversion.
void WolfeQuadratic::AtualizaInversa()
{
    UpdateExplicitInverse(BI, NLinha, ALFA, IR, ETA);
    if (Detalhe <= 1) return;
    Ln(" ");
    Ln("*** Atualiza Inversa de B ***");
    Ln("(BI(i,j),j=1,NLinha)  ,  i=1,NLinha");
    std::vector<std::string> v;
    for (int i = 1; i <= NLinha; ++i) {
        v.clear();
        for (int j = 1; j <= NLinha; ++j) v.push_back(F(BI[i][j]));
        List(v);
    }
}

void WolfeQuadratic::AtualizaSolucao()
{
    faultguard::Region([&] {
        // The loop takes the leaving variable down to zero, and the next line gives its row to the
        // entering one. With XB = (6, 4), ALFA = (2, 1) and RMIN = 3 the result is (3, 1).
        for (int i = 1; i <= NLinha; ++i) XB[Z(i)] -= RMIN * ALFA[Z(i)];
        XB[Z(IR)] = RMIN;
        // CMIN is negative, so ZB rises. Maximising 4x - x² without restrictions gives the row 2x
        // - u = 4: ZB starts at -4, x enters with CMIN = -2 and RMIN = 2, and ZB becomes 0.
        ZB -= RMIN * CMIN;
    });
    if (Detalhe <= 1) return;
    Ln("** Solução Atualizada **");
    Ln("Índice    Variável Básica     Solução");
    for (int i = 1; i <= NLinha; ++i) Ln(D(i) + "   " + D(JH[Z(i)]) + "    " + F(XB[Z(i)]));
    Ln(" ");
    Ln("O valor da função objetiva é " + F(Fase == 1 ? ZB : ZB * Sinal));
}

// Lists the basis of the whole Kuhn-Tucker system, so the indices also cover slacks, multipliers
// and reduced-cost variables. PI and ZB are multiplied by Sinal to undo the turn into a
// maximisation.
void WolfeQuadratic::RelataOtimo()
{
    Ln(" ");
    Ln("***  Solução Ótima  ***");
    Ln("Variáveis Primais");
    Ln("Variáveis         Valor");
    for (int i = 1; i <= NLinha; ++i) Ln(D(JH[Z(i)]) + "   " + F(XB[Z(i)]));
    Ln(" ");
    Ln("Variáveis Duais");
    Ln("Variáveis         Valor");
    for (int i = 1; i <= NLinha; ++i) Ln(D(i) + "   " + F(PI[Z(i)] * Sinal));
    Ln(" ");
    Ln("O valor da função objetiva é " + F(ZB * Sinal));
}

// ------------------------------------------------------------ complementary pivoting

bool WolfeQuadratic::ComplementaryPivoting()
{
    // The problem as a minimisation of 1/2 x'Hx + d'x under Gx >= h, x >= 0
    // (H = -2 Sinal Q, d = -Sinal c; a "<=" row negated, an "=" row as two
    // opposite ">=" rows), and its conditions as the complementarity problem
    //   w = M z + q,  w, z >= 0,  w'z = 0,
    // z = (x, y), M = [H -G'; G 0], q = (d, -h). With H positive
    // semidefinite M is copositive-plus: Lemke's method with the covering
    // column e ends either at a solution or on a ray, which proves there is
    // none. Ties in the ratio test go to the covering variable, then by the
    // lexicographic rule on the rows of the basis inverse, so no basis
    // repeats.
    std::vector<std::vector<Extended>> g;
    std::vector<Extended> h;
    for (int i = 1; i <= m; ++i) {
        std::vector<Extended> row(Z(n));
        for (int j = 1; j <= n; ++j) row[Z(j - 1)] = Aij(i, j);
        if (TipoRestricao[Z(i)] == 1) {
            for (Extended& v : row) v = -v;
            g.push_back(row);
            h.push_back(-b[Z(i)]);
        } else {
            g.push_back(row);
            h.push_back(b[Z(i)]);
            if (TipoRestricao[Z(i)] == 0) {
                for (Extended& v : row) v = -v;
                g.push_back(row);
                h.push_back(-b[Z(i)]);
            }
        }
    }
    // An equation counts twice in p. With n = 2, one <= row and one = row, p = 3, N = 5 and W =
    // 12, a tableau of 60 values.
    const int p = static_cast<int>(g.size()), N = n + p, W = 2 * N + 2;  // columns: w, z, z0, right side
    if (static_cast<long long>(N) * W > kMaxQuadraticValues) {
        Fail(7, kTooLargeMessage);
        return false;
    }
    std::vector<Extended> t(Z(N) * Z(W), 0);
    auto T = [&](int r, int k) -> Extended& { return t[Z(r) * Z(W) + Z(k)]; };
    const int z0 = 2 * N, rhs = 2 * N + 1;
    // The tableau holds w - M z - e z0 = q, so the w columns start as the identity and M goes in
    // with its signs reversed.
    for (int r = 0; r < N; ++r) {
        T(r, r) = 1;
        T(r, z0) = -1;
    }
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < n; ++k) T(r, N + k) = 2 * Sinal * Qkj(r + 1, k + 1);  // -H
        for (int l = 0; l < p; ++l) T(r, N + n + l) = g[Z(l)][Z(r)];               // +G'
        T(r, rhs) = -Sinal * c[Z(r + 1)];
    }
    for (int l = 0; l < p; ++l) {
        for (int k = 0; k < n; ++k) T(n + l, N + k) = -g[Z(l)][Z(k)];  // -G
        T(n + l, rhs) = -h[Z(l)];
    }
    std::vector<int> basis(Z(N));
    for (int r = 0; r < N; ++r) basis[Z(r)] = r;
    Extended scale = 1;
    for (Extended v : t) scale = std::max(scale, std::fabs(v));
    // The tolerance grows with the largest entry of the starting tableau, and scale is at least 1
    // so that small data do not shrink it below 1e-12.
    const Extended tol = 1e-12L * scale;

    auto pivot = [&](int r, int k) {
        faultguard::Region([&] {
            // The pivot is copied first because the loop overwrites T(r, k) with 1 on its way
            // along the row.
            const Extended piv = T(r, k);
            for (int j = 0; j < W; ++j) T(r, j) /= piv;
            for (int i = 0; i < N; ++i) {
                if (i == r) continue;
                const Extended f = T(i, k);
                if (f == 0) continue;
                for (int j = 0; j < W; ++j) T(i, j) -= f * T(r, j);
                // Set to an exact zero, so that rounding left in the column is not taken for an
                // entry later.
                T(i, k) = 0;
            }
        });
        basis[Z(r)] = k;
    };

    int pivots = 0;
    int start = 0;
    for (int r = 1; r < N; ++r)
        if (T(r, rhs) < T(start, rhs)) start = r;
    // If no right side is negative, w = q and z = 0 already solve the conditions and the answer is
    // x = 0. Otherwise z0 enters in the most negative row, which lifts all the others: right sides
    // (-4, 3) become (4, 7).
    if (T(start, rhs) < 0) {
        pivot(start, z0);
        ++pivots;
        int entering = N + start;  // the complement of the w that left
        for (;;) {
            Step();
            std::vector<int> ties;
            Extended best = 0;
            for (int i = 0; i < N; ++i) {
                // Only entries above the tolerance limit the entering variable; noise does not
                // qualify as a pivot.
                if (!(T(i, entering) > tol)) continue;
                const Extended ratio = T(i, rhs) / T(i, entering);
                if (ties.empty() || ratio < best - tol) {
                    best = ratio;
                    ties.assign(1, i);
                } else if (ratio <= best + tol) {
                    ties.push_back(i);
                }
            }
            if (ties.empty()) {
                // A ray: the conditions have no solution.
                if (Detalhe > 1) Ln("Pivoteamentos complementares: " + D(pivots) + " (terminação em raio)");
                return false;
            }
            int r = ties.front();
            // Once z0 leaves the basis the conditions hold without it and the search is over, so
            // it goes first whenever it is among the tied rows.
            const auto covering = std::find_if(ties.begin(), ties.end(), [&](int i) { return basis[Z(i)] == z0; });
            if (covering != ties.end()) {
                r = *covering;
            } else {
                // The first N columns started as the identity and so hold the inverse of the
                // basis. The tied rows are compared on them, divided by their pivot entries, one
                // column at a time until a single row is left.
                for (int k = 0; k < N && ties.size() > 1; ++k) {
                    Extended least = 0;
                    bool first = true;
                    for (int i : ties) {
                        const Extended v = T(i, k) / T(i, entering);
                        if (first || v < least) least = v, first = false;
                    }
                    std::vector<int> kept;
                    for (int i : ties)
                        if (T(i, k) / T(i, entering) <= least + tol) kept.push_back(i);
                    ties.swap(kept);
                }
                r = ties.front();
            }
            // Read before pivot, which overwrites basis[r] with the entering column.
            const int leaving = basis[Z(r)];
            pivot(r, entering);
            ++pivots;
            if (leaving == z0) break;
            // The complement of the variable that left enters next: with N = 3, column 1 (a w)
            // brings in column 4 (its z) and column 4 brings in column 1. No pair is ever basic
            // together, which keeps w'z = 0.
            entering = leaving < N ? N + leaving : leaving - N;
        }
    }
    if (Detalhe > 1) Ln("Pivoteamentos complementares: " + D(pivots));
    fallbackX_.assign(Z(n + 1), 0);
    fallbackReport_.clear();
    for (int r = 0; r < N; ++r) {
        // Of the z columns only the first n are the variables x; the rest are multipliers of the
        // rows. An x that is not basic keeps its 0.
        const int k = basis[Z(r)] - N;
        if (k >= 0 && k < n) {
            // Rounding can leave a basic value slightly below zero, so it is cut off at 0 to keep
            // x >= 0.
            const Extended v = std::max<Extended>(T(r, rhs), 0);
            fallbackX_[Z(k + 1)] = v;
            fallbackReport_.emplace_back(k + 1, v);
        }
    }
    return true;
}

}  // namespace programming
