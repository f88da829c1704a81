#include "steps/Setup_SearchCamView.h"

#include "controls/base/Fonts.h"
#include "device/HttpGet.h"
#include "platform/Frames.h"
#include "platform/NotificationCenter.h"
#include "platform/SendIfAnswers.h"
#include "controls/base/Localized.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/InternetCheck.h"
#include "steps/SearchCamSettings.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_SearchCamView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace {
// The list page's controls switched off while cameras are searched for or added.
const std::initializer_list<ViewTag> kListTags{ViewTag::List, ViewTag::Rescan, ViewTag::ListTip, ViewTag::ListText,
                                               ViewTag::ListNote};
constexpr int kChannels = 9;

class DevicePasswordCheck : public CameraPasswordCheck {
public:
    explicit DevicePasswordCheck(QObject* delegate) { m_check.setDelegate(delegate); }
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
    explicit DeviceSearchCamClients(QObject* page)
        : m_http(page)
    {
    }
    void setSession(const RecorderSession& session) override { m_http.setSession(session); }
    void startCameraDiscovery_avdevlist() override { m_http.startCameraDiscovery_avdevlist(); }
    void startCameraDiscovery() override { m_http.startCameraDiscovery(); }
    void startAddCamera(const TCameraInfo& camera, int devId) override { m_http.startAddCamera(camera, devId); }
    void startDelCamera(int devId) override { m_http.startDelCamera(devId); }
    std::shared_ptr<TCameraInfoList> getCameraInfoList() override { return m_http.getCameraInfoList(); }
    std::shared_ptr<TCameraInfo2List> getCameraDiscovery_avdevlist() override
    {
        return m_http.getCameraDiscovery_avdevlist();
    }
    std::unique_ptr<CameraPasswordCheck> makePasswordCheck(QObject* delegate) override
    {
        return std::make_unique<DevicePasswordCheck>(delegate);
    }
    bool isInternetAvail() override { return InternetCheck::isInternetAvail(); }

private:
    HttpConfig m_http;
};

} // namespace

Setup_SearchCamView::Setup_SearchCamView(QWidget* parent)
    : StepPage(StepPageId::SearchCam, parent)
    , m_ui(std::make_unique<Ui::Setup_SearchCamView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_table(std::make_unique<Setup_SelectCamView>())
    , m_clients(StepClientsSource<SearchCamStepClients>::make<DeviceSearchCamClients>(this))
{
    setObjectName(QStringLiteral("Setup_SearchCamView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_SearchCamView::onBackClicked);
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_SearchCamView::onNextClicked);
    connect(m_ui->btRescan, &QPushButton::clicked, this, [this] { onRescanClicked(m_ui->btRescan); });
    rememberBackAndNext(m_ui->btBack, m_ui->btNext);

    // The .ui is set up: from here the constructor gives the page its starting texts, looks and state.
    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(8);
    m_ui->boxContent->setContentView(m_table.get());
    createNoDeviceFoundView();
}

Setup_SearchCamView::~Setup_SearchCamView() = default;

void Setup_SearchCamView::setClientsFactory(ClientsFactory factory) { StepClientsSource<SearchCamStepClients>::install(std::move(factory)); }

void Setup_SearchCamView::setClients(std::unique_ptr<SearchCamStepClients> clients)
{
    m_clients = std::move(clients);
    if (entered())
        m_clients->setSession(session());
}


void Setup_SearchCamView::stepEntered() { m_clients->setSession(session()); }

void Setup_SearchCamView::pageShown()
{
    m_skipmyzarvo = false;
    announce(QStringLiteral("searchCAM"));
    setLanguageText();
    performReadyToSearch_avdevlist();
}

void Setup_SearchCamView::setLanguageText()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("SetupCam_Title"));
    m_ui->btBack->setText(L(QStringLiteral("APP_Back")));
    m_ui->btNext->setText(L(QStringLiteral("APP_Next")));
    m_ui->btRescan->setText(L(QStringLiteral("APP_Rescan")));
    fitCaptionWidth(m_ui->btRescan);
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btBack, m_ui->btNext, m_ui->btRescan})
        b->setAccessibleName(b->text());
    placeBackAndNext();
    keepClearOfBackAndNext(m_ui->btRescan, m_ui->btBack, m_ui->btNext);
    if (m_textField) {
        m_textField->setText(L(QStringLiteral("APP_NODevice")));
        m_textField->setAccessibleName(m_textField->text());
        m_textField->adjustSize();
        m_textField->move((width() - m_textField->width()) / 2, height() - 254 - m_textField->height());
    }
}

void Setup_SearchCamView::createNoDeviceFoundView()
{
    m_textField = new QLabel(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setFont(pixelFont(QStringLiteral("Verdana"), 16));
    QPalette pal = m_textField->palette();
    pal.setColor(QPalette::WindowText, QColor(0x7E, 0xD3, 0xE9));
    m_textField->setPalette(pal);
    m_textField->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textField->setGeometry(10, 10, 200, 17);
    m_textField->hide();
}

void Setup_SearchCamView::showNoDeviceFoundView(bool show)
{
    if (!m_textField)
        return;
    m_textField->setVisible(show);
    if (show)
        m_textField->raise();
}

void Setup_SearchCamView::showOverlay(Setup_MessageView::Layout layout)
{
    m_message->setSteps(layout);
    // Sized first: the overlay lays itself out for its size when it is put on screen.
    m_message->setGeometry(m_ui->boxContent->rect());
    addSubviewShown(m_ui->boxContent, m_message.get());
    m_message->show();
    m_message->raise();
}

void Setup_SearchCamView::hideOverlay() { m_message->hide(); }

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
    m_writingChannels = false;
    m_clients->startCameraDiscovery_avdevlist();
}

