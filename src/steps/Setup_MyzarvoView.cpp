/*
 * Drives the cloud account step: it asks the recorder for its portal information, combines the
 * answer with an Internet monitor's report, and either unlocks the account form or runs a modal
 * prompt to retry or skip. Entering the step sets the session and starts the monitor; showing the
 * page sends the first query after a delay. Next checks the form and starts a registration, whose
 * end leaves the step with the account or brings the form back. The controls stay locked while a
 * query or registration runs. Stopping the step cancels the held request and both timers, so a
 * late answer cannot act on a page already left.
 */
#include "steps/Setup_MyzarvoView.h"

#include "device/HttpConfig.h"
#include "dialogs/DiagCheckInternet.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/TextBool.h"
#include "controls/base/Localized.h"
#include "platform/Product.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/MyzarvoSettings.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_MyzarvoView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// The form's controls the step switches on and off together: the three choice buttons and the
// five entry fields, and the terms box and link, which must not change Next under a request.
const std::initializer_list<ViewTag> kSwitchedTags{
    ViewTag::SignIn,         ViewTag::CreateAccount,  ViewTag::SkipCloud,       ViewTag::CloudMail,
    ViewTag::CloudPassword,  ViewTag::CloudRePassword, ViewTag::CloudFirstName, ViewTag::CloudLastName,
    ViewTag::CloudTermsCheck, ViewTag::CloudShowTerms};
// The texts Back empties.
const std::initializer_list<ViewTag> kEmptiedTags{ViewTag::CloudMail,      ViewTag::CloudPassword,
                                                  ViewTag::CloudRePassword, ViewTag::CloudFirstName,
                                                  ViewTag::CloudLastName,  ViewTag::CloudTermsText};

// Both portal queries go through one HttpConfig, which is given the session once; a registration
// takes the session with each start, so a copy is kept for it.
class DeviceMyzarvoClients : public MyzarvoStepClients {
public:
    explicit DeviceMyzarvoClients(QObject*) {}
    void setSession(const RecorderSession& session) override
    {
        m_session = session;
        m_recorder.setSession(session);
    }
    HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) override { return m_recorder.startGetMyzarvoInfo(caller); }
    HttpRequest<TMyzarvoRegInfo>* startGetMyzarvoRegInfo(QObject* caller) override
    {
        return m_recorder.startGetMyzarvoRegInfo(caller);
    }
    HttpRequest<CloudRegistrationResult>* startRegistration(QObject* caller, const TMyzarvoInfo& info,
                                                            const CloudSignIn& account) override
    {
        return CloudRegistration::start(caller, m_session, info, account);
    }

private:
    RecorderSession m_session;
    HttpConfig m_recorder;
};

// The account as the form held it; a part the form never held stays absent.
CloudAccount typedAccount(const QString& mail, const QString& password)
{
    // Null and empty differ here: QString() leaves the part absent, while an empty but non-null
    // text is stored as an empty value.
    CloudAccount account;
    if (!mail.isNull())
        account.email = mail;
    if (!password.isNull())
        account.password = password;
    return account;
}

// An empty factory is the normal state; isInternetAvail() then creates a Reachability monitor
// itself.
Setup_MyzarvoView::MonitorFactory& monitorFactory()
{
    static Setup_MyzarvoView::MonitorFactory factory;
    return factory;
}
// One value shared by all pages. The default of 1000 ms is the pause before a portal query, and
// toRetry() uses half of it.
std::chrono::milliseconds& requestDelay()
{
    static std::chrono::milliseconds delay{1000};
    return delay;
}
// How long the portal information waits for the Internet monitor's first report.
std::chrono::milliseconds& reportWait()
{
    static std::chrono::milliseconds wait{5000};
    return wait;
}

} // namespace

