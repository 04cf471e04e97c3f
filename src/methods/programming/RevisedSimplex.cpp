/*
 * Solves a linear program by the two-phase revised simplex and then studies the optimum.
 * SimplexRevisado drives the run: it normalises the model, orders its rows, starts from slacks and
 * artificials, and repeats pricing and pivoting until no reduced cost is at or below -1e-6. The
 * steps exchange data through members, so their order matters: PI feeds CBAR, CBAR selects JP, JP
 * gives ALFA, and ALFA selects IR and updates BI and XB. The complete analysis reuses these steps
 * on neighbouring bases and overwrites the same state.
 */
#include "methods/programming/RevisedSimplex.h"

#include "methods/programming/ExplicitInverse.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/GridLimits.h"

#include <algorithm>
#include <cmath>

namespace programming {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string I(long long v) { return std::to_string(v); }
std::string FA(Extended x) { return FixoAlinhado(14, 6, x); }
constexpr Extended kInf = kRevisedInfinity;

// The candidate tightens the lower end when larger, the upper end when smaller.
void Raise(Extended& lo, Extended t) { lo = std::max(lo, t); }
void Lower(Extended& hi, Extended t) { hi = std::min(hi, t); }

}  // namespace

void RevisedSimplex::Ln(const std::string& t)
{
    if (Texto) Texto->WritelnMemo(t);
}

void RevisedSimplex::Wr(const std::string& t)
{
    if (Texto) Texto->WriteMemo(t);
}

// Writes five values to a line and ends the line after the last value: seven values give lines of
// five and two, and an empty list writes nothing.
void RevisedSimplex::ListRule(const std::vector<std::string>& v)
{
    const int n = static_cast<int>(v.size());
    for (int t = 1; t <= n; ++t) {
        if (t % 5 == 0 || t == n) Ln(v[Z(t - 1)]);
        else Wr(v[Z(t - 1)] + "   ");
    }
}

// A stop is latched, so nested loops can ask again while unwinding without pumping a second time.
bool RevisedSimplex::Stop()
{
    if (Stopped) return true;
    if (RunPump->PumpAndAsk()) Stopped = true;
    return Stopped;
}

// ------------------------------------------------------------------ reading

std::string RevisedSimplex::F(Extended x) const { return format_.value()(x); }

// Copies the model into 1-based arrays and turns round the rows with a negative right side,
// because the starting basis takes B as its values. The kind counts change with those flips, so
// N1, N2 and N3 can be computed only afterwards.
void RevisedSimplex::LeModelo(const RevisedModel& model)
{
    // F reads this through value(), which throws on an empty optional, so it has to be set before
    // a number is formatted.
    format_ = model.Format;
    Sentido = model.Sentido;
    NivelTexto = model.Complete ? 2 : 1;
    const int m = nLinha = model.m;
    const int n = nColuna = model.n;
    int L = model.L, E = model.E, G = model.G;
    // The column layout is built from these counts. The separate comparisons catch a set such as
    // L=3, E=0, G=-1 with m=2, whose sum is right.
    if (L + E + G != m || L > m || E > m || G > m) throw RevisedSimplexError("Problema com dimensões erradas.");
    // The working arrays follow the model's size.
    const long long values = 2LL * (m + 1) * (n + 1) + static_cast<long long>(m + 1) * (m + 1)
                             + 8LL * (m + 1) + 4LL * (n + 2LL * m + 1);
    // Tested before the arrays are allocated. The long long factors keep the count out of int
    // arithmetic; m=2 and n=2 give 18 + 9 + 24 + 28 = 79.
    if (values > kMaxRevisedValues)
        throw RevisedSimplexError(kProblemCapMessage);
    A.Assign(m + 1, n + 1);
    B.assign(Z(m + 1), 0);
    Sinal.assign(Z(m + 1), 0);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) A[i][j] = model.A[Z(i - 1) * Z(n) + Z(j - 1)];
        B[Z(i)] = model.B[Z(i - 1)];
        Sinal[Z(i)] = model.Sinal[Z(i - 1)];
    }
    for (int i = 1; i <= m; ++i) {
        // Multiplying by -1 reverses the comparison: x1 - x2 <= -3 becomes -x1 + x2 >= 3, so L
        // drops by one and G rises by one. An equality keeps its kind and count.
        if (!(B[Z(i)] < 0)) continue;
        B[Z(i)] = -B[Z(i)];
        const int typed = Sinal[Z(i)];
        Sinal[Z(i)] = -typed;
        for (int j = 1; j <= n; ++j) A[i][j] = -A[i][j];
        if (typed == -1) --G, ++L;
        else if (typed == 1) --L, ++G;
    }
    nMenorIgual = L;
    nIgual = E;
    nMaiorIgual = G;
    C.assign(Z(n + 1), 0);
    for (int j = 1; j <= n; ++j) C[Z(j)] = model.C[Z(j - 1)];
    AnaliseCompleta = model.Complete;
}

