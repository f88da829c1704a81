// Pictures of the camera dialogs for looking at by eye. Runs only when WIZARD_SCREENSHOT_DIR
// names a folder.

#include "DialogShots.h"
#include "OfflineStepClients.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagPreview.h"
#include "dialogs/DiagVerifyPassword.h"
#include "dialogs/installCamera.h"
#include "lang/HMLocalization.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Draws the four camera dialogs once per screenshot language and saves each as a PNG whose name
// ends in the language. Offline clients are installed before any dialog is built, and the language
// is set before each round because the dialogs take their texts from the shared localization
// object.
TEST_F(Screenshots, CameraDialogs)
{
    useOfflineStepClients();
    TCameraInfo camera;
    camera.ip = QStringLiteral("192.168.1.21");
    camera.mac = QStringLiteral("00:aa:bb:cc:dd:01");
    camera.modelName = QStringLiteral("HVQ-CAM1 Outdoor Bullet");
    camera.protocolType = QStringLiteral("1");
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        const QString suffix = QStringLiteral("-%1.png").arg(language);
        DiagNewPassword fresh;
        fresh.setDelegate(nullptr, CameraRecordRef::standalone(camera));
        fresh.setLanguageText();
        fresh.findChild<QLineEdit*>("edNewPwd")->setText("secret1");
        shoot(fresh, dir + "/DiagNewPassword" + suffix);
        DiagVerifyPassword existing;
        existing.setDelegate(nullptr, CameraRecordRef::standalone(camera));
        existing.setLanguageText();
        shoot(existing, dir + "/DiagVerifyPassword" + suffix);
        DiagPreview preview;
        // The preview starts on a loaded window, and shoot() then calls loadWindow() again, so
        // loading has to bear being repeated.
        preview.loadWindow();
        preview.startPreview(camera);
        shoot(preview, dir + "/DiagPreview" + suffix);
        installCamera tip;
        shoot(tip, dir + "/installCamera" + suffix);
    }
    // The localization object outlives this test, so English is put back for whatever runs next.
    HMLocalization::sharedInstance()->setLanguage("EN");
}
