#pragma once
// The administrator password step: probes the recorder's factory login over LANDAP, then lets the
// user set a new password (set form) or confirm the existing one, optionally changing it (confirm
// form). A factory reset (login prompt, LANDAP check, HTTPS reset, countdown) leads back to the
// recorder search.

#include "steps/StepPage.h"
#include "device/HttpError.h"
#include "device/HttpRequest.h"
#include "device/LandapConfig.h"
#include "device/TZarvoReply.h"
#include "steps/PasswordRules.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class SetupProgressView;
class Setup_MessageView;
class Setup_SetPasswordView;
class Setup_ConfirmPasswordView;
namespace Ui {
class Setup_PasswordView;
}

// The device clients of the step. generation15 picks the LANDAP 1.5 client. LANDAP reports come
// back through the page's onLandapConfigEnd; the factory reset is a request of the caller's own.
class PasswordStepClients {
public:
    virtual ~PasswordStepClients() = default;
    virtual void open(bool generation15, const TZarvoReply* device) = 0;
    virtual void close(bool generation15) = 0;
    virtual void verifyUser(bool generation15, const QString& user, const QString& password) = 0;
    virtual void changeUser(bool generation15, const QString& user, const QString& oldPassword, const QString& newName,
                            const QString& newPassword) = 0;
    virtual void verifyUserAndChangeUser(bool generation15, const QString& user, const QString& password,
                                         const QString& newName, const QString& newPassword) = 0;
    // The factory reset opens the recorder with the login typed into the reset prompt, not the
    // navigator's. It ends with the recorder's wait: its seconds until it is back, as it sent
    // them.
    virtual HttpRequest<std::optional<QString>>* startResetNVR(QObject* caller, const RecorderSession& resetLogin) = 0;
};

class Setup_PasswordView : public StepPage {
    Q_OBJECT
public:
    explicit Setup_PasswordView(QWidget* parent = nullptr);
    ~Setup_PasswordView() override;

    void setClients(std::unique_ptr<PasswordStepClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<PasswordStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);
    void setCountdownInterval(int ms) { m_countDownTimer.setInterval(ms); }

    void pageShown() override;

protected:
    void stepStopped() override;

public:
    void onNextClicked(QObject* sender);
    void onBackClicked();
    void onResetClicked();
    void onGotoSearchCamera();
    void onGotoResetCamera();

public slots:
    // The reset prompt's answers.
    void performResetReadyToCheckUser(const QString& account, const QString& password);
    void cancelResetNVR();

public:

    void onLandapConfigEnd(LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error);
    void onResetNVR(const std::optional<QString>& waitingTime);
    void onHttpDidError(const HttpError& error);

    // Where the step stands, and which form is in its box.
    enum class SubStep {
        Probing,           // probing the factory login (set form, disabled while the probe runs)
        SetNew,            // the factory login works: a new password is to be set (set form)
        ConfirmExisting,   // the recorder has a password: the existing one is confirmed (confirm form)
        ConfirmForCameras, // as ConfirmExisting, but success leads to the camera step
        Resetting,         // factory reset in progress (the form shown before stays)
    };

    SubStep subStep() const { return m_subStep; }
    int timerCounter() const { return m_timerCounter; }
    Setup_SetPasswordView* setPasswordView() const { return m_setForm.get(); }
    Setup_ConfirmPasswordView* confirmPasswordView() const { return m_confirmForm.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }

private:
    bool generation15() const;
    void beginExchange(bool disableReset);
    void performReadyToCheckUser(const QString& user, const QString& password);
    void performCheckUser(const QString& user, const QString& password);
    void performReadyToChangeUser();
    void performReadyToConfirmUser();
    void performReadyToConfirmUser2();
    void refuseTooLong(QWidget* form, const PasswordRules::Refusal& refusal);
    void newWindowToConfirmPassword();
    void startResetNVR(const QString& user, const QString& password);
    void startWaitCountdown(const std::optional<QString>& waitingTime);
    void countdownMsg();
    void setFormsEnabled(bool enabled);
    void setStepButtonsEnabled(bool enabled);
    void finishConfirmed();
    void showForm(QWidget* form);

    std::unique_ptr<Ui::Setup_PasswordView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_SetPasswordView> m_setForm;
    std::unique_ptr<Setup_ConfirmPasswordView> m_confirmForm;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<PasswordStepClients> m_clients;
    RequestSlot m_reset;

    // The password on its way to the recorder: kept while the exchange that sets or checks it is
    // out (a lost reply is retried with it), handed to the navigator when it is in place.
    QString m_pendingPassword;
    SubStep m_subStep = SubStep::Probing;
    SubStep m_subStepPrime = SubStep::Probing; // kept while the reset dialog is open
    int m_retryTime = 0;
    bool m_correctPassword = true;
    bool m_verifyingNewPassword = false; // a verify-then-change lost its reply: is the new one in place?
    bool m_lastChecked15 = false;
    QString m_resetUsername;
    QString m_resetPassword;
    QTimer m_countDownTimer;
    int m_timerCounter = 0;
};
