#pragma once
// A small plain-HTTP server for one simulated camera: one listening socket on port 80 of the
// camera's address, one request per connection (GET, no body), the connection closed after the
// answer. An answer may be delayed, or never come while the connection stays open.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct CameraHttpRequest {
    QByteArray method;
    QByteArray target; // as sent: path and query
    QByteArray path;   // before "?"
    QByteArray query;  // after "?", raw
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case

    QByteArray header(const QByteArray& lowerName) const;
    // A query value, percent-decoded ("+" stays "+"); present tells whether the key was there.
    QByteArray queryValue(const QByteArray& name, bool* present = nullptr) const;
};

struct CameraHttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool never = false; // keep the connection open and never answer

    static QByteArray reason(int status);
    // A small HTML page for an error status.
    static CameraHttpResponse page(int status);
};

class CameraHttpServer : public QObject {
public:
    using Handler = std::function<CameraHttpResponse(const CameraHttpRequest&)>;

    CameraHttpServer(Handler handler, QObject* parent = nullptr);
    ~CameraHttpServer() override;

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    // Stops listening and drops every open connection (new connections are refused).
    void close();
    bool isListening() const;

private:
    void accept();
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const CameraHttpResponse& response);

    Handler m_handler;
    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_sockets;
};
