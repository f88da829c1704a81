// The configuration client's command table, chains and refusals, over transports that answer on
// demand (no network); and requests of several callers at once, each hearing its own end.
#include "RecordKit.h"
#include "FakeHttp.h"
#include "QtPrinters.h"
#include "Waits.h"

#include "device/CertificatePinStore.h"
#include "device/PortalForms.h"

#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace device_httpconfig_test {

namespace {
const QString kKey = QStringLiteral("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
// The enciphered form has 128 hex digits, that is 64 bytes, whatever the length of the password.
// An empty password gives the same 16-byte block four times, and "admin" below changes the first
// block alone.
const QString kEncEmpty = QStringLiteral("737a7565e614bd6c28ce6ddee2617134").repeated(4);
const QString kEncAdmin = QStringLiteral("ff7a75651614bd1528ceb2dee2507134") + QStringLiteral("737a7565e614bd6c28ce6ddee2617134").repeated(3);
const QString kOdd = QStringLiteral("a&b=c+d \u00e9");  // a%26b%3Dc%2Bd%20%C3%A9
const QString kPass = QStringLiteral("Pa&s= w+d");       // Pa%26s%3D%20w%2Bd
const QString kModel = QStringLiteral("\u00dcn\u00efcode Cam"); // %C3%9Cn%C3%AFcode%20Cam

// The number becomes both the end of the address, in decimal, and the last byte of the MAC, in two
// hex digits: 20 gives "14", 2 gives "02" and 30 gives "1e". Two recorders made with different
// numbers are thus different peers.
TZarvoReply recorder(std::uint8_t last = 20)
{
    return RecorderRecord()
        .ip(QStringLiteral("192.168.0.%1").arg(int(last)))
        .mac(QStringLiteral("00:1b:11:0a:ff:%1").arg(int(last), 2, 16, QLatin1Char('0')));
}

// The brand and the model hold a space, a plus sign and letters outside ASCII, so a URL built from
// this record shows any missing encoding. The protocol reads "http" here, while the add command is
// expected to send protocol=1.
TCameraInfo camera()
{
    TCameraInfo c;
    c.ip = QStringLiteral("10.0.0.5");
    c.mac = QStringLiteral("00:11:22:33:44:55");
    c.brandName = QStringLiteral("HVQ cam+1");
    c.modelName = kModel;
    c.userName = QStringLiteral("admin");
    c.passWord = QStringLiteral("pass word");
    c.protocol = QStringLiteral("http");
    c.protocolType = QStringLiteral("1");
    return c;
}

// The default host carries a port, which has to survive into the URL. The plus sign in dfp must go
// out as %2B, since a bare plus means a space in a form body.
TMyzarvoInfo portal(const QString& host = QStringLiteral("portal.example:8443"))
{
    TMyzarvoInfo p;
    p.portal_url = host;
    p.portal_number = QStringLiteral("A12");
    p.dfp = QStringLiteral("x+y");
    return p;
}

// Two bays with the ids "0" and "1" are made, each checked as told. Callers pass the list as a
// temporary that is gone after the start call, so a format chain that runs on later has to hold
// what it needs by itself.
std::shared_ptr<THddInfoList> disks(bool first, bool second)
{
    auto list = std::make_shared<THddInfoList>(2);
    (*list)[0].storageid = QStringLiteral("0");
    (*list)[0].checked = first;
    (*list)[1].storageid = QStringLiteral("1");
    (*list)[1].checked = second;
    return list;
}

// The login the tests' recorder takes.
RecorderSession session(const TZarvoReply& dev = recorder())
{
    return RecorderSession{dev, QStringLiteral("admin"), QStringLiteral("pw")};
}

// A maker whose requests get transports of the fakes, polling a format every millisecond.
HttpConfig fakeMaker(FakeTransports& transports, const std::optional<RecorderSession>& login = session())
{
    // With no login the maker has no recorder, and its commands must be refused. The transport
    // factory is set before the maker is handed out, so no command can reach the network.
    HttpConfig maker = login ? HttpConfig(*login) : HttpConfig();
    maker.setTransportFactory(transports.factory());
    maker.setPollInterval(std::chrono::milliseconds(1));
    return maker;
}

struct Fixture {
    // The portal gets a set of fakes of its own, which lets a test check separately that nothing
    // went to the recorder and nothing to the portal.
    Fixture() { forms.setTransportFactory(portalTransports.factory()); }
    // A client that was never given a recorder.
    void withoutSession() { client = fakeMaker(transports, std::nullopt); }
    // The transport of the request made last.
    FakeTransport* fake() const { return transports.last(); }
    // Waits until n requests have been sent in all.
    bool waitForRequests(std::size_t n)
    {
        // The count covers the requests of all transports made so far. It is needed where a timer
        // sends the next request, as in format polls, because that one is not out yet when
        // answer() returns.
        return waitUntil([&] { return transports.sent.size() >= n; });
    }

    // The fakes come before the client and the forms, so they are still there when those are
    // destroyed. dev must also stand before client, whose initializer reads it.
    FakeTransports transports;
    FakeTransports portalTransports;
    RecordingPage page;
    TZarvoReply dev = recorder();
    HttpConfig client = fakeMaker(transports, session(dev));
    PortalForms forms;
};

// A caller of the recorder (a page or a dialog), whose requests' ends are written down.
struct Caller : RecordingPage {};
using Start = std::function<void(Caller&, const HttpConfig&)>;
// Two callers of one recorder, and the transports of their requests (one request each).
struct Bench {
    FakeTransports transports;
    HttpConfig maker = fakeMaker(transports);
    // The callers are held by pointer so that a row can destroy one while its request is still
    // running.
    std::unique_ptr<Caller> a = std::make_unique<Caller>();
    std::unique_ptr<Caller> b = std::make_unique<Caller>();
    // The test sets both right after each start. They are plain pointers and may dangle once a
    // caller has gone, so a check made after that has to use a QPointer.
    FakeTransport* ta = nullptr;
    FakeTransport* tb = nullptr;
};

// This is the address of recorder(20), the default, with the port written out as the client is
// expected to send it.
const QString kBase = QStringLiteral("https://192.168.0.20:443");
} // namespace

// Each row starts one command on a new client and checks its first request in full: method, URL,
// login and peer. Later requests of a chain have tests of their own.
TEST(HttpConfig, EveryCommandAsksForItsUrl)
{
    using Start = std::function<void(HttpConfig&, QObject*, const TZarvoReply*)>;
    struct Case {
        int cmd;
        Start start;
        QString url;
        // Says whether the request must carry the session's user and password. The registration
        // status is the one row without them.
        bool login;
    };
    const QString u = QStringLiteral("admin"), p = QStringLiteral("pw");
    // Query values are percent-encoded, with %20 for a space. Camera accounts and, outside the
    // password change, camera passwords become Base64 first, so the padding sign at the end of
    // "admin" shows up as %3D. The zone index is sent one higher: "12" goes out as 13.
    const Case cases[] = {
        {0, [&](HttpConfig& c, QObject* o, const TZarvoReply* d) { c.startGetRegStatusWithDeviceList(o, {*d}); }, "/config/myzarvoregstatus", false},
        {1, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startSetRegistStatus(o); }, "/config/myzarvoregstatus?status=1", true},
        {2, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startGetHddInfo(o); }, "/config/storageinfo?storageid=0", true},
        {3, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startGetHddData(o); }, "/config/datamatch", true},
        {4, [&](HttpConfig& c, QObject* o, const TZarvoReply*) {
             // The id is replaced by text with query characters to show that it is encoded like
             // any other value: a&b=c must become a%26b%3Dc and not a second parameter.
             auto list = disks(true, false);
             (*list)[0].storageid = QStringLiteral("a&b=c");
             c.startFormatHdd(o, *list);
         }, "/config/storageformat?storageid=a%26b%3Dc&partition=0&fs=2", true},
        {6, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startGetMyzarvoInfo(o); }, "/config/myzarvoportal", true},
        {7, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startGetMyzarvoRegInfo(o); }, "/config/myzarvoreginfo", true},
        {8, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startSetMyzarvoAccount(o, kOdd, kPass); },
         "/config/myzarvoreginfo?email=a%26b%3Dc%2Bd%20%C3%A9&password=Pa%26s%3D%20w%2Bd&status=1", true},
        {9, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startCameraDiscovery(o); }, "/config/myzarvodiscovery", true},
        {10, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startAddCamera(o, camera(), 3); },
         "/config/addavdev?avdevid=3&avdevname=%C3%9Cn%C3%AFcode%20Cam&hostname=10.0.0.5&hostid=00%3A11%3A22%3A33%3A44%3A55"
         "&protocol=1&protocoltype=1&account=YWRtaW4%3D&pass=cGFzcyB3b3Jk&brand=HVQ%20cam%2B1&product=%C3%9Cn%C3%AFcode%20Cam",
         true},
        {11, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startDelCamera(o, 4); }, "/config/delavdev?avdevid=4", true},
        {15, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startResetNVR(o); }, "/config/factory", true},
        {16, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startFormatHdd_raid(o, *disks(true, true), 1); },
         "/config/storageformat?raid=1", true},
        {18, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performGetDateInformation(o); }, "/config/datetime?", true},
        {19, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performSetDateInformation(o, QStringLiteral("12")); },
         "/config/datetime?timezone=13", true},
        {20, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performGetTimeZoneListInformation(o, 4); },
         "/config/timezonelist?language=4", true},
        {20, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performGetTimeZoneListInformation(o, 19); },
         "/config/timezonelist?language=19", true},
        {20, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performGetTimeZoneListInformation(o, 23); },
         "/config/timezonelist?language=23", true},
        {21, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performStartRecording(o); }, "/config/manrecord?record=1", true},
        {22, [&](HttpConfig& c, QObject* o, const TZarvoReply*) {
             // With a channel number the camera is named by avdevid alone, and the address,
             // protocol and user arguments stay out of the URL.
             c.performStartRevisingPassword(o, kKey, QStringLiteral("7"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("admin"));
         }, "/config/avdevchangepassword?avdevid=7&oldpassword=" + kEncEmpty + "&newpassword=" + kEncAdmin, true},
        {22, [&](HttpConfig& c, QObject* o, const TZarvoReply*) {
             // Without a channel number the camera is named by address, protocol and user. The
             // user name goes as Base64, while the two passwords are enciphered and written as
             // hex.
             c.performStartRevisingPassword(o, kKey, std::nullopt, QStringLiteral("10.0.0.5"), QStringLiteral("http"), QStringLiteral("1"), kOdd, QString(), QStringLiteral("admin"));
         }, "/config/avdevchangepassword?hostname=10.0.0.5&protocol=http&protocoltype=1&username=YSZiPWMrZCDDqQ%3D%3D"
            "&oldpassword=" + kEncEmpty + "&newpassword=" + kEncAdmin, true},
        {23, [&](HttpConfig& c, QObject* o, const TZarvoReply*) {
             // Unlike the password change, this command takes no cipher key, and the password goes
             // out as Base64.
             c.performStartVerifyCamPassword(o, QStringLiteral("10.0.0.5"), kOdd, kPass, QStringLiteral("HVQ cam+1"), QStringLiteral("http"), kModel);
         }, "/config/avdevdetect?hostname=10.0.0.5&account=YSZiPWMrZCDDqQ%3D%3D&pass=UGEmcz0gdytk&brand=HVQ%20cam%2B1"
            "&protocol=http&product=%C3%9Cn%C3%AFcode%20Cam", true},
        {24, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.performStartLogin(o); }, "/config/login", true},
        {25, [&](HttpConfig& c, QObject* o, const TZarvoReply*) { c.startCameraDiscovery_avdevlist(o); }, "/live/avdevlist", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.start(f.client, &f.page, &f.dev);
        // The request has to be out when the start call returns, as nothing here runs the event
        // loop. A chain has sent just its first request at this point.
        ASSERT_EQ(f.transports.sent.size(), 1u) << c.cmd;
        const FakeTransport::Request& r = f.transports.sent[0];
        EXPECT_EQ(r.method, QStringLiteral("GET"));
        EXPECT_EQ(r.url, kBase + c.url) << c.cmd;
        // The URL goes out exactly as built: no parameter added, split or re-encoded.
        EXPECT_EQ(QUrl(r.url, QUrl::StrictMode).toEncoded(), r.url.toLatin1()) << c.cmd;
        // No login at all is a different thing from an empty one, so the comparison is made on the
        // optional and not on its text.
        EXPECT_EQ(r.user, c.login ? std::optional<QString>(u) : std::nullopt) << c.cmd;
        EXPECT_EQ(r.password, c.login ? std::optional<QString>(p) : std::nullopt) << c.cmd;
        // The recorder's number 20 is 14 in hex. The peer is named by MAC and not by address, so a
        // pin holds when the address changes.
        EXPECT_EQ(r.peer, QStringLiteral("mac:00:1b:11:0a:ff:14")) << c.cmd;
    }
}

