/*
 * Builds the controls for two operand matrices, the sixteen operation buttons and a scratch sheet,
 * and keeps them consistent with each other. The order fields drive everything: entering a grid
 * lays it out from its fields, and entering the operation group enables only the operations those
 * orders allow. A calculation takes its operation from ChooseOperation and its result's size from
 * ResultSize, while StartCalculation locks the operands. Results can then be copied, together with
 * the operands, to the scratch sheet.
 */
#include "methods/linear/MatrixOpsWindow.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <cmath>

using namespace linear;

namespace {
const char* const kValueTooSmall = "Valor deve ser maior que 1.(um)";
const char* const kChooseOperation = "Escolha uma operação a ser executada na matriz A e B.";
}  // namespace

MatrixOpsWindow::MatrixOpsWindow(QWidget* parent) : MatrixWindow(parent)
{
    // With this window as the context object, Qt drops the connection when the window is
    // destroyed, so the lambda cannot outlive it.
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

long long MatrixOpsWindow::Rounded(const TRxCalcEdit* f) { return Whole(f->Value()); }

long long MatrixOpsWindow::Whole(Extended v)
{
    if (!(std::fabs(v) < 1e15L)) return v < 0 ? -(1LL << 50) : (1LL << 50);
    return RoundToInt64(v);
}

// Corrects silently, where LaExit warns. Only values below 1 change: 0.5 becomes 1, but 2.5 stays
// 2.5.
void MatrixOpsWindow::RaiseToOne(TRxCalcEdit* f)
{
    if (f->Value() < 1) f->SetValue(1);
}

void MatrixOpsWindow::MakeOperands(const char* objectName, const QString& caption)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    SetHelpContext(180);
    SetClientSize(772, 454);
    QWidget* p = MainTab;
    SetControlHint(p, U("Brancos nas matrizes A e B são trocados por zeros(0)."));
    SetControlShowHint(p, true);
    MakeLabel(p, U("Matriz A:"), QRect(7, 0, 50, 16), "Label2");
    MakeLabel(p, U("Linhas:"), QRect(58, 7, 44, 16), "Label1");
    MakeLabel(p, U("Colunas:"), QRect(192, 7, 50, 16), "Label4");
    La = MakeOrderField(p, "La", QRect(103, 0, 51, 22), 2);
    Ca = MakeOrderField(p, "Ca", QRect(244, 0, 51, 22), 2);
    MakeLabel(p, U("Matriz B:"), QRect(381, 0, 50, 16), "Label3");
    MakeLabel(p, U("Linhas:"), QRect(432, 7, 44, 16), "Label5");
    MakeLabel(p, U("Colunas:"), QRect(566, 7, 50, 16), "Label6");
    Lb = MakeOrderField(p, "Lb", QRect(477, 0, 51, 22), 2);
    Cb = MakeOrderField(p, "Cb", QRect(618, 0, 51, 22), 2);
    // Leaving a field only warns about a small value; the correction waits until a grid or the
    // operation group is entered.
    for (TRxCalcEdit* f : {La, Ca, Lb, Cb})
        f->OnExit = [this, f](QObject*) { Guarded([&] { LaExit(f); }); };
    A = MakeMatrixGrid(p, "A", QRect(1, 28, 359, 178), true, GridHint());
    B = MakeMatrixGrid(p, "B", QRect(363, 28, 359, 178), true, GridHint());
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    B->OnEnter = [this](TStringGrid*) { Guarded([this] { BEnter(); }); };
}

