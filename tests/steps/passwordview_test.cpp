#include "StepTestSupport.h"

#include "shell/ContentBox.h"
#include "shell/SetupNavigation.h"
#include "shell/Setup_MessageView.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SetPasswordView.h"
#include "ui_Setup_ConfirmPasswordView.h"
#include "ui_Setup_PasswordView.h"
#include "ui_Setup_SetPasswordView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct Navigator : QObject, SetupPasswordNavigation {
    void SetupPasswordNext(const QString& password) override { log << QStringLiteral("next ") + password; }
    void SetupPasswordGotoSearchCam(const QString& password) override { log << QStringLiteral("cam ") + password; }
    void SetupPasswordBack() override { log << QStringLiteral("back"); }
    void SetupPasswordGotoSearchNvr() override { log << QStringLiteral("welcome"); }
    QStringList log;
};

struct PasswordPage {
    explicit PasswordPage(int protoLowByte = 1)
        : device(recorder(2, 0xA1, protoLowByte))
    {
        useKeyTexts();
        auto owned = std::make_unique<FakePasswordClients>();
        clients = owned.get();
        page.setClients(std::move(owned));
        page.setDelegate(&nav, &device);
        page.setCountdownInterval(1);
        box.resize(page.size());
        box.setContentView(&page); // shown: the factory-login probe goes out
    }
    ~PasswordPage()
    {
        Setup_PasswordView::setResetDialogOpener({});
        box.takeContentView();
    }
    void report(int retCode, const SocketError& error = kTimeout) { page.onLandapConfigEnd(nullptr, 0, retCode, error); }
    QString lastSent() const { return clients->log.isEmpty() ? QString() : clients->log.last(); }
    Ui::Setup_SetPasswordView* setForm() const { return page.setPasswordView()->ui(); }
    Ui::Setup_ConfirmPasswordView* confirmForm() const { return page.confirmPasswordView()->ui(); }
    void typeNew(const QString& password, const QString& confirm)
    {
        setForm()->edPassword->setText(password);
        setForm()->edConfirmPassword->setText(confirm);
    }

    ModalLog modal;
    Navigator nav;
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
        EXPECT_EQ(p.clients->log, QStringList{gen + QStringLiteral(" verify admin ")});
        EXPECT_FALSE(p.page.ui()->btNext->isEnabled());
        EXPECT_FALSE(p.setForm()->edPassword->isEnabled());
        p.report(0);
        EXPECT_EQ(p.page.subStep(), 1);
        EXPECT_TRUE(p.page.ui()->btReset->isHidden());
        EXPECT_TRUE(p.page.ui()->btNext->isEnabled());
        EXPECT_EQ(p.setForm()->edPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(p.setForm()->edConfirmPassword->echoMode(), QLineEdit::Password);

        // Local rules first: nothing is sent for a short password.
        p.typeNew(QStringLiteral("abc"), QStringLiteral("abc"));
        QTest::mouseClick(p.page.ui()->btNext, Qt::LeftButton);
        EXPECT_EQ(p.clients->log.size(), 1);
        EXPECT_TRUE(p.setForm()->lbMessage->isVisible());

        p.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
        QTest::keyClick(p.setForm()->edConfirmPassword, Qt::Key_Return); // Return acts as Next
        EXPECT_EQ(p.lastSent(), gen + QStringLiteral(" change admin  admin Secret42"));
        p.report(0);
        EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});
        EXPECT_EQ(p.page.getUserName(), QStringLiteral("admin"));
        EXPECT_EQ(p.page.getPassword(), QStringLiteral("Secret42"));
    }
}

TEST(PasswordView, TooLongForGeneration15IsRefusedBeforeSending)
{
    PasswordPage p(3);
    p.report(0);
    const QString twenty(20, u'a'); // passes the form's rules, not the 1.5 key
    p.typeNew(twenty, twenty);
    p.page.onNextClicked(nullptr);
    EXPECT_EQ(p.clients->log.size(), 1);
    EXPECT_TRUE(p.setForm()->lbMessage->isVisible());
    EXPECT_TRUE(p.setForm()->lbMessage->text().contains(QLatin1String("SetupSetPwd Msg1")));
}

TEST(PasswordView, SetPathLostReplyVerifiesTheNewPassword)
{
    PasswordPage p;
    p.report(0);
    p.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
    p.page.onNextClicked(nullptr);
    p.report(-1);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin Secret42"));
    p.report(0);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});

    PasswordPage refused;
    refused.report(0);
    refused.typeNew(QStringLiteral("Secret42"), QStringLiteral("Secret42"));
    refused.page.onNextClicked(nullptr);
    refused.report(2);
    EXPECT_TRUE(refused.nav.log.isEmpty());
    EXPECT_TRUE(refused.setForm()->lbMessage->text().contains(QLatin1String("SetupPwd Msg")));
}

