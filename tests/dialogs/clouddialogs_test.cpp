// The cloud-service step's dialogs: the no-Internet prompt's ways out (what each posts, stops and
// calls back, in which order) and the terms window's assembled text.

#include "DialogTestSupport.h"
#include "dialogs/DiagCheckInternet.h"
#include "dialogs/DiagShowEula.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One opener serves both dialogs. Its signals belong to the prompt alone, so the rows of the terms
// window expect no callback entry in their logs.
class CloudDialogsOpener : public RecordingOpenerBase {
public:
    void listenTo(DiagWindowController* opened) override
    {
        hear(opened, &DiagCheckInternet::toRetry, "toRetry");
        hear(opened, &DiagCheckInternet::toSkip, "toSkip");
    }
};

// Adds nothing to the base. It gives these cases a suite name of their own, which `TEST_P` and the
// instantiation below must share.
class CloudDialogs : public WayOutTest {};

TEST_P(CloudDialogs, PostsStopsAndCallsBackInOrder)
{
    // A new opener for each case, so no log entry carries over from the case before.
    CloudDialogsOpener opener;
    expectWayOut(opener);
}

// Each row holds a case name, a dialog factory, the way out, the button's object name (empty where
// no button is used) and the exact log expected. For "PromptOk" the log reads: dimmed, shown,
// `toRetry` heard with the modal run already stopped, then undimmed. Escape and closing the window
// undim without a callback. Button names must match the object names letter for letter, "btColse"
// included.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloudDialogs,
    ::testing::Values(
        // The prompt stops, calls back, then undims.
        WayOutCase{"PromptOk", makeDialog<DiagCheckInternet>, Way::Button, "btOK", {"YES", "shown", "toRetry+stopped", "NO+stopped"}},
        WayOutCase{"PromptCancel", makeDialog<DiagCheckInternet>, Way::Button, "btCancel", {"YES", "shown", "toSkip+stopped", "NO+stopped"}},
        WayOutCase{"PromptEscape", makeDialog<DiagCheckInternet>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"PromptWindowClose", makeDialog<DiagCheckInternet>, Way::WindowClose, "", {"YES", "shown", "NO"}},
        // The terms window calls nothing back; any way out undims the main window.
        WayOutCase{"TermsClose", makeDialog<DiagShowEula>, Way::Button, "btColse", {"YES", "shown", "NO"}},
        WayOutCase{"TermsEscape", makeDialog<DiagShowEula>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"TermsWindowClose", makeDialog<DiagShowEula>, Way::WindowClose, "", {"YES", "shown", "NO"}}),
    WayOutTest::caseName);

// Runs the prompt without an opener, so its signals have no listener here. Each button must still
// stop the modal run and hide the dialog by itself.
TEST(DiagCheckInternetTest, ButtonsOnlyCloseWhenNothingIsConnectedAndTextsComeFromTheKeys)
{
    useTexts(QStringLiteral("EN"),
             {{QStringLiteral("INSTALL_DIAG_TEXT11"), QStringLiteral("No <b>Internet</b>")}, {QStringLiteral("INSTALL_DIAG_TEXT10"), QStringLiteral("Body")}});
    for (const char* button : {"btOK", "btCancel"}) {
        DiagCheckInternet dialog;
        auto* title = named<QLabel>(dialog, "lbTitle");
        EXPECT_EQ(title->text(), QStringLiteral("No <b>Internet</b>"));
        // The title text carries tags on purpose. With the default automatic format a QLabel would
        // render them as bold, while plain text shows them as they are.
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
        EXPECT_EQ(named<QLabel>(dialog, "lbText")->text(), QStringLiteral("Body"));
        // Captures the loop variable by reference, which holds because the modal run ends within
        // the same pass.
        DialogRunner::setExecHook([&](QDialog& d) { play(d, Way::Button, button); });
        DialogRunner::runModal(&dialog);
        EXPECT_TRUE(dialog.modalStopped()) << button;
        EXPECT_FALSE(dialog.isVisible()) << button;
    }
    DialogRunner::setExecHook({});
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// The text's runs in order: (text, pixel size), with the separators as their own runs.
QList<QPair<QString, int>> runsOf(const QPlainTextEdit* view)
{
    // A newline run with size 0 stands between two blocks, not after each one. The blocks "A", ""
    // and "B" give A, newline, newline, B, since the empty block has no fragment of its own. A
    // fragment is a stretch with one character format, so a heading and its text on the same line
    // come out as two runs when their sizes differ.
    QList<QPair<QString, int>> runs;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        if (b != view->document()->begin())
            runs.append({QStringLiteral("\n"), 0});
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat().font().pixelSize()});
    }
    return runs;
}

