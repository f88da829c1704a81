/*
 * Drives the password step of the setup wizard through a fake client that logs each request as a
 * line of text. Showing the page sends a login probe with an empty password, and the reply a test
 * reports picks the form: success leads to setting a new password, a rejection to confirming the
 * existing one. Tests then fill in the fields, press Next or Reset, report further replies and
 * compare the request log, the exits taken and the state of the widgets. The last tests check the
 * two forms alone and the numbers their texts state in every language.
 */
#include "StepSession.h"
#include "StepTestSupport.h"
#include "Waits.h"

#include "lang/HMLocalization.h"
#include "controls/furniture/ContentBox.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SetPasswordView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Stands in for the wizard and turns each exit of the page into a word in log, with the password
// appended where the exit hands one on. A test can thus compare the exit and its payload in one
// string, such as "next Secret42".
struct PasswordNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::Password);
        switch (exit) {
        case StepExit::Next: log << QStringLiteral("next ") + std::get<AdminPassword>(result).value; break;
        case StepExit::GotoSearchCam: log << QStringLiteral("cam ") + std::get<AdminPassword>(result).value; break;
        case StepExit::Back: log << QStringLiteral("back"); break;
        case StepExit::GotoSearchNvr: log << QStringLiteral("welcome"); break;
        default: log << QStringLiteral("unexpected exit"); break;
        }
    }
    QStringList log;
};

// A page already shown and waiting for the answer to its probe, so a test usually begins with
// report(). Members are destroyed in reverse order, page before box, which is why the destructor
// first takes the page out of the box.
struct PasswordPage {
    // The low byte picks the recorder generation: in these tests 1 leads to requests logged as
    // "g1" and 3 to "g15".
    explicit PasswordPage(int protoLowByte = 1)
        : device(recorderAt(2, 0xA1, protoLowByte))
    {
        useTexts(QStringLiteral("EN"));
        auto owned = std::make_unique<FakePasswordClients>();
        // The page takes ownership two lines below; this plain pointer stays for reading the log
        // and is usable as long as the page keeps the clients.
        clients = owned.get();
        // Has to happen before the page is shown, since showing it already sends a request.
        page.setClients(std::move(owned));
        enterWith(page, &nav, testSession(device, QStringLiteral("admin"), QString()));
        // Lets the reset countdown run out quickly enough for a test to wait for it.
        page.setCountdownInterval(1);
        box.resize(page.size());
        box.setContentView(&page); // shown: the factory-login probe goes out
    }
    ~PasswordPage()
    {
        box.takeContentView();
    }
    // Calls the page's reply handler directly, so whatever the page does in response has happened
    // when this returns. The error matters together with NoReply: the default timeout is retried,
    // a send failure is not.
    void report(LandapResult result, const SocketError& error = kTimeout) { page.onLandapConfigEnd(nullptr, 0, result, error); }
    QString lastSent() const { return clients->log.isEmpty() ? QString() : clients->log.last(); }
    QWidget* setForm() const { return page.setPasswordView(); }
    QWidget* confirmForm() const { return page.confirmPasswordView(); }
    void typeNew(const QString& password, const QString& confirm)
    {
        // setText does not emit textEdited, so this fills the fields without counting as typing by
        // the user.
        named<QLineEdit>(setForm(), "edPassword")->setText(password);
        named<QLineEdit>(setForm(), "edConfirmPassword")->setText(confirm);
    }

    ModalLog modal;
    PasswordNavigator nav;
    TZarvoReply device;
    ContentBox box;
    Setup_PasswordView page;
    FakePasswordClients* clients = nullptr;
};
} // namespace

