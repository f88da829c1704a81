/*
 * Runs an IPv4 UDP socket on the Qt event loop, with one queue of sends and one of receives. Only
 * the front of each queue is active: its time-out runs, and a socket notifier tells when the
 * descriptor is ready for it. When it ends, it is removed, the next one is started, and only then
 * is the outcome signalled. The socket is created by the first call that needs it and, once
 * closed, is not opened again. Sends to host names hold their place in the queue while the name is
 * resolved.
 */
#include "platform/UdpSocket.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <deque>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Above the largest UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
constexpr int kMaxDatagram = 65536;

SocketError makeError(int code, const QString& message)
{
    SocketError e;
    e.code = code;
    e.message = message;
    return e;
}

// A failure reported by the system. Always kSocketFailure, whatever errno says, so that no
// real failure is ever mistaken for the end of an exchange (code 5) or a send time-out (code 4).
SocketError systemError(int err)
{
    return makeError(SocketError::kSocketFailure, QString::fromLocal8Bit(std::strerror(err)));
}

SocketError closedError()
{
    return makeError(SocketError::kClosed, QStringLiteral("Socket is closed"));
}

bool retryLater(int err)
{
    // These errors do not end an operation: it stays at the front of its queue and the notifier
    // brings it round again.
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

// Strict dotted-decimal IPv4 text to an address in network order.
bool parseIPv4(const QString& text, in_addr* out)
{
    const QByteArray latin = text.toLatin1();
    return !text.isEmpty() && inet_pton(AF_INET, latin.constData(), out) == 1;
}

} // namespace

// A send waiting in m_sends. Its time-out counts from the moment it reaches the front, not from
// when it was queued, and includes any wait for the host lookup from then on. A negative time-out
// means no limit.
struct SendOp {
    QByteArray data;
    in_addr address{};
    quint16 port = 0;
    unsigned interfaceIndex = 0; // 0: wherever the routing table says
    int timeoutMs = -1;
    long tag = 0;
    bool resolved = false;       // the address is known (or its lookup failed)
    QDeadlineTimer deadline;     // set when the operation becomes current
    int lookupId = -1;
    QString lookupError;         // set when the host text could not be resolved
};

// A receive waiting in m_receives. Callers choose the tag and may repeat it, so the serial is what
// tells one receive from another.
struct ReceiveOp {
    int timeoutMs = -1;
    long tag = 0;
    quint64 serial = 0;
};

// State and event handling behind UdpSocket. The timers belong to the fronts of the queues, so
// whatever removes a front must call startCurrentReceive() or startCurrentSend() next. The
// notifiers exist only while m_fd is open.
class UdpSocketPrivate {
public:
    explicit UdpSocketPrivate(UdpSocket* owner) : q(owner)
    {
        m_receiveTimer.setSingleShot(true);
        m_sendTimer.setSingleShot(true);
        // Coarse timers may fire a little early; a time-out never does.
        m_receiveTimer.setTimerType(Qt::PreciseTimer);
        m_sendTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_receiveTimer, &QTimer::timeout, q, [this] { onReceiveTimeout(); });
        QObject::connect(&m_sendTimer, &QTimer::timeout, q, [this] { onSendTimeout(); });
    }

    ~UdpSocketPrivate() { releaseSocket(); }

    bool ensureSocket(SocketError* error);
    void releaseSocket();

    void startCurrentReceive();
    void updateReadNotifier();
    void onReadable();
    void onReceiveTimeout();
    void finishCurrentReceive(const SocketError& error);

    bool queueSend(const QByteArray& data, const QString& host, quint16 port, unsigned interfaceIndex,
                   int timeoutMs, long tag);
    void startCurrentSend();
    void updateWriteNotifier();
    void onWritable();
    void onSendTimeout();
    void onLookedUp(const QHostInfo& info);

    UdpSocket* q;
    // -1 until ensureSocket() creates the descriptor, and again after releaseSocket().
    int m_fd = -1;
    bool m_closed = false;
    bool m_delivering = false; // inside the data signal: read nothing more until it returns
    bool m_accepted = false;   // a slot of the data signal took the datagram
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    QTimer m_receiveTimer;
    QTimer m_sendTimer;
    std::deque<ReceiveOp> m_receives;
    std::deque<SendOp> m_sends;
    quint64 m_nextSerial = 1;
    // Kept between reads so that the 64 KiB are not allocated for each datagram.
    QByteArray m_buffer;
};

