// The expression evaluator: one formula of fifteen variables evaluated once
// per click, every result logged with the formula and the values.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"

class TfrmAvalExp : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmAvalExp(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TEdit* funcao = nullptr;
    // The fifteen value fields, in the order they are bound and logged.
    TRxCalcEdit* x = nullptr;
    TRxCalcEdit* y = nullptr;
    TRxCalcEdit* z = nullptr;
    TRxCalcEdit* w = nullptr;
    TRxCalcEdit* t = nullptr;
    TRxCalcEdit* r = nullptr;
    TRxCalcEdit* s = nullptr;
    TRxCalcEdit* u = nullptr;
    TRxCalcEdit* v = nullptr;
    TRxCalcEdit* p = nullptr;
    TRxCalcEdit* a = nullptr;
    TRxCalcEdit* b = nullptr;
    TRxCalcEdit* c = nullptr;
    TRxCalcEdit* d_ = nullptr;   // the field named "d"
    TRxCalcEdit* e = nullptr;
    TStringGrid* resp = nullptr;
    TRxCalcEdit* Contador = nullptr;

    void CalculaClick() override;

private:
    TRxCalcEdit* Field(int i) const;
    Extended values_[15] = {};
};
