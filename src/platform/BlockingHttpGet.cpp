/*
 * Does one HTTP GET over a plain socket and holds the calling thread until the answer is complete,
 * an error comes or the time is up. The request is checked first, so bad input ends before any
 * network use; then get looks up the name if there is one, connects, sends the head and feeds what
 * arrives to AnswerReader. One Deadline is shared by all the network steps, so time spent in one
 * is lost to the next. The socket is non-blocking and the waiting is done in waitFor, or on a
 * condition variable for the look-up.
 */
#include "platform/BlockingHttpGet.h"
#include "platform/MainThreadProbe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Keeps a header name from breaking the head: a colon would end the name early and a CR or LF
// would start a new line. Spaces, other control characters, non-ASCII bytes and an empty name are
// refused too.
bool isToken(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == ':')
            return false;
    }
    return true;
}

// CR and LF would let a value start a header line of its own. An empty value passes; get then
// writes the name and a bare colon.
bool isFieldValue(const QByteArray& value)
{
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

// A space would end the target early in the request line and a line break would end the line
// itself, so the caller has to percent-encode them, as well as non-ASCII bytes. An empty target
// fails on the missing slash.
bool isTarget(const QByteArray& target)
{
    if (!target.startsWith('/'))
        return false;
    for (char c : target) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F)
            return false;
    }
    return true;
}

// A DNS name as it may stand in a URL: labels of letters, digits and hyphens.
bool isHostName(const QString& name)
{
    // 253 characters is the longest a DNS name can be in text form. A trailing dot passes, but an
    // empty label inside the name, as in "a..b", fails below. What passes is plain ASCII, so get
    // loses nothing by converting it to Latin-1.
    if (name.isEmpty() || name.size() > 253 || name.startsWith(u'.') || name.startsWith(u'-'))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return !name.contains(QStringLiteral(".."));
}

BlockingHttpReply failure(BlockingHttpReply::Outcome outcome, const QString& why)
{
    BlockingHttpReply reply;
    reply.outcome = outcome;
    reply.errorText = why;
    return reply;
}

QString timedOutText() { return QStringLiteral("no complete answer within the time limit"); }

