/*
 * Joins the main window, its title bar and the wizard pages into one flow. A page's signal arrives
 * at a slot here, which builds the target page if it does not exist yet and puts it into the
 * content box. Construction only creates the window and the connections; awakeFromNib() then shows
 * the first page, creates the dimming overlay and fills the texts, so dimming requests before it
 * have no effect. Title bar texts and button positions are worked out again after every language
 * switch, because the button widths depend on the translated titles.
 */
#include "shell/AppDelegate.h"

#include "controls/base/Dimming.h"
#include "controls/base/Fonts.h"
#include "controls/backgrounds/greyViewOnMainWindow.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"
#include "platform/Formatter.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "controls/furniture/ContentBox.h"
#include "shell/InstallView.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "platform/Product.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "controls/base/StyledText.h"
#include "shell/TitleBarLayout.h"
#include "shell/WelcomeView.h"
#include "shell/EulaView.h"
#include "shell/SummaryView.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

// The extern declarations in the header give these constants external linkage; without them a
// namespace-scope const would be visible in this file only.
const SettingKey kTroubleshootingUrl{"web/troubleshooting", QStringLiteral("https://faq.zarvo.example/faq/")};
const SettingKey kSupportUrl{"web/support", QStringLiteral("https://www.zarvo.example/")};
const SettingKey kPdfReaderUrl{"web/pdfReader", QStringLiteral("https://get.adobe.com/reader/")};

namespace {
const QColor kPatchGrey(226, 226, 226);
} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<MainWindow>())
{
    Ui::MainWindow* ui = m_window->ui();
    DialogRunner::setMainWindow(m_window.get());
    DialogRunner::addDimmingReceiver(this, [this](DiagWindowController*, Dimming dimming) { greyViewCovered(dimming); });
    // The window's close handler, btClose and btExit all lead to winClose(), so each way out
    // passes through terminate() and a replacement set there catches them all.
    m_window->setCloseHandler([this] { winClose(); });
    connect(ui->btClose, &QPushButton::clicked, this, &AppDelegate::winClose);
    connect(ui->btExit, &QPushButton::clicked, this, &AppDelegate::winClose);
    connect(ui->btMin, &QPushButton::clicked, this, &AppDelegate::winMin);
    connect(ui->btTroubleshooting, &QPushButton::clicked, this, &AppDelegate::onTroubleshootingClicked);
    connect(ui->btSupport, &QPushButton::clicked, this, &AppDelegate::onSupportClicked);
    connect(ui->btManual, &QPushButton::clicked, this, &AppDelegate::onManualClicked);
    connect(ui->btQuickGuide, &QPushButton::clicked, this, &AppDelegate::onQuickGuideClicked);
    connect(ui->btAdobeReader, &QPushButton::clicked, this, &AppDelegate::onAdobeClicked);
    connect(ui->btAbout, &QPushButton::clicked, this, &AppDelegate::onAboutClicked);
}

// Defaulted here rather than in the header, because deleting through the unique_ptr members needs
// the complete page and window types, which the header only forward-declares.
AppDelegate::~AppDelegate() = default;

void AppDelegate::terminate()
{
    // An installed terminator replaces the exit entirely: the event loop keeps running unless that
    // function ends it.
    if (m_terminate)
        m_terminate();
    else
        QCoreApplication::exit(0); // leaves every running event loop, modal runs included
}

void AppDelegate::winMin() { m_window->showMinimized(); }

void AppDelegate::awakeFromNib()
{
    Ui::MainWindow* ui = m_window->ui();
    // 1. The patch at the top turns white.
    ui->patch->setStyleSheet(QStringLiteral("background: white;"));
    // 2. Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // frameGeometry() includes the window frame and move() places the frame's corner, so the
        // two fit together. With an available area of 1920 by 1040 at the origin and a frame of
        // 800 by 600, the corner lands at (560, 220). Without a primary screen the window stays
        // where it is.
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    // 3. Window background.
    QColor background(235, 238, 242);
    background.setAlphaF(0.98f);
    m_window->setBackgroundColor(background);
    // 4. To the front.
    m_window->raise();
    m_window->activateWindow();
    // 5. Once per run: the language and the welcome page.
    if (!m_loadStatus) {
        // The language is set first so that a welcome page built by the next call is already
        // constructed under it.
        HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
        showWelcomeView();
        m_loadStatus = true;
    }
    // 6.
    ui->stepsReminder->hide();
    // Both counter widgets stay hidden until changeReminder() receives a step name from its table,
    // which shows them again.
    ui->lbSteps->hide();
    // 7. The dimming overlay, above everything else in the window.
    if (!m_greyView) {
        // m_greyView is a QPointer and turns null if the overlay is deleted elsewhere, so a later
        // call builds a new one instead of using a dangling pointer.
        auto* overlay = new greyViewOnMainWindow(ui->contentView);
        overlay->setObjectName(QStringLiteral("agreyView"));
        overlay->setGeometry(0, 0, m_window->width(), m_window->height());
        overlay->hide();
        m_greyView = overlay;
    }
    m_greyView->raise();
    // 8.
    setLanguageText();
}

