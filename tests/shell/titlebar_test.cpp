/*
 * Checks the title bar of the shell window and the dialogs opened from it and from the install
 * page. Row packing, title markup and document names are tested through functions that need no
 * window; the other tests drive a real AppDelegate. Hooks in UrlOpener and DialogRunner keep web
 * pages and dialogs inside the test: the first collects the URLs, the second receives each dialog
 * and plays the user. Hooks and Settings overrides outlast a test body, so the fixture's
 * destructor resets them.
 */
#include "ShellTestSupport.h"
#include "Waits.h"

#include "dialogs/DiagAbout.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DialogRunner.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "shell/AppDelegate.h"
#include "controls/furniture/ContentBox.h"
#include "shell/WelcomeView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/TitleBarLayout.h"
#include "controls/base/Fonts.h"
#include "controls/buttons/mainWindowFirstButtonCell.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

// The row is laid from right to left. The window buttons take 30 + 30, so About ends at 940 and
// starts at 880. Each further button gets its fitted width less 15 and ends where the one before
// it starts: 880 - 85 = 795, 795 - 65 = 730, 730 - 75 = 655, 655 - 115 = 540. The x of 500 and the
// width of 100 in About's old rectangle leave no trace in the result.
TEST(TitleBarLayout, PacksFromTheRightEdgeToEdge)
{
    // Window 1000, minimise 30, close 30; About fitted 60 wide.
    const TitleBarRow row = packTitleBarRow(1000, 30, 30, QRect(500, 8, 100, 26), QSize(60, 26),
                                            {QSize(100, 26), QSize(80, 26), QSize(90, 26), QSize(130, 24)});
    EXPECT_EQ(row.about, QRect(880, 8, 60, 26));
    ASSERT_EQ(row.others.size(), 4);
    EXPECT_EQ(row.others[0], QRect(795, 8, 85, 26));  // Quick Guide: 100 - 15 wide, ends at About
    EXPECT_EQ(row.others[1], QRect(730, 8, 65, 26));  // Manual
    EXPECT_EQ(row.others[2], QRect(655, 8, 75, 26));  // Support
    // The row's bottom edge is 8 + 26 = 34, so a button 24 high starts at y 10.
    EXPECT_EQ(row.others[3], QRect(540, 10, 115, 24)); // its own height, the row's bottom edge

    // Longer titles move the whole row left; About's right edge stays put.
    const TitleBarRow longer = packTitleBarRow(1000, 30, 30, QRect(0, 8, 10, 26), QSize(160, 26),
                                               {QSize(200, 26), QSize(200, 26), QSize(200, 26), QSize(200, 26)});
    // QRect::right() is x + width - 1, hence the added one.
    EXPECT_EQ(longer.about.right() + 1, 1000 - 60);
    // Four buttons of 200 - 15 = 185 lie left of About: 940 - 160 - 740 = 40.
    EXPECT_EQ(longer.others[3].x(), 1000 - 60 - 160 - 4 * 185);
}

TEST(TitleBar, TradeMarkRunsAreStyledLiterallyAndOnlyWhereFound)
{
    const struct {
        const char* line;
        const char* plain; // what the label shows as text
        const char* mustContain; // a piece of the markup
        const char* mustNotContain;
    } cases[] = {
        // The brand run is the only one at 22 px.
        {"Zarvo\xc2\xae | HVQ-540L  Setup Wizard", "Zarvo\xc2\xae | HVQ-540L  Setup Wizard", "font-size:22px", nullptr},
        {"HVQ-540L  Setup Wizard", "HVQ-540L  Setup Wizard", "color:#adbbc3", "font-size:22px"},
        {"No runs <b>here</b>", "No runs <b>here</b>", "&lt;b&gt;", "<b>"},
    };
    // The third line has angle brackets of its own. They must come out escaped, or the label would
    // take them for a tag and drop them from the text.
    for (const auto& c : cases) {
        const QString html = AppDelegate::tradeMarkRichText(QString::fromUtf8(c.line));
        // Reading the markup back as plain text shows that no character was added or lost. That
        // includes the two spaces before "Setup", which HTML folds into one unless the markup
        // protects them.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(html).toPlainText(), QString::fromUtf8(c.plain)) << c.line;
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.mustContain))) << html.toStdString();
        if (c.mustNotContain) {
            EXPECT_FALSE(html.contains(QString::fromUtf8(c.mustNotContain))) << html.toStdString();
        }
    }
    // "Setup Wizard" ends in the lighter blue-grey, the model name keeps the first one.
    const QString html = AppDelegate::tradeMarkRichText(QStringLiteral("HVQ-540L  Setup Wizard"));
    EXPECT_LT(html.indexOf(QStringLiteral("#a4b1b9")), html.indexOf(QStringLiteral("HVQ-540L")));
    EXPECT_LT(html.indexOf(QStringLiteral("#adbbc3")), html.indexOf(QStringLiteral("Setup Wizard")));
}