TEST(PasswordView, FactoryFreshRecorderGetsANewPassword)
{
    for (int proto : {1, 3}) {
        PasswordPage p(proto);
        const QString gen = proto == 3 ? QStringLiteral("g15") : QStringLiteral("g1");
        // The line ends in a blank because the password after the user name is empty.
        EXPECT_EQ(p.clients->log, QStringList{gen + QStringLiteral(" verify admin ")});
        // Until the probe is answered the page cannot know which form applies, so neither Next nor
        // the fields accept input.
        EXPECT_FALSE(named<QPushButton>(p.page, "btNext")->isEnabled());
        EXPECT_FALSE(named<QLineEdit>(p.setForm(), "edPassword")->isEnabled());
        p.report(LandapResult::Success);
        // The empty password was accepted, so the recorder has none yet. There is nothing to reset
        // either, hence the hidden button.
        EXPECT_EQ(p.page.subStep(), Setup_PasswordView::SubStep::SetNew);
        EXPECT_TRUE(named<QPushButton>(p.page, "btReset")->isHidden());
        EXPECT_TRUE(named<QPushButton>(p.page, "btNext")->isEnabled());
        EXPECT_EQ(named<QLineEdit>(p.setForm(), "edPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(named<QLineEdit>(p.setForm(), "edConfirmPassword")->echoMode(), QLineEdit::Password);

        // Local rules first: nothing is sent for a short password.
        p.typeNew(QStringLiteral("abc"), QStringLiteral("abc"));
        QTest::mouseClick(named<QPushButton>(p.page, "btNext"), Qt::LeftButton);
        // The one entry is the probe. Other tests use the same count to show that nothing further
        // was sent.
        EXPECT_EQ(p.clients->log.size(), 1);
        // isHidden tells whether the label itself was hidden. isVisible would also be false
        // whenever a parent is not on screen, which says nothing about the form.
        EXPECT_FALSE(named<QLabel>(p.setForm(), "lbMessage")->isHidden());

        p.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
        QTest::keyClick(named<QLineEdit>(p.setForm(), "edConfirmPassword"), Qt::Key_Return); // Return acts as Next
        // Two blanks after the first "admin": the old password between them is empty, as the probe
        // has just proved.
        EXPECT_EQ(p.lastSent(), gen + QStringLiteral(" change admin  admin Secret42"));
        p.report(LandapResult::Success);
        EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});
        EXPECT_EQ(p.page.userName(), QStringLiteral("admin")); // the password went with "next"
    }
}

TEST(PasswordView, TooLongForGeneration15IsRefusedBeforeSending)
{
    PasswordPage p(3);
    p.report(LandapResult::Success);
    const QString twenty(20, u'a'); // passes the form's rules, not the 1.5 key
    p.typeNew(twenty, twenty);
    p.page.onNextClicked(nullptr);
    // Twenty letters lie within the form's 6 to 31 but over the 19 bytes of generation 1.5, so the
    // refusal comes from the second check, before any request.
    EXPECT_EQ(p.clients->log.size(), 1);
    EXPECT_FALSE(named<QLabel>(p.setForm(), "lbMessage")->isHidden());
    // With the texts loaded by useTexts a label shows the text key itself, which makes it possible
    // to tell which message was chosen.
    EXPECT_TRUE(named<QLabel>(p.setForm(), "lbMessage")->text().contains(QLatin1String("SetupSetPwd Msg5")));
}

TEST(PasswordView, SetPathLostReplyVerifiesTheNewPassword)
{
    PasswordPage p;
    p.report(LandapResult::Success);
    p.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
    p.page.onNextClicked(nullptr);
    // Without a reply it is unknown whether the change took effect. Logging in with the new
    // password settles it, and a success there counts as a successful change.
    p.report(LandapResult::NoReply);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin Secret42"));
    p.report(LandapResult::Success);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});

    PasswordPage refused;
    refused.report(LandapResult::Success);
    refused.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
    refused.page.onNextClicked(nullptr);
    // A clear rejection leaves no such doubt: the page stays and shows the message in the form.
    refused.report(LandapResult::Rejected);
    EXPECT_TRUE(refused.nav.log.isEmpty());
    EXPECT_TRUE(named<QLabel>(refused.setForm(), "lbMessage")->text().contains(QLatin1String("SetupPwd Msg")));
}

