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

// Checks three windows that interpolate on equally spaced tables, using squares and cubes at x = 0
// to 4 so that the expected values can be worked out by hand. A test fills the range, enters y to
// lay the table out, types the values and calculates at a point x. It then reads the caption, the
// method label, the difference table d and the last line of the memo l. The expected number often
// depends on the term count, because too few terms give a polynomial of lower degree than the
// data.
const std::vector<const char*> kSquares{"0", "1", "4", "9", "16"};
const std::vector<const char*> kCubes{"0", "1", "8", "27", "64"};

class GregoryTest : public InterpolationTest<TfrmGregory> {
protected:
    const char* Item() const override { return "GregoryNewtoneStrinling1"; }
    // Choice 0 lets the window pick the formula; other values force one. The returned caption is
    // read after the click has been handled.
    QString Calcula(Extended x, int choice = 0)
    {
        SetField(form->u, x);
        form->RG1->SetItemIndex(choice);
        form->Calculo->Click();
        return form->interpolado->Caption();
    }
    // Splitting an empty text still gives one empty string, so there is a last element even before
    // the first calculation.
    QString LastRow()
    {
        const QStringList ls = form->l->Text().split(QLatin1Char('\n'));
        return ls.back();
    }
};

TEST_F(GregoryTest, SquaresChooseTheFormulaWithMostTerms)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmGregory"));
    Table(0, 4, 5, 0);
    form->yEnter();
    EXPECT_EQ(form->nTer->Value(), 5);
    Ys(kSquares);
    // At 2,5 Stirling is centred on x = 2 and can use all 5 points, while the forward formula from
    // x = 2 has 3 and the backward one from x = 3 has 4.
    EXPECT_EQ(Calcula(2.5L), U("Valor interpolado: 6,25"));
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Metodo->Caption(), U("Método: Stirling."));
    EXPECT_TRUE(LastRow().startsWith(U("1)  X = 2,5              Valor Interpolado Y = 6,25")));
    EXPECT_TRUE(LastRow().endsWith(U("  Usando o método de Stirling com 5 termos. ")));
    // The central table of the formula used is on the second page.
    EXPECT_EQ(CellString(form->d, 1, 0), "       md    ");
    // Row 3 is the point x = 2, whose mean first difference is (9 - 1) / 2 = 4.
    EXPECT_EQ(CellString(form->d, 1, 3), "4");

    // Near the start the forward formula from x = 0 reaches all 5 points; near the end, at 3,5,
    // the backward one from x = 4 does. The table on the second page changes with the formula.
    EXPECT_EQ(Calcula(0.5L), U("Valor interpolado: 0,25"));
    EXPECT_EQ(form->Metodo->Caption(), U("Método: Gregory-Newton Ascendente."));
    EXPECT_EQ(CellString(form->d, 1, 0), "        D    ");
    EXPECT_EQ(Calcula(3.5L), U("Valor interpolado: 12,25"));
    EXPECT_EQ(form->Metodo->Caption(), U("Método: Gregory-Newton Descendente."));
    EXPECT_TRUE(LastRow().startsWith(U("3)  X = 3,5")));
    EXPECT_TRUE(LastRow().endsWith(U("Descendente com 5 termos.  ")));
    EXPECT_EQ(form->NumeroCalculo, 3);
}

TEST_F(GregoryTest, CubesWithTermCapsAndChosenFormulas)
{
    Table(0, 4, 5, 0);
    form->yEnter();
    Ys(kCubes);
    form->nTer->SetValue(3);
    // Three terms of Stirling around x = 2 give 8 + 0,5 * 13 + 0,125 * 12 = 16, not the true cube
    // 15,625, because the third difference is cut off. Under this cap the three formulas could
    // supply equally many terms, and Stirling is the one used.
    EXPECT_EQ(Calcula(2.5L), U("Valor interpolado: 16"));
    EXPECT_TRUE(LastRow().endsWith(U("Stirling com 3 termos. ")));
    form->nTer->SetValue(5);
    // From x = 1 the forward formula has the four points 1 to 4, more than the other two can use
    // here. Four terms are enough for a cubic, so the result is exact.
    EXPECT_EQ(Calcula(1.5L), U("Valor interpolado: 3,375"));
    EXPECT_TRUE(LastRow().endsWith(U("Ascendente com 4 termos. ")));
    // Forced forward from x = 2 there are three points left: 8 + 9,5 - 2,25 = 15,25. Forced
    // backward from x = 3 there are four, which reproduce the cube exactly.
    EXPECT_EQ(Calcula(2.5L, 1), U("Valor interpolado: 15,25"));
    EXPECT_EQ(Calcula(2.5L, 2), U("Valor interpolado: 15,625"));
    EXPECT_TRUE(LastRow().endsWith(U("Descendente com 4 termos.  ")));
    // A term count of 0 or beyond the points becomes the point count.
    form->nTer->SetMaxValue(0);
    form->nTer->SetValue(9);
    Calcula(2.5L, 3);
    EXPECT_EQ(form->nTer->Value(), 5);
}

