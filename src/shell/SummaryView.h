#pragma once
// The wizard's last page: what was set up (the recorder's network settings, the administrator
// password, the cloud account, the added cameras), a button to the recorder's own web page,
// Finish, and the check box of the desktop shortcut.
//
// On entry the page asks the recorder for its cloud-portal information. The answer fixes the
// portal values (device number, language, server) and renews the three finishing shortcuts
// (FinishingShortcuts: the launcher bundle and its desktop entry on the desktop, the portal
// property list that the launcher reads, a bookmark leaf), then the recorder is told to start
// recording. No file step reports anything or stops the others. The two requests are the
// page's own, one after the other.

#include "device/FinishingShortcuts.h"
#include "device/HttpRequest.h"
#include "device/TMyzarvoInfo.h"
#include "device/TRecordingInfo.h"
#include "device/RecorderSession.h"
#include "device/TZarvoReply.h"
#include "platform/PropertyList.h"
#include "controls/furniture/ContentBox.h"
#include "controls/windows/WindowDrag.h"
#include "steps/SetupSummary.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class SetupProgressView;
namespace Ui {
class SummaryView;
}

// What the page asks of the recorder (HttpConfig; tests give fakes). Each start makes a request
// of the caller's own, which answers it alone.
class SummaryClients {
public:
    virtual ~SummaryClients() = default;
    // The recorder and login the requests go to, given once when the page is handed its session.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<TMyzarvoInfo>* startGetMyzarvoInfo(QObject* caller) = 0;
    virtual HttpRequest<TRecordingInfo>* performStartRecording(QObject* caller) = 0;
};

class SummaryView : public QWidget {
    Q_OBJECT
public:
    // The placeholder portal number of a recorder without portal access.
    static const QString kPlaceholderNumber;

    explicit SummaryView(QWidget* parent = nullptr);
    ~SummaryView() override;

    void setClients(std::unique_ptr<SummaryClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<SummaryClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);

    // The hand-over from the shell: the summary first, then (after the page is shown)
    // the recorder and its login; the latter sends the cloud-portal query.
    void setSummaryInfo(const SetupSummary& summary) { m_summaryInfo = summary; }
    const SetupSummary& summaryInfo() const { return m_summaryInfo; }
    // session: the navigator's (it outlives the page's time on screen); nullptr when no recorder
    // was picked.
    void setDevice(const RecorderSession* session);

    Q_SLOT void pageShown();

    void setLanguageText();
    void showNvrInfo();
    void setupSummaryInfoLayout();
    void addIPCamInfoToScrollView();

    void onGotoNvrClicked();
    void onFinishClicked();

    // Finishing shortcuts.
    void performGetMyzarvoInformation();
    void onMyzarvoInformation(const TMyzarvoInfo& info);
    void onStartRecording(const TRecordingInfo& info);
    void createAShortcutOndesktop();
    void performStartRecording();
    void onCheck();

    // What the shell handed over, and how often the page came on screen.
    const TZarvoReply* device() const { return m_session ? &m_session->record : nullptr; }
    QString userName() const { return m_session ? m_session->user : QString(); }
    int shownCount() const { return m_shownCount; }
    bool deviceWasSetWhenShown() const { return m_deviceAtShow; }

    // Portal state (fixed by the cloud-portal answer).
    bool portalDecided() const { return m_portalDecided; }
    const TMyzarvoInfo& myzarvoInfo() const { return m_myzarvoInfo; }
    quint8 myZarvoAccess() const { return m_shortcuts.portal().access; }
    QString myZarvoNumber() const { return m_shortcuts.portal().number; }
    QString myZarvoLanguage() const { return m_shortcuts.portal().language; }
    QString myZarvoServer() const { return m_shortcuts.portal().server; }
    QString anewFilePath2() const { return m_shortcuts.anewFilePath2(); }
    const TRecordingInfo& myRecordingInfos() const { return m_myRecordingInfos; }

    SetupProgressView* progressView() const { return m_progress.get(); }

signals:
    // Finish: the run ends.
    void finishWizard();
    // On screen: "summary" for the step counter.
    void changeReminder(const QString& steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setInstructionText();
    void placeAccountRows();
    void decidePortal(const TMyzarvoInfo& info);

    std::unique_ptr<Ui::SummaryView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<SummaryClients> m_clients;
    RequestSlot m_request;
    SetupSummary m_summaryInfo;
    const RecorderSession* m_session = nullptr;
    bool m_deviceSet = false;
    WindowDrag m_drag;
    int m_shownCount = 0;
    bool m_deviceAtShow = false;

    // Layout frames the card and camera layout starts from each time.
    QRect m_cameraCardFrame;

    bool m_portalDecided = false;
    TMyzarvoInfo m_myzarvoInfo;
    // The portal values and the shortcuts made from them.
    FinishingShortcuts m_shortcuts;
    TRecordingInfo m_myRecordingInfos;
};
