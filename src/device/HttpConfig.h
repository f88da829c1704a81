#pragma once
// The client of the recorder's HTTPS configuration interface and of the cloud portal's form
// posts. A page creates one client with itself as delegate, starts one numbered command,
// returns to the event loop and is called back (HttpDelegates.h) when the command and all its
// follow-up requests are done; it then pulls the parsed records with the getters.
//
// Starting any command cancels the request in flight and the format poll of the previous one.
// Lists are shared with the pages (the same list object is emptied and refilled by the next
// command of its kind).

#include "device/HttpDelegates.h"
#include "device/HttpError.h"
#include "device/HttpReplyParser.h"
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
    HttpCmdMyzarvoSignin = 12,
    HttpCmdMyzarvoAdd = 13,
    HttpCmdMyzarvoNewAccount = 14,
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

class HttpConfig : public QObject, public HttpDidFinishDelegate, public HttpDidErrorDelegate {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{1000};
    // Format polls in a row that bring no value before the format counts as failed ("-1").
    static constexpr int kMaxEmptyPolls = 60;

    // The delegate is not owned. The transport is created here unless one is given (tests).
    explicit HttpConfig(QObject* delegate, QObject* parent = nullptr, std::unique_ptr<HttpGet> transport = {});
    ~HttpConfig() override;

    // Command starts; each returns at once. user/password: the recorder login (Basic
    // authorization when the user name is not empty).
    void startGetRegStatusWithDeviceList(const std::vector<TZarvoReply>& devices);                   // 0
    void startSetRegistStatus(const TZarvoReply* dest, const QString& user, const QString& password);  // 1
    void startGetHddInfo(const TZarvoReply* dest, const QString& user, const QString& password);       // 2
    void startGetHddData(const TZarvoReply* dest, const QString& user, const QString& password);       // 3
    void startFormatHdd(const std::shared_ptr<THddInfoList>& hdds, const TZarvoReply* dest, const QString& user,
                        const QString& password);                                                      // 4, 5
    void startGetMyzarvoInfo(const TZarvoReply* dest, const QString& user, const QString& password);   // 6
    void startGetMyzarvoRegInfo(const TZarvoReply* dest, const QString& user, const QString& password); // 7
    void startSetMyzarvoAccount(const TZarvoReply* dest, const QString& user, const QString& password,
                                const QString& accountMail, const QString& accountPassword);           // 8
    void startCameraDiscovery(const TZarvoReply* dest, const QString& user, const QString& password);  // 9
    void startAddCamera(const TZarvoReply* dest, const TCameraInfo& camera, int devId, const QString& user,
                        const QString& password);                                                      // 10
    void startDelCamera(const TZarvoReply* dest, int devId, const QString& user, const QString& password); // 11
    void startMyzarvoSignin(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                            const QString& email, const QString& password);                            // 12
    void startMyzarvoAdd(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                         const QString& devicePassword, const QString& respKey);                       // 13
    void startMyzarvoNewAccount(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                const QString& mail, const QString& password, const QString& verify,
                                const QString& first, const QString& last);                            // 14
    void startResetNVR(const TZarvoReply* dest, const QString& user, const QString& password);         // 15
    void startFormatHdd_raid(const std::shared_ptr<THddInfoList>& hdds, const TZarvoReply* dest, const QString& user,
                             const QString& password, int raid);                                       // 16, 17
    void performGetDateInformation(const TZarvoReply* dest, const QString& user, const QString& pass); // 18
    void performSetDateInformation(const TZarvoReply* dest, const QString& user, const QString& pass,
                                   const QString& timezone);                                           // 19
    // The zone list in the recorder's language number (the interface language's zoneListLanguage).
    void performGetTimeZoneListInformation(const TZarvoReply* dest, const QString& user, const QString& pass,
                                           int languageNumber);                                        // 20
    void performStartRecording(const TZarvoReply* dest, const QString& user, const QString& pass);     // 21
    void performStartRevisingPassword(const TZarvoReply* dest, const QString& user, const QString& pass,
                                      const QString& key, const std::optional<QString>& avdevid,
                                      const QString& hostname, const QString& protocol,
                                      const QString& protocoltype, const QString& username,
                                      const QString& oldpassword, const QString& newpassword);         // 22
    void performStartVerifyCamPassword(const TZarvoReply* dest, const QString& user, const QString& pass,
                                       const QString& hostname, const QString& account,
                                       const QString& camPass, const QString& brand,
                                       const QString& protocol, const QString& product);               // 23
    void performStartLogin(const TZarvoReply* dest, const QString& user, const QString& pass);         // 24
    void startCameraDiscovery_avdevlist(const TZarvoReply* dest, const QString& user, const QString& password); // 25

