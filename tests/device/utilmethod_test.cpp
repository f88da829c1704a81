// Address and MAC texts, their lenient reverse conversions, the 16-bit read and the colours.
#include "device/UtilMethod.h"

#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;
}

TEST(UtilMethod, BytesToText)
{
    EXPECT_EQ(UtilMethod::ipToString(Bytes{0xC0, 0xA8, 0x00, 0xFF}), "192.168.0.255");
    EXPECT_EQ(UtilMethod::ipToString(Bytes{0, 0, 0, 0}), "0.0.0.0");
    // A byte below 0x10 keeps its leading zero, and letters come out in lower case.
    EXPECT_EQ(UtilMethod::macToString(Bytes{0x00, 0x1B, 0x11, 0x0A, 0xFF, 0x01}), "00:1b:11:0a:ff:01");
    EXPECT_EQ(UtilMethod::macToString(QByteArray::fromHex("aabbccddeeff")), "aa:bb:cc:dd:ee:ff");
    // The low byte comes first: 0x90, 0x1F is read as 0x1F90, which is 8080.
    EXPECT_EQ(UtilMethod::bytesToInt(Bytes{0x50, 0x00}), 80);
    EXPECT_EQ(UtilMethod::bytesToInt(Bytes{0x90, 0x1F}), 8080);
    EXPECT_EQ(UtilMethod::bytesToInt(Bytes{0xFF, 0xFF}), 65535);
}

TEST(UtilMethod, TextToIpIsLenientAndNeverOverruns)
{
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> expected; // the field starts as EE EE EE EE
    };
    // A part is read as a decimal number up to the first character that does not fit, so "1:8080"
    // gives 1, and the low byte is stored: 300 becomes 44, -1 becomes 0xFF. A part without digits
    // stores 0, even the single empty part of an empty text, while bytes that have no part keep
    // their EE.
    const Case cases[] = {
        {"192.168.0.1", {192, 168, 0, 1}},
        {"192.168.0.1:8080", {192, 168, 0, 1}},
        {"300.1.1.1", {44, 1, 1, 1}},
        {"10.0.0", {10, 0, 0, 0xEE}},
        {"", {0, 0xEE, 0xEE, 0xEE}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {" 7x.-1.+2.abc", {7, 0xFF, 2, 0}},
    };
    for (const Case& c : cases) {
        // One guard byte behind the field catches a write past it.
        std::array<std::uint8_t, 5> field{0xEE, 0xEE, 0xEE, 0xEE, 0x5A};
        UtilMethod::StringToIp(QString::fromUtf8(c.text), std::span(field).first(4));
        EXPECT_EQ((std::array<std::uint8_t, 4>{field[0], field[1], field[2], field[3]}), c.expected) << c.text;
        EXPECT_EQ(field[4], 0x5A) << c.text;
    }
}

TEST(UtilMethod, TextToMacIsLenientAndNeverOverruns)
{
    struct Case {
        const char* text;
        std::array<std::uint8_t, 6> expected; // the field starts as EE x 6
    };
    // Parts are hexadecimal, with or without 0x: 100 is 256, whose low byte is 0, zz has no digits
    // and also stores 0, and 9g stops at 9.
    const Case cases[] = {
        {"AA:bb:Cc:01:02:03", {0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03}},
        {"0x1F:zz:100", {0x1F, 0x00, 0x00, 0xEE, 0xEE, 0xEE}},
        {"a:b", {0x0A, 0x0B, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"1:2:3:4:5:6:7:8", {1, 2, 3, 4, 5, 6}},
        {" 0Xfe:  9g", {0xFE, 0x09, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 7> field{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x5A};
        UtilMethod::StringToMac(QString::fromUtf8(c.text), std::span(field).first(6));
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), field.begin())) << c.text;
        EXPECT_EQ(field[6], 0x5A) << c.text;
    }
}

TEST(UtilMethod, TextAndBytesRoundTrip)
{
    std::array<std::uint8_t, 6> mac{};
    // The text has to be in the form macToString writes, or the comparison would fail even with
    // the right bytes.
    UtilMethod::StringToMac(QStringLiteral("00:1b:11:0a:ff:01"), mac);
    EXPECT_EQ(UtilMethod::macToString(mac), "00:1b:11:0a:ff:01");
    std::array<std::uint8_t, 4> ip{};
    UtilMethod::StringToIp(QStringLiteral("10.213.0.255"), ip);
    EXPECT_EQ(UtilMethod::ipToString(ip), "10.213.0.255");
}

TEST(UtilMethod, Colours)
{
    // QColor equality includes alpha, 255 by default here, so a translucent colour with the same
    // RGB would fail.
    EXPECT_EQ(UtilMethod::getTitleColor(), QColor(0x00, 0xAD, 0xEF));
    EXPECT_EQ(UtilMethod::getGrayColor(), QColor(0xF5, 0xF4, 0xF4));
}
