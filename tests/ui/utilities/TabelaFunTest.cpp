// The function-table window from the menu: the table, its totals, the
// refusals, the faults and stopping a long run.
#include "../RunClock.h"
#include "../OutsideClick.h"
#include "TabelaFunFixture.h"
#include "numeric/NumberFormat.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QMdiSubWindow>
#include <QTimer>

namespace {

TEST_F(TabelaFunTest, OpensWithItsDefaults)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmTabelaFun"));
    EXPECT_TRUE(form->windowTitle().endsWith(U("Tabela a Função Dada e Calcula o Somatório e Produtório de y(x)")));
    EXPECT_EQ(form->HelpContext(), 1050);
    EXPECT_EQ(form->funcao->Text(), QStringLiteral("X * X + 2"));
    EXPECT_TRUE(form->CbTabela->Checked());
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_FALSE(form->BBTraca->isEnabled());
    ASSERT_EQ(form->d->RowCount(), 6);
    // The opening rows carry one blank before "i", calculated rows carry two; later tests use this
    // to tell an untouched table from a new one.
    EXPECT_EQ(Cell(0, 0), "Pontos:");
    EXPECT_EQ(Cell(1, 0), "  Xi = ");
    EXPECT_EQ(Cell(2, 0), "  Yi = F(Xi) = ");
    EXPECT_EQ(Cell(0, 3), " i = 3 - ");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_EQ(form->Produtorio->Caption(), U("Valor do Produtório:"));
}

TEST_F(TabelaFunTest, TabulatesTheDefaultFormulaWithSumAndProduct)
{
    // A zero n asks for the number of points: (1 - 0) / 0.25 + 1 = 5.
    Values(0, 1, 0, 0.25L);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->n->Value(), 5);
    EXPECT_EQ(form->h->Value(), 0.25L);
    ASSERT_EQ(form->d->RowCount(), 6);
    const char* xs[] = {"0", "0,25", "0,5", "0,75", "1"};
    const char* ys[] = {"2", "2,0625", "2,25", "2,5625", "3"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Cell(0, r), "  i = " + std::to_string(r) + " - ");
        EXPECT_EQ(Cell(1, r), xs[r - 1]);
        EXPECT_EQ(Cell(2, r), ys[r - 1]);
    }
    // 2 + 2.0625 + 2.25 + 2.5625 + 3 = 11.875, shown with a decimal comma.
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:  11,875"));
    EXPECT_EQ(form->Produtorio->Caption(), U("Valor do Produtório:  71,349609375"));
    EXPECT_TRUE(form->Calcula->isEnabled());
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    EXPECT_TRUE(form->Parado);
    // The parser exists only for the duration of a run, so none may remain once the button is
    // enabled again.
    EXPECT_EQ(form->Parser(), nullptr);
}

TEST_F(TabelaFunTest, LastAbscissaIsXFinalAndFirstIsXInicialAsTyped)
{
    // Here the step is the unknown: (0.7 - 0.1) / 6, about 0.1.
    Values(0.1L, 0.7L, 7, 0);
    Calcula();
    ASSERT_EQ(form->d->RowCount(), 8);
    EXPECT_EQ(Cell(1, 1), FormataNumero(form->xi->Value()));
    // The last row must show the final value as given, because adding six rounded steps to 0.1 may
    // miss 0.7 in the last digits.
    EXPECT_EQ(Cell(1, 7), FormataNumero(0.7L));
    Extended x0 = 0.1L, h = form->h->Value();
    // Inner rows are computed from the start as xi + (r - 1)·h, so row 4 is three steps away.
    EXPECT_EQ(Cell(1, 4), FormataNumero(x0 + 3 * h));
}

TEST_F(TabelaFunTest, AllFourValuesZeroShowTheMessageAndFocusXi)
{
    // The focus starts on the formula so that the last check proves it was moved to xi.
    form->funcao->setFocus();
    Calcula();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{QString::fromStdString(FourValueMessage(FourValueAxis::Points))});
    EXPECT_TRUE(dialogs->Exceptions().empty());
    // The refusal comes before the grid is touched, hence the six opening rows.
    EXPECT_EQ(form->d->RowCount(), 6);
    EXPECT_TRUE(form->Calcula->isEnabled());
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
}

