#include "steps/PasswordRules.h"

#include <gtest/gtest.h>

namespace {
const QString kMsg = QStringLiteral("SetupSetPwd Msg");
const QString kMsg1 = QStringLiteral("SetupSetPwd Msg1");
const QString kMsg2 = QStringLiteral("SetupSetPwd Msg2");
const QString kPass;

struct Case {
    const char* name;
    QString first;
    QString second;
    QString expected;
};
} // namespace

TEST(PasswordRules, SetForm)
{
    const Case cases[] = {
        {"five letters and digits", QStringLiteral("ab12c"), QStringLiteral("ab12c"), kMsg1},
        {"six letters, confirmation differs at the end", QStringLiteral("abcdef"), QStringLiteral("abcdeg"), kMsg2},
        {"blank inside", QStringLiteral("abc def"), QStringLiteral("abc def"), kMsg1},
        {"hyphen inside", QStringLiteral("abc-def"), QStringLiteral("abc-def"), kMsg1},
        {"empty confirmation", QStringLiteral("abcdef"), QString(), kMsg},
        {"empty password", QString(), QString(), kMsg1},
        {"31 letters", QString(31, u'a'), QString(31, u'a'), kPass},
        {"32 letters", QString(32, u'a'), QString(32, u'a'), kMsg1},
        {"seven e-acute pass locally", QString(7, QChar(0xE9)), QString(7, QChar(0xE9)), kPass},
        {"CJK unit with low byte 0x2D", QStringLiteral("abcdef") + QChar(0x4E2D), QStringLiteral("abcdef") + QChar(0x4E2D), kMsg1},
        {"Cyrillic unit with low byte 0x3F", QStringLiteral("abcdef") + QChar(0x043F), QStringLiteral("abcdef") + QChar(0x043F), kMsg1},
        {"control character", QStringLiteral("abcdef\t"), QStringLiteral("abcdef\t"), kMsg1},
        {"digits and letters", QStringLiteral("Secret42"), QStringLiteral("Secret42"), kPass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordRules::setFormMessage(c.first, c.second), c.expected) << c.name;
}

TEST(PasswordRules, ConfirmFormExistingPassword)
{
    const Case cases[] = {
        {"one character", QStringLiteral("a"), {}, kMsg1},
        {"two letters", QStringLiteral("ab"), {}, kPass},
        {"empty", QString(), {}, kMsg1},
        {"32 units", QString(32, u'x'), {}, kMsg1},
        {"blank", QStringLiteral("ab cd"), {}, kMsg1},
        {"punctuation", QStringLiteral("ab!cd"), {}, kMsg1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordRules::confirmFormMessage(c.first), c.expected) << c.name;
}

TEST(PasswordRules, ConfirmFormNewPassword)
{
    const Case cases[] = {
        {"two letters, equal", QStringLiteral("ab"), QStringLiteral("ab"), kPass},
        {"empty confirmation", QStringLiteral("abcdef"), QString(), kMsg},
        {"empty new password", QString(), QStringLiteral("abcdef"), kMsg},
        {"unequal", QStringLiteral("abcdef"), QStringLiteral("abcdeg"), kMsg2},
        {"one letter", QStringLiteral("a"), QStringLiteral("a"), kMsg1},
        {"punctuation before the mismatch", QStringLiteral("ab.c"), QStringLiteral("xyz"), kMsg1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordRules::confirmFormNewMessage(c.first, c.second), c.expected) << c.name;
}

TEST(PasswordRules, NewPasswordMustFitTheGeneration)
{
    const QString admin = QStringLiteral("admin");
    // Generation 1.5: "password:MAC" within 32 bytes leaves 19 bytes of UTF-8.
    EXPECT_TRUE(PasswordRules::newPasswordFits(true, admin, QString(), QString(19, u'a')));
    EXPECT_FALSE(PasswordRules::newPasswordFits(true, admin, QString(), QString(20, u'a')));
    EXPECT_TRUE(PasswordRules::newPasswordFits(true, admin, QString(), QString(9, QChar(0xE9))));   // 18 bytes
    EXPECT_FALSE(PasswordRules::newPasswordFits(true, admin, QString(), QString(10, QChar(0xE9)))); // 20 bytes
    // Generation 1: whatever its change body carries; short passwords always do.
    EXPECT_TRUE(PasswordRules::newPasswordFits(false, admin, QString(), QStringLiteral("Secret42")));
    EXPECT_FALSE(PasswordRules::newPasswordFits(false, admin, QString(), QString(300, u'a')));
    EXPECT_FALSE(PasswordRules::newPasswordFits(false, admin, QString(), QString(31, QChar(0xE9)))); // 62 bytes
}