TEST(PasswordView, ConfiguredRecorderConfirmsTheExistingPassword)
{
    PasswordPage p;
    // The empty password was refused, so the recorder already has one and the user has to enter
    // it.
    p.report(LandapResult::Rejected);
    EXPECT_EQ(p.page.subStep(), Setup_PasswordView::SubStep::ConfirmExisting);
    EXPECT_FALSE(named<QPushButton>(p.page, "btReset")->isHidden());
    EXPECT_EQ(named<ContentBox>(p.page, "boxContent")->contentView(), p.page.confirmPasswordView());

    named<QLineEdit>(p.confirmForm(), "edPassword")->setText(QStringLiteral("wrong1"));
    p.page.onNextClicked(nullptr);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin wrong1"));
    // The same result as for the probe, but now it answers a password the user typed, so it is
    // shown as an error instead of switching forms.
    p.report(LandapResult::Rejected);
    EXPECT_FALSE(named<QLabel>(p.confirmForm(), "lbMessage1")->isHidden());
    EXPECT_FALSE(named<QLabel>(p.confirmForm(), "btnAlert")->isHidden());
    EXPECT_TRUE(p.nav.log.isEmpty());

    // A refused attempt does not end the step: the next password is sent from the same form
    // without a new probe.
    named<QLineEdit>(p.confirmForm(), "edPassword")->setText(QStringLiteral("Secret42"));
    p.page.onNextClicked(nullptr);
    p.report(LandapResult::Success);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});
}

TEST(PasswordView, UnansweredProbeIsTriedThreeTimesThenAlerts)
{
    PasswordPage p;
    p.report(LandapResult::NoReply);
    p.report(LandapResult::NoReply);
    // The first request and two repeats. The third missing reply then brings the alert instead of
    // a fourth request.
    EXPECT_EQ(p.clients->log.size(), 3);
    EXPECT_TRUE(p.modal.runs.isEmpty());
    p.report(LandapResult::NoReply);
    EXPECT_EQ(p.clients->log.size(), 3);
    EXPECT_EQ(p.modal.count("networkErrorAlert"), 1);
    // The user can leave the step, but not go on, as it is still open which form the recorder
    // needs.
    EXPECT_TRUE(named<QPushButton>(p.page, "btBack")->isEnabled());
    EXPECT_FALSE(named<QPushButton>(p.page, "btNext")->isEnabled());

    PasswordPage sendFailure;
    // The result is NoReply again; the error alone tells the page that the request did not go out,
    // and one failure is enough for the alert.
    sendFailure.report(LandapResult::NoReply, kSendFailed);
    EXPECT_EQ(sendFailure.clients->log.size(), 1); // no retry
    EXPECT_EQ(sendFailure.modal.count("networkErrorAlert"), 1);
}

TEST(PasswordView, LostReplyOfAVerifyThenChangeChecksTheNewPasswordFirst)
{
    PasswordPage p;
    p.report(LandapResult::Rejected);
    // The fields for the new password stay hidden until this option is ticked; with it, Next asks
    // for verification and change in one request.
    named<QCheckBox>(p.confirmForm(), "cbChangePassword")->click();
    EXPECT_FALSE(named<QLineEdit>(p.confirmForm(), "edNewPassword")->isHidden());
    EXPECT_EQ(named<QLineEdit>(p.confirmForm(), "edNewPassword")->echoMode(), QLineEdit::Password);
    named<QLineEdit>(p.confirmForm(), "edPassword")->setText(QStringLiteral("OldPass1"));
    named<QLineEdit>(p.confirmForm(), "edNewPassword")->setText(QStringLiteral("NewPass2"));
    named<QLineEdit>(p.confirmForm(), "edConfirmPassword")->setText(QStringLiteral("NewPass2"));
    p.page.onNextClicked(nullptr);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verifyChange admin OldPass1 admin NewPass2"));

    // The change arrived, its answer did not: the new password is in place and that is success.
    p.report(LandapResult::NoReply);
    // Repeating the change at once would be wrong here: if it did arrive, OldPass1 is no longer
    // valid and the repeat would be refused although all went well.
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin NewPass2"));
    p.report(LandapResult::Success);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next NewPass2")});

    // The change never arrived: the new password is refused, so the change is asked again.
    PasswordPage q;
    q.report(LandapResult::Rejected);
    named<QCheckBox>(q.confirmForm(), "cbChangePassword")->click();
    named<QLineEdit>(q.confirmForm(), "edPassword")->setText(QStringLiteral("OldPass1"));
    named<QLineEdit>(q.confirmForm(), "edNewPassword")->setText(QStringLiteral("NewPass2"));
    named<QLineEdit>(q.confirmForm(), "edConfirmPassword")->setText(QStringLiteral("NewPass2"));
    q.page.onNextClicked(nullptr);
    q.report(LandapResult::NoReply);
    // This rejection answers the page's own question about NewPass2, not a mistake by the user. It
    // therefore shows no message and leads to the original request being sent again with the old
    // password.
    q.report(LandapResult::Rejected);
    EXPECT_EQ(q.lastSent(), QStringLiteral("g1 verifyChange admin OldPass1 admin NewPass2"));
    EXPECT_TRUE(named<QLabel>(q.confirmForm(), "lbMessage1")->isHidden());
    q.report(LandapResult::Success);
    EXPECT_EQ(q.nav.log, QStringList{QStringLiteral("next NewPass2")});
}

