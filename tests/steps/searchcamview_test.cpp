// The camera step and its camera table with fake device clients: what is asked of the recorder
// and when, the selection and credential rules, the nine channel writes, the Rescan that keeps
// accepted passwords, and the guards while a password window is open.

#include "StepSession.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "controls/base/Localized.h"
#include "platform/Formatter.h"

#include "controls/tables/ItemCellView.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagVerifyPassword.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SelectCamView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What an empty selection looks like: nine slots joined by colons, one for each channel of the
// recorder.
const QString kNone9 = QStringLiteral("none:none:none:none:none:none:none:none:none");

TCameraInfo camera(int i, std::optional<QString> user = QString(), std::optional<QString> pass = QString(),
                   bool selected = false)
{
    TCameraInfo c;
    c.isAdded = selected;
    c.ip = QStringLiteral("10.213.0.%1").arg(10 + i);
    c.mac = QStringLiteral("00:aa:bb:cc:dd:%1").arg(i, 2, 10, QLatin1Char('0'));
    c.brandName = QStringLiteral("Generic");
    c.modelName = QStringLiteral("CAM-%1").arg(i);
    c.userName = std::move(user);
    c.passWord = std::move(pass);
    c.protocol = QStringLiteral("1");
    c.protocolType = QStringLiteral("1");
    return c;
}

// A camera with both user name and password, so that a click selects it without opening a window.
// ready(2) has the password pw2.
TCameraInfo ready(int i, bool selected = false)
{
    return camera(i, QStringLiteral("admin"), QStringLiteral("pw%1").arg(i), selected);
}

// Puts a camera page with fake clients into a box and leaves it waiting for the answer to its
// first request. The tests then play the recorder through clients, and read the outcome from the
// page's list, the table and the logs.
struct CamPage {
    CamPage()
        : device(recorderAt(2, 0xA1))
    {
        // Only the count has a real text here, so that the number can be read from the label. The
        // column header shows its key instead.
        useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupCam Found"), QStringLiteral("Found %d")}});
        useOfflineStepClients();
        page = std::make_unique<Setup_SearchCamView>();
        // The page takes over the fakes; clients is only a borrowed pointer into it and must not
        // be used once the page is gone.
        auto owned = std::make_unique<FakeSearchCamClients>();
        clients = owned.get();
        page->setClients(std::move(owned));
        // Listening starts before the page is shown, or the announcement it makes on being shown
        // would be missed.
        reminders.hear(page.get());
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("Rec0rder")));
        box.resize(page->size());
        box.show();
        // Comes last on purpose: being placed in the box shows the page, and that sends the
        // channel request. Clients, session and navigator have to be in place by then.
        box.setContentView(page.get());
    }
    ~CamPage()
    {
        // A window left open by a test is deleted while the table and the page still exist.
        if (CameraPasswordDialog* d = table()->passwordDialog())
            delete d;
        // The page belongs to the unique_ptr, not to the box, so it is taken out before the
        // members are destroyed.
        box.takeContentView();
    }
    Setup_SelectCamView* table() const { return page->selectCamView(); }
    QTableWidget* tableView() const { return named<QTableWidget>(table(), "tableView"); }
    // A reference to the page's own list, not a copy: it follows each discovery, and its indexes
    // match the table rows once the table has been refilled.
    const TCameraInfoList& list() const { return page->cameras(); }
    // The channel list, then the discovery with these cameras.
    void discover(const TCameraInfoList& cameras, bool withChannels = true)
    {
        // On a first visit the discovery is requested only after the channels have been answered.
        // A Rescan asks for the discovery directly, so tests pass false for it.
        if (withChannels)
            clients->answerChannels();
        *clients->cameras = cameras;
        // The fake hands over what cameras holds at this moment, so the list is filled in before
        // the answer.
        clients->answerCameras();
    }
    // Calls the table's slot directly, without a mouse event. CredentialRuleOnClick covers the way
    // from a real click to the table.
    void click(int row) { table()->onChangeSelected(row, 0); }
    bool enabled(const char* button) const { return named<QPushButton>(page, button)->isEnabled(); }
    // Answers the nine channel writes.
    void answerWrites()
    {
        for (int i = 0; i < 9; ++i)
            clients->answerWrite();
    }
    // The channel writes alone, in the order they were sent, without the other requests in the
    // log.
    QStringList writes() const { return clients->log.filter(QRegularExpression(QStringLiteral("^(add|del) "))); }

    // Members are destroyed in reverse order, so the page goes before the navigator it was given a
    // pointer to, and this log goes last.
    ModalLog modal;
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    SearchCamNavigator nav;
    TZarvoReply device;
    ContentBox box;
    std::unique_ptr<Setup_SearchCamView> page;
    FakeSearchCamClients* clients = nullptr;
};

} // namespace

