// Workspace bytes from the fuzzer go through the whole reader: inflation,
// Windows-1252, INI parsing, the checks and the rebuilding of the windows of
// a fresh main window. An even first byte hands the rest over as the file
// itself; an odd one as its plain INI text, compressed here, so that the
// parser and the reader are reached at once.
#include "platform/FormatSettings.h"
#include "platform/Zlib.h"
#include "platform/ui/Dialogs.h"
#include "numeric/Settings.h"
#include "shell/UPrincipal.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
QApplication* app = nullptr;
TRecordingDialogSink* caixas = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "fuzz_workspace_windows";
    static char* argv[] = {nome, nullptr};
    app = new QApplication(argc, argv);
    caixas = new TRecordingDialogSink;
    SetDialogSink(caixas);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const TFormatSettings separadores = FormatSettings();
    const NumberFormatSettings formato = ProgramFormatSettings();
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) bytes = CompressBytes(bytes);
    {
        MainWindowOptions opcoes;
        opcoes.ShowSplash = false;
        TFrmPrincipal mainWindow(opcoes);
        mainWindow.resize(800, 600);
        mainWindow.show();
        OpenWorkspaceBytes(mainWindow, bytes);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    caixas->Clear();
    FormatSettings() = separadores;
    ProgramFormatSettings() = formato;
    return 0;
}
