/*
 * Feeds formats and arguments to formatStringList and formatString and compares the finished text.
 */
#include "platform/Formatter.h"

#include <gtest/gtest.h>

TEST(Formatter, FillsObjectAndNumberPlaceholdersInOrder)
{
    struct Case {
        const char* format;
        QStringList args;
        const char* expected;
    };
    // With "%2$@ before %1$@" the numbers choose the argument, so "two" comes first. A placeholder
    // with no argument left becomes empty text, a surplus argument is dropped, and a lone percent
    // sign or an unsupported letter stays as written.
    const Case cases[] = {
        {"Zarvo NVR (%@)", {"HVQ-540L"}, "Zarvo NVR (HVQ-540L)"},
        {"%@:%@", {"a@b.c", "none"}, "a@b.c:none"},
        {"%d / %ld", {"3", "10"}, "3 / 10"},
        {"100%% done", {}, "100% done"},
        {"%2$@ before %1$@", {"one", "two"}, "two before one"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"missing %@ and %@", {"one"}, "missing one and "},
        {"trailing %", {}, "trailing %"},
        {"other %s %x stay", {"a"}, "other %s %x stay"},
        // Arguments are never scanned again.
        {"%@ %@", {"%@", "%1"}, "%@ %1"},
        {"%@", {"a&b=c+d e%20"}, "a&b=c+d e%20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatStringList(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Formatter, TakesNumbersAndTexts)
{
    // The text fills %@, then 443 and 1 fill the two %d from left to right.
    EXPECT_EQ(formatString(QStringLiteral("https://%@:%d/config/storageinfo?storageid=%d"), QStringLiteral("10.0.0.2"), 443, 1),
              QStringLiteral("https://10.0.0.2:443/config/storageinfo?storageid=1"));
}