TEST_F(GregoryTest, LeavingUOutsideTheTableResetsIt)
{
    Table(0, 4, 5, 0);
    form->yEnter();
    Ys(kSquares);
    Calcula(2);
    form->u->SetValue(5);
    // Setting the value in code does not move the focus, so the exit handler is called directly.
    // The table ends at x = 4, so 5 is refused and the field goes back to 0.
    form->uExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valor de x onde se vai interpolar(u) inválido digite novamente."));
    EXPECT_EQ(form->u->Value(), 0);
}

// The range fields are left unfilled, so completion fails. The calculation must stop before it
// adds a memo line, raises the counter or touches the caption.
TEST_F(GregoryTest, RefusedFourValuesLeaveNoLine)
{
    const int before = form->l->blockCount();
    Calcula(1);
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(form->l->blockCount(), before);
    EXPECT_EQ(form->NumeroCalculo, 0);
    EXPECT_EQ(form->interpolado->Caption(), U("Valor Interpolado:"));
}

class AscendenteTest : public InterpolationTest<TfrmAscendente> {
protected:
    const char* Item() const override { return "GregoryNewtonAscendente1"; }
};

// The series starts at x = 0 whatever the point. Two terms give 0 + 2,5 * 1 = 2,5, while five
// reproduce the cube both inside the table and outside it, at 6 and at -1.
TEST_F(AscendenteTest, ForwardFromTheFirstPointAlsoBeyondTheTable)
{
    Table(0, 4, 5, 0);
    form->yEnter();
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
        form->nter->SetValue(c.terms);
        SetField(form->u, c.u);
        form->Calculo->Click();
        EXPECT_EQ(form->interpolado->Caption(), U(c.caption));
    }
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Metodo->Caption(), U("Método: Gregory-Newton Ascendente."));
    EXPECT_EQ(CellString(form->d, 3, 1), "6");
    EXPECT_EQ(CellString(form->d, 3, 0), "        D3    ");
}

// A 0 is replaced by the point count on entry, while a count the user has chosen is kept. The
// range of the field is reset first so that it can hold the 0.
TEST_F(AscendenteTest, TermFieldTakesThePointCountOnlyFromZero)
{
    Table(0, 4, 5, 0);
    form->n->SetValue(5);
    form->nter->SetMinValue(0);
    form->nter->SetMaxValue(0);
    form->nter->SetValue(0);
    form->nterEnter();
    EXPECT_EQ(form->nter->Value(), 5);
    form->nter->SetValue(3);
    form->nterEnter();
    EXPECT_EQ(form->nter->Value(), 3);
}

class ExtrapolacaoTest : public InterpolationTest<TfrmExtrapolacao> {
protected:
    const char* Item() const override { return "ExtrapolaoporDiferenasFinitas1"; }
    void Prepare()
    {
        Table(0, 4, 5, 0);
        form->yEnter();
        Ys(kCubes);
    }
    // The base is a point number counted from 1, so base 5 is x = 4 in the prepared table.
    QString Calcula(Extended base, Extended terms, Extended x)
    {
        // Leaving the base field applies the base and term rules, which
        // widen the range of the term field before the terms are typed.
        form->pBase->SetValue(base);
        form->nterEnter(form->pBase);
        form->nter->SetValue(terms);
        SetField(form->u, x);
        form->Calculo->Click();
        return form->interpolado->Caption();
    }
    // Paints one cell into an image of its own and samples a pixel near the lower left corner,
    // away from the middle of the cell. The black fill keeps an unpainted cell from passing for a
    // coloured one, and header cells get the fixed state that the painting code expects for them.
    QRgb Background(int col, int row)
    {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        const bool fixed = col < form->d->FixedCols() || row < form->d->FixedRows();
        form->d->PaintCell(&p, col, row, QRect(0, 0, 60, 30), fixed ? gdFixed : TGridDrawState(0));
        p.end();
        return img.pixel(1, 28);
    }
};

