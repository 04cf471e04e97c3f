// Menu 6.6 from the menu: the fresh window, one and six equations with the
// printing rule, the checks in their order, the number of equations applied
// to the fields and the chart page, "P&adrão", stopping a run and a
// workspace round trip.
#include "EquationFixture.h"
#include "methods/equations/URungeMul.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <QTemporaryDir>

using namespace eqtest;

namespace {

// Drives the window that integrates one to six simultaneous first-order equations, and checks what
// a user would see. Each test opens its window by menu item, fills it, mostly through the two
// helpers, and reads back the grid `d`, the captions, the chart page or the recorded dialogs. The
// number of equations is applied before the formulas are typed, because lowering it clears fields.
// Recorded dialogs pile up until cleared, so each expected count starts from an emptied recorder.
const char* const kRungeMul = "Runge1";

void SetFields(TfrmRungeMul* w, Extended xi, Extended xf, Extended h, Extended hi)
{
    w->xi->SetValue(xi);
    w->xf->SetValue(xf);
    w->h->SetValue(h);
    w->hi->SetValue(hi);
}

// The item is one less than the number of equations: 0 means one, 5 means six. RG1Exit then
// applies the choice to the fields and the chart page.
void EquationCount(TfrmRungeMul* w, int item)
{
    w->RG1->SetItemIndex(item);
    w->RG1Exit();
}

}  // namespace

class RungeMulTest : public EquationWindowTest {};

TEST_F(RungeMulTest, FreshWindowAndOneEquation)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Records.size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Passo(h) deve ser preenchido com valor diferente de zero(0)."));
    EXPECT_EQ(w->d->RowCount(), 2);

    dialogs->Clear();
    EquationCount(w, 0);
    // With hi 0 the run takes h as the printing interval, so hi reads 0.1 afterwards. One step
    // fits the range: the heading plus the points 0 and 0.1 make three rows, and the caption
    // counts both points.
    SetFields(w, 0, 0.1L, 0.1L, 0);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->hi->Value(), 0.1L);
    ASSERT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->d->ColCount(), 4);
    EXPECT_EQ(w->d->Cells(3, 0), U(" Y´=F(X,Y) =DY"));
    EXPECT_EQ(CellNumber(w->d, 2, 1), 0);
    EXPECT_EQ(CellNumber(w->d, 3, 1), 0);
    // The formula of a new window works out as X*X + 2*Y. From Y = 0 with h = 0.1 the four
    // Runge-Kutta slopes are 0, 0.0025, 0.00275 and 0.01055; weighted 1, 2, 2, 1 they sum to
    // 0.02105, and times 0.1/6 that is 421/1200000.
    const Extended y1 = CellNumber(w->d, 2, 2);
    EXPECT_TRUE(Near(y1, 421.0L / 1200000, 1e-17L));
    EXPECT_TRUE(Near(CellNumber(w->d, 3, 2), 0.01L + 2 * y1, 1e-17L));
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 2 FIM."));
    EXPECT_EQ(w->Gauge1->Progress(), 100);
    EXPECT_TRUE(w->Grafico->isEnabled());
    ExpectIdle();
}

// Every numeric field of both pages, the chart limits included, shows its 0
// as "0": when the window opens, and the limits again after "P&adrão".
TEST_F(RungeMulTest, EveryNumericFieldShowsZeroAsZero)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    // Fields that are not 0 and the one with the focus are skipped, so the lower bound on the
    // count keeps the check from passing with nothing looked at.
    auto check = [w](const char* stage) {
        int zeros = 0;
        for (TRxCalcEdit* f : w->findChildren<TRxCalcEdit*>()) {
            if (f->Value() != 0 || f->hasFocus()) continue;
            ++zeros;
            EXPECT_EQ(f->Text(), QStringLiteral("0")) << stage << ": " << f->objectName().toStdString();
        }
        EXPECT_GE(zeros, 14) << stage;
    };
    check("opened");
    w->AInf->SetValue(5);
    w->OSup->SetValue(-2);
    w->BBPadrao->Click();
    check("P&adrão");
}

