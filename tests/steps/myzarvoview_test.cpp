// The cloud-service step with clients that send nothing: when the form is offered, the
// registration and where it stops, skip, Back, failures and the no-Internet prompt.
#include "StepSession.h"
#include "MyzarvoTestSupport.h"
#include "Waits.h"

#include "device/HttpConfig.h"
#include "steps/SetupNavigation.h"
#include "controls/furniture/Setup_MessageView.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace steps_myzarvoview_test {

namespace {

// Turns each Next or Back of the step into one line of text, so a test can compare a single list
// for whether, how often and with which account the step was left.
struct MyzarvoNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::Myzarvo);
        // The account is read from the result only on Next. Back records just the word, and any
        // other exit adds no entry.
        if (exit == StepExit::Next)
            log << QStringLiteral("next ") + accountString(std::get<std::optional<CloudAccount>>(result));
        else if (exit == StepExit::Back)
            log << QStringLiteral("back");
    }
    QStringList log;
};

// What the fake monitor says during enter(). None leaves it silent, so the page has to manage
// without a report or wait for one.
enum class Report { Reachable, Unreachable, None };

// Holds a real page over fake clients and a fake monitor. The page owns the clients, so the raw
// pointer to them is good only while the page lives. The monitor pointer follows the newest
// monitor the page has asked for. The fakes hold each answer back until a test gives it, which
// lets the tests look at the state in between.
struct CloudPage {
    CloudPage()
        : device(recorderAt(2, 0xA1))
    {
        useTexts(QStringLiteral("EN"));
        // Both times are static and so hold for every page, not just this one. At zero the tests
        // need not sit through them, but the page still acts through the event loop, so its
        // requests have to be waited for.
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(0));
        Setup_MyzarvoView::setReportWait(std::chrono::milliseconds(0));
        // The factory captures this fixture and may only run while it lives. Each run overwrites
        // the monitor pointer, which is how a test sees that a second entry or a retry made a new
        // one.
        Setup_MyzarvoView::setMonitorFactory([this](const QString& host) {
            auto m = std::make_unique<FakeReachability>(host);
            monitor = m.get();
            return m;
        });
        page = std::make_unique<Setup_MyzarvoView>();
        controls = std::make_unique<MyzarvoFormControls>(page->contentView());
        auto owned = std::make_unique<FakeMyzarvoClients>();
        // The raw pointer is taken before ownership moves to the page; afterwards the unique_ptr
        // here is empty.
        clients = owned.get();
        page->setClients(std::move(owned));
        // Access "1" with status "0" is the pair for which the form is offered, given a reachable
        // Internet. Tests for the other outcomes change these values before they call
        // answerInfo().
        clients->info.access = QStringLiteral("1");
        clients->info.status = QStringLiteral("0");
        clients->info.portal_url = QStringLiteral("portal.example");
        box.resize(page->size());
        box.show();
    }
    ~CloudPage()
    {
        // The box has to let go of the page before the page is deleted, because the unique_ptr
        // owns it and the box lives on until the members are destroyed. The static times are then
        // put back for the tests that follow.
        box.takeContentView();
        page.reset();
        useOfflineStepClients();
        Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
        Setup_MyzarvoView::setReportWait(std::chrono::milliseconds(5000));
    }

    // Enters the step as the navigator does, reports the Internet, and lets the page ask for the
    // portal information.
    void enter(Report report = Report::Reachable)
    {
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("nvr-pw")));
        if (report != Report::None)
            monitor->answer(report == Report::Reachable);
        // Taking the page out first lets enter() run twice on one fixture: the second call puts
        // the page in afresh instead of setting a view the box already has.
        box.takeContentView();
        box.setContentView(page.get());
        // Returns with the request sent but not answered, so the caller sees the page in its
        // waiting state until it calls answerInfo().
        waitForRequest(QStringLiteral("info admin nvr-pw"));
    }
    void waitForRequest(const QString& request)
    {
        // The whole log is searched, so an equal request from earlier satisfies the wait at once.
        // A test that waits for a repeat has to clear the log first.
        EXPECT_TRUE(waitUntil([&] { return clients->log.contains(request); })) << request.toStdString();
    }
    // Brings the page to the usable form. The client log then holds exactly one entry, the portal
    // information request, and later size checks count from there.
    void offered()
    {
        enter();
        clients->answerInfo();
    }

    MyzarvoFormControls& form() { return *controls; }
    QPushButton* next() { return named<QPushButton>(page, "btNext"); }
    QPushButton* back() { return named<QPushButton>(page, "btBack"); }
    // The overlay counts as up only when it has a parent and is visible. The parent is tested
    // first because a message view that was taken off the page has none.
    bool busy() { return page->messageView()->parentWidget() != nullptr && page->messageView()->isVisible(); }
    // One text field and one radio button stand for the whole form.
    bool formEnabled() { return form().edMail->isEnabled() && form().btAlreadyHave->isEnabled(); }
    void choose(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Declared first, so it is in place before the page is built and is destroyed after it.
    ModalLog modal;
    MyzarvoNavigator nav;
    TZarvoReply device;
    ContentBox box;
    std::unique_ptr<Setup_MyzarvoView> page;
    std::unique_ptr<MyzarvoFormControls> controls;
    FakeMyzarvoClients* clients = nullptr;
    FakeReachability* monitor = nullptr;
};