TEST_F(ExtrapolacaoTest, BackwardSeriesFromTheChosenBase)
{
    Prepare();
    EXPECT_EQ(Calcula(5, 5, 5), U("Valor Exterpolado: 125"));
    EXPECT_EQ(form->lXbase->Caption(), U("X base=4"));
    EXPECT_EQ(form->Metodo->Caption(), U("Método: Gregory-Newton de Extrapolacao."));
    // From base 3, which is x = 2, the backward series is 8 + 0,5 * 7 + 0,375 * 6 = 13,75. With
    // two terms the last part is missing and 11,5 remains.
    EXPECT_EQ(Calcula(3, 3, 2.5L), U("Valor Exterpolado: 13,75"));
    EXPECT_EQ(Calcula(3, 2, 2.5L), U("Valor Exterpolado: 11,5"));
    EXPECT_EQ(Calcula(5, 5, -1), U("Valor Exterpolado: -1"));
    const QStringList ls = form->l->Text().split(QLatin1Char('\n'));
    EXPECT_TRUE(ls.back().endsWith(U("  Usando o método de Diferenças Finitas de Extrapolacao com 5 termos. ")));
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(ExtrapolacaoTest, BaseAndTermRules)
{
    Prepare();
    // A backward series from the third point has three points to draw on, so five terms are cut to
    // 3.
    form->pBase->SetValue(3);
    form->nter->SetValue(5);
    form->nterEnter(form->nter);
    EXPECT_EQ(form->nter->Value(), 3);
    EXPECT_EQ(form->lXbase->Caption(), U("X base=2"));

    form->pBase->SetMinValue(0);
    form->pBase->SetMaxValue(0);
    // A base of 0 stands for the last point, and the calculation writes the 5 back into the field.
    form->pBase->SetValue(0);
    SetField(form->u, 5);
    form->Calculo->Click();
    EXPECT_EQ(form->pBase->Value(), 5);
    EXPECT_EQ(form->lXbase->Caption(), U("X base=4"));
}

TEST_F(ExtrapolacaoTest, TheBaseRowIsMoneyGreen)
{
    Prepare();
    Calcula(5, 5, 5);
    // Grid row 5 belongs to base 5. The row above it must keep its normal colour, which shows that
    // the highlight follows the base.
    EXPECT_EQ(Background(2, 5), qRgb(192, 220, 192));
    EXPECT_NE(Background(2, 4), qRgb(192, 220, 192));
    EXPECT_NE(Background(0, 5), qRgb(192, 220, 192));  // fixed cells keep their face
}

// One point without a step: leaving the step for the next field divides by
// n - 1 = 0, and the box shows the fault's own Portuguese text, as the
// calculation does.
TEST_F(ExtrapolacaoTest, AFaultOnLeavingAFieldIsShownWithItsPortugueseText)
{
    // Real clicks and keys are used so that the focus moves and the exit handlers run as they do
    // for a user; the window has to be active for that.
    mainWindow->activateWindow();
    auto typeIn = [](TRxCalcEdit* f, const char* text) {
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
        // Home and then Shift+End select the old content, so the typed text replaces it instead of
        // being added to it.
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(f, QString::fromLatin1(text));
    };
    typeIn(form->xf, "1");
    typeIn(form->n, "1");
    typeIn(form->h, "0");
    QTest::keyClick(form->h, Qt::Key_Tab);
    const QString zero = U("Divisão por Zero.");
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{zero});
    dialogs->Clear();
    QTest::mouseClick(form->Calculo, Qt::LeftButton, {}, form->Calculo->rect().center());
    // An empty list would let the loop below pass without checking anything. The click may report
    // the fault more than once, and every text must be the Portuguese one.
    ASSERT_FALSE(dialogs->Exceptions().empty());
    for (const QString& t : dialogs->Exceptions()) EXPECT_EQ(t, zero);
}

}  // namespace
