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

class Setup_ConfirmPasswordView : public QWidget, public PageShownHook {
    Q_OBJECT
public:
    explicit Setup_ConfirmPasswordView(QWidget* parent = nullptr);
    ~Setup_ConfirmPasswordView() override;

    void setDelegate(QObject* delegate) { theDelegate = delegate; }
    bool checkPassword();
    bool checkNewPassword();
    QString getPassword() const;
    QString getNewPassword() const;
    bool getChangePasswordChecked() const;
    void showCheckPasswordMsg(const QString& message);
    // The change option's message line (no prefix, icon or border).
    void showChangePasswordMsg(const QString& message);
    void enableChangePassword(bool enabled);

    void pageShown() override;
    // The reset dialog's Restart.
    void NoteResettingClicked();

    void onForgotPasswordClicked();
    void onAddCameraClicked();

private:
    void clearAllMessage();
    void setPasswordError(bool error);
    void shiftChangeOption(int dy);
    void onReturn();
    void setLanguageText();

    std::unique_ptr<Ui::Setup_ConfirmPasswordView> m_ui;
    QPointer<QObject> theDelegate;
    // Where the change option's controls sit while no note pushes them down.
    QHash<QWidget*, QPoint> m_optionPositions;
    int m_optionTop = 0;
};
