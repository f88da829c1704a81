// Every text of every page and dialog fits its control, in each of the languages: the pages in
// their states (busy, empty, errors, filled lists) and the dialogs are shown offscreen and every
// text run they paint is checked against the room its control gives it and against the texts
// and buttons around it (TextFit.h). One test per language, so that they run side by side.
#include "TextFit.h"

#include "RecordKit.h"
#include "WidgetKit.h"
#include "MyzarvoTestSupport.h"
#include "StepSession.h"
#include "StepTestSupport.h"

#include "controls/furniture/ContentBox.h"
#include "controls/base/Fonts.h"
#include "device/HttpConfig.h"
#include "device/UtilMethod.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DiagCheckInternet.h"
#include "dialogs/DiagCheckNVRInternet.h"
#include "dialogs/DiagHddConfirm.h"
#include "dialogs/DiagHddFormat.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagMacAddress.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagPreview.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DiagResetNVR.h"
#include "dialogs/DiagShowEula.h"
#include "dialogs/DiagVerifyPassword.h"
#include "dialogs/installCamera.h"
#include "shell/AppDelegate.h"
#include "shell/EulaView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SummaryView.h"
#include "shell/WelcomeView.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "steps/Setup_NetworkView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Texts the layout cannot hold because a size the design fixes leaves no room for them: each
// row names the language ("" for all), the control's object name and why its size is kept.
// Every text fits at present, so the table is empty.
struct Exception {
    const char* language;
    const char* control;
    const char* why;
};
const std::vector<Exception> kExceptions{};

// Controls drawn over the page on purpose; what they cover is hidden by design.
const QStringList kOverlays{
    QStringLiteral("Setup_MessageView"),     // the busy box while a step waits for the recorder
    QStringLiteral("timeZoneListTableView"), // the zone search's results, dropped over the hint below the field
};

bool excused(const QString& language, const QWidget* w, const QString&)
{
    for (const Exception& e : kExceptions) {
        if ((!*e.language || language == QLatin1String(e.language)) && w->objectName() == QLatin1String(e.control))
            return true;
    }
    return false;
}

QStringList allLanguages()
{
    QStringList codes = QDir(qEnvironmentVariable("WIZARD_RESOURCES") + QStringLiteral("/lang"))
                            .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    codes.removeAll(QStringLiteral("keys.txt"));
    for (QString& c : codes)
        c.chop(4);
    return codes;
}

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        installFontSubstitutions();
        useOfflineStepClients();
        language = QString::fromLatin1(GetParam());
        HMLocalization::sharedInstance()->setLanguage(language);
    }
    void TearDown() override { HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN")); }

    // Checks the window as it is shown now; `screen` names it in the failure.
    void check(QWidget* window, const QString& screen)
    {
        QCoreApplication::processEvents();
        const QStringList found = textfit::faults(
            window, [this](const QWidget* w, const QString& text) { return excused(language, w, text); }, kOverlays);
        for (const QString& f : found)
            ADD_FAILURE() << language.toStdString() << " " << screen.toStdString() << ": " << f.toStdString();
    }

    void checkDialog(DiagWindowController& dialog, const QString& screen)
    {
        dialog.loadWindow();
        dialog.show();
        check(&dialog, screen);
        dialog.hide();
    }

    QString language;
};


} // namespace

TEST_P(TextFit, WelcomeInstallationAndSummary)
{
    ModalLog modal;
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    shell.switchLanguage(language);
    shell.welcomeView()->setLanguageText();
    check(shell.window(), QStringLiteral("welcome"));

    shell.showEulaView();
    check(shell.window(), QStringLiteral("terms"));
    named<QCheckBox>(shell.eulaView(), "cbAccept")->setChecked(true);
    check(shell.window(), QStringLiteral("terms, accepted"));

    shell.showInstallView();
    InstallView* install = shell.installView();
    for (int i = 0; i < 5; ++i) {
        check(shell.window(), QStringLiteral("installation step %1").arg(i));
        if (i < 4)
            install->onNextClicked();
    }

    const QStringList full{"Secret42", "someone.with.a.long.name@example-mail.com", "cloudpw", "IPCAM-1", "IPCAM-2",
                           "IPCAM-3", "IPCAM-4", "none", "none", "none", "none", "none"};
    const QStringList camerasOnly{"Secret42", "none", "none", "IPCAM-1", "IPCAM-2", "IPCAM-3", "IPCAM-4",
                                  "IPCAM-5", "IPCAM-6", "IPCAM-7", "IPCAM-8", "IPCAM-9"};
    TZarvoReply device;
    UtilMethod::StringToIp(QStringLiteral("192.168.100.120"), device.devIp());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.0"), device.devNetmask());
    UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devGateway());
    UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devDns1());
    UtilMethod::StringToIp(QStringLiteral("255.255.255.255"), device.devDns2());
    device.devDhcp() = 1;
    shell.showSummaryView(summaryFromList(full));
    shell.summaryView()->setDelegate(&shell, &testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
    check(shell.window(), QStringLiteral("summary"));
    shell.showSummaryView(summaryFromList(camerasOnly));
    shell.summaryView()->pageShown();
    check(shell.window(), QStringLiteral("summary, cameras only"));
    shell.window()->hide();
}

