// Pictures of the step pages in their main states, one table of scenes drawn in every picture
// language (WIZARD_SCREENSHOT_LANGUAGES; English and German without it). With WIZARD_SCREENSHOT_DIR
// set the pictures are written there; without it the scenes still draw every state, except those
// that only take pictures.
#include "PageScenes.h"
#include "Screenshots.h"

#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace steps_screenshots_test {

namespace {

// Pictures of a scene's pictured states in one language.
SceneLook pictures(const QString& lang)
{
    return {[lang](QWidget* shown, const SceneState& state) {
                if (state.picture)
                    saveScreenshot(shown, QLatin1String(state.picture) + QLatin1Char('_') + lang);
            },
            true};
}

// A step page's scene in its own box.
std::function<void(const QString& lang)> inBox(void (*scene)(ContentBox&, const SceneLook&))
{
    return [scene](const QString& lang) {
        SceneBox box;
        scene(box, pictures(lang));
    };
}

// The summary page in the main window.
void summary(const QString& lang)
{
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    shell.switchLanguage(lang);
    summaryScene(shell, pictures(lang));
    shell.window()->hide();
}

// Each scene: its name, whether it only takes pictures (and so runs only when they are wanted),
// and the states it draws in one language.
struct Scene {
    const char* name;
    bool picturesOnly;
    std::function<void(const QString& lang)> draw;
};

// A scene is named by its name in failure messages.
void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

const Scene kScenes[] = {
    {"SearchPasswordAndTimeZone", false, inBox(searchPasswordAndTimeZoneScene)},
    {"Cameras", false, inBox(camerasScene)},
    {"Disks", false, inBox(disksScene)},
    {"Network", false, inBox(networkScene)},
    {"CloudService", true, inBox(cloudServiceScene)},
    {"Summary", false, summary},
};

class StepScreenshots : public PictureTest<::testing::TestWithParam<Scene>> {};

TEST_P(StepScreenshots, Draw)
{
    const Scene& scene = GetParam();
    if (scene.picturesOnly && screenshotFolder().isEmpty())
        GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
    useOfflineStepClients(); // the pages monitor nothing real outside the lab
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        scene.draw(lang);
        if (HasFatalFailure())
            break;
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

INSTANTIATE_TEST_SUITE_P(Pages, StepScreenshots, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& scene) { return std::string(scene.param.name); });

} // namespace

} // namespace steps_screenshots_test
