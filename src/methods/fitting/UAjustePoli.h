// Polynomial least-squares fit y = b0 + b1 x + ... + bp x^p with its chart
// page (TfrmAjustePoli, menu 9.3).
#pragma once
#include "methods/fitting/FittingChart.h"
#include "methods/fitting/LeastSquaresWindow.h"
#include <string>
#include <vector>

class TfrmAjustePoli : public fitting::LeastSquaresWindow {
    Q_OBJECT
public:
    explicit TfrmAjustePoli(QWidget* parent = nullptr);

    // The chart data (the fitted-curve page's record).
    TGrafInterpol DadosGrafico;
    const std::string& FormulaAjuste() const { return formulaAjuste_; }
    void DefineFormulaAjuste(const std::string& text) { formulaAjuste_ = text; }

    void GraficoClick() override;
    // Draws DadosGrafico.
    void Grafico2(QObject* sender = nullptr);

protected:
    std::unique_ptr<fitting::LeastSquaresModel> Model(int P) const override;
    int InputRows(int) const override { return 2; }
    std::string RowLabel(int k, int P) const override;
    int ClearingRow() const override { return 2; }
    const char* ErrorAtStart() const override { return "Erro Total:"; }
    const char* CoefficientAtStart() const override { return " Coeficiente de Determinação:"; }
    void ScanPassed() override;
    void Solved(const fitting::LeastSquaresModel& model, const std::vector<Extended>& b) override;

public:
    // The degree changes nothing but the field's format here.
    void pChange() override;

private:
    std::string formulaAjuste_;
};
