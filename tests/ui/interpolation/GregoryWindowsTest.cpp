// The interpolation windows on equally spaced tables from the menu:
// Gregory-Newton and Stirling (3.1), forward from the first point (3.5) and
// extrapolation from a base point (3.6).
#include "InterpolationFixture.h"
#include "methods/interpolation/UAscendente.h"
#include "methods/interpolation/UExtrapolacao.h"
#include "methods/interpolation/UGregory.h"
#include "platform/ui/Controls.h"
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const std::vector<const char*> kSquares{"0", "1", "4", "9", "16"};
const std::vector<const char*> kCubes{"0", "1", "8", "27", "64"};

class GregoryTest : public InterpolationTest<TfrmGregory> {
protected:
    const char* Item() const override { return "GregoryNewtoneStrinling1"; }
    QString Calcula(Extended x, int choice = 0)
    {
        SetField(janela->u, x);
        janela->RG1->SetItemIndex(choice);
        janela->Calculo->Click();
        return janela->interpolado->Caption();
    }
    QString LastRow()
    {
        const QStringList ls = janela->l->Text().split(QLatin1Char('\n'));
        return ls.back();
    }
};

TEST_F(GregoryTest, SquaresChooseTheFormulaWithMostTerms)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmGregory"));
    Table(0, 4, 5, 0);
    janela->yEnter();
    EXPECT_EQ(janela->nTer->Value(), 5);
    Ys(kSquares);
    EXPECT_EQ(Calcula(2.5L), U("Valor interpolado: 6,25"));
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Metodo->Caption(), U("Método: Stirling."));
    EXPECT_TRUE(LastRow().startsWith(U("1)  X = 2,5              Valor Interpolado Y = 6,25")));
    EXPECT_TRUE(LastRow().endsWith(U("  Usando o método de Stirling com 5 termos. ")));
    // The central table of the formula used is on the second page.
    EXPECT_EQ(Cel(janela->d, 1, 0), "       md    ");
    EXPECT_EQ(Cel(janela->d, 1, 3), "4");

    EXPECT_EQ(Calcula(0.5L), U("Valor interpolado: 0,25"));
    EXPECT_EQ(janela->Metodo->Caption(), U("Método: Gregory-Newton Ascendente."));
    EXPECT_EQ(Cel(janela->d, 1, 0), "        D    ");
    EXPECT_EQ(Calcula(3.5L), U("Valor interpolado: 12,25"));
    EXPECT_EQ(janela->Metodo->Caption(), U("Método: Gregory-Newton Descendente."));
    EXPECT_TRUE(LastRow().startsWith(U("3)  X = 3,5")));
    EXPECT_TRUE(LastRow().endsWith(U("Descendente com 5 termos.  ")));
    EXPECT_EQ(janela->NumeroCalculo, 3);
}

TEST_F(GregoryTest, CubesWithTermCapsAndChosenFormulas)
{
    Table(0, 4, 5, 0);
    janela->yEnter();
    Ys(kCubes);
    janela->nTer->SetValue(3);
    EXPECT_EQ(Calcula(2.5L), U("Valor interpolado: 16"));
    EXPECT_TRUE(LastRow().endsWith(U("Stirling com 3 termos. ")));
    janela->nTer->SetValue(5);
    EXPECT_EQ(Calcula(1.5L), U("Valor interpolado: 3,375"));
    EXPECT_TRUE(LastRow().endsWith(U("Ascendente com 4 termos. ")));
    EXPECT_EQ(Calcula(2.5L, 1), U("Valor interpolado: 15,25"));
    EXPECT_EQ(Calcula(2.5L, 2), U("Valor interpolado: 15,625"));
    EXPECT_TRUE(LastRow().endsWith(U("Descendente com 4 termos.  ")));
    // A term count of 0 or beyond the points becomes the point count.
    janela->nTer->SetMaxValue(0);
    janela->nTer->SetValue(9);
    Calcula(2.5L, 3);
    EXPECT_EQ(janela->nTer->Value(), 5);
}

TEST_F(GregoryTest, LeavingUOutsideTheTableResetsIt)
{
    Table(0, 4, 5, 0);
    janela->yEnter();
    Ys(kSquares);
    Calcula(2);
    janela->u->SetValue(5);
    janela->uExit();
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Valor de x onde se vai interpolar(u) inválido digite novamente."));
    EXPECT_EQ(janela->u->Value(), 0);
}

TEST_F(GregoryTest, RefusedFourValuesLeaveNoLine)
{
    const int before = janela->l->blockCount();
    Calcula(1);
    EXPECT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(janela->l->blockCount(), before);
    EXPECT_EQ(janela->NumeroCalculo, 0);
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor Interpolado:"));
}

class AscendenteTest : public InterpolationTest<TfrmAscendente> {
protected:
    const char* Item() const override { return "GregoryNewtonAscendente1"; }
};

