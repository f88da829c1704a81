// The DNS-SD recorder browser against a fake DNS-SD stack: timers, model filter, addresses,
// duplicates, the record it builds, the reconfirm request and the log redirection.
#include "FakeDnsSd.h"
#include "Waits.h"
#include "device/UtilMethod.h"
#include "device/bonjourForNVR.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// The type and domain both end in a dot. The reconfirm request depends on that: the table further
// down refuses a domain written as "local".
const DnsSdServiceId kService{"NVR", "_hvqnvr._tcp.", "local."};

// The default TXT map carries the model number that listing depends on, so a test about addresses
// alone passes the model filter. A caller's map replaces the whole default, which is how a service
// without the model key is made. Type and domain come from kService, so a test has to announce the
// same name with those two before resolving.
DnsSdResolved recorder(const QString& name, QList<QHostAddress> addresses,
                       QMap<QByteArray, QByteArray> txt = {{"model_number", "HVQ-540L"}})
{
    DnsSdResolved r;
    r.service = {name, kService.type, kService.domain};
    r.hostName = name + ".local.";
    r.port = 80;
    r.addresses = std::move(addresses);
    r.txt = std::move(txt);
    return r;
}

// Hears the browser's signals and keeps what they carried.
class Delegate : public QObject {
public:
    void listenTo(bonjourForNVR* browser)
    {
        connect(browser, &bonjourForNVR::newData, this, &Delegate::newData);
        connect(browser, &bonjourForNVR::failToSearchNVR, this, [this](const DnsSdError& error) { searchFailures.push_back(error.code); });
        connect(browser, &bonjourForNVR::failToResolveNVR, this, [this] { ++resolveFailures; });
    }
    // The list and its time are stored before a possible delete, so a waiting test still sees the
    // report when the sender is gone.
    void newData(const std::shared_ptr<std::vector<TZarvoReply>>& nvrs)
    {
        lists.push_back(nvrs);
        ends.push_back(clock.elapsed());
        // The delete happens inside the browser's own signal, with its emitting method still on
        // the call stack. Clearing the pointer keeps a second report from deleting twice.
        if (deleteSender) {
            delete deleteSender;
            deleteSender = nullptr;
        }
    }

    // Shared ownership keeps each delivered list readable after the browser is deleted or has
    // begun a new browse.
    std::vector<std::shared_ptr<std::vector<TZarvoReply>>> lists;
    std::vector<qint64> ends;
    std::vector<int> searchFailures;
    int resolveFailures = 0;
    QElapsedTimer clock;
    // When set, the delegate deletes this browser at the next list, and the test then has to clear
    // its own pointer to it.
    bonjourForNVR* deleteSender = nullptr;
};

// Joins a browser, its fake stack and a listening delegate. The browser takes over the fake and
// the struct keeps only a plain pointer for steering it, so that pointer must not be used once the
// browser is deleted. Tests announce and resolve services through the fake, then either wait for
// the timers or call returnData() to end the browse at once.
struct Browser {
    explicit Browser(int findMs = 60, int collectMs = 60)
    {
        auto backend = std::make_unique<FakeDnsSd>();
        // The address has to be taken before the move below, which leaves the unique_ptr empty.
        fake = backend.get();
        browser = new bonjourForNVR(nullptr, std::move(backend));
        browser->setTimeouts(findMs, collectMs, 40);
        delegate.listenTo(browser);
    }
    // This body runs before the members are destroyed, so the delegate still exists while the
    // browser goes. A test whose browser is already deleted sets the pointer to null, which makes
    // this a no-op.
    ~Browser() { delete browser; }
    void start()
    {
        // Started before the browse, so a measured end is never shorter than the timer's real run
        // and the lower bounds in the tests hold.
        delegate.clock.start();
        browser->searchNetService(kService.type);
    }
    // Lists are never cleared, so this waits for the first one only and returns at once
    // afterwards.
    bool waitForEnd() { return waitUntil([&] { return !delegate.lists.empty(); }); }
    QStringList listedIps() const
    {
        QStringList out;
        // Needs a delivered list: at(0) throws if the browse has not ended yet.
        for (const TZarvoReply& r : *delegate.lists.at(0))
            out << UtilMethod::ipToString(r.devIp());
        return out;
    }

    Delegate delegate;
    FakeDnsSd* fake = nullptr;
    bonjourForNVR* browser = nullptr;
};

} // namespace

