// A new administrator password set on the camera itself: which road is taken, what fits a
// LANDAP slot, the web page request byte for byte with the verdict on the camera's echo, and
// the LANDAP exchange from its start to its end (no network here: the links are a fake).

#include "device/CameraPasswordChange.h"
#include "device/LandapMessage.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Result = CameraPasswordChange::Result;

// Stands in for the links a password change works through. Each LANDAP call adds one entry to the
// shared log, so a test can compare the calls and their order in one go. A web request is stored
// and answered at once with the reply the test set beforehand.
struct FakeLinks : CameraPasswordChange::Links {
    void landapOpen(TZarvoReply* camera) override
    {
        // Only the pointer is kept, so a test may read it only while the object passed in still
        // exists; the exchange test does so before it ends the exchange.
        target = camera;
        log << QStringLiteral("open");
    }
    void landapChangeUser(const QString& user, const QString& oldPassword, const QString& newName,
                          const QString& newPassword) override
    {
        // The four values are filled in by a single call, so a percent sign in one of them is not
        // taken for a placeholder of the next.
        log << QStringLiteral("change %1 %2 %3 %4").arg(user, oldPassword, newName, newPassword);
    }
    void landapClose() override { log << QStringLiteral("close"); }
    BlockingHttpReply cameraGet(const BlockingHttpGet::Request& request) override
    {
        requests.push_back(request);
        return reply;
    }

    TZarvoReply* target = nullptr;
    QStringList log;
    std::vector<BlockingHttpGet::Request> requests;
    BlockingHttpReply reply;
};

TZarvoReply recorder(int generation)
{
    TZarvoReply r;
    // The road test tells its two recorders apart by this byte alone: 3 leads to the recorder's
    // road, 1 leaves the choice to the camera.
    r.bytes[0x12] = std::uint8_t(generation);
    return r;
}

// The default password is present but empty, which is not the same as std::nullopt, an absent one.
TCameraInfo cam(const QString& protocolType, std::optional<QString> user = QStringLiteral("admin"),
                std::optional<QString> pass = QString())
{
    TCameraInfo c;
    c.ip = QStringLiteral("10.213.0.7");
    c.mac = QStringLiteral("00:aa:bb:cc:dd:07");
    c.userName = std::move(user);
    c.passWord = std::move(pass);
    c.protocolType = protocolType;
    return c;
}

// Any HTTP status counts as answered, 401 included, so the verdict has to come from the status and
// body rather than from the outcome.
BlockingHttpReply answered(int status, const QByteArray& body)
{
    BlockingHttpReply r;
    r.outcome = BlockingHttpReply::Outcome::Answered;
    r.status = status;
    r.body = body;
    return r;
}

} // namespace

TEST(CameraPasswordChange, RoadFollowsRecorderGenerationThenCameraKind)
{
    using Road = CameraPasswordChange::Road;
    // With generation 3 the camera's protocol type makes no difference. With generation 1 it
    // decides: "0" gives LANDAP, "1" and an empty type give the web page. No recorder at all still
    // gives LANDAP for "0".
    const TZarvoReply g15 = recorder(3), g1 = recorder(1);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(&g15, cam("0")), Road::Recorder);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(&g15, cam("1")), Road::Recorder);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(&g1, cam("0")), Road::Landap);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(&g1, cam("1")), Road::CameraWeb);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(&g1, cam("")), Road::CameraWeb);
    EXPECT_EQ(CameraPasswordChange::chooseRoad(nullptr, cam("0")), Road::Landap);
}

TEST(CameraPasswordChange, LandapSlotsHoldFortyEightBytes)
{
    using Fit = CameraPasswordChange::LandapFit;
    // A two-byte character separates bytes from characters: a limit counted in characters would
    // let all 25 through.
    const QString e24(24, QChar(0x00E9)), e25(25, QChar(0x00E9)); // 48 and 50 bytes of UTF-8
    // When both the new password and the stored login are too long, the new password is the one
    // reported. An absent user and password do not stand in the way.
    const struct {
        const char* name;
        TCameraInfo camera;
        QString newPassword;
        Fit fit;
    } rows[] = {
        {"48 bytes", cam("0"), e24, Fit::Fits},
        {"50 bytes", cam("0"), e25, Fit::NewPasswordTooLong},
        {"stored user", cam("0", e25), QStringLiteral("n3wPass"), Fit::StoredLoginTooLong},
        {"stored password", cam("0", QStringLiteral("admin"), e25), QStringLiteral("n3wPass"), Fit::StoredLoginTooLong},
        {"new one first", cam("0", e25), e25, Fit::NewPasswordTooLong},
        {"absent login", cam("0", std::nullopt, std::nullopt), QStringLiteral("n3wPass"), Fit::Fits},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CameraPasswordChange::landapFit(r.camera, r.newPassword), r.fit) << r.name;
}

