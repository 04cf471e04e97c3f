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
void Pontos(W* form, const std::vector<const char*>& x, const std::vector<const char*>& y)
{
    // The count goes in and yEnter runs before a cell is written, so the window has taken the new
    // number of points by then. Column 0 and row 0 are skipped: point i lands in column i + 1,
    // with X in row 1 and Y in row 2. The loop runs over x, so y must have at least as many
    // entries.
    form->SpinEdit1->SetValue(static_cast<Extended>(x.size()));
    form->yEnter();
    for (std::size_t i = 0; i < x.size(); ++i) {
        form->y->SetCells(static_cast<int>(i) + 1, 1, x[i]);
        form->y->SetCells(static_cast<int>(i) + 1, 2, y[i]);
    }
}

// Splitting an empty text still gives one empty string, so back() is valid on an empty memo.
QString Ultima(const TMemo* m) { return m->Text().split(QLatin1Char('\n')).back(); }

// Calcula goes through the same field and button as a user, so a refusal shows up in the recorded
// dialogs and not as a return value.
class LagrangeTest : public InterpolationTest<TfrmLagrange> {
protected:
    const char* Item() const override { return "Lagrange1"; }
    void Calcula(Extended x)
    {
        SetField(form->u, x);
        form->Calculo->Click();
    }
};

TEST_F(LagrangeTest, LineThroughTwoPoints)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmLagrange"));
    // The chart button starts disabled and is expected to open only after a successful
    // calculation.
    EXPECT_FALSE(form->Grafico->isEnabled());
    Pontos(form.data(), {"1", "2"}, {"1", "3"});
    Calcula(1.5L);
    ASSERT_TRUE(dialogs->Records.empty());
    // The line through (1, 1) and (2, 3) is 2x - 1, which gives 2 at 1.5. The leading "1)" is the
    // calculation number, and numbers are written with a decimal comma.
    EXPECT_EQ(Ultima(form->l),
              U("1)  X = 1,5              Valor Interpolado Y = 2         Usando o método de Lagrange."));
    EXPECT_EQ(form->Memo1->Text(), U("O polinômio interpolador é : -1  +2*X"));
    EXPECT_EQ(form->ExpressaoAjustada, " -1  +2*X");
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 2"));
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
}

TEST_F(LagrangeTest, RepeatedAbscissasNameTheLastPair)
{
    // Here only the pair 1 and 3 is equal. With three equal values below, the pairs (1,2), (1,3)
    // and (2,3) all qualify, and the message must name the last of them.
    Pontos(form.data(), {"1", "2", "1"}, {"1", "2", "3"});
    Calcula(0);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valores de X com erro. X[1] é igual ao X[3], troque um dos valores."));
    Pontos(form.data(), {"1", "1", "1"}, {"1", "2", "3"});
    Calcula(0);
    EXPECT_EQ(dialogs->Messages()[1], U("Valores de X com erro. X[2] é igual ao X[3], troque um dos valores."));
    // Refused calculations advance the counter too.
    EXPECT_EQ(form->NumeroCalculo, 2);
    EXPECT_EQ(form->l->blockCount(), 2);
}

TEST_F(LagrangeTest, ZeroOrdinatesDrawTheZeroCurve)
{
    // The blank third ordinate is read as 0 and written back into the grid as "0".
    Pontos(form.data(), {"0", "1", "2"}, {"0", "0", ""});
    Calcula(0.5L);
    EXPECT_EQ(CellString(form->y, 3, 2), "0");
    // With every coefficient zero no term is printed, so the text ends right after its prefix.
    EXPECT_EQ(form->Memo1->Text(), U("O polinômio interpolador é : "));
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // Without this check the loop below would pass on an empty series.
    ASSERT_GT(form->Series2->Count(), 0);
    for (int i = 0; i < form->Series2->Count(); ++i) EXPECT_EQ(form->Series2->YValue(i), 0);
}

