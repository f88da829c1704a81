// The disk step page against a fake client: the query loop, Next's decision on the following
// reply, the two dialogs, formatting with progress, Skip, Back, failures and the layout by language.
#include "StepSession.h"
#include "RecordKit.h"
#include "WidgetKit.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "controls/tables/ItemCellView.h"
#include "device/HttpConfig.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/Setup_HddView.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using List = THddInfoList;

// Plays a dialog by clicking one of its buttons.
std::function<void(QDialog&)> click(const char* button)
{
    return [button](QDialog& d) { named<QAbstractButton>(d, button)->click(); };
}

struct HddPage {
    explicit HddPage(const QString& language = QStringLiteral("EN"), const QHash<QString, QString>& texts = {})
        : device(recorderAt(2, 0xA1))
    {
        useTexts(language, texts);
        page = std::make_unique<Setup_HddView>();
        auto owned = std::make_unique<FakeHddClients>();
        clients = owned.get();
        page->setClients(std::move(owned));
        reminders.hear(page.get());
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
        box.resize(page->size());
        box.setContentView(page.get());
    }
    ~HddPage() { box.takeContentView(); }

    void dataMatch(const std::optional<QString>& value = QStringLiteral("1"))
    {
        clients->dataMatch = value;
        clients->answerDataMatch();
    }
    void reply(const List& disks)
    {
        *clients->disks = disks;
        clients->answerDisks();
    }
    // Shown, data match read, first reply in: the user looks at the table.
    void looking(const List& disks, const std::optional<QString>& match = QStringLiteral("1"))
    {
        dataMatch(match);
        reply(disks);
    }
    void progress(const QString& status) { clients->answerProgress(HttpCmdFormatStatus, 1, status); }
    void formatEnded() { clients->answerFormatEnd(); }

    // Back, Next, Skip enabled, as "1" and "0".
    QString buttons() const
    {
        QString s;
        for (const char* name : {"btBack", "btNext", "btSkip"})
            s += named<QAbstractButton>(page, name)->isEnabled() ? u'1' : u'0';
        return s;
    }
    bool overlayUp() const
    {
        Setup_MessageView* overlay = page->messageView();
        return overlay->parentWidget() == named<ContentBox>(page, "boxContent") && !overlay->isHidden();
    }
    bool tableUp() const { return named<ContentBox>(page, "boxContent")->contentView() == page->informationView(); }
    int queries() const { return int(clients->log.count(QStringLiteral("storageinfo"))); }
    QAbstractButton* checkBox(int row) const
    {
        return page->informationView()->cellAt(row, Setup_HddInformationView::ColumnCheck)->formatButton();
    }
    bool waitForDialog(const char* name, int count = 1)
    {
        return waitUntil([&] { return modal.count(name) >= count; });
    }
    // Next on the table of these disks, and OK in the format dialog (every other dialog is
    // dismissed): the format starts. False when the dialog never came.
    bool startFormat(const List& disks)
    {
        modal.play = [](QDialog& d) {
            if (d.objectName() == QLatin1String("DiagHddFormat"))
                named<QAbstractButton>(d, "btOK")->click();
            else
                d.reject();
        };
        page->onNextClicked();
        reply(disks);
        return waitForDialog("DiagHddFormat");
    }

    ModalLog modal;
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    HddNavigator nav;
    TZarvoReply device;
    ContentBox box;
    std::unique_ptr<Setup_HddView> page;
    FakeHddClients* clients = nullptr;
};

const List kTwoDisks{diskIn(0, QStringLiteral("sda")), diskIn(1, QStringLiteral("sdb"), QStringLiteral("2"))};
const List kNoDisk{emptyBay(0), emptyBay(1)};
} // namespace

