// Menu 6.9 and 6.10 from the menu: the default transforms and their inverses,
// the matrix grid, the one-point transform, the refusals, the cells that
// become "0", and stopping a large two-dimensional transform.
#include "EquationFixture.h"
#include "methods/equations/UTransfFourier.h"
#include "methods/equations/UTransfFourier2D.h"
#include "numeric/TableSink.h"

using namespace eqtest;

namespace {

const char* const kFourier = "ransformadaDiscretadeFourier1";
const char* const kFourier2D = "ransformadaDiscretadeFourierBiDimensional1";

// A complex number takes two neighbouring cells, the real part in colRe and the imaginary part in
// the column after it.
void ExpectComplex(const TStringGrid* g, int colRe, int row, Extended re, Extended im, Extended tol)
{
    EXPECT_TRUE(Near(CellNumber(g, colRe, row), re, tol)) << g->objectName().toStdString() << " row " << row;
    EXPECT_TRUE(Near(CellNumber(g, colRe + 1, row), im, tol)) << g->objectName().toStdString() << " row " << row;
}

}  // namespace

class FourierTest : public EquationWindowTest {};

TEST_F(FourierTest, DefaultDirectTransformAndItsInverse)
{
    auto* w = OpenWindow<TfrmTransfFourier>(kFourier);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().endsWith(U(")Transformada Discreta de Fourier")));
    EXPECT_EQ(w->y->Cells(1, 4), QStringLiteral("8"));
    EXPECT_TRUE(w->y->HasOption(goEditing));
    EXPECT_FALSE(w->c->HasOption(goEditing));
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // The direct transform divides by n. The inputs 2, 4, 6, 8 give 20 / 4 = 5 first, then (2 - 4i
    // - 6 + 8i) / 4 = -1 + i.
    const Extended c[4][2] = {{5, 0}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (int j = 0; j < 4; ++j) ExpectComplex(w->c, 1, j + 1, c[j][0], c[j][1], 1e-17L);
    // The matrix shown is the one the run multiplies by, so its entries carry the factor 1/4. The
    // cell texts use a decimal comma.
    EXPECT_EQ(w->fo->Cells(1, 1), U("0,25 +0 * i"));
    EXPECT_EQ(w->fo->Cells(0, 0), U("Matriz [F^(-1)]:"));
    EXPECT_EQ(w->fo->Cells(2, 0), U("Coluna: 2"));
    EXPECT_EQ(w->fo->Cells(0, 3), U("Linha: 3"));
    EXPECT_EQ(w->lMatriz->Caption(), U("Matriz Inversa de Fourier:"));
    // This entry is -i / 4. Only its imaginary part is matched, since the real part is zero in
    // exact arithmetic but may print as a rounding residue.
    EXPECT_TRUE(w->fo->Cells(2, 2).contains(U("  -0,25 * i"))) << w->fo->Cells(2, 2).toStdString();

    // The inverse of C gives back 2, 4, 6, 8 with the unscaled powers of i.
    w->RG1->SetItemIndex(1);
    // Leaving n applies the new direction: it swaps which grid can be edited and renames the
    // matrix. The coefficients in c stay and become the input.
    w->nExit();
    EXPECT_FALSE(w->y->HasOption(goEditing));
    EXPECT_TRUE(w->c->HasOption(goEditing));
    EXPECT_EQ(w->fo->Cells(0, 0), U("Matriz [F]:"));
    EXPECT_EQ(w->lMatriz->Caption(), U("Matriz de Fourier:"));
    // Emptied so that the values checked below can only come from the inverse, not from the input
    // typed for the direct run.
    for (int j = 1; j <= 4; ++j) w->y->SetCells(1, j, "");
    w->Calcula->Click();
    for (int j = 0; j < 4; ++j) ExpectComplex(w->y, 1, j + 1, 2 * (j + 1), 0, 1e-17L);
    EXPECT_EQ(w->fo->Cells(1, 1), U("1 +0 * i"));
    EXPECT_TRUE(w->fo->Cells(3, 2).endsWith(U(" * i")));
    ExpectIdle();
}

