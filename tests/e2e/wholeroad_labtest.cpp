// The whole road in one go: a factory-fresh recorder with an unformatted disk, cameras beside it
// and a cloud portal on the lab network. The wizard is clicked through from the welcome page to
// the summary's Finish; afterwards the simulator tells what really reached the recorder, the
// cameras and the portal, and the temporary home folder holds the desktop shortcuts.
#include "StepSession.h"
#include "FirstSetupFixture.h"

#include "SimCameras.h"
#include "TestCerts.h"
#include "controls/tables/ItemCellView.h"
#include "device/CertificatePinStore.h"
#include "device/FinishingShortcuts.h"
#include "device/HttpSettings.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagVerifyPassword.h"
#include "platform/PropertyList.h"
#include "platform/Resources.h"
#include "steps/MyzarvoSettings.h"
#include "steps/SearchCamSettings.h"
#include "steps/Setup_HddInformationView.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"
#include "steps/Setup_SearchCamView.h"
#include "steps/Setup_SelectCamView.h"
#include "shell/SummaryView.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// The simulated recorder starts out with this number. It must come back in the account's device
// list on the portal, in the shortcut's bundle name and in the name and content of the property
// list, so changing it here moves all of those together.
const QString kPortalNumber = QStringLiteral("424242");
const QString kAccountMail = QStringLiteral("ann@example.com");
const QString kAccountPassword = QStringLiteral("Secret9");
// The recorder and the two cameras that get ticked have three different passwords, so one that
// ends up on the wrong device fails a comparison instead of matching by chance.
const QString kRecorderPassword = QStringLiteral("Harbour2026");
const QString kFreshCameraPassword = QStringLiteral("n3w#Pass");
const QString kOldCameraPassword = QStringLiteral("s3cret");

// One entry of the simulated recorder's "disks" array. After the format the test expects status 2
// in place of 6, and "ext4" in place of the empty fileSystem.
QJsonObject disk(const char* name)
{
    // Status 6: a disk that was never formatted.
    return {{"deviceName", name}, {"model", "HVD-1000A"}, {"product", "HVD-1000A-7K01"}, {"type", "SATA"},
            {"capacityMB", 953869}, {"usedMB", 0}, {"status", 6}, {"partitions", 1}, {"plug", 1}, {"ready", 1},
            {"fileSystem", ""}};
}

