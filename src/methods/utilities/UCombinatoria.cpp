/*
 * Builds four similar pages and runs the counting calculations on them. BuildPage fills one Page
 * from the matching entry of kNames, where a null name turns a range into a single value. The kind
 * of counting is the radio item index plus one, and RGExit uses it to choose which fields are
 * enabled. Each run reads its page into a RunInputs, passes it with a sink on the result grid to
 * the run function for that page, and has EndRun restore both grids afterwards. The last page also
 * shows a sum and a product.
 */
#include "methods/utilities/UCombinatoria.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "methods/utilities/VariableNames.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <climits>
#include <cmath>
#include <memory>

using namespace utilitywindow;
using namespace combinatorics;

namespace {

// The order is part of the logic: the item index plus one is compared with Factorial,
// ConditionalArrangement and the other kinds, so an entry moved here would select a different
// rule.
const char* const kKinds[10] = {
    "Fatorial [ n! ]",
    "Arranjo Simples [ A(n,p) = n!/(n-p)! ]",
    "Arranjo com Repetição [ n^p ]",
    "Arranjo Condicional [ A(n1,p1)*A(n-n1,p-p1) ]",
    "Permutação Simples [ n! ]",
    "Permutação com Repetição [ n!/(p1!*p2!*p3!...)  ]",
    "Permutação Circular [ (n-1)! ]",
    "Combinação Simples [ C(n,p) = n!/(p!*(n-p)!)) ]",
    "Combinação com Repetição [ C(n+p-1,p) ]",
    "Combinação Condicional [ C(n1,p1)*C(n-n1,p-p1) ]",
};

// The names of each page's controls.
struct PageNames {
    const char* caption;
    const char* sheet;
    const char* rg;
    const char* nFirst;
    // Null where n is a single value, as pLast is for p. BuildPage then creates no second field,
    // and the pointer in Page stays null.
    const char* nLast;
    const char* pFirst;
    const char* pLast;
    const char* n1;
    const char* p1;
    const char* m;
    const char* y;
    const char* d;
    const char* calcula;
    const char* newButton;
    const char* sair;
};
// The position fixes the role of a page: entry 1 has a range of n, entry 2 a range of p and entry
// 3 both. The flags passed to ReadInputs by the four calculation methods have to agree with this.
const PageNames kNames[4] = {
    {"&Simples", "TabSheet1", "RG1a", "na", nullptr, "pa", nullptr, "n1a", "p1a", "ma", "ya", "da", "CalculaA", "NovoA",
     "SairA"},
    {"Variando &n", "TabSheet2", "RG1b", "nbi", "nbf", "pb", nullptr, "n1b", "p1b", "mb", "yb", "db", "CalculaB",
     "NovoB", "SairB"},
    {"Variando &p", "TabSheet3", "RG1C", "nc", nullptr, "pci", "pcf", "n1c", "p1c", "mc", "yc", "dc", "CalculaC",
     "NovoC", "SairC"},
    {"&Variando n e p", "TabSheet4", "RG1D", "ndi", "ndf", "pdi", "pdf", "n1d", "p1d", "md", "yd", "dd", "CalculaD",
     "NovoD", "SairD"},
};

// Accepts the digits and character 8, the backspace, so that typing can be corrected. A sign or a
// decimal separator is refused, which keeps typed values whole and not negative.
bool DigitKey(QChar k)
{
    const char16_t c = k.unicode();
    return c == 8 || (c >= '0' && c <= '9');
}

// The nearest integer to a field's value, halves to even. A whole value
// beyond the 32-bit range is kept: the counting rules leave its cells empty.
int64_t Whole(const TRxCalcEdit* f)
{
    return RoundToInt64(f->Value());
}

// Null is accepted because a page with a single n or p has no second field. This lets RGExit treat
// the four pages alike.
void SetFieldEnabled(TRxCalcEdit* f, bool on)
{
    if (f) f->setEnabled(on);
}

} // namespace

