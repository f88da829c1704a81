#pragma once
// The camera step: asks the recorder for its channel list and for the IP cameras it finds on the
// LAN, lets the user pick up to nine in the camera table, and on Next checks the Internet and
// rewrites all nine channels of the recorder (add or delete, one request per channel) before it
// hands the selected-camera string to the navigator. A Rescan keeps the passwords entered for
// cameras found again once each camera has accepted its saved password.

#include "controls/furniture/Setup_MessageView.h"
#include "steps/StepPage.h"
#include "device/HttpConfig.h"
#include "device/HttpDelegates.h"
#include "device/TZarvoReply.h"
#include "device/verifyIPCamPassword.h"
#include "steps/Setup_SelectCamView.h"

#include <QLabel>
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

// The device clients of the step. HTTPS replies come back through the page's
// onHttpConfigDidFinish / onHttpDidError, password checks through DidVerifyPassword.
class SearchCamStepClients {
public:
    virtual ~SearchCamStepClients() = default;
    // The recorder and login the requests go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual void startCameraDiscovery_avdevlist() = 0;
    virtual void startCameraDiscovery() = 0;
    virtual void startAddCamera(const TCameraInfo& camera, int devId) = 0;
    virtual void startDelCamera(int devId) = 0;
    virtual std::shared_ptr<TCameraInfoList> getCameraInfoList() = 0;
    virtual std::shared_ptr<TCameraInfo2List> getCameraDiscovery_avdevlist() = 0;
    virtual std::unique_ptr<CameraPasswordCheck> makePasswordCheck(QObject* delegate) = 0;
    // Whether a well-known web host answers (synchronous).
    virtual bool isInternetAvail() = 0;
};

class Setup_SearchCamView : public StepPage,
                            public HttpConfigDidFinishDelegate,
                            public HttpDidErrorDelegate,
                            public verifyIPCamPasswordDelegate,
                            public SelectCamRescanDelegate {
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

public:
    void onNextClicked();
    void onBackClicked();
    void onRescanClicked(QObject* sender) override;

    void onHttpConfigDidFinish(QObject* sender, int cmd) override;
    void onHttpDidError(QObject* sender, const HttpError& error) override;
    void DidVerifyPassword() override;

    void showNoDeviceFoundView(bool show);

    int addProgress() const { return m_addProgress; }
    bool skipmyzarvo() const { return m_skipmyzarvo; }
    const TCameraInfoList& savedCameras() const { return cameraList2; }
    std::size_t passwordChecks() const { return cameraList3.size(); }
    Setup_SelectCamView* selectCamView() const { return m_table.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }
    QLabel* noDeviceFoundView() const { return m_textField; }
    Ui::Setup_SearchCamView* ui() const { return m_ui.get(); }

private:
    void setLanguageText();
    void performReadyToSearch_avdevlist();
    void performStartSearch_avdevlist();
    void performStartSearch();
    void showTable(bool fullHandOver, bool mayShowNotice);
    void restorePassword();
    void retryCheckInternet();
    void performReadyToAddCamera();
    void performAddCamera();
    void enableSearchCamView();
    void disableSearchCamView();
    void createNoDeviceFoundView();
    void showOverlay(Setup_MessageView::Layout layout);
    void hideOverlay();

    std::unique_ptr<Ui::Setup_SearchCamView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_SelectCamView> m_table;
    std::unique_ptr<SearchCamStepClients> m_clients;
    std::shared_ptr<TCameraInfoList> cameraList;
    std::shared_ptr<TCameraInfo2List> cameraList_avdevList;
    TCameraInfoList selectList;
    TCameraInfoList cameraList2;
    std::vector<std::unique_ptr<CameraPasswordCheck>> cameraList3;
    int m_addProgress = 0;
    bool m_skipmyzarvo = false;
    bool m_writingChannels = false;
    QLabel* m_textField = nullptr;
};
