// The network step against simulated recorders in the lab: the recorder is found by discovery,
// the page sends DHCP or a static address over LANDAP (after real pings of the gateway and the
// new address), waits (shortened), finds the recorder again and hands its fresh record on.
#include "StepSession.h"
#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"

#include "device/SearchDevice.h"
#include "device/UtilMethod.h"
#include "steps/SetupNavigation.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"

#include <QJsonArray>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// startSim() gives the simulated recorder this MAC and discover() checks the reply against it, so
// every test works on a reply known to come from the simulator.
const QString kNetworkRecorderMac = QStringLiteral("00:11:22:00:00:4e");
const QString kFreeAddress = QStringLiteral("10.213.0.100"); // on the lab network, nobody answers there

// Receives the end of a search. Deriving from QObject lets it be the receiver of a member-function
// connection, which needs no Q_OBJECT macro on this side.
struct Finder : QObject {
    void onSearchEnd(SearchDevice* sender, const SocketError&)
    {
        // The search is closed before the flag goes up, so whoever waits on the flag finds a
        // search that has already ended.
        sender->endSearch();
        ended = true;
    }
    bool ended = false;
};

class NetworkLab : public ::testing::Test {
protected:
    // The ping facility and the clients factory are static settings of the classes, not of a page.
    // They have to be in place before openPage() builds the page, and TearDown() puts other values
    // back for the tests that follow.
    void SetUp() override
    {
        useTexts(QStringLiteral("EN"));
        Setup_NetworkStaticIpView::setPingFacility({}); // the real ICMP echo
        // The recorder's reply ends the exchange however long its time-out; a search hears
        // replies for its whole time-out.
        Setup_NetworkView::setClientsFactory([](QObject* page) { return Setup_NetworkView::deviceClients(page, kHangMs, 1500); });
    }
    void TearDown() override
    {
        // The page belongs to the unique_ptr, so the box lets go of it before the members are
        // destroyed.
        box.takeContentView();
        Setup_NetworkView::setClientsFactory({});
        useSilentPings();
    }

    // Starts one simulated recorder. Entries in extra are written last, so they replace a default
    // or add a key, as {"keepAddress", true} does. A failed ASSERT returns from this helper alone,
    // which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void startSim(bool dhcp, const QJsonObject& extra = {})
    {
        QJsonObject r{{"mac", kNetworkRecorderMac},         {"ip", lab::deviceAddress(0, 4)}, {"name", "NVR-lab"},
                      {"generation", "1"},   {"user", "admin"},                {"password", "Secret42"},
                      {"netmask", "255.255.255.0"}, {"gateway", lab::hostAddresses().value(0)},
                      {"dns1", "10.213.0.1"}, {"dhcp", dhcp}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            r[it.key()] = it.value();
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{r}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }

    // The record as the recorder search would hand it over.
    void discover()
    {
        // Declared before the search, so it is destroyed after it and outlives the sender that
        // calls it.
        Finder finder;
        SearchDevice search;
        // Connected before startSearch(), so that the end of the search cannot be missed.
        QObject::connect(&search, &SearchDevice::onSearchEnd, &finder, &Finder::onSearchEnd);
        search.setFilterName(QStringLiteral("HVQ-540L"));
        search.setTimeout(1000);
        ASSERT_TRUE(search.startSearch());
        ASSERT_TRUE(waitUntil([&] { return finder.ended; }));
        const auto replies = search.getReplyArray();
        // A second recorder on the network would make the test ambiguous, and front() below needs
        // at least one reply.
        ASSERT_EQ(replies->size(), 1u);
        // Kept as a value, because the search and its reply list go away when this method returns.
        device = replies->front();
        ASSERT_EQ(UtilMethod::macToString(device.devMac()), kNetworkRecorderMac);
    }

    // Needs the record from discover(). The credentials must match those in startSim(), or the
    // simulator has reason to refuse the change.
    void openPage()
    {
        page = std::make_unique<Setup_NetworkView>();
        page->setCountdownInterval(10);
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
        box.resize(page->size());
        box.setContentView(page.get());
    }

    void typeAddress(const QString& dotted)
    {
        QWidget* form = page->contentView()->staticIpView();
        const QStringList parts = dotted.split(u'.');
        for (int i = 0; i < 4; ++i)
            named<QLineEdit>(form, QByteArray("edIP" + QByteArray::number(i + 1)).constData())->setText(parts.value(i));
    }

    // Asks the simulator afresh on each call, so it shows the recorder's present state. A missing
    // array or entry yields an empty object instead of a crash.
    QJsonObject simRecorder() { return sim->state().value("recorders").toArray().at(0).toObject(); }

    // Counts the logged requests with operation 0xA2, the code the exchange for a network change
    // reports at its end. An entry without "op" reads as 0 and is not counted.
    int setNetworkRequests()
    {
        int n = 0;
        for (const QJsonValue& v : sim->state().value("landap").toObject().value("log").toArray())
            n += v.toObject().value("op").toInt() == 0xA2;
        return n;
    }

    // Members are destroyed in reverse order: the page goes first, while the box, navigator and
    // modal log it was used with still exist, and the simulator goes last.
    std::unique_ptr<SimProcess> sim;
    ModalLog modal;
    NetworkNavigator nav;
    TZarvoReply device;
    const TZarvoReply& record() const { return *page->record(); }
    ContentBox box;
    std::unique_ptr<Setup_NetworkView> page;
};
} // namespace

