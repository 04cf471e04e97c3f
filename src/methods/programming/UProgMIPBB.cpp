/*
 * Lets each variable of a linear program be typed as integer or real, and runs branch-and-bound on
 * the result. The type row of FO is edited through two paths, the initials in FOKeyPress and the
 * chooser ComboBox2, and both write the same two words. Selecting or clicking a type cell opens
 * the chooser through FOSelectCell; a change or a focus loss closes it through ComboBox2Change.
 * The chooser keeps no cell of its own, so it depends on FO's current cell. Method hides and
 * disables it before reading the grids.
 */
#include "methods/programming/UProgMIPBB.h"
#include "platform/ui/QtText.h"

#include "framework/UFuncoes.h"
#include "methods/programming/BranchAndBound.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"

#include <QSignalBlocker>
#include <algorithm>

using namespace programming;

namespace {

// Rows of FO, counted with the heading as row 0: the objective is in row 1, the types in 2, the
// lower bounds in 3 and the upper bounds in 4.
constexpr int kTypeRow = 2, kLowerRow = 3;
constexpr int kChooserWidth = 50;

ProgWindowDesign Design()
{
    ProgWindowDesign d = ProgDesign(5, 3, 1, true);
    d.Entry.ObjectiveRows = {"Tipo:", "Limite Inferior(>=):", "Limite Superior(<=):"};
    return d;
}

}  // namespace

TfrmProgMIPBB::TfrmProgMIPBB(QWidget* parent) : ProgWindow(Design(), parent)
{
    setObjectName(QStringLiteral("frmProgMIPBB"));
    setWindowTitle(U("Programação Linear Inteira - Algoritmo de Branch-and-bound"));

    ComboBox2 = new TComboBox(FO->parentWidget());
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->SetDropDownList(true);
    ComboBox2->setFont(MakeFont(QStringLiteral("Arial"), -11));
    ComboBox2->SetItems({TypeInteger(), TypeReal()});
    ComboBox2->SetItemIndex(0);
    ComboBox2->resize(kChooserWidth, 20);
    ComboBox2->hide();
    ComboBox2->OnChange = [this](QObject*) { Guarded([this] { ComboBox2Change(); }); };
    OnFocusLoss(ComboBox2, [this] { ComboBox2Exit(); });

    // FO's columns are as wide as the type chooser.
    FO->SetDefaultColWidth(kChooserWidth);
    FO->OnKeyPress = [this](TStringGrid*, QChar& k) { FOKeyPress(k); };
    FO->OnSetEditText = [this](TStringGrid*, int c, int r, const QString& v) { FOSetEditText(c, r, v); };
    FO->OnSelectCell = [this](TStringGrid*, int c, int r, bool&) { Guarded([&] { FOSelectCell(c, r); }); };
    FO->OnMouseUp = [this](TStringGrid*, Qt::MouseButton, const QPoint&) { Guarded([this] { FOMouseUp(); }); };
    // The numbers right-aligned, the types after one blank.
    FO->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt, QColor(), r != kTypeRow);
    };

    FormCreate({"5", "1", "1", "2", "3"}, {{{"0", "-1", "5", "-1", "-2"}, SignLess(), "2"},
                                           {{"5", "-1", "0", "0", "1"}, SignGreater(), "7"},
                                           {{"1", "1", "6", "1", "0"}, SignGreater(), "4"}});
    const char* types[] = {"Inteira", "Inteira", "Inteira", "Real", "Real"};
    for (int j = 1; j <= 5; ++j) {
        FO->SetCells(j, kTypeRow, types[j - 1]);
        FO->SetCells(j, 3, "0");
        FO->SetCells(j, 4, "10000000");
    }
}

void TfrmProgMIPBB::RebuildWindow(int n, int m)
{
    // Headers without the leading blank; a type only where the cell is
    // empty, so that chosen types stay: odd columns "Inteira", even "Real".
    for (int j = 1; j <= n; ++j) {
        FO->SetCells(j, 0, QStringLiteral("X%1").arg(j));
        if (FO->Cells(j, kTypeRow).trimmed().isEmpty()) FO->SetCells(j, kTypeRow, j % 2 ? TypeInteger() : TypeReal());
    }
    FO->SetOption(goEditing, true);
    FO->ResetColWidths();
    ComboBox2->hide();
    ProgWindow::RebuildWindow(n, m);
}

