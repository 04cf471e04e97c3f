// Quadratic programming by Wolfe's simplex method (menu 10.16): maximise or
// minimise c'x + x'Qx under linear rows ("<=", "=", ">=") and x >= 0.
//
// The Kuhn-Tucker conditions of the problem are written as one system of
// linear equations (the variables, one slack per inequality row, a
// multiplier column per row and a common multiplier column that makes the
// multipliers free, and one complementary column per variable or slack).
// A two-phase revised simplex on an explicit inverse then minimises the sum
// of one artificial per row, and Wolfe's restricted entry keeps a column out
// of the basis while its complementary partner is basic. A point where the
// artificial sum reaches zero is the optimum.
//
// The restricted entry can stop phase 1 on a problem that has an optimum
// (the partner of a variable enters first and blocks it). The run then
// solves the same conditions by complementary pivoting (Lemke's method with
// a covering column), which on a concave maximisation (convex minimisation)
// finds a Kuhn-Tucker point or proves there is none. Objectives of the
// wrong curvature are refused before the simplex: their Kuhn-Tucker points
// need not be optima.
//
// Everything is indexed from 1 as the method numbers rows and columns.
// Errors are written to the trace and raised as Exception with the text
// "ERRO:" and the message.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "platform/GridLimits.h"
#include "methods/programming/CellReading.h"
#include "methods/programming/TableauSimplex.h"
#include "methods/programming/TraceText.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace programming {

// What the window's fields and check box say.
struct QuadraticChoice {
    int Sinal = 1;    // +1 "Maximizar", -1 "Minimizar"
    int Detalhe = 2;  // 2 with the detailed trace, 1 without
    int m = 0, n = 0;
};

// More working values than this are refused.
inline constexpr long long kMaxQuadraticValues = kMaxGridCells;

struct QuadraticResult {
    bool Fallback = false;                        // solved by complementary pivoting
    std::vector<std::pair<int, Extended>> Report;  // (variable, value), basic variables in row order
    std::vector<Extended> X;                       // n + 1, the point (0 for nonbasic variables)
    Extended Objective = 0;
};

class WolfeQuadratic {
public:
    // The trace goes to `memo`, its numbers written in `format`.
    WolfeQuadratic(TraceSink& memo, const NumberFormat& format, RunControl& run = UnwatchedRun())
        : memo_(memo), format_(format), run_(run)
    {
    }

    // The whole calculation from the grids: reading, checks, the
    // Kuhn-Tucker system, the two phases and the report. `signCells` are the
    // sign cells of rows 1.. of the sign grid (all its data rows). Throws
    // Exception on every error; the run is pumped after every simplex
    // iteration and every complementary pivot, and a stop there leaves by
    // RunStopped.
    QuadraticResult CalculaQuadratica(const QuadraticChoice& choice, CellGrid& fo, CellGrid& asg,
                                      const std::vector<std::string>& signCells, CellGrid& bsg);

    // The problem as read.
    int Sinal = 1, Detalhe = 1, m = 0, n = 0;
    int NMenor = 0, NIgual = 0, NMaior = 0;
    std::vector<Extended> a;       // (m + 1) x (n + 1), a[i * (n + 1) + j]
    std::vector<Extended> b, c;    // m + 1, n + 1
    std::vector<int> TipoRestricao;  // m + 1: 1 "<=", 0 "=", -1 ">="
    std::vector<Extended> Q;       // (n + 1) x (n + 1), symmetric
    Extended& Aij(int i, int j) { return a[static_cast<std::size_t>(i) * (n + 1) + j]; }
    Extended& Qkj(int k, int j) { return Q[static_cast<std::size_t>(k) * (n + 1) + j]; }

    int CodigoErro = 0;
    std::string MensagemErro;

    // The converted system and the simplex state.
    int NVar = 0, NLinha = 0, NCol = 0, N3 = 0;
    tMatriz A, BI;
    std::vector<Extended> B, C, C1, CBAR, PI, XB, ALFA, ETA;
    std::vector<int> Par, OrdLinha, JH, NB, Estado;
    int Fase = 1, IT = 1;
    Extended ZB = 0, CMIN = 0, RMIN = 0;
    int JI = 0, JP = 0, IR = 0;

    // The steps of the calculation.
    void LeProblemaQuadratico(const QuadraticChoice& choice, CellGrid& fo, CellGrid& asg,
                              const std::vector<std::string>& signCells, CellGrid& bsg);
    void VerificaErro();
    // The refusal of an objective whose Kuhn-Tucker points need not be optimal.
    void CheckCurvature();
    void MontaKuhnTucker();
    void ConverteLinhas();
    // The driver; false when phase 1 stalled above zero (or the run stopped).
    bool SimplexWolfe();
    void ApagaArtificiais();
    QuadraticResult SolucaoQuadratica();

    // The revised simplex.
    void BaseInicial();
    void CustoFase();
    void CalculaPI();
    void VendaFora();
    void ColunaEntrando();
    void AtualizaColuna();
    void LinhaPivo();
    void AtualizaInversa();
    void AtualizaSolucao();
    void RelataOtimo();

    // The same conditions by complementary pivoting; false when they have no
    // solution (or the run stopped). Fills the point and its report order.
    bool ComplementaryPivoting();

private:
    void Ln(const std::string& t) { memo_.WritelnMemo(t); }
    void Wr(const std::string& t) { memo_.WriteMemo(t); }
    std::string F(Extended x) const { return format_(x); }
    void List(const std::vector<std::string>& values);
    void IterationLine();
    // A cadence point: a stop leaves by RunStopped.
    void Step();
    void Fail(int code, const std::string& message);

    TraceSink& memo_;
    NumberFormat format_;
    RunControl& run_;
    std::vector<std::pair<int, Extended>> fallbackReport_;
    std::vector<Extended> fallbackX_;
    bool fallback_ = false;
};

}  // namespace programming
