#pragma once
// One ICMP echo request to an IPv4 address, answered once on the event loop: true when an echo
// reply came back within the time-out, false when the text is no address, the request could
// not be sent or nothing came back in time.
//
// The address text must be four decimal numbers 0-255 joined by "." (leading zeros and white
// space around a number allowed, all read as decimal): a typed address is never handed to a name
// resolver. The request goes out over an ICMP datagram socket ("ping" socket), or a raw socket
// when the system refuses the first (net.ipv4.ping_group_range).

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class IcmpPing {
public:
    using Result = std::function<void(bool answered)>;
    static constexpr int kDefaultTimeoutMs = 1000;

    // Sends the request and returns at once; result runs later on the event loop, exactly once,
    // unless context is destroyed first (then never).
    static void ping(const QString& address, QObject* context, Result result, int timeoutMs = kDefaultTimeoutMs);

    // The address in host order, or nothing when the text is not four decimal octets.
    static std::optional<std::uint32_t> parseAddress(const QString& text);
};
