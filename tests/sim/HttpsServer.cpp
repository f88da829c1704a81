/*
 * Accepts TLS connections and turns their byte streams into whole requests for one handler,
 * writing each reply back on the same socket. Accepting a socket attaches reading state to it, and
 * from then on arriving bytes drive a loop that cuts off one request at a time, calls the handler
 * and sends, delays or drops the reply. The busy flag in that state stops the loop while a reply
 * is pending or once the connection is closing. Everything runs on Qt signals and timers, so an
 * identity has to be set before clients can complete a handshake.
 */
#include "HttpsServer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace {
// Both limits are inclusive: a body of exactly 1048576 bytes is accepted, one more byte gets a 400
// and the connection closes.
constexpr qsizetype MaxHead = 64 * 1024;
constexpr qsizetype MaxBody = 1024 * 1024;

// Per-connection reading state, kept on the socket.
struct Connection {
    QByteArray buffer;
    bool busy = false; // a reply is on its way (delayed); further requests wait
    int number = 0;    // counted from 1 in the order the connections came
};
const char* const ConnectionProperty = "simHttpConnection";

Connection* connectionOf(QSslSocket* socket)
{
    // Gives null when the property was never set, which the callers check for.
    return static_cast<Connection*>(socket->property(ConnectionProperty).value<void*>());
}
} // namespace

SimHttpsServer::SimHttpsServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QSslServer(this))
{
    // QSslServer queues a socket only after its TLS handshake, and this signal follows the
    // queueing; newConnection can fire earlier, when there is nothing to fetch yet.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &SimHttpsServer::accept);
}

SimHttpsServer::~SimHttpsServer() = default;

void SimHttpsServer::setIdentity(const QSslCertificate& certificate, const QSslKey& key)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    // Clients are not asked for a certificate of their own.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(config);
}

bool SimHttpsServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    if (m_server->listen(address, port))
        return true;
    if (error)
        *error = QStringLiteral("cannot listen on %1:%2: %3").arg(address.toString()).arg(port).arg(m_server->errorString());
    return false;
}

void SimHttpsServer::dropConnections()
{
    const auto sockets = m_sockets;
    m_sockets.clear();
    // Entries can be null here, because sockets delete themselves after disconnecting.
    for (const QPointer<QSslSocket>& socket : sockets) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
}

void SimHttpsServer::accept()
{
    while (m_server->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        m_sockets.removeAll(nullptr);
        m_sockets.append(socket);
        auto* state = new Connection;
        state->number = ++m_connections;
        socket->setProperty(ConnectionProperty, QVariant::fromValue<void*>(state));
        // The property holds a bare pointer, so the state is freed together with its socket.
        connect(socket, &QObject::destroyed, [state] { delete state; });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { serve(socket); });
        // Data that arrived before readyRead was connected would otherwise sit unread until more
        // came.
        serve(socket);
    }
}

void SimHttpsServer::serve(QSslSocket* socket)
{
    Connection* c = connectionOf(socket);
    if (!c)
        return;
    c->buffer.append(socket->readAll());
    while (!c->busy) {
        const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (c->buffer.size() > MaxHead)
                answer(socket, SimHttpResponse::errorPage(400), true);
            return;
        }
        const std::optional<SimHttpRequest> parsed = SimHttpRequest::fromHead(c->buffer.left(headEnd));
        if (!parsed) {
            answer(socket, SimHttpResponse::errorPage(400), true);
            return;
        }
        SimHttpRequest request = *parsed;
        // Bodies are measured by Content-Length alone, so a chunked one could not be told apart
        // from the next request.
        if (request.headers.contains("transfer-encoding")) {
            answer(socket, SimHttpResponse::errorPage(400), true);
            return;
        }
        bool ok = true;
        const QByteArray lengthText = request.header("content-length");
        const qlonglong length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0 || length > MaxBody) {
            answer(socket, SimHttpResponse::errorPage(400), true);
            return;
        }
        // With 100 bytes before the blank line and a length of 20, 124 bytes must be buffered;
        // until then the head is parsed afresh on each arrival.
        if (c->buffer.size() < headEnd + 4 + length)
            return; // the body is still coming
        request.body = c->buffer.mid(headEnd + 4, length);
        // Bytes past this request stay buffered as the start of the next one.
        c->buffer.remove(0, headEnd + 4 + length);

        const bool close = request.header("connection").toLower() == "close" || request.version == "HTTP/1.0";
        request.connection = c->number;
        // The handler runs before any delay, so its state changes take effect at once and only the
        // reply is late.
        const SimHttpResponse response = m_handler(request);
        if (response.hangUp) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (response.delayMs > 0) {
            c->busy = true;
            // The client may disconnect during the delay and the socket be deleted, which the
            // guard turns into null.
            QPointer<QSslSocket> guard(socket);
            QTimer::singleShot(response.delayMs, this, [this, guard, response, close] {
                if (!guard)
                    return;
                if (Connection* conn = connectionOf(guard)) {
                    // Cleared before answering, since a closing answer sets it again. Serving
                    // afterwards picks up requests buffered during the wait, for which no new
                    // readyRead may come.
                    conn->busy = false;
                    answer(guard, response, close);
                    if (!close)
                        serve(guard);
                }
            });
            return;
        }
        answer(socket, response, close);
        if (close)
            return;
    }
}

void SimHttpsServer::answer(QSslSocket* socket, const SimHttpResponse& response, bool close)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray head = response.head() + "Server: hvq-sim\r\n";
    if (close)
        head += "Connection: close\r\n";
    // The blank line is added here, so the response's own head must end after its last header
    // line.
    head += "\r\n";
    socket->write(head + response.body);
    if (close) {
        // Closes only after the pending bytes are written, unlike abort, which would discard the
        // reply.
        socket->disconnectFromHost();
        if (Connection* c = connectionOf(socket))
            c->busy = true; // read nothing more from this connection
    }
}
