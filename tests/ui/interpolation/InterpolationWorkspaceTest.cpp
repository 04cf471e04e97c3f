// Workspaces with the ticked grids of the spline and chosen-term windows and
// the normal-equation grids of the fitting windows, saved and reopened.
#include "WorkspaceFixture.h"
#include "methods/fitting/UAjusteMulI.h"
#include "methods/interpolation/ULagrangeBiMul.h"
#include "methods/interpolation/USplines.h"
#include "platform/ui/CellCheckBoxes.h"
#include <QMdiSubWindow>

namespace {

// Fills windows with ticks or computed normal equations, saves the workspace, closes everything,
// reopens the file and compares the new windows with what was noted before. OpenWindow starts a
// window from its menu item, RoundTrip does the saving and reopening, and Reopened finds the
// restored window by its type. Window pointers obtained before RoundTrip must not be used after
// it, because those windows have been deleted; expected values are therefore copied out first.
class InterpolationWorkspaceTest : public WorkspaceTest {
protected:
    template <class W>
    W* OpenWindow(const char* item)
    {
        if (!mainWindow->FireItem(QString::fromLatin1(item))) return nullptr;
        return qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    }
    template <class W>
    W* Reopened() const
    {
        for (QMdiSubWindow* s : ChildWindows())
            if (auto* w = qobject_cast<W*>(s->widget())) return w;
        return nullptr;
    }
    // Saves, closes every window and opens the file again.
    void RoundTrip(const char* name)
    {
        const QString path = PathIn(QString::fromLatin1(name));
        SaveTo(path);
        for (QMdiSubWindow* s : ChildWindows()) s->close();
        DeletePending();
        ASSERT_TRUE(ChildWindows().isEmpty());
        mainWindow->Abre(path + QStringLiteral(".qzt"));
        DeletePending();
        ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    }
};

TEST_F(InterpolationWorkspaceTest, SplineAndChosenTermTicksComeBack)
{
    auto* s = OpenWindow<TfrmSplines>("InterpolaoporSplines1");
    ASSERT_TRUE(s);
    s->SpinEdit1->SetValue(4);
    s->yEnter();
    const char* xs[] = {"0", "1", "2", "3"};
    const char* ys[] = {"1", "3", "2", "5"};
    for (int i = 1; i <= 4; ++i) {
        s->y->SetCells(i, 1, xs[i - 1]);
        s->y->SetCells(i, 2, ys[i - 1]);
    }
    // Four points make three intervals, with two rows of boxes. After these calls the ticks are at
    // (1, 1) and (3, 2), a pattern without symmetry that would reveal swapped rows or columns.
    CellCheckBoxes* c = s->Boxes();
    c->SetChecked(2, 1, false);
    c->SetChecked(2, 2, false);
    c->SetChecked(1, 1, true);
    c->SetChecked(3, 2, true);
    s->u->SetValue(1.5L);
    s->Calculo->Click();
    const QString value = s->interpolado->Caption();
    ASSERT_TRUE(value.startsWith(QStringLiteral("Valor interpolado: "))) << value.toStdString();

    auto* m = OpenWindow<TfrmLagrangeBiMul>("LagrangeBidimensionalDiretaMultivariada1");
    ASSERT_TRUE(m);
    m->nx->SetValue(2);
    m->ny->SetValue(2);
    m->yEnter();
    // The array is read row first while SetCells takes the column first. The values are 1 + 2x +
    // 3y + 4xy with x along the top, and the corner cell is skipped.
    const char* cells[3][3] = {{"", "0", "1"}, {"0", "1", "3"}, {"1", "4", "10"}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            if (r + col > 0) m->y->SetCells(col, r, cells[r][col]);
    m->zEnter();
    // All six boxes are set one way or the other, because entering the grid has already placed
    // ticks. Four terms match the four table values.
    for (int col = 1; col <= 6; ++col) m->Boxes()->SetChecked(col, 1, col == 1 || col == 2 || col == 3 || col == 5);
    m->ux->SetValue(0.5L);
    m->uy->SetValue(0.5L);
    m->Calculo->Click();
    ASSERT_EQ(m->interpolado->Caption(), QStringLiteral("Valor interpolado: 4,5"));

    RoundTrip("ticks");
    auto* s2 = Reopened<TfrmSplines>();
    auto* m2 = Reopened<TfrmLagrangeBiMul>();
    ASSERT_TRUE(s2 && m2);
    // The whole grid is compared, so a tick that appears where none was saved fails as well as a
    // lost one.
    for (int col = 1; col <= 3; ++col)
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(s2->Boxes()->Checked(col, r), (col == 1 && r == 1) || (col == 3 && r == 2)) << col << "," << r;
    // Calculating again shows that the restored table and ticks lead to the same value, not just
    // that the caption was saved.
    s2->Calculo->Click();
    EXPECT_EQ(s2->interpolado->Caption(), value);
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(m2->Boxes()->Checked(col, 1), col == 1 || col == 2 || col == 3 || col == 5) << col;
    m2->Calculo->Click();
    EXPECT_EQ(m2->interpolado->Caption(), QStringLiteral("Valor interpolado: 4,5"));
}

TEST_F(InterpolationWorkspaceTest, NormalEquationCellsComeBackUnchanged)
{
    auto* w = OpenWindow<TfrmAjusteMulI>("AjusteLinearMltiplocomTermoIndependente2");
    ASSERT_TRUE(w);
    w->dEnter();
    // One row for each variable and one column for each of the four observations, with the decimal
    // comma the grid expects.
    const char* rows[3][4] = {{"1", "2", "3", "4"}, {"0", "1", "0", "1"}, {"3", "4,5", "7", "8,5"}};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j) w->d->SetCells(j + 1, k + 1, rows[k][j]);
    w->calcula->Click();
    std::vector<QString> a, b;
    for (int s = 1; s <= 3; ++s) {
        b.push_back(w->B->Cells(1, s));
        for (int t = 1; t <= 3; ++t) a.push_back(w->A->Cells(t, s));
    }
    // Two sums are checked by hand before saving: 3 * 1 + 4,5 * 2 + 7 * 3 + 8,5 * 4 = 67 and 1 + 4
    // + 9 + 16 = 30. Index 4 is row 2, column 2, since the cells were collected row by row.
    ASSERT_EQ(b[1], QString::fromUtf8("\u00E5U C1|67"));
    ASSERT_EQ(a[4], QString::fromUtf8("\u00E5C1\u00AD2|30"));
    const QString line = w->Memo1->Text();

    RoundTrip("ajuste");
    auto* w2 = Reopened<TfrmAjusteMulI>();
    ASSERT_TRUE(w2);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(w2->B->Cells(1, s), b[static_cast<std::size_t>(s - 1)]);
        // The file format keeps no leading blanks ("  N  |4" comes back as
        // "N  |4"); the codes of the Symbol labels come back as they were.
        for (int t = 1; t <= 3; ++t) {
            // Row s and column t are at (s - 1) * 3 + t - 1 in the list, the order in which they
            // were collected.
            QString want = a[static_cast<std::size_t>((s - 1) * 3 + t - 1)];
            while (want.startsWith(QLatin1Char(' '))) want.remove(0, 1);
            EXPECT_EQ(w2->A->Cells(t, s), want) << s << "," << t;
        }
    }
    EXPECT_EQ(w2->Memo1->Text(), line);
}

}  // namespace