// The good path needs one request and no dialog. The exact comparison of the log at the end also
// proves that no registration was asked for.
TEST(MyzarvoView, OffersTheFormWhenTheRecorderMayRegisterAndTheInternetIsReachable)
{
    AnnouncementLog reminders{AnnouncementLog::Dimmings::NotHeard};
    CloudPage p;
    reminders.hear(p.page.get());
    p.enter();
    EXPECT_EQ(reminders.entries, QStringList{QStringLiteral("myzarvo")});
    EXPECT_EQ(p.monitor->starts, 1);
    // The host comes from the page through the factory, so this checks which name the page wants
    // probed.
    EXPECT_EQ(p.monitor->hostName, QStringLiteral("www.example.com"));
    // Busy and switched off while the recorder is asked.
    EXPECT_TRUE(p.busy());
    EXPECT_FALSE(p.next()->isEnabled());
    EXPECT_FALSE(p.back()->isEnabled());
    EXPECT_FALSE(p.formEnabled());

    p.clients->answerInfo();
    EXPECT_FALSE(p.busy());
    EXPECT_TRUE(p.formEnabled());
    EXPECT_TRUE(p.next()->isEnabled());
    EXPECT_TRUE(p.back()->isEnabled());
    EXPECT_EQ(p.page->getMyzarvoInfo().portal_url, QStringLiteral("portal.example"));
    EXPECT_EQ(p.clients->log, QStringList{QStringLiteral("info admin nvr-pw")});
    EXPECT_EQ(p.modal.runs, QStringList());
}

