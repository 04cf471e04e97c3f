// The Chebyshev approximation window (9.6) opened from the menu: defaults,
// fits of one sentence, field and sentence messages, a stopped run and the
// chart of the polynomial against the function.
#include "../OutsideClick.h"
#include "ShellFixture.h"
#include "numeric/TableSink.h"
#include "methods/fitting/UChebyshev.h"
#include "numeric/ExtendedMath.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QTest>
#include <QPointer>
#include <cmath>
#include <string>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ChebyshevTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!principal->FireItem(QStringLiteral("AproximaesdeFunesporPolinmiosdeChebyshev1"))) FAIL() << "menu";
        QCoreApplication::processEvents();
        janela = qobject_cast<TfrmChebyshev*>(principal->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override
    {
        janela = nullptr;
        ShellTest::TearDown();
    }
    static std::string Cel(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    double D(int r) const
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(Cel(janela->d, 1, r), v)) << Cel(janela->d, 1, r);
        return static_cast<double>(v);
    }
    // One sentence over [a, b] (fields first, so the grid is rebuilt for them).
    void OneSentence(Extended a, Extended b, const char* formula, int grau)
    {
        janela->m->SetValue(1);
        janela->xxaChange(janela->m);
        janela->xxa->SetValue(a);
        janela->xxb->SetValue(b);
        janela->ng->SetValue(grau);
        janela->y->SetCells(3, 1, formula);
    }
    TDialogRecorderScope dialogos;
    QPointer<TfrmChebyshev> janela;
};

TEST_F(ChebyshevTest, DefaultsAndTheirFit)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmChebyshev"));
    EXPECT_EQ(janela->HelpContext(), 0);
    EXPECT_EQ(janela->y->RowCount(), 3);
    EXPECT_EQ(Cel(janela->y, 3, 0), "Expressão da Sentença [f(x)]");
    EXPECT_EQ(Cel(janela->y, 1, 1), "-1,57");
    EXPECT_EQ(Cel(janela->y, 2, 1), "0");
    EXPECT_EQ(Cel(janela->y, 3, 1), "COS( X )");
    EXPECT_EQ(Cel(janela->y, 1, 2), "0");
    EXPECT_EQ(Cel(janela->y, 2, 2), "2");
    EXPECT_EQ(Cel(janela->y, 3, 2), "EXP( X )");
    EXPECT_EQ(janela->d->RowCount(), 12);
    EXPECT_EQ(Cel(janela->d, 0, 1), "Termo Independente de X )");
    EXPECT_EQ(Cel(janela->d, 0, 2), "Termo de X )");
    EXPECT_EQ(Cel(janela->d, 0, 3), "Termo de X^2 )");
    EXPECT_EQ(Cel(janela->d, 0, 11), "Termo de X^10 )");
    EXPECT_FALSE(janela->Grafico->isEnabled());
    janela->yExit();
    EXPECT_TRUE(dialogos->Records.empty());

    janela->Calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty()) << dialogos->Records.front().text.toStdString();
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->Memo1->isEnabled());
    const QString linha = janela->Memo1->Text();
    EXPECT_TRUE(linha.startsWith(U("O polinômio de Chebyshev é : "))) << linha.toStdString();
    EXPECT_LE(linha.count(QStringLiteral("X")), 10);
    // The fit is close to cos at -1 and to exp at 1.
    Extended p1 = 0, pm1 = 0;
    for (int r = 11; r >= 1; --r) {
        p1 = p1 * 1 + static_cast<Extended>(D(r));
        pm1 = pm1 * -1 + static_cast<Extended>(D(r));
    }
    EXPECT_NEAR(static_cast<double>(p1), std::exp(1.0), 0.05);
    EXPECT_NEAR(static_cast<double>(pm1), std::cos(-1.0), 0.05);
    EXPECT_TRUE(janela->xxa->isEnabled());
    EXPECT_TRUE(janela->y->HasOption(goEditing));
}

TEST_F(ChebyshevTest, OneSentenceAndTheDegrees)
{
    OneSentence(-1, 1, "X", 1);
    janela->Calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty()) << dialogos->Records.front().text.toStdString();
    EXPECT_NEAR(D(1), 0, 1e-15);
    EXPECT_NEAR(D(2), 1, 1e-15);
    EXPECT_EQ(janela->FormulaAjuste().find("X"), janela->FormulaAjuste().size() - 1);
    // Degree 0: the function at the midpoint.
    OneSentence(0, 2, "X*X + 1", 0);
    janela->Calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_NEAR(D(1), 2, 1e-15);
    EXPECT_EQ(janela->Memo1->Text(), U("O polinômio de Chebyshev é : 2"));
}

