/*
 * Resolves a host name through QHostInfo and tries the addresses found until one has a route,
 * which is enough to call the host reachable. An address literal or an empty name needs no lookup,
 * yet its result is queued too, so both paths come to report() from the event loop. report() then
 * calls whichever of the two handlers fits.
 */
#include "platform/Reachability.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
class HostReachability : public Reachability {
public:
    explicit HostReachability(const QString& hostName)
        : m_hostName(hostName)
    {
    }
    ~HostReachability() override
    {
        // Gives up a lookup still under way, whose callback works on this object.
        if (m_lookupId >= 0)
            QHostInfo::abortHostLookup(m_lookupId);
    }

    void startNotifier() override
    {
        // A new start replaces a pending lookup, which then reports nothing.
        if (m_lookupId >= 0)
            QHostInfo::abortHostLookup(m_lookupId);
        const QString host = m_hostName.trimmed();
        const QHostAddress literal(host);
        if (host.isEmpty() || !literal.isNull()) {
            // Nothing to look up: an address is checked at once, no name is unreachable; the
            // result is reported on a later turn, as any other.
            const bool reachable = !literal.isNull() && routeExists(literal);
            QPointer<HostReachability> self(this);
            QMetaObject::invokeMethod(
                this, [self, reachable] { if (self) self->report(reachable); }, Qt::QueuedConnection);
            return;
        }
        m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
            // Cleared before report(), since the handler may call startNotifier() again and a
            // later reset would wipe the new lookup's id.
            m_lookupId = -1;
            // Stays false when the lookup failed or gave no address.
            bool reachable = false;
            if (info.error() == QHostInfo::NoError)
                for (const QHostAddress& address : info.addresses())
                    reachable = reachable || routeExists(address);
            report(reachable);
        });
    }

private:
    QString m_hostName;
    int m_lookupId = -1;
};
} // namespace

Reachability::~Reachability() = default;

std::unique_ptr<Reachability> Reachability::reachabilityWithHostname(const QString& hostName)
{
    return std::make_unique<HostReachability>(hostName);
}

bool Reachability::routeExists(const QHostAddress& address)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_INET;
    bool ok = false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* in = reinterpret_cast<sockaddr_in*>(&storage);
        in->sin_family = AF_INET;
        in->sin_port = htons(80);
        // toIPv4Address gives host byte order, hence htonl; the IPv6 bytes below are already in
        // network order and are copied as they are.
        in->sin_addr.s_addr = htonl(address.toIPv4Address(&ok));
        length = sizeof(sockaddr_in);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(80);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &bytes, sizeof(bytes));
        family = AF_INET6;
        length = sizeof(sockaddr_in6);
        ok = true;
    }
    // An address of neither family leaves ok false and ends here.
    if (!ok || address.isNull())
        return false;
    const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting a datagram socket only fixes its peer, for which the kernel must find a route.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0;
    ::close(fd);
    return connected;
}

void Reachability::report(bool reachable)
{
    const Handler& handler = reachable ? m_reachable : m_unreachable;
    if (handler)
        handler();
}