Setup_MyzarvoView::Setup_MyzarvoView(QWidget* parent)
    : StepPage(StepPageId::Myzarvo, parent)
    , m_ui(std::make_unique<Ui::Setup_MyzarvoView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_content(std::make_unique<Setup_MyzarvoContentView>())
    , m_clients(StepClientsSource<MyzarvoStepClients>::make<DeviceMyzarvoClients>(this))
{
    setObjectName(QStringLiteral("Setup_MyzarvoView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_MyzarvoView::onNextClicked);
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_MyzarvoView::onBackClicked);
    rememberBackAndNext(m_ui->btBack, m_ui->btNext);

    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(9);
    connect(m_content.get(), &Setup_MyzarvoContentView::enableNext, this, &Setup_MyzarvoView::enableNext);
    connect(m_content.get(), &Setup_MyzarvoContentView::enableNextButton, this, &Setup_MyzarvoView::enableNextButton);
    m_ui->boxContent->setContentView(m_content.get());
    applyButtonFrames();
    m_reportWait.setSingleShot(true);
    connect(&m_reportWait, &QTimer::timeout, this, &Setup_MyzarvoView::decideOnMyzarvoInfo);
    m_requestDelay.setSingleShot(true);
    // The timer only says that the delay is over. Which method runs is held in m_delayedWork, so
    // one timer serves every delayed step.
    connect(&m_requestDelay, &QTimer::timeout, this, [this] {
        // A modal run holds the request back until it has ended.
        ModalGate::instance().whenNoModalRun(this, [this, work = m_delayedWork] {
            // The pointer was copied when the timer fired. stepStopped() may have cleared
            // m_delayedWork during a modal run, or later() may have put other work there; in both
            // cases the copy no longer matches and is dropped.
            if (!work || m_delayedWork != work)
                return; // left meanwhile
            // Cleared before the call, because the work may schedule its own successor:
            // performReadyGetMyzarvoInformation() calls later(), and clearing afterwards would
            // wipe that new entry.
            m_delayedWork = nullptr;
            (this->*work)();
        });
    });
}

Setup_MyzarvoView::~Setup_MyzarvoView() = default;

void Setup_MyzarvoView::setClientsFactory(ClientsFactory factory) { StepClientsSource<MyzarvoStepClients>::install(std::move(factory)); }
void Setup_MyzarvoView::setMonitorFactory(MonitorFactory factory) { monitorFactory() = std::move(factory); }
void Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds delay) { requestDelay() = delay; }
void Setup_MyzarvoView::setReportWait(std::chrono::milliseconds wait) { reportWait() = wait; }
void Setup_MyzarvoView::setClients(std::unique_ptr<MyzarvoStepClients> clients)
{
    // The held request was started by the old clients, so it is cancelled before they are
    // destroyed. Before the step is entered there is no session to pass on; stepEntered() does it
    // then.
    m_request.cancel();
    m_clients = std::move(clients);
    if (entered())
        m_clients->setSession(session());
}



void Setup_MyzarvoView::isInternetAvail()
{
    const QString host = Settings::string(kInternetReachabilityHost);
    internetReachableFoo = monitorFactory() ? monitorFactory()(host) : Reachability::reachabilityWithHostname(host);
    // Without a monitor no report will come. onMyzarvoInfo() tests this same pointer and then
    // decides at once instead of waiting.
    if (!internetReachableFoo)
        return;
    // The flag is written on a later turn of the event loop, as the report hops to the page; a
    // decision waiting for it is taken then.
    const auto heard = [this](Internet what) {
        // The flag is set before the decision, which reads it. With no wait running, the report is
        // only recorded for a later decision.
        m_internetAval = what;
        if (m_reportWait.isActive()) {
            m_reportWait.stop();
            decideOnMyzarvoInfo();
        }
    };
    internetReachableFoo->setReachableBlock([this, heard] {
        QMetaObject::invokeMethod(this, [heard] { heard(Internet::Reachable); }, Qt::QueuedConnection);
    });
    internetReachableFoo->setUnreachableBlock([this, heard] {
        QMetaObject::invokeMethod(this, [heard] { heard(Internet::Unreachable); }, Qt::QueuedConnection);
    });
    // Started last, so that both blocks are in place when the first report arrives.
    internetReachableFoo->startNotifier();
}

// Entering the step (the session is in place; the page is not on screen yet).
void Setup_MyzarvoView::stepEntered()
{
    // A wait left over from an earlier visit must not decide for this one.
    m_reportWait.stop();
    m_clients->setSession(session());
    m_chainAccount.reset();
    isInternetAvail();
}

void Setup_MyzarvoView::stepStopped()
{
    // The monitor keeps running after this. Its later reports only update m_internetAval, since
    // the stopped wait keeps them from deciding anything.
    m_request.cancel();
    m_reportWait.stop();
    m_requestDelay.stop();
    m_delayedWork = nullptr;
}

void Setup_MyzarvoView::pageShown()
{
    announce(QStringLiteral("myzarvo"));
    setLanguageText();
    performReadyGetMyzarvoInformation();
}

void Setup_MyzarvoView::applyButtonFrames()
{
    placeBackAndNext();
}

void Setup_MyzarvoView::setLanguageText()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("SetupMyzarvo_Title"));
    m_ui->btBack->setText(L(QStringLiteral("APP_Back")));
    m_ui->btNext->setText(L(QStringLiteral("APP_Next")));
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btBack, m_ui->btNext})
        b->setAccessibleName(b->text());
    // The language is chosen after the page is made, so its button frames follow it here.
    applyButtonFrames();
}