TEST(HddView, EntersDisabledThenQueriesForAsLongAsTheUserLooks)
{
    HddPage p;
    EXPECT_EQ(p.reminders.entries, QStringList{QStringLiteral("hdd")});
    EXPECT_EQ(p.clients->log, QStringList{QStringLiteral("datamatch admin Secret42")});
    EXPECT_EQ(p.buttons(), QStringLiteral("000"));
    EXPECT_TRUE(p.overlayUp());
    EXPECT_EQ(p.page->messageView()->steps(), Setup_MessageView::Layout::DiskCheck);
    EXPECT_EQ(named<QLabel>(p.page->messageView(), "lbMessage")->text(), QStringLiteral("SetupHdd_Check"));
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseDataMatch);

    p.page->onNextClicked(); // not honoured while the data match is asked
    EXPECT_FALSE(p.page->isNextClicked());

    p.dataMatch();
    EXPECT_EQ(p.queries(), 1);
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseQuerying);
    EXPECT_EQ(p.buttons(), QStringLiteral("000"));
    EXPECT_TRUE(p.overlayUp()); // until the first storage-info reply

    for (int round = 1; round <= 3; ++round) {
        p.reply(kTwoDisks);
        EXPECT_EQ(p.buttons(), QStringLiteral("111"));
        EXPECT_FALSE(p.overlayUp());
        EXPECT_TRUE(p.tableUp());
        EXPECT_EQ(p.page->informationView()->tableView()->rowCount(), 2);
        EXPECT_EQ(p.queries(), 1 + round); // at once, no pause
    }
    EXPECT_TRUE(p.modal.runs.isEmpty());
    EXPECT_TRUE(p.nav.log.isEmpty());
}

TEST(HddView, SkipFollowsTheDataMatchReading)
{
    const struct {
        std::optional<QString> value;
        bool skip;
    } cases[] = {
        {QStringLiteral("1"), true},   {QStringLiteral("0"), false},    {QStringLiteral("YES"), true},
        {QStringLiteral("no"), false}, {std::nullopt, false},            {QStringLiteral(" +007"), true},
        {QStringLiteral("true"), true}, {QStringLiteral("000"), false}, {QString(), false},
    };
    for (const auto& c : cases) {
        HddPage p;
        p.looking(kTwoDisks, c.value);
        EXPECT_EQ(named<QAbstractButton>(p.page, "btSkip")->isEnabled(), c.skip) << qPrintable(c.value.value_or("(none)"));
    }
}

TEST(HddView, NoDiskDialogLeadsToTheInstallationOrLooksAgain)
{
    {
        HddPage p;
        p.looking(kNoDisk);
        p.modal.play = click("btOK");
        p.page->onNextClicked();
        EXPECT_TRUE(p.overlayUp());
        EXPECT_EQ(p.buttons(), QStringLiteral("101"));
        const int before = p.queries();
        p.reply(kNoDisk);
        EXPECT_EQ(p.modal.runs, QStringList{QStringLiteral("DiagHddConfirm")});
        EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("install")});
        EXPECT_EQ(p.queries(), before);
    }
    {
        HddPage p;
        p.looking(kNoDisk, QStringLiteral("0"));
        p.modal.play = click("btCancel");
        p.page->onNextClicked();
        const int before = p.queries();
        p.reply(kNoDisk);
        EXPECT_EQ(p.modal.count("DiagHddConfirm"), 1);
        EXPECT_TRUE(p.nav.log.isEmpty());
        EXPECT_EQ(p.queries(), before + 1);
        EXPECT_FALSE(p.page->isNextClicked());
        EXPECT_EQ(p.buttons(), QStringLiteral("111")); // Skip too, until the next reply reads the match again
        p.reply(kNoDisk);
        EXPECT_EQ(p.buttons(), QStringLiteral("110"));
        EXPECT_EQ(p.modal.count("DiagHddConfirm"), 1);
    }
}