TEST_P(TextFit, Dialogs)
{
    useOfflineStepClients();
    {
        DiagAbout d;
        checkDialog(d, QStringLiteral("About"));
    }
    {
        DiagLEDStateRed d;
        checkDialog(d, QStringLiteral("red LED help"));
    }
    {
        DiagReset d;
        checkDialog(d, QStringLiteral("reset"));
    }
    for (bool correct : {true, false}) {
        DiagResetNVR d;
        d.setCorrectPassword(correct);
        checkDialog(d, correct ? QStringLiteral("recorder reset") : QStringLiteral("recorder reset, warning"));
    }
    {
        DiagMacAddress d;
        d.setSelectedDevicesMAC(QStringLiteral("00:1b:2c:3d:4e:5f"));
        checkDialog(d, QStringLiteral("MAC address"));
        DiagMacAddress none;
        checkDialog(none, QStringLiteral("MAC address, none"));
    }
    {
        DiagCheckNVRInternet d;
        checkDialog(d, QStringLiteral("recorder not found"));
        DiagCheckInternet i;
        checkDialog(i, QStringLiteral("no internet"));
        DiagShowEula e;
        checkDialog(e, QStringLiteral("cloud terms"));
    }
    {
        DiagHddFormat f;
        checkDialog(f, QStringLiteral("format disk"));
        DiagHddConfirm c;
        checkDialog(c, QStringLiteral("no disk"));
    }
    TCameraInfo camera = cameraAt(1, QString(), QStringLiteral("0"));
    {
        DiagNewPassword d;
        d.setDelegate(nullptr, CameraRecordRef::standalone(camera));
        d.setLanguageText();
        checkDialog(d, QStringLiteral("camera new password"));
        DiagVerifyPassword v;
        v.setDelegate(nullptr, CameraRecordRef::standalone(camera));
        v.setLanguageText();
        checkDialog(v, QStringLiteral("camera password"));
        DiagPreview p;
        p.loadWindow();
        p.startPreview(camera);
        checkDialog(p, QStringLiteral("camera preview"));
        installCamera tip;
        checkDialog(tip, QStringLiteral("camera install tip"));
    }
}

TEST_P(TextFit, RecorderSearchPasswordAndTimeZone)
{
    ModalLog modal;
    ContentBox box;
    box.resize(800, 548);
    box.show();

    Setup_SearchNvrView search;
    auto searchClients = std::make_unique<FakeSearchClients>();
    auto* found = searchClients.get();
    search.setClients(std::move(searchClients));
    box.setContentView(&search);
    check(&box, QStringLiteral("search, busy"));
    found->replies->push_back(recorderAt(2, 0xA1));
    found->replies->push_back(recorderAt(3, 0xB2, 3));
    search.onSearchEnd(nullptr, kTimeout);
    check(&box, QStringLiteral("search, list"));
    found->replies->clear();
    search.onRescanClicked(nullptr);
    for (int i = 0; i < 3; ++i)
        search.onSearchEnd(nullptr, kTimeout);
    check(&box, QStringLiteral("search, none"));

    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_PasswordView password;
    password.setClients(std::make_unique<FakePasswordClients>());
    password.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Success, kTimeout);
    check(&box, QStringLiteral("set password"));
    QWidget* set = password.setPasswordView();
    named<QLineEdit>(set, "edPassword")->setText(QStringLiteral("abc"));
    named<QLineEdit>(set, "edConfirmPassword")->setText(QStringLiteral("abc"));
    password.onNextClicked(nullptr);
    check(&box, QStringLiteral("set password, refused"));
    box.takeContentView();
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Rejected, kTimeout);
    check(&box, QStringLiteral("confirm password"));
    QWidget* confirm = password.confirmPasswordView();
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    password.onNextClicked(nullptr);
    check(&box, QStringLiteral("confirm password, change refused"));
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    named<QCheckBox>(confirm, "cbChangePassword")->setChecked(false);
    password.onNextClicked(nullptr);
    check(&box, QStringLiteral("confirm password, refused"));

    Setup_TimeZoneView zone;
    auto zoneClients = std::make_unique<FakeTimeZoneClients>();
    auto* zc = zoneClients.get();
    zone.setClients(std::move(zoneClients));
    zone.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&zone);
    check(&box, QStringLiteral("time zone, busy"));
    zc->date.timezone = QStringLiteral("12");
    zone.onHttpConfigDidFinish(nullptr, HttpCmdGetTimeZoneList);
    zone.onHttpConfigDidFinish(nullptr, HttpCmdGetDateInfo);
    check(&box, QStringLiteral("time zone"));
    QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("ber"));
    check(&box, QStringLiteral("time zone, search"));
    box.takeContentView();
}

