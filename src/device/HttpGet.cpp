#include "device/HttpGet.h"

#include "device/CertificatePinStore.h"
#include "device/HttpSettings.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <utility>
#include <vector>

namespace {
// The kept-alive connections of recorder exchanges that ended well, with the manager that holds
// them, for the next exchange with the same recorder: the disk page asks back to back, and a
// connection (and its handshake) per query would be a storm. A manager belongs to one transport
// at a time: taken, it is that transport's alone; a transport that fails or is cancelled deletes
// it, and with it its connections. The idle ones are closed as the application ends, while its
// network back-ends are still there.
class IdleConnections {
public:
    static IdleConnections& instance()
    {
        static IdleConnections pool;
        return pool;
    }
    QNetworkAccessManager* take(const QString& peer)
    {
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if (it->peer != peer || !it->manager)
                continue;
            QNetworkAccessManager* manager = it->manager.data();
            m_idle.erase(it);
            return manager;
        }
        return nullptr;
    }
    void giveBack(const QString& peer, QNetworkAccessManager* manager)
    {
        std::erase_if(m_idle, [](const Idle& idle) { return idle.manager.isNull(); });
        if (peer.isEmpty() || !QCoreApplication::instance() || m_idle.size() >= kMaxIdle) {
            delete manager;
            return;
        }
        manager->setParent(QCoreApplication::instance());
        m_idle.push_back({peer, manager});
        static const bool closedAtExit = [] {
            qAddPostRoutine([] { instance().forgetAll(); });
            return true;
        }();
        Q_UNUSED(closedAtExit);
    }
    void forgetAll()
    {
        for (Idle& idle : m_idle)
            delete idle.manager.data();
        m_idle.clear();
    }
    void forget(const QString& peer)
    {
        for (Idle& idle : m_idle)
            if (idle.peer == peer)
                delete idle.manager.data();
        std::erase_if(m_idle, [](const Idle& idle) { return idle.manager.isNull(); });
    }

private:
    static constexpr std::size_t kMaxIdle = 4;
    struct Idle {
        QString peer;
        QPointer<QNetworkAccessManager> manager;
    };
    std::vector<Idle> m_idle;
};
} // namespace

HttpGet::HttpGet(QObject* parent)
    : QObject(parent)
    , m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    m_deadline->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(m_deadline, &QTimer::timeout, this, &HttpGet::onDeadline);
}

HttpGet::~HttpGet() { close(); }

QNetworkAccessManager* HttpGet::manager(Mode mode)
{
    QNetworkAccessManager*& manager = mode == Mode::Get ? m_recorderManager : m_portalManager;
    if (!manager && mode == Mode::Get) {
        manager = IdleConnections::instance().take(m_peer);
        if (manager)
            manager->setParent(this);
    }
    if (!manager) {
        manager = new QNetworkAccessManager(this);
        manager->setAutoDeleteReplies(false);
        // The recorder sits on the local network, reached by its address: a proxy of the
        // user's settings could not reach it, and asking for one blocks the main thread while the
        // system's proxy configuration is read. The portal's requests keep the user's proxy.
        if (mode == Mode::Get)
            manager->setProxy(QNetworkProxy::NoProxy);
    }
    return manager;
}

bool HttpGet::isBusy() const { return !m_reply.isNull() || m_outcome.has_value(); }

bool HttpGet::isRecorderCertificateError(QSslError::SslError error)
{
    switch (error) {
    case QSslError::NoError:
    case QSslError::NoPeerCertificate:
    case QSslError::NoSslSupport:
    case QSslError::UnspecifiedError:
        return false;
    default:
        return true;
    }
}

namespace {
void prepare(QNetworkRequest& request, std::chrono::milliseconds timeout)
{
    // Redirects are not followed (they would carry the Authorization header elsewhere); cookies
    // and credentials are only what the caller gives.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(int(timeout.count()));
}

QString errorText(QNetworkReply::NetworkError code, const QUrl& url)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(name ? name : "UnknownNetworkError"), url.host());
}

