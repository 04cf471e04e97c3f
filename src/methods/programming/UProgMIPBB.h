// The branch-and-bound window (menu 10.15): a linear program whose variables
// each have a type, "Inteira" or "Real", and two bounds, typed into the rows
// "Tipo:", "Limite Inferior(>=):" and "Limite Superior(<=):" of FO. The type
// row takes no typing: "I" and "R" set the types, and the chooser ComboBox2
// opens over a type cell. The search's trace goes to Memo1 and the integer
// optimum to XSG on the page "&Saída de Dados".
#pragma once
#include "methods/programming/ProgWindow.h"

class TfrmProgMIPBB : public ProgWindow {
    Q_OBJECT
public:
    explicit TfrmProgMIPBB(QWidget* parent = nullptr);

    TComboBox* ComboBox2 = nullptr;

    // FO's handlers and the type chooser's.
    void FOKeyPress(QChar& key);
    void FOSetEditText(int col, int row, const QString& value);
    void FOSelectCell(int col, int row);
    void FOMouseUp();
    void ComboBox2Change();
    void ComboBox2Exit() { ComboBox2Change(); }

    static QString TypeInteger() { return QStringLiteral("Inteira"); }
    static QString TypeReal() { return QStringLiteral("Real"); }

protected:
    void Method() override;
    void RebuildWindow(int n, int m) override;
};
