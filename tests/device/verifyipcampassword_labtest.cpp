// The camera password check against the simulated cameras, inside the network lab: web cameras
// over HTTP, LANDAP cameras over the recorders' LANDAP port.
#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"

#include "device/LandapMessage.h"
#include "device/verifyIPCamPassword.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace device_verifyipcampassword_labtest {

namespace {

const QString kWebMac = QStringLiteral("00:aa:bb:cc:dd:01");
const QString kLandapMac = QStringLiteral("00:aa:bb:cc:dd:05");
constexpr int kShortMs = 800;        // LANDAP checks that end by time-out
constexpr int kReplyMs = kHangMs / 2; // checks that end by an answer: only a hang meets the time limit

QString ip(int i)
{
    return lab::deviceAddress(0, i);
}

QJsonObject camera(int index, const QString& mac, const QString& protocolType, const QString& password,
                   const QJsonObject& extra = {})
{
    QJsonObject o{{"ip", ip(index)}, {"mac", mac}, {"protocolType", protocolType}, {"password", password}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o[it.key()] = it.value();
    return o;
}

TCameraInfo info(const std::optional<QString>& address, const QString& mac, const QString& protocolType)
{
    TCameraInfo c;
    c.ip = address;
    c.mac = mac;
    c.protocolType = protocolType;
    return c;
}

// Records every DidVerifyPassword: whether it came while verifyPassword() was running and what
// the checker said then.
class Delegate : public QObject {
public:
    void listenTo(verifyIPCamPassword* check)
    {
        checker = check;
        connect(check, &verifyIPCamPassword::DidVerifyPassword, this, &Delegate::DidVerifyPassword);
    }
    void DidVerifyPassword()
    {
        duringCall.push_back(inCall);
        results.push_back(checker->authPass());
        if (dropChecker)
            delete checker;
    }

    verifyIPCamPassword* checker = nullptr;
    bool inCall = false;
    bool dropChecker = false;
    std::vector<bool> duringCall;
    std::vector<QString> results;
};

class CameraCheckLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = std::make_unique<SimProcess>(QJsonObject{
            {"cameras",
             QJsonArray{camera(0, kWebMac, "1", "s3cret"), camera(1, "00:aa:bb:cc:dd:02", "2", ""),
                        camera(2, "00:aa:bb:cc:dd:03", "1", "s3cret", {{"silent", true}}),
                        camera(3, "00:aa:bb:cc:dd:04", "1", "s3cret", {{"http", false}}),
                        camera(4, kLandapMac, "0", "pa55"),
                        camera(5, "00:aa:bb:cc:dd:06", "0", "pa55", {{"silent", true}})}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        checker = std::make_unique<verifyIPCamPassword>();
        delegate.listenTo(checker.get());
    }

    // Runs one check; answers how long verifyPassword() took.
    qint64 check(const TCameraInfo& camera, const QString& password)
    {
        QElapsedTimer clock;
        clock.start();
        delegate.inCall = true;
        delegate.checker->verifyPassword(camera, password);
        delegate.inCall = false;
        return clock.elapsed();
    }

    QJsonArray cameraLog(int index)
    {
        for (const QJsonValue& v : sim->state().value("cameras").toArray())
            if (v.toObject().value("ip").toString() == ip(index))
                return v.toObject().value("log").toArray();
        return {};
    }

    std::unique_ptr<SimProcess> sim;
    Delegate delegate;
    std::unique_ptr<verifyIPCamPassword> checker;
};

} // namespace

TEST_F(CameraCheckLab, WebCameraIsAskedForItsUserListAndAnswersBeforeTheCallReturns)
{
    struct Case {
        int camera;
        QString password;
        QString expected;
    };
    const Case cases[] = {
        {0, "s3cret", verifyIPCamPassword::kSucceeded},
        {0, "wrong", verifyIPCamPassword::kFailed},
        {0, "", verifyIPCamPassword::kFailed},
        {1, "", verifyIPCamPassword::kSucceeded}, // "admin:" and nothing more
        {1, "s3cret", verifyIPCamPassword::kFailed},
    };
    for (const Case& c : cases) {
        delegate.duringCall.clear();
        delegate.results.clear();
        checker->setTimeout(kReplyMs);
        const QString mac = c.camera == 0 ? kWebMac : QStringLiteral("00:aa:bb:cc:dd:02");
        check(info(ip(c.camera), mac, c.camera == 0 ? "1" : "2"), c.password);
        EXPECT_EQ(delegate.duringCall, std::vector<bool>{true}) << c.camera << ' ' << qPrintable(c.password);
        EXPECT_EQ(delegate.results, std::vector<QString>{c.expected}) << c.camera << ' ' << qPrintable(c.password);
        EXPECT_EQ(checker->authPass(), c.expected);
        EXPECT_EQ(checker->ipcamMAC(), mac);
        EXPECT_EQ(checker->landapconfig(), nullptr);
    }
    // One plain GET per check; the password only ever in the Authorization header.
    const QJsonArray log = cameraLog(0);
    ASSERT_EQ(log.size(), 3);
    for (const QJsonValue& v : log) {
        const QJsonObject e = v.toObject();
        EXPECT_EQ(e.value("method").toString(), "GET");
        EXPECT_EQ(e.value("target").toString(), "/userlist.cgi");
        EXPECT_EQ(e.value("user").toString(), "admin");
    }
    EXPECT_TRUE(log[0].toObject().value("authorized").toBool());
    EXPECT_FALSE(log[1].toObject().value("authorized").toBool());
}

TEST_F(CameraCheckLab, SilentWebCameraFailsAfterSixSeconds)
{
    // Ended by the time limit of six seconds (not before it), with the request at the camera.
    const qint64 elapsed = check(info(ip(2), "00:aa:bb:cc:dd:03", "1"), "s3cret");
    EXPECT_GE(elapsed, 5900);
    EXPECT_EQ(delegate.duringCall, std::vector<bool>{true});
    EXPECT_EQ(delegate.results, std::vector<QString>{verifyIPCamPassword::kFailed});
    EXPECT_EQ(cameraLog(2).size(), 1); // the camera did get the request
}

TEST_F(CameraCheckLab, RefusedPortAndNonLiteralAddressesFailAtOnce)
{
    const std::optional<QString> addresses[] = {ip(3), ip(0) + ":80", ip(0) + "/userlist.cgi?", "0" + ip(0),
                                                std::nullopt};
    // At once: long before a time limit only a hang reaches.
    checker->setTimeout(kReplyMs);
    for (const auto& address : addresses) {
        delegate.duringCall.clear();
        delegate.results.clear();
        EXPECT_LT(check(info(address, kWebMac, "1"), "s3cret"), kReplyMs) << qPrintable(address.value_or("(absent)"));
        EXPECT_EQ(delegate.duringCall, std::vector<bool>{true});
        EXPECT_EQ(delegate.results, std::vector<QString>{verifyIPCamPassword::kFailed});
    }
    EXPECT_TRUE(cameraLog(0).isEmpty()); // nothing reached the camera behind the bad addresses
}

TEST_F(CameraCheckLab, LandapCameraIsVerifiedByMacAndAnswersLater)
{
    struct Case {
        int camera;
        QString mac;
        QString password;
        QString expected;
        int timeoutMs;
    };
    const Case cases[] = {
        {4, kLandapMac, "pa55", verifyIPCamPassword::kSucceeded, kReplyMs},
        {4, kLandapMac, "wrong", verifyIPCamPassword::kFailed, kReplyMs},
        {5, "00:aa:bb:cc:dd:06", "pa55", verifyIPCamPassword::kFailed, kShortMs}, // no answer
        // Does not fit its slot: nothing sent.
        {4, kLandapMac, QString(49, u'x'), verifyIPCamPassword::kFailed, kShortMs},
    };
    for (const Case& c : cases) {
        delegate.duringCall.clear();
        delegate.results.clear();
        checker->setTimeout(c.timeoutMs);
        check(info(ip(c.camera), c.mac, "0"), c.password);
        // The call returns before the answer: nothing is reported yet.
        EXPECT_TRUE(delegate.results.empty());
        EXPECT_EQ(checker->authPass(), verifyIPCamPassword::kRetrieving);
        ASSERT_TRUE(waitUntil([&] { return !delegate.results.empty(); })) << c.camera;
        QTest::qWait(50); // no second report
        EXPECT_EQ(delegate.duringCall, std::vector<bool>{false});
        EXPECT_EQ(delegate.results, std::vector<QString>{c.expected}) << c.camera << ' ' << qPrintable(c.password);
        EXPECT_EQ(checker->ipcamMAC(), c.mac);
    }

    // Two verifies reached the camera, addressed by its MAC and address in the header.
    int verifies = 0;
    for (const QJsonValue& v : sim->state().value("landap").toObject().value("log").toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value("mac").toString() != kLandapMac)
            continue;
        ++verifies;
        EXPECT_EQ(e.value("op").toInt(), LandapOpVerifyUser);
        EXPECT_EQ(e.value("proto").toInt(), 1);
        EXPECT_EQ(e.value("length").toInt(), 150);
        EXPECT_EQ(e.value("hex").toString().mid(12, 20), "00aabbccdd050ad50006");
    }
    EXPECT_EQ(verifies, 2);
    EXPECT_TRUE(cameraLog(0).isEmpty()); // no web request for a LANDAP camera
}

TEST_F(CameraCheckLab, ANewCheckDropsTheOneInProgress)
{
    checker->setTimeout(kShortMs);
    check(info(ip(5), "00:aa:bb:cc:dd:06", "0"), "pa55"); // would fail after kShortMs
    checker->setTimeout(kReplyMs);
    check(info(ip(0), kWebMac, "1"), "s3cret");
    QTest::qWait(kShortMs + 500); // past the dropped check's time limit: it reports nothing
    EXPECT_EQ(delegate.duringCall, std::vector<bool>{true});
    EXPECT_EQ(delegate.results, std::vector<QString>{verifyIPCamPassword::kSucceeded});
    EXPECT_EQ(checker->authPass(), verifyIPCamPassword::kSucceeded);
}

TEST_F(CameraCheckLab, ReceiverMayDropTheCheckerInItsSlot)
{
    delegate.dropChecker = true;
    delegate.checker = checker.release();
    delegate.checker->setTimeout(kReplyMs);
    check(info(ip(4), kLandapMac, "0"), "pa55");
    ASSERT_TRUE(waitUntil([&] { return !delegate.results.empty(); }));
    QTest::qWait(50);

    delegate.listenTo(new verifyIPCamPassword);
    delegate.checker->setTimeout(kReplyMs);
    check(info(ip(0), kWebMac, "1"), "s3cret");
    EXPECT_EQ(delegate.results,
              (std::vector<QString>{verifyIPCamPassword::kSucceeded, verifyIPCamPassword::kSucceeded}));
}

} // namespace device_verifyipcampassword_labtest