TEST_F(FourierTest, OnePointBadCellsAndRefusals)
{
    auto* w = OpenWindow<TfrmTransfFourier>(kFourier);
    ASSERT_NE(w, nullptr);
    // n = 1: the output is the input, the matrix the single entry 1.
    w->n->SetValue(1);
    w->nExit();
    // One heading row and one point. The matrix grid likewise has a heading column besides its n
    // columns.
    EXPECT_EQ(w->y->RowCount(), 2);
    EXPECT_EQ(w->fo->ColCount(), 2);
    w->y->SetCells(1, 1, "3,5");
    w->y->SetCells(2, 1, "-2");
    w->Calcula->Click();
    EXPECT_EQ(w->c->Cells(1, 1), U("3,5"));
    EXPECT_EQ(w->c->Cells(2, 1), U("-2"));
    EXPECT_EQ(w->fo->Cells(1, 1), U("1 +0 * i"));

    // Empty and non-numeric input cells become "0" before the transform.
    w->n->SetValue(3);
    w->nExit();
    w->y->SetCells(1, 2, "");
    w->y->SetCells(2, 2, "abc");
    w->y->SetCells(1, 3, "1");
    w->y->SetCells(2, 3, "");
    w->Calcula->Click();
    EXPECT_EQ(w->y->Cells(1, 2), U("0"));
    EXPECT_EQ(w->y->Cells(2, 2), U("0"));
    EXPECT_EQ(w->y->Cells(2, 3), U("0"));
    // Row 1 kept 3,5 and -2 through the resize, row 2 counts as zero and row 3 adds 1. The first
    // coefficient is the sum over n: (3.5 + 1) / 3 and -2 / 3.
    ExpectComplex(w->c, 1, 1, 4.5L / 3, -2.0L / 3, 1e-17L);

    // Leaving n below 1: the message, the grids keep their size.
    for (Extended v : {0.0L, -2.0L}) {
        dialogs->Clear();
        w->n->SetValue(v);
        w->nExit();
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0], U("Número de Pontos deve ser maior ou igual a 1."));
        // Still the heading and the three points of the last accepted n.
        EXPECT_EQ(w->y->RowCount(), 4);
        EXPECT_EQ(w->fo->RowCount(), 4);
    }
    // n = 0 computes and writes nothing; a negative n is out of range.
    const QString before = w->c->Cells(1, 1);
    dialogs->Clear();
    w->n->SetValue(0);
    // Clicked without nExit, so it is the run itself that meets the bad n here, not the check made
    // on leaving the field.
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->c->Cells(1, 1), before);
    w->n->SetValue(-3);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Número Inteiro fora da Faixa."));
    // A matrix grid beyond the cell limit is refused before anything is sized.
    for (Extended v : {3162.0L, 1e12L}) {
        dialogs->Clear();
        w->n->SetValue(v);
        w->nExit();
        w->Calcula->Click();
        // One message comes from leaving n and one from the run, which checks the size again for
        // itself.
        ASSERT_EQ(dialogs->Messages().size(), 2u);
        EXPECT_EQ(dialogs->Messages()[0], U(kTableCapMessage));
        EXPECT_EQ(w->fo->RowCount(), 4);
    }
    EXPECT_TRUE(w->Calcula->isEnabled());
    ExpectIdle();
}

TEST_F(FourierTest, TwoDimensionalDefaultInverseAndOneColumn)
{
    auto* w = OpenWindow<TfrmTransfFourier2D>(kFourier2D);
    ASSERT_NE(w, nullptr);
    // Two heading rows above the 4 lines, and one heading column before 2 columns of two cells
    // each. Line i and column k, counted from 0, start at row i + 2 and cell column 2 * k + 1.
    EXPECT_EQ(w->y->RowCount(), 6);
    EXPECT_EQ(w->y->ColCount(), 5);
    EXPECT_EQ(w->y->Cells(0, 0), U("Pontos:"));
    EXPECT_EQ(w->y->Cells(0, 1), U("Partes:"));
    EXPECT_EQ(w->y->Cells(3, 0), U("Coluna:2 "));
    EXPECT_EQ(w->y->Cells(4, 1), U("Imag.(i):"));
    EXPECT_EQ(w->y->Cells(0, 5), U("Linha:4 )"));
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // Unlike the one-dimensional window, the direct transform here is not scaled: both columns
    // hold 2, 4, 6, 8, so the first coefficient is 2 * 20 = 40. Equal columns cancel in the second
    // column of the result.
    const Extended col1[4][2] = {{40, 0}, {-8, 8}, {-8, 0}, {-8, -8}};
    for (int i = 0; i < 4; ++i) {
        ExpectComplex(w->c, 1, i + 2, col1[i][0], col1[i][1], 1e-16L);
        ExpectComplex(w->c, 3, i + 2, 0, 0, 1e-16L);
    }
    // The inverse gives back the input.
    w->RG1->SetItemIndex(1);
    w->nlExit();
    EXPECT_TRUE(w->c->HasOption(goEditing));
    EXPECT_FALSE(w->y->HasOption(goEditing));
    // As in the one-dimensional test, the old input is cleared first. Getting it back unscaled
    // means that the division by 4 * 2 = 8 belongs to the inverse.
    for (int i = 2; i <= 5; ++i)
        for (int col = 1; col <= 4; ++col) w->y->SetCells(col, i, "");
    w->Calcula->Click();
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k) ExpectComplex(w->y, 2 * k + 1, i + 2, 2 * (i + 1), 0, 1e-17L);

    // One column: nl times the one-dimensional transform.
    w->RG1->SetItemIndex(0);
    w->nc->SetValue(1);
    w->nlExit();
    EXPECT_EQ(w->y->ColCount(), 3);
    w->Calcula->Click();
    // The input is the 2, 4, 6, 8 that the inverse has just restored. The one-dimensional result
    // 5, -1 + i, -1, -1 - i was divided by 4, so each value here is four times as large.
    const Extended ones[4][2] = {{20, 0}, {-4, 4}, {-4, 0}, {-4, -4}};
    for (int i = 0; i < 4; ++i) ExpectComplex(w->c, 1, i + 2, ones[i][0], ones[i][1], 1e-16L);
    ExpectIdle();
}

