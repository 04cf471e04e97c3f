// The simple integral windows: of a typed function (TfrmIntegralFun) and of
// a typed table (TfrmIntegral), by the trapezoid, Simpson, Boole or combined
// rule over equally spaced points, with the listed points on the chart page.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/integration/ClosedRules.h"
#include "platform/Extended.h"
#include <functional>

// What the two windows share: the four fields, the rule boxes, the grid, the
// three result labels and the chart of the grid's columns 1 and 2.
class IntegralWindowBase : public MethodWindow {
    Q_OBJECT
public:
    IntegralWindowBase(bool listTable, QWidget* parent);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* Cbtrapezio = nullptr;
    TCheckBox* cb1simpson = nullptr;
    TCheckBox* Cb2Simpson = nullptr;
    TCheckBox* CbBoole = nullptr;
    TLabel* metodo = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Integral = nullptr;

protected:
    ClosedRuleBoxes ReadBoxes() const;
    void WriteBoxes(const ClosedRuleBoxes& c);
    void InitialLabels();
    // The rule chosen for N (boxes prepared and shown); for no rule the
    // message saying so.
    ClosedRule Rule(int64_t N);
    QWidget* left_ = nullptr;
};

class TfrmIntegralFun : public IntegralWindowBase {
    Q_OBJECT
public:
    explicit TfrmIntegralFun(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;
    TCheckBox* TabFun = nullptr;

    void CalculaClick() override;
    void TabFunMouseUp();

    // Called at every cadence point of a run, before the message pump (tests
    // act in the middle of a run through it).
    std::function<void(int64_t k)> OnCadence;

private:
    Extended x_ = 0;
};

class TfrmIntegral : public IntegralWindowBase {
    Q_OBJECT
public:
    explicit TfrmIntegral(QWidget* parent = nullptr);

    void CalculaClick() override;
    void dEnter();
};

// Shown when the ticked boxes allow no rule for the number of points.
inline constexpr const char* kNoRuleFits = "Nenhuma das regras marcadas se aplica a este número de pontos.";
