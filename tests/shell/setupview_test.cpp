/*
 * Checks the setup navigator: which page each exit of a step leads to, what it asks of the shell
 * and what it carries from one page to the next. Tests mostly call stepLeft with a page, an exit
 * and that step's result, as a page's signal would, then read the page in the inner box, the
 * recorded requests and the session. The session gathers the recorder's record, the password, the
 * camera names and the account, and the summary sent to the shell is built from them. Fake clients
 * take the place of the recorder where requests matter. The last two tests cover the window drag
 * arithmetic and the step list at the left, without a navigator.
 */
#include "ShellTestSupport.h"
#include "StepSession.h"

#include "device/HttpConfig.h"
#include "device/TZarvoReply.h"
#include "controls/furniture/ContentBox.h"
#include "shell/LeftStepView.h"
#include "shell/SetupView.h"
#include "controls/windows/WindowDrag.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_NetworkView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>

namespace {
// Records the shell requests of the navigator.
class RecordingShell : public QObject {
public:
    void listenTo(SetupView& nav)
    {
        connect(&nav, &SetupView::showWelcomeView, this, [this] { log << QStringLiteral("showWelcomeView"); });
        connect(&nav, &SetupView::showInstallView, this, [this] { log << QStringLiteral("showInstallView"); });
        connect(&nav, &SetupView::showInstallView_NOHDD, this, [this] { log << QStringLiteral("showInstallView_NOHDD"); });
        // The summary is turned into strings while the signal is being delivered, so no reference
        // to the handed object is kept. The log grows with each request, but only the latest
        // summary is held.
        connect(&nav, &SetupView::showSummaryView, this, [this](const SetupSummary& handed) {
            log << QStringLiteral("showSummaryView");
            summary = summaryList(handed);
        });
    }
    QStringList log;
    QStringList summary;
};

// Holds a navigator on show together with its recorders. The navigator is itself the content of
// the outer box, and the step pages change inside its own setupBox.
struct Navigator {
    Navigator()
    {
        useTexts(QStringLiteral("EN"), {});
        shell.listenTo(nav);
        log.hear(&nav);
        // Comes last, so that both recorders already listen when the first showing makes its
        // announcements.
        box.setContentView(&nav);
    }
    // Takes the navigator out of the box while both members still exist.
    ~Navigator() { box.takeContentView(); }
    RecordingShell shell;
    ContentBox box;
    SetupView nav;
    AnnouncementLog log;
    // Reads the inner box; the outer one holds the navigator whatever step is on screen.
    QWidget* current() const { return nav.setupBox()->contentView(); }
};
} // namespace

TEST(SetupView, StartsAtTheSearchPageEachTimeItIsShown)
{
    Navigator n;
    EXPECT_EQ(n.current(), n.nav.searchNvrView());
    EXPECT_EQ(n.nav.leftStepView()->stepIndex(), 1);

    // The page's own signal reaches the navigator.
    emit n.nav.searchNvrView()->stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{});
    n.nav.stepLeft(StepPageId::Password, StepExit::Next, AdminPassword{QStringLiteral("pw")});
    EXPECT_EQ(n.current(), n.nav.timeZoneView());
    for (int scan = 0; scan < 3; ++scan) // the search begun at the first showing ends empty
        n.nav.searchNvrView()->onSearchEnd(nullptr, SocketError{SocketError::kReceiveTimeout, {}});
    n.box.takeContentView();
    // Only the second showing is to be counted, so the announcements made up to here are dropped.
    n.log.entries.clear();
    n.box.setContentView(&n.nav);
    EXPECT_EQ(n.current(), n.nav.searchNvrView());
    EXPECT_EQ(n.log.entries, QStringList{QStringLiteral("searchNVR")}); // once, not twice
}

