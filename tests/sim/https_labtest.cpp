// The simulated recorders' HTTPS configuration interface, driven with hand-written requests.
#include "HttpsTestClient.h"
#include "Lab.h"
#include "SimProcess.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

// config() gives this MAC to its one recorder, and the simulator commands below use it to say
// which recorder they mean.
const QString Mac = QStringLiteral("00:11:22:33:44:55");

QJsonObject recorder(const QJsonObject& extra = {})
{
    QJsonObject r{{QStringLiteral("mac"), Mac}, {QStringLiteral("ip"), lab::deviceAddress(0, 0)},
                  {QStringLiteral("name"), QStringLiteral("NVR-1")}, {QStringLiteral("password"), QStringLiteral("s3cret")}};
    // insert() replaces a value that is already there, so a test can override a default such as
    // the password as well as add module-specific keys.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

QJsonObject config(const QJsonObject& extra = {}, const QJsonArray& cameras = {})
{
    return {{QStringLiteral("recorders"), QJsonArray{recorder(extra)}}, {QStringLiteral("cameras"), cameras}};
}

QString url(const QString& pathAndQuery)
{
    return QStringLiteral("https://%1%2").arg(lab::deviceAddress(0, 0), pathAndQuery);
}

// The default password is the one recorder() configures, so admin() is the valid login until a
// test changes or resets it.
HttpsCall admin(const QByteArray& password = "s3cret")
{
    HttpsCall c;
    c.user = "admin";
    c.password = password;
    return c;
}

QJsonObject recorderState(SimProcess& sim)
{
    return sim.httpsState(Mac);
}

class Https : public ::testing::Test {
protected:
    // A failed ASSERT only leaves this function, not the test that called it. The tests therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, without which they would go on with a simulator
    // that isn't ready.
    void start(const QJsonObject& cfg)
    {
        sim = std::make_unique<SimProcess>(cfg);
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }
    HttpsResult get(const QString& path, const HttpsCall& call) { return httpsCall(nam, url(path), call); }
    // For commands whose answer matters only as success or failure. A test that needs a value from
    // the answer calls sim->command() itself, as the certificate test does.
    void command(const QStringList& words)
    {
        const QJsonObject answer = sim->command(QStringList{QStringLiteral("https")} + words).toObject();
        EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool())
            << qPrintable(words.join(u' ')) << ": " << QJsonDocument(answer).toJson().constData();
    }

    // Members are destroyed in reverse order, so nam and its connections go before the simulator
    // they lead to.
    std::unique_ptr<SimProcess> sim;
    QNetworkAccessManager nam;
};

TEST_F(Https, BasicAuthorizationIsCheckedExceptForTheRegistrationQuery)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    struct Case {
        const char* path;
        HttpsCall call;
        int status;
        const char* body;
    };
    HttpsCall noLogin;
    HttpsCall wrongUser = admin();
    wrongUser.user = "root";
    // The registration page is open only while it is read: the same path with "?status=1" would
    // change the setting and needs the login. The unknown page is asked for with a valid login, so
    // that its 404 isn't hidden behind a 401.
    const Case cases[] = {
        {"/config/login", admin(), 200, "login=1\r\n"},
        {"/config/login", admin("wrong"), 401, "Access Error: 401"},
        {"/config/login", admin(""), 401, "Access Error: 401"},
        {"/config/login", wrongUser, 401, "Access Error: 401"},
        {"/config/login", noLogin, 401, "HTTP/1.1 401"},
        {"/config/myzarvoregstatus", noLogin, 200, "status=0\r\n"},
        {"/config/myzarvoregstatus?status=1", noLogin, 401, "Access Error: 401"},
        {"/config/nosuchpage", admin(), 404, "Access Error: 404 -- Not Found"},
    };
    for (const Case& c : cases) {
        const HttpsResult r = get(QString::fromLatin1(c.path), c.call);
        EXPECT_EQ(r.status, c.status) << c.path << " as " << c.call.user.constData() << ':' << c.call.password.constData();
        EXPECT_TRUE(r.body.contains(c.body)) << c.path << ": " << r.body.constData();
    }
}

