/*
 * Drives the recorder search page through its real widgets while a fake client object stands in
 * for the network. SearchPage puts the page into a ContentBox, which starts the first scan; a test
 * then fills the fake's reply list, ends the scan by hand and answers or fails the
 * registration-status query that follows. The outcome is read from buttons, table rows, recorded
 * dialogs and what SearchNvrNavigator was handed. The reply list is shared between fake and page,
 * so replies have to be in it before the scan ends. Language texts and certificate pins are
 * process-wide and outlive a single test.
 */
#include "StepSession.h"
#include "StepTestSupport.h"

#include "device/CertificatePinStore.h"
#include "device/UtilMethod.h"
#include "controls/furniture/ContentBox.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/Localized.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_SelectNvrView.h"
#include "lang/HMLocalization.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
struct SearchNvrNavigator : QObject {
    // The page check runs for whichever exit arrives, but only Next and Back are logged. The
    // result is read for Next alone, where it has to hold a TZarvoReply.
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::SearchNvr);
        if (exit == StepExit::Next) {
            log << QStringLiteral("next");
            chosen = std::get<TZarvoReply>(result);
        } else if (exit == StepExit::Back) {
            log << QStringLiteral("back");
        }
    }
    QStringList log;
    std::optional<TZarvoReply> chosen; // the copy the page handed over
};

// Owns everything a test needs around one shown page. Members are destroyed in reverse order, so
// the page goes before the box, the navigator and the two logs it reports to.
struct SearchPage {
    SearchPage()
    {
        // The page member is already built when this body runs, so English is set after its
        // construction but before it is shown.
        useTexts(QStringLiteral("EN"));
        auto owned = std::make_unique<FakeSearchClients>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        clients = owned.get();
        page.setClients(std::move(owned));
        // Listening has to start before the page is shown, otherwise the announcement of the first
        // scan would be missed.
        reminders.hear(&page);
        enterWith(page, &nav, testSession(TZarvoReply{}, QString(), QString()));
        box.resize(page.size());
        box.setContentView(&page); // shown: the first scan starts
    }
    // The page is a member and not a heap child of the box, so it is taken out before either of
    // them is destroyed.
    ~SearchPage() { box.takeContentView(); }
    // A timeout is how a scan ends normally: the page then looks at the replies. Another error,
    // such as kSendFailed, counts as a failed scan.
    void endScan(const SocketError& error = kTimeout) { page.onSearchEnd(nullptr, error); }
    bool enabled(QPushButton* b) const { return b->isEnabled(); }
    // Includes the scan started by showing the page, so it is 1 right after construction.
    int scans() const { return int(clients->log.count(QStringLiteral("startSearch"))); }

    ModalLog modal;
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    SearchNvrNavigator nav;
    ContentBox box;
    Setup_SearchNvrView page;
    // Not owned: the page holds the object, and tests use this pointer to steer it.
    FakeSearchClients* clients = nullptr;
};
} // namespace

TEST(SearchNvrView, NothingFoundScansThreeTimesThenShowsTheNoDeviceState)
{
    SearchPage s;
    EXPECT_EQ(s.reminders.entries, QStringList{QStringLiteral("searchNVR")});
    EXPECT_TRUE(s.page.searching());
    EXPECT_FALSE(named<QPushButton>(s.page, "btBack")->isEnabled());
    EXPECT_FALSE(named<QPushButton>(s.page, "btRescan")->isEnabled());
    s.endScan();
    s.endScan();
    // The first scan plus two automatic re-scans: each of the two empty ends above started another
    // one.
    EXPECT_EQ(s.scans(), 3);
    EXPECT_FALSE(s.page.messageView()->isHidden());
    // The budget is used up, so this third empty end starts nothing and finishes the search.
    s.endScan();
    EXPECT_EQ(s.scans(), 3);
    EXPECT_FALSE(s.page.searching());
    EXPECT_FALSE(named<QPushButton>(s.page, "btNext")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(s.page, "btBack")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(s.page, "btRescan")->isEnabled());
    EXPECT_FALSE(s.page.noDeviceLabel()->isHidden());
    EXPECT_TRUE(s.page.messageView()->isHidden());
    EXPECT_EQ(s.page.selectNvrView()->rowCount(), 0);
    // Finding nothing is reported by the label alone; a dialog appears only when a scan fails.
    EXPECT_TRUE(s.modal.runs.isEmpty());

    // Rescan hides the label and starts over with a fresh budget.
    QTest::mouseClick(named<QPushButton>(s.page, "btRescan"), Qt::LeftButton);
    EXPECT_TRUE(s.page.noDeviceLabel()->isHidden());
    EXPECT_EQ(s.scans(), 4);
    EXPECT_EQ(s.page.searchRetry(), Setup_SearchNvrView::kRescans);
}

