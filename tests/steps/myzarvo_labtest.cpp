// The cloud-service step against the simulated recorder and cloud portal: sign in, sign up and
// skip, checked on the simulator afterwards (account stored on the recorder, recorder added to the
// account on the portal), and the prompt for a recorder that is already registered.
#include "StepSession.h"
#include "MyzarvoTestSupport.h"

#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"
#include "TestCerts.h"
#include "device/CertificatePinStore.h"
#include "device/HttpSettings.h"
#include "device/UtilMethod.h"
#include "steps/SetupNavigation.h"
#include "steps/MyzarvoSettings.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The simulator is configured with this address, the page's device reply is filled from it, and
// recorderState() looks the recorder up by it, so all three have to stay the same value.
const QString kCloudRecorderMac = QStringLiteral("00:11:22:33:44:55");
// The blank and the "&" test the escaping of the request. In a form-encoded body a bare "&" ends
// the field, so the portal would read "nvr pw"; the sign-in test expects the whole text back as
// device_password.
const QString kAdminPassword = QStringLiteral("nvr pw&1");
// Given to the simulator as the recorder's number. A registration counts as done when the
// account's "devices" array on the portal holds exactly this value.
const QString kNumber = QStringLiteral("424242");

// Turns the way the page is left into one line of text: Next logs the account as accountString()
// writes it ("none:none" after skip), Back logs "back", and other exits log nothing. The result
// must hold an optional CloudAccount on Next, or std::get throws.
struct MyzarvoNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::Myzarvo);
        if (exit == StepExit::Next)
            log << accountString(std::get<std::optional<CloudAccount>>(result));
        else if (exit == StepExit::Back)
            log << QStringLiteral("back");
    }
    QStringList log;
};

// Fixture that joins the real page to the simulated recorder and portal. SetUp prepares
// certificates and settings, then a test calls startSim(), enters the page, fills the form and
// presses Next. What happened is read from two sides: nav.log and modal.runs for the page, the
// simulator's state for the recorder and portal. startSim() has to come before the page is
// entered, because it also fills the device reply that the session is made from.
class CloudLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pin store is one instance for the whole process, while each test makes its own
        // certificates, so whatever an earlier test left in it is dropped first.
        CertificatePinStore::instance().clear();
        // Kept as a member because the CA setting below and the portal's configuration in
        // startSim() both take files from it after SetUp has returned.
        certs = std::make_unique<TestCerts>(portalIp);
        ASSERT_TRUE(certs->isValid()) << qPrintable(certs->errorText());
        Settings::setOverride(kPortalExtraCaFile, certs->caFile());
        // The Internet is the lab's portal address: routed over the lab's default route.
        Settings::setOverride(kInternetReachabilityHost, portalIp);
        // The page talks to the network itself here.
        Setup_MyzarvoView::setClientsFactory({});
        // Like the clients factory above, this belongs to the class and not to one page, so the
        // empty value has to be set before the page is made and replaces what another test may
        // have left.
        Setup_MyzarvoView::setMonitorFactory({});
        // Shortened so that the tests don't wait the full pause. The value is shared by all pages
        // of the process, hence the 1000 ms put back in TearDown.
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(50));
        useTexts(QStringLiteral("EN"));
    }
    void TearDown() override
    {
        // The box shows the page but the fixture's unique_ptr owns it, so the page leaves the box
        // before it is destroyed. Both steps come before the overrides are cleared, so no page is
        // alive when the settings change back.
        box.takeContentView();
        page.reset();
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
        Settings::clearOverrides();
        CertificatePinStore::instance().clear();
    }

    // The argument becomes the recorder's "status" on the portal: "0" is a recorder not yet
    // registered, "1" one that is, which brings up the prompt. The ASSERT leaves just this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void startSim(const QString& registered = QStringLiteral("0"))
    {
        const QJsonObject recorder{{"mac", kCloudRecorderMac},
                                   {"ip", recorderIp},
                                   {"user", "admin"},
                                   {"password", kAdminPassword},
                                   {"portal", QJsonObject{{"access", "1"}, {"status", registered}, {"number", kNumber}}}};
        // The portal starts with one account, Ann's. The sign-in tests rely on her e-mail and
        // password; the sign-up test uses another address so that it creates a new one.
        const QJsonObject portal = simPortalConfig(portalIp, certs->portalCertFile(), certs->portalKeyFile(),
                                                   {"ann@example.com", "Secret9", "Ann", "Lee"});
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{recorder}}, {"portal", portal}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        // The page finds the recorder through this reply, so its address must be the one the
        // simulator was just given.
        UtilMethod::StringToIp(recorderIp, device.devIp());
        UtilMethod::StringToMac(kCloudRecorderMac, device.devMac());
    }

    // Enters the step as the navigator does and waits for the form to be offered.
    void enterAndWaitForTheForm()
    {
        page = std::make_unique<Setup_MyzarvoView>();
        box.resize(page->size());
        box.show();
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), kAdminPassword));
        box.setContentView(page.get());
        // A dialog is the second condition, so an unexpected prompt fails the test with the
        // dialog's name and not after a long wait. A test that expects a dialog on entry can't use
        // this helper.
        ASSERT_TRUE(waitUntil([&] { return form().edMail->isEnabled() && next()->isEnabled(); }, [&] { return !modal.runs.isEmpty(); }))
            << "the form was not offered; dialogs: " << modal.runs.join(u',').toStdString();
    }
    // Returns once the page was left or a dialog ran, so callers still have to check nav.log. A
    // refusal shown in the form's error line causes neither.
    void pressNextAndWait()
    {
        QTest::mouseClick(next(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); }));
    }
    MyzarvoFormControls form() { return MyzarvoFormControls(page->contentView()); }
    QPushButton* next() { return named<QPushButton>(page, "btNext"); }
    QJsonObject recorderState() { return sim->httpsState(kCloudRecorderMac); }
        QJsonArray portalLog() { return sim->command({"portal", "log"}).toArray(); }
    // An unknown e-mail gives an empty object, whose "devices" reads as an empty array, so a
    // comparison with the expected number fails without a separate check.
    QJsonObject accountOf(const QString& email)
    {
        for (const QJsonValue& a : sim->portalAccounts())
            if (a.toObject().value("email").toString() == email)
                return a.toObject();
        return {};
    }

    QString recorderIp = lab::deviceAddress(0, 0);
    QString portalIp = lab::deviceAddress(0, 5);
    std::unique_ptr<TestCerts> certs;
    std::unique_ptr<SimProcess> sim;
    ModalLog modal;
    MyzarvoNavigator nav;
    TZarvoReply device;
    ContentBox box;
    // Declared last, so it is destroyed first even without TearDown: the navigator, the device
    // reply and the box it was given are still there.
    std::unique_ptr<Setup_MyzarvoView> page;
};
} // namespace