TEST(SearchCamView, ShownAsksForChannelsThenCamerasThenShowsTheTable)
{
    CamPage p;
    EXPECT_EQ(p.reminders.entries, QStringList{QStringLiteral("searchCAM")});
    // Nothing has been answered yet, so the discovery must not have been requested. The session's
    // account goes with the channel request.
    EXPECT_EQ(p.clients->log, QStringList{QStringLiteral("avdevlist admin Rec0rder")});
    EXPECT_TRUE(p.page->messageView()->isVisible());
    // While the page is busy there is no way off it and no second request can be started from its
    // buttons.
    for (const char* b : {"btBack", "btNext", "btRescan"})
        EXPECT_FALSE(p.enabled(b)) << b;
    EXPECT_FALSE(p.tableView()->isEnabled());

    p.discover({camera(1), ready(2)});
    EXPECT_EQ(p.clients->log.last(), QStringLiteral("discovery"));
    EXPECT_FALSE(p.page->messageView()->isVisible());
    for (const char* b : {"btBack", "btNext", "btRescan"})
        EXPECT_TRUE(p.enabled(b)) << b;
    EXPECT_TRUE(p.tableView()->isEnabled());
    EXPECT_EQ(p.tableView()->rowCount(), 2);
    EXPECT_EQ(named<QLabel>(p.table(), "lbCameraNum")->text(), QStringLiteral("Found 2"));
    EXPECT_EQ(p.table()->cellAt(1, 1)->textField()->text(), QStringLiteral("2"));
    EXPECT_EQ(p.table()->cellAt(1, 2)->textField()->text(), QStringLiteral("CAM-2"));
    // Row 1 holds ready(2), whose address ends in 10 + 2.
    EXPECT_EQ(p.table()->cellAt(1, 3)->textField()->text(), QStringLiteral("10.213.0.12"));
    EXPECT_EQ(p.tableView()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SetupCam_Modal Name"));
    EXPECT_FALSE(p.page->noDeviceLabel()->isVisible());
}

TEST(SearchCamView, NoCameraNoticeComesOnlyFromAFirstEmptyDiscovery)
{
    CamPage p;
    p.discover({});
    // Nothing was found and no logins are kept from an earlier list: this is the case the notice
    // is for.
    EXPECT_TRUE(p.page->noDeviceLabel()->isVisible());
    EXPECT_EQ(named<QLabel>(p.table(), "lbCameraNum")->text(), QStringLiteral("Found 0"));

    QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
    // The notice goes as soon as the Rescan starts, before there is an answer.
    EXPECT_FALSE(p.page->noDeviceLabel()->isVisible());
    p.discover({ready(1)}, false);
    EXPECT_FALSE(p.page->noDeviceLabel()->isVisible());

    // A Rescan from the page's button while the list holds cameras finds nothing: no notice.
    QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
    // The login of camera 1 is now kept. That is what tells the next empty answer apart from a
    // first discovery, so no notice appears.
    EXPECT_EQ(p.page->keptLogins().size(), 1u);
    p.discover({}, false);
    EXPECT_FALSE(p.page->noDeviceLabel()->isVisible());
    EXPECT_EQ(named<QTableWidget>(p.table(), "tableView")->rowCount(), 0);

    // The table's own Rescan empties the list at once and hands over to the page; with nothing
    // saved, an empty answer is a first discovery again.
    p.discover({ready(2)}, false);
    QTest::mouseClick(named<QPushButton>(p.table(), "lbRescan"), Qt::LeftButton);
    EXPECT_EQ(named<QTableWidget>(p.table(), "tableView")->rowCount(), 0);
    EXPECT_EQ(p.clients->log.last(), QStringLiteral("discovery"));
    // The table empties the shared list before the page gets to copy it, so unlike after the
    // page's own Rescan nothing is kept.
    EXPECT_TRUE(p.page->keptLogins().empty());
    p.discover({}, false);
    EXPECT_TRUE(p.page->noDeviceLabel()->isVisible());
}

TEST(SelectCamView, CredentialRuleOnClick)
{
    struct Row {
        std::optional<QString> user;
        std::optional<QString> pass;
        const char* expected; // "selected" or the window that opens
    };
    // The user name is looked at first: if it is empty, DiagVerifyPassword opens, whether the
    // password is given or missing. With a user name but an empty password DiagNewPassword opens.
    // Missing values count as nothing to ask for, so the second camera is selected at once.
    const Row rows[] = {
        {QStringLiteral("admin"), QStringLiteral("pw"), "selected"},
        {std::nullopt, std::nullopt, "selected"}, // missing is not empty
        {QString(), QStringLiteral("pw"), "DiagVerifyPassword"},
        {QString(), std::nullopt, "DiagVerifyPassword"},
        {QStringLiteral("admin"), QString(), "DiagNewPassword"},
    };
    for (const Row& r : rows) {
        // A fresh page for each row, so that no open window or earlier selection affects the next
        // case.
        CamPage p;
        p.discover({camera(1, r.user, r.pass)});
        // A real click on the check box cell reaches the table.
        QTest::mouseClick(p.table()->cellAt(0, 0), Qt::LeftButton, {}, QPoint(5, 5));
        CameraPasswordDialog* dialog = p.table()->passwordDialog();
        if (QLatin1String(r.expected) == QLatin1String("selected")) {
            EXPECT_EQ(p.list()[0].isAdded, true);
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(p.table()->isOpenDiag(), 0);
        } else {
            // Opening the window does not select the camera yet; that waits for a working login.
            EXPECT_EQ(p.list()[0].isAdded, false);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(r.expected));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(p.table()->isOpenDiag(), 1);
            dialog->reject(); // closing frees the table
            EXPECT_EQ(p.table()->isOpenDiag(), 0);
        }
    }
}

