/*
 * Drives the installation page through its buttons and slots and checks where each move lands,
 * what it announces and what it asks of the shell. The fixture holds the page, the box it is shown
 * in and two recorders, one for shell requests and one for announcements; tests walk it with goTo,
 * then make the move under test. A position is the pair installSteps and installSteps_620, and the
 * second number tells positions apart only at step 1. The fixture starts in English, so a test
 * that needs other texts sets them after building it and before the page is shown.
 */
#include "ShellTestSupport.h"
#include "Waits.h"

#include "controls/furniture/ContentBox.h"
#include "shell/InstallView.h"
#include "controls/base/Localized.h"
#include "lang/HMLocalization.h"
#include "platform/Formatter.h"
#include "controls/furniture/SetupProgressView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace {
class InstallShell : public QObject {
public:
    void listenTo(InstallView& page)
    {
        // With this object as the connection's context, one disconnect naming page and shell can
        // cut both lambdas, and they also end when this object is destroyed.
        connect(&page, &InstallView::showWelcomeView, this, [this] { requests << QStringLiteral("welcome"); });
        connect(&page, &InstallView::showSetupView, this, [this] { requests << QStringLiteral("setup"); });
    }
    QStringList requests;
};

struct InstallPage {
    InstallPage()
    {
        // The members are built before this body runs, so the page already exists when the texts
        // are set; it is first shown in goTo.
        useTexts(QStringLiteral("EN"), {});
        shell.listenTo(page);
        log.hear(&page);
        page.setTimings(5, 20);
    }
    // Walks from a fresh page to a position: 0, 1/0, 1/1, 2, 3.
    void goTo(int step, int sub)
    {
        box.setContentView(&page);
        // Step 1 takes two clicks, one for each sub-step, so later steps need one more than their
        // number: 1/1 takes 2 clicks, step 2 takes 3 and step 3 takes 4.
        const int nexts = step == 0 ? 0 : step == 1 ? 1 + sub : step + 1;
        for (int i = 0; i < nexts; ++i)
            page.onNextClicked();
        // A failed ASSERT returns from goTo only; the calling test carries on.
        ASSERT_EQ(page.installSteps(), step);
        if (step == 1) {
            ASSERT_EQ(page.installSteps_620(), sub);
        }
    }
    // A destructor's body runs before the members are destroyed, so the page leaves the box while
    // both still exist.
    ~InstallPage() { box.takeContentView(); }
    InstallShell shell;
    ContentBox box;
    InstallView page;
    AnnouncementLog log;
};
} // namespace

// Every row starts from a fresh page. The ends are the special rows: Next at step 3 stays there
// but still announces and asks for the setup, while Back at step 0 asks for the welcome page and
// announces nothing.
TEST(InstallView, NextAndBackFromEveryPosition)
{
    const struct {
        int step, sub;
        bool next;
        int toStep, toSub;
        const char* posted; // last "changeReminder", or "" for none
        const char* request; // shell request, or ""
        int strip;
    } cases[] = {
        {0, 0, true, 1, 0, "install1", "", 1},
        {1, 0, true, 1, 1, "install1", "", 1},
        {1, 1, true, 2, 1, "install2", "", 2},
        {2, 1, true, 3, 1, "install3", "", 3},
        {3, 1, true, 3, 1, "install3", "setup", 3},
        {0, 0, false, 0, 0, "", "welcome", 0},
        {1, 0, false, 0, 0, "install0", "", 0},
        {1, 1, false, 1, 0, "install1", "", 1},
        {2, 1, false, 1, 1, "install1", "", 1},
        {3, 1, false, 2, 1, "install2", "", 2},
    };
    for (const auto& c : cases) {
        InstallPage p;
        p.goTo(c.step, c.sub);
        // Drops what the walk announced, so an empty log afterwards means that the click itself
        // posted nothing.
        p.log.entries.clear();
        if (c.next)
            named<QPushButton>(&p.page, "btnNext")->click();
        else
            named<QPushButton>(&p.page, "btnBack")->click();
        const auto where = testing::Message() << c.step << "/" << c.sub << (c.next ? " next" : " back");
        EXPECT_EQ(p.page.installSteps(), c.toStep) << where;
        EXPECT_EQ(p.page.installSteps_620(), c.toSub) << where;
        EXPECT_EQ(p.log.entries.isEmpty() ? QString() : p.log.entries.last(), QString::fromLatin1(c.posted)) << where;
        // Joining the whole list also catches a repeated request, which would read "setup,setup".
        EXPECT_EQ(p.shell.requests.join(QLatin1Char(',')), QString::fromLatin1(c.request)) << where;
        // isHidden reads the button's own state; isVisible would also depend on its parents being
        // shown.
        EXPECT_EQ(named<QPushButton>(&p.page, "btnTip")->isHidden(), c.toStep != 3) << where;
        // The strip lights exactly up to the step.
        const auto& strip = p.page.progressView()->imageArray();
        // Copies of a QPixmap share a cacheKey until one is changed, so equal keys mean the label
        // holds the lit picture itself.
        EXPECT_EQ(strip[c.strip]->pixmap().cacheKey(), p.page.progressView()->imageOnArray()[c.strip].cacheKey()) << where;
    }
}

