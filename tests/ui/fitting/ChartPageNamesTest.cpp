// The labels of the chart pages of the polynomial, periodic and Chebyshev
// windows, opened from the menu, carry their own names: each stands in its
// group with its caption, and a saved workspace keeps a section for it.
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/Workspace.h"
#include <QMdiSubWindow>
#include <string>
#include <vector>

namespace {

// Opens four curve-fitting windows one after another and checks the labels of their chart pages
// against a table of name, group and caption. For each window the workspace is written out and
// parsed once, then every listed label is looked up both in the live window and in that parsed
// copy. A label thus has to be right on screen and also have its own saved section.
struct NamedLabel {
    const char* Name;
    const char* Group;
    const char* Caption;
};

struct ChartPageCase {
    const char* Item;
    std::vector<NamedLabel> Labels;
};

// Three windows share this layout and differ just in the name of the first label, which the caller
// passes in: "Label7" for one, "Label2" for the other two.
std::vector<NamedLabel> FittingPage(const char* limits)
{
    return {{limits, "GroupBox2", "Limites:"},     {"Label8", "GroupBox2", "Inferior:"},
            {"Label9", "GroupBox2", "Superior:"},  {"Label10", "GroupBox2", "Passo:"},
            {"Label11", "GroupBox2", "N.o Pontos:"}, {"Label12", "GroupBox3", "Limites:"},
            {"Label13", "GroupBox3", "Sup.:"},     {"Label14", "GroupBox3", "Infer.:"},
            {"Label15", "GroupBox3", "Fundo:"},    {"Ly", "GroupBox3", "Pontos:"},
            {"Label16", "GroupBox3", "Funções:"},  {"Label17", "GroupBox3", "Tamanho dos Pontos:"}};
}

class ChartPageNamesTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;
};

TEST_F(ChartPageNamesTest, TheChartPageLabelsCarryTheirNames)
{
    const std::vector<ChartPageCase> cases = {
        {"AjustePolinmial2", FittingPage("Label7")},
        {"AjustedeFunesPerodicascomSomadeSenoseCossenos1", FittingPage("Label2")},
        {"AjustedeFunesPeridicascomOpes1", FittingPage("Label2")},
        {"AproximaesdeFunesporPolinmiosdeChebyshev1",
         {{"Label4", "GroupBox1", "Limites:"},
          {"Label10", "GroupBox2", "Limites:"},
          {"Label13", "GroupBox2", "Fundo:"},
          {"Ly", "GroupBox2", "Aproximação:"},
          {"Label14", "GroupBox2", "Funções:"}}},
    };
    for (const ChartPageCase& c : cases) {
        SCOPED_TRACE(c.Item);
        // The window of the previous case must be gone before the next opens: the section names
        // built below start with "0.", the place of a lone window in the workspace.
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_TRUE(mainWindow->FireItem(QLatin1String(c.Item)));
        QCoreApplication::processEvents();
        auto* w = qobject_cast<MethodWindow*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(w, nullptr);
        const TIniIndex ini = ParseWorkspaceBytes(WorkspaceBytes(*mainWindow));
        for (const NamedLabel& l : c.Labels) {
            SCOPED_TRACE(l.Name);
            // The search covers the whole window, so a second label with the same name on another
            // page fails here as surely as a missing one.
            const QList<TLabel*> foundOnes = w->findChildren<TLabel*>(QLatin1String(l.Name));
            ASSERT_EQ(foundOnes.size(), 1);
            const TLabel* label = foundOnes.front();
            EXPECT_EQ(label->text(), QString::fromUtf8(l.Caption));
            ASSERT_NE(label->parentWidget(), nullptr);
            EXPECT_EQ(label->parentWidget()->objectName(), QLatin1String(l.Group));
            EXPECT_TRUE(w->ChartTab->isAncestorOf(label));
            // Sections are named by window index, window name and label name, so Label8 of a
            // window W is looked up as "0.W.Label8".
            const std::string section = "0." + w->objectName().toStdString() + "." + l.Name;
            EXPECT_TRUE(ini.ValueExists(section, "Caption")) << section;
        }
    }
}

}  // namespace
