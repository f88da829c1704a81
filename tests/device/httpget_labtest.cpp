// A request that fails for size or time gives its connection up at once: a peer of our own on a
// lab address sees the connection closed while the wizard still keeps the transport (and while
// the alert about the failure is up), and has not been able to send its whole reply.
#include "QtPrinters.h"
#include "Waits.h"

#include "Lab.h"
#include "device/HttpGet.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Accepts one connection, reads the request head, writes the reply head and then the body:
// either as fast as the client takes it or one byte per interval without end. It notes when it
// sees the connection closed by the client and how many body bytes it got out until then.
class HoldingPeer {
public:
    HoldingPeer(const QString& address, QByteArray head, qint64 bodyBytes, std::chrono::milliseconds trickle)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
        socklen_t len = sizeof a;
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len), 0);
        EXPECT_EQ(::listen(m_fd, 1), 0);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        url = QStringLiteral("http://%1:%2/config/timezonelist").arg(address).arg(ntohs(a.sin_port));
        m_thread = std::thread([this, head, bodyBytes, trickle] { serve(head, bodyBytes, trickle); });
    }
    ~HoldingPeer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        ::close(m_fd);
    }

    QString url;
    std::atomic<bool> closed{false};
    std::atomic<qint64> sent{0};

private:
    void serve(const QByteArray& head, qint64 bodyBytes, std::chrono::milliseconds trickle)
    {
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0)
            return;
        QByteArray request;
        char buf[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, n);
        }
        ::send(c, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        ::fcntl(c, F_SETFL, ::fcntl(c, F_GETFL) | O_NONBLOCK);
        const QByteArray chunk(trickle.count() > 0 ? 1 : 64 * 1024, 'x');
        Clock::time_point nextByte = Clock::now();
        while (!m_stop && !closed) {
            pollfd p{c, short(POLLIN | POLLRDHUP), 0};
            const bool due = sent < bodyBytes && Clock::now() >= nextByte;
            if (due && trickle.count() == 0)
                p.events |= POLLOUT;
            ::poll(&p, 1, 10);
            if (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLIN)) {
                // Nothing more is expected from the client: readable means closed.
                markClosed();
                break;
            }
            if (!due || (trickle.count() == 0 && !(p.revents & POLLOUT)))
                continue;
            const qint64 n = qint64(::send(c, chunk.constData(), size_t(std::min<qint64>(chunk.size(), bodyBytes - sent)),
                                           MSG_NOSIGNAL));
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                markClosed();
                break;
            }
            if (n > 0)
                sent += n;
            nextByte = Clock::now() + trickle;
        }
        ::close(c);
    }
    void markClosed() { closed = true; }

    int m_fd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

class FailureReceiver : public QObject {
public:
    // Hears the transport's two outcomes.
    void listen(HttpGet& get)
    {
        connect(&get, &HttpGet::httpDidFinish, this, [this](const QByteArray& datas) { onHttpDidFinish(datas); });
        connect(&get, &HttpGet::httpDidError, this, [this](const HttpError& error) { onHttpDidError(error); });
    }
    void onHttpDidFinish(const QByteArray&) { ++finished; }
    void onHttpDidError(const HttpError& error)
    {
        errors.push_back(error);
        if (whenFailed)
            whenFailed();
    }
    std::function<void()> whenFailed;
    int finished = 0;
    std::vector<HttpError> errors;
};
} // namespace

TEST(HttpGetLab, ARequestFailedForSizeOrTimeClosesItsConnectionAtOnce)
{
    constexpr qint64 kHuge = 64LL * 1024 * 1024;
    struct Case {
        const char* name;
        QByteArray head;
        qint64 bodyBytes;
        std::chrono::milliseconds trickle;
        std::chrono::milliseconds timeout;
        HttpError::Kind kind;
    };
    // Failures for size come long before a time-out only a hang reaches.
    constexpr std::chrono::milliseconds kSizeCaseTimeout{kHangMs / 2};
    const Case cases[] = {
        {"past the cap", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kHuge) + "\r\n\r\n", kHuge,
         std::chrono::milliseconds(0), kSizeCaseTimeout, HttpError::Kind::Transport},
        {"past the cap, until close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", kHuge,
         std::chrono::milliseconds(0), kSizeCaseTimeout, HttpError::Kind::Transport},
        {"trickling", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 100000, std::chrono::milliseconds(50),
         std::chrono::milliseconds(800), HttpError::Kind::Timeout},
    };
    for (const Case& c : cases) {
        for (const bool alert : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(alert ? "under an alert" : "event loop free");
            HoldingPeer peer(lab::deviceAddress(0, 9), c.head, c.bodyBytes, c.trickle);
            FailureReceiver receiver;
            HttpGet get;
            receiver.listen(get);
            get.setTimeout(c.timeout);
            // As a page does: the failure is told in a modal alert, which runs an event loop of its
            // own until it is dismissed. The peer must see the close while the alert is up: the
            // alert is dismissed once it has (or when a hang's limit has passed).
            bool closedUnderAlert = false;
            if (alert) {
                receiver.whenFailed = [&] {
                    QMessageBox box;
                    box.setText(QStringLiteral("Check network Failed"));
                    QTimer watch;
                    QObject::connect(&watch, &QTimer::timeout, &box, [&] {
                        if (peer.closed.load()) {
                            closedUnderAlert = true;
                            box.accept();
                        }
                    });
                    watch.start(10);
                    QTimer::singleShot(kHangMs, &box, [&] { box.accept(); });
                    box.exec();
                };
            }
            get.get(peer.url, QStringLiteral("admin"), QStringLiteral("pw"));
            ASSERT_TRUE(waitUntil([&] { return !receiver.errors.empty() || receiver.finished; }));
            ASSERT_EQ(receiver.errors.size(), 1u);
            EXPECT_EQ(receiver.finished, 0);
            EXPECT_EQ(receiver.errors[0].kind, c.kind);
            if (alert)
                EXPECT_TRUE(closedUnderAlert) << "sent " << peer.sent;
            // The transport stays as the wizard keeps it; the peer must see the end all the same
            // (a peer left open would go on sending, or trickling, without end).
            ASSERT_TRUE(waitUntil([&] { return peer.closed.load(); })) << "sent " << peer.sent;
            // Past the cap only what the sockets' buffers hold got out after the failure.
            if (c.trickle.count() == 0) {
                EXPECT_LT(peer.sent, HttpGet::kMaxReplyBytes + 16LL * 1024 * 1024);
            }
        }
    }
}