// Much of what this fixture sets is process-wide: environment variables, the resource folder, the
// trust marker, the pinned certificates and the request delay. It therefore has to be set before
// the wizard starts, and a new global setting here usually needs its counterpart in TearDown.
class WholeRoad : public FirstSetup {
protected:
    void SetUp() override
    {
        FirstSetup::SetUp();
        // The home folder and resources of this test alone, before the wizard starts.
        ASSERT_TRUE(home.isValid() && resources.isValid());
        // Kept because HOME soon names a folder that is deleted with the fixture; TearDown puts
        // this value back.
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // The XDG folders are the defaults under that home; desktop entries are not marked.
        qunsetenv("XDG_CONFIG_HOME");
        // With this variable gone, the data folder falls back to .local/share under HOME, where
        // the test later opens the portal's property list. A value inherited from the session
        // would send the file outside the temporary home.
        qunsetenv("XDG_DATA_HOME");
        FinishingShortcuts::setTrustMarker([](const QString&) {});
        // A new temporary home is empty, and the test looks for the shortcut under Desktop.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Desktop")));
        // The wizard's own resources, but a small launcher bundle of the test's own for the
        // shortcuts, whether or not the real one was built.
        const QDir real(Resources::dir());
        const QStringList entries = real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // A wrong resource folder would give an empty or foreign list, and the loop would then
        // link nothing useful without complaint. This stops the test at the cause and prints the
        // path.
        ASSERT_TRUE(entries.contains(QStringLiteral("images"))) << qPrintable(real.path());
        for (const QString& entry : entries) {
            // If the real bundle were linked as well, the mkpath and the launcher written below
            // would go through the link and change the real resources.
            if (entry != QLatin1String("HVQ480L.app")) {
                ASSERT_TRUE(QFile::link(real.filePath(entry), resources.filePath(entry))) << qPrintable(entry);
            }
        }
        const QString macos = resources.filePath(QStringLiteral("HVQ480L.app/Contents/MacOS"));
        ASSERT_TRUE(QDir().mkpath(macos));
        QFile launcher(macos + QStringLiteral("/HVQ480L"));
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\n");
        launcher.close();
        // A file created by QFile has no execute permission, and the test later waits for the
        // shortcut's launcher to be executable, so the owner's bit is added to the permissions it
        // already has.
        launcher.setPermissions(launcher.permissions() | QFileDevice::ExeOwner);
        // Switched only now: the links above are built from what Resources::dir() returned before,
        // and an earlier switch would have made the temporary folder its own source.
        Resources::setDir(resources.path());

        // The store is a single instance for the whole process. It is emptied here and again in
        // TearDown, so no pin passes from one test to another.
        CertificatePinStore::instance().clear();
        // The index is the camera's role throughout the test: 0 is the fresh one, 1 the one that
        // has a password, 2 the one left out.
        cameraIps = {lab::deviceAddress(0, 4), lab::deviceAddress(0, 5), lab::deviceAddress(0, 6)};
        portalIp = lab::deviceAddress(0, 7);
        // Needs portalIp, so the address is chosen first; the CA file set as an override below
        // comes from this object.
        certs = std::make_unique<TestCerts>(portalIp);
        ASSERT_TRUE(certs->isValid()) << qPrintable(certs->errorText());
        Settings::setOverride(kPortalExtraCaFile, certs->caFile());
        // The Internet is the lab: the portal's address, a camera's web page.
        Settings::setOverride(kInternetReachabilityHost, portalIp);
        Settings::setOverride(kInternetCheckHost, cameraIps.at(0));
        // The delay is static, so it applies to the view the wizard creates later. TearDown sets
        // it to 1000 ms again.
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(50));
    }

    void TearDown() override
    {
        // The base goes first, while HOME and the resource folder still point at the temporary
        // folders; those are removed only when the fixture itself is destroyed.
        FirstSetup::TearDown();
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
        Resources::setDir({});
        FinishingShortcuts::setTrustMarker({});
        qputenv("HOME", oldHome);
        CertificatePinStore::instance().clear();
    }

    // Asks for the state on every call and keeps nothing, which is what lets a waitFor condition
    // see a change on the recorder.
    QJsonObject targetHttps() { return httpsState(kTargetMac); }
    QStringList targetTargets(const QString& prefix) { return sim->httpsTargets(kTargetMac, prefix); }
    QString desktop(const QString& name) const { return home.filePath(QStringLiteral("Desktop/") + name); }
    QString stateDump() { return QString::fromUtf8(QJsonDocument(sim->state()).toJson()); }

    // QTemporaryDir deletes its folder and everything in it on destruction, after TearDown has
    // run.
    QTemporaryDir home;
    QTemporaryDir resources;
    QByteArray oldHome;
    QStringList cameraIps;
    QString portalIp;
    // A pointer because the portal's address is known only in SetUp. The simulator is given the
    // certificate and key as file paths, so the object stays alive for the whole test.
    std::unique_ptr<TestCerts> certs;
};

