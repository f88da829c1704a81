// The dialogs' common protocol: what each way out posts, stops and calls back, in which order;
// centring over the main window; the runner's gate.

#include "DialogTestSupport.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DialogRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace dialogs_dialogprotocol_test {

namespace {

// Hears every signal of the three dialogs and writes down what arrived, and whether the
// dialog's modal run had already been stopped at that moment.
class ResetDialogsOpener : public RecordingOpenerBase {
public:
    void listenTo(DiagWindowController* opened) override
    {
        hear(opened, &DiagLEDStateRed::openResetWindow, "openResetWindow");
        hear(opened, &DiagReset::reOpenDiagLEDStateRED, "reOpenDiagLEDStateRED");
        hear(opened, &DiagReset::NoteResettingClicked, "NoteResettingClicked");
    }
};

class DialogProtocol : public WayOutTest {};

TEST_P(DialogProtocol, PostsStopsAndCallsBackInOrder)
{
    ResetDialogsOpener opener;
    bool gateWasActive = false;
    expectWayOut(opener, [&] { gateWasActive = ModalGate::instance().modalRunActive(); });
    EXPECT_TRUE(gateWasActive);
    EXPECT_FALSE(ModalGate::instance().modalRunActive());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogProtocol,
    ::testing::Values(
        WayOutCase{"AboutClose", makeDialog<DiagAbout>, Way::Button, "btClose", {"YES", "shown", "NO"}},
        WayOutCase{"AboutEscape", makeDialog<DiagAbout>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"AboutWindowClose", makeDialog<DiagAbout>, Way::WindowClose, "", {"YES", "shown", "NO"}},
        WayOutCase{"LedClose", makeDialog<DiagLEDStateRed>, Way::Button, "btClose", {"YES", "shown", "NO"}},
        // Reset leaves the main window dimmed and calls back after stopping.
        WayOutCase{"LedReset", makeDialog<DiagLEDStateRed>, Way::Button, "btReset", {"YES", "shown", "openResetWindow+stopped"}},
        WayOutCase{"LedEscape", makeDialog<DiagLEDStateRed>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"LedWindowClose", makeDialog<DiagLEDStateRed>, Way::WindowClose, "", {"YES", "shown", "NO"}},
        WayOutCase{"ResetClose", makeDialog<DiagReset>, Way::Button, "btClose",
             {"YES", "shown", "NO", "reOpenDiagLEDStateRED+stopped"}},
        WayOutCase{"ResetRestart", makeDialog<DiagReset>, Way::Button, "btRestart",
             {"YES", "shown", "NO", "NoteResettingClicked+stopped"}},
        WayOutCase{"ResetEscape", makeDialog<DiagReset>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"ResetWindowClose", makeDialog<DiagReset>, Way::WindowClose, "", {"YES", "shown", "NO"}}),
    WayOutTest::caseName);

TEST(DialogProtocolSilent, DialogsCloseWhenNothingIsConnected)
{
    for (const char* button : {"btClose", "btRestart"}) {
        DiagReset dialog;
        DialogRunner::setExecHook([&](QDialog& d) { play(d, Way::Button, button); });
        DialogRunner::runModal(&dialog);
        EXPECT_TRUE(dialog.modalStopped()) << button;
        EXPECT_FALSE(dialog.isVisible()) << button;
    }
    // Reset with nobody to open the reset instructions must not leave the main window dimmed.
    DiagLEDStateRed led;
    QStringList posted;
    CoverLog covers(posted);
    DialogRunner::setExecHook([&](QDialog& d) { play(d, Way::Button, "btReset"); });
    DialogRunner::runModal(&led);
    EXPECT_TRUE(led.modalStopped());
    EXPECT_EQ(posted, (QStringList{"YES", "NO"}));
    DialogRunner::setExecHook({});
}

TEST(DialogCentring, OriginCentresOverTheMainWindowWithoutClamping)
{
    struct {
        QRect main;
        QSize dialog;
        QPoint origin;
    } cases[] = {
        {{100, 50, 1000, 680}, {440, 260}, {380, 260}},
        {{0, 0, 1000, 680}, {600, 340}, {200, 170}},
        // At the screen's edge the dialog still centres, partly off the screen.
        {{-700, -500, 1000, 680}, {570, 280}, {-485, -300}},
        {{10, 10, 101, 101}, {50, 50}, {35, 35}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogRunner::centredOrigin(c.main, c.dialog), c.origin) << c.main.x() << "," << c.main.y();
}

TEST(DialogCentring, RunnerPlacesTheDialogOverTheMainWindow)
{
    QWidget main;
    main.setGeometry(120, 80, 1000, 680);
    main.show();
    DialogRunner::setMainWindow(&main);
    DiagAbout about;
    QPoint seen;
    DialogRunner::setExecHook([&](QDialog& d) {
        seen = d.pos();
        play(d, Way::Button, "btClose");
    });
    DialogRunner::runModal(&about);
    DialogRunner::setExecHook({});
    DialogRunner::setMainWindow(nullptr);
    const QRect frame = main.frameGeometry();
    EXPECT_EQ(seen, DialogRunner::centredOrigin(frame, about.frameGeometry().size()));
}

TEST(ModalGateTest, HoldsWorkBackUntilTheLastRunEnds)
{
    ModalGate& gate = ModalGate::instance();
    QStringList ran;
    gate.whenNoModalRun(nullptr, [&] { ran << "now"; });
    EXPECT_EQ(ran, QStringList{"now"});

    auto context = std::make_unique<QObject>();
    QObject keep;
    gate.enter();
    gate.enter();
    gate.whenNoModalRun(&keep, [&] { ran << "kept"; });
    gate.whenNoModalRun(context.get(), [&] { ran << "dropped"; });
    gate.whenNoModalRun(nullptr, [&] { ran << "unwatched"; });
    context.reset();
    gate.leave();
    EXPECT_EQ(ran, QStringList{"now"});
    gate.leave();
    EXPECT_EQ(ran, (QStringList{"now", "kept", "unwatched"}));
    EXPECT_FALSE(gate.modalRunActive());
}

} // namespace

} // namespace dialogs_dialogprotocol_test