// Creates the socket on first use and does nothing when it is already there. Fails for good once
// closed; error may be null.
bool UdpSocketPrivate::ensureSocket(SocketError* error)
{
    if (m_closed) {
        if (error)
            *error = closedError();
        return false;
    }
    if (m_fd >= 0)
        return true;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    // Both notifiers start disabled. An idle UDP socket is nearly always writable, so an enabled
    // write notifier with nothing to send would keep waking the event loop.
    m_readNotifier->setEnabled(false);
    QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, q, [this] { onReadable(); });
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, q, [this] { onWritable(); });
    return true;
}

void UdpSocketPrivate::releaseSocket()
{
    // The notifiers go before the descriptor they watch.
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// ---- receiving -------------------------------------------------------------------------------

void UdpSocketPrivate::updateReadNotifier()
{
    // With no receive waiting, datagrams stay in the kernel's buffer, where a later receive finds
    // them.
    if (m_readNotifier)
        m_readNotifier->setEnabled(!m_closed && !m_delivering && !m_receives.empty());
}

void UdpSocketPrivate::startCurrentReceive()
{
    // The clock starts when a receive becomes current. Of two receives of 1000 ms queued together,
    // the second may thus end 2000 ms after the call.
    m_receiveTimer.stop();
    if (!m_receives.empty() && m_receives.front().timeoutMs >= 0)
        m_receiveTimer.start(m_receives.front().timeoutMs);
    updateReadNotifier();
}

void UdpSocketPrivate::onReadable()
{
    if (m_closed || m_delivering || m_receives.empty() || m_fd < 0) {
        updateReadNotifier();
        return;
    }
    if (m_buffer.size() != kMaxDatagram)
        m_buffer.resize(kMaxDatagram);
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(m_fd, m_buffer.data(), size_t(m_buffer.size()), 0, reinterpret_cast<sockaddr*>(&from),
                                 &fromLength);
    if (n < 0) {
        const int err = errno;
        if (!retryLater(err))
            finishCurrentReceive(systemError(err));
        return;
    }

    // An empty datagram gives n = 0, which is no error here: it is delivered as empty data.
    const QByteArray data(m_buffer.constData(), qsizetype(n));
    char hostText[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, hostText, sizeof hostText);
    const QString host = QString::fromLatin1(hostText);
    const quint16 port = ntohs(from.sin_port);
    // A copy, because slots of the signal below may change the queue.
    const ReceiveOp current = m_receives.front();

    // A slot may delete the socket, and this object with it. After the signal no member may be
    // touched until the guard has been checked.
    QPointer<UdpSocket> alive(q);
    m_delivering = true;
    m_accepted = false;
    updateReadNotifier();
    emit q->onUdpSocketDidReceiveData(q, data, current.tag, host, port);
    if (!alive)
        return;
    m_delivering = false;
    const bool accepted = m_accepted;
    // A slot may also have closed the socket, which has already emptied the queues.
    if (m_closed)
        return;
    // The receive may have ended meanwhile (its time-out fired inside a nested event loop of
    // the callback); an answer then belongs to nothing.
    if (accepted && !m_receives.empty() && m_receives.front().serial == current.serial) {
        // An accepted datagram ends the receive. One that was not accepted leaves it current with
        // its timer still running, so with a time-out of 1000 ms and a stray datagram after 400
        // ms, 600 ms remain for the right one.
        m_receives.pop_front();
        startCurrentReceive();
    } else {
        updateReadNotifier();
    }
}

void UdpSocketPrivate::onReceiveTimeout()
{
    finishCurrentReceive(makeError(SocketError::kReceiveTimeout, QStringLiteral("Receive operation timed out")));
}

void UdpSocketPrivate::finishCurrentReceive(const SocketError& error)
{
    if (m_closed || m_receives.empty())
        return;
    // Taken before the pop that destroys the entry. The signal comes last because its slots may
    // queue new receives, close the socket or delete it.
    const long tag = m_receives.front().tag;
    m_receives.pop_front();
    startCurrentReceive();
    emit q->onUdpSocketDidNotReceiveData(q, tag, error);
}

// ---- sending ---------------------------------------------------------------------------------

bool UdpSocketPrivate::queueSend(const QByteArray& data, const QString& host, quint16 port, unsigned interfaceIndex,
                                 int timeoutMs, long tag)
{
    // A refusal here is told by the return value alone; no signal follows for the tag.
    if (m_closed || host.isEmpty() || port == 0 || !ensureSocket(nullptr))
        return false;
    SendOp op;
    op.data = data;
    op.port = port;
    op.interfaceIndex = interfaceIndex;
    op.timeoutMs = timeoutMs;
    op.tag = tag;
    if (parseIPv4(host, &op.address)) {
        op.resolved = true;
    } else {
        // A host name: resolved in the background; the send waits for it in its place.
        op.lookupId = QHostInfo::lookupHost(host, q, [this](const QHostInfo& info) { onLookedUp(info); });
    }
    m_sends.push_back(std::move(op));
    // Started only when the queue was empty. Otherwise the front send is under way, and starting
    // it again would renew its time-out.
    if (m_sends.size() == 1)
        startCurrentSend();
    return true;
}

void UdpSocketPrivate::onLookedUp(const QHostInfo& info)
{
    // The lookup may belong to a send further back in the queue, or to one that has timed out and
    // gone, in which case nothing matches.
    for (SendOp& op : m_sends) {
        if (op.lookupId != info.lookupId() || op.resolved)
            continue;
        op.resolved = true;
        bool found = false;
        // The socket is AF_INET, so the first address that converts to IPv4 is taken and others
        // are passed over.
        for (const QHostAddress& a : info.addresses()) {
            bool ok = false;
            const quint32 v4 = a.toIPv4Address(&ok);
            if (ok) {
                op.address.s_addr = htonl(v4);
                found = true;
                break;
            }
        }
        // The failure is only noted. onWritable() reports it when the send has reached the front,
        // which keeps the outcomes in queue order.
        if (!found)
            op.lookupError = info.error() != QHostInfo::NoError ? info.errorString()
                                                                : QStringLiteral("No IPv4 address for host");
        break;
    }
    updateWriteNotifier();
}

void UdpSocketPrivate::updateWriteNotifier()
{
    // A front send still being resolved keeps the notifier off and holds back the sends behind it,
    // so the order of the calls is kept.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_closed && !m_sends.empty() && m_sends.front().resolved);
}

void UdpSocketPrivate::startCurrentSend()
{
    m_sendTimer.stop();
    if (!m_sends.empty()) {
        SendOp& op = m_sends.front();
        // The timer ends a send while the event loop waits. The deadline covers a loop that was
        // held up and handles the write notifier before the overdue timer.
        op.deadline = op.timeoutMs >= 0 ? QDeadlineTimer(op.timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
        if (op.timeoutMs >= 0)
            m_sendTimer.start(op.timeoutMs);
    }
    updateWriteNotifier();
}

void UdpSocketPrivate::onWritable()
{
    if (m_closed || m_sends.empty() || !m_sends.front().resolved || m_fd < 0) {
        updateWriteNotifier();
        return;
    }
    SendOp& op = m_sends.front();
    if (op.deadline.hasExpired()) {
        // The event loop came round too late: the send did not complete within its time.
        onSendTimeout();
        return;
    }
    SocketError error;
    // The name could not be resolved: the send fails without touching the socket.
    if (!op.lookupError.isEmpty()) {
        error = makeError(SocketError::kSocketFailure, op.lookupError);
    } else {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(op.port);
        to.sin_addr = op.address;
        // iovec wants a non-const pointer, but sendmsg only reads the bytes, so the shared
        // QByteArray need not detach.
        iovec iov{const_cast<char*>(op.data.constData()), size_t(op.data.size())};
        msghdr msg{};
        msg.msg_name = &to;
        msg.msg_namelen = sizeof to;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        // Out of a named interface: the packet-info control message picks the device for this
        // datagram alone, so it leaves from this very socket and port and replies come back here.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        // With index 0 no control message is attached and the routing table decides.
        if (op.interfaceIndex != 0) {
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            cmsghdr* c = CMSG_FIRSTHDR(&msg);
            c->cmsg_level = IPPROTO_IP;
            c->cmsg_type = IP_PKTINFO;
            c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
            in_pktinfo info{};
            info.ipi_ifindex = int(op.interfaceIndex);
            std::memcpy(CMSG_DATA(c), &info, sizeof info);
        }
        if (::sendmsg(m_fd, &msg, MSG_NOSIGNAL) < 0) {
            const int err = errno;
            if (retryLater(err))
                return; // the notifier stays on and tries again when the socket can take it
            error = systemError(err);
        }
    }

    // op refers into the queue and dangles after pop_front(), so the tag is copied out first.
    const long tag = op.tag;
    m_sends.pop_front();
    // The next send is set going before the signal, so a slot that queues another finds the queue
    // in order. Nothing here touches a member after the signal.
    startCurrentSend();
    if (error.code == SocketError::kNone)
        emit q->onUdpSocketDidSendData(q, tag);
    else
        emit q->onUdpSocketDidNotSendData(q, tag, error);
}

void UdpSocketPrivate::onSendTimeout()
{
    if (m_closed || m_sends.empty())
        return;
    // This also ends a send still waiting for its lookup; an answer that comes later finds no
    // entry for it.
    const long tag = m_sends.front().tag;
    m_sends.pop_front();
    startCurrentSend();
    emit q->onUdpSocketDidNotSendData(q, tag, makeError(SocketError::kSendTimeout, QStringLiteral("Send operation timed out")));
}

// ---- UdpSocket -------------------------------------------------------------------------------

UdpSocket::UdpSocket() : d(std::make_unique<UdpSocketPrivate>(this)) {}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::bindToPort(quint16 port, const QString& localHost, SocketError* error)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Port 0 lets the system pick a free port, which localPort() then tells.
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Checked before ensureSocket(), so a bad address does not create a socket. An empty one binds
    // to all local addresses.
    if (!localHost.isEmpty() && !parseIPv4(localHost, &local.sin_addr)) {
        if (error)
            *error = makeError(SocketError::kBadParameter, QStringLiteral("Not an IPv4 address: ") + localHost);
        return false;
    }
    if (!d->ensureSocket(error))
        return false;
    if (::bind(d->m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    return true;
}

bool UdpSocket::enableBroadcast(bool on, SocketError* error)
{
    // Creates the socket if need be, so this may be called before or after bindToPort().
    if (!d->ensureSocket(error))
        return false;
    const int value = on ? 1 : 0;
    if (::setsockopt(d->m_fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    return true;
}

quint16 UdpSocket::localPort() const
{
    // No descriptor yet, or none any more after close(). An open socket also gives 0 until it is
    // bound, by bindToPort() or by the system at its first send.
    if (d->m_fd < 0)
        return 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(d->m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool UdpSocket::sendData(const QByteArray& data, const QString& host, quint16 port, int timeoutMs, long tag)
{
    return d->queueSend(data, host, port, 0, timeoutMs, tag);
}

bool UdpSocket::sendDataOutOfInterface(const QByteArray& data, const QString& host, quint16 port,
                                       const QString& interfaceName, int timeoutMs, long tag)
{
    // if_nametoindex gives 0 for an unknown name. That is refused here, as queueSend() would take
    // 0 to mean any interface.
    const unsigned index = interfaceName.isEmpty() ? 0 : if_nametoindex(interfaceName.toLocal8Bit().constData());
    if (index == 0)
        return false;
    return d->queueSend(data, host, port, index, timeoutMs, tag);
}

void UdpSocket::receiveWithTimeout(int timeoutMs, long tag)
{
    SocketError error;
    if (!d->ensureSocket(&error)) {
        // Nothing can be received: the receive ends at once, on a later turn of the event loop.
        QTimer::singleShot(0, this, [this, tag, error] { emit onUdpSocketDidNotReceiveData(this, tag, error); });
        return;
    }
    d->m_receives.push_back({timeoutMs, tag, d->m_nextSerial++});
    // Only the first in the queue is started; later ones wait until those before them have ended.
    if (d->m_receives.size() == 1)
        d->startCurrentReceive();
}

void UdpSocket::acceptDatagram()
{
    // Counts only while the data signal is being delivered. A slot must therefore call it before
    // it returns; a queued call made later has no effect.
    if (d->m_delivering)
        d->m_accepted = true;
}

void UdpSocket::close()
{
    if (d->m_closed)
        return;
    // Set before the queues are cleared, so that handlers still to run return early. Waiting sends
    // and receives are dropped with no signal of their own.
    d->m_closed = true;
    d->m_receives.clear();
    d->m_sends.clear();
    d->m_receiveTimer.stop();
    d->m_sendTimer.stop();
    d->releaseSocket();
    // Reported on a later turn of the event loop, so the caller's code after close() runs first.
    // If the socket is destroyed before that, the signal is not sent.
    QTimer::singleShot(0, this, [this] { emit onUdpSocketDidClose(this); });
}

bool UdpSocket::isClosed() const
{
    return d->m_closed;
}
