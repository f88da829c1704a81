/*
 * Checks the password rules as plain functions, with no page or recorder involved. Tables of
 * passwords are run through them, and the Refusal that comes back is compared with the expected
 * one, where a default-constructed Refusal stands for acceptance. The tables pin the edges of the
 * limits and, through input that breaks two rules at once, which rule speaks first.
 */
#include "steps/PasswordRules.h"

#include <gtest/gtest.h>

namespace {
using PasswordRules::Refusal;
// The first part is a text key, the second the numbers the message has to name; these three name
// none.
const Refusal kMsg{QStringLiteral("SetupSetPwd Msg"), {}};
const Refusal kMsg1{QStringLiteral("SetupSetPwd Msg1"), {}};
const Refusal kMsg2{QStringLiteral("SetupSetPwd Msg2"), {}};
// The confirm form's length rule names its own limits.
const Refusal kMsg4{QStringLiteral("SetupSetPwd Msg4"), {2, 31}};
const Refusal kPass;

struct Case {
    const char* name;
    QString first;
    QString second;
    Refusal expected;
};
} // namespace

TEST(PasswordRules, SetForm)
{
    // The password is judged before the confirmation: two empty fields give kMsg1, not the
    // empty-confirmation message. Lengths 6 to 31 pass. The CJK and Cyrillic rows catch a check
    // that looks at the low byte alone: 0x4E2D would then count as a hyphen.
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
        EXPECT_TRUE(PasswordRules::setFormMessage(c.first, c.second) == c.expected) << c.name;
}

TEST(PasswordRules, ConfirmFormExistingPassword)
{
    // This rule takes one text, so second stays empty. The range starts at 2 here, and an empty
    // field gets the same message as a short one.
    const Case cases[] = {
        {"one character", QStringLiteral("a"), {}, kMsg4},
        {"two letters", QStringLiteral("ab"), {}, kPass},
        {"empty", QString(), {}, kMsg4},
        {"32 units", QString(32, u'x'), {}, kMsg4},
        {"blank", QStringLiteral("ab cd"), {}, kMsg4},
        {"punctuation", QStringLiteral("ab!cd"), {}, kMsg4},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(PasswordRules::confirmFormMessage(c.first) == c.expected) << c.name;
}

TEST(PasswordRules, ConfirmFormNewPassword)
{
    // Order differs from the set form: an empty field on either side is reported first, then
    // length and characters, then the mismatch. So "ab.c" against "xyz" gives kMsg4 although the
    // two also differ.
    const Case cases[] = {
        {"two letters, equal", QStringLiteral("ab"), QStringLiteral("ab"), kPass},
        {"empty confirmation", QStringLiteral("abcdef"), QString(), kMsg},
        {"empty new password", QString(), QStringLiteral("abcdef"), kMsg},
        {"unequal", QStringLiteral("abcdef"), QStringLiteral("abcdeg"), kMsg2},
        {"one letter", QStringLiteral("a"), QStringLiteral("a"), kMsg4},
        {"punctuation before the mismatch", QStringLiteral("ab.c"), QStringLiteral("xyz"), kMsg4},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(PasswordRules::confirmFormNewMessage(c.first, c.second) == c.expected) << c.name;
}

TEST(PasswordRules, NewPasswordMustFitTheGeneration)
{
    const QString admin = QStringLiteral("admin");
    const Refusal g15{QStringLiteral("SetupSetPwd Msg5"), {19}};
    const Refusal g1{QStringLiteral("SetupSetPwd Msg5"), {48}};
    struct FitCase {
        const char* name;
        bool generation15;
        QString oldPassword;
        QString newPassword;
        Refusal expected;
    };
    // Bytes count, not characters: nine e-acute are 18 bytes and fit into 19, ten are 20 and do
    // not. The last row refuses a short new password because the current one, 25 e-acute or 50
    // bytes, exceeds its own 48-byte slot.
    const FitCase cases[] = {
        // Generation 1.5: "password:MAC" within 32 bytes leaves 19 bytes of UTF-8.
        {"1.5, 19 letters", true, {}, QString(19, u'a'), kPass},
        {"1.5, 20 letters", true, {}, QString(20, u'a'), g15},
        {"1.5, 18 bytes of e-acute", true, {}, QString(9, QChar(0xE9)), kPass},
        {"1.5, 20 bytes of e-acute", true, {}, QString(10, QChar(0xE9)), g15},
        // Generation 1: every text within its 48-byte slot; short passwords always fit.
        {"1, letters and digits", false, {}, QStringLiteral("Secret42"), kPass},
        {"1, 300 letters", false, {}, QString(300, u'a'), g1},
        {"1, 62 bytes of e-acute", false, {}, QString(31, QChar(0xE9)), g1},
        {"1, current password over its slot", false, QString(25, QChar(0xE9)), QStringLiteral("Secret42"), g1},
    };
    for (const FitCase& c : cases)
        EXPECT_TRUE(PasswordRules::newPasswordFits(c.generation15, admin, c.oldPassword, c.newPassword) == c.expected) << c.name;
}
