#pragma once
// The cloud-service step: asks the recorder for its cloud-portal information and, when the
// recorder has cloud access, is not registered yet and the Internet is reachable, offers the
// account form. On Next it signs in (or creates the account) on the portal, adds the recorder
// to the account, marks the recorder registered, stores the account on it and hands e-mail and
// password to the navigator. Otherwise it opens the no-Internet prompt, whose Skip enables it.
// One request at a time, the page's own (a query, or the registration run); leaving the page ends
// it and the page's timers.

#include "steps/StepPage.h"
#include "device/CloudRegistration.h"
#include "device/HttpError.h"
#include "device/RecorderSession.h"
#include "device/TMyzarvoInfo.h"
#include "device/TMyzarvoRegInfo.h"
#include "device/TZarvoReply.h"
#include "steps/SetupSummary.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class Reachability;
class SetupProgressView;
class Setup_MessageView;
class Setup_MyzarvoContentView;
namespace Ui {
class Setup_MyzarvoView;
}

// The requests the step makes: the recorder's portal information and registration (see
// HttpConfig), and the portal registration run (CloudRegistration). Each start makes a request
// of the caller's own, which answers it alone.
class MyzarvoStepClients {
public:
    virtual ~MyzarvoStepClients() = default;
    // The recorder and login the requests go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) = 0;
    virtual HttpRequest<TMyzarvoRegInfo>* startGetMyzarvoRegInfo(QObject* caller) = 0;
    // Ends with its result, whatever it is (a failure included).
    virtual HttpRequest<CloudRegistrationResult>* startRegistration(QObject* caller, const TMyzarvoInfo& info,
                                                                    const CloudSignIn& account) = 0;
};

class Setup_MyzarvoView : public StepPage {
    Q_OBJECT
public:
    explicit Setup_MyzarvoView(QWidget* parent = nullptr);
    ~Setup_MyzarvoView() override;

    // Makes the clients (or the monitors) of every page created (or entered) afterwards; null:
    // the device client (the platform's monitor).
    using ClientsFactory = std::function<std::unique_ptr<MyzarvoStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);
    using MonitorFactory = std::function<std::unique_ptr<Reachability>(const QString& hostName)>;
    static void setMonitorFactory(MonitorFactory factory);
    // The wait before the recorder requests (1 s unless a test shortens it).
    static void setRequestDelay(std::chrono::milliseconds delay);
    // How long the recorder's portal information waits for the Internet monitor's first report
    // (5 s unless a test shortens it); no report by then counts as no Internet.
    static void setReportWait(std::chrono::milliseconds wait);
    void setClients(std::unique_ptr<MyzarvoStepClients> clients);

    // Entering the step: stores the hand-over and starts the Internet monitor.
    void pageShown() override;

protected:
    void stepEntered() override;
    void stepStopped() override;

public:
    void setLanguageText();

    // The recorder's and the portal's answers.
    void onMyzarvoInfo(const TMyzarvoInfo& info);
    void onMyzarvoRegInfo(const TMyzarvoRegInfo& info);
    void onRegistrationEnded(const CloudRegistrationResult& result);
    void onHttpDidError(const HttpError& error);
    void enableNext(bool flag);
    void enableNextButton(QAbstractButton* terms);

public slots:
    // The Internet check's answers.
    void toSkip();
    void toRetry();

public:

    void onNextClicked();
    void onBackClicked();
    void enableMyzarvoView();
    void disableMyzarvoView();
    void isInternetAvail();
    const TMyzarvoInfo& getMyzarvoInfo() const { return myzarvoInfo; }

    // What the navigator handed over, and state for tests.
    // What the Internet monitor reported last.
    enum class Internet { Unknown, Reachable, Unreachable };
    Internet internetAval() const { return m_internetAval; }
    const TMyzarvoRegInfo& getMyzarvoRegInfo() const { return myzarvoRegInfo; }
    Setup_MyzarvoContentView* contentView() const { return m_content.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }

private:
    void needDisplay();
    void showBusy();
    void performReadyGetMyzarvoInformation();
    void performGetMyzarvoInformation();
    void performReadyGetMyzarvoRegInformation();
    void performGetMyzarvoRegInformation();
    // work after the request delay, and after any modal run.
    void later(void (Setup_MyzarvoView::*work)(), std::chrono::milliseconds delay);
    void offerForm();
    void decideOnMyzarvoInfo();
    bool recorderCanRegister() const;
    void portalRefused(const QString& why);
    void showNetworkErrorMessageBox(const HttpError& error);
    void msgBoxDidEnd2();
    void applyButtonFrames();

    std::unique_ptr<Ui::Setup_MyzarvoView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_MyzarvoContentView> m_content;
    std::unique_ptr<MyzarvoStepClients> m_clients;
    RequestSlot m_request;
    std::unique_ptr<Reachability> internetReachableFoo;
    TMyzarvoInfo myzarvoInfo;
    TMyzarvoRegInfo myzarvoRegInfo;
    // The account that the registration Next starts works for. It lives as long as the run:
    // its end hands it to the navigator, a refusal, an error or Back drops it.
    std::optional<CloudAccount> m_chainAccount;
    Internet m_internetAval = Internet::Unknown;
    bool m_promptAnswered = false;
    QTimer m_reportWait;
    // The delay before the page's next request, and what it then does.
    QTimer m_requestDelay;
    void (Setup_MyzarvoView::*m_delayedWork)() = nullptr;
};