TEST(DiagShowEulaTest, TwentyBlocksInTheirSizesWithOneEmptyLineWhereTheTableSays)
{
    // Without a language table every block shows its key.
    useTexts(QStringLiteral("EN"));
    DiagShowEula dialog;
    dialog.loadWindow();
    dialog.resize(dialog.size());
    dialog.show();
    const QPlainTextEdit* view = dialog.textView();

    const QList<QPair<QString, int>> runs = runsOf(view);
    QList<QPair<QString, int>> expected;
    const QPair<QString, int> newline{QStringLiteral("\n"), 0};
    // The expectation is built from the same table as the window, so this loop checks the assembly
    // and not the table itself. The literal strings further down pin some of the order
    // independently. Without a separator nothing is added, and the next block continues on the
    // same line.
    for (const DiagShowEula::Block& b : DiagShowEula::kBlocks) {
        expected.append({QString::fromLatin1(b.key), b.size});
        if (b.separatorAfter)
            expected << newline << newline; // the end of the block's line and one empty line
    }
    EXPECT_EQ(runs, expected);
    // A heading and its text share one line; the last block ends the text.
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("\n\nEulaTerms3EulaTerms3Text\n\nEulaTerms4")));
    EXPECT_TRUE(view->toPlainText().startsWith(QStringLiteral("EulaTitle\n\nEulaImportant\n\n")));
    EXPECT_TRUE(view->toPlainText().endsWith(QStringLiteral("EulaTerms8EulaTerms8Text")));

    // Read-only, scrolled to the top, on the light grey window.
    EXPECT_TRUE(view->isReadOnly());
    // The scroll position and the text cursor are separate states of the view, so both are
    // checked. Inserting text through a cursor leaves that cursor at the end of what it inserted.
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->textCursor().position(), 0);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0xF5, 0xF5, 0xF5));
    EXPECT_FALSE(view->accessibleName().isEmpty());
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// A block without a text shows its key, so finding a key in the assembled text means that its
// German entry is missing. A missing "EulaTerms3Text" is also reported for "EulaTerms3", because
// the shorter key is contained in the longer one.
TEST(DiagShowEulaTest, ShippedTextsFillEveryBlock)
{
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("DE"));
    DiagShowEula dialog;
    dialog.loadWindow();
    // The scroll bar gets its range from the laid-out text, so the window is shown before the
    // range is read.
    dialog.show();
    const QString text = dialog.textView()->toPlainText();
    // The full text scrolls, and opens at its top.
    EXPECT_GT(dialog.textView()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(dialog.textView()->verticalScrollBar()->value(), 0);
    for (const DiagShowEula::Block& b : DiagShowEula::kBlocks)
        EXPECT_FALSE(text.contains(QString::fromLatin1(b.key))) << b.key << " has no German text";
    EXPECT_TRUE(text.startsWith(HMLocalization::sharedInstance()->localizedStringForKey(QStringLiteral("EulaTitle"))));
    // The language belongs to the shared instance, so it is set back to English for the tests that
    // follow.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

TEST(CloudDialogsAccess, ButtonsAndTextAreNamedAndInTabOrder)
{
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
    const struct {
        std::function<DiagWindowController*()> make;
        QStringList tabOrder;
    } cases[] = {{makeDialog<DiagCheckInternet>, {"btOK", "btCancel"}}, {makeDialog<DiagShowEula>, {"textView", "btColse"}}};
    for (const auto& c : cases) {
        std::unique_ptr<DiagWindowController> dialog(c.make());
        dialog->loadWindow();
        dialog->show();
        QStringList walked;
        QWidget* first = dialog->findChild<QWidget*>(c.tabOrder.first());
        QWidget* w = first;
        // The focus chain is a ring that also holds widgets Tab does not stop at, so those without
        // tab focus or hidden within the dialog are passed over. Testing the condition at the end
        // lets the first widget be counted once before the walk returns to it.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog.get())) {
                walked << w->objectName();
                EXPECT_FALSE(w->accessibleName().trimmed().isEmpty()) << qPrintable(w->objectName());
            }
            w = w->nextInFocusChain();
        } while (w != first);
        // Comparing the complete list also catches an extra widget that Tab would stop at, not
        // just a wrong order.
        EXPECT_EQ(walked, c.tabOrder);
    }
}

} // namespace
