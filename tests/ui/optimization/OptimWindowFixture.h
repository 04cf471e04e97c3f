// The optimisation windows opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include <string>
#include <vector>

namespace optimtest {

inline const char* const kAurea = "MtododaSeoAurea1";
inline const char* const kQuad = "AproximaoQuadrtica1";
inline const char* const kNew = "MtododeNewton1";
inline const char* const kDiscreta = "OtimizaoDiscretacomRestries1";
inline const char* const kRandom = "OtimizaoporPesquisaAleatria1";

} // namespace optimtest

class OptimWindowTest : public RecordedDialogsTest {
protected:
    // Every cell of a grid, row after row.
    static std::vector<std::string> Lines(const TStringGrid* g) { return GridTexts(g); }
};