TEST_P(TextFit, NetworkDiskCloudAndCameras)
{
    ModalLog modal;
    ContentBox box;
    box.resize(800, 548);
    box.show();

    TZarvoReply dhcp = networkRecord(1);
    Setup_NetworkView network;
    network.setClients(std::make_unique<FakeNetworkClients>());
    network.setCountdownInterval(60000);
    network.enterStep(nullptr, testSession(dhcp, QStringLiteral("admin"), QStringLiteral("x")));
    box.setContentView(&network);
    check(&box, QStringLiteral("network, DHCP"));
    named<QRadioButton>(network.contentView(), "rbStaticIp")->click();
    named<QLineEdit>(network.contentView()->staticIpView(), "edMask3")->setText(QStringLiteral("256"));
    network.contentView()->getNewInternetInfo();
    check(&box, QStringLiteral("network, static with a note"));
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
    check(&box, QStringLiteral("network, address refused"));
    box.takeContentView();

    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_HddView disk;
    auto hddOwned = std::make_unique<FakeHddClients>();
    FakeHddClients* hdd = hddOwned.get();
    disk.setClients(std::move(hddOwned));
    disk.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&disk);
    check(&box, QStringLiteral("disks, checking"));
    hdd->dataMatch = QStringLiteral("1");
    disk.onHttpConfigDidFinish(nullptr, HttpCmdGetHddData);
    THddInfo fresh = diskIn(0, QStringLiteral("sda"), QStringLiteral("6"));
    THddInfo ready = diskIn(1, QStringLiteral("sdb"), QStringLiteral("2"));
    ready.product = QStringLiteral("HVD-2000C-3F07");
    ready.partitionInfos[0].capacity = QStringLiteral("1907729");
    *hdd->disks = {fresh, ready};
    disk.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
    check(&box, QStringLiteral("disks, table"));
    THddInfo bare = diskIn(0, QStringLiteral("sda"));
    bare.partitions = QStringLiteral("0");
    bare.partitionInfos.clear();
    *hdd->disks = {bare, emptyBay(1)};
    disk.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
    check(&box, QStringLiteral("disks, not partitioned"));
    disk.toFormat();
    disk.onHttpUpdateFormatStatus(nullptr, HttpCmdFormatStatus, 1, QStringLiteral("50"));
    check(&box, QStringLiteral("disks, formatting"));
    box.takeContentView();

    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(0));
    {
        Setup_MyzarvoView cloud;
        auto owned = std::make_unique<FakeMyzarvoClients>();
        FakeMyzarvoClients* clients = owned.get();
        cloud.setClients(std::move(owned));
        clients->info.access = QStringLiteral("1");
        clients->info.status = QStringLiteral("0");
        cloud.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
        box.setContentView(&cloud);
        check(&box, QStringLiteral("cloud, busy"));
        cloud.onHttpConfigDidFinish(nullptr, HttpCmdGetMyzarvoInfo);
        cloud.toSkip();
        MyzarvoFormControls u(cloud.contentView());
        check(&box, QStringLiteral("cloud, sign in"));
        u.edMail->setText(QStringLiteral("ann@example.com"));
        cloud.onNextClicked();
        check(&box, QStringLiteral("cloud, sign in refused"));
        QTest::mouseClick(u.btCreateOne, Qt::LeftButton);
        check(&box, QStringLiteral("cloud, new account"));
        u.edMail->setText(QStringLiteral("ann@example.com"));
        u.edPassword->setText(QStringLiteral("abc"));
        u.edRePassword->setText(QStringLiteral("abc"));
        cloud.onNextClicked();
        check(&box, QStringLiteral("cloud, new account refused"));
        QTest::mouseClick(u.btPass, Qt::LeftButton);
        check(&box, QStringLiteral("cloud, skipped"));
        box.takeContentView();
    }
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));

    Setup_SearchCamView cameras;
    auto camOwned = std::make_unique<FakeSearchCamClients>();
    auto* camClients = camOwned.get();
    cameras.setClients(std::move(camOwned));
    cameras.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&cameras);
    check(&box, QStringLiteral("cameras, busy"));
    cameras.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
    *camClients->cameras = {cameraAt(1, QStringLiteral("admin"), QStringLiteral("1")), cameraAt(2, QString(), QStringLiteral("0")),
                            cameraAt(3, QStringLiteral("admin"), QStringLiteral("0"))};
    cameras.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
    check(&box, QStringLiteral("cameras, list"));
    box.takeContentView();
    box.setContentView(&cameras);
    cameras.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
    cameras.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
    check(&box, QStringLiteral("cameras, none"));
    box.takeContentView();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values("EN", "TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR",
                                           "FI", "HR", "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The list above is every language the program ships.
TEST(TextFitLanguages, CoverEveryLanguageFile)
{
    QStringList listed{"EN", "TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR",
                       "FI", "HR", "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"};
    listed.sort();
    EXPECT_EQ(listed, allLanguages());
}
