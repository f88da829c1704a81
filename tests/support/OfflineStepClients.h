#pragma once
// Device clients for the recorder step pages that send nothing: they log what a page asked for
// (with the login of the session they were given, where the test reads it), make the page's
// requests as objects that never send, and answer them with the records a test set. Widget
// tests that put the step pages on screen outside the network lab use them
// (useOfflineStepClients), so that no page reaches the network.

#include "device/UtilMethod.h"
#include "dialogs/CameraDialogClients.h"
#include "dialogs/DiagPreview.h"
#include "platform/Reachability.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_TimeZoneView.h"
#include "shell/SummaryView.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

// The requests a fake made, in order, for the test to answer. A request that has ended, or that
// its caller cancelled, is answered no more: the caller hears nothing of it.
class FakeRequests {
public:
    template <typename Request>
    Request* make(QObject* caller)
    {
        auto* request = new Request(caller);
        m_made.push_back(request);
        return request;
    }
    // The running request of that type made last (nullptr: none).
    template <typename Request>
    Request* pending() const
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            if (auto* request = dynamic_cast<Request*>(it->data()); request && request->isRunning())
                return request;
        return nullptr;
    }
    // Answers that request with the reply; false when none was running.
    template <typename Reply>
    bool answer(const Reply& reply)
    {
        auto* request = pending<HttpRequest<Reply>>();
        if (request)
            request->finish(reply);
        return request;
    }
    template <typename Request = HttpRequest<void>>
    bool answer()
    {
        auto* request = pending<Request>();
        if (request)
            request->finish();
        return request;
    }
    // Fails the running request made last; false when none was running.
    bool fail(const HttpError& error = {})
    {
        auto* request = pending<HttpRequestBase>();
        if (request)
            request->fail(error);
        return request;
    }
    // How many of the requests made are still running.
    int running() const
    {
        int n = 0;
        for (const QPointer<HttpRequestBase>& request : m_made)
            n += request && request->isRunning();
        return n;
    }

private:
    std::vector<QPointer<HttpRequestBase>> m_made;
};

class FakeSearchClients : public SearchNvrClients {
public:
    std::shared_ptr<SearchDevice::ReplyList> getReplyArray() override { return replies; }
    void startSearch() override { log << QStringLiteral("startSearch"); }
    void endSearch() override { log << QStringLiteral("endSearch"); }
    HttpRequest<QStringList>* startGetRegStatusWithDeviceList(QObject* caller, const std::vector<TZarvoReply>& devices) override
    {
        log << QStringLiteral("regStatus %1").arg(devices.size());
        return requests.make<HttpRequest<QStringList>>(caller);
    }
    void answerRegStatus() { requests.answer(QStringList()); }
    void fail(const HttpError& error = {}) { requests.fail(error); }
    std::shared_ptr<SearchDevice::ReplyList> replies = std::make_shared<SearchDevice::ReplyList>();
    FakeRequests requests;
    QStringList log;
};

class FakePasswordClients : public PasswordStepClients {
public:
    void open(bool, const TZarvoReply*) override {}
    void close(bool) override {}
    void verifyUser(bool g15, const QString& user, const QString& password) override
    {
        log << QStringLiteral("%1 verify %2 %3").arg(gen(g15), user, password);
    }
    void changeUser(bool g15, const QString& user, const QString& oldPassword, const QString& newName,
                    const QString& newPassword) override
    {
        log << QStringLiteral("%1 change %2 %3 %4 %5").arg(gen(g15), user, oldPassword, newName, newPassword);
    }
    void verifyUserAndChangeUser(bool g15, const QString& user, const QString& password, const QString& newName,
                                 const QString& newPassword) override
    {
        log << QStringLiteral("%1 verifyChange %2 %3 %4 %5").arg(gen(g15), user, password, newName, newPassword);
    }
    HttpRequest<std::optional<QString>>* startResetNVR(QObject* caller, const RecorderSession& resetLogin) override
    {
        log << QStringLiteral("reset %1 %2").arg(resetLogin.user, resetLogin.password);
        return requests.make<HttpRequest<std::optional<QString>>>(caller);
    }
    void answerReset() { requests.answer(waitingTime); }
    void fail(const HttpError& error = {}) { requests.fail(error); }

    std::optional<QString> waitingTime;
    FakeRequests requests;
    QStringList log;

private:
    static QString gen(bool g15) { return g15 ? QStringLiteral("g15") : QStringLiteral("g1"); }
};

