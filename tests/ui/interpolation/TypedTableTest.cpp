// The two-dimensional tables of 3.8, 3.9 and 3.10 typed as a user types
// them: the counts into their fields, then every cell of the table, the X
// values in row 0 and the Y values in column 0 included, clicked and typed
// key by key, the point into its fields; "&Calcula >>" computes from what
// was typed.
#include "../GridTyping.h"
#include "ShellFixture.h"
#include "methods/interpolation/XYTableWindow.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include <QMdiSubWindow>
#include <ostream>

namespace {

struct Typed {
    int col, row;
    const char* text;
};

struct TableCase {
    const char* item;
    int nx, ny;
    std::vector<Typed> cells;
    long double z;  // the value at (0,5; 0,5)
};

void PrintTo(const TableCase& k, std::ostream* os) { *os << k.item; }

const TableCase kCases[] = {
    // z = x + y on X = 0, 1 and Y = 0, 1.
    {"LagrangeBidimensional1", 2, 2,
     {{1, 0, "0"}, {2, 0, "1"}, {0, 1, "0"}, {0, 2, "1"}, {1, 1, "0"}, {2, 1, "1"}, {1, 2, "1"}, {2, 2, "2"}}, 1},
    // The same plane on X = 0, 1, 2 by cubic splines with their default
    // natural conditions.
    {"SplinesBidimensional1", 3, 2,
     {{1, 0, "0"}, {2, 0, "1"}, {3, 0, "2"}, {0, 1, "0"}, {0, 2, "1"},
      {1, 1, "0"}, {2, 1, "1"}, {3, 1, "2"}, {1, 2, "1"}, {2, 2, "2"}, {3, 2, "3"}}, 1},
    // z = 1 + 2 x + 3 y from three values (one cell left blank), with the
    // terms 1, X and Y the window ticks for three values.
    {"LagrangeBidimensionalDiretaMultivariada1", 2, 2,
     {{1, 0, "0"}, {2, 0, "1"}, {0, 1, "0"}, {0, 2, "1"}, {1, 1, "1"}, {2, 1, "3"}, {1, 2, "4"}}, 3.5L},
};

class TypedTableTest : public ShellTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TypedTableTest, ATableTypedIntoEveryCellIsComputed)
{
    using namespace gridtyping;
    const TableCase& k = GetParam();
    TDialogRecorderScope boxes;
    ASSERT_TRUE(mainWindow->FireItem(QLatin1String(k.item)));
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* w = qobject_cast<interpolation::XYTableWindow*>(sub->widget());
    ASSERT_NE(w, nullptr);
    TypeIntoField(w->nx, QString::number(k.nx));
    TypeIntoField(w->ny, QString::number(k.ny));
    for (const Typed& t : k.cells) TypeIntoCell(w->y, t.col, t.row, QString::fromLatin1(t.text));
    EXPECT_EQ(w->y->ColCount(), k.nx + 1);
    EXPECT_EQ(w->y->RowCount(), k.ny + 1);
    for (const Typed& t : k.cells) EXPECT_EQ(w->y->CellUtf8(t.col, t.row), t.text) << t.col << ", " << t.row;
    EXPECT_EQ(w->y->CellUtf8(0, 0), interpolation::XYTableWindow::kCaption);
    TypeIntoField(w->ux, QStringLiteral("0.5"));
    TypeIntoField(w->uy, QStringLiteral("0.5"));
    QTest::mouseClick(w->Calcula, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes->Records.empty()) << boxes->Records.front().text.toStdString();
    const QString caption = w->interpolado->Caption();
    const QString prefix = QString::fromUtf8("Valor interpolado: ");
    ASSERT_TRUE(caption.startsWith(prefix)) << caption.toStdString();
    Extended z = 0;
    ASSERT_TRUE(TryStrToFloat(caption.mid(prefix.size()).toStdString(), z)) << caption.toStdString();
    EXPECT_NEAR(static_cast<double>(z), static_cast<double>(k.z), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.item); });

} // namespace