void Setup_MyzarvoView::needDisplay()
{
    m_ui->btBack->update();
    m_ui->btNext->update();
}

void Setup_MyzarvoView::showBusy()
{
    m_message->setHidden(false);
    m_message->setSteps(Setup_MessageView::Layout::CloudAccount);
    m_message->showMessage(QString());
    // Sized first: the overlay lays itself out for its size when it comes on screen.
    m_message->setGeometry(m_ui->boxContent->rect());
    addSubviewShown(m_ui->boxContent, m_message.get());
}

// Holds one piece of work at a time: a second call replaces the pending method and restarts the
// delay from zero.
void Setup_MyzarvoView::later(void (Setup_MyzarvoView::*work)(), std::chrono::milliseconds delay)
{
    m_delayedWork = work;
    m_requestDelay.start(delay);
}

// Locks the form and shows the overlay first, then lets the delay pass before the query is sent,
// so no click can change the form in between.
void Setup_MyzarvoView::performReadyGetMyzarvoInformation()
{
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    needDisplay();
    disableMyzarvoView();
    showBusy();
    later(&Setup_MyzarvoView::performGetMyzarvoInformation, requestDelay());
}

void Setup_MyzarvoView::performGetMyzarvoInformation()
{
    m_request.hold(m_clients->startGetMyzarvoInfo(this))->then(this, &Setup_MyzarvoView::onMyzarvoInfo, &Setup_MyzarvoView::onHttpDidError);
}

void Setup_MyzarvoView::performReadyGetMyzarvoRegInformation()
{
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    needDisplay();
    disableMyzarvoView();
    showBusy();
    later(&Setup_MyzarvoView::performGetMyzarvoRegInformation, requestDelay());
}

void Setup_MyzarvoView::performGetMyzarvoRegInformation()
{
    m_request.hold(m_clients->startGetMyzarvoRegInfo(this))
        ->then(this, &Setup_MyzarvoView::onMyzarvoRegInfo, &Setup_MyzarvoView::onHttpDidError);
}

void Setup_MyzarvoView::offerForm()
{
    m_ui->boxContent->setContentView(m_content.get());
    enableMyzarvoView();
}

// The typed fields are left as they are, so the user can correct them under the error line. The
// remembered account is dropped because it was not registered.
void Setup_MyzarvoView::portalRefused(const QString& why)
{
    m_chainAccount.reset();
    m_ui->boxContent->setContentView(m_content.get());
    m_content->showErrorMessage(why);
    enableMyzarvoView();
}

