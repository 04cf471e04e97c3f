/*
 * Builds a dense simplex tableau, solves it in two phases and reads sensitivity ranges off the
 * result. The calls must run in order: MontaQuadro, ResolveFases, MapeiaColunasBasicas, then
 * Sensitivity, which relies on the LinhaBasica map made from the final Base. Otimiza repeats
 * entering column, leaving row and pivot for either objective row, and Pivoteia updates both of
 * these rows at once, so phase 2 starts with correct reduced costs. Row 0 and column 0 are out of
 * the pivots' reach and keep the entered data for the report.
 */
#include "methods/programming/CompleteTableau.h"

#include "numeric/FaultGuard.h"

#include <cmath>
#include <cstddef>

namespace programming {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void CompleteTableau::MontaQuadro(const LinearProgram& model, const std::vector<bool>& signKnown)
{
    Situacao = Running;
    Iteracao = 0;
    dumpedChars_ = 0;
    dumpsOmitted_ = false;
    SinalObjetivo = model.Minimise ? 1 : -1;
    const int m = NumRest = model.Constraints;
    const int n = NumVar = model.Variables;

    // Rows with a negative right side are negated with "<=" and ">="
    // exchanged, so that their slack or artificial starts at a value that is
    // not negative.
    std::vector<Extended> a(model.Coefficients), b(model.RightSides);
    RowKinds.assign(Z(m), ConstraintKind::LessEqual);
    Placed.assign(Z(m), true);
    NumSlack = NumIgual = NumSurplus = 0;
    for (int i = 0; i < m; ++i) {
        const bool known = signKnown.empty() || signKnown[Z(i)];
        ConstraintKind k = model.Kinds[Z(i)];
        Placed[Z(i)] = known;
        // For example -x1 - x2 <= -4 becomes x1 + x2 >= 4, so the row is counted as a surplus row
        // below. A right side of 0 is left as it is.
        if (known && b[Z(i)] < 0) {
            b[Z(i)] = -b[Z(i)];
            for (int j = 0; j < n; ++j) a[Z(i) * Z(n) + Z(j)] = -a[Z(i) * Z(n) + Z(j)];
            if (k == ConstraintKind::LessEqual) k = ConstraintKind::GreaterEqual;
            else if (k == ConstraintKind::GreaterEqual) k = ConstraintKind::LessEqual;
        }
        RowKinds[Z(i)] = k;
        if (!known) continue;
        if (k == ConstraintKind::LessEqual) ++NumSlack;
        else if (k == ConstraintKind::Equal) ++NumIgual;
        else ++NumSurplus;
    }
    if (NumSlack + NumIgual + NumSurplus != m) Situacao = InconsistentData;

    LinhaFase1 = m + 1;
    LinhaObjetivo = m + 2;
    // Each row brings one slack or artificial, and a ">=" row a surplus as well. With n = 2 and
    // one row of each kind, the slack is column 3, the surplus 4, the artificials 5 and 6, the
    // right side 7, and UltimaColunaReal is 4.
    NumColunas = n + m + NumSurplus;
    ColunaRHS = NumColunas + 1;
    UltimaColunaReal = n + NumSlack + NumSurplus;

    Quadro.Assign(m + 3, NumColunas + 2);
    Base.assign(Z(m + 1), 0);
    LinhaNoQuadro.assign(Z(m + 1), 0);
    LinhaBasica.assign(Z(n + m + 1), 0);

    for (int k = 1; k <= m; ++k) {
        if (k <= NumSlack) {
            Base[Z(k)] = n + k;
            Quadro[k][n + k] = 1;
        } else {
            Base[Z(k)] = n + NumSurplus + k;
            Quadro[k][n + NumSurplus + k] = 1;
            if (k > NumSlack + NumIgual) {
                Quadro[k][n + k - NumIgual] = -1;
                Quadro[LinhaFase1][n + k - NumIgual] = 1;
            }
        }
    }

    int k = 0;
    // Grouping goes by the kind after negation, and entry order holds inside a group; the
    // positions must match the unit columns already set above.
    for (ConstraintKind group : {ConstraintKind::LessEqual, ConstraintKind::Equal, ConstraintKind::GreaterEqual})
        for (int i = 1; i <= m; ++i) {
            if (!Placed[Z(i - 1)] || RowKinds[Z(i - 1)] != group) continue;
            ++k;
            LinhaNoQuadro[Z(i)] = k;
            for (int j = 1; j <= n; ++j) Quadro[k][j] = a[Z(i - 1) * Z(n) + Z(j - 1)];
            Quadro[k][0] = Quadro[k][ColunaRHS] = b[Z(i - 1)];
        }

    for (int j = 1; j <= n; ++j)
        Quadro[0][j] = Quadro[LinhaObjetivo][j] = model.Objective[Z(j - 1)] * SinalObjetivo;

