// Discovery and configuration against the simulated recorders, inside the network lab.
#include "LandapLab.h"
#include "Lab.h"
#include "SimProcess.h"

#include "device/DeviceSettings.h"
#include "device/LandapConfig15.h"
#include "platform/NetworkInterfaces.h"

#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace landaplab;

namespace {

constexpr int kShortMs = 1000; // exchanges that end by time-out (kReplyMs: those that end by a reply)

const QString kMacA = QStringLiteral("00:11:22:00:00:0a");
const QString kMacB = QStringLiteral("00:11:22:00:00:0b");

class LandapLab : public ::testing::Test {
protected:
    void SetUp() override { Settings::setOverride(kLandap15ChangeIvConstant, "a1b2c3d4e5f6"); }
    void TearDown() override { Settings::clearOverrides(); }

    // Callers stop when it fails: ASSERT_NO_FATAL_FAILURE(startSim(...)).
    void startSim(const QJsonObject& config)
    {
        sim = std::make_unique<SimProcess>(config);
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }

    std::unique_ptr<SimProcess> sim;
};

QString ip(int i) { return lab::deviceAddress(0, i); }

} // namespace

TEST_F(LandapLab, InterfacesAreTheLabsOwn)
{
    const auto ifaces = NetworkInterfaces::ipv4Broadcast();
    ASSERT_EQ(ifaces.size(), 1);
    EXPECT_EQ(ifaces[0].name, "labhost1");
    EXPECT_EQ(ifaces[0].address, "10.213.0.1");
    EXPECT_EQ(ifaces[0].broadcast, "10.213.0.255");
    EXPECT_EQ(LandapConfig::broadcastTargets(), QStringList{"10.213.0.255"});
    EXPECT_TRUE(NetworkInterfaces::limitedBroadcastRoutable());
}

// ---- discovery ------------------------------------------------------------------------------

TEST_F(LandapLab, DiscoveryFindsBothGenerationsOncePerMacAndFiltersTheModel)
{
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({
        recorder("00:11:22:00:00:01", ip(0), false),
        recorder("00:11:22:00:00:02", ip(1), true, {}, {{"answersBoth", true}}),
        recorder("00:11:22:00:00:03", ip(2), true),
        recorder("00:11:22:00:00:04", ip(3), false, {}, {{"model", "X HVQ-540L-PRO"}}),
        recorder("00:11:22:00:00:05", ip(4), true, {}, {{"model", "hvq-540l"}}),
        recorder("00:11:22:00:00:06", ip(5), false, {}, {{"model", "HVQ-480"}}),
    })));
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(1200);
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    EXPECT_EQ(delegate.codes, (std::vector<int>{5, 5}));

    const auto list = search.getReplyArray();
    std::map<QString, TZarvoReply> byMac;
    for (const TZarvoReply& r : *list)
        byMac.emplace(UtilMethod::macToString(r.devMac()), r);
    ASSERT_EQ(list->size(), 4u);
    ASSERT_EQ(byMac.size(), 4u);
    for (const char* mac : {"00:11:22:00:00:01", "00:11:22:00:00:02", "00:11:22:00:00:03", "00:11:22:00:00:04"})
        EXPECT_TRUE(byMac.count(mac)) << mac;

    const TZarvoReply& gen1 = byMac.at("00:11:22:00:00:01");
    EXPECT_FALSE(gen1.isGeneration15());
    EXPECT_EQ(gen1.protoVersionLowByte(), 1);
    EXPECT_TRUE(std::all_of(gen1.bytes.begin() + 0x16, gen1.bytes.begin() + 0x1E, [](auto b) { return b == 0; }));
    EXPECT_EQ(UtilMethod::ipToString(gen1.devIp()), ip(0));
    EXPECT_EQ(TZarvoReply::text(gen1.devModel()), "HVQ-540L");
    EXPECT_EQ(TZarvoReply::text(gen1.devName()), "NVR-01");
    EXPECT_EQ(UtilMethod::bytesToInt(gen1.devPort()), 80);
    const TZarvoReply& gen15 = byMac.at("00:11:22:00:00:03");
    EXPECT_TRUE(gen15.isGeneration15());
    EXPECT_EQ(UtilMethod::ipToString(gen15.devIp()), ip(2));
}

