// The HTTPS client against the simulated recorder and cloud portal: the command chains, what
// goes over the wire, error pages as replies, redirects, time-outs, certificate pinning and
// portal certificate validation.
#include "FakeHttp.h"
#include "QtPrinters.h"

#include "Lab.h"
#include "SimProcess.h"
#include "TestCerts.h"
#include "Waits.h"
#include "device/CameraCipher.h"
#include "device/CertificatePinStore.h"
#include "device/HttpSettings.h"
#include "device/PortalForms.h"
#include "device/UtilMethod.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxyFactory>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The simulator finds the recorder by this MAC in its commands, and the pin store keeps the
// certificate under "mac:" plus this text, so both must use the same spelling.
const QString kMac = QStringLiteral("00:11:22:33:44:55");
const QString kUser = QStringLiteral("admin");
// The ampersand, the space and the equals sign would split or cut a query or form body if a
// command failed to encode them.
const QString kPassword = QStringLiteral("pw&1 =");
const QString kCameraIp = QStringLiteral("10.213.0.7");
// Requests that end by a reply: only a hang meets their time-out.
constexpr std::chrono::milliseconds kReplyTimeout{kHangMs / 2};
// A recorder told to take this long never answers within a test.
const QString kNeverMs = QString::number(kHangMs);

// A page that also keeps the raw transport outcomes of an HttpGet used on its own.
class TransportPage : public QObject {
public:
    // Hears the transport's two outcomes.
    void listen(HttpGet& get)
    {
        // The page is the context object, so Qt drops both connections when either side is
        // destroyed. The tests declare the HttpGet after the page, which makes it go first.
        connect(&get, &HttpGet::httpDidFinish, this, [this](const QByteArray& datas) { onHttpDidFinish(datas); });
        connect(&get, &HttpGet::httpDidError, this, [this](const HttpError& error) { onHttpDidError(error); });
    }
    // Bodies are appended rather than replaced, so a test can tell one reply from two, as the
    // check after close() does.
    void onHttpDidFinish(const QByteArray& datas) { bodies << datas; }
    void onHttpDidError(const HttpError& error) { errors.push_back(error); }
    QList<QByteArray> bodies;
    std::vector<HttpError> errors;
};

