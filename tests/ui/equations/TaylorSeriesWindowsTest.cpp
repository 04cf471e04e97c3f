// Menu 6.2 and 6.3 from the menu: the polynomial text and the rows, the run
// across presses, the Taylor method of order nd, the faults, the chart page
// of one row per column of `d`, stopping a run and a workspace round trip of
// the page's cell controls.
#include "EquationFixture.h"
#include "methods/equations/SelectionChart.h"
#include "methods/equations/UTaylorExpansao.h"
#include "methods/equations/UTaylorExpansaoFun.h"
#include "platform/ui/Chart.h"
#include "shell/FileDialogs.h"
#include "shell/Workspace.h"
#include <QTemporaryDir>

using namespace eqtest;

namespace {

const char* const kValuesItem = "MtodoBaseadonaSriedeTaylor1";
const char* const kFunctionsItem = "MtodoBaseadonaSriedeTaylorDadaasFunesdeDerivadas1";

template <class W>
void SetFields(W* w, Extended xo, Extended yo, Extended h, Extended n, int nd, bool step)
{
    w->xi->SetValue(xo);
    w->yi->SetValue(yo);
    w->h->SetValue(h);
    w->n->SetValue(n);
    w->nd->SetValue(nd);
    w->ndExit();
    w->cBPasso->SetChecked(step);
}

// Leaving the grid of derivatives starts a new run at the next press.
template <class W>
void LeaveGrid(W* w)
{
    w->y->OnExit(w->y);
}

}  // namespace

class TaylorSeriesTest : public EquationWindowTest {};

TEST_F(TaylorSeriesTest, ValuesTextRowsAndTheFirstChart)
{
    auto* w = OpenWindow<TfrmTaylorExpansao>(kValuesItem);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->y->ColCount(), 6);
    EXPECT_EQ(w->y->Cells(5, 0), U("Derivada 5.a"));
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Passo(h) deve ser preenchido com valor diferente de zero(0)."));
    EXPECT_FALSE(w->Grafico->isEnabled());

    dialogs->Clear();
    SetFields(w, 1, 2, 0.5L, 3, 3, false);
    w->y->SetCells(1, 1, "3");
    w->y->SetCells(2, 1, "4");
    w->y->SetCells(3, 1, "5");
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->Memo1->Text(), U("Polinômio de Taylor: P(X)= 2  +(X-1)*(3)  +(X-1)^2 *(4)/2  +(X-1)^3 *(5)/6"));
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 3 FIM."));
    ASSERT_EQ(w->d->RowCount(), 5);
    EXPECT_EQ(w->d->Cells(0, 4), U("  3  "));
    EXPECT_TRUE(Near(CellNumber(w->d, 1, 4), 2.5L));
    // 2 + 3 t + 4 t^2/2 + 5 t^3/6 at t = 1,5.
    EXPECT_TRUE(Near(CellNumber(w->d, 2, 4), 2 + 4.5L + 4.5L + 5 * 3.375L / 6));
    w->Calcula->Click();
    EXPECT_EQ(w->d->RowCount(), 6);
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 4 FIM."));

    // An empty derivative cell becomes "0"; x0 0 and a negative x0.
    w->y->SetCells(2, 1, "");
    w->xi->SetValue(0);
    w->Calcula->Click();
    EXPECT_EQ(w->y->Cells(2, 1), U("0"));
    EXPECT_TRUE(w->Memo1->Text().startsWith(U("Polinômio de Taylor: P(X)= 2  +X*(3)  +X^2 *(0)/2  +X^3 *(5)/6")));
    w->xi->SetValue(-1);
    w->Calcula->Click();
    EXPECT_TRUE(w->Memo1->Text().startsWith(U("Polinômio de Taylor: P(X)= 2  +(X+1)*(3)")));

    // nd 0: y0 alone in the text and in every row.
    SetFields(w, 1, 7, 0.5L, 2, 0, false);
    w->Calcula->Click();
    EXPECT_EQ(w->Memo1->Text(), U("Polinômio de Taylor: P(X)= 7"));
    EXPECT_EQ(CellNumber(w->d, 2, 3), 7);

    // The first "G&ráfico ": only Y against X, yellow on silver.
    w->GraficoClick();
    EXPECT_EQ(w->z()->RowCount(), 4);
    EXPECT_EQ(w->z()->Cells(0, 1), U(" Iteração "));
    EXPECT_EQ(w->z()->Cells(0, 3), U(" Y "));
    EXPECT_EQ(w->CB->Text(), U(" X "));
    TChart* c = w->Chart1;
    ASSERT_EQ(c->SeriesCount(), 1);
    EXPECT_EQ(c->Series(0)->Title(), U("Y"));
    EXPECT_EQ(c->Series(0)->SeriesColor(), QColor(255, 255, 0));
    EXPECT_EQ(c->Color(), QColor(192, 192, 192));
    EXPECT_EQ(c->Series(0)->Count(), 3);
    EXPECT_TRUE(Near(c->Series(0)->XValue(2), 2));
    // Against the row numbers; "P&adrão" keeps the ticks and sets X back.
    w->Selection()->Box(2)->SetChecked(true);
    w->CB->SetItemIndex(0);
    w->BBTracaClick();
    ASSERT_EQ(c->SeriesCount(), 2);
    EXPECT_EQ(c->Series(0)->XValue(2), 2);
    w->BBPadraoClick();
    EXPECT_EQ(w->CB->ItemIndex(), 1);
    EXPECT_EQ(c->SeriesCount(), 2);
    ExpectIdle();
}