// Where a page reopens depends on where it was left: step 1 goes back to 0, step 2 goes on to 3,
// and installStepsForced leads to 1/0 even from step 3.
TEST(InstallView, ShownAgainMapsTheStepAndForcedOpensAtTheDisk)
{
    InstallPage p;
    p.goTo(1, 1);
    p.box.takeContentView();
    p.box.setContentView(&p.page); // left at step 1: back to step 0
    EXPECT_EQ(p.page.installSteps(), 0);
    EXPECT_EQ(p.log.entries.last(), QStringLiteral("install0"));

    p.page.onNextClicked();
    p.page.onNextClicked();
    p.page.onNextClicked(); // step 2
    p.box.takeContentView();
    p.box.setContentView(&p.page); // left at step 2: step 3
    EXPECT_EQ(p.page.installSteps(), 3);

    p.page.installStepsForced = 1;
    p.box.takeContentView();
    p.box.setContentView(&p.page);
    EXPECT_EQ(p.page.installSteps(), 1);
    EXPECT_EQ(p.page.installSteps_620(), 0);
    EXPECT_TRUE(p.page.animationRunning());
}

TEST(InstallView, DiskAnimationCyclesAndStopsAfterTheSubStepChanged)
{
    InstallPage p;
    p.goTo(1, 0);
    EXPECT_EQ(p.page.hdImage(), 0);
    // Ticks are called by hand and no event loop runs in between, so the timer cannot add its own.
    // The picture number wraps after 2.
    for (int expected : {1, 2, 0, 1}) {
        p.page.hdSetupImage();
        EXPECT_EQ(p.page.hdImage(), expected);
    }
    p.page.onNextClicked(); // power picture
    EXPECT_TRUE(p.page.animationRunning()); // stops at its next tick
    // The tick that finds the sub-step changed stops the animation without advancing, so the
    // picture stays at 1.
    p.page.hdSetupImage();
    EXPECT_FALSE(p.page.animationRunning());
    EXPECT_EQ(p.page.hdImage(), 1);

    // The timer itself ticks.
    p.page.onBackClicked();
    EXPECT_TRUE(p.page.animationRunning());
    ASSERT_TRUE(waitUntil([&] { return p.page.hdImage() == 2; }));
}

TEST(InstallView, SwedishMovesTheButtonsOthersKeepTheirPlaces)
{
    InstallPage p;
    const QRect back = named<QPushButton>(&p.page, "btnBack")->geometry();
    useTexts(QStringLiteral("SE"), {});
    p.box.setContentView(&p.page);
    EXPECT_EQ(named<QPushButton>(&p.page, "btnBack")->x(), 267);
    EXPECT_EQ(named<QPushButton>(&p.page, "btnNext")->x(), 442);
    // QRect::bottom() is top + height - 1, hence the extra 1: on a page 500 high it would be 468
    // for a button ending 31 pixels above the lower edge.
    EXPECT_EQ(named<QPushButton>(&p.page, "btnBack")->geometry().bottom(), p.page.height() - 31 - 1);
    useTexts(QStringLiteral("DE"), {});
    // The page is taken out and shown again because the new language takes effect on showing.
    p.box.takeContentView();
    p.box.setContentView(&p.page);
    EXPECT_EQ(named<QPushButton>(&p.page, "btnBack")->geometry(), back);
}

