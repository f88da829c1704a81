#pragma once
// One request to the recorder or to the cloud portal, owned by the caller that made it: a QObject
// child of the caller, with a transport of its own. The makers (HttpConfig for the recorder,
// PortalForms for the portal) start it and hand it back; the caller says what it does with the
// end, and hears exactly one end, on a later turn of the event loop than the start:
//
//     auto* request = recorder.startGetHddInfo(this);
//     request->then(this, &Page::onHddInfo, &Page::onHttpDidError);
//
// - finished: the typed, parsed reply (after every request of a chain, such as a disk's two
//   bays or a format with its polls; a format also reports each poll before its end);
// - failed: why it failed, also when it was refused before sending (no recorder, a bad
//   address, an unusable key).
//
// An ended request goes by itself, on a later turn. Only its caller ends it otherwise: cancel()
// (or deleting it, or the caller going) stops it silently and closes its connection at once; the
// caller hears nothing more because it asked for nothing more. No other request, page or dialog
// can cancel it, and two callers' requests never meet.

#include "device/HttpError.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

class HttpGet;

class HttpRequestBase : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const HttpError& error)>;

    ~HttpRequestBase() override;

    // Ends the request silently: nothing more is reported, its connection is closed now, and the
    // object goes on a later turn of the event loop. An ended request stays as it is.
    void cancel();
    // Neither ended nor cancelled.
    bool isRunning() const { return m_state == State::Running; }

    // Ends the request as failed (its own transport's failure, or a test's answer).
    void fail(const HttpError& error);
    // Fails it on a later turn of the event loop as a request refused before sending, so that the
    // maker returns first, as with a request sent.
    void refuse(const QString& why);

    // For the maker: the transport the request's exchanges go over, made by the factory, and
    // what is done with each body it brings (the parsing of the reply, or the next request of a
    // chain); a transport failure fails the request.
    using TransportFactory = std::function<std::unique_ptr<HttpGet>()>;
    using BodyHandler = std::function<void(const QByteArray& body)>;
    void setTransport(const TransportFactory& factory, std::chrono::milliseconds timeout, BodyHandler onBody);
    HttpGet& transport() const { return *m_transport; }
    // Whether the request's idle connection may serve the next request to the same recorder
    // once it has ended well (not after a factory reset: the recorder's certificate changes).
    void setKeepsConnection(bool keep) { m_keepsConnection = keep; }

protected:
    explicit HttpRequestBase(QObject* caller);

    // Marks the end: the transport's work and the request's own timers stop, and the object is
    // to go. False when it ended (or was cancelled) before, and then nothing is to be told. A
    // request that ended well leaves its idle connection to the next one; a failed one closes it.
    bool end(bool failed = false);
    // Stops what the request does besides its transport (a subclass's timers).
    virtual void halt() {}

    Failed m_failed;

private:
    enum class State { Running, Ended, Cancelled };
    void stop(bool keepConnection);

    State m_state = State::Running;
    bool m_keepsConnection = true;
    HttpGet* m_transport = nullptr;
    BodyHandler m_onBody;
};

// What the caller does with a reply of that type.
template <typename Reply>
struct HttpFinished {
    using type = std::function<void(const Reply& reply)>;
};
template <>
struct HttpFinished<void> {
    using type = std::function<void()>;
};

template <typename Reply>
class HttpRequest : public HttpRequestBase {
public:
    using Finished = typename HttpFinished<Reply>::type;

    explicit HttpRequest(QObject* caller)
        : HttpRequestBase(caller)
    {
    }

    // What the caller does with the end: exactly one of the two is called, once.
    HttpRequest* then(Finished finished, Failed failed)
    {
        m_finished = std::move(finished);
        m_failed = std::move(failed);
        return this;
    }
    // The same with members of the caller.
    template <typename Receiver, typename OnFinished, typename OnFailed>
    HttpRequest* then(Receiver* receiver, OnFinished onFinished, OnFailed onFailed)
    {
        Finished finished;
        if constexpr (std::is_void_v<Reply>)
            finished = [receiver, onFinished] { (receiver->*onFinished)(); };
        else
            finished = [receiver, onFinished](const Reply& reply) { (receiver->*onFinished)(reply); };
        return then(std::move(finished), [receiver, onFailed](const HttpError& error) { (receiver->*onFailed)(error); });
    }

    // Ends the request with its reply (its own parsing, or a test's answer).
    void finish()
        requires std::is_void_v<Reply>
    {
        if (!end())
            return;
        if (const Finished finished = m_finished)
            finished();
    }
    template <typename R = Reply>
        requires(!std::is_void_v<R>)
    void finish(const R& reply)
    {
        if (!end())
            return;
        if (const Finished finished = m_finished)
            finished(reply);
    }

private:
    Finished m_finished;
};

// A format of the checked disks, bay by bay, with the recorder's progress polled: besides its
// end it reports every poll (cmd 5, or 17 for a RAID format; hdd counted from 1; status "100" bay
// done, "-1" failed, anything else in progress, a null text when the poll brought no value).
class FormatRequest : public HttpRequest<void> {
public:
    using Progress = std::function<void(int cmd, int hdd, const QString& status)>;

    explicit FormatRequest(QObject* caller)
        : HttpRequest<void>(caller)
    {
    }

    void onProgress(Progress progress) { m_progress = std::move(progress); }
    // Tells the caller of a poll; nothing once the request has ended or been cancelled.
    void progress(int cmd, int hdd, const QString& status)
    {
        if (!isRunning())
            return;
        if (const Progress tell = m_progress)
            tell(cmd, hdd, status);
    }

private:
    Progress m_progress;
};

// The one request a caller has under way where its requests go one at a time (a page's own
// sequence): the next one, or leaving, cancels the one before. Cancelling an ended request does
// nothing, so a page may start its next request from the end of the last.
class RequestSlot {
public:
    RequestSlot() = default;
    RequestSlot(const RequestSlot&) = delete;
    RequestSlot& operator=(const RequestSlot&) = delete;
    ~RequestSlot() { cancel(); }

    template <typename Request>
    Request* hold(Request* request)
    {
        cancel();
        m_request = request;
        return request;
    }
    void cancel()
    {
        if (HttpRequestBase* request = m_request.data())
            request->cancel();
        m_request = nullptr;
    }

private:
    QPointer<HttpRequestBase> m_request;
};
