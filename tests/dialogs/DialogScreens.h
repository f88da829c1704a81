#pragma once
// Every dialog in the state it is shown in, once, and every alert with each of its texts: the
// picture table draws them and the text-fit test measures them.

#include "WidgetKit.h"
#include "dialogs/DiagAbout.h"
#include "dialogs/DiagCheckInternet.h"
#include "dialogs/DiagCheckNVRInternet.h"
#include "dialogs/DiagHddConfirm.h"
#include "dialogs/DiagHddFormat.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagMacAddress.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagPreview.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DiagResetNVR.h"
#include "dialogs/DiagShowEula.h"
#include "dialogs/DiagVerifyPassword.h"
#include "dialogs/DiagWindowController.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/installCamera.h"
#include "device/LandapLimits.h"
#include "controls/base/Localized.h"
#include "platform/Formatter.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace dialog_screens {

using Dialog = std::unique_ptr<DiagWindowController>;

template <typename D>
inline Dialog plain()
{
    return std::make_unique<D>();
}

inline TCameraInfo shownCamera()
{
    TCameraInfo camera;
    camera.ip = QStringLiteral("192.168.1.21");
    camera.mac = QStringLiteral("00:aa:bb:cc:dd:01");
    camera.modelName = QStringLiteral("HVQ-CAM1 Outdoor Bullet");
    camera.protocolType = QStringLiteral("1");
    return camera;
}

inline Dialog resetNvr(bool correctPassword)
{
    auto reset = std::make_unique<DiagResetNVR>();
    reset->setCorrectPassword(correctPassword);
    named<QLineEdit>(reset, "edAccount")->setText("admin");
    named<QLineEdit>(reset, "edPassword")->setText("secret");
    return reset;
}

// Each screen: the picture's name (the language and ".png" follow) and the dialog as it is shown.
struct Screen {
    const char* file;
    std::function<Dialog()> make;
};

inline const Screen kScreens[] = {
    {"DiagAbout", plain<DiagAbout>},
    {"DiagLEDStateRed", plain<DiagLEDStateRed>},
    {"DiagReset", plain<DiagReset>},
    {"DiagResetNVR", [] { return resetNvr(true); }},
    {"DiagResetNVR-warning", [] { return resetNvr(false); }},
    {"DiagMacAddress",
     [] {
         auto mac = std::make_unique<DiagMacAddress>();
         mac->setSelectedDevicesMAC(QString("00:1b:2c:3d:4e:5f"));
         return Dialog(std::move(mac));
     }},
    {"DiagMacAddress-none", plain<DiagMacAddress>},
    {"DiagCheckNVRInternet", plain<DiagCheckNVRInternet>},
    {"DiagHddFormat", plain<DiagHddFormat>},
    {"DiagHddConfirm", plain<DiagHddConfirm>},
    {"DiagCheckInternet", plain<DiagCheckInternet>},
    {"DiagShowEula", plain<DiagShowEula>},
    {"DiagNewPassword",
     [] {
         auto fresh = std::make_unique<DiagNewPassword>();
         fresh->setCamera(shownCamera());
         fresh->setLanguageText();
         named<QLineEdit>(fresh, "edNewPwd")->setText("secret1");
         return Dialog(std::move(fresh));
     }},
    {"DiagVerifyPassword",
     [] {
         auto existing = std::make_unique<DiagVerifyPassword>();
         existing->setCamera(shownCamera());
         existing->setLanguageText();
         return Dialog(std::move(existing));
     }},
    {"DiagPreview",
     [] {
         auto preview = std::make_unique<DiagPreview>();
         preview->loadWindow();
         preview->startPreview(shownCamera());
         return Dialog(std::move(preview));
     }},
    {"installCamera", plain<installCamera>},
};

// Each alert: the picture's name and its text in the language shown. The steps and the camera
// dialogs open the same one-button warning, each with its own texts; a number in a text is filled
// in as its opener fills it.
struct Alert {
    const char* file;
    std::function<QString()> text;
};

inline std::function<QString()> alertText(const char* key)
{
    return [key] { return L(QString::fromLatin1(key)); };
}

inline const Alert kAlerts[] = {
    {"Alert-network", alertText("Check network Failed")},
    {"Alert-certificate", alertText("Certificate Changed")},
    {"Alert-format-failed", alertText("SetupHdd fail")},
    {"Alert-camera-passwords", alertText("SetupCam Msg")},
    {"Alert-camera-new-empty", alertText("SetupCam NoCreatePwd")},
    {"Alert-camera-new-rule", [] { return formatString(L(QStringLiteral("SetupCam NewPwd Rule")), 6, 30); }},
    {"Alert-camera-new-mismatch", alertText("SetupSetPwd Msg2")},
    {"Alert-camera-new-bytes",
     [] { return formatString(L(QStringLiteral("SetupSetPwd Msg5")), LandapLimits::kGeneration1SlotBytes); }},
    {"Alert-camera-login-long", alertText("SetupCam Login Too Long")},
    {"Alert-firmware", alertText("Upgrade your firmware.")},
    {"Alert-camera-new-refused", alertText("SetupCam NewPwd Refused")},
    {"Alert-camera-no-answer", alertText("SetupCam No Answer")},
    {"Alert-camera-password-empty", alertText("SetupCam NoVerifyPwd")},
    {"Alert-camera-password-refused", alertText("SetupCam Pwd Refused")},
};

// Opens the alert as the camera dialogs do; `shown` sees it on screen, then it is closed.
inline void showAlert(const Alert& alert, const std::function<void(QDialog& box)>& shown)
{
    DialogRunner::setExecHook([&](QDialog& box) {
        shown(box);
        box.accept();
    });
    DiagVerifyPassword opener;
    opener.showMessageBox(alert.text());
    DialogRunner::setExecHook({});
}

} // namespace dialog_screens