    // Getters: lists are the client's own shared objects; records are the last results.
    int httpCmd() const { return m_httpCmd; }
    std::shared_ptr<QStringList> getRegStatusList() const { return m_deviceRegList; }
    std::shared_ptr<THddInfoList> getHddInfoList() const { return m_hddInfos; }
    const std::optional<QString>& getHddDataList() const { return m_match; }
    const std::optional<QString>& getFormatStatus() const { return m_formatStatus; }
    const TMyzarvoInfo& getMyzarvoInfo() const { return m_myzarvoInfo; }
    const TMyzarvoRegInfo& getMyzarvoRegInfo() const { return m_myzarvoRegInfo; }
    std::shared_ptr<TCameraInfoList> getCameraInfoList() const { return m_cameraInfos; }
    std::shared_ptr<TCameraInfo2List> getCameraDiscovery_avdevlist() const { return m_cameraInfos2; }
    bool getMyzarvoRespStatus() const { return m_myzarvoRespStatus; }
    const QString& getMyzarvoRespKey() const { return m_myzarvoRespKey; }
    const std::optional<QString>& getResetNVRWaitingTime() const { return m_watingTime; }
    const TDateInfo& getDateInfoList() const { return m_dateInfos; }
    const std::optional<QString>& getErrorInfo() const { return m_error; }
    const TTimeZoneListInfo& getTimeZoneListInfoList() const { return m_timeZoneListInfos; }
    const TRecordingInfo& getRecordingInfoList() const { return m_recordingInfos; }
    const TRevisePassInfo& getRevisingPasswordInfoList() const { return m_revisePassInfos; }
    const TVerifyPassInfo& getVerifyCamPasswordInfoList() const { return m_verifyPassInfos; }
    const TLoginInfo& getLoginInfoList() const { return m_loginInfos; }

    // Time-outs, for tests.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollTimer.setInterval(interval); }
    void setMaxEmptyPolls(int count) { m_maxEmptyPolls = count; }
    void setRequestTimeout(std::chrono::milliseconds timeout);
    HttpGet* transport() const { return m_httpget; }

    // Transport callbacks.
    void onHttpDidFinish(HttpGet* sender, const QByteArray& datas) override;
    void onHttpDidError(QObject* sender, const HttpError& error) override;

private:
    // Ends the previous command: request in flight, poll timer, pending refusal.
    void beginCommand(int cmd);
    bool setDest(const TZarvoReply* dest);
    void sendGet(const QString& pathAndQuery, const std::optional<QString>& user, const std::optional<QString>& pass);
    void sendGetStored(const QString& pathAndQuery) { sendGet(pathAndQuery, m_userName, m_password); }
    void sendRegStatusRequest();
    void sendHddInfoRequest();
    bool sendNextFormatRequest(); // false: no checked disk left
    void sendPortalPost(const QString& path, const QString& cookie, const QString& body);
    void pollFormat();
    void handleFormatPoll(const QByteArray& body);
    void finish();
    // Fails the current command without sending (on a later turn of the event loop).
    void refuse(const QString& why);
    QString recorderUrl(const QString& pathAndQuery) const;
    static QString peerOf(const TZarvoReply& record);

    HttpGet* m_httpget = nullptr;
    QPointer<QObject> m_theDelegate;
    int m_httpCmd = 0;
    std::optional<TZarvoReply> m_destInfo;
    std::optional<QString> m_userName;
    std::optional<QString> m_password;
    std::vector<TZarvoReply> m_deviceList;
    int m_deviceCounter = 0;
    std::shared_ptr<QStringList> m_deviceRegList;
    int m_hddCounter = 0;
    std::shared_ptr<THddInfoList> m_hddInfos;
    std::optional<QString> m_formatStatus;
    TMyzarvoInfo m_myzarvoInfo;
    TMyzarvoRegInfo m_myzarvoRegInfo;
    QString m_accountMail;
    QString m_accountPwd;
    bool m_myzarvoRespStatus = false;
    QString m_myzarvoRespKey;
    std::shared_ptr<TCameraInfoList> m_cameraInfos;
    std::shared_ptr<TCameraInfo2List> m_cameraInfos2;
    int m_devId = 0;
    TCameraInfo m_camera;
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