// The whole body is compared byte for byte, including the order of the fields and the line ends
// behind them.
TEST(PortalForms, PostsCarryFormEncodedBodies)
{
    const QString ver = QStringLiteral("V 2.04.02"), lang = QStringLiteral("EN");
    struct Case {
        std::function<void(const PortalForms&, QObject*)> start;
        QString url;
        QString cookie;
        QString body;
    };
    // Form encoding differs from the query encoding of the recorder's URLs: a space becomes a plus
    // sign, and the asterisk stays as it is. Sign-in and add end their fields with an ampersand
    // before the line ends, while the sign-up does not. A host without a port gives a URL without
    // one, and an empty key still gives a cookie with an empty value.
    const Case cases[] = {
        {[&](const PortalForms& c, QObject* o) { c.startMyzarvoSignin(o, portal(), ver, lang, kOdd, kPass); },
         "https://portal.example:8443/account/?signin", "",
         "client=wizard&wizard_version=V+2.04.02&lang=EN&email=a%26b%3Dc%2Bd+%C3%A9&password=Pa%26s%3D+w%2Bd&\r\n\r\n"},
        {[&](const PortalForms& c, QObject* o) { c.startMyzarvoAdd(o, portal(), ver, lang, kPass, QStringLiteral("K-1")); },
         "https://portal.example:8443/account/?add", "myzarvo=K-1",
         "client=wizard&wizard_version=V+2.04.02&lang=EN&vemli_no=A12&device_password=Pa%26s%3D+w%2Bd&dfp=x%2By&\r\n\r\n"},
        {[&](const PortalForms& c, QObject* o) { c.startMyzarvoAdd(o, portal(QStringLiteral("10.213.0.9")), ver, lang, QString(), QString()); },
         "https://10.213.0.9/account/?add", "myzarvo=",
         "client=wizard&wizard_version=V+2.04.02&lang=EN&vemli_no=A12&device_password=&dfp=x%2By&\r\n\r\n"},
        {[&](const PortalForms& c, QObject* o) { c.startMyzarvoNewAccount(o, portal(), ver, lang, kOdd, kPass, kPass, kModel, QStringLiteral("x*y")); },
         "https://portal.example:8443/signin", "",
         "client=wizard&wizard_version=V+2.04.02&lang=EN&action=sign-up&accept=accept&email=a%26b%3Dc%2Bd+%C3%A9"
         "&password=Pa%26s%3D+w%2Bd&password_verify=Pa%26s%3D+w%2Bd&name_first=%C3%9Cn%C3%AFcode+Cam&name_last=x*y\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.start(f.forms, &f.page);
        ASSERT_EQ(f.portalTransports.sent.size(), 1u) << qPrintable(c.url);
        const FakeTransport::Request& r = f.portalTransports.sent[0];
        EXPECT_EQ(r.method, QStringLiteral("POST"));
        EXPECT_EQ(r.url, c.url);
        EXPECT_EQ(r.cookie, c.cookie);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(PortalForms, RepliesCarryStatusAndKey)
{
    Fixture f;
    f.page.hear(HttpCmdMyzarvoSignin, f.forms.startMyzarvoSignin(&f.page, portal(), "v", "EN", "a@b.c", "pw"));
    // A successful sign-in is marked by the word before the colon. What follows, without the line
    // end, is the key that the add command needs.
    f.portalTransports.last()->answer("success:KEY1\r\n");
    EXPECT_EQ(f.page.portal, (PortalReply{true, QStringLiteral("KEY1")}));

    f.page.hear(HttpCmdMyzarvoAdd, f.forms.startMyzarvoAdd(&f.page, portal(), "v", "EN", "pw", f.page.portal.key));
    // For an added recorder the part before the colon is kept as the key and the rest is dropped.
    f.portalTransports.last()->answer("DEV7:HVQ-540L");
    EXPECT_EQ(f.page.portal, (PortalReply{true, QStringLiteral("DEV7")}));

    f.page.hear(HttpCmdMyzarvoNewAccount, f.forms.startMyzarvoNewAccount(&f.page, portal(), "v", "EN", "a", "b", "b", "c", "d"));
    // A refusal has status false and carries the portal's whole text in the key field, so a page
    // can show it.
    f.portalTransports.last()->answer("email already used");
    EXPECT_EQ(f.page.portal, (PortalReply{false, QStringLiteral("email already used")}));
    EXPECT_EQ(f.page.events, QStringList({"finish 12", "finish 13", "finish 14"}));
}

// Every row must send nothing, report nothing during the start call, and later end with exactly
// one error of kind 4. Each row spoils one input and leaves the others good, so the refusal can be
// traced to that input.
TEST(HttpConfig, UnsafeInputsAreRefusedWithoutSending)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> start;
    };
    // Portal refusals are all listened to under the sign-in number. This makes no difference here,
    // since the error event names the kind of error and not the command.
    const auto post = [](Fixture& f, HttpRequest<PortalReply>* request) { f.page.hear(HttpCmdMyzarvoSignin, request); };
    // The rows with a final newline are there because in common regular expression dialects the
    // end anchor also matches before such a newline. In the key, a line break would begin a new
    // header and a semicolon another cookie. A port of 99999 is above the highest one, 65535.
    const Case cases[] = {
        {"portal host with a path", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, portal("evil.example/x?y="), "v", "EN", "a", "b")); }},
        {"portal host with user info", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, portal("u@evil.example"), "v", "EN", "a", "b")); }},
        {"portal host with a space", [&](Fixture& f) { post(f, f.forms.startMyzarvoNewAccount(&f.page, portal("a b"), "v", "EN", "a", "b", "b", "c", "d")); }},
        {"portal port out of range", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, portal("host:99999"), "v", "EN", "a", "b")); }},
        {"portal host with a final newline", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, portal("portal.example.net\n"), "v", "EN", "a", "b")); }},
        {"portal port with a final newline", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, portal("portal.example.net:443\n"), "v", "EN", "a", "b")); }},
        {"no portal host", [&](Fixture& f) { post(f, f.forms.startMyzarvoSignin(&f.page, TMyzarvoInfo{}, "v", "EN", "a", "b")); }},
        {"key with header characters", [&](Fixture& f) { post(f, f.forms.startMyzarvoAdd(&f.page, portal(), "v", "EN", "pw", "K\r\nX-Evil: 1")); }},
        {"key with a semicolon", [&](Fixture& f) { post(f, f.forms.startMyzarvoAdd(&f.page, portal(), "v", "EN", "pw", "K; other=1")); }},
        {"empty cipher key", [&](Fixture& f) {
             // The three key rows are empty, odd in length and not hex. In each the passwords are
             // good, so the key alone must cause the refusal.
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, "", "1", "", "", "", "", "old", "new")); }},
        {"odd cipher key", [&](Fixture& f) {
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, "abc", "1", "", "", "", "", "old", "new")); }},
        {"non-hex cipher key", [&](Fixture& f) {
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, "zz", "1", "", "", "", "", "old", "new")); }},
        {"password with an odd hex form", [&](Fixture& f) {
             // The letter is U+0101, which written in hex has three digits, and three digits
             // cannot be divided into bytes.
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, kKey, "1", "", "", "", "", "old", QStringLiteral("\u0101"))); }},
        {"password too long", [&](Fixture& f) {
             // The enciphered form holds 64 bytes, so 65 letters are the first length that no
             // longer fits.
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, kKey, "1", "", "", "", "", "old", QString(65, u'a'))); }},
        {"camera host name", [&](Fixture& f) {
             // Cameras are named by numeric address alone, so a host name is refused here although
             // the portal may have one.
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, kKey, std::nullopt, "cam.example", "http", "1", "admin", "", "x")); }},
        {"camera address with a path", [&](Fixture& f) {
             f.page.hear(23, f.client.performStartVerifyCamPassword(&f.page, "10.0.0.5/x", "admin", "pw", "b", "http", "m")); }},
        {"camera address with a final newline", [&](Fixture& f) {
             f.page.hear(23, f.client.performStartVerifyCamPassword(&f.page, "192.168.1.9\n", "admin", "pw", "b", "http", "m")); }},
        {"camera to add with a final newline", [&](Fixture& f) {
             TCameraInfo cam = camera();
             cam.ip = QStringLiteral("192.168.1.9\n");
             f.page.hear(10, f.client.startAddCamera(&f.page, cam, 1)); }},
        {"camera to change with a final newline", [&](Fixture& f) {
             f.page.hear(22, f.client.performStartRevisingPassword(&f.page, kKey, std::nullopt, "192.168.1.9\n", "http", "1", "admin", "", "x")); }},
        {"camera address out of range", [&](Fixture& f) {
             TCameraInfo cam = camera();
             // The last part is 256, one more than an address byte can hold, although the text has
             // the shape of an address.
             cam.ip = QStringLiteral("10.0.0.256");
             f.page.hear(10, f.client.startAddCamera(&f.page, cam, 1)); }},
        {"no recorder", [&](Fixture& f) { f.withoutSession();
             f.page.hear(2, f.client.startGetHddInfo(&f.page)); }},
        {"no recorder to format", [&](Fixture& f) { f.withoutSession();
             f.page.hear(5, f.client.startFormatHdd(&f.page, *disks(true, true))); }},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps the events and the sent requests of one input away from
        // the next.
        Fixture f;
        c.start(f);
        EXPECT_TRUE(f.transports.sent.empty()) << c.what;
        EXPECT_TRUE(f.portalTransports.sent.empty()) << c.what;
        EXPECT_TRUE(f.page.events.isEmpty()) << c.what; // reported later, never inside the start call
        // The refusal has to come later because hear() connects to the request that the start call
        // returns. An error raised inside that call would find nobody listening.
        ASSERT_TRUE(waitUntil([&] { return !f.page.events.isEmpty(); })) << c.what;
        EXPECT_EQ(f.page.events, QStringList{"error 4"}) << c.what;
    }

    // A refusal still pending is cancelled with its request, like any request.
    Fixture f;
    // hear() returns the request it was given, so the cancel follows before the event loop can
    // deliver the refusal.
    f.page.hear(23, f.client.performStartVerifyCamPassword(&f.page, "10.0.0.5/x", "admin", "pw", "b", "http", "m"))->cancel();
    f.page.hear(12, f.forms.startMyzarvoSignin(&f.page, portal("bad host"), "v", "EN", "a", "b"))->cancel();
    // The wait runs the event loop, so a refusal that had outlived the cancel would be written
    // down now.
    QTest::qWait(10);
    EXPECT_TRUE(f.page.events.isEmpty());
}

