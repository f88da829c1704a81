/*
 * Drives one change of a recorder's network settings as a chain of asynchronous stages. Next leads
 * through the pings (for a static address), afterPing, performSetBasicInformation,
 * onLandapConfigEnd, the countdown and the search, and onSearchEnd picks the exit. m_checking,
 * m_exchanging, isSearching and the running timer mark the stage in progress, so that late reports
 * are dropped and a second Next is ignored. m_record is the copy being edited, while preMAC and
 * preIP serve to recognise the recorder and judge the result afterwards.
 */
#include "steps/Setup_NetworkView.h"

#include "device/UtilMethod.h"
#include "platform/Formatter.h"
#include "controls/base/Localized.h"
#include "platform/Product.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_NetworkView.h"

#include <QPainter>
#include <QPushButton>

namespace {
// The generation-1 LANDAP client (recorders of both generations take its set-network request)
// and the discovery of the wizard's model.
class DeviceNetworkClients : public NetworkStepClients {
public:
    DeviceNetworkClients(QObject* page, int landapTimeoutMs, int searchTimeoutMs)
    {
        // The page passes itself from its member initializers; its StepPage base is complete by
        // then, so the cast already sees the real type. For a page of another class it gives null
        // and no report is connected.
        if (auto* network = qobject_cast<Setup_NetworkView*>(page)) {
            QObject::connect(&m_landap, &LandapConfig::onLandapConfigEnd, network, &Setup_NetworkView::onLandapConfigEnd);
            QObject::connect(&m_search, &SearchDevice::onSearchEnd, network, &Setup_NetworkView::onSearchEnd);
        }
        m_search.setFilterName(kModelName);
        if (landapTimeoutMs > 0)
            m_landap.setTimeout(landapTimeoutMs);
        if (searchTimeoutMs > 0)
            m_search.setTimeout(searchTimeoutMs);
    }
    void open(const TZarvoReply* device) override { m_landap.open(device); }
    void close() override { m_landap.close(); }
    void setBaseNetworkWithUser(const QString& user, const QString& password, const TZarvoReply* newSettings) override
    {
        m_landap.setBaseNetworkWithUser(user, password, newSettings);
    }
    bool startSearch() override { return m_search.startSearch(); }
    void endSearch() override { m_search.endSearch(); }
    std::shared_ptr<SearchDevice::ReplyList> getReplyArray() override { return m_search.getReplyArray(); }

private:
    LandapConfig m_landap;
    SearchDevice m_search;
};

} // namespace

Setup_NetworkView::Setup_NetworkView(QWidget* parent)
    : StepPage(StepPageId::Network, parent)
    , m_ui(std::make_unique<Ui::Setup_NetworkView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_content(std::make_unique<Setup_NetworkContentView>())
    , m_clients(StepClientsSource<NetworkStepClients>::make(this, [](QObject* page) { return Setup_NetworkView::deviceClients(page, 0, 0); }))
{
    connect(m_content.get(), &Setup_NetworkContentView::afterPing, this, &Setup_NetworkView::afterPing);
    connect(m_content.get(), &Setup_NetworkContentView::pingFailed, this, &Setup_NetworkView::pingFailed);
    setObjectName(QStringLiteral("Setup_NetworkView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_NetworkView::onNextClicked);
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_NetworkView::onBackClicked);
    countDownTimer.setObjectName(QStringLiteral("countDownTimer"));
    countDownTimer.setInterval(1000);
    connect(&countDownTimer, &QTimer::timeout, this, &Setup_NetworkView::countdownMsg);
    m_message->setSteps(Setup_MessageView::Layout::RecorderExchange);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs the full types.
Setup_NetworkView::~Setup_NetworkView() = default;

void Setup_NetworkView::setClientsFactory(ClientsFactory factory) { StepClientsSource<NetworkStepClients>::install(std::move(factory)); }

std::unique_ptr<NetworkStepClients> Setup_NetworkView::deviceClients(QObject* page, int landapTimeoutMs,
                                                                     int searchTimeoutMs)
{
    return std::make_unique<DeviceNetworkClients>(page, landapTimeoutMs, searchTimeoutMs);
}

// Nothing is connected here, so the new clients must already report to this page, as
// DeviceNetworkClients arranges in its constructor.
void Setup_NetworkView::setClients(std::unique_ptr<NetworkStepClients> clients) { m_clients = std::move(clients); }


void Setup_NetworkView::stepEntered()
{
    // A new visit starts from the session's current record and drops edits left from an earlier
    // one. Without a device the copy is empty, workingRecord() returns null and Next does nothing.
    m_record = device() ? std::optional<TZarvoReply>(*device()) : std::nullopt;
    refreshInfo();
}

// The wait for the recorder to come back belongs to the visit.
void Setup_NetworkView::stepStopped() { countDownTimer.stop(); }

TZarvoReply* Setup_NetworkView::workingRecord() { return m_record ? &*m_record : nullptr; }

void Setup_NetworkView::refreshInfo()
{
    m_content->refreshNetworkInfo(workingRecord());
    m_ui->boxContent->setContentView(m_content.get());
}

void Setup_NetworkView::pageShown()
{
    announce(QStringLiteral("network"));
    setButtonsEnabled(true);
    setLanguageText();
}

void Setup_NetworkView::setLanguageText()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("SetupNet Title"));
    m_ui->btBack->setText(L(QStringLiteral("Button Back")));
    m_ui->btNext->setText(L(QStringLiteral("Button Next")));
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btBack, m_ui->btNext})
        b->setAccessibleName(b->text());
}