// Manual and guide fall back separately. JP has no manual of its own and gets the WW one, yet its
// guide is the DI one; NL_BE and the lower-case "de" get the WW manual and the EU guide, so codes
// are matched with their case. File names are compared exactly too: the EN guide is spelled with a
// small x in its size, the others with a capital X.
TEST(TitleBar, DocumentsFollowTheLanguage)
{
    const struct {
        const char* language;
        const char* manual;
        const char* guide;
    } cases[] = {
        {"EN", "HVQ-540L_A1_Manual_v1.40(WW).pdf", "HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf"},
        {"PT", "HVQ-540L_A1_Manual_v1.40(PT).pdf", "HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf"},
        {"DE", "HVQ-540L_A1_Manual_v1.40(DE).pdf", "HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf"},
        {"JP", "HVQ-540L_A1_Manual_v1.40(WW).pdf", "HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf"},
        {"NL_BE", "HVQ-540L_A1_Manual_v1.40(WW).pdf", "HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf"},
        {"de", "HVQ-540L_A1_Manual_v1.40(WW).pdf", "HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppDelegate::manualFileName(QString::fromLatin1(c.language)), QString::fromLatin1(c.manual));
        EXPECT_EQ(AppDelegate::quickGuideFileName(QString::fromLatin1(c.language)), QString::fromLatin1(c.guide));
    }
}

namespace {
// Builds the shell while the language is EN without texts, then changes to PT underneath it. A
// test can thus tell what follows the language at the click, such as the document names, from what
// is expected after setLanguageText, such as the label "Sobre".
struct TitleBarFixture {
    TitleBarFixture()
    {
        useTexts(QStringLiteral("EN"), {});
        // The hook stores this, so it may not outlive the fixture; returning true reports the
        // address as opened.
        UrlOpener::setOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
        // An empty terminator is in place before the window wakes, so nothing the shell does
        // through it can end the test process.
        shell.setTerminator([] {});
        shell.awakeFromNib();
        useTexts(QStringLiteral("PT"), {{QStringLiteral("APP_About"), QStringLiteral("Sobre")}});
    }
    // Runs also when a failed ASSERT leaves the test body early. The members still exist here, so
    // the opener's captured pointer is valid until the hook is replaced.
    ~TitleBarFixture()
    {
        UrlOpener::setOpener({});
        DialogRunner::setExecHook({});
        Settings::clearOverrides();
    }
    QPushButton* button(const char* name) { return named<QPushButton>(shell.window(), name); }
    AppDelegate shell;
    QList<QUrl> opened;
};
} // namespace

TEST(TitleBar, ButtonsOpenTheirAddressesAndDocuments)
{
    TitleBarFixture f;
    // With the address pinned, the whole support URL can be compared below; the two other web
    // addresses are checked by scheme and path.
    Settings::setOverride(kSupportUrl, QStringLiteral("https://support.example.test/"));
    // The order of these names is the order of the entries in opened, which the checks below use
    // by index.
    for (const char* name : {"btTroubleshooting", "btSupport", "btAdobeReader", "btManual", "btQuickGuide"})
        f.button(name)->click();
    ASSERT_EQ(f.opened.size(), 5);
    EXPECT_EQ(f.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(f.opened[0].path(), QStringLiteral("/faq/"));
    EXPECT_EQ(f.opened[1].toString(), QStringLiteral("https://support.example.test/"));
    EXPECT_EQ(f.opened[2].scheme(), QStringLiteral("https"));
    EXPECT_EQ(f.opened[2].path(), QStringLiteral("/reader/"));
    EXPECT_TRUE(f.opened[3].isLocalFile());
    EXPECT_TRUE(f.opened[3].toLocalFile().endsWith(QStringLiteral("/docs/HVQ-540L_A1_Manual_v1.40(PT).pdf")));
    EXPECT_TRUE(f.opened[4].toLocalFile().endsWith(QStringLiteral("/docs/HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf")));
}

TEST(TitleBar, LanguageTextRelabelsAndRepacks)
{
    TitleBarFixture f;
    QPushButton* about = f.button("btAbout");
    // Taken before the relabel: the new title may change About's width, but it has to grow or
    // shrink to the left.
    const int right = about->geometry().right();
    f.shell.setLanguageText();
    EXPECT_EQ(about->text(), QStringLiteral("Sobre"));
    EXPECT_EQ(f.button("btManual")->text(), QStringLiteral("APP_Manual")); // missing: the key
    EXPECT_EQ(f.button("btExit")->toolTip(), QStringLiteral("Exit Tip"));
    EXPECT_EQ(about->geometry().right(), right);
    EXPECT_EQ(about->geometry().right() + 1, f.shell.window()->width() - f.button("btMin")->width() - f.button("btClose")->width());
    EXPECT_EQ(f.button("btQuickGuide")->geometry().right() + 1, about->x());
    EXPECT_EQ(f.button("btTroubleshooting")->geometry().right() + 1, f.button("btSupport")->x());
}

TEST(TitleBar, AboutDimsWhileOpenAndUndimsOnEveryWayOut)
{
    TitleBarFixture f;
    AnnouncementLog log;
    QWidget* overlay = f.shell.agreyView();
    for (int way = 0; way < 3; ++way) {
        bool dimmedWhileOpen = false;
        QString loaded;
        // Runs in place of the dialog's own event loop, with the window already dimmed. The click,
        // the key or the close call here is what ends the dialog.
        DialogRunner::setExecHook([&](QDialog& d) {
            // isHidden reads the overlay's own flag, so the answer does not depend on whether the
            // shell window itself is on screen.
            dimmedWhileOpen = !overlay->isHidden();
            loaded = QString::fromLatin1(d.metaObject()->className());
            if (way == 0)
                named<QPushButton>(&d, "btClose")->click();
            else if (way == 1)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        // Emptied for each way out, so that the first and last entries checked below belong to
        // this round.
        log.entries.clear();
        f.button("btAbout")->click();
        EXPECT_EQ(loaded, QStringLiteral("DiagAbout"));
        EXPECT_TRUE(dimmedWhileOpen) << way;
        EXPECT_TRUE(overlay->isHidden()) << way;
        ASSERT_FALSE(log.entries.isEmpty());
        EXPECT_EQ(log.entries.first(), QStringLiteral("YES")) << way;
        EXPECT_EQ(log.entries.last(), QStringLiteral("NO")) << way;
    }
}

TEST(InstallViewDialogs, LedHelpAndResetInstructionsChain)
{
    TitleBarFixture f;
    AnnouncementLog log;
    InstallView* page = f.shell.installView();
    page->setTimings(5, 1000);
    f.shell.showInstallView();

    QStringList opened;
    int step = 0;
    DialogRunner::setExecHook([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        // The count of opened windows picks the action. Reset in the LED help leads to the reset
        // help, Close there leads back to the LED help, and on the second pass Restart ends the
        // chain.
        switch (step++) {
        case 0: static_cast<DiagLEDStateRed&>(d).btReset(); break;  // LED help: Reset link
        case 1: static_cast<DiagReset&>(d).onCloseClicked(); break; // reset help: Close
        case 2: static_cast<DiagLEDStateRed&>(d).btReset(); break;
        case 3: static_cast<DiagReset&>(d).onRestartClicked(); break;
        // A fifth window would be closed at once, but its name is already in opened and fails the
        // comparison with the chain.
        default: d.close(); break;
        }
    });
    const QStringList chain{QStringLiteral("DiagLEDStateRed"), QStringLiteral("DiagReset"),
                            QStringLiteral("DiagLEDStateRed"), QStringLiteral("DiagReset")};
    page->onTipClicked();
    // Each window opens a moment after the one before it closed; another window than the chain's
    // next ends the wait.
    ASSERT_TRUE(waitUntil([&] { return opened.size() >= chain.size(); },
                          [&] { return opened != chain.mid(0, opened.size()); }))
        << qPrintable(opened.join(u", "));
    QTest::qWait(30); // nothing more opens
    EXPECT_EQ(opened, chain);
    // Other announcements are left out. One pass gives YES for the LED help, YES again for the
    // reset help with no NO between them, and NO at its end; two passes make six entries.
    QStringList dimming;
    for (const QString& e : log.entries)
        if (e.startsWith(QLatin1String("YES")) || e == QLatin1String("NO"))
            dimming << e;
    // Reset keeps the window dimmed; the reset instructions undim on their way out.
    EXPECT_EQ(dimming, (QStringList{QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("NO"),
                                    QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("NO")}));
    EXPECT_TRUE(f.shell.agreyView()->isHidden());
    // Restart went back to the welcome page.
    EXPECT_EQ(page->installSteps(), 0);
    EXPECT_EQ(named<ContentBox>(f.shell.window(), "contentBox")->contentView(), static_cast<QWidget*>(f.shell.welcomeView()));
}

// Each help button keeps its whole title after the row's trim, with room to spare on both sides,
// in languages with long, short and wide-glyph titles.
TEST(TitleBar, TrimmedButtonsKeepEveryLetter)
{
    // Done before a button is built or a title measured, so both work with the same faces.
    installFontSubstitutions();
    // Each language gets a shell of its own, so no width is carried over from the language before.
    for (const char* language : {"EN", "RU", "JP", "DE", "GR"}) {
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.switchLanguage(QString::fromLatin1(language));
        for (const char* name : {"btQuickGuide", "btManual", "btSupport", "btTroubleshooting", "btAbout"}) {
            auto* b = shell.window()->findChild<mainWindowFirstButtonCell*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            const int text = QFontMetrics(pixelFont(QStringLiteral("Verdana"), 11)).horizontalAdvance(b->text());
            // A title 70 wide needs a button of at least 78. The help buttons lose 15 in the row,
            // so their fitted width must be 93 or more for such a title; About is not trimmed.
            EXPECT_GE(b->width() - text, 8) << language << " " << name << " \"" << b->text().toStdString() << "\"";
        }
    }
    // The localization object is shared by the whole process and would otherwise stay on GR for
    // later tests.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
