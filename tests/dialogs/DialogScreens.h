#pragma once
// Every dialog in the state it is shown in, once: the picture table draws them and the text-fit
// test measures them.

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
#include "dialogs/installCamera.h"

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

} // namespace dialog_screens