TEST(SelectCamView, NewPasswordWindowGetsTheCamerasChannel)
{
    // The channels must be set before discover, which answers the channel request first. The entry
    // for channel 0 has a foreign address, so taking simply the first entry would be noticed.
    CamPage p;
    *p.clients->channels = {TCameraInfo2{QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("10.213.0.99"), QStringLiteral("1")},
                            TCameraInfo2{QStringLiteral("5"), QStringLiteral("CAM-1"), QStringLiteral("10.213.0.11"), QStringLiteral("1")}};
    p.discover({camera(1, QStringLiteral("admin"), QString()), camera(2, QStringLiteral("admin"), QString())});
    EXPECT_EQ(p.table()->findAvdevid(QStringLiteral("10.213.0.11")), QStringLiteral("5"));
    EXPECT_EQ(p.table()->findAvdevid(QStringLiteral("10.213.0.12")), QStringLiteral("-1"));
    p.click(0);
    auto* dialog = qobject_cast<DiagNewPassword*>(p.table()->passwordDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->avdevid(), QStringLiteral("5"));
    // The window works on the session's recorder, compared here byte for byte.
    EXPECT_EQ(dialog->selectedNvr()->bytes, p.device.bytes);
    EXPECT_TRUE(dialog->windowTitle().endsWith(QLatin1String("CAM-1:")));
}

TEST(SelectCamView, NineAtMostAndTheOthersDimmed)
{
    CamPage p;
    TCameraInfoList cams;
    // Ten cameras that a click can select, one more than the recorder has channels.
    for (int i = 0; i < 10; ++i)
        cams.push_back(ready(i));
    p.discover(cams);
    for (int i = 0; i < 9; ++i)
        p.click(i);
    EXPECT_EQ(p.table()->selectCamera(), 9);
    // Dimming shows in the alpha of the text colour: 204 of 255 is 80 percent, 255 is a row in
    // full strength.
    auto alpha = [&](int row, int column) { return p.table()->cellAt(row, column)->textField()->palette().color(QPalette::WindowText).alpha(); };
    EXPECT_EQ(alpha(9, 1), 204);
    EXPECT_EQ(alpha(9, 2), 204);
    EXPECT_EQ(alpha(9, 3), 204);
    // A selected row is not dimmed, as it can still be deselected.
    EXPECT_EQ(alpha(0, 2), 255);
    // The tenth click is refused without a window, although the camera has its login.
    p.click(9);
    EXPECT_EQ(p.list()[9].isAdded, false);
    p.click(0); // deselect one: the others come back
    EXPECT_EQ(p.table()->selectCamera(), 8);
    EXPECT_EQ(alpha(9, 2), 255);
    // CAM-0 has just been deselected, so the names start with CAM-1 in row order and one slot is
    // left for none.
    EXPECT_EQ(p.table()->getSelectedCam(), QStringLiteral("CAM-1:CAM-2:CAM-3:CAM-4:CAM-5:CAM-6:CAM-7:CAM-8:none"));
}

TEST(SelectCamView, SelectedCameraString)
{
    EXPECT_EQ(Setup_SelectCamView::selectedCamString({}), kNone9);
    // An unselected camera leaves no gap: CAM-3 moves up to the second slot and seven slots stay
    // none.
    EXPECT_EQ(Setup_SelectCamView::selectedCamString({ready(1, true), ready(2), ready(3, true)}),
              QStringLiteral("CAM-1:CAM-3:none:none:none:none:none:none:none"));
    // A selected camera without a model name still takes up its slot, as an empty text and not as
    // none, so the string keeps nine parts.
    TCameraInfo nameless = ready(4, true);
    nameless.modelName.reset();
    EXPECT_EQ(Setup_SelectCamView::selectedCamString({nameless}), QStringLiteral(":none:none:none:none:none:none:none:none"));
}

