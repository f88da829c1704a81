#pragma once
// Scenes: the step pages and the summary put into their main states with the offline fake
// clients (busy, lists, empty results, refusals, errors). The step screenshots take pictures of
// them, the text-fit test checks every text of them in each language, and the manuals' picture
// program draws the states the manuals show; all walk the same states in the same way. Nothing
// here needs a test framework: a scene that must check what it reached does so in PageScenes.h.
//
// A scene calls look.at() at each state it reaches, with the box or window showing it. A state has
// a name for messages and, where a picture is taken of it, its picture's name (the language is
// added to it). Some states are only worth a picture (a list scrolled, a wait counting down): a
// scene plays them only when look.pictures says so.

#include "MyzarvoTestSupport.h"
#include "StepSession.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "controls/furniture/ContentBox.h"
#include "controls/tables/CellWidgetTable.h"
#include "controls/scrollers/fadingScrollerBase.h"
#include "device/HttpConfig.h"
#include "device/UtilMethod.h"
#include "shell/AppDelegate.h"
#include "shell/EulaView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SummaryView.h"
#include "shell/WelcomeView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_HddView.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

struct SceneState {
    const char* name;    // in messages
    const char* picture; // the picture's name before the language; nullptr: no picture is taken
};

struct SceneLook {
    std::function<void(QWidget* shown, const SceneState& state)> at;
    bool pictures = false; // also play the states only a picture is taken of
};

// A box the size the main window gives a step page, shown.
struct SceneBox : ContentBox {
    SceneBox()
    {
        resize(800, 548);
        show();
    }
};

// The recorder search (busy, two recorders, none after a rescan), the password step (a new
// password refused, the recorder's password asked and refused; for pictures also the wait of a
// factory reset) and the time zone step (busy,
// chosen, searched; for pictures also the whole list scrolled, its scroller fully up and faded).
inline void searchPasswordAndTimeZoneScene(ContentBox& box, const SceneLook& look)
{
    Setup_SearchNvrView search;
    auto searchClients = std::make_unique<FakeSearchClients>();
    auto* found = searchClients.get();
    search.setClients(std::move(searchClients));
    box.setContentView(&search);
    look.at(&box, {"search, busy", "search_busy"});
    found->replies->push_back(recorderAt(2, 0xA1));
    found->replies->push_back(recorderAt(3, 0xB2, 3));
    search.onSearchEnd(nullptr, kTimeout);
    look.at(&box, {"search, list", "search_list"});
    found->replies->clear();
    search.onRescanClicked(nullptr);
    for (int i = 0; i < 3; ++i)
        search.onSearchEnd(nullptr, kTimeout);
    look.at(&box, {"search, none", "search_none"});

    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_PasswordView password;
    password.setClients(std::make_unique<FakePasswordClients>());
    enterWith(password, nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Success, kTimeout);
    look.at(&box, {"set password", "password_new"});
    QWidget* set = password.setPasswordView();
    named<QLineEdit>(set, "edPassword")->setText(QStringLiteral("abc"));
    named<QLineEdit>(set, "edConfirmPassword")->setText(QStringLiteral("abc"));
    password.onNextClicked(nullptr);
    look.at(&box, {"set password, refused", "password_set"});
    box.takeContentView();
    box.setContentView(&password);
    password.onLandapConfigEnd(nullptr, 0, LandapResult::Rejected, kTimeout);
    look.at(&box, {"confirm password", "password_confirm_ask"});
    QWidget* confirm = password.confirmPasswordView();
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    password.onNextClicked(nullptr);
    look.at(&box, {"confirm password, change refused", "password_change_refused"});
    named<QCheckBox>(confirm, "cbChangePassword")->click();
    named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
    named<QCheckBox>(confirm, "cbChangePassword")->setChecked(false);
    password.onNextClicked(nullptr);
    look.at(&box, {"confirm password, refused", "password_confirm"});
    if (look.pictures) {
        // The wait while the recorder restores its factory settings, counting down: Reset pressed
        // (its prompt left unanswered keeps the page in the reset, forms and buttons off), then the
        // recorder's answer. Modal runs end at once again afterwards, as the callers' logs end them.
        DialogRunner::setExecHook([](QDialog&) {});
        password.onResetClicked();
        DialogRunner::setExecHook([](QDialog& dialog) { dialog.reject(); });
        password.setCountdownInterval(1);
        password.onResetNVR(QStringLiteral("40"));
        const bool counting = waitUntil([&] { return password.timerCounter() <= 37; });
        password.setCountdownInterval(3600000);
        if (counting)
            look.at(&box, {"password, factory reset wait", "password_reset_wait"});
    }

    Setup_TimeZoneView zone;
    auto zoneClients = std::make_unique<FakeTimeZoneClients>();
    auto* zc = zoneClients.get();
    zone.setClients(std::move(zoneClients));
    enterWith(zone, nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&zone);
    look.at(&box, {"time zone, busy", nullptr});
    zc->date.timezone = QStringLiteral("12");
    zc->answerZoneList();
    zc->answerDate();
    look.at(&box, {"time zone", "timezone"});
    // The start of a city as the list writes it in this language: Berlin, in the row of UTC+1.
    const QString cities = zone.chooser()->displayed().value(14).section(QStringLiteral(") "), 1);
    typeText(named<QLineEdit>(zone.chooser(), "edTimeZone"), cities.split(QRegularExpression(QStringLiteral("[,，] *"))).value(1).left(3));
    look.at(&box, {"time zone, search", "timezone_search"});
    if (look.pictures) {
        named<QLineEdit>(zone.chooser(), "edTimeZone")->clear();
        QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("GMT"));
        auto* zones = named<QTableWidget>(zone.chooser(), "timeZoneListTableView");
        QApplication::processEvents();
        zones->verticalScrollBar()->setValue(zones->verticalScrollBar()->maximum() / 2);
        look.at(&box, {"time zone, list scrolled", "timezone_list_scrolled"});
        if (auto* fading = qobject_cast<fadingScrollerBase*>(zones->verticalScrollBar())) {
            fading->fadeOutTimer().stop();
            fading->setAlpha(0.5);
        }
        look.at(&box, {"time zone, list idle", "timezone_list_idle"});
    }
    box.takeContentView();
}

