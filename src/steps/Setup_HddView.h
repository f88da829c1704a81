#pragma once
// The disk step: asks the recorder whether its disk data match, then reads the storage
// information of its two disk bays over and over while the user looks at the disk table.
// Next (or a check box in the table) makes the page decide on the following reply: no disk at
// all opens the no-disk dialog; disks present open the format confirmation, then the checked
// disks are formatted one after another with progress and the step moves on to the cameras.
// Skip (offered when the data match) moves on without formatting; Back returns at once.
//
// What the user ticks in the table survives the refreshes: each reply's records are copied into
// the page's own list (which the table holds too), carrying every bay's choice over while the bay
// holds the same disk, and formatting walks that list.
//
// One request at a time: each query, and the format with its polls, is the page's own request
// and replaces the one before. Leaving the page, or a failed request, ends the queries and the
// page's timers (the format confirmation's delay, the format's stall limit).

#include "controls/furniture/Setup_MessageView.h"
#include "steps/StepPage.h"
#include "device/HttpConfig.h"
#include "device/TZarvoReply.h"
#include "steps/Setup_HddInformationView.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class SetupProgressView;
namespace Ui {
class Setup_HddView;
}

// The recorder commands the page uses (HttpConfig in the program, fakes in tests). Each start
// makes a request of the caller's own, which answers it alone.
class HddStepClients {
public:
    virtual ~HddStepClients() = default;
    // The recorder and login the queries go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<std::optional<QString>>* startGetHddData(QObject* caller) = 0;
    virtual HttpRequest<THddInfoList>* startGetHddInfo(QObject* caller) = 0;
    virtual FormatRequest* startFormatHdd(QObject* caller, const THddInfoList& hdds) = 0;
};

class Setup_HddView : public StepPage {
    Q_OBJECT
public:
    // The step's phases.
    enum Phase { PhaseDataMatch = 0, PhaseQuerying = 1, PhaseFormatting = 2, PhaseCreated = 3 };
    // How long after the deciding reply the format confirmation opens.
    static constexpr std::chrono::milliseconds kFormatDialogDelay{100};
    // Formatting a large disk takes minutes, but a recorder whose progress does not change for
    // this long has stalled: the format ends as failed.
    static constexpr std::chrono::milliseconds kFormatStallLimit{std::chrono::minutes(5)};

    explicit Setup_HddView(QWidget* parent = nullptr);
    ~Setup_HddView() override;

    void setClients(std::unique_ptr<HddStepClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<HddStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);
    // Tests shorten the stall limit.
    void setFormatStallLimit(std::chrono::milliseconds limit) { m_formatStallTimer.setInterval(limit); }

    // Hand-over from the navigator; starts nothing.

    // Shown: the table into the box, "changeReminder" "hdd", texts, then the data-match query.
    void pageShown() override;

protected:
    void stepEntered() override;
    void stepStopped() override;

public:
    void setLanguageText();

    // Buttons (the table's check boxes also send onNextClicked).
    void onNextClicked();
    void onBackClicked();
    void onSkipClicked();

    // Device callbacks.
    void onHddData(const std::optional<QString>& match);
    void onHddInfo(const THddInfoList& hdds);
    void onFormatHdd();
    void onHttpDidError(const HttpError& error);
    void onHttpUpdateFormatStatus(int cmd, int hdd, const QString& format);

public slots:
    // What the format and rescan dialogs report.
    void toFormat();
    void notToFormat();
    void NoteHddInstallClicked();
    void toRescan();

public:

    Phase hddStep() const { return m_hddStep; }
    bool isNextClicked() const { return nextClicked; }
    std::shared_ptr<THddInfoList> hddList() const { return hddInfos; }
    Setup_HddInformationView* informationView() const { return m_table.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }

private:
    void performReadyToGetHddData();
    void performReadyToGetHddInfo();
    void performReadyToGetHddInfo2();
    void toSearch();
    void showLoadingMessage();
    void showOverlay(Setup_MessageView::Layout layout, const QString& message);
    void onHddInfoReply(const std::shared_ptr<THddInfoList>& reply);
    // Stops what a failure or leaving ends: the request under way and the page's timers.
    void stopWork();
    void onFormatEnded();
    void showFormatFailedAlert();
    void onFormatStalled();
    void checkFormatHdd();
    void showMessageBoxWindow();
    void showRescanWindow();
    void performFormatHdd();
    void showTable();
    void takeOverlayAndTableOut();
    void setButtonsEnabled(bool back, bool next, bool skip);
    void placeTextField(bool progress);
    void placeButtons();
    std::shared_ptr<THddInfoList> withUserChoices(const std::shared_ptr<THddInfoList>& fresh) const;

    std::unique_ptr<Ui::Setup_HddView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_HddInformationView> m_table;
    std::unique_ptr<HddStepClients> m_clients;
    RequestSlot m_request;
    std::shared_ptr<THddInfoList> hddInfos;
    std::optional<QString> m_dataMatch; // the recorder's data-match answer: "1" offers Skip
    Phase m_hddStep = PhaseCreated;
    int nextClicked = 0;
    int backClicked = 0;
    int skipClicked = 0;
    int hddFormatErrorHappened = 0;
    QTimer m_formatDialogTimer;
    QTimer m_formatStallTimer; // restarted whenever the reported progress changes
    std::optional<std::pair<int, QString>> m_lastProgress; // bay and status of the last poll
    QRect m_skipFrame;
};