// Whatever stops the evaluation, the window must come back to rest: one recorded exception, the
// button enabled, the parser gone, the wait cursor removed and the totals without a value.
TEST_F(TabelaFunTest, FaultsEndTheRunWithTheirTexts)
{
    struct Case {
        const char* formula;
        // Compared in full unless endOnly is set, in which case anything may stand before it.
        const char* text;   // the whole text, or its end
        bool endOnly;
    } cases[] = {
        {"1/(X-X)", "Divisão por Zero.", false},
        {"X + DESCONHECIDO", "Valor não numérico", true},
        {"SQRT(X-10)", "Operação Inválida. Tipo raiz quadrada de números negativos.", false},
        {"EXP(X*100000)", "Erro de OverFlow, número muito grande.", false},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        // The values are set again in each round because a run writes the completed number of
        // points back into its field.
        Values(0, 1, 0, 0.25L);
        form->funcao->SetText(QString::fromUtf8(c.formula));
        Calcula();
        std::vector<QString> e = dialogs->Exceptions();
        ASSERT_EQ(e.size(), 1u) << c.formula;
        if (c.endOnly) EXPECT_TRUE(e[0].endsWith(U(c.text))) << e[0].toStdString();
        else EXPECT_EQ(e[0], U(c.text));
        EXPECT_TRUE(form->Calcula->isEnabled());
        EXPECT_FALSE(form->Grafico->isEnabled());
        EXPECT_TRUE(form->Parado);
        EXPECT_EQ(form->Parser(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    }
}

TEST_F(TabelaFunTest, BlankFormulaDoesNothing)
{
    // These values are valid, so the blank formula alone is what keeps the run from starting.
    Values(0, 1, 0, 0.25L);
    form->funcao->SetText(QStringLiteral("    "));
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->d->RowCount(), 6);
    // The single leading blank shows that this is still an opening row.
    EXPECT_EQ(Cell(0, 1), " i = 1 - ");
    EXPECT_TRUE(form->Calcula->isEnabled());
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TabelaFunTest, OverflowingProductIsLeftOutAndTheSumShown)
{
    // Two points of a constant 1E3000 add up to 2E3000, which fits, but multiply to 1E6000, which
    // does not.
    Values(0, 1, 2, 0);
    form->funcao->SetText(QStringLiteral("1E3000"));
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // The overflow raises no message; the product's label just stays without a number.
    EXPECT_EQ(form->Produtorio->Caption(), U("Valor do Produtório:"));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:  ") + QString::fromStdString(FormataNumero(2e3000L)));
}

TEST_F(TabelaFunTest, WithoutTheTableOnlyTheLabelsChange)
{
    form->CbTabela->SetChecked(false);
    Values(0, 1, 0, 0.25L);
    Calcula();
    // The heading and one blank row remain, whatever the number of points, while the totals are
    // those of the full calculation.
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "  i = 1 - ");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:  11,875"));
}

// A long run stopped by "Sa&ir" clicked from a timer, as the user would.
TEST_F(TabelaFunTest, ExitDuringALongRunStopsItAndASecondPressCloses)
{
    // Too many points to finish: the click has to arrive before the grid reaches its limit of
    // cells, and the empty record list below confirms that no message came first.
    Values(0, 1, 10'000'000, 0);
    RunClock sinceClick;
    long long pointsAtClick = 0;
    form->OnCadence = [&](long long i) {
        if (sinceClick.isValid() && !pointsAtClick) pointsAtClick = i;
    };
    // Giving form as the context drops the timer if the window is destroyed. It can fire only when
    // the run pumps events, since Calcula does not return before the run is over.
    QTimer::singleShot(150, form, [&] {
        sinceClick.start();
        form->Sair->click();
    });
    Calcula();
    // If the timer had not fired during the run, the elapsed times below would mean nothing.
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(sinceClick.wallElapsed(), checkedbuild::Ms(1000));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(dialogs->Records.empty());
    const int rows = form->d->RowCount() - 1;
    EXPECT_GT(rows, 1000);
    EXPECT_LT(rows, 10'000'000);
    Extended h = form->h->Value();
    // Sampling the second, the middle and the last row shows that the stop leaves no half-written
    // rows. As xi is 0, each abscissa is (r - 1)·h.
    for (int r : {2, rows / 2, rows}) {
        EXPECT_EQ(Cell(0, r), "  i = " + std::to_string(r) + " - ");
        EXPECT_EQ(Cell(1, r), FormataNumero(static_cast<Extended>(r - 1) * h));
    }
    EXPECT_EQ(Cell(1, 1), FormataNumero(0));
    // A stopped run has no complete sum or product, so the labels carry no value, though the rows
    // it kept can still be charted.
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_EQ(form->Produtorio->Caption(), U("Valor do Produtório:"));
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    EXPECT_TRUE(form->Calcula->isEnabled());

    // With no run going, the same button now closes the window.
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(ChildWindows().isEmpty());
}

