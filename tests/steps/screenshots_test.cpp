// Pictures of the step pages in their main states, one table of scenes drawn in every picture
// language (WIZARD_SCREENSHOT_LANGUAGES; English and German without it). With WIZARD_SCREENSHOT_DIR
// set the pictures are written there; without it the scenes still draw every state, except those
// that only take pictures.
#include "StepSession.h"
#include "RecordKit.h"
#include "WidgetKit.h"
#include "MyzarvoTestSupport.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "controls/furniture/ContentBox.h"
#include "controls/scrollers/fadingScrollerBase.h"
#include "device/HttpConfig.h"
#include "device/UtilMethod.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "shell/SummaryView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace steps_screenshots_test {

namespace {


// The recorder search, the password step and the time zone step.
void searchPasswordAndTimeZone(const QString& lang)
{
    ContentBox box;
    box.resize(800, 548);
    box.show();

    Setup_SearchNvrView search;
    auto searchClients = std::make_unique<FakeSearchClients>();
    auto* found = searchClients.get();
    search.setClients(std::move(searchClients));
    box.setContentView(&search);
    saveScreenshot(&box, QStringLiteral("search_busy_") + lang);
    found->replies->push_back(recorderAt(2, 0xA1));
    found->replies->push_back(recorderAt(3, 0xB2, 3));
    search.onSearchEnd(nullptr, kTimeout);
    saveScreenshot(&box, QStringLiteral("search_list_") + lang);
    found->replies->clear();
    search.onRescanClicked(nullptr);
    for (int i = 0; i < 3; ++i)
        search.onSearchEnd(nullptr, kTimeout);
    saveScreenshot(&box, QStringLiteral("search_none_") + lang);

    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_PasswordView password;
    password.setClients(std::make_unique<FakePasswordClients>());
    password.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Success, kTimeout);
    QWidget* set = password.setPasswordView();
    named<QLineEdit>(set, "edPassword")->setText(QStringLiteral("abc"));
    named<QLineEdit>(set, "edConfirmPassword")->setText(QStringLiteral("abc"));
    password.onNextClicked(nullptr);
    saveScreenshot(&box, QStringLiteral("password_set_") + lang);
    box.takeContentView();
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Rejected, kTimeout);
    QWidget* confirm = password.confirmPasswordView();
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    password.onNextClicked(nullptr);
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    named<QCheckBox>(confirm, "cbChangePassword")->setChecked(false);
    password.onNextClicked(nullptr);
    saveScreenshot(&box, QStringLiteral("password_confirm_") + lang);

    Setup_TimeZoneView zone;
    auto zoneClients = std::make_unique<FakeTimeZoneClients>();
    auto* zc = zoneClients.get();
    zone.setClients(std::move(zoneClients));
    zone.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&zone);
    zc->date.timezone = QStringLiteral("12");
    zone.onHttpConfigDidFinish(nullptr, HttpCmdGetTimeZoneList);
    zone.onHttpConfigDidFinish(nullptr, HttpCmdGetDateInfo);
    saveScreenshot(&box, QStringLiteral("timezone_") + lang);
    QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("ber"));
    saveScreenshot(&box, QStringLiteral("timezone_search_") + lang);
    // The whole list open and scrolled: its fading scroller fully up, then faded to half.
    named<QLineEdit>(zone.chooser(), "edTimeZone")->clear();
    QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("GMT"));
    auto* zones = named<QTableWidget>(zone.chooser(), "timeZoneListTableView");
    QApplication::processEvents();
    zones->verticalScrollBar()->setValue(zones->verticalScrollBar()->maximum() / 2);
    saveScreenshot(&box, QStringLiteral("timezone_list_scrolled_") + lang);
    if (auto* fading = qobject_cast<fadingScrollerBase*>(zones->verticalScrollBar())) {
        fading->fadeOutTimer().stop();
        fading->setAlpha(0.5);
    }
    saveScreenshot(&box, QStringLiteral("timezone_list_idle_") + lang);
    box.takeContentView();
}

