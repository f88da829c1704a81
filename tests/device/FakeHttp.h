/*
 * Replaces the network at one end of the HTTPS client and the page at the other. The transport
 * stores each request and stays silent until the test calls answer or fail, which pass the result
 * on through the base class. The page turns the client's signals into short texts in one list, in
 * order of arrival, and keeps the replies beside them, so a test can check both the sequence and
 * the content.
 */
#pragma once
// Test doubles for the HTTPS client: a transport that records requests and answers on demand,
// and a page that records the callbacks it gets.

#include "device/HttpConfig.h"
#include "device/HttpGet.h"
#include "device/HttpError.h"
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
        // An optional keeps "no user given" apart from an empty user name; the same holds for the
        // password.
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
        // The values follow the field order of Request, so a new field has to be placed to match
        // here and in the POST below. A GET leaves cookie and body empty.
        requests.push_back({QStringLiteral("GET"), url, user, passWord, peer, {}, {}});
        busy = true;
    }
    void postMyzarvo(const QString& url, const QString& cookie, const QString& content) override
    {
        // A POST carries no user or password, so both stay unset, and the peer is empty.
        requests.push_back({QStringLiteral("POST"), url, {}, {}, {}, cookie, content});
        busy = true;
    }
    // Closing only ends the busy state: no error or reply is delivered, and the recorded requests
    // remain.
    void close() override { busy = false; }

    void answer(const QByteArray& body)
    {
        // Cleared before the delivery, because the receiver may send its next request from within
        // the callback. That sets busy again, and clearing it afterwards would hide the new
        // request.
        busy = false;
        deliverFinished(body);
    }
    void fail(const HttpError& error)
    {
        // The same order as in answer, for a receiver that retries as soon as it hears of the
        // error.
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
    // For the test to read; a request made while busy is still recorded and not refused.
    bool busy = false;
};

// Records, as texts, the ends of the commands of the clients it listens to ("finish N", "error N"
// for the error kind, "format N hdd status" for a format poll) and keeps the parsed reply each
// command's signal carried; the cloud portal's posts report by their command numbers too.
class RecordingPage : public QObject {
public:
    // Call it once for each client: a second call would connect everything again and record each
    // event twice. The page is the context of every connection, so they end when it is destroyed.
    void listen(HttpConfig* client)
    {
        // Builds a slot for signals whose reply is not kept. The command number is copied into the
        // inner lambda, since the outer call is long over when the signal arrives.
        const auto finish = [this](int cmd) { return [this, cmd] { finished(cmd); }; };
        connect(client, &HttpConfig::didGetRegStatus, this, [this](const std::shared_ptr<QStringList>& v) {
            // The reply is stored before its event is added, so whoever sees the event finds the
            // reply in place. The other handlers keep this order.
            regStatuses = v;
            finished(HttpCmdGetRegStatus);
        });
        connect(client, &HttpConfig::didSetRegistStatus, this, finish(HttpCmdSetRegStatus));
        connect(client, &HttpConfig::didGetHddInfo, this, [this](const std::shared_ptr<THddInfoList>& v) {
            hdds = v;
            finished(HttpCmdGetHddInfo);
        });
        connect(client, &HttpConfig::didGetHddData, this, [this](const std::optional<QString>& v) {
            hddMatch = v;
            finished(HttpCmdGetHddData);
        });
        // A format ends on its start (nothing to poll) or on its poll: the client says which.
        connect(client, &HttpConfig::didFormatHdd, this, [this, client] { finished(client->httpCmd()); });
        connect(client, &HttpConfig::didGetMyzarvoInfo, this, [this](const TMyzarvoInfo& v) {
            myzarvoInfo = v;
            finished(HttpCmdGetMyzarvoInfo);
        });
        connect(client, &HttpConfig::didGetMyzarvoRegInfo, this, [this](const TMyzarvoRegInfo& v) {
            myzarvoRegInfo = v;
            finished(HttpCmdGetMyzarvoRegInfo);
        });
        connect(client, &HttpConfig::didSetMyzarvoAccount, this, finish(HttpCmdSetMyzarvoAccount));
        connect(client, &HttpConfig::didCameraDiscovery, this, [this](const std::shared_ptr<TCameraInfoList>& v) {
            cameras = v;
            finished(HttpCmdCameraDiscovery);
        });
        connect(client, &HttpConfig::didAddCamera, this, finish(HttpCmdAddCamera));
        connect(client, &HttpConfig::didDelCamera, this, finish(HttpCmdDelCamera));
        connect(client, &HttpConfig::didResetNVR, this, [this](const std::optional<QString>& v) {
            waitingTime = v;
            finished(HttpCmdResetNVR);
        });
        // As with the plain format, the command number is read when the signal arrives, not when
        // it is connected.
        connect(client, &HttpConfig::didFormatHdd_raid, this, [this, client] { finished(client->httpCmd()); });
        connect(client, &HttpConfig::didGetDateInformation, this, [this](const TDateInfo& v) {
            dateInfo = v;
            finished(HttpCmdGetDateInfo);
        });
        connect(client, &HttpConfig::didSetDateInformation, this, [this](const std::optional<QString>& v) {
            setDateError = v;
            finished(HttpCmdSetDateInfo);
        });
        connect(client, &HttpConfig::didGetTimeZoneListInformation, this, [this](const TTimeZoneListInfo& v) {
            timeZones = v;
            finished(HttpCmdGetTimeZoneList);
        });
        connect(client, &HttpConfig::didStartRecording, this, [this](const TRecordingInfo& v) {
            recording = v;
            finished(HttpCmdStartRecording);
        });
        connect(client, &HttpConfig::didStartRevisingPassword, this, [this](const TRevisePassInfo& v) {
            revisePassword = v;
            finished(HttpCmdRevisePassword);
        });
        connect(client, &HttpConfig::didStartVerifyCamPassword, this, [this](const TVerifyPassInfo& v) {
            verifyPassword = v;
            finished(HttpCmdVerifyCamPassword);
        });
        connect(client, &HttpConfig::didStartLogin, this, [this](const TLoginInfo& v) {
            login = v;
            finished(HttpCmdLogin);
        });
        connect(client, &HttpConfig::didCameraDiscovery_avdevlist, this,
                [this](const std::shared_ptr<TCameraInfo2List>& v) {
                    channels = v;
                    finished(HttpCmdAvdevList);
                });
        // The client is captured because the signal carries only the error, while the handler also
        // takes the sender.
        connect(client, &HttpConfig::httpDidError, this, [this, client](const HttpError& e) { onHttpDidError(client, e); });
        connect(client, &HttpConfig::httpUpdateFormatStatus, this,
                [this, client](int cmd, int hdd, const QString& format) { onFormatStatus(client, cmd, hdd, format); });
    }