TEST(HttpConfig, CommandsGoToTheSessionGivenWhenTheyStart)
{
    Fixture f;
    f.page.hear(24, f.client.performStartLogin(&f.page));
    const TZarvoReply other = recorder(30);
    // The session changes while the first login is still unanswered. That request keeps its old
    // recorder and user, and the commands started from here on take the new ones.
    f.client.setSession(RecorderSession{other, QStringLiteral("root"), QStringLiteral("n3w")});
    // This command takes its recorders as an argument, so it uses neither session and sends no
    // user.
    f.page.hear(0, f.client.startGetRegStatusWithDeviceList(&f.page, {recorder(2)})); // its own recorders, no login
    f.page.hear(24, f.client.performStartLogin(&f.page));
    ASSERT_EQ(f.transports.sent.size(), 3u);
    EXPECT_EQ(f.transports.sent[0].url, kBase + "/config/login");
    EXPECT_EQ(f.transports.sent[0].user, std::optional<QString>("admin"));
    EXPECT_EQ(f.transports.sent[1].user, std::nullopt);
    EXPECT_EQ(f.transports.sent[2].url, QStringLiteral("https://192.168.0.30:443/config/login"));
    EXPECT_EQ(f.transports.sent[2].user, std::optional<QString>("root"));
    EXPECT_EQ(f.transports.sent[2].password, std::optional<QString>("n3w"));
    EXPECT_EQ(f.transports.sent[2].peer, QStringLiteral("mac:00:1b:11:0a:ff:1e"));
}

