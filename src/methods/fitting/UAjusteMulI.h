// Multiple linear regression with an intercept, Y = b0 + b1 X1 + ... + bp Xp
// (TfrmAjusteMulI, menu 9.1), and without one, Y = b1 X1 + ... + bp Xp
// (TfrmAjusteMulS, menu 9.2).
#pragma once
#include "methods/fitting/LeastSquaresWindow.h"

namespace fitting {

// The twins differ only in their fit and two captions.
class RegressionWindow : public LeastSquaresWindow {
    Q_OBJECT
public:
    RegressionWindow(bool intercept, QWidget* parent);

protected:
    std::unique_ptr<LeastSquaresModel> Model(int P) const override;
    int InputRows(int P) const override { return P + 1; }
    std::string RowLabel(int k, int P) const override;
    const char* ErrorAtStart() const override { return intercept_ ? "Erro Total" : "Erro Total:"; }

private:
    bool intercept_;
};

}  // namespace fitting

class TfrmAjusteMulI : public fitting::RegressionWindow {
    Q_OBJECT
public:
    explicit TfrmAjusteMulI(QWidget* parent = nullptr);
};