void Setup_NetworkView::setButtonsEnabled(bool enabled)
{
    m_ui->btBack->setEnabled(enabled);
    m_ui->btNext->setEnabled(enabled);
}

void Setup_NetworkView::showMessage(const QString& text)
{
    m_ui->boxContent->setContentView(m_message.get());
    m_message->showMessage(text);
    // The overlay sizes its panel to the message when laid out: lay it out again for this one.
    m_message->pageShown();
}

void Setup_NetworkView::onNextClicked()
{
    // One change at a time: a second Next while the pings, the request, the wait or the
    // search run would send the settings twice.
    if (!workingRecord() || m_checking || m_exchanging || countDownTimer.isActive() || isSearching)
        return;
    // Taken before the change: the address may differ afterwards, and onSearchEnd matches on the
    // MAC.
    preMAC = UtilMethod::macToString(workingRecord()->devMac());
    const int choice = m_content->getInternetIndex();
    if (choice < 0)
        return; // neither DHCP nor a static address chosen: nothing to send
    if (choice != static_cast<int>(ViewTag::Dhcp)) {
        // Set before doPing, because pingFailed ignores a failure that arrives while the flag is
        // off. A change to DHCP has no address to test and goes straight to afterPing.
        m_checking = true;
        setButtonsEnabled(false);
        m_content->doPing();
    } else {
        afterPing();
    }
}

void Setup_NetworkView::pingFailed()
{
    if (!m_checking)
        return;
    m_checking = false;
    setButtonsEnabled(true);
}

// Works out what Next amounts to from the form's choice and the record's DHCP flag. Static is
// kDhcpToStatic if the flag is 1, otherwise kNewStatic; DHCP sends nothing if the flag is 1,
// otherwise it is kStaticToDhcp.
void Setup_NetworkView::afterPing()
{
    m_checking = false;
    if (!workingRecord())
        return;
    const int dhcp = workingRecord()->devDhcp();
    if (m_content->getInternetIndex() == static_cast<int>(ViewTag::StaticIp)) {
        TZarvoReply* settings = m_content->getNewInternetInfo();
        if (!settings) {
            setButtonsEnabled(true); // the form's note says what to correct
            return;
        }
        m_performType = dhcp == 1 ? kDhcpToStatic : kNewStatic;
        m_dhcpBeforeSend = -1;
        newNvr = settings;
        performSetBasicInformation();
    } else if (dhcp == 1) {
        m_performType = kDhcpKept;
        gotoNextStep();
    } else {
        m_performType = kStaticToDhcp;
        // The old flag is saved before it is overwritten, so that sendFailed can restore it; -1 in
        // the static branch means there is nothing to restore. newNvr then points at m_record
        // itself.
        m_dhcpBeforeSend = dhcp;
        workingRecord()->devDhcp() = 1;
        newNvr = workingRecord();
        performSetBasicInformation();
    }
}

// The caller must have set newNvr. preIP keeps its address for the check in onSearchEnd, and
// m_exchanging goes on before the request so that the report is accepted. The client is opened on
// the current record but sends newNvr, under the session's login.
void Setup_NetworkView::performSetBasicInformation()
{
    preIP = UtilMethod::ipToString(newNvr->devIp());
    setButtonsEnabled(false);
    showMessage(QString());
    m_exchanging = true;
    m_clients->open(workingRecord());
    m_clients->setBaseNetworkWithUser(session().user, session().password, newNvr);
}

// The test below takes kReceiveTimeout as the ordinary end of an exchange, not as a failure; with
// another error code the return code is not looked at.
void Setup_NetworkView::onLandapConfigEnd(LandapConfig*, int, LandapResult retCode, const SocketError& error)
{
    if (!m_exchanging)
        return;
    m_exchanging = false;
    m_clients->close();
    // The recorder may take its new address without answering; only an explicit refusal (a
    // return code other than 0) or a failed send stops the change here.
    if (error.code == SocketError::kReceiveTimeout && (retCode == LandapResult::Success || retCode == LandapResult::NoReply))
        startWaitCountdown();
    else
        sendFailed();
}

