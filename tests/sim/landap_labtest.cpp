// The simulated recorders' LANDAP side, seen from the computer's end of the lab with plain
// sockets and bytes written out by hand.
#include "Lab.h"
#include "LabDatagrams.h"
#include "SimProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <functional>
#include <map>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace sim_landap_labtest {

namespace {

const QByteArray kProbe1 = QByteArray::fromHex("FDFD 0000 A100 FFFFFFFFFFFF 00000000 0000 0100 0000");
const QByteArray kProbe15 =
    QByteArray::fromHex("FDFD 0000 A100 FFFFFFFFFFFF 00000000 0000 0300 0000 FF0F0F0F 00000F00");

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A text slot of a request body: the bytes, then zeros up to the slot's width.
QByteArray slot(const QByteArray& text, int width = 64)
{
    return text + QByteArray(width - text.size(), '\0');
}

QJsonObject recorder(const char* mac, int index, const char* generation, const char* password)
{
    return QJsonObject{{"mac", mac},
                       {"ip", lab::deviceAddress(0, index)},
                       {"generation", generation},
                       {"password", password},
                       {"name", QStringLiteral("NVR-%1").arg(index)}};
}

QJsonObject world(const QJsonArray& recorders)
{
    return QJsonObject{{"recorders", recorders}};
}

// The computer's end: one socket on any free port, as the wizard's.
class Computer {
public:
    Computer() { EXPECT_TRUE(m_socket.bind(QHostAddress::AnyIPv4, 0)); }

    void send(const QByteArray& bytes, const QString& to = QStringLiteral("10.213.0.255"), quint16 port = 62976)
    {
        m_sent.start();
        ASSERT_EQ(m_socket.writeDatagram(bytes, QHostAddress(to), port), bytes.size());
    }

    // Since just before the last request went out: a busy machine can only make it longer.
    qint64 msSinceSend() const { return m_sent.elapsed(); }

    // The next count datagrams, or those that came within timeoutMs (short where none should
    // come).
    std::vector<QNetworkDatagram> receive(size_t count, int timeoutMs = kHangMs)
    {
        return receiveDatagrams(m_socket, count, timeoutMs);
    }

