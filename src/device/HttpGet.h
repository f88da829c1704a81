#pragma once
// The single HTTP(S) transport of the configuration client: one request at a time, either a GET
// to a recorder (pre-emptive Basic authorization, the recorder's certificate pinned on first
// use) or a form POST to the cloud portal (certificate validated normally). A reply of any HTTP
// status is delivered as a finished body (httpDidFinish); only transport failures are errors
// (httpDidError). close() is silent: no signal follows for the cancelled request.
//
// The client that creates the transport hears both signals through direct connections: the
// body a finish carries is the transport's own buffer, valid only until the next request
// starts, and a receiver may start that next request from inside its slot.
//
// Every request has one deadline from its start (bytes that trickle in do not extend it) and a
// reply may hold at most kMaxReplyBytes; beyond either the request fails and its connection is
// closed at once, nothing more of it read.

#include "device/HttpError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

class HttpGet : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // Far above the largest real reply (a camera list, a time-zone list: a few kB).
    static constexpr qsizetype kMaxReplyBytes = 8 * 1024 * 1024;
    // How far the loader reads ahead of the transport.
    static constexpr qsizetype kReadAheadBytes = 256 * 1024;

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // GET with a time-out. A non-empty user name adds "Authorization: Basic ..." of
    // "user:password" (an absent password counts as empty); otherwise no such header. peer names
    // the recorder whose certificate is pinned (its MAC); empty pins by the URL's host.
    virtual void get(const QString& url, const std::optional<QString>& user, const std::optional<QString>& passWord,
                     const QString& peer = {});
    // Form POST; "Cookie" only when the cookie text is not empty. The body is sent as it stands.
    virtual void postMyzarvo(const QString& url, const QString& cookie, const QString& content);
    // Cancels the request in flight, silently.
    virtual void close();

    bool isBusy() const;

    // The transport a client works through: the given one (tests) or a new one, owned by the
    // client (its signals are the client's to connect).
    static HttpGet* adopt(QObject* client, std::unique_ptr<HttpGet> transport);

    // A client's refusal of the command it was asked to start, handed to report as an invalid
    // request on the next turn of the event loop (the start returns first, as with a sent
    // request), unless another command has started by then (`currentSerial` moved on from its
    // value now).
    static void refuseLater(QObject* client, const quint64& currentSerial, const QString& why,
                            std::function<void(const HttpError&)> report);
    // Drops kept-alive connections (after a recorder reset, its certificate changes).
    void clearConnections();

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    const QByteArray& rxBuffer() const { return m_rxBuffer; }
    const std::optional<QString>& userName() const { return m_userName; }

    // SSL errors about the certificate a recorder presented (self-signed, for an address, expired,
    // not yet valid: a recorder's clock may be unset). All of them are ignored, but only while
    // the certificate is the one pinned for the recorder; errors without a certificate are not.
    static bool isRecorderCertificateError(QSslError::SslError error);

signals:
    // The reply arrived completely, whatever its HTTP status. datas is the transport's buffer.
    void httpDidFinish(const QByteArray& datas);
    // The request failed.
    void httpDidError(const HttpError& error);

protected:
    // For transports that answer without a network (tests): deliver the outcome of a request.
    void deliverFinished(const QByteArray& body);
    void deliverError(const HttpError& error);
    QByteArray& buffer() { return m_rxBuffer; }

private:
    enum class Mode { Get, Post };
    void send(QNetworkRequest& request, Mode mode, const QByteArray* body);
    void onReadyRead();
    void onSslErrors(const QList<QSslError>& errors);
    void onEncrypted();
    void onFinished();
    void onDeadline();
    // Ends the request in flight at once (its finished signal follows within this call).
    void abortWith(bool& reason);
    // Closes every connection of the manager of that mode.
    void dropConnections(Mode mode);
    QNetworkAccessManager* manager(Mode mode);

    std::optional<QString> m_userName;
    // Recorders and the portal never share a kept-alive connection: a recorder connection is
    // trusted by its pin, a portal connection by validation.
    QNetworkAccessManager* m_recorderManager = nullptr;
    QNetworkAccessManager* m_portalManager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_rxBuffer;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    Mode m_mode = Mode::Get;
    QString m_peer;
    bool m_pinMismatch = false;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    QTimer* m_deadline = nullptr;
};
