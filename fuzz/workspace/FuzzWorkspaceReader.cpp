// Workspace bytes from the fuzzer go through the reader without any window
// being touched: inflation, Windows-1252, INI parsing with its bounds, the
// checks made before a file is applied, and every key the windows would
// look up. One main window, made once, is only asked what it can open, so a
// run makes thousands of executions a second and reaches inputs of 1 MB
// (-max_len=1048576). An even first byte hands the rest over as the file
// itself; an odd one as its plain INI text, compressed here.
#include "platform/Exceptions.h"
#include "platform/Zlib.h"
#include "platform/ui/Dialogs.h"
#include "shell/UPrincipal.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
QApplication* app = nullptr;
TFrmPrincipal* mainWindow = nullptr;
}

// Keeps the reads from being left out by the optimiser.
volatile size_t gSink;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "fuzz_workspace_reader";
    static char* argv[] = {nome, nullptr};
    app = new QApplication(argc, argv);
    SetDialogSink(new TRecordingDialogSink);
    MainWindowOptions opcoes;
    opcoes.ShowSplash = false;
    mainWindow = new TFrmPrincipal(opcoes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) bytes = CompressBytes(bytes);
    try {
        const TIniIndex ini = ParseWorkspaceBytes(bytes);
        (void)CheckWorkspace(*mainWindow, ini);
        // What reading the windows back asks of the text: the listed
        // windows, and each section's counts, values and grid keys.
        const int64_t windowCount = ini.ReadInteger("FrmPrincipal", "Numero_Telas", 0);
        for (int64_t k = 1; k <= windowCount && k <= 200; ++k) {
            const std::string t = "Tela_" + std::to_string(k) + "_";
            (void)ini.ReadString("FrmPrincipal", t + "Proprietario", "");
            (void)ini.ReadString("FrmPrincipal", t + "Menu", "");
            (void)ini.ReadString("FrmPrincipal", t + "Formulario", "");
            (void)ini.ReadInteger("FrmPrincipal", t + "Numero", 0);
        }
        size_t sum = 0;
        for (const std::string& section : ini.SectionNames()) {
            sum += static_cast<size_t>(ini.ReadInteger(section, "ColCount", 0));
            sum += static_cast<size_t>(ini.ReadFloat(section, "Value", 0) != 0);
            sum += ini.ReadBool(section, "Checked", false);
            sum += ini.ReadString(section, "Text", "").size();
            ini.ForEachGridKey(section, [&](TIniIndex::TGridKey, long long c, long long r, std::string_view v) {
                sum += static_cast<size_t>(c + r) + v.size();
            });
        }
        for (const std::string& section : ini.SectionNamesStartingWith("0."))
            sum += ini.SectionExists(section) ? section.size() : 0;
        gSink = sum;
    } catch (const Exception&) {
        // A refused file: its message is the reader's answer.
    }
    return 0;
}
