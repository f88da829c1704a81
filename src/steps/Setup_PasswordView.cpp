/*
 * Finds out whether a recorder still takes the factory login, then has the user set a first
 * password, or confirm or change the existing one, with a factory reset as another way on.
 * m_subStep holds the stage, and onLandapConfigEnd reads it to judge the report that all LANDAP
 * requests share. beginExchange locks the page, covers the form with the message and opens the
 * client; onLandapConfigEnd undoes that and then leaves, shows a form, reports an error or tries
 * again while m_retryTime lasts. An accepted reset login goes on to an HTTP request and a
 * countdown, which ends with Back.
 */
#include "steps/Setup_PasswordView.h"

#include "device/HttpConfig.h"
#include "device/LandapConfig15.h"
#include "dialogs/DiagResetNVR.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/PasswordRules.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "steps/StepSettings.h"
#include "ui_Setup_PasswordView.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include <utility>

namespace {
// LANDAP clients of both generations, and the factory reset's request.
class DevicePasswordClients : public PasswordStepClients {
public:
    explicit DevicePasswordClients(QObject* page)
    {
        // Both clients report to the same slot, so the page has to remember which one it opened;
        // m_lastChecked15 does that. For a page of another class the cast gives null and nothing
        // is connected.
        if (auto* password = qobject_cast<Setup_PasswordView*>(page))
            for (LandapConfig* landap : {&m_landap, static_cast<LandapConfig*>(&m_landap15)})
                QObject::connect(landap, &LandapConfig::onLandapConfigEnd, password, &Setup_PasswordView::onLandapConfigEnd);
    }
    void open(bool g15, const TZarvoReply* device) override { client(g15).open(device); }
    void close(bool g15) override { client(g15).close(); }
    void verifyUser(bool g15, const QString& user, const QString& password) override
    {
        client(g15).verifyUser(user, password);
    }
    void changeUser(bool g15, const QString& user, const QString& oldPassword, const QString& newName,
                    const QString& newPassword) override
    {
        client(g15).changeUser(user, oldPassword, newName, newPassword);
    }
    void verifyUserAndChangeUser(bool g15, const QString& user, const QString& password, const QString& newName,
                                 const QString& newPassword) override
    {
        client(g15).verifyUserAndChangeUser(user, password, newName, newPassword);
    }
    HttpRequest<std::optional<QString>>* startResetNVR(QObject* caller, const RecorderSession& resetLogin) override
    {
        return HttpConfig(resetLogin).startResetNVR(caller);
    }

private:
    LandapConfig& client(bool g15) { return g15 ? static_cast<LandapConfig&>(m_landap15) : m_landap; }

    LandapConfig m_landap;
    LandapConfig15 m_landap15;
};

} // namespace

