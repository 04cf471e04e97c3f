// The derivatives of least-squares polynomials fitted to a table of points
// in any order: "R&egressão" fits every degree from pi to pf with its error,
// standard deviation and R² (results grid y); "&Calcula >>" takes the fit of
// degree p and lists its value and derivatives at x and its formula; the
// chart page draws the points and that polynomial.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/differentiation/PolynomialRegression.h"
#include <string>
#include <vector>

class TChart;
class TChartSeries;
class TMemo;

// The input of the chart page: the points and the formula pieces, each over
// a range of abscissas (this window passes one piece).
struct TPontoInterpol {
    Extended X = 0;
    Extended Y = 0;
};
struct TTrechoInterpol {
    Extended Inferior = 0;
    Extended Superior = 0;
    std::string Expressao;
};
struct TGrafInterpol {
    std::vector<TPontoInterpol> Pontos;
    std::vector<TTrechoInterpol> Trechos;
    std::string Texto;
};

class TfrmAjustePoliDer : public TMethodWindow {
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

    // The chart page.
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TRxCalcEdit* hgraf = nullptr;
    TRxCalcEdit* ngraf = nullptr;
    TColorButton* CBF = nullptr;
    TRxCalcEdit* SETam = nullptr;

    std::vector<TReg> Regressoes;
    std::string FuncaoPolinomial;
    TGrafInterpol DadosGrafico;

    void RegressaoClick();
    void CalculaClick() override;
    void dEnter();
    void nExit();
    void pExit();
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override;
    void Grafico2();
    void XClick(TColorButton* botao);

    int NCalculos() const { return NCalculos_; }
    // Called after each fitted degree, before the pump (tests act in the
    // middle of a run through it).
    std::function<void(int grau)> OnGrau;

private:
    void DegreeLimits();
    void ResultHeadings();
    int Points() const;
    int NCalculos_ = 0;
};

// The row headings of the results grid (k = 0 .. pf).
std::string TermHeading(int k);