// Each test gets its own certificates and, through startSim(), its own simulator process with one
// recorder, one camera and one portal. Tests then drive clients through run() and compare what the
// page heard with what the simulator logged.
class HttpLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pin store is shared by the whole process. A pin left under kMac by an earlier test
        // would make this test's recorder look as if its certificate had changed.
        CertificatePinStore::instance().clear();
        certs = std::make_unique<TestCerts>(portalIp);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test starts
        // with unusable certificate files.
        ASSERT_TRUE(certs->isValid()) << qPrintable(certs->errorText());
        // This names the test CA to the portal client. InvalidPortalCertificatesAreRefused removes
        // the override to show that the same certificate is then turned down.
        Settings::setOverride(kPortalExtraCaFile, certs->caFile());
    }
    void TearDown() override
    {
        // Overrides and pins live outside the fixture object, so they must be undone here or they
        // would leak into the next test of the process.
        Settings::clearOverrides();
        CertificatePinStore::instance().clear();
    }

    // Callers stop when it fails: ASSERT_NO_FATAL_FAILURE(startSim(...)).
    void startSim(const QString& portalCert = {}, const QString& portalKey = {}, const QJsonObject& recorderExtra = {})
    {
        // These are the defaults of the simulated recorder. resetWait comes back as the waiting
        // time "90" of the factory reset, and factoryPassword is what the recorder takes as its
        // password after that reset.
        QJsonObject recorder{{"mac", kMac},
                             {"ip", recorderIp},
                             {"user", kUser},
                             {"password", kPassword},
                             {"generation", "1"},
                             {"resetWait", 90},
                             {"factoryPassword", ""}};
        // insert() replaces a value whose key exists, so an extra may either add a key, such as
        // "certificate", or override one of the defaults above.
        for (auto it = recorderExtra.begin(); it != recorderExtra.end(); ++it)
            recorder.insert(it.key(), it.value());
        // The camera starts with the password "old pw". The command chain has to give exactly this
        // one as the old password when it changes it.
        QJsonObject camera{{"ip", kCameraIp}, {"mac", "00:aa:bb:cc:dd:01"}, {"brand", "Generic"}, {"model", "IPCAM-1"},
                           {"user", "admin"}, {"password", "old pw"}, {"reportUser", "admin"}, {"reportPassword", ""}};
        // An empty path stands for the portal certificate signed by the test CA. The last argument
        // describes the one account that exists at the start, which is why a sign-up later brings
        // the count to two.
        const QJsonObject portal = simPortalConfig(portalIp, portalCert.isEmpty() ? certs->portalCertFile() : portalCert,
                                                   portalKey.isEmpty() ? certs->portalKeyFile() : portalKey,
                                                   {"a+b@example.com", "s3cret &=", "A", "B"});
        // The new process is built before the assignment destroys the old one. A test that starts
        // the simulator twice must therefore call sim.reset() first, or both would want the same
        // addresses.
        sim = std::make_unique<SimProcess>(QJsonObject{
            {"recorders", QJsonArray{recorder}}, {"cameras", QJsonArray{camera}}, {"portal", portal}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        // The record is filled by hand with the address and MAC of the simulated recorder, so dev
        // is of use to a session only after startSim() has succeeded.
        UtilMethod::StringToIp(recorderIp, dev.devIp());
        UtilMethod::StringToMac(kMac, dev.devMac());
    }

    std::unique_ptr<HttpConfig> newClient()
    {
        // Format polls follow every 20 ms to keep the chains short. The time-out is half of
        // kHangMs, so a recorder told to wait kNeverMs is given up before it would answer.
        auto client = std::make_unique<HttpConfig>();
        client->setPollInterval(std::chrono::milliseconds(20));
        client->setRequestTimeout(kReplyTimeout);
        return client;
    }

    std::unique_ptr<PortalForms> newPortal()
    {
        auto forms = std::make_unique<PortalForms>();
        forms->setRequestTimeout(kReplyTimeout);
        return forms;
    }

    // Runs one command and waits for its finish or error; answers the last event.
    QString run(const std::function<void()>& start)
    {
        // The page keeps the events of earlier commands. Remembering the count first keeps an old
        // "finish" from being taken for the end of this command: with 3 events already there, the
        // search begins at index 3.
        const qsizetype before = page.events.size();
        start();
        const bool done = waitUntil([&] {
            // Progress events such as "format 5 1 25" match neither prefix, so a format is waited
            // for until its real end.
            for (qsizetype i = before; i < page.events.size(); ++i)
                if (page.events[i].startsWith(u"finish") || page.events[i].startsWith(u"error"))
                    return true;
            return false;
        });
        // A command that stays silent yields "no callback", which equals no expected text, so the
        // comparison in the test fails with a readable reason instead of hanging.
        return done ? page.events.last() : QStringLiteral("no callback");
    }

    // This is the simulator's own view of the recorder, which lets a test check that a command
    // took effect and not merely that a reply came.
    QJsonObject recorderState() { return sim->httpsState(kMac); }
    // One entry stands for each request the recorder received, with fields such as user,
    // authorized and connection. The "clearlog" command empties the list so that a test can count
    // from zero.
    QJsonArray log() { return sim->command({"https", "log", kMac}).toArray(); }

    QString recorderIp = lab::deviceAddress(0, 0);
    QString portalIp = lab::deviceAddress(0, 5);
    // Members go in reverse order, so the simulator ends before the certificates whose files it
    // was given.
    std::unique_ptr<TestCerts> certs;
    std::unique_ptr<SimProcess> sim;
    RecordingPage page;
    TZarvoReply dev;
};
} // namespace