TEST_F(Https, FactoryResetAnnouncesItsWaitAndRestoresTheFactoryLogin)
{
    // The wait and the time zone are given values of their own, so that the 7 and the 3 expected
    // below can be traced to this configuration.
    ASSERT_NO_FATAL_FAILURE(start(config({{QStringLiteral("resetWait"), 7}, {QStringLiteral("timezone"), 3}})));
    // Both settings have to be moved off their starting values first; otherwise the checks after
    // the reset would pass even if it restored nothing.
    ASSERT_EQ(get(QStringLiteral("/config/datetime?timezone=20"), admin()).body, "timezone=20\r\n");
    ASSERT_EQ(get(QStringLiteral("/config/myzarvoregstatus?status=1"), admin()).body, "status=1\r\n");

    EXPECT_EQ(get(QStringLiteral("/config/factory"), admin()).body, "waittime=7\r\n");
    // The reset goes to an empty password, not back to the configured "s3cret", so the old login
    // is refused and admin("") is the one that works. The time zone does return to its configured
    // 3.
    EXPECT_EQ(get(QStringLiteral("/config/login"), admin()).status, 401);
    EXPECT_EQ(get(QStringLiteral("/config/datetime?"), admin("")).body.contains("timezone=3\r\n"), true);
    EXPECT_EQ(get(QStringLiteral("/config/myzarvoregstatus"), {}).body, "status=0\r\n");
    // Reads the recorder from the world the modules share, not from the HTTPS module's own state:
    // the reset has to reach the login that the other modules see too.
    const QJsonObject world = sim->state().value(QStringLiteral("recorders")).toArray().at(0).toObject();
    EXPECT_EQ(world.value(QStringLiteral("password")).toString(), QString());
    EXPECT_EQ(world.value(QStringLiteral("user")).toString(), QStringLiteral("admin"));
}

TEST_F(Https, StorageInfoRepliesOneBlockOfLinesPerBay)
{
    // Two entries make two bays: a filled one and, from the empty object, one without a disk.
    const QJsonArray disks{QJsonObject{{QStringLiteral("deviceName"), QStringLiteral("sdb")},
                                       {QStringLiteral("model"), QStringLiteral("HVD-2000B")},
                                       {QStringLiteral("product"), QStringLiteral("HVD-2000B-02")},
                                       {QStringLiteral("capacityMB"), 1907729},
                                       {QStringLiteral("usedMB"), 1000},
                                       {QStringLiteral("status"), 1},
                                       {QStringLiteral("partitions"), 1},
                                       {QStringLiteral("plug"), 1},
                                       {QStringLiteral("ready"), 1},
                                       {QStringLiteral("fileSystem"), QStringLiteral("ext4")}},
                           QJsonObject{}};
    ASSERT_NO_FATAL_FAILURE(start(config({{QStringLiteral("disks"), disks}})));
    // The third number of partitioninfo0 is the free space, worked out from the other two: 1907729
    // - 1000 = 1906729. The empty bay below has no partitions and so no such line.
    EXPECT_EQ(get(QStringLiteral("/config/storageinfo?storageid=0"), admin()).body,
              "storageid=0\r\ntype=SATA\r\ndevicename=sdb\r\nmodelname=HVD-2000B\r\nproduct=HVD-2000B-02\r\n"
              "usedpartition=1\r\npartitions=1\r\npartitioninfo0=1907729,1000,1906729,1,1,ext4\r\nplug=1\r\n"
              "ready=1\r\n\r\n");
    EXPECT_EQ(get(QStringLiteral("/config/storageinfo?storageid=1"), admin()).body,
              "storageid=1\r\ntype=\r\ndevicename=\r\nmodelname=\r\nproduct=\r\nusedpartition=0\r\npartitions=0\r\n"
              "plug=0\r\nready=0\r\n\r\n");
    // The bays are counted from 0, so with two of them number 2 is the first that doesn't exist.
    // An empty bay gets a normal reply, a missing one a 400.
    EXPECT_EQ(get(QStringLiteral("/config/storageinfo?storageid=2"), admin()).status, 400);

    // A disk plugged in while the wizard looks shows up in the next reply.
    command({QStringLiteral("disk"), Mac, QStringLiteral("1"), QStringLiteral("deviceName=sdc"), QStringLiteral("plug=1")});
    EXPECT_TRUE(get(QStringLiteral("/config/storageinfo?storageid=1"), admin()).body.contains("devicename=sdc\r\n"));
}

