#include "shell/SetupView.h"

#include "platform/SendIfAnswers.h"
#include "shell/LeftStepView.h"
#include "steps/ShellRequests.h"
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
    m_ui->setupUi(this);
    setFixedSize(size());
    // The .ui is set up: from here the constructor gives the page its starting texts, looks and state.
    m_ui->leftBox->setContentView(m_leftStep.get());
    m_leftStep->setStepIndex(1);
}

SetupView::~SetupView() = default;

ContentBox* SetupView::setupBox() const { return m_ui->setupBox; }

void SetupView::viewDidChangeBackingProperties() { showSearchPage(); }

void SetupView::mousePressEvent(QMouseEvent* event) { m_drag.press(this, event); }

void SetupView::mouseMoveEvent(QMouseEvent* event) { m_drag.move(this, event); }

// Hand-over first, then on screen, so that the page's shown hook finds its data in place.
void SetupView::showSearchPage()
{
    m_search->setDelegate(this);
    m_ui->setupBox->setContentView(m_search.get());
}

void SetupView::showPasswordPage()
{
    m_password->setDelegate(this, selectedNvr);
    m_ui->setupBox->setContentView(m_password.get());
}

void SetupView::showTimeZonePage()
{
    m_timeZone->setDelegate(this, selectedNvr, userName, getPassword());
    m_ui->setupBox->setContentView(m_timeZone.get());
}

void SetupView::showHddPage()
{
    m_hdd->setDelegate(this, selectedNvr, userName, getPassword());
    m_ui->setupBox->setContentView(m_hdd.get());
}

void SetupView::showSearchCamPage()
{
    m_searchCam->setDelegate(this, selectedNvr, userName, getPassword());
    m_ui->setupBox->setContentView(m_searchCam.get());
}

void SetupView::showMyzarvoPage()
{
    m_myzarvo->setDelegate(this, selectedNvr, userName, getPassword());
    m_ui->setupBox->setContentView(m_myzarvo.get());
}

void SetupView::removeHddPage() { removeFromSuperview(m_hdd.get()); }

void SetupView::takePassword(const QString& password)
{
    nvrPassword = password;
    userName = m_password->getUserName();
    passWord = m_password->getPassword();
}

void SetupView::SetupSearchNvrNext()
{
    selectedNvr = m_search->getSelectedDevice();
    showPasswordPage();
}

void SetupView::SetupSearchNvrBack() { sendIfAnswers(theDelegate, &ShowInstallViewRequest::showInstallView); }

void SetupView::SetupPasswordNext(const QString& password)
{
    takePassword(password);
    showTimeZonePage();
}

void SetupView::SetupPasswordGotoSearchCam(const QString& password)
{
    takePassword(password);
    showSearchCamPage();
}

void SetupView::SetupPasswordBack() { showSearchPage(); }

void SetupView::SetupPasswordGotoSearchNvr() { sendIfAnswers(theDelegate, &ShowWelcomeViewRequest::showWelcomeView); }

void SetupView::SetupTimeZoneNext() { showHddPage(); }

void SetupView::SetupTimeZoneBack() { showPasswordPage(); }

void SetupView::SetupHddNext()
{
    removeHddPage();
    showSearchCamPage();
}

void SetupView::SetupHddBack()
{
    removeHddPage();
    showTimeZonePage();
}

void SetupView::SetupHddBackToInstallView()
{
    removeHddPage();
    sendIfAnswers(theDelegate, &ShowInstallViewNoHddRequest::showInstallView_NOHDD);
}

void SetupView::SetupHddBackToWelcomeView()
{
    removeHddPage();
    sendIfAnswers(theDelegate, &ShowWelcomeViewRequest::showWelcomeView);
}

void SetupView::SetupSearchCamNext(const QString& cameras)
{
    getAllSelectedCams(cameras);
    showMyzarvoPage();
}

void SetupView::skipMyzarvoNext(const QString& cameras)
{
    getAllSelectedCams(cameras);
    sendIfAnswers(theDelegate, &ShowSummaryViewRequest::showSummaryView, summaryList(false));
}

void SetupView::SetupSearchCamBack() { showHddPage(); }

void SetupView::SetupMyzarvoNext(const QString& account)
{
    const qsizetype colon = account.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        // Senders always put a colon between the two; without one the whole text is the e-mail.
        myzarvoEmail = account;
        myzarvoPassword = QString();
    } else {
        myzarvoEmail = account.left(colon);
        myzarvoPassword = account.mid(colon + 1);
    }
    sendIfAnswers(theDelegate, &ShowSummaryViewRequest::showSummaryView, summaryList(true));
}

void SetupView::SetupMyzarvoBack() { showSearchCamPage(); }

void SetupView::SetupNetworkNext(TZarvoReply* device)
{
    selectedNvr = device;
    showMyzarvoPage();
}

void SetupView::SetupNetworkBack() { showHddPage(); }

void SetupView::SetupNetworkGotoSearchDevice() { showSearchPage(); }

void SetupView::getAllSelectedCams(const std::optional<QString>& cameras)
{
    if (!cameras) {
        selectedCam.fill(QStringLiteral("none"));
        return;
    }
    const QStringList fields = cameras->split(QLatin1Char(':'));
    if (fields.size() > 9)
        return;
    for (int i = 0; i < fields.size(); ++i)
        selectedCam[static_cast<std::size_t>(i)] = fields[i];
}

QStringList SetupView::selectedCams() const
{
    QStringList out;
    for (const auto& cam : selectedCam)
        out << cam.value_or(QString());
    return out;
}

QStringList SetupView::summaryList(bool withAccount) const
{
    std::array<std::optional<QString>, 12> entries;
    entries[0] = nvrPassword;
    entries[1] = withAccount ? myzarvoEmail : std::optional<QString>(QStringLiteral("none"));
    entries[2] = withAccount ? myzarvoPassword : std::optional<QString>(QStringLiteral("none"));
    for (std::size_t i = 0; i < 9; ++i)
        entries[3 + i] = selectedCam[i];
    QStringList list;
    for (const auto& e : entries) {
        if (!e)
            break;
        list << *e;
    }
    return list;
}