TEST(HddView, PluggedDiskWithoutANameIsWaitedFor)
{
    HddPage p;
    p.looking(kNoDisk);
    p.page->onNextClicked();
    const int before = p.queries();
    p.reply({pluggedUnnamed(0), emptyBay(1)});
    EXPECT_EQ(p.buttons(), QStringLiteral("000"));
    EXPECT_EQ(p.queries(), before + 1);
    EXPECT_TRUE(p.page->isNextClicked());
    EXPECT_TRUE(p.modal.runs.isEmpty());

    p.reply({diskIn(0, QStringLiteral("sda")), emptyBay(1)});
    EXPECT_EQ(p.queries(), before + 1); // decided: no further query
    EXPECT_TRUE(p.modal.runs.isEmpty()); // the confirmation comes a moment later
    EXPECT_TRUE(p.waitForDialog("DiagHddFormat"));
}

TEST(HddView, FormatsTheCheckedDisksWithProgressThenMovesOn)
{
    HddPage p;
    p.looking(kTwoDisks);
    p.modal.play = click("btOK");
    p.page->onNextClicked();
    EXPECT_FALSE(named<QAbstractButton>(p.page, "btNext")->isEnabled());
    p.reply(kTwoDisks);
    ASSERT_TRUE(p.waitForDialog("DiagHddFormat"));

    EXPECT_EQ(p.clients->log.last(), QStringLiteral("format"));
    ASSERT_TRUE(p.clients->formatted);
    EXPECT_EQ(p.clients->formatted->size(), p.page->hddList()->size()); // the page's list, as it is now
    EXPECT_TRUE((*p.clients->formatted)[0].checked);
    EXPECT_TRUE((*p.clients->formatted)[1].checked);
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseFormatting);
    EXPECT_EQ(p.buttons(), QStringLiteral("000"));
    EXPECT_TRUE(p.overlayUp());
    EXPECT_EQ(p.page->messageView()->steps(), Setup_MessageView::Layout::DiskFormat);
    EXPECT_EQ(named<QLabel>(p.page->messageView(), "lbMessage")->text(), QStringLiteral("SetupHdd_Format"));

    p.page->onNextClicked(); // ignored while formatting
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseFormatting);
    for (const char* status : {"25", "100", "50", "100"})
        p.progress(QString::fromLatin1(status));
    p.clients->answerProgress(HttpCmdGetHddInfo, 1, QStringLiteral("-1")); // not a poll: ignored
    EXPECT_EQ(named<QLabel>(p.page->messageView(), "lbMessage")->text(), QStringLiteral("SetupHdd_Format"));
    EXPECT_EQ(named<QLabel>(p.page, "textField")->text(), QStringLiteral("SetupHdd_Format"));
    EXPECT_TRUE(p.nav.log.isEmpty());

    p.formatEnded();
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next")});
    EXPECT_FALSE(p.overlayUp());
    EXPECT_EQ(p.modal.runs, QStringList{QStringLiteral("DiagHddFormat")});
}

TEST(HddView, FormatCancelGoesBackToLooking)
{
    HddPage p;
    p.looking(kTwoDisks);
    p.modal.play = click("btCancel");
    p.page->onNextClicked();
    const int before = p.queries();
    p.reply(kTwoDisks);
    ASSERT_TRUE(p.waitForDialog("DiagHddFormat"));
    EXPECT_FALSE(p.page->isNextClicked());
    EXPECT_EQ(p.queries(), before + 1);
    p.reply(kTwoDisks);
    QTest::qWait(150);
    EXPECT_EQ(p.modal.count("DiagHddFormat"), 1);
    EXPECT_EQ(p.clients->log.count(QStringLiteral("format")), 0);
}

TEST(HddView, FailedFormatAlertsAndReturnsToTheTable)
{
    HddPage p;
    p.looking(kTwoDisks);
    ASSERT_TRUE(p.startFormat(kTwoDisks));
    p.progress(QStringLiteral("25"));
    p.progress(QStringLiteral("-1"));
    ASSERT_EQ(p.modal.count("formatFailedAlert"), 1);
    EXPECT_EQ(p.buttons(), QStringLiteral("111"));

    const int before = p.queries();
    p.formatEnded();
    EXPECT_TRUE(p.nav.log.isEmpty()); // never moves on by itself
    EXPECT_EQ(p.queries(), before + 1);
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseQuerying);
    EXPECT_FALSE(p.page->isNextClicked());
    EXPECT_FALSE(p.overlayUp());
    EXPECT_EQ(p.buttons(), QStringLiteral("111"));
    // A later check does not claim that the format completed.
    p.page->onNextClicked();
    EXPECT_EQ(named<QLabel>(p.page->messageView(), "lbTitle")->text(), QString());
}

