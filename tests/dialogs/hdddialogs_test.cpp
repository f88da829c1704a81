// The format confirmation and the no-disk notice: what each way out posts, calls back and
// stops, in which order; which button words of the message are picked out; names and Tab order.

#include "DialogTestSupport.h"
#include "dialogs/DiagHddConfirm.h"
#include "dialogs/DiagHddFormat.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Hears the four disk signals, noting whether the modal run had been stopped by then.
class DiskOpener : public RecordingOpenerBase {
public:
    // Called with either dialog, so two of the four lines name signals of the class that is not
    // open; the log then holds only those of the dialog at hand.
    void listenTo(DiagWindowController* opened) override
    {
        hear(opened, &DiagHddFormat::toFormat, "toFormat");
        hear(opened, &DiagHddFormat::notToFormat, "notToFormat");
        hear(opened, &DiagHddConfirm::NoteHddInstallClicked, "NoteHddInstallClicked");
        hear(opened, &DiagHddConfirm::toRescan, "toRescan");
    }
};

// The styled runs of a rich label text that are bold.
QStringList boldWords(const QLabel* label)
{
    // A label that is not rich text counts as having no picked-out words, which is what the cases
    // with an empty bold list compare against.
    if (label->textFormat() != Qt::RichText)
        return {};
    QStringList bold;
    // The runs keep the order of the text, so a message with both words gives OK before Cancel.
    // Colour and size are checked here so that every case covers the look of each bold word, not
    // just its place.
    for (const StyledRun& run : styledRuns(label->text()))
        if (run.bold) {
            bold << run.text;
            EXPECT_EQ(run.color, QColor(0x9A, 0x9A, 0x9A));
            EXPECT_EQ(run.pixelSize, 12);
        }
    return bold;
}

// Brings both label formats back to what a person reads, so the result can be compared with the
// message as it was given. The case "<b>OK</b> & Cancel" passes only if the dialog escaped its
// text: tags taken as markup would be gone from the plain text.
QString shownText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ? plainOf(label->text()) : label->text();
}

} // namespace

// One list takes the dimming posts, the "shown" mark and the callback, so a single comparison
// settles the order between them.
TEST(HddDialogs, EveryWayOutUndimsOnceThenCallsBackThenStops)
{
    // Esc and closing the window must give the same callback as Cancel: the opener hears an answer
    // on every way out.
    const struct {
        const char* name;
        std::function<DiagWindowController*()> make;
        Way way;
        const char* button;
        const char* callback;
    } cases[] = {
        {"format OK", makeDialog<DiagHddFormat>, Way::Button, "btOK", "toFormat"},
        {"format Cancel", makeDialog<DiagHddFormat>, Way::Button, "btCancel", "notToFormat"},
        {"format Esc", makeDialog<DiagHddFormat>, Way::Escape, "", "notToFormat"},
        {"format window closed", makeDialog<DiagHddFormat>, Way::WindowClose, "", "notToFormat"},
        {"no disk OK", makeDialog<DiagHddConfirm>, Way::Button, "btOK", "NoteHddInstallClicked"},
        {"no disk Cancel", makeDialog<DiagHddConfirm>, Way::Button, "btCancel", "toRescan"},
        {"no disk Esc", makeDialog<DiagHddConfirm>, Way::Escape, "", "toRescan"},
        {"no disk window closed", makeDialog<DiagHddConfirm>, Way::WindowClose, "", "toRescan"},
    };
    for (const auto& c : cases) {
        // Log and dialog are declared before the opener and the cover log, so they are destroyed
        // after them and outlive whatever still refers to them.
        QStringList log;
        std::unique_ptr<DiagWindowController> dialog(c.make());
        DiskOpener opener;
        opener.log = &log;
        opener.dialog = dialog.get();
        // Must come before runModal, because the callback is sent while the run is still going on.
        opener.listenTo(dialog.get());
        CoverLog covers(log, dialog.get());
        // The hook plays the user's part during the modal run. "YES" stands before "shown" in the
        // expected list, so the main window is already dimmed when the hook gets the dialog.
        DialogRunner::setExecHook([&](QDialog& d) {
            log << QStringLiteral("shown");
            play(d, c.way, c.button);
        });
        DialogRunner::runModal(dialog.get());
        // The hook refers to locals of this pass, so it must not stay set after them.
        DialogRunner::setExecHook({});
        // The whole list is compared, so a second "NO" or a second callback fails too. The
        // callback carries no "+stopped" mark, which means the run had not been stopped when it
        // arrived; the next check shows that it was stopped afterwards.
        EXPECT_EQ(log, (QStringList{"YES", "shown", "NO", QString::fromLatin1(c.callback)})) << c.name;
        EXPECT_TRUE(dialog->modalStopped()) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(ModalGate::instance().modalRunActive()) << c.name;
    }
}