class FakeTimeZoneClients : public TimeZoneStepClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<TTimeZoneListInfo>* performGetTimeZoneListInformation(QObject* caller, const QString& lang) override
    {
        log << QStringLiteral("list %1 %2 %3").arg(session.user, session.password, lang);
        return requests.make<HttpRequest<TTimeZoneListInfo>>(caller);
    }
    HttpRequest<TDateInfo>* performGetDateInformation(QObject* caller) override
    {
        log << QStringLiteral("date");
        return requests.make<HttpRequest<TDateInfo>>(caller);
    }
    HttpRequest<std::optional<QString>>* performSetDateInformation(QObject* caller, const QString& timezone) override
    {
        log << QStringLiteral("set %1").arg(timezone);
        return requests.make<HttpRequest<std::optional<QString>>>(caller);
    }
    // The recorder's answers, from the records below.
    void answerZoneList() { requests.answer(list); }
    void answerDate() { requests.answer(date); }
    void answerSetZone() { requests.answer(error); }
    void fail(const HttpError& failure = {}) { requests.fail(failure); }

    TTimeZoneListInfo list;
    TDateInfo date;
    std::optional<QString> error;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};

// A test fills the disk list, then delivers the reply.
class FakeHddClients : public HddStepClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<std::optional<QString>>* startGetHddData(QObject* caller) override
    {
        log << QStringLiteral("datamatch %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<std::optional<QString>>>(caller);
    }
    HttpRequest<THddInfoList>* startGetHddInfo(QObject* caller) override
    {
        disks->clear();
        log << QStringLiteral("storageinfo");
        return requests.make<HttpRequest<THddInfoList>>(caller);
    }
    FormatRequest* startFormatHdd(QObject* caller, const THddInfoList& hdds) override
    {
        formatted = hdds;
        log << QStringLiteral("format");
        return requests.make<FormatRequest>(caller);
    }
    // The recorder's answers, from the records below.
    void answerDataMatch() { requests.answer(dataMatch); }
    void answerDisks() { requests.answer(*disks); }
    void answerFormatEnd() { requests.answer<FormatRequest>(); }
    // A poll of the format under way.
    void answerProgress(int cmd, int hdd, const QString& status)
    {
        if (FormatRequest* format = requests.pending<FormatRequest>())
            format->progress(cmd, hdd, status);
    }
    void fail(const HttpError& error = {}) { requests.fail(error); }

    std::optional<QString> dataMatch;
    std::shared_ptr<THddInfoList> disks = std::make_shared<THddInfoList>();
    std::optional<THddInfoList> formatted;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};
class FakeNetworkClients : public NetworkStepClients {
public:
    void open(const TZarvoReply* device) override
    {
        target = device;
        log << QStringLiteral("open %1").arg(device ? UtilMethod::macToString(device->devMac()) : QStringLiteral("none"));
    }
    void close() override { log << QStringLiteral("close"); }
    void setBaseNetworkWithUser(const QString& user, const QString& password, const TZarvoReply* newSettings) override
    {
        sent = newSettings ? std::optional<TZarvoReply>(*newSettings) : std::nullopt;
        log << QStringLiteral("set %1 %2 %3 dhcp %4")
                   .arg(user, password,
                        newSettings ? UtilMethod::ipToString(newSettings->devIp()) : QStringLiteral("none"))
                   .arg(newSettings ? newSettings->devDhcp() : -1);
    }
    bool startSearch() override
    {
        log << QStringLiteral("search");
        return true;
    }
    void endSearch() override { log << QStringLiteral("endSearch"); }
    std::shared_ptr<SearchDevice::ReplyList> getReplyArray() override { return replies; }

    const TZarvoReply* target = nullptr;
    std::optional<TZarvoReply> sent;
    std::shared_ptr<SearchDevice::ReplyList> replies = std::make_shared<SearchDevice::ReplyList>();
    QStringList log;
};

// Pings that nobody answers, without sending anything.
inline void useSilentPings()
{
    Setup_NetworkStaticIpView::setPingFacility([](const QString&, QObject* context, std::function<void(bool)> result) {
        QTimer::singleShot(0, context, [result] { result(false); });
    });
}