TEST_F(LandapLab, ReplyListIsSharedUntilTheNextCall)
{
    // Recorder 1 answers both probes at once; recorder 2 answers 400 ms late. The test ends the
    // search itself, so its receives run out only on a hang.
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({
        recorder(kMacA, ip(0), true, {}, {{"answersBoth", true}}),
        recorder(kMacB, ip(1), false, {}, {{"probeLateMs", 400}}),
    })));
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(kReplyMs);
    ASSERT_TRUE(search.startSearch());
    // Taken as soon as recorder 1 has answered; its second answer comes right behind the first
    // and adds nothing.
    std::shared_ptr<SearchDevice::ReplyList> first;
    ASSERT_TRUE(waitUntil([&] { return !(first = search.getReplyArray())->empty(); }));
    ASSERT_EQ(first->size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return first->size() == 2; }));
    EXPECT_EQ(UtilMethod::macToString(first->back().devMac()), kMacB);

    const auto second = search.getReplyArray();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->size(), 2u);

    // A new search empties the very list object that was handed out.
    ASSERT_TRUE(search.startSearch());
    EXPECT_TRUE(second->empty());
    search.endSearch();
}

// A generation-1.5 recorder that also answers the generation-1 probe (that answer coming second)
// is kept as the generation-1.5 recorder it answered first, and is then configured as one: the
// verify and the change go out with the 30-byte header and encrypted bodies.
TEST_F(LandapLab, ARecorderAnsweringBothProbesKeepsItsFirstRecordAndIsConfiguredAsGeneration15)
{
    ASSERT_NO_FATAL_FAILURE(startSim(
        simConfig({recorder(kMacA, ip(0), true, "old-pass", {{"answersBoth", true}, {"probe1LateMs", 150}})})));
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(1000);
    const auto live = search.getReplyArray();
    ASSERT_TRUE(search.startSearch());
    // Both answers land in the list handed out before the search, as one record: the first.
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    ASSERT_EQ(live->size(), 1u);
    EXPECT_EQ(UtilMethod::macToString((*live)[0].devMac()), kMacA);
    const auto kept = search.getReplyArray();
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ((*kept)[0], (*live)[0]);
    search.endSearch();
    const TZarvoReply device = (*kept)[0];
    ASSERT_TRUE(device.isGeneration15());

    ConfigDelegate config;
    const std::unique_ptr<LandapConfig> client = config.listenTo(LandapConfig::forDevice(device));
    client->setTimeout(kReplyMs);
    client->open(&device);
    client->verifyUserAndChangeUser("admin", "old-pass", "admin", "new-pass");
    ASSERT_TRUE(config.waitForEnds(1));
    EXPECT_EQ(config.ends.back().ret, 0);
    EXPECT_EQ(recorderState(sim->state(), kMacA).value("password").toString(), "new-pass");

    std::map<int, std::pair<int, int>> protoAndLengthByOp;
    for (const QJsonValue& v : sim->state().value("landap").toObject().value("log").toArray()) {
        const QJsonObject entry = v.toObject();
        const int op = entry.value("op").toInt(-1);
        if (op == LandapOpVerifyUser || op == LandapOpChangeUser)
            protoAndLengthByOp[op] = {entry.value("proto").toInt(), entry.value("length").toInt()};
    }
    const std::map<int, std::pair<int, int>> expected{{LandapOpVerifyUser, {3, 30 + 128}},
                                                      {LandapOpChangeUser, {3, 30 + 256}}};
    EXPECT_EQ(protoAndLengthByOp, expected);
}