TEST(SelectCamView, WhileAPasswordWindowIsOpen)
{
    CamPage p;
    // One row for each way a click can go: row 0 and row 1 need a window, row 2 has its login, and
    // row 3 is already selected.
    p.discover({camera(0, QString()), camera(1, QStringLiteral("admin"), QString()), ready(2), ready(3, true)});
    p.click(0);
    CameraPasswordDialog* first = p.table()->passwordDialog();
    ASSERT_NE(first, nullptr);
    p.click(1); // needs a window: none opens
    // The same window as before, neither replaced nor closed by the second click.
    EXPECT_EQ(p.table()->passwordDialog(), first);
    EXPECT_EQ(p.list()[1].isAdded, false);
    p.click(2); // has credentials: selected at once
    EXPECT_EQ(p.list()[2].isAdded, true);
    p.click(3); // deselecting works
    EXPECT_EQ(p.list()[3].isAdded, false);

    // The preview is held back while the window is open, but the installation tip still opens.
    p.table()->inPreviewClicked(2);
    EXPECT_EQ(p.modal.count("DiagPreview"), 0);
    QTest::mouseClick(named<QPushButton>(p.table(), "btnTip"), Qt::LeftButton);
    EXPECT_EQ(p.modal.count("installCamera"), 1);

    // The page's buttons do nothing, but Next still drops the Rescan copy.
    QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
    // The one entry is the discovery from the start of the test; the Rescan click added none.
    EXPECT_EQ(p.clients->log.count(QStringLiteral("discovery")), 1);
    QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(p.page, "btBack"), Qt::LeftButton);
    EXPECT_TRUE(p.nav.log.isEmpty());
    // Next gave up before its first step, the Internet check, so no channel was written either.
    EXPECT_FALSE(p.clients->log.contains(QStringLiteral("internet")));
}

TEST(SelectCamView, PreviewButtonAndWhereThePreviewOpens)
{
    CamPage p;
    p.discover({camera(0, QString()), ready(1)});
    // The preview is offered only for a camera with a user name. isVisibleTo asks whether the
    // button would show along with the table, whatever the state of the window around it.
    EXPECT_FALSE(p.table()->cellAt(0, 2)->formatButton()->isVisibleTo(p.table()));
    EXPECT_TRUE(p.table()->cellAt(1, 2)->formatButton()->isVisibleTo(p.table()));
    EXPECT_FALSE(p.table()->cellAt(1, 2)->passButton()->isVisibleTo(p.table()));

    // The position has to be read while the dialog is running; by the time the click returns it
    // has been closed.
    QRect placed;
    p.modal.play = [&](QDialog& d) {
        placed = d.frameGeometry();
        d.reject();
    };
    QTest::mouseClick(p.table()->cellAt(1, 2)->formatButton(), Qt::LeftButton);
    EXPECT_EQ(p.modal.count("DiagPreview"), 1);
    const QRect cell = p.tableView()->visualRect(p.tableView()->model()->index(1, 2));
    const QPoint cellTop = p.tableView()->viewport()->mapToGlobal(cell.topLeft());
    // The preview's left edge lies 130 before the cell's right edge: a cell at x 300 that is 150
    // wide puts it at 320.
    EXPECT_EQ(placed.x(), cellTop.x() + cell.width() - 130);
    // The lower edge is what is fixed, 243 below the top of the cell. With the cell top at 400 it
    // lies at 643, so a preview 300 high starts at 343.
    EXPECT_EQ(placed.y() + placed.height(), cellTop.y() + 243);
}