TEST_F(ChebyshevTest, ShortDisplayNumbersAndRowsPastTheGrid)
{
    // The memo follows the number format; the chart's formula keeps every digit.
    ProgramFormatSettings().Np = 3;
    OneSentence(0, 3, "X/3", 1);
    janela->Calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Memo1->Text(), U("O polinômio de Chebyshev é : 0,333*X"));
    EXPECT_GT(janela->FormulaAjuste().size(), 15u);
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    const TChartSeries* approximate = janela->Chart1->Series(0);
    ASSERT_GT(approximate->Count(), 0);
    const int ultimo = approximate->Count() - 1;
    EXPECT_NEAR(approximate->YValue(ultimo), approximate->XValue(ultimo) / 3, 1e-15);
    RestoreDefaultFormat();
    // A sentence count past the grid's rows (the field not left): those rows
    // read as 0 and "0" and the grid keeps its rows.
    janela->m->SetValue(3);
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->y->RowCount(), 2);
    EXPECT_TRUE(janela->Grafico->isEnabled());
    // No sentence at all when drawing: nothing drawn, the focus on the page
    // in view.
    janela->m->SetValue(0);
    janela->Grafico->Click();
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));
}

// A sentence count far past what a grid shows (typed, the field not left)
// used to size the list of sentences by it and end in the library's text;
// the calculation and the chart refuse it with the table's message.
TEST_F(ChebyshevTest, AHugeSentenceCountIsRefusedWithTheTablesMessage)
{
    janela->Calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    ASSERT_TRUE(janela->Grafico->isEnabled());
    for (const char* texto : {"1e15", "5000000"}) {
        SCOPED_TRACE(texto);
        dialogos->Clear();
        janela->m->SetText(QString::fromLatin1(texto));
        // The chart first: a refused calculation leaves it disabled.
        for (TBitBtn* b : {janela->Grafico, janela->Calcula}) {
            ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            b->Click();
            EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U(kTableCapMessage)}) << b->objectName().toStdString();
            dialogos->Clear();
        }
        EXPECT_TRUE(janela->Calcula->isEnabled());
        EXPECT_TRUE(janela->m->isEnabled());
        janela->m->SetText(QStringLiteral("2"));
        janela->Calcula->Click();
        ASSERT_TRUE(dialogos->Records.empty());
    }
    janela->m->SetText(QStringLiteral("2"));
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_TRUE(janela->Grafico->isEnabled());
}

TEST_F(ChebyshevTest, FieldAndSentenceMessages)
{
    janela->m->SetValue(0);
    janela->xxaChange(janela->m);
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Número de Sentenças deve ser maior ou igual a 1.")});
    dialogos->Clear();
    janela->m->SetValue(2);
    janela->ng->SetValue(-1);
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Grau do Polinômino deve ser maior ou igual a 0.")});
    dialogos->Clear();
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Grau do Polinômio deve ser maior ou igual a 0.")});
    dialogos->Clear();
    janela->ng->SetValue(3);
    janela->xxb->SetValue(-2);
    EXPECT_EQ(dialogos->Messages(),
              std::vector<QString>{U("Valor de Limite Inferior(A) deve ser menor do que Limite Superior(B).")});
    dialogos->Clear();
    // A = B at the click: the division by zero, the inputs back, no chart.
    janela->xxb->SetValue(-1.57L);
    dialogos->Clear();
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("Divisão por Zero.")});
    EXPECT_TRUE(janela->xxa->isEnabled());
    EXPECT_TRUE(janela->Calcula->isEnabled());
    EXPECT_FALSE(janela->Grafico->isEnabled());
    dialogos->Clear();
    // A change of B writes it over the last upper limit.
    janela->xxb->SetValue(2);
    EXPECT_EQ(Cel(janela->y, 2, 2), "2");
    // A degree whose grid passes the cap is refused before the grid changes.
    janela->ng->SetValue(20000000);
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->d->RowCount(), 5);
    dialogos->Clear();
    janela->ng->SetValue(3);
    ASSERT_TRUE(dialogos->Records.empty());
    janela->y->SetCells(1, 2, "");
    janela->yExit();
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Número inválido do limite inferior na sentença: 2.")});
    // The calculation repairs the cell silently.
    dialogos->Clear();
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(Cel(janela->y, 1, 2), "0");
}

// "Sa&ir" in every stretch of a long run: reading 2.499.999 sentences (the
// most the grid holds), heading a coefficient grid of 3.000.002 rows, and
// the fit, whose nodes may each look through all the sentences. The run
// ends soon after the click, leaves every coefficient row it shows headed
// and empty, and a second "Sa&ir" closes the window.
struct StopAt {
    const char* nome;
    int sentencas;  // 0: the two sentences of a new window
    int grau;
    int bomba;      // the pump after which Sair is clicked
};

