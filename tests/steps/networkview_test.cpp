// The network step with fake device clients: which change Next makes, what goes to the
// recorder, the wait, the searches for the recorder and where the step goes afterwards.
#include "StepSession.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

// Nothing here sends a ping unless a test answers them itself.
const bool kPingsSilent = (useSilentPings(), true);

namespace {
// Writes the address straight into the record's bytes that the span covers.
void setIp(std::span<std::uint8_t> field, const QString& dotted) { UtilMethod::StringToIp(dotted, field); }


// Pings answered from a set, on a later turn; every address asked is kept.
struct Pings {
    // The facility is static and the lambda captures this object, so a Pings has to be declared
    // before the page: it is then in place when the page asks and is destroyed after the page.
    Pings()
    {
        Setup_NetworkStaticIpView::setPingFacility([this](const QString& a, QObject* ctx, std::function<void(bool)> result) {
            asked << a;
            // The answer is settled when the ping is asked. Changing the set afterwards affects
            // later pings, not one already under way.
            const bool answered = answering.contains(a);
            // The zero timer makes the page go through its waiting state, as with a real ping. If
            // ctx is destroyed first, Qt drops the call and the result goes nowhere.
            QTimer::singleShot(0, ctx, [result, answered] { result(answered); });
        });
    }
    // Replaces the lambda that holds this object before the object is gone.
    ~Pings() { useSilentPings(); }
    QStringList asked;
    // Starts with the gateway the tests' records carry; an address outside the set counts as
    // silent, which for a new address means free.
    QSet<QString> answering{QStringLiteral("192.168.0.1")};
};

struct NetworkPage {
    // Builds the page on a copy of the record, gives it fake clients and enters the step. After
    // this the tests play the device side through searchEnds() and exchangeEnds().
    explicit NetworkPage(const TZarvoReply& r)
        : device(r)
    {
        // The two countdown texts are replaced by short ones with the number in them, so a test
        // can tell which text is used and read the count, as in "dhcp 39".
        useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupNet Dhcp intial"), QStringLiteral("dhcp %d")},
                                           {QStringLiteral("SetupNet StaticIp Inital"), QStringLiteral("static %d")}});
        auto owned = std::make_unique<FakeNetworkClients>();
        // The plain pointer is taken before the move, which empties the unique_ptr. The page owns
        // the clients from then on, so the pointer is good for as long as the page lives.
        clients = owned.get();
        page.setClients(std::move(owned));
        page.setCountdownInterval(1);
        // Listening starts before the page is entered and shown, since the announcement it posts
        // then would otherwise be lost.
        reminders.hear(&page);
        enterWith(page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
        box.resize(page.size());
        box.setContentView(&page);
    }
    // The page is a member and not the box's to delete, so the box gives it up before either is
    // destroyed.
    ~NetworkPage() { box.takeContentView(); }
    // The record the step works on and hands back.
    const TZarvoReply& record() const { return *page.record(); }