// The end of a press gives d's columns their default width back in both
// windows; 6.2 resets the derivative grid's columns too, 6.3 keeps the widths
// of its formula grid.
TEST_F(TaylorSeriesTest, APressResetsTheColumnWidths)
{
    auto* values = OpenWindow<TfrmTaylorExpansao>(kValuesItem);
    ASSERT_NE(values, nullptr);
    SetFields(values, 0, 1, 0.1L, 2, 3, false);
    values->y->SetColWidths(0, 250);
    values->y->SetColWidths(2, 300);
    values->d->SetColWidths(2, 350);
    values->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(values->d->RowCount(), 4);
    for (int c = 0; c < values->y->ColCount(); ++c)
        EXPECT_EQ(values->y->ColWidths(c), values->y->DefaultColWidth()) << c;
    EXPECT_EQ(values->d->ColWidths(2), values->d->DefaultColWidth());

    auto* functions = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(functions, nullptr);
    SetFields(functions, 0, 1, 0.1L, 2, 1, false);
    functions->y->SetCells(1, 1, "Y");
    const int name = functions->y->ColWidths(0), formula = functions->y->ColWidths(1);
    functions->d->SetColWidths(2, 350);
    functions->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(functions->y->ColWidths(0), name);
    EXPECT_EQ(functions->y->ColWidths(1), formula);
    EXPECT_NE(formula, functions->y->DefaultColWidth());
    EXPECT_EQ(functions->d->ColWidths(2), functions->d->DefaultColWidth());
    ExpectIdle();
}

TEST_F(TaylorSeriesTest, FunctionsAtTheOriginAndStepwise)
{
    auto* w = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->d->ColCount(), 8);
    EXPECT_EQ(w->y->Cells(0, 2), U("Derivada 2.a)  DY2 = "));
    for (bool origin : {true, false}) {
        SCOPED_TRACE(origin);
        SetFields(w, 0, 1, 0.1L, 2, 3, false);
        w->CBOrigem->SetChecked(origin);
        w->y->SetCells(1, 1, "Y");
        w->y->SetCells(1, 2, "DY1");
        w->y->SetCells(1, 3, "DY2");
        w->Calcula->Click();
        EXPECT_TRUE(dialogs->Records.empty());
        ASSERT_EQ(w->d->RowCount(), 4);
        EXPECT_EQ(w->d->Cells(3, 0), U(" DY1 "));
        EXPECT_TRUE(Near(CellNumber(w->d, 1, 2), 0.1L));
        EXPECT_TRUE(Near(CellNumber(w->d, 2, 2), 6631.0L / 6000, 1e-17L));
        EXPECT_TRUE(Near(CellNumber(w->d, 1, 3), 0.2L));
        if (origin) {
            EXPECT_TRUE(Near(CellNumber(w->d, 2, 3), 458.0L / 375, 1e-17L));
            for (int k = 3; k <= 5; ++k) EXPECT_EQ(CellNumber(w->d, k, 3), 1);
            EXPECT_EQ(w->Memo1->Text(), U("Polinômio de Taylor: P(X)= 1  +X*(1)  +X^2 *(1)/2  +X^3 *(1)/6"));
        } else {
            const Extended y1 = 6631.0L / 6000;
            EXPECT_TRUE(Near(CellNumber(w->d, 3, 2), y1, 1e-17L));
            EXPECT_TRUE(Near(CellNumber(w->d, 2, 3), y1 * y1, 1e-17L));
            EXPECT_TRUE(w->Memo1->Text().isEmpty());
        }
    }
    // x0 2 with the box checked writes the text about 2.
    SetFields(w, 2, 1, 0.1L, 1, 3, true);
    w->CBOrigem->SetChecked(true);
    w->Calcula->Click();
    EXPECT_EQ(w->Memo1->Text(), U("Polinômio de Taylor: P(X)= 1  +(X-2)*(1)  +(X-2)^2 *(1)/2  +(X-2)^3 *(1)/6"));
    // DY1 = DY2, DY2 = Y from y0 3: DY1 sees DY2 as last evaluated (0).
    SetFields(w, 0, 3, 0.1L, 1, 2, true);
    w->y->SetCells(1, 1, "DY2");
    w->y->SetCells(1, 2, "Y");
    w->Calcula->Click();
    EXPECT_EQ(CellNumber(w->d, 3, 1), 0);
    EXPECT_EQ(CellNumber(w->d, 4, 1), 3);
    ExpectIdle();
}

