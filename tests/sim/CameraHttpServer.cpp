/*
 * Takes each connection from accept through serve to answer: bytes are gathered until the request
 * head is complete, the handler turns the head into a response, and the reply ends the connection.
 * The unfinished head and the answered mark are kept as properties of the socket, so they vanish
 * with it.
 */
#include "CameraHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
const char* const kBuffer = "cameraRequestBuffer";
} // namespace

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
    // Sockets delete themselves after a disconnect, so an entry may already be null.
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
    // One signal may stand for several waiting connections.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The socket starts as a child of the listening server; reparented, it is not destroyed
        // with that server before close() can abort it.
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
            answer(socket, SimHttpResponse::page(400));
            return;
        }
        socket->setProperty(kBuffer, buffer);
        return;
    }
    // Marked before the handler runs, so bytes that arrive during a delay cannot start a second
    // answer.
    socket->setProperty("cameraAnswered", true);
    socket->setProperty(kBuffer, QVariant());

    const std::optional<SimHttpRequest> request = SimHttpRequest::fromHead(buffer.left(end));
    if (!request) {
        answer(socket, SimHttpResponse::page(400));
        return;
    }
    const SimHttpResponse response = m_handler(*request);
    if (response.never)
        return; // the connection stays open until the client gives up
    if (response.delayMs > 0) {
        // The client may leave during the delay; the guarded pointer is then null and nothing is
        // written.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delayMs, this, [this, guarded, response] {
            if (guarded)
                answer(guarded, response);
        });
        return;
    }
    answer(socket, response);
}

void CameraHttpServer::answer(QTcpSocket* socket, const SimHttpResponse& response)
{
    const QByteArray text = response.head() + "Connection: close\r\n\r\n" + response.body;
    socket->write(text);
    // Closes only after the written bytes have been sent.
    socket->disconnectFromHost();
}
