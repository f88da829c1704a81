// Renders the network step in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English and German
// without it): the DHCP display, the static form with a note, the refused address and the wait. With
// WIZARD_SCREENSHOT_DIR set the pictures are written there.
#include "StepSession.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "device/UtilMethod.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Overwrites the addresses of a kit record with fixed ones, so the pictures show the same values
// on each run. A dhcp of 1 gives a DHCP recorder and 0 one with a static address.
TZarvoReply shotRecord(int dhcp)
{
    TZarvoReply r = recorder(120, 0x5A);
    UtilMethod::StringToIp(QStringLiteral("192.168.0.120"), r.devIp());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.0"), r.devNetmask());
    UtilMethod::StringToIp(QStringLiteral("192.168.0.1"), r.devGateway());
    UtilMethod::StringToIp(QStringLiteral("192.168.0.2"), r.devDns1());
    r.devDhcp() = std::uint8_t(dhcp);
    return r;
}
} // namespace

// Both pages live on the stack while the box shows them in turn, so the box has to give up the
// last one before the loop body ends.
TEST(NetworkScreenshots, DhcpStaticRefusedAndWaiting)
{
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        ContentBox box;
        box.resize(800, 548);
        box.show();

        TZarvoReply dhcp = shotRecord(1);
        Setup_NetworkView page;
        auto owned = std::make_unique<FakeNetworkClients>();
        FakeNetworkClients* clients = owned.get();
        page.setClients(std::move(owned));
        // A minute between ticks keeps the countdown from moving by itself; the wait picture
        // shortens the interval later.
        page.setCountdownInterval(60000);
        page.enterStep(nullptr, testSession(dhcp, QStringLiteral("admin"), QStringLiteral("x")));
        box.setContentView(&page);
        saveScreenshot(&box, QStringLiteral("network_dhcp_") + lang);

        named<QRadioButton>(page.contentView(), "rbStaticIp")->click();
        QWidget* form = page.contentView()->staticIpView();
        named<QLineEdit>(form, "edMask3")->setText(QStringLiteral("256"));
        // Called for its side effect: 256 is above the highest mask octet, 255, so the check
        // returns null and writes the note the picture is to show.
        ASSERT_EQ(page.contentView()->getNewInternetInfo(), nullptr);
        saveScreenshot(&box, QStringLiteral("network_static_note_") + lang);

        // A refused address: the form comes back with it and its note.
        TZarvoReply fixed = shotRecord(0);
        Setup_NetworkView refused;
        auto refusedOwned = std::make_unique<FakeNetworkClients>();
        FakeNetworkClients* refusedClients = refusedOwned.get();
        refused.setClients(std::move(refusedOwned));
        // One millisecond per tick lets the wait run out at once, so the page soon reaches its
        // search.
        refused.setCountdownInterval(1);
        refused.enterStep(nullptr, testSession(fixed, QStringLiteral("admin"), QStringLiteral("x")));
        box.setContentView(&refused);
        named<QLineEdit>(refused.contentView()->staticIpView(), "edIP4")->setText(QStringLiteral("77"));
        // The outcomes of the ping and of the configuration are fed in by direct calls, so nothing
        // goes over the network.
        refused.afterPing();
        refused.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
        ASSERT_TRUE(QTest::qWaitFor([&] { return refusedClients->log.contains(QStringLiteral("search")); }, 2000));
        *refusedClients->replies = {shotRecord(0)};
        refused.onSearchEnd(nullptr, kTimeout);
        saveScreenshot(&box, QStringLiteral("network_refused_") + lang);

        // The wait after a change to DHCP.
        TZarvoReply fixed2 = shotRecord(0);
        // The first page is entered again with a static record, so choosing DHCP is a real change
        // and leads to the wait.
        page.enterStep(nullptr, testSession(fixed2, QStringLiteral("admin"), QStringLiteral("x")));
        box.setContentView(&page);
        named<QRadioButton>(page.contentView(), "rbDhcp")->click();
        page.onNextClicked();
        page.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
        auto* timer = page.findChild<QTimer*>(QStringLiteral("countDownTimer"));
        timer->setInterval(1);
        // Lets the counter run down to 37 or a little below, so the picture shows a wait under
        // way. The timer is then stopped to hold the number still while the picture is taken.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.timerCounter() <= 37; }, 2000));
        timer->stop();
        saveScreenshot(&box, QStringLiteral("network_wait_") + lang);
        EXPECT_TRUE(clients->log.size() >= 2);
        box.takeContentView();
    }
}
