#pragma once
// A scripted HTTP peer on 127.0.0.1 for the tests of the blocking HTTP client and its users.

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Accepts one connection on 127.0.0.1, reads the request head, writes the answer pieces (with a
// pause before each but the first) and then closes, or holds the connection until stopped.
class ScriptedServer {
public:
    ScriptedServer(QList<QByteArray> pieces, std::chrono::milliseconds pause = std::chrono::milliseconds(0), bool hold = false)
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
        m_thread = std::thread([this, pieces, pause, hold] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            while (!m_request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                m_request.append(buf, n);
            }
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(pause);
                ::send(c, pieces[i].constData(), size_t(pieces[i].size()), MSG_NOSIGNAL);
            }
            while (hold && !m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(c);
        });
    }
    ~ScriptedServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR); // wakes an accept() that never got a connection
        m_thread.join();
        ::close(m_fd);
    }
    // What the client sent (valid once the call has returned and the server has read it).
    QByteArray request()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        m_thread = std::thread([] {});
        return m_request;
    }

    quint16 port = 0;

private:
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    QByteArray m_request;
};