// The disk step: checking, the table with disks in different states, one not partitioned, and
// formatting.
inline void disksScene(ContentBox& box, const SceneLook& look)
{
    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_HddView page;
    auto owned = std::make_unique<FakeHddClients>();
    FakeHddClients* clients = owned.get();
    page.setClients(std::move(owned));
    enterWith(page, nullptr, testSession(device, QStringLiteral("admin"), QString()));
    box.setContentView(&page);
    look.at(&box, {"disks, checking", "hdd_checking"});

    clients->dataMatch = QStringLiteral("1");
    clients->answerDataMatch();
    THddInfo fresh = diskIn(0, QStringLiteral("sda"), QStringLiteral("6"));
    THddInfo ready = diskIn(1, QStringLiteral("sdb"), QStringLiteral("2"));
    ready.product = QStringLiteral("HVD-2000C-3F07");
    ready.partitionInfos[0].capacity = QStringLiteral("1907729");
    *clients->disks = {fresh, ready};
    clients->answerDisks();
    look.at(&box, {"disks, table", "hdd_table"});

    THddInfo bare = diskIn(0, QStringLiteral("sda"));
    bare.partitions = QStringLiteral("0");
    bare.partitionInfos.clear();
    *clients->disks = {bare, emptyBay(1)};
    clients->answerDisks();
    look.at(&box, {"disks, not partitioned", "hdd_table_unpartitioned"});

    page.toFormat();
    clients->answerProgress(HttpCmdFormatStatus, 1, QStringLiteral("50"));
    look.at(&box, {"disks, formatting", "hdd_formatting"});
    box.takeContentView();
}