TEST_F(NetworkLab, StaticRecorderSwitchedToDhcpIsFoundAgain)
{
    ASSERT_NO_FATAL_FAILURE(startSim(false));
    ASSERT_NO_FATAL_FAILURE(discover());
    // The start must be static: with DHCP already on, Next would go on without sending anything.
    ASSERT_EQ(device.devDhcp(), 0);
    openPage();
    named<QRadioButton>(page->contentView(), "rbDhcp")->click();
    QTest::mouseClick(named<QPushButton>(page.get(), "btNext"), Qt::LeftButton);
    // An alert ends the wait early, and the failure text then lists the alerts that were shown.
    ASSERT_TRUE(waitUntil([&] { return !nav.log.isEmpty(); }, [&] { return !modal.runs.isEmpty(); })) << qPrintable(modal.runs.join(u','));
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(nav.handed, std::optional<TZarvoReply>(record()));
    const QJsonObject state = simRecorder();
    EXPECT_TRUE(state.value("dhcp").toBool());
    EXPECT_EQ(state.value("ip").toString(), lab::deviceAddress(0, 4));
    EXPECT_EQ(record().devDhcp(), 1); // the fresh record
    EXPECT_EQ(UtilMethod::ipToString(record().devIp()), lab::deviceAddress(0, 4));
    // One request is enough; finding the recorder again must not send the change a second time.
    EXPECT_EQ(setNetworkRequests(), 1);
}

TEST_F(NetworkLab, DhcpRecorderGetsAStaticAddressAndIsFoundThere)
{
    ASSERT_NO_FATAL_FAILURE(startSim(true));
    ASSERT_NO_FATAL_FAILURE(discover());
    openPage();
    named<QRadioButton>(page->contentView(), "rbStaticIp")->click();
    typeAddress(kFreeAddress);
    QWidget* form = page->contentView()->staticIpView();
    named<QLineEdit>(form, "edPrimaryDns4")->setText(QStringLiteral("53"));
    QTest::mouseClick(named<QPushButton>(page.get(), "btNext"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !nav.log.isEmpty(); }, [&] { return !modal.runs.isEmpty(); })) << qPrintable(modal.runs.join(u','));
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(page->performType(), Setup_NetworkView::kDhcpToStatic);
    const QJsonObject state = simRecorder();
    EXPECT_FALSE(state.value("dhcp").toBool());
    EXPECT_EQ(state.value("ip").toString(), kFreeAddress);
    EXPECT_EQ(state.value("gateway").toString(), lab::hostAddresses().value(0));
    EXPECT_EQ(state.value("dns1").toString(), QStringLiteral("10.213.0.53"));
    EXPECT_EQ(UtilMethod::ipToString(record().devIp()), kFreeAddress);
    EXPECT_EQ(record().devDhcp(), 0);
}

TEST_F(NetworkLab, AddressTheRecorderKeepsBringsTheFormBack)
{
    // With keepAddress the simulated recorder receives the request but stays at its old address,
    // so the later search finds it where it was.
    ASSERT_NO_FATAL_FAILURE(startSim(false, {{"keepAddress", true}}));
    ASSERT_NO_FATAL_FAILURE(discover());
    openPage();
    typeAddress(kFreeAddress);
    QTest::mouseClick(named<QPushButton>(page.get(), "btNext"), Qt::LeftButton);
    QWidget* form = page->contentView()->staticIpView();
    ASSERT_TRUE(waitUntil([&] { return !named<QLabel>(form, "lbIpNote")->text().isEmpty(); },
                          [&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); }));
    EXPECT_EQ(named<QLabel>(form, "lbIpNote")->text(), QStringLiteral("Invalid IP Address"));
    // The typed address stays in the form for correction, although the record found holds the old
    // one.
    EXPECT_EQ(named<QLineEdit>(form, "edIP4")->text(), QStringLiteral("100"));
    EXPECT_TRUE(nav.log.isEmpty());
    EXPECT_EQ(simRecorder().value("ip").toString(), lab::deviceAddress(0, 4));
    // Shows that the change really went out, so the note comes from the search afterwards and not
    // from a failed ping.
    EXPECT_EQ(setNetworkRequests(), 1);
    EXPECT_TRUE(named<QPushButton>(page.get(), "btNext")->isEnabled());
}

TEST_F(NetworkLab, AddressInUseOrSilentGatewaySendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startSim(false));
    ASSERT_NO_FATAL_FAILURE(discover());
    openPage();
    QWidget* form = page->contentView()->staticIpView();
    typeAddress(lab::deviceAddress(0, 7)); // a lab address: it answers the ping
    QTest::mouseClick(named<QPushButton>(page.get(), "btNext"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !named<QLabel>(form, "lbIpNote")->text().isEmpty(); },
                          [&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); }));
    EXPECT_EQ(named<QLabel>(form, "lbIpNote")->text(), QStringLiteral("IP is being used"));

    typeAddress(kFreeAddress);
    named<QLineEdit>(form, "edGateway4")->setText(QStringLiteral("201")); // nobody there
    QTest::mouseClick(named<QPushButton>(page.get(), "btNext"), Qt::LeftButton);
    // The first attempt has already filled lbIpNote, so this wait watches the gateway's own label.
    ASSERT_TRUE(waitUntil([&] { return !named<QLabel>(form, "lbGatewayNote")->text().isEmpty(); },
                          [&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); }));
    EXPECT_EQ(named<QLabel>(form, "lbGatewayNote")->text(), QStringLiteral("SetupNet Invalid Gateway"));
    // Read from the simulator's log after both attempts, so it covers the address in use as well
    // as the silent gateway.
    EXPECT_EQ(setNetworkRequests(), 0);
    EXPECT_TRUE(nav.log.isEmpty());
}
