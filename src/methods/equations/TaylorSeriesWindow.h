// The frame of the Taylor-series windows (menu 6.2 from derivative values,
// 6.3 from derivative functions): the one-equation run frame with the order
// `nd`, the grid `y` of the derivatives, the polynomial text in `Memo1`, and
// the chart page with a selection grid of one row per column of `d`, whose
// cell controls get their defaults when they are put into a cell.
#pragma once
#include "framework/WorkspaceProviders.h"
#include "methods/equations/OneEquationWindow.h"

class TMemo;

class SelectionChart;

class TaylorSeriesWindow : public OneEquationWindow, public CellControlProvider {
    Q_OBJECT
public:
    // `prefix` names the selection grid's cell controls.
    TaylorSeriesWindow(const char* prefix, QWidget* parent = nullptr);
    ~TaylorSeriesWindow() override;

    TGroupBox* GB = nullptr;
    TRxCalcEdit* nd = nullptr;
    TStringGrid* y = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label6 = nullptr;
    TMemo* Memo1 = nullptr;
    SelectionChart* Selection() const { return page_; }
    TStringGrid* z() const;

    // Builds the chart page from the headers of `d` and plots ("G&ráfico "
    // and "P&adrão").
    void GraficoClick() override;
    // Plots with the page as it stands ("&Traça").
    void BBTracaClick() override;
    void BBPadraoClick() override { GraficoClick(); }
    virtual void ndExit() = 0;

    bool CreateCellControl(const QString& name) override;

protected:
    // The order: nd rounded, a negative one made 0 in the field first.
    int Order();
    // The group `GB` "Entre com os &Valores:" with "X inicial:" `xi`,
    // "Y inicial:" `yi` and the order `nd` (its caption and place given),
    // whose leaving runs ndExit.
    void MakeStartFields(const QRect& group, const char* orderCaption, const QRect& orderLabel,
                         const QRect& orderField);
    // The grid `y` in GB (Arial 9, columns 44 and rows 18 wide); entering it
    // runs ndExit, leaving it starts a new run at the next press.
    void MakeDerivativeGrid(const QRect& place);
    // "Passo(h):" `h` and "Número de Pontos:" `n` at `top` in GB with their
    // hints (n's label and field from nLeft, the field nWidth wide).
    void MakeStepFields(int top, int nLeft, int nWidth);
    // The parts of the page the two windows share: the labels, `Memo1`, the
    // buttons; then the defaults of creation.
    void MakeLowerPart(int top, int gridHeight);
    // The defaults of creation, once the window's run state exists: the
    // four fields enabled at 0, the order 5 applied to the grid `y`, its
    // first cell current, the run's inputs reset.
    void ApplyCreationDefaults();
    // The press: "P&adrão" off until a row is made.
    void BeginPress() override;
    bool OnePass() override;
    virtual bool Pass() = 0;
    void StepEndClick() override;
    void closeEvent(QCloseEvent* e) override;

    SelectionChart* page_ = nullptr;
};