    // The one reply to a request; an invalid datagram when none came.
    QNetworkDatagram reply(int timeoutMs = kHangMs)
    {
        auto got = receive(1, timeoutMs);
        return got.empty() ? QNetworkDatagram() : got.front();
    }

private:
    QUdpSocket m_socket;
    QElapsedTimer m_sent;
};

quint16 le16(const QByteArray& bytes, int offset)
{
    return quint16(quint8(bytes[offset]) | quint8(bytes[offset + 1]) << 8);
}

// A generation-1 verify for the recorder 00:11:22:33:44:55 at 10.213.0.2.
QByteArray verify1(const QByteArray& userBase64, const QByteArray& passwordBase64)
{
    return hex("FDFD 0000 A300 001122334455 0AD50002 7777 0100 8000") + slot(userBase64) + slot(passwordBase64);
}

// Hand-made generation-1.5 requests for the recorder 00:11:22:33:44:66 at 10.213.0.4 whose
// password is "secret" (key "secret:001122334466", cipher made with the openssl command line).
// Verify of "admin", stamp 0x65A0B0C0 s 123456 us (T = "65A0B0C01E240"), IV from the MAC.
const QByteArray kVerify15Header = hex("FDFD 0000 A300 001122334466 0AD50004 7777 0300 8000 C0B0A065 40E20100");
const QByteArray kVerify15Cipher = hex(
    "f9514924bf7d74e5dfb72c3e2bd620d4cdb07489c1ee0d51877e54d463e1337ea7890348bc0b4a7af94fdbc49849bf3e"
    "b3804a35306ed16c307e56b581845a25221fd777bc743b0f1d2e5cf5ddc9cb171cb7a5ac8ce7cfad62b9e772ecf5b6f4"
    "6df61841530dd4de489a0ace9640e20082cabe95e47ad32f6f40801a5fbc76c8");
// The same verify at 0x65A0B0C0 s 0 us: the microseconds add nothing to T ("65A0B0C0").
const QByteArray kVerify15ZeroMicros =
    hex("FDFD 0000 A300 001122334466 0AD50004 7777 0300 8000 C0B0A065 00000000")
    + hex("a048006f8ba1ee7382262d7d68053214f2494b136e5be339a043a79fa89c9184366c04bf485d16ca03cb48bc32e6480c"
          "95c1c0603605f47b06b53ea0f66b56820bb907ff55e6ef35523f20b1bb36895484c4806564751bada1e3cff8ef7ec8f5"
          "8340260491d7d8bcd82107ebe39b31cabd8a20509a5caa1b6bcfb3ab294d8ab3");
// Change of "admin"/"secret" to "admin"/"n3w", stamp 0x65A0B0C1 s 7 us (T = "65A0B0C17"), IV
// from the six-byte constant 000000000000.
const QByteArray kChange15 =
    hex("FDFD 0000 A400 001122334466 0AD50004 7777 0300 0001 C1B0A065 07000000")
    + hex("92dac88931355c9c48ff7ae4b896dd1cbf75c14c0e6a065a0703c472b07efa1807f2cc2d869fa2679f1264a35b3ca6"
          "0e2de390e95bd1c5e60d66a76f8a002ccdd12d3f9bc9bfcc60eae1eee8fec74e27c41d10036806293817d03977751d"
          "efe3191f18c7de264ea32cd257a830deeac94c42a69e096a68ced7243c3112e8f74235729285ba74e2ae7f64583259df"
          "be5e6afd924cbc3d5ab470836d34261c5ddd9c93af722c063ce648e7aee3804bac30fe2fc285a1485728950c4f107d50"
          "f1aeeea7543c99df45ffc1dc2cedc601774665abc3c813e5e84763cca6a2f11593efeb1c6f8e2c955cfb3351e66a5b4d"
          "fdfb16f7b2696347140c7bb261c86e556139");
// Generation-1 verify of "admin"/"n3w" for that recorder.
const QByteArray kVerifyNewPassword1 =
    hex("FDFD 0000 A300 001122334466 0AD50004 7777 0100 8000") + slot("YWRtaW4=") + slot("bjN3");

} // namespace

