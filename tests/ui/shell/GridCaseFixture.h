// Tests over one cell of a window's grid, one test per case of a table: the
// case names the window by its menu item (`item`) and the grid by its object
// name (`grid`); the window is opened alone from the main menu and the test
// is named by the grid and the case's place in the table.
#pragma once
#include "ShellFixture.h"
#include "platform/ui/StringGrid.h"
#include <string>

template <class Case>
class GridCaseTest : public ShellTest, public ::testing::WithParamInterface<Case> {
protected:
    // Closes every window, opens the case's window and returns its grid;
    // null (with the failure recorded) when either is missing. The window
    // stays in `window`.
    TStringGrid* OpenCaseGrid()
    {
        const Case& k = this->GetParam();
        window = OpenWindow<QWidget>(k.item);
        if (!window) return nullptr;
        auto* g = window->template findChild<TStringGrid*>(QLatin1String(k.grid));
        EXPECT_NE(g, nullptr) << k.item << " " << k.grid;
        return g;
    }

    QWidget* window = nullptr;
};

template <class Case>
std::string GridCaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.grid) + "_" + std::to_string(info.index);
}
