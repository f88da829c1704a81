// Pictures of the recorder search and reset dialogs for looking at by eye. Runs only when
// WIZARD_SCREENSHOT_DIR names a folder.

#include "DialogShots.h"
#include "dialogs/DiagCheckNVRInternet.h"
#include "dialogs/DiagMacAddress.h"
#include "dialogs/DiagResetNVR.h"
#include "lang/HMLocalization.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST_F(Screenshots, RecorderDialogs)
{
    for (const QString& language : screenshotLanguages()) {
        // Set before the dialogs are made, so that each one is built with this language's texts.
        HMLocalization::sharedInstance()->setLanguage(language);
        const QString suffix = QStringLiteral("-%1.png").arg(language);
        // For EN the first pass writes DiagResetNVR-EN.png; the second, as after a refused
        // password, writes DiagResetNVR-warning-EN.png.
        for (bool correct : {true, false}) {
            DiagResetNVR reset;
            reset.setCorrectPassword(correct);
            reset.findChild<QLineEdit*>("edAccount")->setText("admin");
            reset.findChild<QLineEdit*>("edPassword")->setText("secret");
            shoot(reset, dir + (correct ? "/DiagResetNVR" : "/DiagResetNVR-warning") + suffix);
        }
        DiagMacAddress mac;
        mac.setSelectedDevicesMAC(QString("00:1b:2c:3d:4e:5f"));
        shoot(mac, dir + "/DiagMacAddress" + suffix);
        // No MAC is handed over here, to picture the dialog without an address beside the one
        // above that has it.
        DiagMacAddress noMac;
        shoot(noMac, dir + "/DiagMacAddress-none" + suffix);
        DiagCheckNVRInternet notFound;
        shoot(notFound, dir + "/DiagCheckNVRInternet" + suffix);
    }
}

} // namespace
