// The real eigenvalue window from the menu: worked matrices, the result grid's
// texts, the memo, the iteration limit, refusals and stopping a long click.
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/UAutoValor.h"
#include "numeric/NumberFormat.h"

using namespace lineartest;

// These tests drive the real-matrix eigenvalue window through its own controls and read the
// answers back as the texts a user would see. SetUp opens the window from the menu, SetMatrix lays
// out and fills the input grid, a click on Btn1 calculates, and R, Memo and the captions give the
// outcome. A test can run several matrices through one window, so results and options left by one
// click are still there for the next. The window is held by a QPointer, which lets the last test
// tell a stopped calculation from a closed window.
class AutoValorTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmAutoValor>(kAutoValor);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use w without
        // checking it first.
        ASSERT_NE(w, nullptr);
    }
    // The values go row after row. The exit handler runs before Fill, so the grid already has
    // order n when the cells are written; an empty list changes the order alone.
    void SetMatrix(int n, std::vector<const char*> a)
    {
        w->SpinEdit1->SetValue(n);
        w->SpinEdit1Exit();
        Fill(w->AA, 1, 1, n, a);
    }
    // Column first, then row. For order n, column k holds eigenpair k: rows 1 to n the vector, n+1
    // the eigenvalue as text, n+2 and n+3 its real and imaginary parts, n+4 the iterations.
    std::string R(int c, int r) const { return w->A1->CellUtf8(c, r); }
    // Empty lines are kept, so an index or a size counts every line of the text.
    QStringList Memo() const { return w->Memo1->Text().split(QLatin1Char('\n')); }
    QPointer<TfrmAutoValor> w;
};

TEST_F(AutoValorTest, OpensLaidOutForOrderFive)
{
    EXPECT_EQ(w->SpinEdit1->Value(), 5);
    // Ten rows for order 5: the title row, five vector rows and the four rows below them.
    EXPECT_EQ(w->A1->RowCount(), 10);
    EXPECT_EQ(R(0, 6), "AutoValor:");
    EXPECT_EQ(R(0, 9), "Iterações:");
    EXPECT_EQ(R(3, 0), "AutoVetor 3");
    EXPECT_FALSE(w->A1->isEnabled());
    EXPECT_EQ(w->LStatus->Caption(), U("Início"));
    // The empty grid: the zero matrix, zero eigenvalues and unit vectors.
    w->Btn1->Click();
    EXPECT_EQ(w->AA->CellUtf8(3, 4), "0");
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(R(2, 2), "1");
    EXPECT_EQ(R(2, 1), "0");
    EXPECT_EQ(R(4, 6), "0");
    EXPECT_TRUE(w->LErro->Caption().endsWith(U("):0")));
}

