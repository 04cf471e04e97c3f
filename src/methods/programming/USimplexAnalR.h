// The revised simplex window (menu 10.11): the model typed into the entry
// grids is solved by the two-phase revised simplex on an explicit inverse;
// the trace goes to the page "Apresentação em &Texto", the optimum to the
// grids of "&Resultado" and, with "Resolução Completa no Texto.", the ranges
// of the costs and right sides to "&Resultado", those of the matrix
// coefficients to "A&nálise", and the alternative optimal bases to the text.
//
// A run is one click. It pumps messages after every iteration and every
// basis examined, so "Sa&ir", "&Novo" and the close box during a run only
// stop it ("Interrompido.").
#pragma once
#include "methods/programming/RevisedSimplex.h"
#include "methods/programming/SimplexWindow.h"

#include <functional>

class TMemo;

class TfrmSimplexAnalR : public SimplexWindow {
    Q_OBJECT
public:
    explicit TfrmSimplexAnalR(QWidget* parent = nullptr);

    // Page "&Principal" (the coefficient and right-side grids are the base's
    // A and B, named ASG and BSG).
    TStringGrid* ASG = nullptr;
    TStringGrid* BSG = nullptr;
    TLabel* LStatus = nullptr;
    TCheckBox* CBMostra = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the base's Calcula
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    // Page "&Resultado".
    TStringGrid* XSG = nullptr;
    TStringGrid* Slack = nullptr;
    TStringGrid* SGRHS = nullptr;
    TStringGrid* SGCR = nullptr;
    // Page "A&nálise".
    TStringGrid* SenAMin = nullptr;
    TStringGrid* SenAMax = nullptr;
    // Page "Apresentação em &Texto".
    TMemo* Memo1 = nullptr;

    // The last run.
    programming::RevisedSimplex Metodo;

    void CalculaClick() override { BBCalculaClick(); }
    void BBCalculaClick();
    // The number grids' handlers under this window's names.
    void ASGKeyPress(QChar& key) { AKeyPress(key); }
    void ASGSetEditText(TStringGrid* grid, int col, int row, const QString& value)
    {
        ASetEditText(grid, col, row, value);
    }

    // Called after every iteration and every basis examined, before the
    // message pump (tests act in the middle of a run through it).
    std::function<void()> OnStep;

    static constexpr int kResultPage = 1;
    static constexpr int kAnalysisPage = 2;
    static constexpr int kTextPage = 3;

protected:
    void RebuildWindow(int n, int m) override;

private:
    void Run();
    void LayOutResults(int n, int m, bool empty);
    void ShowReport(const programming::RevisedReport& r, int n, int m);
    void EndRun();
    // The run contract of the method: OnStep, then the message pump.
    WindowRun progress_{*this, [this](long long) {
                            if (OnStep) OnStep();
                        }};
};
