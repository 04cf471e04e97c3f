// The calculator: logical and mathematical expressions in x, y and z,
// composed by typing or with insertion buttons and the function list,
// evaluated by the window's own parser (kept for the window's life, so each
// distinct text is compiled once and numbered), with the last 401 texts of
// the expression field in a ring for Undo and Redo.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/utilities/CalculatorHistory.h"
#include "platform/Extended.h"
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TCStyleParser;

class TCalculadora : public MethodWindow {
    Q_OBJECT
public:
    explicit TCalculadora(QWidget* parent = nullptr);
    ~TCalculadora() override;

    TEdit* ExpressionEdit = nullptr;
    TEdit* ResultEdit = nullptr;
    TLabel* NEvalLabel = nullptr;
    TComboBox* FunctionsCombo = nullptr;
    TLabel* Helplabel = nullptr;
    TBitBtn* Button32 = nullptr;
    TRxCalcEdit* XEDIT = nullptr;
    TRxCalcEdit* YEdit = nullptr;
    TRxCalcEdit* ZEdit = nullptr;
    TCheckBox* OptimizeCheck = nullptr;
    TCheckBox* HexCheck = nullptr;
    TCheckBox* CStyleCheck = nullptr;
    TBitBtn* Evaluate = nullptr;   // the base's calculate button
    TBitBtn* PointButton = nullptr;
    TBitBtn* factButton = nullptr;
    TBitBtn* PercButton = nullptr;
    TBitBtn* divButton = nullptr;
    TBitBtn* modButton = nullptr;
    TBitBtn* orButton = nullptr;
    TBitBtn* andButton = nullptr;
    TBitBtn* AssignButton = nullptr;
    TBitBtn* EqButton = nullptr;
    TBitBtn* neButton = nullptr;
    TBitBtn* notButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;

    // The history as the window keeps it.
    const CalculatorHistory& Historico() const { return history_; }

    void CalculaClick() override { EvaluateClick(); }
    void EvaluateClick();
    void OptimizeCheckClick();
    void CStyleCheckClick();
    void InsereTexto(const QString& text);
    void Button32Click();
    void FunctionsComboChange();
    void RegistraHistorico();
    void RestauraHistorico();
    void PopupMenu1Popup();
    void Undo1Click();
    void Redo1Click();
    void Button24KeyPress();
    static void DefineValorSemEvento(TRxCalcEdit* field, Extended value);

    // The 38 insertion buttons, in their order of creation.
    std::vector<TBitBtn*> InsertButtons;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TCStyleParser> parser_;
    Extended x_ = 0, y_ = 0, z_ = 0;
    CalculatorHistory history_;
    bool restoring_ = false;
};
