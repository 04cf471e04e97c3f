// What the two one-formula windows whose rule comes from a coefficient table
// of their own share (Newton-Cotes and Gauss quadrature): the values box with
// the formula and the fields Xi, Xf and n, the rule's grid `co` with the four
// buttons below it, and at the right the point grid `d` with the integral
// sign, the method label and the integral's label.
#pragma once
#include "framework/MethodWindow.h"
#include <vector>

class RuleTableWindow : public MethodWindow {
    Q_OBJECT
public:
    TGroupBox* GroupBox1 = nullptr;
    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TStringGrid* co = nullptr;
    TLabel* Integral = nullptr;
    TLabel* metodo = nullptr;

protected:
    // Where the values box puts its labels and fields, and the caption of n.
    struct ValuesBox {
        int height;
        int labelWidth;
        int countLabelWidth;
        int fieldLeft;
        int fieldWidth;
        const char* countCaption;
    };
    // The window named `name` with the title `title`, its values box built.
    RuleTableWindow(const char* name, const QString& title, const ValuesBox& box, QWidget* parent);
    // The rule's grid `co` in `rule` with `ruleColumns` columns, the buttons,
    // the point grid `d` of `pointColumns` columns, the integral sign and the
    // labels, the method label reading `method`.
    void BuildResults(const QRect& rule, int ruleColumns, int pointColumns, const char* method);
    // The point grid as a window is created: `heading` in row 0 and five
    // numbered empty rows.
    void PointGridCreation(const std::vector<const char*>& heading);
    // The integral's label and the buttons as a window is created.
    void FinishCreation();
};