// The command is a chain of two requests that ends in one event. The second request is sent when
// the first is answered, without a timer, so no waiting is needed between the answers.
TEST(HttpConfig, DiskInformationAsksBothStorageIds)
{
    Fixture f;
    f.page.hear(2, f.client.startGetHddInfo(&f.page));
    // The pointer is taken once because a chain sends all its requests over the transport it
    // started with.
    FakeTransport* fake = f.fake();
    fake->answer("storageid=0\r\ndevicename=WD\r\nplug=1\r\n\r\n");
    EXPECT_TRUE(f.page.events.isEmpty());
    // This reply names no device and has no plug line. The bay still gets its place in the list,
    // so the index stays equal to the storage id, but it is not checked.
    fake->answer("storageid=1\r\ndevicename=\r\n\r\n");
    EXPECT_EQ(fake->urls(), QStringList({kBase + "/config/storageinfo?storageid=0", kBase + "/config/storageinfo?storageid=1"}));
    EXPECT_EQ(f.page.events, QStringList{"finish 2"});
    ASSERT_TRUE(f.page.hdds);
    ASSERT_EQ(f.page.hdds->size(), 2u);
    EXPECT_TRUE((*f.page.hdds)[0].checked);
    EXPECT_FALSE((*f.page.hdds)[1].checked);

    // An error ends the chain: the second bay is not asked.
    f.page.hear(2, f.client.startGetHddInfo(&f.page));
    f.fake()->fail({HttpError::Kind::Timeout, QNetworkReply::OperationCanceledError, "t"});
    QTest::qWait(5);
    // Two requests belong to the first chain and one to the failed one. A fourth would mean that
    // the chain went on after its error.
    EXPECT_EQ(f.transports.sent.size(), 3u);
    EXPECT_EQ(f.page.events, QStringList({"finish 2", "error 1"}));
    EXPECT_EQ(f.page.errors.back().code, QNetworkReply::OperationCanceledError); // handed on unchanged
}