TEST(LandapSim, EachProbeIsAnsweredByTheRecordersOfItsGenerationFromTheirOwnAddress)
{
    QJsonObject both = recorder("00:11:22:33:44:03", 2, "1.5", "");
    both["answersBoth"] = true;
    SimProcess sim(world({recorder("00:11:22:33:44:01", 0, "1", ""), recorder("00:11:22:33:44:02", 1, "1.5", ""), both}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    struct Case {
        QByteArray probe;
        quint16 port;
        int protoVersion;
        std::map<QString, int> lengthBySender;
    };
    const Case cases[] = {
        {kProbe1, 62976, 1, {{"10.213.0.2", 334}, {"10.213.0.4", 334}}},
        {kProbe15, 63232, 3, {{"10.213.0.3", 342}, {"10.213.0.4", 342}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        Computer computer;
        computer.send(c.probe, QStringLiteral("255.255.255.255"), c.port);
        auto replies = computer.receive(2);
        const auto extra = computer.receive(1, 300);
        replies.insert(replies.end(), extra.begin(), extra.end());
        std::map<QString, int> got;
        for (const QNetworkDatagram& d : replies) {
            got[d.senderAddress().toString()] = int(d.data().size());
            EXPECT_EQ(d.senderPort(), c.port);
            EXPECT_EQ(quint8(d.data()[18]), c.protoVersion);
        }
        EXPECT_EQ(got, c.lengthBySender);
    }
}

TEST(LandapSim, DiscoveryReplyCarriesTheRecordersFieldsAtTheirOffsets)
{
    QJsonObject fields{{"model", "HVQ-540L/0123456789abcdefghijklmnopqrstuvwxyz"}, // cut at 32 bytes
                       {"firmware", "2.04.02"},
                       {"netmask", "255.255.252.0"},
                       {"gateway", "10.213.0.1"},
                       {"dns1", "8.8.4.4"},
                       {"dns2", "1.1.1.1"},
                       {"dhcp", false},
                       {"httpPort", 8080},
                       {"flags", 1},
                       {"flags2", 7},
                       {"text3", "t3"}};
    QJsonObject one = recorder("00:1b:11:0a:ff:01", 3, "1", "");
    QJsonObject fifteen = recorder("00:1b:11:0a:ff:02", 4, "1.5", "");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        one[it.key()] = it.value();
        fifteen[it.key()] = it.value();
    }
    SimProcess sim(world({one, fifteen}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    struct Case {
        QByteArray probe;
        quint16 port;
        int headerLength;
        QByteArray mac;
        QByteArray ip;
        QByteArray name;
    };
    const Case cases[] = {
        {kProbe1, 62976, 22, hex("001b110aff01"), hex("0AD50005"), "NVR-3"},
        {kProbe15, 63232, 30, hex("001b110aff02"), hex("0AD50006"), "NVR-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        Computer computer;
        computer.send(c.probe, QStringLiteral("255.255.255.255"), c.port);
        const QByteArray d = computer.reply().data();
        ASSERT_EQ(d.size(), c.headerLength + 0x138);
        EXPECT_EQ(d.left(6), hex("FDFD 0000 A100"));
        EXPECT_EQ(d.mid(6, 6), c.mac);
        EXPECT_EQ(d.mid(12, 4), c.ip);
        EXPECT_EQ(d.mid(16, 6), hex("0000") + (c.headerLength == 30 ? hex("0300") : hex("0100")) + hex("3801"));
        const int h = c.headerLength;
        EXPECT_EQ(d.mid(h + 0x80, 32), "HVQ-540L/0123456789abcdefghijklm");
        EXPECT_EQ(d.mid(h + 0xA0, 32), slot("2.04.02", 32));
        EXPECT_EQ(d.mid(h + 0xC0, 6), QByteArray(6, '\0'));
        EXPECT_EQ(d.mid(h + 0xC6, 6), c.mac);
        EXPECT_EQ(d.mid(h + 0xCC, 64), slot(c.name));
        EXPECT_EQ(d.mid(h + 0x10C, 4), c.ip);
        EXPECT_EQ(d.mid(h + 0x110, 4), hex("901F 01 07"));
        EXPECT_EQ(d.mid(h + 0x114, 16), hex("FFFFFC00 0AD50001 08080404 01010101"));
        EXPECT_EQ(d.mid(h + 0x124, 1), hex("00"));
        EXPECT_EQ(d.mid(h + 0x125, 16), slot("t3", 16));
        EXPECT_EQ(d.mid(h + 0x135), QByteArray(3, '\0'));
    }
}

TEST(LandapSim, Generation1VerifyAcceptsOnlyTheRecordersLogin)
{
    SimProcess sim(world({recorder("00:11:22:33:44:55", 0, "1", "pa55")}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    struct Case {
        QByteArray user, password; // Base64 as it stands in the slots
        QByteArray retStatus;
    };
    const Case cases[] = {
        {"YWRtaW4=", "cGE1NQ==", hex("0000")}, // admin / pa55
        {"YWRtaW4=", "cGE1Ng==", hex("0200")}, // admin / pa56
        {"cm9vdA==", "cGE1NQ==", hex("0200")}, // root / pa55
        {"YWRtaW4=", "", hex("0200")},         // admin / empty
    };
    Computer computer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.constData());
        computer.send(verify1(c.user, c.password));
        const QNetworkDatagram reply = computer.reply();
        EXPECT_EQ(reply.senderAddress().toString(), "10.213.0.2");
        EXPECT_EQ(reply.senderPort(), 62976);
        EXPECT_EQ(reply.data(), hex("FDFD 0000 A300 001122334455 0AD50002") + c.retStatus + hex("0100 0000"));
    }
    QByteArray bigEndianLength = verify1("YWRtaW4=", "cGE1NQ==");
    bigEndianLength.replace(20, 2, hex("0080"));
    computer.send(bigEndianLength);
    EXPECT_TRUE(computer.receive(1, 400).empty()) << "a request whose bodyLength is wrong is dropped";
}

TEST(LandapSim, HandMadeGeneration15VerifyIsAcceptedOnlyWithTheRecordersPasswordAndStamp)
{
    QByteArray tampered = kVerify15Header + kVerify15Cipher;
    tampered[26] = char(0x41); // one microsecond later: another proof and another IV
    struct Case {
        const char* recorderPassword;
        QByteArray request;
        int retStatus;
    };
    const Case cases[] = {
        {"secret", kVerify15Header + kVerify15Cipher, 0},
        {"secret", kVerify15ZeroMicros, 0},
        {"Secret", kVerify15Header + kVerify15Cipher, 2},
        {"secret", tampered, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorderPassword);
        SimProcess sim(world({recorder("00:11:22:33:44:66", 2, "1.5", c.recorderPassword)}));
        ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());
        Computer computer;
        computer.send(c.request);
        const QNetworkDatagram reply = computer.reply();
        EXPECT_EQ(reply.senderAddress().toString(), "10.213.0.4");
        const QByteArray d = reply.data();
        ASSERT_EQ(d.size(), 30);
        EXPECT_EQ(d.left(16), hex("FDFD 0000 A300 001122334466 0AD50004"));
        EXPECT_EQ(le16(d, 16), c.retStatus);
        EXPECT_EQ(d.mid(18, 4), hex("0300 0000"));
    }
}

TEST(LandapSim, HandMadeGeneration15ChangeUsesTheSharedIvConstant)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.ini");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[landap15]\nchangeIvConstant=0102030405FF\n");
    file.close();

    struct Case {
        const char* settingsFile;     // WIZARD_SETTINGS_FILE, or none
        QJsonValue configConstant;    // "landap": {"changeIvConstant": ...}, or none
        int retStatus;
    };
    const Case cases[] = {
        {nullptr, QJsonValue(), 0},
        {"settings", QJsonValue(), 2},
        {"settings", "000000000000", 0},
        {nullptr, "0102030405ff", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retStatus);
        if (c.settingsFile)
            qputenv("WIZARD_SETTINGS_FILE", settings.toLocal8Bit());
        else
            qunsetenv("WIZARD_SETTINGS_FILE");
        QJsonObject config = world({recorder("00:11:22:33:44:66", 2, "1.5", "secret")});
        if (!c.configConstant.isUndefined())
            config["landap"] = QJsonObject{{"changeIvConstant", c.configConstant}};
        SimProcess sim(config);
        qunsetenv("WIZARD_SETTINGS_FILE");
        ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

        Computer computer;
        computer.send(kChange15);
        const QByteArray d = computer.reply().data();
        ASSERT_EQ(d.size(), 30);
        EXPECT_EQ(d.left(6), hex("FDFD 0000 A400"));
        EXPECT_EQ(le16(d, 16), c.retStatus);

        const QString expected = c.retStatus == 0 ? "n3w" : "secret";
        EXPECT_EQ(sim.state()["recorders"].toArray()[0].toObject()["password"].toString(), expected);
        computer.send(kVerifyNewPassword1);
        EXPECT_EQ(le16(computer.reply().data(), 16), c.retStatus == 0 ? 0 : 2);
    }
}

TEST(LandapSim, SimulatorWithABadIvConstantDoesNotStart)
{
    QJsonObject config = world({recorder("00:11:22:33:44:66", 2, "1.5", "secret")});
    config["landap"] = QJsonObject{{"changeIvConstant", "0102030405"}};
    SimProcess sim(config);
    EXPECT_FALSE(sim.isReady());
}

TEST(LandapSim, SetNetworkMovesTheRecorderToItsNewAddress)
{
    QJsonObject r = recorder("00:11:22:33:44:55", 0, "1", "");
    SimProcess sim(world({r}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    auto setNetwork = [](const QByteArray& passwordBase64) {
        return hex("FDFD 0000 A200 001122334455 0AD50002 7777 0100 D900") + slot("YWRtaW4=") + slot(passwordBase64)
               + slot("NVR-moved") + hex("0AD50009 5000 00 00 FFFFFF00 0AD50001 08080808 01010101 00");
    };
    Computer computer;
    computer.send(setNetwork("eA==")); // password "x": refused, nothing changes
    EXPECT_EQ(computer.reply().data().mid(16, 2), hex("0200"));
    computer.send(setNetwork(""));
    const QNetworkDatagram reply = computer.reply();
    EXPECT_EQ(reply.senderAddress().toString(), "10.213.0.2"); // answered before the move
    EXPECT_EQ(reply.data().mid(4, 2) + reply.data().mid(16, 2), hex("A200 0000"));

    computer.send(kProbe1, QStringLiteral("255.255.255.255"));
    const QNetworkDatagram found = computer.reply();
    EXPECT_EQ(found.senderAddress().toString(), "10.213.0.9");
    const QByteArray d = found.data();
    ASSERT_EQ(d.size(), 334);
    EXPECT_EQ(d.mid(22 + 0xCC, 9), "NVR-moved");
    EXPECT_EQ(d.mid(22 + 0x10C, 25), hex("0AD50009 5000 00 00 FFFFFF00 0AD50001 08080808 01010101 00"));
    const QJsonObject state = sim.state()["recorders"].toArray()[0].toObject();
    EXPECT_EQ(state["ip"].toString(), "10.213.0.9");
    EXPECT_FALSE(state["dhcp"].toBool());
}

TEST(LandapSim, FailureOptionsSwitchedAtRunTimeShapeTheReply)
{
    SimProcess sim(world({recorder("00:11:22:33:44:55", 0, "1", "")}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());
    const QByteArray request = verify1("YWRtaW4=", "");
    const QByteArray answer = hex("FDFD 0000 A300 001122334455 0AD50002 0000 0100 0000");

    struct Case {
        const char* option;
        const char* on;
        const char* off;
        std::function<void(Computer&)> check;
    };
    const Case cases[] = {
        {"refuse", "on", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data().mid(16, 2), hex("0200")); }},
        {"retCode", "65535", "-1", [&](Computer& c) { EXPECT_EQ(c.reply().data().mid(16, 2), hex("FFFF")); }},
        {"silent", "on", "off", [&](Computer& c) { EXPECT_TRUE(c.receive(1, 500).empty()); }},
        {"lateMs", "600", "0",
         [&](Computer& c) {
             EXPECT_EQ(c.reply().data(), answer);
             EXPECT_GE(c.msSinceSend(), 570) << "the reply did not wait";
         }},
        {"wrongOp", "on", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data().mid(4, 2), hex("A400")); }},
        {"wrongOp", "192", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data().mid(4, 2), hex("C000")); }},
        {"short", "on", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data(), answer.left(10)); }},
        {"short", "4", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data(), answer.left(4)); }},
        {"malformed", "on", "off", [&](Computer& c) { EXPECT_EQ(c.reply().data(), hex("0000") + answer.mid(2)); }},
        {"otherAddress", "on", "off",
         [&](Computer& c) {
             const QNetworkDatagram d = c.reply();
             EXPECT_EQ(d.senderAddress().toString(), "10.213.0.3");
             EXPECT_EQ(d.data(), answer);
         }},
        {"dropReplies", "1", "0",
         [&](Computer& c) {
             EXPECT_TRUE(c.receive(1, 500).empty());
             c.send(request);
             EXPECT_EQ(c.reply().data(), answer);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.on);
        EXPECT_FALSE(sim.command({"landap", c.option, "00:11:22:33:44:55", c.on}).toObject().contains("error"));
        Computer computer;
        computer.send(request);
        c.check(computer);
        EXPECT_FALSE(sim.command({"landap", c.option, c.off}).toObject().contains("error"));
        computer.send(request);
        EXPECT_EQ(computer.reply().data(), answer) << "after switching it off";
    }
    EXPECT_TRUE(sim.command({"landap", "refuse", "00:11:22:33:44:99", "on"}).toObject().contains("error"));
    EXPECT_TRUE(sim.command({"landap", "lateMs", "soon"}).toObject().contains("error"));
}

} // namespace sim_landap_labtest
