#pragma once
// A small plain-HTTP server for one simulated camera: one listening socket on port 80 of the
// camera's address, one request per connection (GET, no body), the connection closed after the
// answer. An answer may be delayed, or never come while the connection stays open.

#include "SimHttp.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <functional>

class QTcpServer;
class QTcpSocket;

class CameraHttpServer : public QObject {
public:
    using Handler = std::function<SimHttpResponse(const SimHttpRequest&)>;

    CameraHttpServer(Handler handler, QObject* parent = nullptr);
    ~CameraHttpServer() override;

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    // Stops listening and drops every open connection (new connections are refused).
    void close();
    bool isListening() const;

private:
    void accept();
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const SimHttpResponse& response);

    Handler m_handler;
    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_sockets;
};
