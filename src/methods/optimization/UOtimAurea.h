// Menu 10.1: a local maximum or minimum of f(x) by golden-section search,
// step by step or to the end, with its iteration table and the chart of f.
#pragma once
#include "methods/optimization/GoldenSection.h"
#include "methods/optimization/OneVariableWindow.h"
#include <memory>

class ParsedFunction;

class TfrmOtimAurea : public OneVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimAurea(QWidget* parent = nullptr);
    ~TfrmOtimAurea() override;

    const GoldenSectionRun& Run() const { return *run_; }

protected:
    void StartRun() override;
    void StepRun() override;

private:
    std::unique_ptr<GoldenSectionRun> run_;
    // The parser of the run, kept between the clicks of a run.
    std::unique_ptr<ParsedFunction> formula_;
};
