// Menu 6.12 from the menu: the default system with its totals rows, the
// totals without listed rows, orders 0 and above the others (black cells),
// negative indices, the name, order and count checks, a long run stopped with
// "Sa&ir", the selection-grid page (never the totals, the index row) and a
// workspace round trip of its ticks.
#include "../GridTyping.h"
#include "EquationFixture.h"
#include "platform/Exceptions.h"
#include "numeric/TableSink.h"
#include "methods/equations/SelectionChart.h"
#include "methods/equations/UEquacaoDiferencaMul.h"
#include "platform/ui/Chart.h"

using namespace eqtest;

namespace {

const char* const kItem = "EquaesDiferenasporRecursividadecomVriasVariveis1";

// One variable in row 1 (the count set to 1).
void SetOneVariable(TfrmEquacaoDiferencaMul* w, const char* name, const char* order, const char* equation)
{
    w->sep->SetValue(1);
    w->sepExit();
    w->Va->SetCells(1, 1, name);
    w->Va->SetCells(2, 1, order);
    w->Va->SetCells(3, 1, equation);
}

}  // namespace

class EquacaoDiferencaMulTest : public EquationWindowTest {};

TEST_F(EquacaoDiferencaMulTest, DefaultSystemAndItsTotals)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Va->ColCount(), 6);
    EXPECT_EQ(w->Va->RowCount(), 4);
    EXPECT_EQ(w->Va->Cells(3, 0), U("Equação Diferença : "));
    EXPECT_EQ(w->Va->Cells(4, 0), U("Índice) 1 : "));
    EXPECT_EQ(w->Va->Cells(5, 0), U("Índice) 0 : "));
    EXPECT_EQ(w->Va->Cells(0, 2), U("2 - "));
    EXPECT_EQ(w->d->Cells(4, 0), U("  Z  "));
    EXPECT_EQ(w->d->Cells(0, 5), U(" i = 5 - "));
    EXPECT_EQ(w->CB->Items(), (QStringList{U(" N "), U(" X "), U(" Y "), U(" Z ")}));
    EXPECT_FALSE(w->Grafico->isEnabled());
    SelectionChart* s = w->Selection();
    EXPECT_FALSE(s->Box(1)->Checked());
    for (int r = 2; r <= 4; ++r) EXPECT_TRUE(s->Box(r)->Checked()) << r;

    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(w->d->RowCount(), 13);
    EXPECT_EQ(w->d->Cells(0, 10), U("  i = 10 - "));
    EXPECT_EQ(CellNumber(w->d, 1, 10), 10);
    EXPECT_EQ(CellNumber(w->d, 2, 10), 364813);
    EXPECT_EQ(CellNumber(w->d, 3, 10), 1112163);
    EXPECT_EQ(CellNumber(w->d, 4, 10), 2087347);
    EXPECT_EQ(w->d->Cells(0, 11), U("Valor "));
    EXPECT_EQ(w->d->Cells(1, 11), U("Soma = "));
    EXPECT_EQ(CellNumber(w->d, 2, 11), 475900);
    EXPECT_EQ(CellNumber(w->d, 3, 11), 1451065);
    EXPECT_EQ(CellNumber(w->d, 4, 11), 2723609);
    EXPECT_EQ(w->d->Cells(1, 12), U("Produto = "));
    EXPECT_TRUE(Near(CellNumber(w->d, 2, 12), 1.706e27L, 1e-3L));
    EXPECT_TRUE(Near(CellNumber(w->d, 3, 12), 8.363e31L, 1e-3L));
    EXPECT_TRUE(Near(CellNumber(w->d, 4, 12), 5.921e34L, 1e-3L));
    EXPECT_TRUE(w->Grafico->isEnabled());
    EXPECT_TRUE(w->BBTraca->isEnabled());

    // Without listing: the sum row in row 1, the product row in row 2.
    w->CbTabela->SetChecked(false);
    w->Calcula->Click();
    ASSERT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->d->Cells(1, 1), U("Soma = "));
    EXPECT_EQ(CellNumber(w->d, 4, 1), 2723609);
    EXPECT_EQ(w->d->Cells(1, 2), U("Produto = "));
    ExpectIdle();
}

