#pragma once
// The setup navigator: hosts the setup steps one at a time in its own box, carries what one
// step produces for the next ones (the recorder session, the summary), and ends by handing the
// summary to the shell. Where each page's exit leads is one table (nextPlace). It hears the
// pages' stepLeft as it builds them and passes their page announcements on (changeReminder).
//
// Each page asks the recorder through requests of its own (HttpConfig); a page that is put out
// of the box, whichever way, ends what it started (StepPage::stopStep).

#include "controls/furniture/ContentBox.h"
#include "device/RecorderSession.h"
#include "steps/SetupSummary.h"
#include "steps/SetupNavigation.h"
#include "controls/windows/WindowDrag.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

struct TZarvoReply;
class LeftStepView;
class StepPage;
class Setup_SearchNvrView;
class Setup_PasswordView;
class Setup_TimeZoneView;
class Setup_HddView;
class Setup_SearchCamView;
class Setup_MyzarvoView;
class Setup_NetworkView;
namespace Ui {
class SetupView;
}

class SetupView : public QWidget {
    Q_OBJECT
public:
    explicit SetupView(QWidget* parent = nullptr);
    ~SetupView() override;

    // The recorder being set up and its login, handed to each step as it is entered.
    const RecorderSession& session() const { return m_session; }
    // Whether a recorder has been picked in this run.
    bool hasDevice() const { return m_hasDevice; }

    // Each time the navigator comes on screen it starts again at the recorder search.
    Q_SLOT void pageShown();

    // A page was left: keeps what it handed over (the recorder record, the password, the
    // cameras, the cloud account), then follows the page table.
    Q_SLOT void stepLeft(StepPageId page, StepExit exit, const StepResult& result);

    // The places a page's exit can lead to: a step page, or a request to the shell.
    enum class Place { SearchNvr, Password, TimeZone, Hdd, SearchCam, Myzarvo, Network,
                       InstallView, InstallViewNoHdd, WelcomeView, SummaryView };
    // The page graph: where (page, exit) leads; nothing for an exit the page does not have.
    static std::optional<Place> nextPlace(StepPageId page, StepExit exit);

    // What the summary page shows for this run so far. Before a password was set nothing is
    // known (all entries absent); the cloud account only when the cloud step ran.
    SetupSummary summary(bool withAccount) const;
    const CameraNames& selectedCams() const { return m_cameras; }

    ContentBox* setupBox() const;
    LeftStepView* leftStepView() const { return m_leftStep.get(); }
    // The step pages, each built when it is first wanted.
    Setup_SearchNvrView* searchNvrView() const;
    Setup_PasswordView* passwordView() const;
    Setup_TimeZoneView* timeZoneView() const;
    Setup_HddView* hddView() const;
    Setup_SearchCamView* searchCamView() const;
    Setup_MyzarvoView* myzarvoView() const;
    Setup_NetworkView* networkView() const;

signals:
    // Where the page table leads out of the setup steps (to the shell).
    void showInstallView();
    void showInstallView_NOHDD();
    void showWelcomeView();
    void showSummaryView(const SetupSummary& summary);
    // A step page's announcement, passed on.
    void changeReminder(const QString& steps);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Follows the page table from (page, exit).
    void follow(StepPageId page, StepExit exit);
    void enter(StepPage* page);
    StepPage* pageAt(Place place) const;
    // The page of that id, when it has been built.
    StepPage* builtPage(StepPageId page) const;
    // Builds a step page on first use and hears it.
    template <typename Page>
    Page* builtOnce(std::unique_ptr<Page>& page) const;

    std::unique_ptr<Ui::SetupView> m_ui;
    std::unique_ptr<LeftStepView> m_leftStep;
    mutable std::unique_ptr<Setup_SearchNvrView> m_search;
    mutable std::unique_ptr<Setup_PasswordView> m_password;
    mutable std::unique_ptr<Setup_TimeZoneView> m_timeZone;
    mutable std::unique_ptr<Setup_HddView> m_hdd;
    mutable std::unique_ptr<Setup_SearchCamView> m_searchCam;
    mutable std::unique_ptr<Setup_MyzarvoView> m_myzarvo;
    mutable std::unique_ptr<Setup_NetworkView> m_network;

    RecorderSession m_session;
    bool m_hasDevice = false;
    bool m_passwordSet = false;
    std::optional<CloudAccount> m_cloudAccount;
    CameraNames m_cameras;
    WindowDrag m_drag;
};