    QPushButton* next() const { return named<QPushButton>(&page, "btNext"); }
    QPushButton* back() const { return named<QPushButton>(&page, "btBack"); }
    QWidget* form() const { return page.contentView()->staticIpView(); }
    // Either the form's content view or the message view, whichever the page has put in its inner
    // box; tests compare the pointer to see which one is showing.
    QWidget* shown() const { return named<ContentBox>(&page, "boxContent")->contentView(); }
    QString message() const { return named<QLabel>(page.messageView(), "lbMessage")->text(); }
    void typeAddress(const QString& dotted)
    {
        const QStringList parts = dotted.split(u'.');
        for (int i = 0; i < 4; ++i)
            named<QLineEdit>(form(), QByteArray("edIP" + QByteArray::number(i + 1)).constData())->setText(parts.value(i));
    }
    // Waits through the pings and the countdown until the first search goes out; the page leaving
    // or an alert instead ends the wait at once.
    bool untilSearch(int searches = 1)
    {
        // Counts all searches logged so far, so waiting for a later one needs the running total
        // and not 1.
        return waitUntil([&] { return clients->log.count(QStringLiteral("search")) >= searches; },
                         [&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); });
    }
    // Waits through the pings until the change goes to the recorder; the buttons given back (a
    // ping failed) end the wait at once.
    bool untilSent()
    {
        // Any log entry ends this wait, so the log must be empty beforehand. A test that sends
        // twice clears it in between.
        return waitUntil([&] { return !clients->log.isEmpty(); }, [&] { return next()->isEnabled(); });
    }
    // Waits through the pings until the buttons are given back; a change sent instead ends the
    // wait at once.
    bool untilGivenBack()
    {
        // Relies on the click having disabled Next at once; with the button still enabled the wait
        // would be over before the pings began.
        return waitUntil([&] { return next()->isEnabled(); }, [&] { return !clients->log.isEmpty(); });
    }
    // Plays the end of a search. The replies are put in place before the page is told, because it
    // reads them during that call. A time-out is the default error since that is how an ordinary
    // search ends, with or without replies.
    void searchEnds(const std::vector<TZarvoReply>& found, const SocketError& error = kTimeout)
    {
        *clients->replies = found;
        page.onSearchEnd(nullptr, error);
    }
    // Plays the end of the network change request. The defaults stand for a recorder that stays
    // silent, which the page does not treat as a failure: it goes on to the countdown.
    void exchangeEnds(LandapResult result = LandapResult::NoReply, const SocketError& error = kTimeout) { page.onLandapConfigEnd(nullptr, 0xA2, result, error); }

    ModalLog modal;
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    NetworkNavigator nav;
    TZarvoReply device;
    ContentBox box;
    // Declared after the navigator, logs and box, so it is destroyed before them.
    Setup_NetworkView page;
    FakeNetworkClients* clients = nullptr;
};
} // namespace

TEST(NetworkView, ShownHookPostsItsNameAndLabelsTheButtons)
{
    NetworkPage n(networkRecord(1));
    // Comparing the whole list also shows that entering the step announces nothing else.
    EXPECT_EQ(n.reminders.entries, QStringList{QStringLiteral("network")});
    EXPECT_TRUE(n.next()->isEnabled());
    EXPECT_TRUE(n.back()->isEnabled());
    EXPECT_EQ(n.next()->text(), QStringLiteral("Button Next"));
    EXPECT_EQ(n.back()->accessibleName(), QStringLiteral("Button Back"));
    EXPECT_EQ(n.shown(), n.page.contentView());
    n.back()->click();
    EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("back")});
}

TEST(NetworkView, DhcpKeptGoesOnAtOnceWithoutSendingAnything)
{
    NetworkPage n(networkRecord(1));
    // The result is checked right after the click without a wait, so this path has to finish
    // within the click itself.
    n.next()->click();
    EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(n.nav.handed, std::optional<TZarvoReply>(n.record()));
    EXPECT_TRUE(n.clients->log.isEmpty());
    EXPECT_EQ(n.page.performType(), Setup_NetworkView::kDhcpKept);
}

