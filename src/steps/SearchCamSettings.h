#pragma once
// Settings of the camera step, with their compiled-in defaults.

#include "platform/Settings.h"

#include <QString>

// The public web host whose root page tells whether the computer reaches the Internet, and its
// port (plain HTTP). A host name is looked up within the check's deadline; an address is used as it
// stands.
inline const SettingKey kInternetCheckHost{"internet/checkHost", QStringLiteral("www.example.com")};
inline const SettingKey kInternetCheckPort{"internet/checkPort", 80};
