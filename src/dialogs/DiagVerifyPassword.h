#pragma once
// Takes the administrator password an IP camera already has and lets the recorder check it
// against the camera (login, then the camera check), and reports the login that worked (or why
// none did) to the camera page, which keeps it and selects the camera. For a camera that does not speak LANDAP the
// window closes as soon as Save is accepted and the check finishes without it.

#include "dialogs/CameraPasswordDialog.h"

namespace Ui {
class DiagVerifyPassword;
}

class DiagVerifyPassword : public CameraPasswordDialog {
    Q_OBJECT
public:
    explicit DiagVerifyPassword(QWidget* parent = nullptr);
    ~DiagVerifyPassword() override;

    void setLanguageText();


public slots:
    void onSaveClicked();
    void onCancelClicked();

public:
    void onStartVerifyCamPassword(const TVerifyPassInfo& info);

private:
    // Asks the recorder to check the password on the camera.
    void loggedIn(const TLoginInfo& login) override;

    std::unique_ptr<Ui::DiagVerifyPassword> m_ui;
    QString m_password;
};
