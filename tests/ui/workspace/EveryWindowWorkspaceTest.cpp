// Every method window from the menu, run once, saved in a workspace and
// reopened from it: each control comes back as it was, each under its own
// name, allowing only what the file format drops (blanks around texts, the
// digits of a value past the fifteenth, a text past a line break, the page
// that was in view, so also the rows in view of a grid whose painter widens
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
    std::string nome;
    std::string texto;
    std::map<std::string, int> larguras;
};

// A grid's column widths from its section: the painter widens a column to
// the texts it draws, so a reopened grid, scrolled elsewhere, may have
// widened one further.
std::map<std::string, int> Larguras(std::string& texto)
{
    std::map<std::string, int> r;
    std::string resto;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t fim = texto.find('\n', i);
        const std::string linha = texto.substr(i, fim == std::string::npos ? std::string::npos : fim - i + 1);
        i = fim == std::string::npos ? texto.size() : fim + 1;
        if (linha.rfind("ColWidths[", 0) == 0) {
            const size_t igual = linha.find('=');
            r[linha.substr(0, igual)] = std::stoi(linha.substr(igual + 1));
        } else {
            resto += linha;
        }
    }
    texto = resto;
    return r;
}

std::vector<ControlState> ControlStates(QWidget* janela)
{
    // Painted once, as a user sees it: controls that the painting of a grid
    // places (the boxes of check-box cells) take their places.
    janela->grab();
    std::vector<ControlState> r;
    for (QObject* c : Components(janela)) {
        if (c->objectName().trimmed().isEmpty()) continue;
        TIniText ini;
        int semNome = 0;
        GravaComponente(ini, c, "S", janela->objectName(), semNome);
        std::string texto = TIniText::Parse(ini.ToText()).ToText();
        // An editable box with no item chosen: the file's item index, read
        // after its text, empties it (a chooser sets both whenever it shows).
        if (auto* caixa = qobject_cast<TComboBox*>(c); caixa && caixa->isEditable() && caixa->ItemIndex() < 0) {
            const size_t t = texto.find("\nText=");
            if (t != std::string::npos) texto.erase(t + 1, texto.find('\n', t + 1) - t);
        }
        // Shown on its page: the page in view is not kept.
        if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<TTabSheet*>(w)) {
            QWidget* pagina = janela;
            for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
                if (qobject_cast<TTabSheet*>(p)) {
                    pagina = p;
                    break;
                }
            texto += std::string("shown=") + (w->isVisibleTo(pagina) ? "1" : "0") + "\n";
        }
        std::map<std::string, int> larguras = Larguras(texto);
        r.push_back({c->objectName().toStdString(), texto, std::move(larguras)});
    }
    return r;
}

// The names that two controls of one window share (the file holds one
// section for both), ignoring letter case as the file's section names do.
std::vector<std::string> RepeatedNames(QWidget* janela)
{
    std::map<std::string, int> vistos;
    std::vector<std::string> r;
    for (QObject* c : Components(janela)) {
        const QString n = c->objectName().trimmed();
        if (n.isEmpty()) continue;
        if (++vistos[n.toLower().toStdString()] == 2) r.push_back(n.toStdString());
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
        bool fora = false;
        for (const char* x : {"Sair", "Novo", "nova", "sair", "Grafico", "Ajuda", "Help", "Abre", "Salva", "Grava",
                              "Carrega", "Limpa", "Copia", "Fecha", "BBOrigem", "Reiniciar"})
            if (n.contains(QLatin1String(x), Qt::CaseInsensitive)) fora = true;
        if (!fora) r.push_back(b);
    }
    return r;
}

class EveryWindowWorkspaceTest : public ShellTest {
protected:
    TDialogRecorderScope dialogo;

