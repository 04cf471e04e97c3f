#include "methods/linear/UOperMatriz.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <cmath>

using linearui::U;
using namespace linear;

namespace {

const char* const kValorMinimo = "Valor deve ser maior que 1.(um)";
const char* const kEscolha = "Escolha uma operação a ser executada na matriz A e B.";

long long Rounded(const TRxCalcEdit* f)
{
    const Extended v = f->Value();
    if (!(std::fabs(v) < 1e15L)) return v < 0 ? -(1LL << 50) : (1LL << 50);
    return RoundToInt64(v);
}

void RaiseToOne(TRxCalcEdit* f)
{
    if (f->Value() < 1) f->SetValue(1);
}

}  // namespace

TfrmOperMatriz::TfrmOperMatriz(QWidget* parent) : TMatrixWindow(parent)
{
    setObjectName(QStringLiteral("frmOperMatriz"));
    setWindowTitle(U("Operações com Matrizes: (Entrada em A e B) com (Resultado em C)."));
    SetHelpContext(180);
    SetClientSize(730, 454);
    QWidget* p = TabPrincipal;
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
    A = MakeMatrixGrid(p, "A", QRect(1, 28, 359, 178), true, GridHint());
    B = MakeMatrixGrid(p, "B", QRect(363, 28, 359, 178), true, GridHint());
    lDetA = MakeLabel(p, U("Determinante de (A):"), QRect(115, 209, 245, 14), "lDetA");
    lDetB = MakeLabel(p, U("Determinante de (B):"), QRect(490, 209, 232, 14), "lDetB");
    MakeLabel(p, U("Constante Escalar (k):"), QRect(2, 231, 136, 16), "Label8");
    k = MakeParameterField(p, "k", QRect(140, 227, 62, 22), 0);
    MakeLabel(p, U("Constante Inteira (n):"), QRect(1, 257, 136, 16), "Label9");
    n = MakeOrderField(p, "n", QRect(140, 254, 62, 22), 0, 11);
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(206, 225, 75, 25);
    Novo->setGeometry(284, 224, 75, 25);
    Sair->setGeometry(284, 253, 75, 25);
    MakeLabel(p, U("Matriz C   -   Resultado:"), QRect(365, 231, 124, 14), "Label7");
    lDetC = MakeLabel(p, U("Determinante de (C):"), QRect(492, 231, 230, 14), "lDetC");
    for (TLabel* l : {lDetA, lDetB, lDetC}) {
        QFont f = l->font();
        f.setPixelSize(9);
        l->setFont(f);
    }
    c = MakeMatrixGrid(p, "c", QRect(362, 245, 359, 178), false, GridHint());
    GroupBox1 = MakeGroup(p, U("Operação em Execução:"), QRect(1, 276, 358, 148), "GroupBox1");
    for (int i = 0; i < kMatrixOpCount; ++i) {
        auto* b = new TRadioButton(U(MatrixOpCaption(static_cast<MatrixOp>(i))), GroupBox1);
        const int group = i / 8, row = i % 8;
        b->setObjectName(QStringLiteral("Opt%1%2").arg(group + 1).arg(row + 1));
        // A smaller font than the window's keeps the captions inside their
        // columns with the sans fonts that stand in for Arial.
        QFont f = b->font();
        f.setPixelSize(10);
        b->setFont(f);
        b->setGeometry(group == 0 ? 4 : 190, (group == 0 ? 16 : 15) + 16 * row, group == 0 ? 186 : 166, 16);
        b->setAutoExclusive(false);
        QObject::connect(b, &QRadioButton::clicked, this, [this, b] { Guarded([&] { Opt11Click(b); }); });
        Opt[static_cast<size_t>(i)] = b;
    }
    for (TRxCalcEdit* f : {La, Ca, Lb, Cb})
        f->OnExit = [this, f](QObject*) { Guarded([&] { LaExit(f); }); };
    A->OnEnter = [this](TStringGrid*) { Guarded([this] { AEnter(); }); };
    B->OnEnter = [this](TStringGrid*) { Guarded([this] { BEnter(); }); };
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });

    // Page "&Racunho".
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
    BBCopia = MakeButton(pr, "BBCopia", U("C&opia A, B, C"), QRect(540, 6, 101, 25), [this] { BBCopiaClick(); });
    d = MakeMatrixGrid(pr, "d", QRect(0, 41, 722, 380), false, GridHint());
    d->SetOption(goEditing, true);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };

    // Creation.
    LayoutGrid(A, La->Value(), Ca->Value());
    LayoutGrid(B, Lb->Value(), Cb->Value());
    c->SetSize(7, 7);
    WriteHeaders(c, U("Matriz:"));
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    dEnter();
}

bool TfrmOperMatriz::LayoutGrid(TStringGrid* g, Extended rows, Extended cols)
{
    auto whole = [](Extended v) -> long long {
        if (!(std::fabs(v) < 1e15L)) return v < 0 ? -(1LL << 50) : (1LL << 50);
        return RoundToInt64(v);
    };
    const long long r = whole(rows), s = whole(cols);
    if (!GridFits(s + 1, r + 1)) return false;
    g->SetSize(static_cast<int>(s) + 1, static_cast<int>(r) + 1);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    WriteHeaders(g, U("Matriz:"));
    return true;
}

