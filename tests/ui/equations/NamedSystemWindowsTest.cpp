// Menu 6.7 and 6.8 from the menu: the default runs, the refusals, stopping a
// run, the selection-grid chart page and a workspace round trip of its cell
// controls.
#include "EquationFixture.h"
#include "numeric/TableSink.h"
#include "methods/equations/SelectionChart.h"
#include "methods/equations/UEulerMulVar.h"
#include "methods/equations/URungeMulVar.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <QTemporaryDir>

using namespace eqtest;

namespace {

const char* const kRunge = "RungeKuttacomMltiplasEquaeseVaraveis1";
const char* const kEuler = "MtododeEulercomMltiplasEquaeseVaraveis1";

// One variable Y' = formula from y0, independent X from xi to xf.
void SetOneVariable(NamedSystemWindow* w, const char* formula, const char* y0, Extended xi, Extended xf, Extended h,
                    Extended hi)
{
    w->nEq->SetValue(1);
    w->nEqExit();
    w->VarX->SetText(QStringLiteral("X"));
    w->y->SetCells(0, 1, "Y");
    w->y->SetCells(1, 1, y0);
    w->y->SetCells(2, 1, formula);
    w->xi->SetValue(xi);
    w->xf->SetValue(xf);
    w->h->SetValue(h);
    w->hi->SetValue(hi);
}

}  // namespace

class NamedSystemTest : public EquationWindowTest {};

TEST_F(NamedSystemTest, DefaultRunsOfBothWindows)
{
    struct Case {
        const char* item;
        Extended t01[8];
    } cases[] = {
        {kRunge,
         {-2.998756405L, 0.02482691950L, 0.02482691950L, 0.2472958332L, -4.988467941L, 0.2292461136L, 0.2292461136L,
          2.249644454L}},
        {kEuler,
         {-2.998768769L, 0.02482716183L, 0.02482716183L, 0.2472738386L, -4.988580454L, 0.2292907993L, 0.2292907993L,
          2.249700447L}},
    };
    for (const Case& c : cases) {
        auto* w = OpenWindow<NamedSystemWindow>(c.item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->d->ColCount(), 10);
        EXPECT_EQ(w->d->Cells(9, 0), U(" V2´ "));
        w->Calcula->Click();
        EXPECT_TRUE(dialogs->Records.empty());
        EXPECT_EQ(w->d->RowCount(), 802) << c.item;
        EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 80001 FIM."));
        const Extended first[8] = {-3, 0, 0, 0.25L, -5, 0, 0, 35.0L / 15};
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near(CellNumber(w->d, k + 2, 1), first[k], 1e-17L)) << k;
        EXPECT_TRUE(Near(CellNumber(w->d, 1, 2), 0.1L, 1e-17L));
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near(CellNumber(w->d, k + 2, 2), c.t01[k], 1e-9L)) << c.item << " " << k;
        EXPECT_TRUE(Near(CellNumber(w->d, 1, 801), 80, 1e-15L));
        EXPECT_EQ(w->Gauge1->Progress(), 100);
        EXPECT_TRUE(w->Grafico->isEnabled());
        EXPECT_TRUE(w->BBTraca->isEnabled());
        EXPECT_TRUE(w->y->HasOption(goEditing));
        ExpectIdle();
    }
}

TEST_F(NamedSystemTest, OneVariableRunsAndThePrintedRows)
{
    auto* w = OpenWindow<NamedSystemWindow>(kRunge);
    ASSERT_NE(w, nullptr);
    SetOneVariable(w, "Y", "1", 0, 0.1L, 0.1L, 0.1L);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->d->Cells(1, 0), U(" X "));
    EXPECT_EQ(w->d->Cells(3, 0), U(" Y´ "));
    EXPECT_TRUE(Near(CellNumber(w->d, 2, 2), 1.1051708333333333333L, 1e-17L));
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 2 FIM."));

    // Euler: 1,1^p in 11 rows; hi -0,1 is written back as 0,1.
    auto* e = OpenWindow<NamedSystemWindow>(kEuler);
    SetOneVariable(e, "Y", "1", 0, 1, 0.1L, -0.1L);
    e->Calcula->Click();
    EXPECT_EQ(e->hi->Value(), 0.1L);
    ASSERT_EQ(e->d->RowCount(), 12);
    EXPECT_TRUE(Near(CellNumber(e->d, 2, 11), 2.5937424601L, 1e-17L));
    EXPECT_EQ(e->Iteracao->Caption(), U("Iteração: 11 FIM."));
    // An initial value that is not a number counts as 0 and becomes "0"; an
    // empty equation counts as "0".
    SetOneVariable(e, "", "abc", 1, 0, -0.25L, 0.5L);
    e->Calcula->Click();
    EXPECT_EQ(e->y->Cells(1, 1), U("0"));
    EXPECT_EQ(e->hi->Value(), -0.5L);
    ASSERT_EQ(e->d->RowCount(), 4);
    EXPECT_EQ(e->d->Cells(2, 3), U("0"));
    EXPECT_TRUE(Near(CellNumber(e->d, 1, 3), 0, 1e-18L));
    ExpectIdle();
}

