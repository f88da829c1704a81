// Whole-file replacement, with and without the wait for the disk: what a reader finds after a
// write, a failed write, and a write over a file, a folder or a link.

#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

TEST(FileReplace, ReplacesWholeKeepsTheModeAndLeavesNothingBehind)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const FileSync sync : {FileSync::Durable, FileSync::Rewritable}) {
        SCOPED_TRACE(int(sync));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HVQ-540L(7).desktop"));

        // A new file: the usual mode of a new file.
        ASSERT_TRUE(replaceFile(path, "first", sync));
        EXPECT_EQ(contents(path), QByteArray("first"));
        EXPECT_EQ(statOf(path).st_mode & 07777, 0666 & ~mask);

        // A file in place: a new file takes its name and its mode.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0750), 0);
        const ino_t before = statOf(path).st_ino;
        ASSERT_TRUE(replaceFile(path, QByteArray("second\0with a NUL", 17), sync));
        EXPECT_EQ(contents(path), QByteArray("second\0with a NUL", 17));
        EXPECT_NE(statOf(path).st_ino, before);
        EXPECT_EQ(statOf(path).st_mode & 07777, mode_t(0750));
        ASSERT_TRUE(replaceFile(path, QByteArray(), sync));
        EXPECT_EQ(contents(path), QByteArray());

        // No folder: nothing made. A folder at the path: left alone.
        EXPECT_FALSE(replaceFile(dir.filePath(QStringLiteral("missing/x.plist")), "x", sync));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        EXPECT_FALSE(replaceFile(dir.filePath(QStringLiteral("folder")), "x", sync));
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());

        // No temporary file is left beside the target.
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        EXPECT_EQ(left, (QStringList{QStringLiteral("HVQ-540L(7).desktop"), QStringLiteral("folder")}));
    }
}

TEST(FileReplace, AQuickReplaceTakesTheLinksPlaceAndNeverWritesThroughIt)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep");
    other.close();
    const QString path = dir.filePath(QStringLiteral("myzarvoInfo(7).plist"));
    ASSERT_TRUE(QFile::link(elsewhere, path));

    ASSERT_TRUE(replaceFile(path, "new", FileSync::Rewritable));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(path), QByteArray("new"));
    EXPECT_EQ(contents(elsewhere), QByteArray("keep"));
}