TEST_F(EquacaoDiferencaMulTest, OrdersIndicesAndBlackCells)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    // W of order 0: no value at index 1, then 2*n.
    SetOneVariable(w, "W", "0", "2*n");
    w->sef->SetValue(3);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(w->d->RowCount(), 6);
    EXPECT_EQ(w->d->ColCount(), 3);
    EXPECT_EQ(w->d->Cells(2, 0), U("  W  "));
    EXPECT_TRUE(w->d->Cells(2, 1).trimmed().isEmpty());
    EXPECT_EQ(CellNumber(w->d, 2, 2), 4);
    EXPECT_EQ(CellNumber(w->d, 2, 3), 6);
    EXPECT_EQ(CellNumber(w->d, 2, 4), 10);
    EXPECT_EQ(CellNumber(w->d, 2, 5), 24);

    // m -1 and X of order 3: the columns name -1, -2, -3; X0 is X(n).
    SetOneVariable(w, "X", "3", "X_1 + X_2 + X_3");
    w->seii->SetValue(-1);
    w->seiiExit();
    ASSERT_EQ(w->Va->ColCount(), 7);
    EXPECT_EQ(w->Va->Cells(4, 0), U("Índice) -1 : "));
    EXPECT_EQ(w->Va->Cells(6, 0), U("Índice) -3 : "));
    w->Va->SetCells(4, 1, "1");
    w->Va->SetCells(5, 1, "1");
    w->Va->SetCells(6, 1, "1");
    w->sei->SetValue(0);
    w->sef->SetValue(2);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(CellNumber(w->d, 2, 1), 3);
    EXPECT_EQ(CellNumber(w->d, 2, 2), 5);
    EXPECT_EQ(CellNumber(w->d, 2, 3), 9);

    // An order of 4 in one row widens the grid to 8 columns; the cells
    // beyond the lower orders refuse keys, and the others filter them.
    w->seii->SetValue(1);
    w->sep->SetValue(2);
    w->VaEnter();
    w->Va->SetCells(1, 2, "Y");
    w->Va->SetCells(2, 2, "1");
    w->Va->SetCells(2, 1, "4");
    w->VaEnter();
    ASSERT_EQ(w->Va->ColCount(), 8);
    EXPECT_EQ(w->Va->Cells(7, 0), U("Índice) -2 : "));
    w->Va->SetCurrent(5, 2);
    QChar k = QLatin1Char('7');
    w->VaKeyPress(k);
    EXPECT_TRUE(k.isNull());
    w->Va->SetCurrent(4, 2);
    k = QLatin1Char('e');
    w->VaKeyPress(k);
    EXPECT_EQ(k, QLatin1Char('E'));
    w->Va->SetCurrent(2, 2);
    k = QLatin1Char('-');
    w->VaKeyPress(k);
    EXPECT_TRUE(k.isNull());
    // A changed order cell reaches the column count when the grid paints.
    w->Va->SetCells(2, 1, "2");
    w->show();
    w->Va->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Va->ColCount(), 6);
    ExpectIdle();
}

