// The simple integral windows from the menu: of a function (5.2) and of a
// table (5.1).
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralFun.h"
#include "numeric/FourValueRule.h"
#include "TextFits.h"
#include "platform/ui/Controls.h"
#include <QElapsedTimer>
#include <QTimer>

namespace {

class IntegralFunTest : public IntegrationTest<TfrmIntegralFun> {
protected:
    const char* Item() const override { return "SimplesDadaaFuno1"; }
    void SetAxis(Extended a, Extended b, Extended n, Extended h)
    {
        SetField(janela->xi, a);
        SetField(janela->xf, b);
        SetField(janela->n, n);
        SetField(janela->h, h);
    }
    void Calcula() { janela->Calcula->Click(); }
    std::string C(int c, int r) { return Cel(janela->d, c, r); }
};

TEST_F(IntegralFunTest, OpensWithItsDefaults)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmIntegralFun"));
    EXPECT_TRUE(janela->windowTitle().endsWith(U("Integração Numérica dada a Função - Integral Simples de f(x) dx")));
    EXPECT_EQ(janela->HelpContext(), 150);
    EXPECT_EQ(janela->funcao->Text(), QStringLiteral("X * X + 2"));
    EXPECT_EQ(janela->metodo->Caption(), U("Método Usando:"));
    EXPECT_TRUE(janela->Cbtrapezio->Checked());
    EXPECT_FALSE(janela->CbBoole->Checked());
    EXPECT_TRUE(janela->TabFun->Checked());
    EXPECT_FALSE(janela->Grafico->isEnabled());
    ASSERT_EQ(janela->d->RowCount(), 6);
    EXPECT_EQ(C(3, 0), "Coefic.=");
    EXPECT_EQ(C(0, 2), " 2 - ");
}

TEST_F(IntegralFunTest, WorkedExampleListsEveryPointWithItsWeight)
{
    SetAxis(0, 1, 5, 0);
    Calcula();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->h->Value(), 0.25L);
    EXPECT_EQ(janela->metodo->Caption(), U("Método usado: Primeira Regra de Simpson."));
    ASSERT_EQ(janela->d->RowCount(), 6);
    const char* x[] = {"0", "0,25", "0,5", "0,75", "1"};
    const char* y[] = {"2", "2,0625", "2,25", "2,5625", "3"};
    const char* w[] = {"1", "4", "2", "4", "1"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(C(0, r), "  " + std::to_string(r) + " - ");
        EXPECT_EQ(C(1, r), x[r - 1]);
        EXPECT_EQ(C(2, r), y[r - 1]);
        EXPECT_EQ(C(3, r), w[r - 1]);
    }
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = " + F(0.25L * 28 / 3)));
    EXPECT_TRUE(janela->Integral->Caption().startsWith(U("Valor da Integral = 2,3333")));
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->BBTraca->isEnabled());
    EXPECT_TRUE(janela->Parado);
}

TEST_F(IntegralFunTest, TwoPointsTickTheTrapezoidBox)
{
    janela->Cbtrapezio->SetChecked(false);
    SetAxis(0, 1, 2, 0);
    Calcula();
    EXPECT_TRUE(janela->Cbtrapezio->Checked());
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 5"));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 2,5"));
}

TEST_F(IntegralFunTest, CombinedRuleWithTheTrapezoidBoxUnticked)
{
    janela->Cbtrapezio->SetChecked(false);
    janela->funcao->SetText(QStringLiteral("1"));
    SetAxis(0, 1, 6, 0);
    Calcula();
    EXPECT_EQ(janela->metodo->Caption(), U("Método usado: 1.a e 2.a Regra de Simpson."));
    std::string pesos;
    for (int r = 1; r <= 6; ++r) pesos += C(3, r) + " ";
    EXPECT_EQ(pesos, "1 3 3 2 4 1 ");
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 14"));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 1"));
}