void Setup_MyzarvoView::onMyzarvoInfo(const TMyzarvoInfo& info)
{
    // Kept in a member because the decision may come later, from the timer or the monitor, and
    // because onNextClicked() sends it with the registration.
    myzarvoInfo = info;
    // The form needs the Internet: a recorder that could register, answering before the monitor
    // has reported, waits for that report (or for the wait to run out) instead of being told there
    // is no Internet.
    if (recorderCanRegister() && m_internetAval == Internet::Unknown && internetReachableFoo) {
        // With the default wait the decision falls after 5000 ms at the latest. If the state is
        // still Unknown then, it counts as not reachable and the registration query follows.
        m_reportWait.start(reportWait());
        return;
    }
    decideOnMyzarvoInfo();
}

// The recorder has cloud access and is not registered yet.
bool Setup_MyzarvoView::recorderCanRegister() const
{
    return textBoolValue(myzarvoInfo.access) && !textBoolValue(myzarvoInfo.status);
}

void Setup_MyzarvoView::decideOnMyzarvoInfo()
{
    // The form is offered only for access true, status false and a reachable Internet. With access
    // true and status true, for example, the recorder is already registered, so its registration
    // information is fetched even when the Internet is up.
    removeFromSuperview(m_message.get());
    if (recorderCanRegister() && m_internetAval == Internet::Reachable)
        offerForm();
    else
        performReadyGetMyzarvoRegInformation();
}

void Setup_MyzarvoView::onMyzarvoRegInfo(const TMyzarvoRegInfo& info)
{
    removeFromSuperview(m_message.get());
    myzarvoRegInfo = info;
    DiagCheckInternet prompt(window());
    connect(&prompt, &DiagCheckInternet::toRetry, this, &Setup_MyzarvoView::toRetry);
    connect(&prompt, &DiagCheckInternet::toSkip, this, &Setup_MyzarvoView::toSkip);
    // Cleared before the run, because toRetry() and toSkip() set it while the prompt is still
    // open. Delayed work that falls due during the run is held back by the modal gate.
    m_promptAnswered = false;
    DialogRunner::runModal(&prompt);
    // Closed without an answer: as Cancel, so that the step is never left without a way on.
    if (!m_promptAnswered)
        toSkip();
}

// The account is taken out of m_chainAccount before leaving, so it is handed over once at most. A
// Failed outcome takes the same path as an error of the request itself.
void Setup_MyzarvoView::onRegistrationEnded(const CloudRegistrationResult& result)
{
    removeFromSuperview(m_message.get());
    switch (result.outcome) {
    case CloudRegistrationResult::Outcome::Registered:
        m_ui->btBack->setEnabled(true);
        m_ui->btNext->setEnabled(true);
        needDisplay();
        enableMyzarvoView();
        // A late end without an account (the step was left) goes nowhere.
        if (const std::optional<CloudAccount> account = std::exchange(m_chainAccount, std::nullopt))
            leave(StepExit::Next, account);
        break;
    case CloudRegistrationResult::Outcome::Refused:
        portalRefused(result.refusal);
        break;
    case CloudRegistrationResult::Outcome::Failed:
        onHttpDidError(result.error);
        break;
    }
}

void Setup_MyzarvoView::onHttpDidError(const HttpError& error)
{
    m_chainAccount.reset();
    m_ui->btBack->setEnabled(true);
    needDisplay();
    enableMyzarvoView();
    showNetworkErrorMessageBox(error);
}

// The leading :: in the body picks the free function; the plain name would find this member
// instead.
void Setup_MyzarvoView::showNetworkErrorMessageBox(const HttpError& error)
{
    ::showNetworkErrorMessageBox(this, error);
    msgBoxDidEnd2();
}

void Setup_MyzarvoView::msgBoxDidEnd2() { enableMyzarvoView(); }