// The pages are built before the focus handler is connected, because the handler uses the kind
// group of each page. The base window's main tab serves as the first page and the other three are
// added to it.
TfrmCombinatoria::TfrmCombinatoria(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmCombinatoria"));
    setWindowTitle(U("Cálculo de Análise Combinatória de n Elementos Tomados p a p."));
    SetHelpContext(1050);
    SetClientSize(679, 415);
    MainTab->setObjectName(QString::fromLatin1(kNames[0].sheet));
    PageControl1->setTabText(0, U(kNames[0].caption));
    BuildPage(0, MainTab);
    for (int k = 1; k < 4; ++k)
        BuildPage(k, PageControl1->AddPage(U(kNames[k].caption), QString::fromLatin1(kNames[k].sheet)));

    // Page 4's totals.
    QWidget* p4 = Pages[3].Sheet;
    MakeSign(p4, "S", "Label40", QRect(8, 330, 22, 26));
    MakeLabel(p4, U("f(x)"), QRect(30, 338, 30, 16), "Label41");
    somatorio = MakeResultLabel(p4, "somatorio", U("Valor do Somatório:"), QRect(64, 338, 440, 16));
    MakeSign(p4, "P", "Label42", QRect(8, 356, 22, 26));
    MakeLabel(p4, U("f(x)"), QRect(30, 364, 30, 16), "Label43");
    Produtorio = MakeResultLabel(p4, "Produtorio", U("Valor do Produtório:"), QRect(64, 364, 440, 16));

    // Leaving a kind group (not moving between its items) applies the page's
    // field enabling.
    focus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* now) {
        if (!FocusMovesWithinWindow(antes, now)) return;
        for (int k = 0; k < 4; ++k) {
            // The focus rests on a widget inside the group, hence the ancestor test. When both the
            // old and the new widget are inside, the user is only moving between items and nothing
            // is done; a null new widget counts as outside.
            TRadioGroup* g = Pages[k].RG;
            if (antes && g->isAncestorOf(antes) && !(now && g->isAncestorOf(now)))
                Guarded([&] { RGExit(k, g); });
        }
    });

    PageControl1->setCurrentIndex(0);
    for (Page& pg : Pages) {
        GridTableSink sink(pg.d);
        LayOutSingle(sink);
        pg.d->ResetColWidths();
        pg.d->ResetRowHeights();
        // BuildPage has set the repetitions to 4, so each grid opens with one caption column and
        // four blank cells. The lower bound of 0 keeps the column count from falling below 1.
        const int M = static_cast<int>(std::max<int64_t>(0, RoundToInt64(pg.m->Value())));
        pg.y->SetCells(0, 0, U("Repetições:"));
        pg.y->SetRowCount(2);
        pg.y->SetColCount(M + 1);
        pg.y->SetCells(0, 1, "P - ");
        pg.y->SetCurrent(1, 1);
        for (int j = 1; j <= M; ++j) {
            pg.y->SetCells(j, 0, "  " + std::to_string(j));
            pg.y->SetCells(j, 1, "");
        }
    }
}

// Without this the connection would last until the QObject base is destroyed, after the members of
// this class are gone. The focus can still change while child widgets are being deleted, and the
// handler would then use Pages too late.
TfrmCombinatoria::~TfrmCombinatoria() { disconnect(focus_); }

