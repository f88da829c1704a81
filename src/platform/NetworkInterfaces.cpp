#include "platform/NetworkInterfaces.h"

#include <QNetworkInterface>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

QList<NetworkInterfaces::Ipv4> NetworkInterfaces::ipv4Broadcast()
{
    QList<Ipv4> result;
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        // The masked flags are compared with the whole mask, since a non-zero test would accept an
        // interface that is up but not running.
        if ((flags & wanted) != wanted || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().isNull())
                continue;
            const QString broadcast = entry.broadcast().toString();
            if (broadcast == QLatin1String("127.0.0.1"))
                continue;
            result.append({iface.name(), entry.ip().toString(), broadcast});
        }
    }
    return result;
}

bool NetworkInterfaces::limitedBroadcastRoutable()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true; // cannot tell: let the ordinary send try
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Only the two "unreachable" errors count as having no route; after other failures the
    // ordinary send is still tried.
    return rc == 0 || (err != ENETUNREACH && err != EHOSTUNREACH);
}