TEST_F(FourierTest, TwoDimensionalRefusalsInTheirOrder)
{
    auto* w = OpenWindow<TfrmTransfFourier2D>(kFourier2D);
    ASSERT_NE(w, nullptr);
    struct Case {
        Extended nl, nc;
        // Lines are checked before columns, so 0 and 0 gives only the message about lines. The
        // last pair passes both checks and fails on size, at 5002 rows by 10001 columns.
        const char* message;
    } cases[] = {{0, 0, "Número de Linhas deve ser maior ou igual a 1."},
                 {-1, 3, "Número de Linhas deve ser maior ou igual a 1."},
                 {3, 0, "Número de Colunas deve ser maior ou igual a 1."},
                 {5000, 5000, kTableCapMessage}};
    for (const Case& c : cases) {
        dialogs->Clear();
        w->nl->SetValue(c.nl);
        w->nc->SetValue(c.nc);
        w->nlExit();
        ASSERT_EQ(dialogs->Messages().size(), 1u) << c.message;
        EXPECT_EQ(dialogs->Messages()[0], U(c.message));
        // Every refusal must leave the default 4 by 2 layout untouched.
        EXPECT_EQ(w->y->RowCount(), 6);
        EXPECT_EQ(w->y->ColCount(), 5);
    }
    dialogs->Clear();
    w->nl->SetValue(-2);
    w->nc->SetValue(2);
    // A width that differs from the default shows how far the run gets: the columns are back at
    // their default width even though the negative count then ends it with an exception.
    w->y->SetColWidths(2, 300);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Número Inteiro fora da Faixa."));
    EXPECT_EQ(w->y->ColWidths(2), w->y->DefaultColWidth());
    EXPECT_TRUE(w->Calcula->isEnabled());
    ExpectIdle();
}

TEST_F(FourierTest, SairStopsALargeTwoDimensionalTransform)
{
    auto* w = OpenWindow<TfrmTransfFourier2D>(kFourier2D);
    ASSERT_NE(w, nullptr);
    w->nl->SetValue(60);
    w->nc->SetValue(60);
    w->nlExit();
    // Row 2 is the first line below the two heading rows, so this is the first result cell.
    const QString before = w->c->Cells(1, 2);
    long long stopped = -1;
    w->OnPump = [&](long long doneCount) {
        // The test on stopped allows a single click. Another one after the run has ended would
        // close the window.
        if (stopped < 0 && doneCount >= 10) {
            stopped = doneCount;
            w->Sair->Click();
        }
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    // Exactly 10 means that the pump was called at that count and not first at a later one.
    EXPECT_EQ(stopped, 10);
    // A stopped transform leaves the earlier result in place and shows no dialog.
    EXPECT_EQ(w->c->Cells(1, 2), before);
    EXPECT_TRUE(dialogs->Records.empty());
    ExpectIdle();
    // The callback refers to locals of this test, so it is removed before the second click, which
    // closes the idle window.
    w->OnPump = nullptr;
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}