TEST_F(LandapLab, AFloodOfRepliesCostsBoundedMemoryAndTheSearchEndsOnTime)
{
    // A peer on the generation-1 port answers the probe with an endless flood: one recorder over
    // and over, ever new recorders, and replies of another model.
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::AnyIPv4, kLandapPort));
    QHostAddress prober;
    quint16 proberPort = 0;
    QObject::connect(&peer, &QUdpSocket::readyRead, [&] {
        while (peer.hasPendingDatagrams()) {
            QByteArray probe(64, '\0');
            probe.resize(peer.readDatagram(probe.data(), probe.size(), &prober, &proberPort));
        }
    });
    auto reply = [](quint32 mac, const QByteArray& model) {
        QByteArray r = QByteArray::fromHex("fdfd" "0000a100" "001122000500" "0ad50005" "0000" "0100" "3801");
        r += QByteArray(0x138, '\0');
        r.replace(22 + 0x80, model.size(), model);
        const QByteArray macBytes = QByteArray::fromHex("0211") + QByteArray::fromHex(QByteArray::number(mac, 16).rightJustified(8, '0'));
        r.replace(22 + 0xC6, 6, macBytes);
        return r;
    };
    quint32 sent = 0;
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        if (proberPort == 0)
            return;
        for (int i = 0; i < 20; ++i, ++sent) {
            peer.writeDatagram(reply(0, "HVQ-540L"), prober, proberPort);
            peer.writeDatagram(reply(1 + sent, "HVQ-540L"), prober, proberPort);
            peer.writeDatagram(reply(1 + sent, "HVQ-480"), prober, proberPort);
        }
    });
    flood.start(5);

    constexpr int kTimeoutMs = 800;
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(kTimeoutMs);
    ASSERT_TRUE(search.startSearch());
    // Each accepted reply holds the receive open for another time-out: without the search's
    // overall end the flood would keep it open until the hang limit.
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    EXPECT_GT(sent, SearchDevice::kMaxRecorders);
    // The flood goes on: each socket has reported its end once and listens no more.
    QTest::qWait(kTimeoutMs);
    EXPECT_EQ(delegate.codes, (std::vector<int>{5, 5}));
    // One record per MAC, no more than the bound (how many get through depends on the speed
    // of the machine; the bound itself is tested without sockets).
    const auto found = search.getReplyArray();
    EXPECT_LE(found->size(), SearchDevice::kMaxRecorders);
    EXPECT_GT(found->size(), 1u);
    std::set<QString> macs;
    for (const TZarvoReply& r : *found)
        macs.insert(UtilMethod::macToString(r.devMac()));
    EXPECT_EQ(macs.size(), found->size());
    EXPECT_TRUE(macs.count("02:11:00:00:00:00"));
    flood.stop();
    search.endSearch();
}

TEST_F(LandapLab, SilentNetworkReportsOneTimeOutPerSocketAndEndSearchSilencesBoth)
{
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({recorder(kMacA, ip(0), false, {}, {{"hidden", true}})})));
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(500);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(delegate.codes, (std::vector<int>{5, 5}));
    EXPECT_TRUE(search.getReplyArray()->empty());

    // Closed at the first report, a search reports exactly once.
    delegate.codes.clear();
    delegate.endAtFirstReport = true;
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return !delegate.codes.empty(); }));
    QTest::qWait(400); // no second report
    EXPECT_EQ(delegate.codes, std::vector<int>{5});

    // After endSearch nothing comes at all.
    delegate.codes.clear();
    ASSERT_TRUE(search.startSearch());
    search.endSearch();
    QTest::qWait(900);
    EXPECT_TRUE(delegate.codes.empty());
}

