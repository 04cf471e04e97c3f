// The model store of the engine (rows, coefficients, bounds, right-hand sides,
// ranges, SOS sets), its solver state, the product-form inverse of the basis
// with its kernels and its reinversion, the basic solution with its
// perturbation, basis snapshots and the crash starting basis.
//
// After preparation the basis is held by position: the columns 1 ... m are
// basic, column i in basis position i with its pivot in row i after each
// reinversion; row m is the objective row. A reinversion may renumber rows and
// replace basis columns, so no caller keeps row numbers or positions across one.
//
// Failures that stop the engine's work: operations that may reinvert return
// false when a reinversion found no column to repair the basis with ("Matriz
// inteira procurada"); the caller stops at once and returns false too, and the
// outermost engine operation releases the model when it returns.
#pragma once
#include "lpengine/Paraunit.h"
#include "lpengine/TextPages.h"
#include "lpengine/tty.h"

#include <cstdint>
#include <string>
#include <vector>

// A snapshot of the basis: the columns (by hash slot) of the basis positions
// 1 ... m, then those nonbasic at their upper bound.
struct BaseGuardada {
    int32_t NumInversoes = 0;
    int32_t Iteracoes = 0;
    int32_t NumEtas = 0;
    int32_t Quantidade = 0;
    std::vector<int32_t> Posicoes;
    bool HasList = false;
    int32_t TableGeneration = 0;  // the column table it was taken on
};

class tlp1 : public tcolumns {
public:
    explicit tlp1(LpHost& owner);
    ~tlp1() override;

    // ---- the model
    TabelaLinhas Linhas;
    ListaSOS ConjuntosSOS;
    std::string NomeObjetivo;
    std::string NomeLimites;
    std::string NomeRanges;
    std::string NomeRHS;
    std::string Titulo;

    // ---- counters and tolerances
    int32_t TamanhoListaAuxiliar = 0;
    int32_t Pricing = 0;
    int32_t IteracoesRecentes = 0;
    int32_t IteracoesDesdeInversao = 0;
    int32_t NumInviaveis = 0;
    int32_t IterLog = 0;
    Extended SomaInviabilidades = 0;
    Extended ValorObjetivo = 0;
    Extended CriterioInteiro = 0;
    Extended LimiteObjetivoInferior = 0;
    Extended MenorPivo = 1e30L;
    Extended ToleranciaViabilidade = 1e-9L;
    Extended PesoInviabilidade = 0;
    Extended Eps = 1e-8L;
    Extended LimiteObjetivoSuperior = 0;
    Extended DuracaoInversao = 0;
    Extended ToleranciaPivo = 1e-5L;
    Extended InstanteInversao = 0;
    // The work of the engine's arithmetic, counted in the entries it touches
    // (eta entries, column entries, places of the dense vectors). The
    // simplex reinverts by it, not by the clock, so that a model follows the
    // same path on every run and machine.
    mutable int64_t WorkDone = 0;
    // The work of the last inversion (never less than MinimumInversionWork)
    // and the work count at its end, or at the last basis restore.
    int64_t InversionWork = 0;
    int64_t WorkAtInversion = 0;
    // The least work an inversion counts as: about what the engine does in
    // the 1/18 s below which an inversion's duration was not taken (it
    // touches some 1e8 to 4e8 entries a second).
    int64_t MinimumInversionWork = 10000000;
    int32_t NumIteracoes = 0;
    int32_t NumInversoes = 0;
    // Inversions made by the listing frame: they leave the basis of the
    // preparation, so the first solve still builds its crash basis.
    int32_t ListingInversions = 0;
    // Clock reading at the start of the current load or solve, and the
    // solving time accumulated over the solves of this engine.
    Extended InicioTempo = 0;
    Extended TempoSolucao = 0;

    LpHost& Dono;
    parameter TabelaParametros;
    ListaVetores ArquivoEta;

    // ---- flags
    bool ModeloCarregado = false;
    // The work is to stop: set at a pump that finds the user's stop
    // (sc::ProcessaMensagens) or by the engine itself where its work cannot
    // go on; the listings, the simplex and the search check it after their
    // pumps.
    bool Erro = false;
    bool HaColunasLivres = false;
    bool Maximizar = false;
    bool Reinicio = false;
    bool Silencioso = false;
    bool UsaPseudoCustos = false;
    bool Preparado = false;
    // Flags of the simplex that clearing the model resets too.
    bool Ilimitado = false;
    bool ProblemaNumerico = false;
    uint8_t EstadoEps = 0;

    EstadoRamificacao Ramificacao;
    std::vector<int32_t> ListaInviaveis;
    std::vector<int32_t> ListaAuxiliar;
    VetorReal VetorPrecos;
    VetorReal VetorColuna;
    VetorReal SolucaoBasica;

    sc Console;

    int32_t RowCount() const { return Linhas.Quantidade; }