QColor AppDelegate::greyColor() const
{
    // Before awakeFromNib() there is no overlay, and the caller gets an invalid QColor.
    if (auto* overlay = qobject_cast<greyViewOnMainWindow*>(m_greyView.data()))
        return overlay->greyColor();
    return QColor();
}

// ---- pages ----------------------------------------------------------------------------

// Each page is built on first use, its requests and announcements connected to the shell.

WelcomeView* AppDelegate::welcomeView()
{
    // The connections sit inside the creation branch so that each is made once. Made on every
    // call, they would pile up and one signal would run its slot several times. The other page
    // getters follow the same pattern.
    if (!m_welcome) {
        m_welcome = std::make_unique<WelcomeView>();
        connect(m_welcome.get(), &WelcomeView::showInstallView, this, &AppDelegate::showInstallView);
        connect(m_welcome.get(), &WelcomeView::switchLanguage, this, &AppDelegate::switchLanguage);
        connect(m_welcome.get(), &WelcomeView::changeReminder, this, &AppDelegate::changeReminder);
    }
    return m_welcome.get();
}

EulaView* AppDelegate::eulaView()
{
    if (!m_eula) {
        m_eula = std::make_unique<EulaView>();
        connect(m_eula.get(), &EulaView::showWelcomeView, this, &AppDelegate::showWelcomeView);
        connect(m_eula.get(), &EulaView::showInstallView, this, &AppDelegate::showInstallView);
    }
    return m_eula.get();
}

InstallView* AppDelegate::installView()
{
    if (!m_install) {
        m_install = std::make_unique<InstallView>();
        connect(m_install.get(), &InstallView::showSetupView, this, &AppDelegate::showSetupView);
        connect(m_install.get(), &InstallView::showWelcomeView, this, &AppDelegate::showWelcomeView);
        connect(m_install.get(), &InstallView::changeReminder, this, &AppDelegate::changeReminder);
    }
    return m_install.get();
}

SetupView* AppDelegate::setupView()
{
    if (!m_setup) {
        m_setup = std::make_unique<SetupView>();
        connect(m_setup.get(), &SetupView::showInstallView, this, &AppDelegate::showInstallView);
        // The setup page has two ways back to the install page; this one also sets the page's
        // forced-step fields before showing it.
        connect(m_setup.get(), &SetupView::showInstallView_NOHDD, this, &AppDelegate::showInstallView_NOHDD);
        connect(m_setup.get(), &SetupView::showWelcomeView, this, &AppDelegate::showWelcomeView);
        connect(m_setup.get(), &SetupView::showSummaryView, this, &AppDelegate::showSummaryView);
        connect(m_setup.get(), &SetupView::changeReminder, this, &AppDelegate::changeReminder);
    }
    return m_setup.get();
}

SummaryView* AppDelegate::summaryView()
{
    if (!m_summary) {
        m_summary = std::make_unique<SummaryView>();
        connect(m_summary.get(), &SummaryView::finishWizard, this, &AppDelegate::finishWizard);
        connect(m_summary.get(), &SummaryView::changeReminder, this, &AppDelegate::changeReminder);
    }
    return m_summary.get();
}

// A null page leaves the current content in place.
void AppDelegate::swapContentView(QWidget* page)
{
    if (page)
        m_window->ui()->contentBox->setContentView(page);
}

void AppDelegate::showWelcomeView()
{
    m_window->raise();
    swapContentView(welcomeView());
}

void AppDelegate::showEulaView()
{
    swapContentView(eulaView());
}

void AppDelegate::showInstallView()
{
    swapContentView(installView());
}

void AppDelegate::showInstallView_NOHDD()
{
    InstallView* page = installView();
    // Both fields are written before the page goes into the content box, so whatever it does on
    // being shown already sees them. showInstallView() leaves them untouched.
    page->installStepsForced = 1;
    page->installSteps_620Forced = 0;
    swapContentView(page);
}

void AppDelegate::showSetupView()
{
    swapContentView(setupView());
}