// Errors that come with an HTTP status: the reply itself is the answer.
bool isHttpLevel(QNetworkReply::NetworkError code)
{
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError)
        || code == QNetworkReply::ProtocolInvalidOperationError;
}
} // namespace

void HttpGet::get(const QString& url, const std::optional<QString>& user, const std::optional<QString>& passWord,
                  const QString& peer)
{
    abandon();
    m_userName = user;
    const QUrl target(url, QUrl::StrictMode);
    QNetworkRequest request(target);
    prepare(request, m_timeout);
    if (user && !user->isEmpty()) {
        const QByteArray pair = (*user + u':' + passWord.value_or(QString())).toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    m_peer = peer.isEmpty() ? QStringLiteral("host:") + target.host() : peer;
    send(request, Mode::Get, nullptr);
}

void HttpGet::postMyzarvo(const QString& url, const QString& cookie, const QString& content)
{
    abandon();
    QNetworkRequest request(QUrl(url, QUrl::StrictMode));
    prepare(request, m_timeout);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie.toUtf8());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString extraCa = Settings::string(kPortalExtraCaFile);
    if (!extraCa.isEmpty())
        tls.addCaCertificates(extraCa);
    request.setSslConfiguration(tls);
    const QByteArray body = content.toUtf8();
    m_peer.clear();
    send(request, Mode::Post, &body);
}

void HttpGet::send(QNetworkRequest& request, Mode mode, const QByteArray* body)
{
    m_mode = mode;
    m_pinMismatch = false;
    m_tooLarge = false;
    m_timedOut = false;
    m_rxBuffer.clear();
    QNetworkReply* reply = mode == Mode::Get ? manager(mode)->get(request) : manager(mode)->post(request, *body);
    // The loader reads no further ahead than this: a reply that goes past the size cap is not
    // taken in beyond it while its abort is on its way.
    reply->setReadBufferSize(kReadAheadBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &HttpGet::onReadyRead);
    connect(reply, &QNetworkReply::sslErrors, this, &HttpGet::onSslErrors);
    connect(reply, &QNetworkReply::encrypted, this, &HttpGet::onEncrypted);
    connect(reply, &QNetworkReply::finished, this, &HttpGet::onFinished);
    m_deadline->start(m_timeout);
}

void HttpGet::dropConnections()
{
    // The loader's connections live as long as their manager, in its own thread: deleting the
    // manager ends that thread, which closes them before the deletion returns. A deleteLater
    // would wait for the end of a modal run that the receiver of a failure may be in.
    delete std::exchange(m_recorderManager, nullptr);
    delete std::exchange(m_portalManager, nullptr);
}

void HttpGet::abandon()
{
    m_deadline->stop();
    m_outcome.reset();
    delete m_finishedReply.data();
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply = nullptr;
        // Disconnect first: an aborted reply finishes like a timed-out one.
        reply->disconnect(this);
        reply->abort();
        delete reply; // not inside its signals: they reach this transport only, and it calls out of none
    }
}

void HttpGet::close()
{
    abandon();
    dropConnections();
}

void HttpGet::release()
{
    if (isBusy())
        return close();
    if (QNetworkAccessManager* manager = std::exchange(m_recorderManager, nullptr))
        IdleConnections::instance().giveBack(m_peer, manager);
    delete std::exchange(m_portalManager, nullptr);
}

void HttpGet::forgetConnections(const QString& peer) { IdleConnections::instance().forget(peer); }

void HttpGet::abortWith(bool& reason)
{
    reason = true;
    if (QNetworkReply* reply = m_reply.data())
        reply->abort();
}

void HttpGet::onReadyRead()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    const qsizetype room = kMaxReplyBytes - m_rxBuffer.size();
    if (reply->bytesAvailable() > room) {
        abortWith(m_tooLarge);
        return;
    }
    m_rxBuffer += reply->readAll();
}

void HttpGet::onDeadline()
{
    if (m_reply)
        abortWith(m_timedOut);
}

