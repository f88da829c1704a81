// The blocking HTTP reader (camera user list, camera pages, snapshots, the Internet check)
// against a peer on the loopback interface that answers every request with the input.
//
// Input: byte 0 picks the body limit of the request, the rest is what the peer sends back
// before it closes the connection.
#include "FuzzSupport.h"

#include "platform/BlockingHttpGet.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Accepts connections on 127.0.0.1 for the whole run; each reads a request head, gets the
// current answer and closes after sending it.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            fuzz::fail("no loopback listener");
        port = ntohs(a.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    void setAnswer(const QByteArray& answer)
    {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
    }

    quint16 port = 0;

private:
    void serve()
    {
        for (;;) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                continue;
            QByteArray request;
            char buf[4096];
            while (!request.contains("\r\n\r\n") && request.size() < 65536) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, n);
            }
            QByteArray answer;
            {
                std::lock_guard lock(m_mutex);
                answer = m_answer;
            }
            const char* p = answer.constData();
            qsizetype left = answer.size();
            while (left > 0) {
                const ssize_t n = ::send(c, p, size_t(left), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                p += n;
                left -= n;
            }
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }

    int m_fd = -1;
    std::mutex m_mutex;
    QByteArray m_answer;
};

LoopbackPeer* peer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::makeApplication(argc, argv);
    peer = new LoopbackPeer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t limit = in.byte();
    peer->setAnswer(in.rest());

    BlockingHttpGet::Request request;
    request.host = QHostAddress(QHostAddress::LocalHost);
    request.port = peer->port;
    request.target = "/userlist.cgi";
    request.headers = {{"Authorization", BlockingHttpGet::basicAuthorization(QStringLiteral("admin"), QStringLiteral("pw"))}};
    // The peer always closes at once: the deadline is only a guard against a hang.
    request.timeout = std::chrono::milliseconds(10000);
    switch (limit & 3) {
    case 0: request.maxBodyBytes = 4 * 1024 * 1024; break;
    case 1: request.maxBodyBytes = 256 * 1024; break;
    case 2: request.maxBodyBytes = 1024 * 1024; break;
    case 3: request.maxBodyBytes = limit >> 2; break; // 0-63: a limit the answer easily passes
    }
    const BlockingHttpReply reply = BlockingHttpGet::get(request);
    if (reply.answered() && reply.body.size() > request.maxBodyBytes)
        fuzz::fail("a body above the limit was handed over");
    if (reply.outcome == BlockingHttpReply::Outcome::TimedOut)
        fuzz::fail("the reader waited for a peer that had closed the connection");
    return 0;
}
