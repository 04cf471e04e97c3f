// Two-dimensional interpolation with the monomials ticked in a grid of check
// boxes, on a table whose value cells may be blank (TfrmLagrangeBiMul, menu 3.10).
#pragma once
#include "framework/WorkspaceProviders.h"
#include "methods/interpolation/ChosenTerms.h"
#include "methods/interpolation/XYTableWindow.h"
#include "numeric/DenseSolver.h"

class CellCheckBoxes;

class TfrmLagrangeBiMul : public interpolation::XYTableWindow, public CellControlProvider {
    Q_OBJECT
public:
    explicit TfrmLagrangeBiMul(QWidget* parent = nullptr);

    TStringGrid* z = nullptr;
    TMemo* Memo1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TBitBtn* Calculo = nullptr;
    std::vector<interpolation::TTermoPol> TermosMarcados;
    bool RefazMatriz = true;
    CellCheckBoxes* Boxes() const { return boxes_; }

    void CalculaClick() override;
    void zEnter();
    void zExit();
    bool CreateCellControl(const QString& name) override;

private:
    int Filled() const;
    int Ticked() const;
    DenseSystem system_;
    CellCheckBoxes* boxes_ = nullptr;
};
