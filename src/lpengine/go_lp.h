// The engine's driver, the class the window creates: finishing a model read
// from a text page, the objective sense and costs, the solve (crash basis,
// simplex, stored basis, integer search) and the state report.
#pragma once
#include "lpengine/lo5.h"

class tlp6 : public tlp5 {
public:
    using tlp5::tlp5;

    // Each does nothing without a model. False when a reinversion failed:
    // the model is then released as the outermost operation ends.
    [[nodiscard]] bool ConcluiCarga();
    [[nodiscard]] bool Maximiza();
    [[nodiscard]] bool Minimiza();
    [[nodiscard]] bool Resolve();
    void EscreveEstado();

private:
    [[nodiscard]] bool SetSense(bool maximise);
};