// Each row spoils one condition for the form and leaves the others good: already registered,
// access refused, access absent, Internet unreachable, or no report. With the report wait at zero,
// a missing report ends like an unreachable Internet.
TEST(MyzarvoView, OtherwiseAsksForTheRegistrationAndOpensThePrompt)
{
    const struct {
        const char* name;
        std::optional<QString> access, status;
        Report report;
    } cases[] = {
        {"registered", QStringLiteral("1"), QStringLiteral("1"), Report::Reachable},
        {"no access", QStringLiteral("0"), QStringLiteral("0"), Report::Reachable},
        {"access missing", std::nullopt, QStringLiteral("0"), Report::Reachable},
        {"unreachable", QStringLiteral("1"), QStringLiteral("0"), Report::Unreachable},
        {"no report yet", QStringLiteral("1"), QStringLiteral("0"), Report::None},
    };
    for (const auto& c : cases) {
        CloudPage p;
        p.clients->info.access = c.access;
        p.clients->info.status = c.status;
        p.clients->regInfo.email = QStringLiteral("old@example.com");
        p.enter(c.report);
        p.clients->answerInfo();
        // This second request is what tells the two paths apart. The prompt comes only after its
        // answer, so the page is still busy here.
        p.waitForRequest(QStringLiteral("reginfo admin nvr-pw"));
        EXPECT_TRUE(p.busy()) << c.name;
        // While the prompt is up the step is switched off, the overlay gone.
        p.modal.play = [&](QDialog& d) {
            EXPECT_FALSE(p.busy()) << c.name;
            EXPECT_FALSE(p.next()->isEnabled()) << c.name;
            EXPECT_FALSE(p.back()->isEnabled()) << c.name;
            EXPECT_FALSE(p.formEnabled()) << c.name;
            d.reject();
        };
        // The prompt runs inside this call, so the play function has to be set before it. The run
        // is already on record when the call returns.
        p.clients->answerRegInfo();
        EXPECT_EQ(p.modal.runs, QStringList{QStringLiteral("DiagCheckInternet")}) << c.name;
        EXPECT_EQ(p.page->getMyzarvoRegInfo().email, QStringLiteral("old@example.com"));
    }
}

// The recorder may answer before the Internet monitor does: the page waits for the monitor's
// report and decides on it, not on the missing report.
TEST(MyzarvoView, AnAnswerBeforeTheInternetReportWaitsForIt)
{
    for (const bool reachable : {true, false}) {
        CloudPage p;
        // Set after the fixture has put the wait to zero. A minute is far longer than the test
        // runs, so only the monitor's answer can settle the matter, not the end of the wait. The
        // fixture's destructor restores the usual time.
        Setup_MyzarvoView::setReportWait(std::chrono::milliseconds(60000));
        p.enter(Report::None);
        p.clients->answerInfo();
        // Gives the event loop 50 ms in which a page that did not wait would send its request or
        // open the prompt.
        QTest::qWait(50);
        EXPECT_TRUE(p.busy()) << reachable;
        EXPECT_FALSE(p.clients->log.contains(QStringLiteral("reginfo admin nvr-pw"))) << reachable;
        EXPECT_EQ(p.modal.runs, QStringList()) << reachable;

        p.modal.play = [](QDialog& d) { d.reject(); };
        p.monitor->answer(reachable);
        if (reachable) {
            // The second condition names the signs of the wrong path, a registration request or a
            // prompt. Neither may appear once the Internet is reported reachable.
            EXPECT_TRUE(waitUntil([&] { return p.formEnabled(); }, [&] {
                return p.clients->log.contains(QStringLiteral("reginfo admin nvr-pw")) || !p.modal.runs.isEmpty();
            }));
            EXPECT_FALSE(p.busy());
            EXPECT_FALSE(p.clients->log.contains(QStringLiteral("reginfo admin nvr-pw")));
        } else {
            p.waitForRequest(QStringLiteral("reginfo admin nvr-pw"));
            p.clients->answerRegInfo();
        }
        EXPECT_EQ(p.modal.runs, reachable ? QStringList() : QStringList{QStringLiteral("DiagCheckInternet")});
    }
}

