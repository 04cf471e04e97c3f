// The run of the inverse-and-determinant window: Jordan's elimination on
// [A | I], one elementary transformation per step, until A is the identity
// and I has become the inverse.
//
// A JordanInverseRun holds the working copy of A, the extension, the saved A
// and the counters between clicks; every step reports what it writes (cells
// of A and A1, memo lines, labels) in an InverseStepOutput. Numbers are
// written by the format the window hands to each step; row and step numbers
// in plain decimal. Tests of zero and one are exact.
//
// Faults: an elimination and a normalisation are computed aside and checked
// before they are kept; a fault throws EInvalidOp, EZeroDivide or EOverflow
// and leaves the run so that the next step tries them again.
#pragma once
#include "methods/linear/DirectSystems.h"
#include "methods/linear/LinearCommon.h"
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linear {

struct InverseStepOutput {
    std::vector<CellText> a, a1;
    std::vector<std::string> memo;
    std::optional<std::string> status;       // LStatus
    std::optional<std::string> determinant;  // LDet
    std::optional<std::pair<int, int>> currentA, currentA1;  // (col, row)
    bool emptyA1 = false;     // every data cell of A1 emptied
    bool inverseShown = false;  // Label3 := "Matriz Inversa de A:"
};

class JordanInverseRun {
public:
    // The first click: n the order, the texts of grid A row after row. A
    // text that is not a number counts as 0 and its cell gets "0".
    void Start(int n, const std::vector<std::string>& textsA, InverseStepOutput& out);
    // One pass of the click loop; its numbers written by `format`.
    void Step(const NumberFormat& format, InverseStepOutput& out);
    // Back to no run ("&Reinicia"); the order and the saved A stay.
    void Reset();

    bool Started() const { return NumPasso_ > 0; }
    bool Concluido() const { return Concluido_; }
    bool HasInverse() const { return inverted_; }
    int NumPasso() const { return NumPasso_; }
    int Etapa() const { return Etapa_; }
    int LinhaAlvo() const { return LinhaAlvo_; }
    int LinhaNorm() const { return LinhaNorm_; }
    Extended FatorDet() const { return FatorDet_; }
    int OrdemExec() const { return OrdemExec_; }
    // Row i, column j (1-based).
    Extended MatA(int i, int j) const { return a_(i, j); }
    Extended MatExtensao(int i, int j) const { return e_(i, j); }
    Extended MatAOriginal(int i, int j) const { return a0_(i, j); }

private:
    std::string& TA(int i, int j) { return textA_[static_cast<size_t>(i) * (OrdemExec_ + 1) + j]; }
    std::string& TE(int i, int j) { return textE_[static_cast<size_t>(i) * (OrdemExec_ + 1) + j]; }
    void RowSearch();
    void Exchange(int k, int r, InverseStepOutput& out);
    void Eliminate(const NumberFormat& format, InverseStepOutput& out);
    bool ShowDeterminant(const NumberFormat& format, InverseStepOutput& out);  // true when it is 0
    void Normalise(const NumberFormat& format, InverseStepOutput& out);
    void EndWithout(const char* status, InverseStepOutput& out);

    bool Concluido_ = false;
    bool inverted_ = false;
    int NumPasso_ = 0;
    int Etapa_ = 1;
    int LinhaAlvo_ = 1;
    int LinhaNorm_ = 1;
    Extended FatorDet_ = 1;
    int OrdemExec_ = 0;
    Matrix a_, e_, a0_;
    std::vector<std::string> textA_, textE_;
    std::vector<Extended> rowA_, rowE_;
};

}  // namespace linear
