// The Fourier series of a function given over one period as sentences (a
// formula per interval): a_0, a_k and b_k by Simpson integration refined by
// doubling, the series written as a formula, and the chart of the series
// against the periodically extended function.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

class TMemo;

class TfrmIntegralFourier : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralFourier(QWidget* parent = nullptr);

    TRxCalcEdit* t = nullptr;
    TRxCalcEdit* m = nullptr;
    TStringGrid* y = nullptr;
    TRxCalcEdit* Precisao = nullptr;
    TRxCalcEdit* n = nullptr;
    TLabel* Iteracao = nullptr;
    TMemo* Memo1 = nullptr;
    TRxCalcEdit* hgraf = nullptr;  // chart page
    TRxCalcEdit* ngraf = nullptr;
    TColorButton* CBF = nullptr;

    const std::string& SerieFourier() const { return fourierSeries_; }

    void CalculaClick() override;
    void tExit();
    void yExit();
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override;
    void Grafico2();

    // Called after every doubling and harmonic, before the pump.
    std::function<void()> OnCadence;

private:
    struct FourierChartSentence {
        Extended LimiteInferior = 0, LimiteSuperior = 0;
        std::string Expressao;
    };
    void SetFourierSeries(const std::string& s) { fourierSeries_ = s; }
    void SetHeadings(int64_t M, int64_t N);
    std::string fourierSeries_;
    std::vector<FourierChartSentence> chartSentences_;
    std::string chartSeries_;
    Extended x_ = 0;
};