TEST_F(CloudLab, SignInRegistersTheRecorderAndStoresTheAccountOnIt)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    ASSERT_NO_FATAL_FAILURE(enterAndWaitForTheForm());
    form().edMail->setText(QStringLiteral("ann@example.com"));
    form().edPassword->setText(QStringLiteral("Secret9"));
    ASSERT_NO_FATAL_FAILURE(pressNextAndWait());
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("ann@example.com:Secret9")}) << modal.runs.join(u',').toStdString();

    const QJsonObject nvr = recorderState();
    EXPECT_TRUE(nvr.value("registered").toBool());
    EXPECT_EQ(nvr.value("account").toObject(), (QJsonObject{{"email", "ann@example.com"}, {"password", "Secret9"}}));
    EXPECT_EQ(accountOf("ann@example.com").value("devices").toArray(), QJsonArray{kNumber});
    // What the portal saw: the wizard's version and English, the add with the sign-in cookie.
    const QJsonArray log = portalLog();
    // Exactly two requests, sign-in and then add. ASSERT stops the test here, since the entries
    // are read by index below.
    ASSERT_EQ(log.size(), 2);
    const QJsonObject signin = log.at(0).toObject();
    EXPECT_EQ(signin.value("target").toString(), QStringLiteral("/account/?signin"));
    EXPECT_EQ(signin.value("fields").toObject().value("wizard_version").toString(), QStringLiteral("V 2.04.02"));
    EXPECT_EQ(signin.value("fields").toObject().value("lang").toString(), QStringLiteral("en"));
    const QJsonObject add = log.at(1).toObject();
    EXPECT_EQ(add.value("target").toString(), QStringLiteral("/account/?add"));
    EXPECT_TRUE(add.value("cookie").toString().startsWith(QStringLiteral("myzarvo=")));
    EXPECT_EQ(add.value("fields").toObject().value("device_password").toString(), kAdminPassword);
}

