/*
 * Drives a complete AppDelegate and checks what the user would see: the page in the content box,
 * the step counter, the grey overlay and the pictures held by the installation page. Each test
 * builds its own AppShell, which wakes the delegate on the welcome page and counts requests to end
 * the program. From there the tests call the shell or the pages directly and read the result back
 * from the window at once, without running the event loop.
 */
#include "StepSession.h"
#include "ShellTestSupport.h"

#include "shell/AppDelegate.h"
#include "controls/furniture/ContentBox.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "shell/WelcomeView.h"
#include "shell/SummaryView.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// A dimming as a dialog sends it; a text that names no dimming sends nothing.
void dim(AppDelegate& shell, const QString& text)
{
    if (const std::optional<Dimming> dimming = greyViewCoveredValue(text))
        shell.greyViewCovered(*dimming);
}

// A woken shell in English. The terminator is set before waking, so a request to quit raises the
// counter and does not end the test program. It captures this, so an AppShell must stay where it
// was built.
struct AppShell {
    AppShell()
    {
        useTexts(QStringLiteral("EN"), {});
        shell.setTerminator([this] { ++terminated; });
        shell.awakeFromNib();
    }
    AppDelegate shell;
    int terminated = 0;
    QLabel* label(const char* name) { return named<QLabel>(shell.window(), name); }
    QWidget* widget(const char* name) { return named<QWidget>(shell.window(), name); }
    QPushButton* button(const char* name) { return named<QPushButton>(shell.window(), name); }
    QWidget* current() { return named<ContentBox>(shell.window(), "contentBox")->contentView(); }
};
} // namespace

TEST(AppDelegate, StartsOnTheWelcomePageOnceWithCounterAndOverlayHidden)
{
    AppShell s;
    EXPECT_TRUE(s.shell.loadStatus());
    EXPECT_EQ(HMLocalization::sharedInstance()->getLanguage(), QStringLiteral("EN"));
    EXPECT_EQ(s.current(), s.shell.welcomeView());
    EXPECT_TRUE(s.widget("stepsReminder")->isHidden());
    ASSERT_TRUE(s.shell.agreyView());
    EXPECT_TRUE(s.shell.agreyView()->isHidden());
    EXPECT_EQ(s.shell.agreyView()->size(), s.shell.window()->size());
    EXPECT_EQ(s.label("appVersion")->text(), QStringLiteral("V 2.04.02"));
    EXPECT_EQ(s.label("lbTitle")->text(), QStringLiteral("HVQ-540L Setup Wizard"));

    // A second wake shows no new welcome page.
    s.shell.showInstallView();
    s.shell.awakeFromNib();
    EXPECT_EQ(s.current(), s.shell.installView());
    // The overlay must still react after the second wake.
    dim(s.shell, QStringLiteral("YES"));
    EXPECT_FALSE(s.shell.agreyView()->isHidden());
}

TEST(AppDelegate, StepCounterTable)
{
    AppShell s;
    const struct {
        const char* steps;
        const char* counter; // nullptr: unchanged
    } cases[] = {
        {"install0", "0/10"}, {"install1", "1/10"}, {"install2", "2/10"},   {"install3", "3/10"},
        {"searchNVR", "4/10"}, {"password", "5/10"}, {"hdd", "6/10"},       {"searchCAM", "8/10"},
        {"myzarvo", "9/10"},  {"summary", "10/10"}, {"network", nullptr},   {"Summary", nullptr},
        {"welcome", nullptr}, {"timezone", nullptr}, {"", nullptr},
    };
    // Starts from a text other than the first row's "0/10", so a call that did nothing would be
    // noticed. The expected text carries over from row to row: "network" follows "summary" and
    // must leave "10/10" standing. Case matters, as "Summary" changes nothing.
    QString shown = QStringLiteral("9/10");
    s.label("lbSteps")->setText(shown);
    for (const auto& c : cases) {
        s.shell.changeReminder(QString::fromLatin1(c.steps));
        if (c.counter)
            shown = QString::fromLatin1(c.counter);
        EXPECT_EQ(s.label("lbSteps")->text(), shown) << c.steps;
    }
}

