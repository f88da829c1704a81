// Every text of every page, dialog and alert fits its control, in each of the languages: the pages in
// their states (busy, empty, errors, filled lists) and the dialogs are shown offscreen and every
// text run they paint is checked against the room its control gives it and against the texts
// and buttons around it (TextFit.h). One test per language, so that they run side by side.
#include "TextFit.h"
#include "DialogScreens.h"

#include "PageScenes.h"
#include "Screenshots.h"
#include "StepTestSupport.h"
#include "WidgetKit.h"

#include "controls/base/Fonts.h"
#include "shell/AppDelegate.h"
#include "shell/EulaView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/WelcomeView.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Texts the layout cannot hold because a size the design fixes leaves no room for them: each
// row names the language ("" for all), the control's object name and why its size is kept.
// Every text fits at present, so the table is empty.
struct Exception {
    const char* language;
    const char* control;
    const char* why;
};
const std::vector<Exception> kExceptions{};

// Controls drawn over the page on purpose; what they cover is hidden by design.
const QStringList kOverlays{
    QStringLiteral("Setup_MessageView"),     // the busy box while a step waits for the recorder
    QStringLiteral("timeZoneListTableView"), // the zone search's results, dropped over the hint below the field
};

// Controls that size their box to their text, so that a wrapped text can break into even lines.
const QStringList kBalanced{
    QStringLiteral("Setup_MessageView"), // the busy box's message
};

bool excused(const QString& language, const QWidget* w, const QString&)
{
    for (const Exception& e : kExceptions) {
        if ((!*e.language || language == QLatin1String(e.language)) && w->objectName() == QLatin1String(e.control))
            return true;
    }
    return false;
}

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        installFontSubstitutions();
        useOfflineStepClients();
        language = QString::fromLatin1(GetParam());
        HMLocalization::sharedInstance()->setLanguage(language);
    }
    void TearDown() override { HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN")); }

    // Checks the window as it is shown now; `screen` names it in the failure.
    void check(QWidget* window, const QString& screen)
    {
        QCoreApplication::processEvents();
        const QStringList found = textfit::faults(
                                      window, [this](const QWidget* w, const QString& text) { return excused(language, w, text); },
                                      kOverlays)
            + textfit::loneLastLines(window, kBalanced)
            + textfit::brokenNames(window, {*dialog_screens::shownCamera().modelName});
        for (const QString& f : found)
            ADD_FAILURE() << language.toStdString() << " " << screen.toStdString() << ": " << f.toStdString();
    }

    void checkDialog(DiagWindowController& dialog, const QString& screen)
    {
        dialog.loadWindow();
        dialog.show();
        check(&dialog, screen);
        dialog.hide();
    }

    // Checks each state a scene reaches.
    SceneLook checks()
    {
        return {[this](QWidget* shown, const SceneState& state) { check(shown, QString::fromUtf8(state.name)); }};
    }

    QString language;
};

} // namespace

TEST_P(TextFit, WelcomeInstallationAndSummary)
{
    ModalLog modal;
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    chooseLanguage(shell, language);
    check(shell.window(), QStringLiteral("welcome"));
    // The chooser names the language the page is written in.
    EXPECT_EQ(named<QPushButton>(shell.welcomeView(), "popupSelectLanguage")->text(),
              WelcomeView::LangName().at(WelcomeView::LangFile().indexOf(language)));

    termsAndInstallationScenes(shell, [&](const QString& name) { check(shell.window(), name); });
    summaryScene(shell, checks());
    shell.window()->hide();
}

TEST_P(TextFit, Dialogs)
{
    useOfflineStepClients();
    for (const dialog_screens::Screen& screen : dialog_screens::kScreens) {
        const dialog_screens::Dialog dialog = screen.make();
        checkDialog(*dialog, QString::fromUtf8(screen.file));
    }
    for (const dialog_screens::Alert& alert : dialog_screens::kAlerts)
        dialog_screens::showAlert(alert, [&](QDialog& box) { check(&box, QString::fromUtf8(alert.file)); });
}

TEST_P(TextFit, RecorderSearchPasswordAndTimeZone)
{
    ModalLog modal;
    SceneBox box;
    searchPasswordAndTimeZoneScene(box, checks());
}

TEST_P(TextFit, NetworkDiskCloudAndCameras)
{
    ModalLog modal;
    SceneBox box;
    networkDiskCloudAndCamerasScenes(box, checks());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values("EN", "TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR",
                                           "FI", "HR", "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The list above is every language the program ships.
TEST(TextFitLanguages, CoverEveryLanguageFile)
{
    QStringList listed{"EN", "TW", "CN", "JP", "RU", "FR", "DE", "IT", "ES", "CZ", "DK", "GR",
                       "FI", "HR", "HU", "NL_BE", "NO", "PL", "PT", "RO", "SL", "SE"};
    listed.sort();
    EXPECT_EQ(listed, languageFileCodes());
}
