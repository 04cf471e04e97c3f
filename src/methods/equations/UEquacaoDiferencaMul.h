// Menu 6.12: a system of difference equations in named variables, each of
// its own order, by recursion from initial values ending at an index m that
// all share; the values of the indices first to last listed with each
// variable's sum and product, and charted on a page with a selection grid.
#pragma once
#include "framework/MethodWindow.h"
#include "framework/WorkspaceProviders.h"
#include <functional>

class SelectionChart;

class TfrmEquacaoDiferencaMul : public MethodWindow, public CellControlProvider {
    Q_OBJECT
public:
    explicit TfrmEquacaoDiferencaMul(QWidget* parent = nullptr);
    ~TfrmEquacaoDiferencaMul() override;

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* sep = nullptr;
    TRxCalcEdit* seii = nullptr;
    TStringGrid* Va = nullptr;
    TRxCalcEdit* sei = nullptr;
    TRxCalcEdit* sef = nullptr;
    TCheckBox* CbTabela = nullptr;
    SelectionChart* Selection() const { return page_; }
    TStringGrid* z() const;

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override { Grafico2(); }
    void BBPadraoClick() override;
    void Cria();
    void Grafico2();
    void sepExit();
    void seiiExit();
    void VaEnter();
    void VaKeyPress(QChar& key);
    void VaSetEditText(int col, int row, const QString& value);

    bool CreateCellControl(const QString& name) override;

    // Called at every pump of a run (tests act in the middle of a run).
    std::function<void()> OnPump;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // S: the count rounded, at least 1.
    int Count() const;
    // The order in row r when its cell holds a whole number of 0 or more,
    // else -1.
    int OrderOf(int row) const;
    // The headers of columns 0 to 3 and the count of 4 + P columns with
    // their headers (P the largest order; no change when none is given).
    void Headers();
    void Columns();
    // S + 1 rows, editable, with their headers and column count.
    void Rows();

    SelectionChart* page_ = nullptr;
    bool columnsPending_ = false;
};
