#pragma once
// Test doubles for the HTTPS client: a transport that records requests and answers on demand,
// and a page that records the callbacks it gets.

#include "device/HttpConfig.h"
#include "device/HttpDelegates.h"
#include "device/HttpGet.h"
#include "device/PortalForms.h"

#include <QObject>
#include <QString>
#include <QStringList>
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

    FakeTransport() : HttpGet(nullptr) {}

    void get(const QString& url, const std::optional<QString>& user, const std::optional<QString>& passWord,
             const QString& peer) override
    {
        requests.push_back({QStringLiteral("GET"), url, user, passWord, peer, {}, {}});
        busy = true;
    }
    void postMyzarvo(const QString& url, const QString& cookie, const QString& content) override
    {
        requests.push_back({QStringLiteral("POST"), url, {}, {}, {}, cookie, content});
        busy = true;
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
    QStringList urls() const
    {
        QStringList out;
        for (const Request& r : requests)
            out << r.url;
        return out;
    }

    std::vector<Request> requests;
    bool busy = false;
};

class RecordingPage : public QObject,
                      public HttpConfigDidFinishDelegate,
                      public HttpUpdateFormatStatusDelegate,
                      public HttpDidErrorDelegate {
public:
    void onHttpConfigDidFinish(QObject*, int cmd) override { events << QStringLiteral("finish %1").arg(cmd); }
    void onHttpUpdateFormatStatus(HttpConfig*, int cmd, int hdd, const QString& format) override
    {
        events << QStringLiteral("format %1 %2 %3").arg(cmd).arg(hdd).arg(format.isNull() ? QStringLiteral("-") : format);
    }
    void onHttpDidError(QObject*, const HttpError& error) override
    {
        events << QStringLiteral("error %1").arg(int(error.kind));
        errors.push_back(error);
    }
    // The portal's posts report as the recorder's commands do, by their numbers; the answer is kept.
    void listenTo(PortalForms& forms)
    {
        const auto finish = [this](int cmd) {
            return [this, cmd](const PortalReply& reply) {
                portal = reply;
                events << QStringLiteral("finish %1").arg(cmd);
            };
        };
        connect(&forms, &PortalForms::didMyzarvoSignin, this, finish(HttpCmdMyzarvoSignin));
        connect(&forms, &PortalForms::didMyzarvoAdd, this, finish(HttpCmdMyzarvoAdd));
        connect(&forms, &PortalForms::didMyzarvoNewAccount, this, finish(HttpCmdMyzarvoNewAccount));
        connect(&forms, &PortalForms::httpDidError, this, [this, sender = &forms](const HttpError& error) { onHttpDidError(sender, error); });
    }

    QStringList events;
    std::vector<HttpError> errors;
    PortalReply portal;
};
