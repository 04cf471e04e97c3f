/*
 * Builds the controls of a transform window and derives everything about the direction from one
 * place, the selected item of RG1. Inverse() reads it, and the input grid, the output grid and the
 * editable grid follow from its answer. The grids y and c must exist before SetEditableInput runs,
 * since it uses both without a test.
 */
#include "methods/equations/FourierWindow.h"
#include "framework/UFuncoes.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>

FourierWindow::FourierWindow(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent) {}

// Item 1 is the inverse. Before MakeDirection has made the group the answer is false, so the
// direct transform is assumed.
bool FourierWindow::Inverse() const { return RG1 && RG1->ItemIndex() == 1; }

void FourierWindow::MakeDirection(QWidget* parent, const QRect& geom, std::function<void()> onExit)
{
    RG1 = new TRadioGroup(parent);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(QString::fromUtf8("Tipo de TransForma:"));
    RG1->SetColumns(2);
    RG1->SetItems({QString::fromUtf8("Direta de Fourier Y -> C"), QString::fromUtf8("Inversa de Fourier C -> Y")});
    RG1->SetItemIndex(0);
    RG1->setGeometry(geom);
    // Leaving the group rebuilds the grids for the direction.
    connect(qApp, &QApplication::focusChanged, this, [this, onExit](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        // Stepping from one radio button to the other keeps the focus inside the group, so onExit
        // waits until the focus goes to something outside it.
        if (before && RG1->isAncestorOf(before) && !(now && RG1->isAncestorOf(now)))
            Guarded([&] { onExit(); });
    });
}

TStringGrid* FourierWindow::MakeValueGrid(QWidget* parent, const char* name, const QRect& geom)
{
    TStringGrid* g = MakeInputGrid(parent, name, geom);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    g->SetDefaultColWidth(64);
    g->SetDefaultRowHeight(18);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs | goThumbTracking
                  | goEditing);
    return g;
}

void FourierWindow::MakeRelationLabels(QWidget* parent, int x, int yTop)
{
    MakeLabel(parent, QStringLiteral("F.C=Y"), QRect(x, yTop, 60, 16), "Label4");
    MakeLabel(parent, QStringLiteral("F  .Y=C"), QRect(x + 70, yTop, 60, 16), "Label5");
    TLabel* about = MakeLabel(parent, QStringLiteral("-1"), QRect(x + 78, yTop - 6, 14, 12), "Label6");
    about->setFont(MakeFont(QStringLiteral("Arial"), -9));
    // An exponent: raised over the blank after the F, and smaller.
    about->setProperty(kSuperscriptProperty, true);
}

void FourierWindow::SetEditableInput()
{
    // Set once from the current direction; it has to be called again after RG1 changes, or the
    // former input grid stays the editable one.
    y->SetOption(goEditing, !Inverse());
    c->SetOption(goEditing, Inverse());
}

Extended FourierWindow::ReadValue(TStringGrid* grid, int col, int row)
{
    Extended v = 0;
    const QString t = grid->Cells(col, row).trimmed();
    // The "0" is written into the grid too, so the table shows the value the transform worked
    // with.
    if (t.isEmpty() || !TryStrToFloat(t.toStdString(), v)) {
        grid->SetCells(col, row, "0");
        return 0;
    }
    return v;
}

long long FourierWindow::FieldCount(const TRxCalcEdit* field) { return RoundToInt64(field->Value()); }
