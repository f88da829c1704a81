#pragma once
// Settings of the device communication layer, with their compiled-in defaults.

#include "platform/Settings.h"

#include <QString>

// The six-byte constant in the IV of a generation-1.5 change request, as twelve hex digits.
// Recorders and the wizard must agree on it; the value real recorders use is not known here.
inline const SettingKey kLandap15ChangeIvConstant{"landap15/changeIvConstant", QStringLiteral("000000000000")};
