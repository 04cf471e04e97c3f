// Every root of a polynomial with real coefficients by Bairstow's method:
// the coefficients typed into `y`, the roots with the polynomial's value at
// each one in `d`, the total of passes in `Iteracao`, and the polynomial
// drawn on the chart page over an interval.
#pragma once
#include "framework/MethodWindow.h"
#include "numeric/Polynomial.h"
#include <functional>

class TfrmRaizPol : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmRaizPol(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TStringGrid* y = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Iteracao = nullptr;
    // Chart page: step between drawn points and their number.
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* cen = nullptr;

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override;
    void BBPadraoClick() override;
    void yEnter();
    void precisaoExit();

    // Called at every cadence point of a run, before the message pump (tests
    // act through it).
    std::function<void()> OnPump;

private:
    // The coefficients in `y` for the degree (element k that of x^k); cells
    // that do not read as numbers become `zero`.
    tPol Coeficientes(int degree, const std::string& zero);
};
