#pragma once
// Settings of the cloud portal that the wizard's shortcuts and the launcher share.

#include "platform/Settings.h"

#include <QString>

// The cloud portal's own host: the server of the shortcuts of a recorder that names none,
// and the host of the portal's entrance page.
inline const SettingKey kPortalDefaultHost{"portal/defaultHost", QStringLiteral("www.myzarvo.example")};
