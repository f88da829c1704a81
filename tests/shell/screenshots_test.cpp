// Pictures of the shell's pages as they look, one table of scenes: the welcome page, every
// installation step and the About box in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English
// and German without it), and the busy overlay's layouts. With WIZARD_SCREENSHOT_DIR set the
// pictures are written there; without it every state is still drawn.
#include "Screenshots.h"
#include "ShellTestSupport.h"
#include "StepScenes.h"

#include "dialogs/DiagAbout.h"
#include "dialogs/DialogRunner.h"
#include "shell/AppDelegate.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "controls/furniture/ContentBox.h"
#include "controls/furniture/Setup_MessageView.h"
#include "shell/WelcomeView.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace shell_screenshots_test {

namespace {

void save(QWidget* w, const QString& name)
{
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_EQ(image.size(), w->size() * w->devicePixelRatio());
    saveScreenshot(image, name);
}

// The welcome page (with its language menu open), every installation step and the About box.
void welcomeInstallationStepsAndAbout(const QString& lang)
{
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    chooseLanguage(shell, lang);
    save(shell.window(), QStringLiteral("welcome_") + lang);
    // The language menu open, over the page, scrolled to the chosen language.
    {
        WelcomeView* welcome = shell.welcomeView();
        welcome->openLanguageMenu();
        QMenu* menu = welcome->languageMenu();
        ASSERT_TRUE(menu->isVisible());
        QImage page = shell.window()->grab().toImage();
        const QImage open = menu->grab().toImage();
        {
            QPainter p(&page);
            p.drawImage(shell.window()->mapFromGlobal(menu->geometry().topLeft()), open);
        }
        saveScreenshot(page, QStringLiteral("welcome_menu_") + lang);
        menu->hide();
    }

    shell.showInstallView();
    InstallView* install = shell.installView();
    const char* steps[] = {"0", "1a", "1b", "2", "3"};
    for (int i = 0; i < 5; ++i) {
        save(shell.window(), QStringLiteral("install%1_").arg(QString::fromLatin1(steps[i])) + lang);
        if (i < 4)
            install->onNextClicked();
    }

    DialogRunner::setExecHook([&](QDialog& d) {
        save(shell.window(), QStringLiteral("about_dimmed_") + lang);
        save(&d, QStringLiteral("about_") + lang);
        d.close();
    });
    shell.onAboutClicked();
    DialogRunner::setExecHook({});
    shell.window()->hide();
}

// The busy overlay in each of its layouts, in English.
void busyOverlayLayouts(const QString&)
{
    useTexts(QStringLiteral("EN"), {});
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
    for (Setup_MessageView::Layout steps : {Setup_MessageView::Layout::RecorderSearch, Setup_MessageView::Layout::RecorderExchange}) {
        QWidget host;
        host.resize(800, 548);
        host.setStyleSheet(QStringLiteral("background: #f0f0f0;"));
        Setup_MessageView overlay;
        overlay.resize(host.size());
        overlay.showMessage(QString());
        overlay.setSteps(steps);
        addSubviewShown(&host, &overlay);
        host.show();
        save(&host, QStringLiteral("busy_%1").arg(int(steps)));
        removeFromSuperview(&overlay);
    }
}

// Each scene: its name, whether it is drawn in every picture language (else once), and the states
// it draws.
struct Scene {
    const char* name;
    bool everyLanguage;
    std::function<void(const QString& lang)> draw;
};

// A scene is named by its name in failure messages.
void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

const Scene kScenes[] = {
    {"WelcomeInstallationStepsAndAbout", true, welcomeInstallationStepsAndAbout},
    {"BusyOverlayLayouts", false, busyOverlayLayouts},
};

class Screenshots : public PictureTest<::testing::TestWithParam<Scene>> {};

TEST_P(Screenshots, Draw)
{
    const Scene& scene = GetParam();
    const QStringList languages = scene.everyLanguage ? screenshotLanguages() : QStringList{QString()};
    for (const QString& lang : languages) {
        scene.draw(lang);
        if (HasFatalFailure())
            break;
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

INSTANTIATE_TEST_SUITE_P(Shell, Screenshots, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& scene) { return std::string(scene.param.name); });

} // namespace

} // namespace shell_screenshots_test