TEST_F(CloudLab, SignUpCreatesTheAccountWithTheRecorder)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    ASSERT_NO_FATAL_FAILURE(enterAndWaitForTheForm());
    // The choice comes before the texts because changing it empties the fields, and the terms box
    // has to be ticked for Next to be enabled.
    QTest::mouseClick(form().btCreateOne, Qt::LeftButton);
    QTest::mouseClick(form().btCheck, Qt::LeftButton);
    // The "+" and the "&" in the first name test escaping: in a form-encoded body a bare "+" would
    // arrive as a blank and a bare "&" would cut the name to "Bo ".
    form().edMail->setText(QStringLiteral("bo+1@example.com"));
    form().edPassword->setText(QStringLiteral("abc123"));
    form().edRePassword->setText(QStringLiteral("abc123"));
    form().edFirstName->setText(QStringLiteral("Bo & Co"));
    form().edLastName->setText(QStringLiteral("Ng"));
    ASSERT_NO_FATAL_FAILURE(pressNextAndWait());
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("bo+1@example.com:abc123")}) << modal.runs.join(u',').toStdString();

    const QJsonObject account = accountOf("bo+1@example.com");
    EXPECT_EQ(account.value("first").toString(), QStringLiteral("Bo & Co"));
    EXPECT_EQ(account.value("devices").toArray(), QJsonArray{kNumber});
    EXPECT_EQ(recorderState().value("account").toObject().value("email").toString(), QStringLiteral("bo+1@example.com"));
    EXPECT_TRUE(recorderState().value("registered").toBool());
}

TEST_F(CloudLab, RefusedSignInShowsThePortalsLineAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    ASSERT_NO_FATAL_FAILURE(enterAndWaitForTheForm());
    form().edMail->setText(QStringLiteral("ann@example.com"));
    form().edPassword->setText(QStringLiteral("wrong"));
    // Clicked directly because a refusal neither leaves the page nor opens a dialog, the two
    // things pressNextAndWait() waits for; here they are the signs of a wrong outcome.
    QTest::mouseClick(next(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !form().lbErrorMsg->isHidden(); }, [&] { return !nav.log.isEmpty() || !modal.runs.isEmpty(); }));
    EXPECT_EQ(form().lbErrorMsg->text(), QStringLiteral("APP_Error error:Invalid e-mail or password"));
    EXPECT_TRUE(next()->isEnabled());
    EXPECT_TRUE(nav.log.isEmpty());
    EXPECT_FALSE(recorderState().value("registered").toBool());
    EXPECT_TRUE(recorderState().value("account").toObject().isEmpty());
}

TEST_F(CloudLab, SkipSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startSim());
    ASSERT_NO_FATAL_FAILURE(enterAndWaitForTheForm());
    QTest::mouseClick(form().btPass, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pressNextAndWait());
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("none:none")});
    EXPECT_TRUE(portalLog().isEmpty());
    EXPECT_FALSE(recorderState().value("registered").toBool());
    EXPECT_TRUE(recorderState().value("account").toObject().isEmpty());
}

TEST_F(CloudLab, ARegisteredRecorderGetsThePromptAndSkipEnablesTheForm)
{
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("1")));
    // Set before the step is entered, so the answer is ready when the prompt runs: it presses the
    // dialog's skip button.
    modal.play = [](QDialog& d) { named<QAbstractButton>(d, "btCancel")->click(); };
    page = std::make_unique<Setup_MyzarvoView>();
    box.resize(page->size());
    box.show();
    enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), kAdminPassword));
    box.setContentView(page.get());
    ASSERT_TRUE(waitUntil([&] { return !modal.runs.isEmpty(); }));
    EXPECT_EQ(modal.runs, QStringList{QStringLiteral("DiagCheckInternet")});
    EXPECT_TRUE(form().edMail->isEnabled());
    EXPECT_TRUE(next()->isEnabled());
    // The full list in order: the two reads made on entry and nothing after them, so skipping the
    // prompt sent the recorder no further request.
    EXPECT_EQ(sim->httpsTargets(kCloudRecorderMac), (QStringList{QStringLiteral("/config/myzarvoportal"), QStringLiteral("/config/myzarvoreginfo")}));
}
