#pragma once
// Takes the administrator password an IP camera already has and lets the recorder check it
// against the camera (login, then the camera check). When the recorder accepts it, the camera's
// record gets the credentials and is selected. For a camera that does not speak LANDAP the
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

    Ui::DiagVerifyPassword* ui() const { return m_ui.get(); }

public slots:
    void onSaveClicked();
    void onCancelClicked();

public:
    void onHttpConfigDidFinish(QObject* sender, int cmd) override;

private:
    std::unique_ptr<Ui::DiagVerifyPassword> m_ui;
    QString m_password;
};