void Setup_SearchCamView::performStartSearch() { m_clients->startCameraDiscovery(); }

void Setup_SearchCamView::onHttpConfigDidFinish(QObject*, int cmd)
{
    switch (cmd) {
    case HttpCmdAvdevList:
        cameraList_avdevList = m_clients->getCameraDiscovery_avdevlist();
        performStartSearch();
        break;
    case HttpCmdCameraDiscovery:
        cameraList = m_clients->getCameraInfoList();
        m_table->setCameraMutableList(cameraList);
        m_table->setCameraList_avdevList(cameraList_avdevList);
        if (!cameraList2.empty())
            restorePassword();
        else
            showTable(true, true);
        break;
    case HttpCmdAddCamera:
    case HttpCmdDelCamera:
        if (!m_writingChannels)
            break;
        ++m_addProgress;
        if (m_addProgress < kChannels) {
            performAddCamera();
            break;
        }
        m_writingChannels = false;
        hideOverlay();
        removeFromSuperview(m_message.get());
        enableSearchCamView();
        if (m_skipmyzarvo)
            leave(StepExit::SkipMyzarvo, m_table->selectedCameras());
        else
            leave(StepExit::Next, m_table->selectedCameras());
        break;
    default:
        break;
    }
}

void Setup_SearchCamView::showTable(bool fullHandOver, bool mayShowNotice)
{
    hideOverlay();
    m_ui->boxContent->takeContentView();
    m_table->setDelegate(this);
    if (fullHandOver) {
        m_table->setSession(session());
    }
    m_ui->boxContent->setContentView(m_table.get());
    m_ui->btBack->setEnabled(true);
    m_ui->btNext->setEnabled(true);
    m_ui->btRescan->setEnabled(true);
    enableSearchCamView();
    if (mayShowNotice && (!cameraList || cameraList->empty()))
        showNoDeviceFoundView(true);
}

void Setup_SearchCamView::restorePassword()
{
    cameraList3.clear();
    std::vector<std::pair<TCameraInfo, QString>> checks;
    for (const TCameraInfo& saved : cameraList2) {
        if (!saved.passWord || saved.passWord->isEmpty())
            continue;
        for (const TCameraInfo& found : *cameraList)
            if (saved.mac == found.mac)
                checks.emplace_back(saved, *saved.passWord);
    }
    if (checks.empty()) {
        showTable(false, false);
        return;
    }
    // Every check is in the list before the first starts: an answer may come at once.
    for (std::size_t i = 0; i < checks.size(); ++i)
        cameraList3.push_back(m_clients->makePasswordCheck(this));
    const std::size_t count = cameraList3.size();
    for (std::size_t i = 0; i < count && i < cameraList3.size(); ++i)
        cameraList3[i]->verifyPassword(checks[i].first, checks[i].second);
}

void Setup_SearchCamView::DidVerifyPassword()
{
    std::size_t finished = 0;
    for (const auto& check : cameraList3) {
        const QString result = check->authPass();
        if (result == verifyIPCamPassword::kSucceeded) {
            ++finished;
            const std::optional<QString> mac = check->ipcamMAC();
            TCameraInfo* found = nullptr;
            for (TCameraInfo& camera : *cameraList)
                if (camera.mac == mac) {
                    found = &camera;
                    break;
                }
            const TCameraInfo* saved = nullptr;
            for (const TCameraInfo& camera : cameraList2)
                if (camera.mac == mac) {
                    saved = &camera;
                    break;
                }
            if (found && saved) {
                found->userName = saved->userName;
                found->passWord = saved->passWord;
                found->isAdded = saved->isAdded;
            }
        } else if (result == verifyIPCamPassword::kFailed) {
            ++finished;
        }
    }
    if (finished == cameraList3.size())
        showTable(false, false);
}

void Setup_SearchCamView::onRescanClicked(QObject*)
{
    if (m_table->isOpenDiag() == 1)
        return;
    showNoDeviceFoundView(false);
    cameraList2 = m_table->storePassword();
    cameraList3.clear();
    showOverlay(Setup_MessageView::Layout::CameraSearch);
    performStartSearch();
}

void Setup_SearchCamView::onNextClicked()
{
    cameraList2.clear();
    if (m_table->isOpenDiag() == 1)
        return;
    std::optional<TCameraInfoList> selected = m_table->getCameraSelectedList();
    if (!selected)
        return;
    selectList = std::move(*selected);
    retryCheckInternet();
}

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
    m_addProgress = 0;
    m_writingChannels = true;
    performAddCamera();
}

void Setup_SearchCamView::performAddCamera()
{
    const int channel = m_addProgress;
    if (std::size_t(channel) >= selectList.size()) {
        m_clients->startDelCamera(channel);
        return;
    }
    const TCameraInfo& camera = selectList[std::size_t(channel)];
    if (camera.isAdded == QStringLiteral("0"))
        m_clients->startDelCamera(channel);
    else
        m_clients->startAddCamera(camera, channel);
}

void Setup_SearchCamView::onHttpDidError(QObject*, const HttpError& error)
{
    m_writingChannels = false;
    m_ui->btBack->setEnabled(true);
    enableSearchCamView();
    hideOverlay();
    showNetworkErrorMessageBox(this, error);
}

void Setup_SearchCamView::onBackClicked()
{
    if (m_table->isOpenDiag() == 1)
        return;
    cameraList2.clear();
    leave(StepExit::Back);
}