// The login a password window found goes into the page's list, chosen, on the camera the window
// was opened for, wherever a discovery since has put it; when the camera is gone from the list,
// the login stays with what the Rescan keeps of it.
TEST(SearchCamView, KeepsTheLoginAPasswordWindowFoundForItsCamera)
{
    // What happened to the list between opening the window and its result: nothing, the two
    // cameras changed places, or the camera is no longer found.
    enum class Since { Nothing, Swapped, Gone };
    for (Since since : {Since::Nothing, Since::Swapped, Since::Gone}) {
        SCOPED_TRACE(int(since));
        CamPage p;
        p.discover({camera(0, QString()), ready(1)});
        p.click(0);
        CameraPasswordDialog* dialog = p.table()->passwordDialog();
        ASSERT_NE(dialog, nullptr);
        // A copy, because the Rescan empties the list that the entry lives in.
        const TCameraInfo opened = p.list()[0];
        if (since != Since::Nothing) {
            // The check went on without its window (a web camera's), and a Rescan refilled the
            // list meanwhile.
            p.table()->endDialog();
            p.page->onRescanClicked(nullptr);
            p.discover(since == Since::Swapped ? TCameraInfoList{ready(1), camera(0, QString())} : TCameraInfoList{ready(1)},
                       false);
        }
        // The result names its camera by MAC and address and carries no row, which is why it can
        // still find its place after the list has been refilled.
        emit dialog->loginResult(CameraLoginResult{CameraLoginResult::Outcome::Worked, 0, opened.mac, opened.ip,
                                                   CameraLogin{QStringLiteral("admin"), QStringLiteral("s3cret")}});
        if (since == Since::Gone) {
            // The camera that remains must not receive the login: it keeps its own password and
            // stays unselected.
            ASSERT_EQ(p.list().size(), 1u);
            EXPECT_EQ(p.list()[0].passWord, QStringLiteral("pw1"));
            EXPECT_FALSE(p.list()[0].isAdded);
            // The kept login is marked as chosen, so the camera can come back selected if a later
            // discovery finds it.
            const KeptCameraLogins::Kept* kept = p.page->keptLogins().find(opened.mac);
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->password, QStringLiteral("s3cret"));
            EXPECT_TRUE(kept->chosen);
            continue;
        }
        // After the swap the camera is in row 1, otherwise still in row 0. The other row, 1 - row,
        // has to stay as it was.
        const int row = since == Since::Swapped ? 1 : 0;
        EXPECT_EQ(p.list()[std::size_t(row)].mac, opened.mac);
        EXPECT_EQ(p.list()[std::size_t(row)].userName, QStringLiteral("admin"));
        EXPECT_EQ(p.list()[std::size_t(row)].passWord, QStringLiteral("s3cret"));
        EXPECT_TRUE(p.list()[std::size_t(row)].isAdded);
        EXPECT_EQ(p.list()[std::size_t(1 - row)].passWord, QStringLiteral("pw1"));
        EXPECT_FALSE(p.list()[std::size_t(1 - row)].isAdded);
        EXPECT_EQ(p.table()->selectCamera(), 1);
        // The table has already been redrawn: the test does not call reloadData itself.
        EXPECT_EQ(p.tableView()->item(row, 0)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
    }
}

