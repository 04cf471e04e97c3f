// Menu 6.2: y' = f(x, y), y(Xo) = Yo by its Taylor series of order nd about
// Xo, from the derivative values at Xo typed into the grid `y`: the
// polynomial written out and tabulated at Xo + h, Xo + 2h, ...
#pragma once
#include "framework/GridTableSink.h"
#include "methods/equations/TaylorSeries.h"
#include "methods/equations/TaylorSeriesWindow.h"
#include <memory>

class TfrmTaylorExpansao : public TaylorSeriesWindow {
    Q_OBJECT
public:
    explicit TfrmTaylorExpansao(QWidget* parent = nullptr);
    ~TfrmTaylorExpansao() override;

    OneEquationState* RunState() const override { return run_.get(); }
    const TaylorSeriesRun& Run() const { return *run_; }
    void ndExit() override;

protected:
    void ReadFields() override;
    void BeginPress() override;
    bool Pass() override { return run_->Pass(fields_.n); }
    // The frame's reset, and the derivative grid's columns back to their
    // default width as well (painting widens them again).
    void StepEndClick() override;

private:
    OdeFields fields_;
    std::unique_ptr<GridTableSink> sink_;
    std::unique_ptr<TaylorSeriesRun> run_;
};