TEST_F(NamedSystemTest, Refusals)
{
    auto* w = OpenWindow<NamedSystemWindow>(kEuler);
    ASSERT_NE(w, nullptr);
    w->xf->SetValue(1);
    w->Calcula->Click();
    const QString before = w->d->Cells(2, 5);
    struct Case {
        const char* varX;
        const char* names[3];
        Extended xi, xf, h;
        std::vector<const char*> messages;
    } cases[] = {
        {"", {"A", "B", "C"}, 0, 1, 0.1L, {"Nome da variável independente inválida."}},
        {"T", {"t", "B", "C"}, 0, 1, 0.1L, {"Nome da variável dependente inválida.(t)"}},
        {"T",
         {"A", "a", "A"},
         0,
         0,
         0,
         {"Nome da variável dependente duplicada.(A)", "Nome da variável dependente duplicada.(A)",
          "Nome da variável dependente duplicada.(a)"}},
        {"T", {"A", "B", "C"}, 0, 1, -0.1L, {"Valor final não será atingido."}},
        {"T", {"A", "B", "C"}, 2, 2, 0.1L, {"Valor Inicial deve ser diferente do Valor Final."}},
        {"T", {"A", "B", "C"}, 2, 2, 0, {"Passo(h) deve ser preenchido com valor diferente de zero(0)."}},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        w->nEq->SetValue(3);
        w->VarX->SetText(U(c.varX));
        for (int r = 0; r < 3; ++r) w->y->SetCells(0, r + 1, c.names[r]);
        w->xi->SetValue(c.xi);
        w->xf->SetValue(c.xf);
        w->h->SetValue(c.h);
        w->Calcula->Click();
        // The count typed was applied to the grid first.
        EXPECT_EQ(w->y->RowCount(), 4);
        ASSERT_EQ(dialogs->Messages().size(), c.messages.size()) << c.messages[0];
        for (size_t i = 0; i < c.messages.size(); ++i) EXPECT_EQ(dialogs->Messages()[i], U(c.messages[i]));
        EXPECT_EQ(w->d->Cells(2, 5), before);
    }
    // "." alone in an initial-value cell; intermediate texts of a number pass.
    dialogs->Clear();
    for (const char* t : {"1", "1,", "1,5", "1,5E", "1,5E-", "1,5E-2"}) w->ySetEditText(w->y, 1, 1, U(t));
    EXPECT_TRUE(dialogs->Records.empty());
    w->ySetEditText(w->y, 1, 1, U("."));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número Inválido na Função digite novamente."));
    // A count below 1 becomes 1 when the field is left.
    w->nEq->SetValue(-2);
    w->nEqExit();
    EXPECT_EQ(w->nEq->Value(), 1);
    EXPECT_EQ(w->y->RowCount(), 2);
    ExpectIdle();
}

// A count of equations whose grid of names would pass the grid's capacity
// used to leave a grid of millions of empty names behind, whose checks then
// compared every pair of rows and whose chart page listed them all; it is
// refused with the table's message and the grid keeps its rows.
TEST_F(NamedSystemTest, ACountPastTheGridsCapacityIsRefused)
{
    for (const char* item : {kRunge, kEuler}) {
        SCOPED_TRACE(item);
        auto* w = OpenWindow<NamedSystemWindow>(item);
        ASSERT_NE(w, nullptr);
        w->Calcula->Click();
        ExpectIdle();
        ASSERT_TRUE(w->Grafico->isEnabled());
        dialogs->Clear();
        const int rows = w->y->RowCount();
        w->nEq->SetText(QStringLiteral("20000000"));
        w->Grafico->Click();  // the chart lists only the names the grid holds
        EXPECT_TRUE(dialogs->Records.empty());
        w->Calcula->Click();
        ExpectIdle();
        EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U(kTableCapMessage)});
        EXPECT_EQ(w->y->RowCount(), rows);
        EXPECT_TRUE(w->Calcula->isEnabled());
        dialogs->Clear();
        w->nEq->SetText(QString::number(rows - 1));
        w->Calcula->Click();
        ExpectIdle();
        EXPECT_TRUE(dialogs->Records.empty());
        EXPECT_TRUE(w->Iteracao->Caption().endsWith(U(" FIM.")));
    }
}