TEST(bonjourForNVR, NothingFoundEndsAtTheFindLimitWithAnEmptyList)
{
    // The limits differ so that the end time tells them apart: an end after 70 ms or more cannot
    // come from the 30 ms window alone.
    Browser b(80, 30);
    b.start();
    EXPECT_TRUE(b.fake->browsing);
    EXPECT_EQ(b.fake->browsedType, "_hvqnvr._tcp.");
    EXPECT_EQ(b.fake->browsedDomain, ""); // no domain: the default domains
    ASSERT_TRUE(b.waitForEnd());
    EXPECT_GE(b.delegate.ends[0], 70);
    EXPECT_TRUE(b.delegate.lists[0]->empty());
    EXPECT_FALSE(b.fake->browsing);
    // Longer than both timers together (80 + 30 ms), so a second report from either would have
    // arrived by now.
    QTest::qWait(120);
    EXPECT_EQ(b.delegate.lists.size(), 1u);
}

TEST(bonjourForNVR, EndsOneWindowAfterTheFirstFindAndLeavesOutUnresolvedServices)
{
    // The window is much longer than the find limit: a browse ended by the limit would report near
    // 50 ms, far below the 280 ms checked below.
    Browser b(50, 300);
    b.start();
    b.fake->find({"A", kService.type, kService.domain});
    b.fake->find({"B", kService.type, kService.domain}); // does not move the end
    EXPECT_EQ(b.fake->resolveTimeoutMs, 40);
    ASSERT_TRUE(b.fake->resolveAs(recorder("A", {QHostAddress("10.0.0.5")})));
    ASSERT_TRUE(b.waitForEnd());
    // The first find stopped the find limit: the browse ended one window after it, not at the limit.
    EXPECT_GE(b.delegate.ends[0], 280);
    EXPECT_EQ(b.listedIps(), QStringList{"10.0.0.5"});
    // B was still resolving: stopped, and a late answer changes nothing.
    EXPECT_TRUE(b.fake->resolving.empty());
    // The one stopped id belongs to B, since A had already been resolved. It is reused below to
    // play an answer that comes after the stop.
    EXPECT_EQ(b.fake->stopped.size(), 1u);
    EXPECT_FALSE(b.fake->browsing);
    b.fake->listener->onServiceResolved(*b.fake->stopped.begin(), recorder("B", {QHostAddress("10.0.0.6")}));
    EXPECT_EQ(b.delegate.lists[0]->size(), 1u);
}

TEST(bonjourForNVR, WhichResolvedServicesAreListed)
{
    const QHostAddress v6("fe80::1");
    const QHostAddress v6b("2001:db8::7");
    struct Case {
        const char* what;
        std::vector<DnsSdResolved> services;
        QStringList listed;
    };
    const std::vector<Case> cases = {
        {"model named inside a longer text",
         {recorder("A", {QHostAddress("10.0.0.2")}, {{"model_number", "NVR HVQ-540L v2"}})},
         {"10.0.0.2"}},
        {"no model key", {recorder("A", {QHostAddress("10.0.0.2")}, {{"version", "HVQ-540L"}})}, {}},
        {"model of another case", {recorder("A", {QHostAddress("10.0.0.2")}, {{"model_number", "hvq-540l"}})}, {}},
        {"model not UTF-8", {recorder("A", {QHostAddress("10.0.0.2")}, {{"model_number", "HVQ-540L\xff"}})}, {}},
        {"only an IPv6 address", {recorder("A", {v6})}, {}},
        {"IPv6 and IPv4: the IPv4 one", {recorder("A", {v6, QHostAddress("10.0.0.3")})}, {"10.0.0.3"}},
        {"two IPv6 addresses and no IPv4", {recorder("A", {v6, v6b})}, {}},
        {"no address at all", {recorder("A", {})}, {}},
        {"two IPv4 addresses: the last", {recorder("A", {QHostAddress("10.0.0.3"), QHostAddress("10.0.0.4")})},
         {"10.0.0.4"}},
        {"second service on a listed address",
         {recorder("A", {QHostAddress("10.0.0.2")}), recorder("B", {QHostAddress("10.0.0.2")}),
          recorder("C", {QHostAddress("10.0.0.9")})},
         {"10.0.0.2", "10.0.0.9"}},
    };
    for (const Case& c : cases) {
        Browser b;
        b.start();
        for (const DnsSdResolved& s : c.services) {
            b.fake->find(s.service);
            ASSERT_TRUE(b.fake->resolveAs(s)) << c.what;
        }
        // Ends the browse directly. No event loop has run since the start, so no timer can have
        // reported first, and the list is there as soon as the call returns.
        b.browser->returnData();
        ASSERT_EQ(b.delegate.lists.size(), 1u) << c.what;
        EXPECT_EQ(b.listedIps(), c.listed) << c.what;
    }
}

