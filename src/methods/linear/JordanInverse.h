// The run of the inverse-and-determinant window: Jordan's elimination on
// [A | I], one elementary transformation per step, until A is the identity
// and I has become the inverse.
//
// A JordanInverseRun holds the working copy of A, the extension, the saved A
// and the counters between clicks; its moves are those of the elimination
// machine (GaussJordan.h), with the extension as the block that rides along
// with A. Every step writes the cells of A and A1 through the window's sinks
// (numbers as values, which the window formats) and returns its memo lines
// and labels in an InverseStepOutput, their numbers written by the format the
// window hands to each step; row and step numbers in plain decimal.
//
// Faults: an elimination and a normalisation are computed aside and checked
// before they are kept; a fault throws EInvalidOp, EZeroDivide or EOverflow
// and leaves the run so that the next step tries them again.
#pragma once
#include "methods/linear/GaussJordan.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <optional>
#include <string>
#include <vector>

namespace linear {

// The memo lines and labels of one step.
struct InverseStepOutput {
    std::vector<std::string> memo;
    std::optional<std::string> status;       // LStatus
    std::optional<std::string> determinant;  // LDet
    bool inverseShown = false;  // Label3 := "Matriz Inversa de A:"
};

class JordanInverseRun : public GaussJordanSteps {
public:
    // The first click: n the order, the texts of grid A row after row. A
    // text that is not a number counts as 0 and its cell gets "0". The
    // window shows the identity in A1 itself.
    void Start(int n, const std::vector<std::string>& textsA, TableSink& a, TableSink& a1);
    // One pass of the click loop, writing A and A1; the numbers of its memo
    // lines and labels written by `format`. A run that ends without an
    // inverse empties every data cell of A1.
    void Step(const NumberFormat& format, TableSink& a, TableSink& a1, InverseStepOutput& out);
    // Back to no run ("&Reinicia"); the order and the saved A stay.
    void Reset();

    bool Started() const { return NumPasso_ > 0; }
    bool Concluido() const { return Concluido_; }
    bool HasInverse() const { return inverted_; }
    // Row i, column j (1-based) of the extension.
    Extended MatExtensao(int i, int j) const { return Block(i, j); }

private:
    void Eliminate(const NumberFormat& format, InverseStepOutput& out);
    // LDet shows `det`; true when it is 0.
    bool ShowDeterminant(const NumberFormat& format, Extended det, InverseStepOutput& out);
    void Normalise(const NumberFormat& format, InverseStepOutput& out);
    void EndWithout(const char* status, InverseStepOutput& out);

    bool inverted_ = false;
};

}  // namespace linear