TEST(CameraPasswordChange, WebPageRequestAndTheEchoThatConfirmsIt)
{
    BlockingHttpReply timedOut;
    timedOut.outcome = BlockingHttpReply::Outcome::TimedOut;
    // The echo is looked for as the plain password, not its percent-encoded form. In the long body
    // it starts at offset 498, so only its first two characters lie within 500 bytes and it does
    // not count. Bytes that are not UTF-8 spoil the whole body, even with the echo in it.
    const struct {
        const char* name;
        BlockingHttpReply reply;
        Result result;
    } rows[] = {
        {"echo", answered(200, "AdminID=admin\r\nAdminPassword=a#b%c+d?\r\nConfigReboot=No\r\n"), Result::Changed},
        {"no echo", answered(200, "AdminID=admin\r\nConfigReboot=No\r\n"), Result::Refused},
        {"beyond 500 bytes", answered(200, QByteArray(498, 'x') + "AdminPassword=a#b%c+d?"), Result::Refused},
        {"no UTF-8", answered(200, "\xff\xfe AdminPassword=a#b%c+d?"), Result::Refused},
        {"401", answered(401, "<html>401</html>"), Result::Refused},
        {"timed out", timedOut, Result::Unreachable},
    };
    for (const auto& r : rows) {
        // A fresh fake for each row, so that exactly one request can be expected below.
        FakeLinks links;
        links.reply = r.reply;
        CameraPasswordChange change(links);
        EXPECT_EQ(change.changeOnWebPage(cam("1"), QStringLiteral("a#b%c+d?")), r.result) << r.name;
        ASSERT_EQ(links.requests.size(), 1u);
        const BlockingHttpGet::Request& sent = links.requests.front();
        EXPECT_EQ(sent.host, QHostAddress(QStringLiteral("10.213.0.7")));
        EXPECT_EQ(sent.port, 80);
        // Unescaped, # would start a fragment and + could be read as a space; % and ? are escaped
        // too, as %25 and %3F.
        EXPECT_EQ(sent.target, QByteArray("/system.cgi?AdminID=admin&AdminPassword=a%23b%25c%2Bd%3F&ConfigReboot=No"));
        ASSERT_EQ(sent.headers.size(), 1);
        EXPECT_EQ(sent.headers.front().first, QByteArray("Authorization"));
        // The request signs in with the stored login, not the new password; the stored password is
        // empty here, so nothing follows the colon.
        EXPECT_EQ(sent.headers.front().second, QByteArray("Basic YWRtaW46")); // "admin:"
        EXPECT_EQ(sent.timeout, std::chrono::seconds(30));
        EXPECT_TRUE(links.log.isEmpty());
    }
}

TEST(CameraPasswordChange, WebPageOfACameraWithoutAnAddressIsNotAsked)
{
    FakeLinks links;
    CameraPasswordChange change(links);
    TCameraInfo named = cam("1");
    // A host name is not a numeric address, so the change ends as unreachable before any request
    // is made.
    named.ip = QStringLiteral("cam.example.com");
    EXPECT_EQ(change.changeOnWebPage(named, QStringLiteral("n3wPass")), Result::Unreachable);
    EXPECT_TRUE(links.requests.empty());
}

TEST(CameraPasswordChange, LandapExchangeFromStartToEnd)
{
    // Only a success reported for the change operation itself counts as changed. NoReply means
    // unreachable after a receive or a send timeout alike, and the value 7 is treated as a
    // refusal.
    const struct {
        int op;
        LandapResult ret;
        int errorCode;
        Result result;
    } rows[] = {
        {LandapOpChangeUser, LandapResult::Success, SocketError::kReceiveTimeout, Result::Changed},
        {LandapOpChangeUser, LandapResult::Rejected, SocketError::kReceiveTimeout, Result::Refused},
        {LandapOpChangeUser, LandapResult(7), SocketError::kReceiveTimeout, Result::Refused},
        {LandapOpChangeUser, LandapResult::NoReply, SocketError::kReceiveTimeout, Result::Unreachable}, // no answer in 6 s
        {LandapOpVerifyUser, LandapResult::Success, SocketError::kReceiveTimeout, Result::Refused},  // not the change's answer
        {LandapOpChangeUser, LandapResult::NoReply, SocketError::kSendTimeout, Result::Unreachable},
    };
    for (const auto& r : rows) {
        FakeLinks links;
        CameraPasswordChange change(links);
        change.startLandap(cam("0", QStringLiteral("root"), QStringLiteral("old")), QStringLiteral("n3wPass"));
        // The change follows the opening at once, and the user's name is passed as old and new
        // name, so only the password differs.
        EXPECT_EQ(links.log, (QStringList{"open", "change root old root n3wPass"}));
        ASSERT_TRUE(links.target);
        // The camera is addressed by its address and MAC.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(links.target->devIp().data()), 4), QByteArray("\x0a\xd5\x00\x07", 4));
        // The length is given explicitly because the literal begins with a zero byte, which would
        // otherwise end it at once.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(links.target->devMac().data()), 6),
                  QByteArray("\x00\xaa\xbb\xcc\xdd\x07", 6));
        EXPECT_TRUE(change.landapRunning());
        // Ending the exchange returns the verdict and also closes the link, whatever the verdict
        // is.
        EXPECT_EQ(change.landapEnded(r.op, r.ret, SocketError{r.errorCode, {}}), r.result);
        EXPECT_EQ(links.log.last(), QStringLiteral("close"));
        EXPECT_FALSE(change.landapRunning());
        // A late second answer is no result and closes nothing more.
        EXPECT_EQ(change.landapEnded(LandapOpChangeUser, LandapResult::Success, SocketError{SocketError::kReceiveTimeout, {}}), std::nullopt);
        EXPECT_EQ(links.log.count(QStringLiteral("close")), 1);
    }
}

TEST(CameraPasswordChange, AnExchangeStillOpenIsClosedWithTheChange)
{
    // Declared outside the blocks, since the change still calls the links while it is being
    // destroyed.
    FakeLinks links;
    {
        CameraPasswordChange change(links);
        // The exchange is never ended here, so the close can only come from the destructor.
        change.startLandap(cam("0"), QStringLiteral("n3wPass"));
    }
    EXPECT_EQ(links.log.last(), QStringLiteral("close"));
    links.log.clear();
    {
        // Nothing was started on this one, so its destructor must not close anything.
        CameraPasswordChange idle(links);
    }
    EXPECT_TRUE(links.log.isEmpty());
}