// A web camera's password check goes on after its window closed; the page's Rescan does not end
// it. A login found while the new discovery runs goes with the logins the Rescan keeps: the
// camera found again is checked with it and comes back chosen. A login found after the discovery
// answered goes to its camera wherever the discovery listed it.
TEST(SearchCamView, APasswordCheckUnderWayOutlivesARescan)
{
    // Both orders are played: the password check answers before the Rescan's discovery, or after
    // it.
    for (bool checkAnswersFirst : {true, false}) {
        SCOPED_TRACE(checkAnswersFirst);
        CamPage p;
        // Points to the clients of the window under test, which the window's side owns. The
        // factory fills it in when the click opens the window.
        FakeCameraDialogClients* dialogClients = nullptr;
        CameraDialogClients::setFactory([&](QObject*) {
            auto made = std::make_unique<FakeCameraDialogClients>();
            dialogClients = made.get();
            return made;
        });
        p.discover({camera(0, QString()), ready(1)});
        p.click(0);
        // The factory above refers to a local variable of this turn. It is replaced once the
        // window has its clients, so it cannot be called after that variable is gone.
        CameraDialogClients::setFactory([](QObject*) { return std::make_unique<FakeCameraDialogClients>(); });
        // The window is expected to delete itself later on; the QPointer then turns null, which
        // the last check of this turn relies on.
        QPointer<CameraPasswordDialog> dialog = p.table()->passwordDialog();
        ASSERT_TRUE(dialog && dialogClients);
        named<QLineEdit>(dialog, "edPwd")->setText(QStringLiteral("s3cret"));
        QTest::mouseClick(named<QPushButton>(dialog, "btSave"), Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible()); // a web camera: the window closed, the check goes on
        ASSERT_FALSE(p.table()->isOpenDiag());

        QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
        // The first discovery and the one from the Rescan: the check under way did not block the
        // button.
        ASSERT_EQ(p.clients->log.count(QStringLiteral("discovery")), 2);
        // The window's check has two stages, the login and then the check itself. The success
        // value must be set before answerCheck, which hands it over.
        const auto answerCheck = [&] {
            dialogClients->answerLogin();
            dialogClients->verify.selfDefined_success = QStringLiteral("1");
            dialogClients->answerCheck();
        };
        if (checkAnswersFirst) {
            answerCheck();
            *p.clients->cameras = {camera(0, QString()), ready(1)};
            p.clients->answerCameras();
            // Camera 1 is checked with its own password. Camera 0 had none at the Rescan, so its
            // check exists only because the window's login joined the kept ones in time.
            ASSERT_EQ(p.clients->checks.size(), 2u);
            // The two checks are told apart by MAC, so their order does not matter.
            for (FakePasswordCheck* check : p.clients->checks) {
                if (check->mac == camera(0).mac)
                    EXPECT_EQ(check->tried, QStringLiteral("s3cret"));
                check->finish(true);
            }
            EXPECT_EQ(p.list()[0].passWord, QStringLiteral("s3cret"));
            EXPECT_TRUE(p.list()[0].isAdded);
        } else {
            // The discovery lists the two cameras the other way round.
            *p.clients->cameras = {ready(1), camera(0, QString())};
            p.clients->answerCameras();
            // Ends the checks of the kept logins first, so that the window's answer arrives after
            // the Rescan has finished.
            for (FakePasswordCheck* check : p.clients->checks)
                check->finish(true);
            answerCheck();
            // Camera 0 was in row 0 when the window opened and is in row 1 now; the login must
            // follow the camera, not the row.
            EXPECT_EQ(p.list()[1].mac, camera(0).mac);
            EXPECT_EQ(p.list()[1].passWord, QStringLiteral("s3cret"));
            EXPECT_TRUE(p.list()[1].isAdded);
            EXPECT_EQ(p.tableView()->item(1, 0)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
        }
        // deleteLater takes effect only when its event is delivered. This delivers it now, without
        // waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog); // and the window went
    }
}

TEST(SearchCamView, NextWritesAllNineChannelsThenNavigates)
{
    struct Row {
        bool internet;
        std::vector<int> selected;
        QStringList writes;
        QString call;
    };
    // With nothing selected all nine channels are still written, as deletions, so that no camera
    // from an earlier setup stays on the recorder.
    const QStringList nineDeletes{"del 0", "del 1", "del 2", "del 3", "del 4", "del 5", "del 6", "del 7", "del 8"};
    // In the last case rows 3, 0 and 2 are clicked in that order, yet the cameras go to channels
    // 0, 1 and 2 in row order: CAM-0, CAM-2, CAM-3. The remaining six channels are deleted.
    // Without the Internet the writes are the same, but the page navigates with skip instead of
    // next.
    const Row rows[] = {
        {true, {}, nineDeletes, QStringLiteral("next ") + kNone9},
        {false, {}, nineDeletes, QStringLiteral("skip ") + kNone9},
        {true, {3, 0, 2},
         {"add 0 CAM-0", "add 1 CAM-2", "add 2 CAM-3", "del 3", "del 4", "del 5", "del 6", "del 7", "del 8"},
         QStringLiteral("next CAM-0:CAM-2:CAM-3:none:none:none:none:none:none")},
    };
    for (const Row& r : rows) {
        CamPage p;
        // Set before Next is clicked, as that is when the page asks.
        p.clients->internet = r.internet;
        p.discover({ready(0), ready(1), ready(2), ready(3)});
        for (int row : r.selected)
            p.click(row);
        QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
        EXPECT_TRUE(p.clients->log.contains(QStringLiteral("internet")));
        // The outcome of the Internet check is remembered here until the writes are done and the
        // page chooses where to go.
        EXPECT_EQ(p.page->skipmyzarvo(), r.internet ? 0 : 1);
        EXPECT_TRUE(p.page->messageView()->isVisible());
        for (const char* b : {"btBack", "btNext", "btRescan"})
            EXPECT_FALSE(p.enabled(b)) << b;
        // The writes go out one at a time: after i answers exactly i + 1 have been sent.
        // Navigation has to wait for the ninth answer.
        for (int i = 0; i < 9; ++i) {
            ASSERT_EQ(p.writes().size(), i + 1);
            EXPECT_TRUE(p.nav.log.isEmpty());
            p.clients->answerWrite();
        }
        EXPECT_EQ(p.writes(), r.writes);
        EXPECT_EQ(p.page->addProgress(), 9);
        EXPECT_EQ(p.nav.log, QStringList{r.call});
        EXPECT_FALSE(p.page->messageView()->isVisible());
        // Next stays off after the page has navigated, so a second click cannot start the writes
        // again.
        EXPECT_FALSE(p.enabled("btNext"));
    }
}

TEST(SearchCamView, SelectedCameraWithoutPasswordStopsNext)
{
    CamPage p;
    // The camera arrives already selected but with an empty password, a state a click in the table
    // would not produce. Next has to catch it by itself.
    p.discover({camera(0, QStringLiteral("admin"), QString(), true)});
    QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
    EXPECT_EQ(p.modal.runs, QStringList{QStringLiteral("cameraMessageBox")});
    // The message comes before the Internet check and the channel writes, so the recorder is
    // untouched and the user can correct the entry and press Next again.
    EXPECT_FALSE(p.clients->log.contains(QStringLiteral("internet")));
    EXPECT_TRUE(p.writes().isEmpty());
    EXPECT_TRUE(p.enabled("btNext"));
}

TEST(SearchCamView, RescanKeepsOnlyPasswordsTheCamerasAccept)
{
    CamPage p;
    p.discover({ready(1, true), ready(2, true), camera(3)});
    QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
    // Camera 3 is kept too, although it has no password to try.
    EXPECT_EQ(p.page->keptLogins().size(), 3u);
    EXPECT_TRUE(p.enabled("btNext")); // a page Rescan leaves the buttons on
    EXPECT_TRUE(p.page->messageView()->isVisible());
    // Found again, fresh: nothing entered, nothing selected.
    p.discover({camera(2), camera(1), camera(3)}, false);
    // Two checks for three kept cameras: without a password there is nothing to ask camera 3.
    ASSERT_EQ(p.clients->checks.size(), 2u);
    // Camera 2 is now listed first, yet pw1 is tried first, so the order of the checks does not
    // follow the new list.
    EXPECT_EQ(p.clients->checks[0]->tried, QStringLiteral("pw1"));
    EXPECT_TRUE(p.page->messageView()->isVisible()); // waits for both
    p.clients->checks[0]->finish(true);
    EXPECT_TRUE(p.page->messageView()->isVisible());
    p.clients->checks[1]->finish(false);
    EXPECT_FALSE(p.page->messageView()->isVisible());
    // Row 1 is camera 1, which accepted its password and gets both the login and its selection
    // back. Camera 2 in row 0 refused, so it stays as freshly found, with neither.
    EXPECT_EQ(p.list()[1].passWord, QStringLiteral("pw1"));
    EXPECT_EQ(p.list()[1].isAdded, true);
    EXPECT_EQ(p.list()[0].passWord, QString());
    EXPECT_EQ(p.list()[0].isAdded, false);
    EXPECT_EQ(p.table()->selectCamera(), 1);

    // Next drops the kept logins: the following discovery restores nothing.
    QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
    EXPECT_TRUE(p.page->keptLogins().empty());
}

TEST(SearchCamView, FailedRequestLeavesOnlyBackAndTellsTheUser)
{
    CamPage p;
    // The channel request is the one still open here, so the page fails before a discovery was
    // ever sent.
    p.clients->fail(HttpError{});
    EXPECT_EQ(p.modal.runs, QStringList{QStringLiteral("networkErrorAlert")});
    // Back is the only way on: with Rescan off as well, the request is repeated only by entering
    // the page anew.
    EXPECT_TRUE(p.enabled("btBack"));
    EXPECT_FALSE(p.enabled("btNext"));
    EXPECT_FALSE(p.enabled("btRescan"));
    EXPECT_TRUE(p.tableView()->isEnabled());
    EXPECT_FALSE(p.page->messageView()->isVisible());
    QTest::mouseClick(named<QPushButton>(p.page, "btBack"), Qt::LeftButton);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("back")});
}

