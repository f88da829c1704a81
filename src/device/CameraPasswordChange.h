#pragma once
// Gives one IP camera a new administrator password on the camera itself: by a LANDAP
// generation-1 change of its login when the camera answers LANDAP, otherwise through its web
// page "/system.cgi". (Through a LANDAP 1.5 recorder the change is the recorder's HTTPS command
// instead; chooseRoad tells which.) Widget-free: the new-password dialog checks the entries,
// runs the change and shows its result.
//
//     CameraPasswordChange change(links);
//     // web page: synchronous, the result is there when the call returns
//     const auto result = change.changeOnWebPage(camera, newPassword);
//     // LANDAP: the end arrives at the LANDAP client's delegate, which hands it back
//     change.startLandap(camera, newPassword);
//     ... onLandapConfigEnd(sender, opCode, retCode, error) -> change.landapEnded(opCode, retCode, error)
//
// The web page is asked with the camera administrator account and the factory password
// (settings kCameraAdminUser, kCameraFactoryPassword) in a Basic authorization header, within
// 30 s, without re-entering the event loop; the change holds when the camera's echo of the
// request names the new password.

#include "device/LandapLimits.h"
#include "device/LandapResult.h"
#include "device/TCameraInfo.h"
#include "device/TZarvoReply.h"
#include "platform/BlockingHttpGet.h"
#include "platform/UdpSocket.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class CameraPasswordChange {
public:
    // The network the change uses: the dialog's device clients, or a test's fake.
    class Links {
    public:
        virtual ~Links() = default;
        // LANDAP generation 1: the record addresses the camera and must outlive the exchange.
        virtual void landapOpen(TZarvoReply* camera) = 0;
        virtual void landapChangeUser(const QString& user, const QString& oldPassword, const QString& newName,
                                      const QString& newPassword) = 0;
        virtual void landapClose() = 0;
        // A synchronous plain-HTTP GET of a camera page.
        virtual BlockingHttpReply cameraGet(const BlockingHttpGet::Request& request) = 0;
    };

    enum class Road { Recorder, Landap, CameraWeb };
    enum class Result {
        Changed,
        Refused,     // the camera answered and did not take the password
        Unreachable, // no answer, or no address to ask
    };
    enum class LandapFit {
        Fits,
        NewPasswordTooLong, // the new password does not fit a LANDAP slot
        StoredLoginTooLong, // the camera's stored user or password does not
    };

    // A generation-1 LANDAP credential slot: 64 Base64 characters, that is 48 bytes of text.
    static constexpr int kLandapTextBytes = LandapLimits::kGeneration1SlotBytes;
    static constexpr int kWebPageTimeoutSeconds = 30;

    // Through the recorder when it speaks LANDAP 1.5; otherwise LANDAP when the camera answers
    // it, else the camera's web page.
    static Road chooseRoad(const TZarvoReply* nvr, const TCameraInfo& camera);
    // Whether the texts of a LANDAP change fit their slots (as UTF-8).
    static LandapFit landapFit(const TCameraInfo& camera, const QString& newPassword);
    // The camera page request that sets the administrator password.
    static QByteArray systemCgiTarget(const QString& adminUser, const QString& newPassword);
    // Whether the camera's echo of the request names the new password.
    static bool echoConfirms(const QByteArray& body, const QString& newPassword);

    explicit CameraPasswordChange(Links& links);
    // Closes a LANDAP exchange that is still open.
    ~CameraPasswordChange();
    CameraPasswordChange(const CameraPasswordChange&) = delete;
    CameraPasswordChange& operator=(const CameraPasswordChange&) = delete;

    Result changeOnWebPage(const TCameraInfo& camera, const QString& newPassword);

    // Opens a LANDAP exchange with the camera (by its address and MAC) and sends the change of
    // its login (same user, the stored password to the new one).
    void startLandap(const TCameraInfo& camera, const QString& newPassword);
    bool landapRunning() const { return bool(m_landapTarget); }
    // Closes the exchange and reads how it ended; nothing when none was running (a late answer).
    std::optional<Result> landapEnded(int opCode, LandapResult retCode, const SocketError& error);

private:
    Links& m_links;
    // The record that addresses the camera on the LANDAP road; the client points at it.
    std::unique_ptr<TZarvoReply> m_landapTarget;
};
