// What the transport puts on the wire and what it delivers, against a plain-HTTP server on the
// loopback interface (the certificate handling is covered by the lab tests).
#include "QtPrinters.h"
#include "Waits.h"

#include "device/HttpGet.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Answers every request with one canned response and keeps the raw requests.
class LoopbackServer : public QObject {
public:
    // Port 0 lets the system pick a free port, so servers in tests running side by side cannot
    // collide. The number exists only once listen has run, which is why url() reads it back from
    // the server.
    explicit LoopbackServer(QByteArray response) : m_response(std::move(response))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes connections until nextPendingConnection returns null, so several that arrived
            // together are all served in one turn.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                // deleteLater rather than delete, because the socket is still inside its own
                // signal when this runs.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

    QList<QByteArray> requests;

private:
    // TCP may deliver a request in pieces, so the bytes gather in a buffer per socket and nothing
    // is answered until the head and the whole announced body are there. Returning early just
    // waits for the next readyRead.
    void onData(QTcpSocket* s)
    {
        QByteArray& buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Stays 0 when there is no Content-Length line, so a GET is complete at its blank line.
        qsizetype length = 0;
        // Splitting at '\n' leaves a '\r' on each line, which trimmed() drops before the number is
        // read. The 15 skipped characters are "content-length:" with its colon.
        for (const QByteArray& line : buffer.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With a head ending at offset 200 and the 34-byte
        // form body used below, the request counts as complete at 238 bytes.
        if (buffer.size() < end + 4 + length)
            return;
        requests << buffer.left(end + 4 + length);
        buffer.clear();
        s->write(m_response);
        // disconnectFromHost sends what is still waiting to be written before it closes, so the
        // canned response is not cut off.
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_response;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

class Receiver : public QObject {
public:
    // Hears the transport's two outcomes.
    void listen(HttpGet& get)
    {
        connect(&get, &HttpGet::httpDidFinish, this, [this](const QByteArray& datas) { onHttpDidFinish(datas); });
        connect(&get, &HttpGet::httpDidError, this, [this](const HttpError& error) { onHttpDidError(error); });
    }
    void onHttpDidFinish(const QByteArray& datas) { bodies << datas; }
    void onHttpDidError(const HttpError& error) { errors.push_back(error); }
    // Ends at the first outcome of either kind. Outcomes recorded earlier count too, so a test
    // that reuses a receiver must start the next wait with both lists empty.
    bool waitForOutcome() { return waitUntil([&] { return !bodies.isEmpty() || !errors.empty(); }); }
    QList<QByteArray> bodies;
    std::vector<HttpError> errors;
};

// Header names match without regard to case, and the first match wins. An absent header and an
// empty one both come back as an empty array, so comparing with QByteArray() cannot tell them
// apart.
QByteArray header(const QByteArray& request, const QByteArray& name)
{
    for (const QByteArray& line : request.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

// Content-Length is taken from the body, for example 10 for "status=1\r\n". Anything passed as
// extra must be whole header lines each ended by "\r\n", because the blank line follows it
// directly.
QByteArray response(const char* status, const QByteArray& body, const QByteArray& extra = {})
{
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}
} // namespace

TEST(HttpGet, AuthorizationOnlyWithAUserName)
{
    struct Case {
        std::optional<QString> user;
        std::optional<QString> password;
        QByteArray authorization;
    };
    // The first case pins two things: the credentials are encoded as UTF-8 before Base64, and a
    // colon inside the password goes through unchanged. A missing password is sent as an empty
    // one, "admin:", while an empty user name suppresses the header even though a password is
    // given.
    const Case cases[] = {
        {QStringLiteral("admin"), QStringLiteral("p\u00e4ss:w"), "Basic " + QByteArray("admin:p\xc3\xa4ss:w").toBase64()},
        {QStringLiteral("admin"), std::nullopt, "Basic " + QByteArray("admin:").toBase64()},
        {QString(), QStringLiteral("secret"), {}},
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        LoopbackServer server(response("200 OK", "status=1\r\n"));
        Receiver receiver;
        HttpGet get;
        receiver.listen(get);
        get.get(server.url("/config/myzarvoregstatus"), c.user, c.password);
        ASSERT_TRUE(receiver.waitForOutcome());
        // One request means the credentials went out with the first attempt and not in answer to a
        // challenge.
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(server.requests[0].startsWith("GET /config/myzarvoregstatus HTTP/1.1\r\n"));
        EXPECT_EQ(header(server.requests[0], "Authorization"), c.authorization);
        EXPECT_EQ(header(server.requests[0], "Cookie"), QByteArray());
        EXPECT_EQ(receiver.bodies, QList<QByteArray>{"status=1\r\n"});
    }
}

TEST(HttpGet, FormPostsSendTheCookieOnlyWhenGiven)
{
    // The text is already percent-encoded and must arrive byte for byte: encoding it again would
    // turn %2B into %252B. The closing blank line belongs to the body as well.
    const QByteArray body = "client=wizard&email=a%2Bb%40c&\r\n\r\n";
    // A null cookie must leave the header out, while "myzarvo=" without a value is still a cookie
    // and is sent as it stands.
    for (const QString& cookie : {QString(), QStringLiteral("myzarvo="), QStringLiteral("myzarvo=K1")}) {
        LoopbackServer server(response("200 OK", "success:KEY"));
        Receiver receiver;
        HttpGet get;
        receiver.listen(get);
        get.postMyzarvo(server.url("/account/?signin"), cookie, QString::fromLatin1(body));
        ASSERT_TRUE(receiver.waitForOutcome());
        ASSERT_EQ(server.requests.size(), 1);
        const QByteArray& request = server.requests[0];
        EXPECT_TRUE(request.startsWith("POST /account/?signin HTTP/1.1\r\n"));
        EXPECT_EQ(header(request, "Cookie"), cookie.toLatin1());
        EXPECT_EQ(header(request, "Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(header(request, "Authorization"), QByteArray());
        // Anchoring the body to the blank line before it shows that nothing was put in front of it
        // or added behind it.
        EXPECT_TRUE(request.endsWith("\r\n\r\n" + body));
        EXPECT_EQ(receiver.bodies, QList<QByteArray>{"success:KEY"});
    }
}

TEST(HttpGet, EveryHttpStatusIsAReply)
{
    struct Case {
        QByteArray response;
        QByteArray body;
    };
    // The 401 carries a challenge that could tempt a client into a second try, and the 302 points
    // to another port, so following it would not yield "moved". The empty 200 must still be
    // reported as a finished reply.
    const Case cases[] = {
        {response("401 Unauthorized", "Access Error: 401 -- Unauthorized", "WWW-Authenticate: Basic realm=\"x\"\r\n"),
         "Access Error: 401 -- Unauthorized"},
        {response("404 Not Found", "Access Error: 404 -- Not Found"), "Access Error: 404 -- Not Found"},
        {response("500 Internal Server Error", "500 Internal Error"), "500 Internal Error"},
        {response("302 Found", "moved", "Location: http://127.0.0.1:1/elsewhere\r\n"), "moved"},
        {response("200 OK", ""), ""},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.response);
        Receiver receiver;
        HttpGet get;
        receiver.listen(get);
        get.get(server.url("/config/login"), QStringLiteral("admin"), QStringLiteral("pw"));
        ASSERT_TRUE(receiver.waitForOutcome()) << c.body.constData();
        EXPECT_TRUE(receiver.errors.empty()) << c.body.constData();
        // For the empty reply this expects a list with one empty element, which is not the same as
        // an empty list.
        EXPECT_EQ(receiver.bodies, QList<QByteArray>{c.body});
        // The server lives in this thread, so the event loop has to run for a while or a second
        // request would go unnoticed.
        QTest::qWait(20);
        EXPECT_EQ(server.requests.size(), 1) << c.body.constData(); // no second attempt, no redirect
    }
}

TEST(HttpGet, CloseIsSilentAndTimeoutsAreErrors)
{
    // A server that accepts and never answers.
    QTcpServer silent;
    // No handler takes the connection: the system completes the TCP handshake for a listening
    // socket, so the client connects and then waits in vain.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/config/login").arg(silent.serverPort());
    Receiver receiver;
    HttpGet get;
    receiver.listen(get);
    get.setTimeout(std::chrono::milliseconds(100));
    get.get(url, QStringLiteral("admin"), QStringLiteral("pw"));
    get.close();
    QTest::qWait(300); // past the time-out: nothing comes from the closed request
    EXPECT_TRUE(receiver.bodies.isEmpty());
    EXPECT_TRUE(receiver.errors.empty());

    // The same object is used again after close(), which must therefore leave it fit for a new
    // request.
    get.get(url, QStringLiteral("admin"), QStringLiteral("pw"));
    ASSERT_TRUE(receiver.waitForOutcome());
    ASSERT_EQ(receiver.errors.size(), 1u);
    EXPECT_EQ(receiver.errors[0].kind, HttpError::Kind::Timeout);
    // The error text must not carry the path of the request.
    EXPECT_FALSE(receiver.errors[0].message.contains(QStringLiteral("config/login")));
}

namespace {
// Answers the first request with a head and then the body, either all at once or one byte every
// interval without end (until the client goes).
class StreamingServer : public QObject {
public:
    // With trickleMs at 0 the body follows the head and the connection closes. With a positive
    // value the body is not used, and single bytes follow for as long as the socket lives.
    StreamingServer(QByteArray head, QByteArray body, int trickleMs = 0)
        : m_head(std::move(head))
        , m_body(std::move(body))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this, trickleMs] {
            QTcpSocket* s = m_server.nextPendingConnection();
            if (!s)
                return;
            connect(s, &QTcpSocket::readyRead, this, [this, s, trickleMs] {
                m_request += s->readAll();
                // The head may come in several reads, so they are collected in m_request. Once
                // answered, further input is read and ignored, as a second answer would start a
                // second timer.
                if (m_answered || !m_request.contains("\r\n\r\n"))
                    return;
                m_answered = true;
                s->write(m_head);
                if (trickleMs == 0) {
                    s->write(m_body);
                    s->disconnectFromHost();
                    return;
                }
                // The socket owns the timer, so the trickling stops when the socket is destroyed,
                // at the latest together with the server that owns it.
                auto* timer = new QTimer(s);
                connect(timer, &QTimer::timeout, s, [this, s] {
                    s->write("x");
                    ++trickled;
                });
                timer->start(trickleMs);
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/config/timezonelist").arg(m_server.serverPort()); }

    // Counts bytes handed to the socket, not bytes the client has read.
    int trickled = 0;

private:
    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_body;
    QByteArray m_request;
    bool m_answered = false;
};
} // namespace

TEST(HttpGet, APeerThatTricklesBytesIsCutOffAtTheRequestsTimeout)
{
    // Neither reply can complete: the first promises 100000 bytes and gets about ten, the second
    // ends only when the connection closes, which this peer does not do.
    for (const QByteArray& head : {QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"),
                                   QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")}) {
        // The peer shares this event loop: a busy machine can keep it from trickling before the
        // time-out, and then the exchange shows nothing of trickling and runs again.
        int trickled = 0;
        for (int attempt = 0; attempt < 20 && trickled <= 3; ++attempt) {
            StreamingServer server(head, {}, 40);
            Receiver receiver;
            HttpGet get;
            receiver.listen(get);
            // Bytes come every 40 ms, well inside the 400 ms. A clock restarted by each arriving
            // byte would not run out here, so the test passes only if the limit covers the whole
            // request.
            get.setTimeout(std::chrono::milliseconds(400));
            QElapsedTimer clock;
            clock.start();
            get.get(server.url(), QStringLiteral("admin"), QStringLiteral("pw"));
            // A peer that never ends its reply: only the request's time-out ends it.
            ASSERT_TRUE(receiver.waitForOutcome()) << head.constData();
            // The 10 ms of slack allow for a timer that fires slightly early.
            EXPECT_GE(clock.elapsed(), 390);
            EXPECT_TRUE(receiver.bodies.isEmpty());
            ASSERT_EQ(receiver.errors.size(), 1u);
            EXPECT_EQ(receiver.errors[0].kind, HttpError::Kind::Timeout);
            // Copied out because the server is destroyed at the end of each attempt.
            trickled = server.trickled;
        }
        EXPECT_GT(trickled, 3) << head.constData(); // bytes did come while the clock ran
    }
}

TEST(HttpGet, RepliesAreCappedInSize)
{
    struct Case {
        const char* name;
        QByteArray head;
        // A negative size selects the chunked body built in the loop below.
        qsizetype bodyBytes;
        bool delivered;
    };
    const qsizetype cap = HttpGet::kMaxReplyBytes;
    // The limit is inclusive: exactly cap bytes are delivered and one more is refused. The last
    // two heads announce no length, so there the excess shows only as the bytes arrive.
    const Case cases[] = {
        {"atTheCap", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(cap) + "\r\n\r\n", cap, true},
        {"overByLength", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(cap + 1) + "\r\n\r\n", cap + 1, false},
        {"overUntilClose", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", cap + 1, false},
        {"overChunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", -1, false},
    };
    for (const Case& c : cases) {
        QByteArray body;
        if (c.bodyBytes >= 0) {
            body = QByteArray(c.bodyBytes, 'x');
        } else {
            // Nine chunks of 1048576 bytes, each headed by its size in hex, "100000", make 9437184
            // bytes. The case relies on that being more than kMaxReplyBytes, so raising the cap
            // beyond it means adding chunks.
            const QByteArray chunk(1024 * 1024, 'y');
            for (int i = 0; i < 9; ++i)
                body += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            // The closing zero chunk makes the reply well formed, which leaves its size as the
            // only reason to refuse it.
            body += "0\r\n\r\n";
        }
        StreamingServer server(c.head, body);
        Receiver receiver;
        HttpGet get;
        receiver.listen(get);
        get.setTimeout(std::chrono::milliseconds(kHangMs / 2)); // the outcome is the reply or its size
        get.get(server.url(), QStringLiteral("admin"), QStringLiteral("pw"));
        ASSERT_TRUE(receiver.waitForOutcome()) << c.name;
        if (c.delivered) {
            ASSERT_EQ(receiver.bodies.size(), 1) << c.name;
            EXPECT_EQ(receiver.bodies[0].size(), cap) << c.name;
            continue;
        }
        EXPECT_TRUE(receiver.bodies.isEmpty()) << c.name;
        ASSERT_EQ(receiver.errors.size(), 1u) << c.name;
        // Transport and not Timeout shows that the size ended the request, not the clock.
        EXPECT_EQ(receiver.errors[0].kind, HttpError::Kind::Transport) << c.name;
        EXPECT_TRUE(receiver.errors[0].message.startsWith(u"ReplyTooLarge")) << qPrintable(receiver.errors[0].message);
        // After a refusal the bytes received so far must be dropped and the object free for the
        // next request.
        EXPECT_TRUE(get.rxBuffer().isEmpty()) << c.name;
        EXPECT_FALSE(get.isBusy()) << c.name;
    }
}
