// Workspace files: the number-format settings, the separators, option 1.25
// and every open method window with the state of its controls, written as an
// INI text (Windows-1252, CR LF) inside a zlib stream (".qzt").
//
// Saving writes the text as it is made, compressing it on the way into a
// temporary file that is synced and renamed over the old one, so a failed
// save leaves the previous file as it was; grid cells pass from the grids to
// the file without a copy of their own. Opening reads the file once and
// reads its text as it inflates, keeping it once (TIniIndex), with every
// bound checked as the text comes in; the whole file is checked before any
// open window is touched, and the file itself is never written. A file may
// only reopen windows through the method commands of the menu, and every
// count it gives is bounded by what the windows can hold.
#pragma once
#include "framework/WorkspaceProviders.h"
#include "shell/FileDialogs.h"
#include "platform/IniIndex.h"
#include "platform/GridLimits.h"
#include "platform/IniText.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QSaveFile;
class QWidget;
class TFrmPrincipal;
class TStringGrid;



// Writes bytes into the temporary file of a save; false on failure. Tests
// replace it to make a save fail part way.
using FileWriterFn = std::function<bool(QSaveFile& file, const QByteArray& data)>;
FileWriterFn& FileWriter();

// zlib stream at the default level, and its inflation 1024 bytes at a time
// (ECompressionError "Error" when the stream is not zlib or is cut short).
std::string CompactaArquivo(const std::string& plain);
std::string DescompactaArquivo(const std::string& packed);

// --- writer -----------------------------------------------------------------

// Writes one property of a component under its name, when the component's
// kind carries it. True when something was written.
bool GravaPropriedade(TIniText& ini, QObject* component, const std::string& section, const char* name);
// Writes the section of one component of the window whose section is
// windowSection and whose form name is owner; unnamed counts the window's grids
// without a name.
void GravaComponente(TIniText& ini, QObject* component, const std::string& windowSection,
                     const QString& owner, int& unnamed);
// The INI model of the whole workspace.
TIniText BuildWorkspace(TFrmPrincipal& mainWindow);
// The file bytes of a workspace: the INI text in Windows-1252, compressed.
std::string WorkspaceBytes(TFrmPrincipal& mainWindow);
// The file bytes of a workspace model, handed to `out` as they are
// compressed; false when `out` refused some.
bool WriteWorkspace(const TIniText& ini, const std::function<bool(const char*, size_t)>& out);
// Saves the workspace at path atomically; false (and a message) on failure.
bool GravaArea(TFrmPrincipal& mainWindow, const QString& path);

// --- reader -----------------------------------------------------------------

// Reads one property of a component from its key, the current value being
// the default. Values outside what the control can hold keep the current one.
bool LePropriedade(const TIniIndex& ini, QObject* component, const std::string& section, const char* name);
// Reads the section of one component of the window section windowSection.
void LeComponente(const TIniIndex& ini, QObject* component, const std::string& windowSection);

// Parses the bytes of a workspace file (inflate, Windows-1252, INI). Throws
// Exception with a Portuguese message when they are no workspace. The model
// keeps the bytes while it needs them to inflate a large grid's keys again.
TIniIndex ParseWorkspaceBytes(std::string bytes);
// Checks a parsed workspace against what the main window can open; the
// message of the first fault, or an empty text when it can be read.
QString CheckWorkspace(TFrmPrincipal& mainWindow, const TIniIndex& ini);
// Rebuilds the workspace from a checked INI model: closes the open windows,
// reads the settings, reopens the listed windows and restores their
// controls. False when the open windows could not be closed.
bool CarregaArea(TFrmPrincipal& mainWindow, const TIniIndex& ini);
// Reads, checks and applies the bytes of a workspace, showing a message and
// changing nothing when they are refused. A window whose calculation runs is
// asked to stop and the reading waits (in the event loop) until it has.
void OpenWorkspaceBytes(TFrmPrincipal& mainWindow, std::string bytes);

// --- commands ---------------------------------------------------------------

// Opens the workspace file at path (also the command-line open after start-up).
void Abre(TFrmPrincipal& mainWindow, const QString& path);
void SalvaArquivo1Click(TFrmPrincipal& mainWindow);
void AbreArquivo1Click(TFrmPrincipal& mainWindow);

// Fills the main window's hooks of the workspace, grid-file, clipboard and
// grid commands.
void InstallWorkspaceHooks(TFrmPrincipal& mainWindow);

// Limits of what a file may ask for.
namespace WorkspaceLimits {
constexpr long long MaxFileBytes = 256ll << 20;   // compressed file
constexpr size_t MaxTextBytes = size_t(512) << 20;  // inflated text
constexpr int MaxItems = 100000;                     // list items, memo lines
constexpr size_t MaxTextLength = size_t(kMaxCellText);  // any one value: a cell, a text, a line
constexpr size_t MaxNameLength = 256;                // the names the reader looks up are shorter
constexpr int MaxLayers = 1000;                     // layer grids of a window
constexpr long long MaxGridCells = 30'000'000;         // grid cells of all windows together
// Layer grids of all windows together: the program's two triple integrals
// with every layer they hold.
constexpr long long MaxLayerGrids = 2 * MaxLayers;
constexpr int MaxFontSize = 500;                 // |font height|
constexpr int MaxSectionSize = 100000;                  // column width, row height
// Section lines and keys (other than grid cells, widths and heights) that
// the windows can hold: every window with every component and its lists.
constexpr uint32_t MaxSections = 200000;
constexpr uint32_t MaxKeys = 4000000;
}