// The camera step: searching, the table with cameras (one of nine selected, previews shown), and
// the empty discovery.
void cameras(const QString& lang)
{
    ContentBox box;
    box.resize(800, 548);
    box.show();
    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_SearchCamView page;
    auto owned = std::make_unique<FakeSearchCamClients>();
    auto* clients = owned.get();
    page.setClients(std::move(owned));
    page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&page);
    saveScreenshot(&box, QStringLiteral("cameras_busy_") + lang);
    page.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
    *clients->cameras = {cameraAt(1, QStringLiteral("admin"), QStringLiteral("1")), cameraAt(2, QString(), QStringLiteral("0")),
                         cameraAt(3, QStringLiteral("admin"), QStringLiteral("0"))};
    page.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
    saveScreenshot(&box, QStringLiteral("cameras_list_") + lang);
    box.takeContentView();
    box.setContentView(&page);
    page.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
    page.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
    saveScreenshot(&box, QStringLiteral("cameras_none_") + lang);
    box.takeContentView();
}

// The disk step: checking, the table with disks in different states, and formatting.
void disks(const QString& lang)
{
    ContentBox box;
    box.resize(800, 548);
    box.show();
    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_HddView page;
    auto owned = std::make_unique<FakeHddClients>();
    FakeHddClients* clients = owned.get();
    page.setClients(std::move(owned));
    page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&page);
    saveScreenshot(&box, QStringLiteral("hdd_checking_") + lang);

    clients->dataMatch = QStringLiteral("1");
    page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddData);
    THddInfo fresh = diskIn(0, QStringLiteral("sda"), QStringLiteral("6"));
    THddInfo ready = diskIn(1, QStringLiteral("sdb"), QStringLiteral("2"));
    ready.product = QStringLiteral("HVD-2000C-3F07");
    ready.partitionInfos[0].capacity = QStringLiteral("1907729");
    *clients->disks = {fresh, ready};
    page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
    saveScreenshot(&box, QStringLiteral("hdd_table_") + lang);

    THddInfo bare = diskIn(0, QStringLiteral("sda"));
    bare.partitions = QStringLiteral("0");
    bare.partitionInfos.clear();
    *clients->disks = {bare, emptyBay(1)};
    page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
    saveScreenshot(&box, QStringLiteral("hdd_table_unpartitioned_") + lang);

    page.toFormat();
    page.onHttpUpdateFormatStatus(nullptr, HttpCmdFormatStatus, 1, QStringLiteral("50"));
    saveScreenshot(&box, QStringLiteral("hdd_formatting_") + lang);
    box.takeContentView();
}

// The network step: the DHCP display, the static form with a note, the refused address and the
// wait.
void network(const QString& lang)
{
    ContentBox box;
    box.resize(800, 548);
    box.show();

    TZarvoReply dhcp = networkRecord(1);
    Setup_NetworkView page;
    auto owned = std::make_unique<FakeNetworkClients>();
    FakeNetworkClients* clients = owned.get();
    page.setClients(std::move(owned));
    page.setCountdownInterval(60000);
    page.enterStep(nullptr, testSession(dhcp, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&page);
    saveScreenshot(&box, QStringLiteral("network_dhcp_") + lang);

    named<QRadioButton>(page.contentView(), "rbStaticIp")->click();
    QWidget* form = page.contentView()->staticIpView();
    named<QLineEdit>(form, "edMask3")->setText(QStringLiteral("256"));
    ASSERT_EQ(page.contentView()->getNewInternetInfo(), nullptr);
    saveScreenshot(&box, QStringLiteral("network_static_note_") + lang);

    // A refused address: the form comes back with it and its note.
    TZarvoReply fixed = networkRecord(0);
    Setup_NetworkView refused;
    auto refusedOwned = std::make_unique<FakeNetworkClients>();
    FakeNetworkClients* refusedClients = refusedOwned.get();
    refused.setClients(std::move(refusedOwned));
    refused.setCountdownInterval(1);
    refused.enterStep(nullptr, testSession(fixed, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&refused);
    named<QLineEdit>(refused.contentView()->staticIpView(), "edIP4")->setText(QStringLiteral("77"));
    refused.afterPing();
    refused.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusedClients->log.contains(QStringLiteral("search")); }, 2000));
    *refusedClients->replies = {networkRecord(0)};
    refused.onSearchEnd(nullptr, kTimeout);
    saveScreenshot(&box, QStringLiteral("network_refused_") + lang);

    // The wait after a change to DHCP.
    TZarvoReply fixed2 = networkRecord(0);
    page.enterStep(nullptr, testSession(fixed2, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&page);
    named<QRadioButton>(page.contentView(), "rbDhcp")->click();
    page.onNextClicked();
    page.onLandapConfigEnd(nullptr, 0xA2, LandapResult::Success, kTimeout);
    auto* timer = named<QTimer>(page, "countDownTimer");
    timer->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.timerCounter() <= 37; }, 2000));
    timer->stop();
    saveScreenshot(&box, QStringLiteral("network_wait_") + lang);
    EXPECT_TRUE(clients->log.size() >= 2);
    box.takeContentView();
}