    // Presses the buttons once each; a run still going after a while is
    // stopped with "Sa&ir". Returns the texts of the boxes shown.
    std::vector<QString> RunEveryButton(MethodWindow* w)
    {
        dialogo->Clear();
        for (const QPointer<QAbstractButton>& b : CalculateButtons(w)) {
            if (!b || !b->isEnabled() || !b->isVisibleTo(w) || w->Calculating()) continue;
            QElapsedTimer relogio;
            relogio.start();
            QTimer vigia;
            vigia.setInterval(50);
            QPointer<MethodWindow> janela(w);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (janela && janela->Calculating() && relogio.elapsed() > 500 && janela->Sair) janela->Sair->click();
            });
            vigia.start();
            b->click();
            vigia.stop();
            QCoreApplication::processEvents();
        }
        // A message quoting a text shows the blanks around it, which the file
        // does not keep: the texts are compared without blanks.
        std::vector<QString> r;
        for (const TRecordingDialogSink::Record& x : dialogo->Records) r.push_back(QString(x.text).remove(QLatin1Char(' ')));
        return r;
    }
};

TEST_F(EveryWindowWorkspaceTest, EveryWindowComesBackAsItWasSavedAndRunsAlike)
{
    std::string faltas;
    int janelas = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass || !WindowFactoryOf(QLatin1String(item.WindowClass)))
            continue;
        const std::string nomeItem = item.Name;
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        if (!mainWindow->FireItem(QLatin1String(item.Name))) {
            faltas += nomeItem + ": does not open\n";
            continue;
        }
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
        if (!w) continue;
        ++janelas;
        for (const std::string& n : RepeatedNames(w)) faltas += nomeItem + ": two controls named " + n + "\n";
        RunEveryButton(w);
        const std::vector<ControlState> antes = ControlStates(w);
        const std::string bytes = WorkspaceBytes(*mainWindow);
        // The saved window runs again: what it shows then, the reopened one
        // must show too.
        const std::vector<QString> deNovo = RunEveryButton(w);
        const QPointer<MethodWindow> salva(w);
        dialogo->Clear();
        OpenWorkspaceBytes(*mainWindow, bytes);
        QCoreApplication::processEvents();
        DeletePending();
        for (const TRecordingDialogSink::Record& x : dialogo->Records)
            faltas += nomeItem + ": a box on reopening: " + x.text.toStdString() + "\n";
        QMdiSubWindow* sub2 = mainWindow->ClientArea()->activeSubWindow();
        auto* w2 = sub2 ? qobject_cast<MethodWindow*>(sub2->widget()) : nullptr;
        if (!w2 || (salva && w2 == salva)) {
            faltas += nomeItem + ": not reopened\n";
            continue;
        }
        const std::vector<ControlState> depois = ControlStates(w2);
        if (depois.size() != antes.size()) faltas += nomeItem + ": another number of controls\n";
        for (size_t i = 0; i < std::min(antes.size(), depois.size()); ++i) {
            if (antes[i].nome != depois[i].nome) {
                faltas += nomeItem + ": control " + std::to_string(i) + " is " + depois[i].nome + ", was "
                          + antes[i].nome + "\n";
                break;
            }
            if (antes[i].texto != depois[i].texto)
                faltas += nomeItem + ": " + antes[i].nome + " saved as\n" + antes[i].texto + "  reopened as\n"
                          + depois[i].texto;
            for (const auto& [chave, largura] : antes[i].larguras) {
                const auto outra = depois[i].larguras.find(chave);
                if (outra == depois[i].larguras.end() || outra->second < largura)
                    faltas += nomeItem + ": " + antes[i].nome + " " + chave + " was " + std::to_string(largura)
                              + ", reopened " + (outra == depois[i].larguras.end() ? std::string("none") : std::to_string(outra->second)) + "\n";
            }
        }
        const std::vector<QString> reaberta = RunEveryButton(w2);
        if (reaberta != deNovo) {
            faltas += nomeItem + ": the reopened window runs otherwise:\n";
            for (const QString& t : deNovo) faltas += "    saved:    " + t.toStdString() + "\n";
            for (const QString& t : reaberta) faltas += "    reopened: " + t.toStdString() + "\n";
        }
    }
    EXPECT_GE(janelas, 100);
    EXPECT_TRUE(faltas.empty()) << faltas;
}

}  // namespace
