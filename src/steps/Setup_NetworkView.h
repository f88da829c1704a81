#pragma once
// The network step: keeps the recorder on DHCP, switches it to DHCP or to a static address, or
// gives it a new static address. The new settings go to the recorder in a LANDAP set-network
// request; after a 40 s wait the recorder is searched for again by its MAC (up to three
// searches), its fresh record replaces the navigator's, and the navigator goes on with it.
//
// Dormant: the navigator builds this step and answers its calls, but no page leads to it, so
// nothing on the wizard's road shows it. Its tests keep it working for the day a road does.

#include "steps/StepPage.h"
#include "device/LandapConfig.h"
#include "device/SearchDevice.h"
#include "device/TZarvoReply.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Setup_MessageView;
class Setup_NetworkContentView;
namespace Ui {
class Setup_NetworkView;
}

// The device clients of the step: the LANDAP generation-1 client for the set-network request
// and the discovery client (filtered to the wizard's model). Reports come back through the
// page's onLandapConfigEnd and onSearchEnd.
class NetworkStepClients {
public:
    virtual ~NetworkStepClients() = default;
    virtual void open(const TZarvoReply* device) = 0;
    virtual void close() = 0;
    virtual void setBaseNetworkWithUser(const QString& user, const QString& password, const TZarvoReply* newSettings) = 0;
    virtual bool startSearch() = 0;
    virtual void endSearch() = 0;
    virtual std::shared_ptr<SearchDevice::ReplyList> getReplyArray() = 0;
};

class Setup_NetworkView : public StepPage {
    Q_OBJECT
public:
    static constexpr int kWaitSeconds = 40;
    static constexpr int kResearches = 2;

    // Kind of change Next made.
    enum PerformType { kDhcpKept = 0, kStaticToDhcp = 1, kDhcpToStatic = 2, kNewStatic = 3 };

    explicit Setup_NetworkView(QWidget* parent = nullptr);
    ~Setup_NetworkView() override;

    void setClients(std::unique_ptr<NetworkStepClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<NetworkStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);
    // The device clients with other time-outs than the clients' own (the lab tests shorten them).
    static std::unique_ptr<NetworkStepClients> deviceClients(QObject* page, int landapTimeoutMs, int searchTimeoutMs);
    // One tick of the wait (1 s).
    void setCountdownInterval(int ms) { countDownTimer.setInterval(ms); }
    void pageShown() override;

    void onNextClicked();
    void onBackClicked();
    void afterPing();
    void pingFailed();
    void onLandapConfigEnd(LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error);
    void onSearchEnd(SearchDevice* sender, const SocketError& error);

    PerformType performType() const { return m_performType; }
    int timerCounter() const { return m_timerCounter; }
    bool searching() const { return isSearching; }
    int searchRetry() const { return search_retry2; }
    QString getPreIP() const { return preIP; }
    const SearchDevice::ReplyList& getDeviceList() const { return deviceList; }
    Setup_NetworkContentView* contentView() const { return m_content.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }

    // The record the step works on (nullptr before the step is entered).
    const TZarvoReply* record() const { return m_record ? &*m_record : nullptr; }

protected:
    void stepEntered() override;
    void stepStopped() override;

private:
    TZarvoReply* workingRecord();
    void refreshInfo();
    void refreshInfo2();
    void setLanguageText();
    void setButtonsEnabled(bool enabled);
    void showMessage(const QString& text);
    void performSetBasicInformation();
    void sendFailed();
    void startWaitCountdown();
    void countdownMsg();
    void performReadyToSearch();
    void performStartSearch();
    void gotoNextStep();
    void gotoSearchDeviceStep();

    std::unique_ptr<Ui::Setup_NetworkView> m_ui;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_NetworkContentView> m_content;
    std::unique_ptr<NetworkStepClients> m_clients;
    // The step's own copy of the session's record: changed as the recorder's settings change,
    // handed back to the navigator when the step ends.
    std::optional<TZarvoReply> m_record;
    const TZarvoReply* newNvr = nullptr;
    QString preMAC;
    QString preIP;
    SearchDevice::ReplyList deviceList;
    bool isSearching = false;
    bool m_checking = false;     // the address pings of a Next are running
    bool m_exchanging = false;   // a set-network request is out
    int m_dhcpBeforeSend = -1;   // the record's DHCP flag before a change to DHCP went out
    PerformType m_performType = kDhcpKept;
    int m_timerCounter = 0;
    int search_retry2 = 0;
    QTimer countDownTimer{this}; // named "countDownTimer"
};
