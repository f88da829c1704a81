#pragma once
// The HTTP(S) transport of one recorder or portal request (HttpRequest): one exchange at a time,
// either a GET to a recorder (pre-emptive Basic authorization, the recorder's certificate pinned
// on first use) or a form POST to the cloud portal (certificate validated normally). A reply of
// any HTTP status is delivered as a finished body (httpDidFinish); only transport failures are
// errors (httpDidError). close() is silent: no signal follows for the cancelled exchange.
//
// Each request owns its transport, and with it its connection manager: nobody else's request
// shares or closes its connections while it runs. The exchanges of one chain (a disk's two bays,
// the format polls) go one after another over the same kept-alive connection. A transport whose
// work ended well hands its idle recorder connection on to the next transport that asks the
// same recorder (release()); close() closes its connections.
//
// The outcome is told on a later turn of the event loop than the reply's own signals, outside
// them: a receiver may start the next exchange, close the transport or run a modal alert from
// its slot.
//
// Every exchange has one deadline from its start (bytes that trickle in do not extend it) and a
// reply may hold at most kMaxReplyBytes; beyond either the exchange fails and its connection is
// closed before the failure is told, nothing more of it read: also while the receiver then runs
// a modal alert, whose event loop would hold back a deferred delete until it ends.

#include "device/HttpError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <chrono>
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
    // Cancels the exchange in flight, silently, and closes the transport's connections now.
    // Never called from inside the transport's own signals' slots but httpDidFinish and
    // httpDidError.
    virtual void close();

    // The transport's work ended well: its idle connection to the recorder is kept for the next
    // transport that asks the same recorder; anything else closes as with close().
    void release();
    // Closes the idle connections kept for a recorder (after a factory reset its certificate
    // changes).
    static void forgetConnections(const QString& peer);

    // An exchange in flight or an outcome not told yet.
    bool isBusy() const;

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    const QByteArray& rxBuffer() const { return m_rxBuffer; }
    const std::optional<QString>& userName() const { return m_userName; }

    // SSL errors about the certificate a recorder presented (self-signed, for an address, expired,
    // not yet valid: a recorder's clock may be unset). All of them are ignored, but only while
    // the certificate is the one pinned for the recorder; errors without a certificate are not.
    static bool isRecorderCertificateError(QSslError::SslError error);

signals:
    // The reply arrived completely, whatever its HTTP status.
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
    // Ends the exchange in flight at once (its finished signal follows within this call).
    void abortWith(bool& reason);
    // Cancels the exchange in flight and drops an outcome not told yet.
    void abandon();
    // Tells the outcome onFinished kept, outside the reply's signals: the reply goes first, and
    // after a failure for size or time the connection with it.
    void report();
    // Deletes the connection managers, and with them every connection they hold (their thread
    // closes them before the call returns). Never from inside a reply's signals.
    void dropConnections();
    QNetworkAccessManager* manager(Mode mode);

    std::optional<QString> m_userName;
    // Recorders and the portal never share a kept-alive connection: a recorder connection is
    // trusted by its pin, a portal connection by validation.
    QNetworkAccessManager* m_recorderManager = nullptr;
    QNetworkAccessManager* m_portalManager = nullptr;
    QPointer<QNetworkReply> m_reply;
    // The reply that finished, kept until its outcome is told.
    QPointer<QNetworkReply> m_finishedReply;
    struct Outcome {
        std::optional<HttpError> error; // none: the body in m_rxBuffer is the answer
        bool dropConnection = false;
    };
    std::optional<Outcome> m_outcome;
    QByteArray m_rxBuffer;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    Mode m_mode = Mode::Get;
    QString m_peer;
    bool m_pinMismatch = false;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    QTimer* m_deadline = nullptr;
};
