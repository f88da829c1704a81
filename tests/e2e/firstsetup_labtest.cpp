// The whole wizard, in process, against simulated recorders on the lab network: the welcome page,
// the installation steps, the recorder search (a real discovery), the password step and the
// time-zone step, clicked and typed through as a user would. The simulator's state afterwards
// tells whether the recorder really changed.
//
// WIZARD_E2E_SHOTS=<folder> saves a picture of the main window at every page reached (and of the
// factory-reset prompt) as <scenario>-<nn>-<page>.png; WIZARD_E2E_LANGUAGE=<code> picks that
// language on the welcome page first.
#include "FirstSetupFixture.h"

namespace {

// ---- factory-fresh recorders, both generations ------------------------------------------------

struct FreshCase {
    const char* name;
    bool generation15;
    const char* newPassword;
};

void PrintTo(const FreshCase& c, std::ostream* os) { *os << c.name; }

class FirstSetupFresh : public FirstSetup, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(FirstSetupFresh, NewPasswordAndComputerZoneReachTheRecorder)
{
    const FreshCase& c = GetParam();
    const QString newPassword = QString::fromLatin1(c.newPassword);
    ASSERT_NO_FATAL_FAILURE(startSim(c.generation15, QString()));
    ASSERT_NO_FATAL_FAILURE(startWizard(c.name));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::SetNew));

    // A confirmation that differs is caught by the form; nothing goes to the recorder.
    Setup_PasswordView* password = shell->setupView()->passwordView();
    Setup_SetPasswordView* form = password->setPasswordView();
    auto* message = findNamed<QLabel>(form, "lbMessage");
    typeInto(findNamed<QLineEdit>(form, "edPassword"), newPassword);
    typeInto(findNamed<QLineEdit>(form, "edConfirmPassword"), newPassword + QStringLiteral("x"));
    click(findNamed<QPushButton>(password, "btNext"));
    EXPECT_TRUE(message->isVisible()) << "the differing confirmation is shown";
    EXPECT_FALSE(password->messageView()->isVisible()) << "nothing was sent";
    shot(QStringLiteral("password-mismatch"));
    EXPECT_EQ(simPassword(kTargetMac), QString());

    typeInto(findNamed<QLineEdit>(form, "edConfirmPassword"), newPassword);
    click(findNamed<QPushButton>(password, "btNext"));
    ASSERT_NO_FATAL_FAILURE(setZone(13, kComputerZoneNumber));
    EXPECT_EQ(simPassword(kTargetMac), newPassword) << "the recorder's password was changed";
    // The factory-login probe, then the change, each in the recorder's own generation.
    const QString proto = c.generation15 ? QStringLiteral("3") : QStringLiteral("1");
    EXPECT_EQ(targetRequests(), (QStringList{"a3/" + proto + "/0", "a4/" + proto + "/0"}));
    EXPECT_EQ(simZone(kTargetMac), kComputerZoneNumber) << "the recorder's zone was changed";
    ASSERT_NO_FATAL_FAILURE(expectDiskStep(newPassword));
    expectDecoyUnchanged();
    EXPECT_EQ(terminated, 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, FirstSetupFresh,
                         ::testing::Values(FreshCase{"fresh-gen1", false, "Harbour2026"},
                                           // Generation 1.5 derives its key from the new password:
                                           // its longest allowed length.
                                           FreshCase{"fresh-gen15", true, "Lighthouse19chars12"}),
                         [](const ::testing::TestParamInfo<FreshCase>& param) {
                             return param.param.generation15 ? std::string("Generation15") : std::string("Generation1");
                         });

// ---- a configured recorder: the existing password ----------------------------------------------

