// The windows on tables of arbitrary points from the menu: Lagrange with its
// chart (3.2), rational functions (3.7), divided differences (3.4) and the
// two-dimensional Lagrange window (3.8).
#include "InterpolationFixture.h"
#include "methods/interpolation/UDifDiv.h"
#include "methods/interpolation/UInterRacional.h"
#include "methods/interpolation/ULagrange.h"
#include "methods/interpolation/ULagrangeBi.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QImage>
#include <QPainter>

namespace {

// Fills the X and Y rows of a point grid.
template <class W>
void Pontos(W* janela, const std::vector<const char*>& x, const std::vector<const char*>& y)
{
    janela->SpinEdit1->SetValue(static_cast<Extended>(x.size()));
    janela->yEnter();
    for (std::size_t i = 0; i < x.size(); ++i) {
        janela->y->SetCells(static_cast<int>(i) + 1, 1, x[i]);
        janela->y->SetCells(static_cast<int>(i) + 1, 2, y[i]);
    }
}

QString Ultima(const TMemo* m) { return m->Text().split(QLatin1Char('\n')).back(); }

class LagrangeTest : public InterpolationTest<TfrmLagrange> {
protected:
    const char* Item() const override { return "Lagrange1"; }
    void Calcula(Extended x)
    {
        SetField(janela->u, x);
        janela->Calculo->Click();
    }
};

TEST_F(LagrangeTest, LineThroughTwoPoints)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmLagrange"));
    EXPECT_FALSE(janela->Grafico->isEnabled());
    Pontos(janela.data(), {"1", "2"}, {"1", "3"});
    Calcula(1.5L);
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(Ultima(janela->l),
              U("1)  X = 1,5              Valor Interpolado Y = 2         Usando o método de Lagrange."));
    EXPECT_EQ(janela->Memo1->Text(), U("O polinômio interpolador é : -1  +2*X"));
    EXPECT_EQ(janela->ExpressaoAjustada, " -1  +2*X");
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 2"));
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->BBTraca->isEnabled());
}

TEST_F(LagrangeTest, RepeatedAbscissasNameTheLastPair)
{
    Pontos(janela.data(), {"1", "2", "1"}, {"1", "2", "3"});
    Calcula(0);
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Valores de X com erro. X[1] é igual ao X[3], troque um dos valores."));
    Pontos(janela.data(), {"1", "1", "1"}, {"1", "2", "3"});
    Calcula(0);
    EXPECT_EQ(dialogos->Messages()[1], U("Valores de X com erro. X[2] é igual ao X[3], troque um dos valores."));
    EXPECT_EQ(janela->NumeroCalculo, 2);
    EXPECT_EQ(janela->l->blockCount(), 2);
}

TEST_F(LagrangeTest, ZeroOrdinatesDrawTheZeroCurve)
{
    Pontos(janela.data(), {"0", "1", "2"}, {"0", "0", ""});
    Calcula(0.5L);
    EXPECT_EQ(Cel(janela->y, 3, 2), "0");
    EXPECT_EQ(janela->Memo1->Text(), U("O polinômio interpolador é : "));
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    ASSERT_GT(janela->Series2->Count(), 0);
    for (int i = 0; i < janela->Series2->Count(); ++i) EXPECT_EQ(janela->Series2->YValue(i), 0);
}

TEST_F(LagrangeTest, ChartWithTheDefaultsSamplesThePoints)
{
    Pontos(janela.data(), {"0", "1", "2"}, {"0", "1", "4"});
    Calcula(1);
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(janela->AInf->Value(), 0);
    EXPECT_EQ(janela->ASup->Value(), 2);
    EXPECT_EQ(janela->hgraf->Value(), 2.0L / 1000);
    EXPECT_EQ(janela->Series1->Count(), 3);
    int exatos = 0;
    for (int i = 0; i < janela->Series2->Count(); ++i) {
        const double x = janela->Series2->XValue(i);
        if (x == 0 || x == 1 || x == 2) {
            ++exatos;
            EXPECT_EQ(janela->Series2->YValue(i), x * x);
        }
    }
    EXPECT_GE(exatos, 3);

    janela->AInf->SetValue(0);
    janela->ASup->SetValue(3);
    janela->hgraf->SetValue(0.5L);
    janela->ngraf->SetValue(0);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->ngraf->Value(), 7);
    EXPECT_EQ(janela->hgraf->Value(), 0.5L);

    janela->hgraf->SetValue(0);
    janela->ngraf->SetValue(1);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Series2->Count(), 0);

    janela->BBPadraoClick();
    EXPECT_EQ(janela->ngraf->Value(), 1001);
    EXPECT_EQ(janela->CBF->FontColor(), QColor(0, 128, 0));
}

