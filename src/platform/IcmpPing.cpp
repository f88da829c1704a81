/*
 * Sends one ICMP echo request and waits for its answer on the event loop without blocking. Each
 * ping is an object that owns its socket, a read notifier and a one-shot timer; reply, socket
 * error and time-out all end in the same finishing step, which lets only the first of them
 * through. The object is a child of the caller's context and schedules its own deletion when it
 * reports. Addresses are kept in host order and turned to network order only for sending.
 */
#include "platform/IcmpPing.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kPayloadSize = 16;
constexpr char kPayloadMark[] = "hvq-setup-ping";

// The Internet checksum: 16-bit big-endian words are added, an odd last byte counting as a high
// byte, and the complement is returned.
std::uint16_t checksum(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += std::uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += std::uint32_t(data[size - 1] << 8);
    // Carries are added back in until none is left: 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

// Shared by all requests so that pings running together can tell their replies apart; after 65535
// it wraps to 0.
std::uint16_t nextSequence()
{
    static std::uint16_t sequence = 0;
    return ++sequence;
}

class PingRequest : public QObject {
public:
    PingRequest(QObject* context, IcmpPing::Result result)
        : QObject(context)
        , m_result(std::move(result))
    {
    }

    // When the context is destroyed first, this closes the socket and no result is reported.
    ~PingRequest() override { closeSocket(); }

    void start(const std::optional<std::uint32_t>& address, int timeoutMs)
    {
        if (!address || !openSocket() || !send(*address)) {
            // Reported on a later turn, as every result is.
            QTimer::singleShot(0, this, [this] { finish(false); });
            return;
        }
        m_address = *address;
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readReplies(); });
        // A reply does not stop this timer; should it still fire afterwards, finish ignores it.
        QTimer::singleShot(timeoutMs, this, [this] { finish(false); });
    }

private:
    bool openSocket()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_fd >= 0)
            return true;
        m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        // Remembered because a raw socket's packets need more parsing and filtering on arrival.
        m_raw = m_fd >= 0;
        return m_fd >= 0;
    }

    bool send(std::uint32_t address)
    {
        m_sequence = nextSequence();
        // A ping socket puts its own identifier in; a raw socket sends ours.
        m_identifier = std::uint16_t(::getpid() & 0xFFFF);
        std::uint8_t packet[kHeaderSize + kPayloadSize] = {};
        packet[0] = kEchoRequest;
        packet[4] = std::uint8_t(m_identifier >> 8);
        packet[5] = std::uint8_t(m_identifier);
        packet[6] = std::uint8_t(m_sequence >> 8);
        packet[7] = std::uint8_t(m_sequence);
        // The mark takes 15 bytes with its ending zero, so the 16th payload byte stays zero.
        std::memcpy(packet + kHeaderSize, kPayloadMark, std::min(sizeof kPayloadMark, kPayloadSize));
        // The sum is taken while its own field is still zero, as ICMP requires.
        const std::uint16_t sum = checksum(packet, sizeof packet);
        packet[2] = std::uint8_t(sum >> 8);
        packet[3] = std::uint8_t(sum);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(address);
        const ssize_t sent = ::sendto(m_fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        return sent == ssize_t(sizeof packet);
    }

    void readReplies()
    {
        std::uint8_t buffer[1500];
        // Reads until the socket is empty, since packets that are not our reply may lie ahead of
        // it.
        for (;;) {
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    finish(false); // a reported error (host unreachable ...): no answer will come
                return;
            }
            if (isOurReply(buffer, std::size_t(n), ntohl(from.sin_addr.s_addr))) {
                finish(true);
                return;
            }
        }
    }

    bool isOurReply(const std::uint8_t* data, std::size_t size, std::uint32_t from) const
    {
        if (from != m_address)
            return false;
        if (m_raw) {
            // A raw socket hands over the IP header too, and every ICMP message of the host.
            if (size < 20)
                return false;
            // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes.
            const std::size_t ipHeader = std::size_t(data[0] & 0x0F) * 4;
            if (ipHeader < 20 || size < ipHeader)
                return false;
            data += ipHeader;
            size -= ipHeader;
        }
        if (size < kHeaderSize || data[0] != kEchoReply)
            return false;
        const std::uint16_t sequence = std::uint16_t(data[6] << 8 | data[7]);
        if (sequence != m_sequence)
            return false;
        // Compared only on a raw socket, since a ping socket does not send the identifier kept
        // here.
        if (m_raw && std::uint16_t(data[4] << 8 | data[5]) != m_identifier)
            return false;
        return true;
    }

    void closeSocket()
    {
        if (m_notifier) {
            m_notifier->setEnabled(false);
            delete m_notifier;
            m_notifier = nullptr;
        }
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

    void finish(bool answered)
    {
        if (m_done)
            return;
        m_done = true;
        closeSocket();
        // Out of the context's children first: the result may destroy the context.
        setParent(nullptr);
        deleteLater();
        // Moved to a local so that the call does not depend on this object's members.
        IcmpPing::Result result = std::move(m_result);
        if (result)
            result(answered);
    }

    IcmpPing::Result m_result;
    int m_fd = -1;
    bool m_raw = false;
    bool m_done = false;
    std::uint32_t m_address = 0;
    std::uint16_t m_identifier = 0;
    std::uint16_t m_sequence = 0;
    QSocketNotifier* m_notifier = nullptr;
};
} // namespace

std::optional<std::uint32_t> IcmpPing::parseAddress(const QString& text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t address = 0;
    for (const QString& part : parts) {
        const QString digits = part.trimmed();
        // At most three digits keep the value under 1000, so it cannot overflow. An empty part, as
        // in "1.2.3.", is rejected.
        if (digits.isEmpty() || digits.size() > 3)
            return std::nullopt;
        int value = 0;
        for (QChar c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return std::nullopt;
        address = address << 8 | std::uint32_t(value);
    }
    return address;
}

// Without a context nothing is sent and the result never runs. An unreadable address still gets a
// request object, so that its false arrives on a later turn.
void IcmpPing::ping(const QString& address, QObject* context, Result result, int timeoutMs)
{
    if (!context)
        return;
    auto* request = new PingRequest(context, std::move(result));
    request->start(parseAddress(address), timeoutMs);
}