// The steps build on one another: the login supplies the cipher key, the disk information supplies
// the list to format, discovery supplies the camera to add, and the password check proves the
// password change. Moving a step can take away what a later one needs.
TEST_F(HttpLab, RecorderCommandChains)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    auto c = newClient();
    HttpConfig* client = c.get();

    // The recorder is not registered yet, hence "0". This must stay the first request of the test,
    // because the log check further down expects the first entry to carry no user.
    EXPECT_EQ(run([&] { page.hear(0, client->startGetRegStatusWithDeviceList(&page, {dev})); }), "finish 0");
    ASSERT_TRUE(page.regStatuses);
    EXPECT_EQ(*page.regStatuses, QStringList{"0"});

    // The number given to hear() is the command number that the page writes into its event, so 24
    // here must show up again as "finish 24".
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(24, client->performStartLogin(&page)); }), "finish 24");
    const TLoginInfo login = page.login;
    EXPECT_TRUE(login.loginFlag());
    // The key is checked before use, since the password change below is refused without sending
    // when the key is empty or is not proper hex.
    ASSERT_TRUE(login.key && CameraCipher::isUsableCipherKey(*login.key));

    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(2, client->startGetHddInfo(&page)); }), "finish 2");
    auto hdds = page.hdds;
    ASSERT_TRUE(hdds);
    ASSERT_EQ(hdds->size(), 2u);
    // The first bay is checked and the second is not, and the format below takes this list as it
    // is. That is why its events name disk 1 and no other.
    EXPECT_TRUE((*hdds)[0].checked);
    EXPECT_FALSE((*hdds)[1].checked);
    EXPECT_EQ((*hdds)[0].storageid, std::optional<QString>("0"));

    // run() gives back just the last event. Clearing the list lets the next check compare the
    // whole sequence of progress events.
    page.events.clear();
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(5, client->startFormatHdd(&page, *hdds)); }), "finish 5");
    // An event reads command, disk, status. The disk counts from 1 while the storage id counts
    // from 0, so storage id 0 is reported as disk 1, here over four polls.
    EXPECT_EQ(page.events, QStringList({"format 5 1 25", "format 5 1 50", "format 5 1 75", "format 5 1 100", "finish 5"}));
    // The format events say nothing about the partitions, so the disks are asked for again to see
    // the new file system.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(2, client->startGetHddInfo(&page)); }), "finish 2");
    hdds = page.hdds;
    ASSERT_FALSE((*hdds)[0].partitionInfos.empty());
    EXPECT_EQ((*hdds)[0].partitionInfos[0].fileSystem, std::optional<QString>("ext4"));

    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(20, client->performGetTimeZoneListInformation(&page, 19)); }), "finish 20");
    // The zones arrive in one string separated by semicolons. Skipping empty parts keeps a
    // separator at the end from counting as a zone.
    const auto zones = page.timeZones.timezonelist.value_or(QString()).split(u';', Qt::SkipEmptyParts);
    ASSERT_GE(zones.size(), 24);
    EXPECT_TRUE(zones[0].contains(QStringLiteral("\u041b\u0438\u043d\u0438\u044f"))) << qPrintable(zones[0]); // UTF-8 text
    // The client numbers zones from its own base: the URL table in httpconfig_test.cpp shows "12"
    // going out as timezone=13. Reading the date back gives "3" again, so a caller sees the same
    // number both ways.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(19, client->performSetDateInformation(&page, "3")); }), "finish 19");
    EXPECT_EQ(page.setDateError, std::nullopt);
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(18, client->performGetDateInformation(&page)); }), "finish 18");
    EXPECT_EQ(page.dateInfo.timezone, std::optional<QString>("3"));

    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(9, client->startCameraDiscovery(&page)); }), "finish 9");
    auto cameras = page.cameras;
    ASSERT_TRUE(cameras);
    ASSERT_EQ(cameras->size(), 1u);
    TCameraInfo cam = (*cameras)[0];
    EXPECT_EQ(cam.ip, kCameraIp);

    // The camera password: checked by the recorder, then changed with the enciphered passwords.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(23, client->performStartVerifyCamPassword(&page, kCameraIp, "admin", "wrong", "Generic", "1", "IPCAM-1")); }),
              "finish 23");
    // A wrong camera password is an answer and not an error: the command finishes and the record
    // says "0". Callers must look at the record and not just at the end of the command.
    EXPECT_EQ(page.verifyPassword.selfDefined_success, std::optional<QString>("0"));
    const QString newCamPassword = QStringLiteral("n3w &=+ pw");
    EXPECT_EQ(run([&] {
                  // No channel number is given, since the camera is not on the recorder yet. It is
                  // named by its address instead, and both passwords are enciphered with the key
                  // from the login above.
                  client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(22, client->performStartRevisingPassword(&page, *login.key, std::nullopt, kCameraIp, "1", "1", "admin", "old pw", newCamPassword));
              }),
              "finish 22");
    // Here "0" means that the password was changed. The next check proves it, as the camera then
    // accepts the new password.
    EXPECT_EQ(page.revisePassword.avdevchangepass, std::optional<QString>("0"));
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(23, client->performStartVerifyCamPassword(&page, kCameraIp, "admin", newCamPassword, "Generic", "1", "IPCAM-1")); }),
              "finish 23");
    EXPECT_EQ(page.verifyPassword.selfDefined_success, std::optional<QString>("1"));

    // The user name and the changed password are put into the discovered record, so that the add
    // command hands the recorder a login the camera now takes.
    cam.userName = QStringLiteral("admin");
    cam.passWord = newCamPassword;
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(10, client->startAddCamera(&page, cam, 0)); }), "finish 10");
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(25, client->startCameraDiscovery_avdevlist(&page)); }), "finish 25");
    auto channels = page.channels;
    ASSERT_TRUE(channels);
    ASSERT_GE(channels->size(), 9u); // nine channels (and a record for an empty line after them)
    EXPECT_EQ((*channels)[0].hostName, kCameraIp);
    EXPECT_EQ((*channels)[1].hostName, std::optional<QString>("0.0.0.0"));
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(11, client->startDelCamera(&page, 0)); }), "finish 11");
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(25, client->startCameraDiscovery_avdevlist(&page)); }), "finish 25");
    channels = page.channels;
    // The deleted camera's channel stays in the list, and a model name of "None" marks it as free.
    EXPECT_EQ((*channels)[0].modelName, std::optional<QString>("None"));

    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(21, client->performStartRecording(&page)); }), "finish 21");
    EXPECT_EQ(page.recording.record, std::optional<QString>("1"));
    EXPECT_TRUE(recorderState().value("recording").toBool());

    // The cloud account stored on the recorder, with characters that must not split the query.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(7, client->startGetMyzarvoRegInfo(&page)); }), "finish 7");
    // With no account stored the command still finishes, and its record equals a
    // default-constructed one.
    EXPECT_EQ(page.myzarvoRegInfo, TMyzarvoRegInfo{});
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(8, client->startSetMyzarvoAccount(&page, "a+b@example.com", "s3cret &=")); }), "finish 8");
    // The password is compared as the recorder stored it. If the ampersand had gone out unencoded,
    // the value would have ended before it.
    EXPECT_EQ(recorderState().value("account").toObject().value("password").toString(), "s3cret &=");
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(1, client->startSetRegistStatus(&page)); }), "finish 1");
    EXPECT_EQ(run([&] { page.hear(0, client->startGetRegStatusWithDeviceList(&page, {dev})); }), "finish 0");
    EXPECT_EQ(*page.regStatuses, QStringList{"1"});

    // The registration-status query goes without authorization, everything else with it.
    const QJsonArray requests = log();
    // The log was not cleared in this test, so entry 0 is the first status query and entry 1 the
    // login that followed it.
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().toObject().value("user").toString(), QString());
    EXPECT_EQ(requests.at(1).toObject().value("user").toString(), kUser);
    EXPECT_TRUE(requests.at(1).toObject().value("authorized").toBool());

    // The factory reset comes last because the steps before it rely on the recorder's settings.
    // The 90 is the resetWait that startSim() configures.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(15, client->startResetNVR(&page)); }), "finish 15");
    EXPECT_EQ(page.waitingTime, std::optional<QString>("90"));
}