TEST_F(LandapLab, DiscoveryDeclinesWhatIsNotALandapReply)
{
    // A peer of our own on the generation-1 port answers each probe with a short datagram, a
    // reply without FD FD, replies cut inside or right after the fields a recorder is listed and
    // addressed by, and one good reply, in that order.
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::AnyIPv4, kLandapPort));
    auto reply = [](const QByteArray& magic, std::uint8_t macLast) {
        QByteArray r = magic + QByteArray::fromHex("0000a100" "001122000500" "0ad50005" "0000" "0100" "3801");
        r += QByteArray(0x138, '\0');
        r.replace(22 + 0x80, 8, "HVQ-540L");
        r.replace(22 + 0xC6, 6, QByteArray::fromHex("001122000500"));
        r[22 + 0xC6 + 5] = char(macLast);
        return r;
    };
    QObject::connect(&peer, &QUdpSocket::readyRead, [&] {
        while (peer.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            QByteArray probe(64, '\0');
            probe.resize(peer.readDatagram(probe.data(), probe.size(), &from, &port));
            peer.writeDatagram(QByteArray::fromHex("fdfd0000a1"), from, port);
            peer.writeDatagram(reply(QByteArray::fromHex("0000"), 0x01), from, port);
            // Cut after the model, inside and after the MAC, inside and after the address,
            // before the DHCP flag (record offsets; the generation-1 reply lacks 0x16-0x1D).
            for (const int cut : {0xBE, 0xE4 + 3, 0xEA, 0x12A + 2, 0x12E, 0x142})
                peer.writeDatagram(reply(QByteArray::fromHex("fdfd"), 0x03).left(cut - 8), from, port);
            peer.writeDatagram(reply(QByteArray::fromHex("fdfd"), 0x02), from, port);
        }
    });

    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(800);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    // Declined datagrams neither end a receive early nor count as replies: each socket ends
    // once, by its time-out.
    EXPECT_GE(clock.elapsed(), 800 * 9 / 10); // coarse timers may fire 5 % early
    EXPECT_EQ(delegate.codes, (std::vector<int>{5, 5}));
    const auto found = search.getReplyArray();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(UtilMethod::macToString((*found)[0].devMac()), "00:11:22:00:05:02");
    search.endSearch();
}

// ---- configuration --------------------------------------------------------------------------

struct GenerationCase {
    bool generation15;
    const char* name;
};
void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.name; }

class LandapConfigLab : public LandapLab, public ::testing::WithParamInterface<GenerationCase> {
protected:
    // One recorder (user admin, password "old-pass") of the parameter's generation.
    void startRecorder(const QJsonObject& options = {})
    {
        ASSERT_NO_FATAL_FAILURE(
            startSim(simConfig({recorder(kMacA, ip(0), GetParam().generation15, "old-pass", options)})));
        device = target(kMacA, ip(0), GetParam().generation15);
        client = delegate.listenTo(LandapConfig::forDevice(device));
    }
    void openClient(int timeoutMs)
    {
        client->setTimeout(timeoutMs);
        client->open(&device);
        delegate.restartClock();
    }
    QString password() { return recorderState(sim->state(), kMacA).value("password").toString(); }

    TZarvoReply device;
    ConfigDelegate delegate;
    std::unique_ptr<LandapConfig> client;
};

TEST_P(LandapConfigLab, VerifyAcceptedAndRefused)
{
    ASSERT_NO_FATAL_FAILURE(startRecorder());
    EXPECT_EQ(dynamic_cast<LandapConfig15*>(client.get()) != nullptr, GetParam().generation15);
    struct Case {
        const char* password;
        int ret;
    };
    for (const Case& c : {Case{"old-pass", 0}, Case{"wrong", 2}, Case{"", 2}}) {
        delegate.ends.clear();
        openClient(kReplyMs);
        client->verifyUser("admin", c.password);
        ASSERT_TRUE(delegate.waitForEnds(1)) << c.password;
        ASSERT_EQ(delegate.ends.size(), 1u);
        EXPECT_EQ(delegate.ends[0].op, LandapOpVerifyUser);
        EXPECT_EQ(delegate.ends[0].ret, c.ret) << c.password; // a reply's code: the time-out leaves -1
        EXPECT_EQ(delegate.ends[0].code, SocketError::kReceiveTimeout);
        EXPECT_EQ(int(client->retCode()), c.ret);
        client->close();
    }
}