// A format sends one format request for each checked disk and then polls until that disk reaches
// 100 or fails. The reply to the format request itself is not read as a status.
TEST(HttpConfig, FormatChains)
{
    const QString format0 = kBase + "/config/storageformat?storageid=0&partition=0&fs=2";
    const QString format1 = kBase + "/config/storageformat?storageid=1&partition=0&fs=2";
    const QString poll = kBase + "/config/storageformatpoll";
    struct Case {
        const char* what;
        bool first, second;
        // The number of replies equals the number of requests expected, so a chain that goes on
        // too long shows up as an extra URL.
        std::vector<QByteArray> replies; // one per request, in order
        QStringList urls;
        QStringList events;
    };
    // In the first row the empty reply answers the format request, 40 keeps the poll going, and
    // 100 moves on to the second disk. A status of -1 ends the whole chain, so the second disk is
    // left alone, yet the command finishes and does not report an error. A poll without a value is
    // passed on as no status and asked again.
    const Case cases[] = {
        {"both disks", true, true, {"", "status=40\r\n", "status=100\r\n", "", "status=100\r\n"},
         {format0, poll, poll, format1, poll},
         {"format 5 1 40", "format 5 1 100", "format 5 2 100", "finish 5"}},
        {"second only", false, true, {"", "status=100\r\n"}, {format1, poll}, {"format 5 2 100", "finish 5"}},
        {"failure stops", true, true, {"", "status=-1\r\n"}, {format0, poll}, {"format 5 1 -1", "finish 5"}},
        {"no value is progress", true, false, {"", "\r\n", "status=100"}, {format0, poll, poll},
         {"format 5 1 -", "format 5 1 100", "finish 5"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.page.hear(5, f.client.startFormatHdd(&f.page, *disks(c.first, c.second)));
        FakeTransport* fake = f.fake();
        for (std::size_t i = 0; i < c.replies.size(); ++i) {
            // Polls are sent from a timer, so the next request must be there before it can be
            // answered.
            ASSERT_TRUE(f.waitForRequests(i + 1)) << c.what << " request " << i;
            fake->answer(c.replies[i]);
        }
        // This is ten poll intervals, long enough for a poll or a format request too many to be
        // sent and noticed.
        QTest::qWait(10);
        EXPECT_EQ(f.transports.urls(), c.urls) << c.what;
        EXPECT_EQ(f.page.events, c.events) << c.what;
        EXPECT_EQ(f.transports.sent.back().user, std::optional<QString>("admin")) << c.what;
    }

    // Nothing checked: nothing sent, and the format ends with nothing formatted.
    Fixture none;
    // With nothing to do the command still reports its end later, as a refusal does, so the caller
    // can connect first. It ends as finished and not as an error.
    none.page.hear(5, none.client.startFormatHdd(&none.page, *disks(false, false)));
    EXPECT_TRUE(none.page.events.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !none.page.events.isEmpty(); }));
    EXPECT_TRUE(none.transports.sent.empty());
    EXPECT_EQ(none.page.events, QStringList{"finish 5"});
}

