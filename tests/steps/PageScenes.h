#pragma once
// The scenes of StepScenes.h and the network step's scene, which checks the states it reaches
// with GoogleTest, for the tests that walk every scene.

#include "StepScenes.h"
#include "Waits.h"

#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"

#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

// The network step: the DHCP display, the static form with a note, the refused address; for
// pictures also the wait after a change to DHCP.
inline void networkScene(ContentBox& box, const SceneLook& look)
{
    TZarvoReply dhcp = networkRecord(1);
    Setup_NetworkView page;
    auto owned = std::make_unique<FakeNetworkClients>();
    FakeNetworkClients* clients = owned.get();
    page.setClients(std::move(owned));
    page.setCountdownInterval(60000);
    enterWith(page, nullptr, testSession(dhcp, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&page);
    look.at(&box, {"network, DHCP", "network_dhcp"});

    named<QRadioButton>(page.contentView(), "rbStaticIp")->click();
    QWidget* form = page.contentView()->staticIpView();
    named<QLineEdit>(form, "edMask3")->setText(QStringLiteral("256"));
    ASSERT_EQ(page.contentView()->getNewInternetInfo(), nullptr);
    look.at(&box, {"network, static with a note", "network_static_note"});

    // A refused address: the form comes back with it and its note.
    TZarvoReply fixed = networkRecord(0);
    Setup_NetworkView refused;
    auto refusedOwned = std::make_unique<FakeNetworkClients>();
    FakeNetworkClients* refusedClients = refusedOwned.get();
    refused.setClients(std::move(refusedOwned));
    refused.setCountdownInterval(1);
    enterWith(refused, nullptr, testSession(fixed, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&refused);
    named<QLineEdit>(refused.contentView()->staticIpView(), "edIP4")->setText(QStringLiteral("77"));
    refused.afterPing();
    refused.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
    ASSERT_TRUE(waitUntil([&] { return refusedClients->log.contains(QStringLiteral("search")); }));
    *refusedClients->replies = {networkRecord(0)};
    refused.onSearchEnd(nullptr, kTimeout);
    look.at(&box, {"network, address refused", "network_refused"});

    if (look.pictures) {
        // The wait after a change to DHCP.
        TZarvoReply fixed2 = networkRecord(0);
        enterWith(page, nullptr, testSession(fixed2, QStringLiteral("admin"), QStringLiteral("x")));
        box.setContentView(&page);
        named<QRadioButton>(page.contentView(), "rbDhcp")->click();
        page.onNextClicked();
        page.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
        auto* timer = named<QTimer>(page, "countDownTimer");
        timer->setInterval(1);
        ASSERT_TRUE(waitUntil([&] { return page.timerCounter() <= 37; }));
        timer->stop();
        look.at(&box, {"network, wait", "network_wait"});
        EXPECT_TRUE(clients->log.size() >= 2);
    }
    box.takeContentView();
}

// The network, disk, cloud-service and camera steps, one after another in one box.
inline void networkDiskCloudAndCamerasScenes(ContentBox& box, const SceneLook& look)
{
    ASSERT_NO_FATAL_FAILURE(networkScene(box, look));
    disksScene(box, look);
    cloudServiceScene(box, look);
    camerasScene(box, look);
}