TEST(PasswordView, AddCameraConfirmsAndGoesToTheCameraStep)
{
    PasswordPage p;
    p.report(LandapResult::Rejected);
    named<QLineEdit>(p.confirmForm(), "edPassword")->setText(QStringLiteral("Secret42"));
    QTest::mouseClick(named<QPushButton>(p.confirmForm(), "btAddCamera"), Qt::LeftButton);
    // The sub-step remembers where to go after the check. The password is verified as with Next,
    // but success leaves by the camera exit.
    EXPECT_EQ(p.page.subStep(), Setup_PasswordView::SubStep::ConfirmForCameras);
    p.report(LandapResult::Success);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("cam Secret42")});
}

TEST(PasswordView, FactoryResetChecksTheLoginResetsAndCountsDown)
{
    PasswordPage p;
    p.report(LandapResult::Rejected);
    QStringList warnings;
    // Runs for every prompt the page opens. The first has no warning yet and gets a wrong
    // password; the second carries the warning and gets the right one, so a single handler plays
    // both rounds.
    p.modal.play = [&](QDialog& prompt) {
        const QString warning = named<QLabel>(prompt, "lbWarning")->text();
        warnings << warning;
        answerResetPrompt(prompt, QStringLiteral("admin"), warning.isEmpty() ? QStringLiteral("bad") : QStringLiteral("Secret42"));
    };
    QTest::mouseClick(named<QPushButton>(p.page, "btReset"), Qt::LeftButton);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin bad"));
    // The prompt opens and is answered inside this call, so the second login check has already
    // been sent when it returns.
    p.report(LandapResult::Rejected); // refused: the prompt again, with its warning
    EXPECT_EQ(warnings, (QStringList{QString(), QStringLiteral("SetupPwd Msg")}));
    EXPECT_EQ(p.modal.count("DiagResetNVR"), 2);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin Secret42"));
    p.report(LandapResult::Success);
    // The reset request goes out after the recorder has accepted the login, with the same name and
    // password.
    EXPECT_EQ(p.lastSent(), QStringLiteral("reset admin Secret42"));
    EXPECT_FALSE(named<QPushButton>(p.page, "btBack")->isEnabled());

    // Must be set before answerReset, which delivers it; the countdown starts from this number.
    p.clients->waitingTime = QStringLiteral("3");
    p.clients->answerReset();
    EXPECT_EQ(p.page.timerCounter(), 3);
    // The countdown runs on a timer, so the event loop has to turn before the page leaves.
    // Reaching the end takes the user back a step, since the recorder has to be found again after
    // its restart.
    ASSERT_TRUE(waitUntil([&] { return !p.nav.log.isEmpty(); }));
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("back")});
    EXPECT_TRUE(named<QPushButton>(p.page, "btBack")->isEnabled());
}