TEST_F(AscendenteTest, ForwardFromTheFirstPointAlsoBeyondTheTable)
{
    Table(0, 4, 5, 0);
    janela->yEnter();
    Ys(kCubes);
    struct Case {
        Extended u;
        Extended terms;
        const char* caption;
    };
    const Case cases[] = {{2.5L, 5, "Valor interpolado: 15,625"},
                          {2.5L, 2, "Valor interpolado: 2,5"},
                          {6, 5, "Valor interpolado: 216"},
                          {-1, 5, "Valor interpolado: -1"}};
    for (const Case& c : cases) {
        janela->nter->SetValue(c.terms);
        SetField(janela->u, c.u);
        janela->Calculo->Click();
        EXPECT_EQ(janela->interpolado->Caption(), U(c.caption));
    }
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Metodo->Caption(), U("Método: Gregory-Newton Ascendente."));
    EXPECT_EQ(Cel(janela->d, 3, 1), "6");
    EXPECT_EQ(Cel(janela->d, 3, 0), "        D3    ");
}

TEST_F(AscendenteTest, TermFieldTakesThePointCountOnlyFromZero)
{
    Table(0, 4, 5, 0);
    janela->n->SetValue(5);
    janela->nter->SetMinValue(0);
    janela->nter->SetMaxValue(0);
    janela->nter->SetValue(0);
    janela->nterEnter();
    EXPECT_EQ(janela->nter->Value(), 5);
    janela->nter->SetValue(3);
    janela->nterEnter();
    EXPECT_EQ(janela->nter->Value(), 3);
}

class ExtrapolacaoTest : public InterpolationTest<TfrmExtrapolacao> {
protected:
    const char* Item() const override { return "ExtrapolaoporDiferenasFinitas1"; }
    void Prepare()
    {
        Table(0, 4, 5, 0);
        janela->yEnter();
        Ys(kCubes);
    }
    QString Calcula(Extended base, Extended terms, Extended x)
    {
        // Leaving the base field applies the base and term rules, which
        // widen the range of the term field before the terms are typed.
        janela->pBase->SetValue(base);
        janela->nterEnter(janela->pBase);
        janela->nter->SetValue(terms);
        SetField(janela->u, x);
        janela->Calculo->Click();
        return janela->interpolado->Caption();
    }
    QRgb Background(int col, int row)
    {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        const bool fixed = col < janela->d->FixedCols() || row < janela->d->FixedRows();
        janela->d->PaintCell(&p, col, row, QRect(0, 0, 60, 30), fixed ? gdFixed : TGridDrawState(0));
        p.end();
        return img.pixel(1, 28);
    }
};

TEST_F(ExtrapolacaoTest, BackwardSeriesFromTheChosenBase)
{
    Prepare();
    EXPECT_EQ(Calcula(5, 5, 5), U("Valor Exterpolado: 125"));
    EXPECT_EQ(janela->lXbase->Caption(), U("X base=4"));
    EXPECT_EQ(janela->Metodo->Caption(), U("Método: Gregory-Newton de Extrapolacao."));
    EXPECT_EQ(Calcula(3, 3, 2.5L), U("Valor Exterpolado: 13,75"));
    EXPECT_EQ(Calcula(3, 2, 2.5L), U("Valor Exterpolado: 11,5"));
    EXPECT_EQ(Calcula(5, 5, -1), U("Valor Exterpolado: -1"));
    const QStringList ls = janela->l->Text().split(QLatin1Char('\n'));
    EXPECT_TRUE(ls.back().endsWith(U("  Usando o método de Diferenças Finitas de Extrapolacao com 5 termos. ")));
    EXPECT_TRUE(dialogos->Records.empty());
}

TEST_F(ExtrapolacaoTest, BaseAndTermRules)
{
    Prepare();
    janela->pBase->SetValue(3);
    janela->nter->SetValue(5);
    janela->nterEnter(janela->nter);
    EXPECT_EQ(janela->nter->Value(), 3);
    EXPECT_EQ(janela->lXbase->Caption(), U("X base=2"));

    janela->pBase->SetMinValue(0);
    janela->pBase->SetMaxValue(0);
    janela->pBase->SetValue(0);
    SetField(janela->u, 5);
    janela->Calculo->Click();
    EXPECT_EQ(janela->pBase->Value(), 5);
    EXPECT_EQ(janela->lXbase->Caption(), U("X base=4"));
}

TEST_F(ExtrapolacaoTest, TheBaseRowIsMoneyGreen)
{
    Prepare();
    Calcula(5, 5, 5);
    EXPECT_EQ(Background(2, 5), qRgb(192, 220, 192));
    EXPECT_NE(Background(2, 4), qRgb(192, 220, 192));
    EXPECT_NE(Background(0, 5), qRgb(192, 220, 192));  // fixed cells keep their face
}

// One point without a step: leaving the step for the next field divides by
// n - 1 = 0, and the box shows the fault's own Portuguese text, as the
// calculation does.
TEST_F(ExtrapolacaoTest, AFaultOnLeavingAFieldIsShownWithItsPortugueseText)
{
    principal->activateWindow();
    auto digita = [](TRxCalcEdit* f, const char* texto) {
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(f, QString::fromLatin1(texto));
    };
    digita(janela->xf, "1");
    digita(janela->n, "1");
    digita(janela->h, "0");
    QTest::keyClick(janela->h, Qt::Key_Tab);
    const QString zero = U("Divisão por Zero.");
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{zero});
    dialogos->Clear();
    QTest::mouseClick(janela->Calculo, Qt::LeftButton, {}, janela->Calculo->rect().center());
    ASSERT_FALSE(dialogos->Exceptions().empty());
    for (const QString& t : dialogos->Exceptions()) EXPECT_EQ(t, zero);
}

}  // namespace
