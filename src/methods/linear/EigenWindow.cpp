/*
 * Builds the order field, input grid and button row on a page and handles the moments around a
 * run. The constructor creates none of them: a derived window calls MakeOrder, MakeInput and
 * PlaceButtons, and sets A1 and LStatus itself. GiveBackGrids uses AA and A1 unchecked, so both
 * must exist by then.
 */
#include "methods/linear/EigenWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"

namespace {
const char* const kInvalidOrder = "Ordem da Matriz deve ser maior que zero.";
}

EigenWindow::EigenWindow(QWidget* parent) : MatrixWindow(parent) {}

TRxCalcEdit* EigenWindow::MakeOrder(QWidget* p, const char* name, const QString& hint)
{
    MakeLabel(p, U("Ordem da Matriz:"), QRect(8, 10, 100, 16), "Label1");
    TRxCalcEdit* field = MakeOrderField(p, name, QRect(110, 6, 64, 22), 5);
    SetControlHint(field, hint);
    SetControlShowHint(field, true);
    return field;
}

void EigenWindow::PlaceButtons(int top)
{
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    // Each button is 100 wide with a gap of 8, so the next starts 108 further on: 400, 508, 616.
    Btn1->setGeometry(400, top, 100, 26);
    Novo->setGeometry(508, top, 100, 26);
    Sair->setGeometry(616, top, 100, 26);
}

void EigenWindow::MakeInput(QWidget* p, int labelTop, const QRect& grid)
{
    MakeLabel(p, U("Matriz de Entrada:"), QRect(8, labelTop, 200, 16), "Label2");
    AA = MakeMatrixGrid(p, "AA", grid, true,
                        U("Entre com os termos da Matriz Quadrada\r\na ser calculada o Autovalor e Autovetor."));
}

bool EigenWindow::RefusedOrder(TRxCalcEdit* field)
{
    if (FieldOrder(field) > 0) return false;
    ShowMessage(U(kInvalidOrder));
    field->setFocus();
    return true;
}

void EigenWindow::ShowStopAs(std::function<void()> more)
{
    // LStatus is read when the stop happens, not here; `more` is moved into the callback and may
    // be empty, hence the test.
    AtRunStop([this, more = std::move(more)] {
        LStatus->SetCaption(U("Cálculo Interrompido no meio."));
        if (more) more();
    });
}

void EigenWindow::GiveBackGrids()
{
    AA->setEnabled(true);
    A1->setEnabled(true);
    AA->SetOption(goEditing, true);
    A1->SetOption(goEditing, false);
    DefaultSizes(AA, false);
    DefaultSizes(A1, false);
}
