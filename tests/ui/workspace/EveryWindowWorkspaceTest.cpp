// Every method window from the menu, run once, saved in a workspace and
// reopened from it: each control comes back as it was, each under its own
// name, allowing only what the file format drops (blanks around texts, the
// digits of a value past the fifteenth, a text past a line break, the page
// that was in view, only also the rows in view of a grid whose painter widens
// its columns) and what its reading order gives (an editable box with no
// item chosen comes back empty). The reopened window then runs as the saved
// one ran again: the same messages.
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "platform/IniText.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include "shell/Workspace.h"
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

namespace {

// What the writer writes of one control, as a reader of the file takes it
// back (blanks around values trimmed, a value cut at a line break), whether
// it is shown on its page, and a grid's column widths apart.
struct ControlState {
    std::string name;
    std::string iniText;
    std::map<std::string, int> widths;
};

// A grid's column widths from its section: the painter widens a column to
// the texts it draws, only a reopened grid, scrolled elsewhere, may have
// widened one further.
std::map<std::string, int> Widths(std::string& iniText)
{
    std::map<std::string, int> r;
    std::string rest;
    size_t i = 0;
    while (i < iniText.size()) {
        const size_t tail = iniText.find('\n', i);
        const std::string line = iniText.substr(i, tail == std::string::npos ? std::string::npos : tail - i + 1);
        i = tail == std::string::npos ? iniText.size() : tail + 1;
        if (line.rfind("ColWidths[", 0) == 0) {
            const size_t same = line.find('=');
            r[line.substr(0, same)] = std::stoi(line.substr(same + 1));
        } else {
            rest += line;
        }
    }
    iniText = rest;
    return r;
}

std::vector<ControlState> ControlStates(QWidget* window)
{
    // Painted once, as a user sees it: controls that the painting of a grid
    // places (the boxes of check-box cells) take their places.
    window->grab();
    std::vector<ControlState> r;
    for (QObject* c : Components(window)) {
        if (c->objectName().trimmed().isEmpty()) continue;
        TIniText ini;
        int unnamed = 0;
        GravaComponente(ini, c, "S", window->objectName(), unnamed);
        std::string iniText = TIniText::Parse(ini.ToText()).ToText();
        // An editable box with no item chosen: the file's item index, read
        // after its text, empties it (a chooser sets both whenever it shows).
        if (auto* box = qobject_cast<TComboBox*>(c); box && box->isEditable() && box->ItemIndex() < 0) {
            const size_t t = iniText.find("\nText=");
            if (t != std::string::npos) iniText.erase(t + 1, iniText.find('\n', t + 1) - t);
        }
        // Shown on its page: the page in view is not kept.
        if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<TTabSheet*>(w)) {
            QWidget* page = window;
            for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (qobject_cast<TTabSheet*>(p)) {
                    page = p;
                    break;
                }
            iniText += std::string("shown=") + (w->isVisibleTo(page) ? "1" : "0") + "\n";
        }
        std::map<std::string, int> widths = Widths(iniText);
        r.push_back({c->objectName().toStdString(), iniText, std::move(widths)});
    }
    return r;
}

// The names that two controls of one window share (the file holds one
// section for both), ignoring letter case as the file's section names do.
std::vector<std::string> RepeatedNames(QWidget* window)
{
    std::map<std::string, int> seen;
    std::vector<std::string> r;
    for (QObject* c : Components(window)) {
        const QString n = c->objectName().trimmed();
        if (n.isEmpty()) continue;
        if (++seen[n.toLower().toStdString()] == 2) r.push_back(n.toStdString());
    }
    return r;
}

// The run buttons of the first page: the calculate button of the window
// and any other enabled button there that is not a close, new, help, file or
// colour button.
std::vector<QPointer<QAbstractButton>> CalculateButtons(MethodWindow* w)
{
    std::vector<QPointer<QAbstractButton>> r;
    if (w->Calcula) r.push_back(w->Calcula);
    for (QAbstractButton* b : w->MainTab->findChildren<QAbstractButton*>()) {
        if (b == w->Calcula || !qobject_cast<TBitBtn*>(b) || qobject_cast<TColorButton*>(b)) continue;
        const QString n = b->objectName();
        bool excluded = false;
        for (const char* x : {"Sair", "Novo", "nova", "sair", "Grafico", "Ajuda", "Help", "Abre", "Salva", "Grava",
                              "Carrega", "Limpa", "Copia", "Fecha", "BBOrigem", "Reiniciar"})
            if (n.contains(QLatin1String(x), Qt::CaseInsensitive)) excluded = true;
        if (!excluded) r.push_back(b);
    }
    return r;
}

class EveryWindowWorkspaceTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;

    // Presses the buttons once each; a run still going after a while is
    // stopped with "Sa&ir". Returns the texts of the boxes shown.
    std::vector<QString> RunEveryButton(MethodWindow* w)
    {
        dialogs->Clear();
        for (const QPointer<QAbstractButton>& b : CalculateButtons(w)) {
            if (!b || !b->isEnabled() || !b->isVisibleTo(w) || w->Calculating()) continue;
            QElapsedTimer clock;
            clock.start();
            QTimer watcher;
            watcher.setInterval(50);
            QPointer<MethodWindow> window(w);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (window && window->Calculating() && clock.elapsed() > 500 && window->Sair) window->Sair->click();
            });
            watcher.start();
            b->click();
            watcher.stop();
            QCoreApplication::processEvents();
        }
        // A message quoting a text shows the blanks around it, which the file
        // does not keep: the texts are compared without blanks.
        std::vector<QString> r;
        for (const TRecordingDialogSink::Record& x : dialogs->Records) r.push_back(QString(x.text).remove(QLatin1Char(' ')));
        return r;
    }
};

TEST_F(EveryWindowWorkspaceTest, EveryWindowComesBackAsItWasSavedAndRunsAlike)
{
    std::string misses;
    int windows = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass || !WindowFactoryOf(QLatin1String(item.WindowClass)))
            continue;
        const std::string itemName = item.Name;
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        if (!mainWindow->FireItem(QLatin1String(item.Name))) {
            misses += itemName + ": does not open\n";
            continue;
        }
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
        if (!w) continue;
        ++windows;
        for (const std::string& n : RepeatedNames(w)) misses += itemName + ": two controls named " + n + "\n";
        RunEveryButton(w);
        const std::vector<ControlState> before = ControlStates(w);
        const std::string bytes = WorkspaceBytes(*mainWindow);
        // The saved window runs again: what it shows then, the reopened one
        // must show too.
        const std::vector<QString> again = RunEveryButton(w);
        const QPointer<MethodWindow> save(w);
        dialogs->Clear();
        OpenWorkspaceBytes(*mainWindow, bytes);
        QCoreApplication::processEvents();
        DeletePending();
        for (const TRecordingDialogSink::Record& x : dialogs->Records)
            misses += itemName + ": a box on reopening: " + x.text.toStdString() + "\n";
        QMdiSubWindow* sub2 = mainWindow->ClientArea()->activeSubWindow();
        auto* w2 = sub2 ? qobject_cast<MethodWindow*>(sub2->widget()) : nullptr;
        if (!w2 || (save && w2 == save)) {
            misses += itemName + ": not reopened\n";
            continue;
        }
        const std::vector<ControlState> after = ControlStates(w2);
        if (after.size() != before.size()) misses += itemName + ": another number of controls\n";
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            if (before[i].name != after[i].name) {
                misses += itemName + ": control " + std::to_string(i) + " is " + after[i].name + ", was "
                          + before[i].name + "\n";
                break;
            }
            if (before[i].iniText != after[i].iniText)
                misses += itemName + ": " + before[i].name + " saved as\n" + before[i].iniText + "  reopened as\n"
                          + after[i].iniText;
            for (const auto& [key1, width] : before[i].widths) {
                const auto another = after[i].widths.find(key1);
                if (another == after[i].widths.end() || another->second < width)
                    misses += itemName + ": " + before[i].name + " " + key1 + " was " + std::to_string(width)
                              + ", reopened " + (another == after[i].widths.end() ? std::string("none") : std::to_string(another->second)) + "\n";
            }
        }
        const std::vector<QString> reopened = RunEveryButton(w2);
        if (reopened != again) {
            misses += itemName + ": the reopened window runs otherwise:\n";
            for (const QString& t : again) misses += "    saved:    " + t.toStdString() + "\n";
            for (const QString& t : reopened) misses += "    reopened: " + t.toStdString() + "\n";
        }
    }
    EXPECT_GE(windows, 100);
    EXPECT_TRUE(misses.empty()) << misses;
}

}  // namespace
