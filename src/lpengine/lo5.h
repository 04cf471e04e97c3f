// The integer search: depth-first branch and bound with pseudo-costs, a
// waiting list of nodes sorted by objective, bound records shared between
// nodes, restarts, and the node log.
#pragma once
#include "lpengine/lo4.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// One level of the current dive: its bound records (numbers in the bound
// list), the branching column's value at the parent, the objective of its
// LP once solved and the basis kept when it was.
struct NivelRamo {
    std::vector<int32_t> Records;
    Extended ValueBefore = 0;
    Extended Objective = 0;
    BaseGuardada Base;
};

// A waiting node: every record from the model to it, and its level's data.
struct NoEspera {
    NivelRamo Level;
};

class tlp5 : public tlp4 {
public:
    using tlp4::tlp4;
    ~tlp5() override;

    // The whole search, from the LP optimum the simplex left. False when a
    // reinversion failed (the model is then released).
    [[nodiscard]] bool BranchAndBound();

    // ---- branching choice
    void CopiaValoresBasicos();
    bool SolucaoInteiraViavel();
    // Pushes the two children of the chosen column or SOS2 set; 0 when the
    // node is integral.
    int32_t EscolheRamificacao();
    void CriaFilhos(int32_t i, int32_t fractional);
    void EstimaPseudoCustos(int32_t i, Extended& high, Extended& low);
    // The pseudo-cost of an infeasible branch.
    static Extended InfeasibilityPenalty(Extended p);
    // Number of fractional columns the last choice found (2 for a set).
    int32_t FractionalCount = 0;

    // ---- the search tree
    std::vector<std::unique_ptr<NivelRamo>> Caminho;  // levels 1 ... depth in slots 1 ...
    int32_t Depth = 0;
    int32_t PathCapacity = 0;
    std::list<NoEspera> ListaEspera;  // best objective first
    int32_t HeadTakenAtCount = 0;       // ContaNos when the head was last taken regardless

    void NovoNivel(int32_t column, int32_t fresh, Extended before, bool upper, Extended previous);
    void AdicionaLimiteNivel(int32_t column, int32_t fresh, bool upper, Extended previous);
    void AplicaLimites(const std::vector<int32_t>& records);
    void DesfazLimites(const std::vector<int32_t>& records);
    static void LiberaRegistros(std::vector<int32_t>& records);
    void LiberaNivel(int32_t k);
    void CriaNoEspera(int32_t p, int32_t k);
    // Unlinks and returns the node to solve next; false when none waits.
    bool EscolheNoEspera(NoEspera& node);
    void PodaEspera();
    void LiberaBusca();

    // ---- nodes
    [[nodiscard]] bool ResolveNivel(int32_t j, int mode);
    bool NoCortado() const;
    // A node's LP that the simplex found unbounded is no answer of the node:
    // it counts as not solved accurately (the run's answer is doubtful).
    void RayIsNoAnswer();
    void RegistraSolucaoInteira();
    void CompoeLinhaNo(int32_t fractional, const std::string& name, int32_t fresh, bool upper, Extended before);
    bool Cortado = false;

private:
    std::vector<int32_t> root_;  // records of the node the current dive started from
    bool Satisfied(const Coluna& c) const;
    // The first violated SOS2 set (1-based), its member positions and the
    // first and last nonzero members; 0 when none is violated.
    int32_t ViolatedSet(std::vector<int32_t>& members, int32_t& first, int32_t& last);
    void RemoveLevel(int32_t k);
};