TEST(PasswordView, FailedFactoryResetGivesThePageBack)
{
    PasswordPage p;
    p.report(LandapResult::Rejected);
    // Two kinds of dialog appear: the reset prompt, answered with a valid login, and later the
    // network alert, which is dismissed.
    p.modal.play = [](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("DiagResetNVR"))
            answerResetPrompt(dialog, QStringLiteral("admin"), QStringLiteral("Secret42"));
        else
            dialog.reject();
    };
    p.page.onResetClicked();
    p.report(LandapResult::Success);
    // The login check succeeded, but the reset request itself fails. The page must return to the
    // sub-step it came from and release the controls it locked, or the user would be stuck on it.
    p.clients->fail(HttpError{});
    EXPECT_EQ(p.modal.count("networkErrorAlert"), 1);
    EXPECT_EQ(p.page.subStep(), Setup_PasswordView::SubStep::ConfirmExisting);
    EXPECT_TRUE(named<QPushButton>(p.page, "btBack")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(p.page, "btNext")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(p.page, "btReset")->isEnabled());
    EXPECT_TRUE(named<QLineEdit>(p.confirmForm(), "edPassword")->isEnabled());
}

TEST(PasswordView, WaitTimeDefaultsToFifty)
{
    // No value, zero and text that is not a number all fall back to 50.
    for (const std::optional<QString>& wait : {std::optional<QString>(), std::optional<QString>(QStringLiteral("0")),
                                                std::optional<QString>(QStringLiteral("x"))}) {
        PasswordPage p;
        // Long enough that no tick lowers the counter before it is read.
        p.page.setCountdownInterval(60000);
        p.page.onResetNVR(wait);
        EXPECT_EQ(p.page.timerCounter(), 50);
    }
}

TEST(PasswordView, CancelledResetRestoresTheSubStep)
{
    PasswordPage p;
    p.report(LandapResult::Success);
    // Cancel, Esc and the window's close button all take the cancel path.
    const std::vector<std::function<void(QDialog&)>> ways = {
        [](QDialog& prompt) { QTest::mouseClick(named<QPushButton>(prompt, "lbCancel"), Qt::LeftButton); },
        [](QDialog& prompt) { QTest::keyClick(&prompt, Qt::Key_Escape); },
        [](QDialog& prompt) { prompt.close(); },
    };
    // All three run on the same page, so each cancel also has to leave it in a state from which
    // the next prompt can open.
    for (const auto& way : ways) {
        p.modal.play = way;
        p.page.onResetClicked();
        EXPECT_EQ(p.page.subStep(), Setup_PasswordView::SubStep::SetNew);
        EXPECT_TRUE(named<QPushButton>(p.page, "btNext")->isEnabled());
        // Cancelling sends nothing; the probe remains the one request.
        EXPECT_EQ(p.clients->log.size(), 1);
    }
}

TEST(SetPasswordForm, NotesAndFieldMarks)
{
    useTexts(QStringLiteral("EN"));
    Setup_SetPasswordView form;
    // The form stands alone here, so the test makes the call that prepares it for being shown.
    form.pageShown();
    QWidget* ui = &form;
    named<QLineEdit>(ui, "edPassword")->setText(QStringLiteral("abcdef"));
    named<QLineEdit>(ui, "edConfirmPassword")->setText(QStringLiteral("abcdeg"));
    // The password itself is valid and just the confirmation differs, so the mark belongs to the
    // second field and the first stays unmarked.
    EXPECT_FALSE(form.checkPassword());
    EXPECT_FALSE(named<QLabel>(ui, "btnAlert2")->isHidden());
    EXPECT_TRUE(named<QLineEdit>(ui, "edConfirmPassword")->property("errorBorder").toBool());
    EXPECT_TRUE(named<QLabel>(ui, "btnAlert")->isHidden());
    // Typing in the confirmation does not clear; typing in the password does.
    QTest::keyClick(named<QLineEdit>(ui, "edConfirmPassword"), Qt::Key_A);
    // The A was sent as a key press because setText would not count as typing, and the clearing
    // depends on that difference.
    EXPECT_FALSE(named<QLabel>(ui, "lbMessage")->isHidden());
    QTest::keyClick(named<QLineEdit>(ui, "edPassword"), Qt::Key_A);
    EXPECT_TRUE(named<QLabel>(ui, "lbMessage")->isHidden());
    EXPECT_FALSE(named<QLineEdit>(ui, "edConfirmPassword")->property("errorBorder").toBool());
}