Setup_PasswordView::Setup_PasswordView(QWidget* parent)
    : StepPage(StepPageId::Password, parent)
    , m_ui(std::make_unique<Ui::Setup_PasswordView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_setForm(std::make_unique<Setup_SetPasswordView>())
    , m_confirmForm(std::make_unique<Setup_ConfirmPasswordView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_clients(StepClientsSource<PasswordStepClients>::make<DevicePasswordClients>(this))
{
    connect(m_setForm.get(), &Setup_SetPasswordView::onNextClicked, this, &Setup_PasswordView::onNextClicked);
    connect(m_confirmForm.get(), &Setup_ConfirmPasswordView::onNextClicked, this, &Setup_PasswordView::onNextClicked);
    connect(m_confirmForm.get(), &Setup_ConfirmPasswordView::onGotoSearchCamera, this, &Setup_PasswordView::onGotoSearchCamera);
    connect(m_confirmForm.get(), &Setup_ConfirmPasswordView::onGotoResetCamera, this, &Setup_PasswordView::onGotoResetCamera);
    setObjectName(QStringLiteral("Setup_PasswordView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btNext, &QPushButton::clicked, this, [this] { onNextClicked(m_ui->btNext); });
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_PasswordView::onBackClicked);
    connect(m_ui->btReset, &QPushButton::clicked, this, &Setup_PasswordView::onResetClicked);
    m_countDownTimer.setInterval(1000);
    connect(&m_countDownTimer, &QTimer::timeout, this, &Setup_PasswordView::countdownMsg);
    rememberBackAndNext(m_ui->btBack, m_ui->btNext);

    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(5);
    m_ui->boxContent->setContentView(m_setForm.get());
}

Setup_PasswordView::~Setup_PasswordView() = default;

void Setup_PasswordView::setClientsFactory(ClientsFactory factory) { StepClientsSource<PasswordStepClients>::install(std::move(factory)); }

void Setup_PasswordView::setClients(std::unique_ptr<PasswordStepClients> clients)
{
    // The running reset was started through the old clients, so it is cancelled before they are
    // replaced.
    m_reset.cancel();
    m_clients = std::move(clients);
}

// A countdown left running would end by calling leave for a step that has already stopped, and a
// late reset reply would start one.
void Setup_PasswordView::stepStopped()
{
    m_reset.cancel();
    m_countDownTimer.stop();
}


bool Setup_PasswordView::generation15() const
{
    return device() && device()->isGeneration15();
}

void Setup_PasswordView::showForm(QWidget* form)
{
    m_ui->boxContent->setContentView(form);
    // Typing starts in the password field, not in the read-only user name.
    if (auto* password = form->findChild<QLineEdit*>(QStringLiteral("edPassword")))
        password->setFocus();
}

// Tries the factory login first, because its outcome decides between the set form and the confirm
// form. The set form is put in the box meanwhile, and the message is laid over it.
void Setup_PasswordView::pageShown()
{
    m_setForm->setLongestPassword(generation15() ? PasswordRules::kGeneration15PasswordBytes : PasswordRules::kMaxLength);
    showForm(m_setForm.get());
    performReadyToCheckUser(Settings::string(kFactoryAdminUser), Settings::string(kFactoryAdminPassword));
    announce(QStringLiteral("password"));
    setStepTitle(m_ui->lbTitle, QStringLiteral("SetupSetPwd_Title"));
    m_ui->btBack->setText(L(QStringLiteral("APP_Back")));
    m_ui->btNext->setText(L(QStringLiteral("APP_Next")));
    m_ui->btReset->setText(L(QStringLiteral("APP_Reset")));
    // Reset keeps its left edge and widens to its caption where the language needs it.
    if (!m_ui->btReset->property("designWidth").isValid())
        m_ui->btReset->setProperty("designWidth", m_ui->btReset->width());
    // The design width is stored once, since width() changes with this resize. With a design width
    // of 80, a caption needing 110 gives 110, and a later one needing 60 gives 80 again rather
    // than staying at 110.
    m_ui->btReset->resize(std::max(m_ui->btReset->property("designWidth").toInt(), m_ui->btReset->sizeHint().width()),
                          m_ui->btReset->height());
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btBack, m_ui->btNext, m_ui->btReset})
        b->setAccessibleName(b->text());
    placeBackAndNext();
    // onLandapConfigEnd judges the probe sent above by this value, so it has to be in place before
    // that report arrives.
    m_subStep = SubStep::Probing;
}

void Setup_PasswordView::setFormsEnabled(bool enabled)
{
    // Both forms are switched, not just the visible one, because the report that ends an exchange
    // may replace one with the other.
    for (QWidget* form : {static_cast<QWidget*>(m_setForm.get()), static_cast<QWidget*>(m_confirmForm.get())})
        setTaggedEnabled(form, {ViewTag::PasswordEntry, ViewTag::PasswordSecond, ViewTag::AddCamera}, enabled);
}

void Setup_PasswordView::setStepButtonsEnabled(bool enabled)
{
    m_ui->btBack->setEnabled(enabled);
    m_ui->btNext->setEnabled(enabled);
    m_ui->btReset->setEnabled(enabled);
}

// Has to run before the request, which needs the client opened here. With disableReset false,
// Reset keeps the state it had.
void Setup_PasswordView::beginExchange(bool disableReset)
{
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    if (disableReset)
        m_ui->btReset->setEnabled(false);
    setFormsEnabled(false);
    m_message->setSteps(Setup_MessageView::Layout::RecorderExchange);
    m_message->showMessage(QString());
    addSubviewShown(m_ui->boxContent, m_message.get());
    m_message->setGeometry(m_ui->boxContent->rect());
    // The generation is fixed here so that the request and the later close go to the client that
    // was opened, even if device() changes in between.
    m_lastChecked15 = generation15();
    m_clients->open(m_lastChecked15, device());
}

// Allows two repeats after the first try, three tries in all. performCheckUser leaves the count
// alone, which lets onLandapConfigEnd use it for the repeats.
void Setup_PasswordView::performReadyToCheckUser(const QString& user, const QString& password)
{
    m_retryTime = 2;
    performCheckUser(user, password);
}

void Setup_PasswordView::performCheckUser(const QString& user, const QString& password)
{
    beginExchange(true);
    m_clients->verifyUser(m_lastChecked15, user, password);
}

void Setup_PasswordView::refuseTooLong(QWidget* form, const PasswordRules::Refusal& refusal)
{
    const QString note = PasswordRules::refusalText(refusal);
    if (form == m_setForm.get())
        m_setForm->showMessage(note);
    else
        m_confirmForm->showChangePasswordMsg(note);
}

void Setup_PasswordView::performReadyToChangeUser()
{
    m_retryTime = 2;
    if (!m_setForm->checkPassword())
        return;
    const QString factoryPassword = Settings::string(kFactoryAdminPassword);
    const QString candidate = m_setForm->getPassword();
    // The form's own check comes first, then this one, which also weighs the generation, the user
    // name and the old password. m_pendingPassword is set after both, so a refused entry does not
    // replace it.
    if (const auto refusal = PasswordRules::newPasswordFits(generation15(), session().user, factoryPassword, candidate);
        !refusal.passes()) {
        refuseTooLong(m_setForm.get(), refusal);
        return;
    }
    m_pendingPassword = candidate;
    beginExchange(false);
    // Logs in with the factory account and gives it the session's user name along with the new
    // password, so a later check of the change uses session().user.
    m_clients->changeUser(m_lastChecked15, Settings::string(kFactoryAdminUser), factoryPassword, session().user, m_pendingPassword);
}

// Starts a fresh attempt for the user. Repeats call performReadyToConfirmUser2 directly, because
// coming through here would refill m_retryTime and the tries would not run out.
void Setup_PasswordView::performReadyToConfirmUser()
{
    m_retryTime = 2;
    m_verifyingNewPassword = false;
    performReadyToConfirmUser2();
}

// Reads the form at each call, so a repeat works from the fields as they then stand. With the
// change option checked, it verifies and changes in one request; otherwise it just verifies.
void Setup_PasswordView::performReadyToConfirmUser2()
{
    const QString current = m_confirmForm->getPassword();
    if (m_confirmForm->getChangePasswordChecked()) {
        if (!m_confirmForm->checkNewPassword())
            return;
        const QString candidate = m_confirmForm->getNewPassword();
        if (const auto refusal = PasswordRules::newPasswordFits(generation15(), session().user, current, candidate);
            !refusal.passes()) {
            refuseTooLong(m_confirmForm.get(), refusal);
            return;
        }
        m_pendingPassword = candidate;
        beginExchange(false);
        // The session's name is passed as both old and new user, so just the password changes.
        m_clients->verifyUserAndChangeUser(m_lastChecked15, session().user, current, session().user, m_pendingPassword);
    } else {
        if (!m_confirmForm->checkPassword())
            return;
        // Kept so that finishConfirmed can hand over the password in this case as well as after a
        // change.
        m_pendingPassword = current;
        performCheckUser(session().user, current);
    }
}

void Setup_PasswordView::onNextClicked(QObject*)
{
    if (m_subStep == SubStep::SetNew)
        performReadyToChangeUser();
    if (m_subStep == SubStep::ConfirmExisting || m_subStep == SubStep::ConfirmForCameras) {
        // Drops a ConfirmForCameras left by an earlier attempt that was refused; otherwise success
        // would lead to GotoSearchCam instead of the next step. In Probing and Resetting neither
        // branch runs.
        m_subStep = SubStep::ConfirmExisting;
        performReadyToConfirmUser();
    }
}

void Setup_PasswordView::onGotoSearchCamera()
{
    m_subStep = SubStep::ConfirmForCameras;
    performReadyToConfirmUser();
}

// Despite the name, the exit taken is GotoSearchNvr.
void Setup_PasswordView::onGotoResetCamera() { leave(StepExit::GotoSearchNvr); }

void Setup_PasswordView::onBackClicked()
{
    removeFromSuperview(m_setForm.get());
    removeFromSuperview(m_confirmForm.get());
    removeFromSuperview(m_message.get());
    leave(StepExit::Back);
}

void Setup_PasswordView::finishConfirmed()
{
    m_ui->btNext->setEnabled(true);
    // std::exchange empties the member as it passes the password on, so the page does not keep it
    // after the exit.
    const QString password = std::exchange(m_pendingPassword, QString());
    if (m_subStep == SubStep::ConfirmForCameras)
        leave(StepExit::GotoSearchCam, AdminPassword{password});
    else
        leave(StepExit::Next, AdminPassword{password});
}

void Setup_PasswordView::onLandapConfigEnd(LandapConfig*, int, LandapResult retCode, const SocketError& error)
{
    // Undoes beginExchange except for Next, which stays off until a branch below turns it on. A
    // branch that tries again locks the page anew through beginExchange.
    removeFromSuperview(m_message.get());
    m_clients->close(m_lastChecked15);
    m_ui->btBack->setEnabled(true);
    m_ui->btReset->setEnabled(true);
    setFormsEnabled(true);
    // kReceiveTimeout is the ordinary end of an exchange here, and retCode then tells the outcome.
    // Another code counts as a network failure and is reported at once, without a repeat.
    if (error.code != SocketError::kReceiveTimeout) {
        m_verifyingNewPassword = false;
        showNetworkErrorMessageBox(this);
        return;
    }
    // Read before the branches lower the count: with m_retryTime at 2, two unanswered tries are
    // followed by another, and the third gives up.
    const bool retry = m_retryTime > 0;
    switch (m_subStep) {
    case SubStep::Probing:
        // Success means the factory login still works, so a password is to be set and Reset is
        // hidden. Rejected means it no longer does, so the user must confirm the existing password
        // and is offered Reset.
        if (retCode == LandapResult::Success) {
            m_ui->btNext->setEnabled(true);
            m_ui->btReset->hide();
            m_subStep = SubStep::SetNew;
            showForm(m_setForm.get());
        } else if (retCode == LandapResult::Rejected) {
            m_ui->btNext->setEnabled(true);
            m_ui->btReset->show();
            m_subStep = SubStep::ConfirmExisting;
            showForm(m_confirmForm.get());
        } else if (retry) {
            performCheckUser(Settings::string(kFactoryAdminUser), Settings::string(kFactoryAdminPassword));
            --m_retryTime;
        } else {
            showNetworkErrorMessageBox(this);
        }
        break;
    case SubStep::SetNew:
        m_ui->btNext->setEnabled(true);
        if (retCode == LandapResult::Success) {
            leave(StepExit::Next, AdminPassword{std::exchange(m_pendingPassword, QString())});
        } else if (retCode != LandapResult::Rejected && retry) {
            // The change may have arrived though its reply did not: the new password tells.
            performCheckUser(session().user, m_pendingPassword);
            --m_retryTime;
        } else {
            // Reached on a refusal or when the repeats are used up. The refusal may also answer
            // the check of the new password, which shows that the change did not take place.
            showForm(m_setForm.get());
            m_setForm->showMessage(L(QStringLiteral("SetupPwd Msg")));
        }
        break;
    case SubStep::ConfirmExisting:
    case SubStep::ConfirmForCameras:
        if (retCode == LandapResult::Success) {
            m_verifyingNewPassword = false;
            finishConfirmed();
        } else if (retCode == LandapResult::Rejected && m_verifyingNewPassword) {
            // The new password is not in place, so the change never happened: ask again with the
            // current one.
            m_verifyingNewPassword = false;
            // Sends the change again without refilling m_retryTime. For example, a lost reply
            // takes it from 2 to 1, the new password is refused, the change goes out again, a
            // second lost reply gives 0, and a third ends in the error box.
            performReadyToConfirmUser2();
        } else if (retCode == LandapResult::Rejected) {
            m_ui->btNext->setEnabled(true);
            showForm(m_confirmForm.get());
            // The recorder's refusal, not one of the form's rules: say so rather than repeat a rule
            // that the password may well have met.
            m_confirmForm->showCheckPasswordMsg(L(QStringLiteral("SetupPwd Msg")));
        } else if (retry) {
            --m_retryTime;
            if (m_confirmForm->getChangePasswordChecked()) {
                // A lost reply of a verify-then-change may hide a change that took place; the
                // current password would then be refused. Verify the new one first.
                m_verifyingNewPassword = true;
                performCheckUser(session().user, m_pendingPassword);
            } else {
                performReadyToConfirmUser2();
            }
        } else {
            m_verifyingNewPassword = false;
            showNetworkErrorMessageBox(this);
        }
        break;
    case SubStep::Resetting:
        if (retCode == LandapResult::Success) {
            // The common part above has just enabled Back, Reset and the forms, so the page is
            // locked again for the reset request.
            setStepButtonsEnabled(false);
            setFormsEnabled(false);
            m_correctPassword = true;
            startResetNVR(m_resetUsername, m_resetPassword);
        } else if (retCode == LandapResult::Rejected) {
            setStepButtonsEnabled(false);
            setFormsEnabled(false);
            m_correctPassword = false;
            newWindowToConfirmPassword();
        } else if (retry) {
            performCheckUser(m_resetUsername, m_resetPassword);
            --m_retryTime;
        } else {
            showNetworkErrorMessageBox(this);
        }
        break;
    }
}

void Setup_PasswordView::onResetClicked()
{
    // Remembered so that a cancelled or failed reset returns to the stage it was started from.
    m_subStepPrime = m_subStep;
    m_subStep = SubStep::Resetting;
    setStepButtonsEnabled(false);
    setFormsEnabled(false);
    m_correctPassword = true;
    newWindowToConfirmPassword();
}

void Setup_PasswordView::newWindowToConfirmPassword()
{
    // The prompt places itself on the screen; it answers through performResetReadyToCheckUser or
    // cancelResetNVR before its modal run ends.
    DiagResetNVR prompt(window());
    // True for the first prompt, false when the recorder has refused the login typed before.
    prompt.setCorrectPassword(m_correctPassword);
    connect(&prompt, &DiagResetNVR::performResetReadyToCheckUser, this, &Setup_PasswordView::performResetReadyToCheckUser);
    connect(&prompt, &DiagResetNVR::cancelResetNVR, this, &Setup_PasswordView::cancelResetNVR);
    DialogRunner::runModal(&prompt, nullptr, false);
}

void Setup_PasswordView::performResetReadyToCheckUser(const QString& account, const QString& password)
{
    // Allows six tries in all, against three for the other checks. The login is stored because the
    // repeats and the reset request use it after this call has returned.
    m_retryTime = 5;
    m_resetUsername = account;
    m_resetPassword = password;
    performCheckUser(account, password);
}

void Setup_PasswordView::cancelResetNVR()
{
    m_subStep = m_subStepPrime;
    setStepButtonsEnabled(true);
    setFormsEnabled(true);
}

// Runs once the recorder has accepted this login over LANDAP. m_reset holds the request so that
// stepStopped and setClients can cancel it; a reply goes to onResetNVR, a failure to
// onHttpDidError.
void Setup_PasswordView::startResetNVR(const QString& user, const QString& password)
{
    // The reset's own session: this recorder, opened with the login typed into the reset prompt.
    if (device())
        m_reset.hold(m_clients->startResetNVR(this, RecorderSession{*device(), user, password}))
            ->then(this, &Setup_PasswordView::onResetNVR, &Setup_PasswordView::onHttpDidError);
}

void Setup_PasswordView::onResetNVR(const std::optional<QString>& waitingTime) { startWaitCountdown(waitingTime); }

void Setup_PasswordView::onHttpDidError(const HttpError& error)
{
    // The reset did not go through: say so and give the page back as it was before the reset.
    showNetworkErrorMessageBox(this, error);
    m_subStep = m_subStepPrime;
    m_ui->btBack->setEnabled(true);
    m_ui->btReset->setEnabled(true);
    // Next stays off if the reset was started before the probe had settled on a form, since
    // onNextClicked does nothing in Probing.
    m_ui->btNext->setEnabled(m_subStep != SubStep::Probing);
    setFormsEnabled(true);
}

void Setup_PasswordView::startWaitCountdown(const std::optional<QString>& wait)
{
    m_message->setSteps(Setup_MessageView::Layout::RecorderExchange);
    m_message->showMessage(QString());
    addSubviewShown(m_ui->boxContent, m_message.get());
    m_message->setGeometry(m_ui->boxContent->rect());
    // The count runs in one-second ticks. A text of "90" gives 90, while a missing, empty or
    // non-numeric one gives 0 and so falls back to 50.
    m_timerCounter = wait ? wait->trimmed().toInt() : 0;
    if (m_timerCounter == 0)
        m_timerCounter = 50;
    m_countDownTimer.start();
}

// From 50, the first tick shows 49 and the forty-ninth shows 1; the fiftieth stops the timer,
// unlocks the page and leaves with Back.
void Setup_PasswordView::countdownMsg()
{
    --m_timerCounter;
    if (m_timerCounter > 0) {
        m_message->showMessage(formatString(LCount(QStringLiteral("SetupSetPwd ResetNVR"), m_timerCounter), m_timerCounter));
        return;
    }
    m_countDownTimer.stop();
    removeFromSuperview(m_message.get());
    setStepButtonsEnabled(true);
    setFormsEnabled(true);
    leave(StepExit::Back);
}

