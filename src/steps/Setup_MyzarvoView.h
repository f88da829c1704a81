#pragma once
// The cloud-service step: asks the recorder for its cloud-portal information and, when the
// recorder has cloud access, is not registered yet and the Internet is reachable, offers the
// account form. On Next it signs in (or creates the account) on the portal, adds the recorder
// to the account, marks the recorder registered, stores the account on it and hands e-mail and
// password to the navigator. Otherwise it opens the no-Internet prompt, whose Skip enables it.

#include "steps/StepPage.h"
#include "device/HttpError.h"
#include "device/HttpReplyParser.h"
#include "device/RecorderSession.h"
#include "device/TMyzarvoInfo.h"
#include "device/TMyzarvoRegInfo.h"
#include "device/TZarvoReply.h"
#include "steps/SetupSummary.h"

#include <QPointer>
#include <QRect>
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

// The HTTPS commands the step uses (see HttpConfig and PortalForms); each ends with its own signal.
class MyzarvoStepClients : public QObject {
    Q_OBJECT
public:
    // The recorder and login the recorder's requests go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual void startGetMyzarvoInfo() = 0;
    virtual void startGetMyzarvoRegInfo() = 0;
    virtual void startSetRegistStatus() = 0;
    virtual void startSetMyzarvoAccount(const QString& accountMail, const QString& accountPassword) = 0;
    virtual void startMyzarvoSignin(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                    const QString& email, const QString& password) = 0;
    virtual void startMyzarvoAdd(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                 const QString& devicePassword, const QString& respKey) = 0;
    virtual void startMyzarvoNewAccount(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                        const QString& mail, const QString& password, const QString& verify,
                                        const QString& first, const QString& last) = 0;

signals:
    void didGetMyzarvoInfo(const TMyzarvoInfo& info);
    void didGetMyzarvoRegInfo(const TMyzarvoRegInfo& info);
    void didSetRegistStatus();
    void didSetMyzarvoAccount();
    void didMyzarvoSignin(const PortalReply& reply);
    void didMyzarvoAdd(const PortalReply& reply);
    void didMyzarvoNewAccount(const PortalReply& reply);
    void httpDidError(const HttpError& error);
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
    void setClients(std::unique_ptr<MyzarvoStepClients> clients);

    // Entering the step: stores the hand-over and starts the Internet monitor.
    void pageShown() override;

protected:
    void stepEntered() override;

public:
    void setLanguageText();

    // The recorder's and the portal's answers.
    void onMyzarvoInfo(const TMyzarvoInfo& info);
    void onMyzarvoRegInfo(const TMyzarvoRegInfo& info);
    void onAccountSignedIn(const PortalReply& reply);
    void onRecorderAdded(const PortalReply& reply);
    void onRegistStatusSet();
    void onMyzarvoAccountSet();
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
    void later(void (Setup_MyzarvoView::*work)());
    void offerForm();
    void listenTo(MyzarvoStepClients* clients);
    void portalRefused(const QString& why);
    void showNetworkErrorMessageBox(const HttpError& error);
    void msgBoxDidEnd2();
    void applyButtonFrames();

    std::unique_ptr<Ui::Setup_MyzarvoView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_MyzarvoContentView> m_content;
    std::unique_ptr<MyzarvoStepClients> m_clients;
    std::unique_ptr<Reachability> internetReachableFoo;
    TMyzarvoInfo myzarvoInfo;
    TMyzarvoRegInfo myzarvoRegInfo;
    // The account that the request chain Next starts works for (sign in or sign up, add the
    // recorder, mark it registered, store the account on it). It lives as long as the chain:
    // the last request hands it to the navigator, a refusal, an error or Back drops it.
    std::optional<CloudAccount> m_chainAccount;
    Internet m_internetAval = Internet::Unknown;
    bool m_promptAnswered = false;
};
