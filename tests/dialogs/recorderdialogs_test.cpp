// The recorder search and password dialogs: what each way out posts, stops and calls back, in
// which order; the reset prompt's warning line and hand-over; the MAC line's rules.

#include "DialogTestSupport.h"
#include "dialogs/DiagCheckNVRInternet.h"
#include "dialogs/DiagMacAddress.h"
#include "dialogs/DiagResetNVR.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <functional>
#include "controls/base/Palette.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Hears every signal of the three dialogs and notes whether the run had been stopped.
class RecorderDialogsOpener : public RecordingOpenerBase {
public:
    void listenTo(DiagWindowController* opened) override
    {
        // This signal carries the account and the password, so it is connected by hand to get both
        // into the log, as in "check(admin,s3cret)". The cast gives null for the other two
        // dialogs, which skips the connection.
        if (auto* prompt = qobject_cast<DiagResetNVR*>(opened))
            connect(prompt, &DiagResetNVR::performResetReadyToCheckUser, this,
                    [this](const QString& account, const QString& password) {
                        note("check(" + account + "," + password + ")");
                    });
        hear(opened, &DiagResetNVR::cancelResetNVR, "cancelResetNVR");
        hear(opened, &DiagCheckNVRInternet::toRetry, "toRetry");
        hear(opened, &DiagCheckNVRInternet::toSkip, "toSkip");
    }
};

// Gives a prompt filled in before it is shown; the check entry expected for its OK button proves
// that these texts survive until the click. The caller owns the dialog.
DiagWindowController* resetPrompt()
{
    auto* d = new DiagResetNVR;
    d->setCorrectPassword(true);
    named<QLineEdit>(d, "edAccount")->setText("admin");
    named<QLineEdit>(d, "edPassword")->setText("s3cret");
    return d;
}

class RecorderDialogs : public WayOutTest {};

TEST_P(RecorderDialogs, PostsStopsAndCallsBackInOrder)
{
    RecorderDialogsOpener opener;
    // The third argument replaces the way the dialog is run: the last argument of runModal is
    // false for the reset prompt and true for the other two. This goes with the expected lists,
    // where the prompt's cases have neither "YES" nor "NO".
    expectWayOut(opener, {}, [](DiagWindowController* dialog) {
        DialogRunner::runModal(dialog, nullptr, dynamic_cast<DiagResetNVR*>(dialog) == nullptr);
    });
}

// An entry ending in "+stopped" was noted after the modal run had been stopped. NotFoundOk
// therefore stops first, then sends toRetry, then undims, while NotFoundEscape undims before the
// stop and sends no callback at all.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RecorderDialogs,
    ::testing::Values(
        // The reset prompt never dims and calls back before it stops.
        WayOutCase{"ResetNvrOk", resetPrompt, Way::Button, "lbSave", {"shown", "check(admin,s3cret)"}},
        WayOutCase{"ResetNvrCancel", resetPrompt, Way::Button, "lbCancel", {"shown", "cancelResetNVR"}},
        WayOutCase{"ResetNvrEscape", resetPrompt, Way::Escape, "", {"shown", "cancelResetNVR"}},
        WayOutCase{"ResetNvrWindowClose", resetPrompt, Way::WindowClose, "", {"shown", "cancelResetNVR"}},
        WayOutCase{"MacClose", makeDialog<DiagMacAddress>, Way::Button, "btClose", {"YES", "shown", "NO"}},
        WayOutCase{"MacEscape", makeDialog<DiagMacAddress>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"MacWindowClose", makeDialog<DiagMacAddress>, Way::WindowClose, "", {"YES", "shown", "NO"}},
        // Not-found prompt: stop, call back, then undim.
        WayOutCase{"NotFoundOk", makeDialog<DiagCheckNVRInternet>, Way::Button, "btOK", {"YES", "shown", "toRetry+stopped", "NO+stopped"}},
        WayOutCase{"NotFoundCancel", makeDialog<DiagCheckNVRInternet>, Way::Button, "btCancel",
             {"YES", "shown", "toSkip+stopped", "NO+stopped"}},
        WayOutCase{"NotFoundEscape", makeDialog<DiagCheckNVRInternet>, Way::Escape, "", {"YES", "shown", "NO"}},
        WayOutCase{"NotFoundWindowClose", makeDialog<DiagCheckNVRInternet>, Way::WindowClose, "", {"YES", "shown", "NO"}}),
    WayOutTest::caseName);

// A callback that nobody hears must not keep the dialog open, whether it is sent before the stop,
// as in the reset prompt, or after it, as in the not-found prompt.
TEST(RecorderDialogsSilent, ButtonsOnlyCloseWhenNothingIsConnected)
{
    const struct {
        std::function<DiagWindowController*()> make;
        const char* button;
    } cases[] = {{makeDialog<DiagCheckNVRInternet>, "btOK"}, {makeDialog<DiagCheckNVRInternet>, "btCancel"},
                 {resetPrompt, "lbSave"}, {resetPrompt, "lbCancel"}};
    for (const auto& c : cases) {
        std::unique_ptr<DiagWindowController> dialog(c.make());
        DialogRunner::setExecHook([&](QDialog& d) { play(d, Way::Button, c.button); });
        DialogRunner::runModal(dialog.get());
        EXPECT_TRUE(dialog->modalStopped()) << c.button;
        EXPECT_FALSE(dialog->isVisible()) << c.button;
    }
    // Clearing once after the loop is enough, as each pass sets its own hook before it runs a
    // dialog.
    DialogRunner::setExecHook({});
}