// The cloud-service step: busy, each choice of the form, and errors of one and two lines.
void cloudService(const QString& lang)
{
    const QString dir = screenshotFolder();
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(0));
    auto save = [&](QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + ".png"))); };
    TZarvoReply device = recorderAt(2, 0xA1);
    ContentBox box;
    box.resize(800, 548);
    box.show();
    Setup_MyzarvoView page;
    auto owned = std::make_unique<FakeMyzarvoClients>();
    FakeMyzarvoClients* clients = owned.get();
    page.setClients(std::move(owned));
    clients->info.access = QStringLiteral("1");
    clients->info.status = QStringLiteral("0");
    page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&page);
    save(&box, QStringLiteral("myzarvo_busy_") + lang);
    page.onHttpConfigDidFinish(nullptr, HttpCmdGetMyzarvoInfo); // no report: not offered
    page.toSkip();
    MyzarvoFormControls u(page.contentView());
    u.edMail->setText(QStringLiteral("ann@example.com"));
    page.onNextClicked();
    save(&box, QStringLiteral("myzarvo_signin_error_") + lang);
    QTest::mouseClick(u.btCreateOne, Qt::LeftButton);
    save(&box, QStringLiteral("myzarvo_create_") + lang);
    u.edMail->setText(QStringLiteral("ann@example.com"));
    u.edPassword->setText(QStringLiteral("abc"));
    u.edRePassword->setText(QStringLiteral("abc"));
    page.onNextClicked();
    save(&box, QStringLiteral("myzarvo_create_error_") + lang);
    QTest::mouseClick(u.btPass, Qt::LeftButton);
    save(&box, QStringLiteral("myzarvo_skip_") + lang);
    box.takeContentView();
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
}

// The summary page in the main window, with every card and with the cloud card left out.
void summary(const QString& lang)
{
    const QStringList full{"Secret42", "someone.with.a.long.name@example-mail.com", "cloudpw", "IPCAM-1", "IPCAM-2",
                           "IPCAM-3", "IPCAM-4", "none", "none", "none", "none", "none"};
    const QStringList camerasOnly{"Secret42", "none", "none", "IPCAM-1", "IPCAM-2", "IPCAM-3", "IPCAM-4",
                                  "IPCAM-5", "IPCAM-6", "IPCAM-7", "IPCAM-8", "IPCAM-9"};
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    shell.switchLanguage(lang);
    TZarvoReply device;
    UtilMethod::StringToIp(QStringLiteral("192.168.100.120"), device.devIp());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.0"), device.devNetmask());
    UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devGateway());
    UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devDns1());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.255"), device.devDns2());
    device.devDhcp() = 1;
    shell.showSummaryView(summaryFromList(full));
    shell.summaryView()->setDelegate(&shell, &testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
    saveScreenshot(shell.window(), QStringLiteral("summary_full_") + lang);
    shell.showSummaryView(summaryFromList(camerasOnly));
    shell.summaryView()->pageShown();
    saveScreenshot(shell.window(), QStringLiteral("summary_cameras_") + lang);
    shell.window()->hide();
}

// Each scene: its name, whether it only takes pictures (and so runs only when they are wanted),
// and the states it draws in one language.
struct Scene {
    const char* name;
    bool picturesOnly;
    std::function<void(const QString& lang)> draw;
};

// A scene is named by its name in failure messages.
void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

const Scene kScenes[] = {
    {"SearchPasswordAndTimeZone", false, searchPasswordAndTimeZone},
    {"Cameras", false, cameras},
    {"Disks", false, disks},
    {"Network", false, network},
    {"CloudService", true, cloudService},
    {"Summary", false, summary},
};

class StepScreenshots : public ::testing::TestWithParam<Scene> {};

TEST_P(StepScreenshots, Draw)
{
    const Scene& scene = GetParam();
    if (scene.picturesOnly && screenshotFolderWithFonts().isEmpty())
        GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
    useOfflineStepClients(); // the pages monitor nothing real outside the lab
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        scene.draw(lang);
        if (HasFatalFailure())
            break;
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

INSTANTIATE_TEST_SUITE_P(Pages, StepScreenshots, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& scene) { return std::string(scene.param.name); });

} // namespace

} // namespace steps_screenshots_test
