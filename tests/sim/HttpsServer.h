#pragma once
// A small HTTP/1.1 server over TLS for the simulated peers (recorders, cloud portal): one
// listening socket, keep-alive connections, Content-Length bodies, one request at a time per
// connection. The handler answers each request; a reply may be delayed or dropped (hang-up).

#include "SimHttp.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <functional>

class QSslServer;
class QSslSocket;

// No signals of its own (and no Q_OBJECT, so the test programs that see this header need
// nothing generated for it).
class SimHttpsServer : public QObject {
public:
    using Handler = std::function<SimHttpResponse(const SimHttpRequest&)>;

    explicit SimHttpsServer(Handler handler, QObject* parent = nullptr);
    ~SimHttpsServer() override;

    // Certificate and key for connections accepted from now on.
    void setIdentity(const QSslCertificate& certificate, const QSslKey& key);
    bool listen(const QHostAddress& address, quint16 port, QString* error);
    // Closes every open connection (clients then connect and shake hands again).
    void dropConnections();

private:
    void accept();
    void serve(QSslSocket* socket);
    void answer(QSslSocket* socket, const SimHttpResponse& response, bool close);

    Handler m_handler;
    int m_connections = 0;
    QSslServer* m_server = nullptr;
    QList<QPointer<QSslSocket>> m_sockets;
};