TEST(bonjourForNVR, ServiceDroppedWhenTheStackRefusesTheReconfirm)
{
    // The service has the right model and an IPv4 address, so only the refused reconfirm can keep
    // it off the list.
    Browser b;
    b.fake->reconfirmResult = -65563;
    b.start();
    b.fake->find(kService);
    ASSERT_TRUE(b.fake->resolveAs(recorder("NVR", {QHostAddress("10.0.0.2")})));
    b.browser->returnData();
    ASSERT_EQ(b.fake->reconfirms.size(), 1u);
    EXPECT_EQ(b.fake->reconfirms[0].rrType, 12);
    // The record is named by type and domain alone; the instance name belongs in the record data,
    // as the request table below shows.
    EXPECT_EQ(b.fake->reconfirms[0].recordName, "_hvqnvr._tcp.local.");
    EXPECT_TRUE(b.delegate.lists.at(0)->empty());
}

TEST(bonjourForNVR, RecordBuiltFromTheResolvedService)
{
    Browser b;
    b.start();
    b.fake->find(kService);
    // 49 bytes for a field of 32. The model number stands at the front, so the service still
    // passes the filter.
    const QByteArray longModel = "HVQ-540L-" + QByteArray(40, 'x'); // longer than the field
    ASSERT_TRUE(b.fake->resolveAs([&] {
        DnsSdResolved r = recorder("NVR", {QHostAddress("192.168.0.20")},
                                   {{"model_number", longModel},
                                    {"mac", "00:1B:11:0a:ff:01"},
                                    {"version", "V1.2.3"},
                                    {"myzarvo", "12345"}});
        // Replaces the helper's port 80, whose high byte is zero, so that both port bytes and
        // their order are checked.
        r.port = 8080;
        return r;
    }()));
    b.browser->returnData();
    ASSERT_EQ(b.delegate.lists.at(0)->size(), 1u);
    const TZarvoReply& got = b.delegate.lists[0]->at(0);

    TZarvoReply want;
    const std::uint8_t ip[4] = {192, 168, 0, 20};
    std::memcpy(want.devIp().data(), ip, 4);
    const std::uint8_t mac[6] = {0x00, 0x1b, 0x11, 0x0a, 0xff, 0x01};
    std::memcpy(want.devMac().data(), mac, 6);
    want.devPort()[0] = 0x90; // 8080 little-endian
    want.devPort()[1] = 0x1f;
    // The cut model fills the field to its last byte with no terminating zero, so text() has to
    // stop at the field's end; the size check below covers that.
    std::memcpy(want.devModel().data(), longModel.constData(), 32);
    std::memcpy(want.devFirmware().data(), "V1.2.3", 6);
    EXPECT_EQ(got, want); // everything else, the header included, is zero
    EXPECT_FALSE(got.isGeneration15());
    EXPECT_EQ(TZarvoReply::text(got.devModel()).size(), 32);
}