TEST(AppDelegate, WelcomeAgainWhitensThePatchButKeepsTheCounter)
{
    AppShell s;
    s.shell.showInstallView(); // posts install0
    EXPECT_FALSE(s.widget("stepsReminder")->isHidden());
    EXPECT_TRUE(s.label("patch")->styleSheet().contains(QStringLiteral("#e2e2e2")));
    s.shell.showWelcomeView();
    EXPECT_TRUE(s.label("patch")->styleSheet().contains(QStringLiteral("white")));
    EXPECT_FALSE(s.widget("stepsReminder")->isHidden());
    EXPECT_EQ(s.label("lbSteps")->text(), QStringLiteral("0/10"));
    EXPECT_FALSE(s.label("lbTradeMark")->isHidden());
}

TEST(AppDelegate, OverlayTableIsNotReferenceCounted)
{
    AppShell s;
    QWidget* overlay = s.shell.agreyView();
    // The rows run in order on one overlay, so each starts from the state the last one left. Four
    // showing calls are undone by a single "NO". Hiding keeps the last colour, which is why the
    // hidden rows still expect 0.8, and "MAYBE" keeps both the 0.2 and the visibility set by
    // "YES2".
    const struct {
        QString value;
        bool shown;
        double alpha; // < 0: colour unchanged
    } cases[] = {
        {QStringLiteral("YES"), true, 0.8},  {QStringLiteral("YES2"), true, 0.2}, {QStringLiteral("YES"), true, 0.8},
        {QStringLiteral("YES"), true, 0.8},  {QStringLiteral("NO"), false, 0.8},  // the first NO hides it
        {QStringLiteral("NO"), false, 0.8},  {QStringLiteral("yes"), false, 0.8}, {QString(), false, 0.8},
        {QStringLiteral("YES2"), true, 0.2}, {QStringLiteral("MAYBE"), true, 0.2},
    };
    for (const auto& c : cases) {
        dim(s.shell, c.value);
        EXPECT_EQ(!overlay->isHidden(), c.shown) << c.value.toStdString();
        const QColor grey = s.shell.greyColor();
        EXPECT_EQ(grey.red(), 82);
        // QColor does not keep alpha as a double, so 0.8 and 0.2 are compared with a tolerance.
        EXPECT_NEAR(grey.alphaF(), c.alpha, 0.01) << c.value.toStdString();
    }
    // Shown, the overlay lies above every other control of the window.
    dim(s.shell, QStringLiteral("YES"));
    // Qt paints later siblings over earlier ones, so being the last child means lying on top.
    EXPECT_EQ(overlay->parentWidget()->children().last(), overlay);
}

TEST(AppDelegate, PagesStayAliveAndInstallNoHddSetsItsFieldsFirst)
{
    AppShell s;
    InstallView* install = s.shell.installView();
    s.shell.showInstallView();
    install->onNextClicked(); // step 1/0
    install->onNextClicked(); // step 1/1
    install->onNextClicked(); // step 2
    s.shell.showWelcomeView();
    EXPECT_EQ(s.shell.installView(), install);
    EXPECT_EQ(install->installSteps(), 2); // kept while away

    s.shell.showInstallView_NOHDD();
    EXPECT_EQ(s.current(), install);
    EXPECT_EQ(install->installStepsForced, 1);
    EXPECT_EQ(install->installSteps_620Forced, 0);
    // The page was left at step 2, so a 1 here can only come from the forced fields, and only if
    // they were set before the page was shown. Set afterwards, they would come too late for this
    // showing.
    EXPECT_EQ(install->installSteps(), 1); // the shown hook saw the flag
    EXPECT_EQ(install->installSteps_620(), 0);
}