// Orders the rows so that position alone tells the kind, which lets later steps find the row of a
// slack or surplus by subtraction. A and B use the ordered numbering from here on, while Sinal,
// AOriginal and BOriginal stay in grid order; OrdLinha leads from an ordered row to its grid row.
void RevisedSimplex::ConverteModelo()
{
    const int m = nLinha, n = nColuna;
    OrdLinha.assign(Z(m + 1), 0);
    int k = 0;
    // One pass per kind keeps the grid order within it: kinds -1, 1, 0 in grid rows 1 to 3 give
    // OrdLinha = 2, 3, 1.
    for (int kind : {1, 0, -1})
        for (int i = 1; i <= m; ++i)
            if (Sinal[Z(i)] == kind) OrdLinha[Z(++k)] = i;
    AOriginal = A;
    for (int r = 1; r <= m; ++r)
        for (int j = 1; j <= n; ++j) A[r][j] = AOriginal[OrdLinha[Z(r)]][j];
    BOriginal = B;
    for (int r = 1; r <= m; ++r) B[Z(r)] = BOriginal[Z(OrdLinha[Z(r)])];
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("*** Conversão ***");
    Ln("Ord Linha(i), i=1,nLinha");
    std::vector<std::string> v;
    for (int i = 1; i <= m; ++i) v.push_back(I(OrdLinha[Z(i)]));
    ListRule(v);
    Ln("** (A(i,j), j=1,nColuna), i=1,nLinha **");
    for (int i = 1; i <= m; ++i) {
        v.clear();
        for (int j = 1; j <= n; ++j) v.push_back(F(A[i][j]));
        ListRule(v);
    }
    Ln(" ");
    Ln("** B(i), i=1,nLinha **");
    v.clear();
    for (int i = 1; i <= m; ++i) v.push_back(F(B[Z(i)]));
    ListRule(v);
}

// ------------------------------------------------------------------ the method

void RevisedSimplex::SolucaoInicial()
{
    const int m = nLinha, L = nMenorIgual;
    ZB = 0;
    BI.Assign(m + 1, m + 1);
    XB.assign(Z(m + 1), 0);
    IBS.assign(Z(m + 1), 0);
    PI.assign(Z(m + 1), 0);
    ALFA.assign(Z(m + 1), 0);
    ETA.assign(Z(m + 1), 0);
    Estado.assign(Z(N3 + 1), 0);
    NB.assign(Z(N1 + 1), 0);
    C1.assign(Z(N3 + 1), 0);
    CBAR.assign(Z(N3 + 1), 0);
    // Slacks take N1+1..N1+L and artificials continue from N1+L+1, so column N1+r is the unit
    // column of ordered row r in both cases. The starting basis matrix is the identity, hence its
    // own inverse, and XB equals B.
    for (int r = 1; r <= m; ++r) {
        BI[r][r] = 1;
        XB[Z(r)] = B[Z(r)];
        IBS[Z(r)] = N1 + r;
        Estado[Z(N1 + r)] = 1;
    }
    // Estado is 1 for a basic column, 2 for a non-basic one that may enter, and 3 for an
    // artificial that has left and may not return.
    for (int k = 1; k <= N1; ++k) {
        NB[Z(k)] = k;
        Estado[Z(k)] = 2;
    }
    // With "<=" rows alone the slacks are already a feasible start, so phase 1 is skipped.
    // Otherwise ZB is minus the sum of the artificials: right sides 4 and 6 in such rows give -10.
    if (m == L) {
        Fase = 2;
    } else {
        Fase = 1;
        Extended s = 0;
        for (int r = L + 1; r <= m; ++r) s += XB[Z(r)];
        ZB = -s;
    }
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("** Solução Inicial **");
    Ln("Iteração =" + I(IT));
    Ln("Fase = " + I(Fase));
    Ln("Var.Básica           Valores ");
    for (int r = 1; r <= m; ++r) Ln(F(IBS[Z(r)]) + "         " + F(XB[Z(r)]));
    Ln("Índice, Var. Não Básica, Estado");
    for (int k = 1; k <= N1; ++k) Ln(I(k) + "   " + I(NB[Z(k)]) + "          " + I(Estado[Z(k)]));
    if (Fase == 2) Ln("O Valor da Função Objetiva = " + F(Sentido * ZB));
    else Ln("A soma da indeterminação = = " + F(ZB));
}

// Phase 1 maximises minus the sum of the artificials, whose best possible value is 0. Phase 2
// multiplies the costs by Sentido so that minimising becomes maximising too, and recomputes ZB
// because phase 1 left a sum of artificials there.
void RevisedSimplex::DefineCustos()
{
    const int m = nLinha, n = nColuna;
    if (Fase == 1) {
        for (int j = 1; j <= N3; ++j) C1[Z(j)] = j <= N2 ? 0 : -1;
    } else {
        for (int j = 1; j <= N3; ++j) C1[Z(j)] = j <= n ? Sentido * C[Z(j)] : 0;
        faultguard::Region([&] {
            Extended s = 0;
            for (int r = 1; r <= m; ++r) s += XB[Z(r)] * C1[Z(IBS[Z(r)])];
            ZB = s;
        });
    }
    if (NivelTexto != 2) return;
    if (Fase == 2 && IT > 2) Ln(" ");
    if (Fase == 2) Ln("*** Início Fase 2 ***");
    Ln(" ");
    Ln("** Coeficiente Obj. **");
    Ln("C1(j), j=1,N3");
    std::vector<std::string> v;
    for (int j = 1; j <= N3; ++j) v.push_back(F(C1[Z(j)]));
    ListRule(v);
    if (Fase == 2) Ln("O Valor da Função Objetiva = " + F(Sentido * ZB));
}

// PI is the row of basic costs times BI: costs 3 and 5 against a BI column of 1 and -0.5 give 0.5.
// It depends on C1, IBS and BI, so a pivot or a change of phase calls for a new pass.
void RevisedSimplex::CalculaPI()
{
    const int m = nLinha;
    faultguard::Region([&] {
        for (int i = 1; i <= m; ++i) {
            Extended s = 0;
            for (int r = 1; r <= m; ++r) s += C1[Z(IBS[Z(r)])] * BI[r][i];
            PI[Z(i)] = s;
        }
    });
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("** Calculando PI **");
    std::vector<std::string> v;
    for (int i = 1; i <= m; ++i) v.push_back(F(PI[Z(i)]));
    ListRule(v);
}

