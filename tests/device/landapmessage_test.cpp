// The LANDAP bytes of both generations, against vectors written by hand from the wire tables.
#include "RecordKit.h"
#include "device/LandapMessage.h"

#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace device_landapmessage_test {

namespace {

// The recorder addressed by the requests below: MAC 00:11:22:AA:BB:CC, address 10.213.0.2.
TZarvoReply target()
{
    return RecorderRecord().mac(QStringLiteral("00:11:22:aa:bb:cc")).ip(QStringLiteral("10.213.0.2"));
}

QByteArray zeros(int n) { return QByteArray(n, '\0'); }
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(LandapMessage, DiscoveryProbes)
{
    EXPECT_EQ(LandapMessage::searchProbe().toHex(' '),
              "fd fd 00 00 a1 00 ff ff ff ff ff ff 00 00 00 00 00 00 01 00 00 00");
    EXPECT_EQ(LandapMessage::searchProbe15().toHex(' '),
              "fd fd 00 00 a1 00 ff ff ff ff ff ff 00 00 00 00 00 00 03 00 00 00 ff 0f 0f 0f 00 00 0f 00");
}

TEST(LandapMessage, Generation1RequestsByteForByte)
{
    const TZarvoReply dev = target();
    auto header = [](const char* op, const char* length) {
        return hex("fdfd0000") + hex(op) + hex("001122aabbcc" "0ad50002" "7777" "0100") + hex(length);
    };

    // Verify "admin" with an empty password: 150 bytes.
    const QByteArray verify = LandapMessage::makeCmdHead(0, LandapOpVerifyUser, dev, 128)
        + LandapMessage::verifyBody(QStringLiteral("admin"), QString()).value();
    EXPECT_EQ(verify, header("a300", "8000") + "YWRtaW4=" + zeros(56) + zeros(64));

    // Change admin/"" to root/secret: 278 bytes.
    const QByteArray change = LandapMessage::makeCmdHead(0, LandapOpChangeUser, dev, 256)
        + LandapMessage::changeBody("admin", "", "root", "secret").value();
    EXPECT_EQ(change, header("a400", "0001") + "YWRtaW4=" + zeros(56) + zeros(64) + "cm9vdA==" + zeros(56)
                  + "c2VjcmV0" + zeros(56));

    // Commit: the verify's layout under op C0.
    EXPECT_EQ(LandapMessage::makeCmdHead(0, LandapOpCommit, dev, 128) + LandapMessage::commitBody("admin", "").value(),
              header("c000", "8000") + "YWRtaW4=" + zeros(120));
}

TEST(LandapMessage, SetNetworkSendsNameAsItStandsAndFlagsAsZero)
{
    TZarvoReply settings;
    std::fill(settings.devName().begin(), settings.devName().end(), std::uint8_t('N')); // no NUL at all
    const QByteArray tail = hex("c0a80132" "5000" "01" "02" "ffffff00" "c0a80101" "08080808" "01010101" "00");
    std::copy(tail.begin(), tail.end(), settings.bytes.begin() + TZarvoReply::kDevIp);
    settings.bytes[TZarvoReply::kDevText3] = 'X'; // beyond devDhcp: must not be sent

    const QByteArray body = LandapMessage::setNetworkBody("admin", "", settings).value();
    EXPECT_EQ(body.size(), 217);
    EXPECT_EQ(body, "YWRtaW4=" + zeros(56) + zeros(64) + QByteArray(64, 'N')
                        + hex("c0a80132" "5000" "00" "02" "ffffff00" "c0a80101" "08080808" "01010101" "00"));
    EXPECT_EQ(LandapMessage::makeCmdHead(0, LandapOpSetNetwork, target(), 217).mid(20).toHex(), "d900");
}

TEST(LandapMessage, SlotsHoldAtMost48BytesAndAreNeverCut)
{
    struct Case {
        QString text;
        int base64Length; // -1: refused
    };
    const Case cases[] = {
        {QString(40, u'a'), 56},
        {QString(48, u'a'), 64},                    // fills the slot, no zero behind it
        {QString(16, QChar(0x00E9)), 44},           // 32 bytes of UTF-8
        {QString(24, QChar(0x00E9)), 64},           // 48 bytes of UTF-8
        {QString(49, u'a'), -1},
        {QString(25, QChar(0x00E9)), -1},           // 50 bytes of UTF-8
    };
    for (const Case& c : cases) {
        const auto slot = LandapMessage::base64Slot(c.text);
        if (c.base64Length < 0) {
            EXPECT_FALSE(slot) << c.text.size();
            EXPECT_FALSE(LandapMessage::verifyBody("admin", c.text)) << c.text.size();
            EXPECT_FALSE(LandapMessage::changeBody("admin", "", "admin", c.text)) << c.text.size();
            EXPECT_FALSE(LandapMessage::setNetworkBody(c.text, "", TZarvoReply{})) << c.text.size();
            continue;
        }
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->size(), c.base64Length);
        EXPECT_EQ(QByteArray::fromBase64(*slot), c.text.toUtf8());
    }
    // A full password slot is followed directly by the next field.
    const QByteArray body = LandapMessage::changeBody("admin", QString(48, u'a'), "b", "").value();
    EXPECT_EQ(body.mid(64, 64), QByteArray(48, 'a').toBase64());
    EXPECT_EQ(body.mid(128, 4), "Yg==");
}