TEST(SearchNvrView, ARecorderInTheSecondScanEndsTheSearch)
{
    SearchPage s;
    s.endScan();
    // Added while the second scan is running, so the page sees both recorders when that scan ends.
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.clients->replies->push_back(recorderAt(3, 0xA2));
    s.endScan();
    // One automatic re-scan was still left, but a found recorder ends the search without using it.
    EXPECT_EQ(s.scans(), 2);
    EXPECT_TRUE(s.clients->log.contains(QStringLiteral("regStatus 2")));
    EXPECT_TRUE(named<QPushButton>(s.page, "btNext")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(s.page, "btBack")->isEnabled());
    QTableWidget* table = named<QTableWidget>(s.page.selectNvrView(), "tableView");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("10.213.0.3"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("00:11:22:33:44:a2"));
    // The first row is selected without any click.
    EXPECT_EQ(s.page.selectNvrView()->selectedDevicesMAC(), QStringLiteral("00:11:22:33:44:a1"));

    // Picking row 2 and Next hands a copy of that record to the navigator.
    table->selectRow(1);
    EXPECT_EQ(s.page.selectNvrView()->selectedDevicesMAC(), QStringLiteral("00:11:22:33:44:a2"));
    QTest::mouseClick(named<QPushButton>(s.page, "btNext"), Qt::LeftButton);
    EXPECT_EQ(s.nav.log, QStringList{QStringLiteral("next")});
    ASSERT_TRUE(s.nav.chosen.has_value());
    EXPECT_EQ(s.nav.chosen->bytes, (*s.clients->replies)[1].bytes);
    // Equal bytes at a different address show that the navigator holds its own copy, which later
    // changes to the shared list can't reach.
    EXPECT_NE(&*s.nav.chosen, &(*s.clients->replies)[1]);

    // The registration-status answer shows the list again.
    s.clients->answerRegStatus();
    EXPECT_EQ(table->rowCount(), 2);
}

TEST(SearchNvrView, ThePickedRecorderStaysPickedWhenTheListIsShownAgain)
{
    SearchPage s;
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.clients->replies->push_back(recorderAt(3, 0xA2));
    s.endScan();
    Setup_SelectNvrView* list = s.page.selectNvrView();
    QTableWidget* table = named<QTableWidget>(list, "tableView");
    // The selection mark in column 0 is recognised by its accessible text, not by its picture.
    const auto markOn = [&](int row) { return table->item(row, 0)->data(Qt::AccessibleTextRole).toString() == L(QStringLiteral("Row Selected")); };
    const auto clickRow = [&](int row) {
        // Table cells are painted on the viewport, which also receives the mouse events, and
        // visualItemRect gives viewport coordinates. A real click is used here, unlike selectRow
        // in the test above.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 2)).center());
    };
    clickRow(1);
    ASSERT_EQ(list->selectedDevicesMAC(), QStringLiteral("00:11:22:33:44:a2"));

    // The registration-status queries finish while the user is still on the page: the list is
    // shown again, and the second recorder stays the one that Next hands on.
    s.clients->answerRegStatus();
    EXPECT_TRUE(markOn(1));
    EXPECT_FALSE(markOn(0));
    EXPECT_EQ(list->selectedDevicesMAC(), QStringLiteral("00:11:22:33:44:a2"));
    QTest::mouseClick(named<QPushButton>(s.page, "btNext"), Qt::LeftButton);
    ASSERT_TRUE(s.nav.chosen.has_value());
    EXPECT_EQ(s.nav.chosen->bytes, recorderAt(3, 0xA2).bytes);

    // The pick follows its MAC, not its row number, when a search shows the list again.
    const auto searchAgain = [&] {
        // The fake keeps its replies across a re-scan, so one scan end is enough to finish this
        // search. The registration answer then shows the list a second time, and the pick has to
        // survive both.
        s.page.onRescanClicked(nullptr);
        s.endScan();
        s.clients->answerRegStatus();
    };
    // The order becomes A3, A1, A2, so the picked A2 moves from row 1 to row 2.
    s.clients->replies->insert(s.clients->replies->begin(), recorderAt(4, 0xA3));
    searchAgain();
    EXPECT_TRUE(markOn(2));
    EXPECT_EQ(list->getSelcetedNvr()->bytes, recorderAt(3, 0xA2).bytes);

    // A picked recorder that is no longer found leaves the table's own choice, the first row.
    s.clients->replies->erase(s.clients->replies->begin() + 2);
    searchAgain();
    EXPECT_TRUE(markOn(0));
    EXPECT_EQ(list->selectedDevicesMAC(), QStringLiteral("00:11:22:33:44:a3"));
    EXPECT_EQ(list->getSelcetedNvr()->bytes, recorderAt(4, 0xA3).bytes);
}