// A recorder that keeps answering the same progress is not polled for ever: after the stall
// limit without any change the format ends as failed, as if the recorder had reported it.
TEST(HddView, FormatWhoseProgressStallsEndsAsFailed)
{
    HddPage p;
    p.page->setFormatStallLimit(std::chrono::milliseconds(400));
    p.looking(kTwoDisks);
    ASSERT_TRUE(p.startFormat(kTwoDisks));
    ASSERT_EQ(p.page->hddStep(), Setup_HddView::PhaseFormatting);

    // Progress that changes, also only by moving to the next bay, keeps it going well past the limit.
    // The time between two reports passes without the event loop, so that a busy machine cannot
    // stretch it past the limit; each change restarts the limit before the loop runs the page's
    // timers, and a limit that a change did not restart has run out by then and fires.
    for (const auto& [bay, status] : std::vector<std::pair<int, const char*>>{{1, "10"}, {1, "60"}, {1, "100"}, {2, "100"}}) {
        QTest::qSleep(250);
        p.clients->answerProgress(HttpCmdFormatStatus, bay, QString::fromLatin1(status));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(p.modal.count("formatFailedAlert"), 0);
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseFormatting);

    // The same value over and over does not.
    const int before = p.queries();
    QElapsedTimer stalled;
    stalled.start();
    while (p.modal.count("formatFailedAlert") == 0 && stalled.elapsed() < kHangMs) {
        p.clients->answerProgress(HttpCmdFormatStatus, 2, QStringLiteral("50"));
        QTest::qWait(100);
    }
    ASSERT_EQ(p.modal.count("formatFailedAlert"), 1);
    EXPECT_GE(stalled.elapsed(), 350); // not before the limit
    EXPECT_TRUE(p.nav.log.isEmpty());
    EXPECT_EQ(p.queries(), before + 1); // back to the table, which ends the client's polling
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseQuerying);
    EXPECT_FALSE(p.overlayUp());
    EXPECT_EQ(p.buttons(), QStringLiteral("111"));
    QTest::qWait(600);
    EXPECT_EQ(p.modal.count("formatFailedAlert"), 1);
}

// The format has ended as failed before the stall alert shows: a completion the recorder reports
// while the alert is up moves nothing on, and nothing is asked of the recorder after the alert.
TEST(HddView, ACompletionWhileTheStallAlertIsUpChangesNothing)
{
    HddPage p;
    p.page->setFormatStallLimit(std::chrono::milliseconds(300));
    p.looking(kTwoDisks);
    ASSERT_TRUE(p.startFormat(kTwoDisks));
    p.progress(QStringLiteral("50"));
    int queriesUnderTheAlert = -1;
    Setup_HddView::Phase phaseUnderTheAlert = Setup_HddView::PhaseFormatting;
    p.modal.play = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("formatFailedAlert")) {
            phaseUnderTheAlert = p.page->hddStep();
            p.progress(QStringLiteral("100"));
            p.formatEnded();
            queriesUnderTheAlert = p.queries();
        }
        d.reject();
    };
    ASSERT_TRUE(waitUntil([&] { return p.modal.count("formatFailedAlert") == 1; }, [&] { return !p.nav.log.isEmpty(); }));
    EXPECT_EQ(phaseUnderTheAlert, Setup_HddView::PhaseQuerying); // failed, and the polling ended
    QTest::qWait(200);
    EXPECT_TRUE(p.nav.log.isEmpty());
    EXPECT_EQ(p.queries(), queriesUnderTheAlert);
    EXPECT_EQ(p.page->hddStep(), Setup_HddView::PhaseQuerying);
    EXPECT_EQ(named<QLabel>(p.page->messageView(), "lbTitle")->text(), QString());
    EXPECT_TRUE(p.tableUp());
    EXPECT_EQ(p.buttons(), QStringLiteral("111"));
    EXPECT_EQ(p.modal.count("formatFailedAlert"), 1);
}