TEST(bonjourForNVR, PortAndTextConversions)
{
    struct PortCase {
        const char* text;
        std::uint8_t lo, hi;
    };
    // Digits are read after leading blanks and up to the first other character, so " 443x" gives
    // 443 = 0x01bb. A number too large keeps its low 16 bits: 70000 = 0x11170 becomes 0x1170,
    // stored as 0x70, 0x11. Text without a number gives zero.
    const PortCase ports[] = {{"80", 0x50, 0x00}, {"8080", 0x90, 0x1f}, {"65535", 0xff, 0xff}, {"70000", 0x70, 0x11},
                              {" 443x", 0xbb, 0x01}, {"", 0, 0},          {"abc", 0, 0}};
    for (const PortCase& c : ports) {
        // Filled with a non-zero value so that the zero results prove both bytes were written.
        std::uint8_t out[2] = {0xaa, 0xaa};
        bonjourForNVR::StringToPort(QString::fromLatin1(c.text), out);
        EXPECT_EQ(out[0], c.lo) << c.text;
        EXPECT_EQ(out[1], c.hi) << c.text;
    }
    // UTF-8 bytes, never more than the field; the bytes after the text keep their value.
    std::uint8_t field[34];
    // The two bytes past the 32-byte span act as guards. The text is 42 bytes, two for the
    // accented letter and 40 for the rest, so it has to be cut at index 31.
    std::memset(field, 0xee, sizeof field);
    bonjourForNVR::StringToChar(QString::fromUtf8("\xc3\xa9") + QString(40, QLatin1Char('a')),
                                std::span<std::uint8_t>(field, 32));
    EXPECT_EQ(field[0], 0xc3);
    EXPECT_EQ(field[1], 0xa9);
    EXPECT_EQ(field[31], 'a');
    EXPECT_EQ(field[32], 0xee);
    bonjourForNVR::StringToChar("ab", std::span<std::uint8_t>(field, 32));
    EXPECT_EQ(field[2], 'a'); // from before: a short text writes only its own bytes
}

TEST(bonjourForNVR, ReconfirmRequestOfAServiceName)
{
    struct Case {
        QString name, type, domain;
        bool ok;
        QString recordName;
        QByteArray rdata;
        const char* message; // part of the error text, or nullptr
    };
    // 63 bytes is the longest label DNS allows, so these two stand on either side of the limit.
    const QString label63(63, QLatin1Char('n'));
    const QString label64(64, QLatin1Char('n'));
    // The joined name is split at its dots, and the third part has to be _tcp or _udp in either
    // case. "NVR.2" with "_hvqnvr._tcp." puts _hvqnvr third and is refused; with "_tcp._tcp." a
    // _tcp stands there, so it passes and the record name starts at "2". In the record data each
    // label follows its length byte and a zero ends it: 4 + 8 + 5 + 6 + 1 = 24 bytes for the first
    // case. The explicit sizes keep that final zero.
    const Case cases[] = {
        {"NVR", "_hvqnvr._tcp.", "local.", true, "_hvqnvr._tcp.local.",
         QByteArray("\x03NVR\x07_hvqnvr\x04_tcp\x05local\x00", 24), nullptr},
        {"Cam", "_x._UDP.", "local.", true, "_x._UDP.local.", QByteArray("\x03" "Cam\x02_x\x04_UDP\x05local\x00", 19),
         nullptr},
        // A "." in the instance name makes more parts: the record name takes part of the name.
        {"NVR.2", "_hvqnvr._tcp.", "local.", false, {}, {}, nullptr},
        {"NVR.2", "_tcp._tcp.", "local.", true, "2._tcp._tcp.local.",
         QByteArray("\x03NVR\x01" "2\x04_tcp\x04_tcp\x05local\x00", 23), nullptr},
        {"NVR", "_hvqnvr._tcp.", "local", false, {}, {}, nullptr}, // not fully qualified
        {"NVR", "_hvqnvr._sctp.", "local.", false, {}, {}, nullptr},
        {"NVR", "_hvqnvr.", "local.", false, {}, {}, nullptr}, // too few parts
        {label63, "_a._tcp.", "local.", true, "_a._tcp.local.", {}, nullptr},
        {label64, "_a._tcp.", "local.", false, {}, {}, "label too long: nnnn"},
        {label63, "_a._tcp.", label63 + "." + label63 + "." + label63 + ".", false, {}, {}, "record data too long"},
    };
    for (const Case& c : cases) {
        QString message;
        const auto request = bonjourForNVR::reconfirmRequest(c.name, c.type, c.domain, &message);
        const QString what = c.name.left(12) + "|" + c.type + "|" + c.domain.left(12);
        ASSERT_EQ(request.has_value(), c.ok) << qPrintable(what);
        if (c.message) {
            EXPECT_TRUE(message.contains(QString::fromLatin1(c.message))) << qPrintable(message);
        } else if (!c.ok) {
            // A name of the wrong shape is refused silently; only the length limits give an error
            // text.
            EXPECT_TRUE(message.isEmpty()) << qPrintable(what);
        }
        if (!request)
            continue;
        EXPECT_EQ(request->recordName, c.recordName);
        // An empty expectation stands for "check the length only": 64 + 3 + 5 + 6 + 1 = 79 bytes
        // for the 63-letter name.
        if (!c.rdata.isEmpty())
            EXPECT_EQ(request->rdata, c.rdata);
        else
            EXPECT_EQ(request->rdata.size(), 64 + 3 + 5 + 6 + 1);
    }
}