TEST(SearchNvrView, HelpButtonsOpenTheirDialogsOverTheList)
{
    SearchPage s;
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.endScan();
    Setup_SelectNvrView* list = s.page.selectNvrView();
    QStringList macLines;
    // Called for each dialog that opens. It has to close the dialog, or the click that opened it
    // would not return; the MAC text is read before that.
    s.modal.play = [&](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("DiagMacAddress")) {
            macLines << named<QLabel>(dialog, "lbMAC")->text();
            QTest::mouseClick(named<QPushButton>(dialog, "btClose"), Qt::LeftButton);
        } else {
            QTest::mouseClick(named<QPushButton>(dialog, "btOK"), Qt::LeftButton);
        }
    };
    QTest::mouseClick(named<QPushButton>(list, "btnTip2"), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(list, "btnTip"), Qt::LeftButton);
    // After the list's Rescan no MAC is known any more.
    list->onRescanClicked();
    QTest::mouseClick(named<QPushButton>(list, "btnTip2"), Qt::LeftButton);
    EXPECT_EQ(s.modal.runs, (QStringList{QStringLiteral("DiagMacAddress"), QStringLiteral("DiagCheckNVRInternet"),
                                         QStringLiteral("DiagMacAddress")}));
    // The dialog shows the selected recorder's MAC in capitals without colons, and twelve x when
    // nothing is selected.
    EXPECT_EQ(macLines, (QStringList{QStringLiteral("  MAC:0011223344A1"),
                                     QStringLiteral("  MAC:xxxxxxxxxxxx")}));
}

TEST(SearchNvrView, RowsThatLeftTheSharedListAreNotHandedOver)
{
    SearchPage s;
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.clients->replies->push_back(recorderAt(3, 0xA2));
    s.endScan();
    named<QTableWidget>(s.page.selectNvrView(), "tableView")->selectRow(1);
    // A new scan empties the shared list while the table still shows the old rows.
    s.clients->replies->clear();
    // Row 1 is still selected in the table but no longer exists in the empty list, so Next must
    // neither read past its end nor leave the page.
    s.page.onNextClicked();
    EXPECT_TRUE(s.nav.log.isEmpty());
    EXPECT_FALSE(s.nav.chosen.has_value());
}

TEST(SearchNvrView, ScanFailureAndRegistrationFailureShowTheNetworkAlert)
{
    SearchPage s;
    s.endScan(kSendFailed);
    EXPECT_EQ(s.modal.count("networkErrorAlert"), 1);
    EXPECT_EQ(s.scans(), 1); // no re-scan after a failure
    EXPECT_FALSE(s.page.noDeviceLabel()->isHidden());
    EXPECT_TRUE(named<QPushButton>(s.page, "btBack")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(s.page, "btRescan")->isEnabled());
    EXPECT_FALSE(named<QPushButton>(s.page, "btNext")->isEnabled());

    QTest::mouseClick(named<QPushButton>(s.page, "btRescan"), Qt::LeftButton);
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.endScan();
    // Fails the registration query that began when the scan ended. The rows were shown before its
    // answer, so Next stays enabled.
    s.clients->fail(HttpError{});
    EXPECT_EQ(s.modal.count("networkErrorAlert"), 2);
    EXPECT_TRUE(named<QPushButton>(s.page, "btNext")->isEnabled()); // the list stays usable
}

// Leaving the page ends the registration-status query: its late failure raises no alert over the
// next step, and a late answer shows nothing.
TEST(SearchNvrView, LeavingEndsTheRegistrationStatusQuery)
{
    for (const char* exit : {"btNext", "btBack"}) {
        SearchPage s;
        s.clients->replies->push_back(recorderAt(2, 0xA1));
        s.endScan();
        // Without a running query the checks below would pass for nothing.
        ASSERT_EQ(s.clients->requests.running(), 1);
        QTest::mouseClick(named<QPushButton>(s.page, exit), Qt::LeftButton);
        EXPECT_EQ(s.clients->requests.running(), 0) << exit;
        s.clients->fail(HttpError{});
        EXPECT_EQ(s.modal.count("networkErrorAlert"), 0) << exit;
    }
}