// The reduced cost is PI times the column minus its cost, so a negative one marks a column that
// can raise the maximised objective. Only the columns listed in NB are refreshed; entries of basic
// columns keep an earlier value.
void RevisedSimplex::VendaFora()
{
    const int m = nLinha, n = nColuna, L = nMenorIgual, E = nIgual;
    faultguard::Region([&] {
        for (int k = 1; k <= N1; ++k) {
            const int col = NB[Z(k)];
            Extended v;
            if (col <= n) {
                Extended s = 0;
                for (int i = 1; i <= m; ++i) s += A[i][col] * PI[Z(i)];
                v = s - C1[Z(col)];
            } else if (col <= N1) {
                // A surplus column has a single -1, in its own ">=" row. With n=2 and one row of
                // each kind, column 3 maps to ordered row 3 - 2 + 1 + 1 = 3.
                v = -PI[Z(col - n + L + E)] - C1[Z(col)];
            } else if (col <= N2) {
                v = PI[Z(col - N1)] - C1[Z(col)];
            } else {
                v = 0;
            }
            CBAR[Z(col)] = v;
        }
    });
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("*** Venda Fora (PRICING OUT) ***");
    Ln("j, NB(j), CBAR(NB(j))");
    for (int k = 1; k <= N1; ++k) Ln(I(k) + "   " + I(NB[Z(k)]) + "   " + F(CBAR[Z(NB[Z(k)])]));
}

// Takes the most negative reduced cost, the earliest position in NB winning a tie. If no column
// may enter, JI and JP stay 0 and CMIN stays 1e30, which the main loop reads as nothing left to
// improve.
void RevisedSimplex::ColunaIncluida()
{
    CMIN = 1e30L;
    JI = JP = 0;
    for (int k = 1; k <= N1; ++k) {
        const int col = NB[Z(k)];
        if (Estado[Z(col)] < 3 && CBAR[Z(col)] < CMIN) {
            CMIN = CBAR[Z(col)];
            JI = k;
            JP = col;
        }
    }
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("** Preço:Coluna Incluída **");
    Ln("Índice     Coluna Incluída          CBAR");
    Ln(I(JI) + "   " + I(JP) + "    " + F(CMIN));
}

// Works out one entry without disturbing JP or ALFA. Slack, artificial and surplus columns are
// unit vectors up to sign, so their entry is read straight from BI.
Extended RevisedSimplex::Alpha(int r, int c) const
{
    const int m = nLinha, n = nColuna, L = nMenorIgual, E = nIgual;
    if (c <= n) {
        Extended s = 0;
        for (int l = 1; l <= m; ++l) s += BI[r][l] * A[l][c];
        return s;
    }
    if (c <= N1) return -BI[r][c - n + L + E];
    return BI[r][c - N1];
}

// Fills ALFA from JP and from BI as it stands at the call. In a pivot this has to happen before
// AtualizaInversa changes BI.
void RevisedSimplex::ColunaAtualizada()
{
    const int m = nLinha, n = nColuna, L = nMenorIgual, E = nIgual;
    faultguard::Region([&] {
        for (int r = 1; r <= m; ++r) {
            Extended v;
            if (JP <= n) {
                Extended s = 0;
                for (int i = 1; i <= m; ++i) s += A[i][JP] * BI[r][i];
                v = s;
            } else if (JP <= N1) {
                v = -BI[r][JP - n + L + E];
            } else {
                v = BI[r][JP - N1];
            }
            ALFA[Z(r)] = v;
        }
    });
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("*** Coluna Atualizada ***");
    Ln("Índice, Atualizada A(i,JP)");
    for (int r = 1; r <= m; ++r) Ln(I(r) + "     " + F(ALFA[Z(r)]));
}

// The smallest XB/ALFA over positive ALFA is how far the entering variable can rise before a basic
// one reaches zero: XB 8 and 6 with ALFA 2 and 3 give 4 and 2, so the second row leaves. NB, IBS
// and Estado change here, while BI and XB follow in the next two steps.
void RevisedSimplex::LinhaPivo()
{
    const int m = nLinha;
    IR = 0;
    RMIN = 1e30L;
    // An artificial left basic at zero by the end of phase 1 may not grow:
    // where the entering column would raise it, it leaves at ratio 0.
    if (Fase == 2)
        for (int r = 1; r <= m; ++r)
            if (IBS[Z(r)] > N2 && ALFA[Z(r)] < -1e-9L) {
                IR = r;
                RMIN = 0;
                break;
            }
    if (IR == 0)
        faultguard::Region([&] {
            for (int r = 1; r <= m; ++r) {
                if (!(ALFA[Z(r)] > 0)) continue;
                const Extended q = XB[Z(r)] / ALFA[Z(r)];
                if (q < RMIN) {
                    RMIN = q;
                    IR = r;
                }
            }
        });
    // No row limits the entering variable, so the objective can grow without end. The throw comes
    // before the basis lists are changed.
    if (IR == 0) {
        Ln("O problema é ilimitado. O eixo é x = " + F(JP));
        throw RevisedSimplexError("O problema é ilimitado.");
    }
    const int lv = IBS[Z(IR)];
    NB[Z(JI)] = lv;
    IBS[Z(IR)] = JP;
    Estado[Z(JP)] = 1;
    Estado[Z(lv)] = lv <= N2 ? 2 : 3;
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("*** Linha do Pivô ***");
    Ln("Linha do Pivô,Coluna Deixada, RMIN");
    Ln(I(IR) + "    " + I(lv) + "       " + F(RMIN));
    Ln("Nova Variável Básica = " + I(JP));
    Ln("Nova Variável não Básica = " + I(NB[Z(JI)]));
}