TEST_F(IntegralFunTest, WithoutTheListingOnlyRowOneAndNoChart)
{
    janela->TabFun->SetChecked(false);
    SetAxis(0, 1, 5, 0);
    Calcula();
    ASSERT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(C(1, 1), "");
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_FALSE(janela->Grafico->isEnabled());
    EXPECT_FALSE(janela->BBTraca->isEnabled());
}

TEST_F(IntegralFunTest, RefusalsAndBlankFormulas)
{
    // Refused values: the four-line message and the focus on xi.
    janela->funcao->setFocus();
    Calcula();
    EXPECT_EQ(dialogos->Messages(),
              std::vector<QString>{U(FourValueMessage(FourValueAxis::Points))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->xi));
    EXPECT_EQ(janela->d->RowCount(), 6);

    // A blank formula, or one the cleaner empties, completes the fields only.
    for (const char* f : {"   ", "{ } $ #"}) {
        dialogos->Clear();
        janela->funcao->SetText(QString::fromUtf8(f));
        SetAxis(0, 1, 0, 0.25L);
        Calcula();
        EXPECT_TRUE(dialogos->Records.empty()) << f;
        EXPECT_EQ(janela->n->Value(), 5);
        EXPECT_EQ(janela->d->RowCount(), 6);
        EXPECT_EQ(janela->metodo->Caption(), U("Método Usando:"));
    }

    // A syntax error leaves row 1 only.
    dialogos->Clear();
    janela->funcao->SetText(QStringLiteral("X * (2"));
    Calcula();
    ASSERT_EQ(dialogos->Exceptions().size(), 1u);
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
}

TEST_F(IntegralFunTest, BoxesThatAllowNoRuleSayItAndShowNoResult)
{
    for (TCheckBox* c : {janela->Cbtrapezio, janela->cb1simpson, janela->Cb2Simpson, janela->CbBoole})
        c->SetChecked(false);
    SetAxis(0, 1, 5, 0);
    Calcula();
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U(kNoRuleFits)});
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_EQ(janela->metodo->Caption(), U("Método Usando:"));
}

TEST_F(IntegralFunTest, AListingBeyondTheGridIsRefusedBeforeAnyEvaluation)
{
    janela->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    SetAxis(0, 1, 3'000'000, 0);
    Calcula();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->d->RowCount(), 6);
}

TEST_F(IntegralFunTest, ExitDuringALongRunStopsItAndASecondPressCloses)
{
    janela->TabFun->SetChecked(false);
    SetAxis(0, 1, 10'000'000, 0);
    QElapsedTimer sinceClick;
    QTimer::singleShot(100, janela, [&] {
        sinceClick.start();
        janela->Sair->click();
    });
    Calcula();
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->metodo->Caption(), U("Método usado: Segunda Regra de Simpson."));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
    janela->Sair->click();
    Apaga();
    EXPECT_TRUE(janela.isNull());
}

TEST_F(IntegralFunTest, CloseBoxDuringTheRunOnlyStopsIt)
{
    janela->TabFun->SetChecked(false);
    SetAxis(0, 1, 10'000'000, 0);
    int cadencias = 0;
    janela->OnCadence = [&](int64_t) {
        if (++cadencias != 3) return;
        EXPECT_FALSE(ChildWindows().first()->close());
        Apaga();
        EXPECT_FALSE(janela.isNull());
    };
    Calcula();
    EXPECT_EQ(cadencias, 3);
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral:"));
    QCoreApplication::processEvents();
    Apaga();
    EXPECT_TRUE(janela.isNull());
}

TEST_F(IntegralFunTest, EveryCaptionFitsItsControlAtEveryWindowScale)
{
    for (QSize tamanho : {QSize(800, 560), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << tamanho.width() << "x" << tamanho.height());
        principal->resize(tamanho);
        QCoreApplication::processEvents();
        EXPECT_EQ(textfits::CutTexts(janela), std::vector<std::string>{});
    }
}

