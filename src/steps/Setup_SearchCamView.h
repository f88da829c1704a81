#pragma once
// The camera step: asks the recorder for its channel list and for the IP cameras it finds on the
// LAN, lets the user pick up to nine in the camera table, and on Next checks the Internet and
// rewrites all nine channels of the recorder (add or delete, one request per channel) before it
// hands the selected-camera string to the navigator.
//
// The page owns the cameras found and their logins: its list is a copy of the discovery's answer,
// the camera table only reads it, and what the password windows report goes into it here. A
// Rescan keeps the logins per camera (KeptCameraLogins) and gives them back to the cameras found
// again once each camera has accepted its kept password.
//
// The page's recorder requests go one at a time, each its own; leaving the page ends the one
// under way and the checks of kept passwords. A camera password window's exchange is the
// window's own: the page never ends it, and hears its outcome (loginResult) whenever it comes.

#include "controls/furniture/Setup_MessageView.h"
#include "steps/SearchStepPage.h"
#include "device/HttpConfig.h"
#include "device/TZarvoReply.h"
#include "device/verifyIPCamPassword.h"
#include "steps/KeptCameraLogins.h"
#include "steps/Setup_SelectCamView.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SetupProgressView;
namespace Ui {
class Setup_SearchCamView;
}

// One check of a camera's saved password (verifyIPCamPassword on the device).
class CameraPasswordCheck {
public:
    virtual ~CameraPasswordCheck() = default;
    virtual void verifyPassword(const TCameraInfo& camera, const QString& password) = 0;
    virtual QString authPass() const = 0;
    virtual std::optional<QString> ipcamMAC() const = 0;
};

// The device clients of the step (HttpConfig for the recorder in the program, fakes in tests).
// Each recorder start makes a request of the caller's own, which answers it alone; password
// checks answer through DidVerifyPassword.
class SearchCamStepClients {
public:
    virtual ~SearchCamStepClients() = default;
    // The recorder and login the requests go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<TCameraInfo2List>* startCameraDiscovery_avdevlist(QObject* caller) = 0;
    virtual HttpRequest<TCameraInfoList>* startCameraDiscovery(QObject* caller) = 0;
    virtual HttpRequest<void>* startAddCamera(QObject* caller, const TCameraInfo& camera, int devId) = 0;
    virtual HttpRequest<void>* startDelCamera(QObject* caller, int devId) = 0;
    virtual std::unique_ptr<CameraPasswordCheck> makePasswordCheck(QObject* page) = 0;
    // Whether a well-known web host answers (synchronous).
    virtual bool isInternetAvail() = 0;
};

class Setup_SearchCamView : public SearchStepPage {
    Q_OBJECT
public:
    explicit Setup_SearchCamView(QWidget* parent = nullptr);
    ~Setup_SearchCamView() override;

    void setClients(std::unique_ptr<SearchCamStepClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<SearchCamStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);

    void pageShown() override;

protected:
    void stepEntered() override;
    void stepStopped() override;

public:
    void onNextClicked();
    void onBackClicked();
    void onRescanClicked(QObject* sender);

    // Device callbacks.
    void onCameraDiscovery_avdevlist(const TCameraInfo2List& channels);
    void onCameraDiscovery(const TCameraInfoList& found);
    // One of the nine channels was written (a camera added or the channel emptied).
    void onChannelWritten();
    void onHttpDidError(const HttpError& error);
    void DidVerifyPassword();

    int addProgress() const { return m_addProgress; }
    bool skipmyzarvo() const { return m_skipmyzarvo; }
    // The cameras found, with their logins and choices, in table order.
    const TCameraInfoList& cameras() const { return m_cameras; }
    const KeptCameraLogins& keptLogins() const { return m_kept; }
    std::size_t passwordChecks() const { return cameraList3.size(); }
    Setup_SelectCamView* selectCamView() const { return m_table.get(); }

private:
    void setLanguageText();
    void performReadyToSearch_avdevlist();
    void performStartSearch_avdevlist();
    void performStartSearch();
    void showTable(bool fullHandOver, bool mayShowNotice);
    void restorePassword();
    void chooseCamera(int row, bool chosen);
    void keepLogin(const CameraLoginResult& result);
    void retryCheckInternet();
    void performReadyToAddCamera();
    void performAddCamera();
    void enableSearchCamView();
    void disableSearchCamView();

    std::unique_ptr<Ui::Setup_SearchCamView> m_ui;
    std::unique_ptr<Setup_SelectCamView> m_table;
    std::unique_ptr<SearchCamStepClients> m_clients;
    RequestSlot m_request;
    TCameraInfoList m_cameras;
    std::shared_ptr<TCameraInfo2List> cameraList_avdevList;
    TCameraInfoList selectList;
    KeptCameraLogins m_kept;
    std::vector<std::unique_ptr<CameraPasswordCheck>> cameraList3;
    int m_addProgress = 0;
    bool m_skipmyzarvo = false;
    bool m_writingChannels = false;
};