// "Sa&ir" clicked from outside the run, once the table is small and once it
// is large: the click waits for the next pump and the run unwinds within
// 100 ms of work after it, whatever the table's size.
TEST_F(TabelaFunTest, ExitClickedFromOutsideTheRunIsHonouredQuicklyAtAnySize)
{
    for (long long threshold : {50'000LL, 1'000'000LL}) {
        // The previous round stored a completed step in h, so all four values are set again.
        Values(0, 1, 10'000'000, 0);
        // The helper learns of the run's progress through OnCadence and clicks once the threshold
        // is reached. At three cells a row, a million rows remain below the grid's limit.
        OutsideClick clique(form->Sair, threshold);
        form->OnCadence = [&](long long i) { clique.Progress(i); };
        Calcula();
        ASSERT_TRUE(clique.Stop()) << threshold;
        // The work done after the click, and (with a margin for a loaded
        // machine) the time.
        EXPECT_LT(clique.WorkMillisecondsSinceClick(), checkedbuild::Ms(100)) << threshold;
        EXPECT_LT(clique.MillisecondsSinceClick(), checkedbuild::Ms(1000)) << threshold;
        // A pump comes well within the stop bound; the processor time of one
        // step grows when other processes share the caches, hence the margin.
        EXPECT_LT(clique.LongestStepMs(), checkedbuild::Ms(100)) << threshold;
        ASSERT_FALSE(form.isNull());
        // Fewer rows would mean that the click came too early to test this size.
        EXPECT_GE(form->d->RowCount(), threshold);
        EXPECT_LT(form->d->RowCount(), 10'000'000);
        EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
        // The callback refers to clique, which dies at the end of this round, so it must be
        // removed first.
        form->OnCadence = nullptr;
    }
}

// Inside its own run the window neither starts again nor dies: the close box
// only asks the run to stop, and the window closes once the run is over.
TEST_F(TabelaFunTest, CloseAndCalculateDuringTheRunWaitForItToUnwind)
{
    Values(0, 1, 10'000'000, 0);
    int cadences = 0;
    form->OnCadence = [&](long long) {
        // Acting on one cadence only keeps the requests from being repeated.
        if (++cadences != 3) return;
        // Calling the handler directly bypasses the disabled button, so the guard inside the
        // handler is tested too.
        form->CalculaClick();          // ignored: the run is going
        form->Calcula->Click();        // disabled
        EXPECT_FALSE(ChildWindows().first()->close());
        // Deferred deletes are forced here to prove that the refused close has not scheduled the
        // window's deletion under its own run.
        DeletePending();
        EXPECT_FALSE(form.isNull());
    };
    Calcula();
    // The close request takes effect at once: no fourth cadence follows.
    EXPECT_EQ(cadences, 3);
    EXPECT_FALSE(form.isNull());
    EXPECT_TRUE(dialogs->Records.empty());
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(TabelaFunTest, NewDuringTheRunStopsItAndThenReopens)
{
    Values(0, 1, 10'000'000, 0);
    form->OnCadence = [&](long long i) {
        if (i == 4096) form->Novo->Click();
    };
    Calcula();
    ASSERT_FALSE(form.isNull());
    // The point whose cadence asked for the stop gets no row, so 4095 of them remain.
    EXPECT_EQ(form->d->RowCount() - 1, 4095);
    EXPECT_EQ(ChildWindows().size(), 1);
    // A pointer of its own follows the old window while its replacement is opened.
    QPointer<TfrmTabelaFun> previous = form;
    previous->Novo->Click();
    DeletePending();
    EXPECT_TRUE(previous.isNull());
    ASSERT_EQ(ChildWindows().size(), 1);
    auto* nova = qobject_cast<TfrmTabelaFun*>(ChildWindows().first()->widget());
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->d->RowCount(), 6);
}

TEST_F(TabelaFunTest, TableBeyondTheGridCapEndsWithItsMessage)
{
    Values(0, 1, 4'000'000, 0);
    Calcula();
    std::vector<QString> e = dialogs->Exceptions();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], U("A grade não comporta mais de 10.000.000 de células."));
    // Three columns in 10,000,000 cells allow 3,333,333 rows, heading included. The rows that fit
    // are kept when the message appears.
    EXPECT_EQ(form->d->RowCount(), 10'000'000 / 3);
    EXPECT_TRUE(form->Calcula->isEnabled());
}

} // namespace