// A request that fails while the disks are formatted ends the format with the page's timers: the
// stall limit later shows no failure alert over whatever is on screen then, and asks the
// recorder nothing, whether the user stays or goes Back.
TEST(HddView, AFailureEndsTheFormatsStallLimit)
{
    for (const bool back : {false, true}) {
        HddPage p;
        p.page->setFormatStallLimit(std::chrono::milliseconds(200));
        p.looking(kTwoDisks);
        ASSERT_TRUE(p.startFormat(kTwoDisks));
        p.clients->answerProgress(HttpCmdFormatStatus, 1, QStringLiteral("10"));
        p.clients->fail(HttpError{});
        EXPECT_EQ(p.modal.count("networkErrorAlert"), 1) << back;
        if (back)
            named<QAbstractButton>(p.page, "btBack")->click();
        const QStringList asked = p.clients->log;
        QTest::qWait(500);
        EXPECT_EQ(p.modal.count("formatFailedAlert"), 0) << back;
        EXPECT_EQ(p.clients->log, asked) << back;
        EXPECT_EQ(p.clients->requests.running(), 0) << back;
        EXPECT_EQ(p.nav.log, back ? QStringList{QStringLiteral("back")} : QStringList()) << back;
    }
}

TEST(HddView, AlertTextOfTheFailedFormat)
{
    HddPage p;
    QString text, button;
    p.modal.play = [&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            text = box->text();
            button = box->buttons().value(0)->text();
        }
        d.reject();
    };
    p.page->onHttpUpdateFormatStatus(HttpCmdFormatStatus, 1, QStringLiteral("-1"));
    EXPECT_EQ(text, QStringLiteral("SetupHdd fail"));
    EXPECT_EQ(button, QStringLiteral("Button Close"));
}

TEST(HddView, SkipAndBackEndTheQueries)
{
    {
        HddPage p;
        p.looking(kTwoDisks, QStringLiteral("1"));
        named<QAbstractButton>(p.page, "btSkip")->click();
        EXPECT_TRUE(p.nav.log.isEmpty()); // on the next reply
        const int before = p.queries();
        p.reply(kTwoDisks);
        EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next")});
        EXPECT_EQ(p.queries(), before);
        EXPECT_FALSE(p.tableUp());
    }
    {
        HddPage p;
        p.looking(kTwoDisks);
        named<QAbstractButton>(p.page, "btBack")->click();
        EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("back")});
        const int before = p.queries();
        p.reply(kTwoDisks); // the query in flight ended with the page: nothing answers
        EXPECT_EQ(p.queries(), before);
        EXPECT_FALSE(p.tableUp());
        EXPECT_FALSE(p.overlayUp());
        EXPECT_EQ(p.nav.log.size(), 1);
    }
}

TEST(HddView, BackWhileTheConfirmationIsDueOpensNothing)
{
    HddPage p;
    p.looking(kTwoDisks);
    p.page->onNextClicked();
    p.reply(kTwoDisks);
    p.page->onBackClicked();
    QTest::qWait(250);
    EXPECT_TRUE(p.modal.runs.isEmpty());
    EXPECT_EQ(p.clients->log.count(QStringLiteral("format")), 0);
}

TEST(HddView, UntickedDiskStaysUntickedAcrossRefreshesAndIsNotFormatted)
{
    HddPage p;
    p.looking(kTwoDisks);
    p.reply(kTwoDisks);
    p.checkBox(1)->click(); // untick bay 2; the click acts as Next
    EXPECT_TRUE(p.page->isNextClicked());
    EXPECT_TRUE(p.overlayUp());
    EXPECT_FALSE((*p.page->hddList())[1].checked);

    // The next reply brings fresh records, ticked.
    p.modal.play = click("btOK");
    p.reply(kTwoDisks);
    EXPECT_FALSE(p.checkBox(1)->isChecked());
    ASSERT_TRUE(p.waitForDialog("DiagHddFormat"));
    ASSERT_TRUE(p.clients->formatted);
    EXPECT_TRUE((*p.clients->formatted)[0].checked);
    EXPECT_FALSE((*p.clients->formatted)[1].checked);
}