class RacionalTest : public InterpolationTest<TfrmInterRacional> {
protected:
    const char* Item() const override { return "InterpolaoporFunesRacionaisRxPxQx1"; }
    void Calcula(Extended x)
    {
        SetField(janela->u, x);
        janela->Calculo->Click();
    }
};

TEST_F(RacionalTest, PolynomialAndReciprocal)
{
    EXPECT_EQ(janela->n->Value(), 2);
    EXPECT_EQ(janela->m->Value(), 2);
    Pontos(janela.data(), {"0", "1", "2"}, {"1", "2", "5"});
    janela->n->SetValue(2);
    Calcula(0.5L);
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->m->Value(), 0);
    EXPECT_EQ(janela->Memo1->Text(), U("A função racional interpoladora é : ( 1  +X^2 ) / ( 1 )"));
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 1,25"));
    EXPECT_TRUE(Ultima(janela->l).endsWith(U("Valor Interpolado Y = 1,25         Usando funções racionais.")));

    Pontos(janela.data(), {"0", "1"}, {"1", "0,5"});
    janela->n->SetValue(0);
    Calcula(3);
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 0,25"));
    const int linhas = janela->l->blockCount();
    Calcula(-1);  // a pole: nothing listed
    EXPECT_EQ(janela->l->blockCount(), linhas);
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor Interpolado:"));
    EXPECT_EQ(janela->NumeroCalculo, 3);
    janela->Grafico->Click();
    EXPECT_TRUE(dialogos->Records.empty());
}

TEST_F(RacionalTest, DegreesBroughtIntoRange)
{
    janela->SpinEdit1->SetValue(5);
    janela->n->SetValue(7);
    janela->nExit();
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Grau do numerador inválido digite novamente.(nn=n+m+1)"));
    janela->yEnter();
    EXPECT_EQ(janela->n->Value(), 4);
    EXPECT_EQ(janela->m->Value(), 0);
}

TEST_F(RacionalTest, ZeroNumeratorStillDraws)
{
    Pontos(janela.data(), {"0", "1"}, {"0", "0"});
    janela->n->SetValue(1);
    Calcula(0.5L);
    EXPECT_EQ(janela->Memo1->Text(), U("A função racional interpoladora é : (  ) / ( 1 )"));
    janela->Grafico->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_GT(janela->Series2->Count(), 0);
}

class DifDivTest : public InterpolationTest<Tfrmdifdiv> {
protected:
    const char* Item() const override { return "InterpolaoporDiferenasDivididas1"; }
    QString Calcula(Extended b, Extended T, Extended x)
    {
        janela->iInicial->SetValue(b);
        janela->nTer->SetMaxValue(0);
        janela->nTer->SetValue(T);
        SetField(janela->u, x);
        janela->Calculo->Click();
        return janela->interpolado->Caption();
    }
};

TEST_F(DifDivTest, SquaresFromTwoBases)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmdifdiv"));
    Pontos(janela.data(), {"1", "2", "3", "4"}, {"1", "4", "9", "16"});
    EXPECT_EQ(janela->nTer->Value(), 4);
    EXPECT_EQ(Calcula(1, 3, 2.5L), U("Valor interpolado: 6,25"));
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(Coluna(1, 1, 4), (std::vector<std::string>{"3", "5", "7", ""}));
    EXPECT_EQ(Coluna(2, 1, 3), (std::vector<std::string>{"1", "1", ""}));
    EXPECT_EQ(Cel(janela->d, 3, 1), "0");
    EXPECT_EQ(Cel(janela->d, 1, 0), "");
    EXPECT_EQ(Cel(janela->d, 3, 0), "3");
    EXPECT_EQ(Calcula(2, 3, 2.5L), U("Valor interpolado: 6,25"));
    EXPECT_EQ(Calcula(2, 2, 2.5L), U("Valor interpolado: 6,5"));
    EXPECT_TRUE(Ultima(janela->l).endsWith(U("Usando o método de Newton com 2 termos. ")));
    // Too many terms for the base are cut to what is left of the table.
    Calcula(2, 4, 2.5L);
    EXPECT_EQ(janela->nTer->Value(), 3);
    // A base outside the table is brought in first.
    Calcula(9, 1, 2.5L);
    EXPECT_EQ(janela->iInicial->Value(), 4);
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 16"));
}

