// Which camera addresses the password check puts into a request (no network here).
#include "device/verifyIPCamPassword.h"

#include <gtest/gtest.h>

// Runs verifyIPCamPassword::cameraAddress() over a table of texts and checks which ones yield an
// address. An accepted text must come back from toString() unchanged, and a refused one must yield
// no value. Only four plain decimal numbers from 0 to 255, without leading zeros or surrounding
// characters, get through.
TEST(VerifyIPCamPassword, OnlyUnicastDottedQuadsAreCameraAddresses)
{
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {QStringLiteral("10.213.0.5"), "10.213.0.5"},
        {QStringLiteral("192.168.0.255"), "192.168.0.255"},
        {QStringLiteral("1.0.0.0"), "1.0.0.0"},
        {QStringLiteral("127.0.0.1"), "127.0.0.1"},
        {std::nullopt, nullptr},
        {QString(), nullptr},
        {QStringLiteral("10.213.0"), nullptr},          // short forms that inet_aton would take
        {QStringLiteral("10.1"), nullptr},
        {QStringLiteral("167772161"), nullptr},
        {QStringLiteral("010.213.0.5"), nullptr},       // leading zeros read as octal elsewhere
        {QStringLiteral("0x0a.213.0.5"), nullptr},
        {QStringLiteral("10.213.0.256"), nullptr},
        {QStringLiteral("10.213.0.5 "), nullptr},
        {QStringLiteral(" 10.213.0.5"), nullptr},
        {QStringLiteral("10.213.0.5:8080"), nullptr},
        {QStringLiteral("10.213.0.5/admin"), nullptr},
        {QStringLiteral("user@10.213.0.5"), nullptr},
        {QStringLiteral("10.213.0.5#"), nullptr},
        {QStringLiteral("camera.local"), nullptr},
        {QStringLiteral("::1"), nullptr},
        {QStringLiteral("[::ffff:10.213.0.5]"), nullptr},
        {QStringLiteral("1.2.3.4.5"), nullptr},
        {QStringLiteral("+1.2.3.4"), nullptr},
        {QStringLiteral("\u0661.2.3.4"), nullptr},      // an Arabic-Indic digit
        {QStringLiteral("0.0.0.0"), nullptr},           // this computer
        {QStringLiteral("255.255.255.255"), nullptr},
        {QStringLiteral("224.0.0.251"), nullptr},
    };
    for (const auto& [text, expected] : cases) {
        const auto address = verifyIPCamPassword::cameraAddress(text);
        // An absent text is not the same input as an empty one, so a failure message names it
        // separately.
        const QString shown = text ? *text : QStringLiteral("(absent)");
        if (expected) {
            // An assertion, because the next line dereferences the address.
            ASSERT_TRUE(address.has_value()) << qPrintable(shown);
            EXPECT_EQ(address->toString(), QString::fromLatin1(expected));
        } else {
            EXPECT_FALSE(address.has_value()) << qPrintable(shown);
        }
    }
}