TEST(bonjourForNVR, BrowseFailureReportedOnlyBeforeTheFirstFind)
{
    Browser b(1000, 1000);
    b.start();
    b.fake->listener->onBrowseFailed({-65537, "no daemon"});
    ASSERT_EQ(b.delegate.searchFailures, std::vector<int>{-65537});
    // From this find on, the same failure is no longer reported, so the count below stays at one.
    b.fake->find(kService);
    b.fake->listener->onBrowseFailed({-65537, "no daemon"});
    EXPECT_EQ(b.delegate.searchFailures.size(), 1u);
    EXPECT_EQ(b.delegate.resolveFailures, 0);
}

TEST(bonjourForNVR, NewBrowseStartsAFreshListAndDropsTheOldServices)
{
    Browser b(1000, 1000);
    b.start();
    b.fake->find({"A", kService.type, kService.domain});
    ASSERT_TRUE(b.fake->resolveAs(recorder("A", {QHostAddress("10.0.0.2")})));
    b.fake->find({"B", kService.type, kService.domain});
    // Holds the first list across the restart, to show that the new browse takes another list
    // object instead of emptying this one.
    const auto first = b.browser->nvrs();
    b.browser->searchNetService(kService.type, QStringLiteral("local."));
    EXPECT_EQ(b.fake->browsedDomain, "local.");
    EXPECT_TRUE(b.fake->resolving.empty()); // B given up
    EXPECT_EQ(first->size(), 1u);            // the old list object is left alone
    EXPECT_TRUE(b.browser->nvrs()->empty());
    b.browser->returnData();
    // Index 0 also shows that the restart itself reported nothing: a report of the first browse
    // would stand here with A in it.
    EXPECT_TRUE(b.delegate.lists.at(0)->empty());
}

TEST(bonjourForNVR, ReceiverMayDropTheBrowserWhenItGetsTheList)
{
    Browser b(20, 20);
    b.delegate.deleteSender = b.browser;
    b.start();
    ASSERT_TRUE(b.waitForEnd());
    // Without this the destructor of b would delete the browser a second time.
    b.browser = nullptr; // deleted by the delegate
    // Runs the event loop past both 20 ms timers, so one that outlived the browser would show
    // itself here.
    QTest::qWait(50);
    EXPECT_EQ(b.delegate.lists.size(), 1u);
}

TEST(bonjourForNVR, BrowseWithNothingConnectedRunsClean)
{
    auto backend = std::make_unique<FakeDnsSd>();
    bonjourForNVR browser(nullptr, std::move(backend));
    browser.setTimeouts(10, 10, 10);
    browser.searchNetService("_hvqnvr._tcp.");
    QTest::qWait(40); // nothing to observe but a clean run
}

TEST(bonjourForNVR, LogRedirectionGoesToAPrivateFileAndBack)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Qt prefers this variable to HOME for the data folder, so left set it would lead the log out
    // of the temporary home.
    qunsetenv("XDG_DATA_HOME"); // the data folder under that home
    auto backend = std::make_unique<FakeDnsSd>();
    bonjourForNVR browser(nullptr, std::move(backend));

    // Asked for only after the environment is changed, since the path depends on it.
    const QString path = bonjourForNVR::logFilePath();
    // An older log that others could read is made private when it is reopened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        old.write("older\n");
    }
    EXPECT_EQ(path, home.path() + "/.local/share/SetupWizard 540/bonjourServiceLog.txt");
    ASSERT_TRUE(browser.redirectNSLogToDocuments());
    // Written through C stdio, so the test covers the stderr stream itself and not just Qt's
    // messages.
    std::fputs("into the log\n", stderr);
    browser.returnData(); // the end of a browse ends the redirection
    std::fputs("not into the log\n", stderr);
    bonjourForNVR::closeRedirect(); // a second end does nothing

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("older\ninto the log\n")); // appended
    struct stat st {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    qputenv("HOME", oldHome);
    // qgetenv gives an empty array for an unset variable too, so in that case the variable stays
    // unset.
    if (!oldData.isEmpty())
        qputenv("XDG_DATA_HOME", oldData);
}