    // ---- model building
    void LimpaModelo();
    void DefineTitulo(const std::string& texto);
    bool DefineLinha(const std::string& nome, char letra);
    void DefineCoeficiente(const std::string& nomeLinha, const std::string& nomeColuna, Extended value);
    void DefineRHS(const std::string& nomeLinha, Extended value);
    void DefineRange(int32_t linha, Extended value);
    void AtribuiCoeficiente(int32_t linha, int32_t coluna, Extended value);
    // The coefficient of the column in the row, as CoeficienteColuna gives
    // it, found through the row slots when the column holds many entries.
    Extended EntryOf(int32_t row, int32_t column);
    void DefineLimite(const std::string& nomeColuna, const std::string& boundKind, Extended value);
    void TrocaLinhas(int32_t a, int32_t b);
    // Renumbers every row at once: row r becomes row newNumbers[r] (a permutation
    // of 1 ... m), with what TrocaLinhas moves for two rows (the row records,
    // their hash slots, the entries of every column and of the etas).
    void RenumberRows(const std::vector<int32_t>& newNumbers);
    void AmpliaLinhas();
    void RefazTabelaLinhas();

    // ---- solver set-up
    void AplicaParametros();
    void PreparaCustos();
    std::string FormataTempo(Extended seconds) const;

    // ---- product-form inverse
    void DispersaColuna(int32_t j, VetorReal& v);
    void Ftran(VetorReal& v, int32_t primeira, int32_t ultima) const;
    void CalculaPrecos();
    void LinhaDaInversa(int32_t i);
    void AcrescentaEta(const VetorReal& v, int32_t p, int32_t primeira, int32_t ultima);
    void EtaDaColuna(int32_t j);
    void CalculaCustoReduzido(int32_t j);

    // ---- basic solution and perturbation
    void CalculaSolucaoBasica();
    void VerificaViabilidade();
    // Some nonbasic column's lower bound lies above its upper bound.
    bool HasCrossedBounds() const;
    // The point of the basis checked against the model itself: every row
    // (its right-hand side against the sum of its entries times the values,
    // within 1e-9 of the row's largest term) and every bound short of the
    // infinity (a logical column's within its row's tolerance, a structural
    // column's within 1e-9 of the bound). The first row violated (its
    // number), else the first column outside its bounds (minus its index),
    // else 0.
    int32_t PointViolation() const;
    // Iterative refinement against the model's own rows, for an inverse
    // that lost small entries beside a huge pivot: each step takes the rows'
    // residual at the point (right-hand side minus every entry times its
    // column's value), passes it through the etas and adds it to the basic
    // values; the objective follows.
    void RefineBasicSolution(int steps);
    static constexpr int kRefinementSteps = 2;
    // Set once a point of this model needed the refinement to pass the
    // check (its inverses lose entries beside a huge pivot): every basic
    // solution is refined from then on, until the model is cleared.
    bool RefinesBasicSolution = false;
    // The same for the prices: each step takes every basic column's cost
    // less its entries times the prices, passes it back through the etas and
    // adds it to the prices.
    void RefinePrices(int steps);
    void AtualizaValores();
    void PerturbaRHS(int modo);

    // ---- reinversion, snapshots, crash
    [[nodiscard]] bool Reinverte();
    void GuardaBase(BaseGuardada& registro) const;
    [[nodiscard]] bool RestauraBaseGuardada(BaseGuardada& registro, Extended objetivo);
    static void LiberaBaseGuardada(BaseGuardada& registro);
    [[nodiscard]] bool BaseCrash();

protected:
    // Marks one engine operation in progress; when the outermost one ends
    // after a failed reinversion, the model is released.
    class OperationScope {
    public:
        explicit OperationScope(tlp1& engine) : engine_(engine) { ++engine_.depth_; }
        ~OperationScope();
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        tlp1& engine_;
    };
    // The reinversion failed: the model goes when the outermost operation ends.
    void RequestRelease() { releasePending_ = true; }
    // The start of a basis in positions 1 ... m: those columns basic, the
    // others at their lower bound, free ones on their nonnegative side.
    void SetStartStates();
    // Quicksort of the column positions lo ... hi by an integer key, the key
    // of the middle position as pivot; columns move with TrocaColunas and
    // onSwap(i, j) moves what the caller keeps by position.
    template <typename Key, typename OnSwap>
    void SortPositions(int32_t lo, int32_t hi, const Key& key, const OnSwap& onSwap)
    {
        if (lo >= hi) return;
        int32_t pivot = key((lo + hi) / 2);
        int32_t i = lo, j = hi;
        do {
            while (i <= hi && key(i) < pivot) ++i;
            while (j >= lo && key(j) > pivot) --j;
            if (i <= j) {
                TrocaColunas(i, j);
                onSwap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j) SortPositions(lo, j, key, onSwap);
        if (i < hi) SortPositions(i, hi, key, onSwap);
    }
    // Backward transformation of v through every eta, last to first.
    void Btran(VetorReal& v) const;

private:
    friend struct Reinversion;
    int depth_ = 0;
    bool releasePending_ = false;
    // Where the rows' entries stand in the right-hand sides, in the ranges
    // and in the structural column built last (AtribuiCoeficiente).
    RowSlots rhsSlots_, rangeSlots_, columnSlots_;
    RowSlots& SlotsOf(int32_t column) { return column == 0 ? rhsSlots_ : column == -1 ? rangeSlots_ : columnSlots_; }
    void AddRangeAndRhs();
    // Sizes the work vectors to the rows when they are smaller.
    void EnsureWorkVectors();
    void CopyColumnEta(int32_t j, int32_t number);
};