TEST(PasswordView, ConfiguredRecorderConfirmsTheExistingPassword)
{
    PasswordPage p;
    p.report(2);
    EXPECT_EQ(p.page.subStep(), 2);
    EXPECT_FALSE(p.page.ui()->btReset->isHidden());
    EXPECT_EQ(p.page.ui()->boxContent->contentView(), p.page.confirmPasswordView());

    p.confirmForm()->edPassword->setText(QStringLiteral("wrong1"));
    p.page.onNextClicked(nullptr);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin wrong1"));
    p.report(2);
    EXPECT_TRUE(p.confirmForm()->lbMessage1->isVisible());
    EXPECT_TRUE(p.confirmForm()->btnAlert->isVisible());
    EXPECT_TRUE(p.nav.log.isEmpty());

    p.confirmForm()->edPassword->setText(QStringLiteral("Secret42"));
    p.page.onNextClicked(nullptr);
    p.report(0);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next Secret42")});
}

TEST(PasswordView, UnansweredProbeIsTriedThreeTimesThenAlerts)
{
    PasswordPage p;
    p.report(-1);
    p.report(-1);
    EXPECT_EQ(p.clients->log.size(), 3);
    EXPECT_TRUE(p.modal.runs.isEmpty());
    p.report(-1);
    EXPECT_EQ(p.clients->log.size(), 3);
    EXPECT_EQ(p.modal.count("networkErrorAlert"), 1);
    EXPECT_TRUE(p.page.ui()->btBack->isEnabled());
    EXPECT_FALSE(p.page.ui()->btNext->isEnabled());

    PasswordPage sendFailure;
    sendFailure.report(-1, kSendFailed);
    EXPECT_EQ(sendFailure.clients->log.size(), 1); // no retry
    EXPECT_EQ(sendFailure.modal.count("networkErrorAlert"), 1);
}

TEST(PasswordView, LostReplyOfAVerifyThenChangeChecksTheNewPasswordFirst)
{
    PasswordPage p;
    p.report(2);
    p.confirmForm()->cbChangePassword->click();
    EXPECT_FALSE(p.confirmForm()->edNewPassword->isHidden());
    EXPECT_EQ(p.confirmForm()->edNewPassword->echoMode(), QLineEdit::Password);
    p.confirmForm()->edPassword->setText(QStringLiteral("OldPass1"));
    p.confirmForm()->edNewPassword->setText(QStringLiteral("NewPass2"));
    p.confirmForm()->edConfirmPassword->setText(QStringLiteral("NewPass2"));
    p.page.onNextClicked(nullptr);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verifyChange admin OldPass1 admin NewPass2"));

    // The change arrived, its answer did not: the new password is in place and that is success.
    p.report(-1);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin NewPass2"));
    p.report(0);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next NewPass2")});

    // The change never arrived: the new password is refused, so the change is asked again.
    PasswordPage q;
    q.report(2);
    q.confirmForm()->cbChangePassword->click();
    q.confirmForm()->edPassword->setText(QStringLiteral("OldPass1"));
    q.confirmForm()->edNewPassword->setText(QStringLiteral("NewPass2"));
    q.confirmForm()->edConfirmPassword->setText(QStringLiteral("NewPass2"));
    q.page.onNextClicked(nullptr);
    q.report(-1);
    q.report(2);
    EXPECT_EQ(q.lastSent(), QStringLiteral("g1 verifyChange admin OldPass1 admin NewPass2"));
    EXPECT_FALSE(q.confirmForm()->lbMessage1->isVisible());
    q.report(0);
    EXPECT_EQ(q.nav.log, QStringList{QStringLiteral("next NewPass2")});
}

TEST(PasswordView, AddCameraConfirmsAndGoesToTheCameraStep)
{
    PasswordPage p;
    p.report(2);
    p.confirmForm()->edPassword->setText(QStringLiteral("Secret42"));
    QTest::mouseClick(p.confirmForm()->btAddCamera, Qt::LeftButton);
    EXPECT_EQ(p.page.subStep(), 3);
    p.report(0);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("cam Secret42")});
}