void MatrixOpsWindow::MakeOptions(QWidget* p)
{
    GroupBox1 = MakeGroup(p, U("Operação em Execução:"), QRect(1, 276, 388, 152), "GroupBox1");
    for (int i = 0; i < kMatrixOpCount; ++i) {
        auto* b = new TRadioButton(U(MatrixOpCaption(static_cast<MatrixOp>(i))), GroupBox1);
        // Index i gives column i / 8 and row i % 8: i = 10 falls in the second column, third row,
        // is named Opt23 and sits at top 15 + 32 = 47.
        const int group = i / 8, row = i % 8;
        b->setObjectName(QStringLiteral("Opt%1%2").arg(group + 1).arg(row + 1));
        b->setGeometry(group == 0 ? 4 : 208, (group == 0 ? 16 : 15) + 16 * row, group == 0 ? 202 : 176, 16);
        // Qt refuses to uncheck the checked button of an auto-exclusive set, and GroupBox1Enter
        // must be able to leave none checked. Opt11Click therefore does the excluding.
        b->setAutoExclusive(false);
        QObject::connect(b, &QRadioButton::clicked, this, [this, b] { Guarded([&] { Opt11Click(b); }); });
        Opt[static_cast<size_t>(i)] = b;
    }
}

void MatrixOpsWindow::MakeScratchPage(const QString& copyCaption, int copyWidth)
{
    TTabSheet* pr = PageControl1->AddPage(U("&Racunho"), QStringLiteral("TabSheet2"));
    auto* bevel = new QFrame(pr);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setGeometry(0, 0, 722, 41);
    MakeLabel(pr, U("Matriz D:"), QRect(7, 4, 50, 16), "Label10");
    MakeLabel(pr, U("Linhas:"), QRect(58, 13, 44, 16), "Label11");
    Ld = MakeOrderField(pr, "Ld", QRect(103, 6, 63, 22), 70);
    MakeLabel(pr, U("Colunas:"), QRect(192, 13, 50, 16), "Label12");
    Cd = MakeOrderField(pr, "Cd", QRect(244, 6, 63, 22), 70);
    for (TRxCalcEdit* f : {Ld, Cd})
        f->OnExit = [this, f](QObject*) { Guarded([&] { LaExit(f); }); };
    BBLimpa = MakeButton(pr, "BBLimpa", U("&Limpa"), QRect(348, 6, 75, 25), [this] { BBLimpaClick(); });
    BBOrganiza = MakeButton(pr, "BBOrganiza", U("&Organiza"), QRect(443, 6, 75, 25), [this] { BBOrganizaClick(); });
    BBCopia = MakeButton(pr, "BBCopia", copyCaption, QRect(540, 6, copyWidth, 25), [this] { BBCopiaClick(); });
    d = MakeMatrixGrid(pr, "d", QRect(0, 41, 722, 380), false, GridHint());
    d->SetOption(goEditing, true);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };
}

void MatrixOpsWindow::LaExit(TRxCalcEdit* field)
{
    if (field->Value() < 1) {
        ShowMessage(U(kValueTooSmall));
        // A disabled or hidden field cannot usefully take the focus back, so it is left alone.
        if (field->isEnabled() && field->isVisible()) field->setFocus();
    }
}

void MatrixOpsWindow::AEnter()
{
    // Both orders are raised before the layout, so the grid is never laid out from an order below
    // 1.
    RaiseToOne(La);
    RaiseToOne(Ca);
    LayOutMatrixGrid(A, La->Value(), Ca->Value());
}

void MatrixOpsWindow::BEnter()
{
    RaiseToOne(Lb);
    RaiseToOne(Cb);
    LayOutMatrixGrid(B, Lb->Value(), Cb->Value());
}

void MatrixOpsWindow::dEnter()
{
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    LayOutMatrixGrid(d, Ld->Value(), Cd->Value());
}

void MatrixOpsWindow::FocusChanged(QWidget* old, QWidget* now)
{
    if (!FocusMovesWithinWindow(old, now)) return;
    // Reacts only when the focus comes into the group from outside; moving between its buttons
    // does not repeat the work. The null test covers focus changes that arrive before MakeOptions
    // has run.
    if (now && GroupBox1 && GroupBox1->isAncestorOf(now) && !(old && GroupBox1->isAncestorOf(old)))
        Guarded([this] { GroupBox1Enter(); });
}

