#include "CameraHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
const char* const kBuffer = "cameraRequestBuffer";
} // namespace

QByteArray CameraHttpRequest::header(const QByteArray& lowerName) const
{
    for (const auto& h : headers)
        if (h.first == lowerName)
            return h.second;
    return {};
}

QByteArray CameraHttpRequest::queryValue(const QByteArray& name, bool* present) const
{
    if (present)
        *present = false;
    if (query.isEmpty())
        return {};
    for (const QByteArray& item : query.split('&')) {
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = QByteArray::fromPercentEncoding(eq < 0 ? item : item.left(eq));
        if (key != name)
            continue;
        if (present)
            *present = true;
        return eq < 0 ? QByteArray() : QByteArray::fromPercentEncoding(item.mid(eq + 1));
    }
    return {};
}

QByteArray CameraHttpResponse::reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

CameraHttpResponse CameraHttpResponse::page(int status)
{
    CameraHttpResponse r;
    r.status = status;
    r.contentType = "text/html";
    const QByteArray title = QByteArray::number(status) + ' ' + reason(status);
    r.body = "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1></body></html>\r\n";
    return r;
}

CameraHttpServer::CameraHttpServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

CameraHttpServer::~CameraHttpServer()
{
    close();
}

bool CameraHttpServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    close();
    m_server = new QTcpServer(this);
    if (!m_server->listen(address, port)) {
        *error = QStringLiteral("camera %1:%2: %3").arg(address.toString()).arg(port).arg(m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    return true;
}

void CameraHttpServer::close()
{
    delete m_server;
    m_server = nullptr;
    for (const QPointer<QTcpSocket>& s : std::as_const(m_sockets))
        if (s) {
            s->abort();
            s->deleteLater();
        }
    m_sockets.clear();
}

bool CameraHttpServer::isListening() const
{
    return m_server && m_server->isListening();
}

void CameraHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
    m_sockets.removeAll(nullptr);
}

void CameraHttpServer::serve(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    if (socket->property("cameraAnswered").toBool())
        return; // one request per connection
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxRequestBytes) {
            socket->setProperty("cameraAnswered", true);
            answer(socket, CameraHttpResponse::page(400));
            return;
        }
        socket->setProperty(kBuffer, buffer);
        return;
    }
    socket->setProperty("cameraAnswered", true);
    socket->setProperty(kBuffer, QVariant());

    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> parts = lines.value(0).trimmed().split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        answer(socket, CameraHttpResponse::page(400));
        return;
    }
    CameraHttpRequest request;
    request.method = parts[0];
    request.target = parts[1];
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const CameraHttpResponse response = m_handler(request);
    if (response.never)
        return; // the connection stays open until the client gives up
    if (response.delayMs > 0) {
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delayMs, this, [this, guarded, response] {
            if (guarded)
                answer(guarded, response);
        });
        return;
    }
    answer(socket, response);
}

void CameraHttpServer::answer(QTcpSocket* socket, const CameraHttpResponse& response)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + CameraHttpResponse::reason(response.status)
        + "\r\nContent-Type: " + response.contentType + "\r\nContent-Length: " + QByteArray::number(response.body.size())
        + "\r\nConnection: close\r\n";
    for (const auto& h : response.headers)
        text += h.first + ": " + h.second + "\r\n";
    text += "\r\n" + response.body;
    socket->write(text);
    socket->disconnectFromHost();
}
