// The polynomial evaluator: a real polynomial from its degree and
// coefficients, tabulated over equally spaced abscissas, differentiated at a
// point, integrated between two limits and drawn on the chart page.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/utilities/PolynomialEvaluator.h"

class TMemo;

class TfrmAvalPol : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmAvalPol(QWidget* parent = nullptr);

    TRxCalcEdit* np = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* y = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TRxCalcEdit* u = nullptr;
    TRxCalcEdit* nDer = nullptr;
    TMemo* ll = nullptr;
    TBitBtn* BBDeriva = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TRxCalcEdit* Li = nullptr;
    TRxCalcEdit* Lf = nullptr;
    TBitBtn* BBIntegra = nullptr;
    TRxCalcEdit* vIntegral = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* ceh = nullptr;   // chart page: step between drawn points
    TRxCalcEdit* cen = nullptr;   // chart page: number of drawn points

    // Numbers the headings of the derivative memo.
    int ContaDerivacoes = 0;
    // A derivative order that would write this many lines or more is refused.
    static constexpr long long kMaxDerivativeLines = 1'000'000;

    void CalculaClick() override;
    void BBDerivaClick();
    void BBIntegraClick();
    void GraficoClick() override;
    void BBTracaClick() override;
    void BBPadraoClick() override;
    void yEnter();
    void npExit();
    void nDerExit();

private:
    tPol Coeficientes();
    void SetGridEditing(bool on);
};