TEST(NetworkView, StaticToDhcpSendsTheRecordItselfWaitsAndTakesTheFreshRecord)
{
    NetworkPage n(networkRecord(0));
    named<QRadioButton>(n.page.contentView(), "rbDhcp")->click();
    QStringList ticks;
    // Notes the message at every timeout of the page's own countdown timer, which gives the test
    // the full course of the wait.
    QObject::connect(named<QTimer>(n.page, "countDownTimer"), &QTimer::timeout, &n.page,
                     [&] { ticks << n.message(); });
    n.next()->click();
    EXPECT_EQ(n.page.performType(), Setup_NetworkView::kStaticToDhcp);
    EXPECT_EQ(n.record().devDhcp(), 1); // changed in place before sending
    // The pointers are compared: the request is addressed with the page's own record and not with
    // a copy.
    EXPECT_EQ(n.clients->target, n.page.record());
    EXPECT_EQ(n.clients->log, (QStringList{"open 00:11:22:33:44:5a", "set admin Secret42 192.168.0.120 dhcp 1"}));
    EXPECT_FALSE(n.next()->isEnabled());
    EXPECT_FALSE(n.back()->isEnabled());
    EXPECT_EQ(n.shown(), n.page.messageView());

    n.exchangeEnds(LandapResult::Success);
    ASSERT_TRUE(n.untilSearch());
    // The exchange is closed before the search starts; entries 0 and 1 are the open and the set.
    EXPECT_EQ(n.clients->log.at(2), QStringLiteral("close"));
    // 39 down to 1, then the search message.
    ASSERT_EQ(ticks.size(), 40);
    // Entry i holds 39 - i, so entry 0 is 39 and entry 38 is 1. The fortieth tick, entry 39,
    // already shows the search message.
    EXPECT_EQ(ticks.first(), QStringLiteral("dhcp 39"));
    EXPECT_EQ(ticks.at(38), QStringLiteral("dhcp 1"));
    EXPECT_EQ(ticks.last(), QStringLiteral("Msg: Check Connection"));
    EXPECT_TRUE(n.page.searching());
    EXPECT_FALSE(n.next()->isEnabled());

    // Another recorder first, then ours under a new address from the DHCP server.
    TZarvoReply other = networkRecord(1, QStringLiteral("192.168.0.9"));
    // The last MAC byte goes from 0x5a to 0x77. The recorder is recognised by its MAC, so this
    // reply must be passed over although it comes first.
    other.devMac()[5] = 0x77;
    TZarvoReply fresh = networkRecord(1, QStringLiteral("192.168.0.44"));
    // A new name, besides the new address, shows that the whole record is replaced and not just
    // its network fields.
    TZarvoReply::setText(fresh.devName(), "renamed");
    n.searchEnds({other, fresh});
    EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(n.nav.handed, std::optional<TZarvoReply>(n.record()));
    EXPECT_EQ(n.record(), fresh); // all 342 bytes
    // The list keeps both replies, the other recorder's too.
    EXPECT_EQ(n.page.getDeviceList().size(), 2u);
    EXPECT_FALSE(n.page.searching());
    EXPECT_TRUE(n.next()->isEnabled());
}

TEST(NetworkView, DhcpChangeGoesOnEvenWhenTheRecorderIsNotAmongTheReplies)
{
    NetworkPage n(networkRecord(0));
    named<QRadioButton>(n.page.contentView(), "rbDhcp")->click();
    n.next()->click();
    n.exchangeEnds(LandapResult::NoReply); // no reply at all: the recorder may be busy taking its address
    ASSERT_TRUE(n.untilSearch());
    TZarvoReply other = networkRecord(1, QStringLiteral("192.168.0.9"));
    other.devMac()[5] = 0x77;
    // A search with replies but without ours does not count as an empty one: after a DHCP change
    // the step goes on at once instead of searching again.
    n.searchEnds({other});
    EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(UtilMethod::ipToString(n.record().devIp()), QStringLiteral("192.168.0.120"));
}

