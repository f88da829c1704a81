#pragma once
// Helpers shared by the shell's widget tests: the widget kit, with the step pages offline.

#include "OfflineStepClients.h"
#include "WidgetKit.h"

#include <QObject>

// The step pages these tests put on screen talk to no device.
inline const bool kStepPagesOffline = (useOfflineStepClients(), true);
