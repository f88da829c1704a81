#pragma once
// Settings of the cloud-service step, with their compiled-in defaults.

#include "platform/Settings.h"

// The public web host whose reachability tells whether the Internet can be reached.
inline const SettingKey kInternetReachabilityHost{"web/reachabilityHost", QStringLiteral("www.example.com")};