// Does not leave the step: it unlocks the form, where the user can still choose to sign in, create
// an account or skip.
void Setup_MyzarvoView::toSkip()
{
    m_promptAnswered = true;
    enableMyzarvoView();
}

void Setup_MyzarvoView::toRetry()
{
    m_promptAnswered = true;
    // Look again: a new monitor, then the recorder's portal information half a second later.
    isInternetAvail();
    // performReadyGetMyzarvoInformation() adds its own full delay, so with the default the query
    // goes out about 500 + 1000 = 1500 ms after the answer. That also gives the new monitor time
    // to report.
    later(&Setup_MyzarvoView::performReadyGetMyzarvoInformation, requestDelay() / 2);
}

void Setup_MyzarvoView::enableNext(bool flag)
{
    m_ui->btNext->update();
    m_ui->btNext->setEnabled(flag);
}

// A null button counts as not ticked and disables Next.
void Setup_MyzarvoView::enableNextButton(QAbstractButton* terms) { enableNext(terms && terms->isChecked()); }

// The common way back to a usable form after an error, a refusal or the prompt; it also takes the
// overlay away. With account creation chosen and the terms box clear, Next stays disabled while
// everything else is unlocked.
void Setup_MyzarvoView::enableMyzarvoView()
{
    setTaggedEnabled(m_content.get(), kSwitchedTags, true);
    m_ui->btNext->update();
    // Creating an account goes on only with the terms box ticked, however the page got here.
    m_ui->btNext->setEnabled(m_content->termsAllowNext());
    m_ui->btBack->setEnabled(true);
    removeFromSuperview(m_message.get());
}

void Setup_MyzarvoView::disableMyzarvoView()
{
    setTaggedEnabled(m_content.get(), kSwitchedTags, false);
    m_ui->btNext->update();
    m_ui->btNext->setEnabled(false);
    m_ui->btBack->setEnabled(false);
}

void Setup_MyzarvoView::onNextClicked()
{
    // On false the content view has already shown the error, and nothing has been locked or sent
    // yet.
    if (!m_content->chkAccount())
        return;
    enableMyzarvoView();
    const int choice = m_content->getSelectedIndex();
    disableMyzarvoView();
    switch (choice) {
    case Setup_MyzarvoContentView::SignIn:
    case Setup_MyzarvoContentView::CreateAccount: {
        // An absent newAccount marks a sign-in to an existing account; only the create choice
        // fills in the repeated password and the names.
        CloudSignIn account{m_content->getMail(), m_content->getPassword(), std::nullopt};
        if (choice == Setup_MyzarvoContentView::CreateAccount)
            account.newAccount = CloudSignIn::NewAccount{m_content->getverifyPassword(), m_content->getFirstName(),
                                                         m_content->getLastName()};
        // Remembered before the request starts, because onRegistrationEnded() leaves the step only
        // if it finds an account here.
        m_chainAccount = typedAccount(account.mail, account.password);
        showBusy();
        m_request.hold(m_clients->startRegistration(this, myzarvoInfo, account))
            ->then(this, &Setup_MyzarvoView::onRegistrationEnded, &Setup_MyzarvoView::onHttpDidError);
        break;
    }
    default:
        // Skipping sends nothing and leaves at once with no account, so the next step can tell it
        // from a registration.
        m_chainAccount.reset();
        leave(StepExit::Next, std::optional<CloudAccount>());
        break;
    }
}

void Setup_MyzarvoView::onBackClicked()
{
    m_chainAccount.reset();
    // The search covers nested children too. Untagged widgets and tags outside the list are passed
    // over, so the terms box is not unticked here.
    const auto children = m_content->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const std::optional<ViewTag> tag = viewTag(w);
        if (!tag || std::find(kEmptiedTags.begin(), kEmptiedTags.end(), *tag) == kEmptiedTags.end())
            continue;
        // The tags do not tell the widget type, so each match is emptied in the way its class
        // allows.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->clear();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(QString());
    }
    leave(StepExit::Back);
}

