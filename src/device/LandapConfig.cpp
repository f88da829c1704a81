/*
 * Sends a LANDAP request by UDP broadcast and turns what comes back into one result code. A
 * request method sets the op, builds header and body and passes them to send(), which takes a new
 * request tag and sends to each broadcast target; the socket's callbacks then lead to finish().
 * open() has to come first, because it creates the socket and starts the receive. A pending second
 * op lets an accepted verify continue with a change on a fresh socket instead of being reported.
 */
#include "device/LandapConfig.h"

#include "device/LandapConfig15.h"
#include "device/UtilMethod.h"
#include "platform/NetworkInterfaces.h"

#include <QHostAddress>
#include <QTimer>

void LandapConfig::SocketDeleter::operator()(UdpSocket* socket) const
{
    // The socket may be the one whose callback is running: stop it now, free it later.
    socket->disconnect();
    socket->close();
    socket->deleteLater();
}

LandapConfig::LandapConfig() = default;

LandapConfig::~LandapConfig() = default;

std::unique_ptr<LandapConfig> LandapConfig::forDevice(const TZarvoReply& device)
{
    if (device.isGeneration15())
        return std::make_unique<LandapConfig15>();
    return std::make_unique<LandapConfig>();
}

void LandapConfig::open(const TZarvoReply* device)
{
    if (device)
        m_destDevice = device;
    m_socket.reset(new UdpSocket);
    m_socket->connectClient(this);
    connect(m_socket.get(), &UdpSocket::onUdpSocketDidClose, this, &LandapConfig::onUdpSocketDidClose);
    // Port 0 leaves the choice of a free local port to the system.
    m_socket->bindToPort(0);
    // Without this the system refuses to send to a broadcast address, and the requests go nowhere
    // else.
    m_socket->enableBroadcast(true);
    m_socket->receiveWithTimeout(m_timeoutMs, 0);
}

void LandapConfig::close()
{
    ++m_requestTag; // a refusal still waiting for its turn is not reported either
    m_socket.reset();
    m_rxBuffer.clear();
}

QStringList LandapConfig::broadcastTargets()
{
    QStringList targets;
    for (const NetworkInterfaces::Ipv4& iface : NetworkInterfaces::ipv4Broadcast())
        if (iface.broadcast != QLatin1String("127.0.0.1") && !targets.contains(iface.broadcast))
            targets << iface.broadcast;
    return targets;
}

QString LandapConfig::getIPAddress()
{
    const auto interfaces = NetworkInterfaces::ipv4Broadcast();
    m_targets.clear();
    for (const NetworkInterfaces::Ipv4& iface : interfaces)
        if (iface.broadcast != QLatin1String("127.0.0.1") && !m_targets.contains(iface.broadcast))
            m_targets << iface.broadcast;
    return interfaces.isEmpty() ? QStringLiteral("error") : interfaces.last().address;
}

// Dereferences m_destDevice, so the caller checks it first, as verifyUser() does. The body is
// built before the header because the header needs its size.
std::optional<QByteArray> LandapConfig::buildVerify(const QString& user, const QString& password)
{
    const auto body = LandapMessage::verifyBody(user, password);
    if (!body)
        return std::nullopt;
    return LandapMessage::makeCmdHead(0, LandapOpVerifyUser, *m_destDevice, std::uint16_t(body->size())) + *body;
}

std::optional<QByteArray> LandapConfig::buildChange(const QString& user, const QString& oldPassword,
                                                    const QString& newName, const QString& newPassword)
{
    const auto body = LandapMessage::changeBody(user, oldPassword, newName, newPassword);
    if (!body)
        return std::nullopt;
    return LandapMessage::makeCmdHead(0, LandapOpChangeUser, *m_destDevice, std::uint16_t(body->size())) + *body;
}

// Builds the body and throws it away, so the check follows the same limits as buildChange(). A
// subclass that overrides one has to keep the other in step.
bool LandapConfig::changeFits(const QString& user, const QString& oldPassword, const QString& newName,
                              const QString& newPassword) const
{
    return LandapMessage::changeBody(user, oldPassword, newName, newPassword).has_value();
}