// The one deadline of a request.
class Deadline {
public:
    // Clamped to between 1 ms and 24 hours: a zero or negative time-out still gives a short try,
    // and a huge one cannot overflow the clock arithmetic. The steady clock is used so that
    // setting the system time does not move the deadline.
    explicit Deadline(std::chrono::milliseconds timeout)
        : m_at(std::chrono::steady_clock::now()
               + std::clamp<std::chrono::milliseconds>(timeout, std::chrono::milliseconds(1), std::chrono::hours(24)))
    {
    }
    std::chrono::steady_clock::time_point at() const { return m_at; }
    // What is left for a poll, rounded up so that a wait never ends just before the deadline.
    int msLeft() const
    {
        // With 0.4 ms left this gives 1; cutting it to 0 would make poll report a time-out too
        // early. Once the deadline has passed the clamp gives 0, because a negative time-out would
        // make poll wait without end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_at - std::chrono::steady_clock::now()).count();
        return int(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
    }

private:
    std::chrono::steady_clock::time_point m_at;
};

// poll on one descriptor until it is ready, the deadline passes (0) or it fails (-1).
int waitFor(int fd, short events, const Deadline& deadline)
{
    // A signal ends poll early with EINTR; the time left is worked out afresh on each round, so
    // signals do not stretch the wait. A hang-up or error on the socket also counts as ready, and
    // the caller's next call on the descriptor reports it.
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, deadline.msLeft());
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

struct Peer {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Turns an address into what connect takes, or gives nothing when the family is neither IPv4 nor
// IPv6 or the scope leads to no interface.
std::optional<Peer> peerAt(const QHostAddress& host, quint16 port)
{
    Peer peer;
    if (host.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* a = reinterpret_cast<sockaddr_in*>(&peer.address);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        // toIPv4Address gives a number in host byte order, so it is swapped here; the IPv6 bytes
        // below are in network order already and are copied as they are.
        a->sin_addr.s_addr = htonl(host.toIPv4Address());
        peer.length = sizeof(sockaddr_in);
        return peer;
    }
    if (host.protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    auto* a = reinterpret_cast<sockaddr_in6*>(&peer.address);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(port);
    const Q_IPV6ADDR bytes = host.toIPv6Address();
    std::memcpy(a->sin6_addr.s6_addr, bytes.c, sizeof bytes.c);
    const QString scope = host.scopeId();
    // A scope may be an interface number such as "2" or a name such as "eth0". Index 0 means no
    // interface, which is also what if_nametoindex returns for an unknown name.
    if (!scope.isEmpty()) {
        bool number = false;
        unsigned index = scope.toUInt(&number);
        if (!number)
            index = if_nametoindex(scope.toLocal8Bit().constData());
        if (index == 0)
            return std::nullopt;
        a->sin6_scope_id = index;
    }
    peer.length = sizeof(sockaddr_in6);
    return peer;
}

// A name look-up has no time limit of its own: it runs on a thread of its own, and one still
// running at the deadline is left to finish there.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<Peer> peers;
};

enum class Found { Peers, Nothing, TimedOut };

// Nothing covers a failed look-up, one without usable addresses and a thread that could not be
// started. On TimedOut the caller's peers are left as they were.
Found lookUp(const QByteArray& name, quint16 port, const Deadline& deadline, std::vector<Peer>& peers)
{
    // Shared by both sides because either may finish last: after a time-out the caller is gone
    // while the thread still writes here. For the same reason the thread takes copies of name and
    // port, not references.
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, name, port] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            // Without a socket type getaddrinfo can list an address once per type, and connectTo
            // would try it several times.
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_flags = AI_NUMERICSERV;
            addrinfo* list = nullptr;
            std::vector<Peer> found;
            if (getaddrinfo(name.constData(), QByteArray::number(port).constData(), &hints, &list) == 0) {
                for (const addrinfo* a = list; a; a = a->ai_next) {
                    // The length check keeps the copy below inside the Peer's storage.
                    if ((a->ai_family != AF_INET && a->ai_family != AF_INET6) || a->ai_addrlen > sizeof(sockaddr_storage))
                        continue;
                    Peer peer;
                    std::memcpy(&peer.address, a->ai_addr, a->ai_addrlen);
                    peer.length = a->ai_addrlen;
                    found.push_back(peer);
                }
                freeaddrinfo(list);
            }
            // The addresses are gathered without the lock, which is held just to hand them over.
            const std::lock_guard lock(lookup->mutex);
            lookup->peers = std::move(found);
            lookup->done = true;
            lookup->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return Found::Nothing;
    }
    std::unique_lock lock(lookup->mutex);
    // The predicate covers a look-up that was done before the wait began, whose notification
    // nobody heard, and wake-ups without cause.
    if (!lookup->finished.wait_until(lock, deadline.at(), [&] { return lookup->done; }))
        return Found::TimedOut;
    peers = std::move(lookup->peers);
    return peers.empty() ? Found::Nothing : Found::Peers;
}

// Owns one descriptor and closes it on destruction or when reset gives it another, so the early
// returns in get leave none open. Copying is barred because two owners would close the same
// descriptor twice.
class Socket {
public:
    Socket() = default;
    ~Socket() { reset(-1); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Connects to the first peer that takes the connection, in the order given (Answered: connected).
BlockingHttpReply::Outcome connectTo(const std::vector<Peer>& peers, const Deadline& deadline, Socket& socket,
                                     QString& why)
{
    using Outcome = BlockingHttpReply::Outcome;
    // Also the result for an empty list. Two refusals give Refused; a refusal and an unreachable
    // peer, in either order, give Failed, as only the first peer may turn this start value into
    // Refused. The text in why is that of the last peer that failed.
    Outcome outcome = Outcome::Failed;
    for (const Peer& peer : peers) {
        // Non-blocking, so that connect, send and recv return at once and the deadline can be kept
        // by polling. A socket whose connect failed is not used again: reset closes it and each
        // peer gets a new one.
        socket.reset(::socket(peer.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        int error = 0;
        if (socket.fd() < 0) {
            error = errno;
        } else if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&peer.address), peer.length) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // The connection is under way; the socket turns writable when it is made or has
                // failed, and SO_ERROR then tells which, 0 meaning made.
                const int ready = waitFor(socket.fd(), POLLOUT, deadline);
                // The deadline covers all peers together, so the remaining ones are not tried.
                if (ready == 0)
                    return Outcome::TimedOut;
                socklen_t length = sizeof error;
                if (ready < 0 || ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = ready < 0 || errno == 0 ? EIO : errno;
            }
        }
        if (error == 0)
            return Outcome::Answered;
        // Refused only when every peer refused.
        if (error == ECONNREFUSED && (outcome == Outcome::Refused || &peer == &peers.front()))
            outcome = Outcome::Refused;
        else
            outcome = Outcome::Failed;
        why = QString::fromLocal8Bit(std::strerror(error));
    }
    socket.reset(-1);
    return outcome;
}

// Writes the data in as many pieces as the socket takes. timedOut becomes true only when the
// deadline ended the sending; the caller must start it at false to tell that from a lost
// connection.
bool sendAll(int fd, const QByteArray& data, const Deadline& deadline, bool& timedOut)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(fd, next, size_t(left), MSG_NOSIGNAL);
        if (n > 0) {
            next += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The send buffer is full: wait for room and go on from next, so bytes already taken are
        // not sent again.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ready = waitFor(fd, POLLOUT, deadline);
            timedOut = ready == 0;
            if (ready > 0)
                continue;
        }
        return false;
    }
    return true;
}