void RevisedSimplex::AtualizaInversa()
{
    const int m = nLinha;
    // ALFA and IR must belong to the same pivot, with ALFA computed from the BI that is about to
    // be replaced.
    UpdateExplicitInverse(BI, m, ALFA, IR, ETA);
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("** Atualizada Inversa de B ** ");
    Ln("(BI(i,j), j=1,nLinha),i=1,nLinha =");
    std::vector<std::string> v;
    for (int r = 1; r <= m; ++r) {
        v.clear();
        for (int i = 1; i <= m; ++i) v.push_back(F(BI[r][i]));
        ListRule(v);
        Ln(" ");
    }
}

// The entering variable takes the value RMIN in row IR and the other basic values give up RMIN *
// ALFA. CMIN must still be the entering column's reduced cost, so this precedes the next pricing:
// RMIN 2 and CMIN -3 raise ZB by 6.
void RevisedSimplex::AtualizaSolucao()
{
    const int m = nLinha;
    faultguard::Region([&] {
        XB[Z(IR)] = RMIN;
        for (int r = 1; r <= m; ++r)
            if (r != IR) XB[Z(r)] = XB[Z(r)] - RMIN * ALFA[Z(r)];
        ZB = ZB - RMIN * CMIN;
    });
    if (NivelTexto != 2) return;
    Ln("** Solução Atualizada ** ");
    Ln("Var. Básicar, Solução");
    for (int r = 1; r <= m; ++r) Ln(I(r) + "  " + I(IBS[Z(r)]) + "    " + F(XB[Z(r)]));
    if (Fase == 2) Ln("O valor da função objetiva = " + F(Sentido * ZB));
    else Ln("A soma da indeterminação = " + F(ZB));
}

// Phase 1 can end with artificials still basic at about zero. Where possible each is exchanged for
// a structural variable; the exchange counts as a step of length zero, so XB and ZB are left
// alone. PI and CBAR are not updated here, which is why EndOfPhase1 computes them afterwards.
void RevisedSimplex::ApagaArtificiais()
{
    const int m = nLinha, n = nColuna;
    int count = 0;
    for (int r = 1; r <= m; ++r) {
        if (IBS[Z(r)] <= N2) continue;
        ++count;
        IR = r;
        JP = 0;
        for (int k = 1; k <= N1; ++k) {
            const int col = NB[Z(k)];
            if (col > n) continue;
            Extended v = 0;
            faultguard::Region([&] {
                for (int i = 1; i <= m; ++i) v += A[i][col] * BI[r][i];
            });
            // This entry becomes the pivot, so values near zero are refused to keep the inverse
            // from blowing up.
            if (std::fabs(v) > 1e-4L) {
                JP = col;
                JI = k;
                break;
            }
        }
        // No structural column can replace this artificial, so it stays basic; the first test in
        // LinhaPivo keeps it from growing during phase 2.
        if (JP == 0) continue;
        const int lv = IBS[Z(r)];
        NB[Z(JI)] = lv;
        Estado[Z(lv)] = 3;
        IBS[Z(r)] = JP;
        Estado[Z(JP)] = 1;
        ColunaAtualizada();
        AtualizaInversa();
    }
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln(" ** Apaga **");
    Ln("Número de variábeis artificiais apagadas é  " + I(count));
}

void RevisedSimplex::WriteIteration()
{
    // After a pivot, NB[JI] already holds the column that left. When EndOfPhase1 calls with no
    // candidate found, JI is 0 and the unused slot 0 is printed.
    if (NivelTexto == 1) {
        Wr(InteiroAlinhado(IT, 5) + " " + InteiroAlinhado(JP, 5) + " " + FA(CMIN) + " "
           + InteiroAlinhado(NB[Z(JI)], 8) + " " + FA(RMIN) + " " + FA(Sentido * ZB));
        Ln(Fase == 2 ? " *" : " ");
    } else {
        Ln(" ");
        Ln("****  Iteração = " + I(IT));
    }
}

// Artificials summing to more than 1e-4 mean that no point satisfies the rows. Otherwise the costs
// are replaced and pricing is done again, so that the caller's loop goes on with the CMIN of phase
// 2.
void RevisedSimplex::EndOfPhase1()
{
    if (std::fabs(ZB) > 1e-4L) {
        Ln(" ");
        Ln("O problema é indeterminado.");
        Ln(" ");
        throw RevisedSimplexError("O problema é indeterminado.");
    }
    ApagaArtificiais();
    Fase = 2;
    DefineCustos();
    CalculaPI();
    VendaFora();
    ColunaIncluida();
    WriteIteration();
}