TEST_F(TaylorSeriesTest, FunctionFaults)
{
    auto* w = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(w, nullptr);
    // A name the parser does not know: no row; corrected, a new run.
    SetFields(w, 0, 1, 0.1L, 0, 1, true);
    w->y->SetCells(1, 1, "Y + Z");
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
    EXPECT_EQ(w->d->RowCount(), 2);
    EXPECT_EQ(w->Run().NumIteracao, 0);
    EXPECT_FALSE(w->Grafico->isEnabled());
    w->y->SetCells(1, 1, "Y");
    dialogs->Clear();
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->Run().NumIteracao, 1);

    // A formula that does not compile.
    w->y->SetCells(1, 1, "2 *");
    LeaveGrid(w);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].startsWith(U("Erro na expressão matemática")));
    EXPECT_EQ(w->Run().NumIteracao, 0);

    // A fault at a new point of the stepwise method: the row is not counted,
    // the next press goes on from the last completed row.
    dialogs->Clear();
    SetFields(w, 0, 1, 0.1L, 10, 1, false);
    w->CBOrigem->SetChecked(false);
    w->y->SetCells(1, 1, "1 / (X - 0,2)");
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    EXPECT_EQ(w->Run().NumIteracao, 1);
    EXPECT_EQ(w->d->RowCount(), 3);
    EXPECT_TRUE(Near(w->Run().XAtual, 0.1L));
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 1"));
    dialogs->Clear();
    w->Calcula->Click();
    EXPECT_EQ(w->Run().NumIteracao, 1);
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
    ExpectIdle();
}

TEST_F(TaylorSeriesTest, FunctionsPageColoursAndTheFirstMatchingColumn)
{
    auto* w = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(w, nullptr);
    SetFields(w, 0, 1, 0.1L, 5, 2, false);
    w->y->SetCells(1, 1, "Y");
    w->y->SetCells(1, 2, "DY1");
    w->Calcula->Click();
    w->GraficoClick();
    TChart* c = w->Chart1;
    ASSERT_EQ(c->SeriesCount(), 3);
    EXPECT_EQ(c->Series(0)->Title(), U("Y"));
    EXPECT_EQ(c->Series(1)->Title(), U("DY1"));
    EXPECT_EQ(c->Series(0)->SeriesColor(), QColor(255, 255, 0));
    EXPECT_EQ(c->Series(1)->SeriesColor(), QColor(0, 0, 255));
    EXPECT_EQ(c->Series(2)->SeriesColor(), QColor(0, 128, 0));

    // nd 12 with only DY1 ticked: the column of DY1, not that of DY10.
    SetFields(w, 0, 1, 0.1L, 3, 12, false);
    for (int k = 1; k <= 12; ++k) w->y->SetCells(1, k, QString::number(k));
    w->Calcula->Click();
    w->GraficoClick();
    for (int r = 1; r < w->z()->RowCount(); ++r) w->Selection()->Box(r)->SetChecked(r == 4);
    w->BBTracaClick();
    ASSERT_EQ(c->SeriesCount(), 1);
    EXPECT_EQ(c->Series(0)->Title(), U("DY1"));
    EXPECT_EQ(c->Series(0)->YValue(1), 1);
    ExpectIdle();
}