TEST_F(EquacaoDiferencaMulTest, Refusals)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    w->sep->SetValue(0);
    w->sepExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de equações diferença deve ser maior ou igual a 1."));
    EXPECT_EQ(w->sep->Value(), 1);

    struct Case {
        int col;
        const char* text;
        const char* message;   // null: accepted while editing
    } cases[] = {
        {2, "1,5", "Número inteiro inválido. Digite novamente."},
        {2, "12", nullptr},
        {1, " X", "Nome da Variável inválido. Digite novamente."},
        {1, "n", "Nome da Variável inválido. Digite novamente."},
        {1, "X1_b", nullptr},
        {1, "_A", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs->Clear();
        w->VaSetEditText(c.col, 1, U(c.text));
        if (c.message) {
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(dialogs->Messages()[0], U(c.message));
            EXPECT_EQ(w->Va->Col(), c.col);
        } else {
            EXPECT_TRUE(dialogs->Records.empty());
        }
    }

    // The run refuses names. Entering the grid (the checks focus it) with
    // the count 1 left it one row; raising the count adds an empty name.
    const int rows = w->d->RowCount();
    w->sep->SetValue(2);
    w->Calcula->Click();
    EXPECT_EQ(w->Va->RowCount(), 3);
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Nome da variável inválida.()"));
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_EQ(w->d->RowCount(), rows);
    EXPECT_EQ(w->d->Cells(0, 1), U(" i = 1 - "));
    w->Va->SetCells(1, 2, "_A");
    dialogs->Clear();
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Nome da variável inválida.(_A)"));
    w->Va->SetCells(1, 1, "x");
    w->Va->SetCells(1, 2, "X");
    dialogs->Clear();
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Nome da variável duplicada.(x)"));

    // An order that is not a whole number counts as 0; an index beyond 32 bits.
    w->Va->SetCells(1, 2, "Y");
    w->Va->SetCells(2, 2, "-2");
    w->sef->SetValue(3e9L);
    dialogs->Clear();
    w->Calcula->Click();
    EXPECT_EQ(w->Va->Cells(2, 2), U("0"));
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Número Inteiro fora da Faixa."));
    ExpectIdle();
}

// A count of equations whose grid would pass the grid's capacity used to
// leave millions of rows behind, which the chart page then gave a tick box
// and a colour button each; it is refused and the grid keeps its rows.
TEST_F(EquacaoDiferencaMulTest, ACountPastTheGridsCapacityIsRefused)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    const int rows = w->Va->RowCount();
    w->sep->SetText(QStringLiteral("20000000"));
    EXPECT_THROW(w->sepExit(), Exception);
    EXPECT_EQ(w->Va->RowCount(), rows);
    dialogs->Clear();
    w->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U(kTableCapMessage)});
    EXPECT_EQ(w->Va->RowCount(), rows);
    w->BBPadrao->Click();
    EXPECT_EQ(w->z()->RowCount(), rows + 1);  // the heading, N, one row per variable
    ExpectIdle();
}

TEST_F(EquacaoDiferencaMulTest, SairStopsALongRun)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    w->CbTabela->SetChecked(false);
    for (int r = 1; r <= 3; ++r) w->Va->SetCells(3, r, "1");
    w->sef->SetValue(1e9L);
    int bombs = 0;
    w->OnPump = [&] {
        if (++bombs == 5) w->Sair->Click();
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(bombs, 5);
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(w->d->RowCount(), 2);
    EXPECT_TRUE(w->d->Cells(1, 1).isEmpty());
    EXPECT_TRUE(w->Grafico->isEnabled());
    ExpectIdle();
    w->OnPump = nullptr;
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(EquacaoDiferencaMulTest, SelectionGridPage)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    w->Calcula->Click();
    w->GraficoClick();
    TChart* c = w->Chart1;
    ASSERT_EQ(c->SeriesCount(), 3);
    const QColor colours[3] = {{0, 255, 255}, {255, 255, 0}, {0, 0, 255}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c->Series(k)->Title(), QString(QChar(u"XYZ"[k])));
        EXPECT_EQ(c->Series(k)->SeriesColor(), colours[k]);
        // Ten points: the totals rows are never drawn.
        ASSERT_EQ(c->Series(k)->Count(), 10);
        EXPECT_EQ(c->Series(k)->XValue(9), 10);
    }
    EXPECT_EQ(c->Series(2)->YValue(9), 2087347);

    // The " N " row plots the index; X as the abscissa.
    SelectionChart* s = w->Selection();
    s->Box(1)->SetChecked(true);
    s->Box(3)->SetChecked(false);
    s->Box(4)->SetChecked(false);
    w->CB->SetItemIndex(1);
    w->BBTracaClick();
    ASSERT_EQ(c->SeriesCount(), 2);
    EXPECT_EQ(c->Series(0)->Title(), U("N"));
    EXPECT_EQ(c->Series(0)->YValue(9), 10);
    EXPECT_EQ(c->Series(0)->XValue(9), 364813);
    // "G&ráfico " unchecks the index row again and selects " N ".
    w->GraficoClick();
    EXPECT_FALSE(s->Box(1)->Checked());
    EXPECT_FALSE(s->Box(3)->Checked());
    EXPECT_EQ(w->CB->Text(), U(" N "));
    // A fourth variable: the new controls bring every row's default back.
    w->sep->SetValue(4);
    w->sepExit();
    w->Va->SetCells(1, 4, "W");
    w->BBPadraoClick();
    EXPECT_EQ(w->z()->RowCount(), 6);
    EXPECT_EQ(w->z()->Cells(0, 5), U(" W "));
    EXPECT_TRUE(s->Box(3)->Checked());
    EXPECT_EQ(s->Button(5)->FontColor(), QColor(0, 128, 0));
    EXPECT_EQ(s->Box(5)->objectName(), U("EDMCheckBoxGrade_1_5"));
    ExpectIdle();
}