// Stopping and undimming must not depend on anyone hearing the callback, or a dialog without
// listeners would leave the main window dimmed.
TEST(HddDialogs, WindowClosesWhenNothingIsConnected)
{
    // The brace list compiles only because both makers have the same function type, returning the
    // base class pointer.
    for (auto make : {makeDialog<DiagHddFormat>, makeDialog<DiagHddConfirm>}) {
        for (const char* button : {"btOK", "btCancel"}) {
            std::unique_ptr<DiagWindowController> dialog(make());
            QStringList posted;
            CoverLog covers(posted);
            DialogRunner::setExecHook([&](QDialog& d) { play(d, Way::Button, button); });
            DialogRunner::runModal(dialog.get());
            DialogRunner::setExecHook({});
            EXPECT_TRUE(dialog->modalStopped());
            EXPECT_EQ(posted, (QStringList{"YES", "NO"}));
        }
    }
}

// Pins which words are picked out. The format message has only its first OK bold, though "Click OK
// to format, OK?" holds two. The no-disk message needs Cancel for anything to be bold: with OK
// alone nothing is, with Cancel alone just that word.
TEST(HddDialogs, ButtonWordsInTheMessage)
{
    const struct {
        const char* name;
        bool confirm;
        const char* message;
        QStringList bold;
    } cases[] = {
        {"format: OK found", false, "Erase all? Click OK to format, OK?", {"OK"}},
        {"format: OK missing", false, "Erase all? Click Yes.", {}},
        {"no disk: both found", true, "Click OK to install one, or Cancel to look again.", {"OK", "Cancel"}},
        {"no disk: OK only shows nothing", true, "Click OK to install one.", {}},
        {"no disk: Cancel only", true, "Click Cancel to look again.", {"Cancel"}},
        {"no disk: neither", true, "Nothing here.", {}},
        {"markup stays text", true, "<b>OK</b> & Cancel", {"OK", "Cancel"}},
    };
    for (const auto& c : cases) {
        // The texts must be in place before the dialog is made, since the labels are read straight
        // after. The other dialog's message key is left empty, so a dialog reading the wrong key
        // fails the text check.
        useTexts(QStringLiteral("EN"), {{"APP_Ok", "OK"},
                  {"APP_Cancel", "Cancel"},
                  {"SetupHdd_Diag_Text1", "Format disks"},
                  {"SetupHdd_Diag_Text2", c.confirm ? "" : c.message},
                  {"SetupHdd_Diag_Text3", "No disk"},
                  {"SetupHdd_Diag_Text4", c.confirm ? c.message : ""}});
        std::unique_ptr<DiagWindowController> dialog(c.confirm ? makeDialog<DiagHddConfirm>() : makeDialog<DiagHddFormat>());
        const auto* text = named<QLabel>(dialog, "lbText");
        const auto* title = named<QLabel>(dialog, "lbTitle");
        EXPECT_EQ(shownText(text), QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(boldWords(text), c.bold) << c.name;
        EXPECT_EQ(title->text(), c.confirm ? QStringLiteral("No disk") : QStringLiteral("Format disks")) << c.name;
        // The title comes from the language texts as well, and plain format keeps any markup in it
        // visible as text.
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
    }
}

TEST(HddDialogs, ButtonsAreNamedAndInTabOrder)
{
    useTexts(QStringLiteral("EN"), {{"APP_Ok", "OK"}, {"APP_Cancel", "Cancel"}});
    for (auto make : {makeDialog<DiagHddFormat>, makeDialog<DiagHddConfirm>}) {
        std::unique_ptr<DiagWindowController> dialog(make());
        dialog->loadWindow();
        dialog->show();
        auto* ok = named<QAbstractButton>(dialog, "btOK");
        auto* cancel = named<QAbstractButton>(dialog, "btCancel");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Name), QStringLiteral("OK"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name), QStringLiteral("Cancel"));
        // The focus chain also holds widgets that Tab skips, so this asks for more than Tab order:
        // Cancel must be the very next widget after OK.
        EXPECT_EQ(ok->nextInFocusChain(), cancel);
        dialog->hide();
    }
}
