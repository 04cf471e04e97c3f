// The numbers that the programming windows' methods and the integer-
// programming engine write into texts of their own (the trace, the dual
// page, the engine's result grid) follow the program's number format as it
// stands when the user clicks, like every number the windows show.
#include "ShellFixture.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <ostream>

namespace {

struct FormatCase {
    const char* item;    // menu item
    const char* button;  // the button that runs the method
    // Where the number stands: a line of the text page `Memo1`, or a cell
    // of a grid.
    const char* grid;  // null: the text page
    int col, row;
    const char* text;  // in fixed notation with three decimals
};

void PrintTo(const FormatCase& k, std::ostream* os) { *os << k.item; }

const FormatCase kCases[] = {
    {"ProgramaoInteiraAlgoritmodePlanodoCortedeGomory1", "BBCalcula", nullptr, 0, 0,
     " O valor da função objetiva = 12,000"},
    {"ProgramaoLinearInteiraAlgoritmodeBranchandbound1", "BBCalcula", nullptr, 0, 0,
     " O valor da função objetiva = 12,000"},
    {"ProgramaoQuadrticaMtodoSimplexdeWolfe1", "BBCalcula", nullptr, 0, 0, " O valor da função objetiva é 12,000"},
    {"ProgramaoDinmicaProblemadeKnapsack1", "BBCalcula", nullptr, 0, 0, " Valor da Função Objetivo= 217,000"},
    {"ProgramaoLinearAnlisedeSensitividadeRevisado1", "BBCalcula", nullptr, 0, 0, " 38,000 <= C(1) <= 110,000"},
    {"ProgramaoLinearMtodoSimplex1", "BBDual", "FODual", 3, 1, "-0,500"},
    {"ProgramaoInteiraBranchandBound1", "BBCalcula", "X", 1, 7, "2181,000"},
};

class WindowNumberFormatTest : public ShellTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WindowNumberFormatTest, NumbersFollowTheProgramsFormat)
{
    const FormatCase& k = GetParam();
    QWidget* window = OpenWindow<QWidget>(k.item);
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<TButton*>(QLatin1String(k.button));
    ASSERT_NE(button, nullptr);
    // Fixed notation with three decimals (the separators stay the default ones).
    ProgramFormatSettings() = NumberFormatSettings{true, 3, 19, 2};
    button->Click();
    QCoreApplication::processEvents();
    const QString text = QString::fromUtf8(k.text);
    if (k.grid) {
        auto* g = window->findChild<TStringGrid*>(QLatin1String(k.grid));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Cells(k.col, k.row), text);
    } else {
        auto* memo = window->findChild<TMemo*>(QStringLiteral("Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->Lines().contains(text)) << memo->Lines().join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowNumberFormatTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