TEST(MyzarvoView, PromptCancelOrCloseEnablesTheStepRetryLooksAgain)
{
    const struct {
        const char* way;
        std::function<void(QDialog&)> play;
    } cases[] = {
        {"Cancel", [](QDialog& d) { named<QAbstractButton>(d, "btCancel")->click(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"OK", [](QDialog& d) { named<QAbstractButton>(d, "btOK")->click(); }},
    };
    for (const auto& c : cases) {
        CloudPage p;
        p.modal.play = c.play;
        p.enter(Report::Unreachable);
        p.clients->answerInfo();
        p.waitForRequest(QStringLiteral("reginfo admin nvr-pw"));
        // Kept only to compare addresses. It is not used to reach the old monitor, which the page
        // may have dropped by the time of the comparison.
        FakeReachability* first = p.monitor;
        p.clients->answerRegInfo();
        const bool retry = QString::fromLatin1(c.way) == QLatin1String("OK");
        // The two ways of dismissing the prompt give the step back at once. OK keeps it switched
        // off, since the page starts looking again.
        EXPECT_EQ(p.formEnabled(), !retry) << c.way;
        EXPECT_EQ(p.next()->isEnabled(), !retry) << c.way;
        EXPECT_EQ(p.back()->isEnabled(), !retry) << c.way;
        if (!retry)
            continue;
        // Retry: a new monitor, busy, and the portal information asked again.
        ASSERT_NE(p.monitor, first);
        EXPECT_EQ(p.monitor->starts, 1);
        p.monitor->answer(true);
        // The first entry left the same request in the log, and without clearing it the wait below
        // would succeed before the page had asked again.
        p.clients->log.clear();
        p.waitForRequest(QStringLiteral("info admin nvr-pw"));
        EXPECT_TRUE(p.busy());
        p.clients->answerInfo();
        EXPECT_TRUE(p.formEnabled());
        EXPECT_TRUE(p.next()->isEnabled());
    }
}

// The password holds a colon and a blank to show that neither is trimmed, escaped or taken for a
// separator on its way to the portal and the navigator.
TEST(MyzarvoView, SignInRegistersAndHandsOverTheAccountAsTyped)
{
    CloudPage p;
    p.offered();
    p.form().edMail->setText(QStringLiteral("me@example.com"));
    p.form().edPassword->setText(QStringLiteral("p:w 1"));
    QTest::mouseClick(p.next(), Qt::LeftButton);
    // The portal name in this entry comes from the answered portal information, so the
    // registration depends on that answer having arrived first.
    EXPECT_EQ(p.clients->log.last(), QStringLiteral("register portal.example me@example.com p:w 1"));
    EXPECT_TRUE(p.busy());
    EXPECT_FALSE(p.formEnabled());
    EXPECT_FALSE(p.next()->isEnabled());
    EXPECT_FALSE(p.back()->isEnabled());

    p.clients->answerRegistered();
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next me@example.com:p:w 1")});
    // The buttons switched off for the request are on again after the step is left, not only after
    // a failure.
    EXPECT_TRUE(p.next()->isEnabled());
    EXPECT_TRUE(p.back()->isEnabled());
}

TEST(MyzarvoView, SignUpWaitsForTheTermsBoxThenCreatesTheAccount)
{
    CloudPage p;
    p.offered();
    p.choose(p.form().btCreateOne);
    // Choosing to create an account is enough to switch Next off; ticking the terms box brings it
    // back, whatever the fields hold.
    EXPECT_FALSE(p.next()->isEnabled());
    QTest::mouseClick(p.form().btCheck, Qt::LeftButton);
    EXPECT_TRUE(p.next()->isEnabled());
    p.form().edMail->setText(QStringLiteral("new@example.com"));
    p.form().edPassword->setText(QStringLiteral("abc123"));
    p.form().edRePassword->setText(QStringLiteral("abc123"));
    p.form().edFirstName->setText(QStringLiteral("Ann"));
    p.form().edLastName->setText(QStringLiteral("Lee"));
    p.page->onNextClicked();
    // The entry for a new account carries the repeated password and both names after the word
    // "new". A sign-in entry ends after the first password.
    EXPECT_EQ(p.clients->log.last(), QStringLiteral("register portal.example new@example.com abc123 new abc123 Ann Lee"));
    // The terms box cannot change Next under a request.
    EXPECT_FALSE(p.form().btCheck->isEnabled());
    p.clients->answerRegistered();
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next new@example.com:abc123")});
}

TEST(MyzarvoView, FieldErrorsSendNothing)
{
    CloudPage p;
    p.offered();
    p.page->onNextClicked(); // sign in with empty fields
    // The one entry is the portal information request made by offered(), so the empty fields were
    // stopped before any registration was sent.
    EXPECT_EQ(p.clients->log.size(), 1);
    EXPECT_EQ(p.form().lbErrorMsg->text(), QStringLiteral("APP_Error SetupMyzarvo Signin Info"));
    EXPECT_TRUE(p.next()->isEnabled());
    EXPECT_FALSE(p.busy());
}

// The refusal comes once at the sign-in and once at the later adding. In both cases the next
// attempt sends the full registration again and does not resume where the last one stopped.
TEST(MyzarvoView, PortalRefusalsShowTheirLineAndNextStartsAgainWithTheSignIn)
{
    using Step = CloudRegistrationResult::Step;
    for (const Step refusedAt : {Step::SignIn, Step::Add}) {
        CloudPage p;
        p.offered();
        p.form().edMail->setText(QStringLiteral("me@example.com"));
        p.form().edPassword->setText(QStringLiteral("pw"));
        p.page->onNextClicked();
        p.clients->answerRefused(refusedAt, QStringLiteral("error:Wrong device password"));
        EXPECT_EQ(p.form().lbErrorMsg->text(), QStringLiteral("APP_Error error:Wrong device password")) << int(refusedAt);
        // This refusal is about a password, so the field is marked as well as the line being
        // shown.
        EXPECT_TRUE(p.page->contentView()->passwordMarked());
        EXPECT_TRUE(p.next()->isEnabled());
        EXPECT_TRUE(p.back()->isEnabled());
        EXPECT_FALSE(p.busy());
        EXPECT_TRUE(p.nav.log.isEmpty());
        const qsizetype sent = p.clients->log.size();
        p.page->onNextClicked();
        // The count is asserted before the last entry is read, because an old registration entry
        // has the same text and would otherwise pass for the new one.
        ASSERT_EQ(p.clients->log.size(), sent + 1);
        EXPECT_EQ(p.clients->log.last(), QStringLiteral("register portal.example me@example.com pw")) << int(refusedAt);
        // A refusal ends the run it belongs to: a stray end of it goes nowhere.
        p.clients->answerRefused(refusedAt, QStringLiteral("error:again"));
        p.clients->answerRegistered();
        EXPECT_TRUE(p.nav.log.isEmpty()) << int(refusedAt);
    }
}

TEST(MyzarvoView, SkipHandsOverNoneAtOnce)
{
    CloudPage p;
    p.offered();
    p.choose(p.form().btPass);
    p.page->onNextClicked();
    // A skip leaves by Next like a registration does. The entry is checked without waiting, so the
    // hand-over happens within the click handler.
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("next none:none")});
    EXPECT_EQ(p.clients->log.size(), 1);
}

