// Spline interpolation of any degree with natural end conditions ticked in a
// grid of check boxes, the pieces written out and drawn over the points
// (TfrmSplines, menu 3.3).
#pragma once
#include "framework/WorkspaceProviders.h"
#include "framework/PointTableWindow.h"
#include "methods/interpolation/SplineSystem.h"
#include "numeric/DenseSolver.h"

class CellCheckBoxes;

class TfrmSplines : public FittedCurveWindow, public CellControlProvider {
    Q_OBJECT
public:
    explicit TfrmSplines(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit2 = nullptr;
    TStringGrid* z = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TBitBtn* Calculo = nullptr;
    CellCheckBoxes* Boxes() const { return boxes_; }

    void CalculaClick() override;
    void SpinEdit2Exit(QObject* sender);
    void zEnter();
    void zExit();
    void GraficoClick() override;
    void poli();
    bool CreateCellControl(const QString& name) override;

private:
    DenseSystem system_;
    CellCheckBoxes* boxes_ = nullptr;
};
