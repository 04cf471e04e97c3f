#include "platform/ui/SafeSave.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool SyncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool CommitDurably(QSaveFile& file)
{
    if (!file.flush() || file.handle() < 0 || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) return false;
    // The rename is done; a folder that cannot be synced (some file systems
    // refuse it) does not make the save a failure.
    SyncFolderOf(file.fileName());
    return true;
}
