// The engine's primal bounded simplex: partial pricing in windows of
// candidates, a composite objective that carries infeasible basic columns at
// a large weight (no separate first phase), the bounded ratio test, the
// pivot step with reinversion driven by time, stall control through the
// perturbation of the right-hand sides, and the iteration log.
#pragma once
#include "lpengine/lo3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class tlp4 : public tlp3 {
public:
    using tlp3::tlp3;

    // Pricing candidates of the current window; a reinversion ends the window
    // by setting it to 0.
    int32_t Candidatos = 0;
    // Reduced costs of the best candidates of the window, [1] ... [10].
    std::array<Extended, 11> HistoricoDJ{};
    // Candidates rejected for a too small pivot since the last pivot.
    std::vector<int32_t> Rejeitados;
    // Absolute pivot of the last ratio test.
    Extended Pivo = 0;
    // Set by the window before every solve; an unbounded column is reported
    // in the log either way.
    bool SemPerguntas = false;
    // Child nodes created by the search; the iteration bookkeeping keeps it
    // in the 32-bit range as it keeps the iteration counter.
    int32_t ContaNos = 0;

    // Runs the simplex from the basis the column table holds. With the flag
    // the columns' activities are updated at the end. False when a
    // reinversion failed (the model is then released).
    [[nodiscard]] bool ExecutaSimplex(bool updateActivities);

    // ---- the steps of one iteration (public for the tests)
    // Window of candidates from position start: Candidatos, the acceptance
    // level and HistoricoDJ; returns the first position of the next window.
    int32_t MontaJanela(int32_t start);
    void TesteRazao(int32_t j);
    [[nodiscard]] bool ExecutaPasso(int32_t j);
    bool RecontaInviabilidades();
    void FormataDJ(Extended dj);
    void EscreveLinhaLog();

    // Results of the last ratio test: leaving row position (0 none), step
    // kind (1 to lower, 2 to upper, 3/4 bound flip up/down, 5 unbounded)
    // and step length; the entering position.
    int32_t LinhaSai = 0;
    int32_t TipoPasso = 0;
    Extended Passo = 0;
    int32_t ColunaEntra = 0;
    std::string LinhaLog;
    // Where the last run's final point failed the check of rows and bounds
    // after a fresh reinversion ("linha " or "coluna " and the name); empty
    // when it held (or the run ended otherwise). Such a point is no optimum.
    std::string InaccurateAt;
    // Threshold of the reduced costs that makes a column a candidate.
    Extended LimiarDJ = -1e-7L;
    Extended NivelAceitacao = 0;

    // Limits of a basic column by its state: the value it falls to, and the
    // value it rises to.
    static Extended LimiteDescida(int8_t state, Extended lower);
    static Extended LimiteSubida(int8_t state, Extended upper, Extended lower);

private:
    // Run state of one ExecutaSimplex.
    bool hadRejection_ = false;
    int32_t pivotsSinceRehabilitation_ = 0;
    int32_t lastProgress_ = 0;
    Extended bestSum_ = 1e20L;
    Extended bestObjective_ = 0;
    int32_t stalls_ = 0;
    int32_t stallRounds_ = 0;
    bool passWithoutPivot_ = true;
    // Reinversions the final check asked for in this run, and the iteration
    // count at the last of them.
    int32_t checkReinversions_ = 0;
    int32_t iterationsAtCheck_ = 0;
    // Stand-in bounds lifted in this run (LiftStandInBounds).
    int32_t standInLifts_ = 0;

    enum class Next { Go, NewPass, Finish, Return, Fail };
    Next TryCandidate(int32_t j);
    Next PeriodicStep();
    Next EndOfPass();
    Next ClosingChecks();
    // At a run's start: a nonbasic column that would rest on a bound beyond
    // 1e20 (a lower bound that counts as unbounded below, or an infinite one
    // a basis restored under other bounds left it on) rests at a value the
    // model has; true when one moved.
    bool MoveOffBoundsOfNoLimit();
    // Lifts the bounds the model does not have that columns rest on as the
    // run would end; true when one was lifted, and no more than a run's share
    // are lifted (beyond it the resting column names the point as inaccurate).
    bool LiftStandInBounds();
    Next CheckFinalPoint();
    // A point that fails the check straight after a fresh inverse, refined
    // against the rows (and its prices against the basic columns' costs):
    // kept when it then passes the check, no column lies outside a bound by
    // an excess that its entries make a part of a row, and no column prices
    // out at the refined prices; otherwise the point is left as it was.
    // True when it was kept.
    bool KeepRefinedPoint();
    void Finish(bool updateActivities);
    // The pricing window never holds fewer than one candidate.
    int32_t WindowSize() const { return Pricing < 1 ? 1 : Pricing; }
};