// Requests that follow one another, also of different callers, go over the recorder's one
// kept-alive connection (the disk step asks back to back); a request that was cancelled or failed
// leaves its connection behind closed, and the next request opens a new one.
TEST_F(HttpLab, RequestsInTurnShareAConnectionUntilOneIsCancelledOrFails)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    auto client = newClient();
    client->setSession(RecorderSession{dev, kUser, kPassword});
    // Two plain objects stand for two callers. The requests belong to them, while the fixture's
    // page still hears how each one ends.
    QObject diskPage, cameraDialog;
    sim->command({"https", "clearlog", kMac});
    EXPECT_EQ(run([&] { page.hear(2, client->startGetHddInfo(&diskPage)); }), "finish 2");
    EXPECT_EQ(run([&] { page.hear(24, client->performStartLogin(&cameraDialog)); }), "finish 24");
    EXPECT_EQ(run([&] { page.hear(2, client->startGetHddInfo(&diskPage)); }), "finish 2");
    const auto connections = [&] {
        QList<int> out;
        for (const QJsonValue& entry : log())
            out << entry.toObject().value("connection").toInt();
        return out;
    };
    QList<int> seen = connections();
    // The disk information takes two requests, one for each storage id, so the three commands make
    // 2 + 1 + 2 = 5 entries.
    ASSERT_EQ(seen.size(), 5);
    for (int c : seen)
        EXPECT_EQ(c, seen.first());

    // Cancelled while the recorder takes its time: the next request comes on a new connection.
    sim->command({"https", "option", "all", "slow", kNeverMs});
    auto* login = page.hear(24, client->performStartLogin(&cameraDialog));
    // Cancelled once the recorder has it (a busy machine may not have sent it yet right away).
    ASSERT_TRUE(waitUntil([&] { return log().size() == 6; }));
    // A cancelled request reports nothing, so there is no event to wait for, and the test goes on
    // with the next command directly.
    login->cancel();
    sim->command({"https", "option", "all", "slow", "off"});
    EXPECT_EQ(run([&] { page.hear(3, client->startGetHddData(&diskPage)); }), "finish 3");
    seen = connections();
    // The count is 5 before, 1 cancelled and 1 after it. The cancelled login, at index 5, still
    // travelled over the first connection, and just the request behind it shows a higher number.
    ASSERT_EQ(seen.size(), 7);
    EXPECT_EQ(seen[5], seen.first());
    EXPECT_GT(seen[6], seen[5]);

    // Failed for time: likewise.
    client->setRequestTimeout(std::chrono::milliseconds(200));
    sim->command({"https", "option", "all", "slow", kNeverMs});
    EXPECT_EQ(run([&] { page.hear(24, client->performStartLogin(&cameraDialog)); }), "error 1");
    sim->command({"https", "option", "all", "slow", "off"});
    // The short time-out served to provoke the failure. It is put back so that a slow machine does
    // not fail the next request as well.
    client->setRequestTimeout(kReplyTimeout);
    EXPECT_EQ(run([&] { page.hear(3, client->startGetHddData(&diskPage)); }), "finish 3");
    seen = connections();
    // The count goes from 7 to 9 by the timed-out login and the request after it, with the same
    // pattern as for the cancelled one.
    ASSERT_EQ(seen.size(), 9);
    EXPECT_EQ(seen[7], seen[6]);
    EXPECT_GT(seen[8], seen[7]);
}