// Creates the controls of page k and records them in Pages[k]. The entry handlers capture the
// index, so each finds its own page again when it is raised.
void TfrmCombinatoria::BuildPage(int k, TTabSheet* sheet)
{
    Page& pg = Pages[k];
    const PageNames& nm = kNames[k];
    pg.Sheet = sheet;
    pg.Group = MakeGroup(sheet, U("Entre com os &Dados:"), QRect(8, 4, 663, 196), nullptr);
    pg.RG = new TRadioGroup(pg.Group);
    pg.RG->setObjectName(QString::fromLatin1(nm.rg));
    pg.RG->SetCaption(U("&Tipo de Cálculo:"));
    QStringList items;
    for (const char* s : kKinds) items << U(s);
    pg.RG->SetItems(items);
    pg.RG->SetItemIndex(0);
    pg.RG->setGeometry(8, 16, 330, 172);

    // A null name gives a null pointer, which marks the value as not being a range. The
    // repetitions field differs from the others in having no digit filter and in turning
    // SetZeroEmpty off.
    auto field = [&](const char* name, QRect g, bool repetitions) -> TRxCalcEdit* {
        if (!name) return nullptr;
        TRxCalcEdit* f = MakeIntegerField(pg.Group, name, g);
        f->SetZeroEmpty(!repetitions);
        // Entering a field applies the enabling for the selected kind again, as leaving the kind
        // group does.
        f->OnEnter = [this, k](QObject* s) { Guarded([&] { RGExit(k, s); }); };
        if (repetitions) {
            f->OnKeyPress = nullptr;
        } else {
            f->OnKeyPress = [](QObject*, QChar& key) {
                if (!DigitKey(key)) key = QChar();
            };
        }
        return f;
    };
    const int x0 = 346;
    MakeLabel(pg.Group, U("Entre com n :"), QRect(x0, 20, 150, 18));
    // A range shares the space of a single field. Alone, the field runs from 498 to 648; as a
    // pair, the first ends at 558 and the second runs from 578 to the same 648, with the "a" label
    // between them.
    pg.nFirst = field(nm.nFirst, QRect(x0 + 152, 18, nm.nLast ? 60 : 150, 21), false);
    if (nm.nLast) {
        MakeLabel(pg.Group, U("a"), QRect(x0 + 218, 20, 10, 18));
        pg.nLast = field(nm.nLast, QRect(x0 + 232, 18, 70, 21), false);
    }
    MakeLabel(pg.Group, U("Entre com p :"), QRect(x0, 46, 150, 18));
    pg.pFirst = field(nm.pFirst, QRect(x0 + 152, 44, nm.pLast ? 60 : 150, 21), false);
    if (nm.pLast) {
        MakeLabel(pg.Group, U("a"), QRect(x0 + 218, 46, 10, 18));
        pg.pLast = field(nm.pLast, QRect(x0 + 232, 44, 70, 21), false);
    }
    MakeLabel(pg.Group, U("Entre com Condição (n1) :"), QRect(x0, 72, 150, 18));
    pg.n1 = field(nm.n1, QRect(x0 + 152, 70, 150, 21), false);
    MakeLabel(pg.Group, U("Entre com Condição (p1) :"), QRect(x0, 98, 150, 18));
    pg.p1 = field(nm.p1, QRect(x0 + 152, 96, 150, 21), false);
    MakeLabel(pg.Group, U("Número de Repetições :"), QRect(x0, 124, 150, 18));
    pg.m = field(nm.m, QRect(x0 + 152, 122, 150, 21), true);
    pg.m->SetValue(4);

    pg.y = MakeInputGrid(pg.Group, nm.y, QRect(x0, 148, 309, 42));
    SetUpGrid(pg.y, 44, 18, 9);
    pg.y->OnGetEditText = nullptr;
    pg.y->OnKeyPress = [](TStringGrid*, QChar& key) {
        if (!DigitKey(key)) key = QChar();
    };
    pg.y->OnEnter = [this, k](QObject*) { Guarded([&] { yEnter(k); }); };

    // The last page has a shorter grid, ending at 326, because its totals start at 330.
    pg.d = MakeResultGrid(sheet, nm.d, QRect(8, 206, 560, k == 3 ? 120 : 200));
    SetUpGrid(pg.d, 44, 18, 9);

    if (k == 0) {
        pg.Calcula = Calcula;
        pg.Novo = Novo;
        pg.Sair = Sair;
        // The first page takes over the three buttons of the base window. No handlers are set for
        // them here; CalculaClick leads to CalculaAClick.
        for (TBitBtn* b : {Calcula, Novo, Sair}) b->setParent(sheet);
        Calcula->setObjectName(QString::fromLatin1(nm.calcula));
        Novo->setObjectName(QString::fromLatin1(nm.newButton));
        Sair->setObjectName(QString::fromLatin1(nm.sair));
        // Qt hides a widget when its parent changes, so the moved buttons have to be shown again.
        Calcula->show();
        Novo->show();
        Sair->show();
    } else {
        pg.Calcula = new TBitBtn(U("&Calcula >>"), sheet);
        pg.Calcula->setObjectName(QString::fromLatin1(nm.calcula));
        pg.Novo = new TBitBtn(U("&Novo"), sheet);
        pg.Novo->setObjectName(QString::fromLatin1(nm.newButton));
        pg.Sair = new TBitBtn(U("Sa&ir"), sheet);
        pg.Sair->setObjectName(QString::fromLatin1(nm.sair));
        pg.Novo->OnClick = [this](QObject*) { Guarded([&] { NovoClick(); }); };
        pg.Sair->OnClick = [this](QObject*) { Guarded([&] { SairClick(); }); };
        // k is 1, 2 or 3 in this branch. The chosen method is captured by value, so each button
        // keeps the run of its own page.
        void (TfrmCombinatoria::*run)() = k == 1   ? &TfrmCombinatoria::CalculaBClick
                                          : k == 2 ? &TfrmCombinatoria::CalculaCClick
                                                   : &TfrmCombinatoria::CalculaDClick;
        pg.Calcula->OnClick = [this, run](QObject*) { Guarded([&] { (this->*run)(); }); };
    }
    pg.Calcula->setGeometry(576, 206, 95, 26);
    pg.Novo->setGeometry(576, 240, 95, 26);
    pg.Sair->setGeometry(576, 274, 95, 26);
}