TEST_F(AutoValorTest, WorkedMatricesFillTheResultGrid)
{
    SetMatrix(2, {"4", "1", "2", "3"});
    w->cbDebug->SetChecked(false);
    w->Btn1->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    // The trace is 7 and the determinant 10, hence 5 and 2. For 5 the vector (1, 1) gives 4+1 = 5
    // and 2+3 = 5; for 2 the vector (-0,5, 1) gives -1 and 2, twice itself.
    EXPECT_EQ(R(1, 3), "5");
    EXPECT_EQ(R(2, 3), "2");
    EXPECT_EQ(R(1, 1), "1");
    EXPECT_EQ(R(1, 2), "1");
    EXPECT_EQ(R(2, 1), "-0,5");
    EXPECT_EQ(R(2, 2), "1");
    const QStringList m = Memo();
    ASSERT_GE(m.size(), 6);
    EXPECT_EQ(m[0], U(" Autovalores e Autovetores pelo Algoritmo QR"));
    EXPECT_EQ(m[1], QString(62, QLatin1Char('-')));
    EXPECT_TRUE(m[2].startsWith(U(" Checagem do Resultado = ")));
    EXPECT_EQ(m[3], U(" Soma da Norma da Matriz*AutoVetor - AutoValor*AutoVetor"));
    EXPECT_EQ(m[4], U(" (Deve ser aproximadamente 0)."));
    EXPECT_EQ(m[5], QString(62, QLatin1Char('-')));

    SetMatrix(2, {"0", "-1", "1", "0"});
    w->Btn1->Click();
    EXPECT_EQ(R(1, 3), "1 * i");
    EXPECT_EQ(R(2, 3), "-1 * i");
    EXPECT_EQ((std::vector<std::string>{R(1, 4), R(1, 5), R(2, 5), R(1, 6), R(2, 6)}),
              (std::vector<std::string>{"0", "1", "-1", "0", "0"}));
    // A complex pair shares two columns: the first is the real part (1, 0), the second the
    // imaginary part (0, -1). The vector is (1, -i), and A times it is (i, 1), which is i times
    // the vector.
    EXPECT_EQ((std::vector<std::string>{R(1, 1), R(1, 2), R(2, 1), R(2, 2)}),
              (std::vector<std::string>{"1", "0", "0", "-1"}));

    // A complex pair with a real part.
    SetMatrix(2, {"1", "-2", "2", "1"});
    w->Btn1->Click();
    EXPECT_EQ(R(1, 3), "1 + 2 * i");
    // A negative imaginary part brings its own sign, so no plus and no space stand before the 2.
    EXPECT_EQ(R(2, 3), "1 -2 * i");

    // Order 1: no trace line although the trace is ticked.
    SetMatrix(1, {"7"});
    w->cbDebug->SetChecked(true);
    w->Btn1->Click();
    EXPECT_EQ((std::vector<std::string>{R(1, 1), R(1, 2), R(1, 3), R(1, 4), R(1, 5)}),
              (std::vector<std::string>{"1", "7", "7", "0", "0"}));
    EXPECT_EQ(Memo().size(), 6);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(AutoValorTest, TraceLimitAndRefusals)
{
    SetMatrix(2, {"4", "1", "2", "3"});
    // The trace box is left as the window opens it, and the trace lines are expected, so tracing
    // starts out ticked.
    w->Btn1->Click();
    const QStringList m = Memo();
    EXPECT_TRUE(m.contains(U("  Matriz A depois da transformação:")));
    EXPECT_TRUE(m.contains(U(" iter=     0 l=     0 en=     1 na=     0")));
    // The iteration limit, lowered.
    w->IterationLimit = 3;
    // This cyclic permutation has the three cube roots of 1 as eigenvalues. They have equal
    // modulus, so an unshifted QR step cannot separate them, and three iterations are not enough.
    SetMatrix(3, {"0", "0", "1", "1", "0", "0", "0", "1", "0"});
    // Read after SetMatrix, which rebuilds the results, so the later comparison shows that the
    // failed run wrote nothing.
    const std::string before = R(1, 1);
    w->Btn1->Click();
    EXPECT_TRUE(Memo().contains(U(" Para se iterações é maior ou igual:3.")));
    EXPECT_TRUE(Memo().contains(U(" Erro no Cálculo do Autovalor, rc=2")));
    EXPECT_EQ(w->LStatus->Caption(), U("Erro no Cálculo."));
    EXPECT_EQ(R(1, 1), before);
    // The log's cap: its lines are dropped past it, with one notice.
    w->IterationLimit = linear::kEigenIterationLimit;
    w->MaxLogChars = 300;
    w->Btn1->Click();
    // The notice has a fixed text and names 10.000.000 even with the cap lowered to 300. Reaching
    // the cap silences the log only; the calculation still finishes.
    EXPECT_EQ(Memo().count(U(" Mostra Processamento: registro limitado a 10.000.000 de caracteres.")), 1);
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    w->SpinEdit1->SetValue(0);
    w->SpinEdit1Exit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem da Matriz deve ser maior que zero.")});
    // 5 to 3 and back keeps the first cells and rebuilds the results empty.
    SetMatrix(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    SetMatrix(2, {});
    SetMatrix(3, {});
    // The 5 is the fifth value of the 3 x 3 list and lies inside the 2 x 2 block, so shrinking to
    // order 2 does not lose it.
    EXPECT_EQ(w->AA->CellUtf8(2, 2), "5");
    EXPECT_EQ(R(1, 1), "");
}

TEST_F(AutoValorTest, SairStopsALongTracedClickAndTheWindowStays)
{
    const int n = 400;
    w->SpinEdit1->SetValue(n);
    w->SpinEdit1Exit();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) w->AA->SetCells(j, i, std::to_string((i * 7 + j * 3) % 11 - 5));
    const std::string before = R(1, 1);
    OutsideClick stopClick(w->Sair, 30);
    // Btn1->Click() returns only when the calculation has ended, so the press on Sair has to come
    // from inside it, through OnStep.
    w->OnStep = [&](int pumps) { stopClick.Progress(pumps); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    // The lambda refers to stopClick, a local of this test, so it is detached before the window is
    // used again.
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->LStatus->Caption(), U("Cálculo Interrompido no meio."));
    EXPECT_EQ(R(1, 1), before);
    // With nothing running, the same button closes the window. The QPointer turns null only once
    // the object is destroyed, so pending deletions are flushed before the check.
    w->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}
