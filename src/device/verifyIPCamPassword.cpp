#include "device/verifyIPCamPassword.h"

#include "device/CameraSettings.h"
#include "device/UtilMethod.h"
#include "platform/BlockingHttpGet.h"

#include <chrono>

void verifyIPCamPassword::LandapDeleter::operator()(LandapConfig* client) const
{
    // The client may be the one whose signal is being delivered (a receiver that starts the next
    // check or drops this checker from DidVerifyPassword): silence it now, free it later. A closed
    // client never reads its target record again, so the record may go at once.
    client->close();
    client->deleteLater();
}

verifyIPCamPassword::verifyIPCamPassword(QObject* parent)
    : QObject(parent)
{
}

verifyIPCamPassword::~verifyIPCamPassword() = default;

std::optional<QHostAddress> verifyIPCamPassword::cameraAddress(const std::optional<QString>& ip)
{
    if (!ip)
        return std::nullopt;
    const QStringList parts = ip->split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.startsWith(u'0')))
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int n = part.toInt();
        if (n > 255)
            return std::nullopt;
        value = value << 8 | quint32(n);
    }
    // 0.0.0.0 would reach this computer, a broadcast or multicast address no single camera.
    const QHostAddress address(value);
    if (value == 0 || value == 0xFFFFFFFFu || address.isMulticast())
        return std::nullopt;
    return address;
}

void verifyIPCamPassword::verifyPassword(const TCameraInfo& camera, const QString& password)
{
    // A new check: the previous client is dropped and reports nothing more.
    m_landapconfig.reset();
    m_ipcamMAC = camera.mac;
    m_authPass = kRetrieving;

    if (camera.answersLandap()) {
        // The partial record: zero-filled, address and MAC from the camera's texts.
        m_device = std::make_unique<TZarvoReply>();
        UtilMethod::StringToIp(camera.ip.value_or(QString()), m_device->devIp());
        UtilMethod::StringToMac(camera.mac.value_or(QString()), m_device->devMac());
        m_landapconfig.reset(new LandapConfig);
        connect(m_landapconfig.get(), &LandapConfig::onLandapConfigEnd, this, &verifyIPCamPassword::onLandapConfigEnd);
        m_landapconfig->setTimeout(m_timeoutMs);
        m_landapconfig->open(m_device.get());
        m_landapconfig->verifyUser(Settings::string(kCameraAdminUser), password);
        return; // the answer comes through onLandapConfigEnd
    }
    m_device.reset();
    checkOverHttp(camera.ip, password);
}

void verifyIPCamPassword::checkOverHttp(const std::optional<QString>& ip, const QString& password)
{
    const std::optional<QHostAddress> address = cameraAddress(ip);
    if (!address) {
        finish(false);
        return;
    }
    BlockingHttpGet::Request request;
    request.host = *address;
    request.port = 80;
    request.target = "/userlist.cgi";
    request.headers = {{"Authorization", BlockingHttpGet::basicAuthorization(Settings::string(kCameraAdminUser), password)}};
    request.timeout = std::chrono::milliseconds(m_timeoutMs);
    request.maxBodyBytes = 256 * 1024;
    const BlockingHttpReply reply = BlockingHttpGet::get(request);
    finish(reply.answered() && reply.status == 200);
}

void verifyIPCamPassword::onLandapConfigEnd(LandapConfig* sender, int, LandapResult retCode, const SocketError& error)
{
    if (sender != m_landapconfig.get())
        return;
    m_landapconfig->close();
    // Code 5 ends every exchange that reached its end; any other code is a failure of its own.
    finish(error.code == SocketError::kReceiveTimeout && retCode == LandapResult::Success);
}

void verifyIPCamPassword::finish(bool accepted)
{
    m_authPass = accepted ? kSucceeded : kFailed;
    // Last: a receiver may start the next check or drop this checker.
    emit DidVerifyPassword();
}
