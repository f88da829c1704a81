// Generation-1.5 requests against vectors made outside the code: proofs with sha256sum, ciphers
// with "openssl enc -aes-256-ctr -K .. -iv .. -nopad".
#include "RecordKit.h"
#include "device/DeviceSettings.h"
#include "device/LandapConfig15.h"

#include <gtest/gtest.h>

namespace {

TZarvoReply target()
{
    return RecorderRecord().mac(QStringLiteral("00:11:22:aa:bb:cc")).ip(QStringLiteral("10.213.0.2"));
}

// 1700000000 s (0x6553F100) and 123456 us (0x1E240): T = "6553F1001E240".
const LandapTimeStamp kStamp{1700000000, 123456};

// The 30-byte header: op, MAC, address, 77 77, version 3, body length, stamp 00F15365 40E20100.
QByteArray header15(const char* op, const char* length)
{
    return QByteArray::fromHex(QByteArray("fdfd0000") + op + "001122aabbcc0ad500027777" "0300" + length
                               + "00f15365" "40e20100");
}

} // namespace

TEST(LandapConfig15, TimeStampText)
{
    struct Case {
        std::int64_t seconds;
        std::uint32_t micros;
        const char* text;
    };
    const Case cases[] = {
        {1700000000, 123456, "6553F1001E240"},
        {1700000000, 7, "6553F1007"},
        {1700000000, 0, "6553F100"},   // no microseconds part at all
        {0xABCD, 0xF, "ABCDF"},         // leading zero digits dropped from both parts
        {0, 0, ""},
        {0x100000010LL, 1, "101"},      // only the low 32 bits of the seconds
    };
    for (const Case& c : cases)
        EXPECT_EQ(LandapConfig15::timeStampText({c.seconds, c.micros}), QLatin1String(c.text)) << c.text;
}

TEST(LandapConfig15, ProofKeyAndIvs)
{
    // printf 'pass1234:6553F1001E240' | sha256sum, upper-cased.
    EXPECT_EQ(LandapConfig15::proof("pass1234", "6553F1001E240"),
              "F4C6B847A02CA5CB72B6D67458B3BCA6832C0413A55CB3E4DE2193D18524C53B");
    // Every UTF-8 byte of the password counts: printf 'h\xc3\xa9llo:6553F1001E240' | sha256sum.
    EXPECT_EQ(LandapConfig15::proof(QString::fromUtf8("h\xc3\xa9llo"), "6553F1001E240"),
              "4C1FBF68E839BC0A8B0A1A343459C618B1DB0EFE0C271869F7858B10B29ABE96");
    EXPECT_EQ(LandapConfig15::Sha256String("pass1234:"),
              "bffea2f689f3bda4ee0df574c3fa118d77653b62dc5561ba72fe63d6a026cce0");

    const TZarvoReply dev = target();
    EXPECT_EQ(LandapConfig15::keyText("pass1234", dev.devMac()), "pass1234:001122AABBCC");
    EXPECT_EQ(LandapConfig15::aesKey("pass1234:001122AABBCC").toHex(),
              "70617373313233343a3030313132324141424243430000000000000000000000");
    // An empty password: ":" and the MAC, then 19 zero bytes.
    EXPECT_EQ(LandapConfig15::aesKey(LandapConfig15::keyText("", dev.devMac())),
              ":001122AABBCC" + QByteArray(19, '\0'));
    // A 19-byte password fills the key exactly.
    EXPECT_EQ(LandapConfig15::aesKey(LandapConfig15::keyText(QString(19, u'p'), dev.devMac())),
              QByteArray(19, 'p') + ":001122AABBCC");
    // A longer one is cut to 32 bytes, as a recorder's fixed 32-byte key buffer holds it.
    EXPECT_EQ(LandapConfig15::aesKey(LandapConfig15::keyText("abcdefghijklmnopqrstuvwxy", dev.devMac())),
              "abcdefghijklmnopqrstuvwxy:001122");

    EXPECT_EQ(LandapConfig15::verifyIv(dev.devMac(), kStamp).toHex(), "0000001122aabbcc00f1536540e20100");
    EXPECT_EQ(LandapConfig15::changeIv(QByteArray::fromHex("a1b2c3d4e5f6"), kStamp).toHex(),
              "0000a1b2c3d4e5f600f1536540e20100");
    EXPECT_EQ(LandapConfig15::field("admin"), "YWRtaW4=" + QByteArray(56, '\0'));
    EXPECT_FALSE(LandapConfig15::field(QString(49, u'a')));
}

