// The tableau simplex window (menu 10.9): a linear program typed into the
// entry grids is solved by the two-phase tableau simplex in one click or one
// step per click ("Execução Passo a Passo"), with the tableau after each
// click's passes on the page "Quadro Simplex" and the dual of the model on the
// page "Primal x Dual".
//
// A run keeps its whole state between clicks (the kernel's TableauRun and the
// step counter), so a stopped or stepped run continues with the next click;
// the model grids stay locked until the run ends or "&Reinicia" is pressed.
// The message pump runs after every step; "Sa&ir", "&Novo" and the close box
// during a click's loop only ask the run to stop.
#pragma once
#include "methods/programming/SimplexWindow.h"
#include "methods/programming/TableauSimplex.h"

#include <functional>

class TMemo;

class TfrmSimplex : public TSimplexWindow {
    Q_OBJECT
public:
    explicit TfrmSimplex(QWidget* parent = nullptr);

    // Page "Principal".
    TStringGrid* X = nullptr;
    TStringGrid* Slack = nullptr;
    TLabel* lResultado = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* lIteracao = nullptr;
    TCheckBox* cBPasso = nullptr;
    TCheckBox* CBQ = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the base's Calcula
    TBitBtn* BBOrigem = nullptr;
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    // Page "Quadro Simplex".
    TStringGrid* q = nullptr;
    // Page "Primal x Dual".
    TRxCalcEdit* SEnDual = nullptr;
    TRxCalcEdit* SEmDual = nullptr;
    TRadioGroup* RG1Dual = nullptr;
    TLabel* LDual = nullptr;
    TBitBtn* BBDual = nullptr;
    TStringGrid* FODual = nullptr;
    TStringGrid* ADual = nullptr;
    TStringGrid* SDual = nullptr;
    TStringGrid* BDual = nullptr;
    TMemo* Memo1 = nullptr;

    // The run: its state between clicks and the step counter (0: no run).
    programming::TableauRun Run;
    int Iteracao = 0;
    bool Terminado() const { return Run.Terminado; }

    // Handlers.
    void CalculaClick() override { BBCalculaClick(); }
    void BBCalculaClick();
    void BBOrigemClick();
    void BBDualClick();
    void lIteracaoClick();
    void qDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

    // Called after every step, before the message pump (tests act in the
    // middle of a run through it).
    std::function<void()> OnStep;

protected:
    bool RebuildAllowed() const override;
    void RebuildWindow(int n, int m) override;

private:
    void RunClick();
    void LayOutResults(int n, int m);
    void LayOutTableau(int n, int m);
    void LayOutDual(int n, int m);
    void ShowTableau();
    void ShowResults();
    void ShowIteration();
    void Rebuild(int n, int m);
};
