/*
 * Gives the camera windows one object through which they reach the recorder over HTTP, a camera
 * over LANDAP and a camera over blocking HTTP. The device version forwards each call to its own
 * HttpConfig or LandapConfig, or to BlockingHttpGet. Answers to recorder calls travel through the
 * returned request objects, while the end of a LANDAP exchange is passed back to the window by a
 * connection made in the constructor. make() is the usual way in and prefers an installed factory,
 * which lets a caller substitute other clients.
 */
#include "dialogs/CameraDialogClients.h"

#include "device/LandapConfig.h"
#include "dialogs/DiagNewPassword.h"

namespace {
class DeviceCameraDialogClients : public CameraDialogClients {
public:
    // The dialog is also the context of the connection, so Qt drops the connection when the dialog
    // is destroyed and the captured pointer is not used afterwards.
    DeviceCameraDialogClients(QObject* dialog, HttpConfig recorder)
        : m_recorder(std::move(recorder))
    {
        // Only the new-password window changes a camera over LANDAP. The clients are made while
        // the window's base is being built, so its kind is asked when the exchange ends.
        QObject::connect(&m_landap, &LandapConfig::onLandapConfigEnd, dialog,
                         [dialog](LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error) {
                             // The cast gives null for any other kind of window, and the result is
                             // then ignored.
                             if (auto* change = qobject_cast<DiagNewPassword*>(dialog))
                                 change->onLandapConfigEnd(sender, opCode, retCode, error);
                         });
    }
    void setSession(const RecorderSession& session) override { m_recorder.setSession(session); }
    HttpRequest<TLoginInfo>* performStartLogin(QObject* caller) override { return m_recorder.performStartLogin(caller); }
    HttpRequest<TRevisePassInfo>* performStartRevisingPassword(QObject* caller, const QString& key,
                                                               const std::optional<QString>& avdevid,
                                                               const QString& hostname, const QString& protocol,
                                                               const QString& protocoltype, const QString& username,
                                                               const QString& oldpassword,
                                                               const QString& newpassword) override
    {
        return m_recorder.performStartRevisingPassword(caller, key, avdevid, hostname, protocol, protocoltype, username,
                                                       oldpassword, newpassword);
    }
    HttpRequest<TVerifyPassInfo>* performStartVerifyCamPassword(QObject* caller, const QString& hostname,
                                                                const QString& account, const QString& camPass,
                                                                const QString& brand, const QString& protocol,
                                                                const QString& product) override
    {
        return m_recorder.performStartVerifyCamPassword(caller, hostname, account, camPass, brand, protocol, product);
    }

    // The LANDAP client points at this record for the whole exchange, so the caller must keep it
    // alive until the exchange ends or is closed.
    void landapOpen(TZarvoReply* camera) override { m_landap.open(camera); }
    void landapChangeUser(const QString& user, const QString& oldPassword, const QString& newName,
                          const QString& newPassword) override
    {
        m_landap.changeUser(user, oldPassword, newName, newPassword);
    }
    void landapClose() override { m_landap.close(); }

    BlockingHttpReply cameraGet(const BlockingHttpGet::Request& request) override
    {
        // Blocks the calling thread until the camera answers or the request's time limit passes;
        // no events are handled meanwhile.
        return BlockingHttpGet::get(request);
    }

private:
    HttpConfig m_recorder;
    LandapConfig m_landap;
};

CameraDialogClients::Factory& factoryRef()
{
    // Created on first use, so setFactory works even when it is called during static
    // initialisation.
    static CameraDialogClients::Factory factory;
    return factory;
}
} // namespace

// Affects later make() calls only; clients already handed out stay as they are.
void CameraDialogClients::setFactory(Factory factory) { factoryRef() = std::move(factory); }

std::unique_ptr<CameraDialogClients> CameraDialogClients::make(QObject* dialog)
{
    if (factoryRef())
        return factoryRef()(dialog);
    // This recorder client starts out default-made; the window supplies its session through
    // setSession.
    return device(dialog, HttpConfig());
}

std::unique_ptr<CameraDialogClients> CameraDialogClients::device(QObject* dialog, HttpConfig recorder)
{
    // Goes past the factory, so a caller with its own HttpConfig gets the device version even
    // while a factory is installed.
    return std::make_unique<DeviceCameraDialogClients>(dialog, std::move(recorder));
}