    // Virtual, and called through the lambda in listen, so a derived page can act on a poll while
    // it is being reported.
    virtual void onFormatStatus(HttpConfig*, int cmd, int hdd, const QString& format)
    {
        // A null format is written as "-", so with command 5 and disk 1 the event reads "format 5
        // 1 -", while an empty text leaves nothing after the last space. The format is filled in
        // last, so a percent sign in it is not taken for a placeholder.
        events << QStringLiteral("format %1 %2 %3").arg(cmd).arg(hdd).arg(format.isNull() ? QStringLiteral("-") : format);
        formatStatus = format.isNull() ? std::nullopt : std::optional<QString>(format);
    }
    void onHttpDidError(QObject*, const HttpError& error)
    {
        // The text holds only the number of the error kind; the full error goes into errors at the
        // same time. The sender is not recorded, so errors from several clients share one list.
        events << QStringLiteral("error %1").arg(int(error.kind));
        errors.push_back(error);
    }
    // The portal's posts report as the recorder's commands do, by their numbers; the answer is kept.
    void listenTo(PortalForms& forms)
    {
        // Unlike its namesake in listen, this slot takes the reply. All three portal signals write
        // to the same field, so a later answer replaces the earlier one.
        const auto finish = [this](int cmd) {
            return [this, cmd](const PortalReply& reply) {
                portal = reply;
                events << QStringLiteral("finish %1").arg(cmd);
            };
        };
        connect(&forms, &PortalForms::didMyzarvoSignin, this, finish(HttpCmdMyzarvoSignin));
        connect(&forms, &PortalForms::didMyzarvoAdd, this, finish(HttpCmdMyzarvoAdd));
        connect(&forms, &PortalForms::didMyzarvoNewAccount, this, finish(HttpCmdMyzarvoNewAccount));
        // The address is copied into the lambda, so the object behind the reference parameter is
        // still reachable after this function has returned.
        connect(&forms, &PortalForms::httpDidError, this, [this, sender = &forms](const HttpError& error) { onHttpDidError(sender, error); });
    }

    // One list for all clients and the portal, so the order between them can be checked too.
    QStringList events;
    std::vector<HttpError> errors;

    // The last reply of each kind.
    std::shared_ptr<QStringList> regStatuses;
    // An error does not clear these fields: after a failed command they still hold the earlier
    // reply, and only events tells whether a new one came.
    std::shared_ptr<THddInfoList> hdds;
    std::optional<QString> hddMatch;
    std::optional<QString> formatStatus;
    TMyzarvoInfo myzarvoInfo;
    TMyzarvoRegInfo myzarvoRegInfo;
    std::shared_ptr<TCameraInfoList> cameras;
    std::optional<QString> waitingTime;
    TDateInfo dateInfo;
    std::optional<QString> setDateError;
    TTimeZoneListInfo timeZones;
    TRecordingInfo recording;
    TRevisePassInfo revisePassword;
    TVerifyPassInfo verifyPassword;
    TLoginInfo login;
    std::shared_ptr<TCameraInfo2List> channels;

    PortalReply portal;

private:
    void finished(int cmd) { events << QStringLiteral("finish %1").arg(cmd); }
};