TEST(NetworkView, StaticAddressIsPingedSentAndConfirmedByTheSearch)
{
    struct Case {
        int dhcp;
        const char* typed;
        int type;
    };
    // The third case types the address the recorder already has. It answers the ping, yet must not
    // be refused as in use, and it still counts as a new static setting and is sent.
    for (const Case& c : {Case{1, "192.168.0.50", Setup_NetworkView::kDhcpToStatic},
                          Case{0, "192.168.0.50", Setup_NetworkView::kNewStatic},
                          Case{0, "192.168.0.120", Setup_NetworkView::kNewStatic}}) {
        Pings pings;
        pings.answering << QStringLiteral("192.168.0.120"); // the recorder itself answers
        NetworkPage n(networkRecord(c.dhcp));
        named<QRadioButton>(n.page.contentView(), "rbStaticIp")->click();
        n.typeAddress(QString::fromLatin1(c.typed));
        n.next()->click();
        EXPECT_FALSE(n.next()->isEnabled()) << c.typed; // no second chain while this one runs
        // click() on a disabled button does nothing, so the pings listed below appear once and not
        // twice.
        n.next()->click();
        ASSERT_TRUE(n.untilSent()) << c.typed;
        // The order matters: the gateway is asked first, then the new address.
        EXPECT_EQ(pings.asked, (QStringList{"192.168.0.1", QString::fromLatin1(c.typed)}));
        EXPECT_EQ(n.page.performType(), c.type);
        EXPECT_EQ(n.clients->log.at(1), QStringLiteral("set admin Secret42 %1 dhcp 0").arg(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(n.clients->sent.has_value());
        EXPECT_EQ(n.clients->sent->devFlags2(), 0);
        EXPECT_EQ(n.clients->target, n.page.record()); // addressed by the recorder's current record
        // Unlike the change to DHCP, which alters the record before sending, a static change goes
        // out as a separate record. The page's own one stays as it was until a search confirms the
        // address.
        EXPECT_EQ(n.record().devDhcp(), c.dhcp);   // the navigator's record waits for the search
        EXPECT_EQ(n.page.getPreIP(), QString::fromLatin1(c.typed));

        n.exchangeEnds(LandapResult::Success);
        ASSERT_TRUE(n.untilSearch());
        TZarvoReply fresh = networkRecord(0, QString::fromLatin1(c.typed));
        n.searchEnds({fresh});
        EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("next")}) << c.typed;
        EXPECT_EQ(n.record(), fresh);
        // Finding the recorder at the typed address settles the step, so no further search
        // follows.
        EXPECT_EQ(n.clients->log.count(QStringLiteral("search")), 1);
    }
}

TEST(NetworkView, CountdownOfAStaticChangeUsesItsOwnText)
{
    Pings pings;
    NetworkPage n(networkRecord(0));
    // No radio button is clicked here: a static recorder opens with the static form already
    // chosen.
    n.typeAddress(QStringLiteral("192.168.0.50"));
    QStringList ticks;
    QObject::connect(named<QTimer>(n.page, "countDownTimer"), &QTimer::timeout, &n.page,
                     [&] { ticks << n.message(); });
    n.next()->click();
    ASSERT_TRUE(n.untilSent());
    n.exchangeEnds(LandapResult::Success);
    ASSERT_TRUE(n.untilSearch());
    EXPECT_EQ(ticks.first(), QStringLiteral("static 39"));
}

TEST(NetworkView, AddressNotTakenBringsTheFormBackWithTheFailedAddress)
{
    Pings pings;
    NetworkPage n(networkRecord(0));
    n.typeAddress(QStringLiteral("192.168.0.50"));
    n.next()->click();
    ASSERT_TRUE(n.untilSent());
    n.exchangeEnds(LandapResult::Success);
    ASSERT_TRUE(n.untilSearch());
    // Found under its old address, now with another gateway.
    TZarvoReply fresh = networkRecord(0);
    setIp(fresh.devGateway(), QStringLiteral("192.168.0.254"));
    n.searchEnds({fresh});
    EXPECT_TRUE(n.nav.log.isEmpty());
    EXPECT_EQ(n.shown(), n.page.contentView());
    EXPECT_TRUE(named<QRadioButton>(n.page.contentView(), "rbStaticIp")->isChecked());
    QStringList ip, gateway;
    for (int i = 1; i <= 4; ++i) {
        ip << named<QLineEdit>(n.form(), QByteArray("edIP" + QByteArray::number(i)).constData())->text();
        gateway << named<QLineEdit>(n.form(), QByteArray("edGateway" + QByteArray::number(i)).constData())->text();
    }
    EXPECT_EQ(ip, (QStringList{"192", "168", "0", "50"}));
    EXPECT_EQ(gateway, (QStringList{"192", "168", "0", "254"}));
    EXPECT_EQ(named<QLabel>(n.form(), "lbIpNote")->text(), QStringLiteral("Invalid IP Address"));
    EXPECT_TRUE(n.next()->isEnabled());
    EXPECT_TRUE(n.back()->isEnabled());

    // Corrected and sent again: the gateway the recorder reported is pinged now.
    pings.asked.clear();
    pings.answering << QStringLiteral("192.168.0.254");
    n.typeAddress(QStringLiteral("192.168.0.51"));
    // Needed for untilSent(), which would otherwise return at once on the entries of the first
    // attempt, and for the set request to be entry 1 again.
    n.clients->log.clear();
    n.next()->click();
    ASSERT_TRUE(n.untilSent());
    EXPECT_EQ(pings.asked, (QStringList{"192.168.0.254", "192.168.0.51"}));
    EXPECT_EQ(n.clients->log.at(1), QStringLiteral("set admin Secret42 192.168.0.51 dhcp 0"));
}

