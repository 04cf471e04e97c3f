// The file dialogs of the main window's file commands: the workspace files
// (save and open) and the grid text files. The workspace and the grid
// commands both ask through here, so neither needs the other.
#pragma once
#include <QString>
#include <functional>

// The file dialogs of the workspace and grid-file commands. Each gets the
// name the dialog starts with and returns false when the user cancels.
// Tests replace them so that no dialog blocks.
struct FileDialogSet {
    std::function<bool(QString& path)> SaveWorkspace;   // SaveDialog1, "*.qzt"
    std::function<bool(QString& path)> OpenWorkspace;    // OpenDialog1
    std::function<bool(QString& path)> SaveGrid;  // SaveDialog2, "*.txt"
    std::function<bool(QString& path)> OpenGrid;   // OpenDialog2
};
FileDialogSet& FileDialogs();