TEST_F(FirstSetup, ConfiguredRecorderConfirmsItsPasswordAndTakesAListedZone)
{
    const QString existing = QStringLiteral("Secret12");
    ASSERT_NO_FATAL_FAILURE(startSim(false, existing, QJsonObject{{"timezone", 8}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("configured"));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget(/*afterRegistrationStatus=*/true));
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::ConfirmExisting));

    Setup_PasswordView* password = shell->setupView()->passwordView();
    Setup_ConfirmPasswordView* form = password->confirmPasswordView();
    auto* warning = findNamed<QLabel>(form, "lbMessage1");
    auto* field = findNamed<QLineEdit>(form, "edPassword");
    EXPECT_FALSE(warning->isVisible());

    // A wrong password goes to the recorder, which refuses it: the form says so.
    typeInto(field, QStringLiteral("Wrong999"));
    click(findNamed<QPushButton>(password, "btNext"));
    ASSERT_TRUE(passwordStepIdle());
    ASSERT_TRUE(waitFor([&] { return warning->isVisible(); })) << "no warning for the refused password";
    EXPECT_EQ(step(), password);
    EXPECT_EQ(password->subStep(), Setup_PasswordView::SubStep::ConfirmExisting);
    EXPECT_TRUE(findNamed<QPushButton>(password, "btNext")->isEnabled());
    shot(QStringLiteral("password-refused"));
    EXPECT_EQ(simPassword(kTargetMac), existing);

    // The right one, sent with the Return key; typing clears the warning.
    typeInto(field, existing);
    EXPECT_FALSE(warning->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(setZone(8, 23));
    EXPECT_EQ(simPassword(kTargetMac), existing) << "confirming changes nothing";
    // Factory-login probe and wrong password refused, the right one accepted; nothing changed.
    EXPECT_EQ(targetRequests(), (QStringList{"a3/1/2", "a3/1/2", "a3/1/0"}));
    EXPECT_EQ(simZone(kTargetMac), 23) << "the zone picked from the list was set";
    ASSERT_NO_FATAL_FAILURE(expectDiskStep(existing));
    expectDecoyUnchanged();
}

// ---- a configured recorder: factory reset --------------------------------------------------------

TEST_F(FirstSetup, FactoryResetLeadsBackToTheSearch)
{
    const QString existing = QStringLiteral("Secret12");
    const int resetWait = 3;
    ASSERT_NO_FATAL_FAILURE(startSim(false, existing, QJsonObject{{"resetWait", resetWait}, {"timezone", 8}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("reset"));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::ConfirmExisting));

    // First prompt: no warning; a wrong login. Second prompt: the warning; the right login.
    QStringList warnings;
    auto answerPrompt = [this, &warnings](const QString& account, const QString& pass, const char* what) {
        return [this, account, pass, what, &warnings](QDialog& prompt) {
            auto* warning = findNamed<QLabel>(&prompt, "lbWarning");
            warnings << (warning ? warning->text() : QStringLiteral("<no warning label>"));
            shot(QString::fromLatin1(what), &prompt);
            typeInto(findNamed<QLineEdit>(&prompt, "edAccount"), account);
            typeInto(findNamed<QLineEdit>(&prompt, "edPassword"), pass);
            click(findNamed<QPushButton>(&prompt, "lbSave"));
        };
    };
    dialogs.answers.push_back(answerPrompt(QStringLiteral("admin"), QStringLiteral("Wrong999"), "reset-prompt"));
    dialogs.answers.push_back(answerPrompt(QStringLiteral("admin"), existing, "reset-prompt-again"));

    Setup_PasswordView* password = shell->setupView()->passwordView();
    click(findNamed<QPushButton>(password, "btReset"));
    ASSERT_TRUE(waitFor([&] { return dialogs.runs.size() >= 2; })) << "the prompt did not come back";
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).isEmpty()) << qPrintable(warnings.at(0));
    EXPECT_FALSE(warnings.at(1).isEmpty()) << "the second prompt says the login was refused";

    // The reset is under way: the countdown runs, then the search starts again.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return password->timerCounter() > 0 && password->timerCounter() < resetWait; },
                        [&] { return step() != password; }))
        << "no countdown";
    shot(QStringLiteral("reset-countdown"));
    EXPECT_EQ(httpsState(kTargetMac).value("resetCount").toInt(), 1);
    EXPECT_EQ(simPassword(kTargetMac), QString()) << "the recorder is back to its factory password";
    ASSERT_TRUE(waitFor([&] { return step() == shell->setupView()->searchNvrView(); }))
        << "the countdown did not end on the recorder search";
    // It did not end early (less a second: its one-second ticks may each come a little early).
    EXPECT_GE(clock.elapsed(), (resetWait - 1) * 1000) << "the countdown took the recorder's wait time";
    EXPECT_EQ(counter(), QStringLiteral("4/10"));
    shot(QStringLiteral("search-after-reset"));

    // The recorder is found again and now takes the set form.
    ASSERT_NO_FATAL_FAILURE(pickTarget());
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::SetNew));
    EXPECT_EQ(dialogs.runs.size(), 2) << qPrintable(dialogs.runs.join(u", "));
    // Factory-login probe, the prompt's wrong and right logins, and after the reset the factory
    // login accepted.
    EXPECT_EQ(targetRequests(), (QStringList{"a3/1/2", "a3/1/2", "a3/1/0", "a3/1/0"}));
    expectDecoyUnchanged();
}