TEST(SetupView, CallbackTable)
{
    // Each row: the callback, the page on screen afterwards (nullptr: unchanged), the shell
    // request sent (empty: none).
    struct Row {
        const char* name;
        // Run twice for each row, once with the shell listening and once without, so it must not
        // rely on the state the first call found.
        std::function<void(SetupView&)> call;
        std::function<QWidget*(SetupView&)> page;
        const char* request;
    };
    // Each lambda has a type of its own; wrapping them gives the rows one common type. A row with
    // nullptr gets an empty std::function, which tests as false below.
    auto page = [](auto getter) { return std::function<QWidget*(SetupView&)>(getter); };
    const Row rows[] = {
        {"SetupSearchNvrNext", [](SetupView& v) { v.stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{}); }, page([](SetupView& v) -> QWidget* { return v.passwordView(); }), ""},
        {"SetupSearchNvrBack", [](SetupView& v) { v.stepLeft(StepPageId::SearchNvr, StepExit::Back, {}); }, nullptr, "showInstallView"},
        {"SetupPasswordNext", [](SetupView& v) { v.stepLeft(StepPageId::Password, StepExit::Next, AdminPassword{QStringLiteral("x")}); }, page([](SetupView& v) -> QWidget* { return v.timeZoneView(); }), ""},
        {"SetupPasswordGotoSearchCam", [](SetupView& v) { v.stepLeft(StepPageId::Password, StepExit::GotoSearchCam, AdminPassword{QStringLiteral("x")}); }, page([](SetupView& v) -> QWidget* { return v.searchCamView(); }), ""},
        {"SetupPasswordBack", [](SetupView& v) { v.stepLeft(StepPageId::Password, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.searchNvrView(); }), ""},
        {"SetupPasswordGotoSearchNvr", [](SetupView& v) { v.stepLeft(StepPageId::Password, StepExit::GotoSearchNvr, {}); }, nullptr, "showWelcomeView"},
        {"SetupTimeZoneNext", [](SetupView& v) { v.stepLeft(StepPageId::TimeZone, StepExit::Next, {}); }, page([](SetupView& v) -> QWidget* { return v.hddView(); }), ""},
        {"SetupTimeZoneBack", [](SetupView& v) { v.stepLeft(StepPageId::TimeZone, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.passwordView(); }), ""},
        {"SetupHddNext", [](SetupView& v) { v.stepLeft(StepPageId::Hdd, StepExit::Next, {}); }, page([](SetupView& v) -> QWidget* { return v.searchCamView(); }), ""},
        {"SetupHddBack", [](SetupView& v) { v.stepLeft(StepPageId::Hdd, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.timeZoneView(); }), ""},
        {"SetupHddBackToInstallView", [](SetupView& v) { v.stepLeft(StepPageId::Hdd, StepExit::NoDisk, {}); }, nullptr, "showInstallView_NOHDD"},
        {"SetupHddBackToWelcomeView", [](SetupView& v) { v.stepLeft(StepPageId::Hdd, StepExit::BackToWelcome, {}); }, nullptr, "showWelcomeView"},
        {"SetupSearchCamNext", [](SetupView& v) { v.stepLeft(StepPageId::SearchCam, StepExit::Next, CameraNames{QStringLiteral("a")}); }, page([](SetupView& v) -> QWidget* { return v.myzarvoView(); }), ""},
        {"skipMyzarvoNext", [](SetupView& v) { v.stepLeft(StepPageId::SearchCam, StepExit::SkipMyzarvo, CameraNames{QStringLiteral("a")}); }, nullptr, "showSummaryView"},
        {"SetupSearchCamBack", [](SetupView& v) { v.stepLeft(StepPageId::SearchCam, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.hddView(); }), ""},
        {"SetupMyzarvoNext", [](SetupView& v) { v.stepLeft(StepPageId::Myzarvo, StepExit::Next, std::optional<CloudAccount>(CloudAccount{QStringLiteral("a"), QStringLiteral("b")})); }, nullptr, "showSummaryView"},
        {"SetupMyzarvoBack", [](SetupView& v) { v.stepLeft(StepPageId::Myzarvo, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.searchCamView(); }), ""},
        {"SetupNetworkNext", [](SetupView& v) { v.stepLeft(StepPageId::Network, StepExit::Next, v.session().record); }, page([](SetupView& v) -> QWidget* { return v.myzarvoView(); }), ""},
        {"SetupNetworkBack", [](SetupView& v) { v.stepLeft(StepPageId::Network, StepExit::Back, {}); }, page([](SetupView& v) -> QWidget* { return v.hddView(); }), ""},
        {"SetupNetworkGotoSearchDevice", [](SetupView& v) { v.stepLeft(StepPageId::Network, StepExit::GotoSearchDevice, {}); }, page([](SetupView& v) -> QWidget* { return v.searchNvrView(); }), ""},
    };
    for (const Row& row : rows) {
        // A new navigator for each row keeps one row's page, session and requests from reaching
        // the next.
        Navigator n;
        n.nav.stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{}); // a recorder chosen; the password page is up
        // Every row starts on the camera page, so the page named in a call is often not the one on
        // screen: SetupPasswordNext goes from the camera page straight to the time zone. The exit
        // is looked up by the page id handed in.
        n.nav.stepLeft(StepPageId::Password, StepExit::GotoSearchCam, AdminPassword{QStringLiteral("pw")}); // the camera page is up
        QWidget* before = n.current();
        row.call(n.nav);
        // A row without a page expects the camera page to stay, as when only the shell is asked to
        // change the view.
        EXPECT_EQ(n.current(), row.page ? row.page(n.nav) : before) << row.name;
        // Comparing the joined log checks the number of requests too: an empty string means none
        // at all, and a second one would add a comma.
        EXPECT_EQ(n.shell.log.join(QLatin1Char(',')), QString::fromLatin1(row.request)) << row.name;
        if (QString::fromLatin1(row.name).startsWith(QLatin1String("SetupHdd"))) {
            // The disk page is taken out first; it is back only where it is the next page.
            EXPECT_TRUE(n.nav.hddView()->parentWidget() == nullptr || n.current() == n.nav.hddView()) << row.name;
        }

        // With nobody listening, nothing breaks.
        QObject::disconnect(&n.nav, nullptr, &n.shell, nullptr);
        // Cleared after the disconnect, so anything found in the log below could only have come
        // through a connection that is still alive.
        n.shell.log.clear();
        row.call(n.nav);
        EXPECT_TRUE(n.shell.log.isEmpty()) << row.name;
    }
}

