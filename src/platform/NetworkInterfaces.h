#pragma once
// The computer's IPv4 interfaces that LANDAP broadcasts go out of: up, running, broadcast-capable
// and not the loopback, from QNetworkInterface (raw getifaddrs reports wrong broadcast addresses
// for addresses added without "brd" and lists interfaces that are down).

#include <QList>
#include <QString>

class NetworkInterfaces {
public:
    struct Ipv4 {
        QString name;      // interface name, e.g. "eth0"
        QString address;   // dotted decimal
        QString broadcast; // dotted decimal
    };

    // One entry per IPv4 address with a broadcast address, in the system's order.
    static QList<Ipv4> ipv4Broadcast();

    // Whether the routing table has a way to 255.255.255.255. A computer cabled straight to a
    // recorder often has no default route; then the limited broadcast has to be sent out of each
    // interface by name. Asks the kernel (a connected UDP socket); sends nothing.
    static bool limitedBroadcastRoutable();
};
