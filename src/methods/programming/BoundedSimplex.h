// The linear-programming solver of the branch-and-bound window (menu
// 10.15): a revised simplex over variables with lower and upper bounds.
//
// Nonbasic variables sit at one of their bounds; an entering variable may
// just move to its other bound (a bound flip) instead of replacing a basic
// one. Phase 1 minimises the sum of the bound violations of the basic
// variables, phase 2 the objective in maximising form (Sinal times the
// user's). Each "=" row has an artificial variable fixed at 0, which leaves
// the basis for good. The basis is carried as an explicit inverse, updated
// in product form after every exchange, checked every 50 exchanges and
// rebuilt from the basic columns when it has drifted.
//
// Pricing is partial and multiple: a major iteration scans the nonbasic
// positions in segments of 100 until it holds 10 candidates, the minor
// iterations that follow re-price only those candidates.
//
// Variables: 1..n structural; n+1..n+NMenor+NMaior one slack (+1) or
// surplus (-1) per inequality row in row order; then one artificial per "="
// row. Everything is indexed from 1.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "methods/programming/CellReading.h"
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/TraceText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace programming {

// What the window's fields and check boxes say, and the format the trace
// writes its numbers in.
struct BoundedSettings {
    explicit BoundedSettings(const NumberFormat& format) : Format(format) {}
    NumberFormat Format;
    int n = 0, m = 0;
    int Sinal = 1;    // +1 "Maximizar", -1 "Minimizar"
    int Detalhe = 2;  // 2 with the detailed trace, 1 without
};

// Thrown when the basis inverse cannot be rebuilt; the run ends with the
// text "Inversa de B não pode ser achada." and no report.
struct BoundedSimplexSingular {};

class BoundedSimplex {
public:
    // The trace (null: nothing is written) and the run pumped after every
    // iteration (a stop there leaves by RunStopped).
    TraceSink* Texto = nullptr;
    RunControl* RunPump = &UnwatchedRun();

    // Problem state.
    int m = 0, n = 0, Sinal = 1, Detalhe = 2;
    int NMenor = 0, NIgual = 0, NMaior = 0;
    tMatriz A;                      // [row][variable]
    std::vector<Extended> B, C;     // right sides by row, costs by structural variable
    std::vector<int> TipoLinha;     // 1 "<=", 0 "=", -1 ">="
    std::vector<Extended> LimInf, LimSup;  // by variable, 1..n+m
    int NumInteiras = 0;
    std::vector<int> ListaInteiras;  // 1..NumInteiras

    // Solver state.
    int Fase = 2;
    tMatriz BI;                     // [basis position][row]
    std::vector<int> JH, NB, ISG, LinhaLogica;
    std::vector<Extended> XB, C1, PI, ALFA, ETA;
    Extended ZB = 0, CMIN = 0, RMAX = 0;
    int JI = 0, JP = 0, IR = 0, EstadoEntrada = 2, IT = 1;
    int Candidata[11] = {}, Usada[11] = {};
    Extended CBAR1[11] = {};
    int NumCandidatas = 0, IMINOR = 0, SegmentoAtual = 0, NumSegmentos = 1;
    int NumTrocas = 0, Reinvertida = 0;
    int StatusPL = 0;
    std::vector<Extended> SolucaoX;  // 1..n
    Extended ValorPL = 0;

    // Reads the problem from the grids' cells (rewriting the cells that do
    // not convert as "0"), takes the settings' number format for the trace
    // and sizes every working array. Throws Exception
    // when the working arrays would pass 10,000,000 values.
    void LeDados(const BoundedSettings& settings, CellGrid& fo, CellGrid& asg, const CellGrid& s, CellGrid& bsg);
    // Solves from scratch for the structural bounds now in LimInf/LimSup:
    // StatusPL 1 when there is no solution, else SolucaoX and ValorPL.
    void ResolvePL();

    // The steps of a solve.
    void SolucaoInicial();
    void FuncaoObjetiva();
    void ValoresPI();
    void IteracaoMaior();
    void IteracaoMenor();
    void AtualizaCol();
    void VariavelSaida();
    void AtualizaSolucaoPasso();
    void AtualizaInversaB();
    void Reinversao();
    void RecalculaSolucao();
    void RelatorioPL();

    // The reduced cost d(j) and its sign-adjusted form for pricing (-d(j)
    // for a variable at its upper bound).
    Extended CustoReduzido(int j) const;
    Extended AdjustedCost(int j) const;
    // -1, 0 or 1 by the sign of v.
    static int SinalInteiro(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
    // A number of the trace, in the format of the settings read last.
    std::string F(Extended x) const { return format_.value()(x); }

private:
    void Ln(const std::string& t);
    void Wr(const std::string& t);
    bool Detailed() const { return Texto && Detalhe == 2; }
    // Values four to a line, each as " " and its text.
    void FourToALine(const Extended* values, int count);
    void Iteration();
    void BasisColumn(int j, std::vector<Extended>& w) const;
    void WriteSolution(const char* heading);
    // The column of structural variable j, contiguous, for the dot products
    // of pricing and of the entering column.
    const Extended* Column(int j) const { return AC[j]; }
    tMatriz AC;  // [variable][row]
    std::optional<NumberFormat> format_;
};

}  // namespace programming