TEST(SetupView, AnExitThePageDoesNotHaveLeadsNowhere)
{
    Navigator n;
    n.nav.stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{}); // the password page is up
    QWidget* before = n.current();
    // SkipMyzarvo is an exit of the camera page in the table above and leads nowhere from the time
    // zone page. A password is handed along to show that the result of an unknown exit is not
    // stored either.
    n.nav.stepLeft(StepPageId::TimeZone, StepExit::SkipMyzarvo, AdminPassword{QStringLiteral("stray")});
    EXPECT_EQ(n.current(), before);
    EXPECT_TRUE(n.shell.log.isEmpty());
    EXPECT_TRUE(n.nav.session().password.isEmpty());
    EXPECT_FALSE(n.nav.summary(false).adminPassword.has_value());
}

// Follows one recorder through the whole setup, using the real search and password pages for the
// first two steps and direct stepLeft calls for the rest.
TEST(SetupView, HandOverCarriesRecordAndLogin)
{
    Navigator n;
    // A recorder found and picked on the search page.
    Setup_SearchNvrView* search = n.nav.searchNvrView();
    auto clients = std::make_unique<FakeSearchClients>();
    TZarvoReply found;
    // The test looks for this byte again in the session's record, to know that the reply found by
    // the search is the one handed over.
    found.bytes[0] = 0xFD;
    // The reply is added before the clients are moved into the page, since the local pointer is
    // null after the move.
    clients->replies->push_back(found);
    search->setClients(std::move(clients));
    // The search ends with one reply in hand, so a single end is enough here and Next can pick the
    // recorder.
    search->onSearchEnd(nullptr, SocketError{SocketError::kReceiveTimeout, {}});
    search->onNextClicked();
    ASSERT_TRUE(n.nav.hasDevice());
    const TZarvoReply* record = &n.nav.session().record;
    EXPECT_EQ(record->bytes[0], 0xFD);
    // Addresses are compared, not contents: the page must refer to the session's own record
    // instead of a copy. The time zone page is held to the same rule below.
    EXPECT_EQ(n.nav.passwordView()->device(), record);

    // The recorder confirms the existing password "secret"; the step hands "newpw" along.
    Setup_PasswordView* password = n.nav.passwordView();
    // Two answers are played to the password page. The first is a rejection; then the password is
    // typed and Next clicked, and the second answer, a success, lets the step hand "secret" over.
    password->onLandapConfigEnd(nullptr, 0, LandapResult::Rejected, SocketError{SocketError::kReceiveTimeout, {}});
    named<QLineEdit>(password->confirmPasswordView(), "edPassword")->setText(QStringLiteral("secret"));
    password->onNextClicked(nullptr);
    password->onLandapConfigEnd(nullptr, 0, LandapResult::Success, SocketError{SocketError::kReceiveTimeout, {}});
    ASSERT_EQ(n.current(), n.nav.timeZoneView());
    EXPECT_EQ(n.nav.timeZoneView()->device(), record);
    // Nothing in this test supplies a user name, yet the page has to have one.
    EXPECT_EQ(n.nav.timeZoneView()->userName(), QStringLiteral("admin"));
    EXPECT_EQ(n.nav.session().password, QStringLiteral("secret")); // the password the step handed over
    n.nav.stepLeft(StepPageId::TimeZone, StepExit::Next, {});
    n.nav.stepLeft(StepPageId::Hdd, StepExit::Next, {});
    n.nav.stepLeft(StepPageId::SearchCam, StepExit::Next, CameraNames{QStringLiteral("c1"), QStringLiteral("c2")});
    EXPECT_EQ(n.nav.myzarvoView()->password(), QStringLiteral("secret"));
    n.nav.stepLeft(StepPageId::Myzarvo, StepExit::Next, std::optional<CloudAccount>(CloudAccount{QStringLiteral("me@example.com"), QStringLiteral("pa:ss")}));
    // Twelve entries in a fixed order: the password, the two parts of the account, then nine
    // camera places, here two names and seven times "none". The colon in "pa:ss" stays inside its
    // entry.
    EXPECT_EQ(n.shell.summary,
              (QStringList{QStringLiteral("secret"), QStringLiteral("me@example.com"), QStringLiteral("pa:ss"),
                           QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("none")}));
}

