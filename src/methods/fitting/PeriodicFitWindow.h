// What the two periodic-fit windows share: the fields n, p and T with their
// checks, the point grid's head, the result grid X, the buttons and the
// fit handed to the chart page.
#pragma once
#include "methods/fitting/FittingChart.h"
#include "framework/PointTableWindow.h"
#include <string>

class PeriodicFitWindow : public FittedCurveWindow {
    Q_OBJECT
public:
    explicit PeriodicFitWindow(QWidget* parent = nullptr);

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
    void DefineFormulaAjuste(const std::string& text) { formulaAjuste_ = text; }

    // At least two points, at least one harmonic: otherwise a message and
    // the focus back on the field.
    void nExit();
    void pExit();

protected:
    // The head of the point grid d on entering it: the cells of N + 1
    // columns checked against the grids' cap, at least three rows, N + 1
    // columns and the row titles. False (nothing changed) for N below 0.
    bool LayoutPointGrid(long long N);

private:
    std::string formulaAjuste_;
};
