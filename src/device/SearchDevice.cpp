#include "device/SearchDevice.h"

#include "device/LandapMessage.h"
#include "device/UtilMethod.h"
#include "platform/NetworkInterfaces.h"

#include <QSet>

#include <algorithm>

namespace {
const QString kLimitedBroadcast = QStringLiteral("255.255.255.255");
}

void SearchDevice::SocketDeleter::operator()(UdpSocket* socket) const
{
    // The socket may be the one whose callback is running: stop it now, free it later.
    socket->disconnect();
    socket->close();
    socket->deleteLater();
}

SearchDevice::SearchDevice() = default;

SearchDevice::~SearchDevice() = default;

void SearchDevice::setFilterName(const QString& name) { m_deviceName = name; }

bool SearchDevice::startSearch()
{
    if (!startSearchWithLocalHost15())
        return false;
    return startSearchWithLocalHost();
}

bool SearchDevice::startSearchWithLocalHost15(const QString& localHost)
{
    return start(m_socket15, true, localHost);
}

bool SearchDevice::startSearchWithLocalHost(const QString& localHost)
{
    m_replyArray->clear();
    return start(m_socket, false, localHost);
}

bool SearchDevice::start(Channel& channel, bool generation15, const QString& localHost)
{
    channel.socket.reset(new UdpSocket);
    channel.socket->connectClient(this);
    channel.sends = 0;
    channel.failures = 0;
    channel.end = m_timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                  : QDeadlineTimer(qint64(m_timeoutMs) * kMaxSearchTimeouts);
    UdpSocket* sock = channel.socket.get();
    // Failures here show up as a failed send or a receive that runs out.
    sock->bindToPort(0, localHost);
    sock->enableBroadcast(true);
    sock->receiveWithTimeout(m_timeoutMs, 0);

    const QByteArray probe = generation15 ? LandapMessage::searchProbe15() : LandapMessage::searchProbe();
    const quint16 port = generation15 ? kLandapPort15 : kLandapPort;
    if (NetworkInterfaces::limitedBroadcastRoutable()) {
        channel.sends = 1;
        return sock->sendData(probe, kLimitedBroadcast, port, m_timeoutMs, 0);
    }
    // No route to 255.255.255.255 (no default route): send it out of every interface by name.
    bool queued = false;
    QSet<QString> done;
    for (const NetworkInterfaces::Ipv4& iface : NetworkInterfaces::ipv4Broadcast()) {
        if (done.contains(iface.name))
            continue;
        done.insert(iface.name);
        ++channel.sends;
        if (sock->sendDataOutOfInterface(probe, kLimitedBroadcast, port, iface.name, m_timeoutMs, 0))
            queued = true;
        else
            ++channel.failures;
    }
    return queued;
}

void SearchDevice::endSearch()
{
    m_socket.socket.reset();
    m_socket15.socket.reset();
}

std::shared_ptr<SearchDevice::ReplyList> SearchDevice::getReplyArray()
{
    m_replyArray = std::make_shared<ReplyList>(filterTheIdenticalNVR(*m_replyArray));
    return m_replyArray;
}

SearchDevice::ReplyList SearchDevice::filterTheIdenticalNVR(const ReplyList& replies)
{
    ReplyList kept;
    QSet<QString> macs;
    for (const TZarvoReply& r : replies) {
        const QString mac = UtilMethod::macToString(r.devMac());
        if (macs.contains(mac))
            continue;
        macs.insert(mac);
        kept.push_back(r);
    }
    return kept;
}

bool SearchDevice::keepReply(ReplyList& replies, const TZarvoReply& record)
{
    const auto mac = record.devMac();
    for (TZarvoReply& kept : replies) {
        // The first reply of a MAC stays: a recorder that answers both probes keeps the
        // generation it answered first (the 1.5 probe goes out first).
        if (std::ranges::equal(kept.devMac(), mac))
            return true;
    }
    if (replies.size() >= kMaxRecorders)
        return false;
    replies.push_back(record);
    return true;
}

bool SearchDevice::modelMatches(const TZarvoReply& record, const QString& filter)
{
    const QByteArray model = TZarvoReply::textBytes(record.devModel());
    for (char c : model)
        if (std::uint8_t(c) >= 0x80)
            return false;
    return QString::fromLatin1(model).contains(filter, Qt::CaseSensitive);
}

SearchDevice::Channel* SearchDevice::channelOf(UdpSocket* sock)
{
    if (sock && sock == m_socket.socket.get())
        return &m_socket;
    if (sock && sock == m_socket15.socket.get())
        return &m_socket15;
    return nullptr;
}

void SearchDevice::report(const SocketError& error)
{
    emit onSearchEnd(this, error);
}

void SearchDevice::onUdpSocketDidNotSendData(UdpSocket* sock, long, const SocketError& error)
{
    Channel* channel = channelOf(sock);
    if (!channel)
        return;
    // With a probe per interface, the search has failed to send only when every probe failed.
    if (++channel->failures == channel->sends)
        report(error);
}

bool SearchDevice::onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long, const QString&, quint16)
{
    Channel* channel = channelOf(sock);
    if (!channel)
        return false;
    const bool generation15 = channel != &m_socket;

    // A declined datagram leaves the current receive waiting, so it needs no receive after it.
    if (!LandapMessage::isMessage(data) || !LandapMessage::holdsRecorderFields(data, generation15))
        return false;
    const TZarvoReply record = LandapMessage::recordFromReply(data, generation15);
    if (!modelMatches(record, m_deviceName) || !keepReply(*m_replyArray, record))
        return false;
    // Accepting ends the current receive: keep listening, within the search's overall end.
    int timeoutMs = m_timeoutMs;
    if (timeoutMs >= 0 && !channel->end.isForever())
        timeoutMs = int(std::clamp<qint64>(channel->end.remainingTime(), 1, timeoutMs));
    sock->receiveWithTimeout(timeoutMs, 0);
    return true;
}

void SearchDevice::onUdpSocketDidNotReceiveData(UdpSocket* sock, long, const SocketError& error)
{
    if (!channelOf(sock))
        return;
    report(error);
}
