// The Internet check on the loopback interface: any answer of the host, by address or by name,
// is the Internet; no answer is none.
#include "steps/InternetCheck.h"
#include "steps/SearchCamSettings.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// Answers one request on 127.0.0.1 from a thread of its own (the check blocks the test's thread).
class OneAnswer {
public:
    explicit OneAnswer(QByteArray answer)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len), 0);
        EXPECT_EQ(::listen(m_fd, 1), 0);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        m_thread = std::thread([this, answer] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            QByteArray request;
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, n);
            }
            ::send(c, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~OneAnswer()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        ::close(m_fd);
    }
    quint16 port = 0;

private:
    int m_fd = -1;
    std::thread m_thread;
};
} // namespace

TEST(InternetCheck, AnyAnswerOfTheHostIsTheInternet)
{
    struct Case {
        const char* host;
        QByteArray answer;
        bool available;
    };
    const Case cases[] = {
        {"127.0.0.1", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", true},
        {"localhost", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", true},
        {" localhost ", "HTTP/1.1 301 Moved\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n", true},
        {"localhost", "not an answer\r\n\r\n", false},
        {"no such/host", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
        {"", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        OneAnswer server(c.answer);
        Settings::setOverride(kInternetCheckHost, QString::fromLatin1(c.host));
        Settings::setOverride(kInternetCheckPort, int(server.port));
        EXPECT_EQ(InternetCheck::isInternetAvail(), c.available) << c.host;
    }
    Settings::clearOverrides();
}