TEST_F(RungeMulTest, SixEquationsAndThePrintingRule)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    EquationCount(w, 5);
    // With every slope 1, each unknown must equal the distance from xi and each derivative must
    // read 1, whatever the step.
    for (int j = 0; j < 6; ++j) {
        w->FormulaFields[size_t(j)]->SetText(QStringLiteral("1"));
        w->InitialFields[size_t(j)]->SetValue(0);
    }
    // A row is printed at the start and then at the first point that reaches the next printing
    // mark. With h 0.3 and hi 0.5 the points are 0, 0.3, 0.6 and 0.9: 0.6 gets a row, while 0.9 is
    // counted in the steps but not printed. Going down from 1 to 0, hi takes the sign of h and
    // comes back as -0.5.
    struct Case {
        Extended xi, xf, h, hi;
        std::vector<Extended> rows;
        int steps;
        Extended hiAfter;
    } cases[] = {
        {0, 1, 0.25L, 0.5L, {0, 0.5L, 1}, 5, 0.5L},
        {0, 1, 0.3L, 0.5L, {0, 0.6L}, 4, 0.5L},
        {1, 0, -0.25L, 0.5L, {1, 0.5L, 0}, 5, -0.5L},
    };
    for (const Case& c : cases) {
        SetFields(w, c.xi, c.xf, c.h, c.hi);
        w->Calcula->Click();
        EXPECT_EQ(w->hi->Value(), c.hiAfter);
        ASSERT_EQ(w->d->RowCount(), static_cast<int>(c.rows.size()) + 1);
        EXPECT_EQ(w->d->ColCount(), 14);
        EXPECT_EQ(w->d->Cells(13, 0), U(" S´=K(X,S) =DS"));
        for (size_t p = 0; p < c.rows.size(); ++p) {
            const int r = static_cast<int>(p) + 1;
            EXPECT_TRUE(Near(CellNumber(w->d, 1, r), c.rows[p], 1e-17L));
            // X is in column 1; unknown j is in column 2j and its derivative in 2j + 1, which
            // makes 14 columns for six equations.
            for (int j = 1; j <= 6; ++j) {
                EXPECT_TRUE(Near(CellNumber(w->d, 2 * j, r), c.rows[p] - c.xi, 1e-17L)) << j << " row " << r;
                EXPECT_EQ(CellNumber(w->d, 2 * j + 1, r), 1);
            }
        }
        EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: ") + QString::number(c.steps) + U(" FIM."));
    }
    ExpectIdle();
}

TEST_F(RungeMulTest, ChecksInTheirOrder)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    // The third case breaks two rules at once, equal limits and a blank first formula, and expects
    // just the formula's message: formulas are checked before the limits. A formula of blanks
    // counts as empty.
    struct Case {
        int item;
        Extended xi, xf, h;
        const char* y;
        const char* z;
        const char* message;
    } cases[] = {
        {1, 0, 1, -0.1L, "X", "X", "Valor final não será atingido."},
        {1, 2, 2, 0.1L, "X", "X", "Valor Inicial deve ser diferente do Valor Final."},
        {1, 2, 2, 0.1L, "  ", "X", "Função não preenchida."},
        {1, 0, 1, 0.1L, "X", "   ", "Função não preenchida."},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        EquationCount(w, c.item);
        SetFields(w, c.xi, c.xf, c.h, 0);
        w->FormulaFields[0]->SetText(U(c.y));
        w->FormulaFields[1]->SetText(U(c.z));
        w->Calcula->Click();
        ASSERT_EQ(dialogs->Messages().size(), 1u) << c.message;
        EXPECT_EQ(dialogs->Messages()[0], U(c.message));
    }
    // Z used under "Um" is a name the parser does not know.
    dialogs->Clear();
    EquationCount(w, 0);
    SetFields(w, 0, 1, 0.1L, 0);
    w->FormulaFields[0]->SetText(QStringLiteral("X + Z"));
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
    EXPECT_FALSE(w->FormulaFields[0]->ReadOnly());
    ExpectIdle();
}

