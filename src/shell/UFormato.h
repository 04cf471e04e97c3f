// The number-format window: the user chooses the format kind, precision,
// digit count and the decimal and thousands separators, sees ten example
// values formatted, and applies the choice to every number of the program.
#pragma once
#include "platform/Extended.h"
#include <QWidget>
#include <array>

class TBitBtn;
class TGroupBox;
class TLabel;
class TMaskEdit;
class TRadioGroup;
class TRxCalcEdit;
class TStringGrid;

// What a radio item of the window stands for.
struct FormatChoice {
    int Kind;               // format kind 0..4
    bool Standard;          // standard formats (false: Portuguese scientific notation)
    bool DigitsFromD1;      // digit count from d1 (kinds 2..4) rather than d2
};
// Item 0 "Formato Numérico Geral" .. 5 "Notação Científica (Padrão em Latino)";
// no item ticked counts as item 0.
FormatChoice ChoiceOfItem(int item);
// The radio item that shows a format setting.
int ItemOfChoice(int format, bool standard);

// The ten example values and the texts that stand for them (with the decimal
// separator given).
struct FormatExample {
    QString Text;
    Extended Value;
};
std::array<FormatExample, 10> FormatExamples(const QString& decimalSeparator);

class TfrmFormato : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFormato(QWidget* parent = nullptr);

    // Handlers, named after their controls.
    void Rg1Exit();
    void PassoClick();
    void BBTesteClick();
    void BBOrigemClick();
    void EdDecimalExit();
    void EdMilharExit();
    void NovoClick();
    void SairClick();

private:
    void BuildControls();
    void FillExamples();

    TRadioGroup* Rg1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label2 = nullptr;
    TRxCalcEdit* p = nullptr;
    TLabel* Label3 = nullptr;
    TRxCalcEdit* d1 = nullptr;
    TLabel* Label4 = nullptr;
    TRxCalcEdit* d2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TStringGrid* ex = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TLabel* Label1 = nullptr;
    TMaskEdit* EdDecimal = nullptr;
    TLabel* Label5 = nullptr;
    TMaskEdit* EdMilhar = nullptr;
    TBitBtn* Passo = nullptr;
    TBitBtn* Novo = nullptr;
    TBitBtn* Sair = nullptr;
    TBitBtn* BBOrigem = nullptr;
    TBitBtn* BBTeste = nullptr;
};