TEST_F(DifDivTest, AbscissasMustIncrease)
{
    Pontos(janela.data(), {"1", "3", "2"}, {"1", "2", "3"});
    Calcula(1, 3, 0);
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0],
              U("Valores de X com erro. X[2] é maior ou igual ao X[3], troque um dos valores."));
    // A smaller second table leaves nothing of the first.
    Pontos(janela.data(), {"1", "2", "3", "4"}, {"1", "4", "9", "16"});
    Calcula(1, 4, 0);
    Pontos(janela.data(), {"1", "2"}, {"1", "4"});
    Calcula(1, 2, 0);
    EXPECT_EQ(janela->d->ColCount(), 2);
    EXPECT_EQ(janela->d->RowCount(), 3);
    EXPECT_EQ(Cel(janela->d, 1, 1), "3");
}

class LagrangeBiTest : public InterpolationTest<TfrmLagrangeBi> {
protected:
    const char* Item() const override { return "LagrangeBidimensional1"; }
    // z = x + y on X = 0, 1 and Y = 0, 1.
    void Plane()
    {
        janela->nx->SetValue(2);
        janela->ny->SetValue(2);
        janela->yEnter();
        const char* cells[3][3] = {{nullptr, "0", "1"}, {"0", "0", "1"}, {"1", "1", "2"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (cells[r][c]) janela->y->SetCells(c, r, cells[r][c]);
    }
    QRgb Background(int col, int row)
    {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        janela->y1->PaintCell(&p, col, row, QRect(0, 0, 60, 30), 0);
        p.end();
        return img.pixel(1, 28);
    }
};

TEST_F(LagrangeBiTest, PlaneAtTheCentre)
{
    Plane();
    janela->ux->SetValue(0.5L);
    janela->uy->SetValue(0.5L);
    janela->Calculo->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 1"));
    EXPECT_EQ(Ultima(janela->l), U("1)  X=0,5  e  Y=0,5 : Valor Interpolado Z=1 : Usando o método de Lagrange."));
    ASSERT_EQ(janela->y1->ColCount(), 4);
    ASSERT_EQ(janela->y1->RowCount(), 4);
    EXPECT_EQ(Cel(janela->y1, 2, 0), "0,5");
    EXPECT_EQ(Cel(janela->y1, 2, 1), "0,5");
    EXPECT_EQ(Cel(janela->y1, 2, 3), "1,5");
    EXPECT_EQ(Cel(janela->y1, 0, 2), "0,5");
    EXPECT_EQ(Cel(janela->y1, 1, 2), "0,5");
    EXPECT_EQ(Cel(janela->y1, 3, 2), "1,5");
    EXPECT_EQ(Cel(janela->y1, 2, 2), "1");
    EXPECT_EQ(Cel(janela->y1, 3, 3), "2");
    const QRgb verde = qRgb(192, 220, 192);
    EXPECT_EQ(Background(2, 3), verde);
    EXPECT_EQ(Background(3, 2), verde);
    EXPECT_NE(Background(3, 3), verde);
}

TEST_F(LagrangeBiTest, PointOnATableAbscissaInsertsNoColumn)
{
    Plane();
    janela->ux->SetValue(1);
    janela->uy->SetValue(0.5L);
    janela->Calculo->Click();
    EXPECT_EQ(janela->interpolado->Caption(), U("Valor interpolado: 1,5"));
    EXPECT_EQ(janela->y1->ColCount(), 3);
    EXPECT_EQ(janela->y1->RowCount(), 4);
    EXPECT_EQ(Cel(janela->y1, 2, 2), "1,5");
    EXPECT_EQ(Cel(janela->y1, 2, 3), "2");
}

TEST_F(LagrangeBiTest, RepeatedValuesAreRefused)
{
    janela->nx->SetValue(3);
    janela->ny->SetValue(2);
    janela->yEnter();
    for (int c = 1; c <= 3; ++c) janela->y->SetCells(c, 0, c == 2 ? "2" : "1");
    janela->Calculo->Click();
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Valores de X com erro. X[1] é igual ao X[3], troque um dos valores."));
    EXPECT_EQ(Cel(janela->y, 0, 0), " Y  \\  X ");
}

}  // namespace