void AppDelegate::showSummaryView(const SetupSummary& summary)
{
    // Kept as a copy, since the reference belongs to the sender and need not outlive the signal.
    m_summaryInfo = summary;
    SummaryView* page = summaryView();
    page->setSummaryInfo(m_summaryInfo);
    swapContentView(page);
    // This reuses the setup page, or builds one without showing it if none exists yet.
    SetupView* navigator = setupView();
    // The summary page gets a plain pointer to the session reached through the setup page, or null
    // without a device. m_summary is declared after m_setup and so is destroyed first; keep that
    // order, or the pointer could outlive the page it came from.
    page->setDevice(navigator->hasDevice() ? &navigator->session() : nullptr);
}

void AppDelegate::switchLanguage(const QString& languageCode)
{
    HMLocalization::sharedInstance()->setLanguage(languageCode);
    // Must follow setLanguage(), since the title bar texts are looked up again here. The pages'
    // own texts are not touched by this method.
    setLanguageText();
}

// ---- step counter and dimming ---------------------------------------------------------

void AppDelegate::changeReminder(const QString& steps)
{
    Ui::MainWindow* ui = m_window->ui();
    static const QList<QPair<QString, QString>> counter = {
        {QStringLiteral("install0"), QStringLiteral("0/10")}, {QStringLiteral("install1"), QStringLiteral("1/10")},
        {QStringLiteral("install2"), QStringLiteral("2/10")}, {QStringLiteral("install3"), QStringLiteral("3/10")},
        {QStringLiteral("searchNVR"), QStringLiteral("4/10")}, {QStringLiteral("password"), QStringLiteral("5/10")},
        {QStringLiteral("hdd"), QStringLiteral("6/10")},       {QStringLiteral("searchCAM"), QStringLiteral("8/10")},
        {QStringLiteral("myzarvo"), QStringLiteral("9/10")},   {QStringLiteral("summary"), QStringLiteral("10/10")},
    };
    // This name has no entry in the table, so it is handled first and returns without touching the
    // counter widgets.
    if (steps == QLatin1String("welcome")) {
        ui->lbTradeMark->show();
        ui->patch->setStyleSheet(QStringLiteral("background: white;"));
        return;
    }
    // Names are compared exactly, including case. For example, "searchNVR" passes over the four
    // install entries, sets "4/10" and returns; a name without a match falls out of the loop with
    // nothing changed.
    for (const auto& [name, text] : counter) {
        if (steps != name)
            continue;
        // Only the first counted step recolours the patch, to #e2e2e2 (226 is hex e2). Later steps
        // keep that colour until "welcome" turns it white again.
        if (name == QLatin1String("install0")) {
            ui->patch->setStyleSheet(QStringLiteral("background: %1;").arg(kPatchGrey.name()));
            ui->lbTradeMark->show();
        }
        ui->stepsReminder->show();
        ui->lbSteps->show();
        ui->lbSteps->setText(text);
        return;
    }
}

void AppDelegate::greyViewCovered(Dimming dimming)
{
    auto* overlay = qobject_cast<greyViewOnMainWindow*>(m_greyView.data());
    if (!overlay)
        return;
    if (dimming == Dimming::Off) {
        overlay->hide();
        return;
    }
    QColor grey(82, 82, 82);
    // Off has already returned, so every value other than Dark gets the lighter veil: an alpha of
    // 0.8 is 204 of 255, and 0.2 is 51.
    grey.setAlphaF(dimming == Dimming::Dark ? 0.8f : 0.2f);
    overlay->setGreyColor(grey);
    // Raised on every request, because a sibling widget stacked above it in the meantime would
    // otherwise stay undimmed.
    overlay->raise();
    overlay->show();
    // Going from one dimming strength to another finds the overlay already visible, where show()
    // does nothing; this asks for the repaint in the new colour.
    overlay->update();
}

// ---- title bar ----------------------------------------------------------------------------