TEST_F(LagrangeTest, ChartWithTheDefaultsSamplesThePoints)
{
    // The points lie on y = x², so the interpolated curve can be compared with x * x directly.
    Pontos(form.data(), {"0", "1", "2"}, {"0", "1", "4"});
    Calcula(1);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 1);
    // By default the chart runs from the first to the last abscissa, 0 to 2, in steps of a
    // thousandth of that length.
    EXPECT_EQ(form->AInf->Value(), 0);
    EXPECT_EQ(form->ASup->Value(), 2);
    EXPECT_EQ(form->hgraf->Value(), 2.0L / 1000);
    EXPECT_EQ(form->Series1->Count(), 3);
    // Counts the samples that fall exactly on a table abscissa. Repeated addition of 0.002 could
    // miss 1 or 2 by a rounding error, and then the comparison inside the loop would never run;
    // the final check on the count catches that.
    int exact = 0;
    for (int i = 0; i < form->Series2->Count(); ++i) {
        const double x = form->Series2->XValue(i);
        if (x == 0 || x == 1 || x == 2) {
            ++exact;
            EXPECT_EQ(form->Series2->YValue(i), x * x);
        }
    }
    EXPECT_GE(exact, 3);

    // A point count of 0 is worked out from the step: 3 / 0,5 + 1 = 7. The step itself stays as
    // given.
    form->AInf->SetValue(0);
    form->ASup->SetValue(3);
    form->hgraf->SetValue(0.5L);
    form->ngraf->SetValue(0);
    form->BBTraca->Click();
    EXPECT_EQ(form->ngraf->Value(), 7);
    EXPECT_EQ(form->hgraf->Value(), 0.5L);

    // A zero step with a single point describes no curve, and the series is left empty instead of
    // keeping the previous drawing.
    form->hgraf->SetValue(0);
    form->ngraf->SetValue(1);
    form->BBTraca->Click();
    EXPECT_EQ(form->Series2->Count(), 0);

    form->BBPadraoClick();
    // The defaults come back from the table, not from the interval just typed: 2 / 0,002 + 1 =
    // 1001 points.
    EXPECT_EQ(form->ngraf->Value(), 1001);
    EXPECT_EQ(form->CBF->FontColor(), QColor(0, 128, 0));
}

// The degrees n of the numerator and m of the denominator are tied to the number of points by n +
// m + 1, so the tests set only n and let the window find m.
class RacionalTest : public InterpolationTest<TfrmInterRacional> {
protected:
    const char* Item() const override { return "InterpolaoporFunesRacionaisRxPxQx1"; }
    void Calcula(Extended x)
    {
        SetField(form->u, x);
        form->Calculo->Click();
    }
};

TEST_F(RacionalTest, PolynomialAndReciprocal)
{
    EXPECT_EQ(form->n->Value(), 2);
    EXPECT_EQ(form->m->Value(), 2);
    // Three points with n = 2 leave m = 3 - 2 - 1 = 0, a constant denominator. The function is
    // then 1 + x², which gives 1, 2 and 5 at the points and 1,25 at 0,5.
    Pontos(form.data(), {"0", "1", "2"}, {"1", "2", "5"});
    form->n->SetValue(2);
    Calcula(0.5L);
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->m->Value(), 0);
    EXPECT_EQ(form->Memo1->Text(), U("A função racional interpoladora é : ( 1  +X^2 ) / ( 1 )"));
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 1,25"));
    EXPECT_TRUE(Ultima(form->l).endsWith(U("Valor Interpolado Y = 1,25         Usando funções racionais.")));

    // Two points with n = 0 leave m = 1. The function is 1 / (1 + x): 1 at 0, 0,5 at 1 and 0,25 at
    // 3.
    Pontos(form.data(), {"0", "1"}, {"1", "0,5"});
    form->n->SetValue(0);
    Calcula(3);
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 0,25"));
    const int rows = form->l->blockCount();
    Calcula(-1);  // a pole: nothing listed
    // At -1 the denominator 1 + x vanishes. The list does not grow and the caption drops its old
    // value, yet the calculation is still counted as the third.
    EXPECT_EQ(form->l->blockCount(), rows);
    EXPECT_EQ(form->interpolado->Caption(), U("Valor Interpolado:"));
    EXPECT_EQ(form->NumeroCalculo, 3);
    form->Grafico->Click();
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(RacionalTest, DegreesBroughtIntoRange)
{
    form->SpinEdit1->SetValue(5);
    // Five points allow a numerator degree of at most 4, since n + m + 1 = 5 and m cannot be
    // negative. The 7 is reported once, and after yEnter the pair stands at 4 and 0.
    form->n->SetValue(7);
    form->nExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Grau do numerador inválido digite novamente.(nn=n+m+1)"));
    form->yEnter();
    EXPECT_EQ(form->n->Value(), 4);
    EXPECT_EQ(form->m->Value(), 0);
}