TEST(HddView, ChoiceFollowsTheDiskNotTheBay)
{
    HddPage p;
    p.looking(kTwoDisks);
    p.checkBox(1)->click();
    p.modal.play = click("btCancel");
    p.reply(kTwoDisks);
    ASSERT_TRUE(p.waitForDialog("DiagHddFormat"));
    p.reply(kTwoDisks);
    EXPECT_FALSE((*p.page->hddList())[1].checked); // kept while the same disk sits there
    p.reply({diskIn(0, QStringLiteral("sda")), diskIn(1, QStringLiteral("sdc"))});
    EXPECT_TRUE((*p.page->hddList())[1].checked); // another disk: ticked as it comes

    // A new visit starts from the recorder's records.
    p.checkBox(0)->click();
    p.reply(kTwoDisks);
    ASSERT_TRUE(p.waitForDialog("DiagHddFormat", 2));
    p.box.takeContentView();
    p.box.setContentView(p.page.get());
    p.looking(kTwoDisks);
    EXPECT_TRUE((*p.page->hddList())[0].checked);
}

TEST(HddView, NothingTickedKeepsLooking)
{
    HddPage p;
    List one{diskIn(0, QStringLiteral("sda")), emptyBay(1)};
    p.looking(one);
    p.checkBox(0)->click(); // untick the only disk
    const int before = p.queries();
    p.reply(one);
    QTest::qWait(150);
    EXPECT_TRUE(p.modal.runs.isEmpty());
    EXPECT_EQ(p.queries(), before + 1);
    EXPECT_FALSE(p.page->isNextClicked());
    EXPECT_EQ(p.buttons(), QStringLiteral("111"));
    // Ticking it again and Next: the confirmation comes.
    p.reply(one);
    p.checkBox(0)->click();
    p.reply(one);
    EXPECT_TRUE(p.waitForDialog("DiagHddFormat"));
}

TEST(HddView, RequestFailuresAlertAndLeaveOnlyBack)
{
    const struct {
        const char* name;
        std::function<void(HddPage&)> before;
    } cases[] = {
        {"data match", [](HddPage&) {}},
        {"querying", [](HddPage& p) { p.looking(kTwoDisks); }},
        {"formatting", [](HddPage& p) {
             p.looking(kTwoDisks);
             p.modal.play = click("btOK");
             p.page->onNextClicked();
             p.reply(kTwoDisks);
             p.waitForDialog("DiagHddFormat");
             p.modal.play = nullptr;
         }},
    };
    for (const auto& c : cases) {
        HddPage p;
        c.before(p);
        const Setup_HddView::Phase phase = p.page->hddStep();
        p.clients->fail(HttpError{});
        EXPECT_EQ(p.modal.count("networkErrorAlert"), 1) << c.name;
        EXPECT_EQ(p.buttons(), QStringLiteral("100")) << c.name;
        EXPECT_FALSE(p.overlayUp()) << c.name;
        EXPECT_EQ(p.page->hddStep(), phase) << c.name;
        named<QAbstractButton>(p.page, "btBack")->click();
        EXPECT_EQ(p.nav.log.last(), QStringLiteral("back")) << c.name;
    }
}

TEST(HddView, ExitsNobodyHearsKeepThePage)
{
    HddPage p;
    QObject::disconnect(p.page.get(), &StepPage::stepLeft, nullptr, nullptr);
    enterWith(*p.page, nullptr, testSession(p.device, QStringLiteral("admin"), QString()));
    p.box.takeContentView();
    p.box.setContentView(p.page.get());
    p.looking(kNoDisk);
    p.modal.play = click("btOK");
    p.page->onNextClicked();
    p.reply(kNoDisk);
    EXPECT_EQ(p.modal.count("DiagHddConfirm"), 1);
    named<QAbstractButton>(p.page, "btBack")->click();
    EXPECT_TRUE(p.nav.log.isEmpty());
}