// The recorder first tells where the portal is, the sign-in then returns a key, and adding the
// recorder needs that key as a cookie. The sign-up at the end needs nothing but the portal
// information.
TEST_F(HttpLab, PortalPosts)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    auto c = newClient();
    HttpConfig* client = c.get();
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(6, client->startGetMyzarvoInfo(&page)); }), "finish 6");
    const TMyzarvoInfo info = page.myzarvoInfo;
    ASSERT_TRUE(info.portal_url.has_value());
    auto forms = newPortal();

    EXPECT_EQ(run([&] { page.hear(12, forms->startMyzarvoSignin(&page, info, "V 2.04.02", "EN", "a+b@example.com", "wrong")); }), "finish 12");
    // The portal's refusal is a finished command with status false, and the key field then holds
    // the error text instead of a key.
    EXPECT_FALSE(page.portal.status);
    EXPECT_TRUE(page.portal.key.startsWith(u"error:"));

    EXPECT_EQ(run([&] { page.hear(12, forms->startMyzarvoSignin(&page, info, "V 2.04.02", "EN", "a+b@example.com", "s3cret &=")); }), "finish 12");
    ASSERT_TRUE(page.portal.status);
    // The key is copied out because the reply to the next post overwrites page.portal, and the
    // cookie check further down still needs it.
    const QString key = page.portal.key;
    EXPECT_EQ(run([&] { page.hear(13, forms->startMyzarvoAdd(&page, info, "V 2.04.02", "EN", kPassword, key)); }), "finish 13");
    EXPECT_TRUE(page.portal.status) << qPrintable(page.portal.key);
    const QJsonArray portalLog = sim->command({"portal", "log"}).toArray();
    ASSERT_FALSE(portalLog.isEmpty());
    EXPECT_EQ(portalLog.last().toObject().value("cookie").toString(), "myzarvo=" + key);

    EXPECT_EQ(run([&] { page.hear(14, forms->startMyzarvoNewAccount(&page, info, "V 2.04.02", "EN", "new@example.com", "p +&=", "p +&=", "\u00c9va", "O'Neil")); }),
              "finish 14");
    EXPECT_TRUE(page.portal.status) << qPrintable(page.portal.key);
    const QJsonArray accounts = sim->portalAccounts();
    // One account comes from the simulator's configuration and one from the sign-up, so the new
    // one is at index 1.
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts.at(1).toObject().value("first").toString(), QStringLiteral("\u00c9va"));
}