// Each poll moves the simulated format on by one step, so the number and order of the polls decide
// what the next one returns. No time has to pass between them.
TEST_F(Https, FormatProgressesAcrossPollsToTheEndOrAFailure)
{
    struct Case {
        const char* option;
        const char* words;
        const char* request;
        QList<QByteArray> polls;
        int statusAfter;
    };
    const char* const single = "/config/storageformat?storageid=0&partition=0&fs=2";
    // With a step of 40 the polls give 40, 80 and then 100, since the third step stops at the end
    // instead of reaching 120. The failing case sets no step and shows the default of 25 before it
    // turns to -1. Both end values stay when polled again. The disk's status ends as 2 after
    // success and 4 after failure.
    const Case cases[] = {
        {"formatstep", "40", single, {"40", "80", "100", "100"}, 2},
        {"formatfail", "0", single, {"25", "-1", "-1"}, 4},
        {"formatstep", "50", "/config/storageformat?raid=1", {"50", "100"}, 2},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(start(config()));
        command({QStringLiteral("option"), Mac, QString::fromLatin1(c.option), QString::fromLatin1(c.words)});
        // The same -1 stands for "nothing started" and "failed", so a client has to remember
        // whether it started a format.
        EXPECT_EQ(get(QStringLiteral("/config/storageformatpoll"), admin()).body, "formatstatus=-1\r\n") << "nothing started yet";
        EXPECT_EQ(get(QString::fromLatin1(c.request), admin()).body, "storageformat=0\r\n");
        // 10 is the status while formatting runs. It is read before the first poll, because the
        // polls are what bring the format to its end.
        EXPECT_TRUE(get(QStringLiteral("/config/storageinfo?storageid=0"), admin()).body.contains(",10,")) << "formatting";
        for (const QByteArray& expected : c.polls)
            EXPECT_EQ(get(QStringLiteral("/config/storageformatpoll"), admin()).body, "formatstatus=" + expected + "\r\n")
                << c.option;
        // Read after the last poll, when the disk has its final status. The RAID case names no bay
        // in its request, and bay 0 is looked at there too.
        const QJsonObject disk = recorderState(*sim).value(QStringLiteral("disks")).toArray().at(0).toObject();
        EXPECT_EQ(disk.value(QStringLiteral("status")).toInt(), c.statusAfter) << c.option;
        // The old simulator has to go before the next round: start() builds the new one before the
        // assignment drops the old, and both would be configured for the same address.
        sim.reset();
        // Connections kept open from this round lead to the simulator that has just ended; the
        // next round must open its own.
        nam.clearConnectionCache();
    }
}

TEST_F(Https, FormattingAnEmptyBayFailsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    // Without a disks entry in the configuration bay 0 has a disk, as the test above relies on,
    // and bay 1 is empty. The refused request starts nothing, so the poll answers as it does
    // before any format.
    EXPECT_EQ(get(QStringLiteral("/config/storageformat?storageid=1&partition=0&fs=2"), admin()).body, "storageformat=-1\r\n");
    EXPECT_EQ(get(QStringLiteral("/config/storageformatpoll"), admin()).body, "formatstatus=-1\r\n");
}

