// The DNS-SD browser over Avahi against recorders announced in the lab's own mDNS world.
#include "AvahiLab.h"
#include "Waits.h"
#include "device/UtilMethod.h"
#include "device/bonjourForNVR.h"
#include "platform/AvahiBrowser.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// Hears the browser's signals and keeps what they carried.
class Delegate : public QObject {
public:
    void listenTo(bonjourForNVR* browser)
    {
        connect(browser, &bonjourForNVR::newData, this,
                [this](const std::shared_ptr<std::vector<TZarvoReply>>& nvrs) { lists.push_back(nvrs); });
        connect(browser, &bonjourForNVR::failToSearchNVR, this, [this](const DnsSdError& error) { failures.push_back(error.text); });
    }
    std::vector<std::shared_ptr<std::vector<TZarvoReply>>> lists;
    QStringList failures;
};
} // namespace

TEST(bonjourForNVRLab, FindsTheAnnouncedRecorderAndOnlyIt)
{
    {
        AvahiLab lab;
        ASSERT_TRUE(lab.ok()) << qPrintable(lab.error());
        ASSERT_TRUE(lab.publishAddress("hvq540.local", "10.213.0.2"));
        ASSERT_TRUE(lab.publishAddress("other.local", "10.213.0.3"));
        const QStringList txt{"model_number=HVQ-540L", "mac=00:11:22:aa:bb:cc", "version=2.04", "myzarvo=1"};
        ASSERT_TRUE(lab.publishService("HVQ Recorder", "_hvqnvr._tcp", 8080, "hvq540.local", txt));
        // The same recorder once more under another name, and a device of another model.
        ASSERT_TRUE(lab.publishService("HVQ Recorder (2)", "_hvqnvr._tcp", 8080, "hvq540.local", txt));
        ASSERT_TRUE(lab.publishService("Camera", "_hvqnvr._tcp", 80, "other.local", {"model_number=CAM-100"}));

        Delegate delegate;
        bonjourForNVR browser;
        delegate.listenTo(&browser);
        // The services are there to be found: only a hang reaches the limit for a first find.
        browser.setTimeouts(kHangMs, bonjourForNVR::kCollectWindowMs, bonjourForNVR::kResolveTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        browser.searchNetService("_hvqnvr._tcp.", QStringLiteral("local."));
        ASSERT_TRUE(waitUntil([&] { return !delegate.lists.empty(); }));
        EXPECT_TRUE(delegate.failures.isEmpty()) << qPrintable(delegate.failures.join(", "));
        // Found, so the browse ends one collecting window after the first find, with the recorder.
        EXPECT_GE(clock.elapsed(), bonjourForNVR::kCollectWindowMs * 9 / 10); // coarse timers may fire 5 % early
        ASSERT_EQ(delegate.lists[0]->size(), 1u);
        const TZarvoReply& r = delegate.lists[0]->at(0);
        EXPECT_EQ(UtilMethod::ipToString(r.devIp()), "10.213.0.2");
        EXPECT_EQ(UtilMethod::macToString(r.devMac()), "00:11:22:aa:bb:cc");
        EXPECT_EQ(UtilMethod::bytesToInt(r.devPort()), 8080);
        EXPECT_EQ(TZarvoReply::text(r.devModel()), "HVQ-540L");
        EXPECT_EQ(TZarvoReply::text(r.devFirmware()), "2.04");

        // The host-name lookup of the same stack.
        AvahiBrowser avahi;
        QString looked;
        avahi.lookUpAddress("other.local", [&](const QString& ip) { looked = ip; });
        EXPECT_TRUE(waitUntil([&] { return !looked.isEmpty(); }));
        EXPECT_EQ(looked, "10.213.0.3");
    }

    {
        // The daemon is gone now: a browse cannot start.
        Delegate delegate;
        bonjourForNVR browser;
        delegate.listenTo(&browser);
        browser.setTimeouts(300, 300, 300);
        browser.searchNetService("_hvqnvr._tcp.");
        ASSERT_TRUE(waitUntil([&] { return !delegate.lists.empty(); }));
        EXPECT_EQ(delegate.failures.size(), 1);
        EXPECT_TRUE(delegate.lists[0]->empty());
    }
}