TEST(SearchCamView, ShownAgainStartsOverWithTheChannelList)
{
    CamPage p;
    // Makes Next set the skip flag, so that there is something for the second visit to reset.
    p.clients->internet = false;
    p.discover({ready(0)});
    QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
    EXPECT_EQ(p.page->skipmyzarvo(), 1);
    // Leaves the page in the middle of the channel writes: Next has sent the first one and it is
    // still unanswered.
    p.box.takeContentView();
    p.clients->log.clear();
    p.box.setContentView(p.page.get());
    // Showing the page again resets the flag and starts with the channel request; the log was
    // cleared, so this entry belongs to the second visit.
    EXPECT_EQ(p.page->skipmyzarvo(), 0);
    EXPECT_EQ(p.clients->log, QStringList{QStringLiteral("avdevlist admin Rec0rder")});
    // A late channel write of the earlier visit moves nothing.
    p.clients->answerWrite();
    EXPECT_TRUE(p.nav.log.isEmpty());
}

TEST(SelectCamView, SpaceTogglesTheCurrentRowFromTheKeyboard)
{
    CamPage p;
    p.discover({ready(0), ready(1)});
    QTableWidget* rows = named<QTableWidget>(p.table(), "tableView");
    // The second row is made current, so a toggle that always took the first row would be noticed.
    rows->setCurrentCell(1, 0);
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_EQ(p.list()[1].isAdded, true);
    // Toggling must not lose the current row, or the next Space would act on another camera.
    EXPECT_EQ(rows->currentRow(), 1);
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_EQ(p.list()[1].isAdded, false);
    EXPECT_EQ(rows->item(1, 0)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(SelectCamView, RowsAStartedDiscoveryEmptiedAreHarmless)
{
    CamPage p;
    p.discover({ready(0), camera(1, QString())});
    // The page's Rescan starts a discovery, which empties the shared list at once; the table
    // still shows the earlier rows under the busy overlay.
    QTest::mouseClick(named<QPushButton>(p.page, "btRescan"), Qt::LeftButton);
    // The precondition of this test: the list is empty, so rows 0 and 1 of the table no longer
    // have an entry behind them.
    ASSERT_TRUE(p.list().empty());
    // Three ways into the table that take a row number. Each has to compare it with the list
    // before reading an entry.
    p.click(1);
    p.table()->inPreviewClicked(0);
    p.table()->determineCamIsSecured(1);
    EXPECT_EQ(p.table()->passwordDialog(), nullptr);
    EXPECT_EQ(p.modal.count("DiagPreview"), 0);
    // After these calls the table has caught up with the empty list, and the outdated rows are
    // gone.
    EXPECT_EQ(named<QTableWidget>(p.table(), "tableView")->rowCount(), 0);
}

TEST(SearchCamView, EveryButtonIsNamedAndReachable)
{
    CamPage p;
    // One camera with a login and one without, so that the cells of both kinds are searched.
    p.discover({ready(0), camera(1, QString())});
    // The search goes through all levels and includes hidden buttons, so a button added later is
    // covered without a change here.
    for (QAbstractButton* b : p.page->findChildren<QAbstractButton*>()) {
        // A button that fails may have no name to report, so the message adds its class and the
        // class of its parent.
        EXPECT_FALSE(b->accessibleName().trimmed().isEmpty()) << b->metaObject()->className() << " " << b->objectName().toStdString() << " in " << (b->parentWidget() ? b->parentWidget()->metaObject()->className() : "");
        EXPECT_NE(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
    }
    EXPECT_FALSE(named<QTableWidget>(p.table(), "tableView")->accessibleName().isEmpty());
}

// A camera is chosen through assistive technology as with the mouse: the check box cell's
// Toggle does what a click on it does, password window included; the preview button is in the
// tree, named, and its Press opens the preview.
TEST(SelectCamView, AccessibleToggleAndPreviewDoWhatAClickDoes)
{
    // Qt holds back accessibility updates while no assistive technology is active, so the test
    // turns it on.
    QAccessible::setActive(true);
    struct Row {
        TCameraInfo camera;
        const char* expected; // "1"/"0" for the selection, or the window that opens
    };
    const Row rows[] = {
        {ready(1), "1"},
        {ready(1, true), "0"},
        {camera(1, QString(), QStringLiteral("pw")), "DiagVerifyPassword"},
        {camera(1, QStringLiteral("admin"), QString()), "DiagNewPassword"},
    };
    for (const Row& r : rows) {
        // Each camera is tried twice on a fresh page, by mouse and by Toggle, against the same
        // expectation; this is what shows the two ways to be equal.
        for (bool viaAccessibility : {false, true}) {
            CamPage p;
            p.discover({r.camera});
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p.tableView());
            ASSERT_NE(table->tableInterface(), nullptr);
            QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
            EXPECT_EQ(cell->role(), QAccessible::CheckBox);
            // The check box cell shows no text of its own, so its accessible name is the camera's
            // model: the user hears which camera is being toggled.
            EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("CAM-1"));
            EXPECT_EQ(bool(cell->state().checked), r.camera.isAdded);
            if (viaAccessibility)
                cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            else
                QTest::mouseClick(p.table()->cellAt(0, 0), Qt::LeftButton, {}, QPoint(5, 5));
            const std::string what = std::string(r.expected) + (viaAccessibility ? " toggle" : " click");
            const QString expected = QString::fromLatin1(r.expected);
            // A single character is an expected selection state, anything longer the object name
            // of a window.
            if (expected.size() == 1) {
                EXPECT_EQ(p.list()[0].isAdded, expected == QStringLiteral("1")) << what;
                // Read through the same interface after the action, so a screen reader gets the
                // new state and not the one from before.
                EXPECT_EQ(bool(cell->state().checked), expected == QStringLiteral("1")) << what;
                EXPECT_EQ(p.table()->passwordDialog(), nullptr) << what;
            } else {
                ASSERT_NE(p.table()->passwordDialog(), nullptr) << what;
                EXPECT_EQ(p.table()->passwordDialog()->objectName(), expected) << what;
                EXPECT_TRUE(p.table()->passwordDialog()->isVisible()) << what;
                EXPECT_EQ(p.list()[0].isAdded, false) << what;
            }
        }
    }

    CamPage p;
    p.discover({camera(0, QString()), ready(1)});
    // Closes the preview as soon as it opens, so that the modal run returns.
    p.modal.play = [](QDialog& d) { d.reject(); };
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(p.tableView())->tableInterface();
    EXPECT_EQ(cells->cellAt(0, 2)->childCount(), 0); // no user name, no preview
    QAccessibleInterface* model = cells->cellAt(1, 2);
    EXPECT_EQ(model->text(QAccessible::Name), QStringLiteral("CAM-1"));
    ASSERT_EQ(model->childCount(), 1);
    QAccessibleInterface* preview = model->child(0);
    EXPECT_EQ(preview->role(), QAccessible::Button);
    // The name includes the model, as the preview buttons of several rows could not be told apart
    // otherwise.
    EXPECT_EQ(preview->text(QAccessible::Name), formatString(L(QStringLiteral("Preview Camera")), QStringLiteral("CAM-1")));
    ASSERT_TRUE(preview->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    preview->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may open the preview only from the event loop, so the test waits for it. The count
    // afterwards makes sure that it opened once and not twice.
    ASSERT_TRUE(waitUntil([&] { return p.modal.count("DiagPreview") > 0; }));
    EXPECT_EQ(p.modal.count("DiagPreview"), 1);
}