class FakeSummaryClients : public SummaryClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) override
    {
        log << QStringLiteral("portal %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TMyzarvoInfo>>(caller);
    }
    HttpRequest<TRecordingInfo>* performStartRecording(QObject* caller) override
    {
        log << QStringLiteral("record %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TRecordingInfo>>(caller);
    }
    // The recorder's answers, from the records below.
    void answerPortal() { requests.answer(info); }
    void answerRecording() { requests.answer(recording); }

    TMyzarvoInfo info;
    TRecordingInfo recording;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};

class FakeMyzarvoClients : public MyzarvoStepClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) override
    {
        log << QStringLiteral("info %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TMyzarvoInfo>>(caller);
    }
    HttpRequest<TMyzarvoRegInfo>* startGetMyzarvoRegInfo(QObject* caller) override
    {
        log << QStringLiteral("reginfo %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TMyzarvoRegInfo>>(caller);
    }
    HttpRequest<CloudRegistrationResult>* startRegistration(QObject* caller, const TMyzarvoInfo& info,
                                                            const CloudSignIn& account) override
    {
        QString entry = QStringLiteral("register %1 %2 %3").arg(info.portal_url.value_or(QString()), account.mail, account.password);
        if (account.newAccount)
            entry += QStringLiteral(" new %1 %2 %3").arg(account.newAccount->verify, account.newAccount->first,
                                                         account.newAccount->last);
        log << entry;
        return requests.make<HttpRequest<CloudRegistrationResult>>(caller);
    }
    // The recorder's answers, from the records below, and the registration's end.
    void answerInfo() { requests.answer(info); }
    void answerRegInfo() { requests.answer(regInfo); }
    void answerError() { requests.fail(HttpError{}); }
    void answerRegistered() { requests.answer(CloudRegistrationResult{CloudRegistrationResult::Outcome::Registered}); }
    void answerRefused(CloudRegistrationResult::Step step, const QString& line)
    {
        requests.answer(CloudRegistrationResult{CloudRegistrationResult::Outcome::Refused, step, line, {}});
    }
    void answerFailed(CloudRegistrationResult::Step step)
    {
        requests.answer(CloudRegistrationResult{CloudRegistrationResult::Outcome::Failed, step, {}, HttpError{}});
    }

    TMyzarvoInfo info;
    TMyzarvoRegInfo regInfo;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};

// A reachability monitor that looks nothing up; a test reports what it wants.
class FakeReachability : public Reachability {
public:
    explicit FakeReachability(const QString& host = QString())
        : hostName(host)
    {
    }
    void startNotifier() override { ++starts; }
    void answer(bool reachable) { report(reachable); }
    QString hostName;
    int starts = 0;
};

// A saved-password check whose answer the test gives (finish()).
class FakePasswordCheck : public CameraPasswordCheck {
public:
    explicit FakePasswordCheck(QObject* page)
        : m_page(page)
    {
    }
    void verifyPassword(const TCameraInfo& camera, const QString& password) override
    {
        mac = camera.mac;
        tried = password;
        result = QStringLiteral("authPass_retrieving");
    }
    QString authPass() const override { return result; }
    std::optional<QString> ipcamMAC() const override { return mac; }
    void finish(bool accepted)
    {
        result = accepted ? QStringLiteral("authPass_succ") : QStringLiteral("authPass_fail");
        if (auto* page = qobject_cast<Setup_SearchCamView*>(m_page.data()))
            page->DidVerifyPassword();
    }
    QString result;
    std::optional<QString> mac;
    QString tried;

private:
    QPointer<QObject> m_page;
};

class FakeSearchCamClients : public SearchCamStepClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<TCameraInfo2List>* startCameraDiscovery_avdevlist(QObject* caller) override
    {
        log << QStringLiteral("avdevlist %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TCameraInfo2List>>(caller);
    }
    HttpRequest<TCameraInfoList>* startCameraDiscovery(QObject* caller) override
    {
        log << QStringLiteral("discovery");
        cameras->clear();
        return requests.make<HttpRequest<TCameraInfoList>>(caller);
    }
    HttpRequest<void>* startAddCamera(QObject* caller, const TCameraInfo& camera, int devId) override
    {
        log << QStringLiteral("add %1 %2").arg(devId).arg(camera.modelName.value_or(QStringLiteral("-")));
        return requests.make<HttpRequest<void>>(caller);
    }
    HttpRequest<void>* startDelCamera(QObject* caller, int devId) override
    {
        log << QStringLiteral("del %1").arg(devId);
        return requests.make<HttpRequest<void>>(caller);
    }
    // The recorder's answers, from the lists below; a channel write is answered as it was sent.
    void answerChannels() { requests.answer(*channels); }
    void answerCameras() { requests.answer(*cameras); }
    void answerWrite() { requests.answer(); }
    void fail(const HttpError& error = {}) { requests.fail(error); }
    std::unique_ptr<CameraPasswordCheck> makePasswordCheck(QObject* delegate) override
    {
        auto check = std::make_unique<FakePasswordCheck>(delegate);
        checks.push_back(check.get());
        return check;
    }
    bool isInternetAvail() override
    {
        log << QStringLiteral("internet");
        return internet;
    }

    std::shared_ptr<TCameraInfoList> cameras = std::make_shared<TCameraInfoList>();
    std::shared_ptr<TCameraInfo2List> channels = std::make_shared<TCameraInfo2List>();
    std::vector<FakePasswordCheck*> checks;
    bool internet = true;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};

// Camera dialog clients that send nothing: requests are logged, answers are what the test set.
class FakeCameraDialogClients : public CameraDialogClients {
public:
    void setSession(const RecorderSession& given) override { session = given; }
    HttpRequest<TLoginInfo>* performStartLogin(QObject* caller) override
    {
        log << QStringLiteral("login %1 %2").arg(session.user, session.password);
        return requests.make<HttpRequest<TLoginInfo>>(caller);
    }
    HttpRequest<TRevisePassInfo>* performStartRevisingPassword(QObject* caller, const QString& key,
                                                               const std::optional<QString>& avdevid,
                                                               const QString& hostname, const QString& protocol,
                                                               const QString& protocoltype, const QString& username,
                                                               const QString& oldpassword,
                                                               const QString& newpassword) override
    {
        log << QStringLiteral("change key=%1 avdevid=%2 host=%3 proto=%4/%5 user=%6 old=%7 new=%8")
                   .arg(key, avdevid.value_or(QStringLiteral("none")), hostname, protocol, protocoltype, username,
                        oldpassword, newpassword);
        return requests.make<HttpRequest<TRevisePassInfo>>(caller);
    }
    HttpRequest<TVerifyPassInfo>* performStartVerifyCamPassword(QObject* caller, const QString& hostname,
                                                                const QString& account, const QString& camPass,
                                                                const QString& brand, const QString& protocol,
                                                                const QString& product) override
    {
        log << QStringLiteral("detect host=%1 account=%2 pass=%3 brand=%4 proto=%5 product=%6")
                   .arg(hostname, account, camPass, brand, protocol, product);
        return requests.make<HttpRequest<TVerifyPassInfo>>(caller);
    }
    // The recorder's answers, from the records below.
    void answerLogin() { requests.answer(login); }
    void answerChange() { requests.answer(revise); }
    void answerCheck() { requests.answer(verify); }
    void fail(const HttpError& error = {}) { requests.fail(error); }
    void landapOpen(TZarvoReply*) override { log << QStringLiteral("landap open"); }
    void landapChangeUser(const QString& user, const QString& oldPassword, const QString& newName,
                          const QString& newPassword) override
    {
        log << QStringLiteral("landap change %1 %2 %3 %4").arg(user, oldPassword, newName, newPassword);
    }
    void landapClose() override { log << QStringLiteral("landap close"); }
    BlockingHttpReply cameraGet(const BlockingHttpGet::Request& request) override
    {
        cameraRequests.push_back(request);
        log << QStringLiteral("camera %1").arg(QString::fromLatin1(request.target));
        return cameraReply;
    }

    TLoginInfo login{QStringLiteral("1"), QStringLiteral("00112233")};
    TRevisePassInfo revise;
    TVerifyPassInfo verify;
    BlockingHttpReply cameraReply;
    std::vector<BlockingHttpGet::Request> cameraRequests;
    RecorderSession session;
    FakeRequests requests;
    QStringList log;
};

inline void useOfflineStepClients()
{
    Setup_NetworkView::setClientsFactory([](QObject*) { return std::make_unique<FakeNetworkClients>(); });
    useSilentPings();
    Setup_MyzarvoView::setClientsFactory([](QObject*) { return std::make_unique<FakeMyzarvoClients>(); });
    Setup_MyzarvoView::setMonitorFactory([](const QString& host) { return std::make_unique<FakeReachability>(host); });
    Setup_SearchNvrView::setClientsFactory([](QObject*) { return std::make_unique<FakeSearchClients>(); });
    Setup_PasswordView::setClientsFactory([](QObject*) { return std::make_unique<FakePasswordClients>(); });
    Setup_TimeZoneView::setClientsFactory([](QObject*) { return std::make_unique<FakeTimeZoneClients>(); });
    Setup_HddView::setClientsFactory([](QObject*) { return std::make_unique<FakeHddClients>(); });
    SummaryView::setClientsFactory([](QObject*) { return std::make_unique<FakeSummaryClients>(); });
    Setup_SearchCamView::setClientsFactory([](QObject*) { return std::make_unique<FakeSearchCamClients>(); });
    CameraDialogClients::setFactory([](QObject*) { return std::make_unique<FakeCameraDialogClients>(); });
    // Snapshots: no camera answers.
    DiagPreview::setFetcher([](const BlockingHttpGet::Request&) { return BlockingHttpReply{}; });
}