void LandapConfig::verifyUser(const QString& user, const QString& password)
{
    // Drops a change still pending from an earlier combined request; otherwise the success of this
    // plain verify would set it off.
    m_combineOpCode = 0;
    m_opCode = LandapOpVerifyUser;
    send(LandapOpVerifyUser, m_destDevice ? buildVerify(user, password) : std::nullopt);
}

void LandapConfig::changeUser(const QString& user, const QString& oldPassword, const QString& newName,
                              const QString& newPassword)
{
    m_combineOpCode = 0;
    m_opCode = LandapOpChangeUser;
    send(LandapOpChangeUser, m_destDevice ? buildChange(user, oldPassword, newName, newPassword) : std::nullopt);
}

void LandapConfig::setBaseNetworkWithUser(const QString& user, const QString& password, const TZarvoReply* newSettings)
{
    m_combineOpCode = 0;
    m_opCode = LandapOpSetNetwork;
    std::optional<QByteArray> message;
    if (m_destDevice && newSettings) {
        if (const auto body = LandapMessage::setNetworkBody(user, password, *newSettings))
            message = LandapMessage::makeCmdHead(0, LandapOpSetNetwork, *m_destDevice, std::uint16_t(body->size()))
                + *body;
    }
    send(LandapOpSetNetwork, message);
    if (message && newSettings)
        m_newAddress = QHostAddress(UtilMethod::ipToString(newSettings->devIp())).toIPv4Address();
}

void LandapConfig::commitSettings(const QString& user, const QString& password)
{
    m_combineOpCode = 0;
    m_opCode = LandapOpCommit;
    std::optional<QByteArray> message;
    if (m_destDevice) {
        if (const auto body = LandapMessage::commitBody(user, password))
            message = LandapMessage::makeCmdHead(0, LandapOpCommit, *m_destDevice, std::uint16_t(body->size())) + *body;
    }
    send(LandapOpCommit, message);
}

void LandapConfig::verifyUserAndChangeUser(const QString& user, const QString& password, const QString& newName,
                                           const QString& newPassword)
{
    // The change must be sendable before the verify goes out: a change refused after an accepted
    // verify would leave the caller with half an answer.
    if (!changeFits(user, password, newName, newPassword)) {
        m_combineOpCode = 0;
        m_opCode = LandapOpVerifyUser;
        ++m_requestTag;
        refuse(LandapOpVerifyUser, SocketError::kBadParameter, QStringLiteral("A user name or password is too long"));
        return;
    }
    verifyUser(user, password);
    // A refused verify has already dropped the socket, so no change is queued behind it.
    if (m_opCode != LandapOpVerifyUser || !m_socket)
        return;
    m_tempBuffer = {user, password, newName, newPassword};
    // Set last, because verifyUser() resets it to 0.
    m_combineOpCode = LandapOpChangeUser;
}

void LandapConfig::send(int op, const std::optional<QByteArray>& message)
{
    m_rxBuffer.clear();
    m_newAddress.reset();
    m_sends = 0;
    m_sendFailures = 0;
    // From here on, deferred endings and send failures that carry an older tag no longer match and
    // are ignored.
    ++m_requestTag;
    // The target is tested before the message: without a target the message is absent too, and the
    // reason given would be wrong.
    if (!m_destDevice) {
        refuse(op, SocketError::kBadParameter, QStringLiteral("No recorder to address"));
        return;
    }
    if (!message) {
        refuse(op, SocketError::kBadParameter, QStringLiteral("A user name or password is too long"));
        return;
    }
    if (!m_socket) {
        refuse(op, SocketError::kClosed, QStringLiteral("The client is not open"));
        return;
    }
    getIPAddress();
    // The total is fixed before the loop, so failures seen here and those reported later count
    // against the same number. With three targets, one failure here and two later callbacks make 3
    // of 3, and only then does the request fail.
    m_sends = int(m_targets.size());
    for (const QString& target : std::as_const(m_targets))
        if (!m_socket->sendData(*message, target, kLandapPort, m_timeoutMs, m_requestTag))
            ++m_sendFailures;
    // When every send fails at once, the end is still put off to a later turn, so the request
    // method returns before its caller hears of it. With no targets this branch is skipped and the
    // end is left to the receive time-out.
    if (m_sends > 0 && m_sendFailures == m_sends) {
        const long tag = m_requestTag;
        QTimer::singleShot(0, this, [this, op, tag] {
            if (tag != m_requestTag)
                return;
            m_retCode = LandapResult::NoReply;
            finish(op, LandapResult::NoReply, {SocketError::kSocketFailure, QStringLiteral("The request could not be sent")});
        });
    }
}

