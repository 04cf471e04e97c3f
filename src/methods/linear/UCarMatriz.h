// The characteristic polynomial of a real matrix (menu 7.6) by the
// Leverrier-Faddeev recurrence (RealMatrix.h): its coefficients in a grid and
// the polynomial as one more line of text.
#pragma once
#include "methods/linear/CharacteristicPolynomialWindow.h"

class TfrmCarMatriz : public CharacteristicPolynomialWindow {
    Q_OBJECT
public:
    explicit TfrmCarMatriz(QWidget* parent = nullptr);

protected:
    bool LayOutMatrix(long long n) override;
    void ReadMatrix(int n) override;
    std::string RunRecurrence(int n, RunControl& run) override;

private:
    linear::Matrix m_;
};
