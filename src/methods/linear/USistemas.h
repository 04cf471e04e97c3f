// The direct linear-systems window (menu 7.2): A.X = B by Jordan, Gauss,
// partial or complete pivoting, one elementary transformation per click or
// to the end, with the Gauss table, the P.L.U factorisation, the test of
// ill-conditioning by the normalised determinant and the refinement of
// solutions on its other pages. The run itself is the DirectSystemRun of
// DirectSystems.h, under the step window's click protocol (passes, step box,
// "&Reinicia", end of click); the pages' calculations are those of
// SystemPages.h.
#pragma once
#include "framework/StepWindow.h"
#include "methods/linear/DirectSystems.h"
#include "methods/linear/MatrixWindow.h"
#include "methods/linear/SystemPages.h"
#include <vector>

class TRxCalcEdit;
class TMemo;
class TRadioGroup;

class TfrmSistemas : public StepWindowOn<MatrixWindow> {
    Q_OBJECT
public:
    explicit TfrmSistemas(QWidget* parent = nullptr);

    // Page "&Principal".
    TRxCalcEdit* SEn = nullptr;
    TRadioGroup* RG1 = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* X = nullptr;
    TStringGrid* B = nullptr;
    TMemo* ListBox1 = nullptr;
    TCheckBox* CBQ = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* LDet = nullptr;
    TLabel* LPivo = nullptr;
    TBitBtn* BBCalcula = nullptr;  // the step base's Passo
    TBitBtn* BBNovo = nullptr;     // the base's Novo
    TBitBtn* BBSair = nullptr;     // the base's Sair
    // Page "Quadro de &Gauss".
    TStringGrid* q = nullptr;
    // Page "&Decomposição LU".
    TStringGrid* mP = nullptr;
    TStringGrid* mL = nullptr;
    TStringGrid* mU = nullptr;
    TLabel* LMetodoLU = nullptr;
    TBitBtn* BBLU = nullptr;
    TBitBtn* BBPare = nullptr;
    // Page "&Mal Condicionamento".
    TMemo* Memo1 = nullptr;
    TLabel* lDetA = nullptr;
    TLabel* LDetNA = nullptr;
    TLabel* lConclusao = nullptr;
    TBitBtn* BBCondicionamento = nullptr;
    TBitBtn* BBPareCond = nullptr;
    // Page "&Refinamento de Soluções".
    TStringGrid* SGX = nullptr;
    TStringGrid* SGR = nullptr;
    TStringGrid* SGD = nullptr;
    TRxCalcEdit* SEIter = nullptr;
    TBitBtn* BBRefinamento = nullptr;
    TBitBtn* BBReiniciaRef = nullptr;
    TBitBtn* BBPareRef = nullptr;

    const linear::DirectSystemRun& Run() const { return run_; }

    void BBCalculaClick() { PassoClick(); }
    void SEnExit();
    void BBPareClick() { RequestStop(); }
    void BBLUClick();
    void BBCondicionamentoClick();
    void BBRefinamentoClick();
    void BBReiniciaRefClick();
    void qDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

protected:
    // The step protocol over the direct run: a pass is one step (the first
    // one reads A and B; the one that solves also fills the LU and
    // conditioning pages); the pump after every 64th step.
    bool StepPass() override;
    bool StepFinished() const override { return run_.Concluido(); }
    bool StepRestartAllowed() override { return run_.OrdemExec() >= 1; }
    void StepRestart() override;
    int StepNumber() const override { return run_.NumPasso(); }
    bool StepPumpDue() const override { return stepMade_ && run_.NumPasso() % 64 == 0; }
    TStringGrid* StepGrid() const override { return nullptr; }
    void StepEndClick() override;

private:
    void LayoutSystem(int n);
    void LayoutGaussTable(int n, bool widths);
    void LayoutLu(int n);
    void LayoutRefinement(int n);
    void Apply(const linear::DirectStepOutput& out);
    bool StartRun();
    // The source of the other pages: the run's saved copies once a run has
    // begun, else the grids (a non-number becoming "0"). False when the
    // order is below 1 (the refusal shown).
    bool Source(int& n, linear::Matrix& a, std::vector<Extended>* b);
    void LuBody();
    void CondBody();
    void RefinementBody(bool& finished);

    linear::DirectSystemRun run_;
    bool stepMade_ = false;  // the last pass made a step (it was not refused)
    std::vector<Extended> XRefinado;
    int refOrder_ = 0;  // the order the refinement's columns were made for
};
