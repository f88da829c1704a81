/*
 * Compares what fileCreationTime gives with the birth time the kernel reports, and with the
 * modification time where there is no birth time. The helper asks statx about the same path, so
 * the expected value follows the file system the test happens to run on. Paths that name no item
 * have to give an empty result.
 */
#include "platform/FileTimes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A birth time counts only if the call succeeds, the kernel sets STATX_BTIME in the returned mask
// and the seconds are not zero; a successful call alone does not prove it.
bool fileSystemRecordsBirth(const QString& path)
{
    struct statx info {};
    return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &info) == 0
        && (info.stx_mask & STATX_BTIME) && info.stx_btime.tv_sec != 0;
}

} // namespace

TEST(FileTimes, CreationTimeIsBirthOrElseModificationAndNothingForAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("born.plist");
    // Two seconds of slack on either side keep a coarsely rounded file time within the bounds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Moving the modification time far back tells the two apart.
    const QDateTime old(QDate(2003, 5, 1), QTime(12, 0, 0, 250), Qt::UTC);
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(2);

    const auto created = fileCreationTime(path);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->timeSpec(), Qt::UTC);
    if (fileSystemRecordsBirth(path)) {
        EXPECT_GE(*created, before);
        EXPECT_LE(*created, after);
    } else {
        EXPECT_EQ(*created, old);
    }

    // The process file system records no birth: the modification time stands in.
    const QString proc = QStringLiteral("/proc/self/status");
    if (!fileSystemRecordsBirth(proc)) {
        QFileInfo info(proc);
        EXPECT_EQ(fileCreationTime(proc), info.fileTime(QFileDevice::FileModificationTime).toUTC());
    }

    EXPECT_TRUE(fileCreationTime(dir.path()));
    EXPECT_FALSE(fileCreationTime(dir.filePath("missing")));
    EXPECT_FALSE(fileCreationTime(QString()));
    // A dangling link is an item of its own.
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), dir.filePath("link")));
    EXPECT_TRUE(fileCreationTime(dir.filePath("link")));
}