TEST_F(TaylorSeriesTest, TracaBeforeThePageWasBuiltUsesColumnOne)
{
    auto* w = OpenWindow<TfrmTaylorExpansao>(kValuesItem);
    ASSERT_NE(w, nullptr);
    SetFields(w, 3, 1, 1, 2, 1, false);
    w->y->SetCells(1, 1, "1");
    w->Calcula->Click();
    // The page in view before its first "G&ráfico ": its cells get their
    // controls as they are painted, with empty labels.
    w->PageControl1->SetActivePage(w->ChartTab);
    for (int i = 0; i < 5 && !w->Selection()->Box(1); ++i) QCoreApplication::processEvents();
    ASSERT_NE(w->Selection()->Box(1), nullptr);
    EXPECT_FALSE(w->Selection()->Box(1)->Checked());
    w->Selection()->Box(1)->SetChecked(true);
    w->BBTracaClick();
    ASSERT_EQ(w->Chart1->SeriesCount(), 1);
    // Abscissa and ordinate both from column 1 (X): the line y = x.
    EXPECT_EQ(w->Chart1->Series(0)->Count(), 3);
    EXPECT_EQ(w->Chart1->Series(0)->XValue(2), 5);
    EXPECT_EQ(w->Chart1->Series(0)->YValue(2), 5);
}

TEST_F(TaylorSeriesTest, SairStopsAContinuousRunWhichTheNextPressContinues)
{
    auto* w = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(w, nullptr);
    SetFields(w, 0, 1, 1e-6L, 1e9L, 1, false);
    w->CBOrigem->SetChecked(false);
    w->y->SetCells(1, 1, "Y");
    int clicked = -1;
    w->OnStep = [&](int step) {
        if (clicked < 0 && step >= 300) {
            clicked = step;
            w->Sair->Click();
        }
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(w->Run().NumIteracao, clicked);
    EXPECT_FALSE(w->Iteracao->Caption().endsWith(U("FIM.")));
    ExpectIdle();
    clicked = -1;
    w->OnStep = [&](int step) {
        if (clicked < 0 && step >= 310) {
            clicked = step;
            w->Novo->Click();
        }
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(w->Run().NumIteracao, 310);
    EXPECT_EQ(w->d->RowCount(), 312);
    w->OnStep = nullptr;
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(TaylorSeriesTest, WorkspaceKeepsTheTicksOfThePage)
{
    auto* w = OpenWindow<TfrmTaylorExpansaoFun>(kFunctionsItem);
    ASSERT_NE(w, nullptr);
    SetFields(w, 0, 1, 0.1L, 3, 2, false);
    w->y->SetCells(1, 1, "Y");
    w->y->SetCells(1, 2, "DY1");
    w->Calcula->Click();
    w->GraficoClick();
    w->Selection()->Box(2)->SetChecked(true);
    w->Selection()->Box(4)->SetChecked(false);

    QPointer<TfrmTaylorExpansaoFun> previous = w;
    auto* v = SaveAndReopen<TfrmTaylorExpansaoFun>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(previous.isNull());
    opened = v;
    auto box = [&](int r) { return v->findChild<TCheckBox*>(QStringLiteral("TaylorFunCheckBoxGrade_1_%1").arg(r)); };
    ASSERT_NE(box(5), nullptr);
    EXPECT_TRUE(box(2)->Checked());
    EXPECT_FALSE(box(4)->Checked());
    EXPECT_TRUE(box(5)->Checked());
    // The run's table is not in the file; after a run the page draws the
    // saved choice: X, Y and DY2.
    v->Calcula->Click();
    v->GraficoClick();
    ASSERT_EQ(v->Chart1->SeriesCount(), 3);
    EXPECT_EQ(v->Chart1->Series(0)->Title(), U("X"));
    EXPECT_EQ(v->Chart1->Series(2)->Title(), U("DY2"));
    EXPECT_TRUE(dialogs->Records.empty());
}
