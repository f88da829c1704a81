/*
 * Converts between the kernel's seconds and nanoseconds and Qt's milliseconds to read and set file
 * dates by path.
 */
#include "platform/FileTimes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QDateTime fromTimestamp(const struct statx_timestamp& t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

} // namespace

std::optional<QDateTime> fileCreationTime(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct statx info {};
    const QByteArray native = QFile::encodeName(path);
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT,
                STATX_BTIME | STATX_MTIME, &info) != 0)
        return std::nullopt;
    // A birth time of exactly zero counts as not recorded, even when the mask claims it, and the
    // modification time is used instead.
    const bool hasBirth = (info.stx_mask & STATX_BTIME) && (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0);
    if (hasBirth)
        return fromTimestamp(info.stx_btime);
    if (info.stx_mask & STATX_MTIME)
        return fromTimestamp(info.stx_mtime);
    return std::nullopt;
}

bool setFileModificationTime(const QString& path, const QDateTime& when)
{
    if (path.isEmpty() || !when.isValid())
        return false;
    const qint64 ms = when.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = time_t(ms / 1000);
    times[0].tv_nsec = long(ms % 1000) * 1000000;
    // Division rounds toward zero, but nanoseconds must lie between 0 and 999999999. For -1 ms the
    // lines above give 0 s and -1000000 ns, corrected here to -1 s and 999000000 ns.
    if (times[0].tv_nsec < 0) {
        times[0].tv_sec -= 1;
        times[0].tv_nsec += 1000000000;
    }
    times[1] = times[0];
    const QByteArray native = QFile::encodeName(path);
    return ::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