void AppDelegate::setLanguageText()
{
    Ui::MainWindow* ui = m_window->ui();
    // The title does not go through L(), so it reads the same in every language.
    ui->lbTitle->setText(formatString(QStringLiteral("%@ Setup Wizard"), kModelName));

    // Titles and tips are lookup keys for L(), not display text, and must stay Latin-1 because of
    // the conversion below. btAdobeReader and btExit get their texts here but are not part of the
    // packed row.
    const struct {
        QPushButton* button;
        const char* title;
        const char* tip;
    } buttons[] = {
        {ui->btTroubleshooting, "APP_Troubleshooting", "Troubleshooting Tip"},
        {ui->btSupport, "APP_Support", "Support Tip"},
        {ui->btManual, "APP_Manual", "Manual Tip"},
        {ui->btQuickGuide, "APP_Quick Guide", "Quick Guide Tip"},
        {ui->btAdobeReader, "APP_Adobe Reader", "Adobe Reader Tip"},
        {ui->btAbout, "APP_About", "About Tip"},
        {ui->btExit, "APP_Exit", "Exit Tip"},
    };
    // Titles have to be set before the fitted widths are read; otherwise the row would be packed
    // for the previous language's titles.
    for (const auto& b : buttons)
        b.button->setText(L(QString::fromLatin1(b.title)));
    ui->appVersion->setText(kAppVersion);
    ui->btMin->setAccessibleName(L(QStringLiteral("Window Minimise")));
    ui->btClose->setAccessibleName(L(QStringLiteral("Button Close")));

    // The five sized buttons, packed from the right.
    // Fitted widths hold the drawn title and the button's padding, so the trim loses no letter.
    auto fitted = [](mainWindowFirstButtonCell* b) { return QSize(b->fittedWidth(), b->height()); };
    // The sizes run from Quick Guide to Troubleshooting, and others[0] to others[3] are handed out
    // in that same order, so a change to the list must be matched in the assignments below. On a
    // later call, the geometry passed for btAbout is the one the previous call set.
    const TitleBarRow row = packTitleBarRow(m_window->width(), ui->btMin->width(), ui->btClose->width(),
                                            ui->btAbout->geometry(), fitted(ui->btAbout),
                                            {fitted(ui->btQuickGuide), fitted(ui->btManual), fitted(ui->btSupport),
                                             fitted(ui->btTroubleshooting)});
    ui->btAbout->setGeometry(row.about);
    ui->btQuickGuide->setGeometry(row.others[0]);
    ui->btManual->setGeometry(row.others[1]);
    ui->btSupport->setGeometry(row.others[2]);
    ui->btTroubleshooting->setGeometry(row.others[3]);

    for (const auto& b : buttons)
        b.button->setToolTip(L(QString::fromLatin1(b.tip)));
    ui->lbCopyright->setText(L(QStringLiteral("Copyright")));

    // Set explicitly so that the label treats the text as rich text instead of guessing the format
    // from its content.
    ui->lbTradeMark->setTextFormat(Qt::RichText);
    ui->lbTradeMark->setText(tradeMarkRichText(formatString(L(QStringLiteral("APP_TradeMark")), kModelName)));
}

QString AppDelegate::tradeMarkRichText(const QString& line)
{
    const QColor blueGrey(164, 177, 185);
    // The run texts are not translated, whereas the line arrives already looked up by the caller.
    // The model run has two spaces after the name, unlike the window title, which has one.
    const QList<TextRun> runs = {
        {QStringLiteral("Zarvo"), {QStringLiteral("Cooper Black"), 22, blueGrey, false, false}},
        {QString::fromUtf8("\xc2\xae"), {QStringLiteral("Nanum Gothic"), 6, QColor(166, 166, 166), false, true}},
        {formatString(QStringLiteral("%@  Setup Wizard"), kModelName), {QStringLiteral("Verdana"), 19, blueGrey, false, false}},
        {QStringLiteral("|"), {QStringLiteral("Abadi MT Condensed Light"), 20, QColor(221, 221, 221), false, false}},
        {QStringLiteral("Setup Wizard"), {QStringLiteral("Verdana"), 19, QColor(173, 187, 195), false, false}},
    };
    return styledRichText(line, runs);
}

// The address is read from the settings at each click. If it does not parse as a valid URL,
// UrlOpener::open() answers false, and that answer is dropped, so the click does nothing.
void AppDelegate::onTroubleshootingClicked() { UrlOpener::open(QUrl(Settings::string(kTroubleshootingUrl))); }

void AppDelegate::onSupportClicked() { UrlOpener::open(QUrl(Settings::string(kSupportUrl))); }

void AppDelegate::onAdobeClicked() { UrlOpener::open(QUrl(Settings::string(kPdfReaderUrl))); }

// Gives the name only; the click handler adds the docs/ folder and resolves the path.
QString AppDelegate::manualFileName(const QString& language)
{
    return traitsFor(language).manualFile;
}

QString AppDelegate::quickGuideFileName(const QString& language)
{
    return traitsFor(language).quickGuideFile;
}

void AppDelegate::onManualClicked()
{
    // The language is asked for at the click, so the document follows the latest switch.
    // fromLocalFile() keeps characters such as # in the path, which parsing it as a plain URL
    // would take for the start of a fragment.
    UrlOpener::open(QUrl::fromLocalFile(Resources::path(QStringLiteral("docs/") + manualFileName(activeLanguage()))));
}

void AppDelegate::onQuickGuideClicked()
{
    UrlOpener::open(QUrl::fromLocalFile(Resources::path(QStringLiteral("docs/") + quickGuideFileName(activeLanguage()))));
}

void AppDelegate::onAboutClicked()
{
    DiagAbout about(m_window.get());
    // The dialog lives on this method's stack, so runModal() must be finished with it before
    // returning.
    DialogRunner::runModal(&about, m_window.get());
}
