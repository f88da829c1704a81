// Pictures of every dialog and alert for looking at by eye, one table of screens written per
// language.
// Runs only when WIZARD_SCREENSHOT_DIR names a folder.

#include "DialogScreens.h"
#include "OfflineStepClients.h"
#include "Screenshots.h"
#include "WidgetKit.h"
#include "lang/HMLocalization.h"

#include <gtest/gtest.h>

// The picture tests of this folder share one suite name.
using Screenshots = ScreenshotTest;

namespace {

TEST_F(Screenshots, Dialogs)
{
    useOfflineStepClients();
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        for (const dialog_screens::Screen& screen : dialog_screens::kScreens) {
            const dialog_screens::Dialog dialog = screen.make();
            dialog->loadWindow();
            dialog->show();
            saveScreenshot(dialog.get(), QString::fromLatin1(screen.file) + u'-' + language);
            dialog->hide();
        }
        for (const dialog_screens::Alert& alert : dialog_screens::kAlerts) {
            dialog_screens::showAlert(alert, [&](QDialog& box) {
                saveScreenshot(&box, QString::fromLatin1(alert.file) + u'-' + language);
            });
        }
    }
    HMLocalization::sharedInstance()->setLanguage("EN");
}

} // namespace