void LandapConfig::refuse(int op, int code, const QString& why)
{
    // Nothing was sent: the exchange is over, so its receive must not report a time-out later.
    m_socket.reset();
    // The code is readable through retCode() at once, while the signal follows on a later turn.
    m_retCode = LandapResult::NoReply;
    const long tag = m_requestTag;
    QTimer::singleShot(0, this, [this, op, tag, code, why] {
        if (tag != m_requestTag)
            return;
        finish(op, LandapResult::NoReply, {code, why});
    });
}

// Callers do this as their last step, since a receiver may close or reopen the client inside the
// signal.
void LandapConfig::finish(int op, LandapResult retCode, const SocketError& error)
{
    emit onLandapConfigEnd(this, op, retCode, error);
}

// Without a readable status in the buffer, as after a time-out with no reply, the result is
// NoReply.
LandapResult LandapConfig::retCodeFromBuffer() const
{
    const auto status = LandapMessage::readRetStatus(m_rxBuffer);
    return status ? LandapResult(int(*status)) : LandapResult::NoReply;
}

bool LandapConfig::fromTarget(const QString& host) const
{
    if (!m_destDevice)
        return false;
    bool ok = false;
    const quint32 sender = QHostAddress(host).toIPv4Address(&ok);
    if (!ok)
        return false;
    if (sender == QHostAddress(UtilMethod::ipToString(m_destDevice->devIp())).toIPv4Address())
        return true;
    return m_newAddress && sender == *m_newAddress;
}

void LandapConfig::onUdpSocketDidNotSendData(UdpSocket* sock, long tag, const SocketError& error)
{
    // A replaced socket or an older request may still report failures, which must not count
    // against the current one.
    if (sock != m_socket.get() || tag != m_requestTag)
        return;
    // Sent to several interfaces, the request has failed only when it failed on all of them.
    if (++m_sendFailures != m_sends)
        return;
    m_retCode = LandapResult::NoReply;
    finish(m_opCode, LandapResult::NoReply, error);
}

bool LandapConfig::onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long, const QString& host,
                                             quint16)
{
    if (sock != m_socket.get())
        return false;
    // Only a LANDAP reply of the requested op from the recorder itself ends the exchange: any
    // other host of the LAN could otherwise answer "password accepted".
    if (!LandapMessage::isMessage(data) || LandapMessage::readOp(data) != m_opCode || !fromTarget(host))
        return false;
    m_rxBuffer.append(data);
    m_retCode = retCodeFromBuffer();
    // A normal reply carries this code too, with an empty text, so receivers tell success by the
    // return code and not by the error.
    const SocketError done{SocketError::kReceiveTimeout, QString()};
    // An accepted verify is not reported; the change takes over and brings the result. Any other
    // code falls through and is reported under the verify's op. The pending op is cleared first,
    // so the change's own reply cannot start another change.
    if (m_combineOpCode == LandapOpChangeUser) {
        m_combineOpCode = 0;
        if (m_retCode == LandapResult::Success) {
            sendPendingChange();
            return true;
        }
    }
    finish(m_opCode, m_retCode, done);
    return true;
}

void LandapConfig::sendPendingChange()
{
    const QStringList texts = m_tempBuffer;
    // A new socket gives the change a full time-out of its own: with 6000 ms and a verify answered
    // after 2 s, the change may still wait until 8 s after the first open(). The target stays, as
    // open() gets no device.
    close();
    open();
    changeUser(texts.value(0), texts.value(1), texts.value(2), texts.value(3));
}

void LandapConfig::onUdpSocketDidNotReceiveData(UdpSocket* sock, long, const SocketError& error)
{
    if (sock != m_socket.get())
        return;
    m_retCode = retCodeFromBuffer();
    // A verify that got no answer takes its pending change with it, so the caller hears only of
    // the verify.
    m_combineOpCode = 0;
    finish(m_opCode, m_retCode, error);
}

void LandapConfig::onUdpSocketDidClose(UdpSocket* sock)
{
    // The late close of a replaced socket must not wipe what the current one has received.
    if (sock == m_socket.get())
        m_rxBuffer.clear();
}
