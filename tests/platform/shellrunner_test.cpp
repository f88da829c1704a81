/*
 * Runs real commands through ShellRunner and compares the text that comes back, then hands
 * UrlOpener a replacement opener and checks what reaches it.
 */
#include "platform/ShellRunner.h"
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

TEST(ShellRunner, ReturnsBothStreamsInWrittenOrder)
{
    // The octal escapes are decoded by the shell's printf, not by C++: \303\251 becomes the bytes
    // C3 A9, the UTF-8 form of é.
    struct Case {
        const char* command;
        const char* expected;
    } cases[] = {
        {"printf 'one\\n'; printf 'two\\n' >&2; printf 'three\\n'", "one\ntwo\nthree\n"},
        {"true", ""},
        {"printf 'caf\\303\\251'", "caf\xc3\xa9"},
        // The status is not looked at.
        {"printf out; exit 3", "out"},
    };
    for (const auto& c : cases) {
        const QString out = ShellRunner::execute(QString::fromUtf8(c.command));
        EXPECT_FALSE(out.isNull()) << c.command;
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.command;
    }
}

TEST(ShellRunner, InvalidUtf8GivesNullAndMissingCommandGivesShellsError)
{
    // The bytes FF and FE never occur in UTF-8. A null result keeps this case apart from a command
    // that printed nothing, such as "true" above.
    EXPECT_TRUE(ShellRunner::execute(QStringLiteral("printf '\\377\\376'")).isNull());
    const QString out = ShellRunner::execute(QStringLiteral("no-such-command-for-the-wizard-test"));
    EXPECT_TRUE(out.contains(QStringLiteral("not found"))) << out.toStdString();
}

TEST(ShellRunner, LargeOutputDoesNotBlock)
{
    // Far more than a pipe buffer holds, so a runner that waited for the exit before reading would
    // hang here.
    const QString out = ShellRunner::execute(QStringLiteral("head -c 1000000 /dev/zero | tr '\\0' a"));
    EXPECT_EQ(out.size(), 1000000);
}

TEST(ShellRunner, ArgumentListIsNotInterpretedByAShell)
{
    const QString out = ShellRunner::run(QStringLiteral("/bin/echo"), {QStringLiteral("$(id); `id`")});
    EXPECT_EQ(out, QStringLiteral("$(id); `id`\n"));
}

TEST(UrlOpener, InjectedOpenerReceivesTheAddress)
{
    QList<QUrl> opened;
    UrlOpener::setOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    EXPECT_TRUE(UrlOpener::open(QUrl(QStringLiteral("https://example.invalid/faq/"))));
    EXPECT_FALSE(UrlOpener::open(QUrl())); // an invalid address never reaches the desktop
    // The opener captures the local list by reference, so it is removed before the first assertion
    // that could leave the test early.
    UrlOpener::setOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(), QStringLiteral("https://example.invalid/faq/"));
}