TEST_P(LandapConfigLab, ChangeStoresTheNewPassword)
{
    ASSERT_NO_FATAL_FAILURE(startRecorder());
    openClient(kReplyMs);
    client->changeUser("admin", "old-pass", "admin", QString::fromUtf8("n\xc3\xa9w-pass"));
    ASSERT_TRUE(delegate.waitForEnds(1));
    EXPECT_EQ(delegate.ends[0].op, LandapOpChangeUser);
    EXPECT_EQ(delegate.ends[0].ret, 0);
    EXPECT_EQ(delegate.ends[0].code, 5);
    EXPECT_EQ(password(), QString::fromUtf8("n\xc3\xa9w-pass"));
}

TEST_P(LandapConfigLab, CombinedVerifyThenChangeReportsOnce)
{
    struct Case {
        const char* verifyWith;
        QJsonObject options;
        int op;
        int ret;
        const char* passwordAfter;
    };
    const std::vector<Case> cases = {
        {"old-pass", {}, LandapOpChangeUser, 0, "new-pass"},
        {"wrong", {}, LandapOpVerifyUser, 2, "old-pass"},
        {"old-pass", {{"silent", true}}, LandapOpVerifyUser, -1, "old-pass"},
    };
    const bool gen15 = GetParam().generation15;
    QJsonArray recorders;
    std::vector<TZarvoReply> devices;
    std::vector<QString> macs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        macs.push_back(QStringLiteral("00:11:22:00:02:%1").arg(i, 2, 16, QLatin1Char('0')));
        recorders.append(recorder(macs[i], ip(int(i)), gen15, "old-pass", cases[i].options));
        devices.push_back(target(macs[i], ip(int(i)), gen15));
    }
    // Every exchange has a short time-out, so that one left running behind a reply would report
    // again within the wait below. A busy machine can hold a reply back past it: an answering
    // recorder's exchange then ends by its time-out, and the round runs again on a fresh simulator.
    std::vector<std::unique_ptr<ConfigDelegate>> delegates;
    std::vector<std::unique_ptr<LandapConfig>> clients;
    const auto heldBack = [&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (cases[i].ret != -1 && delegates[i]->ends.front().ret == -1)
                return true;
        return false;
    };
    for (int round = 0; round == 0 || (round < 10 && heldBack()); ++round) {
        clients.clear();
        delegates.clear();
        ASSERT_NO_FATAL_FAILURE(startSim(simConfig(recorders)));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            delegates.push_back(std::make_unique<ConfigDelegate>());
            clients.push_back(delegates.back()->listenTo(LandapConfig::forDevice(devices[i])));
            clients.back()->setTimeout(kShortMs);
            clients.back()->open(&devices[i]);
            clients.back()->verifyUserAndChangeUser("admin", cases[i].verifyWith, "admin", "new-pass");
            EXPECT_EQ(clients.back()->combineOpCode(), LandapOpChangeUser);
        }
        ASSERT_TRUE(waitUntil([&] {
            return std::ranges::all_of(delegates, [](const auto& d) { return !d->ends.empty(); });
        }));
        QTest::qWait(kShortMs + 500); // no second report: a change behind the verify and its time-out
    }
    const QJsonObject state = sim->state();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& ends = delegates[i]->ends;
        ASSERT_EQ(ends.size(), 1u) << c.verifyWith;
        EXPECT_EQ(ends[0].op, c.op) << c.verifyWith;
        EXPECT_EQ(ends[0].ret, c.ret) << c.verifyWith;
        EXPECT_EQ(ends[0].code, 5) << c.verifyWith;
        EXPECT_EQ(recorderState(state, macs[i]).value("password").toString(), c.passwordAfter) << c.verifyWith;
        EXPECT_EQ(requestsLogged(state, LandapOpChangeUser, macs[i]), c.op == LandapOpChangeUser ? 1 : 0);
    }

    // After the refused one, a plain verify on the same client sends no change.
    ConfigDelegate& delegate = *delegates[1];
    delegate.ends.clear();
    clients[1]->close();
    clients[1]->setTimeout(kReplyMs);
    clients[1]->open();
    clients[1]->verifyUser("admin", "old-pass");
    ASSERT_TRUE(delegate.waitForEnds(1));
    EXPECT_EQ(delegate.ends[0].op, LandapOpVerifyUser);
    EXPECT_EQ(delegate.ends[0].ret, 0);
    QTest::qWait(300); // no change behind it
    EXPECT_EQ(requestsLogged(sim->state(), LandapOpChangeUser, macs[1]), 0);
    EXPECT_EQ(recorderState(sim->state(), macs[1]).value("password").toString(), "old-pass");
}