TEST(DiagResetNVRTest, WarningOnlyAfterARefusalAndEmptyFieldsPassUnchanged)
{
    HMLocalization::sharedInstance()->setLanguage("EN");
    // Read from the language table, so a reworded warning does not break the test; the language
    // must be set first.
    const QString warning = HMLocalization::sharedInstance()->localizedStringForKey("SetupPwd Msg");
    for (bool correct : {true, false}) {
        DiagResetNVR dialog;
        // Set before loadWindow, as the warning line is read right after loading.
        dialog.setCorrectPassword(correct);
        dialog.loadWindow();
        EXPECT_EQ(named<QLabel>(dialog, "lbWarning")->text(), correct ? QString() : warning);
    }

    QStringList log;
    // A second dialog, clicked without a modal run, so the log holds no "shown". Both fields are
    // untouched, and "check(,)" shows that OK passes empty texts on instead of holding them back.
    DiagResetNVR dialog;
    RecorderDialogsOpener opener;
    opener.log = &log;
    opener.dialog = &dialog;
    opener.listenTo(&dialog);
    dialog.loadWindow();
    EXPECT_EQ(named<QLineEdit>(dialog, "edPassword")->echoMode(), QLineEdit::Password);
    named<QAbstractButton>(dialog, "lbSave")->click();
    EXPECT_EQ(log, QStringList{"check(,)"});
}

TEST(DiagResetNVRTest, CentresOnTheScreenNotOverTheMainWindow)
{
    // The width is halved, but only a third of the spare height goes above the dialog: (1200 -
    // 440) / 2 = 380 and (900 - 240) / 3 = 220. In the second line the screen's own origin is
    // added: 100 + 600 / 2 = 400 and 30 + 300 / 3 = 130.
    EXPECT_EQ(DiagResetNVR::screenCentredOrigin({0, 0, 1200, 900}, {440, 240}), QPoint(380, 220));
    EXPECT_EQ(DiagResetNVR::screenCentredOrigin({100, 30, 1000, 600}, {400, 300}), QPoint(400, 130));

    QWidget main;
    main.setGeometry(0, 0, 300, 200);
    // A main window is set on purpose: the prompt must take its place from the screen even when
    // there is a window to centre over.
    DialogRunner::setMainWindow(&main);
    DiagResetNVR dialog;
    QPoint seen;
    DialogRunner::setExecHook([&](QDialog& d) {
        // Read before the button is played, so this is the place the dialog had while it was open.
        seen = d.pos();
        play(d, Way::Button, "lbCancel");
    });
    DialogRunner::runModal(&dialog, nullptr, false);
    DialogRunner::setExecHook({});
    // The main window is a local of this test, so the runner must not keep it.
    DialogRunner::setMainWindow(nullptr);
    EXPECT_EQ(seen, DiagResetNVR::screenCentredOrigin(dialog.screen()->availableGeometry(), dialog.frameGeometry().size()));
}

TEST(DiagMacAddressTest, MacLine)
{
    // Colons part the groups and are dropped, and letters become capitals: "<b>%@:%d" has the two
    // groups "<b>%@" and "%d" and gives "<B>%@%D". A missing, empty or one-blank address shows the
    // row of x, but two blanks are kept as they are.
    const struct {
        std::optional<QString> mac;
        const char* line;
    } cases[] = {
        {std::nullopt, "  MAC:xxxxxxxxxxxx"},
        {QString(""), "  MAC:xxxxxxxxxxxx"},
        {QString(" "), "  MAC:xxxxxxxxxxxx"},
        {QString("  "), "  MAC:  "},
        {QString("00:1b:2c:3d:4e:5f"), "  MAC:001B2C3D4E5F"},
        // More than six groups: only the first six count.
        {QString("aa:bb:cc:dd:ee:ff:99"), "  MAC:AABBCCDDEEFF"},
        // Outside text is shown as it stands, never as markup or a format.
        {QString("<b>%@:%d"), "  MAC:<B>%@%D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagMacAddress::macLine(c.mac), QString::fromLatin1(c.line)) << c.line;

    // The same rule seen through the dialog: "<b>x</b>" has no colon, so it stays one group, and
    // plain format shows its tags as text.
    DiagMacAddress dialog;
    dialog.setSelectedDevicesMAC(QString("<b>x</b>"));
    dialog.loadWindow();
    auto* mac = named<QLabel>(dialog, "lbMAC");
    EXPECT_EQ(mac->textFormat(), Qt::PlainText);
    EXPECT_EQ(mac->text(), "  MAC:<B>X</B>");

    // The frame is drawn in the palette's red, exactly.
    const QImage drawn = mac->grab().toImage();
    // Taken one pixel in from the left edge at half height, where the frame's side runs and the
    // line's two leading blanks keep letters away.
    EXPECT_EQ(drawn.pixelColor(1, drawn.height() / 2), Palette::macAddressFrame());
}

TEST(DiagMacAddressTest, ExplanationMovesUpOnlyInTheShortLanguages)
{
    // JP is not among the languages that move the text, so its position serves as the resting
    // place that JP and DE are compared with below.
    const int fileY = [] {
        HMLocalization::sharedInstance()->setLanguage("JP");
        DiagMacAddress d;
        d.loadWindow();
        return named<QLabel>(d, "lbText1")->y();
    }();
    for (const char* language : {"EN", "RU", "CN", "TW", "JP", "DE"}) {
        HMLocalization::sharedInstance()->setLanguage(language);
        DiagMacAddress dialog;
        dialog.loadWindow();
        const QLabel* text = named<QLabel>(dialog, "lbText1");
        const bool moves = QStringList{"EN", "RU", "CN", "TW"}.contains(language);
        // 270 above the window's bottom edge.
        EXPECT_EQ(text->y(), moves ? dialog.height() - 270 - text->height() : fileY) << language;
    }
    // The language object is shared by the whole test program, so later tests would otherwise run
    // in German.
    HMLocalization::sharedInstance()->setLanguage("EN");
}

} // namespace
