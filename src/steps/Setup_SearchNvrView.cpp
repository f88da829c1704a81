/*
 * Searches the LAN for recorders, repeats a search that found nothing, and hands the chosen
 * recorder to the next step. performStartSearch locks the controls and starts a round, and
 * onSearchEnd decides between another round, the list, an empty list with a notice, and an error
 * box. isSearching spans the rounds and keeps a second search from starting, while search_retry
 * counts the repeats left. A registration status request runs beside the list once recorders are
 * found, and the user can go on without its answer.
 */
#include "steps/Setup_SearchNvrView.h"

#include "controls/base/Fonts.h"
#include "device/CertificatePinStore.h"
#include "device/HttpConfig.h"
#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_SearchNvrView.h"

#include <QPainter>
#include <QPushButton>

namespace {
// Discovery over LANDAP and the registration-status query over HTTPS.
class DeviceSearchClients : public SearchNvrClients {
public:
    // Runs from the page's member initialisers. The page's base is complete by then, so
    // qobject_cast already recognises the page; with a page of another class the search is left
    // unconnected.
    explicit DeviceSearchClients(QObject* page)
    {
        if (auto* search = qobject_cast<Setup_SearchNvrView*>(page))
            QObject::connect(&m_search, &SearchDevice::onSearchEnd, search, &Setup_SearchNvrView::onSearchEnd);
        m_search.setFilterName(QStringLiteral("HVQ-540L"));
    }
    std::shared_ptr<SearchDevice::ReplyList> getReplyArray() override { return m_search.getReplyArray(); }
    void startSearch() override { m_search.startSearch(); }
    void endSearch() override { m_search.endSearch(); }
    HttpRequest<QStringList>* startGetRegStatusWithDeviceList(QObject* caller, const std::vector<TZarvoReply>& devices) override
    {
        return m_http.startGetRegStatusWithDeviceList(caller, devices);
    }

private:
    SearchDevice m_search;
    HttpConfig m_http;
};
} // namespace

