#pragma once
// The recorder search page: finds the recorders on the local network (up to three scans), shows
// them in the recorder list, starts the registration-status query for them and hands a copy of
// the picked recorder to the navigator.
//
// Nothing in the wizard reads the registration-status answers (the list's setSearchDeviceRegList
// takes them and keeps nothing): the query is sent because the recorder counts it as the setup
// program having seen it, and the list is shown without waiting for the answers. The query is
// the page's own request; a new one replaces it, and leaving the page ends it.

#include "steps/SearchStepPage.h"
#include "device/HttpError.h"
#include "device/HttpRequest.h"
#include "device/SearchDevice.h"
#include "device/TZarvoReply.h"
#include "steps/Setup_SelectNvrView.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class SetupProgressView;
class Setup_MessageView;
namespace Ui {
class Setup_SearchNvrView;
}

// The device clients the page drives; tests give the page fakes that report by calling the
// page's callbacks or by answering its requests. The registration-status query asks every
// recorder found, with no login (no recorder is chosen yet); it is a request of the caller's
// own and answers it alone with the statuses of the recorders asked, in their order.
class SearchNvrClients {
public:
    virtual ~SearchNvrClients() = default;
    // The discovery client's own reply list (the same object across scans).
    virtual std::shared_ptr<SearchDevice::ReplyList> getReplyArray() = 0;
    virtual void startSearch() = 0;
    virtual void endSearch() = 0;
    virtual HttpRequest<QStringList>* startGetRegStatusWithDeviceList(QObject* caller,
                                                                      const std::vector<TZarvoReply>& devices) = 0;
};

class Setup_SearchNvrView : public SearchStepPage {
    Q_OBJECT
public:
    static constexpr int kRescans = 2;

    explicit Setup_SearchNvrView(QWidget* parent = nullptr);
    ~Setup_SearchNvrView() override;

    void setClients(std::unique_ptr<SearchNvrClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<SearchNvrClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);

    void pageShown() override;

protected:
    void stepStopped() override;

public:
    void onNextClicked();
    void onBackClicked();
    void onRescanClicked(QObject* sender);

    void onSearchEnd(SearchDevice* sender, const SocketError& error);
    void onRegStatus();
    void onHttpDidError(const HttpError& error);

    bool searching() const { return isSearching; }
    int searchRetry() const { return search_retry; }
    Setup_SelectNvrView* selectNvrView() const { return m_list.get(); }

private:
    void performReadyToSearch();
    void performStartSearch();
    void skipGetRegisterState();
    void setListControlsEnabled(bool enabled);
    void setLanguageText();

    std::unique_ptr<Ui::Setup_SearchNvrView> m_ui;
    std::unique_ptr<Setup_SelectNvrView> m_list;
    std::unique_ptr<SearchNvrClients> m_clients;
    RequestSlot m_regStatus;
    bool isSearching = false;
    int search_retry = kRescans;
};
