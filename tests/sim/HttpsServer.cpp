#include "HttpsServer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace {
constexpr qsizetype MaxHead = 64 * 1024;
constexpr qsizetype MaxBody = 1024 * 1024;

// Per-connection reading state, kept on the socket.
struct Connection {
    QByteArray buffer;
    bool busy = false; // a reply is on its way (delayed); further requests wait
};
const char* const ConnectionProperty = "simHttpConnection";

Connection* connectionOf(QSslSocket* socket)
{
    return static_cast<Connection*>(socket->property(ConnectionProperty).value<void*>());
}
} // namespace

QList<QPair<QByteArray, QByteArray>> SimHttpRequest::queryItems() const
{
    QList<QPair<QByteArray, QByteArray>> items;
    if (query.isEmpty())
        return items;
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        const QByteArray name = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        items.append({QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

QByteArray SimHttpRequest::queryValue(const QByteArray& name, bool* present) const
{
    for (const auto& item : queryItems()) {
        if (item.first == name) {
            if (present)
                *present = true;
            return item.second;
        }
    }
    if (present)
        *present = false;
    return {};
}

QByteArray SimHttpResponse::reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

SimHttpResponse SimHttpResponse::errorPage(int status)
{
    QByteArray title;
    switch (status) {
    case 400: title = "400 Bad Request"; break;
    case 401: title = "Access Error: 401 -- Unauthorized"; break;
    case 404: title = "Access Error: 404 -- Not Found"; break;
    case 500: title = "500 Internal Error"; break;
    default: title = QByteArray::number(status) + ' ' + reason(status); break;
    }
    SimHttpResponse r;
    r.status = status;
    r.contentType = "text/html";
    r.body = "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n<H1>" + title
        + "</H1>\r\nHTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n</BODY></HTML>\r\n";
    if (status == 401)
        r.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"HVQ-540L\"")));
    return r;
}

SimHttpsServer::SimHttpsServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QSslServer(this))
{
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &SimHttpsServer::accept);
}

SimHttpsServer::~SimHttpsServer() = default;

void SimHttpsServer::setIdentity(const QSslCertificate& certificate, const QSslKey& key)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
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
        socket->setProperty(ConnectionProperty, QVariant::fromValue<void*>(state));
        connect(socket, &QObject::destroyed, [state] { delete state; });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { serve(socket); });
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
        const QList<QByteArray> lines = c->buffer.left(headEnd).split('\n');
        SimHttpRequest request;
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        if (start.size() != 3 || !start[2].startsWith("HTTP/1.")) {
            answer(socket, SimHttpResponse::errorPage(400), true);
            return;
        }
        request.method = start[0];
        request.target = start[1];
        const qsizetype q = request.target.indexOf('?');
        request.hasQuery = q >= 0;
        request.path = q < 0 ? request.target : request.target.left(q);
        request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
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
        if (c->buffer.size() < headEnd + 4 + length)
            return; // the body is still coming
        request.body = c->buffer.mid(headEnd + 4, length);
        c->buffer.remove(0, headEnd + 4 + length);

        const bool close = request.header("connection").toLower() == "close" || start[2] == "HTTP/1.0";
        const SimHttpResponse response = m_handler(request);
        if (response.hangUp) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (response.delayMs > 0) {
            c->busy = true;
            QPointer<QSslSocket> guard(socket);
            QTimer::singleShot(response.delayMs, this, [this, guard, response, close] {
                if (!guard)
                    return;
                if (Connection* conn = connectionOf(guard)) {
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
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + SimHttpResponse::reason(response.status)
        + "\r\nServer: hvq-sim\r\nContent-Type: " + response.contentType
        + "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    if (close)
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head + response.body);
    if (close) {
        socket->disconnectFromHost();
        if (Connection* c = connectionOf(socket))
            c->busy = true; // read nothing more from this connection
    }
}