// The cloud-service step: busy, each choice of the form, and errors of one and two lines.
inline void cloudServiceScene(ContentBox& box, const SceneLook& look)
{
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(0));
    TZarvoReply device = recorderAt(2, 0xA1);
    {
        Setup_MyzarvoView page;
        auto owned = std::make_unique<FakeMyzarvoClients>();
        FakeMyzarvoClients* clients = owned.get();
        page.setClients(std::move(owned));
        clients->info.access = QStringLiteral("1");
        clients->info.status = QStringLiteral("0");
        enterWith(page, nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
        box.setContentView(&page);
        look.at(&box, {"cloud, busy", "myzarvo_busy"});
        clients->answerInfo(); // no report: not offered
        page.toSkip();
        MyzarvoFormControls u(page.contentView());
        look.at(&box, {"cloud, sign in", "myzarvo_signin"});
        u.edMail->setText(QStringLiteral("ann@example.com"));
        page.onNextClicked();
        look.at(&box, {"cloud, sign in refused", "myzarvo_signin_error"});
        QTest::mouseClick(u.btCreateOne, Qt::LeftButton);
        look.at(&box, {"cloud, new account", "myzarvo_create"});
        u.edMail->setText(QStringLiteral("ann@example.com"));
        u.edPassword->setText(QStringLiteral("abc"));
        u.edRePassword->setText(QStringLiteral("abc"));
        page.onNextClicked();
        look.at(&box, {"cloud, new account refused", "myzarvo_create_error"});
        QTest::mouseClick(u.btPass, Qt::LeftButton);
        look.at(&box, {"cloud, skipped", "myzarvo_skip"});
        box.takeContentView();
    }
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
}

// The camera step: searching, the table with cameras (one selected, previews shown), and the
// empty discovery.
inline void camerasScene(ContentBox& box, const SceneLook& look)
{
    TZarvoReply device = recorderAt(2, 0xA1);
    Setup_SearchCamView page;
    auto owned = std::make_unique<FakeSearchCamClients>();
    auto* clients = owned.get();
    page.setClients(std::move(owned));
    enterWith(page, nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
    box.setContentView(&page);
    look.at(&box, {"cameras, busy", "cameras_busy"});
    clients->answerChannels();
    *clients->cameras = {cameraAt(1, QStringLiteral("admin"), true), cameraAt(2, QString(), false),
                         cameraAt(3, QStringLiteral("admin"), false)};
    clients->answerCameras();
    look.at(&box, {"cameras, list", "cameras_list"});
    box.takeContentView();
    box.setContentView(&page);
    clients->answerChannels();
    clients->answerCameras();
    look.at(&box, {"cameras, none", "cameras_none"});
    box.takeContentView();
}

// Chooses the language on the welcome page as a person does, in its menu, so that the page shows
// the chosen language's name as well as its texts.
inline void chooseLanguage(AppDelegate& shell, const QString& code)
{
    WelcomeView* welcome = shell.welcomeView();
    welcome->openLanguageMenu();
    welcome->languageTable()->setCurrentCell(int(WelcomeView::LangFile().indexOf(code)), 0);
    welcome->lanTableViewClicked();
    welcome->languageMenu()->hide();
}

// The terms page before and after its box is ticked, and the five installation steps, in the
// shell's window (awoken and shown); `at` is told each state's name once it is on screen.
inline void termsAndInstallationScenes(AppDelegate& shell, const std::function<void(const QString& name)>& at)
{
    shell.showEulaView();
    at(QStringLiteral("terms"));
    named<QCheckBox>(shell.eulaView(), "cbAccept")->setChecked(true);
    at(QStringLiteral("terms, accepted"));
    shell.showInstallView();
    for (int i = 0; i < 5; ++i) {
        at(QStringLiteral("installation step %1").arg(i));
        if (i < 4)
            shell.installView()->onNextClicked();
    }
}

// The summary page in the shell's window (awoken and shown), with every card and with the cloud
// card left out.
inline void summaryScene(AppDelegate& shell, const SceneLook& look)
{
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
    shell.summaryView()->setDevice(&testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
    look.at(shell.window(), {"summary", "summary_full"});
    shell.showSummaryView(summaryFromList(camerasOnly));
    shell.summaryView()->pageShown();
    look.at(shell.window(), {"summary, cameras only", "summary_cameras"});
}
