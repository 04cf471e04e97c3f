// The revised simplex of the window of menu 10.11: two phases on an explicit
// inverse of the basis matrix, a short or a full trace on the text page, the
// optimum report, the ranges of the costs, the right sides and the matrix
// coefficients over which the final basis stays optimal and feasible, and
// the alternative optimal bases found by exchanging columns in
// revolving-door order.
//
// Everything is indexed from 1 as the method describes it. Rows are
// numbered in the ordered numbering ("<=" rows, then "=", then ">=") once
// the model is converted; columns 1..n are the variables, n+1..N1 the
// surpluses of the ">=" rows, N1+1..N2 the slacks of the "<=" rows, N2+1..N3
// the artificials of the "=" and ">=" rows. The internal problem always
// maximises; the user's objective value is Sentido * ZB.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "platform/GridLimits.h"
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/TraceText.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace programming {

// The model as the window hands it over, and the format the text page
// writes its numbers in.
struct RevisedModel {
    explicit RevisedModel(const NumberFormat& format) : Format(format) {}
    NumberFormat Format;
    int n = 0, m = 0;
    int Sentido = 1;                   // +1 "Maximizar", -1 "Minimizar"
    std::vector<Extended> C;           // n costs
    std::vector<Extended> A;           // m rows of n, row by row
    std::vector<Extended> B;           // m right sides
    std::vector<int> Sinal;            // m kinds: 1 "<=", 0 "=", -1 ">=" (0 for a cell with no sign)
    int L = 0, E = 0, G = 0;           // kinds counted over the sign grid's rows
    bool Complete = false;             // "Resolução Completa no Texto."
};

// A failure that ends the run with its message.
class RevisedSimplexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the grids show: the last optimum reported and, with the complete
// analysis, the last ranges computed. Indexed from 1 by variable and by
// grid row.
struct RevisedReport {
    bool Reported = false;
    std::vector<Extended> Valor;        // n + 1
    Extended Objective = 0;
    std::vector<Extended> Slack, Dual;  // m + 1, by grid row
    bool Analysed = false;
    std::vector<Extended> CostLower, CostUpper;  // n + 1
    std::vector<Extended> RightSideLower, RightSideUpper;  // m + 1, by grid row
    tMatriz CoefficientMin, CoefficientMax;                    // [grid row][variable]
};

// The Extended value nearest to 10^4930: the end of an unbounded range.
inline constexpr Extended kRevisedInfinity = 1e4930L;
// More working values than this are refused.
inline constexpr long long kMaxRevisedValues = kMaxGridCells;

class RevisedSimplex {
public:
    // The run: reads the model, solves, reports and, with the complete
    // analysis, the ranges and alternative optima. Throws RevisedSimplexError
    // with "Problema com dimensões erradas.", "O problema não comporta mais
    // de 10.000.000 de coeficientes.", "O problema é ilimitado." or "O
    // problema é indeterminado.".
    void SimplexRevisado(const RevisedModel& model);

    // The text page (null: nothing is written).
    TraceSink* Texto = nullptr;
    // Pumped after every iteration and every basis examined; once the user
    // stopped the run it ends there (Stopped), keeping what the
    // sensitivity analysis found so far.
    RunControl* RunPump = &UnwatchedRun();
    bool Stopped = false;
    RevisedReport Report;

    // The state of the run.
    int Sentido = 1, NivelTexto = 1;
    bool AnaliseCompleta = false;
    int nLinha = 0, nColuna = 0;
    int nMenorIgual = 0, nIgual = 0, nMaiorIgual = 0;
    int N1 = 0, N2 = 0, N3 = 0;
    int Fase = 1, IT = 1;
    Extended ZB = 0, CMIN = 0, RMIN = 0;
    int JI = 0, JP = 0, IR = 0;
    int NumAlternativas = 0, InversaAchada = 0, BaseOtima = 0;
    std::vector<Extended> B, BOriginal, XB, PI, ALFA, ETA;
    std::vector<int> Sinal, OrdLinha, IBS;
    tMatriz A, AOriginal, BI;
    std::vector<Extended> C, C1, CBAR;
    std::vector<int> Estado, NB;

    // Steps.
    void LeModelo(const RevisedModel& model);
    void ConverteModelo();
    void SolucaoInicial();
    void DefineCustos();
    void CalculaPI();
    void VendaFora();
    void ColunaIncluida();
    void ColunaAtualizada();
    void LinhaPivo();
    void AtualizaInversa();
    void AtualizaSolucao();
    void ApagaArtificiais();
    void SolucaoOtima();
    void AnaliseSensitividadeC();
    void AnaliseSensitividadeB();
    void AnaliseSensitividadeA();
    void SolucoesAlternativas();
    void NovaInversa();
    void TestaViabilidade();
    void TestaOtimalidade();

    // The entry of non-basic column c in basis row r (B^-1 times column c).
    Extended Alpha(int r, int c) const;

private:
    void Ln(const std::string& t);
    void Wr(const std::string& t);
    // A number in the model's format.
    std::string F(Extended x) const;
    void ListRule(const std::vector<std::string>& values);
    void WriteIteration();
    void EndOfPhase1();
    bool Stop();
    void InnerWalk(bool outerFirst);

    std::optional<NumberFormat> format_;  // the read model's
};

// The next k-subset of {1..n} in revolving-door order: c[1..k] holds the
// subset; `mais` false on the first call (which gives 1..k) and, on
// return, whether further subsets follow; `entra` and `sai` the element that
// entered and the one that left (not set on the first call).
void ProximaCombinacao(int n, int k, std::vector<int>& c, bool& mais, int& entra, int& sai);

}  // namespace programming