TEST_F(EquacaoDiferencaMulTest, WorkspaceKeepsTheTicksOfThePage)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    SelectionChart* s = w->Selection();
    s->Box(1)->SetChecked(true);
    s->Box(3)->SetChecked(false);
    w->Va->SetCells(3, 3, "Z1");

    // The reader deletes the old window before it makes the new one, which
    // may then take the same address: the old one is gone, the new one is on.
    const QPointer<QWidget> previous(w);
    auto* v = SaveAndReopen<TfrmEquacaoDiferencaMul>();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(previous.isNull());
    EXPECT_EQ(v->Va->Cells(3, 3), U("Z1"));
    EXPECT_TRUE(v->Selection()->Box(1)->Checked());
    EXPECT_FALSE(v->Selection()->Box(3)->Checked());
    EXPECT_TRUE(v->Selection()->Box(4)->Checked());
    // A run and "G&ráfico ": the saved choice drawn (the index row unchecked
    // by the rebuild).
    v->Calcula->Click();
    v->GraficoClick();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(v->Chart1->SeriesCount(), 2);
    EXPECT_EQ(v->Chart1->Series(1)->Title(), U("Z"));
    EXPECT_EQ(v->Chart1->Series(1)->YValue(2), 4);
}

// An order typed key by key into the order cells: the column count follows
// the largest order as the keys come, and the editor stays open through
// every change of it, only that "10" gives 10 (and 14 columns), not "1" and
// five columns. Then the order rubbed out to 0 and typed again.
TEST_F(EquacaoDiferencaMulTest, AnOrderOfSeveralDigitsTypedIntoItsCell)
{
    auto* w = OpenWindow<TfrmEquacaoDiferencaMul>(kItem);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Va->ColCount(), 6);
    gridtyping::ClickCell(w->Va, 2, 1);
    gridtyping::Type(QStringLiteral("1"));
    EXPECT_EQ(w->Va->ColCount(), 5);
    gridtyping::Type(QStringLiteral("0"));
    EXPECT_EQ(w->Va->Cells(2, 1), U("10"));
    EXPECT_EQ(w->Va->ColCount(), 14);
    ASSERT_NE(gridtyping::Editor(w->Va), nullptr);
    gridtyping::Key(Qt::Key_Return);
    EXPECT_EQ(w->Va->Cells(2, 1), U("10"));
    EXPECT_EQ(w->Va->ColCount(), 14);
    // The initial values of the new columns are typed too.
    gridtyping::TypeIntoCell(w->Va, 13, 1, QStringLiteral("7"));
    EXPECT_EQ(w->Va->Cells(13, 1), U("7"));
    EXPECT_TRUE(dialogs->Records.empty());
}