// Brings the buttons in line with the current orders and leaves at most one checked.
void MatrixOpsWindow::GroupBox1Enter()
{
    for (TRxCalcEdit* f : {La, Ca, Lb, Cb}) RaiseToOne(f);
    bool kept = false;
    for (int i = 0; i < kMatrixOpCount; ++i) {
        TRadioButton* b = Opt[static_cast<size_t>(i)];
        b->setEnabled(MatrixOpEnabled(static_cast<MatrixOp>(i), La->Value(), Ca->Value(), Lb->Value(), Cb->Value()));
        // Unchecking comes before the test below, so a disabled operation cannot count as the one
        // kept; the first enabled checked button wins.
        if (!b->isEnabled()) b->SetChecked(false);
        if (b->Checked()) {
            if (kept) b->SetChecked(false);
            kept = true;
        }
    }
}

void MatrixOpsWindow::Opt11Click(TRadioButton* clicked)
{
    // A click that leaves its button unchecked must not clear the others.
    if (!clicked->Checked()) return;
    for (TRadioButton* b : Opt)
        if (b != clicked) b->SetChecked(false);
}

int MatrixOpsWindow::SelectedOp() const
{
    for (int i = 0; i < kMatrixOpCount; ++i)
        if (Opt[static_cast<size_t>(i)]->Checked()) return i;
    return -1;
}

int MatrixOpsWindow::ChooseOperation()
{
    // The orders may have changed since the choice was made, so a selection they no longer allow
    // is dropped before it is read.
    GroupBox1Enter();
    const int sel = SelectedOp();
    if (sel < 0) {
        ShowMessage(U(kChooseOperation));
        if (GroupBox1->isEnabled() && GroupBox1->isVisible()) {
            GroupBox1->setFocus();
            // FocusChanged stays quiet if the focus was already inside the group, hence the direct
            // call. The result remains -1, because sel was read earlier.
            GroupBox1Enter();
        }
    }
    return sel;
}

// Sizes the result as rc x sc from A (ra x sa) and B (rb x sb). It starts from A's size, which
// suits the elementwise operations and A's power and inverse, and each case changes only what
// differs. For B x A with A 2 x 3 and B 4 x 2, rc becomes 4 and sc stays 3. Compatibility is not
// tested here.
void MatrixOpsWindow::ResultSize(MatrixOp op, long long ra, long long sa, long long rb, long long sb, long long& rc,
                                 long long& sc)
{
    rc = ra;
    sc = sa;
    switch (op) {
    case MatrixOp::Opt14: sc = sb; break;
    case MatrixOp::Opt15: rc = rb; break;
    case MatrixOp::Opt17:
    case MatrixOp::Opt24:
    case MatrixOp::Opt26:
        rc = rb;
        sc = sb;
        break;
    case MatrixOp::Opt21:
        rc = sa;
        sc = ra;
        break;
    case MatrixOp::Opt22:
        rc = sb;
        sc = rb;
        break;
    case MatrixOp::Opt27: sc = sb; break;
    case MatrixOp::Opt28:
        rc = rb;
        sc = sa;
        break;
    default: break;
    }
}

// Needs k and n to exist as well as the operand controls. The grids lose only their editing option
// and are not disabled.
void MatrixOpsWindow::SetInputsEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(La), static_cast<QWidget*>(Ca), static_cast<QWidget*>(Lb),
                       static_cast<QWidget*>(Cb), static_cast<QWidget*>(k), static_cast<QWidget*>(n)})
        w->setEnabled(on);
    A->SetOption(goEditing, on);
    B->SetOption(goEditing, on);
}

// Starts at column 1, so the texts of column 0 survive.
void MatrixOpsWindow::EmptySheet(int firstRow)
{
    for (int r = firstRow; r < d->RowCount(); ++r)
        for (int q = 1; q < d->ColCount(); ++q) d->SetCells(q, r, "");
}