TEST(MyzarvoView, FailuresAlertAndEnableTheStep)
{
    CloudPage p;
    p.offered();
    p.form().edMail->setText(QStringLiteral("me@example.com"));
    p.form().edPassword->setText(QStringLiteral("pw"));
    p.page->onNextClicked();
    p.clients->answerFailed(CloudRegistrationResult::Step::MarkRegistered);
    // A request that fails raises the network alert, whereas a refusal by the portal is written
    // into the form.
    EXPECT_EQ(p.modal.count("networkErrorAlert"), 1);
    EXPECT_TRUE(p.formEnabled());
    EXPECT_TRUE(p.next()->isEnabled());
    EXPECT_TRUE(p.back()->isEnabled());
    EXPECT_FALSE(p.busy());

    // A failed portal-information request also leaves the form usable.
    CloudPage q;
    // Building q replaced the static monitor factory, so entering p from here on would set q's
    // monitor pointer and leave p's as it was.
    q.enter();
    q.clients->answerError();
    EXPECT_TRUE(q.formEnabled());
}

TEST(MyzarvoView, BackEmptiesTheFieldsKeepsChoiceAndMarks)
{
    CloudPage p;
    p.offered();
    p.choose(p.form().btCreateOne);
    p.form().edMail->setText(QStringLiteral("x"));
    p.form().edFirstName->setText(QStringLiteral("Ann"));
    // Called directly because the unticked terms box keeps the button off, and a click would do
    // nothing. The field check still runs and marks the mail field for "x".
    p.page->onNextClicked();
    ASSERT_TRUE(p.page->contentView()->mailMarked());
    QTest::mouseClick(p.back(), Qt::LeftButton);
    EXPECT_EQ(p.nav.log, QStringList{QStringLiteral("back")});
    for (QLineEdit* e : {p.form().edMail, p.form().edPassword, p.form().edRePassword, p.form().edFirstName, p.form().edLastName})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // Index 1 is the create-account choice. Back clears what was typed but leaves the choice, the
    // mark and the error line standing.
    EXPECT_EQ(p.page->contentView()->getSelectedIndex(), 1);
    EXPECT_TRUE(p.page->contentView()->mailMarked());
    EXPECT_FALSE(p.form().lbErrorMsg->text().isEmpty());
}