TEST(LandapConfig15, VerifyMessageByteForByte)
{
    // plain = "YWRtaW4=" + 56 zeros + the proof above; key and IV as above.
    const QByteArray cipher = QByteArray::fromHex(
        "cda097ecd819b485a31d59cdba0afedc88470d73d86a27c2cd8e3178cdd94e285a902ed9c4355403237b74b4623adfb1"
        "dbc44778bcd02ecbb23b4a504f371895932d137d7c15139d114d8a2ad187b54ba9af5521639ff6e43f5d51a546f33344"
        "cab44157df4ed78e89316d564b644251c48e1b597d386b1298279aa9f26d6e2a");
    const QByteArray message = LandapConfig15::verifyMessage(target(), kStamp, "admin", "pass1234").value();
    EXPECT_EQ(message.size(), 158);
    EXPECT_EQ(message, header15("a300", "8000") + cipher);
}

TEST(LandapConfig15, ChangeMessageUsesTheConstantIv)
{
    // plain = field(admin) · proof(pass1234) · field(root) · field(n3w-Pass), key of pass1234,
    // IV 0000 a1b2c3d4e5f6 00f15365 40e20100.
    const QByteArray cipher = QByteArray::fromHex(
        "aabae83d96e1276c9fbda934aca46e8bd8a145028a75277ae2edb32de67716d5cc15af9d11b9b5a7e523fcbe8a87ee23"
        "8bfc9edc2e60b36562a8a18747737f2c7aa5d0a9d19987068dda051b69244674b05e6d995de165681af5e97f80e36a53"
        "5f6cdecba515a215ea7bc218ead56e07e0b4a93d72fc7082211f5c66fddf0e6dc38507b3223dc0ec973739897d116e4b"
        "35ddb6a2fb122ede37250daeb4fab68a6f40761a5de28df85d53ea13118ef5c8e1dba929d165bb6dbf6dfb68b16d2dfb"
        "6dd491b9d701c4f214e3e06e08645b21883cf71f213623b5645f615233fcc7575460657ac84df7aeaa2b5a9fd1c93bb4"
        "99bf56cdb29843ec9d131f0bedbc512a");
    const QByteArray message = LandapConfig15::changeMessage(target(), kStamp, "admin", "pass1234", "root",
                                                             "n3w-Pass", QByteArray::fromHex("a1b2c3d4e5f6"))
                                   .value();
    EXPECT_EQ(message.size(), 286);
    EXPECT_EQ(message, header15("a400", "0001") + cipher);

    // The constant comes from the settings; anything but twelve hex digits falls back to zeros.
    Settings::setOverride(kLandap15ChangeIvConstant, "a1b2c3d4e5f6");
    EXPECT_EQ(LandapConfig15::changeIvConstant().toHex(), "a1b2c3d4e5f6");
    Settings::setOverride(kLandap15ChangeIvConstant, "a1b2c3");
    EXPECT_EQ(LandapConfig15::changeIvConstant(), QByteArray(6, '\0'));
    Settings::clearOverrides();
    EXPECT_EQ(LandapConfig15::changeIvConstant(), QByteArray(6, '\0'));
}

TEST(LandapConfig15, OverlongPasswordKeyIsCutNotRefused)
{
    // A 25-byte password: key "abcdefghijklmnopqrstuvwxy:001122"; the proof still covers all of it.
    const QByteArray cipher = QByteArray::fromHex(
        "8a0c28613c310317cf27920822bedb1ddab164ca174f6cbae523c3e2be8a768717dbc8035c6fca8b757dd5f4f36e5c19"
        "0c18f8b40e015f4ebf3300c72cdc0752515c05f2c03b2104f44d9da35b3f5ef6b978965479e2ef00c1f031faf1c776e1"
        "80a1c0c587a15d3d744dc504b3cde319fff8b6a07c3915e245f9959f877b996d");
    const auto message = LandapConfig15::verifyMessage(target(), kStamp, "admin", "abcdefghijklmnopqrstuvwxy");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->mid(30), cipher);
}