void TfrmOperMatriz::LaExit(TRxCalcEdit* field)
{
    if (field->Value() < 1) {
        ShowMessage(U(kValorMinimo));
        if (field->isEnabled() && field->isVisible()) field->setFocus();
    }
}

void TfrmOperMatriz::AEnter()
{
    RaiseToOne(La);
    RaiseToOne(Ca);
    LayoutGrid(A, La->Value(), Ca->Value());
}

void TfrmOperMatriz::BEnter()
{
    RaiseToOne(Lb);
    RaiseToOne(Cb);
    LayoutGrid(B, Lb->Value(), Cb->Value());
}

void TfrmOperMatriz::FocusChanged(QWidget* old, QWidget* now)
{
    if (now && GroupBox1->isAncestorOf(now) && !(old && GroupBox1->isAncestorOf(old)))
        Guarded([this] { GroupBox1Enter(); });
}

void TfrmOperMatriz::GroupBox1Enter()
{
    for (TRxCalcEdit* f : {La, Ca, Lb, Cb}) RaiseToOne(f);
    bool kept = false;
    for (int i = 0; i < kMatrixOpCount; ++i) {
        TRadioButton* b = Opt[static_cast<size_t>(i)];
        b->setEnabled(MatrixOpEnabled(static_cast<MatrixOp>(i), La->Value(), Ca->Value(), Lb->Value(), Cb->Value()));
        if (!b->isEnabled()) b->SetChecked(false);
        if (b->Checked()) {
            if (kept) b->SetChecked(false);
            kept = true;
        }
    }
}

void TfrmOperMatriz::Opt11Click(TRadioButton* clicked)
{
    if (!clicked->Checked()) return;
    for (TRadioButton* b : Opt)
        if (b != clicked) b->SetChecked(false);
}

int TfrmOperMatriz::SelectedOp() const
{
    for (int i = 0; i < kMatrixOpCount; ++i)
        if (Opt[static_cast<size_t>(i)]->Checked()) return i;
    return -1;
}

void TfrmOperMatriz::Btn1Click()
{
    GroupBox1Enter();
    const int sel = SelectedOp();
    if (sel < 0) {
        ShowMessage(U(kEscolha));
        if (GroupBox1->isEnabled() && GroupBox1->isVisible()) {
            GroupBox1->setFocus();
            GroupBox1Enter();
        }
        return;
    }
    const MatrixOp op = static_cast<MatrixOp>(sel);
    const long long ra = Rounded(La), sa = Rounded(Ca), rb = Rounded(Lb), sb = Rounded(Cb);
    // The sizes of A, B and the result, refused before anything changes when
    // a grid would pass the cap.
    long long rc = ra, sc = sa;
    switch (op) {
    case MatrixOp::Opt14: sc = sb; break;
    case MatrixOp::Opt15: rc = rb; break;
    case MatrixOp::Opt17:
    case MatrixOp::Opt24:
    case MatrixOp::Opt26: rc = rb; sc = sb; break;
    case MatrixOp::Opt21: rc = sa; sc = ra; break;
    case MatrixOp::Opt22: rc = sb; sc = rb; break;
    case MatrixOp::Opt27: sc = sb; break;
    case MatrixOp::Opt28: rc = rb; sc = sa; break;
    default: break;
    }
    if (!GridFits(sa + 1, ra + 1) || !GridFits(sb + 1, rb + 1) || !GridFits(sc + 1, rc + 1)) return;
    Frame(
        Btn1,
        [&] {
            for (QWidget* w : {static_cast<QWidget*>(La), static_cast<QWidget*>(Ca), static_cast<QWidget*>(Lb),
                               static_cast<QWidget*>(Cb), static_cast<QWidget*>(k), static_cast<QWidget*>(n)})
                w->setEnabled(false);
            A->SetOption(goEditing, false);
            B->SetOption(goEditing, false);
            lDetA->SetCaption(U("Determinante de (A):"));
            lDetB->SetCaption(U("Determinante de (B):"));
            lDetC->SetCaption(U("Determinante de (C):"));
            c->SetSize(std::max(c->ColCount(), 2), std::max(c->RowCount(), 2));
            c->SetFixedCols(1);
            c->SetFixedRows(1);
            WriteHeaders(c, U("Matriz:"));
            for (int r = 1; r < c->RowCount(); ++r)
                for (int q = 1; q < c->ColCount(); ++q) c->SetCells(q, r, "");

            Matrix ma(static_cast<int>(ra), static_cast<int>(sa)), mb(static_cast<int>(rb), static_cast<int>(sb));
            MatrixOpResult res;
            std::exception_ptr opError, detError;
            Progress hook(*this, &OnPasso);
            Parado = false;
            try {
                for (int i = 1; i <= ra; ++i)
                    for (int j = 1; j <= sa; ++j) ma(i - 1, j - 1) = ReadCell(A, j, i);
                for (int i = 1; i <= rb; ++i)
                    for (int j = 1; j <= sb; ++j) mb(i - 1, j - 1) = ReadCell(B, j, i);
                // The power's count: a whole 64-bit number (a value beyond it
                // is an invalid operation).
                const int64_t power = (op == MatrixOp::Opt23 || op == MatrixOp::Opt24) ? RoundToInt64(n->Value()) : 0;
                ApplyMatrixOp(op, ma, mb, k->Value(), power, res, hook);
                c->SetSize(res.c.Cols() + 1, res.c.Rows() + 1);
                for (int i = 0; i < res.c.Rows(); ++i)
                    for (int j = 0; j < res.c.Cols(); ++j) c->SetCells(j + 1, i + 1, FormataNumero(res.c(i, j)));
            } catch (const CalculationStopped&) {
                res.created = false;
            } catch (...) {
                opError = std::current_exception();
            }
            // The determinants of the square matrices of two rows or more (C's
            // only when this operation made it and no inverse was missing).
            try {
                struct Label {
                    const Matrix* m;
                    TLabel* label;
                    const char* caption;
                };
                for (const Label& l : {Label{&ma, lDetA, "Determinante de (A):"},
                                       Label{&mb, lDetB, "Determinante de (B):"},
                                       Label{res.created && !res.noInverse ? &res.c : nullptr, lDetC,
                                             "Determinante de (C):"}}) {
                    if (!l.m || l.m->Rows() != l.m->Cols() || l.m->Rows() < 2) continue;
                    l.label->SetCaption(U(l.caption) + U(FormataNumero(DeterminanteMatriz(*l.m, hook))));
                }
            } catch (const CalculationStopped&) {
            } catch (...) {
                detError = std::current_exception();
            }
            for (QWidget* w : {static_cast<QWidget*>(La), static_cast<QWidget*>(Ca), static_cast<QWidget*>(Lb),
                               static_cast<QWidget*>(Cb), static_cast<QWidget*>(k), static_cast<QWidget*>(n)})
                w->setEnabled(true);
            A->SetOption(goEditing, true);
            B->SetOption(goEditing, true);
            for (TStringGrid* g : {A, B, c}) DefaultSizes(g, true);
            c->SetSize(std::max(c->ColCount(), 2), std::max(c->RowCount(), 2));
            c->SetFixedCols(1);
            c->SetFixedRows(1);
            WriteHeaders(c, U("Matriz:"));
            if (detError) std::rethrow_exception(detError);
            if (opError) std::rethrow_exception(opError);
        });
}

