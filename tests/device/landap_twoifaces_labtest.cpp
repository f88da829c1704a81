// A computer on two networks: every configuration request goes out of both, and the reply that
// comes back ends the exchange once.
#include "LandapLab.h"
#include "Lab.h"
#include "SimProcess.h"

#include "platform/NetworkInterfaces.h"

#include <gtest/gtest.h>

using namespace landaplab;

TEST(LandapTwoNetworks, RequestsGoOutOfEveryInterfaceAndTheFirstReplyEndsTheExchange)
{
    const auto ifaces = NetworkInterfaces::ipv4Broadcast();
    ASSERT_EQ(ifaces.size(), 2);
    EXPECT_EQ(LandapConfig::broadcastTargets(), (QStringList{"10.213.0.255", "10.213.1.255"}));

    const QString mac = QStringLiteral("00:11:22:00:03:01");
    const QString address = lab::deviceAddress(1, 0); // on the second network
    SimProcess sim(simConfig({recorder(mac, address, false, "pw")}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    TZarvoReply device = target(mac, address, false);
    ConfigDelegate delegate;
    LandapConfig client;
    delegate.listenTo(client);
    client.setTimeout(kReplyMs);
    client.open(&device);
    client.verifyUser("admin", "pw");
    ASSERT_TRUE(delegate.waitForEnds(1));
    QTest::qWait(300); // no second report
    ASSERT_EQ(delegate.ends.size(), 1u);
    EXPECT_EQ(delegate.ends[0].ret, 0); // a reply's code: the time-out leaves -1
    EXPECT_EQ(delegate.ends[0].code, 5);

    // Both copies reached the simulator; the one on the first network stays unanswered.
    QStringList sentTo;
    ASSERT_TRUE(waitUntil([&] {
        sentTo.clear();
        for (const QJsonValue& v : sim.state().value("landap").toObject().value("log").toArray())
            if (v.toObject().value("op").toInt() == LandapOpVerifyUser)
                sentTo << v.toObject().value("to").toString();
        return sentTo.size() >= 2;
    }));
    sentTo.sort();
    EXPECT_EQ(sentTo, (QStringList{"10.213.0.255", "10.213.1.255"}));
}

// The discovery probe goes to 255.255.255.255, which leaves by the default route only (the first
// network here); the configuration requests above reach every network.
TEST(LandapTwoNetworks, DiscoveryProbeLeavesByTheDefaultRoute)
{
    SimProcess sim(simConfig({recorder("00:11:22:00:03:02", lab::deviceAddress(0, 0), false),
                              recorder("00:11:22:00:03:03", lab::deviceAddress(0, 1), true),
                              recorder("00:11:22:00:03:04", lab::deviceAddress(1, 0), true)}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());
    SearchDelegate delegate;
    SearchDevice search;
    delegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(1000);
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return delegate.codes.size() >= 2; }));
    QStringList found;
    for (const TZarvoReply& r : *search.getReplyArray())
        found << UtilMethod::ipToString(r.devIp());
    found.sort();
    EXPECT_EQ(found, (QStringList{lab::deviceAddress(0, 0), lab::deviceAddress(0, 1)}));
}