TEST_F(Https, NewCertCommandReplacesTheCertificateForNewConnections)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    // Plain hex without separators, the form in which the simulator reports its fingerprints, so
    // the two can be compared as strings.
    const auto fingerprint = [](const QSslCertificate& c) { return QString::fromLatin1(c.digest(QCryptographicHash::Sha256).toHex()); };
    const HttpsResult first = get(QStringLiteral("/config/login"), admin());
    ASSERT_FALSE(first.peer.isNull());
    EXPECT_EQ(fingerprint(first.peer), recorderState(*sim).value(QStringLiteral("fingerprint")).toString());
    // The tests reach the recorder by its IP address, and a client that checks the host name needs
    // that address among the certificate's alternative names.
    EXPECT_TRUE(first.peer.subjectAlternativeNames().values(QSsl::IpAddressEntry).contains(lab::deviceAddress(0, 0)));

    // Sent directly because the answer carries the new fingerprint, which command() would throw
    // away.
    const QJsonObject answer = sim->command({QStringLiteral("https"), QStringLiteral("newcert"), Mac}).toObject();
    ASSERT_TRUE(answer.value(QStringLiteral("ok")).toBool());
    // A certificate is shown in the TLS handshake, so only a connection opened after the command
    // can present the new one. On a reused connection the comparisons below would fail.
    const HttpsResult second = get(QStringLiteral("/config/login"), admin());
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(fingerprint(second.peer), answer.value(QStringLiteral("fingerprint")).toString());
    EXPECT_NE(fingerprint(second.peer), fingerprint(first.peer));
}

TEST_F(Https, FailureOptionsAnswerErrorPagesRedirectsDelaysAndHangUps)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    struct Case {
        QStringList option;
        int status;
        QNetworkReply::NetworkError error;
        const char* body;
    };
    // The first row limits the error to one path, and it applies although the request adds
    // "?language=4". The redirect is reported, not followed, so the 302 itself arrives without an
    // error. After a hang-up there is no HTTP answer and the status stays 0. An empty body text
    // matches any body.
    const Case cases[] = {
        {{"error", "404", "/config/timezonelist"}, 404, QNetworkReply::ContentNotFoundError, "Access Error: 404 -- Not Found"},
        {{"error", "500"}, 500, QNetworkReply::InternalServerError, "500 Internal Error"},
        {{"error", "400"}, 400, QNetworkReply::ProtocolInvalidOperationError, "400 Bad Request"},
        {{"redirect", "https://10.213.0.9/elsewhere"}, 302, QNetworkReply::NoError, ""},
        {{"hangup", "on"}, 0, QNetworkReply::RemoteHostClosedError, ""},
    };
    for (const Case& c : cases) {
        command(QStringList{QStringLiteral("option"), Mac} + c.option);
        const HttpsResult r = get(QStringLiteral("/config/timezonelist?language=4"), admin());
        EXPECT_EQ(r.status, c.status) << qPrintable(c.option.join(u' '));
        EXPECT_EQ(r.error, c.error) << qPrintable(c.option.join(u' '));
        EXPECT_TRUE(r.body.contains(c.body)) << r.body.constData();
        if (c.status == 302) {
            EXPECT_EQ(r.location, "https://10.213.0.9/elsewhere");
        }
        // Options last until they are switched off; one left on would still be in force for the
        // next row.
        command({QStringLiteral("option"), Mac, c.option.first(), QStringLiteral("off")});
    }
    command({QStringLiteral("option"), Mac, QStringLiteral("slow"), QStringLiteral("400")});
    const HttpsResult slow = get(QStringLiteral("/config/login"), admin());
    EXPECT_EQ(slow.status, 200);
    // The delay is a lower bound only: a busy computer may take longer, so no upper limit is
    // checked.
    EXPECT_GE(slow.elapsedMs, 400);
}