TEST(MyzarvoView, ReturningToCreateAccountWithoutTheTermsKeepsNextOff)
{
    CloudPage p;
    p.offered();
    p.choose(p.form().btCreateOne);
    QTest::mouseClick(p.back(), Qt::LeftButton);
    // Entered again: the form is offered with the kept choice, the terms box still unticked.
    p.clients->log.clear();
    p.enter();
    p.clients->answerInfo();
    EXPECT_TRUE(p.formEnabled());
    EXPECT_TRUE(p.back()->isEnabled());
    // Enabling the step after the answer must not switch Next on regardless: the terms box still
    // decides. Back has no such condition.
    EXPECT_FALSE(p.next()->isEnabled());
    QTest::mouseClick(p.form().btCheck, Qt::LeftButton);
    EXPECT_TRUE(p.next()->isEnabled());
}

TEST(MyzarvoView, TheFlagKeepsItsValueUntilTheNewMonitorReports)
{
    CloudPage p;
    p.enter(Report::Unreachable);
    EXPECT_TRUE(waitUntil([&] { return p.page->internetAval() == Setup_MyzarvoView::Internet::Unreachable; }));
    // The bare entry is used in place of enter(), which would run the event loop while waiting for
    // the request. Here nothing may pass between the new monitor and the check of the old value.
    enterWith(*p.page, &p.nav, testSession(p.device, QStringLiteral("admin"), QStringLiteral("nvr-pw")));
    EXPECT_EQ(p.monitor->starts, 1); // a new monitor
    EXPECT_EQ(p.page->internetAval(), Setup_MyzarvoView::Internet::Unreachable);
    p.monitor->answer(true);
    EXPECT_EQ(p.page->internetAval(), Setup_MyzarvoView::Internet::Unreachable) << "written on a later turn";
    // The new value arrives only once the event loop has run, so it has to be waited for.
    EXPECT_TRUE(waitUntil([&] { return p.page->internetAval() == Setup_MyzarvoView::Internet::Reachable; }));
}

TEST(MyzarvoView, SwedishMovesTheButtons)
{
    CloudPage p;
    const QRect back = p.back()->geometry();
    useTexts(QStringLiteral("SE"));
    p.enter();
    // The buttons are 36 high and end 29 above the lower edge: on a page 500 high they would start
    // at 435. Back ends at 269 + 132 = 401, which leaves 43 before Next.
    EXPECT_EQ(p.back()->geometry(), QRect(269, p.page->height() - 29 - 36, 132, 36));
    EXPECT_EQ(p.next()->geometry(), QRect(444, p.page->height() - 29 - 36, 132, 36));
    useTexts(QStringLiteral("EN"));
    // Putting the page into the box again is enough to lay it out for the new language; the step
    // need not be entered again.
    p.box.takeContentView();
    p.box.setContentView(p.page.get());
    EXPECT_EQ(p.back()->geometry(), back);
}

} // namespace

} // namespace steps_myzarvoview_test
