#pragma once
// A plain-HTTP GET that blocks its thread until the answer is complete, without running an event
// loop (a socket of its own, waited on with poll): name look-up, connecting, sending and reading
// all run against one deadline. For the calls that are synchronous by design (a camera's user
// list, a camera's password page, a snapshot fetched on a worker thread, the Internet check):
// their callers rely on the result being there when the call returns, and nothing else may run
// in between.
//
// The peer is an IPv4 or IPv6 address, or a host name looked up within the same deadline; no
// proxy, no redirect followed, plain http only. Every HTTP status is an answer; only the
// transport fails. Nothing of the request (headers may hold credentials) is ever logged or put
// into an error text.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>

struct BlockingHttpReply {
    enum class Outcome {
        Answered, // a complete HTTP answer came (any status)
        NotSent,  // the request was refused before anything was sent (bad peer, target or header)
        Refused,  // the peer refused the connection
        TimedOut, // the deadline passed before the answer was complete
        Failed,   // anything else: no route, connection lost, not HTTP, answer too large
    };

    Outcome outcome = Outcome::Failed;
    int status = 0;    // the HTTP status when answered
    QByteArray body;   // the body when answered (de-chunked)
    QString errorText; // why it failed; never holds a header or a body

    bool answered() const { return outcome == Outcome::Answered; }
};

class BlockingHttpGet {
public:
    struct Request {
        QHostAddress host;
        QString hostName; // when not empty, the peer by name (host is then not used)
        quint16 port = 80;
        QByteArray target = "/"; // path and query as sent: "/" first, printable ASCII, no blank
        QList<QPair<QByteArray, QByteArray>> headers; // besides Host and Connection
        std::chrono::milliseconds timeout{30000};     // for the whole exchange
        qsizetype maxBodyBytes = 4 * 1024 * 1024;      // a longer body fails the request
    };

    static BlockingHttpReply get(const Request& request);

    // "Basic " and the Base64 text of the UTF-8 bytes of "user:password".
    static QByteArray basicAuthorization(const QString& user, const QString& password);
};