TEST(NetworkView, FailedPingsOrABadRowSendNothingAndGiveTheButtonsBack)
{
    Pings pings;
    // Removes the default gateway from the set, so the first ping gets no answer.
    pings.answering.clear(); // silent gateway
    NetworkPage n(networkRecord(0));
    n.typeAddress(QStringLiteral("192.168.0.50"));
    n.next()->click();
    ASSERT_TRUE(n.untilGivenBack());
    EXPECT_TRUE(n.back()->isEnabled());
    EXPECT_EQ(named<QLabel>(n.form(), "lbGatewayNote")->text(), QStringLiteral("SetupNet Invalid Gateway"));

    // Pings pass, the mask does not.
    pings.answering << QStringLiteral("192.168.0.1");
    // 256 is one above the largest value an address part can have.
    named<QLineEdit>(n.form(), "edMask3")->setText(QStringLiteral("256"));
    n.next()->click();
    ASSERT_TRUE(n.untilGivenBack());
    EXPECT_EQ(named<QLabel>(n.form(), "lbSubnetNote")->text(), QStringLiteral("SetupNet Invalid Netmask"));
    // Checked after both attempts, so it holds for the silent gateway and for the bad mask.
    EXPECT_TRUE(n.clients->log.isEmpty());
    EXPECT_TRUE(n.nav.log.isEmpty());
}

TEST(NetworkView, RecorderNotFoundInThreeSearchesLeadsToTheSearchPage)
{
    NetworkPage n(networkRecord(0));
    named<QRadioButton>(n.page.contentView(), "rbDhcp")->click();
    n.next()->click();
    n.exchangeEnds(LandapResult::Success);
    ASSERT_TRUE(n.untilSearch());
    n.searchEnds({});
    // An empty search leads straight to the next one without another countdown, so the test can
    // end the three searches one after the other.
    EXPECT_EQ(n.page.searchRetry(), 1);
    EXPECT_FALSE(n.next()->isEnabled());
    n.searchEnds({});
    EXPECT_TRUE(n.nav.log.isEmpty());
    // The third empty search uses up the tries: the retry count was 1 after the first, and the
    // step had not left after the second.
    n.searchEnds({});
    EXPECT_EQ(n.clients->log.count(QStringLiteral("search")), 3);
    // Every search is also ended, which keeps the two counts equal.
    EXPECT_EQ(n.clients->log.count(QStringLiteral("endSearch")), 3);
    EXPECT_EQ(n.nav.log, QStringList{QStringLiteral("searchPage")});
    EXPECT_EQ(n.page.performType(), Setup_NetworkView::kStaticToDhcp);
    EXPECT_TRUE(n.back()->isEnabled());

    // A search that could not be sent ends at the search page at once.
    NetworkPage failed(networkRecord(0));
    named<QRadioButton>(failed.page.contentView(), "rbDhcp")->click();
    failed.next()->click();
    failed.exchangeEnds(LandapResult::Success);
    ASSERT_TRUE(failed.untilSearch());
    // The reply list does contain the recorder, but the send error takes precedence: the page
    // neither uses the replies nor tries again.
    failed.searchEnds({networkRecord(1)}, kSendFailed);
    EXPECT_EQ(failed.nav.log, QStringList{QStringLiteral("searchPage")});
    EXPECT_EQ(failed.record().devDhcp(), 1);
}

