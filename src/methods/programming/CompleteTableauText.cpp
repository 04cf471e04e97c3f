// The text page of the complete-sensitivity window: the model, the tableau
// dumps, the numbering of the variable columns and the report.
#include "methods/programming/CompleteTableau.h"

#include "numeric/NumberFormat.h"
#include "platform/GridLimits.h"

namespace programming {

namespace {

// Turns the 1-based numbers used in this class into vector subscripts. Callers subtract 1
// themselves where a vector starts at 0, as RowKinds and the report lines do.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string Fixed(Extended v) { return FixoAlinhado(18, 8, v); }
std::string Indice(int v) { return InteiroAlinhado(v, 6); }

}  // namespace

// Texto is optional: with none set the text is dropped, so the callers need no test of their own.
void CompleteTableau::Line(const std::string& s)
{
    if (Texto) Texto->WritelnMemo(s);
}

// Writes the model back from Quadro itself, not from a separate copy of the input, so a change
// made to the tableau before the call shows up here.
void CompleteTableau::EscreveModelo()
{
    const int n = NumVar, m = NumRest;
    Line(SinalObjetivo >= 0 ? "Minimizar:" : "Maximizar:");
    // With SinalObjetivo = -1 a stored -3 is shown as 3, under the heading for maximising.
    for (int j = 1; j <= n; ++j)
        Line(Fixed(Quadro[0][j] * SinalObjetivo) + " * Var#" + InteiroAlinhado(j, 3) + (j == n ? "" : " + "));
    Line("");
    Line("Sujeito à:");
    // A row without a valid sign was not placed and is left out.
    for (int i = 1; i <= m; ++i) {
        // Constraint i may sit in another tableau row. Coefficients and right side are read from
        // that row, while the label keeps the number i.
        const int t = LinhaNoQuadro[Z(i)];
        if (t == 0) continue;
        for (int k = 1; k <= n; ++k) {
            // The label takes 13 + 4 + 3 = 20 characters, so the 20 blanks before the later terms
            // keep the coefficients in one column.
            std::string term = k == 1 ? "  Restrição #" + InteiroAlinhado(i, 4) + "..." : std::string(20, ' ');
            term += Fixed(Quadro[t][k]) + " * Var#" + InteiroAlinhado(k, 3);
            if (k < n) {
                Line(term + " + ");
                continue;
            }
            const ConstraintKind kind = RowKinds[Z(i - 1)];
            term += kind == ConstraintKind::LessEqual ? " <= " : kind == ConstraintKind::Equal ? " =  " : " >= ";
            Line(term + Fixed(Quadro[t][ColunaRHS]));
        }
    }
    if (DumpTableaux) MostraMatriz();
}

// Writes one numbered dump if it fits the text budget. The size is estimated before a line is
// built: with m = 3 and ColunaRHS = 8 it is 5 * 84 + 100 = 520 characters, the 100 covering the
// heading and closing line of 38 characters.
void CompleteTableau::MostraMatriz()
{
    if (!Texto) return;
    const int m = NumRest;
    // Each row: a label of 3 and 10 characters for each column.
    const long long size = static_cast<long long>(m + 2) * (4 + 10LL * ColunaRHS) + 100;
    // dumpsOmitted_ is sticky: after the first dump that does not fit, later ones are skipped too,
    // even small ones, and the notice appears once. Iteracao still advances, so it counts the
    // skipped dumps.
    if (dumpsOmitted_ || dumpedChars_ + size > kMaxTableauText) {
        if (!dumpsOmitted_) {
            Line("");
            Line(kTableauTextOmitted);
        }
        dumpsOmitted_ = true;
        ++Iteracao;
        return;
    }
    dumpedChars_ += size;
    Line("");
    Line("*** Matriz Simplex :  Iteração:" + InteiroAlinhado(Iteracao, 3) + " ***");
    std::string line;
    // Rows m + 1 and m + 2 have no basic variable, so their label is blank up to the bracket.
    for (int r = 1; r <= m + 2; ++r) {
        line = r <= m ? InteiroAlinhado(Base[Z(r)], 2) + ")" : "  )";
        for (int j = 1; j <= ColunaRHS; ++j) line += FixoAlinhado(9, 3, Quadro[r][j]) + " ";
        Line(line);
    }
    Line(std::string(38, '*'));
    ++Iteracao;
}

// Prints the column ranges in tableau order: problem variables, slacks, surpluses up to
// UltimaColunaReal, then artificials up to NumColunas. With n = 3 and NumSlack = 2 the slacks are
// 4 to 5 and the surpluses start at 6.
void CompleteTableau::EscreveFaixasVariaveis()
{
    const int n = NumVar, m = NumRest;
    Line("");
    Line(" * Variáveis do Problema :   1 até " + InteiroAlinhado(n, 3));
    if (NumSlack > 0)
        Line(" * Variáveis Slack       : " + InteiroAlinhado(n + 1, 3) + " até " + InteiroAlinhado(n + NumSlack, 3));
    if (NumSurplus > 0)
        Line(" * Variáveis Surplus     : " + InteiroAlinhado(n + NumSlack + 1, 3) + " até "
             + InteiroAlinhado(UltimaColunaReal, 3));
    if (NumSlack != m)
        Line(" * Variáveis Artificiais : " + InteiroAlinhado(UltimaColunaReal + 1, 3) + " até "
             + InteiroAlinhado(NumColunas, 3));
}

// The report is computed once, feeds the four tables and then goes back to the caller, so the text
// and the returned figures agree. The column mapping is done ahead of Sensitivity; keep that
// order.
SensitivityReport CompleteTableau::EscreveRelatorio()
{
    const int n = NumVar, m = NumRest;
    MapeiaColunasBasicas();
    EscreveFaixasVariaveis();
    const SensitivityReport rep = Sensitivity();
    // The flag decides, not the value: at an unbounded end v is ignored. The words are padded to
    // the width of Fixed to keep the column.
    auto end = [](bool unbounded, Extended v) { return unbounded ? TextoAlinhado("Sem Limite", 18) : Fixed(v); };
    auto index = [](int v, const char* none) { return v == 0 ? TextoAlinhado(none, 6) : Indice(v); };

    Line("");
    Line("* Valor da Função Objetivo: " + Fixed(rep.ValorObjetivo));

    Line("");
    Line("* Análise das Variáveis *");
    Line(TextoAlinhado("Var", 3) + TextoAlinhado("Valor", 18) + TextoAlinhado("Custo Reduzido", 18));
    Line(TextoAlinhado("---", 3) + TextoAlinhado("-----", 18) + TextoAlinhado("--------------", 18));
    for (int j = 1; j <= n; ++j) {
        const VariableSensitivity& v = rep.VariableLines[Z(j - 1)];
        Line(InteiroAlinhado(j, 3) + Fixed(v.Valor) + Fixed(v.CustoReduzido));
    }

    Line("");
    Line("* Análise de Restrições *");
    Line(TextoAlinhado("Lin", 3) + TextoAlinhado("Valor RHS", 18) + TextoAlinhado("Slack/Surplus", 18)
         + TextoAlinhado("Shadow Price", 18));
    Line(TextoAlinhado("---", 3) + TextoAlinhado("---------", 18) + TextoAlinhado("-------------", 18)
         + TextoAlinhado("------------", 18));
    for (int i = 1; i <= m; ++i) {
        const ConstraintSensitivity& c = rep.ConstraintLines[Z(i - 1)];
        Line(InteiroAlinhado(i, 3) + Fixed(c.RightSideValue) + Fixed(c.Slack) + Fixed(c.ShadowPrice));
    }

    const std::string dashes = TextoAlinhado("--------", 18);
    Line(" ");
    Line("* Análise de Sensitividade - Faixas do Lado Direito das Restrições (RHS) *");
    Line(TextoAlinhado("Lin", 3) + TextoAlinhado("Inferior", 18) + TextoAlinhado("Corrente", 18)
         + TextoAlinhado("Superior", 18) + TextoAlinhado("OutLo", 6) + TextoAlinhado("OutUp", 6));
    Line(TextoAlinhado("---", 3) + dashes + dashes + dashes + TextoAlinhado("-----", 6) + TextoAlinhado("-----", 6));
    for (int i = 1; i <= m; ++i) {
        const ConstraintSensitivity& c = rep.ConstraintLines[Z(i - 1)];
        // A missing leaving index at the upper end of a ">=" row reads "None".
        const char* noneUp = c.Kind == ConstraintKind::GreaterEqual ? "None" : "Nada";
        Line(InteiroAlinhado(i, 3) + end(c.LowerUnbounded, c.Inferior) + Fixed(c.Current)
             + end(c.UpperUnbounded, c.Superior) + index(c.OutLo, "Nada") + index(c.OutUp, noneUp));
    }

    Line(" ");
    Line("* Análise de Sensitividade - Faixa das Coeficientes da Função Objetivo *");
    Line(TextoAlinhado("Var", 3) + TextoAlinhado("Inferior", 18) + TextoAlinhado("Corrente", 18)
         + TextoAlinhado("Superior", 18) + TextoAlinhado("InLo", 6) + TextoAlinhado("InUp", 6));
    Line(TextoAlinhado("---", 3) + dashes + dashes + dashes + TextoAlinhado("----", 6) + TextoAlinhado("----", 6));
    for (int j = 1; j <= n; ++j) {
        const VariableSensitivity& v = rep.VariableLines[Z(j - 1)];
        Line(InteiroAlinhado(j, 3) + end(v.LowerUnbounded, v.Inferior) + Fixed(v.Current)
             + end(v.UpperUnbounded, v.Superior) + index(v.InLo, "Nada") + index(v.InUp, "Nada"));
    }
    return rep;
}

}  // namespace programming
