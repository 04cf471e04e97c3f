// The derivatives of an equally spaced table at one of its points by the
// Gregory-Newton forward or backward series or Stirling's central series,
// chosen by the user or by the span each reaches (TfrmDerivada), and by the
// forward series alone with its difference table under the input
// (TfrmDerivAscendente). Each calculation appends a numbered block of lines
// to the memo l.
#pragma once
#include "methods/differentiation/EqualTableWindow.h"
#include "methods/differentiation/OperatorSeries.h"

class TMemo;
class TRadioGroup;

class TfrmDerivada : public EqualTableWindow {
    Q_OBJECT
public:
    explicit TfrmDerivada(QWidget* parent = nullptr);

    TRxCalcEdit* nTer = nullptr;
    TRxCalcEdit* nDer = nullptr;
    TRadioGroup* RG1 = nullptr;
    TLabel* Metodo = nullptr;
    TMemo* l = nullptr;
    TTabSheet* TabSheet2 = nullptr;

    void CalculaClick() override;
    void nTerEnter();
    void nDerExit();

    void DefineNCoeficientes(int32_t v) { centralCoefficients_.DefineNCoeficientes(v); }
    void CarregaCoeficientesCentrais() { centralCoefficients_.CarregaCoeficientesCentrais(); }
    Extended LeCoeficiente(int row, int i) const { return centralCoefficients_.LeCoeficiente(row, i); }
    void GravaCoeficiente(int row, int i, Extended v) { centralCoefficients_.GravaCoeficiente(row, i, v); }
    int32_t NCoeficientes() const { return centralCoefficients_.NCoeficientes; }
    const tmat& CoeficientesCentrais() const { return centralCoefficients_.CoeficientesCentrais; }
    void DefineNCalculos(int v) { NCalculos_ = v; }
    int NCalculos() const { return NCalculos_; }

protected:
    void BeforeTableGrid(int64_t N) override;
    void AfterTableGrid(int64_t N) override;

private:
    CentralCoefficientTable centralCoefficients_;
    int NCalculos_ = 0;
};

class TfrmDerivAscendente : public EqualTableWindow {
    Q_OBJECT
public:
    explicit TfrmDerivAscendente(QWidget* parent = nullptr);

    TRxCalcEdit* nDer = nullptr;
    TRxCalcEdit* nter = nullptr;
    TMemo* l = nullptr;

    void CalculaClick() override;
    void nterEnter();
    void nDerExit();

    void DefineNCalculos(int v) { NCalculos_ = v; }
    int NCalculos() const { return NCalculos_; }

protected:
    FourValueRule EnterRule() const override { return FourValueRuleV2; }
    void BeforeTableGrid(int64_t N) override;
    void AfterTableGrid(int64_t N) override;

private:
    int NCalculos_ = 0;
};

// The difference-grid headers of a calculation (seven blanks, the operator
// letters, the order from 2 on and four blanks), shown in the Symbol font as
// Δ, ∇ and μδ / δ.
std::string ForwardHeader(int j);
std::string BackwardHeader(int j);
std::string CentralHeader(int j);