TEST_P(LandapConfigLab, OverlongCredentialsAreRefusedBeforeSending)
{
    ASSERT_NO_FATAL_FAILURE(startRecorder());
    const QString tooLong(49, u'x'); // 68 Base64 characters
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"verify user", [&] { client->verifyUser(tooLong, "old-pass"); }},
        {"change new password", [&] { client->changeUser("admin", "old-pass", "admin", tooLong); }},
        {"change new name", [&] { client->changeUser("admin", "old-pass", tooLong, "p"); }},
        {"combined new password", [&] { client->verifyUserAndChangeUser("admin", "old-pass", "admin", tooLong); }},
    };
    for (const auto& [name, request] : requests) {
        delegate.ends.clear();
        openClient(kShortMs);
        request();
        EXPECT_TRUE(delegate.ends.empty()) << name << ": reported inside the call";
        ASSERT_TRUE(delegate.waitForEnds(1)) << name;
        QTest::qWait(kShortMs + 200); // and no time-out report behind it
        ASSERT_EQ(delegate.ends.size(), 1u) << name;
        EXPECT_EQ(delegate.ends[0].ret, -1) << name;
        EXPECT_NE(delegate.ends[0].code, 5) << name;
        EXPECT_NE(delegate.ends[0].code, 0) << name;
        client->close();
    }
    EXPECT_EQ(requestsLogged(sim->state()), 0);
    EXPECT_EQ(password(), "old-pass");
}

INSTANTIATE_TEST_SUITE_P(Generations, LandapConfigLab,
                         ::testing::Values(GenerationCase{false, "Gen1"}, GenerationCase{true, "Gen15"}),
                         [](const ::testing::TestParamInfo<GenerationCase>& p) { return std::string(p.param.name); });

TEST_F(LandapLab, ChangeIvConstantMustMatchTheRecorders)
{
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({recorder(kMacA, ip(0), true, "old-pass")})));
    Settings::setOverride(kLandap15ChangeIvConstant, "000000000001"); // the recorder uses a1b2c3d4e5f6
    TZarvoReply device = target(kMacA, ip(0), true);
    ConfigDelegate delegate;
    LandapConfig15 client;
    delegate.listenTo(client);
    client.setTimeout(kReplyMs);
    client.open(&device);
    client.changeUser("admin", "old-pass", "admin", "new-pass");
    ASSERT_TRUE(delegate.waitForEnds(1));
    EXPECT_EQ(delegate.ends[0].ret, 2);
    EXPECT_EQ(recorderState(sim->state(), kMacA).value("password").toString(), "old-pass");
}

