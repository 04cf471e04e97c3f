// The complex eigenvalue window from the menu: the example matrix, small
// worked matrices, refusals, the painter of the result grid, non-convergence
// and stopping a long click.
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/UAutoValorComplexo.h"
#include "platform/NumberText.h"
#include <QImage>
#include <cmath>
#include <QPainter>

using namespace lineartest;

class AutoValorComplexoTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmAutoValorComplexo>(kAutoValorComplexo);
        ASSERT_NE(w, nullptr);
    }
    void SetOrder(int n)
    {
        w->SEn->SetValue(n);
        w->SEnExit();
    }
    std::string R(int c, int r) const { return w->A1->CellUtf8(c, r); }
    QPointer<TfrmAutoValorComplexo> w;
};

TEST_F(AutoValorComplexoTest, TheExampleMatrixGivesPairsByAscendingModulus)
{
    EXPECT_EQ(w->AA->CellUtf8(7, 5), "-0,75");
    EXPECT_EQ(w->AA->CellUtf8(8, 5), "1");
    EXPECT_EQ(w->AA->CellUtf8(3, 0), "Coluna:2");
    EXPECT_EQ(w->AA->CellUtf8(4, 1), "Imaginária");
    EXPECT_EQ(w->A1->CellUtf8(0, 7), "AutoValor:");
    w->Btn1->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado. Ok."));
    double last = -1;
    for (int k = 1; k <= 5; ++k) {
        Extended re = 0, im = 0;
        ASSERT_TRUE(TryStrToFloat(R(2 * k - 1, 7), re));
        ASSERT_TRUE(TryStrToFloat(R(2 * k, 7), im));
        const double mod = std::hypot(static_cast<double>(re), static_cast<double>(im));
        EXPECT_GE(mod, last);
        last = mod;
        // Every vector has a component that is exactly 1 + 0i (up to the
        // last digits of its imaginary part).
        bool one = false;
        for (int j = 1; j <= 5; ++j) {
            Extended vi = 1;
            TryStrToFloat(R(2 * j, k + 1), vi);
            if (R(2 * j - 1, k + 1) == "1" && std::fabs(static_cast<double>(vi)) < 1e-17) one = true;
        }
        EXPECT_TRUE(one) << k;
    }
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(AutoValorComplexoTest, SmallMatrices)
{
    SetOrder(1);
    Fill(w->AA, 1, 2, 2, {"2", "3"});
    w->Btn1->Click();
    EXPECT_EQ((std::vector<std::string>{R(1, 2), R(2, 2), R(1, 3), R(2, 3)}),
              (std::vector<std::string>{"1", "0", "2", "3"}));
    SetOrder(2);
    Fill(w->AA, 1, 2, 4, {"4", "0", "1", "", "2", "0", "3", "0"});
    w->Btn1->Click();
    EXPECT_EQ(w->AA->CellUtf8(4, 2), "0");  // the empty cell read as 0
    EXPECT_EQ(R(1, 4), "2");
    EXPECT_EQ(R(3, 4), "5");
    EXPECT_EQ(R(1, 2), "-0,5");
    EXPECT_EQ(R(3, 2), "1");
    EXPECT_EQ(R(1, 3), "1");
    EXPECT_EQ(R(3, 3), "1");
    // 2 to 1 and back keeps the cells that stayed inside the grid.
    SetOrder(1);
    SetOrder(2);
    EXPECT_EQ(w->AA->CellUtf8(1, 2), "4");
    EXPECT_EQ(w->AA->CellUtf8(2, 2), "0");
    EXPECT_EQ(w->AA->CellUtf8(0, 3), "Linha:2");
    w->SEn->SetValue(0);
    w->SEnExit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem da Matriz deve ser maior que zero.")});
    // Non-convergence, a sweep limit lowered: the results stay.
    w->SEn->SetValue(5);
    w->SEnExit();
    const std::string before = R(1, 2);
    w->SweepLimit = 1;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) w->AA->SetCells(2 * j - 1, i + 1, std::to_string((i * 3 + j * 5) % 7));
    w->Btn1->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Erro. Método não Converge."));
    EXPECT_EQ(R(1, 2), before);
}

// Orders far past what a grid holds, up to beyond the 64-bit range: the
// grids' sizes made from them (2 n + 1 columns) are refused with the grid's
// message, without passing the integer range on the way.
TEST_F(AutoValorComplexoTest, HugeOrdersAreRefusedWithTheGridsMessage)
{
    for (Extended order : {1e7L, 5e18L, 1e30L}) {
        w->SEn->SetValue(order);
        w->Btn1->Click();
        EXPECT_EQ(Messages(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")})
            << static_cast<double>(order);
        EXPECT_EQ(w->AA->ColCount(), 11);
        dialogs->Clear();
    }
}

TEST_F(AutoValorComplexoTest, PairsTwoAndFourOfTheResultsAreMoneyGreen)
{
    QImage img(40, 20, QImage::Format_RGB32);
    for (int col : {1, 2, 3, 4, 5, 6, 7, 8}) {
        img.fill(Qt::black);
        QPainter p(&img);
        w->A1DrawCell(w->A1, col, 3, QRect(0, 0, 40, 20), 0, &p);
        p.end();
        const bool green = col == 3 || col == 4 || col == 7 || col == 8;
        EXPECT_EQ(QColor(img.pixel(2, 10)) == QColor(192, 220, 192), green) << col;
    }
}

TEST_F(AutoValorComplexoTest, SairStopsALongClick)
{
    const int n = 600;
    w->SEn->SetValue(n);
    w->SEnExit();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) w->AA->SetCells(2 * j - 1, i + 1, std::to_string((i * 7 + j * 3) % 11));
    OutsideClick stopClick(w->Sair, 20);
    w->OnStep = [&](int pumps) { stopClick.Progress(pumps); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->LStatus->Caption(), U("Cálculo Interrompido no meio."));
    EXPECT_EQ(R(1, 2), "");
    w->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}
