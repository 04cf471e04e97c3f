// The utility windows opened through the main window's menu, with the dialog
// recorder in place.
#pragma once
#include "ShellFixture.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QMdiSubWindow>
#include <QPointer>
#include <string>
#include <vector>

inline QString U(const char* s) { return QString::fromUtf8(s); }

class UtilityWindowTest : public ShellTest {
protected:
    static std::vector<std::string> Row(const TStringGrid* g, int r)
    {
        std::vector<std::string> v;
        for (int c = 0; c < g->ColCount(); ++c) v.push_back(g->CellUtf8(c, r));
        return v;
    }
    static std::vector<std::string> Column(const TStringGrid* g, int c)
    {
        std::vector<std::string> v;
        for (int r = 0; r < g->RowCount(); ++r) v.push_back(g->CellUtf8(c, r));
        return v;
    }
    std::vector<QString> Errors() { return dialogs->Exceptions(); }

    TDialogRecorderScope dialogs;
};

using Texts = std::vector<std::string>;