// Each page asks the recorder with requests of its own, handed the session's login; a page that
// the navigator puts out of its box ends the request it had under way, and the next page's
// requests are its own.
TEST(SetupView, APagePutOutOfTheBoxEndsItsRequests)
{
    Navigator n;
    // The page takes the clients over through the unique_ptr; the raw pointer is kept to look into
    // them and is good only while the page holds them.
    auto* timeZone = new FakeTimeZoneClients;
    n.nav.timeZoneView()->setClients(std::unique_ptr<TimeZoneStepClients>(timeZone));
    auto* hdd = new FakeHddClients;
    n.nav.hddView()->setClients(std::unique_ptr<HddStepClients>(hdd));
    auto* cameras = new FakeSearchCamClients;
    n.nav.searchCamView()->setClients(std::unique_ptr<SearchCamStepClients>(cameras));

    // The fakes are in place before the first step is left, because a page starts its request as
    // soon as it comes on screen.
    n.nav.stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{});
    n.nav.stepLeft(StepPageId::Password, StepExit::Next, AdminPassword{QStringLiteral("pw")});
    ASSERT_EQ(n.current(), n.nav.timeZoneView());
    EXPECT_EQ(timeZone->requests.running(), 1); // the zone list
    n.nav.stepLeft(StepPageId::TimeZone, StepExit::Next, {});
    // Leaving the page must bring its count to 0 while the next page's count rises to 1, so no
    // request runs on behind a page that is gone.
    EXPECT_EQ(timeZone->requests.running(), 0);
    EXPECT_EQ(hdd->requests.running(), 1); // the data match
    n.nav.stepLeft(StepPageId::Hdd, StepExit::Next, {});
    EXPECT_EQ(hdd->requests.running(), 0);
    EXPECT_EQ(cameras->requests.running(), 1); // the channel list
    n.nav.stepLeft(StepPageId::SearchCam, StepExit::Back, {});
    EXPECT_EQ(cameras->requests.running(), 0);
    // Coming back to the disk page starts a new request: its count has gone from 1 to 0 and to 1
    // again.
    EXPECT_EQ(hdd->requests.running(), 1);
    // A late answer to a request of a page put out of the box reaches nobody.
    timeZone->answerZoneList();
    // An entry for the date would mean that the late zone list had been taken up and had led to a
    // further request.
    EXPECT_EQ(timeZone->log.count(QStringLiteral("date")), 0);
    // Each fake has kept the session it was handed, so the login can still be compared after the
    // requests have ended.
    for (const RecorderSession* handed : {&timeZone->session, &hdd->session, &cameras->session})
        EXPECT_EQ(handed->password, QStringLiteral("pw"));
}