// Reads an HTTP/1.x answer as its pieces come: interim answers (1xx) are passed over; the body is
// framed by its length, by chunks, or by the end of the connection, and never grows past the cap.
class AnswerReader {
public:
    enum class State { Reading, Done, Failed };

    explicit AnswerReader(qsizetype cap)
        : m_cap(cap)
    {
    }

    // The pieces may be split anywhere: what cannot be used yet stays in m_pending for the next
    // call.
    State feed(const char* data, qsizetype size)
    {
        m_pending.append(data, size);
        return run();
    }

    // The peer closed the connection.
    State end()
    {
        if (m_state != State::Reading)
            return m_state;
        // A body without length or chunks is complete when the connection closes; in the other
        // phases a close means that something is missing.
        if (m_phase == Phase::UntilClose) {
            m_body.append(m_pending);
            m_pending.clear();
            if (m_body.size() > m_cap)
                return fail(QStringLiteral("the answer's body is too large"));
            m_state = State::Done;
            return m_state;
        }
        if (m_phase == Phase::Head)
            return fail(QStringLiteral("the connection closed before an answer came"));
        return fail(QStringLiteral("the connection closed before the answer was complete"));
    }

    int status() const { return m_status; }
    // Moves the body out, so it is to be called once, after Done.
    QByteArray takeBody() { return std::move(m_body); }
    const QString& errorText() const { return m_error; }

private:
    // Head leads to Length, to UntilClose, or to the round of ChunkSize, ChunkData and ChunkEnd,
    // which a chunk of size 0 leaves for Trailer. An interim answer stays in Head.
    enum class Phase { Head, Length, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer };
    // These two limit what may wait in m_pending for a line end or the end of the head, so a peer
    // that never sends one is cut off.
    static constexpr qsizetype kMaxHead = 64 * 1024;
    static constexpr qsizetype kMaxChunkLine = 1024;

    State fail(const QString& why)
    {
        m_state = State::Failed;
        m_error = why;
        return m_state;
    }

    // One line ending in LF (the CR before it left out) from the front of the bytes waiting, or
    // nothing while it is not complete.
    std::optional<QByteArray> takeLine()
    {
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0)
            return std::nullopt;
        QByteArray line = m_pending.first(end);
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

    bool appendBody(qsizetype size)
    {
        // Compared by subtraction, which cannot overflow since the body is never larger than the
        // cap. The caller makes sure that size bytes are waiting.
        if (size > m_cap - m_body.size())
            return false;
        m_body.append(m_pending.constData(), size);
        m_pending.remove(0, size);
        return true;
    }

    // Moves what is pending of the m_left bytes still owed (a length or a chunk) into the body.
    bool appendOwed()
    {
        // With 100 owed and 30 waiting it takes 30 and leaves 70 owed; with 120 waiting it takes
        // 100 and the other 20 stay for the next phase. The minimum is taken in 64 bits because a
        // chunk may claim more than qsizetype holds.
        const qsizetype take = qsizetype(std::min<quint64>(m_left, quint64(m_pending.size())));
        if (!appendBody(take))
            return false;
        m_left -= quint64(take);
        return true;
    }

