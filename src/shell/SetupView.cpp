#include "shell/SetupView.h"

#include "platform/SendIfAnswers.h"
#include "shell/LeftStepView.h"
#include "steps/ShellRequests.h"
#include "steps/StepSettings.h"
#include "platform/Settings.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_NetworkView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_TimeZoneView.h"
#include "ui_SetupView.h"

SetupView::SetupView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SetupView>())
    , m_leftStep(std::make_unique<LeftStepView>())
    , m_search(std::make_unique<Setup_SearchNvrView>())
    , m_password(std::make_unique<Setup_PasswordView>())
    , m_timeZone(std::make_unique<Setup_TimeZoneView>())
    , m_hdd(std::make_unique<Setup_HddView>())
    , m_searchCam(std::make_unique<Setup_SearchCamView>())
    , m_myzarvo(std::make_unique<Setup_MyzarvoView>())
    , m_network(std::make_unique<Setup_NetworkView>())
{
    m_session.user = Settings::string(kFactoryAdminUser);
    m_ui->setupUi(this);
    setFixedSize(size());
    // The left step list is set up once, when the navigator is built.
    m_ui->leftBox->setContentView(m_leftStep.get());
    m_leftStep->setStepIndex(1);
}

SetupView::~SetupView() = default;

ContentBox* SetupView::setupBox() const { return m_ui->setupBox; }

void SetupView::pageShown() { enter(m_search.get()); }

void SetupView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void SetupView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

std::optional<SetupView::Place> SetupView::nextPlace(StepPageId page, StepExit exit)
{
    struct Edge {
        StepPageId page;
        StepExit exit;
        Place place;
    };
    static constexpr Edge kGraph[] = {
        {StepPageId::SearchNvr, StepExit::Next, Place::Password},
        {StepPageId::SearchNvr, StepExit::Back, Place::InstallView},
        {StepPageId::Password, StepExit::Next, Place::TimeZone},
        {StepPageId::Password, StepExit::GotoSearchCam, Place::SearchCam},
        {StepPageId::Password, StepExit::Back, Place::SearchNvr},
        {StepPageId::Password, StepExit::GotoSearchNvr, Place::WelcomeView},
        {StepPageId::TimeZone, StepExit::Next, Place::Hdd},
        {StepPageId::TimeZone, StepExit::Back, Place::Password},
        {StepPageId::Hdd, StepExit::Next, Place::SearchCam},
        {StepPageId::Hdd, StepExit::Back, Place::TimeZone},
        {StepPageId::Hdd, StepExit::NoDisk, Place::InstallViewNoHdd},
        {StepPageId::Hdd, StepExit::BackToWelcome, Place::WelcomeView},
        {StepPageId::SearchCam, StepExit::Next, Place::Myzarvo},
        {StepPageId::SearchCam, StepExit::SkipMyzarvo, Place::SummaryView},
        {StepPageId::SearchCam, StepExit::Back, Place::Hdd},
        {StepPageId::Myzarvo, StepExit::Next, Place::SummaryView},
        {StepPageId::Myzarvo, StepExit::Back, Place::SearchCam},
        {StepPageId::Network, StepExit::Next, Place::Myzarvo},
        {StepPageId::Network, StepExit::Back, Place::Hdd},
        {StepPageId::Network, StepExit::GotoSearchDevice, Place::SearchNvr},
    };
    for (const Edge& edge : kGraph)
        if (edge.page == page && edge.exit == exit)
            return edge.place;
    return std::nullopt;
}

StepPage* SetupView::pageAt(Place place) const
{
    switch (place) {
    case Place::SearchNvr: return m_search.get();
    case Place::Password: return m_password.get();
    case Place::TimeZone: return m_timeZone.get();
    case Place::Hdd: return m_hdd.get();
    case Place::SearchCam: return m_searchCam.get();
    case Place::Myzarvo: return m_myzarvo.get();
    case Place::Network: return m_network.get();
    default: return nullptr;
    }
}

// Hand-over first, then on screen, so that the page's shown hook finds its session in place.
void SetupView::enter(StepPage* page)
{
    page->enterStep(this, m_session);
    m_ui->setupBox->setContentView(page);
}