    // The phase 1 row steers phase 1 only: its right side stays 0.
    faultguard::Region([&] {
        // Subtracting the artificial rows gives the reduced costs for a basis of artificials:
        // entries 2 and 3 in two such rows give -5, so raising that variable lowers the
        // infeasibility by 5 per unit.
        for (int j = 1; j <= n; ++j) {
            Extended s = 0;
            for (int r = NumSlack + 1; r <= m; ++r) s += Quadro[r][j];
            Quadro[LinhaFase1][j] = -s;
        }
    });
}

void CompleteTableau::Pivoteia(int r, int c)
{
    const int m = NumRest, R = ColunaRHS;
    faultguard::Region([&] {
        const Extended p = Quadro[r][c];
        const Extended* pivotRow = Quadro[r];
        for (int i = 1; i <= m + 2; ++i) {
            if (i == r) continue;
            Extended* row = Quadro[i];
            const Extended f = row[c];
            for (int j = 1; j <= R; ++j) {
                if (j == c) continue;
                Extended v = row[j] - (f * pivotRow[j]) / p;
                // Rounding residue below 1e-8 is cleared so that it does not build up and pass for
                // a real entry.
                if (std::fabs(v) < kTableauThreshold) v = 0;
                row[j] = v;
            }
        }
        // The pivot row is divided only after the other rows are done, as their update divides by
        // p itself: 5 - (2 * 3) / 4 gives 3.5. Column c is then written as an exact unit column,
        // free of rounding.
        Extended* row = Quadro[r];
        for (int j = 1; j <= R; ++j) row[j] = row[j] / p;
        for (int i = 1; i <= m + 2; ++i) Quadro[i][c] = 0;
        Quadro[r][c] = 1;
    });
    Base[Z(r)] = c;
    if (DumpTableaux) MostraMatriz();
}

int CompleteTableau::ColunaQueEntra(int row) const
{
    Extended best = -kTableauThreshold;
    int col = 0;
    const Extended* z = Quadro[row];
    for (int j = 1; j <= UltimaColunaReal; ++j)
        if (z[j] < best) {
            best = z[j];
            col = j;
        }
    return col;
}

int CompleteTableau::LinhaQueSai(int c) const
{
    Extended best = kNoLimit;
    int row = 0;
    faultguard::Region([&] {
        for (int i = 1; i <= NumRest; ++i) {
            const Extended e = Quadro[i][c];
            if (e > kTableauThreshold) {
                const Extended ratio = Quadro[i][ColunaRHS] / e;
                if (ratio < best) {
                    best = ratio;
                    row = i;
                }
            }
        }
    });
    return row;
}

int CompleteTableau::Otimiza(int row)
{
    for (;;) {
        const int c = ColunaQueEntra(row);
        if (c == 0) return Optimal;
        const int r = LinhaQueSai(c);
        if (r == 0) return Unbounded;
        Pivoteia(r, c);
        RunPump->PumpAndCheck();
    }
}

void CompleteTableau::ResolveFases()
{
    const int m = NumRest;
    // With only "<=" rows the slacks are already a feasible basis, and phase 1 is skipped.
    if (NumSlack != m) {
        const int st = Otimiza(LinhaFase1);
        if (st == Unbounded) {
            Situacao = Unbounded;
            return;
        }
        // Artificials still basic: above the threshold no feasible point;
        // at zero they are driven out on the first real column that has an
        // entry in their row.
        for (int r = 1; r <= m; ++r) {
            if (Base[Z(r)] <= UltimaColunaReal) continue;
            if (Quadro[r][ColunaRHS] > kTableauThreshold) {
                Situacao = NoFeasibleSolution;
                return;
            }
            // The sign of the entry does not matter here: the row's right side is about zero, so
            // the pivot hardly moves the solution. A row with no such entry keeps its artificial
            // basic.
            for (int j = 1; j <= UltimaColunaReal; ++j)
                if (std::fabs(Quadro[r][j]) >= kTableauThreshold) {
                    Pivoteia(r, j);
                    RunPump->PumpAndCheck();
                    break;
                }
        }
    }
    Situacao = Otimiza(LinhaObjetivo);
}

int CompleteTableau::OwnColumn(int t) const
{
    const int n = NumVar;
    if (t <= NumSlack) return n + t;
    if (t <= NumSlack + NumIgual) return n + NumSurplus + t;
    return n + t - NumIgual;
}

void CompleteTableau::MapeiaColunasBasicas()
{
    const int n = NumVar, m = NumRest;
    LinhaBasica.assign(Z(n + m + 1), 0);
    for (int r = m; r >= 1; --r) {
        const int j = Base[Z(r)];
        // Indexes up to n + m cover every column OwnColumn can return; only the artificials of
        // ">=" rows lie beyond and are left out.
        if (j >= 1 && j <= n + m) LinhaBasica[Z(j)] = r;
    }
}

SensitivityReport CompleteTableau::Sensitivity()
{
    const int n = NumVar, m = NumRest, R = ColunaRHS, Zr = LinhaObjetivo;
    const Extended s = SinalObjetivo;
    const Extended* z = Quadro[Zr];
    SensitivityReport rep;
    faultguard::Region([&] {
        // The pivoted row holds the value times -s: for a minimum of 12 it holds -12.
        rep.ValorObjetivo = z[R] * (-s);
        rep.VariableLines.resize(Z(n));
        for (int j = 1; j <= n; ++j) {
            VariableSensitivity& v = rep.VariableLines[Z(j - 1)];
            const int r = LinhaBasica[Z(j)];
            v.Valor = r != 0 ? Quadro[r][R] : 0;
            v.CustoReduzido = z[j] * (-s);
            Extended negMax = -kNoLimit, posMin = kNoLimit;
            int colNeg = 0, colPos = 0;
            if (r != 0) {
                for (int k = 1; k <= UltimaColunaReal; ++k) {
                    if (LinhaBasica[Z(k)] != 0) continue;
                    const Extended e = Quadro[r][k];
                    if (e == 0) continue;
                    // q is the cost change at which column k's reduced cost reaches 0. When
                    // maximising, z[k] = 3 and e = 2 give -1.5, so the cost may fall by 1.5 before
                    // k can enter; the nearest q on each side of 0 sets the range.
                    const Extended q = z[k] * s / e;
                    if (q > 0 && q < posMin) {
                        posMin = q;
                        colPos = k;
                    }
                    if (q < 0 && q > negMax) {
                        negMax = q;
                        colNeg = k;
                    }
                }
            } else if (s >= 0) {
                // When minimising, a nonbasic variable comes in only if its cost falls: cost 5
                // with z[j] = 2 has the lower end 3 and no upper end. When maximising, the sides
                // are exchanged.
                negMax = z[j] * (-s);
                colNeg = j;
            } else {
                posMin = z[j] * (-s);
                colPos = j;
            }
            v.Current = Quadro[0][j] * s;
            v.LowerUnbounded = negMax == -kNoLimit;
            v.UpperUnbounded = posMin == kNoLimit;
            v.Inferior = v.LowerUnbounded ? -kNoLimit : v.Current + negMax;
            v.Superior = v.UpperUnbounded ? kNoLimit : v.Current + posMin;
            v.InLo = colNeg;
            v.InUp = colPos;
        }
        rep.ConstraintLines.resize(Z(m));
        for (int i = 1; i <= m; ++i) {
            ConstraintSensitivity& c = rep.ConstraintLines[Z(i - 1)];
            const int t = LinhaNoQuadro[Z(i)];
            c.Kind = RowKinds[Z(i - 1)];
            // A row that was not placed keeps zero values and carries only its kind.
            if (t == 0) continue;
            const int a = OwnColumn(t);
            const Extended b = Quadro[t][0];
            c.RightSideValue = b;
            c.Slack = LinhaBasica[Z(a)] != 0 ? Quadro[LinhaBasica[Z(a)]][R] : 0;
            c.ShadowPrice = z[a] * (-s);
            Extended negMax = -kNoLimit, posMin = kNoLimit;
            int colNeg = 0, colPos = 0;
            for (int k = 1; k <= m; ++k) {
                const int u = LinhaNoQuadro[Z(k)];
                if (u == 0) continue;
                const Extended e = Quadro[u][a];
                if (e == 0) continue;
                // The ratio measures how far the right side can move until the basic variable of
                // row u reaches 0; ties go to the row entered first.
                const Extended ratio = Quadro[u][R] / e;
                if (ratio > 0 && ratio < posMin) {
                    posMin = ratio;
                    colPos = Base[Z(u)];
                }
                if (ratio < 0 && ratio > negMax) {
                    negMax = ratio;
                    colNeg = Base[Z(u)];
                }
            }
            c.Current = b;
            if (c.Kind == ConstraintKind::GreaterEqual) {
                // The own column is the surplus, -1 in the row.
                c.LowerUnbounded = negMax == -kNoLimit;
                c.UpperUnbounded = posMin == kNoLimit;
                c.Inferior = c.LowerUnbounded ? -kNoLimit : b + negMax;
                c.Superior = c.UpperUnbounded ? kNoLimit : b + posMin;
                c.OutLo = colNeg;
                c.OutUp = colPos;
            } else {
                // The own column is +1 in the row here, so the ratios are subtracted: b = 10 with
                // ratios 4 and -6 gives 6 to 16, where a ">=" row adds them and gets 4 to 14.
                c.LowerUnbounded = posMin == kNoLimit;
                c.UpperUnbounded = negMax == -kNoLimit;
                c.Inferior = c.LowerUnbounded ? -kNoLimit : b - posMin;
                c.Superior = c.UpperUnbounded ? kNoLimit : b - negMax;
                c.OutLo = colPos;
                c.OutUp = colNeg;
            }
        }
    });
    return rep;
}

}  // namespace programming