TEST_F(Https, TimeZonesAreListedPerLanguageAndSetWithAnEcho)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    // trimmed() takes off the line end, which would otherwise stick to the last zone, and mid(13)
    // drops the 13 characters of "timezonelist=" before the first.
    const QStringList english = QString::fromUtf8(get(QStringLiteral("/config/timezonelist?language=4"), admin()).body)
                                    .trimmed().mid(13).split(u';');
    const QStringList russian = QString::fromUtf8(get(QStringLiteral("/config/timezonelist?language=19"), admin()).body)
                                    .trimmed().mid(13).split(u';');
    // The lists of the language files, in the same order in every language.
    ASSERT_GT(english.size(), 30);
    EXPECT_EQ(russian.size(), english.size());
    // The list counts from 0 but the time zone numbers from 1, so entry 14 is zone 15, the one set
    // below. Its "+01:00" is the offsetmin=60 checked there.
    EXPECT_TRUE(english.at(14).startsWith(QStringLiteral("(GMT+01:00) ")) && english.at(14).contains(QStringLiteral("Berlin")))
        << english.at(14).toStdString();
    EXPECT_TRUE(russian.at(14).startsWith(QStringLiteral("(GMT+01:00) ")) && russian.at(14).contains(QStringLiteral("Берлин")))
        << russian.at(14).toStdString();

    EXPECT_EQ(get(QStringLiteral("/config/datetime?timezone=15"), admin()).body, "timezone=15\r\n");
    // A number that isn't accepted gets no error. The reply repeats the zone still in force, so a
    // client has to compare it with what it sent.
    EXPECT_EQ(get(QStringLiteral("/config/datetime?timezone=99"), admin()).body, "timezone=15\r\n") << "out of the list";
    // Now even a valid number is ignored, and again only the unchanged 15 in the echo shows it.
    command({QStringLiteral("option"), Mac, QStringLiteral("tzrefuse"), QStringLiteral("on")});
    EXPECT_EQ(get(QStringLiteral("/config/datetime?timezone=2"), admin()).body, "timezone=15\r\n");
    const QByteArray date = get(QStringLiteral("/config/datetime?"), admin()).body;
    // The line ends on both sides make this match the whole line, not the tail of another key or
    // the start of a longer number.
    EXPECT_TRUE(date.contains("\r\ntimezone=15\r\n")) << date.constData();
    EXPECT_TRUE(date.contains("offsetmin=60\r\n")) << date.constData();
    // A zone whose offset has minutes (Kathmandu, five hours and three quarters).
    const qsizetype kathmandu = english.indexOf(QStringLiteral("(GMT+05:45) Kathmandu"));
    // indexOf() gives -1 for a missing entry, which the + 1 below would turn into zone 0.
    ASSERT_GE(kathmandu, 0);
    // While refusal is on the new zone would be ignored, and the offset would stay at 60.
    command({QStringLiteral("option"), Mac, QStringLiteral("tzrefuse"), QStringLiteral("off")});
    get(QStringLiteral("/config/datetime?timezone=%1").arg(kathmandu + 1), admin());
    // 5 * 60 + 45 = 345 minutes.
    EXPECT_TRUE(get(QStringLiteral("/config/datetime?"), admin()).body.contains("offsetmin=345\r\n"));
}

TEST_F(Https, ChannelsAreAddedListedAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    // One arg() call fills in both values. The "%20" in the text also counts as a place marker,
    // but the two values go to the lowest numbers, 1 and 2, and it stays as it is. Nor is a "%3D"
    // within the first value searched for markers, as it would be with two chained calls.
    const QString add = QStringLiteral("/config/addavdev?avdevid=2&avdevname=CAM%20A&hostname=10.213.0.5&hostid=00:aa:bb:cc:dd:01"
                                       "&protocol=1&protocoltype=1&account=%1&pass=%2&brand=Generic&product=CAM%20A")
                            .arg(QString::fromLatin1(QByteArray("admin").toBase64().toPercentEncoding()),
                                 QString::fromLatin1(QByteArray("p&ss=1").toBase64().toPercentEncoding()));
    EXPECT_EQ(get(add, admin()).status, 200);
    const QList<QByteArray> lines = get(QStringLiteral("/live/avdevlist"), admin()).body.split('\n');
    // The body ends in a line break, so split() adds an empty piece after the blank line: 1 + 9 +
    // 1 + 1 = 12.
    ASSERT_EQ(lines.size(), 12) << "a header, nine channels, a blank line";
    EXPECT_EQ(lines.at(0), "avdevnum=9\r");
    EXPECT_EQ(lines.at(3), "avdevid=2;CAM A;00:aa:bb:cc:dd:01;10.213.0.5;0\r");
    EXPECT_EQ(lines.at(1), "avdevid=0;None;;0.0.0.0;0\r");
    const QJsonObject channel = recorderState(*sim).value(QStringLiteral("channels")).toArray().at(2).toObject();
    // The password holds "&" and "=", which would cut the query apart if sent bare. It has to come
    // out of the percent-encoding and the Base64 unchanged.
    EXPECT_EQ(channel.value(QStringLiteral("password")).toString(), QStringLiteral("p&ss=1"));

    EXPECT_EQ(get(QStringLiteral("/config/delavdev?avdevid=2"), admin()).status, 200);
    // A deleted channel keeps its place in the list and looks like one never used, so the numbers
    // of the others don't shift.
    EXPECT_TRUE(get(QStringLiteral("/live/avdevlist"), admin()).body.contains("avdevid=2;None;;0.0.0.0;0\r\n"));
    // The nine channels run from 0 to 8.
    EXPECT_EQ(get(QStringLiteral("/config/delavdev?avdevid=9"), admin()).status, 400);
}