// Each stage starts from the page the previous one left, so whatever a later stage needs is
// checked with ASSERT. The helpers are wrapped in ASSERT_NO_FATAL_FAILURE because a fatal failure
// inside a helper returns only from that helper, and the test would otherwise carry on.
TEST_F(WholeRoad, FreshRecorderFromWelcomeToFinish)
{
    // The empty object is a second disk entry with nothing in it. It still counts as a table row
    // and in the state, while the single format request expected later is for storage 0 alone.
    const QJsonObject target{{"disks", QJsonArray{disk("sda"), QJsonObject{}}},
                             {"httpsOptions", QJsonObject{{"formatstep", "100"}}}, // one poll per disk
                             {"dataMatch", "1"},
                             {"portal", QJsonObject{{"access", "1"}, {"status", "0"}, {"number", kPortalNumber}}}};
    // These are the same credentials the test types into the sign-in form, so the portal can
    // accept them.
    const QJsonObject portal = simPortalConfig(portalIp, certs->portalCertFile(), certs->portalKeyFile(),
                                               {kAccountMail, kAccountPassword, "Ann", "Lee"});
    // All three must appear in the table. Ticking the first, whose password is empty, has to open
    // DiagNewPassword; ticking the second has to open DiagVerifyPassword; the third is never
    // ticked.
    const QJsonArray cameras{simCamera(cameraIps[0], 1, "WEB-NEW", "1", "", "admin", ""),    // factory-fresh
                             simCamera(cameraIps[1], 2, "WEB-OLD", "1", kOldCameraPassword, "", ""), // has one
                             simCamera(cameraIps[2], 3, "LANDAP-CAM", "0", "pa55", "admin", "pa55")}; // left out
    ASSERT_NO_FATAL_FAILURE(startSim(false, QString(), target, QJsonObject{{"cameras", cameras}, {"portal", portal}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("wholeroad"));

    // ---- welcome, installation, search, password, time zone ----
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::SetNew));
    Setup_PasswordView* password = shell->setupView()->passwordView();
    typeInto(findNamed<QLineEdit>(password->setPasswordView(), "edPassword"), kRecorderPassword);
    typeInto(findNamed<QLineEdit>(password->setPasswordView(), "edConfirmPassword"), kRecorderPassword);
    click(findNamed<QPushButton>(password, "btNext"));
    ASSERT_NO_FATAL_FAILURE(setZone(13, kComputerZoneNumber));
    EXPECT_EQ(simPassword(kTargetMac), kRecorderPassword);
    EXPECT_EQ(simZone(kTargetMac), kComputerZoneNumber);
    ASSERT_NO_FATAL_FAILURE(expectDiskStep(kRecorderPassword));

    // ---- disks: the unformatted disk is ticked; Next asks, then formats ----
    Setup_HddView* disks = shell->setupView()->hddView();
    // Two rows means that the empty entry is listed too. Next is part of the condition because a
    // disabled button ignores a click.
    ASSERT_TRUE(waitFor([&] {
        return disks->informationView()->tableView()->rowCount() == 2 && findNamed<QPushButton>(disks, "btNext")->isEnabled();
    })) << "the disks were not listed";
    shot(QStringLiteral("disks-listed"));
    // The answer is queued before Next is clicked, since nothing after that click deals with the
    // prompt.
    dialogs.answers.push_back([this](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("DiagHddFormat"));
        shot(QStringLiteral("disks-format-prompt"), &d);
        click(findNamed<QPushButton>(&d, "btOK"));
    });
    click(findNamed<QPushButton>(disks, "btNext"));
    // The step() test in front matters: two null pointers would compare equal and end the wait
    // before any page is there.
    ASSERT_TRUE(waitFor([&] { return step() && step() == shell->setupView()->searchCamView(); }))
        << "the disk step did not lead on; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    // Comparing the whole list also catches a second prompt or an error window that was opened on
    // the way.
    EXPECT_EQ(dialogs.runs, QStringList{QStringLiteral("DiagHddFormat")});
    // An exact list again: a repeated request, or one for the second entry, would fail here.
    EXPECT_EQ(targetTargets("/config/storageformat?"),
              QStringList{QStringLiteral("/config/storageformat?storageid=0&partition=0&fs=2")});
    {
        const QJsonArray simDisks = targetHttps().value("disks").toArray();
        // Fatal because the lines below index into the array, which is not allowed past its end.
        ASSERT_EQ(simDisks.size(), 2) << qPrintable(stateDump());
        EXPECT_EQ(simDisks[0].toObject().value("status").toInt(), 2) << "the disk was formatted";
        EXPECT_EQ(simDisks[0].toObject().value("fileSystem").toString(), QStringLiteral("ext4"));
    }
    EXPECT_EQ(counter(), QStringLiteral("8/10"));
    Setup_SearchCamView* cams = shell->setupView()->searchCamView();

    // ---- cameras: a new password for the fresh one, the old one's password checked ----
    Setup_SelectCamView* table = cams->selectCamView();
    auto* rows = findNamed<QTableWidget>(table, "tableView");
    auto* camNext = findNamed<QPushButton>(cams, "btNext");
    ASSERT_TRUE(waitFor([&] { return camNext->isEnabled() && rows->rowCount() == 3; },
                        [&] { return cams->noDeviceLabel()->isVisible(); }))
        << "the cameras were not listed; rows: " << rows->rowCount();
    auto model = [&](int row) { return table->cellAt(row, 2)->textField()->text(); };
    // Rows are found by model name, so the test does not depend on the order in which the cameras
    // are listed. -1 stands for not found and is stopped by the ASSERT_GE lines before it can be
    // used as a row.
    int freshRow = -1, oldRow = -1;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (model(r) == QLatin1String("WEB-NEW"))
            freshRow = r;
        else if (model(r) == QLatin1String("WEB-OLD"))
            oldRow = r;
    }
    ASSERT_GE(freshRow, 0);
    ASSERT_GE(oldRow, 0);
    shot(QStringLiteral("cameras"));
    // Scrolling comes first because the rectangle of a row out of view lies outside the viewport,
    // and the click would miss it. visualRect gives viewport coordinates, so the viewport receives
    // the click and not the table.
    auto tickRow = [&](int row) {
        rows->scrollToItem(rows->item(row, 0));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(row, 0)).center());
    };

    tickRow(freshRow);
    // This window does not block: tickRow returns while it is open, and the test fills it in
    // directly. QPointer becomes null if the window is deleted. The cast below fails both for no
    // window and for one of the other kind.
    QPointer<CameraPasswordDialog> fresh = table->passwordDialog();
    ASSERT_TRUE(qobject_cast<DiagNewPassword*>(fresh)) << "no new-password window for the fresh camera";
    ASSERT_TRUE(waitFor([&] { return fresh->isVisible(); }));
    shot(QStringLiteral("camera-new-password"), fresh->window());
    typeInto(findNamed<QLineEdit>(fresh.data(), "edNewPwd"), kFreshCameraPassword);
    typeInto(findNamed<QLineEdit>(fresh.data(), "edRePwd"), kFreshCameraPassword);
    click(findNamed<QPushButton>(fresh.data(), "btSave"));
    // The first window must be gone before the next row is ticked, so that passwordDialog() then
    // gives the second camera's window.
    ASSERT_TRUE(waitFor([&] { return table->isOpenDiag() == 0; })) << "the new password was not taken";

    tickRow(oldRow);
    QPointer<CameraPasswordDialog> existing = table->passwordDialog();
    ASSERT_TRUE(qobject_cast<DiagVerifyPassword*>(existing)) << "no password window for the camera that has one";
    ASSERT_TRUE(waitFor([&] { return existing->isVisible(); }));
    typeInto(findNamed<QLineEdit>(existing.data(), "edPwd"), kOldCameraPassword);
    click(findNamed<QPushButton>(existing.data(), "btSave"));
    // A closed window alone could also mean a refused password; the count of 2 shows that this
    // camera was accepted and the first is still selected.
    ASSERT_TRUE(waitFor([&] { return table->isOpenDiag() == 0 && table->selectCamera() == 2; }))
        << "selected: " << table->selectCamera() << "; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    shot(QStringLiteral("cameras-selected"));

    click(camNext);
    ASSERT_TRUE(waitFor([&] { return step() && step() == shell->setupView()->myzarvoView(); }))
        << "the camera step did not lead on; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    {
        const QJsonArray channels = targetHttps().value("channels").toArray();
        ASSERT_EQ(channels.size(), 9) << qPrintable(stateDump());
        const struct {
            QString ip;
            QString password;
        } used[] = {{cameraIps[0], kFreshCameraPassword}, {cameraIps[1], kOldCameraPassword}};
        // Each used channel becomes one text of address, account and password, for example one
        // ending in " admin s3cret". A single comparison then covers the number of cameras, their
        // order and their logins; unused channels are skipped.
        QStringList held;
        for (const QJsonValue& v : channels) {
            const QJsonObject ch = v.toObject();
            if (ch.value("used").toBool())
                held << ch.value("ip").toString() + QLatin1Char(' ') + ch.value("account").toString() + QLatin1Char(' ')
                            + ch.value("password").toString();
        }
        EXPECT_EQ(held, (QStringList{used[0].ip + " admin " + used[0].password, used[1].ip + " admin " + used[1].password}))
            << "the recorder's channels hold the two selected cameras, and only them";
        for (const QJsonValue& v : sim->state().value("cameras").toArray())
            if (v.toObject().value("ip").toString() == cameraIps[0]) {
                // The recorder's channel could hold the new password without the camera ever
                // having taken it, so the camera's own state is read as well.
                EXPECT_EQ(v.toObject().value("password").toString(), kFreshCameraPassword) << "the camera took its password";
            }
    }
    EXPECT_EQ(counter(), QStringLiteral("9/10"));
    Setup_MyzarvoView* cloud = shell->setupView()->myzarvoView();

    // ---- cloud: sign in with the portal account ----
    Setup_MyzarvoContentView* form = cloud->contentView();
    auto* mail = findNamed<QLineEdit>(form, "edMail");
    auto* cloudNext = findNamed<QPushButton>(cloud, "btNext");
    ASSERT_TRUE(waitFor([&] { return mail->isEnabled() && mail->isVisible() && cloudNext->isEnabled(); }))
        << "the sign-in form was not offered; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    // The test never clicks this choice, so it has to be the one preselected for the sign-in
    // fields used below.
    EXPECT_TRUE(findNamed<QRadioButton>(form, "btAlreadyHave")->isChecked());
    typeInto(mail, kAccountMail);
    typeInto(findNamed<QLineEdit>(form, "edPassword"), kAccountPassword);
    shot(QStringLiteral("cloud"));
    click(cloudNext);
    // The summary is a page of the shell and not a step of the setup view, hence page() here where
    // the earlier waits used step().
    ASSERT_TRUE(waitFor([&] { return page() == shell->summaryView(); }))
        << "the cloud step did not lead on; error: " << qPrintable(findNamed<QLabel>(form, "lbErrorMsg")->text())
        << "; dialogs: " << qPrintable(dialogs.runs.join(u", "));
    {
        const QJsonObject nvr = targetHttps();
        EXPECT_TRUE(nvr.value("registered").toBool()) << "the recorder was added to the account";
        EXPECT_EQ(nvr.value("account").toObject(),
                  (QJsonObject{{"email", kAccountMail}, {"password", kAccountPassword}}))
            << "the account is stored on the recorder";
        // Stays empty if the portal has no account with this mail, and the comparison below then
        // fails too.
        QJsonArray devices;
        for (const QJsonValue& a : sim->portalAccounts())
            if (a.toObject().value("email").toString() == kAccountMail)
                devices = a.toObject().value("devices").toArray();
        EXPECT_EQ(devices, QJsonArray{kPortalNumber}) << "the portal lists the recorder under the account";
    }

    // ---- summary: shortcuts, recording, Finish ----
    SummaryView* summary = shell->summaryView();
    // What the steps handed over: the recorder's password, the account, the cameras by channel.
    EXPECT_EQ(summaryList(summary->summaryInfo()), (QStringList{kRecorderPassword, kAccountMail, kAccountPassword, "WEB-NEW", "WEB-OLD",
                                                   "none", "none", "none", "none", "none", "none", "none"}));
    // Only labels that are visible count. The filter calls below match parts of a text, so a name
    // inside a longer line is found as well.
    QStringList shown;
    for (const QLabel* label : summary->findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    for (const QString& text : {kAccountMail, QStringLiteral("WEB-NEW"), QStringLiteral("WEB-OLD")})
        EXPECT_TRUE(shown.filter(text).size() > 0) << qPrintable(text) << " is not on the summary: " << qPrintable(shown.join(u'|'));
    EXPECT_TRUE(shown.filter(QStringLiteral("LANDAP-CAM")).isEmpty()) << "the camera left out is not on the summary";
    // No click of the test starts the recording, so the state is polled until the recorder reports
    // it.
    ASSERT_TRUE(waitFor([&] { return targetHttps().value("recording").toBool(); })) << "the recorder does not record";
    // The access value is read only after the summary has settled the portal question; before that
    // it need not be final.
    ASSERT_TRUE(waitFor([&] { return summary->portalDecided(); }));
    EXPECT_EQ(summary->myZarvoAccess(), 1);
    // The bundle carries the portal number, HVQ-540L(424242).app, while the launcher inside keeps
    // the name HVQ480L that SetUp gave it.
    const QString shortcut = desktop(QStringLiteral("HVQ-540L(%1).app/Contents/MacOS/HVQ480L").arg(kPortalNumber));
    // A new QFileInfo is made on each try, because an existing one may answer from its cache and
    // miss the file appearing.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(shortcut).isExecutable(); })) << qPrintable(shortcut);
    const std::optional<PropertyList> portalInfo = PropertyList::fromFile(
        home.filePath(QStringLiteral(".local/share/SetupWizard 540/myzarvoInfo(%1).plist").arg(kPortalNumber)));
    // Fatal because the optional is dereferenced right after. The file is read once without
    // waiting, so it has to be complete by the time the shortcut is executable.
    ASSERT_TRUE(portalInfo);
    EXPECT_EQ(portalInfo->value("deviceNumber")->toString(), kPortalNumber);
    EXPECT_EQ(portalInfo->value("server")->toString(), portalIp) << "the portal the recorder names";
    EXPECT_EQ(counter(), QStringLiteral("10/10"));
    shot(QStringLiteral("summary"));
    // Zero before the click and one after it show that Finish itself ends the wizard, exactly once
    // and before the click returns.
    EXPECT_EQ(terminated, 0);
    click(findNamed<QPushButton>(summary, "btFinish"));
    EXPECT_EQ(terminated, 1) << "Finish ends the wizard";

    // Nothing else changed on the way: the recorder's password and zone, the camera left out,
    // the recorder beside it.
    EXPECT_EQ(simPassword(kTargetMac), kRecorderPassword);
    EXPECT_EQ(simZone(kTargetMac), kComputerZoneNumber);
    for (const QJsonValue& v : sim->state().value("cameras").toArray()) {
        const QJsonObject cam = v.toObject();
        // The fresh camera falls into neither branch: its password was meant to change and was
        // checked after the camera step.
        if (cam.value("ip").toString() == cameraIps[1]) {
            EXPECT_EQ(cam.value("password").toString(), kOldCameraPassword);
        } else if (cam.value("ip").toString() == cameraIps[2]) {
            EXPECT_EQ(cam.value("password").toString(), QStringLiteral("pa55"));
        }
    }
    expectDecoyUnchanged();
}

} // namespace
