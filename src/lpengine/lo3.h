// The engine's output: the model listed in the LP text format and in MPSX
// (inside a listing frame that puts the model back as it found it), the
// solution reports of the linear problem and of the best integer solution,
// the list of infeasible columns, and the pseudo-cost page.
#pragma once
#include "lpengine/lo2.h"

#include <functional>
#include <string>
#include <vector>

// The shown form of a stored name: a first byte 255 dropped, every byte 254
// shown as a blank.
std::string NomeExibido(const std::string& name);

// How a structural column's bounds are listed: free, default (0 to no
// bound, no line), fixed, or bounded (a lower and/or an upper line).
enum class BoundClass { Free, Standard, Fixed, Bounded };
BoundClass ClassifyBounds(const Coluna& c);

// The bound lines of a column: the keyword ("FR", "FX", "LO", "UP", "UI",
// "SC") and its value (none for "FR"), in listing order.
struct BoundEntry {
    const char* Word;
    Extended Valor;
};
std::vector<BoundEntry> BoundEntries(const Coluna& c);

// How the display of a model in the window's grids ended.
enum class GridShow {
    Shown,     // shown (or no model to show)
    TooLarge,  // the grids would pass their cap: refused with its message
    Failed,    // the reinversion at the end of the frame failed
};

class tlp3 : public tlp2 {
public:
    using tlp2::tlp2;

    // The listings: the page "Formato LP" (Memo3) and "Formato MPSX" (Memo2).
    // False when the reinversion at the end of the listing frame failed.
    [[nodiscard]] bool EscreveFormatoLP();
    [[nodiscard]] bool EscreveFormatoMPSX();

    // Shows the model in the window's grids (through the host): title,
    // numbers of variables and rows, the variables with their objective
    // coefficients, types and bounds in FO, the rows in Nome, A, S and B,
    // columns and rows in the byte order of their names, and the names in the
    // result grids X and Slack. An empty title becomes "PLI".
    [[nodiscard]] GridShow MostraModeloNasGrades();

    // Reports of the linear problem on "Solução" (Memo41) and "Solução CSV"
    // (Memo42), of the integer solution on Memo43 and Memo44, the list of
    // infeasible basic columns (added to Memo44) and the pseudo-cost page.
    void EscreveSolucao();
    void EscreveSolucaoCSV();
    void EscreveSolucaoInteira();
    void EscreveSolucaoInteiraCSV();
    void EscreveVetoresInatingiveis();
    void EscrevePseudoCustos();
    void LePseudoCustos();
    // Learns a pseudo-cost from the objective change of a branch from x1 to
    // x2 and appends its text to LinhaConsole.
    void AtualizaPseudoCusto(Extended& p, Extended x1, Extended x2);

    // The linear phase of the last solve was stopped (both reports then say so).
    bool SimplexCancelled = false;
    // Where the point of the linear phase failed the final check (both
    // reports then say that no solution was found accurately).
    std::string SimplexInaccurateAt;
    // Objective of the recorded integer solution.
    Extended IntegerObjective = 0;
    // Objective of the node whose children are being evaluated.
    Extended ObjetivoPai = 0;
    // Pseudo-costs that got their first observation since the start or the
    // last restart of the search.
    int32_t PrimeirasObservacoes = 0;
    // The node-log line in the making.
    std::string LinhaConsole;

    // Runs the listing's own work with the objective as row 1 and the true
    // right-hand sides, then puts rows, basis and perturbation back.
    // (The grids' display of the model runs the same frame.)
    [[nodiscard]] bool ListingFrame(const std::function<void()>& work);

    // A listing was left unfinished by the user's stop (its page holds what
    // was written until then).
    bool ListingStopped = false;

protected:
    // Reduced costs as the reports show them: 0 for the basic columns, a
    // nonbasic column of equal bounds counted at its lower bound.
    void ReducedCostsForReport();

private:
    // The listings' pumps: `units` more of a listing's work (terms, entries,
    // lines) done; every kRunCadence units the window's messages are
    // processed, and a stop found there (`Erro`, which the pump sets from
    // the host's answer) leaves the listing's work at once. The frame around it
    // still puts the model back.
    void ListingWork(long long units = 1);
    long long listingWork_ = 0;

    void Solution(bool csv);
    void IntegerSolution(bool csv);
};
