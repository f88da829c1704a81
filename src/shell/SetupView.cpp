/*
 * Moves the user through the setup pages by a table of exits. A page reports how it was left to
 * stepLeft(), which stops it, stores its result and calls follow(); nextPlace() turns page and
 * exit into a place, which is either another page for the box or a signal that leads out of this
 * view. m_session carries the device record and the password to each page entered, while camera
 * names and cloud account are kept for the summary. Pages are built on first use and then kept.
 */
#include "shell/SetupView.h"

#include "shell/LeftStepView.h"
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
{
    m_session.user = Settings::string(kFactoryAdminUser);
    m_ui->setupUi(this);
    setFixedSize(size());
    // The left step list is set up once, when the navigator is built.
    m_ui->leftBox->setContentView(m_leftStep.get());
    // Index 1 is the second of the three stages, setup, and nothing in this class changes it
    // later.
    m_leftStep->setStepIndex(1);
}

SetupView::~SetupView() = default;

ContentBox* SetupView::setupBox() const { return m_ui->setupBox; }

// Builds a page on the first request and returns the same one from then on. The connections belong
// inside the condition: made on each request, they would deliver one exit several times. The cast
// is needed because the getters are const while the receiver of a signal must not be.
template <typename Page>
Page* SetupView::builtOnce(std::unique_ptr<Page>& page) const
{
    if (!page) {
        page = std::make_unique<Page>();
        auto* self = const_cast<SetupView*>(this);
        connect(page.get(), &StepPage::stepLeft, self, &SetupView::stepLeft);
        connect(page.get(), &StepPage::changeReminder, self, &SetupView::changeReminder);
    }
    return page.get();
}

Setup_SearchNvrView* SetupView::searchNvrView() const { return builtOnce(m_search); }
Setup_PasswordView* SetupView::passwordView() const { return builtOnce(m_password); }
Setup_TimeZoneView* SetupView::timeZoneView() const { return builtOnce(m_timeZone); }
Setup_HddView* SetupView::hddView() const { return builtOnce(m_hdd); }
Setup_SearchCamView* SetupView::searchCamView() const { return builtOnce(m_searchCam); }
Setup_MyzarvoView* SetupView::myzarvoView() const { return builtOnce(m_myzarvo); }
Setup_NetworkView* SetupView::networkView() const { return builtOnce(m_network); }

// Each visit starts at the device search, whatever page was open before; what earlier steps stored
// stays in place.
void SetupView::pageShown() { enter(searchNvrView()); }

void SetupView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void SetupView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

// Looks up where an exit leads; Password with Back, for example, gives SearchNvr. An empty result
// means that the page has no such exit. No pair of page and exit appears twice, so the order of
// the rows does not matter.
std::optional<SetupView::Place> SetupView::nextPlace(StepPageId page, StepExit exit)
{
    struct Edge {
        StepPageId page;
        StepExit exit;
        Place place;
    };
    // Each row is one of the navigation calls the pages make, named at its end.
    static constexpr Edge kGraph[] = {
        {StepPageId::SearchNvr, StepExit::Next, Place::Password},              // SetupSearchNvrNext
        {StepPageId::SearchNvr, StepExit::Back, Place::InstallView},           // SetupSearchNvrBack
        {StepPageId::Password, StepExit::Next, Place::TimeZone},               // SetupPasswordNext
        {StepPageId::Password, StepExit::GotoSearchCam, Place::SearchCam},     // SetupPasswordGotoSearchCam
        {StepPageId::Password, StepExit::Back, Place::SearchNvr},              // SetupPasswordBack
        {StepPageId::Password, StepExit::GotoSearchNvr, Place::WelcomeView},   // SetupPasswordGotoSearchNvr
        {StepPageId::TimeZone, StepExit::Next, Place::Hdd},                    // SetupTimeZoneNext
        {StepPageId::TimeZone, StepExit::Back, Place::Password},               // SetupTimeZoneBack
        {StepPageId::Hdd, StepExit::Next, Place::SearchCam},                   // SetupHddNext
        {StepPageId::Hdd, StepExit::Back, Place::TimeZone},                    // SetupHddBack
        {StepPageId::Hdd, StepExit::NoDisk, Place::InstallViewNoHdd},          // SetupHddBackToInstallView
        {StepPageId::Hdd, StepExit::BackToWelcome, Place::WelcomeView},        // SetupHddBackToWelcomeView
        {StepPageId::SearchCam, StepExit::Next, Place::Myzarvo},               // SetupSearchCamNext
        {StepPageId::SearchCam, StepExit::SkipMyzarvo, Place::SummaryView},    // skipMyzarvoNext
        {StepPageId::SearchCam, StepExit::Back, Place::Hdd},                   // SetupSearchCamBack
        {StepPageId::Myzarvo, StepExit::Next, Place::SummaryView},             // SetupMyzarvoNext
        {StepPageId::Myzarvo, StepExit::Back, Place::SearchCam},               // SetupMyzarvoBack
        {StepPageId::Network, StepExit::Next, Place::Myzarvo},                 // SetupNetworkNext
        {StepPageId::Network, StepExit::Back, Place::Hdd},                     // SetupNetworkBack
        {StepPageId::Network, StepExit::GotoSearchDevice, Place::SearchNvr},   // SetupNetworkGotoSearchDevice
    };
    for (const Edge& edge : kGraph)
        if (edge.page == page && edge.exit == exit)
            return edge.place;
    return std::nullopt;
}