TEST_F(RacionalTest, ZeroNumeratorStillDraws)
{
    Pontos(form.data(), {"0", "1"}, {"0", "0"});
    form->n->SetValue(1);
    Calcula(0.5L);
    // A numerator without terms prints as empty parentheses, while the constant denominator keeps
    // its 1.
    EXPECT_EQ(form->Memo1->Text(), U("A função racional interpoladora é : (  ) / ( 1 )"));
    form->Grafico->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_GT(form->Series2->Count(), 0);
}

class DifDivTest : public InterpolationTest<Tfrmdifdiv> {
protected:
    const char* Item() const override { return "InterpolaoporDiferenasDivididas1"; }
    // Takes the base point, the number of terms and the abscissa, and returns the caption. The
    // maximum of nTer is set to 0 first so that a limit left by an earlier table does not cut T
    // before the window itself checks it.
    QString Calcula(Extended b, Extended T, Extended x)
    {
        form->iInicial->SetValue(b);
        form->nTer->SetMaxValue(0);
        form->nTer->SetValue(T);
        SetField(form->u, x);
        form->Calculo->Click();
        return form->interpolado->Caption();
    }
};

TEST_F(DifDivTest, SquaresFromTwoBases)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmdifdiv"));
    Pontos(form.data(), {"1", "2", "3", "4"}, {"1", "4", "9", "16"});
    EXPECT_EQ(form->nTer->Value(), 4);
    // From base 1 with three terms: 1 + 3 * 1,5 + 1 * 1,5 * 0,5 = 6,25.
    EXPECT_EQ(Calcula(1, 3, 2.5L), U("Valor interpolado: 6,25"));
    ASSERT_TRUE(dialogs->Records.empty());
    // The first differences of 1, 4, 9, 16 are 3, 5, 7 and the second ones are (5 - 3) / (3 - 1) =
    // 1 and 1. Each order has one entry fewer, so the row after the last is empty. The third
    // difference of a square is 0.
    EXPECT_EQ(ResultColumn(1, 1, 4), (std::vector<std::string>{"3", "5", "7", ""}));
    EXPECT_EQ(ResultColumn(2, 1, 3), (std::vector<std::string>{"1", "1", ""}));
    EXPECT_EQ(CellString(form->d, 3, 1), "0");
    EXPECT_EQ(CellString(form->d, 1, 0), "");
    EXPECT_EQ(CellString(form->d, 3, 0), "3");
    // Three terms reproduce a square from any base: 4 + 5 * 0,5 + 1 * 0,5 * (-0,5) = 6,25. With
    // two terms the last product is missing and 6,5 remains.
    EXPECT_EQ(Calcula(2, 3, 2.5L), U("Valor interpolado: 6,25"));
    EXPECT_EQ(Calcula(2, 2, 2.5L), U("Valor interpolado: 6,5"));
    EXPECT_TRUE(Ultima(form->l).endsWith(U("Usando o método de Newton com 2 termos. ")));
    // Too many terms for the base are cut to what is left of the table.
    Calcula(2, 4, 2.5L);
    // From base 2 only the points 2, 3 and 4 are left, hence three terms.
    EXPECT_EQ(form->nTer->Value(), 3);
    // A base outside the table is brought in first.
    Calcula(9, 1, 2.5L);
    // Base 9 becomes 4, the last point, and its single term is the ordinate 16.
    EXPECT_EQ(form->iInicial->Value(), 4);
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 16"));
}

TEST_F(DifDivTest, AbscissasMustIncrease)
{
    Pontos(form.data(), {"1", "3", "2"}, {"1", "2", "3"});
    // X[2] = 3 is not below X[3] = 2. The check also refuses equal neighbours, unlike the Lagrange
    // windows, which ask only for distinct values.
    Calcula(1, 3, 0);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0],
              U("Valores de X com erro. X[2] é maior ou igual ao X[3], troque um dos valores."));
    // A smaller second table leaves nothing of the first.
    Pontos(form.data(), {"1", "2", "3", "4"}, {"1", "4", "9", "16"});
    Calcula(1, 4, 0);
    Pontos(form.data(), {"1", "2"}, {"1", "4"});
    Calcula(1, 2, 0);
    // Two points need one difference column and two rows besides the headings; the 3 is (4 - 1) /
    // (2 - 1).
    EXPECT_EQ(form->d->ColCount(), 2);
    EXPECT_EQ(form->d->RowCount(), 3);
    EXPECT_EQ(CellString(form->d, 1, 1), "3");
}

