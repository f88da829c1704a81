// Pictures of the dialogs for looking at by eye. Runs only when WIZARD_SCREENSHOT_DIR names a
// folder.

#include "controls/Fonts.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"
#include "lang/HMLocalization.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

void shoot(DiagWindowController& dialog, const QString& file)
{
    dialog.loadWindow();
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(file));
    dialog.hide();
}

TEST(Screenshots, Dialogs)
{
    const QString dir = qEnvironmentVariable("WIZARD_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
    QDir().mkpath(dir);
    installFontSubstitutions();
    for (const char* language : {"EN", "DE"}) {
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