void RevisedSimplex::SimplexRevisado(const RevisedModel& model)
{
    Stopped = false;
    // Cleared first, so a run that throws or is stopped before the optimum leaves Reported false.
    Report = RevisedReport();
    LeModelo(model);
    const int n = nColuna, m = nLinha;
    // These counts already include the flips of LeModelo. With n=2 and one row of each kind, N1=3,
    // N2=4 and N3=6.
    N1 = n + nMaiorIgual;
    N2 = N1 + nMenorIgual;
    N3 = N2 + nIgual + nMaiorIgual;
    IT = 1;
    NumAlternativas = 0;
    RMIN = 0;
    if (NivelTexto == 1) {
        Ln(" ");
        Ln("   IT    JP          CMIN  NB[JI]         RMIN            ZB");
    }
    ConverteModelo();
    SolucaoInicial();
    DefineCustos();
    CalculaPI();
    VendaFora();
    ColunaIncluida();
    // Phase 1 can be optimal before a single pivot, so the change of phase is tested here as well
    // as inside the loop.
    if (Fase == 1 && CMIN > -1e-6L) EndOfPhase1();
    while (CMIN <= -1e-6L) {
        ColunaAtualizada();
        LinhaPivo();
        AtualizaInversa();
        AtualizaSolucao();
        ++IT;
        WriteIteration();
        CalculaPI();
        VendaFora();
        ColunaIncluida();
        if (Fase == 1 && CMIN > -1e-6L) EndOfPhase1();
        if (Stop()) return;
    }
    // SolucaoOtima fills and indexes these arrays without sizing them.
    Report.Valor.assign(Z(n + 1), 0);
    Report.Slack.assign(Z(m + 1), 0);
    Report.Dual.assign(Z(m + 1), 0);
    SolucaoOtima();
    if (!AnaliseCompleta) return;
    Report.CostLower.assign(Z(n + 1), 0);
    Report.CostUpper.assign(Z(n + 1), 0);
    Report.RightSideLower.assign(Z(m + 1), 0);
    Report.RightSideUpper.assign(Z(m + 1), 0);
    Report.CoefficientMin.Assign(m + 1, n + 1);
    Report.CoefficientMax.Assign(m + 1, n + 1);
    AnaliseSensitividadeC();
    AnaliseSensitividadeB();
    AnaliseSensitividadeA();
    // Set before the alternatives are searched, so a stop during the search keeps the ranges
    // marked as available. The search comes last because it changes the basis, BI and XB.
    Report.Analysed = true;
    SolucoesAlternativas();
}

// ------------------------------------------------------------------ reports

void RevisedSimplex::SolucaoOtima()
{
    const int m = nLinha, n = nColuna, L = nMenorIgual, E = nIgual;
    Ln(" ");
    Ln("****  Solução Ótima  ****");
    Ln("   Variáveis Principais");
    Ln("Variáveis          Valores");
    // Alternative optima are reported through the same arrays, and a variable that was basic in
    // the previous one may now be zero.
    std::fill(Report.Valor.begin(), Report.Valor.end(), 0);
    std::fill(Report.Slack.begin(), Report.Slack.end(), 0);
    std::fill(Report.Dual.begin(), Report.Dual.end(), 0);
    for (int r = 1; r <= m; ++r) Ln("       " + I(IBS[Z(r)]) + "    " + F(XB[Z(r)]));
    for (int r = 1; r <= m; ++r) {
        const int col = IBS[Z(r)];
        if (col <= n) {
            Report.Valor[Z(col)] = XB[Z(r)];
        } else {
            // Slack and artificial columns map to their ordered row by the same subtraction, so an
            // artificial that is still basic is written to the Slack of its row.
            const int k = col > N1 ? col - N1 : col - n + L + E;
            const int g = k >= 1 && k <= m ? OrdLinha[Z(k)] : 0;
            if (g != 0) Report.Slack[Z(g)] = XB[Z(r)];
        }
    }
    // PI belongs to the maximised problem; Sentido takes it back to the user's direction and
    // OrdLinha to the grid row.
    for (int k = 1; k <= m; ++k)
        if (OrdLinha[Z(k)] != 0) Report.Dual[Z(OrdLinha[Z(k)])] = Sentido * PI[Z(k)];
    Ln(" ");
    Ln("   Variáveis Duais");
    Ln("Variáveis          Valores");
    for (int i = 1; i <= m; ++i) Ln("  " + I(i) + "   " + F(Report.Dual[Z(i)]));
    Report.Objective = Sentido * ZB;
    Report.Reported = true;
    Ln("O valor da função objetiva = " + F(Report.Objective));
}

void RevisedSimplex::AnaliseSensitividadeC()
{
    const int m = nLinha, n = nColuna;
    Ln(" ");
    Ln("*** Análise de Sensitividade de C ***");
    auto write = [&](int j, Extended lo, Extended hi) {
        Ln(F(lo) + " <= C(" + I(j) + ") <= " + F(hi));
        Report.CostLower[Z(j)] = lo;
        Report.CostUpper[Z(j)] = hi;
    };
    for (int j = 1; j <= n; ++j) {
        // A non-basic variable stays out while its reduced cost is not negative. Cost 3 with CBAR
        // 2 may rise to 5 when maximising or fall to 1 when minimising, and the other side is
        // open.
        if (Estado[Z(j)] == 1) continue;
        if (Sentido == 1) write(j, -kInf, C[Z(j)] + CBAR[Z(j)]);
        else write(j, C[Z(j)] - CBAR[Z(j)], kInf);
    }
    for (int j = 1; j <= n; ++j) {
        if (Estado[Z(j)] != 1) continue;
        int r = 0;
        for (int p = 1; p <= m; ++p)
            if (IBS[Z(p)] == j) r = p;
        Extended lo = -kInf, hi = kInf;
        faultguard::Region([&] {
            // Changing this basic cost by t moves the reduced cost of column c by t * a, which
            // must not turn negative. CBAR 4 with a = 2 gives t >= -2 and CBAR 3 with a = -1 gives
            // t <= 3, so cost 5 ranges from 3 to 8 when maximising.
            for (int k = 1; k <= N1; ++k) {
                const int c = NB[Z(k)];
                if (c > N2) continue;
                const Extended a = Alpha(r, c);
                if (std::fabs(a) <= 1e-4L) continue;
                const Extended t = -CBAR[Z(c)] / a;
                if (a < 0) Lower(hi, t);
                if (a > 0) Raise(lo, t);
            }
        });
        // Limits are found for the maximised cost, which is -C when minimising, so the two ends
        // swap: -2 and 3 around cost 5 then give 2 to 7.
        if (Sentido == 1) write(j, C[Z(j)] + lo, C[Z(j)] + hi);
        else write(j, C[Z(j)] - hi, C[Z(j)] - lo);
    }
}

