#pragma once
// The form for the existing administrator password, with an option to change it (new password
// and confirmation), a forgot-password help and an add-camera shortcut.

#include "controls/furniture/ContentBox.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class Setup_ConfirmPasswordView;
}

class Setup_ConfirmPasswordView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_ConfirmPasswordView(QWidget* parent = nullptr);
    ~Setup_ConfirmPasswordView() override;

    bool checkPassword();
    bool checkNewPassword();
    QString getPassword() const;
    QString getNewPassword() const;
    bool getChangePasswordChecked() const;
    void showCheckPasswordMsg(const QString& message);
    // The change option's message line (no prefix, icon or border).
    void showChangePasswordMsg(const QString& message);
    void enableChangePassword(bool enabled);

    Q_SLOT void pageShown();
    // The reset dialog's Restart.
    void NoteResettingClicked();

    void onForgotPasswordClicked();
    void onAddCameraClicked();

signals:
    // Return in a field: the step's Next (sender: none).
    void onNextClicked(QObject* sender);
    // The existing password confirmed with "go to the cameras".
    void onGotoSearchCamera();
    // The recorder was reset from the forgotten-password instructions.
    void onGotoResetCamera();

private:
    void clearAllMessage();
    void setPasswordError(bool error);
    void shiftChangeOption(int dy);
    void onReturn();
    void setLanguageText();

    std::unique_ptr<Ui::Setup_ConfirmPasswordView> m_ui;
    // Where the change option's controls sit while no note pushes them down.
    QHash<QWidget*, QPoint> m_optionPositions;
    int m_optionTop = 0;
};
