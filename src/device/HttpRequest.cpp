/*
 * Runs the life of one request. The transport hands its bodies to the maker's handler, and
 * whichever of end() and cancel() first finds the state Running settles the outcome and takes
 * everything down through stop(). A failure is told to the caller only after that, so its handler
 * meets a request that has already ended.
 */
#include "device/HttpRequest.h"

#include "device/HttpGet.h"

#include <QTimer>

HttpRequestBase::HttpRequestBase(QObject* caller)
    : QObject(caller)
{
}

HttpRequestBase::~HttpRequestBase()
{
    if (m_transport)
        m_transport->disconnect(this);
}

void HttpRequestBase::setTransport(const TransportFactory& factory, std::chrono::milliseconds timeout, BodyHandler onBody)
{
    std::unique_ptr<HttpGet> made = factory ? factory() : std::make_unique<HttpGet>();
    m_transport = made.release();
    m_transport->setParent(this);
    m_transport->setTimeout(timeout);
    m_onBody = std::move(onBody);
    connect(m_transport, &HttpGet::httpDidFinish, this, [this](const QByteArray& body) {
        if (isRunning() && m_onBody)
            m_onBody(body);
    });
    connect(m_transport, &HttpGet::httpDidError, this, &HttpRequestBase::fail);
}

void HttpRequestBase::stop(bool keepConnection)
{
    if (m_transport) {
        if (keepConnection)
            m_transport->release();
        else
            m_transport->close();
    }
    // A chain's requests of its own (the steps of a registration) end with it.
    for (HttpRequestBase* step : findChildren<HttpRequestBase*>(Qt::FindDirectChildrenOnly))
        step->cancel();
    halt();
    deleteLater();
}

bool HttpRequestBase::end(bool failed)
{
    if (m_state != State::Running)
        return false;
    // The state changes before stop(), so a body or error that arrives while the transport closes
    // finds the request ended and is ignored.
    m_state = State::Ended;
    stop(!failed && m_keepsConnection);
    return true;
}

void HttpRequestBase::cancel()
{
    if (m_state != State::Running)
        return;
    m_state = State::Cancelled;
    stop(false);
}

void HttpRequestBase::fail(const HttpError& error)
{
    if (!end(true))
        return;
    // The copy keeps the callable alive while it runs, even if it deletes this request.
    if (const Failed failed = m_failed)
        failed(error);
}

void HttpRequestBase::refuse(const QString& why)
{
    QTimer::singleShot(0, this, [this, why] {
        fail(HttpError{HttpError::Kind::InvalidRequest, QNetworkReply::ProtocolUnknownError, why});
    });
}