TEST(InstallView, StepThreeQuotesTheNextWordLiterally)
{
    const struct {
        const char* text;
        const char* word;
        bool rich;
        const char* shown;
    } cases[] = {
        {"Then click next to go on.", "Next", true, "Then click \"Next\" to go on."},
        // A word full of pattern characters is still a word, and markup stays text.
        {"Press (.*) when <b>ready</b>.", "(.*)", true, "Press \"(.*)\" when <b>ready</b>."},
        {"No such word here <i>.", "Next", false, "No such word here <i>."},
        {"Nothing to quote.", "", false, "Nothing to quote."},
    };
    for (const auto& c : cases) {
        InstallPage p;
        useTexts(QStringLiteral("EN"), {{QStringLiteral("Install_Text3"), QString::fromUtf8(c.text)},
                                        {QStringLiteral("APP_Next2"), QString::fromUtf8(c.word)}});
        p.goTo(3, 1);
        QLabel* text = named<QLabel>(&p.page, "lbTip1");
        EXPECT_EQ(text->textFormat(), c.rich ? Qt::RichText : Qt::PlainText) << c.text;
        // Turning the HTML back into plain text shows what a reader sees. Had the markup not been
        // escaped, the second row would lose its tags and read: Press "(.*)" when ready.
        const QString shown = c.rich ? QTextDocumentFragment::fromHtml(text->text()).toPlainText() : text->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << text->text().toStdString();
        QPushButton* tip = named<QPushButton>(&p.page, "btnTip");
        EXPECT_FALSE(tip->isHidden());
        EXPECT_TRUE(p.page.rect().contains(tip->geometry())) << c.text << " " << tip->x() << "," << tip->y();
    }
}

TEST(InstallView, RestartFromTheResetInstructionsStartsAtTheFirstSubStep)
{
    InstallPage p;
    p.goTo(3, 1);
    p.page.NoteResettingClicked();
    EXPECT_EQ(p.shell.requests, QStringList{QStringLiteral("welcome")});
    EXPECT_EQ(p.page.installSteps(), 0);
    p.page.onNextClicked();
    EXPECT_EQ(p.page.installSteps(), 1);
    // Step 3 is reached with installSteps_620 at 1, so a 0 here proves that the old value does not
    // survive the restart.
    EXPECT_EQ(p.page.installSteps_620(), 0); // the disk insertion, not the power picture
}

TEST(InstallView, WithoutAListeningShellNothingBreaks)
{
    InstallPage p;
    QObject::disconnect(&p.page, nullptr, &p.shell, nullptr);
    p.goTo(0, 0);
    // Back at step 0 is a move that would otherwise send a request.
    p.page.onBackClicked();
    EXPECT_EQ(p.page.installSteps(), 0);
    EXPECT_TRUE(p.shell.requests.isEmpty());
}

// In every language step three shows its text with Next between straight double quotation marks.
TEST(InstallView, StepThreeQuotesNextInEveryLanguage)
{
    for (const QString& code : HMLocalization::languageCodes()) {
        InstallPage p;
        // Must follow the fixture, whose constructor selects English.
        HMLocalization::sharedInstance()->setLanguage(code);
        p.goTo(3, 1);
        const QString shown = QTextDocumentFragment::fromHtml(named<QLabel>(&p.page, "lbTip1")->text()).toPlainText();
        const QString next = L(QStringLiteral("APP_Next2"));
        // The name is filled in first and the quotes are added afterwards, to each occurrence of
        // the word.
        const QString expected = formatString(L(QStringLiteral("Install_Text3")), QStringLiteral("HVQ-540L")).replace(next, u'"' + next + u'"');
        EXPECT_EQ(shown, expected) << code.toStdString();
    }
    // The shared instance outlives this test, so English is put back for the next ones.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