TEST_F(HttpLab, InvalidPortalCertificatesAreRefused)
{
    // The recorder is not asked in this test. The portal alone gets a certificate that does not
    // come from the test CA.
    ASSERT_NO_FATAL_FAILURE(startSim(certs->untrustedCertFile(), certs->untrustedKeyFile()));
    auto forms = newPortal();
    TMyzarvoInfo info;
    info.portal_url = portalIp;
    EXPECT_EQ(run([&] { page.hear(12, forms->startMyzarvoSignin(&page, info, "v", "EN", "a+b@example.com", "s3cret &=")); }), "error 2");
    // A certificate from the test CA is refused as well when the CA is not trusted.
    Settings::clearOverrides();
    sim.reset();
    ASSERT_NO_FATAL_FAILURE(startSim());
    forms = newPortal();
    EXPECT_EQ(run([&] { page.hear(12, forms->startMyzarvoSignin(&page, info, "v", "EN", "a+b@example.com", "s3cret &=")); }), "error 2");
    // The certificate is judged during the handshake, before the form is posted, so the portal saw
    // no request and no password.
    EXPECT_TRUE(sim->command({"portal", "log"}).toArray().isEmpty());
}

TEST_F(HttpLab, ErrorStatusesAndRedirectsAreReplies)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    TransportPage raw;
    HttpGet get;
    raw.listen(get);
    const QString url = "https://" + recorderIp + ":443/config/login";
    // option is the simulator command that sets up the fault, or empty when the wrong password
    // alone causes it. text is what the reply body has to contain.
    struct Case {
        QStringList option;
        QString password;
        QByteArray text;
    };
    const Case cases[] = {
        {{}, "wrong", "Access Error: 401"},
        {{"https", "option", "all", "error", "404"}, kPassword, "Access Error: 404 -- Not Found"},
        {{"https", "option", "all", "error", "500"}, kPassword, "500 Internal Error"},
        {{"https", "option", "all", "redirect", "https://" + portalIp + "/elsewhere"}, kPassword, ""},
    };
    for (const Case& c : cases) {
        if (!c.option.isEmpty())
            sim->command(c.option);
        raw.bodies.clear();
        sim->command({"https", "clearlog", kMac});
        // The transport is used without an HttpConfig, so the last argument names the peer by
        // hand, in the form under which its certificate is pinned.
        get.get(url, kUser, c.password, "mac:" + kMac);
        ASSERT_TRUE(waitUntil([&] { return !raw.bodies.isEmpty() || !raw.errors.empty(); })) << qPrintable(c.text);
        ASSERT_TRUE(raw.errors.empty()) << qPrintable(raw.errors.front().message);
        EXPECT_TRUE(raw.bodies.first().contains(c.text)) << raw.bodies.first().constData();
        EXPECT_EQ(log().size(), 1) << qPrintable(c.text); // not re-sent, not followed
        // Element 3 of the command is the option's name, "error" or "redirect", and it is switched
        // off for the next row. The first row has no command, so value() falls back to "error",
        // which was not on.
        sim->command({"https", "option", "all", c.option.value(3, "error"), "off"});
    }
    // The last row redirects to the portal's address, so an empty portal log shows that the client
    // did not go there.
    EXPECT_TRUE(sim->command({"portal", "log"}).toArray().isEmpty());

    // A 401 reaches the page as a finished command with an empty record.
    auto client = newClient();
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, "wrong"}); page.hear(6, client->startGetMyzarvoInfo(&page)); }), "finish 6");
    EXPECT_EQ(page.myzarvoInfo, TMyzarvoInfo{});
}

