// Every method window, reopened from a file that gives its numeric fields
// counts (one field at a time, and all at once), and then worked in as a
// user does (the focus taken by each field and grid in turn): none of its
// grids holds more cells than the workspace check counts for it, or than
// the window made itself when it was opened. A field that lays out a grid
// without being counted fails here.
#include "ShellFixture.h"
#include "platform/IniText.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/FieldGrids.h"
#include "shell/MainMenuItems.h"
#include "shell/Workspace.h"
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Values = std::map<std::string, Extended>;

std::vector<const MainMenuItem*> MethodItems()
{
    std::vector<const MainMenuItem*> r;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && *item.WindowClass) r.push_back(&item);
    return r;
}

std::map<std::string, long long> GridCells(QWidget* w)
{
    std::map<std::string, long long> r;
    for (TStringGrid* g : w->findChildren<TStringGrid*>())
        if (!g->objectName().isEmpty())
            r[g->objectName().toStdString()] = static_cast<long long>(g->ColCount()) * g->RowCount();
    return r;
}

class FieldGridsTest : public RecordedDialogsTest, public ::testing::WithParamInterface<const MainMenuItem*> {
protected:
    QWidget* Active() const
    {
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Reopens the window from a file that gives its fields these values,
    // then takes the focus into each field and grid in component order.
    QWidget* ReopenWith(const Values& values)
    {
        const MainMenuItem& item = *GetParam();
        TIniText ini;
        ini.WriteString("FrmPrincipal", "Tela_1_Proprietario", "FrmPrincipal");
        ini.WriteString("FrmPrincipal", "Tela_1_Menu", item.Name);
        ini.WriteString("FrmPrincipal", "Tela_1_Formulario", item.FormName);
        ini.WriteString("FrmPrincipal", "Tela_1_Numero", "0");
        ini.WriteString("FrmPrincipal", "Numero_Telas", "1");
        for (const auto& [field, v] : values)
            ini.WriteFloat(std::string("0.") + item.FormName + "." + field, "Value", v);
        OpenWorkspaceBytes(*mainWindow, CompressBytes(Utf8ToWin1252(ini.ToText())));
        QCoreApplication::processEvents();
        DeletePending();
        QWidget* w = Active();
        if (!w) return nullptr;
        std::vector<QPointer<QWidget>> targets;
        for (QObject* c : Components(w))
            if (qobject_cast<TRxCalcEdit*>(c) || qobject_cast<TStringGrid*>(c)) targets.push_back(qobject_cast<QWidget*>(c));
        for (const QPointer<QWidget>& a : targets) {
            if (!a || !a->isEnabled()) continue;
            a->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return Active();
    }

    // What the check counts for the window's grids at those values.
    std::map<std::string, Extended> Counted(const Values& values) const
    {
        std::map<std::string, Extended> r;
        const FieldValue value = [&](const char* field, Extended def) {
            const auto it = values.find(field);
            return it == values.end() ? def : it->second;
        };
        for (const FieldGrid& g : FieldSizedGrids(GetParam()->WindowClass, value))
            r[g.grid] = std::max(r[g.grid], g.cells);
        return r;
    }
};

TEST_P(FieldGridsTest, NoGridHoldsMoreThanItsFieldsAreCountedFor)
{
    const MainMenuItem& item = *GetParam();
    if (!WindowFactoryOf(QLatin1String(item.WindowClass))) GTEST_SKIP() << "not built";
    ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name)));
    QWidget* w = Active();
    ASSERT_TRUE(w);
    const std::map<std::string, long long> initial = GridCells(w);
    std::vector<std::string> fields;
    for (QObject* c : Components(w))
        if (qobject_cast<TRxCalcEdit*>(c) && !c->objectName().isEmpty()) fields.push_back(c->objectName().toStdString());

    // Each field alone, then all at once, each another count.
    std::vector<Values> trials;
    for (const std::string& c : fields) trials.push_back({{c, 47}});
    // Counts the four-value rule makes of a first and last abscissa and a
    // step.
    const auto has = [&](const char* c) { return std::find(fields.begin(), fields.end(), c) != fields.end(); };
    for (const auto& [i, f, h] : {std::tuple<const char*, const char*, const char*>{"xi", "xf", "h"},
                                  {"xi", "xf", "hx"}, {"yi", "yf", "hy"}, {"zi", "zf", "hz"}})
        if (has(i) && has(f) && has(h)) trials.push_back({{i, 0}, {f, 46}, {h, 1}});
    for (int base : {37, 61}) {
        Values all;
        for (size_t i = 0; i < fields.size(); ++i) all[fields[i]] = base + Extended(i);
        trials.push_back(all);
    }
    std::string faults;
    for (const Values& trial : trials) {
        QWidget* j = ReopenWith(trial);
        if (!j) {
            faults += "not reopened\n";
            continue;
        }
        const std::map<std::string, Extended> counted = Counted(trial);
        for (const auto& [grid, cells] : GridCells(j)) {
            const auto c = counted.find(grid);
            const auto i = initial.find(grid);
            const Extended bound =
                std::max(c == counted.end() ? 0 : c->second, Extended(i == initial.end() ? 0 : i->second));
            if (Extended(cells) > bound) {
                faults += grid + " holds " + std::to_string(cells) + " cells, counted "
                          + std::to_string(static_cast<long long>(bound)) + " with";
                for (const auto& [field, v] : trial) faults += " " + field + "=" + std::to_string(static_cast<long long>(v));
                faults += "\n";
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << item.Name << "\n" << faults;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FieldGridsTest, ::testing::ValuesIn(MethodItems()),
                         [](const ::testing::TestParamInfo<const MainMenuItem*>& i) {
                             return std::string(i.param->Name);
                         });

} // namespace