TEST(AppDelegate, TheInstallPageHoldsOnlyThePicturesOnScreenAndNoneOnceLeft)
{
    AppShell s;
    InstallView* install = s.shell.installView();
    // Names the installation picture labels that hold a pixmap at the moment of the call; labels
    // without one are left out whether or not they are visible.
    auto held = [install] {
        QStringList names;
        for (const QLabel* label : install->findChildren<QLabel*>())
            if ((label->objectName().startsWith(QLatin1String("installImage"))
                 || label->objectName().startsWith(QLatin1String("SW620InstallImage")))
                && !label->pixmap().isNull())
                names << label->objectName();
        // findChildren follows the widget tree, so the names are sorted to give a fixed order.
        // Capitals sort first, which puts the "SW620" names before "installImage" in the expected
        // lists.
        names.sort();
        return names;
    };
    s.shell.showInstallView();
    EXPECT_EQ(held(), (QStringList{"installImage", "installImage_HardDrive", "installImage_Router"}));
    install->onNextClicked(); // step 1/0
    install->onNextClicked(); // step 1/1
    install->onNextClicked(); // step 2
    EXPECT_EQ(held(), (QStringList{"SW620InstallImage_Left", "SW620InstallImage_Right"}));
    s.shell.showWelcomeView();
    // The page object itself survives being left, so its pictures have to be dropped on leaving
    // and loaded again when it is next shown.
    EXPECT_EQ(held(), QStringList());
    s.shell.showInstallView(); // back at step 3
    EXPECT_EQ(held(), (QStringList{"SW620InstallImage_Left2", "SW620InstallImage_Right2", "SW620InstallImage_Right2_1",
                                   "installImage"}));
}

TEST(AppDelegate, ShowSummaryHandsTheListOverBeforeAndTheLoginAfterShowing)
{
    AppShell s;
    SetupView* navigator = s.shell.setupView();
    s.shell.showSetupView();
    navigator->stepLeft(StepPageId::SearchNvr, StepExit::Next, TZarvoReply{});
    SummaryView* summary = s.shell.summaryView();

    s.shell.showSummaryView(summaryFromList({QStringLiteral("pw"), QStringLiteral("none")}));
    EXPECT_EQ(s.current(), summary);
    EXPECT_EQ(summary->shownCount(), 1);
    EXPECT_FALSE(summary->deviceWasSetWhenShown()); // the login arrives after the page is shown
    // Compared by address: the summary page refers to the navigator's own record, not to a copy,
    // so that record must stay alive as long as the page uses it.
    EXPECT_EQ(summary->device(), &navigator->session().record);
    EXPECT_EQ(summary->userName(), QStringLiteral("admin"));

    // A second call reuses the page and replaces the earlier list, both in the page and in the
    // shell.
    s.shell.showSummaryView(summaryFromList({QStringLiteral("pw2")}));
    EXPECT_EQ(s.shell.summaryView(), summary);
    EXPECT_EQ(summary->summaryInfo().adminPassword, QStringLiteral("pw2"));
    EXPECT_EQ(s.shell.summaryInfo().adminPassword, QStringLiteral("pw2"));
}

TEST(AppDelegate, CloseAndExitEndTheRunAtOnce)
{
    AppShell s;
    s.shell.showSetupView();
    // The counting terminator returns, so the shell lives on and the four ways out can be tried in
    // turn. Each must add exactly one: a button that also closed the window and so asked twice
    // would break the count.
    s.button("btExit")->click();
    EXPECT_EQ(s.terminated, 1);
    s.button("btClose")->click();
    EXPECT_EQ(s.terminated, 2);
    s.shell.window()->close();
    EXPECT_EQ(s.terminated, 3);
    s.shell.finishWizard();
    EXPECT_EQ(s.terminated, 4);
}

TEST(AppDelegate, PagesAnswerTheirShellRequests)
{
    AppShell s;
    s.shell.welcomeView()->onStartClicked();
    EXPECT_EQ(s.current(), s.shell.installView());
    s.shell.installView()->onBackClicked();
    EXPECT_EQ(s.current(), s.shell.welcomeView());
    s.shell.showSetupView();
    // Back on the recorder search page leaves the navigator altogether and returns to the
    // installation page.
    s.shell.setupView()->stepLeft(StepPageId::SearchNvr, StepExit::Back, {});
    EXPECT_EQ(s.current(), s.shell.installView());
}