TEST(HddView, LayoutByLanguage)
{
    const struct {
        const char* language;
        int titleSize;
        QList<int> buttonXs; // Back, Skip, Next; empty: the page's own frames
        QPoint checking;     // textField origin from the bottom-left corner; (-99, -99): unchanged
        QPoint progress;
    } cases[] = {
        {"EN", 30, {}, {-99, -99}, {-99, -99}},
        {"SE", 30, {218, 355, 492}, {-99, -99}, {-99, -99}},
        {"GR", 24, {}, {-99, -99}, {-99, -99}},
        {"PL", 24, {}, {-99, -99}, {-99, -99}},
        {"HU", 26, {}, {-99, -99}, {-99, -99}},
        {"PT", 26, {}, {0, 15}, {50, 15}},
        {"RU", 26, {}, {0, 5}, {50, 15}},
        {"TW", 30, {}, {5, 20}, {30, 20}},
        {"CN", 30, {}, {-5, 20}, {40, 20}},
        {"ES", 30, {}, {-15, 15}, {0, 15}},
    };
    HddPage english;
    const QRect fieldFrame = named<QLabel>(english.page, "textField")->geometry();
    const QList<int> ownXs{named<QWidget>(english.page, "btBack")->x(), named<QWidget>(english.page, "btSkip")->x(),
                           named<QWidget>(english.page, "btNext")->x()};
    for (const auto& c : cases) {
        HddPage p(QString::fromLatin1(c.language));
        Setup_HddView* page = p.page.get();
        const QList<int> xs{named<QWidget>(page, "btBack")->x(), named<QWidget>(page, "btSkip")->x(),
                            named<QWidget>(page, "btNext")->x()};
        EXPECT_EQ(xs, c.buttonXs.isEmpty() ? ownXs : c.buttonXs) << c.language;
        if (!c.buttonXs.isEmpty()) {
            EXPECT_EQ(named<QWidget>(page, "btNext")->geometry().bottom() + 1, page->height() - 29) << c.language;
        }
        const QList<StyledRun> title = styledRuns(named<QLabel>(page, "lbTitle")->text());
        ASSERT_FALSE(title.isEmpty());
        EXPECT_EQ(title[0].pixelSize, c.titleSize) << c.language;
        EXPECT_EQ(title[0].text, QStringLiteral("SetupHdd_Title_480L"));

        auto fieldOrigin = [&] {
            const QRect f = named<QLabel>(page, "textField")->geometry();
            return QPoint(f.x(), page->height() - f.y() - f.height());
        };
        const QPoint unchanged(fieldFrame.x(), page->height() - fieldFrame.y() - fieldFrame.height());
        EXPECT_EQ(fieldOrigin(), c.checking.x() == -99 ? unchanged : c.checking) << c.language;
        p.page->onHttpUpdateFormatStatus(HttpCmdFormatStatus, 1, QStringLiteral("10"));
        EXPECT_EQ(fieldOrigin(), c.progress.x() == -99 ? unchanged : c.progress) << c.language;
    }
}

TEST(HddView, ControlsAreNamedAndTabbedInOrder)
{
    HddPage p(QStringLiteral("EN"), {{"APP_Back", "Back"}, {"APP_Skip", "Skip"}, {"APP_Next", "Next"}, {"SetupHdd_HD1", "Format"}});
    p.looking(kTwoDisks);
    p.box.show();
    QStringList chain;
    QWidget* first = p.checkBox(0);
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&p.box) && w->isEnabled())
            chain << (w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName());
        w = w->nextInFocusChain();
    } while (w != first);
    EXPECT_EQ(chain, (QStringList{"Format 1", "Format 2", "Back", "Skip", "Next"}));
}