// Every new search, by Rescan or by coming back to the page, trusts the recorders afresh (a
// recorder reset with its button has a new certificate); a certificate refused within one pass is
// named in the alert.
TEST(SearchNvrView, ANewSearchTrustsTheRecordersAfreshAndAChangedCertificateIsNamed)
{
    CertificatePinStore& pins = CertificatePinStore::instance();
    const QString peer = QStringLiteral("mac:00:11:22:33:44:55");
    SearchPage s;
    // Uses up all three scans, because Rescan is ignored while a search is running.
    for (int i = 0; i < 3; ++i)
        s.endScan();
    ASSERT_FALSE(s.page.searching());

    pins.acceptOrPin(peer, QByteArray(32, 'a'));
    QTest::mouseClick(named<QPushButton>(s.page, "btRescan"), Qt::LeftButton);
    EXPECT_FALSE(pins.isPinned(peer));
    for (int i = 0; i < 3; ++i)
        s.endScan();

    pins.acceptOrPin(peer, QByteArray(32, 'a'));
    s.box.takeContentView();
    s.box.setContentView(&s.page); // back to the search
    // Three scans of the first search, three after Rescan and one from showing the page again.
    EXPECT_EQ(s.scans(), 3 + 3 + 1);
    EXPECT_FALSE(pins.isPinned(peer));

    QStringList texts;
    s.modal.play = [&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            texts << box->text();
        d.reject();
    };
    s.page.onHttpDidError(HttpError{HttpError::Kind::CertificateMismatch, QNetworkReply::SslHandshakeFailedError, {}});
    s.page.onHttpDidError(HttpError{HttpError::Kind::Timeout, QNetworkReply::TimeoutError, {}});
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Certificate Changed"), QStringLiteral("Check network Failed")}));
    // The pin store is a single shared instance, so it is emptied for the tests that follow.
    pins.clear();
}

TEST(SearchNvrView, ShowingOrRescanningDuringASearchStartsNothingNew)
{
    SearchPage s;
    s.box.takeContentView();
    // The search goes on while the page is out of the box: this end starts scan 2.
    s.endScan(); // one automatic re-scan used
    s.box.setContentView(&s.page);
    // Showing the page again restores the full re-scan budget, yet the running scan continues and
    // no second announcement is made.
    EXPECT_EQ(s.page.searchRetry(), Setup_SearchNvrView::kRescans);
    EXPECT_EQ(s.reminders.entries.size(), 1);
    s.page.onRescanClicked(nullptr);
    EXPECT_EQ(s.scans(), 2);
}

TEST(SearchNvrView, ListRescanLinkEmptiesTheRowsAtOnce)
{
    SearchPage s;
    s.clients->replies->push_back(recorderAt(2, 0xA1));
    s.endScan();
    QTest::mouseClick(named<QPushButton>(s.page.selectNvrView(), "lbRescan"), Qt::LeftButton);
    // The fake still holds the recorder and the new scan hasn't ended, so the rows were emptied by
    // the click itself.
    EXPECT_EQ(s.page.selectNvrView()->rowCount(), 0);
    EXPECT_TRUE(s.page.selectNvrView()->selectedDevicesMAC().isEmpty());
    EXPECT_EQ(s.scans(), 2);
    EXPECT_TRUE(s.page.searching());
}

TEST(SearchNvrView, InstructionQuotesTheNextWord)
{
    struct Case {
        const char* text;
        const char* expectedPlain;
    };
    const Case cases[] = {
        {"Pick one, then press next. Next!", "Pick one, then press \"Next\". \"Next\"!"},
        {"Pick a recorder.", "Pick a recorder."},
    };
    for (const Case& c : cases) {
        // Set before pageShown, which fills the label from these texts.
        useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupSearch_Text1"), QString::fromUtf8(c.text)},
                                           {QStringLiteral("APP_Next2"), QStringLiteral("Next")}});
        Setup_SelectNvrView list;
        list.pageShown();
        QLabel* label = named<QLabel>(list, "lbText1");
        QTextDocument doc;
        doc.setHtml(label->text());
        // A rich label holds HTML, so it is turned back into plain text before comparing.
        const QString shown = label->textFormat() == Qt::RichText ? doc.toPlainText() : label->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.expectedPlain)) << c.text;
        EXPECT_EQ(label->textFormat() == Qt::RichText, QString::fromUtf8(c.text).contains(QLatin1String("Next"), Qt::CaseInsensitive)) << c.text;
    }
}

// In every language the instruction shows Next between straight double quotation marks.
TEST(SearchNvrView, InstructionQuotesNextInEveryLanguage)
{
    for (const QString& code : HMLocalization::languageCodes()) {
        HMLocalization::sharedInstance()->setLanguage(code);
        Setup_SelectNvrView list;
        list.pageShown();
        QLabel* label = named<QLabel>(list, "lbText1");
        // The label is rich only when the word was found, so a plain one means that this
        // language's instruction doesn't contain its own Next word.
        ASSERT_EQ(label->textFormat(), Qt::RichText) << code.toStdString();
        QTextDocument doc;
        doc.setHtml(label->text());
        const QString next = L(QStringLiteral("APP_Next2"));
        // This replace is case-sensitive: a translation that writes the word in another case than
        // APP_Next2 would fail here.
        EXPECT_EQ(doc.toPlainText(), L(QStringLiteral("SetupSearch_Text1")).replace(next, u'"' + next + u'"')) << code.toStdString();
    }
    // The language belongs to the shared instance, so English is put back for later tests.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