TEST(ConfirmPasswordForm, OptionTogglingClearsAndShowingResets)
{
    useTexts(QStringLiteral("EN"));
    Setup_ConfirmPasswordView form;
    form.pageShown();
    QWidget* ui = &form;
    named<QLineEdit>(ui, "edPassword")->setText(QStringLiteral("a"));
    EXPECT_FALSE(form.checkPassword());
    EXPECT_FALSE(named<QLabel>(ui, "lbMessage1")->isHidden());
    EXPECT_TRUE(named<QLineEdit>(ui, "edPassword")->property("errorBorder").toBool());
    // Changing the option changes what the form asks for, so a message about the earlier input
    // must go.
    named<QCheckBox>(ui, "cbChangePassword")->click();
    EXPECT_TRUE(named<QLabel>(ui, "lbMessage1")->isHidden());
    named<QLineEdit>(ui, "edNewPassword")->setText(QStringLiteral("ab"));
    // "ab" is long enough, but its confirmation is empty. The message appears at the new password,
    // and the existing password's mark stays off.
    EXPECT_FALSE(form.checkNewPassword());
    EXPECT_EQ(named<QLabel>(ui, "lbMessage2")->text(), QStringLiteral("SetupSetPwd Msg"));
    EXPECT_TRUE(named<QLabel>(ui, "btnAlert")->isHidden());
    // Showing the form again starts it afresh: neither the option nor a typed password may survive
    // from the previous visit.
    form.pageShown();
    EXPECT_FALSE(named<QCheckBox>(ui, "cbChangePassword")->isChecked());
    EXPECT_TRUE(named<QLineEdit>(ui, "edNewPassword")->isHidden());
    EXPECT_TRUE(named<QLineEdit>(ui, "edPassword")->text().isEmpty());
}

// Every refusal a password form makes shows a message that states the limits of the rule it
// applied, in every shipped language, and no other number.
// The set form's hint names the longest password the recorder's generation takes: 31, or the 19
// bytes of a generation-1.5 change request (one each for plain letters and digits).
TEST(PasswordView, TheHintNamesTheLongestPasswordTheRecorderTakes)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QString& code : HMLocalization::languageCodes()) {
        for (const auto& [protoLowByte, longest] : {std::pair{1, 31}, std::pair{3, 19}}) {
            PasswordPage p(protoLowByte);
            // The page was built and shown in the previous language. Taking it out of the box and
            // putting it back makes it fill in the hint anew.
            HMLocalization::sharedInstance()->setLanguage(code);
            p.box.takeContentView();
            p.box.setContentView(&p.page); // shown again in this language
            const QString hint = named<QLabel>(p.setForm(), "lbedPasswordWarnning")->text();
            QList<int> stated;
            for (auto it = number.globalMatch(hint); it.hasNext();)
                stated << it.next().captured().toInt();
            // Compares the full list, so an extra number in a translation fails as well, and so
            // does one that names the limits in reverse. For generation 1.5 the hint must yield 6,
            // then 19.
            EXPECT_EQ(stated, (QList<int>{6, longest})) << qPrintable(code) << ": " << qPrintable(hint);
        }
    }
    // The localization object is shared by the whole process, so later tests would otherwise run
    // in the last language of the loop.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

