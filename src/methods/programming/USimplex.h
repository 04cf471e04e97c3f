// The tableau simplex window (menu 10.9): a linear program typed into the
// entry grids is solved by the two-phase tableau simplex in one click or one
// step per click ("Execução Passo a Passo"), with the tableau after each
// click's passes on the page "Quadro Simplex" and the dual of the model on the
// page "Primal x Dual".
//
// A run keeps its whole state between clicks (the kernel's TableauRun and the
// step counter), so a stopped or stepped run continues with the next click;
// the model grids stay locked until the run ends or "&Reinicia" is pressed.
// The click protocol is the step window's: a pass is one step of the run, the
// message pump runs after every step; "Sa&ir", "&Novo" and the close box
// during a click's loop only ask the run to stop.
#pragma once
#include "framework/StepWindow.h"
#include "methods/programming/SimplexWindow.h"
#include "methods/programming/TableauSimplex.h"

class TMemo;

class TfrmSimplex : public StepWindowOn<SimplexWindow> {
    Q_OBJECT
public:
    explicit TfrmSimplex(QWidget* parent = nullptr);

    // Page "Principal".
    TStringGrid* X = nullptr;
    TStringGrid* Slack = nullptr;
    TLabel* lResultado = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* lIteracao = nullptr;
    TCheckBox* CBQ = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the step base's Passo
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

    // Handlers ("&Reinicia" is the step base's BBOrigemClick).
    void BBCalculaClick() { PassoClick(); }
    void BBDualClick();
    void lIteracaoClick();
    void qDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

protected:
    bool RebuildAllowed() const override;
    void RebuildWindow(int n, int m) override;

    // The step protocol over the tableau run: the first pass of a run reads
    // the model and prepares the tableau, every later one is one simplex
    // step. The tableau is shown after the first pass, after the pass that
    // ends phase 1, and at the end of a click that no fault ended.
    void StepBeginClick() override;
    bool StepPass() override;
    bool StepFinished() const override { return Run.Terminado; }
    // A click's loop keeps its run (and its n and m) to its end.
    bool StepRestartAllowed() override { return !Calculating() && CheckSizes(FieldN(), FieldM()); }
    void StepRestart() override;
    int StepNumber() const override { return Iteracao; }
    bool StepPumpDue() const override { return stepMade_; }
    TStringGrid* StepGrid() const override { return nullptr; }
    void StepEndClick() override;
    void StepStopped() override;

private:
    // The first pass of a run: the model read, the tableau prepared, the
    // entry locked; false when the sizes are refused.
    bool StartRun();
    void LayOutResults(int n, int m);
    void LayOutTableau(int n, int m);
    void LayOutDual(int n, int m);
    void ShowTableau();
    void ShowResults();
    void ShowIteration();
    void Rebuild(int n, int m);

    bool stepMade_ = false;     // the last pass was made (not refused, no fault)
    bool tableauOwed_ = false;  // the tableau is shown before the next pass
};