TEST_F(Https, CameraPasswordsAreCheckedAndChangedWithTheLoginKey)
{
    // Login key: round key 1 = 00 10 20 ... f0, round key 2 = zero. With it a zero block
    // enciphers to the published AES round-1 result 6353e08c..., and the block
    // 192dc38e... (the published round-1 input of the other worked example, less the key)
    // enciphers to d4bf5d30...; so the empty password and a 16-character one are known.
    const QString key = QStringLiteral("00102030405060708090a0b0c0d0e0f0") + QString(32, u'0');
    const QByteArray zeroBlock = "6353e08c0960e104cd70b751bacad0e7";
    // A password field is four 16-byte blocks, sent as 128 hex digits. The 16 characters of the
    // new password fill the first block, and the other three are padding.
    const QByteArray emptyPassword = zeroBlock + zeroBlock + zeroBlock + zeroBlock;
    const QByteArray newPassword = "d448802b6c1e8fdb4126fd65faa08edc" + zeroBlock + zeroBlock + zeroBlock;
    // Latin-1 maps each byte to one character, so the bytes above 0x7f survive as 16 characters
    // that can be compared with the simulator's JSON.
    const QString expected = QString::fromLatin1(QByteArray::fromHex("192dc38ee0a4825b1a562d9a2928a8f8"));
    // No password is given, so the camera starts with the empty one, and emptyPassword is the
    // right old password for the first change.
    const QJsonArray cameras{QJsonObject{{QStringLiteral("ip"), QStringLiteral("10.213.0.5")},
                                         {QStringLiteral("mac"), QStringLiteral("00:aa:bb:cc:dd:01")},
                                         {QStringLiteral("reportUser"), QStringLiteral("admin")}}};
    ASSERT_NO_FATAL_FAILURE(start(config({{QStringLiteral("loginKey"), key}}, cameras)));
    EXPECT_TRUE(get(QStringLiteral("/config/login"), admin()).body.contains("key=" + key.toLatin1() + "\r\n"));

    // Built by concatenation: percent-encoded Base64 holds "%3D", which QString::arg would take
    // for a place marker.
    const QString user64 = QString::fromLatin1(QByteArray("admin").toBase64().toPercentEncoding());
    const auto byHost = [&](const QByteArray& oldHex, const QByteArray& newHex) {
        return QStringLiteral("/config/avdevchangepassword?hostname=10.213.0.5&protocol=1&protocoltype=1&username=") + user64
            + QStringLiteral("&oldpassword=") + QString::fromLatin1(oldHex) + QStringLiteral("&newpassword=")
            + QString::fromLatin1(newHex);
    };
    // The refusal comes first: had it changed the password after all, the next request with the
    // empty old password would fail.
    EXPECT_EQ(get(byHost(newPassword, newPassword), admin()).body, "avdevchangepass=-1\r\n") << "wrong old password";
    EXPECT_EQ(get(byHost(emptyPassword, newPassword), admin()).body, "avdevchangepass=0\r\n");
    EXPECT_EQ(sim->state().value(QStringLiteral("https")).toObject().value(QStringLiteral("cameras")).toArray().at(0)
                  .toObject().value(QStringLiteral("password")).toString(),
              expected);

    // The recorder checks a camera account for the wizard: a refusal is its 500 page.
    const auto detect = [&](const QByteArray& password) {
        // Unlike the change request, this one carries the password in Base64 without enciphering
        // it, as UTF-8 bytes.
        return QStringLiteral("/config/avdevdetect?hostname=10.213.0.5&account=") + user64 + QStringLiteral("&pass=")
            + QString::fromLatin1(password.toBase64().toPercentEncoding()) + QStringLiteral("&brand=Generic&protocol=1&product=X");
    };
    // Succeeds only with the password set above, so the change holds for the account check as
    // well.
    EXPECT_EQ(get(detect(expected.toUtf8()), admin()).body, "avdevdetect=1\r\n");
    EXPECT_TRUE(get(detect("x"), admin()).body.contains("500 Internal Error"));

    command({QStringLiteral("option"), Mac, QStringLiteral("changepass"), QStringLiteral("unsupported")});
    // By now the empty old password is wrong too, so the 404 instead of -1 shows that the option
    // is looked at before the password.
    EXPECT_TRUE(get(byHost(emptyPassword, newPassword), admin()).body.contains("Access Error: 404 -- Not Found"));
}

