// Pictures of the format confirmation and the no-disk notice for looking at by eye. Runs only
// when WIZARD_SCREENSHOT_DIR names a folder.

#include "DialogShots.h"
#include "dialogs/DiagHddConfirm.h"
#include "dialogs/DiagHddFormat.h"
#include "lang/HMLocalization.h"

#include <gtest/gtest.h>

TEST_F(Screenshots, HddDialogs)
{
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        const QString suffix = QStringLiteral("-%1.png").arg(language);
        DiagHddFormat format;
        shoot(format, dir + "/DiagHddFormat" + suffix);
        DiagHddConfirm confirm;
        shoot(confirm, dir + "/DiagHddConfirm" + suffix);
    }
}