Setup_SearchNvrView::Setup_SearchNvrView(QWidget* parent)
    : SearchStepPage(StepPageId::SearchNvr, parent)
    , m_ui(std::make_unique<Ui::Setup_SearchNvrView>())
    , m_list(std::make_unique<Setup_SelectNvrView>())
    , m_clients(StepClientsSource<SearchNvrClients>::make<DeviceSearchClients>(this))
{
    connect(m_list.get(), qOverload<QObject*>(&Setup_SelectNvrView::onRescanClicked), this, &Setup_SearchNvrView::onRescanClicked);
    setObjectName(QStringLiteral("Setup_SearchNvrView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_SearchNvrView::onNextClicked);
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_SearchNvrView::onBackClicked);
    connect(m_ui->btRescan, &QPushButton::clicked, this, [this] { onRescanClicked(m_ui->btRescan); });
    setUpSearchPage({m_ui->boxProgress, m_ui->boxContent, m_list.get(), 4, m_ui->lbTitle, m_ui->btBack, m_ui->btNext,
                     m_ui->btRescan},
                    QStringLiteral("noDeviceLabel"));
}

Setup_SearchNvrView::~Setup_SearchNvrView() = default;

void Setup_SearchNvrView::setClientsFactory(ClientsFactory factory) { StepClientsSource<SearchNvrClients>::install(std::move(factory)); }

void Setup_SearchNvrView::setClients(std::unique_ptr<SearchNvrClients> clients)
{
    // The status request comes from the old clients, so it is cancelled before they are replaced.
    m_regStatus.cancel();
    m_clients = std::move(clients);
}

void Setup_SearchNvrView::stepStopped() { m_regStatus.cancel(); }

void Setup_SearchNvrView::pageShown()
{
    // The repeats are refilled even when a search is still running. That search is then left to
    // finish, and its onSearchEnd brings up the result.
    search_retry = kRescans;
    if (isSearching)
        return;
    setLanguageText();
    performReadyToSearch();
    announce(QStringLiteral("searchNVR"));
}

void Setup_SearchNvrView::setLanguageText() { setSearchTexts(QStringLiteral("SetupSearch_Title"), 31); }

void Setup_SearchNvrView::setListControlsEnabled(bool enabled) { setTaggedEnabled(m_list.get(), {ViewTag::List, ViewTag::Rescan}, enabled); }

void Setup_SearchNvrView::performReadyToSearch()
{
    // Gives the list the clients' current reply array before the search starts;
    // skipGetRegisterState sets it again once replies are in.
    m_list->setSearchDeviceList(m_clients->getReplyArray());
    isSearching = true;
    setListControlsEnabled(false);
    m_message->showMessage(L(QStringLiteral("APP_SearchingDevices")));
    showOverlay(Setup_MessageView::Layout::RecorderSearch);
    performStartSearch();
}

void Setup_SearchNvrView::performStartSearch()
{
    // Set here as well because repeats and Rescan come in without performReadyToSearch. The
    // controls locked below stay so until onSearchEnd reaches a branch that does not search again.
    isSearching = true;
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    m_ui->btRescan->setEnabled(false);
    setListControlsEnabled(false);
    // A new search starts the trust in every recorder afresh: a recorder reset with its own
    // button since the last search comes back with a new certificate. Within one pass through
    // the steps a changed certificate stays refused.
    CertificatePinStore::instance().clear();
    m_clients->startSearch();
}

void Setup_SearchNvrView::onSearchEnd(SearchDevice*, const SocketError& error)
{
    // The finished round is closed first, since the branch below may start the next one on the
    // same clients.
    m_clients->endSearch();
    const auto replies = m_clients->getReplyArray();
    const std::size_t found = replies ? replies->size() : 0;
    // A receive timeout is how a round normally ends, so what counts is whether anything replied.
    // With search_retry at 2, silent rounds leave it at 1 and then 0, and the third silent round
    // falls through to the empty list. The early return keeps isSearching set and the controls
    // locked.
    if (error.code == SocketError::kReceiveTimeout && found == 0 && search_retry > 0) {
        performStartSearch();
        --search_retry;
        return;
    }
    if (error.code == SocketError::kReceiveTimeout && found > 0) {
        m_regStatus.hold(m_clients->startGetRegStatusWithDeviceList(this, *replies))
            ->then([this](const QStringList&) { onRegStatus(); }, [this](const HttpError& failure) { onHttpDidError(failure); });
        // The list is shown without waiting for the status request. Its answer merely shows the
        // list again, and its failure brings up an error box.
        skipGetRegisterState();
    } else if (error.code == SocketError::kReceiveTimeout) {
        hideOverlay();
        m_ui->boxContent->takeContentView();
        // Null lists clear recorders and registration states left from an earlier search.
        m_list->setSearchDeviceList(nullptr);
        m_list->setSearchDeviceRegList(nullptr);
        m_ui->boxContent->setContentView(m_list.get());
        // There is nothing to choose, so Next stays off; Back and Rescan are the ways on.
        m_ui->btNext->setEnabled(false);
        m_ui->btRescan->setEnabled(true);
        setListControlsEnabled(true);
        showNoDeviceLabel(true);
    } else {
        // Errors other than the timeout are not repeated, even if some recorders had replied; the
        // user can start again with Rescan.
        hideOverlay();
        showNetworkErrorMessageBox(this);
        showNoDeviceLabel(true);
    }
    // Shared end of the branches that finish the search. Clearing isSearching lets Rescan and
    // pageShown start a new one.
    m_ui->btBack->setEnabled(true);
    isSearching = false;
    setListControlsEnabled(true);
    m_ui->btRescan->setEnabled(true);
}

void Setup_SearchNvrView::skipGetRegisterState()
{
    hideOverlay();
    m_ui->boxContent->takeContentView();
    m_list->setSearchDeviceList(m_clients->getReplyArray());
    m_ui->boxContent->setContentView(m_list.get());
    m_ui->btBack->setEnabled(true);
    m_ui->btNext->setEnabled(true);
    m_ui->btRescan->setEnabled(true);
    setListControlsEnabled(true);
}

// The returned states are not read here; the answer just puts the list up again with the controls
// on.
void Setup_SearchNvrView::onRegStatus() { skipGetRegisterState(); }

void Setup_SearchNvrView::onHttpDidError(const HttpError& error)
{
    showNetworkErrorMessageBox(this, error);
    m_ui->btBack->setEnabled(true);
    isSearching = false;
    setListControlsEnabled(true);
    hideOverlay();
}

void Setup_SearchNvrView::onNextClicked()
{
    auto chosen = m_list->getSelcetedNvr();
    // Without a chosen recorder the step stays where it is, as the next one needs a recorder to
    // work with.
    if (!chosen)
        return;
    leave(StepExit::Next, *chosen);
}

void Setup_SearchNvrView::onBackClicked()
{
    showNoDeviceLabel(false);
    leave(StepExit::Back);
}

// The sender does not matter, because the list's button and the page's button start the same
// search. A click during a search hides the notice and does nothing more.
void Setup_SearchNvrView::onRescanClicked(QObject*)
{
    showNoDeviceLabel(false);
    if (isSearching)
        return;
    isSearching = true;
    showOverlay(Setup_MessageView::Layout::RecorderSearch);
    // A search started by hand gets the full number of repeats again, whatever the previous one
    // used up.
    search_retry = kRescans;
    performStartSearch();
}