class LagrangeBiTest : public InterpolationTest<TfrmLagrangeBi> {
protected:
    const char* Item() const override { return "LagrangeBidimensional1"; }
    // z = x + y on X = 0, 1 and Y = 0, 1.
    void Plane()
    {
        form->nx->SetValue(2);
        form->ny->SetValue(2);
        form->yEnter();
        // Indexed by row and then column, while SetCells takes the column first. The null corner
        // is skipped so that the grid keeps its own caption there.
        const char* cells[3][3] = {{nullptr, "0", "1"}, {"0", "0", "1"}, {"1", "1", "2"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (cells[r][c]) form->y->SetCells(c, r, cells[r][c]);
    }
    // Paints one result cell on a black image and reads a pixel near the lower left corner, where
    // the fill shows instead of the digits. The painter is ended before the image is read.
    QRgb Background(int col, int row)
    {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        form->y1->PaintCell(&p, col, row, QRect(0, 0, 60, 30), 0);
        p.end();
        return img.pixel(1, 28);
    }
};

TEST_F(LagrangeBiTest, PlaneAtTheCentre)
{
    Plane();
    form->ux->SetValue(0.5L);
    form->uy->SetValue(0.5L);
    form->Calculo->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 1"));
    EXPECT_EQ(Ultima(form->l), U("1)  X=0,5  e  Y=0,5 : Valor Interpolado Z=1 : Usando o método de Lagrange."));
    // The result grid is the table with the point's own column and row inserted in order: X = 0,
    // 0,5, 1 and Y = 0, 0,5, 1, plus the headings.
    ASSERT_EQ(form->y1->ColCount(), 4);
    ASSERT_EQ(form->y1->RowCount(), 4);
    EXPECT_EQ(CellString(form->y1, 2, 0), "0,5");
    EXPECT_EQ(CellString(form->y1, 2, 1), "0,5");
    // Column 2 is X = 0,5, so at Y = 1 the plane gives 1,5. Both inserted lines cross at (2, 2),
    // the interpolated value.
    EXPECT_EQ(CellString(form->y1, 2, 3), "1,5");
    EXPECT_EQ(CellString(form->y1, 0, 2), "0,5");
    EXPECT_EQ(CellString(form->y1, 1, 2), "0,5");
    EXPECT_EQ(CellString(form->y1, 3, 2), "1,5");
    EXPECT_EQ(CellString(form->y1, 2, 2), "1");
    EXPECT_EQ(CellString(form->y1, 3, 3), "2");
    const QRgb verde = qRgb(192, 220, 192);
    // The green marks the inserted column and the inserted row; the cell (3, 3) belongs to the
    // original table and must differ.
    EXPECT_EQ(Background(2, 3), verde);
    EXPECT_EQ(Background(3, 2), verde);
    EXPECT_NE(Background(3, 3), verde);
}

TEST_F(LagrangeBiTest, PointOnATableAbscissaInsertsNoColumn)
{
    Plane();
    // X = 1 is already column 2, so only the row for Y = 0,5 is added. Column 2 then reads 1 + 0,5
    // = 1,5 in that row and 2 at Y = 1.
    form->ux->SetValue(1);
    form->uy->SetValue(0.5L);
    form->Calculo->Click();
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 1,5"));
    EXPECT_EQ(form->y1->ColCount(), 3);
    EXPECT_EQ(form->y1->RowCount(), 4);
    EXPECT_EQ(CellString(form->y1, 2, 2), "1,5");
    EXPECT_EQ(CellString(form->y1, 2, 3), "2");
}

TEST_F(LagrangeBiTest, RepeatedValuesAreRefused)
{
    form->nx->SetValue(3);
    form->ny->SetValue(2);
    form->yEnter();
    // The abscissas become 1, 2, 1. The Y values are never filled in, and still the X message is
    // the only one.
    for (int c = 1; c <= 3; ++c) form->y->SetCells(c, 0, c == 2 ? "2" : "1");
    form->Calculo->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valores de X com erro. X[1] é igual ao X[3], troque um dos valores."));
    EXPECT_EQ(CellString(form->y, 0, 0), " Y  \\  X ");
}

}  // namespace