// A poll without a value counts as progress, so a recorder that answers with nothing but error
// pages would keep the chain alive without end if there were no limit.
TEST(HttpConfig, FormatPollWithoutValuesGivesUp)
{
    Fixture f;
    f.client.setMaxEmptyPolls(3);
    f.page.hear(5, f.client.startFormatHdd(&f.page, *disks(true, true)));
    FakeTransport* fake = f.fake();
    fake->answer("");
    // Request 1 was the format itself, so requests 2 to 4 are the three polls allowed. The first
    // two empty ones are reported without a value and the third as -1, which ends the chain before
    // the second disk.
    for (std::size_t i = 2; i <= 4; ++i) {
        ASSERT_TRUE(f.waitForRequests(i));
        fake->answer("<html>Access Error: 401 -- Unauthorized</html>");
    }
    QTest::qWait(10);
    EXPECT_EQ(f.transports.sent.size(), 4u);
    EXPECT_EQ(f.page.events, QStringList({"format 5 1 -", "format 5 1 -", "format 5 1 -1", "finish 5"}));
    EXPECT_EQ(f.page.formatStatus, std::optional<QString>("-1"));
}

// The raid format has a number of its own in the page's events, so its progress cannot be mixed up
// with that of the plain format.
TEST(HttpConfig, RaidFormatPollsAsItsOwnCommand)
{
    Fixture f;
    // Just the second disk is checked, which is why the progress names disk 2.
    f.page.hear(17, f.client.startFormatHdd_raid(&f.page, *disks(false, true), 1));
    FakeTransport* fake = f.fake();
    fake->answer("");
    ASSERT_TRUE(f.waitForRequests(2));
    fake->answer("status=10\r\n");
    ASSERT_TRUE(f.waitForRequests(3));
    fake->answer("status=100\r\n");
    QTest::qWait(10);
    EXPECT_EQ(f.transports.sent.size(), 3u);
    EXPECT_EQ(f.page.events, QStringList({"format 17 2 10", "format 17 2 100", "finish 17"}));
}

