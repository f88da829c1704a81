#pragma once
// Test doubles for the HTTPS requests: transports that record what they are asked to send and
// answer on demand, made one per request by a factory that remembers them, and a page that
// records the ends of the requests it is handed.

#include "device/HttpConfig.h"
#include "device/HttpGet.h"
#include "device/HttpError.h"
#include "device/PortalForms.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class FakeTransport : public HttpGet {
public:
    struct Request {
        QString method;
        QString url;
        std::optional<QString> user;
        std::optional<QString> password;
        QString peer;
        QString cookie;
        QString body;
    };

    // journal: where every request of every transport of a test is also written.
    explicit FakeTransport(std::vector<Request>& journal)
        : HttpGet(nullptr)
        , m_journal(journal)
    {
    }

    void get(const QString& url, const std::optional<QString>& user, const std::optional<QString>& passWord,
             const QString& peer) override
    {
        record({QStringLiteral("GET"), url, user, passWord, peer, {}, {}});
    }
    void postMyzarvo(const QString& url, const QString& cookie, const QString& content) override
    {
        record({QStringLiteral("POST"), url, {}, {}, {}, cookie, content});
    }
    void close() override { busy = false; }

    void answer(const QByteArray& body)
    {
        busy = false;
        deliverFinished(body);
    }
    void fail(const HttpError& error)
    {
        busy = false;
        deliverError(error);
    }
    QStringList urls() const { return urlsOf(requests); }
    static QStringList urlsOf(const std::vector<Request>& sent)
    {
        QStringList out;
        for (const Request& r : sent)
            out << r.url;
        return out;
    }

    std::vector<Request> requests;
    bool busy = false;

private:
    void record(const Request& request)
    {
        requests.push_back(request);
        m_journal.push_back(request);
        busy = true;
    }
    std::vector<Request>& m_journal;
};

// The transports a maker gave its requests, in order (a transport goes with its request), and
// every request they were asked to send.
class FakeTransports {
public:
    HttpRequestBase::TransportFactory factory()
    {
        return [this] {
            auto transport = std::make_unique<FakeTransport>(sent);
            m_made.push_back(transport.get());
            return transport;
        };
    }
    // The transport made last (nullptr: none, or it has gone with its request).
    FakeTransport* last() const { return m_made.empty() ? nullptr : m_made.back().data(); }
    // The transport of a request still waiting for its answer, the one made last first.
    FakeTransport* busy() const
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            if (*it && (*it)->busy)
                return it->data();
        return nullptr;
    }
    QStringList urls() const { return FakeTransport::urlsOf(sent); }

    std::vector<FakeTransport::Request> sent;

private:
    std::vector<QPointer<FakeTransport>> m_made;
};

// Records, as texts, the ends of the requests it hears ("finish N" under the command number it
// was given, "error K" for the error kind, "format N hdd status" for a format poll), and keeps the
// parsed reply each one carried. It is the caller the requests are made for.
class RecordingPage : public QObject {
public:
    template <typename Reply>
    HttpRequest<Reply>* hear(int cmd, HttpRequest<Reply>* request)
    {
        if constexpr (std::is_void_v<Reply>) {
            request->then([this, cmd] { finished(cmd); }, [this](const HttpError& e) { onHttpDidError(e); });
        } else {
            request->then(
                [this, cmd](const Reply& reply) {
                    keep(cmd, reply);
                    finished(cmd);
                },
                [this](const HttpError& e) { onHttpDidError(e); });
        }
        return request;
    }
    // A format: its polls, then its end under the poll's command number (5, or 17 for RAID).
    FormatRequest* hear(int cmd, FormatRequest* request)
    {
        request->onProgress([this](int pollCmd, int hdd, const QString& format) { onFormatStatus(pollCmd, hdd, format); });
        hear(cmd, static_cast<HttpRequest<void>*>(request));
        return request;
    }

    virtual void onFormatStatus(int cmd, int hdd, const QString& format)
    {
        events << QStringLiteral("format %1 %2 %3").arg(cmd).arg(hdd).arg(format.isNull() ? QStringLiteral("-") : format);
        formatStatus = format.isNull() ? std::nullopt : std::optional<QString>(format);
    }
    void onHttpDidError(const HttpError& error)
    {
        events << QStringLiteral("error %1").arg(int(error.kind));
        errors.push_back(error);
    }

    QStringList events;
    std::vector<HttpError> errors;

    // The last reply of each kind.
    std::optional<QStringList> regStatuses;
    std::optional<THddInfoList> hdds;
    std::optional<QString> hddMatch;
    std::optional<QString> formatStatus;
    TMyzarvoInfo myzarvoInfo;
    TMyzarvoRegInfo myzarvoRegInfo;
    std::optional<TCameraInfoList> cameras;
    std::optional<QString> waitingTime;
    TDateInfo dateInfo;
    std::optional<QString> setDateError;
    TTimeZoneListInfo timeZones;
    TRecordingInfo recording;
    TRevisePassInfo revisePassword;
    TVerifyPassInfo verifyPassword;
    TLoginInfo login;
    std::optional<TCameraInfo2List> channels;
    PortalReply portal;

private:
    void finished(int cmd) { events << QStringLiteral("finish %1").arg(cmd); }

    void keep(int, const QStringList& v) { regStatuses = v; }
    void keep(int, const THddInfoList& v) { hdds = v; }
    void keep(int cmd, const std::optional<QString>& v)
    {
        if (cmd == HttpCmdGetHddData)
            hddMatch = v;
        else if (cmd == HttpCmdResetNVR)
            waitingTime = v;
        else
            setDateError = v;
    }
    void keep(int, const TMyzarvoInfo& v) { myzarvoInfo = v; }
    void keep(int, const TMyzarvoRegInfo& v) { myzarvoRegInfo = v; }
    void keep(int, const TCameraInfoList& v) { cameras = v; }
    void keep(int, const TDateInfo& v) { dateInfo = v; }
    void keep(int, const TTimeZoneListInfo& v) { timeZones = v; }
    void keep(int, const TRecordingInfo& v) { recording = v; }
    void keep(int, const TRevisePassInfo& v) { revisePassword = v; }
    void keep(int, const TVerifyPassInfo& v) { verifyPassword = v; }
    void keep(int, const TLoginInfo& v) { login = v; }
    void keep(int, const TCameraInfo2List& v) { channels = v; }
    void keep(int, const PortalReply& v) { portal = v; }
};
