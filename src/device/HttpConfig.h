#pragma once
// The recorder's HTTPS configuration interface: its command table (each command's number, the
// path it asks for, whether it sends the login, the parser of its reply) and the maker of its
// requests. A caller gives the maker the session (the recorder and its login) and starts a
// command for itself; the command's request is the caller's own object (HttpRequest), which
// answers the caller alone with the parsed reply or the failure. The maker keeps no result and
// no request: two callers' commands never meet, and several may run at once.
//
//     HttpConfig recorder(session);
//     recorder.startGetHddInfo(this)->then(this, &Page::onHddInfo, &Page::onHttpDidError);
//
// Chains are one request: the two storage queries of command 2, the registration status of
// every recorder of a list (command 0), a format with its polls (commands 4 and 5, 16 and 17).
// The cloud portal's form posts are PortalForms.

#include "device/HttpError.h"
#include "device/HttpReplyParser.h"
#include "device/HttpRequest.h"
#include "device/RecorderSession.h"
#include "device/TZarvoReply.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

enum HttpConfigCommand : int {
    HttpCmdGetRegStatus = 0,
    HttpCmdSetRegStatus = 1,
    HttpCmdGetHddInfo = 2,
    HttpCmdGetHddData = 3,
    HttpCmdFormatHdd = 4,
    HttpCmdFormatStatus = 5,
    HttpCmdGetMyzarvoInfo = 6,
    HttpCmdGetMyzarvoRegInfo = 7,
    HttpCmdSetMyzarvoAccount = 8,
    HttpCmdCameraDiscovery = 9,
    HttpCmdAddCamera = 10,
    HttpCmdDelCamera = 11,
    HttpCmdMyzarvoSignin = 12,     // PortalForms
    HttpCmdMyzarvoAdd = 13,        // PortalForms
    HttpCmdMyzarvoNewAccount = 14, // PortalForms
    HttpCmdResetNVR = 15,
    HttpCmdFormatHddRaid = 16,
    HttpCmdFormatRaidStatus = 17,
    HttpCmdGetDateInfo = 18,
    HttpCmdSetDateInfo = 19,
    HttpCmdGetTimeZoneList = 20,
    HttpCmdStartRecording = 21,
    HttpCmdRevisePassword = 22,
    HttpCmdVerifyCamPassword = 23,
    HttpCmdLogin = 24,
    HttpCmdAvdevList = 25,
};

using THddInfoList = std::vector<THddInfo>;
using TCameraInfoList = std::vector<TCameraInfo>;
using TCameraInfo2List = std::vector<TCameraInfo2>;

class HttpConfig {
public:
    static constexpr std::chrono::milliseconds kPollInterval{1000};
    // Format polls in a row that bring no value before the format counts as failed ("-1").
    static constexpr int kMaxEmptyPolls = 60;

    // Without a session every command but 0 is refused.
    HttpConfig();
    explicit HttpConfig(const RecorderSession& session);

    // The recorder the commands go to and its login (Basic authorization when the user name is
    // not empty).
    void setSession(const RecorderSession& session) { m_session = session; }

