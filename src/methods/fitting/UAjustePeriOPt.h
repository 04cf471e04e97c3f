// Sines, cosines or both with a shift fitted by least squares to points at
// any abscissas within a period, with its chart page (TfrmAjustePeriOPt,
// menu 9.5).
#pragma once
#include "methods/fitting/FittingChart.h"
#include "methods/fitting/LeastSquares.h"
#include "methods/interpolation/PointTableWindow.h"
#include "numeric/DenseSolver.h"
#include <string>

class TRadioGroup;

class TfrmAjustePeriOPt : public interpolation::FittedCurveWindow {
    Q_OBJECT
public:
    explicit TfrmAjustePeriOPt(QWidget* parent = nullptr);

    TLabel* Label1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TLabel* Label4 = nullptr;
    TRxCalcEdit* p = nullptr;
    TLabel* Label7 = nullptr;
    TRxCalcEdit* t = nullptr;
    TLabel* Label5 = nullptr;
    TRxCalcEdit* desl = nullptr;
    TRadioGroup* RG1 = nullptr;
    TLabel* erro = nullptr;
    TLabel* Coeficiente = nullptr;
    TLabel* Label3 = nullptr;
    TStringGrid* X = nullptr;
    TBitBtn* calcula = nullptr;
    TBitBtn* nova = nullptr;
    TBitBtn* sair = nullptr;

    TGrafInterpol DadosGrafico;
    const std::string& FormulaAjuste() const { return formulaAjuste_; }
    void DefineFormulaAjuste(const std::string& texto) { formulaAjuste_ = texto; }

    void CalculaClick() override;  // calculaClick
    void dEnter();
    void dExit();
    void nExit();
    void pExit();
    void GraficoClick() override;

private:
    std::string formulaAjuste_;
    DenseSystem system_;
};