void HttpGet::onSslErrors(const QList<QSslError>& errors)
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply || m_mode != Mode::Get)
        return; // the portal's certificate is validated normally
    QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    for (const QSslError& e : errors) {
        if (certificate.isNull())
            certificate = e.certificate();
    }
    auto& pins = CertificatePinStore::instance();
    if (!pins.mayAccept(m_peer, certificate)) {
        m_pinMismatch = pins.isPinned(m_peer);
        return;
    }
    for (const QSslError& e : errors)
        if (!isRecorderCertificateError(e.error()))
            return;
    pins.acceptOrPin(m_peer, certificate);
    reply->ignoreSslErrors(errors);
}

void HttpGet::onEncrypted()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply || m_mode != Mode::Get)
        return;
    // Before anything is sent: a certificate that validated without errors must still be the
    // pinned one.
    if (!CertificatePinStore::instance().acceptOrPin(m_peer, reply->sslConfiguration().peerCertificate())) {
        m_pinMismatch = true;
        reply->abort(); // finishes the reply at once; nothing may follow here
    }
}

void HttpGet::onFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    m_deadline->stop();
    if (reply->isOpen() && !m_tooLarge && !m_timedOut) {
        if (reply->bytesAvailable() > kMaxReplyBytes - m_rxBuffer.size())
            m_tooLarge = true;
        else
            m_rxBuffer += reply->readAll();
    }
    const QNetworkReply::NetworkError code = reply->error();
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const QUrl url = reply->url();
    bool mismatch = m_pinMismatch;
    if (!mismatch && m_mode == Mode::Get && hasStatus && url.scheme() == QLatin1String("https"))
        mismatch = !CertificatePinStore::instance().acceptOrPin(m_peer, reply->sslConfiguration().peerCertificate());
    m_reply = nullptr;
    reply->disconnect(this);
    m_finishedReply = reply;

    Outcome outcome;
    outcome.dropConnection = m_tooLarge || m_timedOut || mismatch;
    if (mismatch) {
        outcome.error = HttpError{HttpError::Kind::CertificateMismatch, QNetworkReply::SslHandshakeFailedError,
                                  QStringLiteral("CertificateMismatch (%1)").arg(url.host())};
    } else if (m_tooLarge) {
        m_rxBuffer.clear();
        outcome.error = HttpError{HttpError::Kind::Transport, QNetworkReply::ProtocolFailure,
                                  QStringLiteral("ReplyTooLarge (%1)").arg(url.host())};
    } else if (m_timedOut) {
        outcome.error = HttpError{HttpError::Kind::Timeout, QNetworkReply::TimeoutError,
                                  errorText(QNetworkReply::TimeoutError, url)};
    } else if (!(code == QNetworkReply::NoError || (hasStatus && isHttpLevel(code)))) {
        HttpError::Kind kind = HttpError::Kind::Transport;
        if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError)
            kind = HttpError::Kind::Timeout; // close() never lets a cancel through
        else if (code == QNetworkReply::SslHandshakeFailedError)
            kind = HttpError::Kind::CertificateRefused;
        outcome.error = HttpError{kind, code, errorText(code, url)};
    }
    m_outcome = outcome;
    // Inside the reply's finished signal (or its abort) nothing may delete it or its manager.
    QMetaObject::invokeMethod(this, &HttpGet::report, Qt::QueuedConnection);
}

void HttpGet::report()
{
    if (!m_outcome)
        return; // closed, or a new exchange started, meanwhile
    const Outcome outcome = *std::exchange(m_outcome, std::nullopt);
    delete m_finishedReply.data();
    if (outcome.dropConnection)
        dropConnections();
    if (outcome.error)
        deliverError(*outcome.error);
    else
        deliverFinished(m_rxBuffer);
}

void HttpGet::deliverFinished(const QByteArray& body)
{
    m_rxBuffer = body;
    const QByteArray datas = m_rxBuffer; // the receiver may start the next exchange, which empties the buffer
    emit httpDidFinish(datas);
}

void HttpGet::deliverError(const HttpError& error)
{
    emit httpDidError(error);
}
