#pragma once
// The client of the recorder's HTTPS configuration interface (the cloud portal's form posts are
// PortalForms). The owner gives it the session (the recorder and its login), starts one command,
// returns to the event loop and hears the end from the command's own signal, which carries the
// parsed reply (did<Start name>), or from httpDidError. Each command is one row of a table: its
// number, the path it asks for, whether it sends the login, the parser of its reply and the
// signal that announces its end.
//
// One client serves a pass through the steps; the pages and dialogs take turns on it
// (RecorderClientLink). Starting any command cancels the request in flight and the format poll
// of the previous one.
// Lists are shared with the pages (the same list object is emptied and refilled by the next
// command of its kind).

#include "device/HttpError.h"
#include "device/HttpReplyParser.h"
#include "device/RecorderSession.h"
#include "device/TZarvoReply.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class HttpGet;
class RecorderClientLink;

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

class HttpConfig : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{1000};
    // Format polls in a row that bring no value before the format counts as failed ("-1").
    static constexpr int kMaxEmptyPolls = 60;

    // The transport is created here unless one is given (tests).
    explicit HttpConfig(QObject* parent = nullptr);
    HttpConfig(QObject* parent, std::unique_ptr<HttpGet> transport);
    ~HttpConfig() override;

    // The recorder the commands go to and its login (Basic authorization when the user name is
    // not empty). Until it is given one, every command but 0 is refused.
    void setSession(const RecorderSession& session);

    // Command starts; each returns at once.
    void startGetRegStatusWithDeviceList(const std::vector<TZarvoReply>& devices); // 0, no login, each recorder
    void startSetRegistStatus();                                                    // 1
    void startGetHddInfo();                                                         // 2
    void startGetHddData();                                                         // 3
    void startFormatHdd(const std::shared_ptr<THddInfoList>& hdds);                 // 4, 5
    void startGetMyzarvoInfo();                                                     // 6
    void startGetMyzarvoRegInfo();                                                  // 7
    void startSetMyzarvoAccount(const QString& accountMail, const QString& accountPassword); // 8
    void startCameraDiscovery();                                                    // 9
    void startAddCamera(const TCameraInfo& camera, int devId);                      // 10
    void startDelCamera(int devId);                                                 // 11
    void startResetNVR();                                                           // 15
    void startFormatHdd_raid(const std::shared_ptr<THddInfoList>& hdds, int raid);  // 16, 17
    void performGetDateInformation();                                               // 18
    void performSetDateInformation(const QString& timezone);                        // 19
    // The zone list in the recorder's language number (the interface language's zoneListLanguage).
    void performGetTimeZoneListInformation(int languageNumber);                     // 20
    void performStartRecording();                                                   // 21
    void performStartRevisingPassword(const QString& key, const std::optional<QString>& avdevid,
                                      const QString& hostname, const QString& protocol,
                                      const QString& protocoltype, const QString& username,
                                      const QString& oldpassword, const QString& newpassword); // 22
    void performStartVerifyCamPassword(const QString& hostname, const QString& account, const QString& camPass,
                                       const QString& brand, const QString& protocol, const QString& product); // 23
    void performStartLogin();                                                       // 24
    void startCameraDiscovery_avdevlist();                                          // 25

    // Cancels the command in flight, its format poll or its pending refusal, silently.
    void cancel() { beginCommand(m_httpCmd); }

    // The command in flight or last run.
    int httpCmd() const { return m_httpCmd; }

    // The pass's users take turns on one client (RecorderClientLink): the one whose turn it is,
    // and the one whose turn it was when the command in flight (or last run) began.
    const RecorderClientLink* turn() const { return m_turn; }
    void setTurn(const RecorderClientLink* user) { m_turn = user; }
    const RecorderClientLink* owner() const { return m_owner; }

signals:
    // Each command's end, with its parsed reply. Lists are the client's shared objects.
    void didGetRegStatus(const std::shared_ptr<QStringList>& statuses);                 // 0
    void didSetRegistStatus();                                                          // 1
    void didGetHddInfo(const std::shared_ptr<THddInfoList>& hdds);                      // 2
    void didGetHddData(const std::optional<QString>& match);                            // 3
    void didFormatHdd();                                                                // 4, 5
    void didGetMyzarvoInfo(const TMyzarvoInfo& info);                                   // 6
    void didGetMyzarvoRegInfo(const TMyzarvoRegInfo& info);                             // 7
    void didSetMyzarvoAccount();                                                        // 8
    void didCameraDiscovery(const std::shared_ptr<TCameraInfoList>& cameras);           // 9
    void didAddCamera();                                                                // 10
    void didDelCamera();                                                                // 11
    void didResetNVR(const std::optional<QString>& waitingTime);                        // 15
    void didFormatHdd_raid();                                                           // 16, 17
    void didGetDateInformation(const TDateInfo& info);                                  // 18
    // The recorder's refusal text, nothing when it took the zone.
    void didSetDateInformation(const std::optional<QString>& error);                    // 19
    void didGetTimeZoneListInformation(const TTimeZoneListInfo& info);                  // 20
    void didStartRecording(const TRecordingInfo& info);                                 // 21
    void didStartRevisingPassword(const TRevisePassInfo& info);                         // 22
    void didStartVerifyCamPassword(const TVerifyPassInfo& info);                        // 23
    void didStartLogin(const TLoginInfo& info);                                         // 24
    void didCameraDiscovery_avdevlist(const std::shared_ptr<TCameraInfo2List>& cameras); // 25
    // The command in flight failed (or was refused before sending); it ends here.
    void httpDidError(const HttpError& error);
    // One format poll answered: hdd counts from 1; format is "100" (bay done), "-1" (failed) or
    // anything else (in progress; a null text when the reply had no value).
    void httpUpdateFormatStatus(int cmd, int hdd, const QString& format);

