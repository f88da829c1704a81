#pragma once
// Values of the launcher left to settings; read from the same settings file as the wizard's.

#include "platform/Settings.h"

// Host of the cloud portal whose entrance page opens when no portal property list pairs.
inline const SettingKey kPortalDefaultHost{"portal/defaultHost", QStringLiteral("www.myzarvo.example")};