    // Goes from phase to phase until the answer is done, has failed or needs more bytes. A chunked
    // body "4 CRLF Wiki CRLF 0 CRLF CRLF" passes as size 4, four bytes of data, the empty rest of
    // that line, size 0, and the blank line that ends the trailer.
    State run()
    {
        while (m_state == State::Reading) {
            switch (m_phase) {
            case Phase::Head: {
                // Compares just as many bytes as are there, so a first piece of "HT" waits for
                // more while "SSH" fails at once, without waiting for a blank line that may not
                // come.
                if (!m_pending.startsWith(QByteArrayView("HTTP/").first(std::min<qsizetype>(5, m_pending.size()))))
                    return fail(QStringLiteral("the answer is not HTTP"));
                const qsizetype end = headEnd();
                if (end < 0)
                    return m_pending.size() > kMaxHead ? fail(QStringLiteral("the answer's head is too long")) : m_state;
                const QByteArray head = m_pending.first(end);
                m_pending.remove(0, end);
                // readHead picks the next phase, or leaves it at Head after an interim answer; the
                // loop then goes on with the bytes behind this head.
                readHead(head);
                break;
            }
            case Phase::Length:
                if (!appendOwed())
                    return fail(QStringLiteral("the answer's body is too large"));
                if (m_left > 0)
                    return m_state;
                m_state = State::Done;
                break;
            case Phase::UntilClose:
                if (!appendBody(m_pending.size()))
                    return fail(QStringLiteral("the answer's body is too large"));
                return m_state;
            case Phase::ChunkSize: {
                const std::optional<QByteArray> line = takeLine();
                if (!line)
                    return m_pending.size() > kMaxChunkLine ? fail(QStringLiteral("the answer's chunk line is too long"))
                                                            : m_state;
                const std::optional<quint64> size = chunkSize(*line);
                if (!size)
                    return fail(QStringLiteral("the answer's chunk size is not a number"));
                m_left = *size;
                m_phase = *size == 0 ? Phase::Trailer : Phase::ChunkData;
                break;
            }
            case Phase::ChunkData: {
                if (!appendOwed())
                    return fail(QStringLiteral("the answer's body is too large"));
                if (m_left > 0)
                    return m_state;
                m_phase = Phase::ChunkEnd;
                break;
            }
            case Phase::ChunkEnd: {
                const std::optional<QByteArray> line = takeLine();
                // Just a line end may follow the chunk's data, so more than one byte without LF is
                // an error already; a single byte may be the CR.
                if (!line)
                    return m_pending.size() > 1 ? fail(QStringLiteral("the answer's chunk is longer than it said")) : m_state;
                if (!line->isEmpty())
                    return fail(QStringLiteral("the answer's chunk is longer than it said"));
                m_phase = Phase::ChunkSize;
                break;
            }
            case Phase::Trailer: {
                const std::optional<QByteArray> line = takeLine();
                if (!line)
                    return m_pending.size() > kMaxHead ? fail(QStringLiteral("the answer's trailer is too long")) : m_state;
                // Trailer fields are dropped; the blank line ends the answer.
                if (line->isEmpty())
                    m_state = State::Done;
                break;
            }
            }
        }
        return m_state;
    }

    // Where the head waiting ends (after its blank line), or -1 while it is not complete.
    qsizetype headEnd() const
    {
        // Looks for a line feed followed directly by another or by CR LF, so bare LF line ends
        // work too. In "A CRLF CRLF" the first LF is at 2, from becomes 3, the next LF is at 4
        // with the CR at 3, and 5 is returned. An empty first line does not count as the end.
        for (qsizetype from = 0;;) {
            const qsizetype lf = m_pending.indexOf('\n', from);
            if (lf < 0)
                return -1;
            if (from > 0 && (lf == from || (lf == from + 1 && m_pending.at(from) == '\r')))
                return lf + 1;
            from = lf + 1;
        }
    }