// One command asks the recorders one after the other and collects the statuses in the order of the
// list.
TEST(HttpConfig, RegistrationStatusOfEveryRecorder)
{
    Fixture f;
    f.page.hear(0, f.client.startGetRegStatusWithDeviceList(&f.page, {recorder(2), recorder(3)}));
    FakeTransport* fake = f.fake();
    fake->answer("status=1\r\n");
    // A reply without a status value counts as not registered and does not stop the list.
    fake->answer("HTTP/1.1 404 Not Found");
    EXPECT_EQ(fake->urls(), QStringList({"https://192.168.0.2:443/config/myzarvoregstatus",
                                         "https://192.168.0.3:443/config/myzarvoregstatus"}));
    // The peer changes with each recorder although the transport stays the same, so every recorder
    // is checked against its own pin.
    EXPECT_EQ(fake->requests[1].peer, QStringLiteral("mac:00:1b:11:0a:ff:03"));
    ASSERT_TRUE(f.page.regStatuses);
    EXPECT_EQ(*f.page.regStatuses, QStringList({"1", "0"}));
    EXPECT_EQ(f.page.events, QStringList{"finish 0"});

    // An empty list sends nothing and ends with no statuses; a failure abandons the rest of the list.
    f.page.hear(0, f.client.startGetRegStatusWithDeviceList(&f.page, {}));
    ASSERT_TRUE(waitUntil([&] { return f.page.events.size() == 2; }));
    // The count is still 2 from the list before, which shows that the empty list sent nothing.
    EXPECT_EQ(f.transports.sent.size(), 2u);
    EXPECT_EQ(f.page.events, QStringList({"finish 0", "finish 0"}));
    EXPECT_TRUE(f.page.regStatuses->isEmpty());
    f.page.hear(0, f.client.startGetRegStatusWithDeviceList(&f.page, {recorder(2), recorder(3)}));
    f.fake()->fail({HttpError::Kind::Transport, QNetworkReply::ConnectionRefusedError, "r"});
    QTest::qWait(5);
    // One request was added and not two: the failure of the first recorder ends the command, and
    // no partial list is reported as finished.
    EXPECT_EQ(f.transports.sent.size(), 3u);
    EXPECT_EQ(f.page.events, QStringList({"finish 0", "finish 0", "error 0"}));
}

TEST(HttpConfig, RepliesFillTheRecords)
{
    Fixture f;
    f.page.hear(9, f.client.startCameraDiscovery(&f.page));
    // The fields are separated by semicolons and placed by position: the second is the address.
    // The empty seventh field must not shift those behind it.
    f.fake()->answer("x;10.0.0.5;00:11:22:33:44:55;B;M;admin;;http;1\r\n");
    ASSERT_TRUE(f.page.cameras);
    ASSERT_EQ(f.page.cameras->size(), 1u);
    EXPECT_EQ((*f.page.cameras)[0].ip, std::optional<QString>("10.0.0.5"));

    f.page.hear(19, f.client.performSetDateInformation(&f.page, "12"));
    // The command sent 13 for the index "12", so a reply of 5 says that the recorder kept another
    // zone. The text goes into the record and the command still finishes.
    f.fake()->answer("timezone=5\r\n");
    EXPECT_EQ(f.page.setDateError, std::optional<QString>("timezone setting failed"));
    f.page.hear(19, f.client.performSetDateInformation(&f.page, "12"));
    f.fake()->answer("timezone=13\r\n");
    // The second attempt also shows that the error text of the first does not linger after a
    // success.
    EXPECT_EQ(f.page.setDateError, std::nullopt);

    f.page.hear(3, f.client.startGetHddData(&f.page));
    f.fake()->answer("match=1\r\n");
    EXPECT_EQ(f.page.hddMatch, std::optional<QString>("1"));

    // Replies that are not read still finish their command.
    f.page.hear(11, f.client.startDelCamera(&f.page, 2));
    f.fake()->answer("<html>500 Internal Error</html>");
    EXPECT_EQ(f.page.events, QStringList({"finish 9", "finish 19", "finish 19", "finish 3", "finish 11"}));
}

// The pin must go exactly when a reset has been answered, and for that recorder alone. Otherwise
// the recorder could not be reached with the certificate it has after the reset.
TEST(HttpConfig, FactoryResetDropsTheRecordersPin)
{
    auto& pins = CertificatePinStore::instance();
    // The store is shared by the whole process, so the test empties it before and after its own
    // use.
    pins.clear();
    Fixture f;
    const QString peer = QStringLiteral("mac:00:1b:11:0a:ff:14");
    const QString other = QStringLiteral("mac:00:1b:11:0a:ff:15");
    // The first certificate seen for a peer is stored and accepted. After that a different one for
    // the same peer is refused, as the third call shows.
    ASSERT_TRUE(pins.acceptOrPin(peer, QByteArray("first")));
    ASSERT_TRUE(pins.acceptOrPin(other, QByteArray("first")));
    EXPECT_FALSE(pins.acceptOrPin(peer, QByteArray("second")));
    f.page.hear(15, f.client.startResetNVR(&f.page));
    f.fake()->answer("waittime=120\r\n");
    EXPECT_EQ(f.page.waitingTime, std::optional<QString>("120"));
    EXPECT_FALSE(pins.isPinned(peer));
    EXPECT_TRUE(pins.isPinned(other)); // only the reset recorder starts over
    // With the pin gone, the certificate refused above is now accepted as a first one.
    EXPECT_TRUE(pins.acceptOrPin(peer, QByteArray("second")));
    EXPECT_EQ(f.page.events, QStringList{"finish 15"});
    pins.clear();
}

