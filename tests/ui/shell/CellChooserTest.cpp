// The choosers that open over sign and type cells of the programming
// windows: a click into the cell shows the chooser there with the cell's
// item; the item picked with the mouse (the list opened by a click, the item
// clicked) or with the keyboard (the list opened with Alt+Down, the arrows,
// Enter) is the one the cell keeps, the chooser hides and the grid has the
// focus again.
#include "../GridTyping.h"
#include "GridCaseFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include <ostream>

namespace {

struct ChooserCase {
    const char* item;     // menu item
    const char* grid;
    int col, row;
    const char* chooser;
    // The cell's text for each item of the chooser, in its order.
    std::vector<const char*> texts;
};

void PrintTo(const ChooserCase& k, std::ostream* os) { *os << k.item << " " << k.grid << " " << k.chooser; }

const std::vector<const char*> kSigns = {"£", "³", "="};
const std::vector<const char*> kTypes = {"Inteira", "Real"};

const ChooserCase kCases[] = {
    {"ProgramaoLinearMtodoSimplex1", "S", 1, 2, "ComboBox1", kSigns},
    {"ProgramaoLinearMtodoSimplexcomAnalisedeSensitividade1", "S", 1, 1, "ComboBox1", kSigns},
    {"ProgramaoLinearAnlisedeSensitividadeRevisado1", "S", 1, 3, "ComboBox1", kSigns},
    {"ProgramaoBinria1", "S", 1, 1, "ComboBox1", kSigns},
    {"ProgramaoDinmicaProblemadeKnapsack1", "S", 1, 1, "ComboBox1", {"£", "³"}},
    {"ProgramaoInteiraAlgoritmodePlanodoCortedeGomory1", "S", 1, 2, "ComboBox1", kSigns},
    {"ProgramaoLinearInteiraAlgoritmodeBranchandbound1", "S", 1, 1, "ComboBox1", kSigns},
    {"ProgramaoLinearInteiraAlgoritmodeBranchandbound1", "FO", 2, 2, "ComboBox2", kTypes},
    {"ProgramaoQuadrticaMtodoSimplexdeWolfe1", "S", 1, 1, "ComboBox1", kSigns},
    {"ProgramaoInteiraBranchandBound1", "S", 1, 4, "ComboBox1", kSigns},
    {"ProgramaoInteiraBranchandBound1", "FO", 3, 2, "ComboBox2", kTypes},
};

class CellChooserTest : public GridCaseTest<ChooserCase> {};

TEST_P(CellChooserTest, TheCellKeepsTheItemPicked)
{
    const ChooserCase& k = GetParam();
    TStringGrid* g = OpenCaseGrid();
    ASSERT_NE(g, nullptr);
    auto* box = window->findChild<TComboBox*>(QLatin1String(k.chooser));
    ASSERT_NE(box, nullptr);
    const int n = static_cast<int>(k.texts.size());
    ASSERT_EQ(box->count(), n);
    auto indexOf = [&](const QString& cell) {
        for (int i = 0; i < n; ++i)
            if (cell.trimmed() == U(k.texts[static_cast<size_t>(i)])) return i;
        return -1;
    };

    gridtyping::ClickCell(g, k.col, k.row);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->geometry().intersects(QRect(g->mapTo(box->parentWidget(), g->CellRect(k.col, k.row).topLeft()),
                                                 g->CellRect(k.col, k.row).size())));
    const int first = indexOf(g->Cells(k.col, k.row));
    ASSERT_GE(first, 0) << g->Cells(k.col, k.row).toStdString();
    EXPECT_EQ(box->currentIndex(), first);

    const int byMouse = (first + 1) % n;
    gridtyping::PickWithMouse(box, byMouse);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.texts[static_cast<size_t>(byMouse)]));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(g->hasFocus());

    gridtyping::ClickCell(g, k.col, k.row);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentIndex(), byMouse);
    const int byKeys = (byMouse + 1) % n;
    gridtyping::PickWithKeys(box, byKeys);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.texts[static_cast<size_t>(byKeys)]));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(g->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Windows, CellChooserTest, ::testing::ValuesIn(kCases), GridCaseName<ChooserCase>);

} // namespace