// Camera names fill nine optional places from the front. An empty place has no value in
// selectedCams and becomes "none" in the strings.
TEST(SetupView, SelectedCamerasAndSummaryList)
{
    Navigator n;
    // Nothing picked yet: all nine places are empty.
    EXPECT_EQ(cameraString(n.nav.selectedCams()), QStringLiteral("none:none:none:none:none:none:none:none:none"));
    n.nav.stepLeft(StepPageId::SearchCam, StepExit::Next, CameraNames{QStringLiteral("a"), QStringLiteral("b:c")}); // a colon is part of the name
    EXPECT_EQ(n.nav.selectedCams()[0], QStringLiteral("a"));
    EXPECT_EQ(n.nav.selectedCams()[1], QStringLiteral("b:c"));
    // A place without a camera holds no value at all, so it cannot be mixed up with a camera whose
    // name is an empty string.
    EXPECT_FALSE(n.nav.selectedCams()[2].has_value());

    // No password yet: the summary holds nothing.
    n.nav.stepLeft(StepPageId::SearchCam, StepExit::SkipMyzarvo, CameraNames{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_TRUE(n.shell.summary.isEmpty());

    n.nav.stepLeft(StepPageId::Password, StepExit::Next, AdminPassword{QStringLiteral("pw")});
    // Splitting this at the colons below works because k1 and k2 contain none; a name such as
    // "b:c" would be cut into two entries.
    const QString nine = QStringLiteral("k1:k2:none:none:none:none:none:none:none");
    // A new list replaces the earlier one as a whole. After x, y, z come k1 and k2, and the third
    // place is then "none", not z.
    n.nav.stepLeft(StepPageId::SearchCam, StepExit::SkipMyzarvo, CameraNames{QStringLiteral("k1"), QStringLiteral("k2")});
    QStringList expected{QStringLiteral("pw"), QStringLiteral("none"), QStringLiteral("none")};
    expected += nine.split(QLatin1Char(':'));
    EXPECT_EQ(n.shell.summary, expected);
    // Three entries for password and account plus nine camera places.
    EXPECT_EQ(n.shell.summary.size(), 12);

    // The account step can be left without an account: the optional is empty, and entries 1 and 2
    // of the summary both read "none".
    n.nav.stepLeft(StepPageId::Myzarvo, StepExit::Next, std::optional<CloudAccount>());
    EXPECT_EQ(n.shell.summary.mid(1, 2), (QStringList{QStringLiteral("none"), QStringLiteral("none")}));
}

TEST(SetupView, AfterNoDiskTheInstallationLeadsBackToTheSearch)
{
    Navigator n;
    n.nav.stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{});
    n.nav.stepLeft(StepPageId::Password, StepExit::Next, AdminPassword{QStringLiteral("pw")});
    n.nav.stepLeft(StepPageId::TimeZone, StepExit::Next, {});
    ASSERT_EQ(n.current(), n.nav.hddView());
    n.nav.stepLeft(StepPageId::Hdd, StepExit::NoDisk, {});
    // A null parent shows that the disk page was taken out of the inner box although no other step
    // took its place.
    EXPECT_EQ(n.nav.hddView()->parentWidget(), nullptr);
    EXPECT_EQ(n.shell.log, QStringList{QStringLiteral("showInstallView_NOHDD")});
    // The test plays the shell's part here by taking the navigator off the screen and showing it
    // again, which starts at the search and not at the disk page.
    n.box.takeContentView();
    n.box.setContentView(&n.nav);
    EXPECT_EQ(n.current(), n.nav.searchNvrView());
}

TEST(WindowDrag, OriginFollowsThePointerButThePageTopStaysOnTheScreen)
{
    const struct {
        QPoint pointer;
        QPoint expected;
    } cases[] = {
        {{500, 400}, {450, 380}}, // offset (50, 20)
        {{500, 100}, {450, 80}},  // page top at 80 + 96 = 176: fine
        {{500, -200}, {450, -96}}, // would lift the page above the screen: its top stops at 0
        {{-300, 2000}, {-350, 1980}}, // no limit at the bottom or the sides
    };
    // The origin is the pointer less the offset, with y kept from falling below the screen's top
    // less the page's top. For (500, -200) that gives x = 500 - 50 = 450, while y = -200 - 20 =
    // -220 is raised to 0 - 96 = -96.
    for (const auto& c : cases)
        EXPECT_EQ(WindowDrag::origin(c.pointer, QPoint(50, 20), 96, 0), c.expected) << c.pointer.x() << "," << c.pointer.y();
}

TEST(LeftStepView, StagesAndLanguageOnShow)
{
    // Set before the view is built, because the labels have their texts from construction on.
    useTexts(QStringLiteral("EN"), {{QStringLiteral("StepSetup"), QStringLiteral("Setup")}});
    LeftStepView view;
    auto* text2 = named<QLabel>(&view, "stepText2");
    EXPECT_EQ(text2->text(), QStringLiteral("Setup"));
    EXPECT_EQ(view.stepIndex(), 0);
    // The index counts from 0 and the labels from 1, so index 1 colours stepText2 and leaves
    // stepText1 without the title colour.
    view.setStepIndex(1);
    const QColor title(0x00, 0xAD, 0xEF);
    EXPECT_EQ(text2->palette().color(QPalette::WindowText), title);
    EXPECT_NE(named<QLabel>(&view, "stepText1")->palette().color(QPalette::WindowText), title);
    // An index of 3 is not taken over: the view stays at 1 and keeps its colouring.
    view.setStepIndex(3);
    EXPECT_EQ(view.stepIndex(), 1);
    EXPECT_EQ(text2->palette().color(QPalette::WindowText), title);

    // A language chosen later shows the next time the view comes on screen.
    useTexts(QStringLiteral("DE"), {{QStringLiteral("StepSetup"), QStringLiteral("Einrichtung")}});
    // Changing the texts alone does not touch a view that is already built.
    EXPECT_EQ(text2->text(), QStringLiteral("Setup"));
    ContentBox box;
    box.setContentView(&view);
    EXPECT_EQ(text2->text(), QStringLiteral("Einrichtung"));
    // The box was declared after the view and so is destroyed first. A QWidget deletes its
    // children, so the view, a local object, has to be out of it by then.
    box.takeContentView();
    // Puts the English texts back for the tests that follow.
    useTexts(QStringLiteral("EN"), {});
}
