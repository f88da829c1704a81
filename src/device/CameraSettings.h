#pragma once
// Settings of the camera checks, with their compiled-in defaults.

#include "platform/Settings.h"

#include <QString>

// The administrator account of an IP camera, checked by the camera password check and set by the
// camera password pages.
inline const SettingKey kCameraAdminUser{"camera/adminUser", QStringLiteral("admin")};
// The password a camera has from the factory: the camera web page that sets a new password is
// opened with the administrator account and this password.
inline const SettingKey kCameraFactoryPassword{"camera/factoryPassword", QString()};
