/*
 * Runs the camera step as a chain of callbacks: the channel list request leads to the camera
 * discovery, the discovery to the table, and Next to nine channel writes in which each answer
 * starts the following one. m_request holds the request under way, while m_writingChannels and
 * m_addProgress tell where the write pass stands. After a Rescan, logins saved in m_kept pass
 * through a set of password checks before the table is shown again. The two device classes at the
 * top forward to HttpConfig, InternetCheck and verifyIPCamPassword. The session must reach the
 * clients before a request starts, which stepEntered and setClients see to.
 */
#include "steps/Setup_SearchCamView.h"

#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/InternetCheck.h"
#include "steps/SearchCamSettings.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_SearchCamView.h"

#include <QPainter>
#include <QPushButton>

namespace {
// The list page's controls switched off while cameras are searched for or added.
const std::initializer_list<ViewTag> kListTags{ViewTag::List, ViewTag::Rescan, ViewTag::ListTip, ViewTag::ListText,
                                               ViewTag::ListNote};
// Channels are numbered from 0, so a pass writes 0 to 8 and ends when m_addProgress reaches 9.
constexpr int kChannels = 9;

// Owns one verifyIPCamPassword and wires its signal to the page. Destroying the wrapper destroys
// the check and its connection with it, so emptying cameraList3 is enough to stop hearing from
// checks.
class DevicePasswordCheck : public CameraPasswordCheck {
public:
    explicit DevicePasswordCheck(QObject* page)
    {
        // The cast gives null when the page is of another class. The check can still run then, but
        // nobody is told that it ended.
        if (auto* cameras = qobject_cast<Setup_SearchCamView*>(page))
            QObject::connect(&m_check, &verifyIPCamPassword::DidVerifyPassword, cameras, &Setup_SearchCamView::DidVerifyPassword);
    }
    void verifyPassword(const TCameraInfo& camera, const QString& password) override
    {
        m_check.verifyPassword(camera, password);
    }
    QString authPass() const override { return m_check.authPass(); }
    std::optional<QString> ipcamMAC() const override { return m_check.ipcamMAC(); }

private:
    verifyIPCamPassword m_check;
};

class DeviceSearchCamClients : public SearchCamStepClients {
public:
    // The page is not needed here: recorder requests name their caller one by one, and
    // makePasswordCheck is handed the page when a check is made.
    explicit DeviceSearchCamClients(QObject*) {}
    void setSession(const RecorderSession& session) override { m_recorder.setSession(session); }
    HttpRequest<TCameraInfo2List>* startCameraDiscovery_avdevlist(QObject* caller) override
    {
        return m_recorder.startCameraDiscovery_avdevlist(caller);
    }
    HttpRequest<TCameraInfoList>* startCameraDiscovery(QObject* caller) override
    {
        return m_recorder.startCameraDiscovery(caller);
    }
    HttpRequest<void>* startAddCamera(QObject* caller, const TCameraInfo& camera, int devId) override
    {
        return m_recorder.startAddCamera(caller, camera, devId);
    }
    HttpRequest<void>* startDelCamera(QObject* caller, int devId) override { return m_recorder.startDelCamera(caller, devId); }
    std::unique_ptr<CameraPasswordCheck> makePasswordCheck(QObject* page) override
    {
        return std::make_unique<DevicePasswordCheck>(page);
    }
    bool isInternetAvail() override { return InternetCheck::isInternetAvail(); }

private:
    HttpConfig m_recorder;
};

} // namespace