TEST(PasswordView, EveryRefusalStatesTheLimitItApplied)
{
    // One refused input: probeReply and changeOption choose the form and the field, label is where
    // the message must appear, and limits are the numbers it must contain, in order.
    struct Case {
        const char* name;
        int protoLowByte;
        LandapResult probeReply; // Success: set form, Rejected: confirm form
        QString password;
        bool changeOption;
        const char* label;
        QList<int> limits;
    };
    const QString e19(19, QChar(0xE9));  // passes 6 to 31 units, 38 bytes
    const QString e31(31, QChar(0xE9));  // 62 bytes
    // The limits show which rule spoke. A form's own range comes first, so 32 letters report 6 and
    // 31. Input that passes it can still be too long for the recorder: 19 e-acute are 38 bytes
    // against 19, and 31 are 62 against 48.
    const Case cases[] = {
        {"set form, five letters", 1, LandapResult::Success, QStringLiteral("abcde"), false, "lbMessage", {6, 31}},
        {"set form, 32 letters", 1, LandapResult::Success, QString(32, u'a'), false, "lbMessage", {6, 31}},
        {"set form, generation 1.5, 20 letters", 3, LandapResult::Success, QString(20, u'a'), false, "lbMessage", {19}},
        {"set form, generation 1.5, 19 e-acute", 3, LandapResult::Success, e19, false, "lbMessage", {19}},
        {"set form, generation 1, 31 e-acute", 1, LandapResult::Success, e31, false, "lbMessage", {48}},
        {"confirm form, one letter", 1, LandapResult::Rejected, QStringLiteral("a"), false, "lbMessage1", {2, 31}},
        {"confirm form, symbol", 1, LandapResult::Rejected, QStringLiteral("ab!cd"), false, "lbMessage1", {2, 31}},
        {"confirm form, new password of one letter", 1, LandapResult::Rejected, QStringLiteral("a"), true, "lbMessage2", {2, 31}},
        {"confirm form, generation 1.5, new password of 20 letters", 3, LandapResult::Rejected, QString(20, u'a'), true, "lbMessage2", {19}},
        {"confirm form, generation 1, new password of 31 e-acute", 1, LandapResult::Rejected, e31, true, "lbMessage2", {48}},
    };
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QString& code : HMLocalization::languageCodes()) {
        for (const Case& c : cases) {
            PasswordPage p(c.protoLowByte);
            p.report(c.probeReply);
            // Set before Next is pressed, because the message is put together at that moment.
            HMLocalization::sharedInstance()->setLanguage(code);
            if (c.probeReply == LandapResult::Success) {
                p.typeNew(c.password, c.password);
            } else if (c.changeOption) {
                // The existing password must pass its own rule, or the refusal would concern it
                // instead of the new one.
                named<QLineEdit>(p.confirmForm(), "edPassword")->setText(QStringLiteral("Secret42"));
                named<QCheckBox>(p.confirmForm(), "cbChangePassword")->click();
                named<QLineEdit>(p.confirmForm(), "edNewPassword")->setText(c.password);
                named<QLineEdit>(p.confirmForm(), "edConfirmPassword")->setText(c.password);
            } else {
                named<QLineEdit>(p.confirmForm(), "edPassword")->setText(c.password);
            }
            p.page.onNextClicked(nullptr);
            EXPECT_EQ(p.clients->log.size(), 1) << c.name; // nothing sent
            QWidget* form = c.probeReply == LandapResult::Success ? p.setForm() : p.confirmForm();
            const QString shown = named<QLabel>(form, c.label)->text();
            QList<int> stated;
            for (auto it = number.globalMatch(shown); it.hasNext();)
                stated << it.next().captured().toInt();
            // Equality rather than a search: a message that names the right limit next to a wrong
            // one fails too.
            EXPECT_EQ(stated, c.limits) << qPrintable(code) << " " << c.name << ": " << qPrintable(shown);
        }
    }
    // Leaving the set form's password field applies its rule as well.
    for (const QString& code : HMLocalization::languageCodes()) {
        PasswordPage p;
        p.report(LandapResult::Success);
        HMLocalization::sharedInstance()->setLanguage(code);
        named<QLineEdit>(p.setForm(), "edPassword")->setText(QStringLiteral("ab"));
        // setText does not emit this signal, so the test raises it to act as if the user had left
        // the field. Next is not pressed in this part.
        emit named<QLineEdit>(p.setForm(), "edPassword")->editingFinished();
        const QString shown = named<QLabel>(p.setForm(), "lbMessage")->text();
        EXPECT_TRUE(shown.contains(QLatin1String("6")) && shown.contains(QLatin1String("31"))) << qPrintable(code) << qPrintable(shown);
    }
    useTexts(QStringLiteral("EN"));
}