TEST_F(Https, MalformedRequestsGetABadRequestAndPipelinedOnesAnAnswerEach)
{
    ASSERT_NO_FATAL_FAILURE(start(config()));
    // nam would not send malformed or pipelined requests, so these are written by hand and need
    // their own login header.
    const QByteArray login = "Authorization: " + basicAuthorization("admin", "s3cret") + "\r\n";
    struct Case {
        const char* name;
        QByteArray request;
        QList<QByteArray> statusLines;
    };
    // The two bad lengths and the chunked body come without a login and still get 400, not 401:
    // the form of the request is judged first. The huge body is never sent, so its answer must
    // come from the header alone. Credentials that can't be decoded are a failed login, hence 401.
    // The pipelined pair goes out in one write.
    const Case cases[] = {
        {"garbage", "HELLO\r\n\r\n", {"HTTP/1.1 400 "}},
        {"huge body", "GET /config/login HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", {"HTTP/1.1 400 "}},
        {"negative body", "GET /config/login HTTP/1.1\r\nContent-Length: -5\r\n\r\n", {"HTTP/1.1 400 "}},
        {"chunked", "POST /config/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {"HTTP/1.1 400 "}},
        {"bad base64", "GET /config/login HTTP/1.1\r\nAuthorization: Basic !!!\r\n\r\n", {"HTTP/1.1 401 "}},
        {"pipelined",
         "GET /config/login HTTP/1.1\r\n" + login + "\r\nGET /config/datamatch HTTP/1.1\r\n" + login + "\r\n",
         {"HTTP/1.1 200 ", "HTTP/1.1 200 "}},
    };
    for (const Case& c : cases) {
        QSslSocket socket;
        // These cases are about what follows the handshake, so the certificate isn't checked.
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(lab::deviceAddress(0, 0), 443);
        ASSERT_TRUE(socket.waitForEncrypted(kHangMs)) << c.name;
        socket.write(c.request);
        QByteArray answer;
        // readAll() empties the socket, so the pieces are collected across the calls. An error
        // page repeats "HTTP/1.1" and its status in the body, so the count can exceed the number
        // of answers and is compared with >=.
        const bool complete = waitUntil([&] {
            answer += socket.readAll();
            qsizetype found = 0;
            for (qsizetype at = answer.indexOf("HTTP/1.1 "); at >= 0; at = answer.indexOf("HTTP/1.1 ", at + 1))
                ++found;
            return found >= c.statusLines.size() && answer.endsWith("\r\n");
        });
        EXPECT_TRUE(complete) << c.name << ": " << answer.constData();
        qsizetype from = 0;
        for (const QByteArray& status : c.statusLines) {
            from = answer.indexOf(status, from);
            EXPECT_GE(from, 0) << c.name << ": " << answer.constData();
            // Going on one past the last hit makes two equal status lines require two answers, in
            // the order given.
            from = qMax<qsizetype>(from + 1, 0);
        }
    }
    // The server is still there for the next client.
    EXPECT_EQ(get(QStringLiteral("/config/datamatch"), admin()).body, "datamatch=0\r\n");
}

} // namespace
