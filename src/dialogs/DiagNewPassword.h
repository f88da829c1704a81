#pragma once
// Gives one IP camera a new administrator password, by one of three roads: through the recorder
// (login, then the enciphered change) when the recorder speaks LANDAP 1.5; on the camera itself
// otherwise (CameraPasswordChange: LANDAP when the camera speaks it, else its web page). The
// dialog checks the entries and shows the outcome, and reports the new login (or why there is
// none) to the camera page, which keeps it and selects the camera.
//     auto* dialog = new DiagNewPassword(mainWindow);
//     dialog->setCamera(camera, row);
//     connect(dialog, &CameraPasswordDialog::loginResult, page, &Page::keepLogin);
//     dialog->setSession(session);
//     dialog->setAvdevid(channel);
//     dialog->setReleaseWhenDone(true);
//     DialogRunner::showFloating(dialog);

#include "device/CameraPasswordChange.h"
#include "device/LandapConfig.h"
#include "dialogs/CameraPasswordDialog.h"

namespace Ui {
class DiagNewPassword;
}

class DiagNewPassword : public CameraPasswordDialog {
    Q_OBJECT
public:
    explicit DiagNewPassword(QWidget* parent = nullptr);
    ~DiagNewPassword() override;

    void setAvdevid(const QString& avdevid) { m_avdevid = avdevid; }
    const QString& avdevid() const { return m_avdevid; }

    void setLanguageText();

    // The key of the message for a refused pair of entries, or an empty text when both pass.
    // "SetupCam NewPwd Rule" takes the two lengths of the rule.
    static QString newPasswordProblem(const QString& newPassword, const QString& confirmation);


public slots:
    void onSaveClicked();
    void onCaneclClicked();

public:
    void onStartRevisingPassword(const TRevisePassInfo& info);
    void onLandapConfigEnd(LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error);

private:
    // Sends the change, signed with the login's key.
    void loggedIn(const TLoginInfo& login) override;
    // Tells the outcome of a change on the camera itself and closes.
    void finishOnCamera(CameraPasswordChange::Result result, bool setAdminUser);
    void succeeded(bool setAdminUser);

    std::unique_ptr<Ui::DiagNewPassword> m_ui;
    QString m_avdevid = QStringLiteral("-1");
    QString m_newPassword;
    CameraPasswordChange m_onCamera;
};
