// A computer cabled straight to the recorder: no default route, so 255.255.255.255 has no way
// out unless it is sent out of each interface by name.
#include "LandapLab.h"
#include "Lab.h"
#include "SimProcess.h"

#include "platform/NetworkInterfaces.h"

#include <gtest/gtest.h>

using namespace landaplab;

TEST(LandapDirectCable, DiscoveryAndVerifyWorkWithoutDefaultRoute)
{
    EXPECT_FALSE(NetworkInterfaces::limitedBroadcastRoutable());

    const QString mac1 = QStringLiteral("00:11:22:00:04:01");
    const QString mac15 = QStringLiteral("00:11:22:00:04:02");
    SimProcess sim(simConfig({recorder(mac1, lab::deviceAddress(0, 0), false, "pw"),
                              recorder(mac15, lab::deviceAddress(0, 1), true, "pw")}));
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    SearchDelegate searchDelegate;
    SearchDevice search;
    searchDelegate.listenTo(search);
    search.setFilterName("HVQ-540L");
    search.setTimeout(1000);
    ASSERT_TRUE(search.startSearch());
    ASSERT_TRUE(waitUntil([&] { return searchDelegate.codes.size() >= 2; }));
    EXPECT_EQ(searchDelegate.codes, (std::vector<int>{5, 5}));
    const auto found = search.getReplyArray();
    ASSERT_EQ(found->size(), 2u);

    // Each found record is then configured in its own generation.
    for (TZarvoReply& device : *found) {
        ConfigDelegate delegate;
        auto client = delegate.listenTo(LandapConfig::forDevice(device));
        client->setTimeout(kReplyMs);
        client->open(&device);
        client->verifyUser("admin", "pw");
        ASSERT_TRUE(delegate.waitForEnds(1));
        EXPECT_EQ(delegate.ends[0].ret, 0) << qPrintable(UtilMethod::macToString(device.devMac()));
        EXPECT_EQ(delegate.ends[0].code, 5);
    }
}