TEST_F(RungeMulTest, NumberOfEquationsAndThePage)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    // The list holds X and two entries per equation: 3 items here, 9 for four equations, 5 for
    // two. The tick boxes start at Y instead, so box 2 is Z and box 6 is U.
    EXPECT_EQ(w->CB->Items(), (QStringList{U("X"), U("Y"), U("Y´")}));
    EXPECT_TRUE(w->CaixasSerie[0]->Checked() && w->CaixasSerie[1]->Checked());
    EXPECT_FALSE(w->CaixasSerie[2]->isEnabled());
    // "P&adrão" before a plot: the design colours of the 13 series.
    w->BotoesCor[13]->SetFontColor(Qt::black);
    w->BBPadraoClick();
    EXPECT_EQ(w->BotoesCor[1]->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->BotoesCor[13]->FontColor(), QColor(128, 0, 128));

    EquationCount(w, 3);
    EXPECT_TRUE(w->InitialFields[3]->isEnabled());
    EXPECT_EQ(w->CB->Items().size(), 9);
    EXPECT_TRUE(w->CaixasSerie[6]->Checked() && w->CaixasSerie[6]->isEnabled());
    // These changes are made under four equations to see what survives the return to two. The
    // third initial value goes back to 0, and the choice of item 7, past the end of the shorter
    // list, returns to X; the tick and the colour stay as set.
    w->CaixasSerie[6]->SetChecked(false);
    w->BotoesCor[7]->SetFontColor(Qt::black);
    w->InitialFields[2]->SetValue(3);
    w->CB->SetItemIndex(7);
    EquationCount(w, 1);
    EXPECT_EQ(w->InitialFields[2]->Value(), 0);
    EXPECT_TRUE(w->FormulaFields[3]->Text().isEmpty());
    EXPECT_FALSE(w->InitialFields[3]->isEnabled());
    EXPECT_EQ(w->CB->Items(), (QStringList{U("X"), U("Y"), U("Y´"), U("Z"), U("Z´")}));
    EXPECT_EQ(w->CB->ItemIndex(), 0);
    EXPECT_FALSE(w->CaixasSerie[6]->Checked());
    EXPECT_EQ(w->BotoesCor[7]->FontColor(), QColor(Qt::black));

    // A plot against X, points in row order: Y, Y´, Z, Z´ from their columns;
    // the boxes of W, W´ and U´ kept their ticks and, matching no column,
    // draw column 1.
    w->FormulaFields[1]->SetText(QStringLiteral("X * X + 2 * Y + Z"));
    SetFields(w, 0, 1, 0.1L, 0.1L);
    w->Calcula->Click();
    w->CB->SetItemIndex(0);
    w->GraficoClick();
    TChart* c = w->Chart1;
    // Four series for the two equations in use, plus W, W´ and U´; U was unticked above.
    ASSERT_EQ(c->SeriesCount(), 7);
    EXPECT_EQ(c->Series(2)->Title(), U("Z"));
    EXPECT_EQ(c->Series(4)->Title(), U("W"));
    EXPECT_EQ(c->Series(4)->YValue(5), c->Series(4)->XValue(5));
    EXPECT_EQ(c->Series(0)->Count(), 11);
    EXPECT_FALSE(c->Series(0)->Sorted());
    EXPECT_TRUE(Near(c->Series(3)->XValue(10), 1, 1e-15L));
    // Against Y´ (the second column key).
    w->CB->SetItemIndex(2);
    w->BBTracaClick();
    // Point 1 comes from grid row 2, because points count from 0 and row 0 is the heading.
    EXPECT_TRUE(Near(c->Series(0)->XValue(1), CellNumber(w->d, 3, 2), 1e-15L));
    // "P&adrão" after a plot changes only as many buttons as it drew.
    w->BotoesCor[5]->SetFontColor(Qt::black);
    w->BotoesCor[9]->SetFontColor(Qt::black);
    w->BotoesCor[13]->SetFontColor(Qt::black);
    // Seven series were drawn, so buttons 1 to 7 take the series colours, button n that of series
    // n - 1; 9 and 13 lie beyond them.
    w->BBPadraoClick();
    EXPECT_EQ(w->BotoesCor[1]->FontColor(), c->Series(0)->SeriesColor());
    EXPECT_EQ(w->BotoesCor[5]->FontColor(), c->Series(4)->SeriesColor());
    EXPECT_EQ(w->BotoesCor[9]->FontColor(), QColor(Qt::black));
    EXPECT_EQ(w->BotoesCor[13]->FontColor(), QColor(Qt::black));
    ExpectIdle();
}

TEST_F(RungeMulTest, SairStopsALongRun)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    EquationCount(w, 0);
    w->FormulaFields[0]->SetText(QStringLiteral("1"));
    SetFields(w, 0, 1e6L, 0.001L, 1);
    // The range holds 1e6 / 0.001 = 1e9 steps, so the run is ended by a click made from inside it.
    // With hi 1 a row comes every 1000 steps, and 20000 steps give about 20 rows, well over the 10
    // asked for below.
    w->OnPump = [&](long long steps) {
        if (steps >= 20000) w->Sair->Click();
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_GT(w->d->RowCount(), 10);
    EXPECT_FALSE(w->Iteracao->Caption().endsWith(U("FIM.")));
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_FALSE(w->BBTraca->isEnabled());
    ExpectIdle();
    w->OnPump = nullptr;
    // The first click ended the run and left the window open; with no run going, this one closes
    // it.
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(RungeMulTest, WorkspaceRoundTrip)
{
    auto* w = OpenWindow<TfrmRungeMul>(kRungeMul);
    ASSERT_NE(w, nullptr);
    EquationCount(w, 3);
    w->CaixasSerie[1]->SetChecked(false);
    w->CaixasSerie[12]->SetChecked(true);
    w->FormulaFields[3]->SetText(QStringLiteral("X + U"));
    auto* v = SaveAndReopen<TfrmRungeMul>();
    ASSERT_NE(v, nullptr);
    opened = v;
    EXPECT_EQ(v->RG1->ItemIndex(), 3);
    EXPECT_EQ(v->EquationCount(), 4);
    EXPECT_FALSE(v->CaixasSerie[1]->Checked());
    EXPECT_TRUE(v->CaixasSerie[12]->Checked());
    // The test never ticked box 6 itself: choosing four equations did, and that state must come
    // back too.
    EXPECT_TRUE(v->CaixasSerie[6]->Checked());
    EXPECT_EQ(v->FormulaFields[3]->Text(), QStringLiteral("X + U"));
    // The caption comes back as the file keeps texts, without its trailing
    // blank, and with its key.
    EXPECT_EQ(v->Grafico->text(), U("&Gráfico"));
    EXPECT_TRUE(dialogs->Records.empty());
}