// Looks only among pages that already exist. It reads the members directly because the getters
// would build the missing ones.
StepPage* SetupView::builtPage(StepPageId page) const
{
    for (StepPage* built : std::initializer_list<StepPage*>{m_search.get(), m_password.get(), m_timeZone.get(), m_hdd.get(),
                                                            m_searchCam.get(), m_myzarvo.get(), m_network.get()})
        if (built && built->pageId() == page)
            return built;
    return nullptr;
}

StepPage* SetupView::pageAt(Place place) const
{
    switch (place) {
    case Place::SearchNvr: return searchNvrView();
    case Place::Password: return passwordView();
    case Place::TimeZone: return timeZoneView();
    case Place::Hdd: return hddView();
    case Place::SearchCam: return searchCamView();
    case Place::Myzarvo: return myzarvoView();
    case Place::Network: return networkView();
    // The remaining places lie outside this view. follow() takes the null pointer as the sign to
    // emit a signal instead.
    default: return nullptr;
    }
}

// Hand-over first, then on screen, so that the page's shown hook finds its session in place. The
// page it replaces ends what it started, also when it did not leave by an exit of its own.
void SetupView::enter(StepPage* page)
{
    // A page that left by its own exit was already stopped in stepLeft() and, if still in the box,
    // is stopped again here, so stopStep() has to bear repeated calls. Entering the page already
    // shown does not stop it.
    if (auto* shown = qobject_cast<StepPage*>(m_ui->setupBox->contentView()); shown && shown != page)
        shown->stopStep();
    page->enterStep(m_session);
    m_ui->setupBox->setContentView(page);
}

void SetupView::follow(StepPageId page, StepExit exit)
{
    // The disk page leaves its box whichever way it is left (its polling ends with it).
    if (page == StepPageId::Hdd && m_hdd)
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
        emit showInstallView();
        break;
    case Place::InstallViewNoHdd:
        emit showInstallView_NOHDD();
        break;
    case Place::WelcomeView:
        emit showWelcomeView();
        break;
    case Place::SummaryView:
        // The cloud account goes into the summary only when the Myzarvo page itself was finished.
        // With SkipMyzarvo from the camera search, an account stored earlier is left out.
        emit showSummaryView(summary(page == StepPageId::Myzarvo));
        break;
    default:
        break;
    }
}

void SetupView::stepLeft(StepPageId page, StepExit exit, const StepResult& result)
{
    // An exit the page does not have leads nowhere and hands nothing over.
    if (!nextPlace(page, exit))
        return;
    if (StepPage* left = builtPage(page))
        left->stopStep();
    // The result is stored before follow() runs, because the next page's enterStep() and summary()
    // read what is stored here. The type held by the variant decides where it goes; a type not
    // named below is ignored and the exit is still followed.
    if (const auto* record = std::get_if<TZarvoReply>(&result)) {
        m_session.record = *record;
        // A record from another page updates the session but does not count as finding a device.
        if (page == StepPageId::SearchNvr)
            m_hasDevice = true;
    } else if (const auto* password = std::get_if<AdminPassword>(&result)) {
        m_session.password = password->value;
        // A flag of its own records that a password was handed over, so summary() need not judge
        // by the string and an empty value counts too.
        m_passwordSet = true;
    } else if (const auto* cameras = std::get_if<CameraNames>(&result)) {
        m_cameras = *cameras;
    } else if (const auto* account = std::get_if<std::optional<CloudAccount>>(&result)) {
        // An empty optional is stored as well and so removes an account given earlier.
        m_cloudAccount = *account;
    }
    follow(page, exit);
}

SetupSummary SetupView::summary(bool withAccount) const
{
    // Until a password was handed over the summary stays empty as a whole, even if camera names
    // are already stored.
    if (!m_passwordSet)
        return {};
    SetupSummary out;
    out.adminPassword = m_session.password;
    if (withAccount)
        out.cloudAccount = m_cloudAccount;
    out.cameras = m_cameras;
    return out;
}