TEST_F(LandapLab, SetNetworkAndCommit)
{
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({recorder(kMacA, ip(0), false, "pw")})));
    TZarvoReply device = target(kMacA, ip(0), false);
    TZarvoReply settings = device;
    TZarvoReply::setText(settings.devName(), "Office");
    UtilMethod::StringToIp(ip(7), settings.devIp());
    UtilMethod::StringToIp("255.255.255.0", settings.devNetmask());
    UtilMethod::StringToIp("10.213.0.1", settings.devGateway());
    UtilMethod::StringToIp("10.213.0.1", settings.devDns1());
    settings.devFlags() = 1;
    settings.devDhcp() = 0;

    ConfigDelegate delegate;
    LandapConfig client;
    delegate.listenTo(client);
    client.setTimeout(kReplyMs);
    client.open(&device);
    client.setBaseNetworkWithUser("admin", "pw", &settings);
    ASSERT_TRUE(delegate.waitForEnds(1));
    EXPECT_EQ(delegate.ends[0].op, LandapOpSetNetwork);
    EXPECT_EQ(delegate.ends[0].ret, 0);
    EXPECT_EQ(delegate.ends[0].code, 5);
    const QJsonObject state = recorderState(sim->state(), kMacA);
    EXPECT_EQ(state.value("name").toString(), "Office");
    EXPECT_EQ(state.value("ip").toString(), ip(7));
    EXPECT_FALSE(state.value("dhcp").toBool());
    client.close();

    // The recorder now lives at its new address; the record follows it, as the network step does.
    device = settings;
    client.open(&device);
    client.commitSettings("admin", "pw");
    ASSERT_TRUE(delegate.waitForEnds(2));
    EXPECT_EQ(delegate.ends[1].op, LandapOpCommit);
    EXPECT_EQ(delegate.ends[1].ret, 0);
    const QJsonObject landap = sim->state().value("landap").toObject();
    EXPECT_TRUE(landap.value("committed").toObject().value(kMacA).toBool()
                || landap.value("options").toObject().value(kMacA).toObject().value("committed").toBool());
}

TEST_F(LandapLab, FailureModesOfTheRecorder)
{
    struct Case {
        const char* name;
        QJsonObject options;
        int ret;
        bool endsByTimeOut;
    };
    // Exchanges that end by time-out get a short one, and the reply that comes too late comes
    // far behind it; those that end by a reply wait for it.
    constexpr int kTimeOutMs = kShortMs / 2;
    constexpr int kTooLateMs = kShortMs + 400;
    const std::vector<Case> cases = {
        {"silent", {{"silent", true}}, -1, true},
        {"reply lost", {{"dropReplies", 1}}, -1, true},
        {"too late", {{"lateMs", kTooLateMs}}, -1, true},
        {"late but in time", {{"lateMs", 200}}, 0, false},
        {"another op", {{"wrongOp", true}}, -1, true},
        {"short", {{"short", true}}, -1, true},
        {"short of the status", {{"short", 17}}, -1, true},
        {"no FD FD", {{"malformed", true}}, -1, true},
        {"another sender", {{"otherAddress", true}}, -1, true},
        {"unexpected code", {{"retCode", 65535}}, 65535, false},
        {"refusing", {{"refuse", true}}, 2, false},
    };
    // One recorder per case, all asked at once.
    QJsonArray recorders;
    std::vector<TZarvoReply> devices;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString mac = QStringLiteral("00:11:22:00:01:%1").arg(i, 2, 16, QLatin1Char('0'));
        recorders.append(recorder(mac, ip(int(i)), false, "pw", cases[i].options));
        devices.push_back(target(mac, ip(int(i)), false));
    }
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig(recorders)));
    std::vector<std::unique_ptr<ConfigDelegate>> delegates;
    std::vector<std::unique_ptr<LandapConfig>> clients;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        delegates.push_back(std::make_unique<ConfigDelegate>());
        clients.push_back(delegates.back()->listenTo(std::make_unique<LandapConfig>()));
        clients.back()->setTimeout(cases[i].endsByTimeOut ? kTimeOutMs : kReplyMs);
        clients.back()->open(&devices[i]);
        clients.back()->verifyUser("admin", "pw");
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::all_of(delegates, [](const auto& d) { return !d->ends.empty(); });
    }));
    // No second report, not even when the reply that came too late has landed.
    QTest::qWait(kTooLateMs + 300 - kTimeOutMs);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& ends = delegates[i]->ends;
        ASSERT_EQ(ends.size(), 1u) << c.name;
        EXPECT_EQ(ends[0].op, LandapOpVerifyUser) << c.name;
        EXPECT_EQ(ends[0].ret, c.ret) << c.name; // a reply's code, or -1 for the time-out
        EXPECT_EQ(ends[0].code, 5) << c.name;
        if (c.endsByTimeOut)
            EXPECT_GE(ends[0].elapsedMs, kTimeOutMs * 9 / 10) << c.name; // coarse timers may fire 5 % early
    }
}