TEST(NetworkView, FailedOrRefusedRequestShowsTheAlertAndKeepsTheRecord)
{
    struct Case {
        const char* name;
        LandapResult result;
        SocketError error;
    };
    // Two ways to fail: the request could not be sent, or the recorder answered with a refusal.
    // Silence after a request that was sent is not among them.
    for (const Case& c : {Case{"send failed", LandapResult::NoReply, kSendFailed},
                          Case{"credentials refused", LandapResult::Rejected, kTimeout}}) {
        NetworkPage n(networkRecord(0));
        named<QRadioButton>(n.page.contentView(), "rbDhcp")->click();
        n.next()->click();
        n.exchangeEnds(c.result, c.error);
        EXPECT_EQ(n.modal.count("networkErrorAlert"), 1) << c.name;
        EXPECT_TRUE(n.back()->isEnabled()) << c.name;
        // Next stays disabled after the alert, which leaves Back as the way out.
        EXPECT_FALSE(n.next()->isEnabled()) << c.name;
        // The click had set the record to DHCP before sending, so the failure has to put the old
        // value back.
        EXPECT_EQ(n.record().devDhcp(), 0) << c.name; // the recorder is still static
        EXPECT_EQ(n.shown(), n.page.contentView()) << c.name;
        QTest::qWait(20);
        EXPECT_EQ(n.clients->log.count(QStringLiteral("search")), 0) << c.name;
        // A late second report of the same exchange changes nothing.
        n.exchangeEnds(LandapResult::NoReply);
        QTest::qWait(20);
        EXPECT_EQ(n.clients->log.count(QStringLiteral("search")), 0) << c.name;
    }
}

TEST(NetworkView, NothingChosenSendsNothing)
{
    TZarvoReply noForm = networkRecord(0);
    // With these flags the page has no choice that Next could act on, so the click must neither
    // send, leave the step nor alter the record.
    noForm.devFlags() = 0x01;
    NetworkPage n(noForm);
    n.next()->click();
    // Lets queued calls and zero timers run, so that a request sent on a later turn would be seen
    // as well.
    QTest::qWait(5);
    EXPECT_TRUE(n.clients->log.isEmpty());
    EXPECT_TRUE(n.nav.log.isEmpty());
    EXPECT_EQ(n.record().devDhcp(), 0);
}

TEST(NetworkView, EveryControlIsNamedAndTabGoesRowByRow)
{
    NetworkPage n(networkRecord(0));
    for (QWidget* w : n.page.findChildren<QWidget*>()) {
        // The search for children goes through all levels and returns labels and containers too;
        // the rules below apply to buttons and input fields.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w))
            continue;
        EXPECT_FALSE(w->accessibleName().trimmed().isEmpty()) << w->objectName().toStdString();
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    }
    EXPECT_EQ(named<QLineEdit>(n.form(), "edGateway2")->accessibleName(), QStringLiteral("Summary Info Gateway 2"));

    QStringList chain;
    QWidget* w = named<QWidget>(n.form(), "edIP1");
    // Twenty is five rows of four fields. The loop step moves off the current field, and the inner
    // loop then skips widgets that Tab does not stop at. The focus chain is a ring, so the next
    // widget is never null.
    for (int i = 0; i < 20; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    QStringList expected;
    // Builds edIP1 to edIP4, then edMask1 and so on: Tab has to finish a row before it enters the
    // next.
    for (const char* row : {"edIP", "edMask", "edGateway", "edPrimaryDns", "edSecondDns"})
        for (int i = 1; i <= 4; ++i)
            expected << QString::fromLatin1(row) + QString::number(i);
    EXPECT_EQ(chain, expected);
    // Compared without skipping anything, so Next must follow Back directly in the chain.
    EXPECT_EQ(n.back()->nextInFocusChain(), n.next());
}