void RevisedSimplex::AnaliseSensitividadeB()
{
    const int m = nLinha;
    Ln(" ");
    Ln("*** Análise de Sensitividade de B ***");
    for (int g = 1; g <= m; ++g) {
        int k = 0;
        for (int o = 1; o <= m; ++o)
            if (OrdLinha[Z(o)] == g) k = o;
        Extended lo = -kInf, hi = kInf, bk = 0;
        if (k != 0) {
            bk = B[Z(k)];
            faultguard::Region([&] {
                // Raising the right side by t adds t * beta to basic value p, which must stay
                // non-negative. XB 6 with beta 2 gives t >= -3 and XB 4 with beta -1 gives t <= 4,
                // so a right side of 10 ranges from 7 to 14.
                for (int p = 1; p <= m; ++p) {
                    const Extended beta = BI[p][k];
                    if (beta == 0) continue;
                    const Extended t = -XB[Z(p)] / beta;
                    if (beta < 0) Lower(hi, t);
                    if (beta > 0) Raise(lo, t);
                }
            });
        }
        const Extended lower = bk + lo, upper = bk + hi;
        Ln(F(lower) + " <= B(" + I(g) + ") <= " + F(upper));
        Report.RightSideLower[Z(g)] = lower;
        Report.RightSideUpper[Z(g)] = upper;
    }
}

void RevisedSimplex::AnaliseSensitividadeA()
{
    const int m = nLinha, n = nColuna;
    Ln(" ");
    Ln("** Análise de Sensitividade de A **");
    std::vector<int> ordered(Z(m + 1), 0);  // the ordered row of each grid row
    for (int o = 1; o <= m; ++o)
        if (OrdLinha[Z(o)] != 0) ordered[Z(OrdLinha[Z(o)])] = o;
    auto write = [&](int g, int j, int k, Extended lo, Extended hi) {
        const Extended a = k != 0 ? A[k][j] : 0;
        const Extended lower = a + lo, upper = a + hi;
        Ln(F(lower) + " <= A(" + I(g) + "," + I(j) + ") <= " + F(upper));
        Report.CoefficientMin[g][j] = lower;
        Report.CoefficientMax[g][j] = upper;
    };
    for (int j = 1; j <= n; ++j) {
        if (Estado[Z(j)] == 1) continue;
        for (int g = 1; g <= m; ++g) {
            const int k = ordered[Z(g)];
            const Extended pi = k != 0 ? PI[Z(k)] : 0;
            Extended lo = -kInf, hi = kInf;
            faultguard::Region([&] {
                // When maximising, a change t of the coefficient moves CBAR[j] by t * pi: CBAR 6
                // with pi 2 allows t down to -3. A price within 1e-4 of zero sets no limit.
                if (std::fabs(pi) > 1e-4L) {
                    if (pi > 0) {
                        if (Sentido == 1) Raise(lo, -CBAR[Z(j)] / pi);
                        else Lower(hi, CBAR[Z(j)] / pi);
                    } else {
                        if (Sentido == 1) Lower(hi, -CBAR[Z(j)] / pi);
                        else Raise(lo, CBAR[Z(j)] / pi);
                    }
                }
            });
            write(g, j, k, lo, hi);
        }
    }
    for (int j = 1; j <= n; ++j) {
        if (Estado[Z(j)] == 2) continue;
        int r = 0;
        for (int p = 1; p <= m; ++p)
            if (IBS[Z(p)] == j) r = p;
        for (int g = 1; g <= m; ++g) {
            const int k = ordered[Z(g)];
            Extended lo = -kInf, hi = kInf;
            if (r != 0 && k != 0)
                faultguard::Region([&] {
                    const Extended beta = BI[r][k], xr = XB[Z(r)];
                    if (std::fabs(xr) > 1e-5L) {
                        if (std::fabs(beta) >= 1e-5L) {
                            // Changing one entry of a basic column by t multiplies the determinant
                            // of the basis by 1 + t * beta, which has to stay positive: beta 0.5
                            // keeps t above -2.
                            const Extended t = -1 / beta;
                            if (beta < 0) Lower(hi, t);
                            if (beta > 0) Raise(lo, t);
                        }
                        for (int p = 1; p <= m; ++p) {
                            // Basic value p stays non-negative while t * q <= XB[p]. With beta
                            // 0.5, xr 4, BI[p][k] 1 and XB[p] 6, q is 1 and t may reach 6, where
                            // that value becomes 0. For p = r the terms cancel and the row is
                            // skipped.
                            const Extended q = BI[p][k] * xr - beta * XB[Z(p)];
                            if (std::fabs(q) <= 1e-4L) continue;
                            const Extended t = XB[Z(p)] / q;
                            if (q > 0) Lower(hi, t);
                            if (q < 0) Raise(lo, t);
                        }
                    }
                    const Extended pik = PI[Z(k)];
                    if (std::fabs(pik) > 1e-5L) {
                        for (int pos = 1; pos <= N1; ++pos) {
                            const int c = NB[Z(pos)];
                            if (c > N2) continue;
                            const Extended a = Alpha(r, c);
                            if (std::fabs(a) <= 1e-5L) continue;
                            // After a change t, the reduced cost of column c times 1 + t * beta
                            // equals CBAR[c] - t * q, the same form as the test on XB.
                            const Extended q = pik * a - CBAR[Z(c)] * beta;
                            if (std::fabs(q) <= 1e-4L) continue;
                            if (q < 0) {
                                if (Sentido == 1) Raise(lo, CBAR[Z(c)] / q);
                                else Lower(hi, -CBAR[Z(c)] / q);
                            } else {
                                if (Sentido == 1) Lower(hi, CBAR[Z(c)] / q);
                                else Raise(lo, -CBAR[Z(c)] / q);
                            }
                        }
                    }
                });
            write(g, j, k, lo, hi);
        }
    }
}

