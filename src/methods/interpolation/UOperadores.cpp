/*
 * Builds the difference table of equally spaced values, forward, backward or central as the radio
 * group says. Entering the value grid sizes it and labels both grids once the table's definition
 * is complete; the calculation then reads the values into a DifferenceTable and writes its
 * differences out. The protected constructor also serves a derived window that computes the values
 * from a formula, so the layout branches on one flag.
 */
#include "methods/interpolation/UOperadores.h"
#include "platform/ui/QtText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace interpolation;

TfrmOperadores::TfrmOperadores(QWidget* parent) : TfrmOperadores(false, parent) {}

// With function set, y is a result grid, closed to editing and without an enter handler, because
// its values are computed; otherwise the user types into it and yEnter prepares it.
TfrmOperadores::TfrmOperadores(bool function, QWidget* parent) : EqualStepWindow(NoChartPage(), parent)
{
    setWindowTitle(function ? U("Operadores Numéricos - Tabela de Diferenças Finitas dada a Função")
                            : U("Operadores Numéricos - Tabela de Diferenças Finitas dada uma Tabela de Valores"));
    setObjectName(function ? QStringLiteral("frmOperadoresfun") : QStringLiteral("frmOperadores"));
    SetHelpContext(120);
    SetClientSize(720, 470);
    QWidget* p = MainTab;
    const int top = function ? 50 : 22;
    BuildTableFields(p, QRect(8, 4, 704, function ? 190 : 162), top);
    y = function ? MakeResultGrid(GroupBox1, "y", QRect(8, top + 30, 688, 100))
                 : MakeInputGrid(GroupBox1, "y", QRect(8, top + 30, 688, 100));
    y->SetDefaultColWidth(44);
    y->SetDefaultRowHeight(18);
    if (!function) {
        SetControlHint(y, GridHint());
        y->OnEnter = [this](TStringGrid*) { Guarded([this] { yEnter(); }); };
    }
    const int below = function ? 198 : 170;
    RG1 = new TRadioGroup(p);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("&Escolha a Tabela:"));
    RG1->SetColumns(3);
    RG1->SetItems({U("Ascendente(Delta)"), U("Descendente(Del)"), U("Central(Mi Delta Minúsculo)")});
    RG1->SetItemIndex(0);
    RG1->setGeometry(8, below, 704, 44);
    // The height fills what is left above the buttons: 470 - 170 - 120 = 180 from 220 down for a
    // typed table, 470 - 198 - 120 = 152 from 248 down for a function. Both end at 400, ten above
    // the buttons.
    BuildDifferenceGrid(p, QRect(8, below + 50, 704, 470 - below - 50 - 70));
    Calcula->setGeometry(8, 410, 150, 28);
    Novo->setGeometry(166, 410, 150, 28);
    Sair->setGeometry(324, 410, 150, 28);

    // Creation.
    for (TRxCalcEdit* f : {xi, xf, h, n}) {
        f->setEnabled(true);
        f->SetValue(0);
    }
    y->setEnabled(true);
    LayoutCreation(DifferenceKind::Forward);
    if (function) {
        // The fixed row is dropped while the row count changes and put back once there are two
        // rows, so a row stays free for the values.
        y->SetFixedRows(0);
        y->SetRowCount(2);
        y->SetFixedRows(1);
        y->SetCells(0, 0, "Funcao: X -");
        y->SetCells(0, 1, "Y - ");
        for (int i = 1; i <= 5; ++i) {
            y->SetCells(i, 0, " X" + std::to_string(i) + " = ");
            y->SetCells(i, 1, "");
        }
        y->SetCurrent(1, 1);
    }
    y->SetOption(goEditing, !function);
    Calcula->setEnabled(true);
    y->MarkBaseline();
    d->MarkBaseline();
}

DifferenceKind TfrmOperadores::Kind() const
{
    // The cases follow the order of the captions given to RG1; the default takes index 0 and also
    // a group with nothing selected.
    switch (RG1->ItemIndex()) {
    case 1: return DifferenceKind::Backward;
    case 2: return DifferenceKind::Central;
    default: return DifferenceKind::Forward;
    }
}

void TfrmOperadores::CalculaClick()
{
    RunCalculation([this] {
        if (!CompleteTable(TableRule::V2, true)) return;
        const int N = PointCount();
        const DifferenceKind kind = Kind();
        y->setEnabled(true);
        y->SetColCount(N + 1);
        d->SetOption(goEditing, false);
        RG1->setEnabled(true);
        const int cols = DifferenceColumnCount(kind, N, 2);
        d->SetSize(N + 1, N + 1);
        d->setEnabled(true);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, "Tabela:");
        DifferenceTable table;
        table.Reset(kind, N);
        ReadYCells(N, 2, table);
        for (int i = 1; i <= N; ++i) d->SetCells(0, i, " Y" + std::to_string(i));
        y->ResetColWidths();
        for (int k = 1; k <= cols; ++k) {
            // Headers and blanks go in before WriteDifferences, so nothing from an earlier, larger
            // table shows through where the new one has no difference.
            d->SetCells(k, 0, DifferenceHeader(kind, k, true));
            for (int j = 1; j <= N; ++j) d->SetCells(k, j, "");
        }
        d->ResetRowHeights();
        d->ResetColWidths();
        d->SetColCount(cols);
        WriteDifferences(table);
    });
}

// Leaves both grids untouched while the table is incomplete, since N would not be known.
void TfrmOperadores::yEnter()
{
    if (!CompleteTable(TableRule::V3WithoutTolerance, false)) return;
    const int N = PointCount();
    const DifferenceKind kind = Kind();
    y->SetOption(goEditing, true);
    LayoutTableGrid(N);
    d->SetSize(N + 1, N + 1);
    d->SetCells(0, 0, "Tabela:");
    for (int i = 1; i <= N; ++i) {
        d->SetCells(i, 0, DifferenceHeader(kind, i, false));
        d->SetCells(0, i, " Y" + std::to_string(i));
    }
}