// Requests of two callers at once over one recorder (two pages, two dialogs, a page and a
// dialog), in any order of starts, answers, failures, cancels and callers going: each caller
// hears exactly the ends of its own requests, none is lost, and a caller that went or cancelled
// hears nothing.
TEST(HttpConfig, TwoCallersEachHearExactlyTheirOwnEnds)
{
    // The caller is both the owner passed to the request and the one that listens to it, so its
    // destruction ends both.
    const Start diskPage = [](Caller& c, const HttpConfig& r) { c.hear(2, r.startGetHddInfo(&c)); };
    const Start zonePage = [](Caller& c, const HttpConfig& r) { c.hear(20, r.performGetTimeZoneListInformation(&c, 4)); };
    const Start formatPage = [](Caller& c, const HttpConfig& r) { c.hear(5, r.startFormatHdd(&c, *disks(true, false))); };
    const Start loginDialog = [](Caller& c, const HttpConfig& r) { c.hear(24, r.performStartLogin(&c)); };
    const Start checkDialog = [](Caller& c, const HttpConfig& r) {
        c.hear(23, r.performStartVerifyCamPassword(&c, QStringLiteral("10.0.0.5"), "admin", "pw", "b", "1", "m"));
    };
    const HttpError timeout{HttpError::Kind::Timeout, QNetworkReply::TimeoutError, QStringLiteral("t")};
    struct Row {
        const char* name;
        Start first, second;
        // Runs when both requests are out. It decides the order of answers, failures, cancels and
        // destruction.
        std::function<void(Bench&)> then; // what happens after both started
        QStringList heardA, heardB;
    };
    const Row rows[] = {
        {"two pages, answers interleaved", diskPage, zonePage,
         [](Bench& x) {
             // The disk chain sends its second request on this answer, so the zone reply below
             // arrives in the middle of the chain.
             x.ta->answer("storageid=0\r\n\r\n");
             x.tb->answer("timezonelist=A;B\r\n");
             x.ta->answer("storageid=1\r\n\r\n");
         },
         {"finish 2"}, {"finish 20"}},
        {"two dialogs, the second answered first", loginDialog, loginDialog,
         [](Bench& x) {
             // Both callers run the same command, so the command number cannot tell them apart.
             // Each end has to be tied to its own request.
             x.tb->answer("login=1\r\nkey=00\r\n");
             x.ta->answer("login=1\r\nkey=01\r\n");
         },
         {"finish 24"}, {"finish 24"}},
        {"a page fails, a dialog's check goes on", zonePage, checkDialog,
         [&](Bench& x) {
             x.ta->fail(timeout);
             x.tb->answer("ok\r\n");
         },
         {"error 1"}, {"finish 23"}},
        {"a dialog goes before its answer, the page hears its own", loginDialog, diskPage,
         [](Bench& x) {
             // The request is a child of its caller and is destroyed with it, so no answer can
             // reach the caller that went.
             x.a.reset();
             x.tb->answer("storageid=0\r\n\r\n");
             x.tb->answer("storageid=1\r\n\r\n");
         },
         {}, {"finish 2"}},
        {"a page cancels its own, the other page's goes on", zonePage, diskPage,
         [](Bench& x) {
             RequestSlot slot;
             // The request is found as a child of its caller, since the row did not keep the
             // pointer that the start call returned.
             slot.hold(x.a->findChild<HttpRequestBase*>())->cancel();
             x.tb->answer("storageid=0\r\n\r\n");
             x.tb->answer("storageid=1\r\n\r\n");
         },
         {}, {"finish 2"}},
        {"a format polls while a dialog logs in", formatPage, loginDialog,
         [](Bench& x) {
             x.ta->answer(""); // the format request; its polls follow
             x.tb->answer("login=1\r\nkey=00\r\n");
             // The poll waits for its timer, so the status can be answered only once the second
             // request is there. A failed ASSERT leaves just this lambda, and the comparisons in
             // the loop still run.
             ASSERT_TRUE(waitUntil([&] { return x.ta->requests.size() == 2; }));
             x.ta->answer("status=100\r\n");
         },
         {"format 5 1 100", "finish 5"}, {"finish 24"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bench x;
        row.first(*x.a, x.maker);
        // last() must be read directly after each start, because the next start makes a newer
        // transport.
        x.ta = x.transports.last();
        row.second(*x.b, x.maker);
        x.tb = x.transports.last();
        // If both requests shared one transport, the answers of the rows could not be told apart.
        ASSERT_NE(x.ta, x.tb);
        // The transport may be deleted with its request, and the QPointer then turns null where
        // the plain pointer would dangle.
        QPointer<FakeTransport> ta = x.ta;
        row.then(x);
        QTest::qWait(10);
        // One row destroys this caller, so there may be no list left to compare.
        if (x.a)
            EXPECT_EQ(x.a->events, row.heardA);
        EXPECT_EQ(x.b->events, row.heardB);
        // Whatever became of the first caller's request, its connection is not left open.
        EXPECT_TRUE(!ta || !ta->busy);
    }
}

TEST(HttpConfig, ACallerMayCancelAFormatFromItsProgress)
{
    // The disk page ends a format when it stalls; the chain must not go on.
    struct CancellingPage : RecordingPage {
        QPointer<FormatRequest> format;
        void onFormatStatus(int cmd, int hdd, const QString& status) override
        {
            // The event is written down before the cancel, so the list shows the progress that led
            // to it.
            RecordingPage::onFormatStatus(cmd, hdd, status);
            // The cancel happens inside the request's own report, so the chain must look again
            // after reporting before it moves to the next disk.
            format->cancel();
        }
    };
    FakeTransports transports;
    CancellingPage page;
    const HttpConfig client = fakeMaker(transports);
    // The pointer can be set after the start because the first progress comes with the answer to a
    // poll, long after this call has returned.
    page.format = page.hear(5, client.startFormatHdd(&page, *disks(true, true)));
    FakeTransport* fake = transports.last();
    fake->answer("");
    ASSERT_TRUE(waitUntil([&] { return transports.sent.size() == 2; }));
    // A status of 100 would normally start the format of the second disk, which makes it the
    // moment when a chain that ignores the cancel shows itself.
    fake->answer("status=100\r\n");
    QTest::qWait(10);
    EXPECT_EQ(transports.sent.size(), 2u); // no format request for the second disk
    EXPECT_EQ(page.events, QStringList{"format 5 1 100"});
    // The deletion may come a little later than the cancel, since the request was still on the
    // call stack then, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return page.format.isNull(); })); // and the request went
}

} // namespace device_httpconfig_test