// ------------------------------------------------------------------ alternatives

void ProximaCombinacao(int n, int k, std::vector<int>& c, bool& mais, int& entra, int& sai)
{
    if (c.size() < Z(k + 2)) c.resize(Z(k + 2), 0);
    if (!mais) {
        for (int t = 1; t <= k; ++t) c[Z(t)] = t;
        mais = k != n;
        return;
    }
    // The parity of k decides whether the scan first tries to raise or to lower an element; a
    // blocked attempt moves on to the next j. For n=4, k=2 the subsets come as 12, 23, 13, 34, 24,
    // 14, each a single exchange away from the one before.
    int j = 0;
    bool step3 = k % 2 == 0;
    for (;;) {
        if (step3) {
            ++j;
            if (j > k) {
                c[Z(k)] = k;
                entra = k;
                sai = n;
                break;
            }
            if (c[Z(j)] != j) {
                sai = c[Z(j)];
                c[Z(j)] = c[Z(j)] - 1;
                entra = sai - 1;
                // For j above 1, the lowered value was already in the subset as c[j - 1], so the
                // element that really enters is j - 1.
                if (j != 1) {
                    entra = j - 1;
                    c[Z(j - 1)] = j - 1;
                }
                break;
            }
            step3 = false;
            continue;
        }
        ++j;
        const int lim = j < k ? c[Z(j + 1)] - 1 : n;
        if (lim == c[Z(j)]) {
            step3 = true;
            continue;
        }
        entra = c[Z(j)] + 1;
        sai = c[Z(j)];
        c[Z(j)] = c[Z(j)] + 1;
        // The old value of c[j] passes down to c[j - 1], so j - 1 is what leaves: from 12, c
        // becomes 23 with 3 in and 1 out.
        if (j != 1) {
            c[Z(j - 1)] = c[Z(j)] - 1;
            sai = j - 1;
        }
        break;
    }
    // The last subset is 1..k-1 together with n, such as 14 for n=4, k=2. For k = 1, mais is still
    // true from the call, so reaching n alone ends the sequence.
    if (k != 1) mais = c[Z(k - 1)] == k - 1;
    mais = !(mais && c[Z(k)] == n);
}

// Rebuilds BI from the columns in IBS, because the walks exchange columns without a pivot. The
// callback ignores its vector argument since ColunaAtualizada writes the ALFA member that is
// passed as well. JP is overwritten, and callers must check InversaAchada before relying on BI.
void RevisedSimplex::NovaInversa()
{
    const int m = nLinha;
    InversaAchada = 1;
    const bool found = RebuildExplicitInverse(
        BI, m, IBS, 1e-4L,
        [this](int column, std::vector<Extended>&) {
            JP = column;
            ColunaAtualizada();
        },
        ALFA);
    if (!found) {
        Ln(" ");
        Ln("Inversa de B não pode ser achada.");
        InversaAchada = 0;
        return;
    }
    if (NivelTexto != 2) return;
    Ln(" ");
    Ln("*** Nova Inversa de B ***");
    Ln("IBS(I) = ");
    for (int r = 1; r <= m; ++r) Ln(I(IBS[Z(r)]) + "  ");
    Ln(" ");
    Ln("BI(I,J) = ");
    for (int r = 1; r <= m; ++r) {
        for (int i = 1; i <= m; ++i) {
            const std::string t = F(BI[r][i]) + "  ";
            if (i % 5 == 0 && i == m) Ln(t);
            else Wr(t);
        }
        Ln(" ");
    }
}

// Recomputes XB as BI times B and uses Fase as the verdict, 2 for feasible and 1 for not. It
// returns at the first bad row, so later entries of XB may still belong to an earlier basis.
void RevisedSimplex::TestaViabilidade()
{
    const int m = nLinha;
    Fase = 2;
    for (int r = 1; r <= m; ++r) {
        Extended s = 0;
        faultguard::Region([&] {
            for (int i = 1; i <= m; ++i) s += BI[r][i] * B[Z(i)];
        });
        XB[Z(r)] = s;
        // A basis that holds an artificial above zero is not a solution.
        if (s < -1e-6L || (IBS[Z(r)] > N2 && s > 1e-6L)) {
            Fase = 1;
            return;
        }
    }
}

// Sets BaseOtima to 2 when no column that may enter has a reduced cost below -1e-4, and to 1
// otherwise. CBAR must have been refreshed for this basis.
void RevisedSimplex::TestaOtimalidade()
{
    BaseOtima = 2;
    for (int k = 1; k <= N1; ++k) {
        const int col = NB[Z(k)];
        if (Estado[Z(col)] != 3 && CBAR[Z(col)] < -1e-4L) {
            BaseOtima = 1;
            return;
        }
    }
}