void Setup_NetworkView::sendFailed()
{
    // The recorder did not change: the navigator's record keeps what the recorder reported.
    if (m_performType == kStaticToDhcp && m_dhcpBeforeSend >= 0 && workingRecord())
        workingRecord()->devDhcp() = std::uint8_t(m_dhcpBeforeSend);
    m_dhcpBeforeSend = -1;
    m_ui->boxContent->setContentView(m_content.get());
    showNetworkErrorMessageBox(this);
    m_ui->btBack->setEnabled(true);
    m_ui->btNext->setEnabled(false);
}

void Setup_NetworkView::startWaitCountdown()
{
    showMessage(QString());
    m_timerCounter = kWaitSeconds;
    countDownTimer.start();
}

// Starting from 40, the first tick shows 39 and the thirty-ninth shows 1; the fortieth reaches 0,
// stops the timer and starts the search.
void Setup_NetworkView::countdownMsg()
{
    --m_timerCounter;
    if (m_timerCounter > 0) {
        const QString key = m_performType == kDhcpKept || m_performType == kStaticToDhcp
            ? QStringLiteral("SetupNet Dhcp intial")
            : QStringLiteral("SetupNet StaticIp Inital");
        showMessage(formatString(LCount(key, m_timerCounter), m_timerCounter));
        return;
    }
    countDownTimer.stop();
    setButtonsEnabled(true);
    performReadyToSearch();
}

void Setup_NetworkView::performReadyToSearch()
{
    // Goes on before the search starts, because onSearchEnd drops reports while it is off.
    isSearching = true;
    search_retry2 = kResearches;
    performStartSearch();
}

void Setup_NetworkView::performStartSearch()
{
    setButtonsEnabled(false);
    showMessage(L(QStringLiteral("Msg: Check Connection")));
    m_clients->startSearch();
}

void Setup_NetworkView::onSearchEnd(SearchDevice*, const SocketError& error)
{
    if (!isSearching)
        return;
    m_clients->endSearch();
    enum class Then { Next, StaticAgain, SearchPage } then = Then::SearchPage;
    // Here too kReceiveTimeout is the ordinary end, after which the replies are read. Another
    // error skips the repeats and leads to the search page.
    if (error.code == SocketError::kReceiveTimeout) {
        const auto replies = m_clients->getReplyArray();
        deviceList = replies ? *replies : SearchDevice::ReplyList{};
        if (!deviceList.empty()) {
            for (const TZarvoReply& reply : deviceList)
                if (UtilMethod::macToString(reply.devMac()) == preMAC) {
                    *workingRecord() = reply;
                    break;
                }
            // A static change counts as done if the record now shows the address that was asked
            // for; otherwise the form comes back with the failure. DHCP has no expected address to
            // compare.
            if (m_performType == kDhcpToStatic || m_performType == kNewStatic)
                then = UtilMethod::ipToString(workingRecord()->devIp()) == preIP ? Then::Next : Then::StaticAgain;
            else
                then = Then::Next;
        } else if (search_retry2 > 0) {
            // Nothing answered: search_retry2 goes from 2 to 1 to 0, and the third empty search
            // falls through to SearchPage. isSearching stays on between searches, so the next
            // report is accepted.
            --search_retry2;
            performStartSearch();
            return;
        }
    }
    // The stage is closed before the exit is taken, since StaticAgain gives the form back and
    // onNextClicked refuses to work while isSearching is set.
    setButtonsEnabled(true);
    isSearching = false;
    switch (then) {
    case Then::Next:
        gotoNextStep();
        break;
    case Then::StaticAgain:
        refreshInfo2();
        break;
    case Then::SearchPage:
        gotoSearchDeviceStep();
        break;
    }
}

void Setup_NetworkView::refreshInfo2()
{
    // preIP is the address that was asked for, while the record passed below may hold a different
    // one reported by the recorder.
    m_content->setFailToSetStaticIP(1);
    m_content->setFailIP(preIP);
    m_content->refreshNetworkInfo(workingRecord());
    m_ui->boxContent->setContentView(m_content.get());
}

// Hands the working copy over with the exit; the exit to the search page carries no record.
void Setup_NetworkView::gotoNextStep()
{
    if (const TZarvoReply* record = workingRecord())
        leave(StepExit::Next, *record);
}

void Setup_NetworkView::gotoSearchDeviceStep()
{
    leave(StepExit::GotoSearchDevice);
}

void Setup_NetworkView::onBackClicked() { leave(StepExit::Back); }

