// Starting a helper program on its own: the arguments arrive exactly as given, and a program that
// is not there is reported.
#include "Waits.h"
#include "platform/DetachedProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DetachedProcess, PassesTheArgumentsAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("args (1).txt"));
    const QStringList words{QStringLiteral("a b"), QStringLiteral("(x)"), QStringLiteral("$HOME"), QStringLiteral("'q\"")};
    // sh -c SCRIPT NAME ARGS...: the script writes each argument on a line of the file named $0.
    ASSERT_TRUE(startDetachedProcess(QStringLiteral("/bin/sh"),
                                     QStringList{QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0\""), out}
                                         + words));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(out); })) << "the program did not run";
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), words.join(u'\n') + u'\n');
}

TEST(DetachedProcess, AMissingProgramIsReported)
{
    EXPECT_FALSE(startDetachedProcess(QStringLiteral("/nonexistent/helper"), {}));
}
