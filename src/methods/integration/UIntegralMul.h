// The multiple-integral windows: one- to five-fold integrals of
// f(x,y,z,w,t) with constant limits (TfrmIntegralMul) and with inner limits
// that are formulas of the outer variables (TfrmIntegralMulFun), on the
// shared frame MultipleIntegralWindow (dimension choice, the five rows, the
// calculation's steps and its progress), which the multiple Gauss window
// uses too.
#pragma once
#include "framework/MethodWindow.h"
#include "numeric/AxisCompletion.h"
#include "methods/integration/MultipleIntegral.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TGauge;
class TRadioGroup;

struct MultipleIntegralShape {
    bool FormulaLimits = false;  // y..t limits are formula fields
    bool SubIntervals = false;   // counts of sub-intervals, not points
    bool TrapezoidBox = true;    // "Só Usar Rule dos Trapézios"
    bool Gauge = false;          // Gauge1
};

class MultipleIntegralWindow : public MethodWindow {
    Q_OBJECT
public:
    MultipleIntegralWindow(const MultipleIntegralShape& shape, QWidget* parent);
    ~MultipleIntegralWindow() override;

    TRadioGroup* RG1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* fu = nullptr;
    TEdit* funcao = nullptr;
    std::array<TLabel*, 5> I{};   // I1 .. I5
    TLabel* i = nullptr;
    TLabel* Integral = nullptr;
    TLabel* metodo = nullptr;
    TLabel* Iteracao = nullptr;
    TCheckBox* CBTrapezios = nullptr;  // null without the box
    TGauge* Gauge1 = nullptr;          // null without the gauge
    // Row p (0 = x .. 4 = t): its four labels and fields. The limit fields
    // are TRxCalcEdit, or TEdit where they are formulas (rows 1..4).
    std::array<std::array<TLabel*, 4>, 5> Labels{};
    std::array<QWidget*, 5> Starts{};
    std::array<QWidget*, 5> Final{};
    std::array<TRxCalcEdit*, 5> Counts{};
    std::array<TRxCalcEdit*, 5> Steps{};

    void RG1Exit();
    void CalculaClick() override;

    // Called at every cadence point of a run, before the message pump.
    std::function<void(int64_t count)> OnCadence;
    // The run of the calculation going on (null when idle).
    const MultipleIntegralRun* CurrentRun() const { return run_; }

protected:
    // The window's steps of a calculation: the check of the used axes
    // (false ends it, the focus already on the failing field), then the
    // run's set-up once the integrand is known to be there, then the result,
    // or what a run the user stopped shows (nothing unless a window says so).
    virtual bool ValidateAxes(MultipleIntegralRun& run) = 0;
    virtual void PrepareRun(MultipleIntegralRun& run) = 0;
    virtual void ShowResult(Extended value, const MultipleIntegralRun& run) = 0;
    virtual void ShowStopped(const MultipleIntegralRun& /*run*/) {}
    virtual void ShowProgress(int64_t count);
    // The dimension's rows, signs and texts.
    void ShowDimension(int index);
    // Completion of one axis's four numeric fields: true when accepted.
    bool CompleteAxisFields(int p, const FourValueOptions& options);
    QString IterationText(int64_t n) const;
    // The chosen dimension, 0 to 4 (a radio group without a choice, as a
    // workspace file can leave it, counts as "Simples").
    int Dimension() const;

    // The windows whose inner limits are formulas of the outer variables.
    // Rows 1 to the dimension are checked on their raw texts (a count below
    // `minimumCount` with no step, equal limit texts with no step, a
    // negative count or a blank limit fail with the focus on the row's lower
    // limit) and their limit formulas compiled over the run's outer
    // variables; the run's inner axes get the formulas and the rows' counts
    // and steps.
    bool CompileInnerLimits(MultipleIntegralRun& run, Extended minimumCount);
    // The run's x axis: its row's limits and count as its fields hold them.
    void SetXAxis(MultipleIntegralRun& run) const;
    void ReleaseInnerLimits();

    MultipleIntegralShape shape_;
    MultipleIntegralRun* run_ = nullptr;

private:
    struct LimitFormulas;
    std::unique_ptr<LimitFormulas> limits_;
};

class TfrmIntegralMul : public MultipleIntegralWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralMul(QWidget* parent = nullptr);

protected:
    bool ValidateAxes(MultipleIntegralRun& run) override;
    void PrepareRun(MultipleIntegralRun& run) override;
    void ShowResult(Extended value, const MultipleIntegralRun& run) override;
    void ShowProgress(int64_t count) override;

private:
    int64_t total_ = 1;
};

class TfrmIntegralMulFun : public MultipleIntegralWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralMulFun(QWidget* parent = nullptr);

protected:
    bool ValidateAxes(MultipleIntegralRun& run) override;
    void PrepareRun(MultipleIntegralRun& run) override;
    void ShowResult(Extended value, const MultipleIntegralRun& run) override;
    void ShowStopped(const MultipleIntegralRun& run) override;
};
