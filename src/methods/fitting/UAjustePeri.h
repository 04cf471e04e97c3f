// A sum of harmonics fitted by Fourier sums to values at equally spaced
// instants over one period, with its chart page (TfrmAjustePeri, menu 9.4).
#pragma once
#include "methods/fitting/FittingChart.h"
#include "methods/interpolation/PointTableWindow.h"
#include <string>

class TfrmAjustePeri : public interpolation::FittedCurveWindow {
    Q_OBJECT
public:
    explicit TfrmAjustePeri(QWidget* parent = nullptr);

    TLabel* Label1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TLabel* Label4 = nullptr;
    TRxCalcEdit* p = nullptr;
    TLabel* Label7 = nullptr;
    TRxCalcEdit* t = nullptr;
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
    void nExit();
    void pExit();
    void GraficoClick() override;

private:
    // X laid out for P harmonics and N points: titles, point labels, the rows
    // below emptied.
    void LayoutResults(int N, int P, int rows);
    std::string formulaAjuste_;
};
