// Pictures of the dialogs for looking at by eye. Runs only when WIZARD_SCREENSHOT_DIR names a
// folder.

#include "DialogShots.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"
#include "lang/HMLocalization.h"

#include <gtest/gtest.h>

namespace {

TEST_F(Screenshots, Dialogs)
{
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        const QString suffix = QStringLiteral("-%1.png").arg(language);
        DiagAbout about;
        shoot(about, dir + "/DiagAbout" + suffix);
        DiagLEDStateRed led;
        shoot(led, dir + "/DiagLEDStateRed" + suffix);
        DiagReset reset;
        shoot(reset, dir + "/DiagReset" + suffix);
    }
}

} // namespace
