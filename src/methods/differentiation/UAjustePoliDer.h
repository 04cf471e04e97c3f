// The derivatives of least-squares polynomials fitted to a table of points
// in any order: "R&egressão" fits every degree from pi to pf with its error,
// standard deviation and R² (results grid y); "&Calcula >>" takes the fit of
// degree p and lists its value and derivatives at x and its formula; the
// chart page draws the points and that polynomial.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/differentiation/PolynomialRegression.h"
#include "framework/FittedCurvePage.h"
#include <string>
#include <vector>

class TMemo;

class TfrmAjustePoliDer : public MethodWindow, public FittedCurvePage {
    Q_OBJECT
public:
    explicit TfrmAjustePoliDer(QWidget* parent = nullptr);

    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* pi = nullptr;
    TRxCalcEdit* pf = nullptr;
    TStringGrid* y = nullptr;
    TBitBtn* Regressao = nullptr;
    TLabel* Erro = nullptr;
    TRxCalcEdit* p = nullptr;
    TRxCalcEdit* nDer = nullptr;
    TRxCalcEdit* u = nullptr;
    TBitBtn* calcula = nullptr;
    TBitBtn* nova = nullptr;
    TBitBtn* sair = nullptr;
    TMemo* ll = nullptr;
    TMemo* Memo1 = nullptr;

    std::vector<TReg> Regressoes;
    std::string FuncaoPolinomial;
    // The chart data (the fitted-curve page's record): the table's points
    // and FuncaoPolinomial as one sentence.
    TGrafInterpol DadosGrafico;

    void RegressaoClick();
    void CalculaClick() override;
    void dEnter();
    void nExit();
    void pExit();
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override { FittedCurveDefaults(); }
    void Grafico2();
    void XClick(TColorButton* button) { ChooseFittedCurveColour(button); }

    int NCalculos() const { return NCalculos_; }
    // Called after each fitted degree, before the pump (tests act in the
    // middle of a run through it).
    std::function<void(int degree)> OnDegree;

private:
    void DegreeLimits();
    void ResultHeadings();
    int Points() const;
    int NCalculos_ = 0;
};

// The row headings of the results grid (k = 0 .. pf).
std::string TermHeading(int k);
