// The program's file dialogs: Qt's own dialog on every desktop, speaking
// Brazilian Portuguese whatever the machine's locale (its captions from Qt's
// translation; the sizes, kinds and dates of the file list and its column
// headers written here), with columns wide enough for their headers, and
// centred over the window it belongs to.
#pragma once
#include <QString>

class QDateTime;
class QFileDialog;
class QFileInfo;
class QWidget;

enum class TFileDialogKind { Open, Save };

// A dialog ready to be shown, starting at `path`, with `filters` in Qt's form
// ("Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"). The caller owns it.
QFileDialog* MakeFileDialog(QWidget* owner, TFileDialogKind kind, const QString& path, const QString& filters);
// Shows such a dialog modally; true with the chosen path in `path` (and the
// chosen filter in `selectedFilter`, which also gives the filter to start with).
bool ChooseFile(QWidget* owner, TFileDialogKind kind, QString& path, const QString& filters,
                QString* selectedFilter = nullptr);

// The texts of the file list: "1 byte", "512 bytes", "1,5 KB", "12 KB",
// "3,2 MB"; "Pasta", "Arquivo QZT", "Arquivo"; "16/12/2024 09:05".
QString FileSizeText(long long bytes);
QString FileKindText(const QFileInfo& info);
QString FileDateText(const QDateTime& when);
