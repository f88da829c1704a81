#include "steps/Setup_HddView.h"

#include "controls/tables/ItemCellView.h"
#include "dialogs/DiagHddConfirm.h"
#include "dialogs/DiagHddFormat.h"
#include "dialogs/DialogRunner.h"
#include "platform/Frames.h"
#include "platform/TextBool.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_HddView.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {
class DeviceHddClients : public HddStepClients {
public:
    explicit DeviceHddClients(QObject*) {}
    void setSession(const RecorderSession& session) override { m_recorder.setSession(session); }
    HttpRequest<std::optional<QString>>* startGetHddData(QObject* caller) override
    {
        return m_recorder.startGetHddData(caller);
    }
    HttpRequest<THddInfoList>* startGetHddInfo(QObject* caller) override { return m_recorder.startGetHddInfo(caller); }
    FormatRequest* startFormatHdd(QObject* caller, const THddInfoList& hdds) override
    {
        return m_recorder.startFormatHdd(caller, hdds);
    }

private:
    HttpConfig m_recorder;
};

bool hasDeviceName(const THddInfo& disk) { return disk.deviceName && !disk.deviceName->isEmpty(); }
} // namespace

Setup_HddView::Setup_HddView(QWidget* parent)
    : StepPage(StepPageId::Hdd, parent)
    , m_ui(std::make_unique<Ui::Setup_HddView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_table(std::make_unique<Setup_HddInformationView>())
    , m_clients(StepClientsSource<HddStepClients>::make<DeviceHddClients>(this))
{
    connect(m_table.get(), &Setup_HddInformationView::onNextClicked, this, &Setup_HddView::onNextClicked);
    setObjectName(QStringLiteral("Setup_HddView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_HddView::onBackClicked);
    connect(m_ui->btSkip, &QPushButton::clicked, this, &Setup_HddView::onSkipClicked);
    connect(m_ui->btNext, &QPushButton::clicked, this, [this] { onNextClicked(); });
    rememberBackAndNext(m_ui->btBack, m_ui->btNext);
    m_skipFrame = m_ui->btSkip->geometry();
    // The overlay carries the message; the field only keeps it and its place.
    m_ui->textField->hide();

    m_formatDialogTimer.setSingleShot(true);
    m_formatDialogTimer.setInterval(kFormatDialogDelay);
    connect(&m_formatDialogTimer, &QTimer::timeout, this, &Setup_HddView::showMessageBoxWindow);
    m_formatStallTimer.setSingleShot(true);
    m_formatStallTimer.setInterval(kFormatStallLimit);
    connect(&m_formatStallTimer, &QTimer::timeout, this, &Setup_HddView::onFormatStalled);

    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(7);
    placeButtons();
}

Setup_HddView::~Setup_HddView() = default;

void Setup_HddView::setClientsFactory(ClientsFactory factory) { StepClientsSource<HddStepClients>::install(std::move(factory)); }

void Setup_HddView::setClients(std::unique_ptr<HddStepClients> clients)
{
    m_request.cancel();
    m_clients = std::move(clients);
    if (entered())
        m_clients->setSession(session());
}


void Setup_HddView::setButtonsEnabled(bool back, bool next, bool skip)
{
    m_ui->btBack->setEnabled(back);
    m_ui->btNext->setEnabled(next);
    m_ui->btSkip->setEnabled(skip);
}

// Entering the step (the session is in place; the page is not on screen yet).
void Setup_HddView::stepEntered()
{
    m_clients->setSession(session());
    setButtonsEnabled(false, false, false);
    nextClicked = 0;
    backClicked = 0;
}

void Setup_HddView::stepStopped() { stopWork(); }

void Setup_HddView::stopWork()
{
    m_request.cancel();
    m_formatDialogTimer.stop();
    m_formatStallTimer.stop();
}

void Setup_HddView::pageShown()
{
    // A new visit starts from the recorder's own records: no choice of an earlier visit is kept.
    hddInfos.reset();
    m_table->setHddList(nullptr);
    showTable();
    announce(QStringLiteral("hdd"));
    setLanguageText();
    nextClicked = 0;
    backClicked = 0;
    skipClicked = 0;
    performReadyToGetHddData();
}

void Setup_HddView::setLanguageText()
{
    const TextStyle title{QStringLiteral("Verdana"), traitsFor(activeLanguage()).diskTitleSize, QColor(), false, false};
    m_ui->lbTitle->setText(styledRichTextRanges(L(QStringLiteral("SetupHdd_Title_480L")), {}, &title));
    placeButtons();
}

void Setup_HddView::placeButtons()
{
    if (traitsFor(activeLanguage()).ownButtonPlaces) {
        m_ui->btBack->setGeometry(bottomLeftFrame(height(), 218, 29, 132, 36));
        m_ui->btSkip->setGeometry(bottomLeftFrame(height(), 355, 29, 132, 36));
        m_ui->btNext->setGeometry(bottomLeftFrame(height(), 492, 29, 132, 36));
    } else {
        m_ui->btBack->setGeometry(backFrame());
        m_ui->btSkip->setGeometry(m_skipFrame);
        m_ui->btNext->setGeometry(nextFrame());
    }
}

void Setup_HddView::placeTextField(bool progress)
{
    // Languages without places of their own keep the field where it is.
    const std::optional<DiskMessagePlaces>& places = traitsFor(activeLanguage()).diskMessagePlaces;
    if (!places)
        return;
    const QPoint origin = progress ? places->progress : places->checking;
    QWidget* field = m_ui->textField;
    field->move(bottomLeftFrame(height(), origin.x(), origin.y(), field->width(), field->height()).topLeft());
}

// The table back in its box; when it is there already it only takes the new list.
void Setup_HddView::showTable()
{
    if (m_ui->boxContent->contentView() == m_table.get())
        m_table->pageShown();
    else
        m_ui->boxContent->setContentView(m_table.get());
    // Tab goes from the table's check boxes to Back, Skip and Next.
    QWidget* last = nullptr;
    for (int row = m_table->numberOfRowsInTableView() - 1; row >= 0 && !last; --row)
        if (ItemCellView* cell = m_table->cellAt(row, Setup_HddInformationView::ColumnCheck))
            last = cell->formatButton();
    if (last)
        setTabOrder(last, m_ui->btBack);
    setTabOrder(m_ui->btBack, m_ui->btSkip);
    setTabOrder(m_ui->btSkip, m_ui->btNext);
}

void Setup_HddView::takeOverlayAndTableOut()
{
    removeFromSuperview(m_message.get());
    removeFromSuperview(m_table.get());
}

void Setup_HddView::showOverlay(Setup_MessageView::Layout layout, const QString& message)
{
    removeFromSuperview(m_message.get());
    m_message->showMessage(message);
    // A title left by an earlier format must not sit over a new check or format.
    m_message->showTitle(QString());
    m_message->setSteps(layout);
    m_message->setGeometry(m_ui->boxContent->rect());
    addSubviewShown(m_ui->boxContent, m_message.get());
}

void Setup_HddView::showLoadingMessage()
{
    showOverlay(Setup_MessageView::Layout::DiskCheck, L(QStringLiteral("SetupHdd_Check")));
    placeTextField(false);
}

void Setup_HddView::performReadyToGetHddData()
{
    m_hddStep = PhaseDataMatch;
    setButtonsEnabled(false, false, false);
    showLoadingMessage();
    m_request.hold(m_clients->startGetHddData(this))->then(this, &Setup_HddView::onHddData, &Setup_HddView::onHttpDidError);
}

void Setup_HddView::performReadyToGetHddInfo()
{
    setButtonsEnabled(false, false, false);
    toSearch();
}

void Setup_HddView::performReadyToGetHddInfo2() { toSearch(); }

void Setup_HddView::toSearch()
{
    m_hddStep = PhaseQuerying;
    m_request.hold(m_clients->startGetHddInfo(this))->then(this, &Setup_HddView::onHddInfo, &Setup_HddView::onHttpDidError);
}

std::shared_ptr<THddInfoList> Setup_HddView::withUserChoices(const std::shared_ptr<THddInfoList>& fresh) const
{
    auto list = std::make_shared<THddInfoList>(fresh ? *fresh : THddInfoList{});
    if (!hddInfos)
        return list;
    const std::size_t common = std::min(list->size(), hddInfos->size());
    for (std::size_t bay = 0; bay < common; ++bay) {
        THddInfo& now = (*list)[bay];
        const THddInfo& before = (*hddInfos)[bay];
        if (hasDeviceName(now) && now.deviceName == before.deviceName && now.storageid == before.storageid)
            now.checked = before.checked;
    }
    return list;
}

void Setup_HddView::onHddData(const std::optional<QString>& match)
{
    m_dataMatch = match;
    performReadyToGetHddInfo();
}

void Setup_HddView::onHddInfo(const THddInfoList& hdds) { onHddInfoReply(std::make_shared<THddInfoList>(hdds)); }

void Setup_HddView::onFormatHdd()
{
    // A format already ended as failed (stalled) is over: a late end changes nothing.
    if (m_hddStep == PhaseFormatting)
        onFormatEnded();
}

void Setup_HddView::onHddInfoReply(const std::shared_ptr<THddInfoList>& reply)
{
    if (skipClicked) {
        takeOverlayAndTableOut();
        leave(StepExit::Next);
        return;
    }

    int present = 0;
    int plugged = 0;
    if (reply) {
        for (const THddInfo& disk : *reply) {
            if (hasDeviceName(disk))
                ++present;
            if (disk.plug == QStringLiteral("1"))
                ++plugged;
        }
    }
    removeFromSuperview(m_message.get());
    hddInfos = withUserChoices(reply);
    m_table->setHddList(hddInfos);
    showTable();
    setButtonsEnabled(true, true, textBoolValue(m_dataMatch));
    m_ui->btSkip->update();

    if (!nextClicked)
        performReadyToGetHddInfo2();
    else if (present > 0)
        checkFormatHdd();
    else if (plugged == 0)
        showRescanWindow();
    else
        performReadyToGetHddInfo(); // a disk is plugged but not named yet: wait for its name
}

void Setup_HddView::checkFormatHdd()
{
    const bool anyChecked = hddInfos && std::any_of(hddInfos->begin(), hddInfos->end(),
                                                    [](const THddInfo& disk) { return disk.checked; });
    if (anyChecked) {
        m_formatDialogTimer.start();
        return;
    }
    // Nothing ticked to format: the table goes on showing the disks, and Next asks again.
    nextClicked = 0;
    performReadyToGetHddInfo2();
}

void Setup_HddView::showMessageBoxWindow()
{
    // Back left the step meanwhile: nothing to confirm any more.
    if (backClicked || m_hddStep != PhaseQuerying)
        return;
    DiagHddFormat dialog(window());
    connect(&dialog, &DiagHddFormat::toFormat, this, &Setup_HddView::toFormat);
    connect(&dialog, &DiagHddFormat::notToFormat, this, &Setup_HddView::notToFormat);
    DialogRunner::runModal(&dialog, window());
}

void Setup_HddView::showRescanWindow()
{
    DiagHddConfirm dialog(window());
    connect(&dialog, &DiagHddConfirm::NoteHddInstallClicked, this, &Setup_HddView::NoteHddInstallClicked);
    connect(&dialog, &DiagHddConfirm::toRescan, this, &Setup_HddView::toRescan);
    DialogRunner::runModal(&dialog, window());
}

void Setup_HddView::toFormat()
{
    m_hddStep = PhaseFormatting;
    performFormatHdd();
}

void Setup_HddView::notToFormat()
{
    nextClicked = 0;
    performReadyToGetHddInfo2();
}

void Setup_HddView::NoteHddInstallClicked() { leave(StepExit::NoDisk); }

void Setup_HddView::toRescan()
{
    nextClicked = 0;
    performReadyToGetHddInfo2();
    setButtonsEnabled(true, true, true);
}

void Setup_HddView::performFormatHdd()
{
    setButtonsEnabled(false, false, false);
    showOverlay(Setup_MessageView::Layout::DiskFormat, L(QStringLiteral("SetupHdd_Format")));
    m_lastProgress.reset();
    m_formatStallTimer.start();
    FormatRequest* format = m_request.hold(m_clients->startFormatHdd(this, hddInfos ? *hddInfos : THddInfoList{}));
    format->onProgress([this](int cmd, int hdd, const QString& status) { onHttpUpdateFormatStatus(cmd, hdd, status); });
    format->then(this, &Setup_HddView::onFormatHdd, &Setup_HddView::onHttpDidError);
}

void Setup_HddView::onHttpUpdateFormatStatus(int cmd, int hdd, const QString& format)
{
    if (cmd != HttpCmdFormatStatus)
        return;
    if (format == QStringLiteral("-1")) {
        // Failed before the alert shows: the client ends the format after this report, and
        // that end must find the failure whenever it comes.
        m_formatStallTimer.stop();
        hddFormatErrorHappened = 1;
        setButtonsEnabled(true, true, true);
        showFormatFailedAlert();
        return;
    }
    if (m_formatStallTimer.isActive() && m_lastProgress != std::pair(hdd, format)) {
        m_lastProgress = std::pair(hdd, format);
        m_formatStallTimer.start();
    }
    const QString message = L(QStringLiteral("SetupHdd_Format"));
    m_message->updateMessageText(message);
    m_ui->textField->setText(message);
    placeTextField(true);
}

void Setup_HddView::onFormatStalled()
{
    if (m_hddStep != PhaseFormatting)
        return;
    // Ends like a format the recorder reported as failed, before the alert shows: the
    // storage-info query that follows takes the format's place (its polling ends), so nothing
    // the recorder reports while the alert is up can move the step on.
    hddFormatErrorHappened = 1;
    onFormatEnded();
    showFormatFailedAlert();
}

void Setup_HddView::showFormatFailedAlert()
{
    QMessageBox alert(window());
    alert.setObjectName(QStringLiteral("formatFailedAlert"));
    alert.setIcon(QMessageBox::Warning);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(L(QStringLiteral("SetupHdd fail")));
    QPushButton* close = alert.addButton(L(QStringLiteral("Button Close")), QMessageBox::AcceptRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(close->text());
    alert.setDefaultButton(close);
    DialogRunner::runModal(&alert, window());
}

void Setup_HddView::onFormatEnded()
{
    m_formatStallTimer.stop();
    removeFromSuperview(m_message.get());
    m_message->hideMessage();
    setButtonsEnabled(true, true, true);
    if (hddFormatErrorHappened) {
        // The overlay says the format completed only when it did.
        m_message->showTitle(QString());
        hddFormatErrorHappened = 0;
        nextClicked = 0;
        performReadyToGetHddInfo2();
        return;
    }
    m_message->showTitle(L(QStringLiteral("SetupHdd successful")));
    leave(StepExit::Next);
}

void Setup_HddView::onHttpDidError(const HttpError& error)
{
    // Only Back leads on from a failed request; nothing is retried, and nothing the page
    // started before (the confirmation's delay, the format's stall limit) acts later.
    stopWork();
    setButtonsEnabled(true, false, false);
    removeFromSuperview(m_message.get());
    showNetworkErrorMessageBox(this, error);
}

void Setup_HddView::onNextClicked()
{
    if (m_hddStep != PhaseQuerying)
        return;
    nextClicked = 1;
    m_ui->btNext->setEnabled(false);
    showOverlay(Setup_MessageView::Layout::DiskCheck, L(QStringLiteral("SetupHdd_Check")));
}

void Setup_HddView::onBackClicked()
{
    backClicked = 1;
    // The query under way ends with the page: its table and overlay leave the box now.
    takeOverlayAndTableOut();
    leave(StepExit::Back);
}

void Setup_HddView::onSkipClicked() { skipClicked = 1; }

