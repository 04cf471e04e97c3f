// The quadratic-programming window (menu 10.16): a quadratic objective typed
// into FO (the linear coefficients, then one column per product Xi * Xj),
// linear rows in ASG, S and BSG, whole numbers only, solved by Wolfe's
// simplex on the Kuhn-Tucker system (WolfeQuadratic.h) with its trace in
// Memo1 and the optimal point in XSG.
#pragma once
#include "methods/programming/ProgWindow.h"

class TfrmProgQuad : public ProgWindow {
    Q_OBJECT
public:
    explicit TfrmProgQuad(QWidget* parent = nullptr);

    // The heading of the product column of Xi * Xj: " Xi * Xj".
    static QString ProductHeading(int i, int j);
    // FO's columns for n variables: n linear and n(n+1)/2 products.
    static long long ObjectiveColumns(long long n) { return n + 1 + n * (n + 1) / 2; }

protected:
    void Method() override;
    void RebuildWindow(int n, int m) override;
    bool WindowSizesAllowed(int n, int m) override;
};