TEST_F(HttpLab, TransportFailuresAndClose)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    auto client = newClient();
    client->setRequestTimeout(std::chrono::milliseconds(300));
    sim->command({"https", "option", "all", "slow", kNeverMs});
    // The event's number is the kind of error: 1 is a time-out here, while the hang-up and the
    // address without a listener below give 0.
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(24, client->performStartLogin(&page)); }), "error 1");
    sim->command({"https", "option", "all", "slow", "off"});
    client->setRequestTimeout(kReplyTimeout);

    sim->command({"https", "option", "all", "hangup", "on"});
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(24, client->performStartLogin(&page)); }), "error 0");
    sim->command({"https", "option", "all", "hangup", "off"});

    // close() is silent, and a new request may start at once.
    TransportPage raw;
    HttpGet get;
    raw.listen(get);
    // The delay keeps the first request unanswered long enough for close() to meet it while it is
    // still pending.
    sim->command({"https", "option", "all", "slow", "200"});
    get.get("https://" + recorderIp + ":443/config/login", kUser, kPassword, "mac:" + kMac);
    get.close();
    get.get("https://" + recorderIp + ":443/config/datamatch", kUser, kPassword, "mac:" + kMac);
    ASSERT_TRUE(waitUntil([&] { return !raw.bodies.isEmpty() || !raw.errors.empty(); }));
    // The wait is twice the recorder's delay of 200 ms, so a late reply to the closed request
    // would have arrived by the end of it.
    QTest::qWait(400); // and nothing from the closed one
    EXPECT_TRUE(raw.errors.empty());
    ASSERT_EQ(raw.bodies.size(), 1);
    EXPECT_TRUE(raw.bodies.first().startsWith("datamatch=")) << raw.bodies.first().constData();

    // Nothing listens: an error, not a reply.
    TZarvoReply nobody = dev;
    // Only the address changes. The MAC stays that of the real recorder, but no handshake takes
    // place, so the pin plays no part.
    UtilMethod::StringToIp(lab::deviceAddress(0, 9), nobody.devIp());
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{nobody, kUser, kPassword}); page.hear(24, client->performStartLogin(&page)); }), "error 0");
}

TEST_F(HttpLab, RecorderCertificateIsPinnedOnFirstUse)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    auto first = newClient();
    EXPECT_EQ(run([&] { first->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(3, first->startGetHddData(&page)); }), "finish 3");
    EXPECT_TRUE(CertificatePinStore::instance().isPinned("mac:" + kMac));

    // Another certificate for the same recorder is refused, by every client, before the login
    // goes out.
    ASSERT_TRUE(sim->command({"https", "newcert", kMac}).toObject().value("ok").toBool());
    sim->command({"https", "clearlog", kMac});
    auto second = newClient();
    // The second client has not spoken to the recorder before. It is refused all the same because
    // the pin is kept in the shared store and not in a client.
    for (HttpConfig* client : {first.get(), second.get()}) {
        EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(3, client->startGetHddData(&page)); }), "error 3");
        ASSERT_FALSE(page.errors.empty());
        EXPECT_FALSE(page.errors.back().message.contains(u'?'));
        EXPECT_EQ(page.errors.back().kind, HttpError::Kind::CertificateMismatch);
        EXPECT_EQ(page.errors.back().messageKey(), QStringLiteral("Certificate Changed"));
    }
    EXPECT_TRUE(log().isEmpty());

    // Until the wizard itself resets the recorder to factory settings (over the old pin, as a
    // recorder would keep its certificate until it restarts).
    sim.reset();
    ASSERT_NO_FATAL_FAILURE(startSim());
    CertificatePinStore::instance().clear();
    EXPECT_EQ(run([&] { first->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(3, first->startGetHddData(&page)); }), "finish 3");
    // A finished factory reset drops the recorder's pin, so the certificate made next is taken as
    // on a first use. Without this step the request below would end in "error 3".
    EXPECT_EQ(run([&] { first->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(15, first->startResetNVR(&page)); }), "finish 15");
    sim->command({"https", "newcert", kMac});
    // The session now has no password, to match the factoryPassword of the simulated recorder.
    EXPECT_EQ(run([&] { first->setSession(RecorderSession{dev, kUser, QString()}); page.hear(3, first->startGetHddData(&page)); }), "finish 3");
}