    static std::optional<quint64> number(QByteArrayView text, int base)
    {
        // Sixteen hexadecimal digits just fill 64 bits and sixteen decimal ones stay well below
        // that, so the value cannot overflow. Signs and spaces are refused as non-digits.
        if (text.isEmpty() || text.size() > 16)
            return std::nullopt;
        quint64 value = 0;
        for (char c : text) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return std::nullopt;
            value = value * quint64(base) + quint64(digit);
        }
        return value;
    }

    static std::optional<quint64> chunkSize(const QByteArray& line)
    {
        // What follows a semicolon is a chunk extension and is ignored: "1A;x=1" gives 26.
        const qsizetype extension = line.indexOf(';');
        return number(QByteArrayView(line).first(extension < 0 ? line.size() : extension).trimmed(), 16);
    }

    // Takes the status and works out how the body is framed. Errors are not returned: fail puts
    // them in m_state, where run sees them.
    void readHead(const QByteArray& head)
    {
        QList<QByteArray> lines = head.split('\n');
        for (QByteArray& line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        // "HTTP/1.x NNN" and the reason, if any.
        const QByteArray& statusLine = lines.front();
        // In "HTTP/1.1 200 OK" the spaces are at 8 and 12 with the digits at 9 to 11; a line that
        // stops after the digits has 12 characters and passes too.
        if (statusLine.size() < 12 || !statusLine.startsWith("HTTP/1.") || statusLine.at(8) != ' '
            || (statusLine.size() > 12 && statusLine.at(12) != ' ')) {
            fail(QStringLiteral("the answer's status line is not HTTP"));
            return;
        }
        const std::optional<quint64> status = number(QByteArrayView(statusLine).sliced(9, 3), 10);
        if (!status || *status < 100) {
            fail(QStringLiteral("the answer's status line is not HTTP"));
            return;
        }
        // Local to this head, so a length or coding in an interim answer does not carry over to
        // the real one.
        std::optional<quint64> length;
        QList<QByteArray> codings;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Skips lines without a name, among them the empty ones the split leaves at the end.
            if (colon <= 0)
                continue;
            const QByteArray name = lines[i].first(colon).trimmed().toLower();
            const QByteArray value = lines[i].sliced(colon + 1).trimmed();
            if (name == "content-length") {
                const std::optional<quint64> n = number(value, 10);
                // A repeated length is accepted if it says the same; with two that differ the end
                // of the body would be in doubt.
                if (!n || (length && *length != *n)) {
                    fail(QStringLiteral("the answer's length is not a number"));
                    return;
                }
                length = n;
            } else if (name == "transfer-encoding") {
                // Codings may stand in one field or be spread over several; both ways end in one
                // list.
                for (const QByteArray& coding : value.split(','))
                    if (!coding.trimmed().isEmpty())
                        codings << coding.trimmed().toLower();
            }
        }
        if (*status < 200)
            return; // an interim answer: the real one follows
        m_status = int(*status);
        // These answers have no body, whatever their headers say.
        if (m_status == 204 || m_status == 304) {
            m_state = State::Done;
        } else if (!codings.isEmpty()) {
            // Only chunks are read; any other coding was not asked for.
            codings.removeAll("identity");
            // A length sent along with chunks is ignored, and "gzip, chunked" is refused. After
            // fail the phase set below has no effect, as run stops on the state.
            if (codings != QList<QByteArray>{"chunked"})
                fail(QStringLiteral("the answer's transfer coding is not supported"));
            m_phase = Phase::ChunkSize;
        } else if (length) {
            // Refused on the announced length, before any of the body is taken in.
            if (*length > quint64(m_cap))
                fail(QStringLiteral("the answer's body is too large"));
            m_left = *length;
            m_phase = Phase::Length;
            if (m_left == 0)
                m_state = State::Done;
        } else {
            m_phase = Phase::UntilClose;
        }
    }

    const qsizetype m_cap;
    State m_state = State::Reading;
    Phase m_phase = Phase::Head;
    QByteArray m_pending;
    QByteArray m_body;
    quint64 m_left = 0;
    int m_status = 0;
    QString m_error;
};

} // namespace

// Gives the value of the header, not its name. The Base64 text has no line breaks, so it passes
// isFieldValue.
QByteArray BlockingHttpGet::basicAuthorization(const QString& user, const QString& password)
{
    return "Basic " + (user + u':' + password).toUtf8().toBase64();
}