void TfrmOperMatriz::WriteSheetHeaders()
{
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    WriteHeaders(d, U("Matriz:"));
}

void TfrmOperMatriz::dEnter()
{
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    LayoutGrid(d, Ld->Value(), Cd->Value());
}

void TfrmOperMatriz::BBLimpaClick()
{
    dEnter();
    for (int r = 1; r < d->RowCount(); ++r)
        for (int q = 1; q < d->ColCount(); ++q) d->SetCells(q, r, "");
    DefaultSizes(d, true);
}

void TfrmOperMatriz::BBOrganizaClick() { DefaultSizes(d, true); }

void TfrmOperMatriz::BBCopiaClick()
{
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    if (d->Row() < 1) d->SetRow(1);
    if (d->Col() < 1) d->SetCol(1);
    const int r0 = d->Row(), x = d->Col();
    // The sheet's size at the end of the copy, refused before anything
    // changes when it would pass the cap.
    long long rows = d->RowCount(), cols = d->ColCount();
    long long r = r0;
    for (TStringGrid* g : {A, B, c}) {
        r += g->RowCount() - 1;
        rows = std::max(rows, r + 1);
        cols = std::max<long long>(cols, x + g->ColCount());
        r += 2;
    }
    rows = std::max(rows, r + 1);
    if (!GridFits(cols, rows)) return;

    auto poe = [this](int row, int col, const std::string& text) {
        if (d->RowCount() < row + 1) d->SetRowCount(row + 1);
        if (d->ColCount() < col + 1) d->SetColCount(col + 1);
        d->SetCells(col, row, text);
    };
    int y = r0;
    const char* titles[] = {"Matriz A:", "Matriz B:", "Matriz C:"};
    int t = 0;
    for (TStringGrid* g : {A, B, c}) {
        if (t > 0) y += 2;
        poe(y, x, titles[t++]);
        for (int i = 1; i < g->RowCount(); ++i) {
            ++y;
            for (int j = 1; j < g->ColCount(); ++j) poe(y, x + j, g->CellUtf8(j, i));
        }
    }
    y += 2;
    if (d->RowCount() < y + 1) d->SetRowCount(y + 1);
    Ld->SetValue(d->RowCount() - 1);
    Cd->SetValue(d->ColCount() - 1);
    WriteSheetHeaders();
    DefaultSizes(d, true);
}