TEST_F(NamedSystemTest, SairStopsTheDefaultRun)
{
    auto* w = OpenWindow<NamedSystemWindow>(kRunge);
    ASSERT_NE(w, nullptr);
    w->OnPump = [&](long long steps) {
        if (steps >= 5000) w->Sair->Click();
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_GT(w->d->RowCount(), 10);
    EXPECT_LT(w->d->RowCount(), 802);
    EXPECT_FALSE(w->Iteracao->Caption().endsWith(U("FIM.")));
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_FALSE(w->BBTraca->isEnabled());
    ExpectIdle();
    w->OnPump = nullptr;
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(NamedSystemTest, SelectionGridPage)
{
    auto* w = OpenWindow<NamedSystemWindow>(kEuler);
    ASSERT_NE(w, nullptr);
    SelectionChart* s = w->Selection();
    TStringGrid* z = w->z();
    ASSERT_EQ(z->RowCount(), 10);
    const char* const labels[9] = {" T ", " X1 ", " X1´ ", " V1 ", " V1´ ", " X2 ", " X2´ ", " V2 ", " V2´ "};
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(z->Cells(0, r), U(labels[r - 1]));
        ASSERT_NE(s->Box(r), nullptr) << r;
        EXPECT_EQ(s->Box(r)->objectName(), QStringLiteral("EulerCheckBoxGrade_1_%1").arg(r));
        EXPECT_EQ(s->Button(r)->objectName(), QStringLiteral("EulerBitBtnGrade_2_%1").arg(r));
        EXPECT_EQ(s->Box(r)->Checked(), r % 2 == 0) << r;
        EXPECT_EQ(s->Button(r)->FontColor(), PaletaSeries[r - 1]) << r;
    }
    EXPECT_EQ(w->CB->Items().size(), 9);
    EXPECT_EQ(w->CB->Text(), U(" T "));

    w->xf->SetValue(1);
    w->Calcula->Click();
    w->GraficoClick();
    TChart* c = w->Chart1;
    ASSERT_EQ(c->SeriesCount(), 4);
    const char* const titles[4] = {"X1", "V1", "X2", "V2"};
    const QColor colours[4] = {PaletaSeries[1], PaletaSeries[3], PaletaSeries[5], PaletaSeries[7]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->Series(i)->Title(), U(titles[i]));
        EXPECT_EQ(c->Series(i)->SeriesColor(), colours[i]);
        EXPECT_EQ(c->Series(i)->Count(), 11);
        EXPECT_FALSE(c->Series(i)->Sorted());
    }
    EXPECT_TRUE(Near(c->Series(0)->XValue(10), 1, 1e-15L));

    // Against X1, with a changed tick and colour that survive "&Traça".
    w->CB->SetItemIndex(1);
    s->Box(3)->SetChecked(true);
    s->Button(3)->SetFontColor(Qt::black);
    w->BBTracaClick();
    ASSERT_EQ(c->SeriesCount(), 5);
    EXPECT_EQ(c->Series(1)->Title(), U("X1´"));
    EXPECT_EQ(c->Series(1)->SeriesColor(), QColor(Qt::black));
    EXPECT_TRUE(Near(c->Series(0)->XValue(0), -3, 1e-18L));
    // "G&ráfico " keeps them, unchecks row 1 and selects " T " again.
    s->Box(1)->SetChecked(true);
    w->GraficoClick();
    EXPECT_FALSE(s->Box(1)->Checked());
    EXPECT_TRUE(s->Box(3)->Checked());
    EXPECT_EQ(w->CB->ItemIndex(), 0);

    // Five equations: the new rows' controls are made and every row gets its
    // default; two free the controls of rows 6 to 9.
    w->nEq->SetValue(5);
    w->nEqExit();
    w->y->SetCells(0, 5, "W");
    w->GraficoClick();
    EXPECT_EQ(z->RowCount(), 12);
    EXPECT_FALSE(s->Box(3)->Checked());
    EXPECT_EQ(s->Button(3)->FontColor(), PaletaSeries[2]);
    EXPECT_EQ(z->Cells(0, 10), U(" W "));
    w->nEq->SetValue(2);
    w->nEqExit();
    w->GraficoClick();
    EXPECT_EQ(z->RowCount(), 6);
    EXPECT_EQ(w->findChild<TCheckBox*>(QStringLiteral("EulerCheckBoxGrade_1_7")), nullptr);
    EXPECT_EQ(w->findChild<TColorButton*>(QStringLiteral("EulerBitBtnGrade_2_9")), nullptr);

    // Row 20 takes the first palette entry again.
    w->nEq->SetValue(10);
    w->nEqExit();
    for (int r = 3; r <= 10; ++r) w->y->SetCells(0, r, QStringLiteral("Q%1").arg(r));
    w->GraficoClick();
    EXPECT_EQ(s->Button(20)->FontColor(), PaletaSeries[0]);
    // Scrolling hides the controls of the rows that leave the view.
    w->PageControl1->SetActivePage(w->ChartTab);
    QCoreApplication::processEvents();
    s->Place();
    EXPECT_TRUE(s->Box(1)->isVisible());
    EXPECT_FALSE(s->Box(21)->isVisible());
    z->SetTopRow(15);
    s->Place();
    EXPECT_FALSE(s->Box(1)->isVisible());
    EXPECT_TRUE(s->Box(21)->isVisible());

    // Keys: blank toggles the current box, other keys do nothing.
    z->SetCurrent(1, 2);
    const bool before = s->Box(2)->Checked();
    QChar k = QLatin1Char(' ');
    s->zKeyPress(k);
    EXPECT_EQ(s->Box(2)->Checked(), !before);
    EXPECT_TRUE(k.isNull());
    k = QLatin1Char('a');
    s->zKeyPress(k);
    EXPECT_EQ(s->Box(2)->Checked(), !before);

    // "P&adrão": limits 0, background silver, defaults, nothing drawn.
    w->OInf->SetValue(5);
    const int series = c->SeriesCount();
    w->BBPadraoClick();
    EXPECT_EQ(w->OInf->Value(), 0);
    EXPECT_EQ(w->CBFundo->FontColor(), QColor(192, 192, 192));
    EXPECT_EQ(s->Box(2)->Checked(), true);
    EXPECT_EQ(c->SeriesCount(), series);
    ExpectIdle();
}