// Enables fields by kind: n is open for all kinds, p is closed for the factorial and the
// permutations, n1 and p1 open only for the two conditional kinds, and the repetitions field and
// grid only for the permutation with repetition. Disabled fields keep their values.
void TfrmCombinatoria::RGExit(int page, QObject* sender)
{
    FormataCampo(sender);
    const Page& pg = Pages[page];
    const int kind = pg.RG->ItemIndex() + 1;
    // With no item selected the index is -1 and the kind 0, so the fields keep the enabling they
    // have.
    if (kind < 1 || kind > 10) return;
    const bool usesP = kind != Factorial && kind != SimplePermutation && kind != CircularPermutation
                       && kind != PermutationWithRepetition;
    const bool usesCondition = kind == ConditionalArrangement || kind == ConditionalCombination;
    const bool usesRepetitions = kind == PermutationWithRepetition;
    SetFieldEnabled(pg.nFirst, true);
    SetFieldEnabled(pg.nLast, true);
    SetFieldEnabled(pg.pFirst, usesP);
    SetFieldEnabled(pg.pLast, usesP);
    SetFieldEnabled(pg.n1, usesCondition);
    SetFieldEnabled(pg.p1, usesCondition);
    SetFieldEnabled(pg.m, usesRepetitions);
    pg.y->setEnabled(usesRepetitions);
}

// RGExit runs first, so that the enabled state of m is up to date when it is tested below. With m
// under 1 there is nothing to lay out: the focus goes to m if it is enabled, and the grid stays as
// it is. Otherwise only captions are written, and counts already typed in row 1 are not cleared.
void TfrmCombinatoria::yEnter(int page)
{
    const Page& pg = Pages[page];
    RGExit(page, pg.y);
    if (pg.m->Value() < 1) {
        if (pg.m->isEnabled()) pg.m->setFocus();
        return;
    }
    // With the caption column the limit makes 5,000,000 columns. It is applied to the 64-bit
    // value, before the cast to int.
    const int M = static_cast<int>(std::min<int64_t>(RoundToInt64(pg.m->Value()), 4'999'999));
    pg.y->SetCells(0, 0, U("Repetições:"));
    pg.y->SetRowCount(2);
    pg.y->SetColCount(M + 1);
    pg.y->SetCells(0, 1, "P - ");
    pg.y->SetCurrent(1, 1);
    for (int j = 1; j <= M; ++j) pg.y->SetCells(j, 0, "  " + std::to_string(j));
}

// Raises m to at least 1 in the field itself before the count is taken from it, and applies the
// same limit as yEnter. A cell that does not parse is passed as nullopt, which keeps it apart from
// a typed 0: cells "2", "x" and "1" give 2, nullopt and 1. The cells that MakeRepetitions marks in
// rewrite then show a formatted 0.
Repetitions TfrmCombinatoria::ReadRepetitions(const Page& pg)
{
    if (pg.m->Value() < 1) pg.m->SetValue(1);
    const int64_t M = std::min<int64_t>(Whole(pg.m), 4'999'999);
    std::vector<std::optional<Extended>> cells;
    cells.reserve(static_cast<size_t>(M));
    for (int j = 1; j <= M; ++j) {
        Extended v = 0;
        if (TryStrToFloat(std::string(names::Trim(pg.y->CellUtf8(j, 1))), v)) cells.emplace_back(v);
        else cells.emplace_back(std::nullopt);
    }
    std::vector<bool> rewrite;
    Repetitions r = MakeRepetitions(cells, &rewrite);
    // Column 0 holds the caption, so entry j - 1 of the vector belongs to column j.
    for (int j = 1; j <= M; ++j)
        if (rewrite[static_cast<size_t>(j - 1)]) pg.y->SetCells(j, 1, FormataNumero(0));
    return r;
}