void MatrixOpsWindow::BBLimpaClick()
{
    // Laying the sheet out first makes the clearing cover the size now asked for in Ld and Cd.
    dEnter();
    EmptySheet(d->FixedRows());
    DefaultSizes(d, true);
}

void MatrixOpsWindow::BBOrganizaClick() { DefaultSizes(d, true); }

void MatrixOpsWindow::PoeCelulaRascunho(int row, int col, const std::string& text)
{
    // Indices count from 0, so writing row 5 needs 6 rows. The sheet only grows here, never
    // shrinks.
    if (d->RowCount() < row + 1) d->SetRowCount(row + 1);
    if (d->ColCount() < col + 1) d->SetColCount(col + 1);
    d->SetCells(col, row, text);
}

// Works in two passes: the first adds up the space needed from the current cell, the second writes
// the three blocks. False means the size did not fit and no cell was written, though Ld, Cd and
// the current cell may already have been adjusted.
bool MatrixOpsWindow::CopyGridsToSheet(int firstRow, int extraRows, bool oddColumns)
{
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    if (d->Row() < firstRow) d->SetRow(firstRow);
    if (d->Col() < 1) d->SetCol(1);
    const int y0 = d->Row(), x = d->Col();
    long long rows = d->RowCount(), cols = d->ColCount();
    long long r = y0;
    for (TStringGrid* g : {A, B, c}) {
        // The walk must match the writing below. With three grids of 2 data rows starting at row
        // 1, the titles fall on rows 1, 5 and 9, the last data on row 11, and r ends at 13, so 14
        // rows are needed.
        r += g->RowCount() - 1;
        rows = std::max(rows, r + 1);
        cols = std::max<long long>(cols, x + g->ColCount());
        r += 2;
    }
    rows = std::max(rows, r + 1) + extraRows;
    // Rounds up to an odd count: 6 becomes 7 and 7 stays 7.
    if (oddColumns) cols = 2 * (cols / 2) + 1;
    if (!SizeFits(cols, rows)) return false;

    int y = y0;
    const char* titles[] = {"Matriz A:", "Matriz B:", "Matriz C:"};
    int t = 0;
    for (TStringGrid* g : {A, B, c}) {
        if (t > 0) y += 2;
        PoeCelulaRascunho(y, x, titles[t++]);
        for (int i = 1; i < g->RowCount(); ++i) {
            ++y;
            for (int q = 1; q < g->ColCount(); ++q) PoeCelulaRascunho(y, x + q, g->CellUtf8(q, i));
        }
    }
    y += 2;
    // Leaves the sheet reaching two rows past the last data; extraRows counted only in the size
    // check.
    if (d->RowCount() < y + 1) d->SetRowCount(y + 1);
    return true;
}

void MatrixOpsWindow::StartCalculation()
{
    SetInputsEnabled(false);
    // Bare captions remove the determinants of an earlier calculation.
    lDetA->SetCaption(U("Determinante de (A):"));
    lDetB->SetCaption(U("Determinante de (B):"));
    lDetC->SetCaption(U("Determinante de (C):"));
}

void MatrixOpsWindow::ClearResultCells()
{
    for (int r = c->FixedRows(); r < c->RowCount(); ++r)
        for (int q = 1; q < c->ColCount(); ++q) c->SetCells(q, r, "");
}

int64_t MatrixOpsWindow::PowerCount(MatrixOp op)
{
    // A whole 64-bit number (a value beyond it is an invalid operation).
    return op == MatrixOp::Opt23 || op == MatrixOp::Opt24 ? RoundToInt64(n->Value()) : 0;
}

void MatrixOpsWindow::ShowDeterminant(TLabel* label, const char* caption, const std::string& text)
{
    // Caption and value replace the whole label, so repeated calls do not pile up values.
    label->SetCaption(U(caption) + U(text));
}
