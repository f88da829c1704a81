#pragma once
// Checks whether a password is the administrator password of one IP camera on the LAN.
//
// A camera whose protocolType is "0" speaks LANDAP: it is asked with a generation-1 verify of its
// administrator account, addressed by its MAC and address; the answer comes later, on the event
// loop. Any other camera is asked for "/userlist.cgi" over plain HTTP on port 80 with Basic
// authorization; that request is synchronous: it blocks (without running the event loop) until
// the camera answers or the time limit (6 s) passes, and the result is reported before
// verifyPassword() returns, so a caller that checks cameras in a loop sees each one finished
// before it starts the next.
//
// authPass() is "authPass_retrieving" while a check runs, then "authPass_succ" (accepted) or
// "authPass_fail" (refused, no answer, or a camera address that is no IPv4 address). Every check
// ends with exactly one DidVerifyPassword signal. A new check drops the one in progress, which
// then reports nothing.
//
// The camera's address goes into the request only as a unicast IPv4 literal; the password goes
// only into the Authorization header, and nothing of the check is logged.

#include "device/LandapConfig.h"
#include "device/TCameraInfo.h"
#include "device/TZarvoReply.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class verifyIPCamPassword : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 6000;
    static inline const QString kRetrieving = QStringLiteral("authPass_retrieving");
    static inline const QString kSucceeded = QStringLiteral("authPass_succ");
    static inline const QString kFailed = QStringLiteral("authPass_fail");

    explicit verifyIPCamPassword(QObject* parent = nullptr);
    ~verifyIPCamPassword() override;

    void verifyPassword(const TCameraInfo& camera, const QString& password);

    const QString& authPass() const { return m_authPass; }
    const std::optional<QString>& ipcamMAC() const { return m_ipcamMAC; }
    // The LANDAP client of the current check; none for a check over HTTP.
    LandapConfig* landapconfig() const { return m_landapconfig.get(); }

    // Time limit of both kinds of check (tests shorten it).
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

    // The camera's address as the HTTP check uses it: a dotted-quad IPv4 literal (four decimal
    // numbers 0-255 without leading zeros) of a unicast address; nothing for anything else.
    static std::optional<QHostAddress> cameraAddress(const std::optional<QString>& ip);

    // The end of the LANDAP check.
    void onLandapConfigEnd(LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error);

signals:
    // The check ended; authPass() tells how. A receiver may start the next check or drop this
    // checker.
    void DidVerifyPassword();

private:
    struct LandapDeleter {
        void operator()(LandapConfig* client) const;
    };

    void checkOverHttp(const std::optional<QString>& ip, const QString& password);
    void finish(bool accepted);

    std::unique_ptr<LandapConfig, LandapDeleter> m_landapconfig;
    // The partial record that addresses the camera; the client points at it for the whole exchange.
    std::unique_ptr<TZarvoReply> m_device;
    QString m_authPass;
    std::optional<QString> m_ipcamMAC;
    int m_timeoutMs = kDefaultTimeoutMs;
};