// ---- a recorder reset with its own button -----------------------------------------------------

// The user goes back from the password step and resets the recorder with its button, which gives
// it a new certificate. The new search trusts the recorder afresh: it is listed, its registration
// status is read and its password step and time zone work over HTTPS without a network alert.
TEST_F(FirstSetup, ARecorderResetWithItsButtonIsTrustedAgainAfterANewSearch)
{
    const QString existing = QStringLiteral("Secret12");
    ASSERT_NO_FATAL_FAILURE(startSim(false, existing, QJsonObject{{"timezone", 8}}));
    ASSERT_NO_FATAL_FAILURE(startWizard("button-reset"));
    ASSERT_NO_FATAL_FAILURE(walkToSearch());
    ASSERT_NO_FATAL_FAILURE(pickTarget(/*afterRegistrationStatus=*/true)); // the certificate is pinned
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::ConfirmExisting));

    Setup_PasswordView* password = shell->setupView()->passwordView();
    click(findNamed<QPushButton>(password, "btBack"));
    ASSERT_TRUE(waitFor([&] { return step() == shell->setupView()->searchNvrView(); }));
    ASSERT_TRUE(sim->command({"https", "newcert", kTargetMac}).toObject().value("ok").toBool());

    ASSERT_NO_FATAL_FAILURE(pickTarget(/*afterRegistrationStatus=*/true));
    ASSERT_NO_FATAL_FAILURE(waitForPasswordForm(Setup_PasswordView::SubStep::ConfirmExisting));
    auto* field = findNamed<QLineEdit>(password->confirmPasswordView(), "edPassword");
    typeInto(field, existing);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(setZone(8, 23));
    EXPECT_EQ(simZone(kTargetMac), 23);
    EXPECT_TRUE(dialogs.runs.isEmpty()) << qPrintable(dialogs.runs.join(u", "));
}

// ---- the terms page --------------------------------------------------------------------------------

// No page leads to the terms page; the shell can show it, and its buttons lead on as the pages
// around it expect.
TEST_F(FirstSetup, TermsPageLeadsToWelcomeAndInstallation)
{
    ASSERT_NO_FATAL_FAILURE(startWizard("terms"));
    shell->showEulaView();
    ASSERT_EQ(page(), shell->eulaView());
    shot(QStringLiteral("terms"));
    click(findNamed<QPushButton>(shell->eulaView(), "btnBack"));
    EXPECT_EQ(page(), shell->welcomeView());
    shell->showEulaView();
    // Next waits for the accept box.
    QPushButton* next = findNamed<QPushButton>(shell->eulaView(), "btnNext");
    EXPECT_FALSE(next->isEnabled());
    tick(findNamed<QCheckBox>(shell->eulaView(), "cbAccept"));
    click(next);
    EXPECT_EQ(page(), shell->installView());
}

} // namespace