public:
    // Time-outs, for tests.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollTimer.setInterval(interval); }
    void setMaxEmptyPolls(int count) { m_maxEmptyPolls = count; }
    void setRequestTimeout(std::chrono::milliseconds timeout);
    HttpGet* transport() const { return m_httpget; }

private:
    // The transport's outcomes (direct connections: datas is its buffer).
    void onHttpDidFinish(const QByteArray& datas);
    void onHttpDidError(const HttpError& error);

    // One row of the command table. The path is a format whose %@ and %d the start fills in;
    // the parser takes the reply and answers whether the command is done (false: it sent a
    // follow-up request or started its poll).
    struct Command {
        int cmd;
        const char* path;
        bool login;
        bool (HttpConfig::*parse)(const QByteArray& body);
        void (*announce)(HttpConfig& client);
    };
    static const Command* command(int cmd);

    // Ends the previous command (request in flight, poll timer, pending refusal) and makes cmd
    // the current one.
    void beginCommand(int cmd);
    // Whether the session names a recorder; when not, the current command is refused.
    bool hasRecorder();
    // Sends the current command's request to the session's recorder, its path filled with args.
    template <typename... Args>
    void send(const Args&... args);
    void sendTo(const TZarvoReply& recorder, const QString& pathAndQuery, bool login);
    void sendRegStatusRequest();
    void sendHddInfoRequest();
    bool sendNextFormatRequest(); // false: no checked disk left
    void pollFormat();
    void handleFormatPoll(const QByteArray& body);
    void finish();
    // Fails the current command without sending (on a later turn of the event loop).
    void refuse(const QString& why);
    static QString peerOf(const TZarvoReply& record);

    // Reply parsers, one per command row.
    bool parseRegStatus(const QByteArray& body);
    bool parseNothing(const QByteArray& body);
    bool parseHddInfo(const QByteArray& body);
    bool parseHddData(const QByteArray& body);
    bool parseFormatStarted(const QByteArray& body);
    bool parseFormatPoll(const QByteArray& body);
    bool parseMyzarvoInfo(const QByteArray& body);
    bool parseMyzarvoRegInfo(const QByteArray& body);
    bool parseCameraDiscovery(const QByteArray& body);
    bool parseResetNVR(const QByteArray& body);
    bool parseDateInfo(const QByteArray& body);
    bool parseSetDateInfo(const QByteArray& body);
    bool parseTimeZoneList(const QByteArray& body);
    bool parseRecording(const QByteArray& body);
    bool parseRevisePassword(const QByteArray& body);
    bool parseVerifyCamPassword(const QByteArray& body);
    bool parseLogin(const QByteArray& body);
    bool parseAvdevList(const QByteArray& body);

    HttpGet* m_httpget = nullptr;
    const RecorderClientLink* m_turn = nullptr;
    const RecorderClientLink* m_owner = nullptr;
    int m_httpCmd = 0;
    std::optional<RecorderSession> m_session;
    std::vector<TZarvoReply> m_deviceList;
    int m_deviceCounter = 0;
    std::shared_ptr<QStringList> m_deviceRegList;
    int m_hddCounter = 0;
    std::shared_ptr<THddInfoList> m_hddInfos;
    TMyzarvoInfo m_myzarvoInfo;
    TMyzarvoRegInfo m_myzarvoRegInfo;
    std::shared_ptr<TCameraInfoList> m_cameraInfos;
    std::shared_ptr<TCameraInfo2List> m_cameraInfos2;
    std::optional<QString> m_watingTime;
    TDateInfo m_dateInfos;
    QString m_timezone2;
    std::optional<QString> m_error;
    TTimeZoneListInfo m_timeZoneListInfos;
    TRecordingInfo m_recordingInfos;
    std::optional<QString> m_match;
    TLoginInfo m_loginInfos;
    TRevisePassInfo m_revisePassInfos;
    TVerifyPassInfo m_verifyPassInfos;

    QTimer m_pollTimer;
    int m_emptyPolls = 0;
    int m_maxEmptyPolls = kMaxEmptyPolls;
    quint64 m_commandSerial = 0;
};
