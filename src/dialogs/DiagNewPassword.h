#pragma once
// Gives one IP camera a new administrator password, by one of three roads: through the recorder
// (login, then the enciphered change) when the recorder speaks LANDAP 1.5; by a LANDAP change
// sent to the camera itself when the camera speaks LANDAP; through the camera's own web page
// otherwise. On success the camera's record gets the new credentials and is selected.
//     auto* dialog = new DiagNewPassword(mainWindow);
//     dialog->setDelegate(table, CameraRecordRef(list, row));
//     dialog->setSelectedNvr(nvr); dialog->setSelectedNvr_username(user); ...
//     dialog->setAvdevid(channel);
//     dialog->setReleaseWhenDone(true);
//     DialogRunner::showFloating(dialog);

#include "device/LandapConfig.h"
#include "dialogs/CameraPasswordDialog.h"

namespace Ui {
class DiagNewPassword;
}

class DiagNewPassword : public CameraPasswordDialog, public LandapConfigDelegate {
    Q_OBJECT
public:
    enum class Road { Recorder, Landap, CameraWeb };

    explicit DiagNewPassword(QWidget* parent = nullptr);
    ~DiagNewPassword() override;

    void setAvdevid(const QString& avdevid) { m_avdevid = avdevid; }
    const QString& avdevid() const { return m_avdevid; }

    void setLanguageText();

    // The key of the message for a refused pair of entries, or an empty text when both pass.
    // "SetupCam NewPwd Rule" takes the two lengths of the rule.
    static QString newPasswordProblem(const QString& newPassword, const QString& confirmation);
    static Road chooseRoad(const TZarvoReply* nvr, const TCameraInfo& camera);
    // The camera page request that sets the administrator password.
    static QByteArray systemCgiTarget(const QString& adminUser, const QString& newPassword);
    // Whether the camera's echo of the request names the new password.
    static bool echoConfirms(const QByteArray& body, const QString& newPassword);

    Ui::DiagNewPassword* ui() const { return m_ui.get(); }

public slots:
    void onSaveClicked();
    void onCaneclClicked();

public:
    void onHttpConfigDidFinish(HttpConfig* sender, int cmd) override;
    void onLandapConfigEnd(LandapConfig* sender, int opCode, int retCode, const SocketError& error) override;

private:
    void sendChange();
    void runCameraWebRoad();
    void succeeded(bool setAdminUser);

    std::unique_ptr<Ui::DiagNewPassword> m_ui;
    QString m_avdevid = QStringLiteral("-1");
    QString m_newPassword;
    // The record that addresses the camera on the LANDAP road; the client points at it.
    std::unique_ptr<TZarvoReply> m_landapTarget;
};