class IntegralTableWindowTest : public IntegrationTest<TfrmIntegral> {
protected:
    const char* Item() const override { return "SimplesDadaaTabela1"; }
    void SetAxis(Extended a, Extended b, Extended n, Extended h)
    {
        SetField(janela->xi, a);
        SetField(janela->xf, b);
        SetField(janela->n, n);
        SetField(janela->h, h);
    }
    std::string C(int c, int r) { return Cel(janela->d, c, r); }
};

TEST_F(IntegralTableWindowTest, TypedValuesGiveTheWorkedExample)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmIntegral"));
    EXPECT_EQ(janela->Cb2Simpson->Caption(), U("Segunda Regra de Simpson I= 3h.(Y1+3Y2+3Y3+Y4)/8"));
    SetAxis(0, 1, 5, 0);
    janela->dEnter();
    ASSERT_EQ(janela->d->RowCount(), 6);
    EXPECT_EQ(janela->d->ColCount(), 3);
    EXPECT_EQ(C(1, 2), "0,25");
    const char* y[] = {"2", "2,0625", "2,25", "2,5625", "3"};
    for (int r = 1; r <= 5; ++r) janela->d->SetCells(2, r, y[r - 1]);
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = " + F(0.25L * 28 / 3)));
    EXPECT_EQ(C(3, 0), "Coefic.=");
    EXPECT_EQ(C(3, 2), "4");
    EXPECT_TRUE(janela->Grafico->isEnabled());
}

TEST_F(IntegralTableWindowTest, EmptyCellsBecomeZeroAndEnteringKeepsTypedValues)
{
    SetAxis(0, 1, 5, 0);
    janela->Calcula->Click();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(C(2, r), "0");
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 0"));
    janela->d->SetCells(2, 1, "7");
    janela->d->SetCells(2, 3, "9");
    SetField(janela->n, 3);
    janela->dEnter();
    ASSERT_EQ(janela->d->RowCount(), 4);
    EXPECT_EQ(janela->d->ColCount(), 3);
    EXPECT_EQ(C(1, 1), "0,5");
    EXPECT_EQ(C(1, 3), "1");
    EXPECT_EQ(C(2, 1), "7");
    EXPECT_EQ(C(2, 3), "9");
}

TEST_F(IntegralTableWindowTest, EnteringWithNothingFilledOnlyMovesTheFocus)
{
    janela->d->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->xi));
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Messages(),
              std::vector<QString>{U(FourValueMessage(FourValueAxis::Points))});
}

TEST_F(IntegralTableWindowTest, CommaAndPointTypedGiveTheSameValue)
{
    SetAxis(0, 1, 2, 0);
    janela->dEnter();
    for (QChar k : {QChar('1'), QChar(','), QChar('5')}) {
        QChar c = k;
        janela->d->OnKeyPress(janela->d, c);
        EXPECT_EQ(c, k);
    }
    QChar ponto('.');
    janela->d->OnKeyPress(janela->d, ponto);
    EXPECT_EQ(ponto, QChar(','));
    QChar letra('x');
    janela->d->OnKeyPress(janela->d, letra);
    EXPECT_EQ(letra, QChar(0));
    janela->d->SetCells(2, 1, "2");
    janela->d->SetCells(2, 2, "3");
    janela->Calcula->Click();
    EXPECT_EQ(janela->somatorio->Caption(), U("Valor do Somatório = 5"));
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 2,5"));
}

TEST_F(IntegralTableWindowTest, EveryCaptionFitsItsControlAtEveryWindowScale)
{
    for (QSize tamanho : {QSize(800, 560), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << tamanho.width() << "x" << tamanho.height());
        principal->resize(tamanho);
        QCoreApplication::processEvents();
        EXPECT_EQ(textfits::CutTexts(janela), std::vector<std::string>{});
    }
}

}  // namespace