TEST_F(LandapLab, ANewRequestNeverReportsTheLastReply)
{
    ASSERT_NO_FATAL_FAILURE(startSim(simConfig({recorder(kMacA, ip(0), false, "pw")})));
    TZarvoReply device = target(kMacA, ip(0), false);
    ConfigDelegate delegate;
    LandapConfig client;
    delegate.listenTo(client);
    client.setTimeout(kReplyMs);
    client.open(&device);
    client.verifyUser("admin", "pw");
    ASSERT_TRUE(delegate.waitForEnds(1));
    EXPECT_EQ(delegate.ends[0].ret, 0);

    // The same client, opened again without closing, asks a recorder that no longer answers.
    ASSERT_FALSE(sim->command({"landap", "silent", "all", "on"}).toObject().contains("error"));
    client.setTimeout(kShortMs);
    client.open();
    client.verifyUser("admin", "pw");
    ASSERT_TRUE(delegate.waitForEnds(2));
    EXPECT_EQ(delegate.ends[1].ret, -1);
    EXPECT_EQ(delegate.ends[1].code, 5);
    EXPECT_EQ(client.retCode(), LandapResult::NoReply);
}

// Callers close the client in its callback, and may drop it there.
TEST_F(LandapLab, ClientMayBeDeletedInsideItsCallback)
{
    ASSERT_NO_FATAL_FAILURE(startSim(
        simConfig({recorder(kMacA, ip(0), false, "pw"), recorder(kMacB, ip(1), false, "pw", {{"silent", true}})})));
    for (const QString& mac : {kMacA, kMacB}) {
        struct Dropper : QObject {
            std::unique_ptr<LandapConfig> client;
            int ret = -99;
            void onLandapConfigEnd(LandapConfig*, int, LandapResult retCode, const SocketError&)
            {
                ret = int(retCode);
                client->close();
                client.reset();
            }
        } dropper;
        TZarvoReply device = target(mac, mac == kMacA ? ip(0) : ip(1), false);
        dropper.client = std::make_unique<LandapConfig>();
        QObject::connect(dropper.client.get(), &LandapConfig::onLandapConfigEnd, &dropper, &Dropper::onLandapConfigEnd);
        dropper.client->setTimeout(mac == kMacA ? kReplyMs : kShortMs);
        dropper.client->open(&device);
        dropper.client->verifyUser("admin", "pw");
        ASSERT_TRUE(waitUntil([&] { return !dropper.client; }));
        EXPECT_EQ(dropper.ret, mac == kMacA ? 0 : -1);
        QTest::qWait(50); // the sockets go on a later turn
    }
}

TEST_F(LandapLab, RequestsThatCannotGoOutAreRefused)
{
    struct Case {
        const char* name;
        bool withTarget;
        bool opened;
        int code;
    };
    const Case cases[] = {
        {"no target", false, true, SocketError::kBadParameter},
        {"not open", true, false, SocketError::kClosed},
    };
    for (const Case& c : cases) {
        TZarvoReply device = target(kMacA, ip(0), false);
        ConfigDelegate delegate;
        LandapConfig client;
        delegate.listenTo(client);
        client.setTimeout(kShortMs);
        if (c.opened)
            client.open(c.withTarget ? &device : nullptr);
        else if (c.withTarget) {
            client.open(&device);
            client.close();
        }
        client.commitSettings("admin", "pw");
        EXPECT_TRUE(delegate.ends.empty()) << c.name;
        ASSERT_TRUE(delegate.waitForEnds(1)) << c.name;
        QTest::qWait(kShortMs + 200); // and no time-out report behind it
        ASSERT_EQ(delegate.ends.size(), 1u) << c.name;
        EXPECT_EQ(delegate.ends[0].op, LandapOpCommit) << c.name;
        EXPECT_EQ(delegate.ends[0].ret, -1) << c.name;
        EXPECT_EQ(delegate.ends[0].code, c.code) << c.name;
    }
}
