#pragma once
// The application shell: owns the main window and the five top-level pages, swaps the pages into
// the window's content box, connects each page's requests (which page next, the language, the
// end of the run) and its changeReminder to itself as it builds the page, turns the pages'
// changeReminder into the step counter and the dialogs' greyViewCovered into the dimming
// overlay, fills the title bar and ends the run.

#include "controls/base/Dimming.h"
#include "steps/SetupSummary.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class MainWindow;
class WelcomeView;
class EulaView;
class InstallView;
class SetupView;
class SummaryView;
class QWidget;

// Web addresses of the help buttons, kept in settings.
struct SettingKey;
extern const SettingKey kTroubleshootingUrl;
extern const SettingKey kSupportUrl;
extern const SettingKey kPdfReaderUrl;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The whole start-up; a later call repeats everything but the first language load and
    // welcome page.
    void awakeFromNib();

    MainWindow* window() const { return m_window.get(); }

public slots:
    void showWelcomeView();
    void showEulaView();
    void showInstallView();
    void showInstallView_NOHDD();
    void showSetupView();
    void showSummaryView(const SetupSummary& summary);
    void switchLanguage(const QString& languageCode);
    void finishWizard() { terminate(); }
    // A page came on screen: its name sets the step counter (unknown names change nothing).
    void changeReminder(const QString& steps);
    // A dialog dims the main window or takes the dimming away.
    void greyViewCovered(Dimming dimming);

public:
    void swapTheSetupView() { showSetupView(); }
    void winClose() { terminate(); }
    void winMin();

    void setLanguageText();
    void onTroubleshootingClicked();
    void onSupportClicked();
    void onAdobeClicked();
    void onManualClicked();
    void onQuickGuideClicked();
    void onAboutClicked();

    // The document file the two document buttons open for a language.
    static QString manualFileName(const QString& language);
    static QString quickGuideFileName(const QString& language);
    // The trademark line with its styled runs, as rich text built from escaped pieces.
    static QString tradeMarkRichText(const QString& line);

    // How the run ends (tests replace it).
    void setTerminator(std::function<void()> terminator) { m_terminate = std::move(terminator); }

    // Pages, created on first use and kept for the whole run.
    WelcomeView* welcomeView();
    EulaView* eulaView();
    InstallView* installView();
    SetupView* setupView();
    SummaryView* summaryView();

    QWidget* agreyView() const { return m_greyView; }
    QColor greyColor() const;
    const SetupSummary& summaryInfo() const { return m_summaryInfo; }
    bool loadStatus() const { return m_loadStatus; }

private:
    void swapContentView(QWidget* page);
    void terminate();

    std::unique_ptr<MainWindow> m_window; // declared first: destroyed after the pages
    std::unique_ptr<WelcomeView> m_welcome;
    std::unique_ptr<EulaView> m_eula;
    std::unique_ptr<InstallView> m_install;
    std::unique_ptr<SetupView> m_setup;
    std::unique_ptr<SummaryView> m_summary;
    QPointer<QWidget> m_greyView;
    SetupSummary m_summaryInfo;
    bool m_loadStatus = false;
    std::function<void()> m_terminate;
};
