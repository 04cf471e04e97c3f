// The binary-programming window (menu 10.12): a 0-1 program typed into the
// grids, whole numbers only, solved by implicit enumeration (the additive
// algorithm of AdditiveAlgorithm.h) with its trace in Memo1 and the optimal
// point in X.
#pragma once
#include "methods/programming/ProgWindow.h"

class TfrmProgBin : public ProgWindow {
    Q_OBJECT
public:
    explicit TfrmProgBin(QWidget* parent = nullptr);

protected:
    void Method() override;
};