TEST_F(HttpLab, RecorderCertificatesAreAcceptedAsPresentedOnFirstUse)
{
    // A recorder whose clock is unset, or whose certificate ran out, is still reached; the pin
    // keeps a different certificate out later, whatever its dates.
    for (const char* validity : {"expired", "notyetvalid"}) {
        SCOPED_TRACE(validity);
        // Each round needs an empty store, because the recorder keeps its MAC while its
        // certificate changes.
        CertificatePinStore::instance().clear();
        sim.reset();
        ASSERT_NO_FATAL_FAILURE(startSim({}, {}, QJsonObject{{"certificate", validity}}));
        auto client = newClient();
        EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(3, client->startGetHddData(&page)); }), "finish 3");
        // The second command meets the pin that the first one set, so the odd dates do not matter
        // on later connections either.
        EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(24, client->performStartLogin(&page)); }), "finish 24");
        EXPECT_TRUE(CertificatePinStore::instance().isPinned("mac:" + kMac));

        // Neither a certificate with good dates nor another one with the same odd dates may
        // replace the pinned one. The pin compares certificates and not their validity.
        for (const char* next : {"current", validity}) {
            ASSERT_TRUE(sim->command({"https", "newcert", kMac, next}).toObject().value("ok").toBool());
            sim->command({"https", "clearlog", kMac});
            EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(3, client->startGetHddData(&page)); }), "error 3") << next;
            EXPECT_TRUE(log().isEmpty()) << next;
        }
    }
}

// The recorder is reached on the local network by its address: its requests never go through a
// proxy of the user's settings (which could not reach it), and the settings are not even read.
TEST_F(HttpLab, RecorderRequestsNeverGoThroughAProxy)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    // Every query is answered with a proxy that refuses: a request sent through it fails.
    struct DeadProxy : QNetworkProxyFactory {
        int* asked;
        // The counter belongs to the test and outlives the factory's use. It tells a request that
        // asked for a proxy from one that did not ask.
        explicit DeadProxy(int* counter) : asked(counter) {}
        QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery&) override
        {
            ++*asked;
            return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9)};
        }
    };
    struct Restore {
        // Done in a destructor, so the factory is also removed when an ASSERT leaves the test
        // early. Qt owns the installed factory and deletes it when it is replaced.
        ~Restore() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }
    } restore;
    int asked = 0;
    QNetworkProxyFactory::setApplicationProxyFactory(new DeadProxy(&asked));
    // The factory is in force for hosts off this machine (the portal's requests use it).
    ASSERT_EQ(QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl("https://" + portalIp + "/"))).value(0).port(), 9);
    // The check above asked the factory itself, so the count starts over before the recorder is
    // contacted.
    asked = 0;

    auto client = newClient();
    EXPECT_EQ(run([&] { client->setSession(RecorderSession{dev, kUser, kPassword}); page.hear(6, client->startGetMyzarvoInfo(&page)); }), "finish 6");
    EXPECT_TRUE(page.myzarvoInfo.portal_url.has_value());
    // Success alone would not show that the settings were left unread, so the number of questions
    // to the factory is checked too.
    EXPECT_EQ(asked, 0);
}