Setup_SearchCamView::Setup_SearchCamView(QWidget* parent)
    : SearchStepPage(StepPageId::SearchCam, parent)
    , m_ui(std::make_unique<Ui::Setup_SearchCamView>())
    , m_table(std::make_unique<Setup_SelectCamView>())
    , m_clients(StepClientsSource<SearchCamStepClients>::make<DeviceSearchCamClients>(this))
{
    // The signal is overloaded, so the version that carries the sender has to be picked.
    // onRescanClicked compares that sender with the table, whereas the page's own button below
    // passes itself and so keeps the logins.
    connect(m_table.get(), qOverload<QObject*>(&Setup_SelectCamView::onRescanClicked), this, &Setup_SearchCamView::onRescanClicked);
    setObjectName(QStringLiteral("Setup_SearchCamView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_SearchCamView::onBackClicked);
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_SearchCamView::onNextClicked);
    connect(m_ui->btRescan, &QPushButton::clicked, this, [this] { onRescanClicked(m_ui->btRescan); });
    setUpSearchPage({m_ui->boxProgress, m_ui->boxContent, m_table.get(), 8, m_ui->lbTitle, m_ui->btBack, m_ui->btNext,
                     m_ui->btRescan},
                    QStringLiteral("textField"));
    // The table is given the address of m_cameras, not a copy. Code that changes the list
    // therefore calls reloadData or hands the list over again before the user sees the result.
    m_table->setCameras(&m_cameras);
    connect(m_table.get(), &Setup_SelectCamView::cameraChosen, this, &Setup_SearchCamView::chooseCamera);
    connect(m_table.get(), &Setup_SelectCamView::loginResult, this, &Setup_SearchCamView::keepLogin);
}

Setup_SearchCamView::~Setup_SearchCamView() = default;

void Setup_SearchCamView::setClientsFactory(ClientsFactory factory) { StepClientsSource<SearchCamStepClients>::install(std::move(factory)); }

void Setup_SearchCamView::setClients(std::unique_ptr<SearchCamStepClients> clients)
{
    // The request under way was started by the old clients, so it is cancelled before they are
    // destroyed.
    m_request.cancel();
    m_clients = std::move(clients);
    // Clients installed during a visit have missed stepEntered and need the session now; those
    // installed earlier get it on entry.
    if (entered())
        m_clients->setSession(session());
}


void Setup_SearchCamView::stepEntered() { m_clients->setSession(session()); }

void Setup_SearchCamView::stepStopped()
{
    m_request.cancel();
    // With the flag down, onChannelWritten ignores an answer and cannot start another write after
    // the page has been left.
    m_writingChannels = false;
    // The checks of kept passwords belong to the visit.
    cameraList3.clear();
}

void Setup_SearchCamView::pageShown()
{
    // The flag belongs to one visit; retryCheckInternet may raise it again when Next is clicked.
    m_skipmyzarvo = false;
    announce(QStringLiteral("searchCAM"));
    setLanguageText();
    performReadyToSearch_avdevlist();
}

void Setup_SearchCamView::setLanguageText() { setSearchTexts(QStringLiteral("SetupCam_Title"), 29); }

void Setup_SearchCamView::enableSearchCamView() { setTaggedEnabled(m_table.get(), kListTags, true); }

void Setup_SearchCamView::disableSearchCamView() { setTaggedEnabled(m_table.get(), kListTags, false); }

void Setup_SearchCamView::performReadyToSearch_avdevlist()
{
    m_message->setSteps(Setup_MessageView::Layout::CameraSearch);
    m_message->showMessage(L(QStringLiteral("APP_SearchingDevices")));
    showOverlay(Setup_MessageView::Layout::CameraSearch);
    performStartSearch_avdevlist();
}

void Setup_SearchCamView::performStartSearch_avdevlist()
{
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    m_ui->btRescan->setEnabled(false);
    disableSearchCamView();
    // A new search is not part of a write pass, so onChannelWritten must not count anything until
    // performReadyToAddCamera raises the flag again.
    m_writingChannels = false;
    m_request.hold(m_clients->startCameraDiscovery_avdevlist(this))
        ->then(this, &Setup_SearchCamView::onCameraDiscovery_avdevlist, &Setup_SearchCamView::onHttpDidError);
}

void Setup_SearchCamView::performStartSearch()
{
    // The cameras of an earlier discovery are gone until the new one answers.
    m_cameras.clear();
    m_request.hold(m_clients->startCameraDiscovery(this))
        ->then(this, &Setup_SearchCamView::onCameraDiscovery, &Setup_SearchCamView::onHttpDidError);
}

void Setup_SearchCamView::chooseCamera(int row, bool chosen)
{
    // The sign is tested before the cast, because -1 turned into std::size_t would be a huge
    // number. A row outside the list is ignored.
    if (row >= 0 && std::size_t(row) < m_cameras.size())
        m_cameras[std::size_t(row)].isAdded = chosen;
}

void Setup_SearchCamView::keepLogin(const CameraLoginResult& result)
{
    if (result.outcome != CameraLoginResult::Outcome::Worked)
        return;
    // While a Rescan's discovery runs, the login goes with what the Rescan keeps of the camera,
    // and comes back once the camera found again accepts it.
    m_kept.update(result.mac, result.login.user, result.login.password);
    // A discovery may have refilled the list since the window opened: the login goes to its
    // camera wherever it is now, and is kept above when the camera is not in the list.
    const std::optional<std::size_t> row = result.rowIn(m_cameras);
    if (!row)
        return;
    TCameraInfo& camera = m_cameras[*row];
    // A login without a user name leaves the name the camera already has; the password is replaced
    // in either case.
    if (result.login.user)
        camera.userName = result.login.user;
    camera.passWord = result.login.password;
    // A camera whose login worked counts as chosen without a further click.
    camera.isAdded = true;
    m_table->reloadData();
}

void Setup_SearchCamView::onCameraDiscovery_avdevlist(const TCameraInfo2List& channels)
{
    // The page and the table hold the same channel list.
    cameraList_avdevList = std::make_shared<TCameraInfo2List>(channels);
    // The second half of the search on entry. A Rescan calls performStartSearch directly and goes
    // on using the channel list stored here.
    performStartSearch();
}

void Setup_SearchCamView::onCameraDiscovery(const TCameraInfoList& found)
{
    m_cameras = found;
    m_table->setCameras(&m_cameras);
    m_table->setCameraList_avdevList(cameraList_avdevList);
    // Kept logins must be accepted by their cameras before the table appears, so restorePassword
    // shows it later. Without them the table is shown at once, with the session and, for an empty
    // list, the notice.
    if (!m_kept.empty())
        restorePassword();
    else
        showTable(true, true);
}

void Setup_SearchCamView::onChannelWritten()
{
    // A write answer counts during a pass only; an error, a new search or leaving the page lowers
    // the flag.
    if (!m_writingChannels)
        return;
    ++m_addProgress;
    // After the answer for channel 7 the counter is 8 and channel 8 is written; after that one it
    // is 9 and the pass is complete.
    if (m_addProgress < kChannels) {
        performAddCamera();
        return;
    }
    m_writingChannels = false;
    hideOverlay();
    removeFromSuperview(m_message.get());
    enableSearchCamView();
    // Both exits hand over the same camera selection; the flag raised by a failed Internet check
    // only changes where the step leads.
    if (m_skipmyzarvo)
        leave(StepExit::SkipMyzarvo, m_table->selectedCameras());
    else
        leave(StepExit::Next, m_table->selectedCameras());
}

// Ends a search by putting the table into the content box and switching the controls back on.
// fullHandOver also gives the table the session, and mayShowNotice allows the notice for an empty
// list. The restore path passes false for both.
void Setup_SearchCamView::showTable(bool fullHandOver, bool mayShowNotice)
{
    hideOverlay();
    m_ui->boxContent->takeContentView();
    if (fullHandOver) {
        m_table->setSession(session());
    }
    m_ui->boxContent->setContentView(m_table.get());
    m_ui->btBack->setEnabled(true);
    m_ui->btNext->setEnabled(true);
    m_ui->btRescan->setEnabled(true);
    enableSearchCamView();
    if (mayShowNotice && m_cameras.empty())
        showNoDeviceLabel(true);
}

void Setup_SearchCamView::restorePassword()
{
    cameraList3.clear();
    // Each kept password is checked on the camera found again with the same MAC, at the
    // address the new discovery found it.
    std::vector<std::pair<TCameraInfo, QString>> checks;
    for (const KeptCameraLogins::Kept& kept : m_kept.all()) {
        if (!kept.password || kept.password->isEmpty())
            continue;
        // The loop does not stop at the first match, so two found entries with the same MAC get a
        // check each. A kept camera that was not found again gets none.
        for (const TCameraInfo& found : m_cameras)
            if (kept.mac == found.mac)
                checks.emplace_back(found, *kept.password);
    }
    // With no check to wait for, DidVerifyPassword would not be called and the overlay would stay,
    // so the table is shown from here.
    if (checks.empty()) {
        showTable(false, false);
        return;
    }
    // Every check is in the list before the first starts: an answer may come at once.
    for (std::size_t i = 0; i < checks.size(); ++i)
        cameraList3.push_back(m_clients->makePasswordCheck(this));
    const std::size_t count = cameraList3.size();
    // An answer may arrive inside verifyPassword and lead to code that empties cameraList3. The
    // index is therefore tested against the current size as well as the count taken before the
    // loop.
    for (std::size_t i = 0; i < count && i < cameraList3.size(); ++i)
        cameraList3[i]->verifyPassword(checks[i].first, checks[i].second);
}

// Called for each answer, and goes through all checks anew instead of tracking which one ended.
// Logins already restored are simply written again. With three checks of which two have ended,
// finished is 2 and the page keeps waiting; the third answer makes it 3 and shows the table.
void Setup_SearchCamView::DidVerifyPassword()
{
    std::size_t finished = 0;
    for (const auto& check : cameraList3) {
        const QString result = check->authPass();
        if (result == verifyIPCamPassword::kSucceeded) {
            ++finished;
            const std::optional<QString> mac = check->ipcamMAC();
            TCameraInfo* found = nullptr;
            for (TCameraInfo& camera : m_cameras)
                if (camera.mac == mac) {
                    found = &camera;
                    break;
                }
            // Both sides are needed: the camera may have gone from the list, or its login from
            // m_kept, since the check began. The user's earlier choice returns along with the
            // login.
            if (const KeptCameraLogins::Kept* kept = m_kept.find(mac); found && kept) {
                found->userName = kept->user;
                found->passWord = kept->password;
                found->isAdded = kept->chosen;
            }
        } else if (result == verifyIPCamPassword::kFailed) {
            // A refused password still counts as finished, or the table would never appear. The
            // camera stays as the discovery reported it, without the kept login.
            ++finished;
        }
    }
    if (finished == cameraList3.size())
        showTable(false, false);
}

void Setup_SearchCamView::onRescanClicked(QObject* sender)
{
    // The table's own Rescan forgets the cameras (and so their logins) at once.
    if (sender == m_table.get()) {
        m_cameras.clear();
        m_table->reloadData();
    }
    if (m_table->isOpenDiag())
        return;
    showNoDeviceLabel(false);
    // Must come before performStartSearch, which empties m_cameras. After the table's own Rescan
    // the list is already empty here.
    m_kept.keep(m_cameras);
    // Drops checks left from an earlier Rescan, so their answers are not counted against the new
    // list.
    cameraList3.clear();
    showOverlay(Setup_MessageView::Layout::CameraSearch);
    performStartSearch();
}

void Setup_SearchCamView::onNextClicked()
{
    m_kept.clear();
    if (m_table->isOpenDiag())
        return;
    // No value means that the table has no selection to go on with, and the page stays as it is.
    std::optional<TCameraInfoList> selected = m_table->getCameraSelectedList();
    if (!selected)
        return;
    selectList = std::move(*selected);
    retryCheckInternet();
}

// The check blocks until it has an answer. The channels are written whatever the result, since
// they are on the recorder; a failed check only raises the flag that selects the exit.
void Setup_SearchCamView::retryCheckInternet()
{
    if (m_clients->isInternetAvail()) {
        hideOverlay();
    } else {
        m_skipmyzarvo = true;
    }
    performReadyToAddCamera();
}

void Setup_SearchCamView::performReadyToAddCamera()
{
    removeFromSuperview(m_message.get());
    m_message->setSteps(Setup_MessageView::Layout::AddingCameras);
    m_message->showMessage(QString());
    showOverlay(Setup_MessageView::Layout::AddingCameras);
    disableSearchCamView();
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    m_ui->btRescan->setEnabled(false);
    // Counter and flag are set before the first write, because performAddCamera takes its channel
    // from the counter and onChannelWritten drops answers while the flag is down.
    m_addProgress = 0;
    m_writingChannels = true;
    performAddCamera();
}

void Setup_SearchCamView::performAddCamera()
{
    const int channel = m_addProgress;
    // The position in selectList is the channel number. With two entries, both marked isAdded,
    // channels 0 and 1 are added and 2 to 8 are deleted, which clears what the recorder held
    // there. The size is tested first, so entries past the end are not read.
    const bool add = std::size_t(channel) < selectList.size() && selectList[std::size_t(channel)].isAdded;
    HttpRequest<void>* write = add ? m_clients->startAddCamera(this, selectList[std::size_t(channel)], channel)
                                   : m_clients->startDelCamera(this, channel);
    m_request.hold(write)->then(this, &Setup_SearchCamView::onChannelWritten, &Setup_SearchCamView::onHttpDidError);
}

void Setup_SearchCamView::onHttpDidError(const HttpError& error)
{
    // An error ends a write pass where it stands: channels already written are not rolled back,
    // and a later pass begins again at channel 0.
    m_writingChannels = false;
    m_ui->btBack->setEnabled(true);
    enableSearchCamView();
    hideOverlay();
    showNetworkErrorMessageBox(this, error);
}

void Setup_SearchCamView::onBackClicked()
{
    // Back is ignored while a table window is open, so the step is not left beneath it.
    if (m_table->isOpenDiag())
        return;
    m_kept.clear();
    leave(StepExit::Back);
}