TEST(LandapMessage, DiscoveryReplyToRecordPerGeneration)
{
    // A generation-1 reply: 22-byte header, then the 0x138-byte body.
    QByteArray reply1 = hex("fdfd0000a100" "001122aabbcc" "0ad50002" "0000" "0100" "3801");
    QByteArray body(0x138, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(1 + i % 250);
    reply1 += body;
    ASSERT_EQ(reply1.size(), 334);
    const TZarvoReply r1 = LandapMessage::recordFromReply(reply1, false);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r1.bytes.data()), 22), reply1.left(22));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r1.bytes.data()) + 22, 8), zeros(8));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r1.bytes.data()) + 0x1E, 0x138), body);
    EXPECT_EQ(r1.protoVersionLowByte(), 1);
    EXPECT_FALSE(r1.isGeneration15());

    // Header only: the body stays zero.
    const TZarvoReply headerOnly = LandapMessage::recordFromReply(reply1.left(22), false);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(headerOnly.bytes.data()) + 22, 342 - 22), zeros(320));

    // A generation-1.5 reply is copied whole and cut at 342 bytes.
    QByteArray reply15 = hex("fdfd0000a100" "001122aabbcc" "0ad50002" "0000" "0300" "3801" "11223344" "55667788");
    reply15 += body + "extra";
    const TZarvoReply r15 = LandapMessage::recordFromReply(reply15, true);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r15.bytes.data()), 342), reply15.left(342));
    EXPECT_TRUE(r15.isGeneration15());
}

// A reply is a recorder only when it holds every field up to the DHCP flag; cuts inside or
// right after the fields the list and the later steps read are no recorder.
TEST(LandapMessage, OnlyRepliesHoldingTheRecorderFieldsAreRecorders)
{
    struct Case {
        const char* cut;
        int recordBytes; // record bytes the reply fills, from 0
        bool recorder;
    };
    const Case cases[] = {
        {"header only", 0x1E, false},
        {"after the model", TZarvoReply::kDevFirmware, false},
        {"inside the MAC", TZarvoReply::kDevMac + 3, false},
        {"after the MAC", TZarvoReply::kDevName, false},
        {"inside the address", TZarvoReply::kDevIp + 2, false},
        {"after the address", TZarvoReply::kDevPort, false},
        {"before the DHCP flag", TZarvoReply::kDevDhcp, false},
        {"after the DHCP flag", TZarvoReply::kDevDhcp + 1, true},
        {"whole", int(TZarvoReply::kSize), true},
    };
    for (const bool generation15 : {false, true}) {
        // Generation 1 has no reply bytes for record bytes 0x16-0x1D.
        const int gap = generation15 ? 0 : 8;
        for (const Case& c : cases) {
            const QByteArray reply(std::max(c.recordBytes - gap, generation15 ? 30 : 22), '\x01');
            EXPECT_EQ(LandapMessage::holdsRecorderFields(reply, generation15), c.recorder)
                << c.cut << (generation15 ? " (1.5)" : " (1)");
        }
    }
}

TEST(LandapMessage, RecordTextsStopAtTheirWidth)
{
    TZarvoReply r;
    std::fill(r.devModel().begin(), r.devModel().end(), std::uint8_t('M'));
    std::fill(r.devFirmware().begin(), r.devFirmware().end(), std::uint8_t('F'));
    EXPECT_EQ(TZarvoReply::text(r.devModel()), QString(32, u'M'));
}

TEST(LandapMessage, ReplyReaders)
{
    struct Case {
        const char* hexBytes;
        bool isMessage;
        int op;        // -1: none
        int retStatus; // -1: none
    };
    const Case cases[] = {
        {"fdfd0000a300001122aabbcc0ad5000202000100" "0000", true, 0xA3, 2},
        {"fdfd0000a400001122aabbcc0ad50002ffff0100" "0000", true, 0xA4, 65535},
        {"fdfd0000a300001122aabbcc0ad5000200000100", false, 0xA3, 0},  // 20 bytes: shorter than a header
        {"0000" "0000a300001122aabbcc0ad5000200000100" "0000", false, 0xA3, 0}, // no FD FD
        {"fdfd0000a3", false, -1, -1},
    };
    for (const Case& c : cases) {
        const QByteArray d = hex(c.hexBytes);
        EXPECT_EQ(LandapMessage::isMessage(d), c.isMessage) << c.hexBytes;
        auto orMinusOne = [](std::optional<std::uint16_t> v) { return v ? int(*v) : -1; };
        EXPECT_EQ(orMinusOne(LandapMessage::readOp(d)), c.op) << c.hexBytes;
        EXPECT_EQ(orMinusOne(LandapMessage::readRetStatus(d)), c.retStatus) << c.hexBytes;
    }
}

} // namespace device_landapmessage_test
