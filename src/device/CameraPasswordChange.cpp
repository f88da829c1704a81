/*
 * Changes a camera's login over one of two roads and turns what comes back into one Result. The
 * web road is a single blocking request whose echoed text is checked. The LANDAP road is split in
 * two: startLandap sends the change and landapEnded reads its end, with m_landapTarget as the
 * shared state that says an exchange is open. chooseRoad and landapFit only answer questions; the
 * two change methods do not call them, so the caller asks first.
 */
#include "device/CameraPasswordChange.h"

#include "device/CameraSettings.h"
#include "device/LandapMessage.h"
#include "device/UtilMethod.h"
#include "device/verifyIPCamPassword.h"

#include <QStringDecoder>
#include <QUrl>

namespace {
// Only the start of the camera's echo is read.
constexpr int kMaxEchoBytes = 500;

// Counts UTF-8 bytes, not characters: 24 two-byte letters fill the 48-byte slot, a 25th makes 50
// and no longer fits.
bool fitsLandapSlot(const QString& text) { return text.toUtf8().size() <= CameraPasswordChange::kLandapTextBytes; }
} // namespace

CameraPasswordChange::Road CameraPasswordChange::chooseRoad(const TZarvoReply* nvr, const TCameraInfo& camera)
{
    // The recorder is asked first, so it wins even for a camera that answers LANDAP itself;
    // without a recorder record the camera alone decides.
    if (nvr && nvr->isGeneration15())
        return Road::Recorder;
    if (camera.answersLandap())
        return Road::Landap;
    return Road::CameraWeb;
}

CameraPasswordChange::LandapFit CameraPasswordChange::landapFit(const TCameraInfo& camera, const QString& newPassword)
{
    if (!fitsLandapSlot(newPassword))
        return LandapFit::NewPasswordTooLong;
    // A login that was not stored counts as empty text, which fits.
    if (!fitsLandapSlot(camera.userName.value_or(QString())) || !fitsLandapSlot(camera.passWord.value_or(QString())))
        return LandapFit::StoredLoginTooLong;
    return LandapFit::Fits;
}

QByteArray CameraPasswordChange::systemCgiTarget(const QString& adminUser, const QString& newPassword)
{
    // Percent-encoding keeps a password from breaking up the query: "a&b" goes out as "a%26b"
    // instead of starting another parameter.
    return QByteArray("/system.cgi?AdminID=") + QUrl::toPercentEncoding(adminUser)
        + QByteArray("&AdminPassword=") + QUrl::toPercentEncoding(newPassword) + QByteArray("&ConfigReboot=No");
}

bool CameraPasswordChange::echoConfirms(const QByteArray& body, const QString& newPassword)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body.left(kMaxEchoBytes));
    // Text that is not valid UTF-8 confirms nothing.
    if (decoder.hasError())
        return false;
    return text.contains(QStringLiteral("AdminPassword=") + newPassword);
}

CameraPasswordChange::CameraPasswordChange(Links& links)
    : m_links(links)
{
}

CameraPasswordChange::~CameraPasswordChange()
{
    // Closing comes before the members are destroyed, because the client still points at the
    // record until then.
    if (m_landapTarget)
        m_links.landapClose();
}

CameraPasswordChange::Result CameraPasswordChange::changeOnWebPage(const TCameraInfo& camera, const QString& newPassword)
{
    const std::optional<QHostAddress> address = verifyIPCamPassword::cameraAddress(camera.ip);
    if (!address)
        return Result::Unreachable;
    BlockingHttpGet::Request request;
    request.host = *address;
    request.port = 80;
    const QString adminUser = Settings::string(kCameraAdminUser);
    request.target = systemCgiTarget(adminUser, newPassword);
    request.headers = {{"Authorization",
                        BlockingHttpGet::basicAuthorization(adminUser, Settings::string(kCameraFactoryPassword))}};
    request.timeout = std::chrono::seconds(kWebPageTimeoutSeconds);
    const BlockingHttpReply reply = m_links.cameraGet(request);
    if (!reply.answered())
        return Result::Unreachable;
    // Status 200 alone is not enough; without the echo the answer counts as a refusal.
    if (reply.status == 200 && echoConfirms(reply.body, newPassword))
        return Result::Changed;
    return Result::Refused;
}

void CameraPasswordChange::startLandap(const TCameraInfo& camera, const QString& newPassword)
{
    // A second start must close the running exchange first, since the next assignment frees the
    // record the client points at.
    if (m_landapTarget)
        m_links.landapClose();
    m_landapTarget = std::make_unique<TZarvoReply>();
    UtilMethod::StringToIp(camera.ip.value_or(QString()), m_landapTarget->devIp());
    UtilMethod::StringToMac(camera.mac.value_or(QString()), m_landapTarget->devMac());
    m_links.landapOpen(m_landapTarget.get());
    const QString user = camera.userName.value_or(QString());
    // The user name is passed as both old and new name, so only the password changes.
    m_links.landapChangeUser(user, camera.passWord.value_or(QString()), user, newPassword);
}

std::optional<CameraPasswordChange::Result> CameraPasswordChange::landapEnded(int opCode, LandapResult retCode,
                                                                             const SocketError& error)
{
    if (!m_landapTarget)
        return std::nullopt;
    m_links.landapClose();
    m_landapTarget.reset();
    // An exchange always ends with the receive time-out, answered or not; any other error means
    // the change could not be sent. A change that nothing answered did not reach the camera.
    if (error.code != SocketError::kReceiveTimeout)
        return Result::Unreachable;
    // Tested before the general refusal below, which would otherwise also catch NoReply and report
    // a silent camera as Refused.
    if (opCode == LandapOpChangeUser && retCode == LandapResult::NoReply)
        return Result::Unreachable;
    if (opCode != LandapOpChangeUser || retCode != LandapResult::Success)
        return Result::Refused;
    return Result::Changed;
}