BlockingHttpReply BlockingHttpGet::get(const Request& request)
{
    using Outcome = BlockingHttpReply::Outcome;
    // A name, if given, is used and the address ignored; otherwise the address must be set.
    const bool byName = !request.hostName.isEmpty();
    if (byName ? !isHostName(request.hostName) : request.host.isNull())
        return failure(Outcome::NotSent, QStringLiteral("no peer address"));
    if (!isTarget(request.target))
        return failure(Outcome::NotSent, QStringLiteral("the request target is not a plain path"));
    for (const auto& header : request.headers)
        if (!isToken(header.first) || !isFieldValue(header.second))
            return failure(Outcome::NotSent, QStringLiteral("a header cannot be sent as it stands"));
    std::vector<Peer> peers;
    QByteArray hostField;
    if (byName) {
        hostField = request.hostName.toLatin1();
    } else {
        const std::optional<Peer> peer = peerAt(request.host, request.port);
        if (!peer)
            return failure(Outcome::NotSent, QStringLiteral("the peer cannot be addressed"));
        peers.push_back(*peer);
        QHostAddress plain = request.host;
        plain.setScopeId({}); // a scope means nothing to the peer
        hostField = plain.toString().toLatin1();
        if (plain.protocol() == QAbstractSocket::IPv6Protocol)
            hostField = '[' + hostField + ']';
    }
    // Port 80 is the default for http and is left out; for 8080 the field ends in ":8080".
    if (request.port != 80)
        hostField += ':' + QByteArray::number(request.port);

    // The caller waits for the answer on purpose: not a stall.
    const MainThreadProbe::Exempt exempt;
    const Deadline deadline(request.timeout);
    if (byName) {
        switch (lookUp(request.hostName.toLatin1(), request.port, deadline, peers)) {
        case Found::Peers: break;
        case Found::Nothing: return failure(Outcome::Failed, QStringLiteral("the peer's name is not known"));
        case Found::TimedOut: return failure(Outcome::TimedOut, timedOutText());
        }
    }
    Socket socket;
    QString why;
    const Outcome connected = connectTo(peers, deadline, socket, why);
    if (connected == Outcome::TimedOut)
        return failure(Outcome::TimedOut, timedOutText());
    if (connected != Outcome::Answered)
        return failure(connected, why);

    // The request line, Host, "Connection: close" and the caller's headers, nothing else.
    QByteArray head = "GET " + request.target + " HTTP/1.1\r\nHost: " + hostField + "\r\nConnection: close\r\n";
    for (const auto& header : request.headers)
        head += header.first + (header.second.isEmpty() ? QByteArray(":") : ": " + header.second) + "\r\n";
    head += "\r\n";
    bool timedOut = false;
    if (!sendAll(socket.fd(), head, deadline, timedOut))
        return timedOut ? failure(Outcome::TimedOut, timedOutText())
                        : failure(Outcome::Failed, QStringLiteral("the request could not be sent"));

    // A negative cap counts as 0, and then a single body byte makes the answer fail.
    AnswerReader reader(qMax<qsizetype>(0, request.maxBodyBytes));
    char buffer[16 * 1024];
    for (;;) {
        const int ready = waitFor(socket.fd(), POLLIN, deadline);
        if (ready == 0)
            return failure(Outcome::TimedOut, timedOutText());
        if (ready < 0)
            return failure(Outcome::Failed, QStringLiteral("the connection was lost"));
        const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        // Poll can report data that recv then does not find; the loop waits again within the same
        // deadline.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0)
            return failure(Outcome::Failed, QStringLiteral("the connection was lost"));
        // recv gives 0 when the peer has closed its side, which may complete the answer or cut it
        // short; end decides which.
        const AnswerReader::State state = n == 0 ? reader.end() : reader.feed(buffer, qsizetype(n));
        if (state == AnswerReader::State::Failed)
            return failure(Outcome::Failed, reader.errorText());
        // Returns as soon as the answer is complete, without waiting for the peer to close. A
        // status such as 404 counts as Answered too, so the caller has to look at it.
        if (state == AnswerReader::State::Done) {
            BlockingHttpReply reply;
            reply.outcome = Outcome::Answered;
            reply.status = reader.status();
            reply.body = reader.takeBody();
            return reply;
        }
    }
}
