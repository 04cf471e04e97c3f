// The utility windows opened through the main window's menu, with the dialog
// recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "platform/ui/CalcEdit.h"
#include <string>
#include <vector>

class UtilityWindowTest : public RecordedDialogsTest {
protected:
    static std::vector<std::string> Row(const TStringGrid* g, int r) { return RowTexts(g, r); }
    static std::vector<std::string> Column(const TStringGrid* g, int c) { return ColumnTexts(g, c); }
    std::vector<QString> Errors() { return Exceptions(); }
};

using Texts = std::vector<std::string>;
