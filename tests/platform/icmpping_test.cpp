// Which address texts the ICMP echo accepts (nothing is sent here).
#include "platform/IcmpPing.h"

#include <gtest/gtest.h>

TEST(IcmpPing, AddressTextsAreReadAsDecimalOctets)
{
    // The first octet is the highest byte: 10, 213, 0 and 1 give 0x0AD50001.
    EXPECT_EQ(IcmpPing::parseAddress(QStringLiteral("10.213.0.1")), std::optional<std::uint32_t>(0x0AD50001));
    // A leading zero does not mean octal: 010 is ten.
    EXPECT_EQ(IcmpPing::parseAddress(QStringLiteral("010.0.0.010")), std::optional<std::uint32_t>(0x0A00000A));
    EXPECT_EQ(IcmpPing::parseAddress(QStringLiteral(" 1. 2 .3.4")), std::optional<std::uint32_t>(0x01020304));
    // Signs, four digits and a hex prefix are refused.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.x", "1.2.3.-4", "1.2.3.+4", "1.2.3.0004", "0x1.2.3.4"})
        EXPECT_FALSE(IcmpPing::parseAddress(QString::fromLatin1(bad)).has_value()) << bad;
}