void TfrmProgMIPBB::FOKeyPress(QChar& key)
{
    // The other rows hold numbers and share the key filter of the coefficient grid.
    if (FO->Row() != kTypeRow) {
        AKeyPress(key);
        return;
    }
    // Nothing is typed into a type cell: the two initials set the type.
    const int col = FO->Col();
    if (col >= 1) {
        if (key == QLatin1Char('R') || key == QLatin1Char('r')) FO->SetCells(col, kTypeRow, TypeReal());
        else if (key == QLatin1Char('I') || key == QLatin1Char('i')) FO->SetCells(col, kTypeRow, TypeInteger());
    }
    // Clearing the key in the type row swallows the accepted initials too; otherwise an "R" would
    // also reach the cell's editor after the whole word was set.
    key = QChar();
}

void TfrmProgMIPBB::FOSetEditText(int col, int row, const QString& value)
{
    // Number checking skips the type row, whose words would not pass as numbers; that row has its
    // own test, which falls back to "Inteira" and returns to the cell.
    if (row != kTypeRow) ValidaNumeroCelula(FO, col, row, value);
    if (row == kTypeRow && value != TypeInteger() && value != TypeReal()) {
        ShowMessage(U("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real."));
        FO->SetCells(col, row, TypeInteger());
        FO->SetCurrent(col, row);
        FO->setFocus();
    }
    // An integer variable's lower bound is always 0.
    if (row == kLowerRow && FO->Cells(col, kTypeRow).trimmed() == TypeInteger() && value.trimmed() != QLatin1String("0"))
        FO->SetCells(col, row, "0");
}

// Passes on the current cell, so that a click on a type cell that is already selected opens the
// chooser again after a choice has hidden it.
void TfrmProgMIPBB::FOMouseUp()
{
    FOSelectCell(FO->Col(), FO->Row());
}

void TfrmProgMIPBB::FOSelectCell(int col, int row)
{
    if (row != kTypeRow || col < 1) return;
    QString cell = FO->Cells(col, row).trimmed();
    // The chooser has just two entries, so an empty or unknown text is settled as "Inteira" before
    // an index is derived from it.
    if (cell != TypeInteger() && cell != TypeReal()) {
        FO->SetCells(col, row, TypeInteger());
        cell = TypeInteger();
    }
    {
        // Setting the index must not count as a user's choice. If the chooser were still open from
        // another type cell, ComboBox2Change would write to FO's current cell and hide the
        // chooser.
        QSignalBlocker block(ComboBox2);
        ComboBox2->SetItemIndex(cell == TypeInteger() ? 0 : 1);
    }
    PlaceChooser(ComboBox2, FO, col, row);
}

void TfrmProgMIPBB::ComboBox2Change()
{
    // Only a choice of the open chooser is written (its focus loss after a
    // choice finds it hidden).
    if (!ComboBox2->isVisible()) return;
    const int i = ComboBox2->ItemIndex();
    // The choice goes to the cell that is current now, and is dropped if the selection has left
    // the type row. An index other than 0 or 1 empties the cell, which RebuildWindow or
    // FOSelectCell later fills with a type.
    if (FO->Col() >= 1 && FO->Row() == kTypeRow) FO->SetCells(FO->Col(), kTypeRow, i == 0 ? TypeInteger() : i == 1 ? TypeReal() : QString());
    ComboBox2->hide();
    if (FO->isEnabled()) FO->setFocus();
}

void TfrmProgMIPBB::Method()
{
    // No type chooser while the run pumps messages.
    ComboBox2->hide();
    ComboBox2->setEnabled(false);
    // Registered before the run starts, so the early return for an unreported result needs no
    // enabling of its own.
    AtRunEnd([this] { ComboBox2->setEnabled(true); });
    BoundedSettings st(NumberFormat::Current());
    st.Sinal = RG1->ItemIndex() == 0 ? 1 : -1;
    st.Detalhe = CBDetalha->Checked() ? 2 : 1;
    st.m = FieldM();
    st.n = FieldN();
    GridCells fo(FO), asg(A), s(S), bsg(B);
    BranchAndBound bb;
    // The search gets pointers to the window and its progress object, not copies; both must be set
    // before Run and stay alive until it returns.
    bb.Texto = this;
    bb.RunPump = &Progress();
    const BranchBoundResult r = bb.Run(st, fo, asg, s, bsg);
    if (!r.Reported) {
        SetFailure(r.Failure);
        return;
    }
    const int n = st.n;
    LayOutResultGrid(n);
    // Values is read from index 1, so it must hold at least n + 1 elements; for n = 5 the indexes
    // 1 to 5 fill rows 1 to 5 and the objective goes to row 6.
    for (int j = 1; j <= n; ++j) X->SetCells(1, j, FormataNumero(r.Values[static_cast<std::size_t>(j)]));
    X->SetCells(1, n + 1, FormataNumero(r.Objective));
}