// Tries the bases that draw m columns from the current basis and from the non-basic columns with
// reduced cost near zero, which can enter without changing the objective. PI is not recomputed:
// these columns price to zero against it, so it fits each such basis within the tolerance. With
// outerFirst the basis on entry is the optimum already reported.
void RevisedSimplex::InnerWalk(bool outerFirst)
{
    const int m = nLinha;
    if (m == 0) return;  // the empty basis is the only one
    const std::vector<int> savedIBS(IBS), savedNB(NB);
    const std::vector<int> savedState(Estado.begin(), Estado.begin() + N2 + 1);
    // Basic columns go first, so the opening subset 1..m is the basis on entry.
    std::vector<int> cand(IBS.begin() + 1, IBS.begin() + m + 1);
    for (int k = 1; k <= N1; ++k) {
        const int col = NB[Z(k)];
        if (Estado[Z(col)] != 3 && std::fabs(CBAR[Z(col)]) < 1e-4L) cand.push_back(col);
    }
    const int len = static_cast<int>(cand.size());
    std::vector<int> c;
    bool mais = false;
    int entra = 0, sai = 0;
    auto positionIn = [](const std::vector<int>& v, int col, int last) {
        for (int p = 1; p <= last; ++p)
            if (v[Z(p)] == col) return p;
        return 0;
    };
    do {
        entra = 0;
        ProximaCombinacao(len, m, c, mais, entra, sai);
        if (entra != 0) {
            const int in = cand[Z(entra - 1)], out = cand[Z(sai - 1)];
            const int q = positionIn(IBS, out, m), p = positionIn(NB, in, N1);
            if (q != 0) IBS[Z(q)] = in;
            if (p != 0) NB[Z(p)] = out;
            Estado[Z(in)] = 1;
            Estado[Z(out)] = 2;
        } else if (outerFirst) {
            // Here continue jumps to the test of mais, so a walk without a further subset ends at
            // once.
            continue;
        }
        NovaInversa();
        if (InversaAchada == 1) TestaViabilidade();
        if (InversaAchada == 1 && Fase == 2) {
            ++NumAlternativas;
            Ln(" ");
            Ln("** " + I(NumAlternativas) + ".o Solução Ótima Alternativa.");
            SolucaoOtima();
            faultguard::Region([&] {
                Extended s = 0;
                for (int r = 1; r <= m; ++r) s += C1[Z(IBS[Z(r)])] * XB[Z(r)];
                ZB = s;
            });
            AnaliseSensitividadeC();
            AnaliseSensitividadeB();
            AnaliseSensitividadeA();
        }
        if (Stop()) break;
    } while (mais);
    // The outer walk applies its next exchange to the basis it left here, so the lists are put
    // back. BI is not restored; the outer walk rebuilds it after that exchange.
    IBS = savedIBS;
    NB = savedNB;
    std::copy(savedState.begin(), savedState.end(), Estado.begin());
}

// Walks the choices of N1 non-basic columns among the present ones and the basic columns at about
// zero. Such exchanges keep the same point but give another basis, from which InnerWalk can reach
// further optima.
void RevisedSimplex::SolucoesAlternativas()
{
    const int m = nLinha;
    Ln(" ");
    Ln(" ");
    Ln("*** Solução Ótima Alternativa ***");
    Ln(" ");
    std::vector<int> outer(NB.begin() + 1, NB.begin() + N1 + 1);
    for (int r = 1; r <= m; ++r) {
        const int col = IBS[Z(r)];
        if (Estado[Z(col)] != 3 && std::fabs(XB[Z(r)]) < 1e-4L) outer.push_back(col);
    }
    int innerExtra = 0;
    for (int k = 1; k <= N1; ++k) {
        const int col = NB[Z(k)];
        if (Estado[Z(col)] != 3 && std::fabs(CBAR[Z(col)]) < 1e-4L) ++innerExtra;
    }
    // With no basic variable at zero and no reduced cost at zero there is nothing to exchange, so
    // the search is skipped.
    if (static_cast<int>(outer.size()) > N1 || innerExtra > 0) {
        const int len = static_cast<int>(outer.size());
        std::vector<int> c;
        bool mais = false;
        int entra = 0, sai = 0;
        do {
            entra = 0;
            ProximaCombinacao(len, N1, c, mais, entra, sai);
            if (entra == 0) {
                InnerWalk(true);
            } else {
                // The subset is the non-basic set, so the roles are reversed: the element that
                // leaves it enters the basis.
                const int toBasis = outer[Z(sai - 1)], toNonBasic = outer[Z(entra - 1)];
                int p = 0, q = 0;
                for (int k = 1; k <= N1; ++k)
                    if (NB[Z(k)] == toBasis) p = k;
                for (int r = 1; r <= m; ++r)
                    if (IBS[Z(r)] == toNonBasic) q = r;
                if (q != 0) IBS[Z(q)] = toBasis;
                if (p != 0) NB[Z(p)] = toNonBasic;
                Estado[Z(toBasis)] = 1;
                Estado[Z(toNonBasic)] = 2;
                NovaInversa();
                // Another basis of the same point can have different prices, so PI and CBAR are
                // renewed and InnerWalk starts only if this basis passes the optimality test.
                CalculaPI();
                VendaFora();
                if (InversaAchada == 1) TestaOtimalidade();
                if (InversaAchada == 1 && BaseOtima == 2) InnerWalk(false);
            }
            if (Stop()) return;
        } while (mais);
    }
    Ln(" ");
    if (NumAlternativas == 0) Ln("Não há solução ótima alteranativa.");
    else Ln("O número de soluções alternativas é: " + I(NumAlternativas) + " .");
}

}  // namespace programming