    // Each start makes the command's request as a child of the caller and returns it at once;
    // the caller says what it does with the end (HttpRequest::then).
    HttpRequest<QStringList>* startGetRegStatusWithDeviceList(QObject* caller, const std::vector<TZarvoReply>& devices) const; // 0, no login, each recorder
    HttpRequest<void>* startSetRegistStatus(QObject* caller) const;                                           // 1
    HttpRequest<THddInfoList>* startGetHddInfo(QObject* caller) const;                                         // 2
    HttpRequest<std::optional<QString>>* startGetHddData(QObject* caller) const;                               // 3, the match text
    FormatRequest* startFormatHdd(QObject* caller, const THddInfoList& hdds) const;                            // 4, 5
    HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) const;                                     // 6
    HttpRequest<TMyzarvoRegInfo>* startGetMyzarvoRegInfo(QObject* caller) const;                               // 7
    HttpRequest<void>* startSetMyzarvoAccount(QObject* caller, const QString& accountMail, const QString& accountPassword) const; // 8
    HttpRequest<TCameraInfoList>* startCameraDiscovery(QObject* caller) const;                                 // 9
    HttpRequest<void>* startAddCamera(QObject* caller, const TCameraInfo& camera, int devId) const;            // 10
    HttpRequest<void>* startDelCamera(QObject* caller, int devId) const;                                       // 11
    HttpRequest<std::optional<QString>>* startResetNVR(QObject* caller) const;                                 // 15, the wait time
    FormatRequest* startFormatHdd_raid(QObject* caller, const THddInfoList& hdds, int raid) const;             // 16, 17
    HttpRequest<TDateInfo>* performGetDateInformation(QObject* caller) const;                                  // 18
    // The recorder's refusal text, nothing when it took the zone.
    HttpRequest<std::optional<QString>>* performSetDateInformation(QObject* caller, const QString& timezone) const; // 19
    // The zone list in the recorder's language number (the interface language's zoneListLanguage).
    HttpRequest<TTimeZoneListInfo>* performGetTimeZoneListInformation(QObject* caller, int languageNumber) const; // 20
    HttpRequest<TRecordingInfo>* performStartRecording(QObject* caller) const;                                 // 21
    HttpRequest<TRevisePassInfo>* performStartRevisingPassword(QObject* caller, const QString& key,
                                                               const std::optional<QString>& avdevid,
                                                               const QString& hostname, const QString& protocol,
                                                               const QString& protocoltype, const QString& username,
                                                               const QString& oldpassword,
                                                               const QString& newpassword) const; // 22
    HttpRequest<TVerifyPassInfo>* performStartVerifyCamPassword(QObject* caller, const QString& hostname,
                                                                const QString& account, const QString& camPass,
                                                                const QString& brand, const QString& protocol,
                                                                const QString& product) const; // 23
    HttpRequest<TLoginInfo>* performStartLogin(QObject* caller) const;                                         // 24
    HttpRequest<TCameraInfo2List>* startCameraDiscovery_avdevlist(QObject* caller) const;                      // 25

    // The transports the requests get (tests), and the time-outs.
    void setTransportFactory(HttpRequestBase::TransportFactory factory) { m_transport = std::move(factory); }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }
    void setMaxEmptyPolls(int count) { m_maxEmptyPolls = count; }

private:
    // One row of the command table. The path is a format whose %@ and %d the start fills in.
    struct Command {
        int cmd;
        const char* path;
        bool login;
    };
    static const Command& command(int cmd);
    friend class FormatChain;

    // Gives the request its transport, with the time-out and what it does with each body; false,
    // and the request refused, when there is no recorder to ask.
    bool prepare(HttpRequestBase& request, HttpRequestBase::BodyHandler onBody) const;
    // A command of one request whose reply parse reads; the path is filled with args. Refused
    // (on a later turn) without a session.
    template <typename Reply, typename Parse, typename... Args>
    HttpRequest<Reply>* single(QObject* caller, int cmd, Parse parse, const Args&... args) const;
    // Sends a request's exchange to the recorder: the path and query after "https://<ip>:443".
    void sendTo(HttpRequestBase& request, const TZarvoReply& recorder, const QString& pathAndQuery, bool login) const;
    template <typename... Args>
    void send(HttpRequestBase& request, int cmd, const Args&... args) const;
    FormatRequest* format(QObject* caller, const THddInfoList& hdds, std::optional<int> raid) const;
    static QString peerOf(const TZarvoReply& record);

    std::optional<RecorderSession> m_session;
    HttpRequestBase::TransportFactory m_transport;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_pollInterval = kPollInterval;
    int m_maxEmptyPolls = kMaxEmptyPolls;
};