TEST_F(NamedSystemTest, WorkspaceKeepsTheTicksOfTheCellControls)
{
    auto* w = OpenWindow<NamedSystemWindow>(kRunge);
    ASSERT_NE(w, nullptr);
    SelectionChart* s = w->Selection();
    // Six variables: rows 10 to 13 exist only after a rebuild.
    w->nEq->SetValue(6);
    w->nEqExit();
    w->y->SetCells(0, 5, "A");
    w->y->SetCells(0, 6, "B");
    w->GraficoClick();
    ASSERT_EQ(w->z()->RowCount(), 14);
    s->Box(2)->SetChecked(false);
    s->Box(3)->SetChecked(true);
    s->Box(11)->SetChecked(true);
    s->Box(12)->SetChecked(false);

    // The reader deletes the old window before it makes the new one, which
    // may then take the same address: the old one is gone, the new one is on.
    const QPointer<QWidget> previous(w);
    auto* v = SaveAndReopen<NamedSystemWindow>();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(previous.isNull());
    opened = v;
    EXPECT_EQ(v->nEq->Value(), 6);
    auto box = [&](int r) { return v->findChild<TCheckBox*>(QStringLiteral("RungeCheckBoxGrade_1_%1").arg(r)); };
    ASSERT_NE(box(11), nullptr);
    EXPECT_FALSE(box(2)->Checked());
    EXPECT_TRUE(box(3)->Checked());
    EXPECT_TRUE(box(11)->Checked());
    EXPECT_FALSE(box(12)->Checked());
    // The rebuild finds the saved controls by name and keeps their ticks.
    v->GraficoClick();
    EXPECT_EQ(v->z()->RowCount(), 14);
    EXPECT_TRUE(v->Selection()->Box(11)->Checked());
    EXPECT_TRUE(v->Selection()->Box(3)->Checked());
    EXPECT_FALSE(v->Selection()->Box(2)->Checked());
    EXPECT_TRUE(dialogs->Records.empty());
}
