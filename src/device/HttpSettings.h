#pragma once
// Settings of the HTTPS client.

#include "platform/Settings.h"

#include <QString>

// A PEM file of extra certificate authorities trusted for the cloud portal besides the
// system's (the test portal's CA); empty for none.
inline const SettingKey kPortalExtraCaFile{"portal/extraCaFile", QString()};