TEST(PasswordView, FactoryResetChecksTheLoginResetsAndCountsDown)
{
    PasswordPage p;
    p.report(2);
    QList<bool> opened;
    Setup_PasswordView::setResetDialogOpener([&](Setup_PasswordView& page, bool correct) {
        opened << correct;
        page.performResetReadyToCheckUser(QStringLiteral("admin"), correct ? QStringLiteral("bad") : QStringLiteral("Secret42"));
    });
    QTest::mouseClick(p.page.ui()->btReset, Qt::LeftButton);
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin bad"));
    p.report(2); // refused: the prompt again, with its warning
    EXPECT_EQ(opened, (QList<bool>{true, false}));
    EXPECT_EQ(p.lastSent(), QStringLiteral("g1 verify admin Secret42"));
    p.report(0);
    EXPECT_EQ(p.lastSent(), QStringLiteral("reset admin Secret42"));
    EXPECT_FALSE(p.page.ui()->btBack->isEnabled());

    p.clients->waitingTime = QStringLiteral("3");
    p.page.onHttpConfigDidFinish(nullptr, 15);
    EXPECT_EQ(p.page.timerCounter(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(p.nav.log, QStringList{QStringLiteral("back")}, 2000);
    EXPECT_TRUE(p.page.ui()->btBack->isEnabled());
}

TEST(PasswordView, FailedFactoryResetGivesThePageBack)
{
    PasswordPage p;
    p.report(2);
    Setup_PasswordView::setResetDialogOpener([](Setup_PasswordView& page, bool) {
        page.performResetReadyToCheckUser(QStringLiteral("admin"), QStringLiteral("Secret42"));
    });
    p.page.onResetClicked();
    p.report(0);
    p.page.onHttpDidError(nullptr, HttpError{});
    EXPECT_EQ(p.modal.count("networkErrorAlert"), 1);
    EXPECT_EQ(p.page.subStep(), 2);
    EXPECT_TRUE(p.page.ui()->btBack->isEnabled());
    EXPECT_TRUE(p.page.ui()->btNext->isEnabled());
    EXPECT_TRUE(p.page.ui()->btReset->isEnabled());
    EXPECT_TRUE(p.confirmForm()->edPassword->isEnabled());
}

TEST(PasswordView, WaitTimeDefaultsToFifty)
{
    for (const std::optional<QString>& wait : {std::optional<QString>(), std::optional<QString>(QStringLiteral("0")),
                                                std::optional<QString>(QStringLiteral("x"))}) {
        PasswordPage p;
        p.clients->waitingTime = wait;
        p.page.setCountdownInterval(60000);
        p.page.onHttpConfigDidFinish(nullptr, 15);
        EXPECT_EQ(p.page.timerCounter(), 50);
    }
}

TEST(PasswordView, CancelledResetRestoresTheSubStep)
{
    PasswordPage p;
    p.report(0);
    Setup_PasswordView::setResetDialogOpener([](Setup_PasswordView& page, bool) { page.cancelResetNVR(); });
    p.page.onResetClicked();
    EXPECT_EQ(p.page.subStep(), 1);
    EXPECT_TRUE(p.page.ui()->btNext->isEnabled());
    EXPECT_EQ(p.clients->log.size(), 1);
}

TEST(SetPasswordForm, NotesAndFieldMarks)
{
    useKeyTexts();
    Setup_SetPasswordView form;
    form.viewDidChangeBackingProperties();
    auto* ui = form.ui();
    ui->edPassword->setText(QStringLiteral("abcdef"));
    ui->edConfirmPassword->setText(QStringLiteral("abcdeg"));
    EXPECT_FALSE(form.checkPassword());
    EXPECT_FALSE(ui->btnAlert2->isHidden());
    EXPECT_TRUE(ui->edConfirmPassword->property("errorBorder").toBool());
    EXPECT_TRUE(ui->btnAlert->isHidden());
    // Typing in the confirmation does not clear; typing in the password does.
    QTest::keyClick(ui->edConfirmPassword, Qt::Key_A);
    EXPECT_FALSE(ui->lbMessage->isHidden());
    QTest::keyClick(ui->edPassword, Qt::Key_A);
    EXPECT_TRUE(ui->lbMessage->isHidden());
    EXPECT_FALSE(ui->edConfirmPassword->property("errorBorder").toBool());
}

TEST(ConfirmPasswordForm, OptionTogglingClearsAndShowingResets)
{
    useKeyTexts();
    Setup_ConfirmPasswordView form;
    form.viewDidChangeBackingProperties();
    auto* ui = form.ui();
    ui->edPassword->setText(QStringLiteral("a"));
    EXPECT_FALSE(form.checkPassword());
    EXPECT_FALSE(ui->lbMessage1->isHidden());
    EXPECT_TRUE(ui->edPassword->property("errorBorder").toBool());
    ui->cbChangePassword->click();
    EXPECT_TRUE(ui->lbMessage1->isHidden());
    ui->edNewPassword->setText(QStringLiteral("ab"));
    EXPECT_FALSE(form.checkNewPassword());
    EXPECT_EQ(ui->lbMessage2->text(), QStringLiteral("SetupSetPwd Msg"));
    EXPECT_TRUE(ui->btnAlert->isHidden());
    form.viewDidChangeBackingProperties();
    EXPECT_FALSE(ui->cbChangePassword->isChecked());
    EXPECT_TRUE(ui->edNewPassword->isHidden());
    EXPECT_TRUE(ui->edPassword->text().isEmpty());
}