// A flag may be true only for a page that has the matching last field. On the other pages that
// pointer is null, and Whole would dereference it.
RunInputs TfrmCombinatoria::ReadInputs(const Page& pg, bool nRange, bool pRange)
{
    RunInputs in;
    in.kind = pg.RG->ItemIndex() + 1;
    if (nRange) {
        in.nFirst = Whole(pg.nFirst);
        in.nLast = Whole(pg.nLast);
    } else {
        in.n = Whole(pg.nFirst);
        // The value of the field is kept as it stands, next to the rounded n.
        in.x = pg.nFirst->Value();
    }
    if (pRange) {
        in.pFirst = Whole(pg.pFirst);
        in.pLast = Whole(pg.pLast);
    } else {
        in.p = Whole(pg.pFirst);
    }
    // n1 and p1 are read for every kind, even while their fields are disabled. The repetitions are
    // read only for the kind that uses them, since reading them can rewrite both the field and the
    // grid.
    in.n1 = Whole(pg.n1);
    in.p1 = Whole(pg.p1);
    if (in.kind == PermutationWithRepetition) in.reps = ReadRepetitions(pg);
    return in;
}

// The end of every run of a page: default sizes and the fixed row and
// column of its two grids.
void TfrmCombinatoria::EndRun(const Page& pg)
{
    for (TStringGrid* g : {pg.d, pg.y}) {
        g->ResetColWidths();
        g->ResetRowHeights();
        g->SetFixedCols(1);
        g->SetFixedRows(1);
    }
}

void TfrmCombinatoria::CalculaAClick()
{
    // Points into the member array, so it stays valid for the end step as well as for the run.
    const Page* pg = &Pages[0];
    RunCalculation(pg->Calcula, [this, pg] {
        AtRunEnd([this, pg] { EndRun(*pg); });
        GridTableSink sink(pg->d);
        LayOutSingle(sink);
        RunSingle(sink, NumberFormat::Current(), ReadInputs(*pg, false, false));
    });
}

void TfrmCombinatoria::CalculaBClick()
{
    const Page* pg = &Pages[1];
    RunCalculation(pg->Calcula, [this, pg] {
        AtRunEnd([this, pg] { EndRun(*pg); });
        GridTableSink sink(pg->d);
        const RunInputs in = ReadInputs(*pg, true, false);
        // The run function needs a place for its totals, but this page has no labels to show them.
        Totals t;
        RunVaryingN(sink, NumberFormat::Current(), in, RunContract(), t);
    });
}

void TfrmCombinatoria::CalculaCClick()
{
    const Page* pg = &Pages[2];
    RunCalculation(pg->Calcula, [this, pg] {
        AtRunEnd([this, pg] { EndRun(*pg); });
        GridTableSink sink(pg->d);
        const RunInputs in = ReadInputs(*pg, false, true);
        Totals t;
        RunVaryingP(sink, NumberFormat::Current(), in, RunContract(), t);
    });
}

void TfrmCombinatoria::CalculaDClick()
{
    const Page* pg = &Pages[3];
    RunCalculation(pg->Calcula, [this, pg] {
        // Back to the bare captions first, so that the totals of an earlier run do not stand
        // beside one still in progress.
        Produtorio->SetCaption(U("Valor do Produtório:"));
        somatorio->SetCaption(U("Valor do Somatório:"));
        AtRunEnd([this, pg] { EndRun(*pg); });
        // The labels get the totals at the end of every run, a stopped one
        // or one that faults included.
        auto t = std::make_shared<Totals>();
        // The totals are shared because this step can run after the locals of the calculation are
        // gone, while RunVaryingNP fills the same object through a reference.
        AtRunEnd([this, t] {
            somatorio->SetCaption(TotalCaption("Valor do Somatório:", t->sumDropped, t->sum, ""));
            Produtorio->SetCaption(TotalCaption("Valor do Produtório:", t->productDropped, t->product, ""));
        });
        GridTableSink sink(pg->d);
        const RunInputs in = ReadInputs(*pg, true, true);
        RunVaryingNP(sink, NumberFormat::Current(), in, RunContract(), *t);
    });
}
