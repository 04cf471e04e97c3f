// Two-dimensional spline interpolation on an x-y table, with the natural
// conditions ticked in a grid of check boxes (TfrmSplinesBi, menu 3.9).
#pragma once
#include "framework/WorkspaceProviders.h"
#include "methods/interpolation/XYTableWindow.h"
#include "numeric/DenseSolver.h"

class CellCheckBoxes;

class TfrmSplinesBi : public interpolation::XYTableWindow, public CellControlProvider {
    Q_OBJECT
public:
    explicit TfrmSplinesBi(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit2 = nullptr;
    TStringGrid* z = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TBitBtn* Calculo = nullptr;
    CellCheckBoxes* Boxes() const { return boxes_; }

    void CalculaClick() override;
    void SpinEdit2Exit(QObject* sender);
    void zEnter();
    void zExit();
    bool CreateCellControl(const QString& name) override;

private:
    DenseSystem system_;
    CellCheckBoxes* boxes_ = nullptr;
};
