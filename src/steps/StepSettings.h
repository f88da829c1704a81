#pragma once
// Settings of the recorder step pages, with their compiled-in defaults.

#include "platform/Settings.h"

// The login a recorder has when it leaves the factory.
inline const SettingKey kFactoryAdminUser{"recorder/factoryUser", QStringLiteral("admin")};
inline const SettingKey kFactoryAdminPassword{"recorder/factoryPassword", QString()};
