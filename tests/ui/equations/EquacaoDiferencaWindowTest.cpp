// Menu 6.11 from the menu: the default Fibonacci run with its totals, order
// 1 and order 0, an order changed without entering the grid, an overflowing
// product, the checks, the chart, and a long run stopped with "Sa&ir".
#include "EquationFixture.h"
#include "methods/equations/UEquacaoDiferenca.h"
#include "platform/ui/Chart.h"

using namespace eqtest;

namespace {
const char* const kItem = "EquaesDiferenasporRecursividade1";
}

class EquacaoDiferencaTest : public EquationWindowTest {};

TEST_F(EquacaoDiferencaTest, DefaultRunAndOtherOrders)
{
    auto* w = OpenWindow<TfrmEquacaoDiferenca>(kItem);
    ASSERT_NE(w, nullptr);
    // Cells takes the column first and then the row, so these are two neighbouring cells of row 1,
    // and (2, 0) is the heading above the second.
    EXPECT_EQ(w->Va->Cells(1, 1), U("X1"));
    EXPECT_EQ(w->Va->Cells(2, 1), U("X0"));
    EXPECT_EQ(w->Va->Cells(2, 0), U(" n=0  |  Xn-1 :"));
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // One heading row and the indices 1 to 10, so row i holds index i. The ten values 1, 1, 2, 3,
    // ... 55 add up to 143 and multiply to 122522400.
    ASSERT_EQ(w->d->RowCount(), 11);
    EXPECT_EQ(w->d->Cells(0, 10), U("  i = 10 - "));
    EXPECT_EQ(CellNumber(w->d, 2, 10), 55);
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  143"));
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:  122522400"));
    EXPECT_TRUE(w->Grafico->isEnabled());
    w->GraficoClick();
    ASSERT_EQ(w->Chart1->SeriesCount(), 1);
    EXPECT_EQ(w->Chart1->Series(0)->Title(), U("X"));
    // Points count from 0, so point 9 is row 10 of the grid.
    EXPECT_EQ(w->Chart1->Series(0)->YValue(9), 55);
    EXPECT_EQ(w->Chart1->Series(0)->XValue(9), 10);

    // Order 1 used without entering the grid: the grid is rebuilt first.
    w->sep->SetValue(1);
    w->funcao->SetText(QStringLiteral("X1 + X1"));
    w->sef->SetValue(4);
    w->Calcula->Click();
    EXPECT_EQ(w->Va->ColCount(), 2);
    // Each value doubles the one before it: 1, 2, 4 and then 8 in row 4.
    EXPECT_EQ(CellNumber(w->d, 2, 4), 8);

    // Order 0, m 0, N + N over 0 to 5: index 0 has no value.
    w->sep->SetValue(0);
    w->seii->SetValue(0);
    w->sei->SetValue(0);
    w->sef->SetValue(5);
    w->funcao->SetText(QStringLiteral("N + N"));
    w->Calcula->Click();
    EXPECT_FALSE(w->Va->isEnabled());
    EXPECT_TRUE(w->d->Cells(2, 1).isEmpty());
    // The rows now start at index 0, so row 6 is index 5 and holds 5 + 5. The sum is 2 + 4 + 6 + 8
    // + 10, with nothing from index 0.
    EXPECT_EQ(CellNumber(w->d, 2, 6), 10);
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  30"));

    // An overflowing product leaves its caption bare.
    w->funcao->SetText(QStringLiteral("10 ^ 1000"));
    // Indices 1 to 5 each give 10^1000, which Extended can hold, and so can their sum. Their
    // product, 10^5000, is past its largest value of about 10^4932.
    w->Calcula->Click();
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:"));
    EXPECT_TRUE(w->somatorio->Caption().startsWith(U("Valor do Somatório:  ")));
    ExpectIdle();
}

TEST_F(EquacaoDiferencaTest, Checks)
{
    auto* w = OpenWindow<TfrmEquacaoDiferenca>(kItem);
    ASSERT_NE(w, nullptr);
    w->sep->SetValue(-1);
    w->sepExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Ordem da equação diferença deve ser maior ou igual a 0."));
    EXPECT_EQ(w->sep->Value(), 0);
    dialogs->Clear();
    // The refusal left the order at 0, with which a run disables Va, so an order with cells to
    // edit is set again.
    w->sep->SetValue(2);
    w->VaEnter();
    // N already stands for the index in a formula, 1X starts with a digit and A-B contains an
    // operator.
    for (const char* name : {"N", "1X", "A-B"}) {
        dialogs->Clear();
        w->VaSetEditText(1, 1, QString::fromLatin1(name));
        ASSERT_EQ(dialogs->Messages().size(), 1u) << name;
        EXPECT_EQ(dialogs->Messages()[0], U("Nome da Variável inválido. Digite novamente."));
    }
    dialogs->Clear();
    w->VaSetEditText(1, 1, QStringLiteral("_a1"));
    EXPECT_TRUE(dialogs->Records.empty());
    // An empty formula does nothing.
    w->funcao->SetText(QStringLiteral("   "));
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // A run over the default range would have left 11 rows.
    EXPECT_EQ(w->d->RowCount(), 7);
    // An index beyond the 32-bit range.
    w->funcao->SetText(QStringLiteral("X1"));
    w->sef->SetValue(3e9L);
    w->Calcula->Click();
    // 3e9 is above 2147483647. The run reports this as an exception, while the checks made during
    // editing show messages.
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Número Inteiro fora da Faixa."));
    ExpectIdle();
}

TEST_F(EquacaoDiferencaTest, SairStopsALongRun)
{
    auto* w = OpenWindow<TfrmEquacaoDiferenca>(kItem);
    ASSERT_NE(w, nullptr);
    w->CbTabela->SetChecked(false);
    w->sef->SetValue(1e9L);
    int bombs = 0;
    w->OnPump = [&] {
        // Clicked from inside the run, this only stops it: the window is still there afterwards,
        // and the count staying at 5 shows that no further pump came.
        if (++bombs == 5) w->Sair->Click();
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(bombs, 5);
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:"));
    ExpectIdle();
    w->OnPump = nullptr;
    // With no run in progress the same button closes the window.
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}