class ChebyshevStop : public ChebyshevTest, public ::testing::WithParamInterface<StopAt> {};

TEST_P(ChebyshevStop, SairDuringTheRunStopsThenCloses)
{
    const StopAt& p = GetParam();
    if (p.sentencas > 0) {
        janela->m->SetValue(p.sentencas);
        janela->xxaChange(janela->m);
        // Every sentence but the first and the last is [0, 0], so a node
        // above 0 is looked for through all of them.
        janela->y->SetCells(2, 2, "0");
    }
    janela->ng->SetValue(p.grau);
    OutsideClick clique(janela->Sair, p.bomba);
    long long bombas = 0;
    janela->OnPump = [&] { clique.Progress(++bombas); };
    janela->Calcula->Click();
    ASSERT_TRUE(clique.Stop());
    ASSERT_FALSE(janela.isNull());
    // The work after the click and between two pumps, and (with a margin for
    // a loaded machine) the time.
    EXPECT_LT(clique.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(clique.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    EXPECT_LT(clique.LongestStepMs(), checkedbuild::Ms(100));
    EXPECT_FALSE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->Calcula->isEnabled());
    const int linhas = janela->d->RowCount();
    ASSERT_GE(linhas, 2);
    EXPECT_LE(linhas, p.grau + 2);
    EXPECT_EQ(Cel(janela->d, 0, 1), "Termo Independente de X )");
    EXPECT_EQ(Cel(janela->d, 0, linhas - 1), "Termo de X^" + std::to_string(linhas - 2) + " )");
    for (int r : {1, linhas / 2, linhas - 1}) EXPECT_EQ(Cel(janela->d, 1, r), "") << r;
    janela->OnPump = nullptr;
    janela->Sair->Click();
    QCoreApplication::processEvents();
    Apaga();
    EXPECT_TRUE(janela.isNull());
}

INSTANTIATE_TEST_SUITE_P(Trechos, ChebyshevStop,
                         ::testing::Values(StopAt{"LendoSentencas", 2'499'999, 10, 2},
                                           StopAt{"BuscandoSentencas", 2'499'999, 2000, 2600},
                                           StopAt{"TitulandoCoeficientes", 0, 3'000'000, 2},
                                           StopAt{"NoAjuste", 0, 3'000'000, 5000}),
                         [](const ::testing::TestParamInfo<StopAt>& i) { return std::string(i.param.nome); });

TEST_F(ChebyshevTest, ChartOfThePolynomialAndTheSentences)
{
    janela->Calcula->Click();
    ASSERT_TRUE(janela->Grafico->isEnabled());
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty()) << dialogos->Records.front().text.toStdString();
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->ChartTab);
    EXPECT_EQ(janela->AInf->Value(), -1.57L);
    EXPECT_EQ(janela->ASup->Value(), 2);
    EXPECT_NEAR(static_cast<double>(janela->hgraf->Value()), 0.00357, 1e-15);
    ASSERT_EQ(janela->Chart1->SeriesCount(), 2);
    const TChartSeries* approximate = janela->Chart1->Series(0);
    const TChartSeries* funcao = janela->Chart1->Series(1);
    EXPECT_EQ(approximate->Title(), U("Função Aproximada"));
    EXPECT_EQ(funcao->Title(), U("Função Multi-Sentença"));
    EXPECT_EQ(approximate->Count(), 1001);
    // Where the sentences meet: (0, COS(0)) and (0, EXP(0)).
    int atZero = 0;
    for (int i = 0; i < funcao->Count(); ++i)
        if (funcao->XValue(i) == 0) {
            EXPECT_DOUBLE_EQ(funcao->YValue(i), 1);
            ++atZero;
        }
    EXPECT_GE(atZero, 2);
    for (int i = 0; i < approximate->Count(); i += 100) {
        const double x = approximate->XValue(i);
        EXPECT_NEAR(approximate->YValue(i), x <= 0 ? std::cos(x) : std::exp(x), 0.1) << x;
    }
    // No step and a single sample: nothing drawn.
    janela->ngraf->SetValue(1);
    janela->hgraf->SetValue(0);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));
}

// A plot with no sentence to draw from keeps the focus on the page it
// shows.
TEST_F(ChebyshevTest, APlotWithNoSentenceKeepsTheFocusInView)
{
    principal->activateWindow();
    auto clica = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    clica(janela->Calcula);
    ASSERT_TRUE(janela->Grafico->isEnabled());
    clica(janela->m);
    QTest::keyClick(janela->m, Qt::Key_Home);
    QTest::keyClick(janela->m, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(janela->m, Qt::Key_0);
    clica(janela->Grafico);  // leaving m refuses the count; the plot has no sentence
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->ChartTab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_EQ(focused, static_cast<QWidget*>(janela->AInf));
}

}  // namespace