void SetupView::follow(StepPageId page, StepExit exit)
{
    // The disk page leaves its box whichever way it is left (its polling ends with it).
    if (page == StepPageId::Hdd)
        removeFromSuperview(m_hdd.get());
    const std::optional<Place> place = nextPlace(page, exit);
    if (!place)
        return;
    if (StepPage* next = pageAt(*place)) {
        enter(next);
        return;
    }
    switch (*place) {
    case Place::InstallView:
        sendIfAnswers(m_delegate, &ShowInstallViewRequest::showInstallView);
        break;
    case Place::InstallViewNoHdd:
        sendIfAnswers(m_delegate, &ShowInstallViewNoHddRequest::showInstallView_NOHDD);
        break;
    case Place::WelcomeView:
        sendIfAnswers(m_delegate, &ShowWelcomeViewRequest::showWelcomeView);
        break;
    case Place::SummaryView:
        sendIfAnswers(m_delegate, &ShowSummaryViewRequest::showSummaryView, summary(page == StepPageId::Myzarvo));
        break;
    default:
        break;
    }
}

void SetupView::SetupSearchNvrNext(const TZarvoReply& record)
{
    m_session.record = record;
    m_hasDevice = true;
    follow(StepPageId::SearchNvr, StepExit::Next);
}

void SetupView::SetupSearchNvrBack() { follow(StepPageId::SearchNvr, StepExit::Back); }

void SetupView::SetupPasswordNext(const QString& password)
{
    m_session.password = password;
    m_passwordSet = true;
    follow(StepPageId::Password, StepExit::Next);
}

void SetupView::SetupPasswordGotoSearchCam(const QString& password)
{
    m_session.password = password;
    m_passwordSet = true;
    follow(StepPageId::Password, StepExit::GotoSearchCam);
}

void SetupView::SetupPasswordBack() { follow(StepPageId::Password, StepExit::Back); }

void SetupView::SetupPasswordGotoSearchNvr() { follow(StepPageId::Password, StepExit::GotoSearchNvr); }

void SetupView::SetupTimeZoneNext() { follow(StepPageId::TimeZone, StepExit::Next); }

void SetupView::SetupTimeZoneBack() { follow(StepPageId::TimeZone, StepExit::Back); }

void SetupView::SetupHddNext() { follow(StepPageId::Hdd, StepExit::Next); }

void SetupView::SetupHddBack() { follow(StepPageId::Hdd, StepExit::Back); }

void SetupView::SetupHddBackToInstallView() { follow(StepPageId::Hdd, StepExit::NoDisk); }

void SetupView::SetupHddBackToWelcomeView() { follow(StepPageId::Hdd, StepExit::BackToWelcome); }

void SetupView::SetupSearchCamNext(const CameraNames& cameras)
{
    m_cameras = cameras;
    follow(StepPageId::SearchCam, StepExit::Next);
}

void SetupView::skipMyzarvoNext(const CameraNames& cameras)
{
    m_cameras = cameras;
    follow(StepPageId::SearchCam, StepExit::SkipMyzarvo);
}

void SetupView::SetupSearchCamBack() { follow(StepPageId::SearchCam, StepExit::Back); }

void SetupView::SetupMyzarvoNext(const std::optional<CloudAccount>& account)
{
    m_cloudAccount = account;
    follow(StepPageId::Myzarvo, StepExit::Next);
}

void SetupView::SetupMyzarvoBack() { follow(StepPageId::Myzarvo, StepExit::Back); }

void SetupView::SetupNetworkNext(const TZarvoReply& record)
{
    m_session.record = record;
    follow(StepPageId::Network, StepExit::Next);
}

void SetupView::SetupNetworkBack() { follow(StepPageId::Network, StepExit::Back); }

void SetupView::SetupNetworkGotoSearchDevice() { follow(StepPageId::Network, StepExit::GotoSearchDevice); }

SetupSummary SetupView::summary(bool withAccount) const
{
    if (!m_passwordSet)
        return {};
    SetupSummary out;
    out.adminPassword = m_session.password;
    if (withAccount)
        out.cloudAccount = m_cloudAccount;
    out.cameras = m_cameras;
    return out;
}
