// The complete-sensitivity simplex window (menu 10.10): the model typed into
// the entry grids is solved on one tableau with every slack, surplus and
// artificial column; the model, the optional tableau dumps and the report go
// to the page "Apresentação em Texto", values, reduced costs, shadow prices
// and the ranges of right sides and costs to the four grids of "Resultado".
//
// A run is one click. It pumps messages after every pivot (the method has no
// iteration limit), so "Sa&ir", "&Novo" and the close box during a run only
// stop it: a stopped run writes no report and shows "Interrompido.".
#pragma once
#include "methods/programming/CompleteTableau.h"
#include "methods/programming/SimplexWindow.h"

#include <functional>

class TMemo;

class TfrmSimplexAnal : public SimplexWindow {
    Q_OBJECT
public:
    explicit TfrmSimplexAnal(QWidget* parent = nullptr);

    // Page "Principal".
    TLabel* LStatus = nullptr;
    TCheckBox* CBMostra = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the base's Calcula
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    // Page "Resultado".
    TStringGrid* X = nullptr;
    TStringGrid* Slack = nullptr;
    TStringGrid* SGRHS = nullptr;
    TStringGrid* SGCR = nullptr;
    // Page "Apresentação em Texto".
    TMemo* Memo1 = nullptr;

    // The state of the last run.
    programming::CompleteTableau Quadro;

    void CalculaClick() override { BBCalculaClick(); }
    void BBCalculaClick();

    // Called after every pivot, before the message pump (tests act in the
    // middle of a run through it).
    std::function<void()> OnStep;

    static constexpr int kResultPage = 1;
    static constexpr int kTextPage = 2;

protected:
    void RebuildWindow(int n, int m) override;

private:
    void Run();
    void LayOutResults(int n, int m);
    void ShowReport(const programming::SensitivityReport& r);
    void EndRun();
    // The run contract of the method: OnStep, then the message pump.
    WindowRun progress_{*this, [this](long long) {
                            if (OnStep) OnStep();
                        }};
};
