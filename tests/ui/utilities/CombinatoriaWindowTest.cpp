/*
 * Checks the combinatorics window page by page: single values on page 0, a range of n on page 1, a
 * range of p on page 2 and both together on page 3. A test picks the kind of calculation by its
 * index, fills the fields, presses the page's button and reads the cells back as text. Arguments
 * without a value give empty cells rather than errors, and a long run can be stopped from any page
 * because the pages share one running state.
 */
#include "UtilityWindowFixture.h"
#include "methods/utilities/UCombinatoria.h"
#include "platform/ui/Controls.h"
#include <QPointer>
#include <QTimer>

namespace {

class CombinatoriaTest : public UtilityWindowTest {
protected:
    void SetUp() override
    {
        UtilityWindowTest::SetUp();
        w = OpenWindow<TfrmCombinatoria>("ClculodeAnliseCombinatria1");
        ASSERT_TRUE(w);
    }
    TfrmCombinatoria* w = nullptr;
};

TEST_F(CombinatoriaTest, SingleValuePageComputesEachKind)
{
    auto& pg = w->Pages[0];
    EXPECT_EQ(Row(pg.d, 0), (Texts{"Resultado : ", "Resposta = "}));
    EXPECT_EQ(pg.y->ColCount(), 5);
    pg.RG->SetItemIndex(3);   // conditional arrangement
    pg.nFirst->SetValue(10);
    pg.pFirst->SetValue(4);
    pg.n1->SetValue(3);
    pg.p1->SetValue(2);
    pg.Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    // 252 is A(3,2) · A(7,2) = 6 · 42, where 7 = 10 - 3 and 2 = 4 - 2.
    EXPECT_EQ(pg.d->CellUtf8(1, 1), "252");
    pg.RG->SetItemIndex(5);   // permutation with repetition
    pg.m->SetValue(3);
    // Setting m in code does not enter the grid, so the handler is called by hand, with the page's
    // index, before the cells are written.
    w->yEnter(0);
    pg.y->SetCells(1, 1, "5");
    pg.y->SetCells(2, 1, "3");
    pg.y->SetCells(3, 1, "dois");
    pg.Calcula->Click();
    // A text that is no number is replaced by 0 in its cell and then counts as 0! = 1; n is still
    // 10 from the first calculation.
    EXPECT_EQ(pg.y->CellUtf8(3, 1), "0");
    EXPECT_EQ(pg.d->CellUtf8(1, 1), "5040");   // 10!/(5!·3!·0!)
    EXPECT_TRUE(w->Parado);
}

TEST_F(CombinatoriaTest, FieldEnablingFollowsTheKind)
{
    auto& pg = w->Pages[1];
    pg.RG->SetItemIndex(0);
    // The index changes in code, without the focus leaving the group, so the exit handler that
    // updates the fields is called directly.
    w->RGExit(1, pg.RG);
    EXPECT_FALSE(pg.pFirst->isEnabled());
    EXPECT_FALSE(pg.m->isEnabled());
    pg.RG->SetItemIndex(5);
    w->RGExit(1, pg.RG);
    EXPECT_TRUE(pg.m->isEnabled());
    EXPECT_TRUE(pg.y->isEnabled());
    EXPECT_FALSE(pg.n1->isEnabled());
    pg.RG->SetItemIndex(9);
    w->RGExit(1, pg.RG);
    EXPECT_TRUE(pg.n1->isEnabled());
    EXPECT_TRUE(pg.pFirst->isEnabled());
}

TEST_F(CombinatoriaTest, RangePagesFillTheirGrids)
{
    auto& b = w->Pages[1];
    b.RG->SetItemIndex(7);   // combinations, n from 0 to 5, p = 2
    b.nLast->SetValue(5);
    b.pFirst->SetValue(2);
    b.Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    // C(0,2) and C(1,2) have no value and stay blank; the running product skips them and goes 1,
    // 1·3, 3·6, 18·10.
    EXPECT_EQ(Column(b.d, 1), (Texts{"Valores = ", "", "", "1", "3", "6", "10"}));
    EXPECT_EQ(Column(b.d, 3), (Texts{"Produtório = ", "", "", "1", "3", "18", "180"}));

    auto& c = w->Pages[2];
    c.RG->SetItemIndex(1);   // arrangements, n = 5, p from 3 to 7
    c.nFirst->SetValue(5);
    c.pFirst->SetValue(3);
    c.pLast->SetValue(7);
    c.Calcula->Click();
    // 5·4·3 = 60, then 120 twice; p = 6 and p = 7 exceed n and stay empty.
    EXPECT_EQ(Row(c.d, 1), (Texts{"Valores = ", "60", "120", "120", "", ""}));

    auto& d = w->Pages[3];
    d.RG->SetItemIndex(1);   // arrangements, n = 5, p from 0 to 6
    d.nFirst->SetValue(5);
    d.nLast->SetValue(5);
    d.pLast->SetValue(6);
    d.Calcula->Click();
    EXPECT_EQ(Row(d.d, 1), (Texts{"Para n = 5", "1", "5", "20", "60", "120", "120", ""}));
    // 1 + 5 + 20 + 60 + 120 + 120 = 326; the empty cell of p = 6 enters neither the sum nor the
    // product.
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:326"));
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:86400000"));
}

TEST_F(CombinatoriaTest, SairDuringALongRangeStopsAndASecondSairCloses)
{
    auto& b = w->Pages[1];
    b.RG->SetItemIndex(7);
    b.nLast->SetValue(200000);
    b.pFirst->SetValue(2);
    int seen = 0;
    QPointer<TfrmCombinatoria> form(w);
    // The first pumps of the run press "Sa&ir" of another page.
    QTimer::singleShot(0, [&] {
        // The lambda runs inside the Click below, so the locals it captures by reference are still
        // alive.
        ++seen;
        w->Pages[3].Sair->Click();
    });
    b.Calcula->Click();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(form);
    EXPECT_LT(b.d->RowCount(), 200000);
    EXPECT_GT(b.d->RowCount(), 1);
    w->Pages[0].Sair->Click();
    // Closing only schedules the deletion, so pending events and deferred deletes are processed
    // before the pointer is checked.
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_FALSE(form);
}

TEST_F(CombinatoriaTest, AWholeValueBeyondThe32BitRangeLeavesTheCellEmpty)
{
    auto& pg = w->Pages[0];
    pg.RG->SetItemIndex(1);   // simple arrangement, A(n, 0) = 1 in range
    // 5e12 is far above 2147483647. With p = 0 the result would be a small 1, so the empty cell
    // comes from the argument and not from a large result.
    pg.nFirst->SetValue(5e12L);
    pg.pFirst->SetValue(0);
    pg.Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(pg.d->CellUtf8(1, 1), "");
    EXPECT_TRUE(pg.Calcula->isEnabled());
    pg.nFirst->SetValue(5);
    pg.Calcula->Click();
    EXPECT_EQ(pg.d->CellUtf8(1, 1), "1");
}

} // namespace
