/*
 * Replaces a file's whole content through a temporary file that is renamed over the target. The
 * durable way hands the work to QSaveFile; the other writes, closes and renames by hand, with no
 * sync. Both report failure as false.
 */
#include "platform/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // A write may take only part of the bytes, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The rename without the flush to disk. The new file keeps the mode of the file it replaces
// (a new name gets the usual one for new files).
bool replaceWithoutSync(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat old {};
    // A symbolic link is examined itself, not what it points to, since the rename replaces the
    // link too.
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return false;
    // Only a name that is already taken leads to another try; O_EXCL keeps an existing file from
    // being opened.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray temp = folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        bool ok = writeAll(fd, bytes);
        // The mode given to open is cut by the umask, so the old one is set explicitly.
        if (ok && replacing && S_ISREG(old.st_mode))
            ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        // The close stands first in the expression so that it runs even after a failed write; its
        // own error stops the rename.
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.constData(), target.constData()) == 0;
        if (!ok)
            ::unlink(temp.constData());
        return ok;
    }
    return false;
}

} // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, FileSync sync)
{
    if (sync == FileSync::Rewritable)
        return replaceWithoutSync(path, bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
